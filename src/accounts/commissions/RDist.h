// "Ristampa distinte presentazione Ri.Ba.": one RiBa list printed again by its number.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::accounts {

class RDist : public QDialog {
    Q_OBJECT
public:
    explicit RDist(QWidget* parent = nullptr);
    static RDist& instance();

    // Shows the window modally.
    static void Apri();

private:
    void Stampa();

    QLineEdit* m_numero = nullptr;
};

}  // namespace ordivo::accounts
