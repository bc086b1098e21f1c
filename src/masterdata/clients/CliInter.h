// A client's product interests: the rules on the left, the source to pick them from on the right.
#pragma once

#include "masterdata/clients/CliInterLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::masterdata {

class CliInter : public QDialog {
    Q_OBJECT
public:
    explicit CliInter(db::Database* database = nullptr, QWidget* parent = nullptr);
    static CliInter& instance();

    // Shows the interests of the client modally; an unknown client shows nothing.
    static void Apri(const QString& codice);
    // The same on this instance; with mostra false the window is only loaded (tests).
    void ApriQui(const QString& codice, bool mostra = true);

private:
    db::Database& db();
    void Caricamento();
    void categoriaCambiata();
    void CaricaSorgente();
    void caricaInteressi();
    void Toolbar1_ButtonClick(const QString& chiave);
    void inserisci();
    void rimuovi();
    void elimina();
    void StampaInteressi();
    void StampaAttivitaDitte();
    void stampa(const QString& report, const QString& selezione, const QString& titolo,
                const QString* nota);
    CategoriaInteresse categoria() const;
    QString dittaCorrente() const;

    db::Database* m_db = nullptr;
    db::DataSource m_int;   // DtInt
    db::DataSource m_src;   // DtSrc
    ui::BoundGrid* m_griglia = nullptr;    // dbgInt
    ui::BoundGrid* m_sorgente = nullptr;   // dbgSrc
    QComboBox* m_categoria = nullptr;      // cmbCatInt
    QComboBox* m_ditta = nullptr;          // dbcmbDit
    QLabel* m_etichettaDitta = nullptr;
    QLabel* m_titoloSorgente = nullptr;
    QGroupBox* m_frmStampa = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QMenu* m_mnst = nullptr;
    QString m_codcli, m_ragsoc;
    QString m_campoOrdine;
};

}  // namespace ordivo::masterdata
