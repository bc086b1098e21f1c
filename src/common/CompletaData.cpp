// Dates typed in short form, and dates written as report-formula literals.
#include "common/CompletaData.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

namespace ordivo::common {
namespace {

int digitsValue(const QString& digits, int from, int count) {
    return digits.mid(from, count).toInt();
}

// Two-digit years as the run time reads them: 00-29 are 20xx, 30-99 are 19xx.
int expandYear(int year) {
    if (year >= 100) return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

}  // namespace

QString CompletaData(const QString& typed) {
    if (typed.isEmpty()) return QString();
    // Text that is already a date leaves here, so the code below handles digits without
    // separators.
    if (vb::parseDate(typed).has_value()) return typed;

    // Characters after the eighth are ignored; one that is not a digit among the first eight gives
    // "".
    const QString digits = typed.left(8);
    for (const QChar c : digits)
        if (c < QChar('0') || c > QChar('9')) return QString();

    const QDate today = vb::dateOf(vb::Date());
    // Month and year start from today, and the longer forms replace them.
    int day = 0;
    int month = today.month();
    int year = today.year();
    switch (digits.size()) {
    case 1: case 2:
        day = digits.toInt();
        break;
    // A single digit is left for the month, so this form reaches only January to September.
    case 3:
        day = digitsValue(digits, 0, 2);
        month = digitsValue(digits, 2, 1);
        break;
    case 4:
        day = digitsValue(digits, 0, 2);
        month = digitsValue(digits, 2, 2);
        break;
    case 6: case 8:
        day = digitsValue(digits, 0, 2);
        month = digitsValue(digits, 2, 2);
        // Six digits leave two for the year, eight leave four: "150330" gives 1930, "15032030"
        // gives 2030.
        year = expandYear(digitsValue(digits, 4, digits.size() - 4));
        break;
    // Five or seven digits are refused.
    default:
        return QString();
    }
    const QDate date(year, month, day);
    // Impossible dates stop here, such as "3102" for 31 February.
    if (!date.isValid()) return QString();
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// Callers must test the optional first, then the date's validity; an empty answer gives nullopt.
std::optional<QDate> LeggiDataRisposta(const QString& risposta, bool trattino) {
    if (trattino && risposta.trimmed() == u"-") return QDate();
    const QDate d = QDate::fromString(CompletaData(risposta.trimmed()), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) return std::nullopt;
    return d;
}

QString CreaFormulaData(const QDate& date) {
    return QStringLiteral("Date(%1,%2,%3)").arg(date.year()).arg(date.month()).arg(date.day());
}

}  // namespace ordivo::common
