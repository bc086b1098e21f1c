// Keeps apostrophes and double quotes out of a text box: they become the acute accent.
#pragma once

#include "platform/ui/Forward.h"

#include <QObject>
#include <QPointer>

namespace ordivo::common {

class clsControlloInsTxt : public QObject {
    Q_OBJECT

public:
    explicit clsControlloInsTxt(QObject* parent = nullptr);

    void InizializzaTxt(QLineEdit* pTxt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLineEdit> m_txt;
};

}  // namespace ordivo::common
