// The order window's rows as the user edits them: each typed cell checked before it is stored,
// the recount after it, the mouse buttons over the grid and the deletion of a row.
#include "documents/orders/FDettOrd.h"

#include "documents/linetools/GrigliaRighe.h"

#include "documents/orders/FDettOrdCondizioni.h"
#include "documents/linetools/RowProductCode.h"
#include "documents/orders/FDettOrdOpzioni.h"
#include "documents/orders/FDettOrdRighe.h"
#include "documents/orders/FDettOrdTestata.h"
#include "documents/linetools/UltimoPrezzoFrame.h"

#include "common/ControlloPromozioni.h"
#include "common/FConvertitore.h"
#include "common/ProgramState.h"

#include "platform/ui/BoundGrid.h"
#include "platform/ui/GridColumn.h"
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

// The open test comes first, so a closed recordset is never asked for its count or position. An
// empty set, or a cursor before the first or past the last row, gives false.
bool suRiga(const db::Recordset& rs) {
    return rs.isOpen() && rs.recordCount() > 0 && !rs.eof() && !rs.bof();
}

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

void FDettOrd::collegaControlloRighe() {
    // Three hooks cover the life of an edit: controllaCella before the value is stored,
    // dopoAggiornamentoCella once it has been, and onMouseGriglia for the clicks.
    collegaCelle(*m_righe->DBGrid1, {[this](ui::CellUpdate& u) { controllaCella(u); },
                                     [this](int column) { dopoAggiornamentoCella(column); },
                                     [this](QMouseEvent* e) { onMouseGriglia(e); }});
    connect(m_righe->Cancella, &QPushButton::clicked, this, [this] { onCancella(); });
    FUltPrez = new UltimoPrezzoFrame(m_righe);
}

// With no current price list an empty identifier is passed on, together with the company and the
// multi-company flag.
RsListino FDettOrd::rsListino() const {
    const bool suListino = m_listini.isOpen() && !m_listini.eof() && !m_listini.bof();
    return apriRsListino(suListino ? testo(m_listini.value("ID_INTERNO")) : QString(),
                         m_st.CodDitta, m_st.DocMultiDitta);
}

// Collects, at the moment of the edit, all that completing a row from its product may need, so
// later changes to the header controls do not reach a context already built.
ContestoCompletamento FDettOrd::contestoCompletamento() {
    ContestoCompletamento c;
    if (suRiga(m_listini)) c.descrListino = testo(m_listini.value("DESCR"));
    c.multiDitta = m_st.DocMultiDitta;
    c.fattori = m_fattori;
    // The client's own exemption wins; the window state is used only when no client row is
    // current.
    c.eseIva = suRiga(m_lists.clienti) ? m_lists.clienti.value("ESEIVA").toBool()
                                        : m_st.EsenteIva;
    const QDate consegna = QDate::fromString(m_testata->TxtDatConsVis->text(), "dd/MM/yyyy");
    if (consegna.isValid()) c.txtDatCons = consegna.startOfDay();
    c.dataConsTestata = m_doc.value("DATA_CONS");
    c.ultimeCondizioni = m_righe->Check2->isChecked() || m_righe->Check3->isChecked();
    c.cercaUltimoPrezzo = ultimeCondizioni();
    c.scontoFisso = m_righe->ChkScFisso->isChecked();
    c.testoScontoFisso = m_righe->ScFisso->text();
    // Entry 2 of both combos means that the values come from the client and company relation.
    c.condDaRelazione = m_cond->CmbCondEc->currentIndex() == 2;
    c.provvDaRelazione = m_cond->CmbCalc->currentIndex() == 2;
    // The relation is looked up only for a single-company document. The context receives a pointer
    // to the shared list, not a copy, so the list must stay on the found row while the context is
    // in use.
    if (!m_st.DocMultiDitta && seekCliDitt(m_lists.cliDitt, m_st.CodCliente, m_st.CodDitta))
        c.cliDitt = &m_lists.cliDitt;
    return c;
}

void FDettOrd::controllaCella(ui::CellUpdate& u) {
    // This also covers a rows recordset that is not open, which the check further down could not
    // work on.
    if (u.row < 0 || !m_dataD.isOpen()) return;  // the new-row line has no staged row yet
    ContestoCodice codice;
    codice.main = &archivio();
    codice.listino = rsListino();
    codice.completamento = contestoCompletamento();
    codice.notificaCodiceEsistente = notificaCodiceEsistente();
    codice.testata = {testo(m_doc.value("CODCLI")),
                      static_cast<qint16>(m_doc.value("DEST").toInt()),
                      m_doc.value("DATA").toDate()};
    ContestoCella x;
    x.TipoDocumento = m_st.TipoDocumento;
    x.NotificaQtaOrdine = m_notificaQtaOrdine;
    x.main = &archivio();
    x.dataTestata = m_doc.value("DATA").toDateTime();
    // The starting quantity is looked up when the check asks for it, by product and company
    // together, since the same product may appear under different companies.
    x.quantitaIniziale = [this](const QString& codPro, const QString& ditta) {
        return LeggiQuantitaIniziale(m_quantitaIniziali, codPro, ditta);
    };
    // This points to a local object and the lambda below holds references to locals, so the whole
    // check must finish before the method returns.
    x.codice = &codice;
    applicaControllo(u, [&](CellaRiga& cella) {
        return ControllaCella(cella, m_dataD.recordset(), x, ui::prompter());
    });
}

// Follows a stored cell with the recount, the size and colour step, the masking and the
// promotions, then puts the cursor back. The recount refreshes the rows, so each later step works
// on fresh data.
void FDettOrd::dopoAggiornamentoCella(int column) {
    ui::BoundGrid* grid = m_righe->DBGrid1;
    db::Recordset& rows = m_dataD.recordset();
    // Column 2 holds the product, and the two ranges are the other columns that call for a
    // recount: 10, 30 and 34 do, while 9, 31 and 33 do not.
    const bool riconta = column == 2 || (column >= 10 && column <= 30) || column >= 34;
    // The row number is taken before the recount, because the refresh in it can move the cursor;
    // tornaSuRiga needs the number to find the row again.
    const QVariant riga = riconta && suRiga(rows) ? rows.value("RIGA") : QVariant();
    if (riconta) Riconteggia();
    if (column == 2 && m_opz->ChkTaglieColori->isChecked() && suRiga(rows)) {
        taglieColori("I");
        m_dataD.refresh();
    }
    // A completed row brings the product's commissions: an agent's login sees them masked.
    if (column == 2 && common::Login.UtenteLimitato) MascheraProvvigioniAgente();
    if (!m_righe->ChkListProd->isChecked() && common::ControlloPromozioni) {
        // The promotions check gets a clone, so it can move through the rows without handing over
        // the grid's own cursor.
        db::Recordset copia = rows.clone();
        common::ControlloPromozioni(testo(m_doc.value("CODCLI")),
                                    static_cast<qint16>(m_doc.value("DEST").toInt()), copia);
    }
    grid->setFocus();
    grid->refresh();
    if (riconta) tornaSuRiga(riga, column);
    // Column 0 does not trigger the recount and its refresh, so a row that already has a product
    // is refreshed here.
    if (column == 0 && suRiga(rows) && !testo(rows.value("CODPRO")).isEmpty()) m_dataD.refresh();
}

// The cursor goes back to the first row with the remembered number, in the same column.
void FDettOrd::tornaSuRiga(const QVariant& riga, int column) {
    documents::tornaSuRiga(m_dataD, *m_righe->DBGrid1, riga, column);
}

void FDettOrd::onMouseGriglia(QMouseEvent* e) {
    ui::BoundGrid* grid = m_righe->DBGrid1;
    // Ctrl with the left button opens the converter on the current cell's text, or on an empty
    // string with no current cell, using the currency shown on the conditions tab.
    if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier)) {
        const QModelIndex cell = grid->currentIndex();
        common::FConvertitore::instance().Apri(cell.isValid() ? cell.data().toString()
                                                              : QString(),
                                               m_cond->LValuta[0]->text());
        return;
    }
    // A right click needs a current row. Column 0, or a point outside the columns, opens the
    // renumbering menu; column 1 and beyond show the last conditions.
    if (e->button() != Qt::RightButton || !suRiga(m_dataD.recordset())) return;
    // The row number column offers the renumbering, the others the product's last conditions.
    if (grid->columnAt(static_cast<int>(e->position().x())) <= 0)
        MnRiconteggiaRighe->popup(e->globalPosition().toPoint());
    else
        MostraUltimeCondizioni();
}

// Deletes the current row after a confirmation; any answer but OK leaves the rows as they are.
void FDettOrd::onCancella() {
    db::Recordset& rows = m_dataD.recordset();
    if (!suRiga(rows)) return;
    if (ui::prompter().msgBox("Conferma cancellazione prodotto", ui::vbInformation + ui::vbOKCancel,
                              "Attenzione") != ui::vbOK)
        return;
    rows.deleteRecord();
    // The deleted record is no longer a valid position, so the cursor steps back before the
    // recount. After the first row is deleted, it can end up before the start, which suRiga
    // reports as no row.
    rows.movePrevious();
    Riconteggia();
}

// Unit price, cost, margin and excise in the grid, and the bonus and fixed-commission boxes.
void FDettOrd::ImpostaDecimaliPrezzi() {
    // Without a current row the decimals count as 0, and formatoPrezzi receives both figures to
    // settle on one format for grid and boxes.
    const int decListino = suRiga(m_listini) ? m_listini.value("NUMDEC").toInt() : 0;
    const int decValuta = suRiga(m_lists.valute) ? m_lists.valute.value("NDEC").toInt() : 0;
    const QString formato = formatoPrezzi(decListino, decValuta);
    applicaFormatoPrezzi(*m_righe->DBGrid1, {15, 21, 22, 23}, m_cond->TxtProvv, formato);
}

// The availability follows an order only: an offer takes no pieces.
PostingFn FDettOrd::registraAssegnazioni() {
    // For any type but an order the result is an empty function, so the caller has to test it
    // before calling.
    if (m_st.TipoDocumento != kOrdine) return {};
    return [this](db::Database& main) {
        // The date is read when the function runs, not when it is created, and the function uses
        // this window's data, so the window must still exist by then.
        AggiornaAssegnazioni(main, m_locale, m_quantitaIniziali,
                             m_doc.value("DATA").toDateTime());
    };
}

}  // namespace ordivo::documents
