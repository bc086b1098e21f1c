// "Generazione fattura da ordine": the rows of one order and the quantities to invoice, chosen
// by the user.
#pragma once

#include "documents/conversions/ConversionWindows.h"
#include "documents/linetools/DocumentDatabases.h"

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"

#include <QDialog>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::documents {

class OrdToFat2 : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive and the user's scratch database unless others are given.
    explicit OrdToFat2(db::Database* main = nullptr, db::Database* scratch = nullptr,
                       QWidget* parent = nullptr);
    static OrdToFat2& instance();

    // For an invoice whose header pRsTestFat stands on: the user chooses among the order rows
    // pRsDettOrd (staged in the scratch database, requeried here); true when the chosen rows
    // were written with the order rows' marks, all in one transaction; false writes nothing.
    static bool Genera(db::Recordset& pRsTestFat, db::Recordset& pRsDettOrd);

    // Only the choice, before anything is written: true when confirmed, the chosen lines then
    // stand in the user's TMPORDFAT for ScriviRigheScelte.
    static bool Scegli(db::Recordset& pRsDettOrd);

private:
    bool scegli(db::Recordset& righeOrdine);
    void onOk();
    db::Database& archivio() { return m_basi.archivio(); }
    db::Database& stampe() { return m_basi.stampe(); }

    DocumentDatabases m_basi;
    db::DataSource m_tmp;  // DataTmp
    ui::BoundGrid* DBGrid2 = nullptr;
    bool m_esito = false;
};

}  // namespace ordivo::documents
