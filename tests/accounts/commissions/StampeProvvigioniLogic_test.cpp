// The three small commission prints without windows: the copy of the period's due dates and
// invoices into the scratch archive with their filters, the town list and selection, the RiBa
// list number.
#include "accounts/commissions/FRaffrProvvLogic.h"
#include "accounts/commissions/RDistLogic.h"
#include "accounts/commissions/RiepAcqLogic.h"

#include "accounts/commissions/FattProvFixture.h"

#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

// Adds one commission invoice for each agency and empties the due dates, invoices and invoice
// lines, so the copied rows are those the test wrote.
class RaffrontoTest : public test::FattProvTest {
protected:
    void SetUp() override {
        test::FattProvTest::SetUp();
        for (const char* t : {"PAGAM", "FATTURE", "DETT_FAT"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        // Written with riga because the fattura declared below hides the base one, which would
        // also fill in default fields.
        riga("FATTPROV", {{"AGENZIA", "A1"}, {"DITTA", "F1"}, {"NUMERO", "2026/1"},
                          {"DATAEMISS", QDate(2026, 3, 31)}});
        riga("FATTPROV", {{"AGENZIA", "A'2"}, {"DITTA", "F2"}, {"NUMERO", "2026/9"},
                          {"DATAEMISS", QDate(2026, 4, 30)}});
    }
    // Opens the scratch archive anew at each call and so sees the latest copy. Rows are sorted by
    // the field itself, which makes the expected lists alphabetical: "fine" comes before "inizio"
    // although its date is later.
    QStringList copiati(const QString& tabella, const QString& campo) {
        db::Database scratch = db::Database::open(scratchFile());
        QStringList out;
        db::Recordset rs = scratch.openRecordset(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(campo, tabella),
            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) out << rs.value(0).toString();
        return out;
    }
    void scadenza(const char* numfat, const QDate& data, const char* ditta) {
        riga("PAGAM", {{"NUMFAT", numfat}, {"SCADENZA", data}, {"DITTA", ditta}, {"CODCLI", "C1"}});
    }
    // Writes to FATTURE, the sales invoices, and not to FATTPROV as the hidden base version does.
    // Without a commission-invoice date the field is stored as null, because an invalid QDate is
    // turned into an empty QVariant.
    void fattura(const char* numfat, const QDate& data, const char* ditta, const QVariant& provv,
                 const QVariant& pagate, const char* fattProvv = "",
                 const QDate& dataProvv = {}) {
        riga("FATTURE", {{"NUMFAT", numfat}, {"DATA", data}, {"CODDITTA", ditta},
                         {"PROVLIRE", provv}, {"IMP_PR_INCASS", pagate},
                         {"NUMFAT_PROVV", fattProvv},
                         {"DATAFAT_PROVV", dataProvv.isValid() ? QVariant(dataProvv) : QVariant()}});
    }
};

// The dates lie on the two ends of March and one day outside each, so a comparison that is off by
// one day changes the list. With no firm chosen, the due dates of both firms are copied.
TEST_F(RaffrontoTest, DueDatesOfThePeriodBothEndsIncludedAndTheFirm) {
    scadenza("prima", {2026, 2, 28}, "F1");
    scadenza("inizio", {2026, 3, 1}, "F1");
    scadenza("fine", {2026, 3, 31}, "F2");
    scadenza("dopo", {2026, 4, 1}, "F1");
    SceltaRaffronto s;
    s.dal = QDate(2026, 3, 1);
    s.al = QDate(2026, 3, 31);
    CopiaScadenzeRaffronto(m_db, scratchFile(), s);
    EXPECT_EQ(copiati("PAGAM", "NUMFAT"), QStringList({"fine", "inizio"}));
    s.ditta = QStringLiteral("F1");
    CopiaScadenzeRaffronto(m_db, scratchFile(), s);  // emptied first
    EXPECT_EQ(copiati("PAGAM", "NUMFAT"), QStringList({"inizio"}));
    // The start of 2 April now follows the end of 31 March. The copy must still empty the table,
    // or the previous "inizio" would remain.
    s.dal = QDate(2026, 4, 2);  // start after end: nothing
    CopiaScadenzeRaffronto(m_db, scratchFile(), s);
    EXPECT_TRUE(copiati("PAGAM", "NUMFAT").isEmpty());
}

TEST_F(RaffrontoTest, InvoicesByFirmCommissionInvoiceAndOpenDifference) {
    fattura("nulla", {2026, 3, 1}, "F1", 100.0, QVariant());  // nothing paid: all still due
    fattura("zero", {2026, 3, 10}, "F1", 100.0, 0.0, "2026/1", {2026, 3, 31});
    // One cent is still open, 100 - 99.99, so this invoice must stay when settled ones are left
    // out. It guards against a tolerance that is too wide.
    fattura("cent", {2026, 3, 11}, "F1", 100.0, 99.99, "2026/1", {2026, 3, 31});
    fattura("pari", {2026, 3, 12}, "F1", 100.0, 100.0, "2026/1", {2026, 3, 31});
    // Has the same commission-invoice number as the three above but another date, so it shows
    // whether the date is compared too.
    fattura("altraData", {2026, 3, 13}, "F1", 50.0, 0.0, "2026/1", {2026, 4, 30});
    fattura("beta", {2026, 3, 31}, "F2", 30.0, 10.0);
    fattura("fuori", {2026, 4, 1}, "F1", 30.0, 10.0);
    SceltaRaffronto s;
    s.dal = QDate(2026, 3, 1);
    s.al = QDate(2026, 3, 31);
    CopiaFattureRaffronto(m_db, scratchFile(), s);
    EXPECT_EQ(copiati("FATTURE", "NUMFAT"),
              QStringList({"altraData", "beta", "cent", "nulla", "pari", "zero"}));

    // Leaves out invoices with nothing still due. Only "pari" goes, with 100 - 100 = 0, while
    // "nulla" stays because a null payment counts as nothing paid.
    s.escludiZero = true;
    CopiaFattureRaffronto(m_db, scratchFile(), s);
    EXPECT_EQ(copiati("FATTURE", "NUMFAT"),
              QStringList({"altraData", "beta", "cent", "nulla", "zero"}));

    s.escludiZero = false;
    s.ditta = QStringLiteral("F1");
    // The first text is left empty, so the match rests on the date and the number. That keeps
    // "cent", "pari" and "zero" and drops "altraData", whose date is 30 April.
    s.fattura = FatturaProvvigioni{QString(), QDate(2026, 3, 31), QStringLiteral("2026/1")};
    CopiaFattureRaffronto(m_db, scratchFile(), s);
    EXPECT_EQ(copiati("FATTURE", "NUMFAT"), QStringList({"cent", "pari", "zero"}));
}

TEST_F(RaffrontoTest, FirmsByNameAndCommissionInvoicesNewestFirstByAgency) {
    // The doubled apostrophe is SQL quoting; the stored code is A'2, as the check on ditte[1]
    // shows.
    m_db.execute(QStringLiteral("UPDATE FORNIT SET CODAGE = 'A''2' WHERE COD = 'F2'"));
    const QList<DittaRaffronto> ditte = LeggiDitteRaffronto(m_db);
    ASSERT_EQ(ditte.size(), 2);
    EXPECT_EQ(ditte[0].ragsoc, "Alfa");
    EXPECT_EQ(ditte[1].codage, "A'2");
    // No agency given means the invoices of both, newest issue date first. An empty optional is
    // thus different from a code that matches nothing.
    const QList<FatturaProvvigioni> tutte = LeggiFattureProvvigioni(m_db, std::nullopt);
    ASSERT_EQ(tutte.size(), 2);
    EXPECT_EQ(tutte[0].fattura, "30/04/2026 2026/9");
    EXPECT_EQ(tutte[1].dataEmiss, QDate(2026, 3, 31));
    const QList<FatturaProvvigioni> agenzia = LeggiFattureProvvigioni(m_db, QStringLiteral("A'2"));
    ASSERT_EQ(agenzia.size(), 1);
    EXPECT_EQ(agenzia[0].numero, "2026/9");
    // The period is wrapped in single quotes because it is used as a text literal in a formula.
    // Day and month are padded to two digits.
    EXPECT_EQ(FormulaPeriodo({2026, 1, 1}, {2026, 3, 5}), "'Periodo dal 01/01/2026 al 05/03/2026'");
}

TEST_F(RaffrontoTest, TownsOnceSortedWithTheEmptyOne) {
    // Removes the client added by the base SetUp, whose code C1 is used again below.
    m_db.execute(QStringLiteral("DELETE * FROM CLIENTI"));
    const char* citta[] = {"Verona", "Bergamo", "Verona", "", "L'Aquila"};
    int n = 0;
    for (const char* c : citta)
        riga("CLIENTI", {{"CODICE", QStringLiteral("C%1").arg(++n)}, {"LOC", c}});
    // Has no LOC at all, unlike C4, which has an empty one. Both must fall into the single empty
    // entry, so six clients give four towns.
    riga("CLIENTI", {{"CODICE", "C9"}});  // never written
    EXPECT_EQ(LeggiLocalitaClienti(m_db), QStringList({"", "Bergamo", "L'Aquila", "Verona"}));
}

// The apostrophe in the town is doubled, so the literal does not end early. An empty town selects
// both null and empty values, in line with the one empty entry that LeggiLocalitaClienti gives for
// the two.
TEST(RiepilogoAcquisti, SelectionNamesTheTownAsALiteral) {
    EXPECT_EQ(SelezioneRiepilogoAcquisti({2026, 1, 1}, {2026, 3, 5}, "L'Aquila"),
              "{DETT_FAT.DATA} >= DATE(2026,1,1) AND {DETT_FAT.DATA} <= DATE(2026,3,5) AND "
              "{CLIENTI.LOC}='L''Aquila'");
    EXPECT_TRUE(SelezioneRiepilogoAcquisti({2026, 1, 1}, {2026, 3, 5}, "")
                    .endsWith("(IsNull({CLIENTI.LOC}) OR {CLIENTI.LOC}='')"));
}

// The unnamed namespace keeps this type apart from the NumeroCase of the number-proposal tests,
// which has other fields.
struct NumeroCase { const char* id; const char* typed; EsitoNumeroDistinta esito; qint64 numero; };
// Blank input is told apart from wrong input, and the number is 0 unless the result is Valido. For
// "1a" and "1 or true" the whole entry is refused, not cut down to the leading 1.
const NumeroCase kNumeri[] = {
    {"blank", "   ", EsitoNumeroDistinta::Mancante, 0},
    {"empty", "", EsitoNumeroDistinta::Mancante, 0},
    {"blanks_around", " 12 ", EsitoNumeroDistinta::Valido, 12},
    {"letters", "1a", EsitoNumeroDistinta::NonValido, 0},
    {"decimal", "1,5", EsitoNumeroDistinta::NonValido, 0},
    {"negative", "-3", EsitoNumeroDistinta::NonValido, 0},
    {"formula", "1 or true", EsitoNumeroDistinta::NonValido, 0},
};

class NumeroDistintaTest : public ::testing::TestWithParam<NumeroCase> {};

// Checks the number on refused input too, so a partly read value cannot slip through with the
// right outcome.
TEST_P(NumeroDistintaTest, OnlyAWholeNumber) {
    const NumeroDistinta n = LeggiNumeroDistinta(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(n.esito, GetParam().esito);
    EXPECT_EQ(n.numero, GetParam().numero);
}

INSTANTIATE_TEST_SUITE_P(RDist, NumeroDistintaTest, ::testing::ValuesIn(kNumeri),
                         [](const auto& info) { return std::string(info.param.id); });

// The number is inserted as plain digits, without quotes, which is why LeggiNumeroDistinta has to
// accept whole numbers only. The state is a fixed part of the selection.
TEST(RDistSelezione, NumberAndState) {
    EXPECT_EQ(SelezioneDistintaRiba(12), "{RIBA.NUMDISP} = 12 and {RIBA.FLAG} = 'I'");
}

}  // namespace
}  // namespace ordivo::accounts
