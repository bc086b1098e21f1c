// "Esportazione Scadenze" / "Esportazione Incassi": chosen due dates or collections listed with
// their count, total and notes, and sent in a transfer file to another installation. Modal.
#pragma once

#include "exchange/duedates/FTrasfScadenzeLogic.h"

#include "platform/db/DataSource.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::common { class IntervData; }
namespace ordivo::ui { class BoundGrid; }

namespace ordivo::exchange {

class FTrasfScadenze : public QDialog {
    Q_OBJECT
public:
    explicit FTrasfScadenze(QWidget* parent = nullptr);
    ~FTrasfScadenze() override;
    // 1 due dates, 0 collections; returns when the window is closed.
    static void Apri(int tipo);

private:
    friend class AvanzamentoFinestra;
    void costruisci();
    void collega();
    void Inizializza();
    void applicaTipo();
    void Caricadati();
    void leggiFiltro(int i);
    void clickChkSel(int i);
    void clickDbCmb(int i);
    void clickIntestazione(int colonna);
    void clickPulsNote(int i);
    void esporta();

    StatoTrasfScadenze m_st;
    TotaleElenco m_totale;
    bool InCaricamento = false;
    std::array<db::DataSource, 4> m_dtTab;
    db::DataSource m_dtRis;

    QGroupBox* FrmFiltri = nullptr;
    common::IntervData* IntData = nullptr;
    QLabel* LDescr[2] = {};
    QCheckBox* ChkSel[5] = {};
    QComboBox* DbCmb[4] = {};
    QLabel* DtRis = nullptr;
    QLabel* m_titoloGriglia = nullptr;  // the grid's caption bar
    ui::BoundGrid* DBGRis = nullptr;
    QLabel* LTotInc = nullptr;
    QLabel* LVal = nullptr;
    QGroupBox* FrmNote = nullptr;
    QPlainTextEdit* TxtNote = nullptr;
    QPushButton* PulsNote[2] = {};
    QPushButton* Puls[2] = {};
    QFrame* FrmAttesa = nullptr;
    QProgressBar* PBar = nullptr;
    QLabel* LStato = nullptr;
};

}  // namespace ordivo::exchange
