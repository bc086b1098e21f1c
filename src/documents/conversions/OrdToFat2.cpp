// "Generazione fattura da ordine": the user's TMPORDFAT lines, edited in the grid; the invoice
// rows are written only after the confirmation.
#include "documents/conversions/OrdToFat2.h"

#include "documents/conversions/OrdToFat2Logic.h"
#include "documents/conversions/StagedRows.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::documents {
namespace {

// "Articolo" and "Prezzo riferito a n° pz" are shown locked: the invoice row takes both from
// the order row, so an edit there would be lost.
QList<ui::GridColumn> colonne()
{
    // scegli hides columns by position, counted from 0: COD_AGENTE is 1, VARIANTE 3 and DISEGNO 4.
    // A column inserted before them shifts those indexes.
    return {{"Codice  Prodotto", "CODPRO"},
            {"Articolo", "COD_AGENTE", {}, true},
            {"Descrizione", "DESCR", {}, true},
            {"Variante", "VARIANTE"},
            {"Disegno", "DISEGNO"},
            {"Q.tà da fatturare", "QTDAF"},
            {"Q.tà ordinate", "QTA", {}, true},
            {"Q.tà Omaggio", "QTO", {}, true},
            {"Q.tà già fatturate", "QTC", {}, true},
            {"Omaggio in fattura", "QTOF"},
            {"Prezzo", "PREZZO_VAL", "General Number", true},
            {"Prezzo riferito a n° pz", "PRERIF", {}, true}};
}

}  // namespace

OrdToFat2& OrdToFat2::instance() { return ui::SharedInstance<OrdToFat2>::get(); }

OrdToFat2::OrdToFat2(db::Database* main, db::Database* scratch, QWidget* parent)
    : QDialog(parent), m_main(main), m_scratchArg(scratch)
{
    setObjectName(QStringLiteral("OrdToFat2"));
    setWindowTitle(QStringLiteral("Generazione fattura da ordine"));
    resize(900, 480);
    DBGrid2 = new ui::BoundGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setAllowAddNew(false);
    DBGrid2->setAllowDelete(false);
    DBGrid2->setDataSource(&m_tmp);
    // The check runs before the cell is stored. A non-empty reason is shown and cancels the
    // update, so TMPORDFAT keeps the earlier value.
    DBGrid2->hooks().beforeColUpdate = [](ui::CellUpdate& u) {
        const QString motivo = ControllaCellaScelta(u.column, u.newValue.toString());
        if (motivo.isEmpty()) return;
        ui::prompter().msgBox(motivo, ui::vbInformation);
        u.cancel = true;
    };
    auto* etichetta = new QLabel(
        QStringLiteral("Indicare nella colonna \"Q.tà da fatt.\"  le quantità che si desidera "
                       "vengano fatturate. L'eventuale residuò rimarrà a disposizione per la "
                       "prossima fatturazione."),
        this);
    etichetta->setObjectName(QStringLiteral("Label1"));
    etichetta->setWordWrap(true);
    auto* ok = new QPushButton(QStringLiteral("Ok "), this);
    ok->setObjectName(QStringLiteral("btOk"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("btAnnulla"));
    connect(ok, &QPushButton::clicked, this, [this] { onOk(); });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    auto* basso = new QHBoxLayout;
    basso->addWidget(etichetta, 1);
    basso->addWidget(ok);
    basso->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(basso);
}

// A database given to the constructor wins; otherwise the program's main archive is used.
db::Database& OrdToFat2::archivio() { return m_main ? *m_main : common::DbPrincipale; }

// Without a database from the constructor, the scratch one is opened at first use and then kept in
// m_scratch, so later calls share the same connection.
db::Database& OrdToFat2::stampe()
{
    if (m_scratchArg) return *m_scratchArg;
    if (!m_scratch.isOpen()) m_scratch = db::Database::open(schema::scratchPath());
    return m_scratch;
}

// Only lets the user choose: the lines stay in TMPORDFAT and writing them is left to the caller.
// Genera is the variant that also writes the invoice rows.
bool OrdToFat2::Scegli(db::Recordset& pRsDettOrd) { return instance().scegli(pRsDettOrd); }

// Chooses and writes in one call. pRsTestFat must stand on an invoice header that already has its
// ID_KEY, since the new rows take key, number and date from it. On cancel it returns before
// anything in the main archive is touched.
bool OrdToFat2::Genera(db::Recordset& pRsTestFat, db::Recordset& pRsDettOrd)
{
    OrdToFat2& finestra = instance();
    if (!finestra.scegli(pRsDettOrd)) return false;
    db::Database& main = finestra.archivio();
    const QString righeOrdine = stagedTable(finestra.stampe(), "DETT_ORD");
    // The order rows are staged in the scratch database, so they are attached to the main
    // connection before the write that names them in righeOrdine.
    attachStaged(main, righeOrdine);
    {
        // The dialog has already closed here, so the transaction does not stay open while the user
        // thinks. The block ends it before the caller's rows are read again.
        db::Transaction tx(main);
        ScriviRigheScelte(main, finestra.stampe(), righeOrdine,
                          {pRsTestFat.value("ID_KEY").toInt(),
                           pRsTestFat.value("NUMFAT").toString(),
                           pRsTestFat.value("DATA").toDateTime(), common::CodAgenziaCorrente});
        tx.commit();
    }
    // Writing the rows also changes the order rows, so the caller's recordset is refreshed after
    // the commit.
    pRsDettOrd.requery();
    return true;
}

// Fills TMPORDFAT from the order's rows and shows it modally; true means the user confirmed. The
// edits live in that table, not in the dialog, and that is where ScriviRigheScelte finds them
// afterwards.
bool OrdToFat2::scegli(db::Recordset& righeOrdine)
{
    m_esito = false;
    QList<ui::GridColumn> c = colonne();
    c[1].visible = settings::ParametriIni.SettoreTessile;
    c[3].visible = c[4].visible = settings::ParametriIni.DisVar;
    DBGrid2->setColumns(c);
    // The grid lets go of the previous lines before TMPORDFAT is refilled, and gets a new
    // recordset only once the table is complete.
    m_tmp.setRecordset({});
    CaricaRigheOrdine(stampe(), righeOrdine);
    m_tmp.setRecordset(stampe().openRecordset("TMPORDFAT", db::RecordsetType::Dynaset));
    common::CentraForm(*this);
    exec();
    m_tmp.setRecordset({});
    return m_esito;
}

// Only records the consent and closes; no invoice row is written here. Any answer but yes leaves
// the dialog open with its edits.
void OrdToFat2::onOk()
{
    if (ui::prompter().msgBox(QStringLiteral("Conferma aggiunta dei prodotti sopra indicati in "
                                             "fattura"),
                              ui::vbYesNo + ui::vbQuestion, QStringLiteral("Conferma")) !=
        ui::vbYes)
        return;
    m_esito = true;
    accept();
}

}  // namespace ordivo::documents
