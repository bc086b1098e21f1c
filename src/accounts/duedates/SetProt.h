// "Imposta il protocollo invio distinte RiBa": shows and changes the last RiBa batch number.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::accounts {

class SetProt : public QDialog {
    Q_OBJECT
public:
    // Reads and writes ordivo.ini of the program folder unless another file is given.
    explicit SetProt(QString fileIni = {}, QWidget* parent = nullptr);
    static SetProt& instance();

    // Reads the number afresh and shows the dialog modally.
    void Apri();

private:
    void LeggiProtocolloRiba();
    void SalvaProtocolloRiba();

    QString m_fileIni;
    QLineEdit* m_testo = nullptr;  // Text1
};

}  // namespace ordivo::accounts
