// Printing the document under edit: the switches and layout chosen from the options, and the
// shipped layouts rendered over a working copy, read back as text and from an exported PDF.
#include "documents/linetools/FDettOrdLogicStampa.h"
#include "reports/FpreviewReportLogic.h"

#include "StampaOrdineFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace ordivo::documents {
namespace {

// The print plan is checked first as plain data, a file name, a title and a list of named
// formulas, and then by rendering layouts over the working copy and searching the text. The
// options are a bit mask that decides both the switches and the layout, and percorsoStampa turns
// the layout name into a path from the options and the firm. This helper returns the last value
// set for a name, or a null string when the plan lacks it.
QString valore(const PianoStampa& p, const QString& nome) {
    QString last;  // a switch set twice keeps its last value
    for (const FormulaStampa& f : p.formule)
        if (f.nome == nome) last = f.valore;
    return last;
}

TEST(PianoStampaTest, LayoutTitleAndSwitchesFollowTheOptionsAndTheDocumentKind)
{
    struct Case {
        std::int16_t opzioni; const char* tipo; const char* file; const char* titolo;
        QStringList si, no;
    };
    const Case cases[] = {
        {5, "Ordine", "staord.rpt", "Stampa ordine cliente", {"Ext_StampaDett", "Ext_StampaNote"},
         {"Ext_StampaIntest", "Ext_StampaNoteDett", "Ext_Art62", "Ext_StampaNoteCliDitt", "Ext_StampaNoteTrasp", "Ext_StampaNoteCli"}},
        {8 + 512, "Ordine", "StaorTc1.rpt", "Stampa ordine cliente", {"Ext_StampaNoteCli"}, {"Ext_StampaDett"}},
        {9, "Offerta", "staoff1.rpt", "Stampa offerta cliente", {"Ext_StampaDett"}, {"Ext_Art62"}},
        {0, "Ordine", "staord.rpt", "Stampa ordine cliente", {},
         {"Ext_StampaIntest", "Ext_StampaNoteDett", "Ext_StampaDett", "Ext_Art62", "Ext_StampaNote"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opzioni);
        const PianoStampa p = pianoStampa(c.opzioni, 3, c.tipo, "EUR");
        EXPECT_EQ(p.file, c.file);
        EXPECT_EQ(p.titolo, c.titolo);
        EXPECT_EQ(p.isOrdine, QString(c.tipo) == "Ordine");
        // Values carry their own single quotes, so they reach the layout as text literals, the
        // number of decimals included.
        EXPECT_EQ(valore(p, "Valuta"), "'EUR'");
        EXPECT_EQ(valore(p, "Ext_NDec"), "'3'");
        for (const QString& s : c.si) EXPECT_EQ(valore(p, s), "'S'") << s.toStdString();
        for (const QString& s : c.no) EXPECT_EQ(valore(p, s), "'N'") << s.toStdString();
    }
    // An offer sets none of the switches only an order has, whatever the options.
    EXPECT_EQ(valore(pianoStampa(1023, 2, "Offerta", "EUR"), "Ext_StampaNote"), "");
}

TEST_F(StampaOrdineTest, ShippedLayoutsPrintTheWorkingCopyWithTheirSwitches)
{
    struct Case {
        std::int16_t opzioni; const char* tipo;
        QStringList presenti, assenti;
    };
    // Against 5, the value 0 drops both the price "1,50" and the note, while the document number
    // and the goods still print.
    const Case cases[] = {
        {5, "Ordine", {"0042", "Cliente Uno", "Ditta Uno", "Vite inox", "Dado", "1,50", "24,00", "Consegna al mattino"}, {"articolo 62"}},
        {0, "Ordine", {"0042", "Vite inox"}, {"1,50", "Consegna al mattino"}},
        {8 + 1, "Ordine", {"BLU", "T03:4", "1,50"}, {}},
        {1 + 256, "Offerta", {"0042", "Cliente Uno", "Vite inox", "articolo 62"}, {"Consegna al mattino"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opzioni);
        const QString t = text(open(pianoStampa(c.opzioni, 2, c.tipo, "EUR"), c.opzioni));
        for (const QString& s : c.presenti) EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
        for (const QString& s : c.assenti) EXPECT_FALSE(t.contains(s)) << s.toStdString();
    }
}

TEST_F(StampaOrdineTest, CustomPrintBitFindsTheFirmsOwnLayoutAndOtherwiseTheStandardOne)
{
    // No folder exists for F1 yet, so even with the custom bit set the result must be an existing
    // file.
    const QString standard = percorsoStampa("staord.rpt", StampaPersonalizzata, "F1");
    EXPECT_TRUE(QFile::exists(standard)) << standard.toStdString();
    const QString folder = settings::PathProgramma + "Stampe_Personalizzate/F1";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(standard, folder + "/staord.rpt"));
    // Paths are compared in canonical form, so two spellings of the same file count as equal.
    EXPECT_EQ(QFileInfo(percorsoStampa("staord.rpt", StampaPersonalizzata, "F1")).canonicalFilePath(),
              QFileInfo(folder + "/staord.rpt").canonicalFilePath());
    // The firm's copy stays out of reach without the custom bit, and also with the bit when the
    // firm is another one.
    EXPECT_NE(QFileInfo(percorsoStampa("staord.rpt", 0, "F1")).canonicalFilePath(),
              QFileInfo(folder + "/staord.rpt").canonicalFilePath());
    EXPECT_NE(QFileInfo(percorsoStampa("staord.rpt", StampaPersonalizzata, "F2")).canonicalFilePath(),
              QFileInfo(folder + "/staord.rpt").canonicalFilePath());
}

// A fresh program folder holds no layout: the standard print takes the shipped one.
TEST_F(StampaOrdineTest, TheStandardPrintFallsBackOnTheShippedLayout)
{
    // The file name is appended directly, so PathProgramma has to end with a separator.
    const QString own = settings::PathProgramma + "staord.rpt";
    ASSERT_TRUE(QFile::exists(own));
    EXPECT_EQ(percorsoStampa("staord.rpt", 0, "F1"), own);
    ordivo::test::TempFolder shipped;
    // Moving the file, not copying it, leaves the shipped folder as the one place where it can be
    // found.
    ASSERT_TRUE(QFile::rename(own, shipped.file("staord.rpt")));
    settings::setShippedFolder(shipped.path());
    const QString found = percorsoStampa("staord.rpt", 0, "F1");
    // The shipped folder is a setting outside the fixture, so it is cleared right after the call;
    // otherwise later lookups would use a temporary folder that is gone.
    settings::setShippedFolder(QString());
    EXPECT_EQ(QFileInfo(found).canonicalFilePath(),
              QFileInfo(shipped.file("staord.rpt")).canonicalFilePath());
}

TEST_F(StampaOrdineTest, ALayoutLackingASwitchStillPrints)
{
    const QString folder = settings::PathProgramma + "Stampe_Personalizzate";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile f(folder + "/staord.rpt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report name=\"min\"><table name=\"VENDITE\"/>"
            "<section area=\"D\" height=\"6\"><field x=\"0\" y=\"0\" w=\"50\" h=\"5\" source=\"{VENDITE.NUMORD}\"/></section></report>\n");
    // Closing flushes the buffered text to disk before anything reads the layout.
    f.close();
    EXPECT_TRUE(text(open(pianoStampa(1023, 2, "Ordine", "EUR"), 1023 - StampaTaglieColori)).contains("0042"));
}

}  // namespace
}  // namespace ordivo::documents
