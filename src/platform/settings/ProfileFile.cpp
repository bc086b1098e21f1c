// Profile-file access with the legacy reader's quirks, on top of the line-keeping document.
#include "platform/settings/ProfileFile.h"

#include "platform/settings/internal/IniDocument.h"
#include "platform/settings/internal/LockedFile.h"
#include "platform/vb/Windows1252.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <time.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace ordivo::settings {

namespace {

using internal::IniDocument;

const QString kCrLf = QStringLiteral("\r\n");

IniDocument parse(const QString& path) {
    return IniDocument::parse(vb::fromWindows1252(internal::readWholeFile(path)), kCrLf);
}

// The file as the system stands it: a save anywhere replaces it (another inode), an edit in
// place changes its time or size.
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified = {};
    bool operator==(const Stamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

std::optional<Stamp> stampOf(const QString& path) {
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

struct Parsed {
    Stamp stamp;
    std::shared_ptr<const IniDocument> doc;
};

std::mutex g_parsedLock;
std::map<QString, Parsed> g_parsed;

// A file changed within the last seconds may change again within the clock's tick, keeping
// its time and size: it is not kept.
bool settled(const Stamp& s) {
    timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - s.modified.tv_sec > 2;
}

// A start reads its settings many times over: each file is parsed again only once it changed.
// The stamp is taken before the read, so a change while reading shows at the next one.
std::shared_ptr<const IniDocument> load(const QString& path) {
    const std::optional<Stamp> now = stampOf(path);
    if (!now || !settled(*now)) return std::make_shared<const IniDocument>(parse(path));
    const std::lock_guard<std::mutex> lock(g_parsedLock);
    const auto it = g_parsed.find(path);
    if (it != g_parsed.end() && it->second.stamp == *now) return it->second.doc;
    auto doc = std::make_shared<const IniDocument>(parse(path));
    g_parsed[path] = {*now, doc};
    return doc;
}

void forget(const QString& path) {
    const std::lock_guard<std::mutex> lock(g_parsedLock);
    g_parsed.erase(path);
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
    const auto stored = load(m_path)->value(section, key);
    return (stored ? *stored : trimDefault(defaultValue)).left(maxChars);
}

QList<std::pair<QString, QString>> ProfileFile::readSection(const QString& section) const {
    return load(m_path)->entries(section);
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
    forget(m_path);
    return value;
}

}  // namespace ordivo::settings
