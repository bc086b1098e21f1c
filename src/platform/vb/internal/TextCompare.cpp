// Text order for the binary and the text compare methods.
#include "platform/vb/internal/TextCompare.h"

namespace ordivo::vb::internal {

namespace {

// Orders two strings by code units or by sort keys, as compareText is told. A key holds the text
// twice, case-folded and then also without accents, and compareTextSortKeys looks at the plain
// forms before the accented ones. A key can be built once with textSortKey and compared many
// times, with the same result as the text method.
QString withoutAccents(const QString& text)
{
    // Form D splits "è" into "e" and a combining mark, which the loop then drops.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString plain;
    plain.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c;
    return plain;
}

int sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

}  // namespace

int compareText(const QString& a, const QString& b, CompareMethod method)
{
    if (method == CompareMethod::Binary)
        return sign(QString::compare(a, b, Qt::CaseSensitive));
    return compareTextSortKeys(textSortKey(a), textSortKey(b));
}

Qt::CaseSensitivity caseOf(CompareMethod method)
{
    return method == CompareMethod::Text ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

}  // namespace ordivo::vb::internal

namespace ordivo::vb {

TextSortKey textSortKey(const QString& text)
{
    TextSortKey key;
    key.folded = text.toCaseFolded();
    key.plain = internal::withoutAccents(key.folded);
    return key;
}

int compareTextSortKeys(const TextSortKey& a, const TextSortKey& b)
{
    // "è" against "f" is settled here as e before f; "e" against "è" ties here, and the accent
    // decides below.
    if (const int primary = internal::sign(QString::compare(a.plain, b.plain)))
        return primary;
    return internal::sign(QString::compare(a.folded, b.folded));
}

}  // namespace ordivo::vb
