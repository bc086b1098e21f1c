// The invoice window's row grid: each typed cell checked before it is stored and the recount
// after it, the packaging chooser, the manual-amount lock, the mouse over the grid, sorting,
// renumbering, deletion and the price formats.
#include "documents/invoices/FDettFat.h"

#include "documents/invoices/FDettFatCondizioni.h"
#include "documents/invoices/FDettFatLogicRighe.h"
#include "documents/invoices/FDettFatOpzioni.h"
#include "documents/invoices/FDettFatRighe.h"
#include "documents/invoices/FDettFatTestata.h"
#include "documents/linetools/GrigliaRighe.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/InvoiceHeaderView.h"
#include "documents/linetools/InvoiceNumbering.h"
#include "documents/linetools/RowGridLogic.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/FConvertitore.h"
#include "common/FLGrid.h"
#include "common/LeggiValoreNumerico.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace ordivo::documents {

namespace {

// Guards and follows what the user does in the row grid. A typed cell passes controllaCella before
// it is stored and dopoAggiornamentoCella after it, which starts the recount for the columns that
// call for one. The rows are shared through m_dataD, so a recount, reload or deletion can move the
// cursor that the grid shows. Mouse clicks lead to the currency converter, the weight panel or the
// renumbering menu. Null database values are read as empty text.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

void FDettFat::collegaGriglia() {
    ui::BoundGrid* grid = m_righe->DBGrid1;
    collegaCelle(*grid, {[this](ui::CellUpdate& u) { controllaCella(u); },
                         [this](int column) { dopoAggiornamentoCella(column); },
                         [this](QMouseEvent* e) { onMouseGriglia(e); }});
    ui::GridHooks& h = grid->hooks();
    h.headClick = [this](int c) {
        // The new sort is worked out from the present one and the clicked column, then the rows
        // are reloaded to take it.
        m_ordinamento = ordinamentoDopoClick(m_ordinamento, c);
        RicaricaRighe();
    };
    h.rowColChange = [this](int, int) { apriTipoconf(); };
    connect(&m_dataD, &db::DataSource::positionChanged, this, [this] { mostraRigaCorrente(); });
    connect(m_righe->Cancella, &QPushButton::clicked, this, [this] { onCancella(); });
    connect(m_righe->PulsMenu, &QPushButton::clicked, this, [this] {
        QString vista;
        common::FLGrid::Apri(
            m_righe->DBGrid1, "LC_InsFatture",
            colonneFisse(settings::ParametriIni.SettoreTessile, settings::ParametriIni.DisVar),
            vista);
    });
    connect(m_opz->ChkImmManuale, &QCheckBox::toggled, this, [this] { bloccaImportoManuale(); });
    MnRiconteggiaRighe = new QMenu(this);
    MnRiconteggiaRighe->setObjectName("MnRiconteggiaRighe");
    QAction* reimposta = MnRiconteggiaRighe->addAction("Reimposta numeri riga");
    reimposta->setObjectName("MnReimposta");
    connect(reimposta, &QAction::triggered, this, [this] { onReimpostaNumeriRiga(); });
}

// Gathers what the check needs from the window and passes the window's own actions as callbacks,
// so the check can complete a product or update the client's history without knowing the window.
void FDettFat::controllaCella(ui::CellUpdate& u) {
    if (u.row < 0 || !m_dataD.isOpen()) return;
    ContestoCellaFattura x;
    x.notaCredito = m_testata->CmbTipoDoc->currentIndex() == NotaCredito;
    x.completa = [this](const QString& codice) {
        // A multi-firm invoice passes no firm, because the one current in the list does not speak
        // for every row.
        const QString ditta = m_modi.FatturaMultiDitta || !onRow(m_lists.ditte)
                                  ? QString() : testo(m_lists.ditte.value("COD"));
        const QString listino = onRow(m_listini) ? testo(m_listini.value("ID_INTERNO"))
                                                 : QString();
        return CompletaInsProdotto(codice, ditta, listino);
    };
    x.aggiornaStorico = [this] { AggiornaStoricoCliente(); };
    applicaControllo(u, [&](CellaRiga& cella) {
        return ControllaCellaFattura(cella, m_dataD.recordset(), x, ui::prompter());
    });
}

void FDettFat::dopoAggiornamentoCella(int column) {
    db::Recordset& rows = m_dataD.recordset();
    // The packaging chooser recounts too.
    if (column == 1 || column == colonnaFattura::Tipoconf || (column >= 8 && column <= 31)) {
        // The row number is read before the recount, which may leave the cursor elsewhere;
        // tornaSuRiga then looks the row up by it. An edit in column 10 takes this path, while one
        // in column 0 only refreshes the rows, and only if the product code is filled.
        const QVariant riga = onRow(rows) ? rows.value("RIGA") : QVariant();
        AggiornaTotali();
        tornaSuRiga(riga, column);
        return;
    }
    if (column == 0 && onRow(rows) && !testo(rows.value("CODPRO")).isEmpty()) m_dataD.refresh();
}

// The cursor goes back to the first row with the remembered number, in the same column.
void FDettFat::tornaSuRiga(const QVariant& riga, int column) {
    documents::tornaSuRiga(m_dataD, *m_righe->DBGrid1, riga, column);
}

// The packaging cell opens its chooser as soon as it becomes current.
void FDettFat::apriTipoconf() {
    ui::BoundGrid* grid = m_righe->DBGrid1;
    const QModelIndex cell = grid->currentIndex();
    // Without a current row, or in a grid closed to changes, the cell is left as it is.
    if (cell.column() == colonnaFattura::Tipoconf && onRow(m_dataD.recordset()) &&
        grid->row() >= 0 && grid->allowUpdate())
        grid->edit(cell);
}

void FDettFat::mostraRigaCorrente() {
    const db::Recordset& rows = m_dataD.recordset();
    if (!onRow(rows)) return;
    // A Null MODMANUALE reads as false and hides the label.
    m_righe->LModManuale->setVisible(rows.value("MODMANUALE").toBool());
}

// The amount column takes typed amounts only while the header allows them.
void FDettFat::bloccaImportoManuale() {
    ui::BoundGrid* grid = m_righe->DBGrid1;
    // This is a copy of the column's settings; the change reaches the grid only when setColumn
    // hands it back.
    ui::GridColumn c = grid->columns().at(colonnaFattura::Importo);
    c.locked = !m_opz->ChkImmManuale->isChecked();
    grid->setColumn(colonnaFattura::Importo, c);
}

void FDettFat::onMouseGriglia(QMouseEvent* e) {
    ui::BoundGrid* grid = m_righe->DBGrid1;
    if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier)) {
        const QModelIndex cell = grid->currentIndex();
        // An invalid cell gives an empty text, which fails the numeric test below, so the
        // converter stays closed.
        const QString importo = cell.isValid() ? cell.data().toString() : QString();
        if (vb::IsNumeric(vb::Variant(importo)))
            common::FConvertitore::instance().Apri(importo, m_st.ValutaDocumento);
        return;
    }
    if (e->button() != Qt::RightButton || !onRow(m_dataD.recordset())) return;
    // Position counted from the top visible row: with row 5 on top, a click on row 7 gives 2 and
    // opens the weight panel, while a click on row 5 gives 0 and offers the renumbering.
    const int visibile = grid->rowAt(static_cast<int>(e->position().y())) -
                         grid->rowAt(0);
    // Below the first visible row the weight panel opens; the first row, the headers and the
    // empty area offer the renumbering.
    if (grid->rowAt(static_cast<int>(e->position().y())) < 0 || visibile < 1)
        MnRiconteggiaRighe->popup(e->globalPosition().toPoint());
    else
        MostraPannelloPeso();
}

void FDettFat::onCancella() {
    db::Recordset& rows = m_dataD.recordset();
    if (!onRow(rows)) return;
    if (ui::prompter().msgBox("Conferma cancellazione prodotto", ui::vbInformation + ui::vbOKCancel,
                              "Attenzione") == ui::vbCancel)
        return;
    cancellaRigaCorrente(rows);
    // The rows are refreshed before the recount, so that it does not start from a cursor still
    // standing on the deleted row.
    m_dataD.refresh();
    AggiornaTotali();
}

void FDettFat::onReimpostaNumeriRiga() {
    if (ui::prompter().msgBox("Reimpostare i numeri di riga ?", ui::vbInformation + ui::vbYesNo,
                              QString()) == ui::vbNo)
        return;
    // The numbering walks through a clone, which has its own cursor, so the grid's current row
    // does not travel along. The reload then shows the new numbers.
    db::Recordset rows = m_dataD.recordset().clone();
    reimpostaNumeriRiga(rows);
    RicaricaRighe();
}

// Price decimals depend on both the price list and the document's currency, so this has to run
// again when the currency changes. One format serves grid columns 10 to 12 and the commission
// boxes; without a current list the formats stay as they are.
void FDettFat::ImpostaFormatoPrezzi() {
    if (!onRow(m_listini)) return;
    const QString formato =
        formatoPrezzi(common::RicavaDecimaliListino(archivio(), testo(m_listini.value("ID_INTERNO"))),
                      common::RicavaDecimaliValuta(archivio(), m_st.ValutaDocumento));
    applicaFormatoPrezzi(*m_righe->DBGrid1, {10, 11, 12}, m_cond->TxtProvv, formato);
}

}  // namespace ordivo::documents
