// "Fatturazione da ordini" for an invoice entered by totals: no review, the picked orders'
// open rows count as wholly invoiced by it.
#include "documents/conversions/OrdToFatT.h"

#include "documents/conversions/OrderChooser.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::documents {

// Lets the user pick open orders in a modal list and settles them against an invoice that has no
// rows of its own. Apri packs the invoice's data and hands it to apri on the shared window, which
// loads the client's orders, runs the dialog and returns m_esito. onOk does the work while the
// dialog is still open: it stages the open rows of the picked orders in TMPORDFAT, then settles
// from those lines. As the window is reused, the invoice, the result and the selection must be set
// anew at each opening.
OrdToFatT& OrdToFatT::instance() { return ui::SharedInstance<OrdToFatT>::get(); }

OrdToFatT::OrdToFatT(db::Database* main, db::Database* scratch, QWidget* parent)
    : QDialog(parent), m_main(main), m_scratchArg(scratch)
{
    setObjectName(QStringLiteral("OrdToFatT"));
    setWindowTitle(QStringLiteral("Fatturazione da ordini"));
    resize(760, 420);
    const OrderChooser scelta = makeOrderChooser(this, m_ordini);
    DBGrid1 = scelta.grid;
    auto* ok = new QPushButton(QStringLiteral("Ok "), this);
    ok->setObjectName(QStringLiteral("btOk"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("btAnnulla"));
    // Ok goes through onOk rather than straight to accept, because an empty selection must leave
    // the window open.
    connect(ok, &QPushButton::clicked, this, [this] { onOk(); });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    auto* basso = new QHBoxLayout;
    basso->addWidget(scelta.label, 1);
    basso->addWidget(scelta.frame);
    basso->addWidget(ok);
    basso->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(basso);
}

db::Database& OrdToFatT::archivio() { return m_main ? *m_main : common::DbPrincipale; }

db::Database& OrdToFatT::stampe()
{
    if (m_scratchArg) return *m_scratchArg;
    if (!m_scratch.isOpen()) m_scratch = db::Database::open(schema::scratchPath());
    return m_scratch;
}

bool OrdToFatT::Apri(const QString& pcodcli, const QString& pNumFat, const QDateTime& pDataFat,
                     const QString& pCodDit, const QString& pValuta, qint32 pIdDoc)
{
    // The values fill FatturaAperta by position, so they must follow the order of its fields; two
    // swapped strings would still compile.
    return instance().apri({pcodcli, pNumFat, pDataFat, pCodDit, pValuta, pIdDoc,
                            common::CodAgenziaCorrente});
}

bool OrdToFatT::apri(const FatturaAperta& fattura)
{
    m_fattura = fattura;
    // Cancelling never touches the result, so a true left by an earlier call would be returned
    // again without this reset.
    m_esito = false;
    DBGrid1->clearSelBookmarks();
    m_ordini.setRecordset(ApriOrdiniDaFatturare(archivio(), fattura));
    common::CentraForm(*this);
    exec();
    // Lets go of the order list once the dialog has closed, since the window itself lives on.
    m_ordini.setRecordset({});
    return m_esito;
}

void OrdToFatT::onOk()
{
    const QList<OrdineScelto> scelti = pickedOrders(*DBGrid1, m_ordini);
    if (scelti.isEmpty()) {
        ui::prompter().msgBox(kNessunOrdine, ui::vbOKOnly);
        return;
    }
    {
        ui::WaitCursor attesa;
        // The order of these two calls matters: the settlement reads its lines back from the
        // TMPORDFAT filled here. It ignores the proposed quantities and sets LIB2 to QTA plus
        // QOMAG, so 10 paid and 2 free become 12.
        CaricaRigheDaFatturare(archivio(), stampe(), m_fattura.codCli, scelti);
        SaldaOrdiniSelezionati(archivio(), stampe(), m_fattura, scelti);
    }
    // Set only after both calls have returned, so an exception from either leaves the result
    // false.
    m_esito = true;
    accept();
}

}  // namespace ordivo::documents
