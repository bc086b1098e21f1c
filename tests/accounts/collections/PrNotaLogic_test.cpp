// The cash book without windows: the boxes' rules, the account names of ordivo.ini, the postings
// and the balances over a period.
#include "accounts/collections/PrNotaLogic.h"
#include "accounts/collections/StPrimaLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

namespace ordivo::accounts {
namespace {

// Checks the rules beneath the cash-book windows by calling their functions directly: typed text
// comes back normalised, postings written to a test archive come back as lists and balances, and
// print choices become formula text for the report. The amount and balance rules run from tables,
// one test per row. The archive tests start with postings and reasons emptied, so counts and sums
// come from their own rows. The proposed date is state shared by the whole process, which matters
// to the order of calls.
struct ImportoCase { const char* id; const char* typed; const char* shown; double value; };
// The same typed text goes to both functions, so what the box shows and what is stored must agree:
// "1.234,50" loses its dot and its last zero and reads "1234,5", with value 1234.5. Empty or
// unreadable text counts as 0 and is not an error.
const ImportoCase kImporti[] = {
    {"decimal_zero_dropped", "12,50", "12,5", 12.5},
    {"thousands_dot", "1.234,50", "1234,5", 1234.5},
    {"negative_kept", "-5", "-5", -5},
    {"letters", "abc", "0", 0},
    {"empty", "", "0", 0},
    {"blanks", "  7 ", "7", 7},
};

class ImportoTest : public ::testing::TestWithParam<ImportoCase> {};

TEST_P(ImportoTest, LeavingTheBoxKeepsTheNumberOnly) {
    const ImportoCase& c = GetParam();
    EXPECT_EQ(NormalizzaImporto(QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown));
    EXPECT_DOUBLE_EQ(ValoreImporto(QString::fromUtf8(c.typed)), c.value);
}

// The id becomes the end of the test's name, so ids must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Boxes, ImportoTest, ::testing::ValuesIn(kImporti),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(DataMovimento, ShortFormsAreCompletedAndAnEmptyDateIsNone) {
    // A bare day is completed with the current month and year, so the expected text is built from
    // today: during March 2026 " 3 " gives 03/03/2026.
    const QDate oggi = vb::today();
    EXPECT_EQ(NormalizzaDataMovimento(QStringLiteral(" 3 ")),
              QDate(oggi.year(), oggi.month(), 3).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(NormalizzaDataMovimento(QStringLiteral("05/03/2026")), QStringLiteral("05/03/2026"));
    // Refused dates give an empty result and no text; 31 February is not rolled over into March.
    EXPECT_FALSE(NormalizzaDataMovimento(QString()));
    EXPECT_FALSE(NormalizzaDataMovimento(QStringLiteral("31/02/2026")));
}

struct SaldoCase { const char* id; double value; const char* text; bool blue; };
// No zero is written before the comma, so 0 reads ",00" and 0.01 reads ",01". Blue needs a value
// above zero: a balance of exactly zero goes with the negatives.
const SaldoCase kSaldi[] = {
    {"thousands", 1234.5, "1.234,50", true},
    {"zero_is_red", 0, ",00", false},
    {"negative_red", -12, "-12,00", false},
    {"cent", 0.01, ",01", true},
};

class SaldoTest : public ::testing::TestWithParam<SaldoCase> {};

TEST_P(SaldoTest, FormatAndColour) {
    const SaldoMostrato s = FormattaSaldo(GetParam().value);
    EXPECT_EQ(s.testo, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(s.positivo, GetParam().blue);
}

INSTANTIATE_TEST_SUITE_P(Balances, SaldoTest, ::testing::ValuesIn(kSaldi),
                         [](const auto& info) { return std::string(info.param.id); });

class PrimaNotaTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        m_db.execute(QStringLiteral("DELETE * FROM PRIMANOTA"));
        m_db.execute(QStringLiteral("DELETE * FROM CAUSALI"));
    }
    // The amounts run in pairs of in and out, first the cash and then the four accounts; the
    // eleventh lies outside the cash. Reason and description are fixed because the balances do not
    // depend on them.
    void movimento(const QString& agenzia, const QDate& data, std::array<double, 11> importi) {
        InserisciMovimento(m_db, {agenzia, data, QStringLiteral("VERS"),
                                  QStringLiteral("Versamento"), importi});
    }
    // Written without text mode, so the line ends reach the file exactly as given. The file is
    // closed on return, before the code under test reads it.
    void scriviIni(const QByteArray& testo) {
        QFile f(settings::FileIni);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    }
    QByteArray leggiIni() {
        QFile f(settings::FileIni);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(PrimaNotaTest, BalancesAreTheNetMovementOfThePeriodWithoutE3) {
    //                            EC   UC  E1   U1  E2 U2 E3 U3 E4  U4  E3(fuori cassa)
    movimento("A1", {2026, 3, 1}, {100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9999});
    // Falls on the first day of the period, as the next posting falls on the last: both ends
    // count. The postings of 1 March and 1 April stay out, and so does the one of agency A2.
    movimento("A1", {2026, 3, 10}, {0, 40.25, 500, 0, 0, 7, 0, 0, 1, 0, 0});
    movimento("A1", {2026, 3, 31}, {10, 0, 0, 100, 0, 0, 0, 0, 0, 0.5, 0});
    movimento("A1", {2026, 4, 1}, {1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    movimento("A2", {2026, 3, 10}, {777, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Lies inside the period with null amounts, which have to add up as zero and not turn the
    // whole sum null.
    m_db.execute(QStringLiteral("INSERT INTO PRIMANOTA (AGENZIA, DATA, TIPO) VALUES ('A1', ?, 'X')"),
                 db::ExecuteMode::FailOnError, {QDate(2026, 3, 20)});  // every amount empty

    // Worked out from the postings of 10 and 31 March: cash 0 - 40.25 + 10 = -30.25, first account
    // 500 - 100 = 400, second 0 - 7 = -7, fourth 1 - 0.5 = 0.5.
    const SaldiPrimaNota periodo = CalcolaSaldi(m_db, "A1", QDate(2026, 3, 10), QDate(2026, 3, 31));
    EXPECT_DOUBLE_EQ(periodo.cassa, -30.25);
    EXPECT_DOUBLE_EQ(periodo.conti[0], 400);
    EXPECT_DOUBLE_EQ(periodo.conti[1], -7);
    EXPECT_DOUBLE_EQ(periodo.conti[2], 0);
    EXPECT_DOUBLE_EQ(periodo.conti[3], 0.5);

    // With no start date everything up to the end counts, so the 100 of 1 March joins in: -30.25 +
    // 100 = 69.75.
    const SaldiPrimaNota inizio = CalcolaSaldi(m_db, "A1", std::nullopt, QDate(2026, 3, 31));
    EXPECT_DOUBLE_EQ(inizio.cassa, 69.75);  // the 9999 outside the cash never counts

    // A period without postings gives zero balances, not an error.
    const SaldiPrimaNota vuoto = CalcolaSaldi(m_db, "A1", QDate(2027, 1, 1), QDate(2027, 1, 31));
    EXPECT_EQ(FormattaSaldo(vuoto.cassa).testo, ",00");
}

TEST_F(PrimaNotaTest, PostingsAreTheAgencysOwnNewestFirstAndDeletionStandsOnThePrevious) {
    movimento("A1", {2026, 3, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    movimento("A1", {2026, 3, 5}, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    movimento("A1", {2026, 3, 9}, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    movimento("A2", {2026, 3, 9}, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // ECASSA serves as a label for the rows: newest first, the agency's list reads 3, 2, 1.
    db::Recordset rs = ApriMovimenti(m_db, "A1");
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_DOUBLE_EQ(rs.value("ECASSA").toDouble(), 3);
    rs.moveNext();
    // Deletes the 2 in the middle; the cursor then stands on the row before it in the list, the 3.
    EliminaMovimento(rs);
    EXPECT_DOUBLE_EQ(rs.value("ECASSA").toDouble(), 3);
    EliminaMovimento(rs);  // the first one: the list is read again
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs.value("ECASSA").toDouble(), 1);
    // Deleting the last row left gives an empty list and raises no error.
    EliminaMovimento(rs);
    EXPECT_EQ(rs.recordCount(), 0);
    // The posting of the other agency, dated the same day as a deleted one, is still there.
    db::Recordset altra = ApriMovimenti(m_db, "A2");
    EXPECT_EQ(altra.recordCount(), 1);
}

TEST_F(PrimaNotaTest, AccountNamesAreReadRawAndCutAndTheDefaultsAreNotWritten) {
    // The first name has twenty characters and is cut to fifteen, the second loses its outer
    // blanks, and the fourth is left out so that its default is used.
    scriviIni("[Primanota]\r\nConto1=AAAAABBBBBCCCCCDDDDD\r\nConto2=  Posta  \r\n"
              "Conto3=#|013x\r\n");
    const std::array<QString, 4> nomi = LeggiNomiConti(settings::FileIni);
    EXPECT_EQ(nomi[0], "AAAAABBBBBCCCCC");
    EXPECT_EQ(nomi[1], "Posta");
    EXPECT_EQ(nomi[2], "#|013x");  // stored text, nothing decoded
    EXPECT_EQ(nomi[3], "C/C 4");
    // Reading supplied "C/C 4" without adding the key to the file.
    EXPECT_FALSE(leggiIni().contains("Conto4"));

    // An apostrophe and a tab go to the file as they are.
    ScriviNomiConti(settings::FileIni, {"Uno", "Due", "Tre'", "a\tb"});
    const QByteArray ini = leggiIni();
    EXPECT_TRUE(ini.contains("Conto3=Tre'"));
    EXPECT_TRUE(ini.contains("Conto4=a\tb"));  // no escapes in this section
    EXPECT_EQ(LeggiNomiConti(settings::FileIni)[0], "Uno");
}

TEST_F(PrimaNotaTest, ReasonsByDescriptionAndOnlyACodedReasonCanBeUsed) {
    // Inserted in an order that matches neither code nor description, so the expected sequence can
    // only come from sorting by description.
    m_db.execute(QStringLiteral("INSERT INTO CAUSALI (COD, DESCR) VALUES ('B', 'Zeta')"));
    m_db.execute(QStringLiteral("INSERT INTO CAUSALI (COD, DESCR) VALUES ('A', 'Alfa')"));
    // A code made of blanks is still listed, between the other two, but cannot be used for a
    // posting.
    m_db.execute(QStringLiteral("INSERT INTO CAUSALI (COD, DESCR) VALUES ('  ', 'Media')"));
    const QList<CausalePrimaNota> c = LeggiCausali(m_db);
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c[0].descr, "Alfa");
    EXPECT_EQ(c[2].descr, "Zeta");
    EXPECT_TRUE(CausaleUtilizzabile(c[0]));
    EXPECT_FALSE(CausaleUtilizzabile(c[1]));
    // A null code is refused like a blank one, and so is having no reason at all.
    EXPECT_FALSE(CausaleUtilizzabile(CausalePrimaNota{QVariant(), QStringLiteral("x")}));
    EXPECT_FALSE(CausaleUtilizzabile(std::nullopt));
}

TEST(DataProposta, TodayAtFirstThenTheLastSaved) {
    // Holds only while nothing in the same process has set the proposal yet.
    EXPECT_EQ(DataProposta(), vb::today());
    ImpostaDataProposta(QDate(2026, 2, 3));
    EXPECT_EQ(DataProposta(), QDate(2026, 2, 3));
    ImpostaDataProposta(QDate());  // a failed read leaves the proposal
    EXPECT_EQ(DataProposta(), QDate(2026, 2, 3));
}

// The print's texts.
TEST(StPrimaTesti, HeadingsTakeTenCharactersOfTheName) {
    // The name is cut to ten characters, "Banca Sell", and the whole is put between single quotes
    // as a text constant for a report formula.
    EXPECT_EQ(IntestazioneConto(true, "Banca Sella1"), "'E. Banca Sell'");
    EXPECT_EQ(IntestazioneConto(false, "Banca Sella1"), "'U. Banca Sell'");
    EXPECT_EQ(IntestazioneConto(true, ""), "'E. '");
    // The cut comes before the quoting: ten characters give "C/C d'Ital", and only then is the
    // apostrophe doubled. The other way round, the doubled quote would use up one of the ten
    // places.
    EXPECT_EQ(IntestazioneConto(false, "C/C d'Italia"), "'U. C/C d''Ital'");
}

TEST(StPrimaTesti, SelectionAndPeriodLineByChoice) {
    SceltaStampaPrima s;
    s.agenzia = "0001";
    s.condizionePeriodo = "{PRIMANOTA.DATA} >= Date(2026,1,1) AND {PRIMANOTA.DATA} <= Date(2026,3,5)";
    s.descrizionePeriodo = "Periodo: dal 01/01/2026 al 05/03/2026";
    TestiStampaPrima t = PreparaStampaPrimaNota(s);
    EXPECT_EQ(t.selezione, s.condizionePeriodo + " AND {PRIMANOTA.AGENZIA} = '0001' ");
    EXPECT_EQ(t.extPeriodo, "'Periodo: dal 01/01/2026 al 05/03/2026'");

    // From here on s keeps its earlier settings and changes one choice at a time. Without a
    // period, TRUE stands in its place so that the AND that follows still has a left side.
    s.periodoSpuntato = false;
    t = PreparaStampaPrimaNota(s);
    EXPECT_EQ(t.selezione, "TRUE  AND {PRIMANOTA.AGENZIA} = '0001' ");
    EXPECT_EQ(t.extPeriodo, "''");

    // The description goes to the heading and the code to the filter, both with their apostrophes
    // doubled: SP'1 becomes 'SP''1'.
    s.perCausale = true;
    s.testoCausale = "Spese d'ufficio";
    s.codCausale = QVariant(QStringLiteral("SP'1"));
    t = PreparaStampaPrimaNota(s);
    EXPECT_EQ(t.selezione,
              "TRUE  AND {PRIMANOTA.AGENZIA} = '0001'  and {PRIMANOTA.TIPO} = 'SP''1'");
    EXPECT_EQ(t.extPeriodo, "'  ( Spese d''ufficio )'");
    EXPECT_FALSE(t.codiceNullo);

    // A code that is present but null drops the condition on the reason and raises codiceNullo; no
    // code at all, further down, drops it too but leaves the flag down.
    s.codCausale = QVariant();  // a reason without a code prints every reason
    t = PreparaStampaPrimaNota(s);
    EXPECT_TRUE(t.codiceNullo);
    EXPECT_EQ(t.selezione, "TRUE  AND {PRIMANOTA.AGENZIA} = '0001' ");

    s.codCausale.reset();  // an empty list, the same
    t = PreparaStampaPrimaNota(s);
    EXPECT_FALSE(t.codiceNullo);
    EXPECT_EQ(t.selezione, "TRUE  AND {PRIMANOTA.AGENZIA} = '0001' ");
}

}  // namespace
}  // namespace ordivo::accounts
