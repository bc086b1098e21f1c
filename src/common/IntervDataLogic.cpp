// Date arithmetic and texts behind the date-interval control.
#include "common/IntervDataLogic.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <algorithm>
#include <cmath>

namespace ordivo::common {

namespace {

// Turns a quick choice into a pair of dates, converts dates to and from text, and places the
// control's parts in twips. The current day is passed in by the caller, so no routine here reads
// the clock. Validity rests on LeggiData, which refuses unfilled positions; CompletaAnno therefore
// has to run first on a short year.
constexpr int kLarghezzaCoppia = 2655;  // caption offset 1440 + box 1215
constexpr int kAltezzaRiga = 375;

int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

// dayOfWeek runs from 1 for Monday to 7 for Sunday, so Sunday 10 March 2024 moves back 6 days to 4
// March.
QDate LunediDellaSettimana(const QDate& day) { return day.addDays(1 - day.dayOfWeek()); }

DateRange PeriodoSettimana(const QDate& today, int offset)
{
    const QDate monday = LunediDellaSettimana(today).addDays(7 * offset);
    return {monday, monday.addDays(6)};
}

DateRange PeriodoMese(int year, int month)
{
    // Counting from January lets month 0 become December of the year before and 13 January of the
    // next. The end is the day before the following month: 29 February for 2024.
    const QDate first = QDate(year, 1, 1).addMonths(month - 1);
    return {first, first.addMonths(1).addDays(-1)};
}

DateRange PeriodoAnno(int year) { return {QDate(year, 1, 1), QDate(year, 12, 31)}; }

bool SceltaSingola(ScelteIntervallo choice)
{
    // Depends on the enum order: single-date choices must stay ahead of the periods, with
    // InizioAnno last among them.
    return choice <= ScelteIntervallo::InizioAnno;
}

DateRange ApplicaScelta(ScelteIntervallo choice, const QDate& today)
{
    const auto single = [](const QDate& d) { return DateRange{d, d}; };
    switch (choice) {
    case ScelteIntervallo::Oggi: return single(today);
    case ScelteIntervallo::Ieri: return single(today.addDays(-1));
    case ScelteIntervallo::InizioSettimana: return single(LunediDellaSettimana(today));
    case ScelteIntervallo::InizioMese: return single(QDate(today.year(), today.month(), 1));
    case ScelteIntervallo::InizioAnno: return single(QDate(today.year(), 1, 1));
    case ScelteIntervallo::SettimanaPrecedente: return PeriodoSettimana(today, -1);
    case ScelteIntervallo::SettimanaCorrente: return PeriodoSettimana(today, 0);
    case ScelteIntervallo::SettimanaSuccessiva: return PeriodoSettimana(today, 1);
    case ScelteIntervallo::MesePrecedente: return PeriodoMese(today.year(), today.month() - 1);
    case ScelteIntervallo::MeseCorrente: return PeriodoMese(today.year(), today.month());
    case ScelteIntervallo::MeseSuccessivo: return PeriodoMese(today.year(), today.month() + 1);
    case ScelteIntervallo::AnnoPrecedente: return PeriodoAnno(today.year() - 1);
    case ScelteIntervallo::AnnoCorrente: return PeriodoAnno(today.year());
    case ScelteIntervallo::AnnoSuccessivo: return PeriodoAnno(today.year() + 1);
    }
    // Reached only by a value outside the enum; where asserts are disabled, today is returned.
    Q_ASSERT(false);
    return single(today);
}

QString TestoData(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

std::optional<QDate> LeggiData(const QString& text)
{
    if (text.contains(kCarattereVuoto))
        return std::nullopt;
    const std::optional<double> serial = vb::parseDate(text.trimmed());
    if (!serial)
        return std::nullopt;
    return vb::dateOf(*serial);
}

QString CompletaAnno(const QString& shown, const QDate& today)
{
    if (shown.size() < 2 || !shown.endsWith(QString(2, kCarattereVuoto)))
        return shown;
    // The century is today's, with no cut-off year: in 2024, "12/03/99**" becomes 12/03/2099.
    const QString century = QString::number(today.year()).left(2);
    return shown.left(6) + century + shown.mid(6, 2);
}

int StatoIntervallo(const QString& startText, const QString& endText)
{
    const std::optional<QDate> start = LeggiData(startText);
    const std::optional<QDate> end = LeggiData(endText);
    if (!start || !end)
        return 0;
    // Equal dates give 2, so a one-day interval is usable.
    return *start > *end ? 1 : 2;
}

IntervDataPosizioni DisponiIntervData(int orientation, const QSize& requested)
{
    IntervDataPosizioni p;
    if (orientation == 0) {
        p.size = QSize(std::max(requested.width(), 5650), 620);
        // At width 5650 the gap is 340 / 3, rounded to 113, and the captions start at 113 and
        // 2882. The second pair is measured from the right edge, so the rounding remainder falls
        // in the middle.
        const int gap = roundHalfEven((p.size.width() - 2 * kLarghezzaCoppia) / 3.0);
        p.caption[0] = QPoint(gap, 120);
        p.caption[1] = QPoint(p.size.width() - gap - kLarghezzaCoppia, 120);
        for (int i = 0; i < 2; ++i)
            p.box[i] = p.caption[i] + QPoint(1440, 0);
    } else {
        p.size = QSize(2900, std::max(requested.height(), 1100));
        // At height 1100 the gap is 350 / 3, rounded to 117, which puts the rows at 117 and 608.
        const int gap = roundHalfEven((p.size.height() - 2 * kAltezzaRiga) / 3.0);
        p.caption[0] = QPoint(120, gap);
        p.caption[1] = QPoint(120, p.size.height() - gap - kAltezzaRiga);
        for (int i = 0; i < 2; ++i)
            p.box[i] = QPoint(1560, p.caption[i].y());
    }
    return p;
}

}  // namespace ordivo::common
