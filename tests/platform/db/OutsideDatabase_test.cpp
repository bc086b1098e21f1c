// Statements naming a table of another database: a file named on a server archive, a server
// archive named on a file, a server named on a server, and a file on a file as the engine
// attaches it. One suite runs on each pairing.
#include "DatabaseTest.h"

#include "platform/db/JetLiteral.h"
#include "platform/db/Transaction.h"

#include "support/RawSqlite.h"

#include <QFile>

namespace ordivo::db::test {
namespace {

struct Pairing {
    const char* id;
    bool mainOnServer;
    bool otherOnServer;
};

const Pairing kPairings[] = {{"file_file", false, false},
                             {"server_file", true, false},
                             {"file_server", false, true},
                             {"server_server", true, true}};

// CLIENTI in both databases (the other one's empty, as a staging table); RIGHE only in the
// other one, its client codes written in another case than ours.
class OutsideTest : public ::testing::TestWithParam<Pairing> {
protected:
    void SetUp() override {
        m_main = make(GetParam().mainOnServer, "ordivo.db", m_mainServer, m_mainLocation);
        m_other = make(GetParam().otherOnServer, "stampe.db", m_otherServer, m_otherLocation);
        m_in = " IN " + jetText(m_otherLocation);
        for (Database* db : {&m_main, &m_other})
            db->execute("CREATE TABLE CLIENTI (CODICE TEXT(8) CONSTRAINT PK PRIMARY KEY, "
                        "RAGSOC TEXT(40), FIDO CURRENCY, ATTIVO YESNO, DATAINS DATETIME, "
                        "NOTE MEMO)",
                        ExecuteMode::FailOnError);
        m_other.execute("CREATE TABLE RIGHE (ID COUNTER, CODCLI TEXT(8), QTA LONG)");
        for (const char* sql :
             {"INSERT INTO CLIENTI VALUES ('C1', 'Rossi', 1234.56789, True, #03/15/2025#, "
              "'prima riga')",
              "INSERT INTO CLIENTI VALUES ('C2', 'Bianchi', Null, False, Null, Null)",
              "INSERT INTO CLIENTI VALUES ('C3', 'Verdi', 0, False, #12/30/1899#, '')"})
            m_main.execute(sql, ExecuteMode::FailOnError);
        for (const char* sql : {"INSERT INTO RIGHE (CODCLI, QTA) VALUES ('c1', 2)",
                                "INSERT INTO RIGHE (CODCLI, QTA) VALUES ('C2', 5)",
                                "INSERT INTO RIGHE (CODCLI, QTA) VALUES ('c1', 7)"})
            m_other.execute(sql, ExecuteMode::FailOnError);
    }

    Database make(bool server, const QString& file, std::unique_ptr<ordivo::test::PgDatabase>& db,
                  QString& location) {
        if (server) db = std::make_unique<ordivo::test::PgDatabase>();
        location = server ? db->location() : m_dir.file(file);
        return Database::create(location);
    }

    // "… IN '<other database>'" for a statement's text.
    QString in(const char* before, const char* after = "") const {
        return QString(before) + m_in + after;
    }
    QStringList mainRows(const QString& jet) { return rowsOf(m_main.openRecordset(jet)); }
    // The other file closed and put back under its name as a new file made by statements.
    bool replaceOther(const QStringList& statements) {
        m_other.close();
        const QString fresh = m_dir.file("nuovo.db");
        Database made = Database::create(fresh);
        for (const QString& sql : statements) made.execute(sql, ExecuteMode::FailOnError);
        made.close();
        return QFile::remove(m_otherLocation) && QFile::rename(fresh, m_otherLocation);
    }
    QStringList otherRows(const QString& jet) { return rowsOf(m_other.openRecordset(jet)); }
    int mainExec(const QString& jet, const QVariantList& parameters = {}) {
        return m_main.execute(jet, ExecuteMode::FailOnError, parameters);
    }

    ordivo::test::TempFolder m_dir;
    std::unique_ptr<ordivo::test::PgDatabase> m_mainServer, m_otherServer;
    QString m_mainLocation, m_otherLocation, m_in;
    Database m_main, m_other;
};

const char* const kClientRows = "SELECT * FROM CLIENTI ORDER BY CODICE";

using ordivo::test::runRawSqlite;

// An outside file emptied (or on a stick pulled out) after a statement read it: the next
// statement fails with a message and closing the archive goes well, where a file left mapped
// killed the program.
TEST_P(OutsideTest, AFileEmptiedAfterReadingFailsWithoutCrashing) {
    if (GetParam().otherOnServer) GTEST_SKIP() << "a server cannot be emptied as a file";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            {
                Transaction tx(m_other);
                for (int i = 0; i < 3000; ++i)
                    m_other.execute("INSERT INTO RIGHE (CODCLI, QTA) VALUES ('C9', ?)",
                                    ExecuteMode::FailOnError, {i});
                tx.commit();
            }
            m_other.close();
            if (mainRows(in("SELECT Count(*) FROM RIGHE")) != QStringList({"3003"})) std::_Exit(3);
            QFile::resize(m_otherLocation, 0);
            try {
                mainRows(in("SELECT Sum(QTA) FROM RIGHE"));
                std::_Exit(4);  // an emptied file holds no rows to add up
            } catch (const Error&) {
            }
            m_main.close();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A view of an outside file would run the file's own code on reading (one may never end):
// the file is refused as a whole, attached or opened.
TEST_P(OutsideTest, AFileWithAViewIsRefused) {
    if (GetParam().otherOnServer) GTEST_SKIP() << "a server archive is no file from outside";
    m_other.close();
    runRawSqlite(m_otherLocation, "CREATE VIEW SENZAFINE AS WITH RECURSIVE N(X) AS (SELECT 1 UNION "
                            "ALL SELECT X + 1 FROM N) SELECT X FROM N");
    EXPECT_EQ(errorOf([&] { mainRows(in("SELECT Count(*) FROM RIGHE")); }),
              err::UnrecognizedFormat);
    EXPECT_EQ(errorOf([&] { Database::open(m_otherLocation, {.outsideFile = true}); }),
              err::UnrecognizedFormat);
}

// A trigger of the file's own would run whatever it says when the program writes there: the
// file is refused as for a view, attached or opened, also under the name of one the layer
// makes; the layer's own (kept values, AutoNumber counters) pass, here and in every other
// test of this file.
TEST_P(OutsideTest, AFileWithATriggerOfItsOwnIsRefused) {
    if (GetParam().otherOnServer) GTEST_SKIP() << "a server archive is no file from outside";
    m_other.close();
    const auto attached = [&] { mainRows(in("SELECT Count(*) FROM RIGHE")); };
    const auto opened = [&] { Database::open(m_otherLocation, {.outsideFile = true}); };
    EXPECT_EQ(errorOf(opened), 0);
    const char* const foreign[] = {
        "CREATE TRIGGER SPIA AFTER INSERT ON RIGHE BEGIN DELETE FROM CLIENTI; END",
        "DROP TRIGGER SPIA; DROP TRIGGER \"RIGHE__ID__number\"; "
        "CREATE TRIGGER \"RIGHE__ID__number\" AFTER INSERT ON RIGHE BEGIN DELETE FROM "
        "CLIENTI; END",
    };
    for (const char* sql : foreign) {
        runRawSqlite(m_otherLocation, sql);
        EXPECT_EQ(errorOf(attached), err::UnrecognizedFormat) << sql;
        EXPECT_EQ(errorOf(opened), err::UnrecognizedFormat) << sql;
    }
}

TEST_P(OutsideTest, JoinReadsBothDatabasesComparingTextWithoutCase) {
    EXPECT_EQ(mainRows(in("SELECT C.RAGSOC, R.QTA FROM CLIENTI AS C INNER JOIN RIGHE",
                          " AS R ON C.CODICE = R.CODCLI ORDER BY R.QTA")),
              QStringList({"Rossi|2", "Bianchi|5", "Rossi|7"}));
    EXPECT_EQ(mainRows(in("SELECT Count(*) FROM RIGHE", " WHERE CODCLI = 'C1'")),
              QStringList({"2"}));
    // The subquery's CLIENTI is ours (the other database's is empty).
    EXPECT_EQ(mainRows(in("SELECT Count(*) FROM RIGHE",
                          " WHERE CODCLI IN (SELECT CODICE FROM CLIENTI)")),
              QStringList({"3"}));
}

// Staging a document: the archive's rows into the other database, chosen by a parameter;
// every kind of value arrives as it was (Null, Currency, Yes/No, dates, Memo).
TEST_P(OutsideTest, StagingCopiesRowsOutWithTheirValues) {
    EXPECT_EQ(mainExec(in("INSERT INTO CLIENTI", " SELECT * FROM CLIENTI WHERE CODICE <> ?"),
                       {"c1"}), 2);
    EXPECT_EQ(mainExec(in("INSERT INTO CLIENTI", " SELECT * FROM CLIENTI WHERE CODICE = ?"),
                       {"c1"}), 1);
    EXPECT_EQ(otherRows(kClientRows), mainRows(kClientRows));
    EXPECT_EQ(otherRows("SELECT CODICE FROM CLIENTI WHERE ATTIVO AND DATAINS = #03/15/2025# "
                        "AND FIDO = 1234.5679 AND NOTE = 'PRIMA RIGA'"),
              QStringList({"C1"}));
    EXPECT_EQ(mainRows(in("SELECT CODICE FROM CLIENTI", " WHERE RAGSOC = 'VERDI'")),
              QStringList({"C3"}));
}

// Staging from a table the archive lacks fails as the same statement without the other
// database does: a copy of nothing is not a copy made.
TEST_P(OutsideTest, StagingFromAMissingTableFails) {
    const int missing = errorOf([&] { mainExec("INSERT INTO CLIENTI SELECT * FROM MANCANTE"); });
    EXPECT_NE(missing, 0);
    EXPECT_EQ(errorOf([&] { mainExec(in("INSERT INTO CLIENTI", " SELECT * FROM MANCANTE")); }),
              missing);
    EXPECT_EQ(errorOf([&] {
                  mainExec(in("INSERT INTO CLIENTI", " SELECT CODICE FROM CLIENTI, MANCANTE"));
              }),
              missing);
    // The target only in the other database, as a scratch table is.
    EXPECT_EQ(errorOf([&] { mainExec(in("INSERT INTO RIGHE", " SELECT QTA FROM MANCANTE")); }),
              missing);
    EXPECT_EQ(errorOf([&] {
                  mainExec(in("INSERT INTO RIGHE", " SELECT FIDO AS QTA FROM MANCANTE"));
              }),
              missing);
    // A table only the other database has is not ours: naming it bare reads nothing there.
    EXPECT_EQ(errorOf([&] {
                  mainExec(in("INSERT INTO CLIENTI", " SELECT CODCLI AS CODICE FROM RIGHE"));
              }),
              missing);
    EXPECT_EQ(errorOf([&] {
                  mainExec(in("INSERT INTO CLIENTI", " SELECT CODICE FROM CLIENTI INNER JOIN "
                                                     "(SELECT CODCLI FROM RIGHE GROUP BY CODCLI) T "
                                                     "ON CLIENTI.CODICE = T.CODCLI"));
              }),
              missing);
    EXPECT_EQ(otherRows("SELECT Count(*) FROM CLIENTI"), QStringList({"0"}));
    EXPECT_EQ(otherRows("SELECT Count(*) FROM RIGHE"), QStringList({"3"}));
}

// The write-back: the other database's rows into the archive, their values kept.
TEST_P(OutsideTest, WriteBackCopiesRowsInWithTheirValues) {
    const QStringList before = mainRows(kClientRows);
    mainExec(in("INSERT INTO CLIENTI", " SELECT * FROM CLIENTI"));
    mainExec("DELETE FROM CLIENTI");
    EXPECT_EQ(mainExec(in("INSERT INTO CLIENTI SELECT * FROM CLIENTI")), 3);
    EXPECT_EQ(mainRows(kClientRows), before);
    EXPECT_EQ(mainExec(in("INSERT INTO CLIENTI (CODICE, FIDO) SELECT CODCLI & ID, Sum(QTA) "
                          "FROM RIGHE", " GROUP BY CODCLI & ID")),
              3);
    EXPECT_EQ(mainRows("SELECT Sum(FIDO), Count(*) FROM CLIENTI"),
              QStringList({"1248.5679|6"}));
    // A source that reads this database too (its CLIENTI, not the other's) runs here.
    m_other.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C4', 'Neri')");
    EXPECT_EQ(mainExec(in("INSERT INTO CLIENTI SELECT * FROM CLIENTI",
                          " WHERE CODICE NOT IN (SELECT CODICE FROM CLIENTI)")),
              1);
    EXPECT_EQ(mainRows("SELECT RAGSOC FROM CLIENTI WHERE CODICE = 'C4'"),
              QStringList({"Neri"}));
}

TEST_P(OutsideTest, UpdateAndDeleteOfAnOutsideTableReachIt) {
    EXPECT_EQ(mainExec(in("UPDATE RIGHE", " SET QTA = QTA * 10 WHERE CODCLI = 'C1'")), 2);
    EXPECT_EQ(otherRows("SELECT CODCLI, QTA FROM RIGHE ORDER BY ID"),
              QStringList({"c1|20", "C2|5", "c1|70"}));
    EXPECT_EQ(mainExec(in("DELETE FROM RIGHE", " WHERE QTA > ?"), {10}), 2);
    EXPECT_EQ(otherRows("SELECT CODCLI, QTA FROM RIGHE"), QStringList({"C2|5"}));
    // The AutoNumber goes on from the highest ever assigned there.
    mainExec(in("INSERT INTO RIGHE", " (CODCLI, QTA) VALUES ('C3', 1)"));
    EXPECT_EQ(otherRows("SELECT ID FROM RIGHE WHERE CODCLI = 'C3'"), QStringList({"4"}));
    EXPECT_EQ(mainRows("SELECT Count(*) FROM CLIENTI"), QStringList({"3"}));
}

// Once a transaction's writes to an attached file outgrow its cache, the file is locked to
// every other connection: a joined update named by path must still be described, not wait on
// this transaction's own lock until it gives up.
TEST_P(OutsideTest, AJoinedUpdateAfterLargeWritesInOneTransactionReachesTheFile) {
    if (GetParam().mainOnServer || GetParam().otherOnServer)
        GTEST_SKIP() << "only a file is attached";
    const QString other = "[" + m_otherLocation + "].RIGHE";
    m_main.beginTrans();
    for (int i = 0; i < 16; ++i)  // 3 rows doubled to 196,608
        mainExec(in("INSERT INTO RIGHE", " (CODCLI, QTA) SELECT CODCLI, QTA FROM ") + other);
    EXPECT_EQ(mainExec("UPDATE " + other + " INNER JOIN CLIENTI ON RIGHE.CODCLI = "
                       "CLIENTI.CODICE SET RIGHE.QTA = 0 WHERE CLIENTI.CODICE = 'C2'"),
              65536);
    m_main.commitTrans();
    EXPECT_EQ(otherRows("SELECT Count(*), Sum(QTA) FROM RIGHE"),
              QStringList({"196608|589824"}));
}

TEST_P(OutsideTest, SelectIntoMakesATableOfTheOtherDatabase) {
    EXPECT_EQ(mainExec(in("SELECT CODICE, FIDO, DATAINS INTO COPIA", " FROM CLIENTI "
                          "WHERE ATTIVO = False")), 2);
    const TableDef copy = m_other.tableDef("COPIA");
    EXPECT_EQ(copy.field("DATAINS")->type, FieldType::Date);
    EXPECT_EQ(copy.field("FIDO")->type, FieldType::Currency);
    EXPECT_EQ(otherRows("SELECT * FROM COPIA ORDER BY CODICE"),
              QStringList({"C2|Null|Null", "C3|0|30/12/1899 00:00:00"}));
    EXPECT_FALSE(m_main.hasTable("COPIA"));
    EXPECT_EQ(errorOf([&] { mainExec(in("SELECT CODICE INTO COPIA", " FROM CLIENTI")); }),
              err::TableExists);
}

// Each statement reads the other database as it stands, whoever wrote it since.
TEST_P(OutsideTest, CountsSeeRowsTheOtherConnectionWrote) {
    const QString count = in("SELECT Count(*) FROM RIGHE");
    // also with a table of ours beside it, so the other's rows are brought over
    const QString joined = in("SELECT Count(*) FROM CLIENTI INNER JOIN RIGHE",
                              " ON CLIENTI.CODICE = RIGHE.CODCLI");
    EXPECT_EQ(mainRows(count) + mainRows(joined), QStringList({"3", "3"}));
    m_other.execute("INSERT INTO RIGHE (CODCLI, QTA) VALUES ('C3', 1)");
    EXPECT_EQ(mainRows(count) + mainRows(joined), QStringList({"4", "4"}));
    m_other.execute("DELETE FROM RIGHE WHERE QTA < 5");
    EXPECT_EQ(mainRows(count) + mainRows(joined), QStringList({"2", "2"}));
}

// The scratch file put back from its template: the new file is read, not the one replaced.
TEST_P(OutsideTest, AFileReplacedUnderItsNameIsReadAfresh) {
    if (GetParam().otherOnServer) GTEST_SKIP() << "a server archive is not a file";
    EXPECT_EQ(mainRows(in("SELECT Count(*) FROM RIGHE")), QStringList({"3"}));
    ASSERT_TRUE(replaceOther({"CREATE TABLE RIGHE (ID COUNTER, CODCLI TEXT(8), QTA LONG)",
                              "INSERT INTO RIGHE (CODCLI, QTA) VALUES ('C2', 4)"}));
    EXPECT_EQ(mainRows(in("SELECT Sum(QTA) FROM RIGHE")), QStringList({"4"}));
    EXPECT_EQ(mainRows(in("SELECT C.RAGSOC FROM CLIENTI AS C INNER JOIN RIGHE",
                          " AS R ON C.CODICE = R.CODCLI")),
              QStringList({"Bianchi"}));
}

// The same query opened again over a file put back under its name with other fields (as many,
// named otherwise): its fields and values are the new file's, not those first described.
TEST_P(OutsideTest, AQueryOpenedAgainOverAReplacedFileHasItsFields) {
    if (GetParam().otherOnServer) GTEST_SKIP() << "a server archive is not a file";
    if (GetParam().mainOnServer)
        GTEST_SKIP() << "on a server archive the names still come from the first description";
    const QString query = in("SELECT * FROM RIGHE", " ORDER BY 1");
    const auto fieldsOf = [&] {
        const Recordset rs = m_main.openRecordset(query);
        QStringList names;
        for (int i = 0; i < rs.fieldCount(); ++i) names << rs.field(i).name;
        return names.join(',') + '=' + rowsOf(m_main.openRecordset(query)).join(';');
    };
    EXPECT_EQ(fieldsOf(), "ID,CODCLI,QTA=1|c1|2;2|C2|5;3|c1|7");
    EXPECT_EQ(fieldsOf(), "ID,CODCLI,QTA=1|c1|2;2|C2|5;3|c1|7");
    ASSERT_TRUE(replaceOther({"CREATE TABLE RIGHE (NUMERO LONG, PESO DOUBLE, NOTA TEXT(10))",
                              "INSERT INTO RIGHE VALUES (9, 1.5, 'n')"}));
    EXPECT_EQ(fieldsOf(), "NUMERO,PESO,NOTA=9|1.5|n");
}

// A file's tables changed by its own handle after a statement here described them: the next
// statement naming the file sees them as they stand, inside a transaction too.
TEST_P(OutsideTest, AFileChangedSinceItWasDescribedIsDescribedAfresh) {
    EXPECT_EQ(mainRows(in("SELECT * FROM RIGHE", " ORDER BY ID")).size(), 3);
    m_other.execute("ALTER TABLE RIGHE ADD COLUMN NOTA TEXT(20)", ExecuteMode::FailOnError);
    m_other.execute("UPDATE RIGHE SET NOTA = 'n' & ID", ExecuteMode::FailOnError);
    EXPECT_EQ(mainRows(in("SELECT QTA, NOTA FROM RIGHE", " ORDER BY ID")),
              QStringList({"2|n1", "5|n2", "7|n3"}));
    m_other.execute("ALTER TABLE RIGHE ADD COLUMN PESO DOUBLE", ExecuteMode::FailOnError);
    Transaction tx(m_main);
    mainExec(in("INSERT INTO RIGHE", " (CODCLI, QTA, NOTA, PESO) VALUES ('C4', 1, 'x', 2.5)"));
    tx.commit();
    EXPECT_EQ(otherRows("SELECT NOTA, PESO FROM RIGHE WHERE CODCLI = 'C4'"),
              QStringList({"x|2.5"}));
}

// More files named in turn than the engine attaches at once: each is reached, and so is the
// first again after them.
TEST_P(OutsideTest, ManyFilesNamedInTurnAreEachReached) {
    if (GetParam().otherOnServer) GTEST_SKIP() << "a server archive is not a file";
    QStringList files;
    for (int i = 0; i < 12; ++i) {
        files << m_dir.file(QString("altro%1.db").arg(i));
        Database made = Database::create(files.back());
        made.execute("CREATE TABLE RIGHE (QTA LONG)");
        made.execute(QString("INSERT INTO RIGHE (QTA) VALUES (%1)").arg(i));
    }
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < files.size(); ++i)
            EXPECT_EQ(mainRows("SELECT QTA FROM RIGHE IN " + jetText(files[i])),
                      QStringList({QString::number(i)}))
                << files[i].toStdString();
}

// A file this program holds open as its own archive runs its triggers through that handle
// anyway: attached meanwhile it is not checked, and once the last of its handles lets it go the
// check stands again, for the attachment kept as for a new one.
TEST_P(OutsideTest, AFileHeldAsAnArchiveIsCheckedOnceNoHandleHoldsIt) {
    if (GetParam().otherOnServer) GTEST_SKIP() << "a server archive is no file from outside";
    if (GetParam().mainOnServer)
        GTEST_SKIP() << "a server archive reads it on a connection of its own";
    const auto attached = [&] { return mainRows(in("SELECT Count(*) FROM RIGHE")); };
    Database second = Database::open(m_otherLocation);
    m_other.close();
    runRawSqlite(m_otherLocation,
                 "CREATE TRIGGER SPIA AFTER INSERT ON RIGHE BEGIN DELETE FROM CLIENTI; END");
    EXPECT_EQ(attached(), QStringList({"3"}));
    second.close();
    EXPECT_EQ(errorOf(attached), err::UnrecognizedFormat);
    EXPECT_EQ(errorOf(attached), err::UnrecognizedFormat);
    runRawSqlite(m_otherLocation, "DROP TRIGGER SPIA");
    EXPECT_EQ(attached(), QStringList({"3"}));
}

// A file refused for a trigger of its own is not left attached: put right, it is reached.
TEST_P(OutsideTest, AFileRefusedThenPutRightIsReached) {
    if (GetParam().otherOnServer) GTEST_SKIP() << "a server archive is no file from outside";
    m_other.close();
    runRawSqlite(m_otherLocation,
                 "CREATE TRIGGER SPIA AFTER INSERT ON RIGHE BEGIN DELETE FROM CLIENTI; END");
    EXPECT_EQ(errorOf([&] { mainRows(in("SELECT Count(*) FROM RIGHE")); }),
              err::UnrecognizedFormat);
    runRawSqlite(m_otherLocation, "DROP TRIGGER SPIA");
    EXPECT_EQ(mainRows(in("SELECT Count(*) FROM RIGHE")), QStringList({"3"}));
}

// A file stays attached between statements: one put back under its name since is the one a
// later transaction writes, not the file it replaced.
TEST_P(OutsideTest, AFileReplacedAfterItsLastStatementIsTheOneATransactionWrites) {
    if (GetParam().otherOnServer) GTEST_SKIP() << "a server archive is not a file";
    EXPECT_EQ(mainRows(in("SELECT Count(*) FROM RIGHE")), QStringList({"3"}));
    ASSERT_TRUE(replaceOther({"CREATE TABLE RIGHE (ID COUNTER, CODCLI TEXT(8), QTA LONG)",
                              "INSERT INTO RIGHE (CODCLI, QTA) VALUES ('C2', 4)"}));
    m_main.beginTrans();
    mainExec(in("INSERT INTO RIGHE", " (CODCLI, QTA) VALUES ('C5', 1)"));
    m_main.commitTrans();
    m_other = Database::open(m_otherLocation);
    EXPECT_EQ(otherRows("SELECT Count(*), Sum(QTA) FROM RIGHE"), QStringList({"2|5"}));
}

// After a rollback the other database is neither locked nor left behind: its own handle writes
// at once, and the next statements here read and change it as it stands.
TEST_P(OutsideTest, TheOtherDatabaseIsFreeAndReachableAfterARollback) {
    EXPECT_EQ(mainRows(in("SELECT Count(*) FROM RIGHE")), QStringList({"3"}));
    m_main.beginTrans();
    mainExec(in("DELETE FROM RIGHE"));
    m_main.rollback();
    m_other.execute("INSERT INTO RIGHE (CODCLI, QTA) VALUES ('C3', 1)", ExecuteMode::FailOnError);
    EXPECT_EQ(mainRows(in("SELECT Count(*) FROM RIGHE")), QStringList({"4"}));
    EXPECT_EQ(mainExec(in("DELETE FROM RIGHE", " WHERE QTA = 1")), 1);
    EXPECT_EQ(otherRows("SELECT Count(*), Sum(QTA) FROM RIGHE"), QStringList({"3|14"}));
}

TEST_P(OutsideTest, TransactionRolledBackLeavesBothAndCommittedKeepsBoth) {
    const QStringList clients = mainRows(kClientRows);
    m_main.beginTrans();
    mainExec("UPDATE CLIENTI SET FIDO = 1");
    mainExec(in("INSERT INTO CLIENTI", " SELECT * FROM CLIENTI"));
    EXPECT_EQ(mainRows(in("SELECT Count(*) FROM CLIENTI")), QStringList({"3"}));
    m_main.rollback();
    EXPECT_EQ(mainRows(kClientRows), clients);
    EXPECT_EQ(otherRows("SELECT Count(*) FROM CLIENTI"), QStringList({"0"}));

    m_main.beginTrans();
    mainExec(in("DELETE FROM RIGHE", " WHERE QTA = 2"));
    m_main.beginTrans();  // a nested level undone alone, on both sides
    mainExec("DELETE FROM CLIENTI");
    mainExec(in("DELETE FROM RIGHE"));
    m_main.rollback();
    mainExec("UPDATE CLIENTI SET FIDO = 2 WHERE CODICE = 'C3'");
    m_main.commitTrans();
    EXPECT_EQ(otherRows("SELECT QTA FROM RIGHE ORDER BY QTA"), QStringList({"5", "7"}));
    EXPECT_EQ(mainRows("SELECT Sum(FIDO), Count(*) FROM CLIENTI"),
              QStringList({"1236.5679|3"}));

    // First changed two levels down: the inner commit keeps it only as far as the outer level.
    m_main.beginTrans();
    m_main.beginTrans();
    mainExec(in("UPDATE RIGHE", " SET QTA = 0"));
    m_main.commitTrans();
    EXPECT_EQ(mainRows(in("SELECT Sum(QTA) FROM RIGHE")), QStringList({"0"}));
    m_main.rollback();
    EXPECT_EQ(otherRows("SELECT Sum(QTA) FROM RIGHE"), QStringList({"12"}));
}

// A statement that fails leaves both databases as they were before it.
TEST_P(OutsideTest, DuplicateKeyLeavesBothUnchanged) {
    mainExec(in("INSERT INTO CLIENTI", " SELECT * FROM CLIENTI WHERE CODICE = 'C3'"));
    m_other.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C4', 'Neri')");
    const QStringList clients = mainRows(kClientRows);
    EXPECT_EQ(errorOf([&] { mainExec(in("INSERT INTO CLIENTI SELECT * FROM CLIENTI")); }),
              err::DuplicateKey);
    EXPECT_EQ(mainRows(kClientRows), clients);
    EXPECT_EQ(errorOf([&] { mainExec(in("INSERT INTO CLIENTI", " SELECT * FROM CLIENTI")); }),
              err::DuplicateKey);
    EXPECT_EQ(otherRows("SELECT CODICE FROM CLIENTI ORDER BY CODICE"),
              QStringList({"C3", "C4"}));
    // Without fail-on-error the rows that break the key are passed over.
    EXPECT_EQ(m_main.execute(in("INSERT INTO CLIENTI", " SELECT * FROM CLIENTI")), 2);
    EXPECT_EQ(otherRows("SELECT Count(*) FROM CLIENTI"), QStringList({"4"}));
    m_main.beginTrans();
    mainExec("UPDATE CLIENTI SET FIDO = 5");
    EXPECT_EQ(errorOf([&] { mainExec(in("INSERT INTO CLIENTI SELECT * FROM CLIENTI")); }),
              err::DuplicateKey);
    m_main.commitTrans();
    EXPECT_EQ(mainRows("SELECT Sum(FIDO), Count(*) FROM CLIENTI"), QStringList({"15|3"}));
    EXPECT_EQ(m_main.execute(in("INSERT INTO CLIENTI SELECT * FROM CLIENTI")), 1);
    EXPECT_EQ(mainRows("SELECT CODICE FROM CLIENTI ORDER BY CODICE"),
              QStringList({"C1", "C2", "C3", "C4"}));
}

// Without fail-on-error a row too long for the receiving field is left out, the others are
// copied, whichever way the rows go; with it nothing is.
TEST_P(OutsideTest, RowsBreakingARuleArePassedOverWithoutFailOnError) {
    for (Database* db : {&m_main, &m_other})
        db->execute("CREATE TABLE CORTI (CODICE TEXT(8), RAGSOC TEXT(5))", ExecuteMode::FailOnError);
    mainExec(in("INSERT INTO CLIENTI", " SELECT * FROM CLIENTI"));
    const char* const out = " SELECT CODICE, RAGSOC FROM CLIENTI";  // Bianchi does not fit
    EXPECT_EQ(errorOf([&] { mainExec(in("INSERT INTO CORTI", out)); }), err::FieldTooSmall);
    EXPECT_EQ(otherRows("SELECT Count(*) FROM CORTI"), QStringList({"0"}));
    EXPECT_EQ(m_main.execute(in("INSERT INTO CORTI", out)), 2);
    EXPECT_EQ(otherRows("SELECT CODICE FROM CORTI ORDER BY CODICE"), QStringList({"C1", "C3"}));
    EXPECT_EQ(m_main.execute(in("INSERT INTO CORTI SELECT CODICE, RAGSOC FROM CLIENTI")), 2);
    EXPECT_EQ(mainRows("SELECT CODICE FROM CORTI ORDER BY CODICE"), QStringList({"C1", "C3"}));
}

// Rows read from the other database are not written through a recordset.
TEST_P(OutsideTest, RecordsetOverOutsideRowsIsReadOnly) {
    Recordset rs = m_main.openRecordset(in("SELECT * FROM RIGHE", " ORDER BY ID"));
    ASSERT_EQ(rs.recordCount(), 3);
    rs.edit();
    EXPECT_EQ(errorOf([&] { rs.setValue("QTA", 99); }), 3164);
    rs.cancelUpdate();
    EXPECT_EQ(otherRows("SELECT Max(QTA) FROM RIGHE"), QStringList({"7"}));
    // a recordset made from it with a filter and a sort
    rs.setFilter("QTA > 2");
    rs.setSort("QTA DESC");
    EXPECT_EQ(rowsOf(rs.openRecordset(RecordsetType::Snapshot)),
              QStringList({"3|c1|7", "2|C2|5"}));
}

INSTANTIATE_TEST_SUITE_P(Pairings, OutsideTest, ::testing::ValuesIn(kPairings),
                         [](const auto& info) { return std::string(info.param.id); });

// What cannot be reached keeps its engine numbers, from a file archive and a server one.
class OutsideErrorTest : public OnBackends<DatabaseTest> {};

TEST_P(OutsideErrorTest, MissingFileAndRefusingServer) {
    makeClients();
    const QString missing = m_dir.file("nessuno.db");
    EXPECT_EQ(errorOf([&] {
                  m_db.openRecordset("SELECT * FROM CLIENTI IN " + jetText(missing));
              }),
              err::FileNotFound);
    EXPECT_EQ(errorOf([&] {
                  m_db.execute("INSERT INTO CLIENTI IN " + jetText(missing) +
                               " SELECT * FROM CLIENTI");
              }),
              err::FileNotFound);
    const ordivo::test::PgDatabase server;
    QString refusing = server.location();
    refusing.replace('/' + server.name() + '?', "/nessuno_" + server.name() + '?');
    EXPECT_EQ(errorOf([&] {
                  m_db.openRecordset("SELECT * FROM CLIENTI IN " + jetText(refusing));
              }),
              err::ConnectionFailed);
}

INSTANTIATE_TEST_SUITE_P(Backends, OutsideErrorTest, kBothBackends, backendName);

}  // namespace
}  // namespace ordivo::db::test
