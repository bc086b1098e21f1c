// The repair window offscreen: the run over the ticked checks, a stop asked with "Chiudi",
// and a correction from the results list through the correction frame.
#include "tools/mendalo/FrmRepair.h"

#include "tools/mendalo/FrmPrincLogic.h"

#include "MendaloFixture.h"

#include "schema/VersioneDB.h"

#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace ordivo::mendalo {
namespace {

using ordivo::test::childNamed;

// Drives the repair window through its buttons, lists and scripted message boxes, as a user would,
// and reads the outcome from the widgets and from the archive. The fixture opens a read-only
// master beside the writable test archive and shows a new window for each test. A case seeds rows
// or alters a field, ticks checks with spunta, runs them with the first button and follows the
// third into details and corrections. Button captions change with the state, so a click depends on
// those before it, and message box answers are queued before the click that raises them.
const QDate kGiorno{2024, 1, 31};

class FrmRepairTest : public test::MendaloTest {
protected:
    void SetUp() override
    {
        MendaloTest::SetUp();
        m_master = db::Database::open(test::masterArchive(), {.readOnly = true});
        m_window = std::make_unique<FrmRepair>(m_db, m_master, m_dir.path(), m_guardia);
        m_window->show();
        m_list = childNamed<QTreeWidget>(*m_window, "LstTask");
    }
    QPushButton* puls(int i)
    {
        return childNamed<QPushButton>(*m_window, QStringLiteral("Puls%1").arg(i).toLatin1());
    }
    QTreeWidgetItem* item(const QString& testo)
    {
        const auto found = m_list->findItems(testo, Qt::MatchExactly, 0);
        // A function that returns a value cannot use an ASSERT macro, so a wrong count is recorded
        // as a failure and the test goes on; with no match, value(0) gives a null pointer.
        EXPECT_EQ(found.size(), 1) << testo.toStdString();
        return found.value(0);
    }
    // Only the named checks ticked, through the rows' check boxes.
    void spunta(const QStringList& testi)
    {
        // Sets the state of the whole list, not just of the named rows, so ticks left from the
        // start are cleared. A name that matches no row is ignored.
        for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = m_list->topLevelItem(i);
            it->setCheckState(0, testi.contains(it->text(0)) ? Qt::Checked : Qt::Unchecked);
        }
    }
    QStringList righe() const
    {
        QStringList out;
        for (int i = 0; i < m_list->topLevelItemCount(); ++i)
            out << m_list->topLevelItem(i)->text(0);
        return out;
    }
    QString dettaglio() { return childNamed<QPlainTextEdit>(*m_window, "TxtDett")->toPlainText(); }

    db::Database m_master;
    GuardiaModifiche m_guardia;
    ordivo::test::ScopedScriptedPrompter m_boxes;
    // Declared after the master, the guard and the prompter, and so destroyed before them; the
    // window must not outlive what it was built on.
    std::unique_ptr<FrmRepair> m_window;
    QTreeWidget* m_list = nullptr;
};

TEST_F(FrmRepairTest, NothingTickedChecksNothingAndShowsTheWholeList)
{
    const int tutte = m_list->topLevelItemCount();
    spunta({});
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Nessuna azione selezionata."));
    puls(0)->click();
    EXPECT_EQ(puls(0)->text(), QStringLiteral("Ripristina"));
    EXPECT_EQ(puls(2)->text(), QStringLiteral("Dettagli"));
    ASSERT_EQ(m_list->topLevelItemCount(), tutte);
    EXPECT_EQ(m_list->topLevelItem(0)->text(1), QStringLiteral("Da Eseguire"));

    // "Ripristina" rebuilds the list with every row ticked again.
    puls(0)->click();
    EXPECT_EQ(puls(0)->text(), QStringLiteral("Avvia Controllo"));
    EXPECT_EQ(m_list->topLevelItem(tutte - 1)->checkState(0), Qt::Checked);
}

TEST_F(FrmRepairTest, EveryTickedCheckPassingLeavesNoRow)
{
    // The fixture has emptied CLIENTI and VENDITE, so both checks find nothing to report and their
    // rows leave the list.
    spunta({QStringLiteral("Controllo Schede Vuote Clienti"),
            QStringLiteral("Controllo Ordini senza Clienti")});
    puls(0)->click();
    EXPECT_EQ(m_list->topLevelItemCount(), 0);
    EXPECT_EQ(dettaglio(), QStringLiteral("Nessun problema riscontrato"));
    puls(2)->click();  // "Dettagli" with no row: nothing
    EXPECT_EQ(puls(2)->text(), QStringLiteral("Dettagli"));
}

TEST_F(FrmRepairTest, ChiudiDuringTheRunStopsItBeforeTheThirdTask)
{
    const QStringList dieci = {
        "Controllo Schede Vuote Clienti", "Controllo Schede Vuote Prodotti",
        "Controllo Ordini senza Clienti", "Controllo Ordini senza Agenti",
        "Controllo Ordini senza Fornitori", "Controllo Fatture senza Clienti",
        "Controllo Fatture senza Agenti", "Controllo Prodotti senza Fornitore",
        "Controllo Schede Vuote Agenda", "Controllo Distinte scollegate da Pagamenti"};
    spunta(dieci);
    auto* stato = childNamed<QLabel>(*m_window, "LblStat");
    QTimer watch;
    bool premuto = false;
    // The user presses "Chiudi" while the second check is the one shown.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The run happens inside the click below, so this fires during it only when the run lets
        // events through. The flag is set before the nested click, because the timer can fire
        // again while the same check is still shown.
        if (!premuto && stato->text().contains(dieci.at(1))) {
            premuto = true;
            puls(3)->click();
        }
    });
    watch.start(0);
    m_boxes.expectMsgBox(ui::vbYes, QStringLiteral("Interrompere l'analisi ?"));
    puls(0)->click();
    watch.stop();
    EXPECT_TRUE(premuto);
    // The second check still ends after the stop is asked: it finds nothing in the emptied tables
    // and leaves the list with the first. Of ten rows the last eight stay, in their order.
    ASSERT_EQ(righe(), dieci.mid(2));
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        EXPECT_EQ(m_list->topLevelItem(i)->text(1), QStringLiteral("Da Eseguire"));
        EXPECT_EQ(m_list->topLevelItem(i)->checkState(0), Qt::Checked);
    }
    EXPECT_TRUE(m_window->isVisible());
    // "Dettagli" on a task still waiting does nothing.
    m_list->setCurrentItem(m_list->topLevelItem(0));
    puls(2)->click();
    EXPECT_EQ(puls(2)->text(), QStringLiteral("Dettagli"));
}

TEST_F(FrmRepairTest, OrdersOfADeletedClientRelinkedFromTheCorrectionFrame)
{
    // C9 has no row in CLIENTI, so its three orders are the three unlinked records reported below.
    // A line is seeded for order 1 alone, so before the correction orders 2 and 3 are the ones
    // without detail.
    cliente("C1", "Bianchi");
    cliente("C2", "Rossi");
    for (const char* n : {"1", "2", "3"})
        ordine("C9", QString::fromLatin1(n), kGiorno);
    rigaOrdine("C9", "1", kGiorno);
    spunta({QStringLiteral("Controllo Ordini senza Clienti"),
            QStringLiteral("Controllo Ordini/Offerte senza Dettaglio")});
    puls(0)->click();
    ASSERT_EQ(righe().size(), 2);
    m_list->setCurrentItem(item(QStringLiteral("Controllo Ordini senza Clienti")));
    EXPECT_EQ(dettaglio(), QStringLiteral("Rilevati 3 record nulli o scollegati"));
    puls(2)->click();
    ASSERT_EQ(puls(2)->text(), QStringLiteral("Esegui"));
    EXPECT_EQ(puls(0)->text(), QStringLiteral("Visualizza Lista"));
    auto* grid = childNamed<ui::BoundGrid>(*m_window, "DBGrid1");
    auto* combo = childNamed<QComboBox>(*m_window, "DbCmb");
    ASSERT_TRUE(grid->isVisible());
    EXPECT_TRUE(childNamed<QRadioButton>(*m_window, "OptCorr1")->isChecked());
    EXPECT_FALSE(childNamed<QRadioButton>(*m_window, "OptCorr2")->isVisible());

    // "Esegui" looks at the selection first and at the value second: with no row selected it asks
    // for rows, and with three selected but no client chosen it asks for a value.
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Nessun record selezionato."));
    puls(2)->click();
    childNamed<QPushButton>(*m_window, "PulsSelAll")->click();
    EXPECT_EQ(grid->selBookmarks().size(), 3);
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Nessun valore da associare ."));
    puls(2)->click();

    // The client chosen with the keys, as a user picks it.
    combo->setFocus();
    // The count bounds the loop, so a missing name ends in the assertion below instead of an
    // endless wait.
    for (int i = 0; i < combo->count() && combo->currentText() != QLatin1String("Rossi"); ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), QStringLiteral("Rossi"));
    m_boxes.expectMsgBox(ui::vbYes, QStringLiteral("Riassegnare i record selezionati ?"));
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("salvata una copia"));
    puls(2)->click();
    EXPECT_EQ(conta("VENDITE", "CODCLI='C2'"), 3);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(dettaglio(), QStringLiteral("Controllo superato con successo"));

    // A join task offers deleting alone, whatever was shown before.
    puls(0)->click();
    EXPECT_EQ(puls(2)->text(), QStringLiteral("Dettagli"));
    // The line of order 1 is still filed under C9 while the order now belongs to C2, so the two no
    // longer pair and the orders without detail grow from two to three.
    m_list->setCurrentItem(item(QStringLiteral("Controllo Ordini/Offerte senza Dettaglio")));
    puls(2)->click();
    EXPECT_TRUE(childNamed<QRadioButton>(*m_window, "OptCorr0")->isChecked());
    EXPECT_FALSE(childNamed<QRadioButton>(*m_window, "OptCorr1")->isVisible());
    EXPECT_FALSE(combo->isVisible());
    // The relinked orders no longer meet the rows of their old client.
    EXPECT_EQ(grid->model()->rowCount(), 3);
}

TEST_F(FrmRepairTest, AStructureDifferenceCorrectedFromTheStructureList)
{
    // Shortens LOC to 30 in the tested archive while the master keeps 50, which gives the check
    // one difference to report.
    schema::NewDimCampoIndicizzato(m_db, QStringLiteral("LOC"), QStringLiteral("CLIENTI"), 30);
    cliente("C1", "Bianchi");
    // A value that fits both lengths, read back at the end to show that the resize keeps the data.
    m_db.execute(QStringLiteral("UPDATE CLIENTI SET LOC='Bergamo'"));
    const QString testo = QStringLiteral("Controllo Struttura Tabella <<CLIENTI>>");
    spunta({testo});
    puls(0)->click();
    ASSERT_EQ(righe(), QStringList{testo});
    m_list->setCurrentItem(item(testo));
    EXPECT_EQ(item(testo)->text(1), QStringLiteral("Rilevati Problemi"));
    EXPECT_TRUE(dettaglio().startsWith(
        QStringLiteral("Lunghezza del campo LOC non è corretta (30 anzichè 50)")));
    puls(2)->click();  // "Dettagli"
    auto* lst = childNamed<QTreeWidget>(*m_window, "LstStruct");
    ASSERT_TRUE(lst->isVisible());
    EXPECT_EQ(puls(2)->text(), QStringLiteral("Esegui"));
    ASSERT_EQ(lst->topLevelItemCount(), 1);
    EXPECT_EQ(lst->topLevelItem(0)->text(0), QStringLiteral("Correzione Lunghezza Campo LOC a 50"));
    EXPECT_EQ(lst->topLevelItem(0)->text(1), QStringLiteral("Da Eseguire"));

    // Unticked with the space bar: "Esegui" changes nothing and the list comes back ticked.
    lst->setFocus();
    lst->setCurrentItem(lst->topLevelItem(0));
    QTest::keyClick(lst, Qt::Key_Space);
    ASSERT_EQ(lst->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // No message box is queued for this click, since with nothing ticked no correction is made.
    puls(2)->click();
    EXPECT_EQ(m_db.tableDef(QStringLiteral("CLIENTI")).field(QStringLiteral("LOC"))->size, 30);
    ASSERT_EQ(lst->topLevelItemCount(), 1);
    EXPECT_EQ(lst->topLevelItem(0)->checkState(0), Qt::Checked);

    // Unlike the relinking, this correction asks no question; the notice of the copy is the single
    // box expected.
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("salvata una copia"));
    puls(2)->click();
    EXPECT_EQ(m_db.tableDef(QStringLiteral("CLIENTI")).field(QStringLiteral("LOC"))->size, 50);
    EXPECT_EQ(valore(QStringLiteral("SELECT LOC FROM CLIENTI WHERE CODICE='C1'")),
              QVariant(QStringLiteral("Bergamo")));
    EXPECT_EQ(dettaglio(), QStringLiteral("Controllo superato con successo"));
    EXPECT_EQ(lst->topLevelItemCount(), 0);
    // A row corrected from the details stays in the results with a new state, whereas a row that
    // passes during the run is removed.
    EXPECT_EQ(item(testo)->text(1), QStringLiteral("Verificato (OK)"));
}

}  // namespace
}  // namespace ordivo::mendalo
