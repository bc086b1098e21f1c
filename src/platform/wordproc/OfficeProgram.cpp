// The office suite that converts files we cannot read ourselves.
#include "platform/wordproc/OfficeProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace ordivo::wordproc {

namespace {
QString& chosenProgram() {
    static QString program;
    return program;
}
// A conversion of a long document may take a while; a hung suite must not hang the program.
constexpr int kConversionTimeoutMs = 120000;
}  // namespace

QString officeProgram() {
    if (!chosenProgram().isEmpty())
        return QFileInfo(chosenProgram()).isExecutable() ? chosenProgram() : QString();
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

void setOfficeProgram(const QString& path) { chosenProgram() = path; }

QString convertWithOffice(const QString& source, const QString& format,
                          const QString& targetFolder) {
    const QString program = officeProgram();
    if (program.isEmpty()) return {};
    QDir().mkpath(targetFolder);
    // A profile of our own, so a suite the user has open does not swallow the request.
    const QString profile = QDir(targetFolder).filePath(QStringLiteral(".profilo"));
    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("-env:UserInstallation=") +
                              QUrl::fromLocalFile(profile).toString(),
                          QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
                          QStringLiteral("--outdir"), targetFolder, source});
    process.start();
    if (!process.waitForFinished(kConversionTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    const QString made = QDir(targetFolder).filePath(QFileInfo(source).completeBaseName() +
                                                     QLatin1Char('.') + format);
    return QFileInfo::exists(made) ? made : QString();
}

}  // namespace ordivo::wordproc
