// The web-statistics copy built from a real archive: the period, the rows left out, the stamp,
// the agents taken from the headers, the archive left as it was, a failed build leaving no file.
#include "exchange/webstats/InvioOWebStatLogic.h"
#include "exchange/webstats/OWebStatVuoto.h"

#include "support/ArchiveFixture.h"
#include "support/TestBackend.h"
#include "support/RecordsetRows.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ordivo::exchange::webstats {
namespace {

// The empty template is built once, on the first call, and then shared by the tests of this
// process. The folder is static too, so it lasts as long as the path. A test that needs a damaged
// template must work on a copy.
QString modello()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QString::fromLatin1(kOWebStatVuoto));
        creaOWebStatVuoto(p);
        return p;
    }();
    return path;
}

// One value of the first row of a query run by sqlite itself, outside our layer.
QString sqliteValue(const QString& file, const char* sql)
{
    // Opened read-only, so that a check can neither create a missing file nor alter the one it
    // inspects.
    sqlite3* f = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &f, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return QStringLiteral("cannot open");
    sqlite3_stmt* st = nullptr;
    // Failures come back as text instead of a value, so a mismatch prints the reason: no row, or
    // sqlite's own message when the statement does not compile.
    QString out = QStringLiteral("no row");
    if (sqlite3_prepare_v2(f, sql, -1, &st, nullptr) != SQLITE_OK)
        out = QString::fromUtf8(sqlite3_errmsg(f));
    else if (sqlite3_step(st) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // The text belongs to the statement and has already been copied into out. After a failed
    // prepare st is null, which finalize accepts.
    sqlite3_finalize(st);
    sqlite3_close(f);
    return out;
}

// With this date InizioPeriodo gives 1 January 2023, the border the rows below are placed around.
const QDate kOggi(2026, 6, 15);

// Rows on both sides of the period start (1 January 2023), rows without product, client or
// firm, and one order of the period whose header lies before it.
const char* const kSemina[] = {
    "INSERT INTO CATEG (CATEGORIA) VALUES ('Bar')",
    "INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', 'Primo agente')",
    "INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A2', 'Secondo agente')",
    "INSERT INTO CLIENTI (CODICE, RAGSOC, LOC) VALUES ('C1', 'Rossi', 'Como')",
    "INSERT INTO CLIENTI (CODICE, RAGSOC, LOC) VALUES ('C2', 'O''Neill', 'Lecco')",
    "INSERT INTO CONTATTI_DITTE (COD_DITTA, NOMINATIVO, TIPO) VALUES ('C1', 'Anna', 'C')",
    "INSERT INTO VENDITE (ID_KEY, CODCLI, DITTA, CODAGE, DATA) VALUES (1, 'C1', 'D1', 'A1', "
    "#01/01/2023#)",
    "INSERT INTO VENDITE (ID_KEY, CODCLI, DITTA, CODAGE, DATA) VALUES (2, 'C1', 'D1', 'A2', "
    "#12/31/2022#)",
    "INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO, CODCLI, DITTA, DATA, COD_AGENTE) VALUES "
    "(1, 1, 'P1', 'C1', 'D1', #01/01/2023#, 'X')",
    "INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO, CODCLI, DITTA, DATA) VALUES "
    "(1, 2, '', 'C1', 'D1', #01/02/2023#)",
    "INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO, CODCLI, DITTA, DATA) VALUES "
    "(1, 3, Null, 'C1', 'D1', #01/02/2023#)",
    "INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO, CODCLI, DITTA, DATA) VALUES "
    "(1, 4, 'P1', Null, 'D1', #01/02/2023#)",
    "INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO, CODCLI, DITTA, DATA) VALUES "
    "(1, 5, 'P1', 'C1', Null, #01/02/2023#)",
    "INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO, CODCLI, DITTA, DATA) VALUES "
    "(1, 6, 'P1', 'C1', 'D1', #12/31/2022#)",
    "INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO, CODCLI, DITTA, DATA, COD_AGENTE) VALUES "
    "(2, 1, 'P2', 'C1', 'D1', #02/01/2023#, 'X')",
    "INSERT INTO FATTURE (ID_KEY, CODCLI, CODDITTA, CODAGE, DATA) VALUES (10, 'C1', 'D1', 'A2', "
    "#03/01/2023#)",
    "INSERT INTO FATTURE (ID_KEY, CODCLI, CODDITTA, CODAGE, DATA) VALUES (11, 'C1', 'D1', 'A1', "
    "#12/31/2022#)",
    "INSERT INTO DETT_FAT (ID_KEY, RIGA, CODPRO, CODCLI, DITTA, DATA, COD_AGENTE) VALUES "
    "(10, 1, 'P1', 'C1', 'D1', #03/01/2023#, 'X')",
    "INSERT INTO DETT_FAT (ID_KEY, RIGA, CODPRO, CODCLI, DITTA, DATA) VALUES "
    "(10, 2, '', 'C1', 'D1', #03/01/2023#)",
    "INSERT INTO DETT_FAT (ID_KEY, RIGA, CODPRO, CODCLI, DITTA, DATA) VALUES "
    "(11, 1, 'P1', 'C1', 'D1', #12/31/2022#)",
    "INSERT INTO PAGAM (IDPAG, CODCLI, DATFAT, ID_FAT) VALUES (1, 'C1', #03/01/2023#, 10)",
    "INSERT INTO PAGAM (IDPAG, CODCLI, DATFAT, ID_FAT) VALUES (2, 'C1', #12/31/2022#, 11)",
    "INSERT INTO RISOLTI (IDRIS, CODCLI, DATAFATTURA) VALUES (1, 'C1', #03/01/2023#)",
    "INSERT INTO RISOLTI (IDRIS, CODCLI, DATAFATTURA) VALUES (2, 'C1', #12/31/2022#)",
    "INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS, IMPORTO) VALUES (1, 1, 5)",
    "INSERT INTO NOTECLI (CODCLI, DATA, TESTO) VALUES ('C1', #12/31/2020#, 'visita')",
};

class WebStatTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        test::ArchiveTest::SetUp();
        // FailOnError stops at the first row the archive refuses; a row silently lost would make
        // the checks on left-out rows pass for the wrong reason.
        for (const char* sql : kSemina)
            m_db.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
        // The copies go to a folder of their own, which lets a test list its files and know what
        // the build left there.
        m_uscita = m_out.path();
    }

    // Builds with the shared template and the fixed date and returns the path of the copy. Tests
    // that need another template or a progress callback call GeneraOWebStat directly.
    QString genera(const QString& codice)
    {
        return GeneraOWebStat(m_db, modello(), m_uscita, codice, InizioPeriodo(kOggi));
    }

    // Every row of the archive's copied tables, hashed.
    QByteArray impronta()
    {
        QCryptographicHash h(QCryptographicHash::Sha256);
        // The tables come from the same list the build exports, so a table added there enters the
        // fingerprint without a change here.
        for (const TabellaWebStat& t : tabelleWebStat()) {
            for (const QString& riga : test::rowsOf(m_db.openRecordset(
                     QStringLiteral("SELECT * FROM ") + QLatin1String(t.nome),
                     db::RecordsetType::Snapshot)))
                h.addData(riga.toUtf8());
        }
        return h.result();
    }

    QTemporaryDir m_out;
    QString m_uscita;
};

TEST_F(WebStatTest, CopyHoldsThePeriodsRowsStampedWithTheCode)
{
    // Taken before the build and compared after it, to show that copying and stamping left the
    // source rows as they were.
    const QByteArray prima = impronta();
    const QString file = genera(QStringLiteral("AB12"));
    EXPECT_EQ(file, QDir(m_uscita).filePath(QStringLiteral("OWebStatAB12.mdb")));
    ASSERT_TRUE(QFile::exists(file));
    // The name ends in .mdb but the copy is an sqlite file, so sqlite can check its structure
    // directly.
    EXPECT_EQ(sqliteValue(file, "PRAGMA integrity_check"), QStringLiteral("ok"));
    EXPECT_EQ(impronta(), prima);

    struct Attesa { const char* sql; const char* valore; };
    // Each query squeezes its result into one value, because sqliteValue reads a single column of
    // a single row; the ordered subqueries keep the joined text stable. In DETT_ORD rows 1/2 and
    // 1/3 lack a product, 1/4 a client, 1/5 a firm, and 1/6 is dated 31 December 2022, which
    // leaves 1/1 and 2/1. Row 1/1 trades its X for A1 from header 1, while header 2 is too old to
    // be copied, so 2/1 keeps X.
    const Attesa attese[] = {
        // the period: rows dated before 1 January 2023 stay out
        {"SELECT group_concat(ID_KEY) FROM (SELECT ID_KEY FROM VENDITE ORDER BY 1)", "1"},
        {"SELECT group_concat(ID_KEY) FROM (SELECT ID_KEY FROM FATTURE ORDER BY 1)", "10"},
        {"SELECT group_concat(IDPAG) FROM PAGAM", "1"},
        {"SELECT group_concat(IDRIS) FROM RISOLTI", "1"},
        // rows without product, client or firm stay out as well
        {"SELECT group_concat(ID_KEY || '/' || RIGA) FROM (SELECT ID_KEY, RIGA FROM DETT_ORD "
         "ORDER BY 1, 2)", "1/1,2/1"},
        {"SELECT group_concat(ID_KEY || '/' || RIGA) FROM DETT_FAT", "10/1"},
        // a row takes its copied header's agent; one whose header stayed out keeps its own
        {"SELECT group_concat(COD_AGENTE) FROM (SELECT COD_AGENTE FROM DETT_ORD ORDER BY "
         "ID_KEY)", "A1,X"},
        {"SELECT COD_AGENTE FROM DETT_FAT", "A2"},
        // tables without a period are copied whole
        {"SELECT count(*) FROM NOTECLI", "1"},
        {"SELECT count(*) FROM PAGAM_RISOLTI", "1"},
        {"SELECT group_concat(RAGSOC) FROM (SELECT RAGSOC FROM AGENTI ORDER BY 1)",
         "Primo agente,Secondo agente"},
        {"SELECT NOMINATIVO FROM CONTATTI_DITTE", "Anna"},
        // the clients by field name, the copy numbering its own first field
        {"SELECT group_concat(ID_OWEBSTAT || ':' || CODICE || ':' || RAGSOC || ':' || LOC) "
         "FROM (SELECT * FROM CLIENTI ORDER BY CODICE)", "1:C1:Rossi:Como,2:C2:O'Neill:Lecco"},
    };
    for (const Attesa& a : attese)
        EXPECT_EQ(sqliteValue(file, a.sql), QString::fromUtf8(a.valore)) << a.sql;
    // IS NOT also counts rows whose COD_UTE is Null, which a plain <> would pass over, so zero
    // means that no row lacks the stamp.
    for (const TabellaWebStat& t : tabelleWebStat()) {
        const QByteArray sql = QByteArray("SELECT count(*) FROM ") + t.nome
                               + " WHERE COD_UTE IS NOT 'AB12'";
        EXPECT_EQ(sqliteValue(file, sql.constData()), QStringLiteral("0")) << t.nome;
    }
}

TEST_F(WebStatTest, CodeWithBlanksNamesAndStampsAsTyped)
{
    // The blanks are kept in both places, the file name and COD_UTE, even though the code check
    // does not count them towards the length.
    const QString file = genera(QStringLiteral(" AB12 "));
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("OWebStat AB12 .mdb"));
    // The brackets make the blanks visible, and DISTINCT would show a second value if the clients
    // were stamped differently.
    EXPECT_EQ(sqliteValue(file, "SELECT group_concat(DISTINCT '[' || COD_UTE || ']') FROM "
                                "CLIENTI"),
              QStringLiteral("[ AB12 ]"));
}

TEST_F(WebStatTest, SecondBuildReplacesTheCopyWhole)
{
    const QString file = genera(QStringLiteral("AB12"));
    {
        // Plants a row that exists only in the copy, then closes it so that no handle is open on
        // the file when the second build replaces it.
        db::Database copia = db::Database::open(file);
        copia.execute(QStringLiteral("INSERT INTO CATEG (CATEGORIA, COD_UTE) VALUES ('vecchia', 'x')"));
        copia.close();
    }
    m_db.execute(QStringLiteral("INSERT INTO CATEG (CATEGORIA) VALUES ('Hotel')"));
    genera(QStringLiteral("AB12"));
    // Bar once and Hotel once, without vecchia: the second build neither kept the old file nor
    // added its rows to it.
    EXPECT_EQ(sqliteValue(file, "SELECT group_concat(CATEGORIA) FROM (SELECT CATEGORIA FROM "
                                "CATEG ORDER BY 1)"),
              QStringLiteral("Bar,Hotel"));
}

// The archive is only read while the copy is built: another workstation saves meanwhile.
TEST_F(WebStatTest, ArchiveStaysWritableForOthersDuringTheBuild)
{
    // The test is about file locks, so it has a meaning only when the archive is a local file.
    if (test::archivesOnServer())
        GTEST_SKIP() << "a server has no file lock to hold";
    // A second connection to the same file plays the other workstation.
    db::Database altro = db::Database::open(mainPath());
    int scritte = 0;
    GeneraOWebStat(m_db, modello(), m_uscita, QStringLiteral("AB12"), InizioPeriodo(kOggi),
                   [&](int i, int) {
                       // Step 5 falls in the middle of the copying. A lock held by the build would
                       // make this update fail, and if the step were never reported scritte would
                       // stay 0; the expected 1 is the one client changed.
                       if (i == 5)
                           scritte = altro.execute(
                               QStringLiteral("UPDATE CLIENTI SET LOC = 'Varese' WHERE CODICE = 'C1'"),
                               db::ExecuteMode::FailOnError);
                   });
    EXPECT_EQ(scritte, 1);
}

// A template lacking a table: the build stops there and leaves no half-built copy.
TEST_F(WebStatTest, FailedBuildLeavesNoFile)
{
    // The damaged template sits in the output folder itself, which is why it is the one file
    // expected in the listing at the end.
    const QString rotto = QDir(m_uscita).filePath(QStringLiteral("rotto.db"));
    ASSERT_TRUE(QFile::copy(modello(), rotto));
    {
        db::Database d = db::Database::open(rotto);
        // Dropped from a copy, since the shared template serves the other tests. VENDITE is one of
        // the tables to be filled, so the build fails after it has begun.
        d.dropTable(QStringLiteral("VENDITE"));
        d.close();
    }
    EXPECT_THROW(GeneraOWebStat(m_db, rotto, m_uscita, QStringLiteral("AB12"),
                                InizioPeriodo(kOggi)),
                 ordivo::Error);
    EXPECT_FALSE(QFile::exists(QDir(m_uscita).filePath(QStringLiteral("OWebStatAB12.mdb"))));
    // Second failure, a template that does not exist at all.
    EXPECT_THROW(GeneraOWebStat(m_db, rotto + QStringLiteral(".manca"), m_uscita,
                                QStringLiteral("AB12"), InizioPeriodo(kOggi)),
                 ordivo::Error);
    // One listing covers both failures: no copy, no leftover under another name, and no file
    // created in place of the missing template.
    EXPECT_EQ(QDir(m_uscita).entryList(QDir::Files), QStringList{QStringLiteral("rotto.db")});
}

// The id becomes the end of the test's name, so it may hold only letters, digits and underscores;
// buono says whether the code must be accepted.
struct CodiceCase { const char* id; const char* codice; bool buono; };
// The code becomes part of a file name, hence the refusal of slashes, leading dots and control
// characters. The minimum is four characters without the outer blanks: "  abc " is six long and
// still refused, while " AB12 " passes.
const CodiceCase kCodici[] = {
    {"three", "abc", false},
    {"three_in_blanks", "  abc ", false},
    {"four", "AB12", true},
    {"four_in_blanks", " AB12 ", true},
    {"eight", "ABCDEFGH", true},
    {"slash", "AB/12", false},
    {"backslash", "AB\\12", false},
    {"parent", "..AB12", false},
    {"control", "AB\t12", false},
};

class CodiceTest : public ::testing::TestWithParam<CodiceCase> {};

TEST_P(CodiceTest, RefusedCodesGetTheMessage)
{
    // ControllaCodice returns a message for a refused code and nothing for a good one.
    const auto esito = ControllaCodice(QString::fromUtf8(GetParam().codice));
    EXPECT_EQ(!esito.has_value(), GetParam().buono);
    // The fallback equals the expected text, so this line bites only when a message was returned;
    // good codes are judged by the line above.
    EXPECT_EQ(esito.value_or(QStringLiteral("Manca il codice cliente")),
              QStringLiteral("Manca il codice cliente"));
}

INSTANTIATE_TEST_SUITE_P(Codici, CodiceTest, ::testing::ValuesIn(kCodici),
                         [](const auto& info) { return std::string(info.param.id); });

// Reads and writes go through one ini file, rewritten between the steps, so the writes at the end
// start from the AB12 left by the last read.
TEST(CodiceClienteTest, StoredCodeReadsRawAndIsStoredFromFourCharacters)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("ordivo.ini"));
    // Writes the bytes exactly as given, without text mode, because the cases depend on line ends
    // and on a zero byte.
    const auto scrivi = [&](const QByteArray& testo) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo);
    };
    scrivi("[OWebStat]\r\nCodcli=ABCDEFGHIJ\r\n");
    // Ten characters are stored and eight come back: reading cuts the code at eight.
    EXPECT_EQ(LeggiCodiceCliente(ini), QStringLiteral("ABCDEFGH"));
    scrivi("[OWebStat]\r\nCodcli= AB#|0091\r\n");  // no escapes: stored as it stands
    EXPECT_EQ(LeggiCodiceCliente(ini), QStringLiteral("AB#|0091"));
    // The length is given because a plain literal would end at the zero byte: 12 bytes of section
    // line, 7 of key, 4 of code, the zero and 2 of line end make 26. The code read must stop at
    // the zero.
    scrivi(QByteArray("[OWebStat]\r\nCodcli=AB12\0\r\n", 26));
    EXPECT_EQ(LeggiCodiceCliente(ini), QStringLiteral("AB12"));

    // A code under four characters is refused with false, and the one already stored stays.
    EXPECT_FALSE(ScriviCodiceCliente(ini, QStringLiteral("abc")));
    EXPECT_EQ(LeggiCodiceCliente(ini), QStringLiteral("AB12"));
    EXPECT_TRUE(ScriviCodiceCliente(ini, QStringLiteral("WX99")));
    EXPECT_EQ(LeggiCodiceCliente(ini), QStringLiteral("WX99"));
}

// Only the year counts. The last day of 2026 still gives 2023, and one day later the start jumps a
// whole year.
TEST(PeriodoTest, StartsOnTheFirstOfJanuaryThreeYearsBack)
{
    EXPECT_EQ(InizioPeriodo(QDate(2026, 12, 31)), QDate(2023, 1, 1));
    EXPECT_EQ(InizioPeriodo(QDate(2027, 1, 1)), QDate(2024, 1, 1));
}

}  // namespace
}  // namespace ordivo::exchange::webstats
