// Turns the legacy dialog filter ("Testo (*.txt)|*.txt|Tutti i file|*.*") into Qt name filters,
// and gives a saved name the extension its filter stands for.
#pragma once

#include <QString>
#include <QStringList>

namespace ordivo::ui {

// One Qt filter per description/pattern pair: "Testo (*.txt)". The pattern the legacy text
// pairs with a description is the one that filters, whatever the description says.
QStringList qtNameFilters(const QString& legacyFilter);

// The Qt filter a 1-based legacy filter index selects; the first one when out of range.
QString selectedNameFilter(const QStringList& qtFilters, int legacyIndex);

// The extensions a Qt filter names, without the dot: "Testo (*.txt *.csv)" gives txt and csv;
// "*" and patterns such as "Fatt*.xml" or "*.xls*" name none.
QStringList filterExtensions(const QString& qtFilter);

// The extension, without the dot, a save dialog adds to the file name typed under the chosen
// Qt filter; empty when it adds none. A name ending in an extension of that filter keeps it;
// else a filter of one extension adds it, and any other filter adds defaultExt ("ovy" or
// ".ovy") to a name with no extension at all.
QString addedExtension(const QString& name, const QString& chosenFilter,
                       const QString& defaultExt);

// The path typed with the extension added.
QString savedFileName(const QString& typed, const QString& chosenFilter,
                      const QString& defaultExt);

}  // namespace ordivo::ui
