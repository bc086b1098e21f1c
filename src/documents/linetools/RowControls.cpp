#include "documents/linetools/RowControls.h"

#include <QCheckBox>
#include <QPushButton>

#include <initializer_list>

namespace ordivo::documents {

void RowControls::enableRowCommands(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{PulsNewProd, Cancella, ChkListProd, Check2,
                                                      Check3, ChkScFisso})
        w->setEnabled(on);
}

}  // namespace ordivo::documents
