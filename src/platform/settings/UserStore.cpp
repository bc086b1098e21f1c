// Per-user store: the profile-file layout with %XX escapes for what the layout cannot hold.
#include "platform/settings/UserStore.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/settings/internal/IniDocument.h"
#include "platform/settings/internal/LockedFile.h"

#include <QDir>
#include <QFileInfo>

namespace ordivo::settings {

namespace {

using internal::IniDocument;

const QString kLf = QStringLiteral("\n");

// The same two blanks are the ones escape protects at the edges of a text.
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Names must not hold "=", brackets or a leading ";"; names and values lose surrounding
// blanks and cannot span lines, so those are escaped too, with "%" itself.
QString escape(const QString& text, bool isName) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only the first and last character need this, since blanks inside survive: " a b " is
        // stored as "%20a b%20".
        const bool edge = (i == 0 || i == text.size() - 1) && isBlank(c);
        // "%" is escaped in names and values alike, so that a literal "%41" is stored as "%2541"
        // and does not come back as "A". "=" matters in names only: "a=b" becomes "a%3Db" as a key
        // and stays as it is as a value. No escaped code exceeds 0x7F, so two digits are enough.
        const bool special = c == u'%' || c.unicode() < 0x20 || c.unicode() == 0x7F
            || (isName && (c == u'=' || c == u'[' || c == u']' || c == u';'));
        if (edge || special)
            out += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            out += c;
    }
    return out;
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

QString unescape(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Both digits must lie within the text and be hexadecimal; otherwise the "%" is kept as an
        // ordinary character. "50%" and "%zz", typed in by hand, come back unchanged.
        const int high = i + 2 < text.size() && text[i] == u'%' ? hexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            out += QChar(char16_t(high * 16 + low));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

IniDocument load(const QString& path) {
    return IniDocument::parse(QString::fromUtf8(internal::readWholeFile(path)), kLf);
}

// The contents are parsed after the lock is taken, so a change saved by another program just
// before is kept. change returns whether it altered the document; on false the file is not
// replaced.
template <typename Change>
bool rewrite(const QString& path, Change change) {
    // The folder may not exist on a user's first save, and no file can be created in it until it
    // does.
    QDir().mkpath(QFileInfo(path).absolutePath());
    internal::LockedFile file(path);
    IniDocument doc = IniDocument::parse(QString::fromUtf8(file.contents()), kLf);
    const bool changed = change(doc);
    if (changed)
        file.replace(doc.toText().toUtf8());
    return changed;
}

}  // namespace

UserStore::UserStore(QString filePath) : m_path(std::move(filePath)) {}

UserStore UserStore::forCurrentUser() {
    return UserStore(userConfigFolder() + QStringLiteral("/OrdivoWin.ini"));
}

QString UserStore::value(const QString& section, const QString& key,
                         const QString& defaultValue) const {
    // Names are escaped just as save escapes them, or a key such as "a=b" would not be found. The
    // default is returned as passed, without unescaping.
    const auto stored = load(m_path).value(escape(section, true), escape(key, true));
    return stored ? unescape(*stored) : defaultValue;
}

QList<std::pair<QString, QString>> UserStore::values(const QString& section) const {
    QList<std::pair<QString, QString>> result;
    for (const auto& [key, value] : load(m_path).entries(escape(section, true)))
        result.append({unescape(key), unescape(value)});
    return result;
}

void UserStore::save(const QString& section, const QString& key, const QString& value) {
    // Returns true even when the value is the same as before, so each save replaces the file.
    rewrite(m_path, [&](IniDocument& doc) {
        doc.setValue(escape(section, true), escape(key, true), escape(value, false));
        return true;
    });
}

bool UserStore::remove(const QString& section, const QString& key) {
    // The result of removeKey serves twice: it decides whether the file is replaced and tells the
    // caller whether there was something to delete.
    return rewrite(m_path, [&](IniDocument& doc) {
        return doc.removeKey(escape(section, true), escape(key, true));
    });
}

bool UserStore::removeSection(const QString& section) {
    return rewrite(m_path, [&](IniDocument& doc) {
        return doc.removeSection(escape(section, true));
    });
}

}  // namespace ordivo::settings
