// The client-firm relations print: selection over CLIDITT with its client and firm.
#include "statistics/sales/FFornCliLogic.h"

#include "common/ctlSelExtraLogic.h"

namespace ordivo::statistics {

// Describes a relations print from plain choices, without touching widgets or the database. Active
// filters add clauses to the record selection; firm, agent, zone and province also add a phrase to
// the automatic heading, which a typed heading replaces entirely. The chosen kind then picks the
// report file, and only the list print receives formulas.
QString IntestazioneFFornCli(const SceltaFFornCli& s)
{
    if (!s.intestazione.isEmpty())
        return s.intestazione;
    QString t = QStringLiteral("Elenco clienti associati");
    if (s.ditta.attivo) t += QStringLiteral(" alla ditta ") + s.ditta.testo;
    if (s.agente.attivo) t += QStringLiteral(" all'agente ") + s.agente.testo;
    if (s.zona.attivo) t += QStringLiteral(" alla zona ") + s.zona.testo;
    if (s.provinciaAttiva) t += QStringLiteral(" alla provincia ") + s.provincia;
    return t;
}

StampaOperazione StampaFFornCli(const SceltaFFornCli& s)
{
    using common::FormulaTextLiteral;
    // Relations whose firm or client record is missing are left out. The fixed start also lets the
    // filters below simply append their AND.
    QString sel = QStringLiteral("NOT ISNULL({FORNIT.COD})  AND NOT ISNULL({CLIENTI.CODICE}) ");
    if (s.ditta.attivo)
        sel += QStringLiteral("AND {CLIDITT.CODDIT}=") + FormulaTextLiteral(s.ditta.valore);
    if (s.agente.attivo)
        sel += QStringLiteral(" AND {CLIDITT.CODAGE}=") + FormulaTextLiteral(s.agente.valore);
    if (s.zona.attivo)
        sel += QStringLiteral(" AND {CLIENTI.ZONA}=") + FormulaTextLiteral(s.zona.valore);
    // Both sides are compared in upper case, so "mi" also finds "Mi" and "MI".
    if (s.provinciaAttiva)
        sel += QStringLiteral(" AND ucase({CLIENTI.PROV})=")
               + FormulaTextLiteral(s.provincia.toUpper());
    // The same test on tipoCategoria picks the field for Ext_CmpCategoria below; both must name
    // the same category.
    if (s.categoria.attivo)
        sel += (s.tipoCategoria == 0 ? QStringLiteral(" AND {CLIDITT.CAT_CLI}=")
                                     : QStringLiteral(" AND {CLIENTI.CATEG}="))
               + FormulaTextLiteral(s.categoria.valore);

    StampaOperazione out;
    switch (s.tipo) {
    case TipoStampaFFornCli::Tabulato: {
        out.report = s.sconti ? QStringLiteral("reditcliSconti.rpt") : QStringLiteral("reditcli.rpt");
        QString testo = IntestazioneFFornCli(s);
        // The heading becomes a quoted formula string, so its own quotes are doubled: Ditta "X" is
        // passed as "Ditta ""X""".
        testo.replace(u'"', QStringLiteral("\"\""));
        out.formule = {{QStringLiteral("Ext_CmpCategoria"),
                        s.tipoCategoria == 0 ? QStringLiteral("{CLIDITT.CAT_CLI}")
                                             : QStringLiteral("{CLIENTI.CATEG}")},
                       {QStringLiteral("Intestazione"), u'"' + testo + u'"'}};
        break;
    }
    case TipoStampaFFornCli::Etichette: out.report = QStringLiteral("etclidit.rpt"); break;
    case TipoStampaFFornCli::Dettaglio: out.report = QStringLiteral("CLIDIT2.rpt"); break;
    }
    out.selezione = sel;
    out.titolo = QStringLiteral("Stampa relazioni clienti-ditte.");
    return out;
}

}  // namespace ordivo::statistics
