// A server archive: the engine's numbers for the server's errors, a failed statement inside a
// transaction, the stored values a second client reads, sessions and exclusive opening.
#include "platform/db/internal/pg/PgConnection.h"

#include "../DatabaseTest.h"

#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace ordivo::db::test {
namespace {

class PgArchiveTest : public DatabaseTest {
protected:
    Backend backend() const override { return Backend::Postgres; }
    void SetUp() override {
        DatabaseTest::SetUp();
        makeClients();
        TableDef def;
        def.name = "MISURE";
        Field qta = typedField("QTA", FieldType::Byte);
        Field code = textField("CODICE", 4);
        code.required = true;
        def.fields = {code, qta};
        m_db.createTable(def);
    }

public:
    // The first column of the first row as another client of the server reads it.
    QString raw(const char* sql) const {
        PGconn* conn = PQconnectdb(location().toUtf8().constData());
        PGresult* r = PQexec(conn, sql);
        const QString value = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0
                                  ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                                  : QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        PQfinish(conn);
        return value;
    }
};

struct ErrorCase {
    const char* id;
    const char* sql;
    int number;
};

const ErrorCase kErrors[] = {
    {"duplicate_ignores_case", "INSERT INTO CLIENTI (CODICE) VALUES ('a1')", err::DuplicateKey},
    {"text_too_long", "INSERT INTO CLIENTI (CODICE) VALUES ('123456789')", err::FieldTooSmall},
    {"required_missing", "INSERT INTO MISURE (QTA) VALUES (1)", err::FieldRequired},
    {"byte_out_of_range", "INSERT INTO MISURE (CODICE, QTA) VALUES ('X', 300)",
     err::NumericOverflow},
    {"no_such_table", "DELETE FROM NESSUNA", err::NoSuchTable},
};

class PgErrorTest : public PgArchiveTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(PgErrorTest, ServerFailureGivesTheEngineNumber) {
    addClient("A1", "Rossi");
    EXPECT_EQ(errorOf([&] { m_db.execute(GetParam().sql, ExecuteMode::FailOnError); }),
              GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Server, PgErrorTest, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.id); });

// On SQLite a failed statement leaves the transaction open for the rest of the work; the
// server would spoil the whole transaction unless the statement's own work alone is undone.
TEST_F(PgArchiveTest, FailedStatementLeavesTheTransactionUsable) {
    m_db.beginTrans();
    addClient("A1", "Rossi");
    EXPECT_EQ(errorOf([&] { addClient("a1", "again"); }), err::DuplicateKey);
    addClient("B2", "Bianchi");
    m_db.commitTrans();
    EXPECT_EQ(raw("SELECT string_agg(\"codice\", ',' ORDER BY \"codice\") FROM main.\"clienti\""),
              "A1,B2");

    m_db.beginTrans();
    m_db.beginTrans();
    addClient("C3", "Verdi");
    m_db.commitTrans();
    m_db.rollback();
    EXPECT_EQ(raw("SELECT count(*) FROM main.\"clienti\""), "2");
}

// What another client finds stored: the one mapping of both engines, under folded names.
TEST_F(PgArchiveTest, StoredValuesFollowTheMapping) {
    Recordset rs = m_db.openRecordset("CLIENTI");
    rs.addNew();
    rs.setValue("CODICE", "A1");
    rs.setValue("FIDO", 1.23456);
    rs.setValue("SCONTO", 0.1);
    rs.setValue("ATTIVO", true);
    rs.setValue("DATAINS", QDate(2026, 12, 18));
    rs.update();
    rs.addNew();
    rs.setValue("CODICE", "B2");
    rs.setValue("ID", 10);
    rs.update();
    rs.addNew();
    rs.setValue("CODICE", "C3");
    rs.update();
    EXPECT_EQ(raw("SELECT \"fido\" FROM main.\"clienti\" WHERE \"codice\" = 'A1'"), "1.2346");
    EXPECT_EQ(raw("SELECT \"sconto\" = 0.1::real FROM main.\"clienti\" WHERE \"codice\" = 'A1'"),
              "t");
    EXPECT_EQ(raw("SELECT \"attivo\" FROM main.\"clienti\" WHERE \"codice\" = 'A1'"), "-1");
    EXPECT_EQ(raw("SELECT \"attivo\" FROM main.\"clienti\" WHERE \"codice\" = 'B2'"), "0");
    EXPECT_EQ(raw("SELECT \"datains\" FROM main.\"clienti\" WHERE \"codice\" = 'A1'"), "46374");
    EXPECT_EQ(raw("SELECT string_agg(\"id\"::text, ',' ORDER BY \"codice\") "
                  "FROM main.\"clienti\""), "1,10,11");
    // the row identity never shows among the fields
    EXPECT_EQ(m_db.tableDef("CLIENTI").fields.size(), 8u);
    EXPECT_EQ(m_db.openRecordset("CLIENTI").fieldCount(), 8);
}

// Another program's plain statements, which the layer never sees, still store Currency,
// Single and Yes/No values as their types hold them, and leave a value that does alone.
struct KeptCase {
    const char* id;
    const char* sql;
    const char* stored;  // FIDO|SCONTO|ATTIVO
};

const KeptCase kKept[] = {
    {"inserted", "INSERT INTO main.clienti (codice, fido, sconto, attivo) "
                 "VALUES ('K', 1.23456, 0.1, 5)", "1.2346|0.10000000149011612|-1"},
    {"nulls", "INSERT INTO main.clienti (codice, fido, attivo) VALUES ('K', 2, NULL)",
     "2|Null|0"},
    {"already_kept", "INSERT INTO main.clienti (codice, fido, sconto, attivo) "
                     "VALUES ('K', 1.25, 0.5, -1)", "1.25|0.5|-1"},
    {"changed", "INSERT INTO main.clienti (codice, fido, sconto, attivo) "
                "VALUES ('K', 1, 0.5, 0); UPDATE main.clienti SET fido = 3.14159, attivo = 1",
     "3.1416|0.5|-1"},
    {"changed_apart", "INSERT INTO main.clienti (codice, fido, sconto, attivo) "
                      "VALUES ('K', 1.23456, 0.5, 0); UPDATE main.clienti SET ragsoc = 'x'; "
                      "UPDATE main.clienti SET sconto = 0.1",
     "1.2346|0.10000000149011612|0"},
};

class PgKeptTest : public PgArchiveTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(PgKeptTest, ValuesWrittenPastTheLayerAreKept) {
    EXPECT_EQ(raw(GetParam().sql), "");
    EXPECT_EQ(raw("SELECT concat_ws('|', fido, coalesce(sconto::text, 'Null'), attivo) "
                  "FROM main.clienti"), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Server, PgKeptTest, ::testing::ValuesIn(kKept),
                         [](const auto& info) { return std::string(info.param.id); });

// Names are folded (and shortened past the server's limit) the same way by the table builder
// and by a translated statement, so any spelling meets; callers see the names as Jet wrote them.
TEST_F(PgArchiveTest, TranslatedStatementsMeetTheFoldedNames) {
    const QString table = "Movimenti_" + QString("Magazzino").repeated(7);
    const QString field = "Quantita_" + QString("Residua").repeated(8);
    TableDef def;
    def.name = table;
    def.fields = {textField("Codice", 8), typedField(field, FieldType::Long)};
    def.indexes = {Index{"PerCodice", {{"Codice", false}}, false, true, false, false}};
    m_db.createTable(def);
    addClient("A1", "Rossi");
    m_db.execute(QString("INSERT INTO [%1] (CODICE, [%2]) VALUES ('x1', 7)")
                     .arg(table.toUpper(), field.toUpper()), ExecuteMode::FailOnError);

    Recordset rs = m_db.openRecordset(
        QString("SELECT m.[%1] AS Valore, c.RagSoc, Left(c.ragsoc, 2) AS Inizio FROM [%2] AS m, "
                "clienti AS c WHERE m.codice = 'X1'").arg(field.toLower(), table.toLower()));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("Valore").toInt(), 7);
    EXPECT_EQ(rs.field(0).name, "Valore");
    EXPECT_EQ(rs.field(1).name, "RAGSOC");  // a field keeps its table's spelling
    EXPECT_EQ(rs.value("Inizio").toString(), "Ro");
    // the physical names: folded, the long ones shortened to the server's 63 bytes
    EXPECT_EQ(raw("SELECT count(*) FROM pg_class WHERE relname IN ('clienti', 'clienti__clicod')"),
              "2");
    EXPECT_EQ(raw("SELECT max(length(relname)) FROM pg_class WHERE relname LIKE 'movimenti_%'"),
              "63");
    EXPECT_EQ(errorOf([&] {
        m_db.execute(QString("INSERT INTO [%1] (Codice) VALUES ('X1')").arg(table),
                     ExecuteMode::FailOnError);
    }), err::DuplicateKey);
}

TEST_F(PgArchiveTest, SessionsAreNamedAndExclusiveOpeningKeepsOthersOut) {
    EXPECT_EQ(errorOf([&] { Database::open(location(), OpenOptions{true, false}); }),
              err::FileInUse);
    {
        internal::PgConnection other(location(), false, false, false);
        EXPECT_EQ(other.otherSessions(), QStringList{internal::PgConnection::applicationName()});
        m_db.close();
        EXPECT_TRUE(other.otherSessions().isEmpty());
    }
    EXPECT_FALSE(Database::isInUse(location()));
    Database shared = Database::open(location());
    EXPECT_TRUE(Database::isInUse(location()));
    EXPECT_FALSE(Database::deleteLockFile(location()));
    shared.close();
    Database exclusive = Database::open(location(), OpenOptions{true, false});
    EXPECT_EQ(errorOf([&] { Database::open(location()); }), err::FileInUse);
    EXPECT_TRUE(Database::isInUse(location()));
}

// Sessions opening the archive at the same moment must not both replace the schema-change
// function (the server refuses one of them), so a current one is left as it stands; one of
// another form is still brought up to date.
TEST_F(PgArchiveTest, OpeningReplacesTheSchemaFunctionOnlyWhenItDiffers) {
    const char* const kRowVersion =
        "SELECT xmin::text || ' ' || md5(prosrc) FROM pg_proc WHERE "
        "pronamespace = 'main'::regnamespace AND proname = '_ordivo_schema_changed'";
    const QString before = raw(kRowVersion);
    Database again = Database::open(location());
    again.close();
    EXPECT_EQ(raw(kRowVersion), before);

    ASSERT_EQ(raw("CREATE OR REPLACE FUNCTION main._ordivo_schema_changed() RETURNS trigger "
                  "LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$"),
              "");
    const QString outdated = raw(kRowVersion);
    Database current = Database::open(location());
    current.close();
    EXPECT_NE(raw(kRowVersion), outdated);
    EXPECT_EQ(raw(kRowVersion).section(' ', 1), before.section(' ', 1));
}

// A text runs unprepared the first time and prepared from then on; a query described before it
// runs is run then, and again when a value is bound afterwards: the rows are the same each way.
TEST_F(PgArchiveTest, StatementsGiveTheirRowsHoweverTheyRun) {
    addClient("A1", "Alfa");
    addClient("B2", "Beta");
    internal::PgConnection conn(location(), false, false, false);
    const auto byCode = conn.prepare("SELECT ragsoc FROM main.clienti WHERE codice = $1");
    QStringList names;
    for (const char* code : {"a1", "B2", "A1", "zz"}) {
        byCode->reset();
        byCode->bind(1, QString(code));
        names << (byCode->step() ? byCode->column(0).toString() : "-");
    }
    EXPECT_EQ(names, QStringList({"Alfa", "Beta", "Alfa", "-"}));

    const auto described = conn.prepare("SELECT codice, ragsoc FROM main.clienti WHERE codice = $1");
    described->bind(1, QString("A1"));
    EXPECT_EQ(described->columnCount(), 2);
    EXPECT_EQ(described->columnName(1), "ragsoc");
    described->bind(1, QString("B2"));
    ASSERT_TRUE(described->step());
    EXPECT_EQ(described->column(1).toString(), "Beta");

    // A mark inside a string is text, not a parameter.
    const auto quoted = conn.prepare("SELECT '$2' || codice FROM main.clienti WHERE codice = $1");
    EXPECT_EQ(quoted->parameterCount(), 1);
    quoted->bind(1, QString("A1"));
    ASSERT_TRUE(quoted->step());
    EXPECT_EQ(quoted->column(0).toString(), "$2A1");

    const auto wrong = conn.prepare("SELECT nessuno FROM main.clienti");
    EXPECT_THROW(wrong->step(), Error);
}

// Another workstation's schema change reaches this one by the server's notification, without
// this one asking for the version before each statement; a transaction of this one learns of it
// once it has ended.
TEST_F(PgArchiveTest, SchemaChangedByAnotherWorkstationIsSeen) {
    addClient("A", "Alfa");
    const auto fields = [&] { return m_db.openRecordset("SELECT * FROM CLIENTI").fieldCount(); };
    ASSERT_EQ(fields(), 8);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {  // another process: nothing of this one's connections is touched
        int code = 1;
        try {
            Database other = Database::open(location());
            other.addField("CLIENTI", textField("SCONTOTESTO", 30));
            other.close();
            code = 0;
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The notification travels on its own: it is there a moment after the change.
    for (int tries = 0; tries < 200 && fields() == 8; ++tries) QThread::msleep(25);
    EXPECT_EQ(fields(), 9);
    Recordset rs = m_db.openRecordset("CLIENTI");
    rs.edit();
    rs.setValue("SCONTOTESTO", "10+5");
    rs.update();
    EXPECT_EQ(raw("SELECT scontotesto FROM main.clienti"), "10+5");
}

// Compaction of a server archive happens where it stands: rows and counters stay, and the
// planner's figures are gathered afresh.
TEST_F(PgArchiveTest, CompactionVacuumsInPlace) {
    addClient("A", "Alfa");
    addClient("B", "Beta");
    m_db.execute("DELETE FROM CLIENTI WHERE CODICE = 'A'");
    m_db.close();
    Database::compact(location(), QString());
    EXPECT_NE(raw("SELECT coalesce(last_vacuum::text, 'mai') FROM pg_stat_user_tables "
                  "WHERE relname = 'clienti'"), "mai");
    EXPECT_NE(raw("SELECT coalesce(last_analyze::text, 'mai') FROM pg_stat_user_tables "
                  "WHERE relname = 'clienti'"), "mai");
    m_db = Database::open(location());
    addClient("C", "Gamma");  // the counter came along: 3, not 2 again
    Recordset rs = m_db.openRecordset("SELECT CODICE, ID FROM CLIENTI ORDER BY CODICE");
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) rows << rs.value(0).toString() + "|" + rs.value(1).toString();
    EXPECT_EQ(rows, QStringList({"B|2", "C|3"}));
}

// A second workstation's transaction begins only when the first one's has ended, so what the
// first read and checked inside its transaction still holds when it writes.
TEST_F(PgArchiveTest, TransactionsOfTwoWorkstationsFollowOneAnother) {
    Database other = Database::open(location());
    m_db.beginTrans();
    std::atomic<bool> firstEnded{false};
    bool secondSawFirstEnded = false;
    std::thread second([&] {
        other.beginTrans();
        secondSawFirstEnded = firstEnded.load();
        other.commitTrans();
    });
    // wait until the server shows the second transaction waiting for the first
    QString waiting;
    for (int i = 0; i < 3000 && waiting != "1"; ++i) {
        waiting = raw("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted");
        if (waiting != "1") QThread::msleep(10);
    }
    EXPECT_EQ(waiting, "1");
    firstEnded = true;
    m_db.commitTrans();
    second.join();
    EXPECT_TRUE(secondSawFirstEnded);
}

// What the server holds of the tables' rules: their CHECKs, triggers (" when" for one with a
// condition) and row functions.
QString ruleForm(const PgArchiveTest&);

// An archive made before the row function checked the text rules: text and Integer/Long range
// CHECKs, and a kept-value trigger with a condition. Opened for writing it gets the current
// form, every table or none, once; the rules refuse what they refused before throughout.
TEST_F(PgArchiveTest, EarlierRuleFormIsUpgradedWhollyAndOnce) {
    const char* const earlierForm =
        "ALTER TABLE main.clienti ADD CONSTRAINT \"codice:len\" CHECK (char_length(codice) <= 8), "
        "ADD CONSTRAINT \"ragsoc:len\" CHECK (char_length(ragsoc) <= 40), "
        "ADD CONSTRAINT \"id:range\" CHECK (id BETWEEN -2147483648 AND 2147483647); "
        "CREATE OR REPLACE FUNCTION main.clienti__keep() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN NEW.fido := round(NEW.fido::numeric, 4)::float8; "
        "NEW.attivo := CASE WHEN NEW.attivo IS NULL OR NEW.attivo = 0 THEN 0 ELSE -1 END; "
        "RETURN NEW; END $$; "
        "CREATE OR REPLACE TRIGGER clienti__keep BEFORE INSERT ON main.clienti FOR EACH ROW "
        "WHEN (NEW.fido IS DISTINCT FROM round(NEW.fido::numeric, 4)::float8 OR NEW.attivo IS "
        "NULL) EXECUTE FUNCTION main.clienti__keep(); "
        "ALTER TABLE main.misure ADD CONSTRAINT \"codice:len\" CHECK (char_length(codice) <= 4); "
        "DROP TRIGGER misure__keep ON main.misure; "
        "DROP TRIGGER misure__keep_update ON main.misure; DROP FUNCTION main.misure__keep()";
    const auto refusals = [&] {
        QList<int> errors;
        for (const char* sql : {"INSERT INTO CLIENTI (CODICE) VALUES ('123456789')",
                                "INSERT INTO MISURE (CODICE) VALUES ('12345')",
                                "INSERT INTO MISURE (CODICE, QTA) VALUES ('X', 300)"})
            errors << errorOf([&] { m_db.execute(sql, ExecuteMode::FailOnError); });
        errors << errorOf([&] { addClient("ok", "Rossi"); });
        m_db.execute("DELETE FROM CLIENTI", ExecuteMode::FailOnError);
        return errors;
    };
    const QList<int> expected{err::FieldTooSmall, err::FieldTooSmall, err::NumericOverflow, 0};
    const QString current = ruleForm(*this);
    m_db.close();
    ASSERT_EQ(raw(earlierForm), "");
    // The second table's function cannot be made: the first table keeps its earlier form too.
    ASSERT_EQ(raw("CREATE FUNCTION main.misure__keep() RETURNS integer LANGUAGE sql AS "
                  "'SELECT 1'"), "");
    const QString earlier = ruleForm(*this);
    ASSERT_NE(earlier, current);
    m_db = Database::open(location());
    EXPECT_EQ(ruleForm(*this), earlier);
    EXPECT_EQ(refusals(), expected);
    m_db.close();

    ASSERT_EQ(raw("DROP FUNCTION main.misure__keep()"), "");
    m_db = Database::open(location());
    EXPECT_EQ(ruleForm(*this), current);
    EXPECT_EQ(refusals(), expected);
    // past the layer too: the rule lives in the row function now
    EXPECT_NE(raw("INSERT INTO main.clienti (codice) VALUES ('123456789')"), "");
    reopen();
    EXPECT_EQ(ruleForm(*this), current);
}

QString ruleForm(const PgArchiveTest& test) {
    return test.raw(
        "SELECT string_agg(x, '; ' ORDER BY x) FROM ("
        "SELECT c.relname || ' ' || k.conname AS x FROM pg_constraint k JOIN pg_class c ON "
        "c.oid = k.conrelid WHERE c.relnamespace = 'main'::regnamespace AND k.contype = 'c' "
        "UNION ALL SELECT t.tgname || CASE WHEN t.tgqual IS NULL THEN '' ELSE ' when' END FROM "
        "pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid WHERE c.relnamespace = "
        "'main'::regnamespace AND NOT t.tgisinternal "
        "UNION ALL SELECT p.proname || ' ' || md5(p.prosrc) FROM pg_proc p WHERE "
        "p.pronamespace = 'main'::regnamespace AND p.proname LIKE '%keep%') AS form");
}

// The password comes from the provider, never from the location, and is never shown.
TEST_F(PgArchiveTest, RefusedConnectionGivesItsNumberWithoutThePassword) {
    QStringList asked;
    setServerPasswordProvider([&](const QString& location) {
        asked << location;
        return QStringLiteral("s3cret-word");
    });
    const QString nowhere = "postgresql://ordivo_test@/nessuno?host=" + m_dir.path();
    QString message;
    try {
        Database::open(nowhere);
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::ConnectionFailed);
        message = QString::fromUtf8(e.what());
    }
    setServerPasswordProvider({});
    EXPECT_EQ(asked, QStringList{nowhere});
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(message.contains("s3cret-word"));
}

}  // namespace
}  // namespace ordivo::db::test
