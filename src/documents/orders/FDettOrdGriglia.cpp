// The order window's row grid: sorting by a column, what the current row shows beside it, the
// overlays on the variant and packaging cells and the promotion and renumbering menus.
#include "documents/orders/FDettOrd.h"
#include "documents/orders/FDettOrdUltOrd.h"
#include "documents/orders/UltimeCondizioni.h"

#include "documents/linetools/RowGridLogic.h"
#include "documents/orders/FDettOrdRighe.h"
#include "documents/orders/FDettOrdTestata.h"

#include "documents/orders/FDettOrdCondizioni.h"

#include "common/FConvertitore.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace ordivo::documents {

// Connects the row grid to the window and keeps what surrounds it in step with the current cell
// and row. A cell change moves the two overlays, and a row change refreshes the indicators and, if
// it is showing, the last-conditions panel. Header clicks reload the rows with the column and
// direction held in m_st. The menus act through m_tagPromo, set before the popup, and the event
// filter handles F2, the manual-amount label and the header boxes.
void FDettOrd::collegaGriglia() {
    ui::BoundGrid* grid = m_righe->DBGrid1;
    ui::GridHooks& h = grid->hooks();
    h.headClick = [this](int c) {
        // Clicking the same column again flips the direction, while another column keeps the one
        // in force. With column 3 ascending, a click on 3 gives descending, and a click on 7 then
        // sorts 7 descending too.
        if (c == m_st.ColonnaOrdinamento)
            m_st.VersoOrdinamento = m_st.VersoOrdinamento == "ASC" ? "DESC" : "ASC";
        m_st.ColonnaOrdinamento = c;
        m_dataD.setRecordset(CaricaDettaglio(m_locale, m_st.IdDocumento,
                                             colonneRighe().at(c).field, m_st.VersoOrdinamento));
    };
    h.rowColChange = [this](int, int) { posizionaSovrapposti(); };
    h.buttonClick = [this](int column) {
        // The menu needs a real current row, since the single-article cancellation works on the
        // recordset's current record.
        if (column != 1 || m_dataD.recordset().recordCount() == 0 ||
            m_dataD.recordset().eof() || m_dataD.recordset().bof())
            return;
        // "S" stands for this article only; onAnnullaPromozione treats "T" as all rows and
        // anything else as one.
        m_tagPromo = "S";
        MnPuPromo->popup(QCursor::pos());
    };
    connect(&m_dataD, &db::DataSource::positionChanged, this, [this] {
        mostraRigaCorrente();
        // isHidden looks only at whether the panel itself was hidden, unlike isVisible, which is
        // also false while a parent is not showing.
        if (!m_righe->UltOrd->isHidden()) MostraUltimeCondizioni();
    });
    grid->installEventFilter(this);  // F2: the last conditions
    connect(grid, &QAbstractItemView::clicked, this, [this] {
        m_righe->btSel->hide();
        m_righe->Tipoconf->hide();
    });
    MnPuPromo = new QMenu(this);
    MnPuPromo->setObjectName("MnPuPromo");
    QAction* promo = MnPuPromo->addAction("Annulla promozione");
    promo->setObjectName("MnPromo");
    connect(promo, &QAction::triggered, this, [this] { onAnnullaPromozione(); });
    MnRiconteggiaRighe = new QMenu(this);
    MnRiconteggiaRighe->setObjectName("MnRiconteggiaRighe");
    QAction* reimposta = MnRiconteggiaRighe->addAction("Reimposta numeri riga");
    reimposta->setObjectName("MnReimposta");
    connect(reimposta, &QAction::triggered, this, [this] { onReimpostaNumeriRiga(); });
    // A label has no click signal, so its mouse release is caught in eventFilter.
    m_righe->LModManuale->installEventFilter(this);
}

// Returning true ends the event there, as for the label and F2. The button's loss of focus and the
// line edits' rules only add something, and the event still goes on to the base class and the
// widget.
bool FDettOrd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_righe->LModManuale && event->type() == QEvent::MouseButtonRelease) {
        ui::prompter().msgBox(QString::fromUtf8("Per il prodotto selezionato l'imponibile è "
                                                "stato inserito manualmente"),
                              ui::vbOKOnly, QString());
        return true;
    }
    if (watched == m_righe->DBGrid1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        MostraUltimeCondizioni();
        return true;
    }
    if (watched == m_righe->btSel && event->type() == QEvent::FocusOut) m_righe->btSel->hide();
    if (auto* box = qobject_cast<QLineEdit*>(watched)) campoTestata(box, event);
    return QDialog::eventFilter(watched, event);
}

// The header boxes' focus and mouse rules: a bank box shows its whole text as its tooltip, an
// amount box selects its text, Ctrl + click on an expense opens the converter.
void FDettOrd::campoTestata(QLineEdit* box, QEvent* event) {
    const QString nome = box->objectName();
    if (event->type() == QEvent::FocusIn) {
        // A bank box gets the tooltip and no selection, TxtNGCons is selected whole, and any other
        // line edit has up to its first 99 characters selected.
        if (nome.startsWith("TxtBanca")) box->setToolTip(box->text());
        else if (nome == "TxtNGCons") box->selectAll();
        else box->setSelection(0, 99);
        return;
    }
    // The prefix match is case-sensitive, so only names that begin with a lower-case "txtSpese"
    // reach the converter.
    if (event->type() != QEvent::MouseButtonPress || !nome.startsWith("txtSpese")) return;
    const auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier))
        common::FConvertitore::instance().Apri(box->text(), m_cond->LValuta[0]->text());
}

// Runs on F2 and again on each row change while the panel is showing. It needs a current row, but
// the header may be closed: the destination then falls back to 0 and the date to null.
void FDettOrd::MostraUltimeCondizioni() {
    if (!m_dataD.isOpen()) return;
    const db::Recordset& riga = m_dataD.recordset();
    if (riga.recordCount() == 0 || riga.eof() || riga.bof()) return;
    RichiestaUltimeCondizioni r;
    r.codpro = riga.value("CODPRO").toString();
    r.codcli = m_st.CodCliente;
    r.dest = m_doc.isOpen() ? m_doc.value("DEST").toInt() : 0;
    r.tipo = riga.value("LIB3").toString();
    r.ditta = riga.value("DITTA").toString();
    r.numDoc = m_testata->TxtNum->text();
    r.dataDoc = m_doc.isOpen() ? m_doc.value("DATA") : QVariant();
    // The documents:: prefix is required, because inside the class the plain name finds this
    // method and not the free function. An empty result leaves the panel's contents as they were.
    if (const auto u = documents::MostraUltimeCondizioni(archivio(), r, ui::prompter())) m_righe->UltOrd->mostra(*u);
}

void FDettOrd::mostraRigaCorrente() {
    const std::optional<RowIndicators> r = rowIndicators(m_dataD.recordset());
    // Without indicators for the current record, the controls beside the grid keep their last
    // state.
    if (!r) return;
    m_righe->LModManuale->setVisible(r->LModManuale);
    // The empty style sheet removes the red again when the row has no note.
    m_righe->ChkNoteDett->setStyleSheet(r->notaPresente ? "color: rgb(255, 0, 0)" : QString());
    m_righe->Tipoconf->setCurrentText(r->tipoconf);
}

// The "..." button on the variant cell and the packaging list on its cell, while there.
void FDettOrd::posizionaSovrapposti() {
    ui::BoundGrid* grid = m_righe->DBGrid1;
    const QModelIndex cell = grid->currentIndex();
    const bool haRiga = m_dataD.isOpen() && grid->row() >= 0;
    const QRect r = grid->visualRect(cell);
    if (cell.column() == 5 && settings::ParametriIni.DisVar) {
        if (!haRiga) return;
        QPushButton* b = m_righe->btSel;
        // The button is a square at the cell's right edge, held inside the viewport when the
        // column runs past it. With a cell ending at 300, a height of 20 and a viewport 250 wide,
        // x is min(280, 230) = 230.
        b->setGeometry(std::min(r.right() - r.height(), grid->viewport()->width() - r.height()),
                       r.top(), r.height(), r.height());
        b->show();
        b->raise();
    } else {
        m_righe->btSel->hide();
    }
    if (cell.column() == 9) {
        if (!haRiga) return;
        // The list covers the whole cell, so it must be placed again whenever the current cell
        // changes.
        m_righe->Tipoconf->setGeometry(r);
        m_righe->Tipoconf->show();
        m_righe->Tipoconf->raise();
    } else {
        m_righe->Tipoconf->hide();
    }
}

void FDettOrd::onAnnullaPromozione() {
    const bool tutte = m_tagPromo == "T";
    const QString domanda = tutte ? "Annullare le promozioni su tutti gli articoli ?"
                                  : "Annullare la promozione per questo articolo ?";
    if (ui::prompter().msgBox(domanda, ui::vbInformation + ui::vbYesNo, QString()) == ui::vbNo)
        return;
    if (tutte) {
        // All rows are walked on a clone and not on the recordset the grid is bound to. The single
        // case needs the bound one, as its current record is the row the user chose.
        db::Recordset rows = m_dataD.recordset().clone();
        annullaPromozioni(rows);
    } else {
        annullaPromozione(m_dataD.recordset());
    }
    m_dataD.refresh();
}

void FDettOrd::onReimpostaNumeriRiga() {
    if (ui::prompter().msgBox("Reimpostare i numeri di riga ?", ui::vbInformation + ui::vbYesNo,
                              QString()) == ui::vbNo)
        return;
    db::Recordset rows = m_dataD.recordset().clone();
    reimpostaNumeriRiga(rows);
    // The numbers were written through the clone, so the grid has to be refreshed to show them.
    m_dataD.refresh();
}

}  // namespace ordivo::documents
