// The window that moves the order and invoice counters past the keys in use.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::maintenance {

class SistemaId_key : public QDialog {
    Q_OBJECT

public:
    explicit SistemaId_key(QWidget* parent = nullptr);

    // Shows the window modally.
    static void Apri();

private:
    void btEsegui_Click();

    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
};

}  // namespace ordivo::maintenance
