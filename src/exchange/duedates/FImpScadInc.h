// "Importazione Incassi" / "Importazione Scadenze": a due-date or collection file received from
// another installation, opened from a folder, listed, verified against the local due dates,
// its anomalies printed, and imported. Modal.
#pragma once

#include "exchange/duedates/FImpScadIncLogicIncassi.h"
#include "exchange/duedates/FImpScadIncLogicScadenze.h"

#include "platform/db/DataSource.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <optional>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::exchange {

class FImpScadInc : public QDialog {
    Q_OBJECT
public:
    explicit FImpScadInc(QWidget* parent = nullptr);
    ~FImpScadInc() override;
    // 0 collections, 1 due dates; returns when the window is closed.
    static void Apri(int pTipo);

private:
    void costruisci();
    void collega();
    void Inizializza();
    void applicaTipo();
    void clickApri();
    void Caricadati();
    void clickIntestazione(int colonna);
    void verifica();
    void importa();
    void stampa();
    void abbandona();
    void svuotaAnomalie();
    void statoPulsanti(bool verifica, bool importa, bool stampa);
    ProgressoImport progresso();

    int TipoImportazione = kImpIncassi;
    QString CampoOrdinamento = QStringLiteral("CODCLI");
    QString ValutaRif;
    int NumRecord = 0;
    std::optional<FileImportazione> DbImportazione;
    VerificaIncassiEsito m_verificaIncassi;
    VerificaScadenzeEsito m_verificaScadenze;
    db::DataSource m_dtRis;
    db::DataSource m_dtAnom;

    QGroupBox* SSFrame2 = nullptr;
    QLineEdit* TxtFile = nullptr;
    QPushButton* PulsApri = nullptr;
    QGroupBox* FrmNote = nullptr;
    QPlainTextEdit* TxtNote = nullptr;
    QLabel* m_titoloGriglia = nullptr;
    ui::BoundGrid* DBGRis = nullptr;
    QLabel* DtRis = nullptr;
    QLabel* LDescr1 = nullptr;
    QLabel* LTotInc = nullptr;
    QLabel* LVal = nullptr;
    QLabel* DtAnom = nullptr;
    ui::BoundGrid* DBGPag = nullptr;
    QPushButton* PulsMenu[2] = {};
    QPushButton* PulsVer[4] = {};
    QGroupBox* FrmLegInc = nullptr;
    QProgressBar* PBar = nullptr;
};

}  // namespace ordivo::exchange
