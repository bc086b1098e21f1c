// "Ricezione dati": receiving an agent package, modal; full replacement of the archive or
// integration of the chosen groups of data.
#pragma once

#include "exchange/agents/InAgentiLogic.h"
#include "exchange/agents/InAgentiLogicIntegrazione.h"

#include "common/DirSelector.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <vector>

namespace ordivo::exchange {

class InAgenti : public QDialog {
    Q_OBJECT
public:
    explicit InAgenti(QWidget* parent = nullptr);
    static InAgenti& instance();
    // Shows the shared window modally; true when the main archive was replaced meanwhile.
    static bool Apri();

    // Where the window reaches the exchange server (the settings; tests point it elsewhere).
    static inline std::function<ConnessioneScambio()> connessione =
        &ConnessioneScambio::fromSettings;

private:
    void crea();
    void Form_Load();
    void Check4_Click();
    void Option1_Click();
    void Option2_Click(int index);
    void PulsSfoglia_Click();
    void BtRicevi_Click();
    void BtOkTutti_Click();

    // The package into the program folder, unpacked and checked; false after its message.
    bool prelevaPacchetto(const QString& cartellaCloud, bool& daServer);
    void integra();
    // The documents the receive added, in the report window.
    void mostraRiepilogo();
    OpzioniRicezione opzioni() const;
    QString partitaIvaCorrente() const;
    void progresso(int valore);
    void occupato(bool si);

    std::vector<AgenteRicezione> m_agenti;
    std::vector<AgenziaRicezione> m_agenzie;
    QString CodiceAgente;
    QString PartitaIvaAgenzia;
    ConnessioneScambio m_server;
    bool m_ricercaFallita = false;
    bool* m_sostituito = nullptr;
    common::DirSelector DirSel;

    QComboBox* DBComboAge = nullptr;
    QCheckBox* Check4 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* DBCombo1 = nullptr;
    QRadioButton* Option1[2] = {};
    QGroupBox* Frame1 = nullptr;
    QCheckBox* Check1[kGruppiRicezione] = {};
    QRadioButton* Option2[2] = {};
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLineEdit* CloudP = nullptr;
    QPushButton* PulsSfoglia = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* BtOkTutti = nullptr;
    QPushButton* btAnnullaTutti = nullptr;
    QPushButton* BtRicevi = nullptr;
    QPushButton* BtAnnulla = nullptr;
    QLabel* LblResponse = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};

}  // namespace ordivo::exchange
