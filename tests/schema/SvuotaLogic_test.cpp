// The scratch-database reset: work tables anew, copies with the archive's current shape.
#include "schema/SvuotaLogic.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::schema {
namespace {

using test::ArchiveTest;

class SvuotaTest : public ArchiveTest {
protected:
    db::Database scratch() { return db::Database::open(scratchFile()); }
    int rows(const QString& table) { return scratch().openRecordset(table).recordCount(); }
};

TEST_F(SvuotaTest, ResetEmptiesWorkTablesAndLeavesOneConfigRow)
{
    {
        db::Database s = scratch();
        s.execute("INSERT INTO CONFIG (TITOLO, NUM1) VALUES ('Stampa', 3)");
        s.execute("INSERT INTO APPO1 (CODCLI) VALUES ('C1')");
        s.execute("INSERT INTO TESTI (CODICE) VALUES ('T1')");
        s.execute("INSERT INTO DETT_ORD (ID_KEY, RIGA) VALUES (5, 1)");
        s.execute("INSERT INTO STORCLI (CODCLI) VALUES ('C1')");  // not one of the reset's
    }
    resetScratchDatabase(m_db, scratchFile());
    db::Recordset config = scratch().openRecordset("SELECT * FROM CONFIG");
    ASSERT_EQ(config.recordCount(), 1);
    EXPECT_EQ(config.value("TITOLO").toString(), QStringLiteral(" "));
    for (int i = 1; i < config.fieldCount(); ++i)
        EXPECT_TRUE(config.value(i).isNull()) << config.field(i).name.toStdString();
    for (const char* table : {"APPO1", "TESTI", "DETT_ORD", "VOZIVURICA", "TMP_TESSUTI"})
        EXPECT_EQ(rows(table), 0) << table;
    EXPECT_EQ(rows("STORCLI"), 1);
}

TEST_F(SvuotaTest, CopiesFollowTheArchiveShape)
{
    db::Field extra;
    extra.name = "NUOVO_CAMPO";
    extra.type = db::FieldType::Text;
    extra.size = 12;
    m_db.addField("VENDITE", extra);
    resetScratchDatabase(m_db, scratchFile());
    const db::TableDef copy = scratch().tableDef("VENDITE");
    const db::Field* f = copy.field("NUOVO_CAMPO");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->size, 12);
    EXPECT_TRUE(f->allowZeroLength);  // every text of a copy takes the empty text
    EXPECT_FALSE(copy.field("ID_KEY")->autoIncrement);
}

TEST_F(SvuotaTest, TwoResetsGiveTheSameDatabase)
{
    resetScratchDatabase(m_db, scratchFile());
    const QStringList first = scratch().tableNames();
    const db::TableDef vendite = scratch().tableDef("VENDITE");
    resetScratchDatabase(m_db, scratchFile());
    EXPECT_EQ(scratch().tableNames(), first);
    EXPECT_EQ(scratch().tableDef("VENDITE").fields.size(), vendite.fields.size());
    EXPECT_EQ(scratch().tableDef("VENDITE").indexes.size(), vendite.indexes.size());
    EXPECT_EQ(rows("CONFIG"), 1);
}

TEST_F(SvuotaTest, LeftoverCompactionFileIsReplaced)
{
    const QString old = localFolder() + "/stampe.old";
    QFile leftover(old);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("not a database");
    leftover.close();
    resetScratchDatabase(m_db, scratchFile());
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_EQ(rows("CONFIG"), 1);
}

TEST_F(SvuotaTest, MissingScratchDatabaseRaisesAndCreatesNothing)
{
    QFile::remove(scratchFile());
    EXPECT_THROW(resetScratchDatabase(m_db, scratchFile()), db::Error);
    EXPECT_FALSE(QFile::exists(scratchFile()));
}

TEST_F(SvuotaTest, CopyReplacesOrCreates)
{
    db::Database s = scratch();
    s.dropTable("NOTECLI");
    CopiaTabella(m_db, s, "NOTECLI");
    EXPECT_TRUE(s.hasTable("NOTECLI"));
    s.execute("INSERT INTO PRODOTTI (CODICE) VALUES ('P1')");
    CopiaTabella(m_db, s, "PRODOTTI");
    EXPECT_EQ(s.openRecordset("PRODOTTI").recordCount(), 0);
}

TEST_F(SvuotaTest, CopyOfMissingTableRaisesAndLeavesNoCopy)
{
    m_db.dropTable("FILTRODOC");
    db::Database s = scratch();
    EXPECT_THROW(CopiaTabella(m_db, s, "FILTRODOC"), db::Error);
    EXPECT_FALSE(s.hasTable("FILTRODOC"));
}

}  // namespace
}  // namespace ordivo::schema
