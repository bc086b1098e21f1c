/*
 * Lists and prunes one client's rows in STORCLI, with values passed as query parameters. The
 * listing joins PRODOTTI, and the deletion by date repeats that condition, so it touches only rows
 * the window can show. Both deletions run in a transaction that is committed after the last
 * statement, and the caller must load the list again to see their effect.
 */
#include "documents/linetools/FListaProdOrdLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

namespace ordivo::documents {

namespace {
// Indexed by grid column, so the order must follow the first three fields of the SELECT below.
const char* const kSortFields[] = {"STORCLI.CODPRO", "STORCLI.DITTA", "PRODOTTI.DESCR"};
}

db::Recordset caricaStorico(db::Database& main, const QString& codCli, int sortColumn,
                            bool descending) {
    // A field name cannot be a query parameter, so it is taken from the fixed table; a column
    // outside 0 to 2 sorts by product code.
    const char* sort = kSortFields[(sortColumn >= 0 && sortColumn < 3) ? sortColumn : 0];
    return main.openRecordset(
        "SELECT STORCLI.CODPRO,STORCLI.DITTA,PRODOTTI.DESCR,STORCLI.DEST FROM STORCLI INNER JOIN "
        "PRODOTTI ON (STORCLI.CODPRO=PRODOTTI.CODICE AND STORCLI.DITTA=PRODOTTI.FORNITORE) "
        "WHERE STORCLI.CODCLI=? ORDER BY " + QString::fromLatin1(sort) +
            (descending ? " DESC" : " ASC"),
        db::RecordsetType::Snapshot, {codCli});
}

RigaStorico rigaStorico(const db::Recordset& rs) {
    return {rs.value("CODPRO").toString(), rs.value("DITTA").toString(), rs.value("DEST")};
}

void cancellaRighe(db::Database& main, const QString& codCli, const QList<RigaStorico>& righe) {
    db::Transaction tx(main);
    for (const RigaStorico& r : righe) {
        // In SQL a comparison with NULL is never true, so DEST=? would miss rows without a
        // destination; they need IS NULL.
        if (r.dest.isNull())
            main.execute("DELETE * FROM STORCLI WHERE CODCLI=? AND CODPRO=? AND DITTA=? AND "
                         "DEST IS NULL",
                         db::ExecuteMode::FailOnError, {codCli, r.codPro, r.ditta});
        else
            main.execute("DELETE * FROM STORCLI WHERE CODCLI=? AND CODPRO=? AND DITTA=? AND DEST=?",
                         db::ExecuteMode::FailOnError, {codCli, r.codPro, r.ditta, r.dest});
    }
    tx.commit();
}

int cancellaPeriodo(db::Database& main, const QString& codCli, const QDate& limite,
                    bool daFatture) {
    const QString rows = daFatture ? QStringLiteral("DETT_FAT") : QStringLiteral("DETT_ORD");
    // The newest row of each product, for any client, asked once for all products.
    db::Transaction tx(main);
    // The comparison is strict: with a limit of 1 January 2023, a product last seen on 31 December
    // 2022 goes and one seen on 1 January stays.
    const int n = main.execute(
        "DELETE * FROM STORCLI WHERE CODCLI=? AND EXISTS (SELECT 1 FROM PRODOTTI WHERE "
        "PRODOTTI.CODICE=STORCLI.CODPRO AND PRODOTTI.FORNITORE=STORCLI.DITTA) AND CODPRO IN "
        "(SELECT CODPRO FROM " + rows + " GROUP BY CODPRO HAVING MAX(DATA)<?)",
        db::ExecuteMode::FailOnError, {codCli, limite});
    tx.commit();
    return n;
}

// Any day in 2024 gives 1 January 2023.
QDate limiteProposto(const QDate& today) { return QDate(today.year() - 1, 1, 1); }

}  // namespace ordivo::documents
