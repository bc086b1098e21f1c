// Currency lookups and the checks on document numbers and currencies in use.
#include "common/EsisteNumeroDocumento.h"

#include "support/ArchiveFixture.h"


#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

// Starts each test with an empty currency table, so the lookups see only the rows the test adds.
class ValuteTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the next statement already uses the archive.
        test::ArchiveTest::SetUp();
        m_db.execute("DELETE * FROM VALUTE");
    }
    void addCurrency(const QString& code, double conv, const QString& kind, int decimals,
                     bool reference) {
        m_db.execute("INSERT INTO VALUTE (VALUTA, CONV, TIPO, NDEC, RIF) VALUES (?, ?, ?, ?, ?)",
                     db::ExecuteMode::FailOnError, {code, conv, kind, decimals, reference});
    }
};

TEST_F(ValuteTest, FactorKindAndDecimalsOfAKnownCurrency) {
    addCurrency("USD", 0.9, "V", 2, false);
    addCurrency("O'Neil", 2.5, "F", 3, false);  // an apostrophe in the code stays a value
    // The preset text shows that the call really writes the kind: it becomes "V" here and is
    // emptied for an unknown currency, not left as it was.
    QString kind = "old";
    EXPECT_DOUBLE_EQ(RicavaFattoreConversione(m_db, "USD", &kind), 0.9);
    EXPECT_EQ(kind, "V");
    EXPECT_DOUBLE_EQ(RicavaFattoreConversione(m_db, "O'Neil", &kind), 2.5);
    EXPECT_EQ(RicavaDecimaliValuta(m_db, "O'Neil"), 3);
}

TEST_F(ValuteTest, UnknownCurrencyIsTheReferenceOne) {
    addCurrency("USD", 0.9, "V", 2, false);
    QString kind = "old";
    // An unknown code is no error: factor 1 leaves an amount unchanged, the kind is empty and the
    // decimals are 0.
    EXPECT_DOUBLE_EQ(RicavaFattoreConversione(m_db, "YEN", &kind), 1.0);
    EXPECT_EQ(kind, QString());
    EXPECT_EQ(RicavaDecimaliValuta(m_db, "YEN"), 0);
}

TEST_F(ValuteTest, NullFactorIsAnError) {
    // CONV is left out and so is null. A row that exists without a factor throws, while a code
    // with no row at all falls back to 1.
    m_db.execute("INSERT INTO VALUTE (VALUTA, TIPO, NDEC) VALUES ('GBP', 'V', 2)");
    EXPECT_THROW(RicavaFattoreConversione(m_db, "GBP"), ordivo::Error);
}

TEST_F(ValuteTest, ReferenceCurrency) {
    // The name Euro is the fallback both for an empty table and for one where no row carries the
    // RIF flag, as after the USD insert.
    EXPECT_EQ(RicavaValutaRiferimento(m_db), "Euro");
    addCurrency("USD", 0.9, "V", 2, false);
    EXPECT_EQ(RicavaValutaRiferimento(m_db), "Euro");
    addCurrency("Lire", 1, "F", 0, true);
    // With two flagged rows the answer stays Lire, the one inserted earlier, although CHF sorts
    // first by name.
    addCurrency("CHF", 1, "V", 2, true);
    EXPECT_EQ(RicavaValutaRiferimento(m_db), "Lire");
}

TEST_F(ValuteTest, PriceListDecimals) {
    m_db.execute("INSERT INTO LISTINI (ID_INTERNO, NUMDEC) VALUES ('L1', 3)");
    // NUMDEC is null here. Unlike a null conversion factor it is accepted and reads as 0, the same
    // as the absent list L9.
    m_db.execute("INSERT INTO LISTINI (ID_INTERNO) VALUES ('L2')");
    EXPECT_EQ(RicavaDecimaliListino(m_db, "L1"), 3);
    EXPECT_EQ(RicavaDecimaliListino(m_db, "L2"), 0);
    EXPECT_EQ(RicavaDecimaliListino(m_db, "L9"), 0);
}

TEST_F(ValuteTest, CurrencyInUse) {
    // USD occurs only in an order and CHF only in an invoice, so both tables have to be searched
    // for the two checks to hold.
    m_db.execute("INSERT INTO VENDITE (NUMORD, VALUTA, CODCLI) VALUES ('1', 'USD', 'C1')");
    m_db.execute("INSERT INTO FATTURE (NUMFAT, VALUTA, CODCLI) VALUES ('1', 'CHF', 'C2')");
    EXPECT_TRUE(VerificaValutaUsata(m_db, "USD"));
    EXPECT_TRUE(VerificaValutaUsata(m_db, "CHF"));
    EXPECT_FALSE(VerificaValutaUsata(m_db, "GBP"));
    EXPECT_TRUE(VerificaValutaUsata(m_db, "USD", "C1"));
    // With a customer given, the use must be that customer's own: USD belongs to C1, so asking for
    // C2 is false although the currency is in use.
    EXPECT_FALSE(VerificaValutaUsata(m_db, "USD", "C2"));
    EXPECT_TRUE(VerificaValutaUsata(m_db, "CHF", "C2"));
}

// One question to the check: is this number taken in the year of date for this firm? In a textile
// case the firm text is matched against the agency code instead, so A1 finds order 15 and D1 does
// not.
struct NumberCase {
    const char* id;
    TipoDocumento kind;
    const char* number;
    QDate date;
    const char* firm;
    bool ownKey;  // pass the ID_KEY of the matching document as the own key
    bool textile;
    bool expected;
};

// Stored: order 15 of firm D1 dated 1/1/2014 (agency A1), order 16 of D1 dated 1/1/2015,
// offer 15 of D1 dated 5/5/2014, invoice 15 of D1 dated 31/12/2014.
const NumberCase kNumbers[] = {
    {"order_same_year", TipoDocumento::Ordine, "15", {2014, 12, 31}, "D1", false, false, true},
    {"order_next_year", TipoDocumento::Ordine, "15", {2015, 1, 1}, "D1", false, false, false},
    {"order_other_firm", TipoDocumento::Ordine, "15", {2014, 6, 1}, "D2", false, false, false},
    {"order_own_key", TipoDocumento::Ordine, "15", {2014, 6, 1}, "D1", true, false, false},
    {"order_year_boundary", TipoDocumento::Ordine, "16", {2015, 12, 31}, "D1", false, false, true},
    {"order_not_offer", TipoDocumento::Ordine, "17", {2014, 6, 1}, "D1", false, false, false},
    {"offer", TipoDocumento::Offerta, "17", {2014, 6, 1}, "D1", false, false, true},
    {"offer_not_order", TipoDocumento::Offerta, "16", {2015, 6, 1}, "D1", false, false, false},
    {"textile_by_agency", TipoDocumento::Ordine, "15", {2014, 6, 1}, "A1", false, true, true},
    {"textile_firm_ignored", TipoDocumento::Ordine, "15", {2014, 6, 1}, "D1", false, true, false},
    {"invoice", TipoDocumento::Fattura, "15", {2014, 1, 1}, "D1", false, false, true},
    {"invoice_other_year", TipoDocumento::Fattura, "15", {2013, 12, 31}, "D1", false, false,
     false},
    {"quote_in_number", TipoDocumento::Fattura, "15' OR ''='", {2014, 1, 1}, "D1", false, false,
     false},
};

class EsisteNumeroDocumentoTest : public test::ArchiveTest,
                                  public ::testing::WithParamInterface<NumberCase> {};

TEST_P(EsisteNumeroDocumentoTest, FindsNumberInYear) {
    // Literals between # signs are month first. This is the only row with an agency code, which
    // the textile cases rely on.
    m_db.execute("INSERT INTO VENDITE (ID_KEY, NUMORD, DATA, TIPODEP, DITTA, CODAGENZIA) VALUES "
                 "(1, '15', #01/01/2014#, 'Ordine', 'D1', 'A1')");
    // The order is dated 1 January 2015 with a time, and the case asks with 31 December 2015: the
    // whole calendar year counts, not the distance between dates.
    m_db.execute("INSERT INTO VENDITE (ID_KEY, NUMORD, DATA, TIPODEP, DITTA) VALUES "
                 "(2, '16', #01/01/2015 10:30:00#, 'Ordine', 'D1')");
    // Offers share the table with orders and differ by TIPODEP. Number 17 is therefore taken for
    // an offer but free for an order.
    m_db.execute("INSERT INTO VENDITE (ID_KEY, NUMORD, DATA, TIPODEP, DITTA) VALUES "
                 "(3, '17', #05/05/2014#, 'Offerta', 'D1')");
    // Stored at 18:00 on the last day of the year, so a range ending at midnight as 31 December
    // begins would miss it. The case asking with 1 January 2014 must find it.
    m_db.execute("INSERT INTO FATTURE (ID_KEY, NUMFAT, DATA, CODDITTA) VALUES "
                 "(4, '15', #12/31/2014 18:00:00#, 'D1')");
    const NumberCase& c = GetParam();
    // Key 1 is order 15, which then no longer counts as a duplicate of itself, so a saved document
    // can keep its number. Key 0 matches no stored row and excludes nothing.
    EXPECT_EQ(EsisteNumeroDocumento(m_db, c.kind, QString::fromUtf8(c.number), c.date,
                                    QString::fromLatin1(c.firm), c.ownKey ? 1 : 0, c.textile),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EsisteNumeroDocumentoTest, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::common
