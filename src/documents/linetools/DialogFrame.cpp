/*
 * Arranges widgets the caller has already created; installing the layout on the dialog makes it
 * their Qt parent, so it deletes them.
 */
#include "documents/linetools/DialogFrame.h"

#include "platform/ui/Mnemonics.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ordivo::documents {

void layDocumentDialog(QDialog* dialog, QWidget* header, QTabWidget* tabs, QPushButton* annulla,
                       QPushButton* ok, QMenuBar* menu) {
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(annulla);
    bottom->addWidget(ok);
    auto* layout = new QVBoxLayout(dialog);
    if (menu) {
        ui::addMnemonics(*menu);
        layout->setMenuBar(menu);
    }
    layout->addWidget(header);
    // The stretch of 1 gives the tabs the extra height when the dialog grows.
    layout->addWidget(tabs, 1);
    layout->addLayout(bottom);
}

}  // namespace ordivo::documents
