// The custom-fields settings window and control offscreen.
#include "documents/linetools/FCampiPers.h"
#include "documents/linetools/ucCampiPers.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

namespace ordivo::documents {
namespace {

// The settings window is driven through its child widgets and the control through its own calls,
// with the archive in m_db as the meeting point. What the window writes is read back with
// leggiCampiPers, while the control test starts from scriviCampiPers. Message boxes are scripted
// in advance, so each expected box must be queued before the action that raises it.
class FCampiPersTest : public test::ArchiveTest {
protected:
    QTreeWidget* list() { return m_window.findChild<QTreeWidget*>("LvwCampi"); }
    template <class W> W* child(const char* name) { return m_window.findChild<W*>(name); }
    FCampiPers m_window{&m_db};
};

TEST_F(FCampiPersTest, EditsAreWrittenOnlyAfterOkIsConfirmed)
{
    test::ScopedScriptedPrompter boxes;
    // The lambda is queued before Apri and runs once events are processed, which lets it operate
    // the open window. The checks after Apri rely on the window having been closed inside it.
    QTimer::singleShot(0, &m_window, [&] {
        ASSERT_EQ(list()->topLevelItemCount(), 10);
        EXPECT_EQ(list()->topLevelItem(0)->text(0), "?");
        EXPECT_EQ(list()->topLevelItem(0)->text(1), "Nessuno");
        // The blanks around the name are trimmed on the way: "Commessa" is what the tables hold in
        // the end.
        child<QLineEdit>("TxtFld")->setText("  Commessa ");
        child<QRadioButton>("OptFld_2")->setChecked(true);
        child<QPushButton>("PulsAgg")->click();
        list()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(list()->topLevelItem(0)->text(1), "Impedisci immissione duplicati");

        // The row is ticked first, so the unticked state afterwards comes from the blank name and
        // not from the starting state.
        list()->setCurrentItem(list()->topLevelItem(1));
        list()->topLevelItem(1)->setCheckState(0, Qt::Checked);
        child<QLineEdit>("TxtFld")->setText("   ");
        child<QPushButton>("PulsAgg")->click();  // no name: "?" and off
        EXPECT_EQ(list()->topLevelItem(1)->text(0), "?");
        EXPECT_EQ(list()->topLevelItem(1)->checkState(0), Qt::Unchecked);

        // Answering no keeps the window open and the stored name at "?"; the same button with yes
        // writes and closes.
        boxes.expectMsgBox(ui::vbNo, "Aggiornare le modifiche ?");
        child<QPushButton>("Puls_1")->click();
        EXPECT_TRUE(m_window.isVisible());
        EXPECT_EQ(leggiCampiPers(m_db, "VENDITE")[0].NOME, "?");
        boxes.expectMsgBox(ui::vbYes, "Aggiornare le modifiche ?");
        child<QPushButton>("Puls_1")->click();
        EXPECT_FALSE(m_window.isVisible());
    });
    m_window.Apri();
    // One confirmation writes the same definitions to both tables.
    for (const char* table : {"VENDITE", "FATTURE"}) {
        const CampiPers c = leggiCampiPers(m_db, table);
        EXPECT_EQ(c[0].NOME, "Commessa");
        EXPECT_TRUE(c[0].ATTIVO);
        EXPECT_EQ(c[0].OPZIONI, "2");
        EXPECT_EQ(c[1].OPZIONI, "0");
    }
}

TEST_F(FCampiPersTest, TheControlListsActiveFieldsAndRefusesADuplicateInTheHeader)
{
    CampiPers campi;
    // Index 0 belongs to CAMPO_LIBERO_1 and index 2 to CAMPO_LIBERO_3. Option "2" makes a
    // duplicate refused, option "1" only warned about.
    campi[0] = {"Commessa", true, "2"};
    campi[2] = {"Cantiere", true, "1"};
    campi[3] = {"Spento", false, "0"};
    scriviCampiPers(m_db, campi);
    m_db.execute("INSERT INTO VENDITE (ID_KEY, TIPODEP, CAMPO_LIBERO_1, CAMPO_LIBERO_3) "
                 "VALUES (1, 'Ordine', 'C-1', 'Via Roma')");
    m_db.execute("INSERT INTO VENDITE (ID_KEY, TIPODEP) VALUES (2, 'Ordine')");
    QWidget host;
    auto* label = new QLabel(&host);
    auto* box = new QLineEdit(&host);
    ucCampiPers control(&host);
    control.Inizializza(&m_db, "VENDITE", "0111111111", label, box);
    // Both rows are of type Ordine, so they count as rivals when a duplicate is looked for.
    control.Filtro = "TIPODEP='Ordine'";
    auto* lvw = control.findChild<QTableWidget*>("Lvw");
    ASSERT_EQ(lvw->rowCount(), 1);  // field 1 is the header's, field 4 is off
    EXPECT_EQ(lvw->item(0, 0)->text(), "Cantiere");
    EXPECT_EQ(label->text(), "Commessa");

    db::Recordset doc = m_db.openRecordset("SELECT * FROM VENDITE WHERE ID_KEY=1");
    ASSERT_TRUE(control.Caricadati(&doc));
    EXPECT_EQ(box->text(), "C-1");
    EXPECT_EQ(lvw->item(0, 1)->text(), "Via Roma");
    EXPECT_TRUE(control.ValidaDato(0, "C-1", false));  // its own value

    // Row 2 holds no custom values, so "C-1" now belongs to a different document and the check
    // that passed for row 1 fails.
    db::Recordset other = m_db.openRecordset("SELECT * FROM VENDITE WHERE ID_KEY=2");
    ASSERT_TRUE(control.Caricadati(&other));
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "<Commessa>");
    EXPECT_FALSE(control.ValidaDato(0, "C-1", true));
    boxes.expectMsgBox(ui::vbOK, "<Cantiere>");
    EXPECT_TRUE(control.ValidaDato(1, "Via Roma", true));  // warned, kept
    control.Inizializza(&m_db, "VENDITE", "0111111111", label, box);  // set up again: one check
    box->setText("C-1");
    boxes.expectMsgBox(ui::vbOK, "[ C-1 ]");
    emit box->editingFinished();
    EXPECT_EQ(box->text(), "");  // refused in the header: emptied

    lvw->item(0, 1)->setText("Via Po");
    // SalvaDati only sets fields on the recordset it is given; the caller opens the edit before it
    // and stores the row with update after it.
    other.edit();
    control.SalvaDati(&other);
    other.update();
    EXPECT_EQ(m_db.openRecordset("SELECT CAMPO_LIBERO_3 FROM VENDITE WHERE ID_KEY=2")
                  .value(0).toString(), "Via Po");

    db::Recordset none = m_db.openRecordset("SELECT * FROM VENDITE WHERE ID_KEY=99");
    EXPECT_FALSE(control.Caricadati(&none));
}

}  // namespace
}  // namespace ordivo::documents
