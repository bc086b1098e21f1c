// "Trasferimento dati Agente verso iPad": one agent's data sent to the iPad app, modal.
#pragma once

#include "exchange/ipad/iPadExportLogic.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace ordivo::exchange::ipad {

class iPadExport : public QDialog {
    Q_OBJECT
public:
    // portaFtp: the exchange server's port, 0 for the standard one.
    explicit iPadExport(int portaFtp = 0, QWidget* parent = nullptr);
    ~iPadExport() override;
    // Shows the shared window modally.
    static void Apri();

private:
    void Form_Load();
    void CaricaListaMandanti();
    void btEsegui_Click();
    void occupato(bool inCorso);
    void closeEvent(QCloseEvent* event) override;
    SceltaIPad scelta() const;
    AvanzamentoIPad avanzamento();

    int m_portaFtp = 0;
    bool m_inCorso = false;
    QList<AgenteIPad> m_agenti;
    int m_agente = 0;  // the current row of the agent list
    StrutturaIPad m_struttura;
    QString m_erroreStruttura;

    QLineEdit* m_nomeUt = nullptr;
    QComboBox* m_dbCombo1 = nullptr;
    QComboBox* m_combo1 = nullptr;
    QCheckBox* m_check1 = nullptr;
    QCheckBox* m_check2 = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QListWidget* m_list1 = nullptr;
    QPushButton* m_btEsegui = nullptr;
    QPushButton* m_btChiudi = nullptr;
    QPushButton* m_btAvanzate = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progressBar1 = nullptr;
};

}  // namespace ordivo::exchange::ipad
