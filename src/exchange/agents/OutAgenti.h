// "Invio dati": the agent package export window, modal; builds the package for one agent and
// delivers it by FTP or into the cloud folder.
#pragma once

#include "exchange/agents/OutAgentiLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::exchange::agents {

class OutAgenti : public QDialog {
    Q_OBJECT
public:
    // portaFtp: the exchange server's port, 0 for the FTP port (tests give their server's).
    explicit OutAgenti(int portaFtp = 0, QWidget* parent = nullptr);
    static OutAgenti& instance();
    // Shows the shared window modally.
    static void Apri();

private:
    // Neither Escape nor the close box ends the window while a run lets messages through.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

    void costruisci();
    void Form_Load();
    void BtInvia_Click();
    void PulsSfoglia_Click();
    OpzioniPacchetto opzioni() const;
    bool esporta();
    bool consegna(const QString& nomeArchivio);
    void MostraErrore(const QString& testo, const QString& descrizione = {}, int numero = 0);
    void stato(const QString& testo);
    void inCorso(bool attivo);

    int m_portaFtp;
    bool m_inCorso = false;
    QList<VoceAgenzia> m_agenzie;
    QList<VoceAgente> m_agenti;

    QCheckBox* m_check1 = nullptr;
    QCheckBox* m_check2 = nullptr;
    QCheckBox* m_check3 = nullptr;
    QComboBox* m_comboAge = nullptr;
    QComboBox* m_combo1 = nullptr;
    QComboBox* m_periodo = nullptr;
    QCheckBox* m_chkOrd = nullptr;
    QCheckBox* m_chkFat = nullptr;
    QCheckBox* m_chkScad = nullptr;
    QCheckBox* m_chkProd = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QLineEdit* m_cloudP = nullptr;
    QProgressBar* m_pBar = nullptr;
    QProgressBar* m_progressBar1 = nullptr;
    QLabel* m_lblResponse = nullptr;
    QPushButton* m_btInvia = nullptr;
    QPushButton* m_btAnnulla = nullptr;
};

}  // namespace ordivo::exchange::agents
