/*
 * Drives the commission print window through its real widgets, with scripted answers to its
 * message boxes. Each window test queues its actions on a timer and then calls Apri, which holds
 * control until the window closes, so the actions run inside that call. A print started there
 * opens the preview, which a second timer reads and closes in the same way. The fixture works on
 * the global login and main database, so both are put back at the end.
 */
#include "accounts/commissions/CalcProInc.h"

#include "FattProvFixture.h"

#include "reports/FpreviewReport.h"

#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "common/ProgramState.h"

#include "platform/ui/Prompter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace ordivo::accounts {
namespace {

class CalcProIncWindow : public test::FattProvTest {
protected:
    void SetUp() override {
        FattProvTest::SetUp();
        conStampe();
        for (const char* t : {"PAGAM", "AGENTI"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        riga("AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "Sub Uno"}});
        riga("PAGAM", {{"IDPAG", 1}, {"AGENTE", "A1"}, {"AGENZIA", "A1"}, {"DITTA", "F1"},
                       {"SCADENZA", QDate(2024, 2, 1)}, {"DATPAG", QDate(2024, 2, 5)},
                       {"IMPORTO", 100.0}, {"PAGATO", 100.0}, {"VALPROVSUB", 5.0}});
        common::DbPrincipale = m_db;  // the report window reads the main archive
        m_login = common::Login;
    }
    // The globals outlive the test. The login is restored and the main database handle replaced
    // with an empty one before the base class tears down its own archive.
    void TearDown() override {
        common::Login = m_login;
        common::DbPrincipale = db::Database();
        FattProvTest::TearDown();
    }
    // The timer must be queued before Apri, since nothing after that call runs until the window
    // has closed. done(0) ends the window if act left it open; without it Apri would not return.
    void apri(const std::function<void()>& act) {
        QTimer::singleShot(0, &m_window, [&] {
            act();
            if (m_window.isVisible()) m_window.done(0);
        });
        m_window.Apri();
    }
    template <class T = QWidget>
    T* w(const char* nome) {
        T* t = m_window.findChild<T*>(QLatin1String(nome));
        EXPECT_NE(t, nullptr) << nome;
        return t;
    }
    // Prints with the period of the fixture and closes the preview, reading its selection.
    QString stampa() {
        QString selezione;
        // Queued before the trigger for the same reason: the preview takes over control while it
        // is shown. The formula is copied out before "Puls" is clicked to close it.
        QTimer::singleShot(0, [&] {
            auto& anteprima = reports::FpreviewReport::instance();
            selezione = anteprima.Rpt()->layout().selectionFormula;
            anteprima.findChild<QPushButton*>("Puls")->click();
        });
        w<QAction>("Stampa")->trigger();
        return selezione;
    }
    QString marcata() {
        return valore("SELECT PAGPROVSUB FROM PAGAM WHERE IDPAG = 1").toString();
    }

    ordivo::test::ScopedScriptedPrompter m_boxes;
    CalcProInc m_window{&m_db};
    common::LoginState m_login;
};

TEST_F(CalcProIncWindow, FinalPrintMarksOnYesOnly) {
    // The test enters no period of its own, so a fixed clock keeps whatever the window takes from
    // the current date the same on every run.
    const vb::PinnedClock orologio(QDateTime(QDate(2024, 3, 31), QTime(10, 0)));
    apri([&] {
        EXPECT_TRUE(w<QCheckBox>("ChkDitta")->isChecked());
        EXPECT_FALSE(w<QCheckBox>("ChkPagAntic")->isVisible());
        w<QRadioButton>("OptTipoScad1")->click();
        EXPECT_TRUE(w<QCheckBox>("ChkPagAntic")->isVisible());
        w<QRadioButton>("OptTipoScad0")->click();
        // Choosing all agents disables the final-print box, so a single agent has to be selected
        // again before it can be ticked.
        w<QRadioButton>("Obtutag")->click();
        EXPECT_FALSE(w<QCheckBox>("CheckDef")->isEnabled());
        w<QRadioButton>("Opagente")->click();
        w<QCheckBox>("CheckDef")->setChecked(true);
        // The answer must be scripted before the print that asks the question. After "No" the mark
        // is still empty; the same print answered with "Yes" sets it to 'S'.
        m_boxes.expectMsgBox(ui::vbNo, "Rendere definitiva");
        EXPECT_TRUE(stampa().contains("{PAGAM.AGENTE} = 'A1'"));
        EXPECT_EQ(marcata(), "");
        m_boxes.expectMsgBox(ui::vbYes, "Rendere definitiva");
        stampa();
        EXPECT_EQ(marcata(), "S");
    });
}

TEST_F(CalcProIncWindow, RestrictedUserWithoutAgentIsSentAway) {
    common::Login.UtenteLimitato = true;
    common::Login.CodAgenteUtente.clear();
    m_boxes.expectMsgBox(ui::vbOK, "Contattare l'amministratore.");
    bool forzata = false;
    // A fallback for a window that fails to close itself: after three seconds it is closed by
    // force and forzata turns the hang into a failed check. With m_window as context, the timer
    // cannot fire after the window is destroyed.
    QTimer::singleShot(3000, &m_window, [&] {
        forzata = m_window.isVisible();
        if (forzata) m_window.done(0);
    });
    m_window.Apri();  // returns once the window has closed itself
    EXPECT_FALSE(forzata);
}

TEST_F(CalcProIncWindow, RestrictedUserPrintsHisOwnAgent) {
    // The login is set before the window opens; TearDown puts the saved one back.
    common::Login.UtenteLimitato = true;
    common::Login.CodAgenteUtente = QStringLiteral("A1");
    apri([&] {
        EXPECT_FALSE(w<QRadioButton>("Obtutag")->isEnabled());
        EXPECT_FALSE(w<QCheckBox>("ChAge")->isEnabled());
        EXPECT_EQ(w<QComboBox>("ComboAgente")->count(), 1);
    });
}

}  // namespace
}  // namespace ordivo::accounts
