// A document turned into PDF.
#include "platform/wordproc/PdfConversion.h"

#include "platform/wordproc/OfficeProgram.h"

#include "platform/rtf/RtfReader.h"
#include "platform/vb/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>

namespace ordivo::wordproc {

namespace {

// Makes a PDF in a way chosen by the source's extension: text and RTF are laid out in a
// QTextDocument and printed to a PDF writer, a PDF is copied, and other files go through the
// office suite in a temporary folder.
bool printDocument(QTextDocument& document, const QString& target) {
    QPdfWriter writer(target);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    // Read after the paper size and resolution are set, since the writer's width and height in
    // dots follow from both.
    document.setPageSize(QSizeF(writer.width(), writer.height()));
    document.print(&writer);
    // Printing reports no result of its own, so a file with content stands for success.
    return QFileInfo(target).size() > 0;
}

}  // namespace

bool convertToPdf(const QString& source, const QString& target) {
    const QString ext = QFileInfo(source).suffix().toLower();
    if (ext == u"txt" || ext == u"rtf") {
        QFile f(source);
        if (!f.open(QIODevice::ReadOnly)) return false;
        const QByteArray bytes = f.readAll();
        QTextDocument document;
        // RTF inside a .txt file stays plain text here, markup included.
        if (ext == u"rtf" && rtf::isRtf(bytes))
            rtf::readRtf(bytes, document);
        else
            document.setPlainText(vb::fromWindows1252(bytes));
        return printDocument(document, target);
    }
    if (ext == u"pdf") {
        QFile::remove(target);
        return QFile::copy(source, target);
    }
    QTemporaryDir work;
    if (!work.isValid()) return false;
    const QString made = convertWithOffice(source, QStringLiteral("pdf"), work.path());
    if (made.isEmpty()) return false;
    // QFile::copy does not overwrite, so the old target goes first, but not before the conversion
    // has given a file.
    QFile::remove(target);
    return QFile::copy(made, target);
}

}  // namespace ordivo::wordproc
