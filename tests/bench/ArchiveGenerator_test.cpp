// The benchmark archive at a small scale: the counts asked for, references that lead to rows,
// values the file's own checks and triggers keep as written, history over several years.
#include "generator/ArchiveGenerator.h"
#include "generator/FillContext.h"

#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include <QDate>
#include <QFile>
#include <QStringList>

namespace ordivo::bench {
namespace {

constexpr double kScale = 0.002;
const QDate kToday(2026, 3, 16);

class GeneratedArchiveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new test::TempFolder;
        s_path = s_folder->file("large.db");
        generateArchive(s_path, {kScale, kToday, {}});
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }
    void SetUp() override { m_db = db::Database::open(s_path); }

    QVariant scalar(const QString& sql)
    {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.value(0);
    }

    // Every row whole as text, sorted.
    QStringList rowsAsText(const QString& table)
    {
        db::Recordset rs = m_db.openRecordset(table, db::RecordsetType::Snapshot);
        QStringList rows;
        for (; !rs.eof(); rs.moveNext()) {
            QString row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row += (rs.value(i).isNull() ? QString("~") : rs.value(i).toString()) + '|';
            rows << row;
        }
        rows.sort();
        return rows;
    }

    static inline test::TempFolder* s_folder = nullptr;
    static inline QString s_path;
    db::Database m_db;
};

struct CountCase {
    const char* table;
    int (*expected)(const ArchiveShape&);
};
const CountCase kCounts[] = {
    {"CLIENTI", [](const ArchiveShape& s) { return s.clients; }},
    {"PRODOTTI",
     [](const ArchiveShape& s) {
         return std::max({s.products, s.priceListProducts, s.largeListRows}) +
                s.pickerFirmProducts;
     }},
    {"LISTINI_DETT",
     [](const ArchiveShape& s) {
         return s.priceListProducts + s.largeListRows + s.pickerFirmListRows;
     }},
    {"LISTINI", [](const ArchiveShape&) { return 2 + kPickerLists; }},
    // A greige commitment: its header and two rows, each row disposed of by three orders.
    {"VENDITE",
     [](const ArchiveShape& s) {
         return s.orders + s.offers + s.severalFirmOrders + 7 * s.greigeCommitments;
     }},
    {"DETT_ORD",
     [](const ArchiveShape& s) {
         return s.orderRows + s.offers + 3 * s.severalFirmOrders + 8 * s.greigeCommitments;
     }},
    {"FATTURE", [](const ArchiveShape& s) { return s.invoices + s.totalsInvoices(); }},
    {"DETT_FAT", [](const ArchiveShape& s) { return s.invoiceRows + s.totalsInvoices(); }},
    {"PAGAM", [](const ArchiveShape& s) { return 2 * s.invoices; }},
    {"NOTECLI", [](const ArchiveShape& s) { return s.activities; }},
    {"AGENTI", [](const ArchiveShape& s) { return s.agents; }},
    {"DESTINAZ", [](const ArchiveShape& s) { return 2 * s.clients; }},
    {"CONTATTI_DITTE", [](const ArchiveShape& s) { return s.clients + s.clients / 2; }},
    {"CLIDITT", [](const ArchiveShape& s) { return 2 * s.clients; }},
    {"CAUSMAG", [](const ArchiveShape&) { return 2; }},
    {"MOVMAG", [](const ArchiveShape& s) { return s.stockDocuments; }},
    {"DETT_MAG", [](const ArchiveShape& s) { return s.stockRows; }},
    {"LINK_DOCUMENTI", [](const ArchiveShape& s) { return s.linkedDocuments; }},
};

TEST_F(GeneratedArchiveTest, HoldsTheRowsOfTheScaledShape)
{
    const ArchiveShape shape = ArchiveShape::scaled(kScale);
    EXPECT_EQ(shape.clients, 100);
    EXPECT_EQ(shape.orderRows, 2000);
    for (const CountCase& c : kCounts)
        EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM %1").arg(c.table)).toInt(),
                  c.expected(shape))
            << c.table;
}

TEST_F(GeneratedArchiveTest, ScalingNeverLeavesAKindEmpty)
{
    const ArchiveShape tiny = ArchiveShape::scaled(1e-9);
    EXPECT_EQ(tiny.clients, 1);
    EXPECT_EQ(tiny.activities, 1);
    EXPECT_GE(tiny.orderRows, tiny.orders);
    const ArchiveShape full = ArchiveShape::scaled(1);
    EXPECT_EQ(full.orderRows, 1000000);
    EXPECT_THROW(generateArchive(s_folder->file("none.db"), {0, kToday, {}}),
                 std::invalid_argument);
}

// Each query counts the rows whose reference leads nowhere.
const char* const kOrphans[] = {
    "SELECT COUNT(*) FROM NOTECLI WHERE TIPOATT='C' AND CODCLI NOT IN (SELECT CODICE FROM CLIENTI)",
    "SELECT COUNT(*) FROM NOTECLI WHERE TIPOATT='D' AND CODCLI NOT IN (SELECT COD FROM FORNIT)",
    "SELECT COUNT(*) FROM NOTECLI WHERE TIPO NOT IN (SELECT COD FROM TIPOINT)",
    "SELECT COUNT(*) FROM NOTECLI WHERE AGENTE NOT IN (SELECT CODAGE FROM AGENTI)",
    "SELECT COUNT(*) FROM CLIENTI WHERE CODAGE NOT IN (SELECT CODAGE FROM AGENTI)",
    "SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY NOT IN (SELECT ID_KEY FROM VENDITE)",
    "SELECT COUNT(*) FROM DETT_ORD WHERE CODPRO NOT IN (SELECT CODICE FROM PRODOTTI)",
    "SELECT COUNT(*) FROM VENDITE WHERE CODCLI NOT IN (SELECT CODICE FROM CLIENTI)",
    "SELECT COUNT(*) FROM VENDITE WHERE DITTA NOT IN (SELECT COD FROM FORNIT)",
    "SELECT COUNT(*) FROM DETT_FAT WHERE ID_KEY NOT IN (SELECT ID_KEY FROM FATTURE)",
    "SELECT COUNT(*) FROM PAGAM WHERE ID_FAT NOT IN (SELECT ID_KEY FROM FATTURE)",
    "SELECT COUNT(*) FROM PAGAM WHERE CODCLI NOT IN (SELECT CODICE FROM CLIENTI)",
    "SELECT COUNT(*) FROM PAGAM_RISOLTI WHERE IDPAG NOT IN (SELECT IDPAG FROM PAGAM)",
    "SELECT COUNT(*) FROM PAGAM_RISOLTI WHERE IDRIS NOT IN (SELECT IDRIS FROM RISOLTI)",
    "SELECT COUNT(*) FROM RISOLTI WHERE IDRIS NOT IN (SELECT IDRIS FROM PAGAM_RISOLTI)",
    "SELECT COUNT(*) FROM PRODOTTI WHERE FORNITORE NOT IN (SELECT COD FROM FORNIT)",
    "SELECT COUNT(*) FROM LISTINI_DETT AS L LEFT JOIN PRODOTTI AS P ON P.CODICE = L.CODICE "
    "AND P.FORNITORE = L.FORNITORE WHERE P.CODICE IS NULL",
    "SELECT COUNT(*) FROM CLIENTI WHERE VALUTA NOT IN (SELECT VALUTA FROM VALUTE)",
    "SELECT COUNT(*) FROM DESTINAZ WHERE CODCLI NOT IN (SELECT CODICE FROM CLIENTI)",
    "SELECT COUNT(*) FROM CONTATTI_DITTE WHERE COD_DITTA NOT IN (SELECT CODICE FROM CLIENTI)",
    "SELECT COUNT(*) FROM CLIDITT WHERE CODCLI NOT IN (SELECT CODICE FROM CLIENTI)",
    "SELECT COUNT(*) FROM CLIDITT WHERE CODDIT NOT IN (SELECT COD FROM FORNIT)",
    "SELECT COUNT(*) FROM CLIDITT WHERE CODAGE NOT IN (SELECT CODAGE FROM AGENTI)",
    "SELECT COUNT(*) FROM DETT_MAG AS R LEFT JOIN MOVMAG AS H ON H.CAUS = R.CAUS AND "
    "H.DATA = R.DATA AND H.COD = R.COD AND H.NDOC = R.NDOC WHERE H.NDOC IS NULL",
    "SELECT COUNT(*) FROM DETT_MAG WHERE CODPRO NOT IN (SELECT CODICE FROM PRODOTTI)",
    "SELECT COUNT(*) FROM LINK_DOCUMENTI WHERE CODCLI <> '' AND CODCLI NOT IN "
    "(SELECT CODICE FROM CLIENTI)",
    "SELECT COUNT(*) FROM LINK_DOCUMENTI WHERE CODDIT <> '' AND CODDIT NOT IN (SELECT COD FROM FORNIT)",
    "SELECT COUNT(*) FROM LINK_DOCUMENTI WHERE CODAGE <> '' AND CODAGE NOT IN "
    "(SELECT CODAGE FROM AGENTI)",
    // one default destination and one default contact per client
    "SELECT COUNT(*) - (SELECT COUNT(*) FROM CLIENTI) FROM DESTINAZ WHERE [DEFAULT] = True",
    "SELECT COUNT(*) - (SELECT COUNT(*) FROM CLIENTI) FROM CONTATTI_DITTE WHERE PREDEFINITO = True",
};

TEST_F(GeneratedArchiveTest, ReferencesLeadToRowsThatExist)
{
    for (const char* sql : kOrphans)
        EXPECT_EQ(scalar(sql).toInt(), 0) << sql;
}

// Amounts add up as documents hold them: a header's total is its rows', an invoice's due
// dates share out its total to the cent.
TEST_F(GeneratedArchiveTest, TotalsAgreeWithTheirRows)
{
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VENDITE WHERE Abs(IMPORTO_VAL - (SELECT SUM("
                     "IMPORTO_VAL) FROM DETT_ORD WHERE DETT_ORD.ID_KEY=VENDITE.ID_KEY)) > 0.001")
                  .toInt(),
              0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM FATTURE WHERE Abs(IMP1_VAL + IVA1_VAL - (SELECT SUM("
                     "IMPORTO_VAL) FROM PAGAM WHERE PAGAM.ID_FAT=FATTURE.ID_KEY)) > 0.001")
                  .toInt(),
              0);
}

// A paid due date has no open part and a collection date, an open one the whole amount and none:
// the archive holds fully settled invoices and invoices still open.
TEST_F(GeneratedArchiveTest, DueDatesLeaveSettledAndOpenInvoices)
{
    for (const char* sql :
         {"SELECT COUNT(*) FROM PAGAM WHERE SALDATA='S' AND (PARTEAPERTA_VAL<>0 OR DATPAG IS NULL)",
          "SELECT COUNT(*) FROM PAGAM WHERE (SALDATA IS NULL OR SALDATA<>'S') AND "
          "(PARTEAPERTA_VAL<>IMPORTO_VAL OR DATPAG IS NOT NULL)",
          "SELECT COUNT(*) FROM PAGAM WHERE PARTEAPERTA_VAL<>PARTEAPERTA OR PARTEAPERTA_VAL IS NULL",
          // a paid due date is settled by its collections to the cent, an open one by none
          "SELECT COUNT(*) FROM PAGAM WHERE Abs(Nz(PAGATO_VAL,0) - Nz((SELECT SUM(IMPORTO_VAL) "
          "FROM PAGAM_RISOLTI WHERE PAGAM_RISOLTI.IDPAG=PAGAM.IDPAG),0)) > 0.001"})
        EXPECT_EQ(scalar(sql).toInt(), 0) << sql;
    const char* saldate = "SELECT COUNT(*) FROM (SELECT ID_FAT FROM PAGAM GROUP BY ID_FAT "
                          "HAVING SUM(PARTEAPERTA_VAL)%1) AS T";
    EXPECT_GT(scalar(QString(saldate).arg("=0")).toInt(), 0);
    EXPECT_GT(scalar(QString(saldate).arg(">0")).toInt(), 0);
}

// Writing every field back as it stands changes nothing: the checks accept each value and
// no trigger has a value to normalise.
TEST_F(GeneratedArchiveTest, FieldsWrittenBackStayAsWritten)
{
    for (const char* table : {"CLIENTI", "PRODOTTI", "FORNIT", "VENDITE", "DETT_ORD", "FATTURE",
                              "DETT_FAT", "PAGAM", "NOTECLI", "DESTINAZ", "CONTATTI_DITTE",
                              "CLIDITT"}) {
        QString sets;
        for (const db::Field& f : m_db.tableDef(table).fields) {
            const QString name = '[' + f.name + ']';
            if (!f.autoIncrement)
                sets += (sets.isEmpty() ? "" : ", ") + name + '=' + name;
        }
        const QStringList before = rowsAsText(table);
        m_db.execute(QString("UPDATE %1 SET %2").arg(table, sets), db::ExecuteMode::FailOnError);
        EXPECT_EQ(rowsAsText(table), before) << table;
    }
}

TEST_F(GeneratedArchiveTest, HistorySpansYearsAroundToday)
{
    const QDate first = scalar("SELECT MIN(DATA) FROM VENDITE").toDate();
    EXPECT_LT(first, kToday.addYears(-3));
    EXPECT_LE(scalar("SELECT MAX(DATA) FROM VENDITE").toDate(), kToday);
    EXPECT_GT(scalar("SELECT MAX(DATA) FROM NOTECLI").toDate(), kToday);
    EXPECT_GT(scalar("SELECT MAX(SCADENZA) FROM PAGAM").toDate(), kToday);
    // Both lists of the dashboard have rows: activities still to do and done, due dates paid
    // and not.
    EXPECT_GT(scalar("SELECT COUNT(*) FROM NOTECLI WHERE STATO='S'").toInt(), 0);
    EXPECT_GT(scalar("SELECT COUNT(*) FROM NOTECLI WHERE STATO=''").toInt(), 0);
    EXPECT_GT(scalar("SELECT COUNT(*) FROM PAGAM WHERE Nz(PAGATO_VAL,0)<IMPORTO_VAL").toInt(), 0);
}

// The due-visit search has work: every client was last visited within the year, some are due
// in the coming month, and the intervals hold an empty text, "0" and a number followed by text
// but never a Null (Val() refuses it; the window's opening writes "0" in its place).
TEST_F(GeneratedArchiveTest, ClientsHaveLastVisitsAndIntervals)
{
    EXPECT_GE(scalar("SELECT MIN(DATA_ULT) FROM CLIENTI").toDate(), kToday.addDays(-365));
    EXPECT_LE(scalar("SELECT MAX(DATA_ULT) FROM CLIENTI").toDate(), kToday);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CLIENTI WHERE PERIODICITA IS NULL").toInt(), 0);
    EXPECT_GT(scalar("SELECT COUNT(*) FROM CLIENTI WHERE PERIODICITA = ''").toInt(), 0);
    EXPECT_GT(scalar("SELECT COUNT(*) FROM CLIENTI WHERE PERIODICITA = '0'").toInt(), 0);
    EXPECT_GT(scalar("SELECT COUNT(*) FROM CLIENTI WHERE PERIODICITA = '30g'").toInt(), 0);
    const int due = scalar("SELECT COUNT(*) FROM CLIENTI WHERE Val(PERIODICITA) > 0 AND "
                           "DATA_ULT + Val(PERIODICITA) >= #03/16/2026# AND "
                           "DATA_ULT + Val(PERIODICITA) <= #04/15/2026#")
                        .toInt();
    EXPECT_GT(due, 0);
    EXPECT_LT(due, scalar("SELECT COUNT(*) FROM CLIENTI").toInt());
}

// Two programs started at once on a missing archive: the one that comes second waits at the
// lock while the first generates, then finds the whole archive and generates none of its own.
TEST(GenerateOnceTest, TheSecondOfTwoAtOnceWaitsAndTakesTheFirstsArchive)
{
    const test::TempFolder folder;
    const QString path = folder.file("shared.db");
    std::atomic<int> made{0};
    std::promise<void> firstInside, secondStarting;
    std::shared_future<void> secondStarted = secondStarting.get_future().share();
    const auto generate = [&](const QString& partial) {
        if (made++ == 0) {
            firstInside.set_value();
            secondStarted.wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the second at the lock
        }
        generateArchive(partial, {kScale, kToday, {}});
    };
    std::string firstError, secondError;
    bool secondFoundIt = false;
    std::thread first([&] {
        try {
            generateOnce(path, generate);
        } catch (const std::exception& e) {
            firstError = e.what();
        }
    });
    firstInside.get_future().wait();
    std::thread second([&] {
        secondStarting.set_value();
        try {
            generateOnce(path, generate);
            secondFoundIt = QFile::exists(path);
        } catch (const std::exception& e) {
            secondError = e.what();
        }
    });
    first.join();
    second.join();
    EXPECT_EQ(firstError, "");
    EXPECT_EQ(secondError, "");
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(secondFoundIt);
    EXPECT_FALSE(QFile::exists(path + ".partial"));
    db::Database db = db::Database::open(path);
    EXPECT_EQ(db.openRecordset("SELECT COUNT(*) FROM CLIENTI", db::RecordsetType::Snapshot)
                  .value(0)
                  .toInt(),
              ArchiveShape::scaled(kScale).clients);
}

// A generation that fails leaves no file, half or whole, and the next program makes it afresh.
TEST(GenerateOnceTest, AFailedGenerationLeavesNothingForTheNextToTake)
{
    const test::TempFolder folder;
    const QString path = folder.file("shared.db");
    const auto writeThenFail = [](const QString& partial) {
        QFile file(partial);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half");
        file.close();
        throw std::runtime_error("disk full");
    };
    EXPECT_THROW(generateOnce(path, writeThenFail), std::runtime_error);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + ".partial"));
    int made = 0;
    generateOnce(path, [&](const QString& partial) {
        ++made;
        QFile file(partial);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("whole");
    });
    EXPECT_EQ(made, 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("whole"));
}

}  // namespace
}  // namespace ordivo::bench
