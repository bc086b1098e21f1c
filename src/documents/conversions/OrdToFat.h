// "Fatturazione da ordini": the client's open orders, then their rows to review, appended to
// the invoice being edited.
#pragma once

#include "documents/conversions/OrdToFatLogic.h"

#include "documents/conversions/ConversionWindows.h"
#include "documents/linetools/DocumentDatabases.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDateTime>
#include <QDialog>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::documents {

class OrdToFat : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive and the user's scratch database unless others are given.
    explicit OrdToFat(db::Database* main = nullptr, db::Database* scratch = nullptr,
                      QWidget* parent = nullptr);
    static OrdToFat& instance();

    // Modal; true when reviewed rows were appended to the invoice's rows pRsDett, staged in
    // the scratch database (requeried here) and the orders marked.
    static bool Apri(db::Recordset& pRsDett, const QString& pcodcli, const QString& pNumFat,
                     const QDateTime& pDataFat, const QString& pCodDit, const QString& pValuta,
                     qint16 pRigaBase, qint32 pIdDoc);

private:
    bool apri(db::Recordset& righe, const FatturaAperta& fattura, int rigaBase);
    void impostaPasso(int passo);
    void onOk();
    void onSelezionaTutti();
    void onSelezionaNessuno();
    void confermaRighe();
    db::Database& archivio() { return m_basi.archivio(); }
    db::Database& stampe() { return m_basi.stampe(); }

    DocumentDatabases m_basi;
    db::DataSource m_ordini;  // Data1
    db::DataSource m_tmp;     // DataTmp
    ui::BoundGrid* DBGrid1 = nullptr;
    ui::BoundGrid* DBGrid2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* PanelElab = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btAnnulla = nullptr;
    FatturaAperta m_fattura;
    QList<OrdineScelto> m_scelti;
    db::Recordset* m_righe = nullptr;
    int m_rigaBase = 1;
    int m_passo = 1;
    bool m_esito = false;
};

}  // namespace ordivo::documents
