// The sales sample: a few rows chosen so group totals differ and sort order is visible.
#include "SalesSample.h"

#include "support/PgServer.h"
#include "support/TestBackend.h"

#include <memory>

namespace ordivo::test {

// Picks a location, creates three tables there, fills them from literal value lists and returns
// the database to the caller. Orders join clients on CODCLI and rows join orders on ID_KEY, so a
// total by city needs all three tables. The tables are created before the inserts that need them.
db::Database createSalesSample(const QString& path, SampleRole role)
{
    QString location = path;
    if (role == SampleRole::MainArchive && archivesOnServer()) {
        auto server = std::make_shared<PgDatabase>();
        // The lambda holds a share of the server database, so it outlives this function; resetting
        // the pointer after the test gives that share up.
        afterCurrentTest([server]() mutable { server.reset(); });
        location = server->location();
    }
    db::Database db = db::Database::create(location);
    db.execute("CREATE TABLE CLIENTI (CODCLI TEXT(10), NOME TEXT(50), CITTA TEXT(30))",
               db::ExecuteMode::FailOnError);
    db.execute("CREATE TABLE VENDITE (ID_KEY LONG, NUMORD LONG, CODCLI TEXT(10), DATAORD DATETIME)",
               db::ExecuteMode::FailOnError);
    db.execute("CREATE TABLE DETT_ORD (ID_KEY LONG, RIGA LONG, DESCR TEXT(50), IMPORTO CURRENCY)",
               db::ExecuteMode::FailOnError);
    const char* clients[] = {"'C1','Alfa','Roma'", "'C2','Beta','Milano'", "'C3','Gamma','Roma'"};
    for (const char* c : clients)
        db.execute(QString("INSERT INTO CLIENTI VALUES (%1)").arg(c), db::ExecuteMode::FailOnError);
    const char* orders[] = {"1,101,'C1',#01/15/2026#", "2,102,'C2',#02/01/2026#",
                            "3,103,'C1',#02/10/2026#", "4,104,'C3',#03/05/2026#"};
    for (const char* o : orders)
        db.execute(QString("INSERT INTO VENDITE VALUES (%1)").arg(o), db::ExecuteMode::FailOnError);
    // Order 1 has two rows: 60 + 20.25, with 20.25 from order 3, gives C1 its 100.50.
    const char* rows[] = {"1,1,'Viti',60", "1,2,'Bulloni',20.25", "2,1,'Dadi',40",
                          "3,1,'Rondelle',20.25", "4,1,'Chiodi',75"};
    for (const char* r : rows)
        db.execute(QString("INSERT INTO DETT_ORD VALUES (%1)").arg(r), db::ExecuteMode::FailOnError);
    return db;
}

}  // namespace ordivo::test
