// "Trasporti e sconti": the pricing rules of one client and one firm, a grid of the rules and a
// detail frame that edits one of them at a time.
#pragma once

#include "pricing/rules/FRegoleLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::common { class clsRimappaTastiera; }
namespace ordivo::ui { class BoundGrid; }

namespace ordivo::pricing {

class FRegole : public QDialog {
    Q_OBJECT
public:
    explicit FRegole(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FRegole& instance();
    // Shows the rules of the client and firm modally; everything is stored while it is open.
    void Apri(const QString& pcodcli, const QString& pCodDit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    // A value tick with its entry box and the field both stand for.
    struct Valore {
        QCheckBox* chk;
        QLineEdit* txt;
        const char* campo;
    };
    db::Database& db();
    QWidget* creaDettaglio();
    QWidget* creaRicerca();
    void CaricaRegole();
    void ImpostaModifica(bool modifica);
    void colori();
    bool regolaCorrente();
    QVariant valoreRegola(const char* campo);
    void MostraRegola();
    void spuntaCambiata(const Valore& v, bool spuntata);
    void mostraProdotto(const ProdottoDitta& p);
    void svuotaProdotto();
    void codiceLasciato();
    void codiceInvio();
    void prodottoScelto(int indice);
    void cerca();
    void azzera(int quale);
    void tasto(const QString& chiave);
    void conferma();
    void annulla();
    void elimina();
    void StampaRegole();
    DettaglioRegola dettaglio() const;

    db::Database* m_db = nullptr;
    QString m_codcli, m_codDit;
    bool m_modifica = false;
    bool m_nuova = false;
    bool m_sincro = false;  // the window writes the product list's text itself
    QString m_codiceCercato;  // the code last looked up, so leaving the box asks once
    bool m_muto = false;      // the window moves the rules itself and shows the rule once after
    db::DataSource m_regole;
    ProdottiDitta m_prodotti;
    common::clsRimappaTastiera* m_rimappa = nullptr;

    QLabel* m_nomeDitta = nullptr;
    QLabel* m_nomeCliente = nullptr;
    std::array<QAction*, 6> m_tasti{};
    ui::BoundGrid* m_griglia = nullptr;
    QGroupBox* m_fDett = nullptr;
    std::array<QPushButton*, 2> m_pulsCanc{};
    QComboBox* m_cmbLinea = nullptr;
    QComboBox* m_cmbProdotto = nullptr;
    QLineEdit* m_txtCodPro = nullptr;
    QLineEdit* m_txPrezzoLis = nullptr;
    std::array<Valore, 5> m_valori{};  // PROVV_AGZ, PROVV_AGE, SCONTOTESTO, TRASPORTO_PERC, PREZZO
    QCheckBox* m_chkCumula = nullptr;
    QGroupBox* m_panRicer = nullptr;
    QRadioButton* m_perCodice = nullptr;
    QLineEdit* m_txtRicer = nullptr;
};

}  // namespace ordivo::pricing
