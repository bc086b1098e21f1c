// Client-firm pricing rules and terms applied to a document row.
#include "common/ApplicaRegoleRiga.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace ordivo::common {
namespace {

using Values = std::vector<std::pair<const char*, QVariant>>;

// One call of ApplicaRegoleRiga: the rules and terms stored beforehand, the flags passed, and the
// row's fields expected afterwards.
struct RuleCase {
    const char* id;
    // Full INSERT statements, run in this order. The first case stores the line rule before the
    // product rule to show that the more specific rule wins, not the earlier one.
    std::vector<const char*> rules;  // REGOLE rows of firm D1 and client C1, in order
    // A parenthesised list of values placed as it stands after VALUES, so it has to follow the
    // column order client, firm, transport, discount.
    const char* terms;               // the CLIDITT row of C1 and D1, or nullptr
    bool price;
    bool commission;
    bool severalFirms;
    bool cumulate;      // CUMULA_SC_TRASP
    // A Null here is a case of its own: when discounts accumulate, Null and "0" both count as no
    // discount and are replaced instead of extended.
    QVariant discount;  // the row's SCONTOTESTO before
    bool expected;
    // Fields left out are not checked, so a case names those that must stay as well as those that
    // change.
    Values after;       // fields of the row after the call
};

// Columns of the rule inserts.
#define RULE "INSERT INTO REGOLE (COD_DITTA, COD_CLIENTE, COD_PRODOTTO, COD_LINEA, " \
             "TRASPORTO_PERC, SCONTOTESTO, PREZZO, CUMULA_SCONTI, PROVV_AGE, PROVV_AGZ) VALUES "

// The row starts with price 9, transport 1, PROVV 2 and PROVSUBP 1.5. A rule with a Null price
// keeps 9. CUMULA_SCONTI False gives NOSCONTO -1, True gives 0. Transport 3 in the client's terms
// beats the rule's 5, while the terms' discount "20+5" is taken just when several firms are in
// play and no rule applied. With the commission flag alone, PROVV becomes 8 and the price stays 9.
const RuleCase kRules[] = {
    {"product_rule_beats_earlier_line_rule",
     {RULE "('D1','C1',Null,'LIN',1,'7',11,True,Null,Null)",
      RULE "('D1','C1','P1',Null,2,'5',12.5,False,Null,Null)"},
     nullptr, true, false, false, false, "10", true,
     {{"PREZZO", 12.5}, {"PREZZO_VAL", 12.5}, {"TRASPORTO_PERC", 2}, {"SCONTOTESTO", "5"},
      {"NOSCONTO", -1}, {"PROMO_FLAG_STATO", 1}}},
    {"line_rule", {RULE "('D1','C1',Null,'LIN',1,'7',11,True,Null,Null)"},
     nullptr, true, false, false, false, "10", true,
     {{"PREZZO", 11}, {"SCONTOTESTO", "7"}, {"NOSCONTO", 0}}},
    {"line_rule_with_product_ignored_for_line",
     {RULE "('D1','C1','P2','LIN',1,'7',11,True,Null,Null)"},
     nullptr, true, false, false, false, "10", false,
     {{"PREZZO", 9}, {"SCONTOTESTO", "10"}}},
    // A Yes/No field stores no Null: an unset accumulation flag reads False.
    {"null_price_keeps_list_price", {RULE "('D1','C1','P1',Null,4,'5',Null,Null,Null,Null)"},
     nullptr, true, false, false, false, "10", true,
     {{"PREZZO", 9}, {"PREZZO_VAL", 9}, {"TRASPORTO_PERC", 4}, {"SCONTOTESTO", "5"},
      {"NOSCONTO", -1}}},
    {"cumulate_appends", {RULE "('D1','C1','P1',Null,Null,'5',Null,Null,Null,Null)"},
     nullptr, true, false, false, true, "10", true, {{"SCONTOTESTO", "10+5"}}},
    {"cumulate_over_zero", {RULE "('D1','C1','P1',Null,Null,'5',Null,Null,Null,Null)"},
     nullptr, true, false, false, true, "0", true, {{"SCONTOTESTO", "5"}}},
    {"cumulate_over_null", {RULE "('D1','C1','P1',Null,Null,'5',Null,Null,Null,Null)"},
     nullptr, true, false, false, true, QVariant(), true, {{"SCONTOTESTO", "5"}}},
    {"client_firm_transport_wins", {RULE "('D1','C1','P1',Null,5,'5',Null,Null,Null,Null)"},
     "('C1','D1',3,'20+5')", true, false, false, false, "10", true,
     {{"TRASPORTO_PERC", 3}, {"SCONTOTESTO", "5"}}},
    {"rule_commissions", {RULE "('D1','C1','P1',Null,5,'5',20,Null,Null,8)"},
     nullptr, false, true, false, false, "10", true,
     {{"PROVV", 8}, {"PROVSUBP", 1.5}, {"NOPROVTOT", -1}, {"PREZZO", 9},
      {"TRASPORTO_PERC", 1}, {"SCONTOTESTO", "10"}}},
    {"rule_without_commissions", {RULE "('D1','C1','P1',Null,5,'5',20,Null,Null,Null)"},
     nullptr, false, true, false, false, "10", false, {{"PROVV", 2}, {"NOPROVTOT", 0}}},
    {"product_commissions_zero", {RULE "('D1','C1','P3',Null,5,'5',20,Null,Null,Null)"},
     nullptr, true, false, false, false, "10", true, {{"PROVV", 2}, {"PROVSUBP", 1.5}}},
    {"product_commissions", {RULE "('D1','C1','P1',Null,5,'5',20,Null,Null,Null)"},
     nullptr, true, false, false, false, "10", true,
     {{"PROVV", 6}, {"PROVSUBP", 1.5}, {"NOPROVTOT", 0}}},
    {"no_rules_several_firms", {}, "('C1','D1',Null,'20+5')", true, false, true, false, "10",
     false, {{"SCONTOTESTO", "20+5"}, {"TRASPORTO_PERC", 1}, {"PROMO_FLAG_STATO", QVariant()}}},
    {"no_rules_one_firm", {}, "('C1','D1',6,'20+5')", true, false, false, false, "10", false,
     {{"SCONTOTESTO", "10"}, {"TRASPORTO_PERC", 6}}},
    {"rule_priced_several_firms", {RULE "('D1','C1','P1',Null,Null,'5',Null,Null,Null,Null)"},
     "('C1','D1',Null,'20+5')", true, false, true, false, "10", true, {{"SCONTOTESTO", "5"}}},
    {"other_client_rules_ignored", {}, nullptr, true, true, false, false, "10", false,
     {{"PREZZO", 9}, {"SCONTOTESTO", "10"}}},
};

#undef RULE

// Combines the archive fixture with the case parameter, and keeps a copy of the global settings
// that the cases change.
class ApplicaRegoleRigaTest : public test::ArchiveTest,
                              public ::testing::WithParamInterface<RuleCase> {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        // ParametriIni is shared by the whole test program, so it is copied here and put back in
        // TearDown, which runs even after a failed assertion.
        m_saved = settings::ParametriIni;
        // P1 has a commission of 6 and P3 one of 0. A priced row of P1 goes from PROVV 2 to 6,
        // while a zero leaves the row's figure: P3 keeps 2, and PROVSUBP stays 1.5 for both.
        m_db.execute("INSERT INTO PRODOTTI (CODICE, PROVV, PROVSUB) VALUES ('P1', 6, 0)");
        m_db.execute("INSERT INTO PRODOTTI (CODICE, PROVV, PROVSUB) VALUES ('P3', 0, 0)");
        // This rule belongs to client C2 and is present in each case. If the client were ignored,
        // the price would become 99 where 9 is expected.
        m_db.execute("INSERT INTO REGOLE (COD_DITTA, COD_CLIENTE, COD_PRODOTTO, PREZZO) "
                     "VALUES ('D1', 'C2', 'P1', 99)");
    }
    void TearDown() override {
        settings::ParametriIni = m_saved;
        test::ArchiveTest::TearDown();
    }
    settings::InstallationSettings m_saved;
};

TEST_P(ApplicaRegoleRigaTest, AppliesRuleAndTerms) {
    const RuleCase& c = GetParam();
    settings::ParametriIni.CUMULA_SC_TRASP = c.cumulate;
    // With this setting off, an applied rule sets PROMO_FLAG_STATO to 1, as the first case
    // expects.
    settings::ParametriIni.APPLICA_SEMPRE_PROMO = false;
    for (const char* rule : c.rules) m_db.execute(rule, db::ExecuteMode::FailOnError);
    if (c.terms)
        m_db.execute(QStringLiteral("INSERT INTO CLIDITT (CODCLI, CODDIT, TRASPORTO_PERC, "
                                    "SCONTOTESTO) VALUES %1").arg(c.terms),
                     db::ExecuteMode::FailOnError);
    // The product depends on the case id: renaming product_commissions_zero would silently switch
    // that case to P1, whose commission is 6.
    const QString product = QString::fromLatin1(c.id).startsWith("product_commissions_zero")
                                ? QStringLiteral("P3") : QStringLiteral("P1");
    // Starting values that the expectations refer to. Product and discount are passed as
    // parameters, so a Null discount reaches the row as a real Null.
    m_db.execute("INSERT INTO DETT_ORD (DITTA, CODCLI, CODPRO, LINEA, PREZZO, PREZZO_VAL, "
                 "TRASPORTO_PERC, SCONTOTESTO, PROVV, PROVSUBP, NOPROVTOT) "
                 "VALUES ('D1', 'C1', ?, 'LIN', 9, 9, 1, ?, 2, 1.5, False)",
                 db::ExecuteMode::FailOnError, {product, c.discount});
    db::Recordset row = m_db.openRecordset("SELECT * FROM DETT_ORD");
    // The row must be in edit mode before the call, because the routine sets its fields without
    // opening the edit itself. The checks below read the pending values, and nothing is saved.
    row.edit();
    EXPECT_EQ(ApplicaRegoleRiga(m_db, row, c.price, c.commission, c.severalFirms), c.expected);
    // The kind of the expected value picks the comparison: Null must be Null and not 0 or empty
    // text, text must match exactly, and the rest is compared as numbers, including flags such as
    // NOSCONTO -1.
    for (const auto& [field, expected] : c.after) {
        const QVariant actual = row.value(QString::fromLatin1(field));
        if (expected.isNull())
            EXPECT_TRUE(actual.isNull()) << field << " = " << actual.toString().toStdString();
        else if (expected.typeId() == QMetaType::QString)
            EXPECT_EQ(actual.toString(), expected.toString()) << field;
        else
            EXPECT_DOUBLE_EQ(actual.toDouble(), expected.toDouble()) << field;
    }
}

// The ids name the tests, so two cases with the same id would clash.
INSTANTIATE_TEST_SUITE_P(Cases, ApplicaRegoleRigaTest, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.id); });

class ApplicaRegoleRigaFlags : public test::ArchiveTest {};

// With APPLICA_SEMPRE_PROMO on, the rule still sets the price to 5 but PROMO_FLAG_STATO stays
// Null, where the table above expects 1.
TEST_F(ApplicaRegoleRigaFlags, PromotionsKeptWhenAlwaysApplicable) {
    const settings::InstallationSettings saved = settings::ParametriIni;
    settings::ParametriIni.APPLICA_SEMPRE_PROMO = true;
    m_db.execute("INSERT INTO REGOLE (COD_DITTA, COD_CLIENTE, COD_PRODOTTO, PREZZO) "
                 "VALUES ('D1', 'C1', 'P1', 5)");
    m_db.execute("INSERT INTO DETT_ORD (DITTA, CODCLI, CODPRO) VALUES ('D1', 'C1', 'P1')");
    db::Recordset row = m_db.openRecordset("SELECT * FROM DETT_ORD");
    row.edit();
    EXPECT_TRUE(ApplicaRegoleRiga(m_db, row, true, false, false));
    // The settings are put back before the checks. This fixture has no TearDown of its own to do
    // it.
    settings::ParametriIni = saved;
    EXPECT_TRUE(row.value("PROMO_FLAG_STATO").isNull());
    EXPECT_DOUBLE_EQ(row.value("PREZZO").toDouble(), 5);
}

// A matching rule with price 5 and terms with transport 3 both exist, yet the price stays 9 and
// transport stays Null. The several-firms flag alone does not bring the terms in.
TEST_F(ApplicaRegoleRigaFlags, BothFlagsClearTouchNothing) {
    m_db.execute("INSERT INTO REGOLE (COD_DITTA, COD_CLIENTE, COD_PRODOTTO, PREZZO) "
                 "VALUES ('D1', 'C1', 'P1', 5)");
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, TRASPORTO_PERC) VALUES ('C1', 'D1', 3)");
    m_db.execute("INSERT INTO DETT_ORD (DITTA, CODCLI, CODPRO, PREZZO) "
                 "VALUES ('D1', 'C1', 'P1', 9)");
    db::Recordset row = m_db.openRecordset("SELECT * FROM DETT_ORD");
    row.edit();
    EXPECT_FALSE(ApplicaRegoleRiga(m_db, row, false, false, true));
    EXPECT_DOUBLE_EQ(row.value("PREZZO").toDouble(), 9);
    EXPECT_TRUE(row.value("TRASPORTO_PERC").isNull());
}

// The doubled quotes are SQL spelling for one quote, so the stored codes are D'1 and P'1. The
// routine reads them from the row and must match them as plain values.
TEST_F(ApplicaRegoleRigaFlags, QuotesInCodesAreValues) {
    m_db.execute("INSERT INTO REGOLE (COD_DITTA, COD_CLIENTE, COD_PRODOTTO, PREZZO) "
                 "VALUES ('D''1', 'C1', 'P''1', 5)");
    m_db.execute("INSERT INTO DETT_ORD (DITTA, CODCLI, CODPRO) VALUES ('D''1', 'C1', 'P''1')");
    db::Recordset row = m_db.openRecordset("SELECT * FROM DETT_ORD");
    row.edit();
    EXPECT_TRUE(ApplicaRegoleRiga(m_db, row, true, false, false));
    EXPECT_DOUBLE_EQ(row.value("PREZZO").toDouble(), 5);
}

}  // namespace
}  // namespace ordivo::common
