// The code-table entries of the main menu's File > Tabelle: which table each one edits, with
// what title, grid colour and columns.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <optional>

namespace ordivo::masterdata {

struct VoceTabellaCodici {
    QString voce;        // the menu entry's control name (MNPosProd ...)
    QString didascalia;  // its caption in the menu
    QString tabella;
    QString titolo;
    std::int32_t colore = 0;  // legacy colour value, red in the low byte
    QVariantList colonne;     // four values per column: field, heading, width %, key mark
};

// The twelve entries in the order of the submenu.
const QList<VoceTabellaCodici>& VociTabelleCodici();
// Their control names, in the same order.
QStringList NomiVociTabelleCodici();
// The entry of a control name, compared without regard to case.
std::optional<VoceTabellaCodici> TrovaVoceTabellaCodici(const QString& voceMenu);

}  // namespace ordivo::masterdata
