// Setting up the due-date report for the chosen grouping: outer groups with their headers, the
// innermost group, subtotals, the amount columns, the running balance and the collection mode.
#pragma once

#include "accounts/duedates/ScadPagamLogicSelezione.h"

#include "platform/db/Forward.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ordivo::report { struct Layout; }

namespace ordivo::accounts {

// One entry of the grouping-field list, in list order.
struct VoceRaggruppamento {
    const char* tabella;
    const char* campo;
    const char* descr;
    const char* tabellaCodifica;  // "" when none
    const char* campoCodifica;
    bool distinto;
    QString campoCR() const;      // "{TABELLA.CAMPO}"
};
const QList<VoceRaggruppamento>& VociRaggruppamento();

// The nine descriptive columns after the grouping entries, and the amount columns.
QStringList VociElencoExtra();
QStringList VociConteggio(bool secondaColonna);  // the second without its running balance
inline constexpr int kVoceCliente = 3;
inline constexpr int kVocePagato = 7;
inline constexpr int kVociConteggio = 10;  // the running balance is the second column's 11th

QString CampoElenco(int voce);
// The sort key of a sort entry; elenca are the entries of the four column combos.
QString CampoOrdinamento(int voceOrdina, const int elenca[4]);
QString CampoExtraGruppo(int voce);

// The two amount columns never show commissions of different kinds: the other column's entry
// after this one chose `scelta` (1-6 pair agency and sub-agent of one kind).
int AllineaConteggio(int scelta, int altra);
// The sort entry that mirrors a column combo (0-3).
int VoceOrdinamentoColonna(int colonna);
// The list a level's filter box offers: the code table's field when the entry has one.
QString QueryValoriLivello(int voce);

// An amount column's formula and the commission kind it sets ("" when none).
struct FormulaConteggio {
    QString testo;
    QString tipoProvv;
};
FormulaConteggio FormulaColonna(int voce, bool ridotta, bool primaColonna);

// Adds a group on each field at position 0, innermost first given outermost first, with its
// caption and value in the new header; the layout's own groups move inwards.
void AggiungiGruppiEsterni(report::Layout& layout, const QList<int>& vociEsterne);
// The layout's own group (now group n) groups on the entry's field.
void ImpostaGruppoInterno(report::Layout& layout, int n, int voce);
void ImpostaInterruzioni(report::Layout& layout, bool ogniGruppo);
// Caption and sums of the detail fields in the footer of level livello (0 outermost).
void AggiungiSubtotali(report::Layout& layout, int livello, const QString& descrLivello,
                       bool ridotta, bool saltaConteggio2);
// Replaces the second amount column by the running balance of the first; returns the
// commission kind the first column sets ("" when none).
QString ImpostaSaldoScalare(report::Layout& layout, int n, int voceConteggio);
// Links the collected shares and scales commissions and paid amounts to them.
void ImpostaModalitaIncasso(report::Layout& layout, const QString& fileStampe);
// The report's tables that live in the scratch database: the copied due dates, and in
// collection mode the collected shares, which the preview would otherwise read from the archive.
QString TabelleStampeScadenze(bool incasso);

// "Totale " and the level's caption, and the font size it prints at.
struct DidascaliaTotale {
    QString testo;
    double punti = 9;
};
DidascaliaTotale DidascaliaSubtotale(const QString& descrLivello, bool ridotta);

// Sets a formula's text when the layout has it (a missing name is skipped).
void AssegnaFormula(report::Layout& layout, const QString& nome, const QString& testo);
// A report-formula text literal between double quotes, a double quote inside doubled.
QString TestoVirgolette(const QString& testo);

// Every choice of the print window that shapes the report.
struct OpzioniReport {
    QList<int> gruppi = {0};   // grouping entry of each active level, outermost first
    QList<bool> subtotali;     // "Subtotali" of each level
    QList<bool> solo;          // "Solo" of each level
    QStringList valori;        // the value each level's filter box shows
    bool ometteNulli = true;
    bool ometteNulliConteggio = false;
    bool ometteNulliConteggio2 = false;
    bool interruzioni = false;
    int elenca[4] = {kVoceCliente, 15, kVocePagato, 0};
    int ordina[2] = {0, 6};
    bool incasso = false;      // the "Data Incasso" period is ticked
    PeriodoScadenze periodoIncasso;
    QString testoPeriodo = QStringLiteral("''");
    QString valuta;
    double fattore = 1;
    bool ridotta = false;
    StatiScadenze stati;
    bool filtroAttivo = false;
    QString formulaFiltro;
    QString descrizioneFiltro;
};

struct EsitoReport {
    QString selezione;
    QString titolo;
    QStringList ordinamento;  // sort keys to add, ascending, in order
};

// Reshapes the open layout and sets its formulas and record selection; in collection mode it
// also rebuilds the collected shares.
EsitoReport ImpostaReportScadenze(report::Layout& layout, const OpzioniReport& opzioni,
                                  db::Database& db, const QString& fileStampe);

}  // namespace ordivo::accounts
