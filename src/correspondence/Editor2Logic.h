// The template text editor's field list and its print data, apart from the window.
#pragma once

#include <QString>
#include <QStringList>

namespace ordivo::correspondence {

// The sixteen entries the field list shows, in order, and the client-card field of each.
const QStringList& VociCampiEditor();
const QStringList& CampiEditor();
// "@(" + field + ")" for the entry at position; empty for a position outside the list.
QString SegnapostoCampo(int posizione);

// Empties TESTI of the scratch database and writes the one row the print reads.
void PreparaStampaTesto(const QString& scratchFile, const QString& rtf);

}  // namespace ordivo::correspondence
