// Line-level parsing of profile files; values are trimmed of blanks and tabs, as the platform did.
#include "platform/settings/internal/IniDocument.h"

namespace ordivo::settings::internal {

namespace {

// Holds profile text as a list of lines and answers every lookup by scanning them again, so no
// index has to be kept in step with the edits. parse() settles the line end and strips it from the
// lines, and toText() puts it back. Lookups go through findSection() for a range of lines and then
// findKey() inside it; the edits use the positions found before they change the list.
QString trimmedBlanks(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && (s[b] == u' ' || s[b] == u'\t'))
        ++b;
    while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t'))
        --e;
    return s.sliced(b, e - b).toString();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The section name of a header line, or nothing for any other line.
std::optional<QString> headerName(const QString& line) {
    const QString t = trimmedBlanks(line);
    if (!t.startsWith(u'['))
        return std::nullopt;
    // Without a closing bracket the name runs to the end of the line, and text after the bracket
    // is ignored: "[ Main ] x" and "[Main" both give "Main".
    const qsizetype close = t.indexOf(u']');
    return trimmedBlanks(QStringView(t).sliced(1, (close < 0 ? t.size() : close) - 1));
}

struct KeyLine { QString key; QString value; };

std::optional<KeyLine> keyLine(const QString& line) {
    const QString t = trimmedBlanks(line);
    const qsizetype eq = t.indexOf(u'=');
    // The first "=" splits the line, so "a = b=c" gives key "a" and value "b=c". With eq at 0
    // there is no name, and the line counts as unknown.
    if (t.startsWith(u';') || eq <= 0)
        return std::nullopt;
    return KeyLine{trimmedBlanks(QStringView(t).first(eq)),
                   trimmedBlanks(QStringView(t).sliced(eq + 1))};
}

}  // namespace

IniDocument IniDocument::parse(const QString& text, const QString& newFileEol) {
    IniDocument doc;
    // A single CR LF anywhere makes CR LF the line end of the whole text when it is written back.
    if (!text.contains(u'\n'))
        doc.m_eol = newFileEol;
    else
        doc.m_eol = text.contains(u"\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\n");
    if (text.isEmpty())
        return doc;
    doc.m_lines = text.split(u'\n');
    // A text that closes with a line end splits into an extra empty piece. It is dropped and kept
    // as a flag, so "a" plus a line end is one line and toText() ends it the same way.
    doc.m_finalEol = doc.m_lines.last().isEmpty();
    if (doc.m_finalEol)
        doc.m_lines.removeLast();
    for (QString& line : doc.m_lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return doc;
}

QString IniDocument::toText() const {
    QString text = m_lines.join(m_eol);
    if (m_finalEol && !m_lines.isEmpty())
        text += m_eol;
    return text;
}

std::optional<IniDocument::Range> IniDocument::findSection(const QString& section,
                                                          qsizetype from) const {
    for (qsizetype i = from; i < m_lines.size(); ++i) {
        const auto name = headerName(m_lines[i]);
        if (!name || !sameName(*name, section))
            continue;
        qsizetype end = i + 1;
        while (end < m_lines.size() && !headerName(m_lines[end]))
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<qsizetype> IniDocument::findKey(const Range& range, const QString& key) const {
    for (qsizetype i = range.header + 1; i < range.end; ++i)
        if (const auto kl = keyLine(m_lines[i]); kl && sameName(kl->key, key))
            return i;
    return std::nullopt;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
    const auto range = findSection(section);
    if (!range)
        return std::nullopt;
    const auto at = findKey(*range, key);
    if (!at)
        return std::nullopt;
    // findKey() returns only lines that keyLine() accepts, so the result can be dereferenced.
    return keyLine(m_lines[*at])->value;
}

Entries IniDocument::entries(const QString& section) const {
    Entries result;
    if (const auto range = findSection(section))
        for (qsizetype i = range->header + 1; i < range->end; ++i)
            if (const auto kl = keyLine(m_lines[i]))
                result.append({kl->key, kl->value});
    return result;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    const auto range = findSection(section);
    if (!range) {
        m_lines.append(u'[' + section + u']');
        m_lines.append(key + u'=' + value);
        return;
    }
    if (const auto at = findKey(*range, key)) {
        m_lines[*at] = keyLine(m_lines[*at])->key + u'=' + value;  // keeps the stored spelling
        return;
    }
    // After the section's last non-blank line, so the blank line before the next section stays.
    qsizetype insertAt = range->end;
    // Stops at the header, so a section of nothing but blanks gets the key right below it. With
    // the header at 0, a key at 1 and a blank at 2, end is 3 and the new line goes in at 2.
    while (insertAt - 1 > range->header && trimmedBlanks(m_lines[insertAt - 1]).isEmpty())
        --insertAt;
    m_lines.insert(insertAt, key + u'=' + value);
}

bool IniDocument::removeKey(const QString& section, const QString& key) {
    const auto range = findSection(section);
    const auto at = range ? findKey(*range, key) : std::nullopt;
    if (!at)
        return false;
    m_lines.removeAt(*at);
    return true;
}

bool IniDocument::removeSection(const QString& section) {
    bool removed = false;
    // Repeated sections of the name go as well. After a removal the following lines move up to the
    // old header index, so the search resumes there.
    for (auto range = findSection(section); range; range = findSection(section, range->header)) {
        m_lines.remove(range->header, range->end - range->header);
        removed = true;
    }
    return removed;
}

}  // namespace ordivo::settings::internal
