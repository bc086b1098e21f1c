// A client far down the client list, past the rows a list opens on: the document windows'
// tests open a document for it.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QString>
#include <QVariantList>

namespace ordivo::documents::test {

// 600 clients whose names sort before "Bruno Lontano", then two of that name: C9, first in the
// list's order, with terms for firm F1 (discount "10+5", payment "Bonifico", code "X-9" at the
// firm), and C8. Gives how many clients stand before C9.
inline int insertFarClients(db::Database& db)
{
    db::Transaction tx(db);
    const QString cliente =
        "INSERT INTO CLIENTI (CODICE, RAGSOC, INATTIVO, VALUTA) VALUES (?, ?, 0, 'Euro')";
    for (int i = 0; i < 600; ++i)
        db.execute(cliente, db::ExecuteMode::FailOnError,
                   {QString("D%1").arg(i, 3, 10, QChar('0')),
                    QString("Altro %1").arg(i, 3, 10, QChar('0'))});
    db.execute(cliente, db::ExecuteMode::FailOnError, {"C9", "Bruno Lontano"});
    db.execute(cliente, db::ExecuteMode::FailOnError, {"C8", "Bruno Lontano"});
    db.execute("INSERT INTO MODPAGAM (COD, DES, SCF) VALUES ('BB', 'Bonifico', 3)");
    db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, SCONTOTESTO, PAGAM, CODINT) "
               "VALUES ('C9', 'F1', '10+5', 'BB', 'X-9')");
    tx.commit();
    return 600;
}

}  // namespace ordivo::documents::test
