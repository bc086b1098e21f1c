// Cutting a Format pattern into sections and deciding whether it formats numbers, dates or text.
#include "platform/vb/internal/FormatPattern.h"

namespace ordivo::vb::internal {

// Cuts a pattern into sections of characters marked as literal or active, then picks the kind of
// formatting from the active ones alone. Quotes and escaping backslashes are used up in the
// cutting. There is at least one section, even for an empty pattern.
std::vector<Section> splitSections(const QString& pattern)
{
    std::vector<Section> sections(1);
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (quoted) {
            // Inside quotes a semicolon or a backslash is plain text too.
            sections.back().push_back({c, true});
        } else if (c == QLatin1Char('\\')) {
            if (++i < pattern.size())
                sections.back().push_back({pattern[i], true});
        } else if (c == QLatin1Char(';')) {
            sections.emplace_back();
        } else {
            sections.back().push_back({c, false});
        }
    }
    return sections;
}

// One active date letter in any section decides for Date, whatever else stands there. Text needs a
// text mark and no digit placeholder in all sections; a pattern with neither is Number.
PatternKind kindOf(const std::vector<Section>& sections)
{
    static const QString kDateLetters = QStringLiteral("dmyhnswqctDMYHNSWQCT");
    static const QString kTextMarks = QStringLiteral("@&<>!");
    bool digits = false;
    bool text = false;
    for (const Section& s : sections) {
        for (const PatternChar& p : s) {
            if (p.literal)
                continue;
            if (p.c == QLatin1Char('0') || p.c == QLatin1Char('#'))
                digits = true;
            else if (kTextMarks.contains(p.c))
                text = true;
            else if (kDateLetters.contains(p.c))
                return PatternKind::Date;
        }
    }
    return text && !digits ? PatternKind::Text : PatternKind::Number;
}

}  // namespace ordivo::vb::internal
