// The four layouts of the terms, payment-method and interest prints, rendered over a small
// archive with the selections their windows set.
#include "masterdata/clients/CLIDITTLogic.h"
#include "masterdata/clients/CliInterLogic.h"
#include "reports/FpreviewReportLogic.h"

#include "common/ctlSelExtraLogic.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <QFile>

namespace ordivo::masterdata {
namespace {

// Fixture whose archive holds two clients with overlapping firms, so a selection that is too wide
// shows up as a name that should be absent.
class TermsLayoutsTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // The prints are opened from the program folder, so the layouts are copied there from the
        // sources first.
        for (const char* name : {"LISMODPA.rpt", "Clidit.rpt", "CliInter.rpt", "CliAttDit.rpt"})
            QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + name,
                        settings::PathProgramma + name);
        // The code is C'1, with the quote doubled for SQL. Every selection built for it must
        // escape the quote, or the formula would break at that point.
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C''1', 'Alfa')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', 'Beta')");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC, CATEG) VALUES ('D1', 'Uno', 'Tessuti')");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('D2', 'Due')");
        m_db.execute("INSERT INTO MODPAGAM (COD, DES, NSCA, SC1, SC2, SC3, GG_EXTRA, SCF) "
                     "VALUES ('R3', 'Riba 30 60 90', 3, 30, 60, 90, 10, 2)");
        // Only this relation has terms; the other two are bare, and the one with D2 must still be
        // printed.
        m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, PAGAM, FIDOBASE, SCONTOTESTO) "
                     "VALUES ('C''1', 'D1', 'R3', 1500, '10+5')");
        m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT) VALUES ('C''1', 'D2')");
        m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT) VALUES ('C2', 'D1')");
        // Type 'D' interests name a firm and type 'L' a product line. C2 has one of its own, to be
        // kept out of the prints for C'1.
        m_db.execute("INSERT INTO PRODINT (CODCLI, TIPO_REGOLA, COD_DITTA, DESCR) VALUES ('C''1', 'D', 'D1', 'Uno')");
        m_db.execute("INSERT INTO PRODINT (CODCLI, TIPO_REGOLA, COD_LINEA, DESCR, NOTE) VALUES ('C''1', 'L', 'L1', 'Linea uno', 'vedere')");
        m_db.execute("INSERT INTO PRODINT (CODCLI, TIPO_REGOLA, COD_DITTA, DESCR) VALUES ('C2', 'D', 'D2', 'Due')");
    }
    QString printed(const QString& layout, const QString& selection,
                    const QString& note = QString()) {
        reports::FpreviewReportLogic logic;
        test::ScriptedPrompter prompter;
        // EXPECT and not ASSERT, because ASSERT needs a function returning void. Without a report
        // the result is an empty string.
        EXPECT_TRUE(logic.Apri(layout, "", false, m_db, prompter));
        if (!logic.Rpt) return {};
        // The selection and the note go on after Apri has loaded the layout and before render
        // reads them.
        logic.Rpt->layout().selectionFormula = selection;
        // A null note leaves the layout's formula as it is; an empty but non-null one would still
        // be assigned.
        if (!note.isNull()) logic.Rpt_AssegnaFormula("Note", common::FormulaTextLiteral(note));
        const auto pages = logic.Rpt->render(m_db);
        QStringList all;
        for (int p = 0; p < int(pages.pages.size()); ++p) all << pages.pageLines(p);
        return all.join("\n");
    }
};

TEST_F(TermsLayoutsTest, PaymentMethodsList) {
    // Asked for as .RPT while the copied file ends in .rpt, so finding the layout must not depend
    // on case.
    const QString text = printed("LISMODPA.RPT", "");
    EXPECT_TRUE(text.contains("Riba 30 60 90")) << text.toStdString();
    EXPECT_TRUE(text.contains("30 60 90")) << text.toStdString();
}

TEST_F(TermsLayoutsTest, RelationsOfOneClientOrOneFirm) {
    QString text = printed("Clidit.rpt", SelezioneStampaCliDitt("C'1", ""));
    EXPECT_TRUE(text.contains("Uno")) << text.toStdString();
    EXPECT_TRUE(text.contains("Due"));
    EXPECT_TRUE(text.contains("Riba 30 60 90"));
    // The base credit of 1500 comes out in Italian format, with a point for thousands and a comma
    // for decimals.
    EXPECT_TRUE(text.contains("1.500,00"));
    // Beta also deals with firm D1, so only the client part of the selection keeps it out.
    EXPECT_FALSE(text.contains("Beta"));
    // An empty firm code means all the client's firms; giving D1 drops the relation with D2.
    text = printed("Clidit.rpt", SelezioneStampaCliDitt("C'1", "D1"));
    EXPECT_TRUE(text.contains("Uno"));
    EXPECT_FALSE(text.contains("Due"));
}

TEST_F(TermsLayoutsTest, InterestsWithTheirFootNote) {
    // The line break becomes one space, so "l'a\r\nb" prints as "l'a b", and the quote has to
    // survive being put in a formula literal.
    QString text = printed("CliInter.rpt", SelezioneInteressi("C'1"), TogliACapo("l'a\r\nb"));
    EXPECT_TRUE(text.contains("Linea uno")) << text.toStdString();
    EXPECT_TRUE(text.contains("l'a b"));
    EXPECT_FALSE(text.contains("Due"));
    // This layout lists the firms with their category: D1's "Tessuti" appears, while the product
    // line interest is left out.
    text = printed("CliAttDit.rpt", SelezioneAttivitaDitte("C'1"));
    EXPECT_TRUE(text.contains("Tessuti")) << text.toStdString();
    EXPECT_FALSE(text.contains("Linea uno"));
}

}  // namespace
}  // namespace ordivo::masterdata
