// Turns the legacy dialog filter ("Testo (*.txt)|*.txt|Tutti i file|*.*") into Qt name filters.
#pragma once

#include <QString>
#include <QStringList>

namespace ordivo::ui {

// One Qt filter per description/pattern pair: "Testo (*.txt)". The pattern the legacy text
// pairs with a description is the one that filters, whatever the description says.
QStringList qtNameFilters(const QString& legacyFilter);

// The Qt filter a 1-based legacy filter index selects; the first one when out of range.
QString selectedNameFilter(const QStringList& qtFilters, int legacyIndex);

}  // namespace ordivo::ui
