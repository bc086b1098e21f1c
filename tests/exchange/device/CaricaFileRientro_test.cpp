// The return file loaded into a fresh return database: values by their field's type, order rows
// completed from their headers, a refused line leaving nothing behind.
#include "exchange/device/CaricaFileRientro.h"

#include "exchange/device/FileRientroDispositivo.h"

#include "RientroFixture.h"

#include "support/TempFolder.h"

#include "platform/db/Recordset.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace ordivo::exchange::device {
namespace {

// Loads small return files into a database in a temporary folder and reads back what arrived. A
// file names a table in square brackets, then its fields in round brackets, then one row per line
// with values separated by semicolons. CaricaFileRientro copies a template, fills it and returns
// an empty string on success or a message that tells what was refused. The helpers reopen the
// database for their queries, so the checks see what the load left on disk.
class LoadTest : public ::testing::Test {
protected:
    QString txt() const { return m_dir.file(QStringLiteral("Rientro.txt")); }
    QString rientro() const { return m_dir.file(QStringLiteral("RientroPPC.db")); }
    // Writes the text over any earlier file and loads it to the same database path, so calling it
    // twice in one test exercises a reload.
    QString carica(const QByteArray& testo)
    {
        test::scriviFile(txt(), testo);
        return CaricaFileRientro(rientro(), test::modelloRientro(), txt());
    }
    QStringList colonna(const char* sql)
    {
        db::Database db = db::Database::open(rientro());
        return test::colonna(db, sql);
    }
    // Adds up the rows of the tables listed by tabelleRientro(). Zero therefore means that no
    // table kept a row, not just the one a test wrote to.
    int righeTotali()
    {
        int n = 0;
        db::Database db = db::Database::open(rientro());
        for (const QString& t : tabelleRientro())
            n += db.openRecordset(QStringLiteral("SELECT * FROM ") + t,
                                  db::RecordsetType::Snapshot).recordCount();
        return n;
    }
    ordivo::test::TempFolder m_dir;
};

TEST_F(LoadTest, ValuesTakeTheirFieldsTypesAndNullLeavesThemUnset)
{
    // The bare word null leaves RAGSOC unset, shown as "~", while NULLO is ordinary text, so the
    // whole value must match. C3 ends before its third field, which stays unset too.
    ASSERT_EQ(carica("[CLIENTI]\r\n(CODICE;RAGSOC;STATO_ESPORTAZIONE)\r\nC1;Rossi;N;\r\n"
                     "C2;null;N;\r\nC3;NULLO;\r\n"
                     "[VENDITE]\r\n(ID_KEY;NUMORD;DATA;IMPORTO;STATO_ESPORTAZIONE)\r\n"
                     "7;12;15/01/2025;1.234,50;N;\r\n"),
              QString());
    EXPECT_EQ(colonna("SELECT RAGSOC FROM CLIENTI ORDER BY CODICE"),
              QStringList({"Rossi", "~", "NULLO"}));
    EXPECT_EQ(colonna("SELECT STATO_ESPORTAZIONE FROM CLIENTI ORDER BY CODICE"),
              QStringList({"N", "N", "~"}));
    db::Database db = db::Database::open(rientro());
    db::Recordset v = db.openRecordset(QStringLiteral("SELECT * FROM VENDITE"));
    EXPECT_EQ(v.value(QStringLiteral("DATA")).toDateTime().date(), QDate(2025, 1, 15));
    // The dot groups thousands and the comma marks decimals: 1.234,50 becomes 1234.5.
    EXPECT_DOUBLE_EQ(v.value(QStringLiteral("IMPORTO")).toDouble(), 1234.5);
}

TEST_F(LoadTest, OrderRowsTakeTheirHeadersClientDateAndNumber)
{
    // Row 7 has a header with the same ID_KEY, so its own 99, 01/01/2020 and X give way to 12,
    // 15/01/2025 and C1. Row 8 has no header and keeps what it brought.
    ASSERT_EQ(carica("[VENDITE]\r\n(ID_KEY;NUMORD;DATA;CODCLI;STATO_ESPORTAZIONE)\r\n"
                     "7;12;15/01/2025;C1;N;\r\n"
                     "[DETT_ORD]\r\n(ID_KEY;RIGA;NUMORD;DATA;CODCLI)\r\n"
                     "7;1;99;01/01/2020;X;\r\n"
                     "8;1;55;02/02/2022;Y;\r\n"),
              QString());
    EXPECT_EQ(colonna("SELECT CODCLI & '/' & NUMORD & '/' & Format(DATA,'dd/mm/yyyy') "
                      "FROM DETT_ORD ORDER BY ID_KEY"),
              QStringList({"C1/12/15/01/2025", "Y/55/02/02/2022"}));
}

// One refused file: id becomes the test's name, and fragment is the part of the message that must
// identify the faulty line or field.
struct RefusedCase {
    const char* id;
    const char* file;
    const char* fragment;
};

// In unknown_table and bad_date a good client row comes before the fault, so an empty database
// there proves that rows already read were dropped. Line numbers start at 1 and count the
// bracketed lines: the bad date is on the sixth.
const RefusedCase kRefused[] = {
    {"unknown_table", "[CLIENTI]\r\n(CODICE)\r\nC1;\r\n[CLIENTIX]\r\n", "riga 4"},
    {"unknown_field", "[CLIENTI]\r\n(CODICE;NOME_INESISTENTE)\r\nC1;x;\r\n", "NOME_INESISTENTE"},
    {"bad_date", "[CLIENTI]\r\n(CODICE)\r\nC1;\r\n[VENDITE]\r\n(ID_KEY;DATA)\r\n7;31/31/2025;\r\n",
     "riga 6: il valore \"31/31/2025\" non è valido per il campo DATA"},
    {"bad_number", "[VENDITE]\r\n(ID_KEY;IMPORTO)\r\n7;dieci;\r\n", "campo IMPORTO"},
    {"text_too_long", "[CLIENTI]\r\n(CODICE;PROV)\r\nC1;MILANO;\r\n", "campo PROV"},
    {"row_before_table", "C1;\r\n", "riga 1"},
};

// LoadTest derives from the plain Test class, so the parameter support has to be mixed in
// separately.
class RefusedTest : public LoadTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTest, RefusedLineIsNamedAndNothingIsLoaded)
{
    const QString errore = carica(GetParam().file);
    // The fragments are decoded as UTF-8 because one of them contains an accented letter.
    EXPECT_TRUE(errore.contains(QString::fromUtf8(GetParam().fragment))) << errore.toStdString();
    EXPECT_EQ(righeTotali(), 0);
}

// GoogleTest requires these names to be unique and made of letters, digits or underscores, which
// limits what an id may contain.
INSTANTIATE_TEST_SUITE_P(, RefusedTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(LoadTest, EachLoadStartsFromTheTemplate)
{
    ASSERT_EQ(carica("[CLIENTI]\r\n(CODICE)\r\nC1;\r\nC2;\r\n"), QString());
    ASSERT_EQ(carica("[AGENTI]\r\n(CODAGE)\r\nA1;\r\n"), QString());
    EXPECT_EQ(colonna("SELECT CODICE FROM CLIENTI"), QStringList());
    EXPECT_EQ(colonna("SELECT CODAGE FROM AGENTI"), QStringList({"A1"}));
    // No file from the device: an empty return database, nothing to say.
    QFile::remove(txt());
    // Called directly, because carica() would write the file again.
    EXPECT_EQ(CaricaFileRientro(rientro(), test::modelloRientro(), txt()), QString());
    EXPECT_EQ(righeTotali(), 0);
}

TEST_F(LoadTest, ReadOnlyTemplateGivesAWritableReturnDatabase)
{
    const QString modello = m_dir.file(QStringLiteral("FileVuotoPPC.db"));
    ASSERT_TRUE(QFile::copy(test::modelloRientro(), modello));
    // QFile::copy passes the source's permissions on to the copy, so a read-only template would
    // give a return database that cannot be filled unless the load changes them.
    QFile::setPermissions(modello, QFileDevice::ReadOwner);
    test::scriviFile(txt(), "[CLIENTI]\r\n(CODICE)\r\nC1;\r\n");
    EXPECT_EQ(CaricaFileRientro(rientro(), modello, txt()), QString());
    EXPECT_EQ(colonna("SELECT CODICE FROM CLIENTI"), QStringList({"C1"}));
    EXPECT_TRUE(QFile::permissions(rientro()) & QFileDevice::WriteOwner);
}

TEST_F(LoadTest, OversizedFileIsRefusedBeforeReading)
{
    {
        QFile f(txt());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte past the limit, the smallest size that must be refused.
        ASSERT_TRUE(f.resize(kMaxByteRientro + 1));  // sparse: nothing is written
    }
    const QString errore = CaricaFileRientro(rientro(), test::modelloRientro(), txt());
    EXPECT_TRUE(errore.contains(QStringLiteral("dimensione massima"))) << errore.toStdString();
    EXPECT_EQ(righeTotali(), 0);
}

TEST(ReturnTemplate, EveryTableHasTheMainFieldsAndTheRowState)
{
    db::Database db = db::Database::open(test::modelloRientro());
    // Compares the order as well as the names, so a table added to the template must take the same
    // place in tabelleRientro().
    EXPECT_EQ(db.tableNamesInCreationOrder(), tabelleRientro());
    for (const QString& t : tabelleRientro()) {
        EXPECT_TRUE(db.hasField(t, QStringLiteral("STATO_ESPORTAZIONE"))) << t.toStdString();
        EXPECT_TRUE(db.tableDef(t).indexes.empty()) << t.toStdString();
    }
    EXPECT_TRUE(db.hasField(QStringLiteral("DETT_ORD"), QStringLiteral("ID_KEY")));
    // The file supplies ID_KEY itself, and DETT_ORD rows refer to it; generated numbers would
    // break that link.
    EXPECT_FALSE(
        db.tableDef(QStringLiteral("VENDITE")).field(QStringLiteral("ID_KEY"))->autoIncrement);
}

}  // namespace
}  // namespace ordivo::exchange::device
