// The field palette of letter templates without its window: the client fields it offers, the
// placeholder each one stands for, and the blank RTF a new template starts from.
#pragma once

#include <QList>
#include <QString>

namespace ordivo::correspondence {

// One entry of the palette: the caption shown and the merge field it stands for.
struct CampoPalette {
    QString didascalia;
    QString campo;
};

// The fourteen client fields, in the palette's order.
const QList<CampoPalette>& CampiPalette();

// "@(" + campo + ")", the placeholder the correspondence merge fills.
QString SegnapostoCampo(const QString& campo);

// Before the palette opens: an RTF template (tipo "R") that does not exist in cartella yet is
// made from the program folder's blank "nuovo.rtf"; a text template is left to its editor.
// Throws vb::Error as the copy fails (53 no blank file, 76 no folder, 52 a name that would
// leave the folder); nothing is made then.
void PreparaModello(const QString& cartella, const QString& nome, const QString& tipo);

}  // namespace ordivo::correspondence
