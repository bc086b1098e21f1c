// The scratch-database reset window.
#pragma once

#include <QDialog>

namespace ordivo::maintenance {

class Svuota : public QDialog {
    Q_OBJECT

public:
    explicit Svuota(QWidget* parent = nullptr);

    // Shows the window modeless.
    static void Apri();

private:
    void Ok_Click();
};

}  // namespace ordivo::maintenance
