// "Lista prodotti": the product picker every document window chooses its new rows through. The
// user types quantities into the working copy of the products and confirms; the chosen products
// come back as records of twelve fields.
#pragma once

#include "documents/linetools/FSELPRODLogic.h"
#include "platform/db/Database.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace ordivo::common { class clsGestNDec; }
namespace ordivo::ui { class CellDelegate; }

namespace ordivo::documents {

class FSELPROD : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive and the user's scratch database unless they are given.
    FSELPROD(db::Database* main = nullptr, db::Database* scratch = nullptr,
             QWidget* parent = nullptr);
    ~FSELPROD() override;
    static FSELPROD& instance();

    // Modal: stores the context, shows the window and returns the chosen products (element 0
    // and every element that is no row are empty).
    picker::Risultato RichiestaArticoli(const picker::PickerContext& context);

    void CaricaListini();
    void ApriSelListini(bool Op);
    void CaricaProdotti(const QString& Testo = {});
    void AzzeraQuantita();
    void ImpostaYSplit(int y);
    static int ConvertiPuntoInVirgola(int key);

protected:
    void reject() override;  // Esc and the close box: no result
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Database& mainDb();
    db::Database& scratchDb();
    void apertura();
    void mostraListino();
    void conferma();
    void annulla();
    void sceltaRapida();
    void onHeader(int column);
    bool scriviCella(int row, int column, const QVariant& value);
    void schedaProdotto();
    void mostraImmagine();
    void onGiaOrdinati();
    void onStagione();
    void onModificaLista();
    void suggerimento(Qt::MouseButton button);
    void Ricerca(bool ancora);
    void mostraTipoConf();
    void impostaFormati();
    QString campo(const char* name) const;
    QString datiIni() const;
    class Model;

    db::Database* m_main = nullptr;
    db::Database* m_scratch = nullptr;
    db::Database m_ownScratch;
    picker::PickerContext m_context;
    picker::ProductFilters m_filters;
    picker::CodiciScelti m_codici;
    picker::Risultato m_risultato = picker::risultatoVuoto();
    std::optional<picker::ArchivioAttaccato> m_archivio;  // while the window is open
    db::Recordset m_listini;
    db::Recordset m_prodotti;
    QString m_listinoCorrente;
    bool m_closingByCode = false;

    QStackedWidget* m_area = nullptr;
    QTableView* DbgProd = nullptr;
    QTableView* DbGList = nullptr;
    Model* m_model = nullptr;
    ui::CellDelegate* m_celle = nullptr;  // the grid's cell editors
    db::RecordsetModel* m_listModel = nullptr;
    std::array<QLabel*, 5> LList{};
    std::array<QLabel*, 9> LAssList{};
    QCheckBox* ChkList = nullptr;
    QCheckBox* ChkGiac = nullptr;
    QCheckBox* ChkOrd = nullptr;
    QCheckBox* ChkStag = nullptr;
    QCheckBox* ChkListProd = nullptr;
    QCheckBox* ChkImmagini = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QSplitter* LSplit = nullptr;
    QPushButton* PulsMenu = nullptr;
    std::array<QPushButton*, 2> Puls{};
    QTimer* Tm = nullptr;
    QComboBox* CmbRic = nullptr;
    std::array<QPushButton*, 2> PulsRic{};
    QComboBox* Tipoconf = nullptr;
    QString m_ultimaRicerca;
    QStringList m_formati;  // number format of each grid column
    QPointer<common::clsGestNDec> m_gestNDec;
};

}  // namespace ordivo::documents
