// The orders-to-deliver selection: open order rows of orders not closed, by firm, agent,
// payment mode and three kinds of date.
#include "statistics/sales/Statve02Logic.h"

#include "common/ctlSelExtraLogic.h"

namespace ordivo::statistics {

namespace {

// Matched by position with SceltaStatve02::periodi, so this order must stay the one
// PeriodiStatve02 builds: order date, delivery date, confirmation date. Swapping two entries in
// one place alone would filter one date by the limits chosen for another.
const char* const kCampiPeriodo[] = {"VENDITE.DATA", "DETT_ORD.DATCONS", "DETT_ORD.DATCONF"};

}  // namespace

// All three periods start on 1 January of the year of oggi. For 15 May 2026 the order period runs
// from 1 January to 15 May 2026, the other two from 1 January to 31 December 2026.
std::array<common::Periodo, 3> PeriodiStatve02(const QDate& oggi)
{
    const QString inizio = common::TestoCellaData(QDate(oggi.year(), 1, 1));
    const QString fineAnno = common::TestoCellaData(QDate(oggi.year(), 12, 31));
    return {common::Periodo{QStringLiteral("Dt.ordine"), inizio, common::TestoCellaData(oggi)},
            common::Periodo{QStringLiteral("Dt.consegna"), inizio, fineAnno},
            common::Periodo{QStringLiteral("Dt.conferma"), inizio, fineAnno}};
}

StampaOperazione StampaStatve02(const SceltaStatve02& s)
{
    using common::FormulaTextLiteral;
    // This condition is always present, so each later filter can simply be appended with a leading
    // AND.
    QString sel = QStringLiteral("{VENDITE.TIPODEP} = 'Ordine' AND {VENDITE.STATO} <> 'C' ");
    QString periodo;
    for (int i = 0; i < 3; ++i) {
        const common::Periodo& p = s.periodi[std::size_t(i)];
        if (!p.selezionato)
            continue;
        // An unticked period adds neither a condition here nor a description to the ExtPeriodo
        // formula.
        sel += QStringLiteral(" AND ")
               + common::QueryCrystalPeriodo(p, QString::fromLatin1(kCampiPeriodo[i]));
        if (i == 0)
            periodo = common::Descrizione_Periodo(p);
        else
            periodo += QStringLiteral("  |  ") + common::Descrizione_Periodo(p);
    }
    // voce is read only after usato() has said yes; the agent and payment mode filters below keep
    // the same order.
    if (s.ditta.usato())
        sel += QStringLiteral(" AND {DETT_ORD.DITTA} = ") + FormulaTextLiteral(s.ditta.voce->chiave)
               + u' ';
    if (s.agente.usato())
        sel += QStringLiteral(" AND {VENDITE.CODAGE} = ")
               + FormulaTextLiteral(s.agente.voce->chiave) + u' ';
    if (s.modPag.usato())
        sel += QStringLiteral(" AND {VENDITE.MODPAG} = ")
               + FormulaTextLiteral(s.modPag.voce->chiave) + u' ';
    // The comparison is strict: a row with QTA 10 and LIB2 4 is kept, one with 10 and 10 is left
    // out.
    sel += QStringLiteral(" AND {DETT_ORD.QTA} > {DETT_ORD.LIB2}");

    StampaOperazione out;
    out.report = QStringLiteral("StatVe02.rpt");
    out.selezione = sel;
    out.titolo = QStringLiteral("Stampa ordini da consegnare alla data odierna");
    // This assignment replaces the whole list, so it has to come before the push_back calls that
    // add ExtPeriodo and Agente.
    out.formule = FormuleValuta(s.fattore, s.valuta);
    out.formule.push_back({QStringLiteral("ExtPeriodo"), FormulaTextLiteral(periodo)});
    if (s.agente.usato())
        out.formule.push_back({QStringLiteral("Agente"),
                               FormulaTextLiteral(QStringLiteral("Agente: ")
                                                  + s.agente.voce->nome)});
    if (s.ditta.usato())
        out.dittaMostra = s.ditta.voce->chiave;
    return out;
}

}  // namespace ordivo::statistics
