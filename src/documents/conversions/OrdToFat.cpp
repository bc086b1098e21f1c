// "Fatturazione da ordini": step 1 picks orders, step 2 reviews their open rows in the user's
// TMPORDFAT; confirmed lines go to the invoice form's staged rows.
#include "documents/conversions/OrdToFat.h"

#include "documents/conversions/OrderChooser.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::documents {
namespace {

// The review grid: caption, field, format, locked.
QList<ui::GridColumn> colonneRevisione()
{
    // Counted from 0, VARIANTE is column 4, DISEGNO 5 and QTDAF 6. apri and onOk reach them by
    // these positions, so inserting or moving a column before them means changing the indexes
    // there too.
    return {{"Numero Ordine", "NUMORD", {}, true},
            {"Data Ordine", "DATA", {}, true},
            {"Codice Prodotto", "CODPRO", {}, true},
            {"Descrizione", "DESCR", {}, true},
            {"Variante", "VARIANTE"},
            {"Disegno", "DISEGNO"},
            {"Q.tà da fatturare", "QTDAF"},
            {"Q.tà ordinate", "QTA", {}, true},
            {"Q.tà omaggio", "QTO", {}, true},
            {"Q.tà già fatturata", "QTC", {}, true},
            {"Omaggio in fattura", "QTOF"},
            {"Prezzo", "PREZZO_VAL", "General Number", true},
            {"Prezzo riferito a n° pezzi", "PRERIF"}};
}

}  // namespace

OrdToFat& OrdToFat::instance() { return ui::SharedInstance<OrdToFat>::get(); }

OrdToFat::OrdToFat(db::Database* main, db::Database* scratch, QWidget* parent)
    : QDialog(parent), m_main(main), m_scratchArg(scratch)
{
    setObjectName(QStringLiteral("OrdToFat"));
    setWindowTitle(QStringLiteral("Fatturazione da ordini"));
    resize(900, 520);
    // The chooser is built on m_ordini, so the list fills when apri gives that source a recordset.
    // Its three widgets are kept as members because impostaPasso shows and hides them together.
    const OrderChooser scelta = makeOrderChooser(this, m_ordini);
    DBGrid1 = scelta.grid;
    Label2 = scelta.label;
    Frame1 = scelta.frame;
    DBGrid2 = new ui::BoundGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setAllowAddNew(false);
    DBGrid2->setAllowDelete(false);
    DBGrid2->setDataSource(&m_tmp);
    // An empty reason accepts the edit. Otherwise the reason is shown and the update cancelled, so
    // a refused value does not reach the TMPORDFAT row that is later invoiced.
    DBGrid2->hooks().beforeColUpdate = [](ui::CellUpdate& u) {
        const QString motivo = ControllaCellaRevisione(u.column, u.newValue.toString());
        if (motivo.isEmpty()) return;
        ui::prompter().msgBox(motivo, ui::vbInformation);
        u.cancel = true;
    };
    PanelElab = new QLabel(QStringLiteral("Elaborazione in corso... attendere"), this);
    PanelElab->setObjectName(QStringLiteral("PanelElab"));
    btOk = new QPushButton(QStringLiteral("Ok "), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btAnnulla->setObjectName(QStringLiteral("btAnnulla"));
    connect(btOk, &QPushButton::clicked, this, [this] { onOk(); });
    // Cancelling works the same in both steps: m_esito is still false at that point, so apri
    // answers false and no invoice row has been added.
    connect(btAnnulla, &QPushButton::clicked, this, &QDialog::reject);

    auto* basso = new QHBoxLayout;
    basso->addWidget(Label2, 1);
    basso->addWidget(Frame1);
    basso->addWidget(btOk);
    basso->addWidget(btAnnulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(DBGrid2, 1);
    layout->addWidget(PanelElab);
    layout->addLayout(basso);
}

db::Database& OrdToFat::archivio() { return m_main ? *m_main : common::DbPrincipale; }

db::Database& OrdToFat::stampe()
{
    if (m_scratchArg) return *m_scratchArg;
    if (!m_scratch.isOpen()) m_scratch = db::Database::open(schema::scratchPath());
    return m_scratch;
}

// Runs the shared dialog for one invoice. FatturaAperta is filled by position, not by name, so the
// order of the values matters: the document key comes before the agency code, which is taken from
// the program state and not from the caller.
bool OrdToFat::Apri(db::Recordset& pRsDett, const QString& pcodcli, const QString& pNumFat,
                    const QDateTime& pDataFat, const QString& pCodDit, const QString& pValuta,
                    qint16 pRigaBase, qint32 pIdDoc)
{
    return instance().apri(pRsDett,
                           {pcodcli, pNumFat, pDataFat, pCodDit, pValuta, pIdDoc,
                            common::CodAgenziaCorrente},
                           pRigaBase);
}

// Clears what the previous use of the shared dialog left behind, loads the orders for this invoice
// and blocks in exec until the user is done. The answer comes from m_esito, which confermaRighe
// alone sets to true, so the dialog's own result code is not needed. righe is borrowed: its
// pointer is held only while the dialog runs and must stay valid until then.
bool OrdToFat::apri(db::Recordset& righe, const FatturaAperta& fattura, int rigaBase)
{
    m_righe = &righe;
    m_fattura = fattura;
    m_rigaBase = rigaBase;
    m_esito = false;
    m_scelti.clear();
    const bool disVar = settings::ParametriIni.DisVar;
    QList<ui::GridColumn> colonne = colonneRevisione();
    // Positions 4 and 5 are VARIANTE and DISEGNO. The setting is read at each opening, before the
    // columns reach the grid.
    colonne[4].visible = colonne[5].visible = disVar;
    DBGrid2->setColumns(colonne);
    m_tmp.setRecordset({});
    DBGrid1->clearSelBookmarks();
    m_ordini.setRecordset(ApriOrdiniDaFatturare(archivio(), fattura));
    impostaPasso(1);
    common::CentraForm(*this);
    exec();
    // Both sources are emptied on the way out, so the reused dialog does not keep showing this
    // client's orders or hold TMPORDFAT open between calls.
    m_ordini.setRecordset({});
    m_tmp.setRecordset({});
    m_righe = nullptr;
    return m_esito;
}

// Both grids share one layout, and a step is just a choice of which widgets are visible. It also
// hides the progress label, which is how the label shown by onOk disappears once the rows are
// loaded.
void OrdToFat::impostaPasso(int passo)
{
    m_passo = passo;
    DBGrid1->setVisible(passo == 1);
    Label2->setVisible(passo == 1);
    Frame1->setVisible(passo == 1);
    DBGrid2->setVisible(passo == 2);
    PanelElab->hide();
    btOk->setText(passo == 1 ? QStringLiteral("Ok ") : QStringLiteral("Aggiungi in fattura"));
}

void OrdToFat::onOk()
{
    // One button serves both steps: in step 2 it confirms the rows, in step 1 it goes on to load
    // them.
    if (m_passo == 2) return confermaRighe();
    // The picks are kept in a member because they are needed twice: here to load the rows, and in
    // confermaRighe when the rows are added to the invoice.
    m_scelti = pickedOrders(*DBGrid1, m_ordini);
    if (m_scelti.isEmpty()) {
        ui::prompter().msgBox(kNessunOrdine, ui::vbOKOnly);
        return;
    }
    DBGrid1->hide();
    PanelElab->show();
    {
        // The block limits the cursor's life to the slow part, loading the rows and opening them
        // for the grid.
        ui::WaitCursor attesa;
        CaricaRigheDaFatturare(archivio(), stampe(), m_fattura.codCli, m_scelti);
        m_tmp.setRecordset(stampe().openRecordset("TMPORDFAT", db::RecordsetType::Dynaset));
    }
    impostaPasso(2);
    // Editing starts at the first unlocked column on view: VARIANTE (4) when DisVar shows it,
    // otherwise QTDAF (6).
    const int colonna = settings::ParametriIni.DisVar ? 4 : 6;
    DBGrid2->setFocus();
    // Orders with nothing to load leave the grid empty, and then there is no cell to select.
    if (DBGrid2->model()->rowCount() > 0)
        DBGrid2->setCurrentIndex(DBGrid2->model()->index(0, colonna));
}

// Any answer but yes returns with the dialog still in step 2 and the edits in place, so the user
// can go on correcting.
void OrdToFat::confermaRighe()
{
    if (ui::prompter().msgBox(QStringLiteral("Conferma aggiunta dei prodotti sopra indicati in "
                                             "fattura"),
                              ui::vbYesNo + ui::vbQuestion, QStringLiteral("Conferma")) !=
        ui::vbYes)
        return;
    m_tmp.setRecordset({});  // the lines are read afresh, as edited
    AggiungiRigheInFattura(archivio(), stampe(), m_fattura, m_rigaBase, m_scelti);
    m_esito = true;
    // The caller's recordset was opened before the rows were added, so it is read again to include
    // them. This comes after the write; a requery before it would miss the new rows.
    if (m_righe && m_righe->isOpen()) m_righe->requery();
    accept();
}

}  // namespace ordivo::documents
