// "Fatturazione da ordini" for an invoice entered by totals: the picked orders are settled.
#pragma once

#include "documents/conversions/OrdToFatLogic.h"

#include "documents/conversions/ConversionWindows.h"
#include "documents/linetools/DocumentDatabases.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"

#include <QDateTime>
#include <QDialog>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::documents {

class OrdToFatT : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive and the user's scratch database unless others are given.
    explicit OrdToFatT(db::Database* main = nullptr, db::Database* scratch = nullptr,
                       QWidget* parent = nullptr);
    static OrdToFatT& instance();

    // Modal; true when the picked orders were settled by the invoice.
    static bool Apri(const QString& pcodcli, const QString& pNumFat, const QDateTime& pDataFat,
                     const QString& pCodDit, const QString& pValuta, qint32 pIdDoc);

private:
    bool apri(const FatturaAperta& fattura);
    void onOk();
    db::Database& archivio() { return m_basi.archivio(); }
    db::Database& stampe() { return m_basi.stampe(); }

    DocumentDatabases m_basi;
    db::DataSource m_ordini;  // Data1
    ui::BoundGrid* DBGrid1 = nullptr;
    FatturaAperta m_fattura;
    bool m_esito = false;
};

}  // namespace ordivo::documents
