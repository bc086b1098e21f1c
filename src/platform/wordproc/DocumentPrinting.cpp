// A document handed to a printer.
#include "platform/wordproc/DocumentPrinting.h"

#include "platform/wordproc/PdfConversion.h"

#include "platform/rtf/RtfReader.h"
#include "platform/vb/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

namespace ordivo::wordproc {

namespace {

// Prints a document in one of three ways chosen by its extension: text and RTF are laid out and
// printed by Qt, a PDF goes straight to the spool program, and other files are first converted to
// a temporary PDF. printDocument passes on unchanged the text that the chosen way returns. The
// spool program is kept in one static, so setting it affects the prints that follow.
QString& spoolCommand() {
    static QString program;
    return program;
}

// lp returns once the job is in the spooler's queue, so the file may change afterwards.
QString spoolPdf(const QString& path, const QString& printer) {
    const QString program = spoolCommand().isEmpty()
                                ? QStandardPaths::findExecutable(QStringLiteral("lp"))
                                : spoolCommand();
    if (program.isEmpty()) return QStringLiteral("Comando di stampa lp non trovato");
    QStringList arguments;
    if (!printer.isEmpty()) arguments << QStringLiteral("-d") << printer;
    // The double dash ends the options, so a path that begins with a dash is still taken as a
    // file.
    arguments << QStringLiteral("--") << path;
    QProcess process;
    process.start(program, arguments);
    // False when the program could not be started as well as after two minutes, hence one message
    // for both cases.
    if (!process.waitForFinished(120000)) {
        process.kill();
        return QStringLiteral("Stampa non avviata: ") + program;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return {};
}

QString printText(const QString& path, const QString& printer) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("Impossibile leggere ") + path;
    const QByteArray bytes = f.readAll();
    QTextDocument document;
    // The content decides here, not the extension: an .rtf file without RTF inside prints as plain
    // text, and a .txt file holding RTF is laid out as RTF.
    if (rtf::isRtf(bytes))
        rtf::readRtf(bytes, document);
    else
        document.setPlainText(vb::fromWindows1252(bytes));
    QPrinter device(QPrinter::HighResolution);
    if (!printer.isEmpty()) device.setPrinterName(printer);
    if (!device.isValid()) return QStringLiteral("Stampante non disponibile: ") + printer;
    document.print(&device);
    return {};
}

}  // namespace

void setSpoolCommand(const QString& program) { spoolCommand() = program; }

QString printDocument(const QString& path, const QString& printer) {
    if (!QFileInfo(path).isFile()) return QStringLiteral("File non trovato: ") + path;
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"txt" || ext == u"rtf") return printText(path, printer);
    if (ext == u"pdf") return spoolPdf(path, printer);
    // Deleted with the PDF in it when this function returns, so it has to live here, around the
    // call that spools the file.
    QTemporaryDir work;
    const QString pdf = work.filePath(QStringLiteral("stampa.pdf"));
    if (!work.isValid() || !convertToPdf(path, pdf))
        return QStringLiteral("Conversione in PDF non riuscita: ") + path;
    return spoolPdf(pdf, printer);
}

}  // namespace ordivo::wordproc
