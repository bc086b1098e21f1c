// The stored schema version, its order, and text fields rebuilt at a new width.
#include "schema/VersioneDB.h"

#include "support/ArchiveFixture.h"
#include "support/PhysicalForm.h"
#include "support/RawSqlite.h"
#include "support/TestBackend.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>


namespace ordivo::schema {
namespace {

using test::ArchiveTest;

struct OrderCase {
    const char* id;
    const char* lower;
    const char* higher;
};

// Plain code order: the second series follows the first because "A" follows the digits.
const OrderCase kOrder[] = {
    {"zero_below_first", "0", "A.41"},
    {"empty_below_zero", "", "0"},
    {"two_digit_series", "A.41", "A.99"},
    {"second_series_above_first", "A.99", "A.A001"},
    {"three_digit_series", "A.A001", "A.A213"},
    {"not_numeric", "A.A099", "A.A100"},
    {"prefix_is_lower", "A.A", "A.A001"},
    {"case_counts", "A.A010", "a.a001"},
};

class VersionOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(VersionOrderTest, LowerComesFirst)
{
    const OrderCase& c = GetParam();
    EXPECT_TRUE(versionLess(c.lower, c.higher));
    EXPECT_FALSE(versionLess(c.higher, c.lower));
    EXPECT_FALSE(versionLess(c.lower, c.lower));
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionOrderTest, ::testing::ValuesIn(kOrder),
    [](const auto& info) { return std::string(info.param.id); });

class VersioneDBTest : public ArchiveTest {
protected:
    int agencyRows() { return m_db.openRecordset("AGENZIA").recordCount(); }
};

TEST_F(VersioneDBTest, NewArchiveCarriesCurrentVersion)
{
    EXPECT_EQ(LeggiVersioneDB(), QStringLiteral("A.A213"));
    ScriviVersioneDB("A.A100");
    EXPECT_EQ(LeggiVersioneDB(), QStringLiteral("A.A100"));
    EXPECT_EQ(agencyRows(), 1);
}

TEST_F(VersioneDBTest, EmptyAgencyGetsOneRowReadingZero)
{
    m_db.execute("DELETE * FROM AGENZIA");
    EXPECT_EQ(LeggiVersioneDB(), QStringLiteral("0"));
    EXPECT_EQ(agencyRows(), 1);
    EXPECT_EQ(LeggiVersioneDB(), QStringLiteral("0"));
    EXPECT_EQ(agencyRows(), 1);
}

TEST_F(VersioneDBTest, NullReadsZeroEmptyStaysEmpty)
{
    m_db.execute("UPDATE AGENZIA SET VERSDB = Null");
    EXPECT_EQ(LeggiVersioneDB(), QStringLiteral("0"));
    m_db.execute("UPDATE AGENZIA SET VERSDB = ''");
    EXPECT_EQ(LeggiVersioneDB(), QString(""));
}

TEST_F(VersioneDBTest, OnlyFirstAgencyRowCarriesVersion)
{
    m_db.execute("INSERT INTO AGENZIA (COD, VERSDB) VALUES ('0002', 'A.41')");
    ScriviVersioneDB("A.A120");
    db::Recordset rs = m_db.openRecordset("SELECT VERSDB FROM AGENZIA WHERE COD = '0002'");
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("A.41"));
    EXPECT_EQ(LeggiVersioneDB(), QStringLiteral("A.A120"));
}

TEST_F(VersioneDBTest, VersionFieldCreatedOnceWithItsRules)
{
    m_db.dropField("AGENZIA", "VERSDB");
    m_db.close();
    CreaCampoVersioneDB();
    CreaCampoVersioneDB();
    m_db = db::Database::open(mainPath());
    const db::TableDef def = m_db.tableDef("AGENZIA");
    const auto count = std::count_if(def.fields.begin(), def.fields.end(),
        [](const db::Field& f) { return f.name.compare("VERSDB", Qt::CaseInsensitive) == 0; });
    EXPECT_EQ(count, 1);
    const db::Field* f = def.field("VERSDB");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->size, 10);
    EXPECT_TRUE(f->allowZeroLength);
    // The existing row keeps a null version, which reads as "0".
    EXPECT_EQ(LeggiVersioneDB(), QStringLiteral("0"));
}

db::Field textField(const QString& name, int size)
{
    db::Field f;
    f.name = name;
    f.type = db::FieldType::Text;
    f.size = size;
    return f;
}

// A small table of our own with an indexed text field, for the widening procedures.
class WidenTest : public VersioneDBTest {
protected:
    void SetUp() override
    {
        VersioneDBTest::SetUp();
        db::Field code = textField("CODICE", 15);
        code.allowZeroLength = true;
        db::Field other = textField("NOME", 20);
        db::Field tail;
        tail.name = "NUM";
        tail.type = db::FieldType::Long;
        db::Index primary{"PK", {{"CODICE"}}, true, true, false, true};
        db::Index pair{"NOMECOD", {{"NOME"}, {"CODICE", true}}, false, true, false, false};
        m_db.createTable({"PROVA", {code, other, tail}, {primary, pair}, {}});
        m_db.execute("INSERT INTO PROVA (CODICE, NOME, NUM) VALUES ('ABC', 'uno', 1)");
        m_db.execute("INSERT INTO PROVA (CODICE, NOME, NUM) VALUES ('0123456789', 'due', 2)");
        m_db.execute("INSERT INTO PROVA (CODICE, NOME, NUM) VALUES ('', 'tre', 3)");
        m_db.close();
    }

    db::TableDef table()
    {
        m_db = db::Database::open(mainPath());
        return m_db.tableDef("PROVA");
    }

    QStringList codes()
    {
        QStringList out;
        db::Recordset rs = m_db.openRecordset("SELECT CODICE FROM PROVA ORDER BY NUM");
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    }
};

struct WidenCase {
    const char* id;
    int size;
    int expectedSize;
    bool moved;  // the rebuilt field is the table's last
};

const WidenCase kWiden[] = {
    {"same_width_untouched", 15, 15, false},
    {"wider", 50, 50, true},
    // A step run again on a field a later one widened: never narrowed back, nor moved.
    {"narrower_left_as_it_is", 10, 15, false},
};

class WidenIndexedTest : public WidenTest, public ::testing::WithParamInterface<WidenCase> {};

TEST_P(WidenIndexedTest, KeepsDataAndIndexes)
{
    const WidenCase& c = GetParam();
    AllargaCampoIndicizzato("CODICE", "PROVA", c.size);
    const db::TableDef def = table();
    ASSERT_NE(def.field("CODICE"), nullptr);
    EXPECT_EQ(def.field("CODICE")->size, c.expectedSize);
    EXPECT_EQ(def.fieldPosition("CODICE"), c.moved ? 2 : 0);
    EXPECT_EQ(def.fields.size(), 3u);
    EXPECT_EQ(codes(), QStringList({"ABC", "0123456789", ""}));
    const db::Index* pk = def.index("PK");
    ASSERT_NE(pk, nullptr);
    EXPECT_TRUE(pk->primary);
    const db::Index* pair = def.index("NOMECOD");
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(pair->unique);
    ASSERT_EQ(pair->fields.size(), 2u);
    EXPECT_EQ(pair->fields[0].name, QStringLiteral("NOME"));
    EXPECT_EQ(pair->fields[1].name.toUpper(), QStringLiteral("CODICE"));
    // The primary key still refuses a duplicate, in any letter case.
    EXPECT_THROW(m_db.execute("INSERT INTO PROVA (CODICE, NOME) VALUES ('abc', 'x')",
                     db::ExecuteMode::FailOnError),
        db::Error);
}

INSTANTIATE_TEST_SUITE_P(Widths, WidenIndexedTest, ::testing::ValuesIn(kWiden),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(WidenTest, ANarrowerWidthEvenOneThatWouldCutValuesChangesNothing)
{
    EXPECT_NO_THROW(AllargaCampoIndicizzato("CODICE", "PROVA", 5));
    const db::TableDef def = table();
    EXPECT_EQ(def.field("CODICE")->size, 15);
    EXPECT_EQ(def.fieldPosition("CODICE"), 0);
    ASSERT_NE(def.index("PK"), nullptr);
    EXPECT_EQ(def.index("PK")->fields.size(), 1u);
    EXPECT_EQ(codes(), QStringList({"ABC", "0123456789", ""}));
}

TEST_F(WidenTest, MissingTableOrFieldIsPassedOver)
{
    EXPECT_NO_THROW(AllargaCampoIndicizzato("CODCLI", "APPO1", 20));
    EXPECT_NO_THROW(AllargaCampoIndicizzato("NIENTE", "PROVA", 20));
    EXPECT_EQ(table().fields.size(), 3u);
}

TEST_F(WidenTest, ExclusiveOpenFailsWhileAnotherHoldsTheArchive)
{
    db::Database other = db::Database::open(mainPath());
    EXPECT_THROW(AllargaCampoIndicizzato("CODICE", "PROVA", 30), db::Error);
    other.close();
    EXPECT_EQ(table().field("CODICE")->size, 15);
}

struct EmptyTextCase {
    const char* id;
    bool oldAllows;
    bool keepEmpty;
    bool newAllows;
};

const EmptyTextCase kEmptyText[] = {
    {"kept", true, true, true},
    {"dropped_by_caller", true, false, false},
    {"old_refused", false, true, false},
};

class WidenTextTest : public WidenTest, public ::testing::WithParamInterface<EmptyTextCase> {};

TEST_P(WidenTextTest, EmptyTextPermissionAndValues)
{
    const EmptyTextCase& c = GetParam();
    m_db = db::Database::open(mainPath());
    m_db.dropIndex("PROVA", "NOMECOD");
    db::Field nome = *m_db.tableDef("PROVA").field("NOME");
    nome.allowZeroLength = c.oldAllows;
    m_db.alterField("PROVA", "NOME", nome);
    AllargaCampoTesto(m_db, "PROVA", "NOME", 40, c.keepEmpty);
    ASSERT_TRUE(m_db.isOpen());
    const db::TableDef def = m_db.tableDef("PROVA");
    ASSERT_NE(def.field("NOME"), nullptr);
    EXPECT_EQ(def.field("NOMENOME"), nullptr);
    EXPECT_EQ(def.field("NOME")->size, 40);
    EXPECT_EQ(def.field("NOME")->allowZeroLength, c.newAllows);
    db::Recordset rs = m_db.openRecordset("SELECT NOME FROM PROVA ORDER BY NUM");
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("uno"));
}

INSTANTIATE_TEST_SUITE_P(Permissions, WidenTextTest, ::testing::ValuesIn(kEmptyText),
    [](const auto& info) { return std::string(info.param.id); });

// A statement run on the main archive behind the layer's back, as another program would.
void behindTheLayer(const QString& location, const QString& sql)
{
    if (!test::archivesOnServer()) {
        test::runRawSqlite(location, sql.toUtf8().constData());
        return;
    }
    PGconn* conn = PQconnectdb(location.toUtf8().constData());
    PGresult* r = PQexec(conn, ("SET search_path = main; " + sql).toUtf8().constData());
    EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(conn);
}

// Counts every row written again in table, with a trigger another program puts on it into
// RISCRITTE (a rebuild takes it away with the old table). db is open again after it.
void countRewrites(db::Database& db, const QString& location, const QString& table)
{
    db::Field count;
    count.name = "N";
    count.type = db::FieldType::Long;
    db.createTable({"RISCRITTE", {count}, {}, {}});
    db.close();
    if (test::archivesOnServer())
        behindTheLayer(location,
            "CREATE FUNCTION conta_riscritte() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "INSERT INTO riscritte (n) VALUES (1); RETURN NULL; END $$; "
            "CREATE TRIGGER conta_riscritte AFTER UPDATE ON " + table.toLower()
                + " FOR EACH ROW EXECUTE FUNCTION conta_riscritte()");
    else
        behindTheLayer(location,
            "CREATE TRIGGER conta_riscritte AFTER UPDATE ON " + table
                + " BEGIN INSERT INTO RISCRITTE (N) VALUES (1); END");
    db = db::Database::open(location);
}

int rowsRewritten(db::Database& db)
{
    return db.openRecordset("SELECT COUNT(*) FROM RISCRITTE").value(0).toInt();
}

// How the rows come through a widening, as a trigger another program put on the table counts
// them: left as they are, each written once into the copy column (the trigger stays), or
// copied into a table made again (which takes the trigger away with the old one).
enum class Rows { Untouched, Copied, TableRebuilt };

struct WidenFieldCase {
    const char* id;
    bool last;  // NOTA, the table's last field, widened; otherwise NOME, in the middle
    const char* defaultValue;
    bool required;
    bool described;  // the field has a description property
    bool oldAllows;
    bool keepEmpty;
    Rows onFile;
    Rows onServer;
};

const WidenFieldCase kWidenField[] = {
    {"middle_plain", false, "", false, false, true, true, Rows::Copied, Rows::Copied},
    {"middle_required_and_description_dropped", false, "", true, true, true, true,
     Rows::Copied, Rows::Copied},
    {"middle_empty_text_no_longer_allowed", false, "", false, false, true, false,
     Rows::Copied, Rows::Copied},
    {"last_plain", true, "", false, false, true, true, Rows::Untouched, Rows::Untouched},
    {"last_empty_text_refused_as_before", true, "", false, false, false, true, Rows::Untouched,
     Rows::Untouched},
    {"last_required_and_description_dropped", true, "", true, true, true, true,
     Rows::Untouched, Rows::Untouched},
    // the file reads a default for rows stored before the column came: it stores every value
    {"last_default_dropped", true, "\"x\"", false, false, true, true, Rows::TableRebuilt,
     Rows::Untouched},
    // a stored empty text would break the new rule: every row is copied and checked
    {"last_empty_text_no_longer_allowed", true, "", false, false, true, false,
     Rows::Copied, Rows::Copied},
};

// A Text field widened ends the table's last field with its values, and of its rules only the
// width and the empty-text permission are left; the field already last, where no stored value
// breaks the new rules, keeps its rows as they are, counted by a trigger another program put
// on them (which a rebuild takes away with the old table).
class WidenFieldTest : public WidenTest, public ::testing::WithParamInterface<WidenFieldCase> {};

TEST_P(WidenFieldTest, EndsLastAndDropsWhatTheRebuildDrops)
{
    const WidenFieldCase& c = GetParam();
    m_db = db::Database::open(mainPath());
    m_db.dropIndex("PROVA", "NOMECOD");
    db::Field field = *m_db.tableDef("PROVA").field("NOME");
    field.defaultValue = QString::fromLatin1(c.defaultValue);
    field.required = c.required;
    field.allowZeroLength = c.oldAllows;
    if (c.described)
        field.properties.push_back({"Description", db::FieldType::Text, "nome del posto"});
    if (c.last) {
        field.name = "NOTA";
        field.required = false;  // set once the rows hold their values
        m_db.addField("PROVA", field, "NOME");
        field.required = c.required;
    }
    m_db.alterField("PROVA", field.name, field);
    countRewrites(m_db, mainPath(), "PROVA");
    const auto rewritten = [&] { return rowsRewritten(m_db); };
    const QString name = field.name;
    const int fields = c.last ? 4 : 3;

    AllargaCampoTesto(m_db, "PROVA", name, 30, c.keepEmpty);

    const Rows rows = test::archivesOnServer() ? c.onServer : c.onFile;
    EXPECT_EQ(rewritten(), rows == Rows::Copied ? 3 : 0);
    m_db.close();
    m_db = db::Database::open(mainPath());  // as the next connection reads it
    const db::TableDef def = m_db.tableDef("PROVA");
    ASSERT_EQ(int(def.fields.size()), fields);
    EXPECT_EQ(def.fieldPosition(name), fields - 1);
    const db::Field& widened = *def.field(name);
    EXPECT_EQ(widened.size, 30);
    EXPECT_TRUE(widened.defaultValue.isEmpty());
    EXPECT_FALSE(widened.required);
    EXPECT_TRUE(widened.properties.empty());
    EXPECT_EQ(widened.allowZeroLength, c.oldAllows && c.keepEmpty);
    QStringList names;
    for (db::Recordset rs = m_db.openRecordset("SELECT " + name + " FROM PROVA ORDER BY NUM");
         !rs.eof(); rs.moveNext())
        names << rs.value(0).toString();
    EXPECT_EQ(names, QStringList({"uno", "due", "tre"}));
    // Neither a required flag nor a default is left in the engine either.
    m_db.execute("INSERT INTO PROVA (CODICE, NUM) VALUES ('Z', 4)", db::ExecuteMode::FailOnError);
    EXPECT_TRUE(
        m_db.openRecordset("SELECT " + name + " FROM PROVA WHERE NUM = 4").value(0).isNull());
    m_db.execute("UPDATE PROVA SET " + name + " = '" + QString(30, 'w') + "' WHERE NUM = 2",
        db::ExecuteMode::FailOnError);
    const int before = rewritten();
    // the other program's trigger, still there unless the table was made again
    EXPECT_EQ(before, rows == Rows::TableRebuilt ? 0 : rows == Rows::Copied ? 4 : 1);
    EXPECT_THROW(m_db.execute("UPDATE PROVA SET " + name + " = '" + QString(31, 'w') + "'",
                     db::ExecuteMode::FailOnError),
        db::Error);
    EXPECT_EQ(rewritten(), before);
    if (!test::archivesOnServer()) {
        EXPECT_EQ(db::Database::integrityProblems(mainPath()), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, WidenFieldTest, ::testing::ValuesIn(kWidenField),
    [](const auto& info) { return std::string(info.param.id); });

// A field a relation names is rebuilt as it always was, ending last, and the relation still
// holds it.
TEST_F(WidenTest, TextFieldInARelationIsRebuiltAsBefore)
{
    m_db = db::Database::open(mainPath());
    db::Field num;
    num.name = "RIGA";
    num.type = db::FieldType::Long;
    m_db.createTable({"RIGHE", {num, textField("CODICE", 15), textField("NOTA", 10)}, {}, {}});
    m_db.execute("INSERT INTO RIGHE (RIGA, CODICE, NOTA) VALUES (1, 'ABC', 'n')");
    m_db.createRelation({"PROVARIGHE", "PROVA", "RIGHE", {{"CODICE", "CODICE"}}});

    AllargaCampoTesto(m_db, "RIGHE", "CODICE", 40, true);

    const db::TableDef def = m_db.tableDef("RIGHE");
    EXPECT_EQ(def.fieldPosition("CODICE"), 2);
    EXPECT_EQ(def.field("CODICE")->size, 40);
    EXPECT_EQ(m_db.openRecordset("SELECT CODICE FROM RIGHE").value(0).toString(),
        QStringLiteral("ABC"));
    EXPECT_THROW(m_db.execute("INSERT INTO RIGHE (RIGA, CODICE) VALUES (2, 'NESSUNO')",
                     db::ExecuteMode::FailOnError),
        db::Error);
}

TEST_F(WidenTest, TextFieldInAnIndexIsRefusedWithTheTableAsItWas)
{
    // The caller did not drop the index: the old field cannot go, and no copy is left beside it.
    m_db = db::Database::open(mainPath());
    try {
        AllargaCampoTesto(m_db, "PROVA", "CODICE", 40, true);
        FAIL() << "a field still in an index cannot be rebuilt";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), 3280);
    }
    EXPECT_EQ(m_db.transactionLevel(), 0);
    const db::TableDef def = m_db.tableDef("PROVA");
    EXPECT_EQ(def.field("CODICE")->size, 15);
    EXPECT_EQ(def.field("NEWCODICE"), nullptr);
    EXPECT_EQ(def.fields.size(), 3u);
    EXPECT_EQ(codes(), QStringList({"ABC", "0123456789", ""}));
}

TEST_F(WidenTest, TextNarrowerWidthLeavesTheFieldAsItIs)
{
    m_db = db::Database::open(mainPath());
    m_db.dropIndex("PROVA", "NOMECOD");
    for (int size : {20, 10, 2}) {
        EXPECT_NO_THROW(AllargaCampoTesto(m_db, "PROVA", "NOME", size, true)) << size;
        const db::TableDef def = m_db.tableDef("PROVA");
        EXPECT_EQ(def.field("NOME")->size, 20) << size;
        EXPECT_EQ(def.fieldPosition("NOME"), 1) << size;
        EXPECT_EQ(def.field("NEWNOME"), nullptr);
    }
    db::Recordset rs = m_db.openRecordset("SELECT NOME FROM PROVA ORDER BY NUM");
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("uno"));
}

TEST_F(WidenTest, MissingFieldRaisesBeforeAnyChange)
{
    m_db = db::Database::open(mainPath());
    EXPECT_THROW(AllargaCampoTesto(m_db, "PROVA", "NIENTE", 40, true), db::Error);
    EXPECT_EQ(m_db.tableDef("PROVA").fields.size(), 3u);
}

// Two tables for a type change: in POSTO the field stands before NUM, in COPIA it stands last.
// An index holds the field in each. A table of numbers only has no text rule to keep, so its
// keep triggers come and go with the kept types.
class RetypeTest : public VersioneDBTest {
protected:
    void make(const QString& table, db::FieldType type, bool last)
    {
        db::Field code = textField("CODICE", 10);
        db::Field num;
        num.name = "NUM";
        num.type = db::FieldType::Long;
        db::Field price;
        price.name = "PREZZO";
        price.type = type;
        db::Index primary{"PK", {{key()}}, true, true, false, true};
        db::Index byPrice{"PREZZI", {{"PREZZO"}, {key(), true}}, false, false, false, false};
        std::vector<db::Field> fields{num};
        if (!m_numbersOnly)
            fields.insert(fields.begin(), code);
        fields.insert(last ? fields.end() : fields.end() - 1, price);
        m_db.createTable({table, fields, {primary, byPrice}, {}});
    }

    void makeBoth(db::FieldType type, const char* const (&prices)[3], bool numbersOnly = false)
    {
        m_numbersOnly = numbersOnly;
        m_db = db::Database::open(mainPath());
        for (const bool last : {false, true}) {
            const QString table = last ? "COPIA" : "POSTO";
            make(table, type, last);
            for (int i = 0; i < 3; ++i)
                insert(table, i + 1, QLatin1String(prices[i]));
        }
        countRewrites(m_db, mainPath(), "COPIA");
    }

    // GEMELLA, made with its field of type last and given POSTO's rows: what a change of
    // either table must leave.
    void makeTwin(db::FieldType type)
    {
        make("GEMELLA", type, true);
        int n = 0;
        for (const QString& row : rows("POSTO"))
            insert("GEMELLA", ++n, row.section(u'|', -1));
    }

    QString key() const
    {
        return m_numbersOnly ? QStringLiteral("NUM") : QStringLiteral("CODICE");
    }
    QString codeColumn() const
    {
        return m_numbersOnly ? QString() : QStringLiteral("CODICE, ");
    }

    // Row n (1 for A) with its price.
    void insert(const QString& table, int n, const QString& price)
    {
        const QString code =
            m_numbersOnly ? QString() : QStringLiteral("'%1', ").arg(QChar(u'A' + n - 1));
        m_db.execute(QStringLiteral("INSERT INTO %1 (%2NUM, PREZZO) VALUES (%3%4, %5)")
                         .arg(table, codeColumn(), code)
                         .arg(n)
                         .arg(price),
            db::ExecuteMode::FailOnError);
    }

    // Each row as "CODICE|NUM|PREZZO" (no CODICE in a table of numbers only), numbers to the
    // last digit a double holds.
    QStringList rows(const QString& table)
    {
        QStringList out;
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT %1NUM, PREZZO FROM %2 ORDER BY NUM").arg(codeColumn(), table),
            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const int last = rs.fieldCount() - 1;
            QString line;
            for (int i = 0; i < last; ++i)
                line += rs.value(i).toString() + u'|';
            const QVariant price = rs.value(last);
            out << line
                    + (price.isNull() ? QStringLiteral("Null")
                                      : QString::number(price.toDouble(), 'g', 17));
        }
        return out;
    }

    bool m_numbersOnly = false;

    // The table's physical form under one name, without the other program's counter.
    QStringList form(const char* table)
    {
        QStringList out;
        for (QString line : test::physicalForm(mainPath(), test::archivesOnServer(), table)) {
            line = line.toLower().replace(QString::fromLatin1(table).toLower(),
                                          QStringLiteral("posto"));
            if (!line.contains(QStringLiteral("conta_riscritte")))
                out << line;
        }
        out.sort();
        return out;
    }

    // The catalogue's word on the table: fields in order with their rules, indexes.
    QStringList catalogue(const QString& table)
    {
        QStringList out;
        const db::TableDef def = m_db.tableDef(table);
        for (const db::Field& f : def.fields)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                       .arg(f.name)
                       .arg(int(f.type))
                       .arg(f.size)
                       .arg(f.ordinal)
                       .arg(f.required)
                       .arg(f.allowZeroLength)
                       .arg(f.autoIncrement)
                       .arg(f.defaultValue);
        for (const db::Index& ix : def.indexes) {
            QString line = QStringLiteral("%1 %2%3%4%5").arg(ix.name).arg(ix.primary)
                               .arg(ix.unique).arg(ix.required).arg(ix.ignoreNulls);
            for (const db::IndexField& f : ix.fields)
                line += u' ' + f.name + (f.descending ? u'-' : u'+');
            out << line;
        }
        return out;
    }
};

struct RetypeCase {
    const char* id;
    db::FieldType from;
    db::FieldType to;
    const char* prices[3];  // rows A, B, C as written
    const char* first;      // row A's value once converted
    int rewritten;          // rows of COPIA, the field last, written again
    const char* later;      // 1.23456 written afterwards, as the new type keeps it
    bool numbersOnly = false;
};

const char* const kAsSingle = "1.2345600128173828";
const char* const kAsDouble = "1.2345600000000001";
const char* const kAsCurrency = "1.2345999999999999";

const RetypeCase kRetype[] = {
    {"double_to_single_rounds_as_float", db::FieldType::Double, db::FieldType::Single,
     {"1.1", "2.5", "Null"}, "1.1000000238418579", 1, kAsSingle},
    {"double_near_a_float_top_rounds", db::FieldType::Double, db::FieldType::Single,
     {"3.4E+38", "0.125", "-7.1"}, "3.3999999521443642e+38", 2, kAsSingle},
    {"single_to_double_writes_nothing", db::FieldType::Single, db::FieldType::Double,
     {"1.1", "Null", "-2.75"}, "1.1000000238418579", 0, kAsDouble},
    {"double_to_currency_four_decimals", db::FieldType::Double, db::FieldType::Currency,
     {"1.23456", "2.5", "Null"}, "1.2345999999999999", 1, kAsCurrency},
    {"currency_to_single", db::FieldType::Currency, db::FieldType::Single,
     {"1.2345", "Null", "4"}, "1.2345000505447388", 1, kAsSingle},
    // stored otherwise: the table is made again, the counting trigger with the old one
    {"long_to_double_rebuilt", db::FieldType::Long, db::FieldType::Double,
     {"7", "Null", "-3"}, "7", 3, kAsDouble},
    // numbers only: the table is left with nothing to keep, or has it for the first time
    {"numbers_single_to_double_keeps_nothing", db::FieldType::Single, db::FieldType::Double,
     {"1.1", "Null", "-2.75"}, "1.1000000238418579", 0, kAsDouble, true},
    {"numbers_currency_to_double_keeps_nothing", db::FieldType::Currency,
     db::FieldType::Double, {"1.2345", "4", "Null"}, "1.2344999999999999", 0, kAsDouble, true},
    {"numbers_double_to_single_keeps_anew", db::FieldType::Double, db::FieldType::Single,
     {"1.1", "2.5", "Null"}, "1.1000000238418579", 1, kAsSingle, true},
    {"numbers_double_to_currency_keeps_anew", db::FieldType::Double, db::FieldType::Currency,
     {"1.23456", "Null", "-7.1"}, "1.2345999999999999", 1, kAsCurrency, true},
};

class RetypeCaseTest : public RetypeTest, public ::testing::WithParamInterface<RetypeCase> {};

// The conversion in the middle of the table moves the field last, as in a table made with the
// new type there and given the converted rows: the same indexes, keep triggers and catalogue;
// the same field at the end converts alike in place, the rows whose value stays as it was not
// written again. A value written afterwards, by a new row or a changed one, is kept as the new type
// keeps it, with no trigger of the old type left behind.
TEST_P(RetypeCaseTest, EndsLastAsATableMadeWithTheNewType)
{
    const RetypeCase& c = GetParam();
    makeBoth(c.from, c.prices, c.numbersOnly);
    for (const char* table : {"POSTO", "COPIA"})
        ConvertiTipoCampo(m_db, table, "PREZZO", c.to);
    makeTwin(c.to);

    const QString rowA = c.numbersOnly ? QStringLiteral("1|") : QStringLiteral("A|1|");
    const int last = c.numbersOnly ? 1 : 2;
    EXPECT_EQ(rowsRewritten(m_db), c.rewritten);
    EXPECT_EQ(m_db.tableDef("POSTO").fieldPosition("PREZZO"), last);
    EXPECT_EQ(m_db.tableDef("COPIA").fieldPosition("PREZZO"), last);
    EXPECT_EQ(m_db.tableDef("POSTO").field("PREZZO")->type, c.to);
    EXPECT_EQ(catalogue("POSTO"), catalogue("GEMELLA"));
    EXPECT_EQ(rows("POSTO"), rows("GEMELLA"));
    EXPECT_EQ(rows("POSTO"), rows("COPIA"));
    EXPECT_EQ(rows("POSTO").front(), rowA + QLatin1String(c.first));
    EXPECT_EQ(form("POSTO"), form("GEMELLA"));
    // the index finds the converted value; later writes are kept to the new type alike
    const QString first = rows("POSTO").front().section(u'|', -1);
    for (const char* table : {"POSTO", "COPIA", "GEMELLA"}) {
        const QString t = QLatin1String(table);
        EXPECT_EQ(m_db.openRecordset(
                          QStringLiteral("SELECT NUM FROM %1 WHERE PREZZO = %2").arg(t, first))
                      .value(0)
                      .toInt(),
            1)
            << table;
        m_db.execute(QStringLiteral("UPDATE %1 SET PREZZO = 1.23456 WHERE NUM = 3").arg(t),
            db::ExecuteMode::FailOnError);
        insert(t, 4, QStringLiteral("1.23456"));
        const QStringList now = rows(t);
        ASSERT_EQ(now.size(), 4) << table;
        for (const int row : {2, 3})
            EXPECT_EQ(now[row].section(u'|', -1).toStdString(), c.later) << table << row;
    }
    EXPECT_EQ(rows("POSTO"), rows("GEMELLA"));
    if (!test::archivesOnServer()) {
        EXPECT_EQ(db::Database::integrityProblems(mainPath()), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Types, RetypeCaseTest, ::testing::ValuesIn(kRetype),
    [](const auto& info) { return std::string(info.param.id); });

// In the middle of the table as at its end, the converted field ends last, keeps its required
// flag and loses its description, as the rebuild always made it.
TEST_F(RetypeTest, KeepsTheRequiredFlagAndDropsTheDescription)
{
    const char* const prices[3] = {"1.1", "2.5", "4"};
    makeBoth(db::FieldType::Double, prices);
    for (const char* table : {"POSTO", "COPIA"}) {
        db::Field price = *m_db.tableDef(table).field("PREZZO");
        price.required = true;
        price.properties.push_back({"Description", db::FieldType::Text, "prezzo di listino"});
        m_db.alterField(table, "PREZZO", price);
        ConvertiTipoCampo(m_db, table, "PREZZO", db::FieldType::Single);
    }
    m_db.close();
    m_db = db::Database::open(mainPath());
    for (const char* table : {"POSTO", "COPIA"}) {
        const db::TableDef def = m_db.tableDef(table);
        EXPECT_EQ(def.fieldPosition("PREZZO"), 2);
        const db::Field& price = *def.field("PREZZO");
        EXPECT_EQ(price.type, db::FieldType::Single);
        EXPECT_TRUE(price.required) << table;
        EXPECT_TRUE(price.properties.empty()) << table;
        EXPECT_THROW(m_db.execute(QStringLiteral("INSERT INTO %1 (CODICE, NUM) VALUES ('Z', 9)")
                                      .arg(QLatin1String(table)),
                         db::ExecuteMode::FailOnError),
            db::Error)
            << table;
    }
    EXPECT_EQ(rows("POSTO"), rows("COPIA"));
}

// A value the new type cannot hold stops the change in the middle as at the end, with the
// rebuild's error, and leaves the table as it was.
TEST_F(RetypeTest, ARefusedValueLeavesTheTableWhole)
{
    const char* const prices[3] = {"1.1", "1E+39", "Null"};
    makeBoth(db::FieldType::Double, prices);
    const QStringList before = form("POSTO");
    const QStringList shape = catalogue("POSTO");
    const QStringList values = rows("POSTO");
    QStringList refusals;
    for (const char* table : {"POSTO", "COPIA"}) {
        try {
            ConvertiTipoCampo(m_db, table, "PREZZO", db::FieldType::Single);
            ADD_FAILURE() << table << ": a value past a Single must stop the change";
        } catch (const ordivo::Error& e) {
            // the statement named in the refusal names the table
            refusals << (QString::number(e.number()) + u' ' + QString::fromStdString(e.what()))
                            .toLower()
                            .replace(QStringLiteral("copia"), QStringLiteral("posto"));
        }
        EXPECT_EQ(m_db.transactionLevel(), 0);
    }
    ASSERT_EQ(refusals.size(), 2);
    EXPECT_EQ(refusals[0], refusals[1]) << refusals.join(u'\n').toStdString();
    EXPECT_EQ(rowsRewritten(m_db), 0);
    EXPECT_EQ(form("POSTO"), before);
    EXPECT_EQ(catalogue("POSTO"), shape);
    EXPECT_EQ(rows("POSTO"), values);
    m_db.close();
    m_db = db::Database::open(mainPath());  // as the next connection reads it
    EXPECT_EQ(m_db.tableDef("POSTO").field("PREZZO")->type, db::FieldType::Double);
    EXPECT_EQ(catalogue("POSTO"), shape);
}

}  // namespace
}  // namespace ordivo::schema
