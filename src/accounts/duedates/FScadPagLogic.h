// The due-date window's state and the texts built from it: list query, its conditions, order,
// caption, totals and credit line, the "Seleziona" condition and the grid's columns. No widgets.
#pragma once

#include "common/CondizioneSeleziona.h"
#include "common/ctlSelDateLogic.h"

#include "platform/db/FieldType.h"
#include "platform/db/Forward.h"
#include "platform/ui/GridColumn.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace ordivo::accounts {

inline constexpr int kSelCliente = 0;
inline constexpr int kSelDitta = 1;
inline constexpr int kSelAgente = 2;
inline constexpr int kSelAgenzia = 3;
inline constexpr int kSelValuta = 4;
inline constexpr int kNumSelezioni = 5;
inline constexpr int kOpzEscludiProvvPagate = 4;

// One selection box: its tick and the list's current row (key and shown text).
struct Selezione {
    bool spuntata = false;
    bool visibile = true;
    bool haRiga = false;  // the list has a current row
    QString chiave;
    QString mostrato;
};

struct StatoScadPag {
    QString TipoVista = QStringLiteral("S");
    std::array<Selezione, kNumSelezioni> sel;
    QList<common::Periodo> periodi;  // SelDate's periods, numbered from 1 by the routines
    std::array<bool, 5> opz{false, true, false, true, false};
    bool valutaOriginale = false;  // "Valuta originale" chosen in CmbValuta
    QString valutaRiferimento;
    QString FiltroSelezione;
    int ColonnaOrdine = 6;
    QString DirezioneOrdine = QStringLiteral("ASC");
    // A user bound to an agent sees that agent's due dates only.
    bool utenteLimitato = false;
    QString agenteUtente;

    bool vistaScadenze() const { return TipoVista == u"S"; }
    bool attiva(int i) const { return sel[i].spuntata && sel[i].haRiga; }
};

// The tick captions of the selections.
QString DidascaliaSelezione(int i, bool vistaScadenze);
// The periods each view offers, from 1 January to 31 December of `anno`, none ticked.
QList<common::Periodo> PeriodiVista(const QString& vista, int anno);

// Field names: client, firm, agent, agency, currency, periods 1 to 4 (empty skips the piece).
using CampiSelezione = std::array<QString, 9>;
// Unticks the selections 0 to 3 without a current row, then " AND field='key' " and period pieces.
QString CondizioniSelezione(StatoScadPag& s, const CampiSelezione& campi);
// The state options as " (...) ".
QString CondizioniStato(const StatoScadPag& s);
// " AND ..." restricting an agent-bound user; empty for everybody else.
QString CondizioneUtente(const StatoScadPag& s);

// FROM and WHERE of the current view, shared by the list and its totals (mutates ticks as
// CondizioniSelezione does).
QString CorpoQuery(StatoScadPag& s);
// The order field of ColonnaOrdine in the current view (resetting it to 1 in the collections
// view above 14); empty when that column has no field.
QString CampoOrdine(StatoScadPag& s);
QString QueryElenco(StatoScadPag& s);
// One row: the two totals and the row count of the list's own condition.
QString QueryTotali(StatoScadPag& s);

struct Totali {
    double primo = 0;    // due dates: amount; collections: collected
    double secondo = 0;  // due dates: paid; collections: rounding-off
    int documenti = 0;
};
Totali LeggiTotali(db::Database& db, StatoScadPag& s);

// The window caption for these totals.
QString Didascalia(const StatoScadPag& s, const Totali& t);
// The total labels' texts: two in the collections view, three in the due-date view.
QStringList TestiTotali(const StatoScadPag& s, const Totali& t);
// The credit line is shown exactly when this is true.
bool MostraFido(const StatoScadPag& s);
// FIDOBASE of the selected client at the selected firm, formatted, or "?".
QString TestoFido(db::Database& db, const StatoScadPag& s);

// The grid columns of a view (amounts bound to the _VAL fields in the original currency).
QList<ui::GridColumn> ColonneScadenze(bool valutaOriginale);
QList<ui::GridColumn> ColonneIncassi(bool valutaOriginale);
QList<ui::GridColumn> ColonneVista(const StatoScadPag& s);
// "*8|*9|" and the rest for the layout manager.
QString ColonneFisse(const StatoScadPag& s);

// "Seleziona": the selection a column routes to, or none (a condition on the column itself).
std::optional<int> SelezioneDiColonna(const QString& vista, int colonna);
// The condition "Seleziona" builds on a column's field from the cell text, by the field's type.
using common::CondizioneSeleziona;

// A header click: same column toggles the direction, another one keeps it.
void ClickIntestazione(StatoScadPag& s, int colonna);

}  // namespace ordivo::accounts
