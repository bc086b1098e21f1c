/*
 * Exports a price list to a SQLite transfer file and to an Excel workbook, and checks both from
 * outside the program through sqlite3 and unzip. The fixture seeds a main list, a second list L1
 * and three products; each export test writes into the fixture's directory and compares what the
 * tools print. The expected counts and codes follow from those seeded rows, so a change to the
 * seed has to be carried into the tests.
 */
#include "pricing/pricelists/EsportaListino.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ordivo::pricing {
namespace {

// Read back with tools of their own: sqlite3 for the transfer file, unzip for the workbook.
QString esegui(const QString& programma, const QStringList& argomenti) {
    // A tool that cannot start raises nothing here: its output is empty, and the failure shows in
    // the caller's comparison.
    QProcess p;
    p.start(programma, argomenti);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// ASSERT_TRUE returns from the function it stands in, so the helper must return void.
void scriviVecchio(const QString& file) {
    QFile vecchio(file);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("old");
}

class EsportaListinoTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, VALUTA, NUMDEC) VALUES "
                     "('PRINCIPALE', 'Principale', 'EUR', 2)");
        m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, VALUTA, NUMDEC) VALUES "
                     "('L1', 'Estate', 'EUR', 2)");
        // Each pair is code and firm: D1 has two products, D2 one. The list price 12.345 has one
        // decimal more than the list's NUMDEC, so the workbook test can see the rounding.
        for (const char* p : {"P1|D1", "P2|D1", "P3|D2"}) {
            const QStringList v = QString(p).split('|');
            m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, LINEA, PREZZO) VALUES "
                         "(?, ?, 'Vite', 'LA', 7)", db::ExecuteMode::FailOnError, {v[0], v[1]});
            m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO) "
                         "VALUES ('L1', ?, ?, 12.345)", db::ExecuteMode::FailOnError, {v[0], v[1]});
        }
    }
    QString sql(const QString& file, const QString& query) {
        return esegui("sqlite3", {file, query});
    }
};

TEST_F(EsportaListinoTest, MainListExportsProductCardsOnly) {
    const QString file = m_dir.file("principale.ovy");
    EXPECT_EQ(EsportaOvy(m_db, "PRINCIPALE", "TRUE", file), 3);
    EXPECT_EQ(sql(file, "SELECT COUNT(*) FROM PRODOTTI"), "3");
    EXPECT_EQ(sql(file, "SELECT COUNT(*) FROM LISTINI_DETT"), "0");
    EXPECT_EQ(sql(file, "SELECT ID_INTERNO FROM LISTINI"), "PRINCIPALE");
    EXPECT_FALSE(QFile::exists(file + ".tmp"));
}

TEST_F(EsportaListinoTest, FilteredListExportsItsRowsAndTheirProducts) {
    const QString file = m_dir.file("estate.ovy");
    // The target exists already and is no database, so the export has to replace it, not add
    // tables to it.
    scriviVecchio(file);
    EXPECT_EQ(EsportaOvy(m_db, "L1", "(#TAB#FORNITORE='D1')", file), 2);
    // The inner SELECT sorts before group_concat joins, so insertion order cannot change the
    // expected text.
    EXPECT_EQ(sql(file, "SELECT group_concat(CODICE) FROM (SELECT CODICE FROM LISTINI_DETT "
                        "ORDER BY CODICE)"), "P1,P2");
    EXPECT_EQ(sql(file, "SELECT group_concat(CODICE) FROM (SELECT CODICE FROM PRODOTTI "
                        "ORDER BY CODICE)"), "P1,P2");
    EXPECT_EQ(sql(file, "SELECT DESCR FROM LISTINI"), "Estate");
}

TEST_F(EsportaListinoTest, AFailedExportLeavesTheEarlierFile) {
    const QString file = m_dir.file("estate.ovy");
    scriviVecchio(file);
    // The filter names a column that does not exist, which makes the export throw.
    EXPECT_ANY_THROW(EsportaOvy(m_db, "L1", "(#TAB#NONESISTE=1)", file));
    QFile vecchio(file);
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    EXPECT_EQ(vecchio.readAll(), "old");
    EXPECT_FALSE(QFile::exists(file + ".tmp"));
}

TEST(NomeFileProposto, DropsWhatNoFileNameHolds) {
    EXPECT_EQ(NomeFileProposto("Listino 2025/26: \"estate\"*"), "Listino 202526 estate");
    EXPECT_EQ(NomeFileProposto("  "), "");
}

TEST_F(EsportaListinoTest, WorkbookCells) {
    const QString file = m_dir.file("estate.xlsx");
    EXPECT_EQ(EsportaExcel(m_db, "L1", "TRUE", file), 3);
    const QString foglio = esegui("unzip", {"-p", file, "xl/worksheets/sheet1.xml"});
    const auto cella = [&](const QString& rif) {
        // The quote closing the reference keeps A1 from matching A10, and the lazy group stops at
        // the first closing tag. A cell that is absent gives a null string, which compares equal
        // to "".
        const QRegularExpression re("<c r=\"" + rif + "\"[^>]*>(.*?)</c>");
        const auto m = re.match(foglio);
        return m.hasMatch() ? m.captured(1).remove(QRegularExpression("<[^>]+>")) : QString();
    };
    EXPECT_EQ(cella("A1"), "Esportazione prodotti/listino");
    EXPECT_EQ(cella("D4"), "Descrizione");
    EXPECT_EQ(cella("AD4"), "BarCode");
    // Headings stand in row 4, row 5 stays blank and products start in row 6.
    EXPECT_EQ(cella("A6"), "D1");
    EXPECT_EQ(cella("B6"), "P1");
    EXPECT_EQ(cella("D6"), "Vite");
    EXPECT_EQ(cella("J6"), "12.35");
    EXPECT_EQ(cella("A5"), "");
    EXPECT_EQ(EsportaExcel(m_db, "L1", "(#TAB#CODICE='none')", m_dir.file("vuoto.xlsx")), 0);
}

}  // namespace
}  // namespace ordivo::pricing
