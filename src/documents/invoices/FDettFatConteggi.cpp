// The invoice window's totals: the recount and its panel, the manual rounding, the expense and
// commission boxes, the due dates of the invoice, the weight panel and the e-invoice switches.
#include "documents/invoices/FDettFat.h"

#include "documents/invoices/FDettFatCondizioni.h"
#include "documents/invoices/FDettFatGestione.h"
#include "documents/invoices/FDettFatLogicPeso.h"
#include "documents/invoices/FDettFatLogicScadenze.h"
#include "documents/invoices/FDettFatLogicTotali.h"
#include "documents/linetools/HeaderBoxes.h"
#include "documents/linetools/InvoicePayments.h"

#include "common/DueDateHooks.h"
#include "documents/invoices/FDettFatOpzioni.h"
#include "documents/invoices/FDettFatRighe.h"
#include "documents/invoices/FDettFatTotali.h"
#include "documents/engine/RicalcolaDocumento.h"
#include "documents/linetools/HeaderPickers.h"

#include "common/AggiornaStatoOrdine.h"
#include "common/FConvertitore.h"

#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace ordivo::documents {

// Recounts the invoice: the boxes are normalised, stored, run through the calculation engine and
// read back into the totals panel. AggiornaTotali is the way in, used by the recount buttons, the
// manual rounding, the regeneration of due dates and the weight panel, while
// ImpostaCampiConteggiati does the work on m_doc and the rows of m_dataD. Storing comes before
// calculating, because the engine is handed the record and not the boxes. The connections made
// here also send the watched boxes' mouse, focus and key events through the window's event filter.
void FDettFat::collegaConteggi() {
    FDettFatTotali* t = m_totali;
    connect(t->PulsImponibile, &QPushButton::clicked, this, [this] { onPulsImponibile(); });
    connect(t->TmPulsImp, &QTimer::timeout, this, [t] {
        t->TmPulsImp->stop();
        t->PulsImponibile->hide();
    });
    t->TxtTotLordo->installEventFilter(this);
    for (QPushButton* b : {m_cond->RunRicalc0, m_opz->RunRicalc1})
        connect(b, &QPushButton::clicked, this, [this] { AggiornaTotali(); });
    for (int i : {0, 1, 3}) m_cond->txtSpese[i]->installEventFilter(this);
    for (QLineEdit* box : m_cond->TxtProvv) box->installEventFilter(this);
    for (int i : {0, 5}) m_cond->TxtScontoG[i]->installEventFilter(this);
    // The grid is tied to m_dtPag once; CaricaPagamenti later only swaps the recordset behind it.
    m_gest->DBGPag->setDataSource(&m_dtPag);
    connect(m_gest->PulsScad[0], &QPushButton::clicked, this, [this] { onRigenera(); });
    // "Pagamenti": the due-date window on the invoice's client, modal; the list is re-read after.
    m_gest->PulsScad[1]->setEnabled(bool(common::ApriScadPag));
    connect(m_gest->PulsScad[1], &QPushButton::clicked, this, [this] {
        if (ApriPagamentiFattura(m_st.CodiceCliente, ui::prompter())) CaricaPagamenti();
    });
    connect(m_righe->btEndUltOrd, &QPushButton::clicked, this, [this] { onChiudiPannelloPeso(); });
    m_righe->TxTPesoVero->installEventFilter(this);
}

// The totals panel, the expense boxes and the weight box react to the mouse, focus and keys.
bool FDettFat::filtroConteggi(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == m_totali->TxtTotLordo && type == QEvent::MouseMove) {
        m_totali->PulsImponibile->show();
        // Starting a running QTimer restarts its interval, so the button stays on show while the
        // mouse keeps moving over the total.
        m_totali->TmPulsImp->start();
        return false;
    }
    // The point key types the Italian decimal comma, so 12.5 is entered as 12,5. Returning true
    // swallows the key, otherwise the point would be inserted too.
    if (watched == m_righe->TxTPesoVero && type == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == ".") {
        m_righe->TxTPesoVero->insert(",");
        return true;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return false;
    const bool spesa = box == m_cond->txtSpese[0] || box == m_cond->txtSpese[1] ||
                       box == m_cond->txtSpese[3];
    // The selection waits for the next turn of the event loop: a click that brings the focus
    // places the cursor afterwards and would undo a selection made at once.
    if (type == QEvent::FocusIn)
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    if (spesa && type == QEvent::FocusOut) box->setText(importoSpesa(box->text()));
    if (spesa && type == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier))
            common::FConvertitore::instance().Apri(box->text(), m_st.ValutaDocumento);
    }
    return false;
}

void FDettFat::ValidaCampiCE() {
    for (int i : {0, 1, 3}) m_cond->txtSpese[i]->setText(numeroOZero(m_cond->txtSpese[i]->text()));
    for (QLineEdit* box : m_cond->TxtProvv) box->setText(numeroOZero(box->text()));
}

// The boxes are put in order first because the next step stores them; the grid is repainted last
// to show the amounts as they stand after the recount.
void FDettFat::AggiornaTotali() {
    ValidaCampiCE();
    ImpostaCampiConteggiati();
    if (m_dataD.isOpen()) m_righe->DBGrid1->refresh();
}

void FDettFat::ImpostaCampiConteggiati() {
    // Without a current invoice the panel keeps the figures it has.
    if (!m_doc.isOpen() || m_doc.eof()) return;
    SalvaCampi();
    db::Recordset& rows = m_dataD.recordset();
    try {
        // A row still being edited is written first, or the recount would miss the cell just
        // typed.
        if (rows.isOpen() && rows.editMode() != db::EditMode::None) rows.update();
    } catch (const ordivo::Error&) {
        // A pending cell the row refuses is dropped: the recount goes on with what is stored.
        rows.cancelUpdate();
    }
    double sconti = 0, spese = 0, pezzi = 0;
    RicalcoloAmbiente env;
    env.archivio = &archivio();
    env.mostraNettoMerce = [this](const QString&, const QString& t) {
        m_totali->TxtNettoMerce->setText(t);
    };
    RicalcolaDocumento(locale(), "F", &m_doc, nullptr, sconti, spese, pezzi, env);
    // The record is read again after the engine has run, and the bound boxes are reloaded from it;
    // the totals below are then taken from the fresh m_doc.
    m_doc.requery();
    caricaCampiLegati();
    const TotaliFattura t = totaliFattura(m_doc, sconti, spese);
    m_st.ImportoRitenuta = t.ImportoRitenuta;
    FDettFatTotali* p = m_totali;
    p->TxtRitAcc->setText(t.TxtRitAcc);
    p->TxtPAgz->setText(t.TxtPAgz);
    p->TxtPAge->setText(t.TxtPAge);
    p->TxtSconti->setText(t.TxtSconti);
    p->LMediaA->setText(t.LMediaA);
    p->LMediaS->setText(t.LMediaS);
    p->TxtImpfabb->setText(t.TxtImpfabb);
    p->TxtTotSpese->setText(t.TxtTotSpese);
    p->TxtTotIva->setText(t.TxtTotIva);
    p->TxtTotNetto->setText(t.TxtTotNetto);
    p->TxtTotLordo->setText(t.TxtTotLordo);
    p->TxtPeso->setText(t.TxtPeso);
    m_cond->TraspPerc->setText(t.TraspPerc);
}

// Turns a wanted invoice total into ARROTONDAMENTO. The rounding in force is handed over together
// with the shown total, a Null counting as 0. Only the rounding is set here; the new total comes
// out of the recount.
void FDettFat::onPulsImponibile() {
    const QString mostrato = m_totali->TxtTotLordo->text();
    if (common::RecordNonPosizionato(&m_dataD.recordset()) ||
        !vb::IsNumeric(vb::Variant(mostrato)) || vb::CDbl(vb::Variant(mostrato)) == 0)
        return;
    const std::optional<QString> risposta = ui::prompter().inputBox(
        "IMMETTERE IL NUOVO IMPORTO TOTALE DELLA FATTURA (0 per importo originale da calcolo)",
        "Gestione arrotondamenti", QString());
    if (!risposta) return;
    QString errore;
    const QVariant attuale = m_doc.value("ARROTONDAMENTO");
    const auto nuovo = nuovoArrotondamento(*risposta, mostrato,
                                           attuale.isNull() ? 0.0 : attuale.toDouble(), errore);
    if (!errore.isEmpty()) ui::prompter().msgBox(errore, ui::vbInformation, QString());
    // Only a missing value stops here; a message alone does not.
    if (!nuovo) return;
    // An edit already pending is carried on instead of being started again.
    if (m_doc.editMode() == db::EditMode::None) m_doc.edit();
    m_doc.setValue("ARROTONDAMENTO", *nuovo);
    AggiornaTotali();
}

void FDettFat::CaricaPagamenti() {
    // The namespace prefix is needed: without it the name would find this method and not the free
    // function.
    m_dtPag.setRecordset(documents::CaricaPagamenti(archivio(), m_st.IdFattura));
}

// Header and totals are stored before the due dates are rebuilt, since RigeneraScadenze gets the
// invoice's id and not the window's boxes. Afterwards both the record and the due-date list are
// read again.
void FDettFat::onRigenera() {
    SalvaCampi();
    AggiornaTotali();
    const EsitoChiusura esito =
        RigeneraScadenze(archivio(), locale(), m_st.IdFattura, ui::prompter());
    // With either outcome the window closes without writing, so that closing does not try to store
    // the invoice once more.
    if (esito == EsitoChiusura::Eliminato || esito == EsitoChiusura::NonSalvato) {
        m_chiusura.closeWithoutWriting();
        return;
    }
    m_doc.requery();
    CaricaPagamenti();
}

// Opens the panel for the current row, and does nothing when there is no row or no weight. The
// weight fills both the label, which keeps the starting figure in view, and the box, where it is
// selected so that typing replaces it.
void FDettFat::MostraPannelloPeso() {
    if (!m_dataD.isOpen() || !onRow(m_dataD.recordset())) return;
    const std::optional<double> peso = pesoTotaleRiga(m_dataD.recordset());
    if (!peso) return;
    const QString testo = vb::numberText(*peso);
    m_righe->LblPesoTot->setText(testo);
    m_righe->TxTPesoVero->setText(testo);
    m_righe->TxTPesoVero->selectAll();
    m_righe->PesoTot->show();
    m_righe->TxTPesoVero->setFocus();
}

void FDettFat::onChiudiPannelloPeso() {
    // The tests run left to right, so the weight is applied only on a current row, and the recount
    // follows only when applicaPesoTotale answers true. The panel closes in either case.
    if (m_dataD.isOpen() && onRow(m_dataD.recordset()) &&
        applicaPesoTotale(m_dataD.recordset(), m_righe->TxTPesoVero->text(), ui::prompter()))
        AggiornaTotali();
    m_righe->PesoTot->hide();
    m_righe->DBGrid1->setFocus();
}

}  // namespace ordivo::documents
