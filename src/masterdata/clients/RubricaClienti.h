// The address-book print ("Rubrica"): the client the card shows, or every client.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

#include <functional>

namespace ordivo::masterdata {

class RubricaClienti : public QDialog {
    Q_OBJECT
public:
    // codiceCorrente: the code the client card shows at the moment of printing.
    explicit RubricaClienti(std::function<QString()> codiceCorrente, QWidget* parent = nullptr);

private:
    void stampa();

    std::function<QString()> m_codiceCorrente;
    QRadioButton* m_corrente = nullptr;
};

}  // namespace ordivo::masterdata
