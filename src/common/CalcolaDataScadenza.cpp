// Due dates of invoice instalments, and the months in which a client does not pay.
#include "common/CalcolaDataScadenza.h"

#include "common/LeggiValoreNumerico.h"

#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <cmath>

namespace ordivo::common {
namespace {

constexpr int kMonths = 12;

QString fullMask(const QString& mask) {
    return mask.left(kMonths).leftJustified(kMonths, QChar('0'));
}

bool paysIn(const QString& full, int month) { return full[month - 1] == QChar('0'); }

// The same day one month on; a day the month lacks becomes 28 February from January and the
// 30th from the 31st of other months, as the due dates already issued were computed.
QDate nextMonthSameDay(const QDate& date) {
    if (date.month() == 12) return QDate(date.year() + 1, 1, date.day());
    const QDate first(date.year(), date.month() + 1, 1);
    if (date.day() <= first.daysInMonth()) return first.addDays(date.day() - 1);
    return QDate(first.year(), first.month(), date.month() == 1 ? 28 : 30);
}

QDate endOfMonth(const QDate& date) {
    return QDate(date.year(), date.month(), date.daysInMonth());
}

}  // namespace

bool EscludeTuttiIMesi(const QString& mask) {
    const QString full = fullMask(mask);
    for (int month = 1; month <= kMonths; ++month)
        if (paysIn(full, month)) return false;
    return true;
}

QDate PosticipaMesiEsclusi(const QDate& date, const QString& mask) {
    if (!date.isValid() || EscludeTuttiIMesi(mask)) return date;
    const QString full = fullMask(mask);
    QDate moved = date;
    while (!paysIn(full, moved.month())) moved = nextMonthSameDay(moved);
    return moved;
}

bool CalcolaDataScadenza(QDate& date, int n, const db::Recordset& method, const QDate& base,
                         const QString& mask, bool& postponed) {
    const vb::Variant days =
        vb::Variant::fromQVariant(method.value(QStringLiteral("SC%1").arg(n)));
    const int d = vb::CLng(days);
    if (d == 0) return false;

    QDate due = d % 30 != 0 ? base.addDays(d) : base.addMonths(d / 30);
    const bool fromInvoiceDate = method.value(QStringLiteral("MODO")).toBool();

    const QDate moved = PosticipaMesiEsclusi(due, mask);
    if (moved != due) postponed = true;
    due = moved;

    if (!fromInvoiceDate) due = endOfMonth(due);
    const double extra = LeggiValoreNumerico(method.value(QStringLiteral("GG_EXTRA")), 0);
    due = due.addDays(static_cast<qint64>(std::floor(extra)));
    date = due;
    return true;
}

}  // namespace ordivo::common
