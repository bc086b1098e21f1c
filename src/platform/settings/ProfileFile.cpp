// Profile-file access with the legacy reader's quirks, on top of the line-keeping document.
#include "platform/settings/ProfileFile.h"

#include "platform/settings/internal/IniDocument.h"
#include "platform/settings/internal/LockedFile.h"
#include "platform/vb/Windows1252.h"

#include <QFileInfo>

namespace ordivo::settings {

namespace {

using internal::IniDocument;

const QString kCrLf = QStringLiteral("\r\n");

IniDocument load(const QString& path) {
    return IniDocument::parse(vb::fromWindows1252(internal::readWholeFile(path)), kCrLf);
}

// The platform kept at least the first character of a default made only of blanks.
QString trimDefault(const QString& value) {
    qsizetype end = value.size();
    while (end > 1 && value[end - 1] == u' ')
        --end;
    return value.first(end);
}

}  // namespace

ProfileFile::ProfileFile(QString path) : m_path(std::move(path)) {}

bool ProfileFile::exists() const {
    return QFileInfo(m_path).isFile();
}

QString ProfileFile::readString(const QString& section, const QString& key,
                                const QString& defaultValue, int maxChars) const {
    const auto stored = load(m_path).value(section, key);
    return (stored ? *stored : trimDefault(defaultValue)).left(maxChars);
}

QList<std::pair<QString, QString>> ProfileFile::readSection(const QString& section) const {
    return load(m_path).entries(section);
}

void ProfileFile::writeString(const QString& section, const QString& key, const QString& value) {
    update(section, key, [&value](const QString&) { return value; });
}

QString ProfileFile::update(const QString& section, const QString& key,
                            const std::function<QString(const QString&)>& change) {
    internal::LockedFile file(m_path);
    IniDocument doc = IniDocument::parse(vb::fromWindows1252(file.contents()), kCrLf);
    const QString value = change(doc.value(section, key).value_or(QString()));
    doc.setValue(section, key, value);
    file.replace(vb::toWindows1252(doc.toText()));
    return value;
}

}  // namespace ordivo::settings
