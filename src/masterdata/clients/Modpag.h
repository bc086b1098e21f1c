// The payment methods window: one method at a time in the boxes, all of them in the grid below.
#pragma once

#include "masterdata/clients/ModpagLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::masterdata {

class Modpag : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given.
    explicit Modpag(db::Database* database = nullptr, QWidget* parent = nullptr);
    static Modpag& instance();
    // Shows the window modally over the shared instance; returns when it closes.
    static void Mostra();

    void Caricadati();
    void StLista();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    db::Database& db();
    QGroupBox* creaTitolo();
    QGroupBox* creaGiorni();
    QGroupBox* creaOpzioni();
    void creaToolbar();
    void Toolbar1_ButtonClick(const QString& chiave);
    void ImpostaModifica(bool flag);
    void mostraRiga();
    DatiModpag leggiCaselle() const;
    void scriviCaselle(const DatiModpag& dati);
    void aggiungi();
    void modifica();
    void conferma();
    void annulla();
    void elimina();
    bool ControllaDati();

    db::Database* m_db = nullptr;
    db::DataSource m_dati;
    ui::BoundGrid* m_griglia = nullptr;
    QLabel* m_posizione = nullptr;
    QList<QAction*> m_tasti;
    QGroupBox* m_frmTit = nullptr;
    QGroupBox* m_frmGG = nullptr;
    QGroupBox* m_frmOpz = nullptr;
    QLineEdit* m_cod = nullptr;
    QLineEdit* m_descr = nullptr;
    QLineEdit* m_descr2 = nullptr;
    QLineEdit* m_nScad = nullptr;
    QLineEdit* m_giorni[kMaxScadenze] = {};
    QLineEdit* m_ggExtra = nullptr;
    QLineEdit* m_scFin = nullptr;
    QCheckBox* m_modo = nullptr;
    QCheckBox* m_tipo = nullptr;
    QCheckBox* m_ivant = nullptr;
    QCheckBox* m_soloIva = nullptr;
    QCheckBox* m_riba = nullptr;
    QCheckBox* m_autoPag = nullptr;
    bool m_inModifica = false;
    bool m_nuova = false;
};

}  // namespace ordivo::masterdata
