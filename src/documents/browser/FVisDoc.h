// The document browser: a party's offers, orders or invoices, narrowed by selections and
// filters, sorted by column header, shown in the user's column views and totalled.
#pragma once

#include "documents/browser/FVisDocLogic.h"

#include "platform/db/DataSource.h"

#include <QDialog>

#include <array>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace ordivo::db { class Database; }
namespace ordivo::ui { class BoundGrid; }
namespace ordivo::common { class ucRedimFinestre; }

namespace ordivo::documents {

class FVisDoc : public QDialog {
    Q_OBJECT
public:
    explicit FVisDoc(db::Database* database = nullptr, QWidget* parent = nullptr);
    ~FVisDoc() override;
    static FVisDoc& instance();

    // Modeless: returns at once. Called again while open, it sets the window up anew with the
    // new type and codes, so that type, layout and rows agree.
    void Apri(const QString& pTipoDoc, const QString& pcodcli, const QString& pCodDit,
              const QString& pCodAge, const QString& pCodAgz);
    void AggiornaDescr();
    void AggiornaData();
    void CaricaColonneExtra();

    // The overdue mark of the client shown; the window calls it after each load of one
    // client's list.
    std::function<void(FVisDoc&)> ControlloInsoluti;

    const StatoVisDoc& stato() const { return m_st; }
    ui::BoundGrid* griglia() const { return DbGDoc; }
    db::DataSource& DtDoc() { return m_dtDoc; }
    db::DataSource& DtSel(int i) { return m_dtSel[i]; }
    // "Seleziona" on the grid's current cell.
    void Seleziona();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void costruisci();
    void costruisciSelezioni(QGridLayout& g);
    void costruisciPeriodo(QGridLayout& g);
    void costruisciOpzioni(QGridLayout& g);
    void costruisciTotali(QBoxLayout& l);
    void costruisciPulsanti(QBoxLayout& l);
    void collegaPeriodo();
    void impostaIniziale();
    void setUp();
    void CaricaSelezioni();
    void ImpostaTipoDocumento(const QString& t);
    void CaricaDocumenti();
    void CalcolaTotali();
    void leggiControlli();
    void leggiSelezione(int i);
    // Puts list i on its first row whose key equals codice; false when none does.
    bool posizionaSelezione(int i, const QString& codice);
    void CaricaDestinazioni();
    void onChkSel(int i);
    void onPeriodo();
    void onMenuGriglia(const QPoint& pos);
    void caricaSeNonInCaricamento();
    // A reload a rule asks for: deferred to the end of the outermost rule, none while the
    // window is being set to its initial state or while the list itself is loading.
    void ricarica();

    // Held by a control rule while it runs.
    class Regola {
    public:
        explicit Regola(FVisDoc& w);
        ~Regola();
        Regola(const Regola&) = delete;
        Regola& operator=(const Regola&) = delete;

    private:
        FVisDoc& m_w;
    };

    db::Database& m_db;
    StatoVisDoc m_st;
    bool InCaricamento = false;
    bool m_caricata = false;
    bool m_iniziale = false;
    bool m_inElenco = false;
    int m_profondita = 0;
    bool m_pendente = false;
    QString CodCliIniziale, CodDitIniziale, CodAgeIniziale, CodAgzIniziale;
    QString ColonneFisse, ChiaveLayout;
    QString VistaOrdini, VistaOfferte, VistaFatture;
    std::array<bool, 3> m_perAbilitati{true, true, true};

    db::DataSource m_dtDoc;
    std::array<db::DataSource, kNumSelezioni> m_dtSel;
    std::array<QCheckBox*, 6> ChkSel{};
    std::array<QComboBox*, kNumSelezioni> DbCmbSel{};
    std::array<QCheckBox*, 8> ChkOpz{};
    std::array<QCheckBox*, 3> ChkPer{};
    std::array<QRadioButton*, 3> OptTipoDoc{};
    std::array<QLineEdit*, 2> TxtData{};
    std::array<QLineEdit*, 2> TxtNum{};
    std::array<QPushButton*, 10> Puls{};
    std::array<QLabel*, 4> LTot{};
    std::array<QLabel*, 5> Label2{};
    QGroupBox* FrmTipoDoc = nullptr;
    QGroupBox* FrmPer = nullptr;
    QSpinBox* UDAnno = nullptr;
    QLabel* LAnno = nullptr;
    QComboBox* CmbMese = nullptr;
    QLineEdit* TxtProd = nullptr;
    QPushButton* btExecFiltro = nullptr;
    QCheckBox* ChkNoNoteCr = nullptr;
    QCheckBox* ChkOpzF = nullptr;
    QCheckBox* ChkOpzNF = nullptr;
    QCheckBox* ChkProv = nullptr;
    QComboBox* CmbValuta = nullptr;
    QPushButton* PulsMenu = nullptr;
    QPushButton* PulsFattProvv = nullptr;
    QPushButton* PulsProvvAge = nullptr;
    QPushButton* btPagAv = nullptr;
    QPushButton* bTPagInd = nullptr;
    QLabel* ImgPag = nullptr;
    QLabel* LabIns = nullptr;
    ui::BoundGrid* DbGDoc = nullptr;
    common::ucRedimFinestre* ucRedim = nullptr;
    QMenu* MnPu = nullptr;
    QAction* MnSel = nullptr;
};

}  // namespace ordivo::documents
