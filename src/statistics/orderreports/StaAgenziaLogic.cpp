// The agency record print.
#include "statistics/orderreports/StaAgenziaLogic.h"

#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::statistics {

// Picks the agency code to print and turns it, with the choice about the banks, into a plain print
// description. An absent optional alone leads to the table lookup: a present but empty code is
// returned as it is.
QString AgenziaDaStampare(db::Database& db, const std::optional<QString>& mostrata)
{
    if (mostrata)
        return *mostrata;
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT TOP 1 COD FROM AGENZIA ORDER BY COD"), db::RecordsetType::Snapshot);
    return rs.eof() ? QString() : rs.value(QStringLiteral("COD")).toString();
}

StampaOperazione StampaStaAgenzia(const QString& codice, bool banche)
{
    StampaOperazione op;
    op.report = QStringLiteral("StaAgenzia.rpt");
    op.tabelleStampe = QStringLiteral("CONFIG|");
    op.selezione = QStringLiteral("{AGENZIA.COD} = ") + common::FormulaTextLiteral(codice);
    op.titolo = QStringLiteral("Stampa agenzie selezionate per ragione sociale");
    // The value is formula text, so S and N carry their own single quotes.
    op.formule = {{QStringLiteral("Stampa_Banche"), banche ? QStringLiteral("'S'")
                                                           : QStringLiteral("'N'")}};
    return op;
}

}  // namespace ordivo::statistics
