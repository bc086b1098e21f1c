// Remaps keys on a whole window: every window using it makes the keypad's decimal key type ",".
#pragma once

#include "common/InputGuardsLogic.h"
#include "platform/ui/Forward.h"

#include <QObject>
#include <QPointer>

namespace ordivo::common {

class clsRimappaTastiera : public QObject {
    Q_OBJECT

public:
    explicit clsRimappaTastiera(QObject* parent = nullptr);
    ~clsRimappaTastiera() override;

    // pStrPremuti: virtual-key codes "110|..."; pStrSostituiti: character codes "44|...".
    void Aggancia(QWidget* pFrm, const QString& pStrPremuti, const QString& pStrSostituiti);

    // The legacy virtual-key code of a key event (the keypad's decimal key is 110).
    static int virtualKeyOf(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_frm;
    QList<CoppiaTasto> m_pairs;
    bool m_sending = false;
};

}  // namespace ordivo::common
