// Keys a user types on a document window's header, for the windows' own tests.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

namespace ordivo::documents::test {

// Opens the stored header with "Modifica", picks the season by typing its first letters and
// closes the header again, which saves it. Answers the season the box showed; an empty text
// when "Modifica" stayed ticked (the header was refused).
inline QString pickSeasonInEditedHeader(QWidget& window, const QString& typed)
{
    auto* modifica = window.findChild<QCheckBox*>("ChkMod");
    auto* stagione = window.findChild<QComboBox*>("DbCmbStag");
    QTest::keyClick(modifica, Qt::Key_Space);
    if (!stagione->isEnabled()) return {};
    stagione->setFocus();
    QTest::keyClicks(stagione, typed);
    const QString shown = stagione->currentText();
    QTest::keyClick(modifica, Qt::Key_Space);
    return modifica->isChecked() ? QString() : shown;
}

}  // namespace ordivo::documents::test
