// "Gestione Primanota contabile": the agency's cash book, opened modally by the agency card for
// the agency in CodAgenziaCorrente.
#pragma once

#include "accounts/collections/PrNotaLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::ui { class BoundGrid; }
namespace ordivo::common { class clsRimappaTastiera; class ucRedimFinestre; }

namespace ordivo::accounts {

// A modal window over the agency's postings that rests on the functions of PrNotaLogic.h for
// reading and writing, and itself holds the boxes, the grid and the state of the entry.
// m_movimenti is the source for the list of postings and m_causali the reasons to choose from. The
// arrays of boxes are sized to match the amounts and balances of PrNotaLogic.h, so a change in the
// number of accounts has to be made in both places.
class PrNota : public QDialog {
    Q_OBJECT
public:
    // Shows the cash book of CodAgenziaCorrente modally; with no posting reason it tells so and
    // closes at once.
    static void Apri(QWidget* parent = nullptr);

    explicit PrNota(db::Database& db, QWidget* parent = nullptr);
    ~PrNota() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void costruisci();
    QWidget* costruisciPannelloDati();
    QWidget* costruisciPannelloNomi();
    QWidget* costruisciPannelloSaldi();
    void carica();
    void caricaCausali(bool primaCausale);
    void Toolbar1_ButtonClick(const QString& chiave);
    void Aggiungi();
    void OkIns_Click();
    void Modifica();
    void Elimina();
    void Stampa();
    void GestioneCausali();
    void BtOkNomi_Click();
    void ImpostaModifica(bool on);
    void ImpostaValuta();
    void AggiornaEtichetteConti();
    void AggiornaIntestazioniGriglia();
    // Inside the class this name hides the free CalcolaSaldi of the namespace, so a call to that
    // one has to be written with its namespace.
    void CalcolaSaldi();
    void controllaCella(int colonna, QVariant& valore, bool& annulla);
    void lasciaImporto(QLineEdit* box);
    bool lasciaData();
    std::optional<CausalePrimaNota> causaleCorrente() const;
    std::array<QString, 4> nomiConti() const;

    // Held by reference: the database must outlive the window.
    db::Database& m_db;
    db::DataSource m_movimenti;
    QList<CausalePrimaNota> m_causali;
    bool m_modifica = false;
    bool m_causaliMancanti = false;

    QToolBar* m_toolbar = nullptr;
    ui::BoundGrid* m_griglia = nullptr;
    QFrame* m_panDati = nullptr;
    QLineEdit* m_data = nullptr;
    QComboBox* m_causale = nullptr;
    // As many boxes as MovimentoPrimaNota::importi has amounts, the last being E3.
    std::array<QLineEdit*, 11> m_importi{};
    std::array<QLabel*, 4> m_etichetteConti{};
    QFrame* m_panNomi = nullptr;
    std::array<QLineEdit*, 4> m_cc{};
    QDateEdit* m_dal = nullptr;
    QDateEdit* m_al = nullptr;
    QCheckBox* m_dallInizio = nullptr;
    // One more than SaldiPrimaNota::conti, as cash has its own balance beside the four accounts.
    std::array<QLineEdit*, 5> m_saldi{};
    std::array<QLabel*, 5> m_valute{};
    common::clsRimappaTastiera* m_tastiera = nullptr;
    common::ucRedimFinestre* m_redim = nullptr;
};

}  // namespace ordivo::accounts
