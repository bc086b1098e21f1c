// The pricing rules' checks, the values stored for ticked, empty and unticked boxes, and the
// print's selection over codes that hold an apostrophe.
#include "pricing/rules/FRegoleLogic.h"

#include "reports/FpreviewReportLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <QFile>

namespace ordivo::pricing {
namespace {

// Starts from three rules of firm D'1: client C1 has one for product P'1 and one for line LIN,
// client C2 has one for product P2. The apostrophes in the codes are there to show that checks,
// saves and print selections cope with them.
class RegoleTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        // The doubled apostrophes are SQL quoting; the stored codes are D'1 and P'1.
        m_db.execute("INSERT INTO REGOLE (COD_DITTA, COD_CLIENTE, COD_PRODOTTO, PREZZO) "
                     "VALUES ('D''1', 'C1', 'P''1', 5)", db::ExecuteMode::FailOnError);
        m_db.execute("INSERT INTO REGOLE (COD_DITTA, COD_CLIENTE, COD_LINEA, PREZZO) "
                     "VALUES ('D''1', 'C1', 'LIN', 6)", db::ExecuteMode::FailOnError);
        // Another client's rule. It must neither block P2 for C1 nor appear in C1's print.
        m_db.execute("INSERT INTO REGOLE (COD_DITTA, COD_CLIENTE, COD_PRODOTTO, PREZZO) "
                     "VALUES ('D''1', 'C2', 'P2', 7)", db::ExecuteMode::FailOnError);
    }
    test::ScriptedPrompter m_boxes;
};

// A detail with one value ticked and a line chosen; each case changes what it tests.
DettaglioRegola Valido() {
    DettaglioRegola d;
    d.testoLinea = "Linea uno";
    d.codLinea = "LIN";
    // Each value is a tick followed by its text.
    d.provvAgz = {true, "3"};
    return d;
}

// One change to a valid detail and the outcome expected from it. With nuova true the rule is being
// added, with false an existing one is being changed.
struct CheckCase {
    const char* id;
    // A plain function pointer, so the lambdas below cannot capture anything.
    void (*cambia)(DettaglioRegola&);
    bool nuova;
    const char* messaggio;  // nullptr: accepted
};
// P'1 already has a rule for C1, so adding it again is refused, but the same detail passes as a
// change. LIN has a rule too and is still accepted, so the duplicate check concerns products only.
// In the blank line case the product code P9 is set without its description: the texts decide
// whether something was chosen, and blanks count as empty.
const CheckCase kChecks[] = {
    // The cumulate tick is no value of its own.
    {"only_cumulate", [](DettaglioRegola& d) { d.provvAgz = {}; d.cumulaSconti = true; }, true,
     "Attenzione !!!\r Occorre specificare almeno un valore da impostare."},
    {"discount_alone_counts", [](DettaglioRegola& d) { d.provvAgz = {}; d.sconti = {true, ""}; },
     true, nullptr},
    {"blank_line_and_product",
     [](DettaglioRegola& d) { d.testoLinea = "  "; d.codLinea.clear(); d.codProdotto = "P9"; },
     true, "Attenzione !!!\r Occorre specificare la linea o il prodotto"},
    {"product_with_rule_added",
     [](DettaglioRegola& d) { d.testoProdotto = "Vite"; d.codProdotto = "P'1"; }, true,
     "Regola con questo prodotto già impostata"},
    {"product_with_rule_changed",
     [](DettaglioRegola& d) { d.testoProdotto = "Vite"; d.codProdotto = "P'1"; }, false, nullptr},
    {"other_clients_product_added",
     [](DettaglioRegola& d) { d.testoProdotto = "Dado"; d.codProdotto = "P2"; }, true, nullptr},
    {"second_rule_same_line", [](DettaglioRegola&) {}, true, nullptr},
};

class ValidaCampiRegolaTest : public RegoleTest, public ::testing::WithParamInterface<CheckCase> {};

// Accepted cases run through here too, with no box scripted and a value expected back.
TEST_P(ValidaCampiRegolaTest, RefusesWithItsMessage) {
    const CheckCase& c = GetParam();
    DettaglioRegola d = Valido();
    c.cambia(d);
    // The answer has to be queued before the call, which shows the box while it runs.
    if (c.messaggio) m_boxes.expectMsgBox(ui::vbOK, c.messaggio);
    const auto v = ValidaCampiRegola(m_db, "D'1", "C1", d, c.nuova, m_boxes);
    EXPECT_EQ(v.has_value(), c.messaggio == nullptr);
    // Nothing left pending proves that the expected box was really shown.
    EXPECT_EQ(m_boxes.pending(), 0);
    // One box only: a refusal stops at its first message.
    if (c.messaggio) { EXPECT_EQ(m_boxes.shown().size(), 1); }
}

// The id becomes part of the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ValidaCampiRegolaTest, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.id); });

// Ticked and empty is 0, unticked is Null; an empty ticked discount is text, not Null.
TEST_F(RegoleTest, TickedEmptyIsZeroUntickedIsNull) {
    // Saved under client C3, who has no rules in the fixture, so the two rows read back below are
    // the ones written here.
    DettaglioRegola d = Valido();
    d.provvAgz = {true, ""};
    d.provvAge = {true, "ab"};
    d.trasporto = {false, ""};
    d.prezzo = {true, "12,5"};
    d.sconti = {true, ""};
    d.cumulaSconti = true;
    auto v = ValidaCampiRegola(m_db, "D'1", "C3", d, true, m_boxes);
    ASSERT_TRUE(v);
    EXPECT_EQ(d.provvAge.testo, "");  // letters are emptied before the save
    db::Recordset rs = ApriRegole(m_db, "D'1", "C3");
    // The caller opens the new record and ScriviRegola fills and saves it; no update is called
    // here, yet both rows are found afterwards.
    rs.addNew();
    ScriviRegola(rs, "D'1", "C3", *v, QDateTime(QDate(2025, 3, 1), QTime(9, 30)));
    // The same detail serves for the second rule, so whatever is not reset here, such as the price
    // of 12,5, is saved again.
    d.sconti = {false, "x"};
    // A dot for thousands and a comma for decimals: this must be read as 1000.5.
    d.trasporto = {true, "1.000,5"};
    // Only the description is cleared and codLinea still holds LIN, yet COD_LINEA must come out
    // Null: the text shown decides, not the code left behind it.
    d.testoLinea.clear();
    d.testoProdotto = "Vite";
    d.codProdotto = "P'1";
    v = ValidaCampiRegola(m_db, "D'1", "C3", d, true, m_boxes);
    ASSERT_TRUE(v);
    rs.addNew();
    ScriviRegola(rs, "D'1", "C3", *v, QDateTime(QDate(2025, 3, 1), QTime(9, 30)));

    // Sorting by product puts the rule without one first, since Null comes before text here.
    db::Recordset letto = m_db.openRecordset(
        "SELECT * FROM REGOLE WHERE COD_CLIENTE = 'C3' ORDER BY COD_PRODOTTO");
    ASSERT_EQ(letto.recordCount(), 2);
    letto.moveFirst();  // the line rule: no product
    EXPECT_TRUE(letto.value("COD_PRODOTTO").isNull());
    EXPECT_EQ(letto.value("COD_LINEA").toString(), "LIN");
    EXPECT_EQ(letto.value("PROVV_AGZ"), QVariant(0.0));
    EXPECT_EQ(letto.value("PROVV_AGE"), QVariant(0.0));
    EXPECT_TRUE(letto.value("TRASPORTO_PERC").isNull());
    EXPECT_DOUBLE_EQ(letto.value("PREZZO").toDouble(), 12.5);
    // Checked apart from the text, since a Null also reads as an empty string.
    EXPECT_FALSE(letto.value("SCONTOTESTO").isNull());
    EXPECT_EQ(letto.value("SCONTOTESTO").toString(), "");
    EXPECT_TRUE(letto.value("CUMULA_SCONTI").toBool());
    EXPECT_EQ(letto.value("COD_DITTA").toString(), "D'1");
    letto.moveNext();  // the product rule
    EXPECT_EQ(letto.value("COD_PRODOTTO").toString(), "P'1");
    EXPECT_TRUE(letto.value("COD_LINEA").isNull());
    EXPECT_TRUE(letto.value("SCONTOTESTO").isNull());
    EXPECT_DOUBLE_EQ(letto.value("TRASPORTO_PERC").toDouble(), 1000.5);
}

TEST_F(RegoleTest, PrintSelectsTheRelationWhateverItsCodesHold) {
    // The layout must be in the program folder before Apri is given its bare name.
    ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + kReportRegole,
                            settings::PathProgramma + kReportRegole));
    m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('D''1', 'Ditta Uno')");
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Cliente Uno')");
    m_db.execute("INSERT INTO LINEE (LINEA, DESCR) VALUES ('LIN', 'Linea uno')");
    reports::FpreviewReportLogic rpt;
    ASSERT_TRUE(rpt.Apri(QLatin1String(kReportRegole), "", false, m_db, m_boxes));
    // Set on the opened layout and before render, which picks its rows by it.
    rpt.Rpt->layout().selectionFormula = SelezioneStampaRegole("D'1", "C1");
    // Each apostrophe is doubled inside the quotes, so D'1 does not end the text early.
    EXPECT_EQ(rpt.Rpt->layout().selectionFormula,
              "{REGOLE.COD_DITTA}='D''1' AND {REGOLE.COD_CLIENTE}='C1'");
    const QStringList righe = rpt.Rpt->render(m_db).pageLines(0);
    const QString testo = righe.join('\n');
    EXPECT_TRUE(testo.contains("Ditta\tD'1\tDitta Uno")) << testo.toStdString();
    // The line rule's price of 6 prints with a comma and two decimals, after a tab.
    EXPECT_TRUE(righe.contains("LIN Linea uno\t6,00")) << testo.toStdString();
    EXPECT_TRUE(righe.contains("P'1\t5,00")) << testo.toStdString();
    // P2 belongs to the same firm, so it is the client half of the selection that keeps it out.
    EXPECT_FALSE(testo.contains("P2"));
}

}  // namespace
}  // namespace ordivo::pricing
