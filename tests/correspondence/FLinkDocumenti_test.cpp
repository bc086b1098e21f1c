// The linked-documents window offscreen: opened from a card, a document made from a template
// and confirmed, the restricted user's agent filter, the deletion of every listed document.
#include "LinkDocFixture.h"

#include "correspondence/FLinkDocumenti.h"

#include "common/ProgramState.h"

#include "support/ModalWindows.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/ui/BoundGrid.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace ordivo::correspondence {
namespace {

template <class T>
T* figlio(QWidget& w, const char* nome) {
    return test::childNamed<T>(w, nome);
}

// Triggers the action directly, without going through a menu or toolbar click.
void premi(QWidget& w, const char* chiave) { figlio<QAction>(w, chiave)->trigger(); }

// Counts the rows of the grid's model, which is what the current filters list and not the whole
// table.
int righe(QWidget& w) { return figlio<ui::BoundGrid>(w, "DbgTesti")->model()->rowCount(); }

class FinestraTest : public test::LinkDocTest {
protected:
    // Three documents that differ in client, firm and agent; the first two share the category
    // "offerte" and the third has none, so each filter has something to leave out.
    void SetUp() override {
        LinkDocTest::SetUp();
        aggiungi({"di C1", "C1", "", "A1", "offerte", QDate(2026, 4, 1)});
        aggiungi({"di C2", "C2", "F1", "A2", "offerte", QDate(2026, 4, 2)});
        aggiungi({"senza", "", "", "", "", QDate(2026, 4, 3)});
    }
    // Login is global state: a restricted user left in it would filter the windows of the tests
    // that run next.
    void TearDown() override {
        common::Login = {};
        LinkDocTest::TearDown();
    }
    // Opens the window and runs act inside it, then closes it.
    void apri(const QString& cli, const QString& dit, const QString& age,
              std::function<void(QWidget&)> act) {
        FLinkDocumenti finestra(&m_db);
        // The action has to be registered before Apri, which does not return until the window is
        // closed. A failed ASSERT inside act leaves only act, so close() still runs and the test
        // does not hang.
        test::whenOpen("FLinkDocumenti", [act](QWidget& w) {
            act(w);
            w.close();
        });
        finestra.Apri(cli, dit, age);
    }
};

TEST_F(FinestraTest, FromAClientCardOnlyTheClientFilterIsTicked) {
    apri("C1", {}, {}, [](QWidget& w) {
        EXPECT_TRUE(figlio<QCheckBox>(w, "ChkFlt_0")->isChecked());
        for (const char* n : {"ChkFlt_1", "ChkFlt_2", "ChkFlt_3"})
            EXPECT_FALSE(figlio<QCheckBox>(w, n)->isChecked()) << n;
        // The combo shows the company name found in the archive for the code C1, not the code
        // itself.
        EXPECT_EQ(figlio<QComboBox>(w, "dbCmbFlt_0")->currentText(), "Rossi Spa");
        EXPECT_EQ(righe(w), 1);
        // List mode: a right click on the parameters shows no menu.
        auto* lista = figlio<QTreeWidget>(w, "LVwKey");
        // The signal is emitted directly at the centre of the first row, so the handler sees a
        // position that really hits a parameter.
        emit lista->customContextMenuRequested(lista->visualItemRect(lista->topLevelItem(0)).center());
        EXPECT_FALSE(figlio<QMenu>(w, "MnPuKey")->isVisible());
    });
}

TEST_F(FinestraTest, AddAFileFromATemplateAndConfirm) {
    // The template and its substitution file must be in place before the window opens, since the
    // test picks "Lettera" from the models offered. The placeholder (@RAGSOC) takes its value
    // through the [CLIENTI] entry of the ini file.
    scrivi(settings::PathProgramma + "Lettera.txt", "Spett. (@RAGSOC)");
    scrivi(settings::PathProgramma + "sostituzioni.ini", "[CLIENTI]\r\nRAGSOC=RAGSOC\r\n");
    // The window receives no prompter as an argument, so the scripted one must be in force for the
    // whole time it is open.
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbNo, "Documento correttamente creato. Si desidera aprirlo ?");
    // Filled inside the window and read after it has closed; capturing it by reference works
    // because apri returns only when the action has run.
    QString nome;
    apri("C1", {}, {}, [&nome](QWidget& w) {
        // The same action starts and ends the entry: the first press turns its text to "Conferma"
        // and disables the grid, the second stores the document and restores the text.
        premi(w, "Aggiungi");
        EXPECT_EQ(figlio<QAction>(w, "Aggiungi")->text(), "Conferma");
        EXPECT_FALSE(figlio<ui::BoundGrid>(w, "DbgTesti")->isEnabled());
        nome = figlio<QLineEdit>(w, "TxtFld_2")->text();
        // The proposed name carries no extension; the document's type adds it, as the check on
        // NOME_FILE shows.
        EXPECT_EQ(nome.size(), 16);
        figlio<QComboBox>(w, "cmbTipo")->setCurrentIndex(0);
        EXPECT_EQ(figlio<QComboBox>(w, "cmbModelli")->currentText(), "Lettera");
        figlio<QPushButton>(w, "PulsDoc_0")->click();
        // Once the document exists the button that made it is disabled, so a second click cannot
        // make it again.
        EXPECT_FALSE(figlio<QPushButton>(w, "PulsDoc_0")->isEnabled());
        EXPECT_TRUE(figlio<QPushButton>(w, "PulsDoc_2")->isEnabled());
        figlio<QPlainTextEdit>(w, "TxtFld_1")->setPlainText("Lettera di benvenuto");
        premi(w, "Aggiungi");  // Conferma
        EXPECT_EQ(figlio<QAction>(w, "Aggiungi")->text(), "Aggiungi");
        // The client filter is still on: the list holds "di C1" and the new document, which took
        // the client C1 from it.
        EXPECT_EQ(righe(w), 2);
    });
    EXPECT_EQ(boxes.pending(), 0);
    db::Recordset rs = m_db.openRecordset(
        "SELECT * FROM LINK_DOCUMENTI WHERE TITOLO='Lettera di benvenuto'");
    // An assertion that stops the test, because the reads below need a current row.
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("CODCLI").toString(), "C1");
    EXPECT_EQ(rs.value("TIPO").toString(), "TXT");
    EXPECT_EQ(rs.value("NOME_FILE").toString(), nome + ".TXT");
    EXPECT_EQ(leggi(cartella() + nome + ".TXT"), "Spett. Rossi Spa");
}

TEST_F(FinestraTest, ARestrictedUserKeepsHisAgentFilter) {
    // The login must be set before the window is made, since the agent filter is fixed when it
    // opens.
    common::Login.UtenteLimitato = true;
    common::Login.CodAgenteUtente = "A2";
    // The caller asks for agent A1 but the user's own A2 wins: the combo shows Neri Luca, and
    // client C2 with agent A2 leaves one row.
    apri("C2", {}, "A1", [](QWidget& w) {
        auto* agente = figlio<QCheckBox>(w, "ChkFlt_2");
        EXPECT_TRUE(agente->isChecked());
        EXPECT_EQ(figlio<QComboBox>(w, "dbCmbFlt_2")->currentText(), "Neri Luca");
        EXPECT_EQ(figlio<QComboBox>(w, "dbCmbFlt_2")->count(), 2);  // his agent and none
        agente->click();
        // The click is undone by the window, so the filter cannot be switched off.
        EXPECT_TRUE(agente->isChecked());
        EXPECT_EQ(righe(w), 1);
    });
}

TEST_F(FinestraTest, DeletingAllListedNeedsTheExactWord) {
    // "di C1" belongs to agent A1, so its file is looked for in the A1 subfolder; the update below
    // links the row to it.
    scrivi(cartella() + "A1/x.txt", "x");
    m_db.execute("UPDATE LINK_DOCUMENTI SET NOME_FILE='x.txt' WHERE TITOLO='di C1'");
    test::ScopedScriptedPrompter boxes;
    // EliminaAll is pressed twice and asks each time. The wrong word brings no further message, so
    // only the second attempt reaches the count of 2.
    boxes.expectMsgBox(ui::vbYes, "VERRANNO ELIMINATI TUTTI I DOCUMENTI");
    boxes.expectMsgBox(ui::vbYes, "VERRANNO ELIMINATI TUTTI I DOCUMENTI");
    boxes.expectMsgBox(ui::vbOK, "Documenti eliminati: 2");
    apri({}, {}, {}, [](QWidget& w) {
        // Only the documents of agents: untick none, tick the category "offerte".
        figlio<QCheckBox>(w, "ChkFlt_3")->click();
        figlio<QComboBox>(w, "dbCmbFlt_3")->setEditText("off");
        // Setting the text from code does not make a line edit emit editingFinished, which is what
        // applies the typed category. "off" then finds both "offerte" rows as a prefix.
        emit figlio<QComboBox>(w, "dbCmbFlt_3")->lineEdit()->editingFinished();
        ASSERT_EQ(righe(w), 2);
        premi(w, "EliminaAll");
        // The right word in lower case must not be enough: the rows stay.
        figlio<QLineEdit>(w, "TxElimina")->setText("brivel");
        figlio<QPushButton>(w, "btOkElimina")->click();
        EXPECT_EQ(righe(w), 2);
        premi(w, "EliminaAll");
        figlio<QCheckBox>(w, "Check1")->setChecked(true);
        figlio<QLineEdit>(w, "TxElimina")->setText("BRIVEL");
        figlio<QPushButton>(w, "btOkElimina")->click();
        EXPECT_EQ(righe(w), 0);
    });
    EXPECT_EQ(boxes.pending(), 0);
    // "senza" has no category, was not listed and so survives: the deletion follows the filtered
    // list, not the table.
    EXPECT_EQ(titoli("SELECT * FROM LINK_DOCUMENTI"), QStringList{"senza"});
    EXPECT_FALSE(QFileInfo::exists(cartella() + "A1/x.txt"));
}

TEST_F(FinestraTest, TheValueEditorFiltersAndSkipsRowsItCannotEdit) {
    // A parameter exists when its KEY field carries the NOME_PARAMETRO property. Slots 1 to 3 are
    // defined here, so the fourth item shows "Non Definito".
    for (int n : {1, 2, 3})
        m_db.setProperty("LINK_DOCUMENTI", QString("KEY%1").arg(n),
                         {"NOME_PARAMETRO", db::FieldType::Text, QString("P%1").arg(n)});
    // KEY3 ends up empty in two rows and 'z' in one, which gives the counts 2 and 1 when the
    // filter on it changes below.
    m_db.execute("UPDATE LINK_DOCUMENTI SET KEY3=''");
    m_db.execute("UPDATE LINK_DOCUMENTI SET KEY3='z' WHERE TITOLO='di C2'");
    apri({}, {}, {}, [](QWidget& w) {
        auto* lista = figlio<QTreeWidget>(w, "LVwKey");
        auto* editore = figlio<QLineEdit>(w, "TxtKey");
        EXPECT_EQ(lista->topLevelItem(3)->text(0), "Non Definito");
        lista->topLevelItem(3)->setCheckState(0, Qt::Checked);  // undefined: unticked again
        EXPECT_EQ(lista->topLevelItem(3)->checkState(0), Qt::Unchecked);
        lista->topLevelItem(0)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(righe(w), 3);  // every KEY1 is empty
        lista->topLevelItem(2)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(righe(w), 2);  // KEY3 empty too
        // Ticking an item moves the value editor to it, so these keys go to KEY3, and Return
        // applies the new value.
        QTest::keyClicks(editore, "z");
        QTest::keyClick(editore, Qt::Key_Return);
        EXPECT_EQ(righe(w), 1);
        // Unticking and ticking again brings the editor back to the first item, the starting point
        // for the Down key.
        lista->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        lista->topLevelItem(0)->setCheckState(0, Qt::Checked);
        ASSERT_TRUE(editore->isVisible());
        QTest::keyClick(editore, Qt::Key_Down);  // skips the unticked second row
        EXPECT_EQ(lista->currentItem(), lista->topLevelItem(2));
        // The value typed earlier for the third item is still there when the editor returns to it.
        EXPECT_EQ(editore->text(), "z");
    });
}

}  // namespace
}  // namespace ordivo::correspondence
