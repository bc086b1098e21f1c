// The invoice's conditions from the client card (with the firm's bank as fallback) or the terms.
#include "documents/linetools/InvoiceConditions.h"

#include "InvoiceTestArchive.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Gives F1 a full set of bank details of its own, so a fallback to the firm shows up as "Banca
// Ditta" and "DITBIC" rather than as an empty value.
class CondizioniTest : public test::InvoiceArchiveTest {
protected:
    void SetUp() override
    {
        InvoiceArchiveTest::SetUp();
        m_db.execute("UPDATE FORNIT SET BANCA='Banca Ditta', IBAN='IT00DITTA', BIC='DITBIC' "
                     "WHERE COD='F1'");
        insert("MODPAGAM", {{"COD", "BB"}, {"DES", "Bonifico"}});
    }
    // Opens all four recordsets anew on each call, so a test must change the client, firm or terms
    // before calling it. The client is fixed to C1; only the source and the firm vary.
    HeaderEdits run(int entry, const QString& ditta = "F1")
    {
        m_cliente = m_db.openRecordset("SELECT * FROM CLIENTI WHERE CODICE='C1'");
        m_ditta = m_db.openRecordset("SELECT * FROM FORNIT WHERE COD=?",
                                     db::RecordsetType::Dynaset, {ditta});
        m_cliDitt = m_db.openRecordset("CLIDITT", db::RecordsetType::Table);
        m_cliDitt.setIndex("CODICE");
        m_modPag = m_db.openRecordset("SELECT * FROM MODPAGAM");
        return AggiornaCondEc(entry, {"C1", ditta, false}, &m_cliente, &m_ditta, m_cliDitt,
                              m_modPag);
    }
    db::Recordset m_cliente, m_ditta, m_cliDitt, m_modPag;
};

struct BancaCase {
    const char* id;
    QVariant banca;
    QVariant iban;
    const char* expected;  // the bank shown
};
// The name is measured without its outer spaces: "  Banca  " has nine characters, as many as
// "Banca Sei", yet counts as five and is refused. An IBAN of 15 characters is enough, one of 10 is
// not. Either part failing brings in the firm's bank.
const BancaCase kBanche[] = {
    {"complete", "Banca Sei", "IT60X0542811101", "Banca Sei"},
    {"name_of_five", "  Banca  ", "IT60X0542811101", "Banca Ditta"},
    {"short_iban", "Banca Sei", "IT60X05428", "Banca Ditta"},
    {"null_iban", "Banca Sei", QVariant(), "Banca Ditta"},
};
class BancaTest : public CondizioniTest, public ::testing::WithParamInterface<BancaCase> {};
TEST_P(BancaTest, TheClientsBankOnlyWhenComplete)
{
    // Bound parameters let the same statement store a Null IBAN for the case that holds an empty
    // QVariant.
    m_db.execute("UPDATE CLIENTI SET BANCA=?, IBAN=?, SCONTOTESTO='10+5' WHERE CODICE='C1'",
                 db::ExecuteMode::FailOnError, {GetParam().banca, GetParam().iban});
    const HeaderEdits e = run(1);
    EXPECT_EQ(e.fields.value("BANCA"), GetParam().expected);
    EXPECT_EQ(e.fields.value("SCONTOTESTO"), "10+5");
    EXPECT_EQ(e.fields.value("SPEDIZ"), "");
    EXPECT_FALSE(e.MODPAG.has_value());  // the card leaves the payment alone
}
INSTANTIATE_TEST_SUITE_P(Invoices, BancaTest, ::testing::ValuesIn(kBanche),
                         [](const auto& i) { return std::string(i.param.id); });

// Looks for the keys, not their values: a key left out means the header keeps what it has, whereas
// an empty value would blank it. The discount comes from the client and is still there.
TEST_F(CondizioniTest, NoFirmToFallBackOnLeavesTheBankAlone)
{
    const HeaderEdits e = run(1, "NONE");
    EXPECT_FALSE(e.fields.contains("BANCA"));
    EXPECT_FALSE(e.fields.contains("IBAN"));
    EXPECT_TRUE(e.fields.contains("SCONTOTESTO"));
}

TEST_F(CondizioniTest, TheTermsGiveTheirBankShippingAndPayment)
{
    // The terms' bank and BIC differ from those given to F1 in the set-up, so the checks below
    // cannot pass on the fallback.
    insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"BANCADEST", "Banca Rel"},
                       {"SPEDIZ", "Franco"}, {"SCONTOTESTO", "3"}, {"PAGAM", "BB"},
                       {"BIC", "RELBIC"}});
    const HeaderEdits e = run(2);
    EXPECT_EQ(e.fields.value("BANCA"), "Banca Rel");
    EXPECT_EQ(e.fields.value("SPEDIZ"), "Franco");
    EXPECT_EQ(e.fields.value("SCONTOTESTO"), "3");
    EXPECT_EQ(e.fields.value("BIC"), "RELBIC");
    EXPECT_EQ(e.MODPAG.value_or("?"), "BB");
}

TEST_F(CondizioniTest, NoTermsTakeTheFirmsBankAndNoPayment)
{
    const HeaderEdits e = run(2);
    EXPECT_EQ(e.fields.value("BANCA"), "Banca Ditta");
    EXPECT_EQ(e.fields.value("BIC"), "DITBIC");
    EXPECT_EQ(e.fields.value("SCONTOTESTO"), "");
    // The "?" tells an unset payment from an empty one: without terms the payment is set to empty,
    // unlike the client card, which leaves it unset.
    EXPECT_EQ(e.MODPAG.value_or("?"), "");
    EXPECT_EQ(e.TxtCodCliDit.value_or("?"), "");
}

TEST_F(CondizioniTest, SeveralFirmsOrNoSourceChangeNothing)
{
    EXPECT_TRUE(run(0).fields.isEmpty());
    m_cliDitt = m_db.openRecordset("CLIDITT", db::RecordsetType::Table);
    m_cliDitt.setIndex("CODICE");
    // Client and firm are passed as null here, and the several-firms flag gives an empty result
    // even though source 2 is chosen. The payment list is the one opened by run(0) above.
    const HeaderEdits e =
        AggiornaCondEc(2, {"C1", "VARIE", true}, nullptr, nullptr, m_cliDitt, m_modPag);
    EXPECT_TRUE(e.fields.isEmpty());
    EXPECT_FALSE(e.MODPAG.has_value());
}

}  // namespace
}  // namespace ordivo::documents
