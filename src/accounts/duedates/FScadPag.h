// "Scadenze pagamento": the due dates of invoices and the collections against them, with
// selections, periods, states, totals, editing in the list and the operations on due dates.
#pragma once

#include "accounts/duedates/FScadPagLogic.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>
#include <functional>

namespace ordivo::ui { class BoundGrid; }
namespace ordivo::common { class ctlSelDate; }

namespace ordivo::accounts {

class FScadPag : public QDialog {
    Q_OBJECT
public:
    explicit FScadPag(db::Database* database = nullptr, QWidget* parent = nullptr);
    ~FScadPag() override;
    static FScadPag& instance();

    // pTipoDoc "S" or "I"; pmodo "1" modal, "0" modeless.
    void Apri(const QString& pTipoDoc, const QString& pcodcli, const QString& pCodDit,
              const QString& pCodAge, const QString& pCodAgz, const QString& pmodo);
    void AggiornaDescr();
    void AssociaFatturaProvv(const QString& NmFatProv, const QDate& DtFatProv);
    void ImpostaDataPagProvvAge(const QDate& DtProv);
    void PagaProvv();

    void CaricaElenco();
    void ImpostaVista(const QString& vista);
    const StatoScadPag& stato() const { return m_st; }
    db::DataSource& DtDoc() { return m_dtDoc; }
    ui::BoundGrid* griglia() const { return DbGDoc; }

    // "Seleziona" and "Elimina selezione" on the grid's current cell.
    void Seleziona();
    void EliminaSelezione();
    // The operations of the grid menu and the buttons, on the current row.
    void DividiScadenzaCorrente();
    void SaldaScadenzaCorrente();
    void EliminaCorrente();
    // "Aggiungi" and "Modifica": a due date typed by hand, the list reloaded after it.
    void AggiungiScadenza();
    void ModificaScadenza();
    // "Saldo Assegni": one collection over the selected rows.
    void SaldoAssegni();
    void VisualizzaFattura();
    void SbloccaDistinta();
    void ConteggiaProvvigioniSuIncassi();
    void ImpostaProvvigioniSuDataIncasso();
    void PagamentoProvvigioniSubagente();
    void AssociaFatturaProvvigioniAgenzia();

    // The text prompt of the commission functions (the product picker's prompt in the program).
    std::function<QString(const QString& descrizione, const QString& predefinito)> chiediTesto;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void costruisci();
    void costruisciMenu();
    // The print panel ("Stampe") and the dispatch list reprint ("Ristampa distinta ").
    void collegaStampe(QVBoxLayout& layout);
    void collegaGriglia();
    void CaricaSelezioni();
    void presetSelezione(int i, const QString& campo, const QString& codice);
    void leggiSelezione(int i);
    void leggiPeriodi();
    void aggiornaVista();
    void onRecordCorrente();
    void onMenuGriglia(const QPoint& pos);
    void onPulsanteCella(int colonna);
    void onDoppioClick();
    void onSceltaFatturaProvv();
    // Rows of the commission functions: the selected ones, or all after the question.
    std::optional<QList<int>> righeDaElaborare(bool controllaVuoto);
    // A date asked with the text prompt ("-" for none when trattino); nullopt when cancelled
    // or not a date (after the message).
    std::optional<QDate> chiediData(const QString& richiesta, bool trattino);
    // The commission functions of "Funzioni aggiuntive": refusal, rows, date, then each row.
    void provvigioniPerRighe(const QString& richiesta, bool trattino,
                             const std::function<void(int idPag, const QDate&)>& operazione);
    int idCorrente(const char* campo) const;
    bool rigaCorrente() const;

    db::Database& m_db;
    StatoScadPag m_st;
    bool InCaricamento = false;
    QString CodiceCliente, CodiceDitta, CodiceAgenzia, CodiceAgente;
    QString ChiaveLayout, LayoutScadenze, LayoutIncassi;

    db::DataSource m_dtDoc;
    std::array<db::DataSource, kNumSelezioni> m_dtSel;
    std::array<QCheckBox*, kNumSelezioni> ChkSel{};
    std::array<QComboBox*, kNumSelezioni> DbCmbSel{};
    std::array<QCheckBox*, 5> ChkOpz{};
    std::array<QRadioButton*, 2> OptTipoDoc{};
    std::array<QPushButton*, 8> Puls{};
    std::array<QLabel*, 4> LDato{};
    std::array<QLabel*, 6> Label1{};
    common::ctlSelDate* SelDate = nullptr;
    QComboBox* CmbValuta = nullptr;
    ui::BoundGrid* DbGDoc = nullptr;
    QLabel* LDescrTot = nullptr;
    QLabel* LAvviso = nullptr;
    QPushButton* PulsExtra = nullptr;
    QPushButton* PulsMenu = nullptr;
    QTreeWidget* LVwExtra = nullptr;
    QMenu* MnPu = nullptr;
    QMenu* MnOp = nullptr;
    QMenu* MnPuExtra = nullptr;
    QAction* MnSel = nullptr;
    QAction* MnNoSel = nullptr;
    QAction* MnSep = nullptr;
};

}  // namespace ordivo::accounts
