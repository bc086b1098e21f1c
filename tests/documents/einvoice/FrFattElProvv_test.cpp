// The commission-invoice e-invoice panel offscreen, with scripted boxes.
#include "EInvoiceArchive.h"

#include "documents/einvoice/FrFattElProvv.h"
#include "platform/ui/Prompter.h"
#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace ordivo::einvoice {
namespace {

// Works the panel as a user would, through child widgets looked up by object name, so renaming a
// widget breaks the lookup. The archive comes from the shared fixture, while the row and the
// context are built in the test, the row first because the context needs its id.
class FrFattElProvvTest : public test::EInvoiceArchiveTest {};

TEST_F(FrFattElProvvTest, OpensFilledAndGeneratesFromTheTypedBoxes)
{
    insert(QStringLiteral("FATTPROV"),
           {{"NUMERO", "7/2026"}, {"DATAEMISS", QDate(2026, 4, 30)}, {"DITTA", "D1"}, {"TIPO", "D"},
            {"IMPON", 1000.0}, {"IVA", 220.0}, {"ALIVA", 22.0}, {"RITENUTA", 115.0},
            {"TESTO", "Provvigioni"}, {"MODPAGFE", "MP05-bonifico"}});
    ContestoFattElProvv ctx;
    ctx.db = &m_db;
    ctx.idRiga = scalar(QStringLiteral("SELECT MAX(ID_RIGA) FROM FATTPROV")).toLongLong();
    ctx.codAgenzia = QStringLiteral("AG");
    ctx.codDitta = QStringLiteral("D1");
    ctx.datiIni = datiIni();
    // Apri takes no prompter, so the scripted one must be in place before the panel shows a box,
    // and it stays until the test ends.
    ordivo::test::ScopedScriptedPrompter scripted;

    FrFattElProvv panel;
    ASSERT_TRUE(panel.Apri(ctx));
    EXPECT_FALSE(panel.isHidden());
    auto* progr = panel.findChild<QLineEdit*>(QStringLiteral("NumProgr"));
    auto* causale = panel.findChild<QComboBox*>(QStringLiteral("CausaleRitenuta"));
    EXPECT_EQ(progr->text(), QStringLiteral("00042"));
    EXPECT_TRUE(causale->isEnabled());
    EXPECT_TRUE(causale->currentText().startsWith(QStringLiteral("R - ")));
    // findText returns -1 when nothing matches: the F reason is not offered at all.
    EXPECT_EQ(causale->findText(QStringLiteral("F - "), Qt::MatchStartsWith), -1);
    // This fixture writes no Path_xml entry, so there is no folder to propose.
    EXPECT_TRUE(panel.findChild<QLineEdit*>(QStringLiteral("txtPath"))->text().isEmpty());

    // No folder remembered yet: refused and the panel stays.
    scripted.expectMsgBox(ui::vbOK, QStringLiteral("Non è stata definita la cartella di destinazione"));
    panel.findChild<QPushButton*>(QStringLiteral("btGenera"))->click();
    EXPECT_FALSE(panel.isHidden());

    // Created after the refused click, so the count of 1 belongs to the second click alone.
    QSignalSpy generata(&panel, &FrFattElProvv::generata);
    panel.findChild<QLineEdit*>(QStringLiteral("txtPath"))->setText(m_folder);
    // Typed without zeros and ahead of the proposed 00042; the file name and the counter both get
    // 00050.
    progr->setText(QStringLiteral("50"));
    scripted.expectMsgBox(ui::vbOK, QStringLiteral("Fattura generata nella cartella"));
    panel.findChild<QPushButton*>(QStringLiteral("btGenera"))->click();
    EXPECT_TRUE(panel.isHidden());
    EXPECT_EQ(generata.count(), 1);
    EXPECT_EQ(xmlFiles(), QStringList{QStringLiteral("IT11122233344_00050.Xml")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT ULTPROGR FROM AGENZIA")).toString(), QStringLiteral("00050"));
}

}  // namespace
}  // namespace ordivo::einvoice
