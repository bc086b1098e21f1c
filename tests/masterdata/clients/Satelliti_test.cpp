// Destinations and contacts as the windows show them: the card's tabs, Destin, FContattiDitta.
#include "masterdata/clients/Destin.h"
#include "masterdata/clients/FClienti.h"
#include "masterdata/clients/FContattiDitta.h"

#include "platform/ui/GridTyping.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace ordivo::masterdata {
namespace {

// Fixture with two clients and one firm, none with destinations or contacts; each test adds what
// it needs. Windows and cards are locals of the tests, so they are gone before TearDown runs.
class SatellitiTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        // Keeps settings written by the windows inside the test's folder; TearDown restores the
        // old value.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + "/config"));
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Alfa')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', 'Beta')");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('D1', 'Ditta Uno')");
    }
    void TearDown() override {
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
        test::ArchiveTest::TearDown();
    }
    void destinazione(int num, bool predefinita = false) {
        // The name follows the number, so NUM 2 is "Sede 2". DEFAULT is an SQL keyword and needs
        // its brackets as a column name.
        m_db.execute("INSERT INTO DESTINAZ (CODCLI, NUM, RAG, [DEFAULT]) VALUES ('C1', ?, ?, ?)",
                     db::ExecuteMode::FailOnError, {num, QString("Sede %1").arg(num), predefinita});
    }
    QVariant stored(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        // An empty result becomes an invalid QVariant, read by the callers as "" or 0.
        return rs.eof() ? QVariant() : rs.value(0);
    }
    // Runs act while the modal window is shown, then closes it.
    template <class W>
    void whileOpen(W& window, const std::function<void()>& open, const std::function<void()>& act) {
        bool shown = false;
        // open() blocks in the modal loop, so act is queued first and runs inside it. Visibility
        // is noted before act, and checked after open() returns, which also catches a window that
        // never ran its loop.
        QTimer::singleShot(0, &window, [&] {
            shown = window.isVisible();
            act();
            // Closes through the window's own Exit action, so act must leave the window in a state
            // where Exit works. The template keyword is needed because the type of window depends
            // on W.
            window.template findChild<QAction*>("Exit")->trigger();
        });
        open();
        EXPECT_TRUE(shown);
    }
    QByteArray m_savedConfig;
};

TEST_F(SatellitiTest, DestinAddsAfterTheHighestAndGuardsTheDefault) {
    // The gap is deliberate: the next number is the highest plus one, 5 + 1 = 6, where counting
    // rows would give 4. Only NUM 1 is the default.
    for (int n : {1, 2, 5}) destinazione(n, n == 1);
    test::ScopedScriptedPrompter boxes;
    Destin window(&m_db);
    whileOpen(window, [&] { window.Apri("C1"); }, [&] {
        EXPECT_EQ(window.windowTitle(), "Destinazioni del cliente: Alfa");
        auto* grid = window.findChild<ui::BoundGrid*>("DBGrid1");
        EXPECT_EQ(grid->columns().size(), 10);  // no "Altre info"
        window.findChild<QAction*>("Aggiungi")->trigger();
        // The three existing rows take indexes 0 to 2, so the new one is at 3; column 2 shows its
        // name.
        EXPECT_EQ(test::shownCell(*grid, 3, 2), "Dest. 6");
        boxes.expectMsgBox(ui::vbOK, "E' già stata definita una destinazione di default.");
        // Column 0 is the default mark. Row 0 already has it, so marking row 3 is refused and the
        // count of defaults stays at 1.
        test::press(test::typeInto(*grid, 3, 0, "x"), Qt::Key_Return);
        // Lets anything queued by the refusal run before another cell is opened.
        QCoreApplication::processEvents();
        boxes.expectMsgBox(ui::vbOK, "Occorre necessariamnte inserire la destinazione.");
        // Blanks alone count as no name. Row 1 is NUM 2, and cancelling the row is what leaves
        // "Sede 2" in the archive.
        test::press(test::typeInto(*grid, 1, 2, "  "), Qt::Key_Return);
        grid->cancelRow();
    });
    EXPECT_EQ(stored("SELECT COUNT(*) FROM DESTINAZ WHERE [DEFAULT] = True").toInt(), 1);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM DESTINAZ WHERE NUM = 6 AND LASTUPDATE IS NOT NULL").toInt(), 1);
    EXPECT_EQ(stored("SELECT RAG FROM DESTINAZ WHERE NUM = 2").toString(), "Sede 2");
}

TEST_F(SatellitiTest, DestinForAnUnknownClientShowsNothing) {
    Destin window(&m_db);
    // Called without whileOpen because it must return at once; a modal window here would have
    // nobody to close it.
    window.Apri("NOPE");
    EXPECT_FALSE(window.isVisible());
}

TEST_F(SatellitiTest, ARefusedContactKeepsTheOldDefault) {
    m_db.execute("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, FILIALE, PREDEFINITO) "
                 "VALUES ('D1', 'D', 'Vecchio', True)");
    test::ScopedScriptedPrompter boxes;
    FContattiDitta window(&m_db);
    whileOpen(window, [&] { window.Apri("D1", "D"); }, [&] {
        EXPECT_EQ(window.windowTitle(), "Contatti per la ditta [Ditta Uno]");
        // The first trigger starts a new contact and turns the same action into "Conferma"; the
        // next ones try to save. Exit is hidden meanwhile, so the contact has to be confirmed
        // before whileOpen leaves.
        window.findChild<QAction*>("Aggiungi")->trigger();
        EXPECT_EQ(window.findChild<QAction*>("Aggiungi")->text(), "Conferma");
        EXPECT_FALSE(window.findChild<QAction*>("Exit")->isVisible());
        // Marked as default but with neither branch nor name, so the save is refused.
        window.findChild<QCheckBox*>("ChkPredef")->setChecked(true);
        boxes.expectMsgBox(ui::vbOK, "Occorre inserire un settore/filiale o un nominativo.");
        window.findChild<QAction*>("Aggiungi")->trigger();
        // Read from the archive while the window is still open: the check on the fields must come
        // before the old default is cleared, or a refusal would leave the firm with none.
        EXPECT_EQ(stored("SELECT FILIALE FROM CONTATTI_DITTE WHERE PREDEFINITO = True").toString(),
                  "Vecchio");
        // A branch alone satisfies the check. This save moves the default from "Vecchio" to
        // "Nuovo", leaving exactly one.
        window.findChild<QLineEdit*>("TxtFld_0")->setText("Nuovo");
        window.findChild<QAction*>("Aggiungi")->trigger();
        EXPECT_EQ(window.findChild<QLineEdit*>("TxtFld_0")->text(), "Nuovo");
    });
    EXPECT_EQ(stored("SELECT COUNT(*) FROM CONTATTI_DITTE WHERE PREDEFINITO = True").toInt(), 1);
    EXPECT_EQ(stored("SELECT FILIALE FROM CONTATTI_DITTE WHERE PREDEFINITO = True").toString(),
              "Nuovo");
}

TEST_F(SatellitiTest, AnyOtherKindOpensTheClientsContacts) {
    m_db.execute("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, FILIALE) VALUES ('C1', 'C', 'Sede')");
    FContattiDitta window(&m_db);
    // An empty kind is handled as a client: the title names Alfa and the 'C' row is loaded.
    whileOpen(window, [&] { window.Apri("C1", ""); }, [&] {
        EXPECT_EQ(window.windowTitle(), "Contatti per il cliente [Alfa]");
        EXPECT_EQ(window.findChild<QLineEdit*>("TxtFld_0")->text(), "Sede");
    });
    // The same window is reused for a firm that does not exist, and it must stay closed.
    window.Apri("NOPE", "D");
    EXPECT_FALSE(window.isVisible());
}

TEST_F(SatellitiTest, CardContactIsCopiedAndHoldsTheCard) {
    test::ScopedScriptedPrompter boxes;
    FClienti card(&m_db);
    card.show();
    auto* aggiungi = card.findChild<QPushButton*>("PulsCont_0");
    // The button has two roles: the first click starts a contact and changes the label to "&Ok",
    // the second saves it and restores "&Aggiungi".
    aggiungi->click();
    EXPECT_EQ(aggiungi->text(), "&Ok");
    card.findChild<QLineEdit*>("TxtFld_42")->setText("Mario Rossi");  // Nominativo
    card.findChild<QLineEdit*>("TxtFld_40")->setText("0123");         // Telefono
    // The contact is marked as default, and on saving its name and telephone are copied to
    // CONTATTO and TELCONT of the client row.
    card.findChild<QCheckBox*>("ChkPredef")->setChecked(true);
    // The card stays on its client while the contact is edited.
    card.findChild<QToolButton*>("DtCliNext")->click();
    EXPECT_EQ(card.TxtRagSoc()->text(), "Alfa");
    aggiungi->click();
    EXPECT_EQ(aggiungi->text(), "&Aggiungi");
    EXPECT_EQ(stored("SELECT CONTATTO FROM CLIENTI WHERE CODICE = 'C1'").toString(), "Mario Rossi");
    EXPECT_EQ(stored("SELECT TELCONT FROM CLIENTI WHERE CODICE = 'C1'").toString(), "0123");
    // Besides the copy on the client, the contact has its own row, with the update time filled in.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM CONTATTI_DITTE WHERE TIPO = 'C' AND COD_DITTA = 'C1' "
                     "AND LASTUPDATE IS NOT NULL").toInt(), 1);
    // Once the contact is saved the arrows work again. Beta has no contacts, so the name box must
    // be cleared of Alfa's.
    card.findChild<QToolButton*>("DtCliNext")->click();
    EXPECT_EQ(card.TxtRagSoc()->text(), "Beta");
    EXPECT_EQ(card.findChild<QLineEdit*>("TxtFld_42")->text(), "");
}

TEST_F(SatellitiTest, CardDestinationsFollowTheClient) {
    test::ScopedScriptedPrompter boxes;
    FClienti card(&m_db);
    card.findChild<QPushButton*>("AddNew")->click();
    // With no destinations yet the numbering starts from 1.
    EXPECT_EQ(stored("SELECT RAG FROM DESTINAZ WHERE CODCLI = 'C1'").toString(), "Dest. 1");
    // A new client starts with no destinations and no destination buttons.
    card.findChild<QAction*>("Aggiungi")->trigger();
    // A destination needs a client code to belong to, and the new client has not been saved.
    EXPECT_FALSE(card.findChild<QPushButton*>("AddNew")->isEnabled());
    EXPECT_EQ(card.findChild<ui::BoundGrid*>("DBGrid2")->model()->rowCount(), 0);
    boxes.expectMsgBox(ui::vbYes, "Annullare le modifiche ?");
    // While a client is being added, Modifica acts as the cancel and asks first. The card then
    // goes back to C1 and shows its one destination again.
    card.findChild<QAction*>("Modifica")->trigger();
    EXPECT_TRUE(card.findChild<QPushButton*>("AddNew")->isEnabled());
    EXPECT_EQ(card.findChild<ui::BoundGrid*>("DBGrid2")->model()->rowCount(), 1);
}

}  // namespace
}  // namespace ordivo::masterdata
