// The per-user settings store (the legacy registry branch "OrdivoWin"), kept in one text file.
#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace ordivo::settings {

// Sections of named text values, names matched without regard to case. Any name or value
// survives whole, "/" and "\" included: characters the file format would read otherwise are
// stored escaped. The file is UTF-8; it is read at every call, so several running programs of
// one user see each other's changes, and written under a lock.
class UserStore {
public:
    explicit UserStore(QString filePath);
    // $XDG_CONFIG_HOME/Ordivo/OrdivoWin.ini, as the environment says at the time of the call.
    static UserStore forCurrentUser();

    const QString& path() const { return m_path; }

    QString value(const QString& section, const QString& key,
                  const QString& defaultValue = QString()) const;
    // Names and values in the order they were first saved.
    QList<std::pair<QString, QString>> values(const QString& section) const;

    // Throws ordivo::Error (err::FileAccess, err::FileLocked) when the file cannot be written.
    void save(const QString& section, const QString& key, const QString& value);
    // False when there was nothing to delete.
    bool remove(const QString& section, const QString& key);
    bool removeSection(const QString& section);

private:
    QString m_path;
};

}  // namespace ordivo::settings
