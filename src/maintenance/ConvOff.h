// The window of the one-off order-row conversion: it works as soon as it shows, then unloads.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::maintenance {

class ConvOff : public QDialog {
    Q_OBJECT

public:
    explicit ConvOff(QWidget* parent = nullptr);

    // Shows the window modally; false when the archive was held by another connection and
    // nothing was converted.
    static bool Apri();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Converti();
    void reject() override;

    QProgressBar* ProgressBar1 = nullptr;
    bool m_avviata = false;
    bool m_eseguita = false;
    bool m_finita = false;
};

}  // namespace ordivo::maintenance
