// A Format pattern cut into sections and tokens, honouring quotes and backslash escapes.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace ordivo::vb::internal {

struct PatternChar {
    QChar c;
    bool literal;  // escaped with \ or inside double quotes
};

using Section = std::vector<PatternChar>;

// Splits at unescaped ";" (at most four sections are used).
std::vector<Section> splitSections(const QString& pattern);

enum class PatternKind { Number, Date, Text };
PatternKind kindOf(const std::vector<Section>& sections);

}  // namespace ordivo::vb::internal
