// Tab "Opzioni": how the document is calculated.
#pragma once

#include <QWidget>

class QCheckBox;

namespace ordivo::documents { class ucCampiPers; }

namespace ordivo::documents {

class FDettOrdOpzioni : public QWidget {
    Q_OBJECT
public:
    explicit FDettOrdOpzioni(QWidget* parent = nullptr);

    QCheckBox* ChkScontiLP;
    QCheckBox* ChkPeso;
    QCheckBox* ChkImmManuale;
    QCheckBox* ChkIVAOmaggi;
    QCheckBox* ChkIVAFabb;
    QCheckBox* ChkFabbOmaggi;
    QCheckBox* ChkTaglieColori;
    QCheckBox* ChkScProd;
    QCheckBox* Notrasp;
    QCheckBox* ChkProv;
    ucCampiPers* ucCmpPers;  // the custom fields after the first
};

}  // namespace ordivo::documents
