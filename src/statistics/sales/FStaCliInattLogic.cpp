// The last-orders selection: order rows only, narrowed by agency, agent, firm, the client's
// province and town, one client and one of its destinations.
#include "statistics/sales/FStaCliInattLogic.h"

#include "common/ctlSelExtraLogic.h"

namespace ordivo::statistics {

// Turns the choices of the last-orders window into a report name, a selection formula and the
// DataMax formula. The selection starts from the order-row condition and each filter in use
// appends one more with AND, so filters can only narrow the result. LeggiDataMax yields nothing
// for an impossible day such as 31/02/2024; a valid date travels beside the selection, not inside
// it.
std::optional<QDate> LeggiDataMax(const QString& testo)
{
    const QDate d = QDate::fromString(testo.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

StampaOperazione StampaFStaCliInatt(const SceltaFStaCliInatt& s)
{
    using common::FormulaTextLiteral;
    QString sel = QStringLiteral("{DETT_ORD.LIB3}='Ordine'");
    if (s.agenteUtente)
        sel += QStringLiteral(" AND {VENDITE.CODAGE}=") + FormulaTextLiteral(*s.agenteUtente);
    if (s.agenzia.usato())
        sel += QStringLiteral(" AND {VENDITE.CODAGENZIA}=")
               + FormulaTextLiteral(s.agenzia.voce->chiave);
    if (s.agente.usato())
        sel += QStringLiteral(" AND {VENDITE.CODAGE}=") + FormulaTextLiteral(s.agente.voce->chiave);
    if (s.ditta.usato())
        sel += QStringLiteral(" AND {VENDITE.DITTA}=") + FormulaTextLiteral(s.ditta.voce->chiave);
    // One letter is no province or town yet: it would select almost nothing.
    if (s.provincia && s.provincia->size() >= 2)
        sel += QStringLiteral(" AND {clienti.prov}=") + FormulaTextLiteral(*s.provincia);
    if (s.localita && s.localita->size() >= 2)
        sel += QStringLiteral(" AND {clienti.loc}=") + FormulaTextLiteral(*s.localita);
    // The destination is tested inside this branch because its number is read from the list of one
    // client. Zero or less adds no condition.
    if (s.cliente.usato()) {
        sel += QStringLiteral(" AND {VENDITE.CODCLI}=") + FormulaTextLiteral(s.cliente.voce->chiave);
        if (s.destinazione && *s.destinazione > 0)
            sel += QStringLiteral(" AND {VENDITE.dest}=") + QString::number(*s.destinazione);
    }

    StampaOperazione out;
    out.report = s.cliente.attivo ? QStringLiteral("UltordDest.rpt") : QStringLiteral("Ultord.rpt");
    out.selezione = sel;
    out.titolo = QStringLiteral("Stampa ultimi ordini");
    // Sent on every print, as text: 15 March 2024 becomes 15/03/2024, and no date becomes an empty
    // text.
    out.formule = {{QStringLiteral("DataMax"),
                    s.dataMax ? FormulaTextLiteral(s.dataMax->toString(QStringLiteral("dd/MM/yyyy")))
                              : QStringLiteral("''")}};
    return out;
}

}  // namespace ordivo::statistics
