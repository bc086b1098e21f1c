// The window that gives the inactive flag left Null in clients and firms the value 0.
#pragma once

#include <QDialog>

namespace ordivo::maintenance {

class PulisciInattivo : public QDialog {
    Q_OBJECT

public:
    explicit PulisciInattivo(QWidget* parent = nullptr);

    // Shows the window modally.
    static void Apri();

private:
    void btEsegui_Click();
};

}  // namespace ordivo::maintenance
