// pdftotext and pdfinfo run as child programs.
#include "PdfText.h"

#include <QProcess>

namespace ordivo::test {

namespace {

// True only for a normal exit with code 0. On a non-zero exit the output is still filled, so
// callers that need it empty must drop it themselves.
bool run(const QString& program, const QStringList& args, QString* output)
{
    QProcess p;
    p.start(program, args);
    // Also false when the program could not be started; the output is then left untouched.
    if (!p.waitForFinished(30000))
        return false;
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

QString pdfText(const QString& path)
{
    QString out;
    return run("pdftotext", {"-layout", path, "-"}, &out) ? out : QString();
}

QString pdfFonts(const QString& path)
{
    QString out;
    return run("pdffonts", {path}, &out) ? out : QString();
}

bool pdfInfo(const QString& path, QString* output)
{
    return run("pdfinfo", {path}, output);
}

}  // namespace ordivo::test
