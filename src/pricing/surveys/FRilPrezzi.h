// "Rilevamento Prezzi": the surveys of one client's outlet for one firm's products, their entry,
// the shelf positions and the print panel.
#pragma once

#include "pricing/surveys/FRilPrezziLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::ui { class BoundGrid; }
namespace ordivo::common { class IntervData; class clsRimappaTastiera; }

namespace ordivo::pricing {

class FRilPrezzi : public QDialog {
    Q_OBJECT
public:
    explicit FRilPrezzi(db::Database* database = nullptr, QWidget* parent = nullptr);
    ~FRilPrezzi() override;
    static FRilPrezzi& instance();

    // Shows the window modally for the client; an empty ValDefault is the reference currency.
    // scheda is the client as its card shows it (the blank form's heading).
    static void Apri(const QString& Cliente, const QString& ValDefault,
                     const DatiCliente& scheda = {});
    // The same on this instance; with mostra false the window is only loaded (tests).
    void ApriQui(const QString& Cliente, const QString& ValDefault, const DatiCliente& scheda,
                 bool mostra = true);

    void Ricerca();
    bool Memorizza(QString& pMsg);
    void Stampa();

private:
    db::Database& db();
    QWidget* creaDitta();
    QWidget* creaInserimento();
    QWidget* creaStampa();
    void Toolbar1_ButtonClick(const QString& chiave);
    void ImpostaModoInserimento(bool inserimento);
    void iniziaInserimento();
    void conferma();
    void eliminaRilevazione();
    void posizionamenti();
    void caricaPosizioni();
    void apriStampa();
    void chiudiStampa();
    void dittaCorrente(int i);
    void valutaCorrente(int i);
    void prodottoCorrente(int i);
    int perCodice(QComboBox* combo, db::Recordset& righe, const char* campo, const QString& codice);
    void codiceDitta();
    void codiceProdotto();
    QString dittaScelta() const;

    db::Database* m_db = nullptr;
    QString m_cliente, m_valDefault;
    DatiCliente m_scheda;
    bool m_inserimento = false;
    double m_fattore = 1;  // of the chosen currency
    db::Recordset m_ditte, m_valute, m_posizioni, m_prodotti;
    db::DataSource m_rilevazioni;
    common::clsRimappaTastiera* m_tastiera = nullptr;

    QAction* m_tasti[6] = {};
    QWidget* m_frmDitta = nullptr;
    QLineEdit* m_txtCodForn = nullptr;
    QComboBox* m_cmbForn = nullptr;
    QComboBox* m_cmbValuta = nullptr;
    std::array<QRadioButton*, 4> m_optOrd{};
    QRadioButton* m_crescente = nullptr;
    QRadioButton* m_tutti = nullptr;
    ui::BoundGrid* m_griglia = nullptr;
    QGroupBox* m_frmEdit = nullptr;
    QLineEdit *m_txtCodProd, *m_txtPrezzoPub, *m_txtPrezzoPromo, *m_txtFacing, *m_txtNote;
    QComboBox *m_cmbProd, *m_cmbPos;
    std::array<QLabel*, 2> m_lVal{};
    QDateEdit* m_dtRilev = nullptr;
    QGroupBox* m_frmStampa = nullptr;
    std::array<QRadioButton*, 3> m_optSelDitta{};
    common::IntervData* m_intData = nullptr;
};

}  // namespace ordivo::pricing
