// "Statistiche di magazzino" - moved products: the period's stock rows by sign, grouped by
// firm or by the party of the movement.
#pragma once

#include "stock/FinestraReportMagazzino.h"
#include "stock/StatisticheMagazzinoLogic.h"
#include "platform/ui/Forward.h"

namespace ordivo::common { class IntervData; }

namespace ordivo::stock {

class FStatMagaz_Qel : public FinestraReportMagazzino {
    Q_OBJECT
public:
    // Works on the main archive and the user's scratch file unless databases are given.
    explicit FStatMagaz_Qel(db::Database* database = nullptr, db::Database* scratch = nullptr,
                            QWidget* parent = nullptr);
    static void Apri();

    bool CreaReport();
    void AggiornaAbilitazioneControlliForn();
    void AggiornaAbilitazioneControlliDest();
    SceltaMovimentati scelta();
    // Gives the focus to the control when it is enabled.
    static void PassaA(QWidget* controllo);

protected:
    void stampa() override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void cambioDitta();
    void sceltaInteressato(int indice);

    db::Database* m_scratch = nullptr;
    db::DataSource m_dataForn, m_dataProd, m_dataCli;
    bool FornitoriPresenti = false;
    bool ProdottiPresenti = false;

    common::IntervData* m_intervData = nullptr;
    QCheckBox* m_chkData = nullptr;
    QCheckBox* m_chkCS[2] = {};
    QCheckBox* m_chkForn = nullptr;
    QGroupBox* m_frameForn = nullptr;
    QRadioButton* m_optSelForn[2] = {};
    QComboBox* m_dbCmbForn = nullptr;
    QRadioButton* m_optSelProd[2] = {};
    QComboBox* m_dbCmbProd = nullptr;
    QCheckBox* m_chkCliFor = nullptr;
    QGroupBox* m_frameDest = nullptr;
    QRadioButton* m_optSelCliFor[4] = {};
    QComboBox* m_dbCmbCli = nullptr;
};

}  // namespace ordivo::stock
