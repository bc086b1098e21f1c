// Adding a missing table or field: idempotent, filled by type, in the file asked for.
#include "schema/SchemaEdit.h"

#include "support/TestBackend.h"
#include "support/ArchiveFixture.h"

#include "platform/db/Error.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ordivo::schema {
namespace {

using db::FieldType;
using test::ArchiveTest;

// Fixture for the tests in this file. Each one starts from two CLIENTI rows and a closed m_db,
// because the functions that take no database handle are called first and their result is read
// afterwards through a new opening of the archive.
class SchemaEditTest : public ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // Only CODICE is set, so the other fields are free for the tests. Two rows show that a
        // fill reaches more than one record, and the expected lists such as {"ok", "ok"} rely on
        // exactly these two.
        for (const char* code : {"C1", "C2"})
            m_db.execute("INSERT INTO CLIENTI (CODICE) VALUES (?)", db::ExecuteMode::FailOnError,
                {QString::fromLatin1(code)});
        m_db.close();
    }

    // Reopens the main archive, so the definition reflects what the function under test stored.
    // m_db stays open afterwards, and a later AggiungiCampoSeManca in the same test then runs
    // beside that open handle.
    db::TableDef table(const QString& name)
    {
        m_db = db::Database::open(mainPath());
        return m_db.tableDef(name);
    }

    // Collects the first field of every row, in the order the query returns them. Queries here
    // carry no ORDER BY, so the values compared are equal ones or a single one. No rows gives an
    // empty list.
    QVariantList column(const QString& sql)
    {
        m_db = db::Database::open(mainPath());
        QVariantList out;
        for (db::Recordset rs = m_db.openRecordset(sql); !rs.eof(); rs.moveNext())
            out << rs.value(0);
        return out;
    }
};

TEST_F(SchemaEditTest, TableCreatedOnceWithItsIndex)
{
    const QString create = "CREATE TABLE RIBA2 (NUMDISP INTEGER, SCADENZA DATETIME)";
    const QString index = "CREATE INDEX RIBA2 ON RIBA2(SCADENZA)";
    EXPECT_TRUE(CreaTabellaSeManca("RIBA2", create, index));
    m_db = db::Database::open(mainPath());
    // This row is the witness for the second call: had the table been dropped and created again,
    // the count at the end would be 0 instead of 1.
    m_db.execute("INSERT INTO RIBA2 (NUMDISP) VALUES (1)");
    m_db.close();
    // The lower-case name has to match RIBA2. True comes back although nothing is created, so the
    // result means that the table is there, not that this call made it.
    EXPECT_TRUE(CreaTabellaSeManca("riba2", create, index));
    const db::TableDef def = table("RIBA2");
    EXPECT_NE(def.index("RIBA2"), nullptr);
    EXPECT_EQ(column("SELECT NUMDISP FROM RIBA2").size(), 1);
}

TEST_F(SchemaEditTest, FailingIndexStatementLeavesNoTable)
{
    // The table statement is valid and only the index statement fails, on a field that NUOVA
    // lacks. The error must reach the caller and the table already made must be undone, or the
    // next run would find NUOVA present and never make its index.
    EXPECT_THROW(CreaTabellaSeManca("NUOVA", "CREATE TABLE NUOVA (A TEXT(5))",
                     "CREATE INDEX X ON NUOVA(NON_ESISTE)"),
        ordivo::Error);
    m_db = db::Database::open(mainPath());
    EXPECT_FALSE(m_db.hasTable("NUOVA"));
}

// One call of AggiungiCampoSeManca on CLIENTI together with the field and the row values it must
// leave behind.
struct AddCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from the other ids.
    const char* id;
    FieldType type;
    int size;
    bool allowEmpty;
    bool fill;
    // Text whatever the field's type; the conversion belongs to the function under test, which
    // turns "True" into -1 for a Boolean and "1" into 1.0 for a Double.
    const char* fillValue;
    int expectedSize;  // Text only
    QVariant expected; // in every existing row
};

// The edge cases: a Text of size 0 is made with size 1, "0000000" must keep its zeros and fills
// its 7 characters exactly, and the apostrophe in "l'agente" must not end the string early in a
// statement. A null expected value goes with the rows that ask for no fill.
const AddCase kAdd[] = {
    {"text_no_fill", FieldType::Text, 12, true, false, "", 12, QVariant()},
    {"text_size_zero_is_one", FieldType::Text, 0, true, false, "", 1, QVariant()},
    {"text_fill", FieldType::Text, 7, false, true, "0000000", 7, QString("0000000")},
    {"text_fill_apostrophe", FieldType::Text, 20, true, true, "l'agente", 20,
     QString("l'agente")},
    {"memo_fill", FieldType::Memo, 0, true, true, "nota", 0, QString("nota")},
    {"yes_no_true", FieldType::Boolean, 0, false, true, "True", 0, -1},
    {"yes_no_zero", FieldType::Boolean, 0, false, true, "0", 0, 0},
    {"integer_fill", FieldType::Integer, 0, false, true, "0", 0, 0},
    {"double_fill", FieldType::Double, 0, false, true, "1", 0, 1.0},
};

class AddFieldTest : public SchemaEditTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddFieldTest, AddedAndFilled)
{
    const AddCase& c = GetParam();
    EXPECT_TRUE(AggiungiCampoSeManca("CLIENTI", "NUOVO", c.type, c.size, c.allowEmpty, c.fill,
        c.fillValue));
    const db::TableDef def = table("CLIENTI");
    const db::Field* f = def.field("NUOVO");
    // Stops the test here, since the checks below read through f.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->type, c.type);
    // The other types carry 0 as expectedSize merely to fill the column, so their size is not
    // compared.
    if (c.type == FieldType::Text) {
        EXPECT_EQ(f->size, c.expectedSize);
    }
    if (c.type == FieldType::Text || c.type == FieldType::Memo) {
        EXPECT_EQ(f->allowZeroLength, c.allowEmpty);
    }
    // Values are compared as text, which evens out the engine's variant types: -1 matches "-1" and
    // 1.0 matches "1". Null is tested apart because its text is empty and would pass for an empty
    // string.
    for (const QVariant& v : column("SELECT NUOVO FROM CLIENTI")) {
        if (c.expected.isNull())
            EXPECT_TRUE(v.isNull());
        else
            EXPECT_EQ(v.toString(), c.expected.toString());
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, AddFieldTest, ::testing::ValuesIn(kAdd),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(SchemaEditTest, DateFillReadsDayFirst)
{
    // Day and month are both below 13, so either reading gives a valid date and only the order
    // tells them apart: day first is 5 March, month first would be 3 May.
    AggiungiCampoSeManca("CLIENTI", "DATA_PROVA", FieldType::Date, 0, false, true, "05/03/2014");
    for (const QVariant& v : column("SELECT DATA_PROVA FROM CLIENTI"))
        EXPECT_EQ(v.toDateTime().date(), QDate(2014, 3, 5));
}

TEST_F(SchemaEditTest, ExistingFieldIsLeftAsItIs)
{
    // CLIENTI.RAGSOC is Text 100: asking for a Long with a fill changes and fills nothing.
    m_db = db::Database::open(mainPath());
    // Both rows get a known value, so a fill with "5" would show up in the last check.
    m_db.execute("UPDATE CLIENTI SET RAGSOC = 'Uno'");
    m_db.close();
    // The name differs in case from RAGSOC and must still count as present. As with tables, true
    // is returned though nothing was added.
    EXPECT_TRUE(AggiungiCampoSeManca("CLIENTI", "ragsoc", FieldType::Long, 0, false, true, "5"));
    const db::TableDef def = table("CLIENTI");
    EXPECT_EQ(def.field("RAGSOC")->type, FieldType::Text);
    EXPECT_EQ(def.field("RAGSOC")->size, 100);
    EXPECT_EQ(column("SELECT RAGSOC FROM CLIENTI"), QVariantList({"Uno", "Uno"}));
}

TEST_F(SchemaEditTest, ScratchDatabaseNamedInAnyCase)
{
    const struct {
        const char* file;
        const char* field;
    } names[] = {{"STAMPE.MDB", "QTA_A"}, {"stampe.mdb", "QTA_B"}, {"Stampe.db", "QTA_C"}};
    // Each spelling gets a field of its own. With a shared one, the second and third rounds would
    // find it already there and prove nothing about their file name.
    for (const auto& n : names) {
        AggiungiCampoSeManca("STORCLI", n.field, FieldType::Double, 0, false, false, "", n.file);
        EXPECT_NE(db::Database::open(scratchFile()).tableDef("STORCLI").field(n.field), nullptr)
            << n.file;
        // The main archive has to stay without the field, which shows that the last argument chose
        // the file; calls that omit it work on the main archive.
        EXPECT_EQ(table("STORCLI").field(n.field), nullptr) << n.file;
    }
}

// A fill that fails takes the new field away with it, so the step runs again in full.
TEST_F(SchemaEditTest, FailingFillLeavesNoField)
{
    // "troppo lungo" has 12 characters and the field holds 2, so the field can be added but not
    // filled.
    EXPECT_THROW(AggiungiCampoSeManca("CLIENTI", "NUOVO", FieldType::Text, 2, false, true,
                                      "troppo lungo"),
                 db::Error);
    EXPECT_EQ(table("CLIENTI").field("NUOVO"), nullptr);
    // The same call with a value that fits. A field left over from the failed attempt would be
    // taken as existing and its rows would stay unfilled.
    EXPECT_TRUE(AggiungiCampoSeManca("CLIENTI", "NUOVO", FieldType::Text, 2, false, true, "ok"));
    EXPECT_EQ(column("SELECT NUOVO FROM CLIENTI"), QVariantList({"ok", "ok"}));
}

TEST_F(SchemaEditTest, MissingTableRaises)
{
    EXPECT_THROW(AggiungiCampoSeManca("NON_ESISTE", "X", FieldType::Long, 0, false, false, ""),
        db::Error);
}

// Looks an index up by name in any case. It reads the definition anew at each call, so it follows
// drops and creations made through the same handle, but it does not check which fields the index
// covers.
bool hasIndex(db::Database& db, const QString& table, const QString& name)
{
    for (const db::Index& i : db.tableDef(table).indexes)
        if (i.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// An archive made before the dashboard's period indexes gets them, once; one made since
// already has them.
TEST_F(SchemaEditTest, LaterIndexesAreMadeWhereMissing)
{
    m_db = db::Database::open(mainPath());
    const char* const indici[][2] = {{"NOTECLI", "DATA"},   {"PAGAM", "SCADENZA"},
                                     {"DETT_ORD", "DITTA"}, {"DETT_ORD", "CODPRO"},
                                     {"DETT_FAT", "DITTA"}, {"DETT_FAT", "CODPRO"},
                                     {"DETT_ORD", "DITTA_DATCONS"}, {"RISOLTI", "DITTA"},
                                     {"DETT_ORD", "CODCLI_CODPRO"},
                                     {"DETT_ORD", "ID_KEY_GREGGIO"},
                                     {"PRODOTTI", "DESCR"}, {"LISTINI_DETT", "ID_PREZZO"},
                                     {"NOTECLI", "TIPOATT_DATA"},
                                     {"VENDITE", "STAGIONE"}, {"FATTURE", "STAGIONE"},
                                     {"NOTECLI", "TIPOATT_DATA_ORDER"},
                                     {"PRODOTTI", "LINEA"}, {"PRODOTTI", "COD_TIPO"},
                                     {"NOTECLI", "ID_PIANO_DATA"}, {"NOTECLI", "AGENTE_DATA"}};
    for (const auto& [tabella, indice] : indici) EXPECT_TRUE(hasIndex(m_db, tabella, indice)) << indice;
    // False means there was nothing to make; true means at least one index was made.
    EXPECT_FALSE(addLaterIndexes(m_db));

    // Dropping all the listed indexes imitates the older archive.
    for (const auto& [tabella, indice] : indici) m_db.dropIndex(tabella, indice);
    EXPECT_TRUE(addLaterIndexes(m_db));
    for (const auto& [tabella, indice] : indici) EXPECT_TRUE(hasIndex(m_db, tabella, indice)) << indice;
    // The server's planner reads a table this small whole.
    if (!ordivo::test::archivesOnServer()) {
        // Date literals between # signs are month first, so this is 16 March, unlike the fill
        // values, which are day first.
        const QStringList plan =
            m_db.queryPlan("SELECT * FROM PAGAM WHERE SCADENZA >= #03/16/2026#");
        // In the engine an index is named after its table, two underscores and its own name, so
        // SCADENZA of PAGAM appears as PAGAM__SCADENZA.
        EXPECT_TRUE(plan.join(' ').contains("PAGAM__SCADENZA")) << plan.join('\n').toStdString();
        // The first screens read through these in order instead of sorting every row; a
        // page also breaks ties by each table's rowid.
        const struct {
            const char* sql;
            // Searched as plain text in the plan. The " (" ending one of them matters:
            // NOTECLI__TIPOATT_DATA is also the beginning of NOTECLI__TIPOATT_DATA_ORDER, which
            // would otherwise match. COVERING means the count needs the index alone, not the
            // NOTECLI rows.
            const char* indice;
            bool pagina;  // the plan of a page read, not of the query itself
        } piani[] = {
            {"SELECT * FROM PRODOTTI ORDER BY DESCR", "PRODOTTI__DESCR", false},
            {"SELECT LISTINI_DETT.PREZZO FROM LISTINI_DETT INNER JOIN PRODOTTI ON "
             "LISTINI_DETT.CODICE=PRODOTTI.CODICE AND LISTINI_DETT.FORNITORE=PRODOTTI.FORNITORE "
             "WHERE LISTINI_DETT.ID_INTERNO='A' ORDER BY LISTINI_DETT.PREZZO",
             "LISTINI_DETT__ID_PREZZO", false},
            {"SELECT COUNT(*) FROM NOTECLI INNER JOIN CLIENTI ON NOTECLI.CODCLI=CLIENTI.CODICE "
             "WHERE NOTECLI.TIPOATT='C' AND NOTECLI.DATA>=#01/01/2026#",
             "COVERING INDEX NOTECLI__TIPOATT_DATA (", false},
            // The dashboard's activities: the agent's code is not unique.
            {"SELECT NOTECLI.DATA,NOTECLI.TESTO2,CLIENTI.RAGSOC,TIPOINT.DESCR,AGENTI.RAGSOC "
             "FROM ((NOTECLI LEFT JOIN TIPOINT ON NOTECLI.TIPO=TIPOINT.COD) "
             "INNER JOIN CLIENTI ON NOTECLI.CODCLI=CLIENTI.CODICE) "
             "LEFT JOIN AGENTI ON NOTECLI.AGENTE=AGENTI.CODAGE WHERE TIPOATT='C' AND "
             "(NOTECLI.STATO='' OR ISNULL(NOTECLI.STATO)) AND NOTECLI.DATA>=#01/01/1900# "
             "ORDER BY NOTECLI.DATA Asc",
             "INDEX NOTECLI__TIPOATT_DATA_ORDER", true}};
        for (const auto& [sql, indice, pagina] : piani) {
            const QString jet = QString::fromLatin1(sql);
            const QString piano =
                (pagina ? db::pagedQueryPlan(m_db, jet) : m_db.queryPlan(jet)).join('\n');
            EXPECT_TRUE(piano.contains(QLatin1String(indice))) << piano.toStdString();
            // SQLite names a temporary B-tree in the plan when it has to sort, so its absence
            // shows that the rows come out in index order.
            EXPECT_FALSE(piano.contains("TEMP B-TREE")) << piano.toStdString();
        }
        // The activity list of an agent and of a plan, latest first: only the rows of one
        // moment are sorted, by the joined tables' rowids.
        const struct {
            const char* sql;
            const char* indice;
        } elenchi[] = {
            {"SELECT NOTECLI.*,CLIENTI.RAGSOC,TIPOINT.DESCR FROM(NOTECLI LEFT JOIN CLIENTI ON "
             "NOTECLI.CODCLI=CLIENTI.CODICE) LEFT JOIN TIPOINT ON NOTECLI.TIPO=TIPOINT.COD "
             "WHERE (NOTECLI.TIPOATT='C' OR NOTECLI.TIPOATT IS NULL) AND AGENTE='A1' AND "
             "DATA>=#01/01/2026# AND DATA<#01/01/2027# AND TRUE ORDER BY NOTECLI.DATA DESC",
             "INDEX NOTECLI__AGENTE_DATA"},
            {"SELECT NOTECLI.*,CLIENTI.RAGSOC,TIPOINT.DESCR FROM(NOTECLI LEFT JOIN CLIENTI ON "
             "NOTECLI.CODCLI=CLIENTI.CODICE) LEFT JOIN TIPOINT ON NOTECLI.TIPO=TIPOINT.COD "
             "WHERE TRUE AND ID_PIANO='P1' AND DATA>=#01/01/2026# AND DATA<#01/01/2027# "
             "AND TRUE ORDER BY NOTECLI.DATA DESC",
             "INDEX NOTECLI__ID_PIANO_DATA"}};
        for (const auto& [sql, indice] : elenchi) {
            const QString piano = db::pagedQueryPlan(m_db, QString::fromLatin1(sql)).join('\n');
            EXPECT_TRUE(piano.contains(QLatin1String(indice))) << piano.toStdString();
            // The longer text is deliberate: SQLite words it differently when only the trailing
            // terms are sorted, and that partial sort is accepted here. Only a sort of the whole
            // ORDER BY fails.
            EXPECT_FALSE(piano.contains("TEMP B-TREE FOR ORDER BY")) << piano.toStdString();
        }
    }
    EXPECT_FALSE(addLaterIndexes(m_db));
}

// An index over a field the archive lacks yet (a block after its version adds it) is left for a
// later start; the indexes listed after it are made all the same.
TEST_F(SchemaEditTest, LaterIndexOverAMissingFieldWaitsAndTheRestAreMade)
{
    m_db = db::Database::open(mainPath());
    // SQLite refuses to drop a column that an index still uses, so every index with TIPOATT among
    // its fields goes first, whatever its name.
    for (const db::Index& ix : m_db.tableDef("NOTECLI").indexes)
        for (const db::IndexField& f : ix.fields)
            if (f.name.compare("TIPOATT", Qt::CaseInsensitive) == 0)
                m_db.dropIndex("NOTECLI", ix.name);
    m_db.dropField("NOTECLI", "TIPOATT");
    m_db.dropIndex("IMPGREG", "IMPGREG");
    // True because IMPGREG was made, even though the indexes over TIPOATT had to be passed over.
    EXPECT_TRUE(addLaterIndexes(m_db));
    EXPECT_TRUE(hasIndex(m_db, "IMPGREG", "IMPGREG"));
    EXPECT_FALSE(hasIndex(m_db, "NOTECLI", "TIPOATT_DATA"));
}

// An archive made before the agent list's commissions, limits and zone, the agency's
// province and the cash book's outside amount gets those fields, empty, with its rows kept; a second run adds nothing.
TEST_F(SchemaEditTest, LaterFieldsAreAddedWithTheRowsKept)
{
    struct Campo {
        const char* tabella;
        const char* nome;
        FieldType tipo;
        int larghezza;  // text only
    };
    const Campo campi[] = {
        {"AGENTI", "PROVV1", FieldType::Double, 0},
        {"AGENTI", "PROVV2", FieldType::Double, 0},
        {"AGENTI", "IMP1", FieldType::Double, 0},
        {"AGENTI", "IMP2", FieldType::Double, 0},
        {"AGENTI", "ZONA", FieldType::Text, 50},
        {"AGENZIA", "PR", FieldType::Text, 3},
        {"PRIMANOTA", "E3", FieldType::Currency, 0},
        {"TESTI", "TESTO", FieldType::Memo, 0},
        {"FILTRODOC", "NUMORD", FieldType::Text, 15},
        {"FILTRODOC", "DATAORD", FieldType::Date, 0},
        {"FILTRODOC", "CODDITTA", FieldType::Text, 8},
        {"FILTRODOC", "IMPFAT", FieldType::Double, 0},
        {"FILTRODOC", "PROVVFAT", FieldType::Double, 0},
        {"FILTRODOC", "PREMIOFAT", FieldType::Double, 0},
        {"ORDIVO", "IDOVD", FieldType::Long, 0},
    };
    m_db = db::Database::open(mainPath());
    EXPECT_FALSE(addLaterFields(m_db));  // a new archive already has them
    // The fields go before the rows are inserted, so the rows are stored as an older archive would
    // hold them.
    for (const Campo& c : campi)
        m_db.dropField(c.tabella, c.nome);
    m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('0001', 'Rinaldi')");
    m_db.execute("INSERT INTO AGENZIA (COD, RAG) VALUES ('0001', 'Prima')");

    EXPECT_TRUE(addLaterFields(m_db));
    for (const Campo& c : campi) {
        const db::Field* f = m_db.tableDef(c.tabella).field(c.nome);
        ASSERT_NE(f, nullptr) << c.nome;
        EXPECT_EQ(f->type, c.tipo) << c.nome;
        if (c.tipo == FieldType::Text) {
            EXPECT_EQ(f->size, c.larghezza) << c.nome;
        }
    }
    // One query checks two things: the row survived, and PROVV1 and ZONA were left null. A default
    // value in either would give an empty list.
    EXPECT_EQ(column("SELECT RAGSOC FROM AGENTI WHERE PROVV1 IS NULL AND ZONA IS NULL"),
        QVariantList({"Rinaldi"}));
    EXPECT_EQ(column("SELECT RAG FROM AGENZIA WHERE COD = '0001' AND PR IS NULL"),
        QVariantList({"Prima"}));
    EXPECT_FALSE(addLaterFields(m_db));
}

// Objectives already stored get their numbers in the order they were stored, so a campaign's
// list keeps one order on every engine.
TEST_F(SchemaEditTest, ObjectivesStoredBeforeTheCounterAreNumbered)
{
    m_db = db::Database::open(mainPath());
    m_db.dropField("ORDIVO", "IDOVD");
    // Stored while IDOVD does not exist, so addLaterFields has to number rows it finds already
    // there.
    for (const char* c : {"C1", "C1", "C2"})
        m_db.execute("INSERT INTO ORDIVO (IDCAMPAGNA, TIPO) VALUES (?, 128)",
                     db::ExecuteMode::FailOnError, {QString::fromLatin1(c)});
    EXPECT_TRUE(addLaterFields(m_db));
    EXPECT_EQ(column("SELECT COUNT(*) FROM ORDIVO WHERE IDOVD IS NULL"), QVariantList({0}));
    // Three distinct values for three rows, so no number is shared. DISTINCT sits in a subquery
    // because Access SQL has no COUNT(DISTINCT).
    EXPECT_EQ(column("SELECT COUNT(*) FROM (SELECT DISTINCT IDOVD FROM ORDIVO)"),
              QVariantList({3}));
    // IDOVD is not given, so the counter must supply it and carry on after the numbers handed out
    // to the older rows.
    m_db.execute("INSERT INTO ORDIVO (IDCAMPAGNA, TIPO) VALUES ('C2', 128)");
    // Only the order is checked, not the numbers. If the C1 rows hold 1 and 2, the stored C2 row
    // has 3 and the new one 4, so two lie above C1's highest. A null or a restarted number would
    // give 1.
    EXPECT_EQ(column("SELECT COUNT(*) FROM ORDIVO WHERE IDOVD > (SELECT MAX(IDOVD) FROM ORDIVO "
                     "WHERE IDCAMPAGNA='C1')"), QVariantList({2}));
}

// A campaign's code becomes a unique key where no code repeats; an archive that repeats one keeps
// its index as it was.
TEST_F(SchemaEditTest, CampaignCodeBecomesUniqueWhereNoCodeRepeats)
{
    // The codes stored in CAMPAGNE and whether its index can become unique. "E26" and "e26" count
    // as the same code, since the key ignores case.
    struct Caso {
        const char* nome;
        std::vector<const char*> codici;
        bool unico;
    };
    const Caso casi[] = {
        {"distinct codes", {"E26", "I26"}, true},
        {"no campaign", {}, true},
        {"a code repeated", {"E26", "e26"}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        m_db = db::Database::open(mainPath());
        m_db.execute("DELETE * FROM CAMPAGNE");
        // The round before may have made the index unique, so each round puts back a plain one
        // over the same field, after clearing the rows.
        m_db.dropIndex("CAMPAGNE", "IDCAMPAGNA");
        m_db.createIndex("CAMPAGNE", db::Index{"IDCAMPAGNA", {{"IDCAMPAGNA"}}});
        for (const char* k : c.codici)
            m_db.execute("INSERT INTO CAMPAGNE (IDCAMPAGNA) VALUES (?)",
                         db::ExecuteMode::FailOnError, {QString::fromLatin1(k)});
        EXPECT_EQ(makeLaterIndexesUnique(m_db), c.unico);
        // A second call changes nothing in any case: the index is either unique already or still
        // held back by the repeated code.
        EXPECT_FALSE(makeLaterIndexesUnique(m_db));
        const auto indexes = m_db.tableDef("CAMPAGNE").indexes;
        const auto i = std::find_if(indexes.begin(), indexes.end(),
                                    [](const db::Index& x) { return x.name == "IDCAMPAGNA"; });
        ASSERT_NE(i, indexes.end());
        EXPECT_EQ(i->unique, c.unico);
        // No campaign may be lost in the change, not even one whose code repeats.
        EXPECT_EQ(int(m_db.openRecordset("CAMPAGNE").recordCount()), int(c.codici.size()));
    }
}

}  // namespace
}  // namespace ordivo::schema
