// The card's warning panel before a client is deleted: the confirmation word typed in any case,
// "Ok" the only way out. It does not block the card.
#pragma once

#include <QGroupBox>

class QLineEdit;
class QPushButton;

namespace ordivo::masterdata {

class ConfermaEliminazione : public QGroupBox {
    Q_OBJECT
public:
    explicit ConfermaEliminazione(QWidget* parent = nullptr);
    // Shows the panel with the focus in the word box.
    void mostra();
    QLineEdit* TxElimina() const { return m_txElimina; }
    QPushButton* btOkElimina() const { return m_ok; }

signals:
    // "Ok": the panel is already hidden and emptied; parolaGiusta tells whether to delete.
    void chiuso(bool parolaGiusta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ok();

    QLineEdit* m_txElimina = nullptr;
    QPushButton* m_ok = nullptr;
};

}  // namespace ordivo::masterdata
