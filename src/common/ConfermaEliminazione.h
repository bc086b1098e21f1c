// A card's warning panel before a record is deleted with all its data: the confirmation word
// typed in any case, "Ok" the only way out. It does not block the card.
#pragma once

#include "platform/ui/Forward.h"

#include <QGroupBox>

namespace ordivo::common {

class ConfermaEliminazione : public QGroupBox {
    Q_OBJECT
public:
    // testo: the warning shown; parola: the word that confirms, in capitals.
    ConfermaEliminazione(const QString& testo, const QString& parola, QWidget* parent = nullptr);
    // Shows the panel with the focus in the word box.
    void mostra();
    QLineEdit* TxElimina() const { return m_txElimina; }
    QPushButton* btOkElimina() const { return m_ok; }

signals:
    // "Ok": the panel is already hidden and emptied; parolaGiusta tells whether to delete.
    void chiuso(bool parolaGiusta);

private:
    void ok();

    QString m_parola;
    QLineEdit* m_txElimina = nullptr;
    QPushButton* m_ok = nullptr;
};

}  // namespace ordivo::common
