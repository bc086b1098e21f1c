// The product card: every product of every firm, one at a time, with its values in the chosen
// price list, a strip to sort and search, and the toolbar commands.
#pragma once

#include "masterdata/products/ProdLogic.h"
#include "masterdata/products/ProdLogicListini.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <functional>

#include <array>

namespace ordivo::ui { class BoundGrid; }
namespace ordivo::common { class clsRimappaTastiera; }

namespace ordivo::masterdata {

class Prod : public QDialog {
    Q_OBJECT
public:
    explicit Prod(db::Database* database = nullptr, QWidget* parent = nullptr);
    static Prod& instance();

    // Positions the card (a firm's product, a list) and shows it modally.
    void Apri(const QString& CdPro, const QString& CdDitta, const QString& IdList);

    // The price-list manager (a higher subsystem), plugged in at start-up: product, firm and list
    // in and out; true when it hands back a product to move to.
    static inline std::function<bool(QString&, QString&, QString&)> ApriGestListini;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    static constexpr int kCampi = 20;
    struct Combo {
        QComboBox* combo = nullptr;
        QString campo;       // PRODOTTI field the choice is stored in
        int casella = -1;    // code box beside it, -1 for the season
    };

    db::Database& db();
    // Building (Prod.cpp).
    void costruisci();
    QToolBar* costruisciToolbar();
    QWidget* costruisciTestata();
    QWidget* costruisciStriscia();
    QWidget* costruisciSchede();
    QWidget* costruisciValoreListino(int i, const QString& etichetta);
    void caricaCombo(Combo& c, const TabellaRicerca& tabella);
    void CaricaTabelle();
    void BloccaCampiRiservati();
    // Products (ProdProdotti.cpp).
    void CaricaProdotti();
    int ordinamentoScelto() const;
    void rileggiProdotti(const QString& codice, const QString& ditta);
    void prodottoCambiato();
    void primaDiLasciare();
    void vaiA(int posizione, bool avvisaAiBordi);
    void mostraProdotto();
    void svuotaProdotto();
    void scriviProdotto(db::Recordset& rs);
    void scriviCampiLiberi();
    bool haProdotto();
    void lettera(QChar l);
    void Ricerca(const QString& testo);
    void chiediRicerca();
    void aggiornaCodiceCombo(const Combo& c);
    bool ValidaDati();
    void ImpostaModoModifica(bool flag);
    void campoLasciato(int i);
    void apriLink();
    void scegliLink();
    void scegliTaglia();
    // Price lists (ProdListini.cpp).
    void listinoCambiato();
    void CaricaRel();
    void SalvaDatiRel(bool Forza);
    TestiListino testiListino() const;
    void valoreLasciato(int i);
    void vaiAlListino(const QString& id);
    int decimaliListino();
    // Commands (ProdComandi.cpp).
    void comando(const QString& chiave);
    void aggiungi();
    void nuovaScheda();
    void aggiungiAlListino();
    bool salva();
    void annullaModifica();
    void elimina();
    void modifica();
    void gestListini();
    void esci();
    // Tables tree, copy and help (ProdTabelle.cpp).
    QWidget* costruisciAlbero();
    void CaricaAlberoTabelle();
    void nodoCliccato(const QString& chiave);
    void apriTabella(const QString& chiave);
    void rileggiCombo(Combo& c, const TabellaRicerca& tabella);
    void definizioneColori();
    void CopiaArticolo();
    void ApriGuida();

    db::Database* m_db = nullptr;
    db::DataSource m_prodotti;
    db::DataSource m_listini;
    RigheListino m_righe;

    QToolBar* m_toolbar = nullptr;
    QFrame* m_frmTest = nullptr;
    std::array<QWidget*, kCampi> m_txtFld{};
    std::array<QLabel*, kCampi> m_etichette{};
    std::array<QLineEdit*, kNumeroValoriListino> m_txtFldRel{};
    std::array<QLabel*, kNumeroValoriListino> m_etichetteRel{};
    std::array<QLabel*, 6> m_lValuta{};
    QList<QLabel*> m_etichetteRiservate;
    Combo m_ditta, m_linea, m_tipo, m_stagione;
    QLineEdit* m_link = nullptr;
    QPushButton* m_command2 = nullptr;
    QPushButton* m_findTaglia = nullptr;
    QLabel* m_imgNoDef = nullptr;
    QLabel* m_data = nullptr;
    QComboBox* m_cmbOrd = nullptr;
    QLabel* m_navigatore = nullptr;
    QWidget* m_barraNavigatore = nullptr;
    QPushButton* m_ricercaAncora = nullptr;
    ui::BoundGrid* m_griglia = nullptr;
    QTreeWidget* m_trv = nullptr;
    QMenu* m_mnColori = nullptr;
    common::clsRimappaTastiera* m_tasti = nullptr;

    bool m_inModifica = false;
    bool m_nuovo = false;
    bool m_inApertura = false;
    bool m_salvaRelAbilitato = false;
    QString m_campoOrdinamento;
    QString m_testoRicerca;
    TestiListino m_mostrati{};
    QString m_listinoCorrente;
    QString m_linkLetto, m_qprezLetto;
    QString m_codiceSalvato, m_dittaSalvata;  // of the card being edited, empty for a new one
    QString m_ultimaLinea, m_ultimaDitta, m_ultimaStagione, m_ultimaUnitaMisura;
};

}  // namespace ordivo::masterdata
