// The period picker's periods and the condition texts built from them.
#include "common/ctlSelDateLogic.h"

#include "common/CompletaData.h"

#include <cmath>

namespace ordivo::common {

namespace {

// Turns one argument into cell text. Dates and date-times are handled by type because QVariant's
// own conversion would write them in ISO form; a date-time loses its time. The periods made here
// keep their dates as text, so the checks and the condition builders below parse them with
// LeggiData at each call and decide for themselves what to do when that fails.
QString cellText(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QDate)
        return TestoCellaData(value.toDate());
    if (value.metaType().id() == QMetaType::QDateTime)
        return TestoCellaData(value.toDateTime().date());
    return value.toString();
}

// The SQL literal's inside: a date as mm/dd/yyyy, any other text unchanged.
QString sqlDate(const QString& text)
{
    const std::optional<QDate> d = LeggiData(text);
    return d ? d->toString(QStringLiteral("MM/dd/yyyy")) : text;
}

}  // namespace

QList<Periodo> CreaPeriodi(const QVariantList& arguments)
{
    // Five arguments give 1.67, hence two periods, the second with an empty end; four give 1.33,
    // hence one period, and the fourth argument is ignored.
    const auto count = static_cast<qsizetype>(std::nearbyint(arguments.size() / 3.0));
    QList<Periodo> periods;
    for (qsizetype i = 0; i < count; ++i) {
        const auto at = [&](qsizetype k) {
            return k < arguments.size() ? cellText(arguments.at(k)) : QString();
        };
        // Tick and active state keep their defaults, so a new period is unticked and active.
        periods.append({at(3 * i), at(3 * i + 1), at(3 * i + 2)});
    }
    return periods;
}

QString TestoCellaData(const QDate& date)
{
    if (!date.isValid() || date == QDate(1899, 12, 30))
        return {};
    return TestoData(date);
}

// Both texts must be dates; a period of a single day, with equal ends, is valid.
bool SelPeriodoOk(const Periodo& p)
{
    const std::optional<QDate> start = LeggiData(p.inizio);
    const std::optional<QDate> end = LeggiData(p.fine);
    return start && end && *end >= *start;
}

bool PeriodoContenuto(const Periodo& contenitore, const Periodo& contenuto)
{
    if (!SelPeriodoOk(contenitore) || !SelPeriodoOk(contenuto))
        return false;
    // The check above has parsed all four texts, so the optionals hold a value here.
    const QDate outerStart = *LeggiData(contenitore.inizio);
    const QDate outerEnd = *LeggiData(contenitore.fine);
    const QDate innerStart = *LeggiData(contenuto.inizio);
    const QDate innerEnd = *LeggiData(contenuto.fine);
    return innerStart >= outerStart && innerStart <= outerEnd && innerEnd <= outerEnd;
}

bool InteroAnno(const Periodo& p)
{
    if (!p.selezionato || !SelPeriodoOk(p))
        return false;
    const QDate start = *LeggiData(p.inizio);
    const QDate end = *LeggiData(p.fine);
    // 01/01/2024 to 31/12/2024 passes, while 01/01/2023 to 31/12/2024 fails on the year.
    return start.year() == end.year() && start.month() == 1 && start.day() == 1
           && end.month() == 12 && end.day() == 31;
}

QString QuerySqlPeriodo(const Periodo& p, const QString& campo)
{
    return QuerySqlPeriodoEx(p, campo, campo, 0);
}

QString QuerySqlPeriodoEx(const Periodo& p, const QString& campoIni, const QString& campoFine,
                          int tipoInclusione)
{
    // The literals put the month first: 5 March 2024 becomes 03/05/2024.
    const QString start = sqlDate(p.inizio);
    const QString end = sqlDate(p.fine);
    if (tipoInclusione == 0)
        return campoIni + ">=#" + start + "# AND " + campoFine + " <=#" + end + "#";
    // This form joins its two halves with OR and adds no brackets, so a caller that combines it
    // with AND has to add them.
    if (tipoInclusione == 1)
        return campoIni + " BETWEEN #" + start + "# AND #" + end + "# OR " + campoFine
               + " BETWEEN #" + start + "# AND #" + end + "#";
    return {};
}

QString QueryCrystalPeriodo(const Periodo& p, const QString& campo)
{
    const std::optional<QDate> start = LeggiData(p.inizio);
    const std::optional<QDate> end = LeggiData(p.fine);
    if (!start || !end)
        return {};
    return "{" + campo + "} >= " + CreaFormulaData(*start) + " AND {" + campo
           + "} <= " + CreaFormulaData(*end);
}

QString Descrizione_Periodo(const Periodo& p)
{
    return p.nome + ": dal " + p.inizio + " al " + p.fine;
}

// A row starting on 15/06/2022 with month 2 gives February 2022; today counts only when the start
// is not a date.
DateRange PeriodoMeseRiga(const Periodo& p, int month, const QDate& today)
{
    const std::optional<QDate> start = LeggiData(p.inizio);
    return PeriodoMese(start ? start->year() : today.year(), month);
}

QList<int> AnniMenu(const QDate& today)
{
    QList<int> years;
    // The order matters to the picker's menu, which takes the current year from index 3.
    for (int k = -3; k <= 1; ++k)
        years.append(today.year() + k);
    return years;
}

}  // namespace ordivo::common
