// The scratch-database reset: the template put back, copies with the archive's current shape.
#include "schema/SvuotaLogic.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Error.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace ordivo::schema {
namespace {

using test::ArchiveTest;

class SvuotaTest : public ArchiveTest {
protected:
    db::Database scratch() { return db::Database::open(scratchFile()); }
    int rows(const QString& table) { return scratch().openRecordset(table).recordCount(); }
};

TEST_F(SvuotaTest, ResetPutsTheTemplateBackWithOneConfigRow)
{
    {
        db::Database s = scratch();
        s.execute("INSERT INTO CONFIG (TITOLO, NUM1) VALUES ('Stampa', 3)");
        s.execute("INSERT INTO APPO1 (CODCLI) VALUES ('C1')");
        s.execute("INSERT INTO TESTI (CODICE) VALUES ('T1')");
        s.execute("INSERT INTO DETT_ORD (ID_KEY, RIGA) VALUES (5, 1)");
        s.execute("INSERT INTO STORCLI (CODCLI) VALUES ('C1')");
        s.execute("CREATE TABLE ESTRANEA (X TEXT(5))");
    }
    resetScratchDatabase(m_db, scratchFile());
    db::Recordset config = scratch().openRecordset("SELECT * FROM CONFIG");
    ASSERT_EQ(config.recordCount(), 1);
    EXPECT_EQ(config.value("TITOLO").toString(), QStringLiteral(" "));
    for (int i = 1; i < config.fieldCount(); ++i)
        EXPECT_TRUE(config.value(i).isNull()) << config.field(i).name.toStdString();
    for (const char* table : {"APPO1", "TESTI", "DETT_ORD", "VOZIVURICA", "TMP_TESSUTI",
                              "STORCLI"})
        EXPECT_EQ(rows(table), 0) << table;
    EXPECT_FALSE(scratch().hasTable("ESTRANEA"));
}

// A killed program leaves the scratch file with the journal of the write it was making. The
// template put over that file must not take the journal: played back into the copy, it would
// damage it, and the next start would find the scratch file unreadable.
TEST_F(SvuotaTest, TheTemplatePutBackTakesNoJournalTheOldFileLeft)
{
    const QString journal = scratchFile() + QStringLiteral("-journal");
    const QString crashed = scratchFile() + QStringLiteral(".ucciso");
    {
        db::Database s = scratch();
        const auto write = [&](int from) {
            for (int i = from; i < from + 200; ++i)
                s.execute("INSERT INTO TESTI (CODICE, TESTORTF) VALUES (?, ?)",
                          db::ExecuteMode::FailOnError,
                          {QString::number(i), QString(3000, QChar(u'a' + i % 26))});
        };
        write(0);  // the file no longer the template, as a session leaves it
        s.executeAsWritten(QStringLiteral("PRAGMA cache_size = 2"));  // pages go out early
        db::Transaction tx(s);
        s.execute("DELETE FROM TESTI", db::ExecuteMode::FailOnError);
        write(1000);
        // The file and its journal as a kill at this moment would leave them.
        ASSERT_TRUE(QFile::exists(journal));
        ASSERT_TRUE(QFile::copy(scratchFile(), crashed));
        ASSERT_TRUE(QFile::copy(journal, crashed + QStringLiteral("-journal")));
    }
    ASSERT_TRUE(QFile::remove(scratchFile()));
    ASSERT_TRUE(QFile::rename(crashed, scratchFile()));
    ASSERT_TRUE(QFile::rename(crashed + QStringLiteral("-journal"), journal));

    copyScratchTemplate(scratchFile());
    EXPECT_FALSE(QFile::exists(journal));
    EXPECT_EQ(db::Database::integrityProblems(scratchFile()), QStringList());
    EXPECT_EQ(rows("TESTI"), 0);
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

// Aligning makes again only the copies whose main table changed shape: a fitting copy keeps
// what it holds, a copy of another shape is made again, a missing one is made.
TEST_F(SvuotaTest, AlignRemakesOnlyCopiesThatDiffer)
{
    {
        db::Database s = scratch();
        s.execute("INSERT INTO DETT_ORD (ID_KEY, RIGA) VALUES (5, 1)");
        s.execute("INSERT INTO PRODOTTI (CODICE) VALUES ('P1')");
        s.dropTable("NOTECLI");
    }
    m_db.dropIndex("PRODOTTI", m_db.tableDef("PRODOTTI").indexes.front().name);
    db::Field extra;
    extra.name = "NUOVO_CAMPO";
    extra.type = db::FieldType::Long;
    m_db.addField("NOTECLI", extra);
    alignScratchCopies(m_db, scratchFile());
    EXPECT_EQ(rows("DETT_ORD"), 1);
    EXPECT_EQ(rows("PRODOTTI"), 0);
    EXPECT_EQ(scratch().tableDef("PRODOTTI").indexes.size(),
              m_db.tableDef("PRODOTTI").indexes.size());
    ASSERT_TRUE(scratch().hasTable("NOTECLI"));
    EXPECT_NE(scratch().tableDef("NOTECLI").field("NUOVO_CAMPO"), nullptr);
}

// A main table changed without a field more or less (a text widened, an index made unique, a
// field renamed) no longer fits the template's copy: the copy is made again with its shape.
struct ChangeCase {
    const char* id;
    std::function<void(db::Database&)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.id;
}

const ChangeCase kChanges[] = {
    {"text_widened",
     [](db::Database& db) {
         db::Field f = *db.tableDef("LISTINI_DETT").field("CODPRO_LISTINO");
         f.size += 10;
         db.alterField("LISTINI_DETT", f.name, f);
     }},
    {"index_made_unique",
     [](db::Database& db) {
         db::Index index = *db.tableDef("LISTINI_DETT").index("ID_PREZZO");
         db.dropIndex("LISTINI_DETT", index.name);
         index.unique = true;
         db.createIndex("LISTINI_DETT", index);
     }},
    {"field_renamed",
     [](db::Database& db) {
         db::Field f = *db.tableDef("LISTINI_DETT").field("COMP");
         f.name = "COMPX";
         db.alterField("LISTINI_DETT", "COMP", f);
     }},
};

class SvuotaChangeTest : public SvuotaTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(SvuotaChangeTest, AlignRemakesTheCopyOfATableOfAsManyFields)
{
    scratch().execute("INSERT INTO LISTINI_DETT (CODICE) VALUES ('P1')");
    GetParam().change(m_db);
    alignScratchCopies(m_db, scratchFile());
    EXPECT_EQ(rows("LISTINI_DETT"), 0);
    const db::TableDef copy = scratch().tableDef("LISTINI_DETT");
    const db::TableDef main = m_db.tableDef("LISTINI_DETT");
    ASSERT_EQ(copy.fields.size(), main.fields.size());
    for (std::size_t i = 0; i < main.fields.size(); ++i) {
        EXPECT_EQ(copy.fields[i].name, main.fields[i].name);
        EXPECT_EQ(copy.fields[i].size, main.fields[i].size);
    }
    const db::Index* prezzo = copy.index("ID_PREZZO");
    ASSERT_NE(prezzo, nullptr);
    EXPECT_EQ(prezzo->unique, main.index("ID_PREZZO")->unique);
}

INSTANTIATE_TEST_SUITE_P(, SvuotaChangeTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.id); });

// An archive of the definition's shape fits the template's copies as they are: the scratch
// database is not even read (here it could not be).
TEST_F(SvuotaTest, AlignReadsNothingWhenTheArchiveHasTheDefinitionsShape)
{
    QFile file(scratchFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not a database");
    file.close();
    EXPECT_NO_THROW(alignScratchCopies(m_db, scratchFile()));
}

// A start reads no table shape where this archive, at its version, was last found of this
// build's definition; a mark another build or version left, or none since a full alignment,
// is no such mark: the copy of a changed table is still made again.
struct MarkCase {
    const char* id;
    std::function<void(db::Database& main, const QString& scratchFile)> before;
};

void PrintTo(const MarkCase& c, std::ostream* os)
{
    *os << c.id;
}

void addNoteField(db::Database& main)
{
    db::Field extra;
    extra.name = "NUOVO_CAMPO";
    extra.type = db::FieldType::Long;
    main.addField("NOTECLI", extra);
}

// The scratch file as the next start's template copy leaves it: NOTECLI of the definition.
void nextStart(const QString& scratchFile)
{
    db::Database::open(scratchFile).dropTable("NOTECLI");
}

const MarkCase kMarks[] = {
    {"never_marked", [](db::Database& main, const QString&) { addNoteField(main); }},
    {"marked_by_another_build",
     [](db::Database& main, const QString& scratchFile) {
         QFile mark(scratchFile + ".copie");
         ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
         mark.write(("0|A.A213|" + main.name()).toUtf8());
         addNoteField(main);
     }},
    {"marked_at_another_version",
     [](db::Database& main, const QString& scratchFile) {
         alignScratchCopiesAtStart(main, scratchFile, "A.A212");
         addNoteField(main);
         nextStart(scratchFile);
     }},
    {"mark_gone_with_a_full_alignment",
     [](db::Database& main, const QString& scratchFile) {
         alignScratchCopiesAtStart(main, scratchFile, "A.A213");
         addNoteField(main);
         alignScratchCopies(main, scratchFile);
         nextStart(scratchFile);
     }},
};

class SvuotaMarkTest : public SvuotaTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(SvuotaMarkTest, AChangedTableIsStillCopiedAgainAtAStart)
{
    GetParam().before(m_db, scratchFile());
    alignScratchCopiesAtStart(m_db, scratchFile(), "A.A213");
    ASSERT_TRUE(scratch().hasTable("NOTECLI"));
    EXPECT_NE(scratch().tableDef("NOTECLI").field("NUOVO_CAMPO"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(, SvuotaMarkTest, ::testing::ValuesIn(kMarks),
                         [](const auto& info) { return std::string(info.param.id); });

// What the mark saves: a table changed behind the program's back since is not looked at.
TEST_F(SvuotaTest, AStartOnAMarkedArchiveReadsNoShape)
{
    alignScratchCopiesAtStart(m_db, scratchFile(), "A.A213");
    addNoteField(m_db);
    nextStart(scratchFile());
    alignScratchCopiesAtStart(m_db, scratchFile(), "A.A213");
    EXPECT_FALSE(scratch().hasTable("NOTECLI"));
}

TEST_F(SvuotaTest, MissingScratchDatabaseIsMadeFromTheTemplate)
{
    QFile::remove(scratchFile());
    resetScratchDatabase(m_db, scratchFile());
    EXPECT_EQ(rows("CONFIG"), 1);
    EXPECT_TRUE(scratch().hasTable("VENDITE"));
}

TEST_F(SvuotaTest, MissingTemplateRaisesAndLeavesTheScratchDatabase)
{
    scratch().execute("INSERT INTO APPO1 (CODCLI) VALUES ('C1')");
    QFile::remove(programFolder() + "stampe.db");
    try {
        resetScratchDatabase(m_db, scratchFile());
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 53);
    }
    EXPECT_EQ(rows("APPO1"), 1);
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

// A transfer file's table takes any installation's rows: the fields as they are, AutoNumber
// kept so keys travel, and no index, default or required flag to refuse a row.
TEST_F(SvuotaTest, TransferCopyKeepsFieldsAndCounterAndDropsTheRules)
{
    auto campo = [](const char* nome, db::FieldType tipo, int size = 0) {
        db::Field f;
        f.name = nome;
        f.type = tipo;
        f.size = size;
        return f;
    };
    db::Field chiave = campo("ID_KEY", db::FieldType::Long);
    chiave.autoIncrement = true;
    db::Field nome = campo("NOME", db::FieldType::Text, 30);
    nome.required = true;
    nome.defaultValue = "'X'";
    db::TableDef def{"PROVA", {chiave, nome, campo("NOTE", db::FieldType::Memo),
                               campo("IMPORTO", db::FieldType::Currency),
                               campo("FATTO", db::FieldType::Boolean),
                               campo("DATA", db::FieldType::Date)},
                     {}, {}};
    db::Index indice;
    indice.name = "NOME";
    indice.fields = {{"NOME", false}};
    indice.unique = true;
    def.indexes.push_back(indice);
    m_db.createTable(def);
    db::Database file = db::Database::create(m_dir.file("copia.ovy"));
    CopiaTabella(m_db, file, "PROVA", RegoleCopia::Trasferimento);
    const db::TableDef copia = file.tableDef("PROVA");
    ASSERT_EQ(copia.fields.size(), 6u);
    const db::FieldType tipi[] = {db::FieldType::Long, db::FieldType::Text, db::FieldType::Memo,
                                  db::FieldType::Currency, db::FieldType::Boolean,
                                  db::FieldType::Date};
    for (size_t i = 0; i < copia.fields.size(); ++i) {
        const db::Field& f = copia.fields[i];
        SCOPED_TRACE(f.name.toStdString());
        EXPECT_EQ(f.name, def.fields[i].name);
        EXPECT_EQ(f.type, tipi[i]);
        EXPECT_EQ(f.autoIncrement, i == 0);
        EXPECT_FALSE(f.required);
        EXPECT_TRUE(f.defaultValue.isEmpty());
    }
    EXPECT_EQ(copia.fields[1].size, 30);
    EXPECT_TRUE(copia.fields[1].allowZeroLength);
    EXPECT_TRUE(copia.fields[2].allowZeroLength);
    EXPECT_TRUE(copia.indexes.empty());
    file.execute("INSERT INTO PROVA (ID_KEY, NOME, NOTE) VALUES (7, '', '')",
                 db::ExecuteMode::FailOnError);
    file.execute("INSERT INTO PROVA (ID_KEY) VALUES (8)", db::ExecuteMode::FailOnError);
    db::Recordset righe = file.openRecordset("SELECT * FROM PROVA ORDER BY ID_KEY");
    EXPECT_EQ(righe.value("NOME").toString(), QString(""));
    righe.moveNext();
    EXPECT_TRUE(righe.value("NOME").isNull());
    // The scratch rules, the default, keep the index and lose the counter.
    CopiaTabella(m_db, file, "PROVA");
    EXPECT_FALSE(file.tableDef("PROVA").fields[0].autoIncrement);
    EXPECT_EQ(file.tableDef("PROVA").indexes.size(), 1u);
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
