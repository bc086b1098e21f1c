// The window that deletes the archive's documents of a period.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

#include <functional>

namespace ordivo::common { class IntervData; }

namespace ordivo::maintenance {

class CancOrd : public QDialog {
    Q_OBJECT

public:
    explicit CancOrd(QWidget* parent = nullptr);

    // Shows the window modally; dopo runs once a run has closed and reopened the archive.
    static void Apri(std::function<void()> dopo = {});

private:
    void Ok_Click();

    common::IntervData* Periodo = nullptr;
    QCheckBox* Ord = nullptr;
    QCheckBox* Fatt = nullptr;
    QCheckBox* Movmag = nullptr;
    QCheckBox* Pagam = nullptr;
    QLabel* MsgPanel = nullptr;
    std::function<void()> m_dopo;
};

}  // namespace ordivo::maintenance
