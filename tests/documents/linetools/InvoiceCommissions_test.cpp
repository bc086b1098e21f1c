// The invoice's commission percentages by mode, the tab's interlocks and an agent's masking.
#include "documents/linetools/InvoiceCommissions.h"

#include "InvoiceTestArchive.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Keeps three sources with different percentages for the pair C1 and F1: the client card 4 and
// Null, the firm 6 and 2, the terms 8 and 1. The figures that come back therefore tell which
// source was read.
class ProvvigioniTest : public test::InvoiceArchiveTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first: the UPDATE statements below need the rows of C1 and F1
        // to exist, and would otherwise match nothing.
        InvoiceArchiveTest::SetUp();
        m_db.execute("UPDATE CLIENTI SET PROVAGE=4, PROVSUB=Null WHERE CODICE='C1'");
        m_db.execute("UPDATE FORNIT SET PROVAGE=6, PROVSUB=2 WHERE COD='F1'");
        insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"PROVAGE", 8}, {"PROVSUB", 1}});
        m_cliDitt = m_db.openRecordset("CLIDITT", db::RecordsetType::Table);
        m_cliDitt.setIndex("CODICE");
    }
    // Reopens client and firm for each call. A code with no row, such as "NONE", gives an empty
    // recordset, which is how the cases without a current client or firm arise.
    std::optional<Commissions> run(int entry, const QString& cli, const QString& dit,
                                   bool multi = false)
    {
        m_cliente = m_db.openRecordset("SELECT * FROM CLIENTI WHERE CODICE=?",
                                       db::RecordsetType::Dynaset, {cli});
        m_ditta = m_db.openRecordset("SELECT * FROM FORNIT WHERE COD=?",
                                     db::RecordsetType::Dynaset, {dit});
        return AggiornaProvv(entry, {cli, dit, multi}, &m_cliente, &m_ditta, m_cliDitt);
    }
    db::Recordset m_cliente, m_ditta, m_cliDitt;
};

struct ModeCase {
    const char* id;
    int entry;
    const char* cliente;
    const char* ditta;
    bool multi;
    const char* provAge;  // nullptr: the boxes keep their values
    const char* provSub;
};
// Entry 2 reads the terms, 3 the client, 4 the firm; 0 and 1 give zero. A missing source is not
// treated alike: absent terms for F2 set both boxes to "0", while no current client or firm, or
// several firms, returns no value.
const ModeCase kModes[] = {
    {"terms", 2, "C1", "F1", false, "8", "1"},
    {"terms_missing", 2, "C1", "F2", false, "0", "0"},
    {"terms_several_firms", 2, "C1", "VARIE", true, nullptr, nullptr},
    {"client_null_is_zero", 3, "C1", "F1", false, "4", "0"},
    {"client_none_current", 3, "NONE", "F1", false, nullptr, nullptr},
    {"firm", 4, "C1", "F1", false, "6", "2"},
    {"firm_none_current", 4, "C1", "NONE", false, nullptr, nullptr},
    {"standard", 0, "C1", "F1", false, "0", "0"},
    {"classes", 1, "C1", "F1", false, "0", "0"},
};
class ModeTest : public ProvvigioniTest, public ::testing::WithParamInterface<ModeCase> {};
TEST_P(ModeTest, PercentagesFromTheModesSource)
{
    const ModeCase& c = GetParam();
    const auto got = run(c.entry, c.cliente, c.ditta, c.multi);
    // A fatal check, so a wrongly empty result ends the test before it is dereferenced; the return
    // below handles the cases where empty is right.
    ASSERT_EQ(got.has_value(), c.provAge != nullptr);
    if (!got) return;
    EXPECT_EQ(got->PROVPERC, c.provAge);
    EXPECT_EQ(got->PROVSUBP, c.provSub);
}
INSTANTIATE_TEST_SUITE_P(Invoices, ModeTest, ::testing::ValuesIn(kModes),
                         [](const auto& i) { return std::string(i.param.id); });

TEST(ProvvigioniTab, InterlocksAndVisibility)
{
    EXPECT_TRUE(percentualiModificabili(0));
    EXPECT_FALSE(percentualiModificabili(4));
    const OpzioniRicavo off = ChkProvvSuRicavo(false, true);
    EXPECT_FALSE(off.subAbilitato);
    EXPECT_FALSE(off.subSpuntato);  // the agent's option falls with the agency's
    const OpzioniRicavo on = ChkProvvSuRicavo(true, true);
    EXPECT_TRUE(on.subAbilitato);
    EXPECT_TRUE(on.subSpuntato);
    EXPECT_TRUE(totaliProvvigioniVisibili(true, false));
    EXPECT_FALSE(totaliProvvigioniVisibili(true, true));
    EXPECT_FALSE(totaliProvvigioniVisibili(false, false));
}

// Index 5 stays hidden even on the agent's own invoice, while index 6 is hidden only when the
// invoice belongs to another agent.
TEST(ProvvigioniTab, AnAgentSeesTheAgencyNeverAndOtherAgentsFiguresNot)
{
    const common::UtenteAgente agent{true, "A1"};
    const AgentMasking own = MascheraProvvigioniAgente(agent, "A1");
    EXPECT_TRUE(own.TxtPAgz.hidden);
    EXPECT_FALSE(own.TxtPAge.hidden);
    EXPECT_TRUE(own.TxtPAge.locked);
    EXPECT_TRUE(own.TxtProvv[5].hidden);
    EXPECT_FALSE(own.TxtProvv[6].hidden);
    const AgentMasking other = MascheraProvvigioniAgente(agent, "A2");
    EXPECT_TRUE(other.TxtPAge.hidden);
    EXPECT_TRUE(other.TxtProvv[6].hidden);
    EXPECT_TRUE(other.columns.maskB);
    // The first member false marks a user who is not an agent, so the differing code "A2" masks
    // nothing.
    const AgentMasking office = MascheraProvvigioniAgente({false, ""}, "A2");
    EXPECT_FALSE(office.TxtPAgz.hidden);
    EXPECT_FALSE(office.TxtPAgz.locked);
}

}  // namespace
}  // namespace ordivo::documents
