// The order and search dialog of the client card: it picks the field the card's list is sorted
// by and steps through the clients whose value in that field matches a text.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>
#include <QList>

namespace ordivo::common { class clsControlloInsTxt; }

namespace ordivo::masterdata {

class FClienti;

class Ricer : public QDialog {
    Q_OBJECT
public:
    Ricer(FClienti& scheda, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scegli(const QString& campo);
    void cerca(bool indietro);
    void preparaRicerca();

    FClienti& m_scheda;
    QList<QRadioButton*> m_opzioni;
    QLineEdit* m_testo = nullptr;
    QList<QPushButton*> m_ok;
    common::clsControlloInsTxt* m_guardia = nullptr;
};

}  // namespace ordivo::masterdata
