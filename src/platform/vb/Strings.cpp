// Text functions with 1-based positions and the run time's argument checks.
#include "platform/vb/Strings.h"

#include "platform/vb/Error.h"
#include "platform/vb/Windows1252.h"
#include "platform/vb/internal/TextCompare.h"

namespace ordivo::vb {

using internal::caseOf;

namespace {

// Turns a failed argument test into run-time error 5. Callers pass the range they accept as one
// condition and do so before using the value, so a bad count or position never reaches the Qt call
// behind it.
void require(bool condition)
{
    if (!condition)
        throw Error(err::InvalidProcedureCall);
}

}  // namespace

// A length of exactly kMaxStringLength still passes. Callers compute the final length and ask here
// first, so the refusal comes before the allocation.
void requireStringSpace(qsizetype length)
{
    if (length < 0 || length > kMaxStringLength)
        throw Error(err::OutOfStringSpace);
}

QString joinText(const QString& a, const QString& b)
{
    requireStringSpace(a.size() + b.size());
    return a + b;
}

QString repeatText(const QString& text, int count)
{
    require(count >= 0);
    // The product is taken in qsizetype, because an int product of length and count could overflow
    // before the limit is tested.
    requireStringSpace(text.size() * qsizetype(count));
    return text.repeated(count);
}

QString Left(const QString& text, int length)
{
    require(length >= 0);
    // A length beyond the end gives the whole text, so only negative values need the check.
    return text.left(length);
}

QString Right(const QString& text, int length)
{
    require(length >= 0);
    return text.right(length);
}

// The -1 that stands for "to the end" is also what QString::mid takes, so it is passed on
// unchanged. Mid("abcdef", 3, 2) reads from index 2 and gives "cd".
QString Mid(const QString& text, int start, int length)
{
    require(start >= 1 && length >= -1);
    // A start past the end is no error and gives an empty text.
    if (start > text.size())
        return QString();
    return text.mid(start - 1, length);
}

int Len(const QString& text) { return static_cast<int>(text.size()); }

int InStr(const QString& text, const QString& what) { return InStr(1, text, what); }

int InStr(int start, const QString& text, const QString& what, CompareMethod method)
{
    require(start >= 1);
    // This test comes before the one for an empty what, so searching an empty text gives 0 even
    // when what is empty too.
    if (start > text.size())
        return 0;
    if (what.isEmpty())
        return start;
    // The + 1 turns a 0-based index into a position and also turns indexOf's -1 for "absent" into
    // 0.
    return static_cast<int>(text.indexOf(what, start - 1, caseOf(method))) + 1;
}

// A match must end at or before start, not merely begin there, so the text is cut to its first
// start characters and searched from the back. With "abcabc", "abc" and start 5 the search sees
// "abcab" and gives 1, not 4.
int InStrRev(const QString& text, const QString& what, int start, CompareMethod method)
{
    require(start == -1 || start >= 1);
    if (start > text.size())
        return 0;
    const qsizetype from = start == -1 ? text.size() : start;
    if (what.isEmpty())
        return static_cast<int>(from);
    if (what.size() > from)
        return 0;
    return static_cast<int>(text.left(from).lastIndexOf(what, -1, caseOf(method))) + 1;
}

QString LTrim(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    return text.mid(i);
}

QString RTrim(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QLatin1Char(' ')) --n;
    return text.left(n);
}

QString Trim(const QString& text) { return LTrim(RTrim(text)); }
namespace {

// Letter by letter, so the length never changes ("ß" stays one character, as in the run time).
template <typename Map>
QString mapLetters(const QString& text, Map map)
{
    // The loop works on a copy; writing through the non-const iterator detaches it, so the
    // caller's text keeps its letters.
    QString out = text;
    for (QChar& c : out)
        c = map(c);
    return out;
}

}  // namespace

QString UCase(const QString& text)
{
    return mapLetters(text, [](QChar c) { return c.toUpper(); });
}

QString LCase(const QString& text)
{
    return mapLetters(text, [](QChar c) { return c.toLower(); });
}

QString Replace(const QString& text, const QString& find, const QString& with, int start,
                int count, CompareMethod method)
{
    require(start >= 1 && count >= -1);
    if (start > text.size())
        return QString();
    // Everything before start is dropped from the result, not just skipped by the search:
    // Replace("abcabc", "a", "x", 4) gives "xbc".
    QString rest = text.mid(start - 1);
    if (find.isEmpty() || count == 0)
        return rest;
    // Counted first, so a result beyond the limit is refused before it is built.
    const Qt::CaseSensitivity cs = caseOf(method);
    // Matches are counted without overlap, each search starting after the previous hit, so "aa" is
    // found once in "aaa". The building loop must step in the same way, or the computed length
    // would be wrong.
    qsizetype matches = 0;
    for (qsizetype at = rest.indexOf(find, 0, cs); at >= 0 && (count == -1 || matches < count);
         at = rest.indexOf(find, at + find.size(), cs))
        ++matches;
    // For "aXbX" with "X" replaced by "--" this is 4 + 2 * (2 - 1) = 6.
    requireStringSpace(rest.size() + matches * (with.size() - find.size()));
    QString result;
    result.reserve(rest.size() + matches * (with.size() - find.size()));
    qsizetype from = 0;
    // The search runs on rest and not on result, so inserted text is never searched again and
    // replacing "a" with "aa" ends. The count guarantees a hit in each round, so at needs no test
    // for -1.
    for (qsizetype done = 0; done < matches; ++done) {
        const qsizetype at = rest.indexOf(find, from, cs);
        result += QStringView(rest).mid(from, at - from);
        result += with;
        from = at + find.size();
    }
    result += QStringView(rest).mid(from);
    return result;
}

QString Space(int count)
{
    return String(count, QChar(u' '));
}

QString String(int count, QChar character)
{
    require(count >= 0);
    requireStringSpace(count);
    return QString(count, character);
}

QString String(int count, int characterCode)
{
    // Brings any code into 0-255, negative ones included, because % keeps the sign of the
    // dividend: 321 becomes 65 ("A") and -1 becomes 255. Chr therefore never refuses it and at(0)
    // always has a character.
    return String(count, Chr(((characterCode % 256) + 256) % 256).at(0));
}

int StrComp(const QString& a, const QString& b, CompareMethod method)
{
    return internal::compareText(a, b, method);
}

QStringList Split(const QString& text, const QString& delimiter, int limit, CompareMethod method)
{
    require(limit >= -1);
    if (text.isEmpty() || limit == 0)
        return {};
    if (delimiter.isEmpty())
        return {text};
    QStringList parts;
    qsizetype from = 0;
    // The last element is kept for the unsplit remainder, so at most limit - 1 cuts are made: "a b
    // c" with limit 2 gives "a" and "b c", and limit 1 gives the whole text.
    while (limit == -1 || parts.size() < limit - 1) {
        const qsizetype at = text.indexOf(delimiter, from, caseOf(method));
        if (at < 0)
            break;
        parts << text.mid(from, at - from);
        from = at + delimiter.size();
    }
    // Appended even when nothing is left, so a text ending in a delimiter yields a final empty
    // element.
    parts << text.mid(from);
    return parts;
}

QString Join(const QStringList& parts, const QString& delimiter)
{
    // An empty list is handled apart, since size() - 1 would make the length negative and raise
    // error 14.
    qsizetype length = parts.isEmpty() ? 0 : delimiter.size() * (parts.size() - 1);
    for (const QString& part : parts)
        length += part.size();
    requireStringSpace(length);
    return parts.join(delimiter);
}

QString Chr(int code)
{
    require(code >= 0 && code <= 255);
    return QString(windows1252Char(static_cast<unsigned char>(code)));
}

int Asc(const QString& text)
{
    require(!text.isEmpty());
    const int code = windows1252Code(text.at(0));
    return code < 0 ? '?' : code;
}

}  // namespace ordivo::vb
