// The frame of a document dialog: the header above its tabs, Annulla and the confirm button at
// the bottom right.
#pragma once

#include "platform/ui/Forward.h"

namespace ordivo::documents {

void layDocumentDialog(QDialog* dialog, QWidget* header, QTabWidget* tabs, QPushButton* annulla,
                       QPushButton* ok, QMenuBar* menu = nullptr);

}  // namespace ordivo::documents
