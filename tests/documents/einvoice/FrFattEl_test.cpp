// The invoice window's e-invoice panel offscreen, with scripted boxes, and its button.
#include "EInvoiceArchive.h"

#include "documents/einvoice/FrFattEl.h"
#include "documents/invoices/FDettFat.h"
#include "platform/ui/Prompter.h"
#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace ordivo::einvoice {
namespace {

// Works the invoice panel through its widgets on an invoice staged in m_scratch, with m_db as the
// main archive. SetUp fills the context but does not open the panel, so a test calls Apri first
// and reads the widgets afterwards. m_scripted is declared before m_panel: it is there when the
// panel is built and, as members are destroyed in reverse order, it outlives the panel.
class FrFattElTest : public test::EInvoiceArchiveTest {
protected:
    void SetUp() override
    {
        EInvoiceArchiveTest::SetUp();
        stageInvoice();
        m_ctx.db = &m_db;
        m_ctx.stampe = &m_scratch;
        m_ctx.tipoDocumento = QStringLiteral("Fattura");
        m_ctx.datiIni = datiIni();
    }
    template <class W>
    W* child(const char* name)
    {
        // Gives null when the name or the class does not match. The tests use the pointer
        // directly, so object names and widget types must stay as they are.
        return m_panel.findChild<W*>(QLatin1String(name));
    }

    ContestoFattEl m_ctx;
    ordivo::test::ScopedScriptedPrompter m_scripted;
    FrFattEl m_panel;
};

TEST_F(FrFattElTest, ReactionsOfTheStampAndDeliveryNoteBoxes)
{
    ASSERT_TRUE(m_panel.Apri(m_ctx));
    EXPECT_FALSE(m_panel.isHidden());
    EXPECT_TRUE(child<QComboBox>("Combo2")->isHidden());  // no withholding
    EXPECT_EQ(child<QComboBox>("Combo2")->findText(QStringLiteral("F"), Qt::MatchStartsWith), -1);
    auto* importo = child<QLineEdit>("ImportoBollo");
    EXPECT_FALSE(importo->isEnabled());
    // Ticking the box enables the amount and proposes 2,00, with a decimal comma, and nature N1.
    child<QCheckBox>("Check1")->click();
    EXPECT_TRUE(importo->isEnabled());
    EXPECT_EQ(importo->text(), QStringLiteral("2,00"));
    EXPECT_EQ(child<QComboBox>("CmbNatEsBollo")->currentText(), QStringLiteral("N1"));
    child<QCheckBox>("Check4")->click();
    EXPECT_TRUE(child<QLineEdit>("DataDDT")->isEnabled());
    // Leaving the date checks it, changed or not, an empty box included; the text stays.
    QFocusEvent out(QEvent::FocusOut);
    // The first text has the form of a date but names a day that does not exist.
    for (const char* typed : {"31/02/2026", ""}) {
        child<QLineEdit>("DataDDT")->setText(QString::fromUtf8(typed));
        m_scripted.expectMsgBox(ui::vbOK, QStringLiteral("Attenzione, Data DDT non valida"));
        // sendEvent delivers at once, so the box has been shown before the next line runs, and no
        // real focus change is needed offscreen.
        QCoreApplication::sendEvent(child<QLineEdit>("DataDDT"), &out);
        EXPECT_EQ(child<QLineEdit>("DataDDT")->text(), QString::fromUtf8(typed));
    }
    child<QLineEdit>("DataDDT")->setText(QStringLiteral("10/03/2026"));
    QCoreApplication::sendEvent(child<QLineEdit>("DataDDT"), &out);  // a date: no message
    child<QPushButton>("btAnnulla")->click();
    EXPECT_TRUE(m_panel.isHidden());
}

TEST_F(FrFattElTest, GeneratesFromTheTypedBoxesAndHides)
{
    ASSERT_TRUE(m_panel.Apri(m_ctx));
    QSignalSpy generata(&m_panel, &FrFattEl::generata);
    child<QLineEdit>("txtPath")->setText(m_folder);
    child<QComboBox>("Combo1")->setCurrentText(QStringLiteral("MP05-bonifico"));
    child<QCheckBox>("Check1")->click();
    // Typed after Check1 is ticked, since ticking proposes 2,00. The comma is read as the decimal
    // sign and the stored value is 2.5.
    child<QLineEdit>("ImportoBollo")->setText(QStringLiteral("2,50"));
    m_scripted.expectMsgBox(ui::vbOK, QStringLiteral("Fattura generata nella cartella"));
    child<QPushButton>("btGenera")->click();
    EXPECT_TRUE(m_panel.isHidden());
    EXPECT_EQ(generata.count(), 1);
    EXPECT_EQ(xmlFiles(), QStringList{QStringLiteral("IT05556667778_00042.Xml")});
    // The stamp amount is stored with the staged invoice in m_scratch, the payment mode with the
    // client in the main archive.
    EXPECT_DOUBLE_EQ(scalarIn(m_scratch, QStringLiteral("SELECT ImportoBollo FROM FATTURE")).toDouble(), 2.5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MODPAGFE FROM CLIDITT")).toString(), QStringLiteral("MP05-bonifico"));
}

// Checks only how the window is put together: the panel exists as its child and stays hidden until
// asked for.
TEST_F(FrFattElTest, TheInvoiceWindowOffersThePanel)
{
    documents::FDettFat window(&m_db);
    auto* button = window.findChild<QPushButton*>(QStringLiteral("btFattEl"));
    // ASSERT stops the test here, because the next line would dereference a null pointer.
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    auto* panel = window.findChild<FrFattEl*>(QStringLiteral("FrFattEl"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isHidden());
}

}  // namespace
}  // namespace ordivo::einvoice
