// The orders and invoices import on small transfer files: new keys for every document and its
// rows, duplicates skipped, orders renumbered on their firm's counter.
#include "exchange/transfer/FImpTabellaLogicDocumenti.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"

#include <gtest/gtest.h>

#include <QFile>

namespace ordivo::exchange {
namespace {

// Sets up a transfer file beside the test archive, its four document tables shaped like the
// archive's own. Each test fills the file through ordine, runs ImportaDocumenti through importa,
// then reads back the archive's rows, the message and the bytes of the log.
class DocumentiTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        m_path = m_dir.file("ordini.ovy");
        db::Database f = db::Database::create(m_path);
        for (const char* t : {"VENDITE", "DETT_ORD", "FATTURE", "DETT_FAT"}) {
            db::TableDef def = m_db.tableShape(QLatin1String(t));
            // The file's tables carry fields alone, so the ids and numbers a test writes there
            // meet none of the archive's indexes.
            def.indexes.clear();
            f.createTable(def);
        }
        // Two counters of different form: '00012' is padded to five digits and must go on as
        // 00013, while '7' is bare and must go on as 8.
        esegui("INSERT INTO FORNIT (COD, ULTNUM) VALUES ('A', '00012')");
        esegui("INSERT INTO FORNIT (COD, ULTNUM) VALUES ('B', '7')");
    }
    void esegui(const QString& sql) { m_db.execute(sql, db::ExecuteMode::FailOnError); }
    void nelFile(const QString& sql) {
        db::Database::open(m_path).execute(sql, db::ExecuteMode::FailOnError);
    }
    // An order of the file, with rows rows, its key id in the file.
    void ordine(int id, const char* ditta, const char* numero, int rows = 1,
                const char* tipodep = "N", const char* tabella = "VENDITE") {
        // Invoices name the firm and number columns differently and have no TIPODEP, so the
        // statement below is put together from the table's name.
        const bool fattura = QLatin1String(tabella) == QLatin1String("FATTURE");
        // The first arg call fills %1 to %4 together, the id then takes %5, the lowest left, and
        // the last call fills %6 to %8. Order 1 of firm A gives VALUES (1, 'C1', ..., 'A', '1',
        // 'N'). Changing the order of the calls would move values to other places.
        nelFile(QStringLiteral("INSERT INTO %1 (ID_KEY, CODCLI, DATA, %2, %3%4) "
                               "VALUES (%5, 'C1', #03/02/2025 11:30:00#, '%6', '%7'%8)")
                    .arg(tabella, fattura ? "CODDITTA" : "DITTA", fattura ? "NUMFAT" : "NUMORD",
                         fattura ? "" : ", TIPODEP")
                    .arg(id)
                    .arg(ditta, numero, fattura ? QString() : QStringLiteral(", '%1'").arg(tipodep)));
        // Order rows repeat the header's number, so a test can see whether the import renumbers
        // them with their header; invoice rows hold just the key and the line.
        for (int r = 1; r <= rows; ++r)
            nelFile(fattura ? QStringLiteral("INSERT INTO DETT_FAT (ID_KEY, RIGA) VALUES (%1, %2)")
                                  .arg(id).arg(r)
                            : QStringLiteral("INSERT INTO DETT_ORD (ID_KEY, NUMORD, RIGA) "
                                             "VALUES (%1, '%2', %3)").arg(id).arg(numero).arg(r));
    }
    bool importa(const char* tipo, bool rinumera) {
        ImportLog log(m_dir.file("ovdimp.log"));
        // The text put in beforehand shows how the message is treated: on success the summary is
        // appended after "prima", on failure the error text replaces it.
        m_msg = QStringLiteral("prima");
        return ImportaDocumenti(m_db, QLatin1String(tipo), m_path, rinumera, log, {}, m_msg);
    }
    // Gives one string per record, its fields joined by '|'. Null becomes "~", so "VARIE|4|" means
    // that the last field is an empty text and not Null.
    QStringList righe(const char* sql) {
        db::Recordset rs = m_db.openRecordset(QString::fromUtf8(sql), db::RecordsetType::Snapshot);
        QStringList v;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i)
                r << (rs.value(i).isNull() ? QStringLiteral("~") : rs.value(i).toString());
            v << r.join('|');
        }
        return v;
    }
    QByteArray logBytes() {
        QFile f(m_dir.file("ovdimp.log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Builds the exact bytes of one log block, with the discarded count taken as n less importati:
    // 4 and 0 give 4 discarded. It is compared with the whole log, so the log must hold one run
    // alone.
    static QByteArray blocco(const char* descr, int n, int importati) {
        return QByteArray("\r\nImportazione : ") + descr + "\r\n\r\n" +
               "\tRecord Totali: " + QByteArray::number(n) + "\r\r\n" +
               "\tRecord Importati: " + QByteArray::number(importati) + "\r\r\n" +
               "\tRecord Scartati: " + QByteArray::number(n - importati) + "\r\r\n\r\n\r\n";
    }
    QString m_path, m_msg;
};

// A goes from 00012 to 00013 and 00014, and B from 7 to 8. VARIE has no row in FORNIT, so its
// order keeps number 4 and an empty COD_AGENTE, while the renumbered orders keep the file's number
// there.
TEST_F(DocumentiTest, RenumberedOrdersTakeTheirFirmsNextNumbers) {
    ordine(1, "A", "1", 2);
    ordine(2, "A", "2");
    ordine(3, "B", "3");
    ordine(4, "VARIE", "4");
    ASSERT_TRUE(importa("O", true)) << m_msg.toStdString();
    EXPECT_EQ(m_msg, "prima\r\rImportati 4 documenti su 4.");
    EXPECT_EQ(righe("SELECT DITTA, NUMORD, COD_AGENTE FROM VENDITE ORDER BY ID_KEY"),
              QStringList({"A|00013|1", "A|00014|2", "B|8|3", "VARIE|4|"}));
    EXPECT_EQ(righe("SELECT ULTNUM FROM FORNIT ORDER BY COD"), QStringList({"00014", "8"}));
    // Every row on its new header, with the header's numbers.
    EXPECT_EQ(righe("SELECT V.NUMORD, R.NUMORD, R.COD_AGENTE FROM VENDITE V INNER JOIN DETT_ORD R "
                    "ON R.ID_KEY = V.ID_KEY ORDER BY R.ID_KEY, R.RIGA"),
              QStringList({"00013|00013|1", "00013|00013|1", "00014|00014|2", "8|8|3", "4|4|"}));
    EXPECT_EQ(logBytes(), blocco("Ordini", 4, 4));
    // The same file again: found through COD_AGENTE, nothing imported, no number taken.
    QFile::remove(m_dir.file("ovdimp.log"));
    ASSERT_TRUE(importa("O", true)) << m_msg.toStdString();
    // Zero of four covers the VARIE order too, although its COD_AGENTE is empty.
    EXPECT_EQ(m_msg, "prima\r\rImportati 0 documenti su 4.");
    EXPECT_EQ(righe("SELECT ULTNUM FROM FORNIT ORDER BY COD"), QStringList({"00014", "8"}));
    EXPECT_EQ(logBytes(), blocco("Ordini", 4, 0));
}

// The archive matches a firm's code without regard to case: the file's "a" takes A's numbers,
// one after the other, and A's counter ends on the last.
TEST_F(DocumentiTest, FirmWrittenInAnotherCaseSharesItsCounter) {
    ordine(1, "A", "1");
    ordine(2, "a", "2");
    ordine(3, "A", "3");
    ASSERT_TRUE(importa("O", true)) << m_msg.toStdString();
    // If "a" were counted apart from A, both would start from 00012 and 00013 would be given
    // twice.
    EXPECT_EQ(righe("SELECT NUMORD FROM VENDITE ORDER BY ID_KEY"),
              QStringList({"00013", "00014", "00015"}));
    EXPECT_EQ(righe("SELECT ULTNUM FROM FORNIT ORDER BY COD"), QStringList({"00015", "7"}));
}

// One document already in the archive against one in the file, which is for client C1, firm A,
// number 1 and, for an order, depot N. importati is therefore 0 for a duplicate and 1 otherwise.
struct DoppioneCase {
    const char* id;
    const char* tipo;
    bool rinumera;
    const char* archivio;  // a document already stored
    int importati;
};
// In the first case the archive holds the day alone while the file's order has 11:30:00, and it is
// still a duplicate: without renumbering, the time of day does not tell two orders apart, but the
// depot does.
const DoppioneCase kDoppioni[] = {
    {"same_order_skipped", "O", false,
     "INSERT INTO VENDITE (CODCLI, DATA, DITTA, NUMORD, TIPODEP) VALUES ('C1', #03/02/2025#, 'A', '1', 'N')", 0},
    {"other_depot_imported", "O", false,
     "INSERT INTO VENDITE (CODCLI, DATA, DITTA, NUMORD, TIPODEP) VALUES ('C1', #03/02/2025#, 'A', '1', 'S')", 1},
    // Renumbering: the order came from here, whatever its depot.
    {"renumbered_from_here_skipped", "O", true,
     "INSERT INTO VENDITE (CODCLI, DATA, DITTA, NUMORD, TIPODEP) VALUES ('C1', #03/02/2025 11:30:00#, 'A', '1', 'S')", 0},
    {"invoice_of_other_firm_imported", "F", true,
     "INSERT INTO FATTURE (CODCLI, DATA, CODDITTA, NUMFAT) VALUES ('C1', #03/02/2025#, 'B', '1')", 1},
    {"same_invoice_skipped_renumbering_or_not", "F", true,
     "INSERT INTO FATTURE (CODCLI, DATA, CODDITTA, NUMFAT) VALUES ('C1', #03/02/2025#, 'A', '1')", 0},
};
class DoppioniTest : public DocumentiTest, public ::testing::WithParamInterface<DoppioneCase> {};
TEST_P(DoppioniTest, DocumentsAlreadyStoredAreSkipped) {
    const DoppioneCase& c = GetParam();
    esegui(QString::fromUtf8(c.archivio));
    ordine(1, "A", "1", 1, "N", QLatin1String(c.tipo) == QLatin1String("F") ? "FATTURE" : "VENDITE");
    // Skipping a duplicate is no failure: the import returns true whether it stored the document
    // or not.
    ASSERT_TRUE(importa(c.tipo, c.rinumera)) << m_msg.toStdString();
    EXPECT_TRUE(m_msg.endsWith(QStringLiteral("Importati %1 documenti su 1.").arg(c.importati)));
    // Invoices never touch an order counter.
    if (QLatin1String(c.tipo) == QLatin1String("F")) {
        // Both invoice cases ask for renumbering, so a counter still at 00012 shows that the flag
        // has no effect on them.
        EXPECT_EQ(righe("SELECT ULTNUM FROM FORNIT WHERE COD = 'A'"), QStringList({"00012"}));
    }
}
INSTANTIATE_TEST_SUITE_P(Documenti, DoppioniTest, ::testing::ValuesIn(kDoppioni),
                         [](const auto& info) { return std::string(info.param.id); });

// A run without documents still succeeds and writes its log block, with three zeros.
TEST_F(DocumentiTest, EmptyFileCountsNothing) {
    ASSERT_TRUE(importa("F", false));
    EXPECT_EQ(m_msg, "prima\r\rImportati 0 documenti su 0.");
    EXPECT_EQ(logBytes(), blocco("Fatture", 0, 0));
}

TEST_F(DocumentiTest, RefusedHeaderValueKeepsNothingAndNamesDocumentAndField) {
    ordine(1, "A", "1");
    ordine(2, "A", "2");
    db::Database f = db::Database::open(m_path);
    // The wider column lets the file hold a code of 20 characters that the archive's own CODCLI
    // refuses.
    f.execute("ALTER TABLE VENDITE ALTER COLUMN CODCLI TEXT(40)", db::ExecuteMode::FailOnError);
    f.execute("UPDATE VENDITE SET CODCLI = 'CLIENTE-TROPPO-LUNGO' WHERE ID_KEY = 2",
              db::ExecuteMode::FailOnError);
    f.close();
    EXPECT_FALSE(importa("O", true));
    EXPECT_TRUE(m_msg.startsWith("Problemi durante l'inserimento\rdocumento 2 del cliente "
                                 "CLIENTE-TROPPO-LUNGO, campo CODCLI"))
        << m_msg.toStdString();
    // Document 1 could be stored by itself, so empty tables and a counter still at 00012 show that
    // one refused value undoes the whole import, numbers taken included.
    EXPECT_EQ(righe("SELECT Count(*) FROM VENDITE"), QStringList({"0"}));
    EXPECT_EQ(righe("SELECT Count(*) FROM DETT_ORD"), QStringList({"0"}));
    EXPECT_EQ(righe("SELECT ULTNUM FROM FORNIT WHERE COD = 'A'"), QStringList({"00012"}));
}

TEST_F(DocumentiTest, FileWithoutTheHeaderTableFailsAtItsTables) {
    db::Database f = db::Database::open(m_path);
    // Of the four tables only the invoice header goes; its rows table stays, and the import must
    // still stop before reading any document.
    f.dropTable("FATTURE");
    f.close();
    EXPECT_FALSE(importa("F", false));
    EXPECT_TRUE(m_msg.startsWith("Problemi durante l'apertura delle tabelle\rAssicurarsi"))
        << m_msg.toStdString();
}

}  // namespace
}  // namespace ordivo::exchange
