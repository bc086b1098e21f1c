// "Importazione Ordini da Catalogo Falco": the folder of the catalogue's order files, the
// commission method, and the import run. Modal.
#pragma once

#include "common/DirSelector.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::exchange::catalogue {

class RicFalco : public QDialog {
    Q_OBJECT
public:
    explicit RicFalco(QWidget* parent = nullptr);
    // Shows the shared window modally; returns when it closes.
    static void Apri();

private:
    void Form_Load();
    void PulsDir_Click();
    void BtImporta_Click();
    void attendi();
    void occupato(bool si);
    void done(int result) override;

    QLineEdit* Nome = nullptr;
    QPushButton* PulsDir = nullptr;
    std::array<QRadioButton*, 3> Option1{};
    QButtonGroup* m_metodi = nullptr;
    QPushButton* BtImporta = nullptr;
    QPushButton* btChiudi = nullptr;
    QLabel* Label3 = nullptr;
    QTimer* Timer1 = nullptr;
    common::DirSelector DirSel;
    int m_metodoProvv = 2;
    bool m_attesa = false;
    bool m_inCorso = false;
};

}  // namespace ordivo::exchange::catalogue
