// The register's "Dettaglio" page: one commission invoice shown, and edited box by box with its
// proposals and recomputations while the register is in its editing state.
#pragma once

#include "accounts/commissions/FF_ProvvLogicFattura.h"
#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::db {
class Database;
}

namespace ordivo::accounts {

class FF_ProvvDettaglio : public QWidget {
    Q_OBJECT
public:
    FF_ProvvDettaglio(db::Database& db, QWidget* parent = nullptr);

    void caricaElenchi(const QList<VoceElenco>& ditte, const QList<VoceElenco>& agenzie,
                       const QStringList& valute, const QStringList& modPag);
    // The invoice shown; without one (a new invoice) the boxes empty and the recipient stays.
    void MostraFatturaCorrente(const FatturaProvv* f);
    FatturaProvv leggi() const;
    void ImpostaStatoModifica(bool inModifica);
    // A new invoice's defaults, the filters' agency and firm given when ticked.
    void ImpostaDefaultNuovaFattura(const QString& agenzia, const QString& ditta,
                                    const DescrizioniPredefinite& descr);
    // The figures the ceiling check changed.
    void mostraImporti(const ImportiFattura& f);
    QString formatoImporti() const { return m_formato; }
    bool enasarcoManuale() const;
    void focalizza(const QString& nomeBox);
    void setNuova(bool nuova) { m_nuova = nuova; }
    bool nuova() const { return m_nuova; }

    QString agenziaCorrente() const;
    QString dittaCorrente() const;

signals:
    // A firm or an agency was picked on the page: the register's lists follow it.
    void dittaScelta(const QString& codice);
    void agenziaScelta(const QString& codice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* creaTestata();
    QWidget* creaImporti();
    QWidget* creaPagamento();
    QLineEdit* box(const char* nome);
    void colora(QWidget* w, bool inModifica);
    void impostaRecipiente(const FatturaProvv& f);
    void impostaEsenzione(bool esente);
    ImportiFattura importi() const;
    void RicalcolaImporti();
    void ImpostaFormatoImporti();
    // Event handlers.
    void onDittaScelta(int indice);
    void onAgenziaScelta(int indice);
    void onValutaScelta();
    void onProFormaLasciato();
    void onBollo(bool spuntato);
    void onPulsBanca();
    void onDataLasciata(QLineEdit* box);
    void onNumeroLasciato();
    void onAltroCambiato(int indice);
    void onAliquotaIvaCambiata();
    void onDataPagamentoLasciata();
    bool filtraTasto(QLineEdit* box, QKeyEvent* event, double massimo);

    db::Database& m_db;
    bool m_inModifica = false;
    bool m_nuova = false;
    bool m_dittaEsente = false;
    bool m_mostrando = false;
    QString m_formato = QStringLiteral("###,###,##0.00");
    QString m_tipoCliente;  // the kind of a client recipient shown, empty for a firm

    QLineEdit* TxtFld[12] = {};
    QLineEdit* TxtDescr[7] = {};
    QLineEdit* TxtImp[kNumImporti] = {};
    QLineEdit* TxtPerc[kNumAliquote] = {};
    QLineEdit* TxtImpTot = nullptr;
    QComboBox* DbCmb[4] = {};
    QComboBox* CmbProForma = nullptr;
    QComboBox* CmbNatEseIva = nullptr;
    QComboBox* CmbNatEseIva2 = nullptr;
    QComboBox* CmbNatEseIva3 = nullptr;
    QComboBox* Combo1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* CheckEnaManu = nullptr;
    QCheckBox* ChkProvvPag = nullptr;
    QFrame* FrmCheck = nullptr;
    QLineEdit* TxtData = nullptr;
    QLineEdit* TxtImpPagato = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label20 = nullptr;
    QPushButton* PulsBanca = nullptr;
};

}  // namespace ordivo::accounts
