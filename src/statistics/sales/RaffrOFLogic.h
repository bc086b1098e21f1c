// Orders against the invoices that fulfil them: the three sets gathered into the scratch
// FILTRODOC, the key telling whether the table already holds them, and the print's selection.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::statistics {

// A grouping key of the two strips, by tab: 0 "Ditta", 1 "Cliente", 2 "Agente".
struct ChiaveRaggruppamento {
    const char* tab;
    const char* tabella;      // listed in the strip's combo
    const char* campo;        // group and limit field of the report
    const char* descrizione;  // "DescrGrp1"/"DescrGrp2"
    const char* tutti;
    const char* seleziona;
};
const ChiaveRaggruppamento& RaggruppamentoRaffrOF(int tab);
// The tab the other strip moves to when this strip shows its tab: the next one round.
int SchedaSeguente(int tab);

struct SceltaRaffrOF {
    // Orders not invoiced, orders invoiced, invoices without orders.
    std::array<bool, 3> insiemi{true, true, true};
    // Order-date range, invoice-date range: ticked, valid (start not after end), bounds.
    std::array<bool, 2> periodo{true, true};
    std::array<bool, 2> periodoValido{true, true};
    std::array<QDate, 2> dal;
    std::array<QDate, 2> al;
    std::array<int, 2> gruppo{0, 1};
    // The name a grouping is limited to, when its "Seleziona" option is chosen.
    std::array<std::optional<QString>, 2> limite;
};

// Which ranges a set choice leaves available: the order range with set 0 or 1, the invoice
// range with set 1 or 2.
std::array<bool, 2> PeriodiDisponibili(const std::array<bool, 3>& insiemi);

// Five letters S/N for the sets and the ranges, then the ticked ranges' dates.
QString ChiaveSelezione(const SceltaRaffrOF& s);

// The statements that fill FILTRODOC of fileStampe, run on the main database, in order (the
// emptying of the table not included).
QStringList IstruzioniFiltroDoc(const SceltaRaffrOF& s, const QString& fileStampe);

// Fills FILTRODOC unless it already holds the rows of this choice (chiaveCaricata equal to the
// choice's key and no other window having written the table since). False, after its message,
// when a ticked range is invalid; a database error propagates and leaves chiaveCaricata empty.
bool CaricaDatiinFiltroDoc(db::Database& main, const QString& fileStampe, const SceltaRaffrOF& s,
                           QString& chiaveCaricata, ui::Prompter& prompter);

// Selection, title, formulas and the two groups of "RaffrOF.rpt".
StampaOperazione StampaRaffrOF(const SceltaRaffrOF& s);

}  // namespace ordivo::statistics
