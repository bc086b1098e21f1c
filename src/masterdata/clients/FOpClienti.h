// "Operazioni automatizzate sui clienti selezionati": one value into one field of the clients a
// search found, all of them or the rows picked in its grid.
#pragma once

#include "masterdata/clients/FOpClientiLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::masterdata {

class FOpClienti : public QDialog {
    Q_OBJECT
public:
    FOpClienti(db::Database& db, db::Recordset& pRsCli, ui::BoundGrid* pDbgr, QWidget* parent = nullptr);
    // Shows the window modally over the found clients; with none, says so and shows nothing.
    static void Apri(db::Database& db, db::Recordset* pRsCli, ui::BoundGrid* pDbgr);

private:
    void ImpostaLayout();
    void esegui();
    const OperazioneClienti* operazione() const;

    db::Database& m_db;
    db::Recordset& m_rsCli;
    ui::BoundGrid* m_dbgr;
    QList<VoceCombo> m_voci;
    QRadioButton* m_tutti = nullptr;
    QListWidget* m_lista = nullptr;
    QLabel* m_descr = nullptr;
    QLineEdit* m_txtPar = nullptr;
    QComboBox* m_cmbPar = nullptr;
    QProgressBar* m_barra = nullptr;
    QPushButton* m_esegui = nullptr;
};

}  // namespace ordivo::masterdata
