// The order-sending window: the staged orders' firms, how to send them, and the run.
#pragma once

#include "sending/FInvioOrdLogicRun.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>
#include <memory>

namespace ordivo::script { class ScriptControl; }

namespace ordivo::sending {

class FInvioOrd : public QDialog {
    Q_OBJECT
public:
    FInvioOrd();
    ~FInvioOrd() override;
    static FInvioOrd& instance();

    // Shows the window modally when orders are staged; otherwise nothing happens.
    static void Apri();
    void AggiornaLista(ModoLista modo);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* pannelloScelta();
    QWidget* pannelloAttesa();
    void carica(std::vector<RigaDitta> righe);
    void mostraLista();
    void leggiLista();
    void onOptInv(int i);
    void onOptTipoExp(int i);
    void onCmbFmt();
    void aggiornaCopie();
    void onPulsPath();
    void onPulsAgg();
    void onPulsOk();
    void onStop();
    void onAnnulla();
    void ImpostaAttesa(bool attiva);
    bool formatoScript() const;
    OpzioniInvio leggiOpzioni() const;
    void esegui(OpzioniInvio opzioni);

    std::vector<RigaDitta> m_righe;
    ModoLista m_modo = ModoLista::Codice;
    bool m_prosegui = false;
    bool m_inCorso = false;
    bool m_caricamento = false;
    int m_clientEmail = 0;
    std::unique_ptr<script::ScriptControl> m_wsc;

    QWidget* Scelta = nullptr;
    QFrame* FrmWait = nullptr;
    std::array<QRadioButton*, 3> OptInv{};
    std::array<QRadioButton*, 2> OptTipoExp{};
    QGroupBox* FrmOpt = nullptr;
    QComboBox* CmbFmt = nullptr;
    QLineEdit* txtPath = nullptr;
    QPushButton* PulsPath = nullptr;
    std::array<QLabel*, 4> LDescr{};
    QLineEdit* TxtOgg = nullptr;
    QCheckBox* ChkFaxXP = nullptr;
    QCheckBox* ChkCopiaCC = nullptr;
    QCheckBox* Nodit = nullptr;
    QCheckBox* Check1 = nullptr;
    QFrame* Shape1 = nullptr;
    QLineEdit* TxtData = nullptr;
    QLineEdit* TxtOra = nullptr;
    QPushButton* PulsAgg = nullptr;
    QTreeWidget* LVwForn = nullptr;
    std::array<QLabel*, 2> LDWait{};
    QPushButton* PulsStop = nullptr;
    QPushButton* PulsOk = nullptr;
    QPushButton* btAnnulla = nullptr;
};

}  // namespace ordivo::sending
