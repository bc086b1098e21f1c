// What the due-date print window's choices select: the copy into the scratch database, the
// collected shares, the record selection formula, the period text and the title.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace ordivo::accounts {

// The periods of the print window, numbered as its date picker numbers them.
inline constexpr int kPeriodoIncasso = 6;
inline const QString kInizioTitoloScadenze =
    QStringLiteral("SCADENZE PAGAMENTO RAGGRUPPATE PER ");

struct PeriodoScadenze {
    int numero = 1;  // 1 .. 6
    QDate inizio;
    QDate fine;
};

struct CondizioniCopia {
    QString condizione;                           // Jet WHERE text, empty: every due date
    QString testoPeriodo = QStringLiteral("''");  // report-formula text expression
};

// The ticked periods in their order, then the agent restriction of a user bound to an agent
// (agente empty: none).
CondizioniCopia CondizioniPeriodi(const QList<PeriodoScadenze>& spuntati, const QString& agente);

// Empties the scratch PAGAM and copies into it the main due dates that meet the condition.
void CopiaScadenze(db::Database& db, const QString& fileStampe, const QString& condizione);

// Rebuilds the scratch FATTURE with one row per due date collected in the period: ID_KEY the
// due date, QTA the collected share of its amount (0 for a due date of amount 0).
void PreparaQuoteIncassate(db::Database& db, const QString& fileStampe,
                           const PeriodoScadenze& incasso);

// One grouping level of the selection: its report field and its "Solo" choice.
struct LivelloSelezione {
    QString campo;      // "{FORNIT.RAGSOC}"
    bool solo = false;
    QString valore;     // the text shown in the level's filter box
};

// The state combos by entry index; entry 0 ("Tutte", "Qualsiasi") selects everything.
struct StatiScadenze {
    int tipoScad = 0;         // 1 "Regolari ", 2 "Insolute"
    int statoScad = 0;        // 1 "Saldate", 2 "Non Saldate"
    int statoFattProvv = 0;   // 1 "Pagate", 2 "Non Pagate"
    int statoProvvAge = 0;    // 1 "Pagate", 2 "Non Pagate"
};

struct SceltaSelezione {
    QList<LivelloSelezione> livelli;  // active levels, outermost first
    bool ometteNulli = false;         // "Ometti valori nulli" of the levels
    bool ometteNulliConteggio = false;
    bool ometteNulliConteggio2 = false;
    StatiScadenze stati;
    bool filtroAttivo = false;
    QString formulaFiltro;            // the extra filter's report formula
};

// The conditions of the grouping levels (appended to the formula as the levels are set up).
QString CondizioniLivello(const LivelloSelezione& livello, bool ometteNulli);
// The conditions after the levels: the amount columns, the states and the extra filter.
QString CondizioniStati(const SceltaSelezione& scelta);
// "TRUE" followed by every condition, in order.
QString FormulaSelezione(const SceltaSelezione& scelta);

// "SCADENZE PAGAMENTO RAGGRUPPATE PER " with the level captions and the state words.
QString TitoloScadenze(const QStringList& didascalieLivelli, const StatiScadenze& stati);

}  // namespace ordivo::accounts
