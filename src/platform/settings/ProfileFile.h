// A profile file (sections of key=value lines in the legacy code page), read as the platform did.
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace ordivo::settings {

// Section and key names are matched without regard to case. Writing keeps every other line,
// comment and the file's order and line ends as they were; new files get CRLF line ends.
// Writes run under an advisory lock shared by every workstation and replace the file whole.
class ProfileFile {
public:
    static constexpr int kMaxChars = 1023;  // the legacy 1,024-character buffer less its NUL

    explicit ProfileFile(QString path);

    const QString& path() const { return m_path; }
    bool exists() const;

    // As the platform reader: a present key gives its value without surrounding blanks (an
    // empty value gives an empty text); an absent key gives `defaultValue` with its trailing
    // blanks removed but its first character kept. At most `maxChars` characters either way.
    QString readString(const QString& section, const QString& key, const QString& defaultValue,
                       int maxChars = kMaxChars) const;
    // The section's keys and values in file order; empty for a missing section.
    QList<std::pair<QString, QString>> readSection(const QString& section) const;

    // Creates the file and the section when needed; an empty value keeps the key.
    // Throws ordivo::Error (err::FileAccess, err::FileLocked) when the file cannot be written.
    void writeString(const QString& section, const QString& key, const QString& value);

    // Read-modify-write of one value under the file's lock, for counters several workstations
    // share: `change` gets the stored value (empty when absent) and returns the value to write.
    QString update(const QString& section, const QString& key,
                   const std::function<QString(const QString&)>& change);

private:
    QString m_path;
};

}  // namespace ordivo::settings
