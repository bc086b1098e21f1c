// The agency record print: the selection and the banks' switch as a table, the agency chosen
// with the card closed (nothing written), and the window printing the agency shown each time.
#include "statistics/orderreports/StaAgenzia.h"
#include "statistics/orderreports/StaAgenziaLogic.h"

#include "statistics/frame/LayoutPrint.h"
#include "statistics/frame/WindowSteps.h"

#include "common/ProgramState.h"
#include "common/StatisticsHooks.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"

#include <QCheckBox>
#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Checks the agency record print at three depths: the operation built from a code and a switch,
// the layout rendered to text, and the window with its preview. The fixture empties AGENZIA and
// copies the shipped layout into the program folder, where the print opens it by name. Which
// agency prints comes from AgenziaDaStampare in the direct tests and from the AgenziaMostrata hook
// in the window test, so that hook has to be set before the first print.
struct AgenziaCase {
    const char* codice;
    bool banche;
    const char* selezione;
    const char* formula;
};

// The second row carries an apostrophe, which must be doubled inside the literal: A'1 becomes
// 'A''1'. The switch reaches the layout as a quoted 'S' or 'N'.
const AgenziaCase kAgenzia[] = {
    {"0001", false, "{AGENZIA.COD} = '0001'", "'N'"},
    {"A'1", true, "{AGENZIA.COD} = 'A''1'", "'S'"},
};

TEST(StaAgenzia, SelectsTheCodeAndSwitchesTheBanks)
{
    for (const AgenziaCase& c : kAgenzia) {
        const StampaOperazione op = StampaStaAgenzia(QString::fromLatin1(c.codice), c.banche);
        EXPECT_EQ(op.report, "StaAgenzia.rpt");
        EXPECT_EQ(op.tabelleStampe, "CONFIG|");
        EXPECT_EQ(op.selezione, c.selezione);
        EXPECT_EQ(op.titolo, "Stampa agenzie selezionate per ragione sociale");
        EXPECT_EQ(FormulaDi(op, "Stampa_Banche"), QString::fromLatin1(c.formula));
    }
}

class AgencyPrint : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        m_db.execute(QStringLiteral("DELETE * FROM AGENZIA"));
        ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/StaAgenzia.rpt"),
                                settings::PathProgramma + "StaAgenzia.rpt"));
    }
    void TearDown() override
    {
        // The hook set by a test refers to that test's local variables, so it must not outlive it.
        common::AgenziaMostrata = nullptr;
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    // The bank data is the same for each agency, so only the name tells two agencies apart in the
    // printed text.
    void agenzia(const char* cod, const char* rag)
    {
        test::RigaTabella(m_db, "AGENZIA",
                          {{"COD", cod}, {"RAG", rag}, {"BANCA", "Banca Esempio"},
                           {"ABI", "03069"}, {"CAB", "09400"}, {"IBAN", "IT48X0306909400"}});
    }
    int agenzie()
    {
        // COUNT(*) gives one row even on an empty table, so the value can be read without testing
        // for the end.
        return m_db.openRecordset("SELECT COUNT(*) FROM AGENZIA", db::RecordsetType::Snapshot)
            .value(0)
            .toInt();
    }
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(AgencyPrint, WithTheCardClosedTheFirstAgencyByCodePrintsAndNothingIsCreated)
{
    // On an empty table the code is empty, the selection matches no record and the page has no
    // "Codice" label.
    EXPECT_EQ(AgenziaDaStampare(m_db, std::nullopt), "");
    QString testo = StampatoLayout(StampaStaAgenzia(AgenziaDaStampare(m_db, std::nullopt), true),
                                   m_db);
    EXPECT_FALSE(testo.contains("Codice")) << testo.toStdString();
    EXPECT_EQ(agenzie(), 0);

    // Inserted against the code order, so getting "0001" back proves the choice goes by code and
    // not by insertion.
    agenzia("0002", "Seconda");
    agenzia("0001", "Prima");
    EXPECT_EQ(AgenziaDaStampare(m_db, std::nullopt), "0001");
    EXPECT_EQ(AgenziaDaStampare(m_db, QStringLiteral("0002")), "0002");
    testo = StampatoLayout(StampaStaAgenzia("0001", true), m_db);
    EXPECT_TRUE(testo.contains("Prima")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("Seconda"));
    EXPECT_TRUE(testo.contains("Banca: Banca Esempio"));
    EXPECT_TRUE(testo.contains("IBAN IT48X0306909400"));
    // Same record with the switch off: the bank's name must vanish.
    testo = StampatoLayout(StampaStaAgenzia("0001", false), m_db);
    EXPECT_FALSE(testo.contains("Banca Esempio")) << testo.toStdString();
    EXPECT_EQ(agenzie(), 2);
}

TEST_F(AgencyPrint, EachPrintTakesTheAgencyTheCardShowsThen)
{
    agenzia("0001", "Prima");
    agenzia("0002", "Seconda");
    QString mostrata = QStringLiteral("0002");
    // Captures mostrata by reference, so changing it between two prints acts like the card moving
    // to another agency while the window stays open.
    common::AgenziaMostrata = [&]() -> std::optional<QString> { return mostrata; };
    StaAgenzia::Apri();
    // The window is not modal, so Apri has returned and the window is looked up afterwards instead
    // of through whenOpen.
    QWidget* w = test::shownWindow("StaAgenzia");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isModal());
    figlio<QCheckBox>(*w, "Check1")->setChecked(true);
    QString titolo;
    const QString prima = anteprimaStampa(*w, m_db, titolo);
    mostrata = QStringLiteral("0001");
    const QString seconda = anteprimaStampa(*w, m_db, titolo);
    // Each text is checked for the other agency too, since a print of both records would also
    // contain the right name.
    EXPECT_TRUE(prima.contains("Seconda") && !prima.contains("Prima")) << prima.toStdString();
    EXPECT_TRUE(seconda.contains("Prima") && !seconda.contains("Seconda"))
        << seconda.toStdString();
    EXPECT_TRUE(seconda.contains("Banca Esempio"));
    EXPECT_EQ(titolo, "Stampa agenzie selezionate per ragione sociale");
    w->close();
}

}  // namespace
}  // namespace ordivo::statistics
