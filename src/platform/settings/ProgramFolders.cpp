// Folder rules shared by the start-up and the per-user files; read from the environment per call.
#include "platform/settings/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace ordivo::settings {

namespace {

// A relative or empty XDG variable is invalid and must be ignored.
QString xdgFolder(const char* variable, const QString& fallback) {
    // An unset variable reads as an empty text, which is not an absolute path, so unset, empty and
    // relative values all take the fallback under the home folder. "/srv/data/" gives
    // "/srv/data/Ordivo"; "data" with the fallback "/.config" gives ~/.config/Ordivo.
    const QString value = qEnvironmentVariable(variable);
    const QString base = QDir::isAbsolutePath(value) ? value : QDir::homePath() + fallback;
    return QDir::cleanPath(base) + QStringLiteral("/Ordivo");
}

// The entries of dir named name without regard to case.
QFileInfoList sameNameEntries(const QDir& dir, const QString& name) {
    QFileInfoList found;
    // Hidden brings in names with a leading dot. Names are compared below instead of being passed
    // as a filter, where "*", "?" and "[" would act as wildcards.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        if (entry.fileName().compare(name, Qt::CaseInsensitive) == 0)
            found << entry;
    return found;
}

}  // namespace

void setProgramFolder(const QString& folder) {
    PathProgramma = folder.endsWith(u'/') ? folder : folder + u'/';
    FileIni = PathProgramma + QStringLiteral("ordivo.ini");
}

void setShippedFolder(const QString& folder) {
    // Empty stays empty, because programFile takes it as "no shipped files"; a bare "/" would send
    // its search to the root folder.
    ShippedFolder = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

QString shippedFolderBeside(const QString& executableFolder) {
    // cleanPath folds the ".." as text and leaves no trailing separator, so one is added:
    // "/usr/bin" gives "/usr/share/ordivo/".
    return QDir::cleanPath(executableFolder + QStringLiteral("/../share/ordivo")) + u'/';
}

QString instanceFolder() {
    const QString home = qEnvironmentVariable("ORDIVO_HOME");
    // A relative ORDIVO_HOME counts from the current folder, whereas a relative XDG variable is
    // ignored.
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    return userDataFolder();
}

QString programFile(const QStringList& parts) {
    const QString own = pathInFolder(PathProgramma, parts);
    if (QFileInfo::exists(own) || ShippedFolder.isEmpty())
        return own;
    const QString shipped = pathInFolder(ShippedFolder, parts);
    return QFileInfo::exists(shipped) ? shipped : own;
}

QString programFile(const QString& name) {
    return programFile(QStringList{name});
}

QString fileInFolder(const QString& folder, const QString& name) {
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // An exact match wins without listing the folder, even when other spellings lie beside it.
    if (dir.exists(name))
        return dir.filePath(name);
    const QFileInfoList found = sameNameEntries(dir, name);
    return found.isEmpty() ? dir.filePath(name) : dir.filePath(found.front().fileName());
}

QString newestInFolder(const QString& folder, const QString& name) {
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QFileInfoList found = sameNameEntries(dir, name);
    if (found.isEmpty())
        return dir.filePath(name);
    // There is no shortcut for the exact spelling here: all spellings compete on their
    // modification time, and on equal times the first listed wins.
    const auto newest = std::max_element(found.begin(), found.end(),
                                         [](const QFileInfo& a, const QFileInfo& b) {
                                             return a.lastModified() < b.lastModified();
                                         });
    return dir.filePath(newest->fileName());
}

QString pathInFolder(const QString& base, const QStringList& parts) {
    QString path = base;
    // Each path found is the folder of the next search. A part that is missing is appended as
    // given, so the path is still built to its last part.
    for (const QString& part : parts)
        path = fileInFolder(path, part);
    return path;
}

QString userConfigFolder() {
    return xdgFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}

QString userDataFolder() {
    return xdgFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
}

}  // namespace ordivo::settings
