// Sending the hand-over list through the configured fax service, or saying there is none.
#include "common/AvviaMonitorFax.h"

#include "FaxRoutinesFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "common/ScriviListaFax.h"
#include "platform/settings/InstallationSettings.h"

namespace ordivo::common {
namespace {

class AvviaMonitorFaxTest : public test::FaxRoutinesTest {
protected:
    void SetUp() override
    {
        FaxRoutinesTest::SetUp();
        m_document = m_dir.file("locale/faxing/fax0001.pdf");
        QFile f(m_document);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
    }
    void writeList(const QStringList& numbers)
    {
        for (int i = 0; i < numbers.size(); ++i) {
            QString modo = i == 0 ? "NEW" : "ADD";
            ScriviListaFax(modo, numbers[i], "Rossi", m_document);
        }
    }
    QString m_document;
};

TEST_F(AvviaMonitorFaxTest, WithoutAFaxServiceSaysSoAndSendsNothing)
{
    writeList({"02 123456"});
    test::ScriptedPrompter prompter;
    prompter.expectMsgBox(ui::vbOK, "Modulo Faxing non installato. Errore.");
    EXPECT_FALSE(AvviaMonitorFax(prompter));
    EXPECT_EQ(prompter.shown().at(0).icon(), ui::vbInformation);
}

TEST_F(AvviaMonitorFaxTest, EveryLineReachesTheSpoolAndBadOnesAreListed)
{
    QDir().mkpath(m_dir.file("spool"));
    settings::ScriviParametro("Fax", "CartellaSpool", m_dir.file("spool"));
    writeList({"02 123456", "", "0302 99"});
    test::ScriptedPrompter prompter;
    prompter.expectMsgBox(ui::vbOK, "Fax non inviati:");
    EXPECT_FALSE(AvviaMonitorFax(prompter));
    EXPECT_EQ(QDir(m_dir.file("spool")).entryList({"*.job"}).size(), 2);
    EXPECT_TRUE(prompter.messages().at(0).contains("Numero fax non valido"));
}

TEST_F(AvviaMonitorFaxTest, AllHandedOverIsTrueAndSilent)
{
    QDir().mkpath(m_dir.file("spool"));
    settings::ScriviParametro("Fax", "CartellaSpool", m_dir.file("spool"));
    writeList({"02 123456"});
    test::ScriptedPrompter prompter;
    EXPECT_TRUE(AvviaMonitorFax(prompter));
    EXPECT_EQ(QDir(m_dir.file("spool")).entryList({"*.job"}).size(), 1);
}

}  // namespace
}  // namespace ordivo::common
