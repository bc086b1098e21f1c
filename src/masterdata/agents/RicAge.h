// The agent card's sort and search dialog "Indice di ordinamento": the card's order (code or
// company name) and a text to jump to.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::masterdata {

class AGENTI;

class RicAge : public QDialog {
    Q_OBJECT
public:
    explicit RicAge(AGENTI& scheda);

    QLineEdit* testo() const { return m_cerca; }
    void ordina(const QString& campo);
    void ok();

private:
    AGENTI& m_scheda;
    QLineEdit* m_cerca = nullptr;
};

}  // namespace ordivo::masterdata
