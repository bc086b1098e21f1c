// The fax window offscreen: an empty batch offers nothing to send; a batch with a problem row
// asks first, hands the ready rows to the spool folder, and "Chiudi" clears only its files.
#include "sending/FFaxingXP.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace ordivo::sending {
namespace {

// The window is driven against real folders: SetUp points the Fax/CartellaSpool parameter at a
// folder of its own and puts three files in the fax folder. Each test registers what to do inside
// the window first, then fills the batch and calls Mostra.
class FFaxingXPWindow : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        m_spool = settings::PathArchivi + "spool";
        QDir().mkpath(m_spool);
        QDir().mkpath(CartellaFax());
        settings::ScriviParametro("Fax", "CartellaSpool", m_spool);
        // altro.pdf is never added to a batch, so its survival shows that clearing goes by the
        // batch and not by the folder.
        for (const char* n : {"Ordini_F1.pdf", "Ordini_F2.pdf", "altro.pdf"}) {
            QFile f(CartellaFax() + "/" + n);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4");
        }
    }
    QString m_spool;
    test::ScopedScriptedPrompter m_prompter;
};

TEST_F(FFaxingXPWindow, EmptyBatchOffersNothingToSend)
{
    // Both start true, so a callback that never ran would fail the checks below instead of passing
    // them.
    bool pagina = true, invia = true;
    test::whenOpen("FFaxingXP", [&](QWidget& w) {
        pagina = w.findChild<QTabWidget*>("SSTab")->isTabEnabled(1);
        invia = w.findChild<QPushButton*>("Puls_1")->isVisible();
        w.close();
    });
    FFaxingXP& f = FFaxingXP::instance();
    // Inizializza with no Aggiungi after it is what makes the batch empty.
    f.Inizializza(3);
    f.Mostra();
    EXPECT_FALSE(pagina);
    EXPECT_FALSE(invia);
}

TEST_F(FFaxingXPWindow, ProblemRowAskedForReadyRowsSpooledAndOnlyTheBatchCleared)
{
    // The Yes to the first question lets the run go on with the ready rows; the last Yes lets the
    // window close.
    m_prompter.expectMsgBox(ui::vbYes, "destinatari non validi")
        .expectMsgBox(ui::vbNo, "Trasferimento Fax terminato.")
        .expectMsgBox(ui::vbYes, "Chiudere la gestione invio fax ?");
    QString descrizione;
    test::whenOpen("FFaxingXP", [&](QWidget& w) {
        auto* lista = w.findChild<QTreeWidget*>("LVwFax");
        auto* dest = w.findChild<QLineEdit*>("TxtDest_0");
        // Items count from zero, so this is Beta, the row that also lacks a number.
        lista->setCurrentItem(lista->topLevelItem(1));
        dest->setText("   ");
        QTest::keyClick(dest, Qt::Key_Return);  // a blank description is stored as "?"
        descrizione = lista->topLevelItem(1)->text(0);
        w.findChild<QPushButton*>("Puls_1")->click();
        w.findChild<QPushButton*>("Puls_0")->click();
    });
    FFaxingXP& f = FFaxingXP::instance();
    f.Inizializza(1);
    f.Aggiungi("Ditta:Alfa", "02 1234", CartellaFax() + "/Ordini_F1.pdf");
    // Beta and Gamma name the same file: three rows, two files on disk.
    f.Aggiungi("Ditta:Beta", "", CartellaFax() + "/Ordini_F2.pdf");  // no number
    f.Aggiungi("Ditta:Gamma", "0333", CartellaFax() + "/Ordini_F2.pdf");
    f.Mostra();
    EXPECT_EQ(descrizione, "?");
    // Three rows less the one without a number leave two jobs, Alfa and Gamma.
    EXPECT_EQ(QDir(m_spool).entryList({"*.job"}, QDir::Files).size(), 2);
    EXPECT_EQ(QDir(CartellaFax()).entryList(QDir::Files), QStringList{"altro.pdf"});
    EXPECT_EQ(m_prompter.pending(), 0);
}

}  // namespace
}  // namespace ordivo::sending
