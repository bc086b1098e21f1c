// Invoice due dates: shares and remainders, dates, refusals, replacement and its safety.
#include "documents/engine/GeneraScadenzeFattura.h"

#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QList>

#include <vector>

namespace ordivo::documents {
namespace {

// Payment terms as seedTerms stores them. The cases fill this by position, as in {3, true, true},
// so the order of the fields matters.
struct Terms {
    // Kept apart from the number of entries in days, so that a test can make the two disagree.
    int nsca = 3;
    // The first instalment carries the whole VAT on top of its taxable share: 180.33 + 273.22 =
    // 453.55.
    bool ivant = false;
    // The first instalment is the VAT alone, and the taxable amount is split over the others.
    bool primaSoloIva = false;
    // Entry i goes to column SC(i+1); a 0 stands for a term without days.
    std::vector<int> days = {30, 60, 90};
    // True keeps the day of the month, false moves the date to the end of its month.
    bool modo = true;
    // Added after the move to the end of the month: 31 January plus one month gives 29 February
    // 2024, and 10 more days give 10 March.
    int ggExtra = 0;
    bool autopag = false;
};

// Also filled by position in the split cases, total first, then VAT, then taxable amount.
struct Invoice {
    // imp2 is the sum of the next two, 180.33 + 819.67. A case that changes one has to keep the
    // sum, since the shares are checked against the total.
    double imp2 = 1000.00, iva = 180.33, imp1 = 819.67, provv = 100.00, provvSub = 0;
    const char* valuta = "EUR";
    // Multiplies the amounts in the invoice's currency: 500 at a rate of 2 is stored as 1000 in
    // IMPORTO.
    double fattconv = 1;
    QDate data = QDate(2024, 1, 31);
    const char* ditta = "D1";
    // One character for each month from January, with 1 for a month in which nothing may fall due;
    // empty excludes none.
    const char* mask = "";
};

class DueDatesTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        test::ArchiveTest::SetUp();
        // NDEC sets the rounding of the instalments: two decimals for EUR, whole units for JPY.
        exec("INSERT INTO VALUTE (VALUTA, NDEC, CONV) VALUES ('EUR', 2, 1)");
        exec("INSERT INTO VALUTE (VALUTA, NDEC, CONV) VALUES ('JPY', 0, 1)");
    }
    void exec(const QString& sql, const QVariantList& p = {})
    {
        m_db.execute(sql, db::ExecuteMode::FailOnError, p);
    }
    void seedTerms(const Terms& t, const QString& des = QStringLiteral("Rimessa diretta"))
    {
        exec("INSERT INTO MODPAGAM (COD, DES, NSCA, IVANT, PRIMA_SOLO_IVA, MODO, GG_EXTRA, "
             "AUTOPAG, RIBA) VALUES ('RD', ?, ?, ?, ?, ?, ?, ?, ?)",
             {des, t.nsca, t.ivant, t.primaSoloIva, t.modo, t.ggExtra, t.autopag, false});
        // A column name cannot be a bound parameter, so it is built into the text while the value
        // is bound. Columns past the end of days are left as the insert made them.
        for (size_t i = 0; i < t.days.size(); ++i)
            exec(QStringLiteral("UPDATE MODPAGAM SET SC%1 = ? WHERE COD = 'RD'").arg(i + 1),
                 {t.days[i]});
    }
    // Also inserts client C1, so a test calls this once and adds further invoices with its own
    // SQL.
    void seedInvoice(const Invoice& f, int id = 7)
    {
        // ZONA is Null on purpose: the automatic payment test checks that it reaches the due date
        // as empty text.
        exec("INSERT INTO CLIENTI (CODICE, LOC, ZONA, MESI_SCADENZE) VALUES ('C1', 'Lodi', "
             "Null, ?)",
             {QString::fromLatin1(f.mask)});
        exec("INSERT INTO FATTURE (ID_KEY, CODCLI, CODMODPAG, FATTCONV, VALUTA, PIUDITTE, "
             "CODDITTA, NUMFAT, DATA, IMP1_VAL, IVA1_VAL, IMP2_VAL, PROVLIRE_VAL, "
             "TOTPROVSUBL_VAL, CODAGE, CODAGENZIA) VALUES (?, 'C1', 'RD', ?, ?, 'N', ?, '12', ?, "
             "?, ?, ?, ?, ?, 'A1', 'AG')",
             {id, f.fattconv, f.valuta, f.ditta, f.data.startOfDay(Qt::UTC), f.imp1, f.iva,
              f.imp2, f.provv, f.provvSub});
    }
    // An empty result means that nothing went wrong, which includes a No to the question about
    // replacing; tests have to look at the rows to tell the two apart.
    QString run(test::ScriptedPrompter& prompter, int id = 7)
    {
        return GeneraScadenzeFattura(m_db, id, prompter);
    }
    // Reads the whole table in date order, so position i is instalment i only while the dates rise
    // with the terms and no other invoice has rows.
    std::vector<double> column(const char* field)
    {
        std::vector<double> out;
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT %1 FROM PAGAM ORDER BY SCADENZA").arg(field),
            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs.value(0).toDouble());
        return out;
    }
    std::vector<QDate> dates()
    {
        std::vector<QDate> out;
        db::Recordset rs = m_db.openRecordset(
            "SELECT SCADENZA FROM PAGAM ORDER BY SCADENZA", db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs.value(0).toDate());
        return out;
    }
    // Fixed to invoice 7, the default key of seedInvoice and run.
    QString invoiceFlag()
    {
        return m_db.openRecordset("SELECT FLAG1 FROM FATTURE WHERE ID_KEY = 7",
                                  db::RecordsetType::Snapshot)
            .value(0)
            .toString();
    }
    // Returns the first column of the first row as an integer, so it also serves to read a single
    // stored number such as NSCA.
    int count(const QString& sql)
    {
        return m_db.openRecordset(sql, db::RecordsetType::Snapshot).value(0).toInt();
    }
};

// Cents compared as cents, so binary noise in stored amounts does not matter.
std::vector<long long> cents(const std::vector<double>& v)
{
    // Halves round away from zero, but a value such as 409.835 need not be an exact half in
    // binary; the table expects 40983 for it.
    std::vector<long long> out;
    for (double x : v) out.push_back(std::llround(x * 100));
    return out;
}

// An empty {} takes the defaults of Invoice or Terms. Each expected list has one entry for each
// row written.
struct SplitCase {
    const char* id;
    Invoice invoice;
    Terms terms;
    // Every instalment but the last is rounded and the last takes what is left: 1000.00 / 3 gives
    // 333.33 twice, then 333.34.
    std::vector<long long> importi;  // cents, by instalment
    // Follows the same rule on its own total: 0.05 over two gives 0.03, then 0.02.
    std::vector<long long> provv;
    // These need not add up, because the stored shares are not rounded: 819.67 / 3 shows as 27322
    // three times, one cent short of the total.
    std::vector<long long> netto;  // taxable shares, cents rounded
};

// Total 1000.00, VAT 180.33, taxable 819.67, commission 100.00 unless stated.
const SplitCase kSplit[] = {
    {"no_vat_first", {}, {}, {33333, 33333, 33334}, {3333, 3333, 3334}, {27322, 27322, 27322}},
    {"vat_first", {}, {3, true}, {45355, 27322, 27323}, {3333, 3333, 3334},
     {27322, 27322, 27322}},
    // 819.67 / 2 = 409.835 rounds up twice: the last instalment takes -0.01.
    {"vat_first_only", {}, {3, true, true}, {18033, 40984, 40983}, {0, 5000, 5000},
     {0, 40983, 40983}},  // the taxable share 409.835 is kept unrounded
    {"single_vat_first", {}, {1, true, false, {30}}, {100000}, {10000}, {81967}},
    // No decimals: whole instalments, the last one takes the remainder.
    {"zero_decimals", {1000, 0, 1000, 100, 0, "JPY"}, {}, {33300, 33300, 33400},
     {3300, 3300, 3400}, {33333, 33333, 33333}},
    {"negative_remainder", {819.67, 0, 819.67, 0.05}, {2, false, false, {30, 60}},
     {40984, 40983}, {3, 2}, {40983, 40983}},
};

class SplitTest : public DueDatesTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitTest, InstalmentsAddUpToTheTotal)
{
    const SplitCase& c = GetParam();
    seedTerms(c.terms);
    seedInvoice(c.invoice);
    test::ScriptedPrompter prompter;
    EXPECT_EQ(run(prompter), QString());
    EXPECT_EQ(cents(column("IMPORTO_VAL")), c.importi);
    EXPECT_EQ(cents(column("TOTPROV_VAL")), c.provv);
    EXPECT_EQ(cents(column("NETTO_FATTURA")), c.netto);
    long long sum = 0;
    for (long long x : c.importi) sum += x;
    // Checks the table itself; with the comparison of importi above, it proves that the stored
    // rows add up to the invoice total.
    EXPECT_EQ(sum, std::llround(c.invoice.imp2 * 100));
    EXPECT_EQ(invoiceFlag(), "S");
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitTest, ::testing::ValuesIn(kSplit),
                         [](const auto& info) { return std::string(info.param.id); });

// expected is in date order, not in the order of days, because dates() sorts: terms 30, 60 and 45
// come back as 30, 45 and 60.
struct DateCase {
    const char* id;
    QDate data;
    std::vector<int> days;
    bool modo;
    int ggExtra;
    const char* mask;
    std::vector<QDate> expected;
    // True when the excluded months move the date, which is announced in a message box.
    bool postponed;
};

// From 31 January, 30 and 60 count as one and two months and give 29 February and 31 March, while
// 45 counts as days and gives 16 March. For the excluded August, 15 June plus two months is 15
// August, then the 31st, then 30 September.
const DateCase kDates[] = {
    {"months_keep_day", {2024, 1, 31}, {30, 60, 45}, true, 0, "",
     {{2024, 2, 29}, {2024, 3, 16}, {2024, 3, 31}}, false},
    {"end_of_month", {2024, 1, 31}, {45}, false, 0, "", {{2024, 3, 31}}, false},
    {"extra_days_after_end_of_month", {2024, 1, 31}, {30}, false, 10, "", {{2024, 3, 10}},
     false},
    {"august_excluded", {2024, 6, 15}, {60}, false, 0, "000000010000", {{2024, 9, 30}}, true},
    // 31 January in an excluded month becomes 28 February, leap year or not.
    {"january_excluded_leap", {2023, 12, 1}, {61}, true, 0, "100000000000", {{2024, 2, 28}},
     true},
    // Nowhere to move to: the date stays and generation ends.
    {"all_months_excluded", {2024, 1, 31}, {30}, true, 0, "111111111111", {{2024, 2, 29}},
     false},
};

class DatesTest : public DueDatesTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DatesTest, DueDatesFromTheTerms)
{
    const DateCase& c = GetParam();
    Terms t;
    // Taken from the list so that no term is missing and each one writes a row.
    t.nsca = static_cast<int>(c.days.size());
    t.days = c.days;
    t.modo = c.modo;
    t.ggExtra = c.ggExtra;
    seedTerms(t);
    Invoice f;
    f.data = c.data;
    f.mask = c.mask;
    seedInvoice(f);
    test::ScriptedPrompter prompter;
    // When every month is excluded the date does not move, so no box is expected there.
    if (c.postponed) prompter.expectMsgBox(ui::vbOK, "posticipata");
    EXPECT_EQ(run(prompter), QString());
    EXPECT_EQ(dates(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DatesTest, ::testing::ValuesIn(kDates),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(DueDatesTest, RefusalsLeaveEverythingAsItWas)
{
    // Valid terms and a valid invoice 7 are present, so each refusal below comes from the one
    // thing wrong with its own invoice. Key 99 is never inserted.
    seedTerms({});
    seedInvoice({});
    exec("INSERT INTO FATTURE (ID_KEY, CODCLI, CODMODPAG) VALUES (8, 'NOPE', 'RD')");
    exec("INSERT INTO FATTURE (ID_KEY, CODCLI, CODMODPAG) VALUES (9, 'C1', Null)");
    exec("INSERT INTO FATTURE (ID_KEY, CODCLI, CODMODPAG) VALUES (10, 'C1', 'XX')");
    const struct {
        int id;
        const char* message;
    } cases[] = {{99, "Riferimento alla fattura non valido"},
                 {8, "Cliente non valido."},
                 {9, "Non è stata definita la modalità di pagamento"},
                 {10, "Codice pagamento non presente in archivio"}};
    for (const auto& c : cases) {
        // Nothing is scripted, as a refusal is expected to come back as text without asking the
        // user.
        test::ScriptedPrompter prompter;
        EXPECT_EQ(run(prompter, c.id), QString::fromUtf8(c.message)) << c.id;
    }
    EXPECT_EQ(count("SELECT Count(*) FROM PAGAM"), 0);
}

// One instalment that is only the VAT leaves nothing to split the rest over: a failure.
TEST_F(DueDatesTest, InvalidInstalmentCountIsAFailure)
{
    // One instalment taken by the VAT leaves 1 - 1 = 0 for the taxable amount.
    seedTerms({1, true, true, {30}});
    seedInvoice({});
    test::ScriptedPrompter prompter;
    EXPECT_TRUE(run(prompter).contains("Il numero di scadenze non è corretto"));
    EXPECT_EQ(count("SELECT Count(*) FROM PAGAM"), 0);
    EXPECT_NE(invoiceFlag(), "S");
}

TEST_F(DueDatesTest, MissingCountBecomesOneForGood)
{
    seedTerms({0, false, false, {30}});
    seedInvoice({});
    test::ScriptedPrompter prompter;
    prompter.expectMsgBox(ui::vbOK, "Viene impostato ad 1 per default");
    EXPECT_EQ(run(prompter), QString());
    EXPECT_EQ(cents(column("IMPORTO_VAL")), std::vector<long long>{100000});
    // The corrected count is written back to the terms, so later invoices with the same code find
    // 1.
    EXPECT_EQ(count("SELECT NSCA FROM MODPAGAM WHERE COD = 'RD'"), 1);
}

// NSCA stays 3 in these cases, so the amounts are still thirds of 1000.00. Two rows are written,
// 333.33 and 333.34, and the missing third is not spread over them.
struct SkipCase {
    const char* id;
    std::vector<int> days;
    std::vector<long long> importi;
};

// A term without days writes no row; the last row written takes the remainders all the same.
const SkipCase kSkip[] = {
    {"middle_missing", {30, 0, 90}, {33333, 33334}},
    {"last_missing", {30, 60, 0}, {33333, 33334}},
};

class SkipTest : public DueDatesTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipTest, MissingTermIsReported)
{
    Terms t;
    t.days = GetParam().days;
    seedTerms(t);
    seedInvoice({});
    test::ScriptedPrompter prompter;
    // The text is returned although rows were stored, so a message here does not mean that nothing
    // was written.
    EXPECT_TRUE(run(prompter).startsWith("Rilevata modalità di pagamento errata"));
    EXPECT_EQ(cents(column("IMPORTO_VAL")), GetParam().importi);
    // The invoice is not marked as done, since its due dates do not cover the total.
    EXPECT_NE(invoiceFlag(), "S");
}

INSTANTIATE_TEST_SUITE_P(Cases, SkipTest, ::testing::ValuesIn(kSkip),
                         [](const auto& info) { return std::string(info.param.id); });

// Only the first of the two rows is read, so the values below are halves of the invoice's amounts.
TEST_F(DueDatesTest, AutomaticPaymentWritesSettledRows)
{
    Terms t;
    t.nsca = 2;
    t.days = {30, 60};
    t.autopag = true;
    // 45 characters, five more than the 40 that TIPO is expected to keep.
    seedTerms(t, QString(45, QChar('x')));
    Invoice f;
    f.fattconv = 2;
    // This firm code is replaced by AGENZIA in the due date.
    f.ditta = "VARIE";
    f.provvSub = 10;
    seedInvoice(f);
    test::ScriptedPrompter prompter;
    EXPECT_EQ(run(prompter), QString());
    db::Recordset rs =
        m_db.openRecordset("SELECT * FROM PAGAM ORDER BY SCADENZA", db::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs.value("IMPORTO_VAL").toDouble(), 500);
    EXPECT_DOUBLE_EQ(rs.value("IMPORTO").toDouble(), 1000);
    // A settled row has the full amount as paid, 500 in the invoice's currency and 1000 converted,
    // with nothing left open.
    EXPECT_DOUBLE_EQ(rs.value("PAGATO_VAL").toDouble(), 500);
    EXPECT_DOUBLE_EQ(rs.value("PARTESALDATA").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(rs.value("PARTEAPERTA_VAL").toDouble(), 0);
    EXPECT_DOUBLE_EQ(rs.value("VALPROV_VAL").toDouble(), 50);
    // Half of 10 is 5, and the rate of 2 brings it back to 10.
    EXPECT_DOUBLE_EQ(rs.value("VALPROVSUB").toDouble(), 10);
    EXPECT_EQ(rs.value("SALDATA").toString(), "S");
    EXPECT_EQ(rs.value("DATPAG").toDate(), rs.value("SCADENZA").toDate());
    EXPECT_EQ(rs.value("DITTA").toString(), "AGENZIA");
    EXPECT_EQ(rs.value("TIPO").toString().size(), 40);
    EXPECT_EQ(rs.value("LOC").toString(), "Lodi");
    EXPECT_EQ(rs.value("ZONA").toString(), "");
    EXPECT_EQ(rs.value("AGENTE").toString(), "A1");
    EXPECT_EQ(rs.value("ID_FAT").toInt(), 7);
}

// A number of a firm and year is shared by pro-formas, and by an invoice and a credit note: each
// keeps its own due dates, found by its key. Rows of older archives without a key go to the
// invoice by a positive amount and to the credit note by a negative one.
TEST_F(DueDatesTest, RegeneratingReplacesOnlyTheDocumentsOwnDueDates)
{
    // With one term, each regenerated document gets exactly one new row, which the counts by
    // ID_FAT rely on.
    seedTerms({1, false, false, {30}});
    seedInvoice({});
    // Same number, firm and year as invoice 7 but another day, so these documents can be told
    // apart only by key, type or sign.
    const auto documento = [&](int id, int tipo, double totale) {
        exec("INSERT INTO FATTURE (ID_KEY, CODCLI, CODMODPAG, FATTCONV, VALUTA, PIUDITTE, "
             "CODDITTA, NUMFAT, DATA, IMP1_VAL, IVA1_VAL, IMP2_VAL, PROVLIRE_VAL, "
             "TOTPROVSUBL_VAL, TIPOFAT) VALUES (?, 'C1', 'RD', 1, 'EUR', 'N', 'D1', '12', ?, ?, 0, "
             "?, 0, 0, ?)",
             {id, QDate(2024, 2, 20).startOfDay(Qt::UTC), totale, totale, tipo});
    };
    documento(8, 1, -100);  // a credit note
    documento(9, 4, 300);   // a pro-forma
    const auto scadenza = [&](int idPag, const QVariant& idFat, double importo) {
        exec("INSERT INTO PAGAM (IDPAG, ID_FAT, DITTA, NUMFAT, DATFAT, IMPORTO_VAL, FATTCONV) "
             "VALUES (?, ?, 'D1', '12', #01/31/2024#, ?, 1)",
             {idPag, idFat, importo});
    };
    scadenza(701, 7, 1000);
    scadenza(702, QVariant(), 1000);  // no key: the invoice's
    scadenza(801, 8, -100);
    scadenza(802, QVariant(), -100);  // no key: the credit note's
    scadenza(901, 9, 300);
    // Asks only for the five rows seeded above, so newly generated ones do not show up in the
    // list.
    const auto restano = [&] {
        QList<int> ids;
        db::Recordset rs = m_db.openRecordset(
            "SELECT IDPAG FROM PAGAM WHERE IDPAG IN (701, 702, 801, 802, 901) ORDER BY IDPAG",
            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) ids << rs.value(0).toInt();
        return ids;
    };
    test::ScriptedPrompter prompter;
    prompter.expectMsgBox(ui::vbYes, "Esistono gia' scadenze del cliente associate a questa fattura.");
    EXPECT_EQ(run(prompter, 7), QString());
    // 701 goes by its key and 702 by its positive amount; the credit note's and the pro-forma's
    // rows stay.
    EXPECT_EQ(restano(), (QList<int>{801, 802, 901}));
    EXPECT_EQ(count("SELECT Count(*) FROM PAGAM WHERE ID_FAT = 7"), 1);
    prompter.expectMsgBox(ui::vbYes, "Si desidera ricalcolarle ?");
    EXPECT_EQ(run(prompter, 8), QString());
    EXPECT_EQ(restano(), (QList<int>{901}));
    // The row generated for the invoice in the first run has to survive the run for the credit
    // note.
    EXPECT_EQ(count("SELECT Count(*) FROM PAGAM WHERE ID_FAT = 7"), 1);
    EXPECT_EQ(count("SELECT Count(*) FROM PAGAM WHERE ID_FAT = 8"), 1);
    // Both scripted questions were really asked, one in each run.
    EXPECT_EQ(prompter.pending(), 0);
}

// Existing due dates of invoice 12 of 2024 for firm D1: 201 with a collection that also settles
// 300 (another invoice's), 202 open.
class ReplaceTest : public DueDatesTest {
protected:
    void SetUp() override
    {
        DueDatesTest::SetUp();
        seedTerms({});
        seedInvoice({});
        // These have no ID_FAT, so they are recognised as the invoice's by number, firm, year and
        // positive amount.
        for (int id : {201, 202})
            exec("INSERT INTO PAGAM (IDPAG, DITTA, NUMFAT, DATFAT, IMPORTO_VAL, FATTCONV) "
                 "VALUES (?, 'D1', '12', #01/31/2024#, 500, 1)",
                 {id});
        exec("INSERT INTO PAGAM (IDPAG, DITTA, NUMFAT, DATFAT, IMPORTO_VAL, FATTCONV) "
             "VALUES (300, 'D1', '13', #02/10/2024#, 80, 1)");
        // The collection of 130 is the sum of its two links, 50 on due date 201 and 80 on 300.
        exec("INSERT INTO RISOLTI (IDRIS, IMPORTO_VAL, IMPORTO) VALUES (50, 130, 130)");
        exec("INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS, IMPORTO_VAL) VALUES (201, 50, 50)");
        exec("INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS, IMPORTO_VAL) VALUES (300, 50, 80)");
    }
    // Counts old and new rows alike, so the tests also look for keys 201 and 202 to know which set
    // is there.
    int rowsOfInvoice() { return count("SELECT Count(*) FROM PAGAM WHERE NUMFAT = '12'"); }
};

TEST_F(ReplaceTest, NoKeepsThem)
{
    test::ScriptedPrompter prompter;
    prompter.expectMsgBox(ui::vbNo, "Si desidera ricalcolarle ?");
    EXPECT_EQ(run(prompter), QString());
    EXPECT_EQ(count("SELECT Count(*) FROM PAGAM WHERE IDPAG IN (201, 202)"), 2);
    // Together with the count by key, this shows that no new row was added beside the old ones.
    EXPECT_EQ(rowsOfInvoice(), 2);
}

TEST_F(ReplaceTest, YesReplacesThemAndKeepsSharedCollections)
{
    test::ScriptedPrompter prompter;
    prompter.expectMsgBox(ui::vbYes, "incassi");
    EXPECT_EQ(run(prompter), QString());
    EXPECT_EQ(count("SELECT Count(*) FROM PAGAM WHERE IDPAG IN (201, 202)"), 0);
    // One for each of the three default terms.
    EXPECT_EQ(rowsOfInvoice(), 3);
    // The collection also settles due date 300, so it stays for that part.
    EXPECT_EQ(count("SELECT Count(*) FROM PAGAM_RISOLTI WHERE IDRIS = 50 AND IDPAG = 300"), 1);
    // The 50 that settled the deleted due date is taken off: 130 - 50 = 80.
    EXPECT_EQ(count("SELECT IMPORTO_VAL FROM RISOLTI WHERE IDRIS = 50"), 80);
}

TEST_F(ReplaceTest, SentInRibaBatchIsRefusedWithoutQuestion)
{
    // The protocol and sending date mark the collection as sent. It touches only 201, yet the
    // whole invoice is refused, with 202 kept as well.
    exec("UPDATE RISOLTI SET PROTOCOLLO = 4, DATAINVIO = #02/01/2024# WHERE IDRIS = 50");
    test::ScriptedPrompter prompter;
    EXPECT_TRUE(run(prompter).startsWith("Attenzione. Impossibile rigenerare"));
    EXPECT_EQ(rowsOfInvoice(), 2);
}

// A failure found while preparing the new set leaves the old set whole.
TEST_F(ReplaceTest, ErrorLeavesExistingDueDates)
{
    exec("UPDATE MODPAGAM SET NSCA = 13 WHERE COD = 'RD'");  // there is no 13th term
    test::ScriptedPrompter prompter;
    prompter.expectMsgBox(ui::vbYes, "Si desidera ricalcolarle ?");
    // This failure leaves as an exception, unlike the refusals, which are returned as text.
    EXPECT_ANY_THROW(run(prompter));
    // The user has already said Yes by then, so the old rows survive only if nothing is deleted
    // for good before the new set is ready.
    EXPECT_EQ(count("SELECT Count(*) FROM PAGAM WHERE IDPAG IN (201, 202)"), 2);
    EXPECT_EQ(rowsOfInvoice(), 2);
}

}  // namespace
}  // namespace ordivo::documents
