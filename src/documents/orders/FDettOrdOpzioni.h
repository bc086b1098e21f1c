// Tab "Opzioni": how the document is calculated.
#pragma once

#include "documents/linetools/OptionChecks.h"
#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::documents { class ucCampiPers; }

namespace ordivo::documents {

class FDettOrdOpzioni : public QWidget, public OptionChecks {
    Q_OBJECT
public:
    explicit FDettOrdOpzioni(QWidget* parent = nullptr);

    QCheckBox* Notrasp;
    QCheckBox* ChkProv;
    ucCampiPers* ucCmpPers;  // the custom fields after the first
};

}  // namespace ordivo::documents
