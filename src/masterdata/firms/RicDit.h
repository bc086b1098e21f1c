// "Indice di ordinamento" of the firm card: the card's order by code, town or company name, and
// a starts-with search on the order field.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::masterdata {

class insforn;

class RicDit : public QDialog {
    Q_OBJECT
public:
    explicit RicDit(insforn& scheda);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ordina(const QString& campo);
    void ok();

    insforn& m_scheda;
    QLineEdit* m_cerca = nullptr;
};

}  // namespace ordivo::masterdata
