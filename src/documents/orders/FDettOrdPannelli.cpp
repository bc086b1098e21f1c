// The order window's switches, the client-firm terms and the client's exposure, and the rules of
// the header boxes as the user leaves them.
#include "documents/orders/FDettOrd.h"

#include "documents/linetools/HeaderPickers.h"
#include "documents/orders/FDettOrdCondizioni.h"
#include "documents/linetools/HeaderBoxes.h"
#include "documents/linetools/ClientFirmTerms.h"
#include "documents/orders/FDettOrdOpzioni.h"
#include "documents/orders/FDettOrdRighe.h"
#include "documents/orders/FDettOrdTestata.h"
#include "documents/orders/FDettOrdTotali.h"
#include "documents/linetools/UltimoPrezzoFrame.h"
#include "documents/linetools/MostraRelazione.h"

#include "common/ProgramState.h"
#include "masterdata/clients/FClienti.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <initializer_list>
#include <QTabWidget>

namespace ordivo::documents {

namespace {

// Connects the window's switches and header boxes to handlers that write single fields and then
// show, hide or refill what depends on them. The codes and flags are shared in m_st, the header
// record in m_doc and the rows in m_dataD; several handlers stop early while
// m_st.CaricamentoInCorso is set. Where two boxes hold the same date, one writes the other under a
// signal blocker, so the update does not run back. Leaving a tab other than the first, or choosing
// a Tipoconf, ends in Riconteggia.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// True only on a current row. The test for open comes first, so the others are not made on a
// closed recordset.
bool suRiga(const db::Recordset& rs) {
    return rs.isOpen() && rs.recordCount() > 0 && !rs.eof() && !rs.bof();
}

// Text that is no real date, such as 31/02/2024, gives an invalid QDate, which the callers test
// before using it.
QDate dataDi(const QString& t) { return QDate::fromString(t.trimmed(), "dd/MM/yyyy"); }

}  // namespace

// To be run once per window: a second run would connect the lambdas again and each handler would
// run twice.
void FDettOrd::collegaInterruttori() {
    FDettOrdRighe* r = m_righe;
    // clicked, not toggled: when onUltimoPrezzo unticks the other box by code, no clicked follows,
    // so the handler does not come back with false and hide the frame it is about to show.
    connect(r->Check2, &QCheckBox::clicked, this, [this](bool t) { onUltimoPrezzo(true, t); });
    connect(r->Check3, &QCheckBox::clicked, this, [this](bool t) { onUltimoPrezzo(false, t); });
    connect(r->ChkScFisso, &QCheckBox::toggled, r->ScFisso, &QWidget::setVisible);
    connect(r->ChkNoteDett, &QCheckBox::toggled, this, [this](bool t) { onNoteDett(t); });
    connect(r->TxtNoteDett, &QLineEdit::editingFinished, this, [this] {
        db::Recordset& rows = m_dataD.recordset();
        // editingFinished also comes when the box merely loses focus, so the note is written only
        // while its frame is visible and there is a row to take it.
        if (!m_righe->FrmNoteDett->isVisible() || !suRiga(rows)) return;
        // An edit already under way on the row is continued, not begun again; the update below
        // then closes it together with the note.
        if (rows.editMode() == db::EditMode::None) rows.edit();
        rows.setValue("NOTE", m_righe->TxtNoteDett->text());
        rows.update();
    });
    // While the note frame is in use it follows the grid: a move to another row refills it with
    // that row's note.
    connect(&m_dataD, &db::DataSource::positionChanged, this, [this] {
        if (m_righe->ChkNoteDett->isChecked()) onNoteDett(true);
    });
    connect(m_opz->ChkImmManuale, &QCheckBox::toggled, this, [this](bool t) { onImmManuale(t); });
    connect(m_opz->ChkProv, &QCheckBox::toggled, this, [this](bool t) { onChkProv(t); });
    // toggled comes only on a change, so the starting state has to be applied by hand.
    onChkProv(m_opz->ChkProv->isChecked());
    connect(m_cond->btNoteRelCliDit, &QPushButton::clicked, this, [this] {
        // Without a current client-firm row the frame still opens, with empty text.
        const bool su = m_lists.cliDitt.isOpen() && !m_lists.cliDitt.eof() &&
                        !m_lists.cliDitt.bof();
        m_cond->NoteCliDit->setPlainText(su ? testo(m_lists.cliDitt.value("NOTE")) : QString());
        m_cond->FrNoteRelCliDit->show();
    });
    connect(m_cond->RunRicalc_1, &QPushButton::clicked, this, [this] { Riconteggia(); });
    m_righe->btSel->installEventFilter(this);
}

// At most one of the two last-price switches; the date frame shows while one is ticked.
void FDettOrd::onUltimoPrezzo(bool check2, bool ticked) {
    QCheckBox* altro = check2 ? m_righe->Check3 : m_righe->Check2;
    if (ticked) altro->setChecked(false);
    FUltPrez->setVisible(ticked);
    if (ticked) FUltPrez->raise();
}

// Shows the current row's note, or hides the frame. Ticked with no row, it unticks the box; that
// emits toggled, which calls this method again with false and hides the frame, so the outer call
// has nothing left to do.
void FDettOrd::onNoteDett(bool ticked) {
    const db::Recordset& rows = m_dataD.recordset();
    const bool haRiga = ticked && suRiga(rows);
    if (ticked && !haRiga) {
        m_righe->ChkNoteDett->setChecked(false);
        return;
    }
    m_righe->FrmNoteDett->setVisible(haRiga);
    if (!haRiga) return;
    m_righe->LRigaNota->setText(testo(rows.value("RIGA")));
    m_righe->LCodNota->setText(testo(rows.value("CODPRO")));
    m_righe->LDescrNota->setText(testo(rows.value("DESCR")));
    m_righe->TxtNoteDett->setText(testo(rows.value("NOTE")));
    m_righe->FrmNoteDett->raise();
    m_righe->TxtNoteDett->setFocus();
}

// The row amount is typed only while manual amounts are allowed.
void FDettOrd::onImmManuale(bool ticked) {
    ui::BoundGrid* grid = m_righe->DBGrid1;
    // The column is a copy: the changed lock reaches the grid only through setColumn.
    ui::GridColumn c = grid->columns().at(16);
    c.locked = !ticked;
    grid->setColumn(16, c);
}

// Switches the document between one firm and several. The mode is set before AggiornaDatiDitta,
// which reads it to choose how the number is proposed; the client-firm terms come last, after the
// conditions and commissions they go with.
void FDettOrd::onMultiDitta(bool ticked) {
    if (m_st.CaricamentoInCorso || !m_doc.isOpen()) return;
    ImpostaMultiDitta(ticked);
    AggiornaDatiDitta();
    const ModiMultiDitta m = modiMultiDitta(ticked, m_cond->CmbCondEc->currentIndex(),
                                            m_cond->CmbCalc->currentIndex());
    // An absent value leaves the combo as it is. setCurrentIndex does not emit activated, so the
    // signal is sent by hand to run the handlers from connectHandlers, which recompute conditions
    // and commissions.
    if (m.CmbCondEc) {
        m_cond->CmbCondEc->setCurrentIndex(*m.CmbCondEc);
        emit m_cond->CmbCondEc->activated(*m.CmbCondEc);
    }
    if (m.CmbCalc) {
        m_cond->CmbCalc->setCurrentIndex(*m.CmbCalc);
        emit m_cond->CmbCalc->activated(*m.CmbCalc);
    }
    AggiornaRelCliDit();
}

// An agent's login sees its own commission total and average, not the agency's nor the weight
// commission within it.
void FDettOrd::onChkProv(bool ticked) {
    m_totali->TxtPAge->setVisible(ticked);
    m_totali->LMediaS->setVisible(ticked);
    const bool agenzia = ticked && !common::Login.UtenteLimitato;
    for (QWidget* w : std::initializer_list<QWidget*>{m_totali->TxtPAgz, m_totali->LMediaA,
                                                      m_totali->TxTPPeso, m_totali->LPPeso})
        w->setVisible(agenzia);
}

// Gathers what the client-firm terms depend on, has them worked out and shows the result. With no
// client, no firm or a multi-firm document it stops before the lookup, and the client's exposure
// is not refreshed either.
void FDettOrd::AggiornaRelCliDit() {
    ContestoRelazione c;
    c.codCli = m_st.CodCliente;
    c.codDitta = m_st.CodDitta;
    c.multiDitta = m_st.DocMultiDitta;
    c.testataAperta = m_st.InserimentoTestata;
    c.agenteMostrato = !m_testata->DbCmbAge->currentText().isEmpty();
    c.cmbCondEc = m_cond->CmbCondEc->currentIndex();
    if (c.codDitta.isEmpty() || c.codCli.isEmpty() || c.multiDitta) return;
    const RelazioneOrdine r = documents::AggiornaRelCliDit(c, m_lists, &m_listini);
    MostraRelazione(r, m_lists, m_testata->TxtCodCliDit, m_testata->DbCmbAge,
                    m_testata->DbCmbAgenzia);
    if (r.listino) {
        // The helper was given the address of m_listini, and the combo is set to the row where
        // that list now stands.
        m_testata->DbCmbList->setCurrentIndex(m_listini.absolutePosition());
        if (m_doc.editMode() == db::EditMode::None) m_doc.edit();
        m_doc.setValue("LISTINO", *r.listino);
        m_doc.update();
        // Setting the combo by code does not run its activated handler, so the factors and
        // decimals that handler would refresh are called here, once the list is in place.
        AggiornaFattoriConversione();
        ImpostaDecimaliPrezzi();
    }
    if (r.postit) {
        m_righe->Label30->setText(*r.postit);
        m_righe->Postit->show();
    }
    MostraEsposizioneCliente();
}

// Credit limit against open amounts. Without a current client row the limit is passed on as a null
// value, not as zero. The caption of label 5 changes whenever orders are counted in, even if the
// frame itself is not to be shown.
void FDettOrd::MostraEsposizioneCliente() {
    const QVariant fido = suRiga(m_lists.clienti) ? m_lists.clienti.value("FIDO") : QVariant();
    const Esposizione e =
        documents::MostraEsposizioneCliente(archivio(), m_st.CodCliente, m_st.CodDitta, fido,
                                            settings::ParametriIni.OrdiniFido, vb::today());
    if (e.conOrdini) m_righe->LabelEsp[5]->setText("Scadenze e ordini non fatturati");
    if (!e.mostra) return;
    m_righe->LabelEsp[0]->setText(testoEsposizione(e.esposizione));
    m_righe->LabelEsp[1]->setText(testoEsposizione(e.fidoDitta));
    m_righe->LabelEsp[2]->setText(testoEsposizione(e.fidoTotale));
    m_righe->FrameEsp->show();
}

// Keeps the pairs of date boxes in step, tidies typed text on leaving a box and installs the
// window's event filter on the boxes that need it. Like collegaInterruttori, it is to be run once.
void FDettOrd::collegaCampiTestata() {
    FDettOrdTestata* t = m_testata;
    connect(SSTab, &QTabWidget::currentChanged, this, [this](int i) { onCambioScheda(i); });
    connect(t->TxtData, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        m_testata->TxtDataVis->setText(d.toString("dd/MM/yyyy"));
    });
    // The lists are reloaded when the edit is finished, not at each step of the date.
    // CaricaListini reads TxtDataVis, which dateChanged has filled by then.
    connect(t->TxtData, &QDateEdit::editingFinished, this, [this] {
        if (!m_st.CaricamentoInCorso) CaricaListini();
    });
    connect(t->TxtDataVis, &QLineEdit::editingFinished, this, [this] {
        const QDate d = dataDi(m_testata->TxtDataVis->text());
        if (!d.isValid()) return;
        // Unblocked, setDate would emit dateChanged and write the text box again. Invalid text has
        // already returned, leaving the last good date in the picker.
        const QSignalBlocker quiet(m_testata->TxtData);
        m_testata->TxtData->setDate(d);
    });
    connect(t->TxtDatCons, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        m_testata->TxtDatConsVis->setText(d.toString("dd/MM/yyyy"));
    });
    // textChanged also comes when code sets the text, so the days follow a date chosen in the
    // picker as well as a typed one.
    connect(t->TxtDatConsVis, &QLineEdit::textChanged, this, [this](const QString& s) {
        m_testata->TxtNGCons->setText(giorniConsegna(s, m_testata->TxtData->date()));
    });
    connect(t->TxtDatConsVis, &QLineEdit::editingFinished, this, [this] {
        const QDate d = dataDi(m_testata->TxtDatConsVis->text());
        if (!d.isValid()) return;
        const QSignalBlocker quiet(m_testata->TxtDatCons);
        m_testata->TxtDatCons->setDate(d);
    });
    // Digits and the characters up to "/": letters never reach the days box.
    t->TxtNGCons->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[\\x20-\\x39]*"), t->TxtNGCons));
    connect(t->TxtNGCons, &QLineEdit::editingFinished, this, [this] { onGiorniConsegna(); });
    connect(t->TxtNum, &QLineEdit::editingFinished, this, [this] {
        m_testata->TxtNum->setText(m_testata->TxtNum->text().trimmed());
    });
    connect(t->TxtQelFunzInc, &QLineEdit::editingFinished, this, [this] {
        m_testata->TxtQelFunzInc->setText(testoFunzInc(m_testata->TxtQelFunzInc->text()));
    });
    // The pointer is captured by value, since the loop variable is gone when the signal arrives.
    for (QLineEdit* box : m_cond->txtSpese)
        connect(box, &QLineEdit::editingFinished, this,
                [box] { box->setText(importoSpesa(box->text())); });
    for (QLineEdit* box : m_cond->TxtBanca) box->installEventFilter(this);
    for (QLineEdit* box : m_cond->txtSpese) box->installEventFilter(this);
    for (QLineEdit* box : m_cond->TxtProvv) box->installEventFilter(this);
    // Places in this array may be null, hence the test.
    for (QLineEdit* box : m_cond->TxtScontoG)
        if (box) box->installEventFilter(this);
    t->TxtNGCons->installEventFilter(this);
    connect(m_cond->Text2, &QLineEdit::editingFinished, this, [this] { onSdi(); });
    connect(m_righe->Tipoconf, &QComboBox::activated, this, [this](int i) { onTipoconf(i); });
    connect(t->ChkSpedito, &QCheckBox::clicked, this, [this](bool ticked) { onSpedito(ticked); });
}

// Leaving any tab but the rows recounts, so changed conditions take effect.
void FDettOrd::onCambioScheda(int index) {
    // The tab just left is noted and m_scheda updated before any return, so the next change starts
    // from the right tab. From 0 to 2 nothing is recounted; from 2 back to 0 it is.
    const int lasciata = m_scheda;
    m_scheda = index;
    if (m_st.CaricamentoInCorso || lasciata == 0 || !m_doc.isOpen()) return;
    Riconteggia();
}

// Turns the typed days into the delivery date, counted from the document's date. If no date can be
// made of them, both the days and the visible date are emptied; without a valid document date
// nothing changes.
void FDettOrd::onGiorniConsegna() {
    const QDate documento = m_testata->TxtData->date();
    if (!documento.isValid()) return;
    const std::optional<QDate> consegna = consegnaDaGiorni(m_testata->TxtNGCons->text(), documento);
    if (!consegna) {
        m_testata->TxtNGCons->clear();
        const QSignalBlocker quiet(m_testata->TxtDatConsVis);
        m_testata->TxtDatConsVis->clear();
        return;
    }
    {
        // Left free, the picker would write the visible date, whose textChanged would in turn
        // rewrite the days box the user has just filled.
        const QSignalBlocker quiet(m_testata->TxtDatCons);
        m_testata->TxtDatCons->setDate(*consegna);
    }
    const QSignalBlocker quiet(m_testata->TxtDatConsVis);
    m_testata->TxtDatConsVis->setText(consegna->toString("dd/MM/yyyy"));
}

// The code is the client's own: written to the client at once, and into an open client card
// only while that card shows this document's client.
void FDettOrd::onSdi() {
    const QString codice = m_cond->Text2->text();
    // m_sdiLetto is the code last read or written, so leaving the box unchanged causes no write.
    if (codice == m_sdiLetto || m_st.CodCliente.isEmpty()) return;
    archivio().execute("UPDATE CLIENTI SET COD_DEST = ? WHERE CODICE = ?",
                       db::ExecuteMode::FailOnError, {codice, m_st.CodCliente});
    // Remembered only after the statement has run, so the next comparison is with what was
    // written.
    m_sdiLetto = codice;
    for (QWidget* w : ui::loadedWindows()) {
        auto* card = qobject_cast<masterdata::FClienti*>(w);
        if (!card || card->TxtFld(0)->text() != m_st.CodCliente) continue;
        // An open card would otherwise go on showing the former code.
        card->TxtFld(51)->setText(codice);
    }
}

// Saves the choice in the current row, hides the picker and recounts. A negative index, meaning no
// choice, or the lack of a row leaves everything as it was.
void FDettOrd::onTipoconf(int index) {
    db::Recordset& rows = m_dataD.recordset();
    QComboBox* box = m_righe->Tipoconf;
    if (!suRiga(rows) || index < 0) return;
    const QString scelta = box->itemText(index);
    if (rows.editMode() == db::EditMode::None) rows.edit();
    rows.setValue("Tipoconf", scelta);
    rows.update();
    box->hide();
    Riconteggia();
}

// Only unticking asks for confirmation; ticking passes straight through.
void FDettOrd::onSpedito(bool ticked) {
    if (ticked) return;
    if (ui::prompter().msgBox("Cancellare la data di spedizione dell'ordine ?",
                              ui::vbInformation + ui::vbYesNo, QString()) == ui::vbNo) {
        // The tick is put back by code, which emits no clicked, so the question is not asked
        // twice.
        m_testata->ChkSpedito->setChecked(true);
        return;
    }
    // After a yes the box can no longer be used, and the shown shipping date is emptied.
    m_testata->ChkSpedito->setEnabled(false);
    m_testata->LDataSpediz->clear();
}

}  // namespace ordivo::documents
