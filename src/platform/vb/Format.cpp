// Format: named formats, section choice and the value's reading before a pattern applies.
#include "platform/vb/Format.h"

#include "platform/vb/Convert.h"
#include "platform/vb/internal/DateFormat.h"
#include "platform/vb/internal/DateMath.h"
#include "platform/vb/internal/Decimal.h"
#include "platform/vb/internal/FormatPattern.h"
#include "platform/vb/internal/NumberFormat.h"
#include "platform/vb/internal/NumberText.h"

#include <QDateTime>
#include <QHash>

#include <cmath>
#include <memory>
#include <optional>

namespace ordivo::vb {

using internal::Decimal;
using internal::Section;

namespace {

// Writes a value as text through a pattern. Format answers the empty and "General" patterns
// itself; the others go through compiled, which swaps a name for its pattern from kNamed, splits
// it into sections and keeps the reading in a cache for each thread. The kind found there sends
// the value to the date, text or number formatter. widestFormatted feeds sample values back to
// Format, so its texts follow the same path as real ones.
struct Named {
    const char* name;
    const char* pattern;
};

// Italian settings: day first, euro, "," for decimals.
const Named kNamed[] = {
    {"Fixed", "0.00"},
    {"Standard", "#,##0.00"},
    {"Percent", "0.00%"},
    {"Scientific", "0.00E+00"},
    {"Currency", "\\€ #,##0.00;-\\€ #,##0.00"},
    {"Yes/No", "\\Y\\e\\s;\\Y\\e\\s;\\N\\o"},
    {"True/False", "\\T\\r\\u\\e;\\T\\r\\u\\e;\\F\\a\\l\\s\\e"},
    {"On/Off", "\\O\\n;\\O\\n;\\O\\f\\f"},
    {"Short Date", "dd/mm/yyyy"},
    {"Medium Date", "dd-mmm-yy"},
    {"Long Date", "dddddd"},
    {"Long Time", "hh:nn:ss"},
    {"Medium Time", "hh:nn AM/PM"},
    {"Short Time", "hh:nn"},
};

std::optional<QString> namedPattern(const QString& pattern)
{
    for (const Named& n : kNamed)
        if (pattern.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(n.pattern);
    return std::nullopt;
}

// A pattern read once; Format runs per row in queries and reports, so readings are kept.
struct Compiled {
    internal::PatternKind kind;
    std::vector<Section> sections;
    // Same index as sections; left empty when kind is Date.
    std::vector<internal::NumberLayout> numbers;  // per section
    // Filled from the first section, and only when kind is Date.
    internal::DatePattern date;
};

// The reference points at a reading the cache owns. A later call on the same thread with a new
// pattern may clear the cache, so a caller must finish with one reading before asking for another
// pattern's.
const Compiled& compiled(const QString& pattern)
{
    thread_local QHash<QString, std::shared_ptr<const Compiled>> cache;
    if (const auto it = cache.constFind(pattern); it != cache.constEnd())
        return **it;
    // Tested before the insert, so the cache grows to 257 readings and the next new pattern
    // empties it whole.
    if (cache.size() > 256)
        cache.clear();
    auto c = std::make_shared<Compiled>();
    c->sections = internal::splitSections(namedPattern(pattern).value_or(pattern));
    c->kind = internal::kindOf(c->sections);
    if (c->kind == internal::PatternKind::Date)
        c->date = internal::compileDate(c->sections[0]);
    else
        for (const Section& s : c->sections) c->numbers.push_back(internal::compileNumber(s));
    // The key is the pattern as the caller spelled it: "fixed" and "Fixed" are kept as two entries
    // with equal readings.
    return **cache.insert(pattern, std::move(c));
}

// The decimal value a number pattern formats; nothing for text that is not a number.
std::optional<Decimal> numberOf(const Variant& value)
{
    switch (value.type()) {
    case VarType::String: {
        // A number is tried before a date, so text that reads as both is a number; formatDateValue
        // tries them the other way round.
        if (auto d = internal::readNumber(value.text()))
            return d;
        if (const auto serial = parseDate(value.text()))
            return Decimal::fromDouble(*serial);
        return std::nullopt;
    }
    case VarType::Currency: {
        const std::int64_t raw = value.currency().raw();
        Decimal d;
        d.negative = raw < 0;
        // The cast comes before the minus sign because negating the lowest signed value would
        // overflow, while unsigned negation is defined.
        d.digits = std::to_string(raw < 0 ? -static_cast<unsigned long long>(raw)
                                          : static_cast<unsigned long long>(raw));
        // The last four digits are decimals: 12.5 has raw 125000, so six digits and the point
        // after the second.
        d.pointPos = static_cast<int>(d.digits.size()) - 4;
        d.normalize();
        return d;
    }
    case VarType::Single: return Decimal::fromDouble(value.singleValue(), 7);
    default: return Decimal::fromDouble(value.number());
    }
}

// Writes every character, placeholders included, so a fourth section of 0 shows "0" for Null.
QString literalText(const Section& section)
{
    QString out;
    for (const auto& p : section) out += p.c;
    return out;
}

QString formatNumberValue(const Variant& value, const Compiled& c)
{
    const auto& sections = c.sections;
    if (value.isNull())
        return sections.size() > 3 ? literalText(sections[3]) : QString();
    const auto number = numberOf(value);
    if (!number)
        return value.text();
    // An absent section and an empty one count alike: the value falls through to the next test.
    const auto usable = [&](std::size_t i) { return i < sections.size() && !sections[i].empty(); };
    // Zero is tested first, then the sign; a zero without a third section goes on to the first
    // one.
    if (number->isZero() && usable(2))
        return internal::formatNumber(c.numbers[2], *number, false);
    // The sign is not passed on, because the second section writes its own, as the "-" in
    // Currency's does.
    if (number->negative && usable(1))
        return internal::formatNumber(c.numbers[1], *number, false);
    if (sections[0].empty())
        return CStr(value);
    // A negative number gets here when it has no second section, so its sign is handed over to be
    // written.
    return internal::formatNumber(c.numbers[0], *number, number->negative);
}

QString formatDateValue(const Variant& value, const internal::DatePattern& pattern)
{
    double serial = 0;
    switch (value.type()) {
    case VarType::Null: return QString();
    case VarType::String: {
        if (const auto date = parseDate(value.text()))
            serial = *date;
        else if (const auto number = parseNumber(value.text()))
            serial = internal::checkedSerial(*number);
        else
            return value.text();
        break;
    }
    default: serial = CDate(value); break;
    }
    return internal::formatDate(pattern, serial);
}

// "@" shows a character or a blank, "&" a character or nothing; "<" and ">" set the case.
// Text fills the placeholders from the right; extra characters go to the first one.
QString formatTextValue(const Variant& value, const Section& section)
{
    QString text = value.isNull() ? QString() : CStr(value);
    const auto isPlaceholder = [](const internal::PatternChar& p) {
        return !p.literal && (p.c == QLatin1Char('@') || p.c == QLatin1Char('&'));
    };
    qsizetype placeholders = 0;
    for (const auto& p : section) {
        // A case mark acts on the whole text wherever it stands in the section; with both present
        // the later one wins.
        placeholders += isPlaceholder(p);
        if (!p.literal && p.c == QLatin1Char('<'))
            text = text.toLower();
        else if (!p.literal && p.c == QLatin1Char('>'))
            text = text.toUpper();
    }
    QString out;
    qsizetype k = 0, next = 0;
    // Placeholders left without a character are the leftmost: "ab" through "@@@@" has 2 missing
    // and gives two blanks, then "ab".
    const qsizetype missing = std::max<qsizetype>(0, placeholders - text.size());
    for (const auto& p : section) {
        if (!isPlaceholder(p)) {
            // Unescaped "<", ">" and "!" are marks and are not written; escaped ones are.
            if (p.literal || !QStringLiteral("<>!").contains(p.c))
                out += p.c;
            continue;
        }
        if (k < missing) {
            if (p.c == QLatin1Char('@'))
                out += QLatin1Char(' ');
        } else {
            // The first placeholder also takes the surplus: "abcd" through "@@" takes 4 - 2 + 1 =
            // 3 characters, then the second takes "d". When characters are missing, k is past 0
            // here and each placeholder takes one.
            const qsizetype take = (k == 0) ? text.size() - placeholders + 1 : 1;
            out += text.mid(next, take);
            next += take;
        }
        ++k;
    }
    // Without placeholders the text follows whatever the section itself wrote.
    return placeholders == 0 ? out + text : out;
}

}  // namespace

QString Format(const Variant& value, const QString& pattern)
{
    // Empty gives "" under every pattern. Null stops here only without a pattern, since a fourth
    // section may hold a text for it.
    if (value.isEmpty() || (value.isNull() && pattern.isEmpty()))
        return QString();
    if (pattern.isEmpty()
        || pattern.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0
        || pattern.compare(QLatin1String("General Date"), Qt::CaseInsensitive) == 0) {
        if (value.isNull())
            return QString();
        if (pattern.compare(QLatin1String("General Date"), Qt::CaseInsensitive) == 0)
            return dateText(CDate(value));
        // The pattern can only be "General Number" at this point, so a date shows its serial
        // instead of its date text.
        if (value.type() == VarType::Date && !pattern.isEmpty())
            return numberText(value.dateSerial());
        return CStr(value);
    }
    const Compiled& c = compiled(pattern);
    switch (c.kind) {
    case internal::PatternKind::Date: return formatDateValue(value, c.date);
    case internal::PatternKind::Text: return formatTextValue(value, c.sections[0]);
    case internal::PatternKind::Number: break;
    }
    return formatNumberValue(value, c);
}

namespace {

// Every digit placeholder a 9: as many before the point as the section has, and after it.
double allNines(const internal::NumberLayout& layout)
{
    int whole = 0;
    int decimals = 0;
    for (int i = 0; i < int(layout.tokens.size()); ++i) {
        const auto kind = layout.tokens[i].kind;
        // Digits of the exponent are not part of the value's size, so counting stops there.
        if (layout.exponentAt >= 0 && i >= layout.exponentAt)
            break;
        if (kind != internal::NumberToken::Zero && kind != internal::NumberToken::Hash)
            continue;
        (layout.pointAt >= 0 && i > layout.pointAt ? decimals : whole)++;
    }
    // For "#,##0.00" there are 4 whole places and 2 decimals: 10000 - 0.01 = 9999.99.
    double value = std::pow(10.0, whole) - std::pow(10.0, -decimals);
    // Percent and thousands scaling are undone beforehand, so that the written digits are the
    // nines: "0.00%" gives 9.99 / 100 = 0.0999, shown as 9.99%.
    if (layout.percent)
        value /= 100;
    return value * std::pow(1000.0, layout.scaleThousands);
}

}  // namespace

QStringList widestFormatted(const QString& pattern)
{
    const auto named = [&](const char* name) {
        return pattern.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (pattern.isEmpty() || named("General Number"))
        return {};
    const bool generalDate = named("General Date");
    // Format handles "General Date" without a compiled pattern, so c is null for it and the test
    // below must check generalDate first.
    const Compiled* c = generalDate ? nullptr : &compiled(pattern);
    QStringList out;
    if (generalDate || c->kind == internal::PatternKind::Date) {
        // Days 22 to 28 of a month fall on every weekday.
        for (int month = 1; month <= 12; ++month)
            for (int day = 22; day <= 28; ++day)
                out << Format(Variant::date(QDateTime(QDate(2088, month, day),
                                                      QTime(23, 58, 58))),
                              pattern);
    } else if (c->kind == internal::PatternKind::Number && !c->numbers.empty()) {
        const double nines = allNines(c->numbers[0]);
        // Both signs are written because a negative may have a section of its own, wider than the
        // first.
        out << Format(Variant(nines), pattern) << Format(Variant(-nines), pattern);
    }
    // Many samples can share a text: "yyyy" writes the same year for all 84 dates and leaves one
    // entry.
    out.removeDuplicates();
    return out;
}

}  // namespace ordivo::vb
