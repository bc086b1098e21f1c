// Ordered against confirmed.
#include "statistics/orderreports/ROrdConfLogic.h"

#include "common/CompletaData.h"
#include "common/ctlSelExtraLogic.h"

namespace ordivo::statistics {

// Builds the client list and the print job for ordered against confirmed, with no widget involved.
// ClientiROrdConf reads from the database the clients a choice can be made from. StampaROrdConf
// works from the filled choices alone and yields the report file, its selection formula, the title
// and the named formulas, so the currency and its factor must be set in the choices beforehand.
QList<VoceLista> ClientiROrdConf(db::Database& db, const std::optional<QString>& agente)
{
    if (!agente)
        return LeggiVoci(db, QStringLiteral("SELECT CODICE,RAGSOC FROM CLIENTI ORDER BY RAGSOC"),
                         QStringLiteral("CODICE"), QStringLiteral("RAGSOC"));
    return LeggiVoci(db,
                     QStringLiteral("SELECT CODICE,RAGSOC FROM CLIENTI INNER JOIN CLIDITT ON "
                                    "CLIENTI.CODICE=CLIDITT.CODCLI WHERE CLIDITT.CODAGE=? "
                                    "ORDER BY RAGSOC"),
                     QStringLiteral("CODICE"), QStringLiteral("RAGSOC"), {*agente});
}

StampaOperazione StampaROrdConf(const SceltaROrdConf& s)
{
    using common::FormulaTextLiteral;
    // The firm's voce is read with no test, so a firm must be present before this is called. Both
    // ends of the period are included.
    QString sel = QStringLiteral("{DETT_ORD.DITTA} = ") + FormulaTextLiteral(s.ditta.voce->chiave)
                  + QStringLiteral(" AND {DETT_ORD.LIB3} = 'Ordine'  AND {DETT_ORD.DATA} >= ")
                  + common::CreaFormulaData(s.dal) + QStringLiteral(" AND {DETT_ORD.DATA} <= ")
                  + common::CreaFormulaData(s.al);
    if (s.cliente.usato())
        sel += QStringLiteral(" AND {DETT_ORD.CODCLI} = ")
               + FormulaTextLiteral(s.cliente.voce->chiave);
    if (s.stagione)
        sel += QStringLiteral(" AND {VENDITE.STAGIONE} =") + FormulaTextLiteral(*s.stagione);
    // 0, or a value other than 1 and 2, adds no condition. The @ marks a formula defined inside
    // the report, so both report files need a DifP formula.
    if (s.filtro == 1)
        sel += QStringLiteral(" AND {@DifP}=0");
    else if (s.filtro == 2)
        sel += QStringLiteral(" AND {@DifP}<>0");
    StampaOperazione op;
    // Either condition is enough: with dettaglio false and an active client choice the file is
    // still ROrdConf1.rpt.
    op.report = s.dettaglio || s.cliente.attivo ? QStringLiteral("ROrdConf1.rpt")
                                                : QStringLiteral("ROrdConf2.rpt");
    if (s.agente)
        sel += QStringLiteral(" AND {VENDITE.CODAGE} =") + FormulaTextLiteral(*s.agente);
    // The selection is handed over only here, after the agent's condition; one appended to sel
    // further down would not reach the print.
    op.selezione = sel;
    op.titolo = QStringLiteral("Stampa ordini da consegnare alla data odierna");
    const auto breve = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    op.formule = {{QStringLiteral("Dal"), FormulaTextLiteral(breve(s.dal))},
                  {QStringLiteral("Al"), FormulaTextLiteral(breve(s.al))}};
    op.formule << FormuleValuta(s.fattore, s.valuta);
    return op;
}

}  // namespace ordivo::statistics
