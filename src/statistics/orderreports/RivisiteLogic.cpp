// Clients due for a visit.
#include "statistics/orderreports/RivisiteLogic.h"

#include "common/CompletaData.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"

namespace ordivo::statistics {

namespace {

// The agent whose clients count, the restricted user's before any choice.
std::optional<QString> agente(const SceltaRivisite& s)
{
    if (s.agenteRistretto)
        return s.agenteRistretto;
    if (s.agente.usato())
        return s.agente.voce->chiave;
    // With no agent at all, RicercaRivisite reads clienti without the join to cliditt, and
    // StampaRivisite leaves out the agent condition.
    return std::nullopt;
}

}  // namespace

// Only Null values are touched, so running it at each opening changes nothing once they are
// filled. A '0' marks a client with no visit interval.
int AggiornaPeriodicita(db::Database& db)
{
    return db.execute(
        QStringLiteral("UPDATE CLIENTI SET PERIODICITA = '0' WHERE PERIODICITA IS NULL"),
        db::ExecuteMode::FailOnError);
}

std::pair<QString, QVariantList> RicercaRivisite(const SceltaRivisite& s)
{
    // Adding a number to a date adds days, so the sum is the day the next visit falls due. A last
    // visit on 1 March with an interval of 30 gives 31 March: a period starting on 31 March finds
    // it, one starting on 1 April does not.
    const QString periodo = QStringLiteral("(data_ult + val(periodicita) >= %1) and "
                                           "(data_ult + val(periodicita) <= %2)")
                                .arg(db::jetDate(s.dal), db::jetDate(s.al));
    QString sql;
    QVariantList parametri;
    if (const auto codice = agente(s)) {
        // A client can have several cliditt rows for one agent; distinct brings them down to one
        // line. A column added to the grid must be added to this list too.
        sql = s.agenteRistretto
                  ? QStringLiteral("select *")
                  : QStringLiteral("select distinct codice,ragsoc,indir,loc,prov,cap,zona,tel_uf,"
                                   "fax,port,tel_ab,denominazione,email");
        sql += QStringLiteral(" from clienti inner join cliditt on clienti.codice=cliditt.codcli "
                              "where cliditt.codage=? and ")
               + periodo;
        parametri << *codice;
    } else {
        sql = QStringLiteral("select * from clienti where val(periodicita) > 0 and ") + periodo;
    }
    if (s.zona.usato()) {
        // The zone comes last in both the text and the values, after the agent's ? when there is
        // one. The clienti prefix is valid with and without the join.
        sql += QStringLiteral(" and clienti.zona = ?");
        parametri << s.zona.voce->chiave;
    }
    return {sql, parametri};
}

StampaOperazione StampaRivisite(const SceltaRivisite& s)
{
    QString sel;
    // The agent's condition can end in AND because the fixed part always follows it.
    if (const auto codice = agente(s))
        sel = QStringLiteral("{CLIDITT.CODAGE}=") + common::FormulaTextLiteral(*codice)
              + QStringLiteral(" AND ");
    // The report's date() takes year, month and day as numbers, so 5 March 2024 becomes 2024,3,5
    // and does not depend on regional date settings.
    const auto data = [](const QDate& d) {
        return QStringLiteral("%1,%2,%3").arg(d.year()).arg(d.month()).arg(d.day());
    };
    // Clients with no interval, or whose last visit is not a valid date, are left out. Both ends
    // of the period count.
    sel += QStringLiteral("Val({CLIENTI.PERIODICITA}) > 0 AND IsDate(Cstr({CLIENTI.DATA_ULT})) and "
                          "({CLIENTI.DATA_ULT} + Val({CLIENTI.PERIODICITA})) >= date(%1) and "
                          "({CLIENTI.DATA_ULT} + Val({CLIENTI.PERIODICITA})) <= date(%2)")
               .arg(data(s.dal), data(s.al));
    StampaOperazione op;
    op.report = QStringLiteral("rivisite.rpt");
    op.selezione = sel;
    op.titolo = QStringLiteral("Stampa visite da effettuare");
    const auto breve = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    // This text is only the period shown on the report; the rows are chosen by the selection
    // above.
    op.formule = {{QStringLiteral("DataCalcolo"),
                   common::FormulaTextLiteral(QStringLiteral("Dal ") + breve(s.dal)
                                              + QStringLiteral("  al ") + breve(s.al))}};
    return op;
}

}  // namespace ordivo::statistics
