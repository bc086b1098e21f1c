// Products not sold.
#include "statistics/orderreports/PrNoVendLogic.h"

#include "common/ProgramState.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"

namespace ordivo::statistics {

// Finds a firm's unsold products with a single INSERT ... SELECT and describes the report that
// shows them. InserimentoPrNoVend only builds the statement and its values; EstraiPrNoVend empties
// the scratch APPO1 and runs it; StampaPrNoVend names the report and its headings. APPO1 is the
// link between the last two, so the extraction must come first. All three expect ditta.voce to be
// set.
std::pair<QString, QVariantList> InserimentoPrNoVend(const SceltaPrNoVend& s,
                                                     const QString& fileStampe)
{
    // Row table and header table must switch together, since the subquery joins them on ID_KEY:
    // DETT_FAT with FATTURE, DETT_ORD with VENDITE.
    const QString righe = s.fatture ? QStringLiteral("DETT_FAT") : QStringLiteral("DETT_ORD");
    const QString testate = s.fatture ? QStringLiteral("FATTURE") : QStringLiteral("VENDITE");
    // One matching row is enough to drop a product, and both dates are included. The arg call
    // binds to the last literal only, so a % in the scratch path is left alone.
    QString sql = QStringLiteral("INSERT INTO APPO1 IN ") + db::jetText(fileStampe)
                  + QStringLiteral(" (CODPRO, DESCR) SELECT PRODOTTI.CODICE, "
                                   "Left(PRODOTTI.DESCR, 60) FROM PRODOTTI WHERE "
                                   "PRODOTTI.FORNITORE=? AND NOT EXISTS (SELECT * FROM %1 "
                                   "INNER JOIN %2 ON %1.ID_KEY=%2.ID_KEY WHERE %1.CODPRO="
                                   "PRODOTTI.CODICE AND %1.DITTA=PRODOTTI.FORNITORE AND "
                                   "%1.DATA>=%3 AND %1.DATA<=%4")
                        .arg(righe, testate, db::jetDate(s.dal), db::jetDate(s.al));
    // Values follow the order of the ? marks in the text: the firm first, then the agent if there
    // is one.
    QVariantList parametri{s.ditta.voce->chiave};
    if (s.agente.usato()) {
        // Added while the NOT EXISTS bracket is still open, so it narrows the documents and not
        // the products: an article sold only by another agent is still listed as unsold.
        sql += QStringLiteral(" AND %1.CODAGE=?").arg(testate);
        parametri << s.agente.voce->chiave;
    }
    sql += u')';
    return {sql, parametri};
}

void EstraiPrNoVend(db::Database& main, const QString& fileStampe, const SceltaPrNoVend& s)
{
    const auto [sql, parametri] = InserimentoPrNoVend(s, fileStampe);
    db::Database stampe = db::Database::open(fileStampe);
    // Cleared before the table is touched, so the flag is already down if either statement below
    // fails.
    common::Appo1Raffronto = false;  // the comparison by product must extract again
    stampe.execute(QStringLiteral("DELETE * FROM APPO1"), db::ExecuteMode::FailOnError);
    // Runs on the main database, where the products and documents are; the IN clause sends the
    // rows to the scratch file.
    main.execute(sql, db::ExecuteMode::FailOnError, parametri);
}

StampaOperazione StampaPrNoVend(const SceltaPrNoVend& s)
{
    using common::FormulaTextLiteral;
    StampaOperazione op;
    op.report = QStringLiteral("PrNoVend.rpt");
    op.tabelleStampe = QStringLiteral("APPO1|");
    op.titolo = QStringLiteral("Stampa prodotti non venduti");
    // Formula values are text literals, so the fixed agent heading carries its own single quotes.
    op.formule = {{QStringLiteral("Ditta"), FormulaTextLiteral(s.ditta.voce->nome)},
                  {QStringLiteral("Agente"), s.agente.usato()
                                                 ? FormulaTextLiteral(s.agente.voce->nome)
                                                 : QStringLiteral("'Agente = Tutti'")}};
    return op;
}

}  // namespace ordivo::statistics
