// Date arithmetic and texts behind the date-interval control: quick choices, year completion,
// validity and the two layouts; no widgets here.
#pragma once

#include <QDate>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

namespace ordivo::common {

struct DateRange {
    QDate start;
    QDate end;
};

// The quick choices of the interval control's popup.
enum class ScelteIntervallo {
    Oggi, Ieri, InizioSettimana, InizioMese, InizioAnno,
    SettimanaPrecedente, SettimanaCorrente, SettimanaSuccessiva,
    MesePrecedente, MeseCorrente, MeseSuccessivo,
    AnnoPrecedente, AnnoCorrente, AnnoSuccessivo
};

// Weeks start on Monday.
QDate LunediDellaSettimana(const QDate& day);
// The week `offset` weeks from the one holding `today`, Monday to Sunday.
DateRange PeriodoSettimana(const QDate& today, int offset);
// The calendar month of `year`/`month` (months beyond 1..12 carry into the year).
DateRange PeriodoMese(int year, int month);
DateRange PeriodoAnno(int year);

// What a choice writes: a single-date choice gives start == end and writes only the current box.
bool SceltaSingola(ScelteIntervallo choice);
DateRange ApplicaScelta(ScelteIntervallo choice, const QDate& today);

// "dd/mm/yyyy".
QString TestoData(const QDate& date);
// A day/month/year text as a date; nothing when it does not read as one.
std::optional<QDate> LeggiData(const QString& text);

// The masked box's prompt character.
inline constexpr QChar kCarattereVuoto = u'*';
// On leaving a box: a shown text ending in two prompt characters gets the current century
// before its two-digit year ("12/03/24**" -> "12/03/2024"); any other text stays as it is.
QString CompletaAnno(const QString& shown, const QDate& today);

// 0: either text is not a date; 1: start after end; 2: a usable interval.
int StatoIntervallo(const QString& startText, const QString& endText);

// Where the captions and boxes sit, in twips, for an orientation (0 horizontal, other vertical)
// and a requested size; the size comes back corrected by the orientation's size rule.
struct IntervDataPosizioni {
    QSize size;
    QPoint caption[2];
    QPoint box[2];
};
IntervDataPosizioni DisponiIntervData(int orientation, const QSize& requested);

}  // namespace ordivo::common
