// The working copy of a live archive: every row as stored, nothing the new file seeds twice,
// counters that go on above the copied rows, and an existing file left alone.
#include "schema/ArchiveSnapshot.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::schema {
namespace {

// Copies a populated archive with snapshotArchive and compares source and copy through the column
// helper, which flattens a one-column query into a list of strings. The rows are chosen for what a
// copy can easily lose: quotes, nulls, empty strings, counter values and rows the new file might
// seed by itself. A second test checks that an existing target is refused with its bytes
// unchanged.
class ArchiveSnapshotTest : public test::ArchiveTest {
protected:
    QString target() const { return m_dir.file("APPO.db"); }
};

QStringList column(db::Database& db, const QString& sql) {
    QStringList values;
    for (db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot); !rs.eof();
         rs.moveNext())
        values << (rs.value(0).isNull() ? QStringLiteral("<null>") : rs.value(0).toString());
    return values;
}

TEST_F(ArchiveSnapshotTest, CopiesEveryRowOnceAndCountersGoOn) {
    // Changes the seeded agency row before adding a second one; a seed left in the copy would show
    // up as a third PIVA value.
    m_db.execute("UPDATE AGENZIA SET COD = 'AG1', PIVA = '123'");
    m_db.execute("INSERT INTO AGENZIA (COD, PIVA) VALUES ('AG2', '')");
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C''1', 'Bar dell''Angolo')");
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', Null)");
    m_db.execute("INSERT INTO PROMO_DEFINIZIONI (CODICE) VALUES ('P1')");
    // C2 goes in before C'1, so ordering by IDREC later shows that rows kept their identifiers and
    // not an alphabetical order.
    m_db.execute("INSERT INTO PROMO_CLIENTI (CODICE_PROMO, COD1) VALUES ('P1', 'C2')");
    m_db.execute("INSERT INTO PROMO_CLIENTI (CODICE_PROMO, COD1) VALUES ('P1', 'C''1')");

    snapshotArchive(mainPath(), target());
    m_db.execute("INSERT INTO CLIENTI (CODICE) VALUES ('DOPO')");  // after the copy: not in it

    EXPECT_EQ(db::Database::integrityProblems(target()), QStringList());
    db::Database copy = db::Database::open(target());
    EXPECT_EQ(column(copy, "SELECT PIVA FROM AGENZIA ORDER BY COD"),
              QStringList({"123", ""}));
    EXPECT_EQ(column(copy, "SELECT RAGSOC FROM CLIENTI ORDER BY CODICE"),
              QStringList({"Bar dell'Angolo", "<null>"}));
    EXPECT_EQ(column(copy, "SELECT COD FROM TIPOINT"), column(m_db, "SELECT COD FROM TIPOINT"));
    EXPECT_EQ(column(copy, "SELECT COD1 FROM PROMO_CLIENTI ORDER BY IDREC"),
              QStringList({"C2", "C'1"}));
    copy.execute("INSERT INTO PROMO_CLIENTI (CODICE_PROMO, COD1) VALUES ('P1', 'C3')",
                 db::ExecuteMode::FailOnError);
    // With copied identifiers 1 and 2, for example, the new row must get 3; a counter starting
    // afresh would collide or fall short.
    EXPECT_EQ(column(copy, "SELECT IDREC FROM PROMO_CLIENTI WHERE COD1 = 'C3'"),
              column(m_db, "SELECT Max(IDREC) + 1 FROM PROMO_CLIENTI"));
    // The definitions travel too: a copied relation still guards its rows.
    EXPECT_THROW(copy.execute("INSERT INTO PROMO_CLIENTI (CODICE_PROMO) VALUES ('NESSUNA')",
                              db::ExecuteMode::FailOnError),
                 db::Error);
}

TEST_F(ArchiveSnapshotTest, AnExistingFileIsLeftAsItWas) {
    {
        QFile f(target());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vecchio");
    }
    try {
        snapshotArchive(mainPath(), target());
        // Records the failure without leaving the test, so the file's content is still checked
        // below.
        ADD_FAILURE() << "no error";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::DatabaseExists);
    }
    QFile f(target());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("vecchio"));
}

}  // namespace
}  // namespace ordivo::schema
