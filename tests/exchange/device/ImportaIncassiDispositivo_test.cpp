// The device's collections paying due dates of the main archive, over a real return database.
#include "exchange/device/ImportaIncassiDispositivo.h"

#include "RientroFixture.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Recordset.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace ordivo::exchange::device {
namespace {

// One due date of the main archive, IDPAG 1: client C1, firm F1, invoice 7 of 10/01/2025.
void scadenza(db::Database& db, double importo, double totProv = 12, double totProvSub = 4)
{
    // The amount fills IMPORTO, PARTEAPERTA and their _VAL twins, so the due date starts wholly
    // open with nothing paid. Dates between # signs are month first, while the return file writes
    // them day first: #01/31/2025# here and 31/01/2025 there are the same day.
    db.execute(QStringLiteral(
                   "INSERT INTO PAGAM (IDPAG, CODCLI, DITTA, SCADENZA, NUMFAT, DATFAT, IMPORTO, "
                   "IMPORTO_VAL, PAGATO, PAGATO_VAL, PARTESALDATA, PARTEAPERTA, PARTEAPERTA_VAL, "
                   "TOTPROV, TOTPROVSUB, FATTCONV, SALDATA) VALUES (1, 'C1', 'F1', #01/31/2025#, "
                   "'7', #01/10/2025#, ?, ?, 0, 0, 0, ?, ?, ?, ?, 1, 'N')"),
               db::ExecuteMode::FailOnError,
               {importo, importo, importo, importo, totProv, totProvSub});
}

// The device's copy of due date 1 (its amount as the device writes it) and one collection per
// entry of incassi, each with its links to due date 1; numero tells the collections apart.
QByteArray fileRientro(const char* importoPda,
                       const std::vector<std::vector<const char*>>& incassi, int primoNumero = 1)
{
    // Client, firm, dates and invoice number repeat what scadenza() writes; the amount is the one
    // part of this copy that a case varies.
    QByteArray t = "[PAGAM]\r\n(IDPAG;CODCLI;DITTA;SCADENZA;NUMFAT;DATFAT;IMPORTO;DATPAG)\r\n"
                   "1;C1;F1;31/01/2025;7;10/01/2025;";
    t += importoPda;
    t += ";05/02/2025;\r\n[RISOLTI]\r\n"
         "(IDRIS;STATO_ESPORTAZIONE;DATAASS;DITTA;CODCLI;NUMERO;IMPORTO_VAL)\r\n";
    // IDRIS restarts from 1 in each file, so two files of one test reuse the same keys; the number
    // "A" plus primoNumero + i is what differs. The collection's own amount stays 100 whatever its
    // links add up to.
    for (int i = 0; i < int(incassi.size()); ++i)
        t += QByteArray::number(i + 1) + ";N;05/02/2025;F1;C1;A" +
             QByteArray::number(primoNumero + i) + ";100;\r\n";
    // The links' table must stay last: a test appends further link rows straight to the returned
    // text.
    t += "[PAGAM_RISOLTI]\r\n(IDRIS;IDPAG;IMPORTO)\r\n";
    for (int i = 0; i < int(incassi.size()); ++i)
        for (const char* importo : incassi[i])
            t += QByteArray::number(i + 1) + ";1;" + importo + ";\r\n";
    return t;
}

class IncassiTest : public ordivo::test::ArchiveTest {
protected:
    // Hands back the import's own result. The cases below expect false even when an overpaying
    // link is refused; true is expected for a link whose due date doesn't exist.
    bool importa(const QByteArray& testo)
    {
        db::Database rientro = test::caricaRientro(m_dir.path(), testo);
        return ImportaIncassiDispositivo(m_db, rientro);
    }
    // "PAGATO SALDATA PARTEAPERTA VALPROV VALPROVSUB / the links' amounts".
    QString stato()
    {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT PAGATO, SALDATA, PARTEAPERTA, VALPROV, VALPROVSUB, "
                           "PAGATO_VAL, PARTEAPERTA_VAL, VALPROV_VAL FROM PAGAM WHERE IDPAG = 1"),
            db::RecordsetType::Snapshot);
        QStringList parti;
        // SALDATA is text, the other four are numbers. QString::number() keeps six significant
        // digits, just enough for 1234.56; a larger amount with cents would be rounded in the text
        // and need another format.
        for (int i = 0; i < 5; ++i)
            parti << (i == 1 ? rs.value(i).toString() : QString::number(rs.value(i).toDouble()));
        // The twins of a due date in the reference currency are the base amounts.
        EXPECT_EQ(rs.value(5).toDouble(), rs.value(0).toDouble());
        EXPECT_EQ(rs.value(6).toDouble(), rs.value(2).toDouble());
        EXPECT_EQ(rs.value(7).toDouble(), rs.value(3).toDouble());
        parti << QStringLiteral("/");
        // Each link adds one entry, sorted by amount so that insertion order doesn't matter; with
        // no links the text ends at "/". Amounts read as numbers show a point (10.005), whereas
        // those joined with & inside the SQL elsewhere in this file show a comma (60,5).
        parti << test::colonna(m_db, "SELECT IMPORTO FROM PAGAM_RISOLTI ORDER BY IMPORTO");
        return parti.join(QLatin1Char(' '));
    }
};

// The outer list holds collections, the inner one the link amounts of a collection: {{"30", "70"}}
// is one collection with two links, {{"411,52"}, {"411,52"}} would be two collections with one
// link each.
struct Passo {
    std::vector<std::vector<const char*>> incassi;  // one return file: collections and links
    const char* atteso;
};

// The steps run in order on the same archive, so each expected state includes what earlier steps
// paid.
struct IncassoCase {
    const char* id;
    double importo;          // the archive's due date
    const char* importoPda;  // the device's copy of it
    std::vector<Passo> passi;
};

const IncassoCase kIncassi[] = {
    {"paid_in_full", 100, "100", {{{{"100"}}, "100 S 0 12 4 / 100"}}},
    {"forty_then_sixty",
     100,
     "100",
     {{{{"40"}}, "40 P 60 4.8 1.6 / 40"}, {{{"60"}}, "100 S 0 12 4 / 40 60"}}},
    // A cent too much is refused; the exact balance then goes through.
    {"overpayment_by_a_cent",
     100,
     "100",
     {{{{"100,01"}}, "0 N 100 0 0 /"}, {{{"100"}}, "100 S 0 12 4 / 100"}}},
    {"link_rounded_on_the_due_date_only",
     100,
     "100",
     {{{{"10,005"}}, "10.01 P 89.99 1.2012 0.4004 / 10.005"}}},
    {"device_copy_within_a_cent", 100, "99,995", {{{{"50"}}, "50 P 50 6 2 / 50"}}},
    {"device_copy_off_by_more", 100.01, "99,995", {{{{"50"}}, "0 N 100.01 0 0 /"}}},
    {"due_date_of_nothing", 0, "0", {{{{"0"}}, "0 S 0 0 0 / 0"}}},
    // The second link sees what the first one paid.
    {"two_links_one_due_date", 100, "100", {{{{"30", "70"}}, "100 S 0 12 4 / 30 70"}}},
    {"thousands_in_three_parts",
     1234.56,
     "1234,56",
     {{{{"411,52"}, {"411,52"}, {"411,52"}}, "1234.56 S 0 12 4 / 411.52 411.52 411.52"}}},
};

// IncassiTest is already a gtest Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class IncassiCaseTest : public IncassiTest, public ::testing::WithParamInterface<IncassoCase> {};

TEST_P(IncassiCaseTest, DueDateFollowsWhatIsPaid)
{
    const IncassoCase& c = GetParam();
    scadenza(m_db, c.importo);
    int numero = 1;
    for (const Passo& p : c.passi) {
        EXPECT_FALSE(importa(fileRientro(c.importoPda, p.incassi, numero)));
        // Moves past the numbers just used, so the next file's collections count as new ones
        // rather than as a repeat of those already imported.
        numero += int(p.incassi.size());
        EXPECT_EQ(stato(), QString::fromLatin1(p.atteso)) << "after collection " << numero - 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Incassi, IncassiCaseTest, ::testing::ValuesIn(kIncassi),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(IncassiTest, CollectionIsCopiedInTheReferenceCurrency)
{
    scadenza(m_db, 100);
    // Clears the flag on whatever currencies the archive has, leaving EUR as the sole reference
    // currency.
    m_db.execute(QStringLiteral("UPDATE VALUTE SET RIF = False"));
    m_db.execute(QStringLiteral("INSERT INTO VALUTE (VALUTA, RIF) VALUES ('EUR', True)"));
    // Collection 41 has an empty state and must stay behind. The links come before the due dates
    // here, so the import can't depend on the order of tables in the file.
    EXPECT_FALSE(importa(
        "[RISOLTI]\r\n(IDRIS;STATO_ESPORTAZIONE;DATAASS;DITTA;CODCLI;CODICE;DESCRTIPO;NUMERO;"
        "BANCA;ANNOT;CONTANTI;IMPORTO_VAL;ABBUONO_VAL;IMPASS)\r\n"
        "40;N;05/02/2025;F1;C1;ASS;Assegno;123;Banca X;nota;N;60,5;0,5;999;\r\n"
        "41;;05/02/2025;F1;C1;ASS;Assegno;124;Banca X;senza stato;N;1;0;0;\r\n"
        "[PAGAM_RISOLTI]\r\n(IDRIS;IDPAG;IMPORTO)\r\n40;1;60,5;\r\n"
        "[PAGAM]\r\n(IDPAG;CODCLI;DITTA;SCADENZA;NUMFAT;DATFAT;IMPORTO;DATPAG)\r\n"
        "1;C1;F1;31/01/2025;7;10/01/2025;100;06/02/2025;\r\n"));
    // The single expected row shows that 41 was left out. The _VAL amounts are also written to
    // IMPORTO and ABBUONO at a rate of 1, the device's IMPASS of 999 isn't carried over, and the
    // final -1 (true in this SQL) means the collection got a key other than the device's 40.
    EXPECT_EQ(test::colonna(m_db,
                            "SELECT Format(DATAASS,'dd/mm/yyyy') & '|' & DITTA & '|' & CODCLI & "
                            "'|' & CODICE & '|' & DESCRTIPO & '|' & NUMERO & '|' & BANCA & '|' & "
                            "ANNOT & '|' & CONTANTI & '|' & IMPORTO_VAL & '|' & IMPORTO & '|' & "
                            "ABBUONO_VAL & '|' & ABBUONO & '|' & VALUTA & '|' & FATTCONV & '|' & "
                            "FLAG & '|' & Nz(IMPASS,'~') & '|' & (IDRIS <> 40) FROM RISOLTI"),
              QStringList({"05/02/2025|F1|C1|ASS|Assegno|123|Banca X|nota|N|60,5|60,5|0,5|0,5|"
                           "EUR|1|N|~|-1"}));
    // With no join condition each link pairs with each collection, so one row means one of each;
    // its -1 shows that the link was moved to the collection's new key.
    EXPECT_EQ(test::colonna(m_db,
                            "SELECT (PAGAM_RISOLTI.IDRIS = RISOLTI.IDRIS) & '|' & "
                            "PAGAM_RISOLTI.VALUTA & '|' & PAGAM_RISOLTI.FATTCONV & '|' & "
                            "PAGAM_RISOLTI.IMPORTO_VAL FROM PAGAM_RISOLTI, RISOLTI"),
              QStringList({"-1|EUR|1|60,5"}));
    // The payment date comes from the device's due date row (06/02), not from the collection's
    // date (05/02); the two differ on purpose to tell them apart.
    EXPECT_EQ(test::colonna(m_db, "SELECT Format(DATPAG,'dd/mm/yyyy') FROM PAGAM"),
              QStringList({"06/02/2025"}));
}

// A return file imported again pays nothing twice.
TEST_F(IncassiTest, SameReturnFileTwicePaysOnce)
{
    // Were the second run to pay again, PAGATO would be 80 and a second link would be listed.
    scadenza(m_db, 100);
    const QByteArray testo = fileRientro("100", {{"40"}});
    EXPECT_FALSE(importa(testo));
    EXPECT_FALSE(importa(testo));
    EXPECT_EQ(stato(), QStringLiteral("40 P 60 4.8 1.6 / 40"));
    EXPECT_EQ(test::colonna(m_db, "SELECT Count(*) FROM RISOLTI"), QStringList({"1"}));
}

TEST_F(IncassiTest, LinkToAMissingDueDateIsReportedAndTheCollectionStays)
{
    scadenza(m_db, 100);
    // The appended row falls under [PAGAM_RISOLTI]: collection 1 also pays 10 on due date 99,
    // which the archive lacks. The good link of 40 must still count.
    db::Database rientro = test::caricaRientro(
        m_dir.path(), fileRientro("100", {{"40"}}) + "1;99;10;\r\n");
    QList<std::pair<int, int>> passi;
    const auto avanzamento = [&](int fatti, int totale) { passi << std::pair{fatti, totale}; };
    EXPECT_TRUE(ImportaIncassiDispositivo(m_db, rientro, avanzamento));
    EXPECT_EQ(stato(), QStringLiteral("40 P 60 4.8 1.6 / 40"));
    EXPECT_EQ(test::colonna(m_db, "SELECT Count(*) FROM RISOLTI"), QStringList({"1"}));
    // Progress counts collections, not links: two links but a total of 1, with one call at the
    // start and one after the collection.
    EXPECT_EQ(passi, (QList<std::pair<int, int>>{{0, 1}, {1, 1}}));
}

// Collections without a state are not imported; with none left nothing is written.
TEST_F(IncassiTest, NoCollectionWithAStateWritesNothing)
{
    scadenza(m_db, 100);
    QByteArray testo = fileRientro("100", {{"40"}});
    // The pattern includes the state before the date, so it hits the collection's row and leaves
    // the due date's payment date alone. The link to the collection is still in the file and must
    // not pay.
    testo.replace(";N;05/02/2025", ";;05/02/2025");
    EXPECT_FALSE(importa(testo));
    EXPECT_EQ(stato(), QStringLiteral("0 N 100 0 0 /"));
    EXPECT_EQ(test::colonna(m_db, "SELECT Count(*) FROM RISOLTI"), QStringList({"0"}));
}

}  // namespace
}  // namespace ordivo::exchange::device
