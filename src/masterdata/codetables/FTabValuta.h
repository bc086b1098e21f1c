// The currency table: the list of currencies, an edit frame to add and modify them, deletion
// after the checks, and a new name carried into every table naming the currency.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::masterdata {

class FTabValuta : public QDialog {
    Q_OBJECT
public:
    explicit FTabValuta(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FTabValuta& instance();
    // Shows the table modally; returns when it closes.
    void Apri();

protected:
    void done(int result) override;

private:
    db::Database& db();
    QToolBar* costruisciToolbar();
    QGroupBox* costruisciFrame();
    void carica();
    void AbilitaModifica(bool modifica);
    void mostraRiga();
    void comando(const QString& chiave);
    void valutaRiferimento();
    void aggiungi();
    void modifica();
    void conferma();
    void annulla();
    void elimina();
    void ApriGuida();
    void tornaAlSalvato();

    db::Database* m_db = nullptr;
    db::DataSource m_dati;
    ui::BoundGrid* m_griglia = nullptr;
    QLabel* m_posizione = nullptr;
    QToolBar* m_toolbar = nullptr;
    QGroupBox* m_frmEdit = nullptr;
    QLineEdit* m_descr = nullptr;
    QRadioButton* m_fisso = nullptr;
    QRadioButton* m_variabile = nullptr;
    QLineEdit* m_conv = nullptr;
    QLabel* m_lConv = nullptr;
    QLabel* m_valPrin = nullptr;
    QLineEdit* m_ndec = nullptr;
    QLineEdit* m_simb = nullptr;

    bool m_inModifica = false;
    bool m_nuova = false;
    QString m_vecchioNome;
    QString m_ultimoSalvato;  // the currency the list goes back to
};

}  // namespace ordivo::masterdata
