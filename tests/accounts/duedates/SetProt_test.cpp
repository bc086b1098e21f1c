/*
 * Opens the number dialog twice on one ini file, first confirming a valid number and then one with
 * a letter. Each opening blocks in Apri, so a timer armed beforehand reads the box, types and
 * presses Ok.
 */
#include "accounts/duedates/SetProt.h"

#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/settings/ProfileFile.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

TEST(SetProtTest, ShowsTheStoredNumberTakesNineCharactersAndStoresOnlyNumbers) {
    test::TempFolder dir;
    const QString ini = dir.file("ordivo.ini");
    settings::ProfileFile(ini).writeString("RIBA", "Numdist", "41");
    SetProt dialog(ini);
    test::ScopedScriptedPrompter boxes;
    const auto conferma = [&](const QString& testo, QString* mostrato) {
        QTimer::singleShot(0, &dialog, [&dialog, testo, mostrato] {
            auto* box = dialog.findChild<QLineEdit*>("Text1");
            *mostrato = box->text();
            EXPECT_EQ(box->maxLength(), 9);
            box->setText(testo);
            dialog.findChild<QPushButton*>("Ok")->click();
        });
        dialog.Apri();
    };
    QString mostrato;
    conferma("42", &mostrato);
    EXPECT_EQ(mostrato, "41");
    boxes.expectMsgBox(ui::vbOK, "Sono accettati solo valori numerici.");
    conferma("4x", &mostrato);
    // Seeing 42 here proves that the first confirmation was stored. The refused "4x" still closes
    // the dialog, and the file keeps 42.
    EXPECT_EQ(mostrato, "42");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(settings::ProfileFile(ini).readString("RIBA", "Numdist", {}), "42");
}

}  // namespace
}  // namespace ordivo::accounts
