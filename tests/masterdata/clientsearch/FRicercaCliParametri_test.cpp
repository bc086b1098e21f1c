/*
 * Drives the search parameter panel through its real widgets, found by object name, and checks
 * what it passes on to ApplicaValori. Tests describe the slots with definition strings through
 * prepara, work the fields and clear buttons, then look at the widgets or at the SQL built from
 * valori(). The panel sits in a host window beside the start button it was given, and it fills its
 * lists from the archive opened by the base fixture.
 */
#include "masterdata/clientsearch/FRicercaCliParametri.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ordivo::masterdata {
namespace {

class SlotsTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // Zeta goes in before Alfa so that a list left in insertion order fails the sorting test.
        // The apostrophe in its code B'1 exercises the quoting.
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('B''1', 'Zeta')", db::ExecuteMode::FailOnError);
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', 'Alfa')", db::ExecuteMode::FailOnError);
        m_panel = new FRicercaCliParametri(&m_avvia, &m_host);
        m_host.show();
    }
    void TearDown() override
    {
        // Deleting a child widget takes it off its parent's list, so m_host does not delete the
        // panel a second time.
        delete m_panel;
        ArchiveTest::TearDown();
    }
    template <class T> T* w(const QString& nome) { return m_panel->findChild<T*>(nome); }
    // Slots beyond the given definitions receive an empty one, so nothing from an earlier call in
    // the same test stays in use.
    void prepara(std::initializer_list<const char*> definizioni)
    {
        int i = 0;
        for (const char* d : definizioni) m_panel->ImpostaParametro(i++, QString::fromUtf8(d), m_db);
        for (; i < kNumeroParametri; ++i) m_panel->ImpostaParametro(i, QString(), m_db);
    }
    void invio(QWidget* dove)
    {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dove, &e);
    }

    // Must be declared before m_avvia. Members are destroyed in reverse order, so the button
    // leaves its parent first; otherwise the host would try to delete a member object.
    QWidget m_host;
    QPushButton m_avvia{"&Avvia Ricerca", &m_host};
    FRicercaCliParametri* m_panel = nullptr;
};

TEST_F(SlotsTest, YesNoSwapsItsTextAndHandsTrueOrFalse)
{
    prepara({"C|Esito|Solo positivi|Tutti"});
    auto* chk = w<QCheckBox>("ChkPar0");
    EXPECT_TRUE(chk->isChecked());
    EXPECT_EQ(chk->text(), "Solo positivi");
    EXPECT_TRUE(w<QPushButton>("PulsCanc0")->isHidden());
    chk->click();
    EXPECT_EQ(chk->text(), "Tutti");
    EXPECT_EQ(ApplicaValori("X = #PAR0#", m_panel->valori(), false, false).sql, "X = FALSE");
    chk->click();
    EXPECT_EQ(chk->text(), "Solo positivi");
}

TEST_F(SlotsTest, ListSortedByNameStartsEmptyAndHandsTheCode)
{
    prepara({"T|Agente|AGENTI|CODAGE|RAGSOC"});
    auto* cmb = w<QComboBox>("DbCmbPar0");
    ASSERT_EQ(cmb->count(), 2);
    EXPECT_EQ(cmb->itemText(0), "Alfa");
    EXPECT_EQ(cmb->currentIndex(), -1);
    // With nothing chosen the quotes around the placeholder disappear too, so the condition gets
    // NULL and not a quoted text.
    EXPECT_EQ(ApplicaValori("A = '#PAR0#'", m_panel->valori(), false, false).sql, "A = NULL");
    cmb->setCurrentIndex(1);
    EXPECT_EQ(ApplicaValori("A = '#PAR0#'", m_panel->valori(), false, false).sql, "A = 'B''1'");
    w<QPushButton>("PulsCanc0")->click();
    EXPECT_EQ(ApplicaValori("A = '#PAR0#'", m_panel->valori(), false, false).righe.first(),
              "     Agente = NULLO");
}

TEST_F(SlotsTest, ABadListDefinitionLeavesTheListEmpty)
{
    prepara({"T|Nulla|NONESISTE|A|B"});
    EXPECT_EQ(w<QComboBox>("DbCmbPar0")->count(), 0);
}

TEST_F(SlotsTest, TextKeptForTheSameKindOnly)
{
    prepara({"S|Nome"});
    w<QLineEdit>("TxtPar0")->setText("*rossi*");
    prepara({"S|Altro nome"});
    EXPECT_EQ(w<QLineEdit>("TxtPar0")->text(), "*rossi*");
    prepara({"N|Importo"});
    EXPECT_TRUE(w<QLineEdit>("TxtPar0")->text().isEmpty());
}

TEST_F(SlotsTest, DateCompletedOnLeavingAndResetToToday)
{
    prepara({"D|Dal", "S|Nome"});
    auto* data = w<QLineEdit>("TxtPar0");
    data->setText("1503");
    QFocusEvent esce(QEvent::FocusOut);
    // Sent by hand, so completion does not depend on the window system moving the focus: 1503
    // becomes 15/03 of the current year.
    QApplication::sendEvent(data, &esce);
    EXPECT_EQ(data->text(), QStringLiteral("15/03/%1").arg(QDate::currentDate().year()));
    w<QPushButton>("PulsCanc0")->click();
    EXPECT_EQ(data->text(), QDate::currentDate().toString("dd/MM/yyyy"));
}

TEST_F(SlotsTest, EnterLooksOnlyAtTheNextSlot)
{
    prepara({"S|Uno", "T|Agente|AGENTI|CODAGE|RAGSOC", "S|Tre"});
    invio(w<QLineEdit>("TxtPar0"));
    EXPECT_EQ(m_host.focusWidget(), w<QComboBox>("DbCmbPar1"));
    // Slot 1 is now empty. Enter does not skip ahead to slot 2, although that is in use, but goes
    // to the start button.
    prepara({"S|Uno", "", "S|Tre"});
    invio(w<QLineEdit>("TxtPar0"));
    EXPECT_EQ(m_host.focusWidget(), &m_avvia);
}

}  // namespace
}  // namespace ordivo::masterdata
