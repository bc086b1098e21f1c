// "Importazione dati da PDA": the wizard that brings a hand-held device's return file into the
// main archive, modal.
#pragma once

#include "exchange/device/FImpPPCLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::exchange::device {

class FImpPPC : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given.
    explicit FImpPPC(db::Database* principale = nullptr, QWidget* parent = nullptr);
    ~FImpPPC() override;
    static FImpPPC& instance();
    // Shows the shared window modally.
    static void Apri();

private:
    QWidget* creaPagina0();
    QWidget* creaPagina1();
    QWidget* creaPagina2();
    QPushButton* pulsanteAnnulla(int indice);
    db::Database& db();

    void Form_Load();
    void CaricaLista();
    void ImpostaPasso(int passo);
    void AnalizzaDatiRientro();
    void MostraAnteprima(int riga);
    void mostraAttesa(const QString& testo);
    void nascondiAttesa();
    void pulsApri();
    void pulsImpostazioni();
    void pulsImporta();
    void pulsAnnulla();
    OpzioniOrdiniDispositivo opzioniOrdini();
    void spuntaCambiata(int riga);

    db::Database* m_principale = nullptr;
    db::Database m_rientro;  // DbRientro
    db::DataSource m_dtTab;
    db::DataSource m_dtAgz;
    QList<VoceRientro> m_voci;
    QList<VoceRientro> m_riepilogo;
    bool m_caricando = false;

    QLabel* m_lTit = nullptr;
    QStackedWidget* m_pagine = nullptr;
    QFrame* m_frmWait = nullptr;
    QLabel* m_lWait = nullptr;
    QTreeWidget* m_lvwTabelle = nullptr;
    ui::BoundGrid* m_dbgImp = nullptr;
    QTreeWidget* m_lvwImpost = nullptr;
    QComboBox* m_dbCmbAgz = nullptr;
    QLineEdit* m_txtIdImp = nullptr;
    QCheckBox* m_chkNumOrd = nullptr;
    QProgressBar* m_pBar1 = nullptr;
    QProgressBar* m_pBar2 = nullptr;
    QPushButton* m_pulsImporta = nullptr;
};

}  // namespace ordivo::exchange::device
