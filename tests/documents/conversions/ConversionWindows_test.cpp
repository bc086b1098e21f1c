// The conversion windows offscreen: offer to orders per firm, and the reference-currency change
// reached from the currency table.
#include "documents/conversions/FModValRif.h"
#include "documents/conversions/FOff2Ord.h"
#include "masterdata/codetables/FTabValuta.h"

#include "OffertaTestArchive.h"

#include "platform/ui/GridTyping.h"
#include "support/ScopedScriptedPrompter.h"

#include "common/ContatoriDocumenti.h"
#include "common/ValutaHooks.h"
#include "platform/ui/BoundGrid.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace ordivo::documents {
namespace {

template <class W>
void whenShown(W& window, const std::function<void()>& act) {
    QTimer::singleShot(0, &window, act);
}

class ConversionWindowsTest : public test::OffertaArchiveTest {
protected:
    ordivo::test::ScopedScriptedPrompter m_boxes;
};

TEST_F(ConversionWindowsTest, OffertaPerDittaWithANumberChangedInThePanel)
{
    m_db.execute("UPDATE FORNIT SET ULTNUM='0007' WHERE COD='F1'");
    documento(50, "OF1", "VARIE");
    riga(50, 1, "F1", 10, 4);
    riga(50, 2, "F2", 5, 0);
    FOff2Ord window(&m_db);
    auto* ditte = window.findChild<QTreeWidget*>("LvwDitte");
    auto* grid = window.findChild<ui::BoundGrid*>("DbgProd");
    auto edit = [&](int i) { return window.findChild<QLineEdit*>(QString("TxtNum_%1").arg(i)); };
    auto button = [&](const char* n) { return window.findChild<QPushButton*>(n); };
    whenShown(window, [&] {
        ASSERT_EQ(ditte->topLevelItemCount(), 2);
        EXPECT_EQ(ditte->topLevelItem(0)->text(1), "0008");
        EXPECT_FALSE(edit(2)->isVisible());
        ditte->setCurrentItem(ditte->topLevelItem(1));
        emit ditte->itemDoubleClicked(ditte->topLevelItem(1), 0);
        EXPECT_TRUE(window.findChild<QGroupBox*>("FrmNum")->isVisible());
        EXPECT_FALSE(ditte->isEnabled());
        edit(0)->setText("  ");
        m_boxes.expectMsgBox(ui::vbOK, "Numero ordine non valido");
        button("PulsNum_1")->click();
        edit(0)->setText(" D2-9 ");
        button("PulsNum_1")->click();
        EXPECT_TRUE(ditte->isEnabled());
        EXPECT_EQ(ditte->topLevelItem(1)->text(1), "D2-9");
        // Above the residual of 6 is refused, 3 is taken.
        ASSERT_EQ(grid->model()->rowCount(), 2);
        QLineEdit* editor = ordivo::test::typeInto(*grid, 0, 4, "7");
        ASSERT_NE(editor, nullptr);
        ordivo::test::press(editor, Qt::Key_Return);
        EXPECT_EQ(scalar(m_scratch, "SELECT QTCONF FROM DETT_ORD WHERE RIGA=1").toDouble(), 6);
        if (QLineEdit* open = ordivo::test::openEditor(*grid)) {
            open->setText("3");
            ordivo::test::press(open, Qt::Key_Return);
        }
        grid->commitRow();
        EXPECT_EQ(scalar(m_scratch, "SELECT QTCONF FROM DETT_ORD WHERE RIGA=1").toDouble(), 3);
        button("Puls_1")->click();
    });
    EXPECT_FALSE(window.Apri(50));
    EXPECT_EQ(campo("SELECT COUNT(*) FROM VENDITE WHERE TIPODEP='Ordine'").toInt(), 2);
    const qint32 d1 = campo("SELECT ID_KEY FROM VENDITE WHERE NUMORD='0008'").toInt();
    EXPECT_EQ(campo("SELECT QTA FROM DETT_ORD WHERE ID_KEY=?", {d1}).toDouble(), 3);
    EXPECT_EQ(campo("SELECT DITTA FROM VENDITE WHERE NUMORD='D2-9'").toString(), "F2");
    EXPECT_EQ(common::firmCounter(m_db, "ULTNUM", "F2"), "D2-9");
    EXPECT_EQ(campo("SELECT LIB2 FROM DETT_ORD WHERE ID_KEY=50 AND RIGA=1").toDouble(), 7);
}

TEST_F(ConversionWindowsTest, ReferenceCurrencyFromTheCurrencyTable)
{
    m_db.execute("UPDATE VALUTE SET RIF=True, TIPO='F' WHERE VALUTA='Euro'");
    insert("VALUTE", {{"VALUTA", "Lire"}, {"CONV", 1936.27}, {"TIPO", "F"}, {"RIF", false}, {"NDEC", 0}});
    insert("LISTINI", {{"ID_INTERNO", "PRINCIPALE"}, {"VALUTA", "Euro"}});
    FModValRif rif(&m_db);
    common::ApriModValRif = [&] {
        whenShown(rif, [&] {
            EXPECT_EQ(rif.findChild<QLabel*>("LVal")->text(), "Euro");
            auto* combo = rif.findChild<QComboBox*>("DbCmbVal");
            EXPECT_EQ(combo->count(), 1);
            EXPECT_EQ(rif.findChild<QTreeWidget*>("LvwTab")->topLevelItemCount(), 17);
            m_boxes.expectMsgBox(ui::vbYes, "Avviare la procedura di conversione ?");
            m_boxes.expectMsgBox(ui::vbOK, "Aggiornamento completato con successo");
            rif.findChild<QPushButton*>("Puls_0")->click();
        });
        rif.Apri();
    };
    masterdata::FTabValuta tabella(&m_db);
    whenShown(tabella, [&] {
        QAction* predefinita = tabella.findChild<QAction*>("ModValuta");
        ASSERT_TRUE(predefinita->isEnabled());
        predefinita->trigger();
        EXPECT_EQ(tabella.findChild<QLabel*>("LValPrin")->text(), "Lire");
        tabella.findChild<QAction*>("Exit")->trigger();
    });
    tabella.Apri();
    common::ApriModValRif = nullptr;
    EXPECT_EQ(campo("SELECT VALUTA FROM LISTINI").toString(), "Lire");
    EXPECT_DOUBLE_EQ(campo("SELECT CONV FROM VALUTE WHERE VALUTA='Lire'").toDouble(), 1);
}

}  // namespace
}  // namespace ordivo::documents
