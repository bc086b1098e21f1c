// The order window's header on screen: pickers over their lists, the bound fields, the header
// states and what is saved from the controls.
#include "documents/orders/FDettOrd.h"

#include "documents/orders/FDettOrdCondizioni.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/ucCampiPers.h"
#include "documents/orders/DataSpedizione.h"
#include "documents/linetools/TabGestioneDocumento.h"
#include "documents/linetools/ConditionBoxes.h"
#include "documents/linetools/HeaderChecks.h"
#include "documents/orders/FDettOrdLogicPresentation.h"
#include "documents/orders/FDettOrdNote.h"
#include "documents/orders/FDettOrdOpzioni.h"
#include "documents/orders/FDettOrdRighe.h"
#include "documents/orders/FDettOrdTestata.h"
#include "documents/orders/FDettOrdTotali.h"

#include "common/FLGrid.h"
#include "common/LeggiValoreNumerico.h"
#include "common/MascheraCampoAgente.h"
#include "common/ProgramState.h"
#include "documents/engine/RicalcolaDocumento.h"

#include "platform/db/RecordsetModel.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace ordivo::documents {

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

// The payment picker sits on the conditions tab while the rest belong to the header tab, so it is
// handed in here to complete one set of boxes.
HeaderPickerBoxes FDettOrd::pickerBoxes() const {
    return m_testata->pickerBoxes(m_cond->DbCmbModPag);
}

void FDettOrd::bindPickers() { bindHeaderPickers(pickerBoxes(), m_lists); }

// The header's controls that follow their fields directly.
HeaderBinding FDettOrd::campiLegati() {
    using K = BoxKind;
    // The list is built afresh at each call and serves both caricaCampiLegati and
    // salvaCampiLegati, so a control added here is loaded and saved alike, and one left out is
    // neither.
    FDettOrdCondizioni* c = m_cond;
    FDettOrdTestata* t = m_testata;
    FDettOrdOpzioni* o = m_opz;
    FDettOrdNote* n = m_note;
    HeaderBinding b{{c->TxtScontoG[0], "SCONTOTESTO", K::Text}};
    bindBank(b, c->TxtBanca);
    b += HeaderBinding{{c->TxtBanca[7], "SPEDIZ2", K::Text}, {t->descons, "DESCONS", K::Text},
                       {t->TRifAge, "COD_AGENTE", K::Text}, {t->TxtNRifCli, "NRIFCLI", K::Text},
                       {t->TxtQelFunzInc, "FUNZINC", K::Text}};
    bindCommissions(b, c->TxtProvv);
    bindExpenses(b, c->txtSpese);
    b += HeaderBinding{{c->IVAB, "IVABASE", K::Number}, {c->TxtScontoG[5], "SCFIN", K::Number}};
    bindOptions(b, *o);
    b += HeaderBinding{{n->TxtNote, "NOTE", K::Memo},  {n->TxtOff_0, "OffMemo1", K::Memo},
                       {n->TxtOff_1, "OffMemo2", K::Memo}, {n->Text7_0, "OffOgg", K::FreeText}};
    // The pickers join the same binding, with MODPAG named as the payment field, so their choice
    // is loaded and saved together with the plain boxes.
    bindHeaderLists(b, pickerBoxes(), m_lists, "MODPAG");
    return b;
}

void FDettOrd::caricaCampiLegati() { loadBoundBoxes(campiLegati(), m_doc); }

// The bound boxes and the custom fields both write into the current document record, and the
// update comes last so that it stores the two together.
void FDettOrd::salvaCampiLegati() {
    saveBoundBoxes(campiLegati(), m_doc);
    m_opz->ucCmpPers->SalvaDati(&m_doc);
    m_doc.update();
}

// Gathers what the bound boxes do not cover from three sources: the window state, the current row
// of some lists and the controls. It changes nothing itself, and a date that cannot be read leaves
// its field as CampiTestata starts it.
CampiTestata FDettOrd::campiTestata() const {
    CampiTestata c;
    c.CODCLI = m_st.CodCliente;
    c.DITTA = m_st.CodDitta;
    c.VALUTA = m_st.CodValuta;
    c.ESEIVA = m_st.EsenteIva;
    c.FATTCONV = m_fattori.FattConvDoc;
    c.TIPODEP = m_testata->CmbTipoDoc->currentText();
    // During the insertion of a header, or with no current price list row, the list stays an empty
    // string, so no leftover row's ID_INTERNO is taken.
    c.LISTINO = !m_st.InserimentoTestata && onRow(m_listini)
                    ? text(m_listini.value("ID_INTERNO")) : QString();
    c.TIPO = m_cond->DbCmbModPag->currentText();
    c.Notrasp = m_opz->Notrasp->isChecked();
    // Zero stands for no destination: it results when the box is unticked or no destination row is
    // current. ImpostaCampi tests DEST against zero in the same sense.
    c.DEST = m_testata->ChkDest->isChecked() && onRow(m_destinazioni)
                 ? qint16(common::LeggiValoreNumerico(m_destinazioni.value("NUM"), 0)) : 0;
    c.spedito = m_testata->ChkSpedito->isChecked();
    if (const auto spedito = LeggiDataSpedizione(m_testata->LDataSpediz->text())) c.SPEDITO = *spedito;
    // The text box decides, not the picker beside it, because the picker always holds some date.
    // Text such as 31/02/2024 gives an invalid date and is skipped.
    const QDate cons = QDate::fromString(m_testata->TxtDatConsVis->text(), "dd/MM/yyyy");
    if (cons.isValid()) c.DATA_CONS = cons;
    c.TxtNGCons = m_testata->TxtNGCons->text();
    c.NUMORD = m_testata->TxtNum->text();
    const QDate data = QDate::fromString(m_testata->TxtDataVis->text(), "dd/MM/yyyy");
    if (data.isValid()) c.DATA = data;
    readHeaderChoices(c, *m_cond, *m_opz, *m_testata);
    return c;
}

// Stores the header in two passes: first the bound boxes, then the values from campiTestata, with
// the current user's store passed along to SalvaCampi. The recount calls this too, so what is on
// screen gets written even when the user has not asked to save.
void FDettOrd::salvaCampi() {
    salvaCampiLegati();
    settings::UserStore store = settings::UserStore::forCurrentUser();
    SalvaCampi(m_doc, campiTestata(), &store);
}

// Describes the header as shown now, not as stored. An unreadable date becomes nullopt, and a
// document for several companies gives kVarie in place of its company code.
HeaderEntry FDettOrd::headerEntry() const {
    const QDate data = QDate::fromString(m_testata->TxtDataVis->text(), "dd/MM/yyyy");
    HeaderEntry e = shownHeader(pickerBoxes(), m_testata->DbCmbList, m_testata->TxtNum->text(),
                                data.isValid() ? std::optional(data) : std::nullopt);
    e.agenteCorrente = onRow(m_lists.agenti) ? text(m_lists.agenti.value("CODAGE")) : QString();
    e.dittaTestata = m_st.DocMultiDitta ? QString(kVarie) : m_st.CodDitta;
    return e;
}

// Fills the whole header from the stored document. The order matters: lists are positioned first,
// then the boxes are loaded, and the recount comes near the end because it saves the boxes back
// into the document.
void FDettOrd::ImpostaCampi() {
    // The client must be chosen before mostraCampiNonLegati runs, since that method takes the
    // transport notes and the SDI code from the current client row.
    showClient(m_testata->DbCmbCli, m_lists, m_st.CodCliente);
    posizionaDitta(m_lists, m_st.CodDitta);
    showRow(m_testata->DbCmbDit, m_lists.ditte);
    caricaCampiLegati();
    // With a single agent in the list there is nothing to choose, so its code is written to the
    // document at once, replacing whatever CODAGE held.
    if (m_lists.agenti.recordCount() == 1) {
        m_lists.agenti.moveFirst();
        showRow(m_testata->DbCmbAge, m_lists.agenti);
        m_doc.edit();
        m_doc.setValue("CODAGE", m_lists.agenti.value("CODAGE"));
        m_doc.update();
    }
    // The currency row positioned here is read again by ImpostaDecimaliPrezzi for its number of
    // decimals.
    seekRow(m_lists.valute, "VALUTA", text(m_doc.value("VALUTA")));
    showRow(m_testata->DbCmbVal, m_lists.valute);
    mostraCampiNonLegati();
    // These refreshes belong to a header being inserted; opening an existing document skips them.
    if (m_st.InserimentoTestata) {
        AggiornaDatiCli();
        AggiornaDatiDitta();
        AggiornaCondEc();
        AggiornaProvv();
        AggiornaScFin();
        // A destination already known to the window is stored in DEST before DEST is read below,
        // so new and existing documents go through the same selection.
        if (m_st.NumDestinazione != 0) {
            m_doc.edit();
            m_doc.setValue("DEST", m_st.NumDestinazione);
            m_doc.update();
        }
    }
    const int dest = m_doc.value("DEST").toInt();
    if (dest != 0 && !m_st.CodCliente.isEmpty()) {
        m_testata->ChkDest->setChecked(true);
        caricaDestinazioni();
        // When the stored number is not in the list, the cursor is moved past the last row. With
        // DEST 4 and destinations 1 and 2, for example, neither of those two is left current in
        // its place.
        if (m_destinazioni.recordCount() > 0 &&
            !m_destinazioni.findFirst("NUM=" + QString::number(dest))) {
            m_destinazioni.moveLast();
            m_destinazioni.moveNext();
        }
    }
    AggiornaIndirizzi();
    CaricaListini();
    mostraValuta();
    AggiornaFattoriConversione();
    // This saves the controls before it recounts, so it has to wait until all of them are loaded;
    // called earlier, it would overwrite the document with half-filled boxes.
    ImpostaCampiConteggiati();
    // The decimals come from the current price list and currency rows, hence the place after
    // CaricaListini.
    ImpostaDecimaliPrezzi();
    onImmManuale(m_opz->ChkImmManuale->isChecked());
    AggiornaRelCliDit();
}

void FDettOrd::mostraCampiNonLegati() {
    m_testata->CmbTipoDoc->setCurrentText(text(m_doc.value("TIPODEP")));
    const QVariant spedito = m_doc.value("SPEDITO");
    m_testata->ChkSpedito->setChecked(!spedito.isNull());
    // Only a document with a shipping date has the box ticked and enabled. AbilitaTestata keeps
    // the same tie when it opens the header for editing.
    m_testata->ChkSpedito->setEnabled(!spedito.isNull());
    m_testata->LDataSpediz->setText(
        spedito.isNull() ? QString() : TestoDataSpedizione(spedito.toDateTime()));
    m_testata->TxtNum->setText(text(m_doc.value("NUMORD")));
    mostraDate();
    m_cond->CmbCondEc->setCurrentIndex(condEcEntry(m_doc.value("TIPO_COND_EC")));
    m_cond->CmbCalc->setCurrentIndex(calcEntry(m_doc.value("TIPO_CALCOLO_PROVV")));
    m_cond->ChkProvvSuRicavo->setChecked(text(m_doc.value("PROVVSURICAVO")) == "S");
    m_cond->ChkProvvSubSuRicavo->setChecked(text(m_doc.value("PROVVSURICAVOSUB")) == "S");
    // The sub-agent option has a meaning only under the agency one, so its box follows the state
    // just loaded.
    m_cond->ChkProvvSubSuRicavo->setEnabled(m_cond->ChkProvvSuRicavo->isChecked());
    // Either sign is enough: a document whose PIUDITTE is not "S" still counts as multi-company
    // when its company code is kVarie.
    const bool multi = text(m_doc.value("PIUDITTE")) == "S" || m_st.CodDitta == kVarie;
    m_testata->ChkMultiDitta->setChecked(multi);
    ImpostaMultiDitta(multi);
    m_opz->Notrasp->setChecked(m_doc.value("NOPERC_TRASP").toInt() != 0);
    m_opz->ucCmpPers->Caricadati(&m_doc);
    m_note->Text1->setPlainText(onRow(m_lists.clienti) ? text(m_lists.clienti.value("NOTE_TRASP"))
                                                       : QString());
    m_sdiLetto = onRow(m_lists.clienti) ? text(m_lists.clienti.value("COD_DEST")) : QString();
    // The box starts from the remembered value, so right after loading the two agree for any code
    // within the box's seven characters.
    m_cond->Text2->setText(m_sdiLetto);
}

// The date boxes as stored, with their handlers held: a handler fired while the header is half
// loaded would copy the picker's default into the delivery date and recount the days.
void FDettOrd::mostraDate() {
    FDettOrdTestata* t = m_testata;
    // The blockers last until the method returns and then give each control back its earlier
    // signal state, so every change below happens in silence.
    const QSignalBlocker q1(t->TxtData), q2(t->TxtDataVis), q3(t->TxtDatCons),
        q4(t->TxtDatConsVis), q5(t->TxtNGCons);
    const QVariant data = m_doc.value("DATA");
    t->TxtDataVis->setText(data.isNull() ? QString() : data.toDate().toString("dd/MM/yyyy"));
    // A date picker cannot be empty, so a missing date is shown by the blank text box alone and
    // the picker keeps the date it had.
    if (!data.isNull()) t->TxtData->setDate(data.toDate());
    const QVariant cons = m_doc.value("DATA_CONS");
    t->TxtDatConsVis->setText(cons.isNull() ? QString() : cons.toDate().toString("dd/MM/yyyy"));
    // The number of days is shown only beside a delivery date; without one it would count towards
    // nothing.
    t->TxtNGCons->setText(cons.isNull() ? QString() : text(m_doc.value("NGGCONS")));
    t->TxtDatCons->setDate(vb::today());  // the picker only, for the user's next pick
}

// Adapts grid, captions, frames and buttons to the document type, and stores the type last for
// controllaCella and registraAssegnazioni, which behave differently for an order.
void FDettOrd::ImpostaTipoDocumento(const QString& tipo) {
    const Presentazione p = documents::ImpostaTipoDocumento(tipo, settings::ParametriIni.DisVar);
    QString vista;
    common::FLGrid::Imposta(m_righe->DBGrid1, p.layoutKey, p.ColonneFisse, vista);
    setWindowTitle(p.caption);
    SSTab->setTabText(4, p.tab4);
    m_note->FrmNote->setVisible(!p.offerta);
    m_note->FrmOfferta->setVisible(p.offerta);
    // This can only tick the box: switching to another type does not untick it.
    if (p.offerta && settings::ParametriIni.MultiDitta) m_testata->ChkMultiDitta->setChecked(true);
    // The variable is a local copy, so the new captions reach the grid only through setColumn.
    // They follow FLGrid::Imposta, which prepares the grid for this layout key.
    auto columns = m_righe->DBGrid1->columns();
    columns[10].caption = p.col10;
    columns[13].caption = p.col13;
    m_righe->DBGrid1->setColumn(10, columns[10]);
    m_righe->DBGrid1->setColumn(13, columns[13]);
    m_gest->LDescrOff->setText(p.LDescrOff);
    PulsOk->setText(p.PulsOk);
    m_opz->ucCmpPers->Filtro = p.filtro;
    m_gest->FrmConvOff->setVisible(p.offerta && m_gest->OptOperazioni[1]->isChecked());
    m_gest->OptOperazioni[0]->setEnabled(!p.offerta);  // only an order is invoiced
    m_st.TipoDocumento = tipo;
}

// The label takes the place of the company picker, and the flag is kept in the state because
// headerEntry, rsListino and contestoCompletamento decide by it.
void FDettOrd::ImpostaMultiDitta(bool flag) {
    m_testata->LMultiDitta->setVisible(flag);
    m_testata->DbCmbDit->setVisible(!flag);
    m_st.DocMultiDitta = flag;
}

void FDettOrd::ImpostaInserimentoTestata(bool flag) {
    for (QWidget* w : std::initializer_list<QWidget*>{m_testata->DbCmbCli, m_testata->CmbTipoDoc,
                                                      m_testata->DbCmbDit, m_testata->DbCmbVal,
                                                      m_testata->ChkMultiDitta})
        w->setEnabled(flag);
    m_testata->PulsAnnulla->setVisible(flag);
    m_testata->ChkMod->setVisible(!flag);
    m_st.InserimentoTestata = flag;
    m_opz->ucCmpPers->NuovoInserimento = flag;
    // Called last because it reads InserimentoTestata, set just above, to decide whether the rows
    // stay available.
    AbilitaTestata(flag);
}

void FDettOrd::AbilitaTestata(bool flag) {
    FDettOrdTestata* t = m_testata;
    // Date and number also obey the read-only state; the controls in the next group follow the
    // flag alone.
    for (QWidget* w : std::initializer_list<QWidget*>{t->TxtData, t->TxtDataVis, t->TxtNum})
        w->setEnabled(flag && !m_st.SolaLettura);
    for (QWidget* w : std::initializer_list<QWidget*>{
             t->TRifAge, t->DbCmbAge, t->DbCmbAgenzia, t->TxtCodCliDit, t->TxtNRifCli,
             t->TxtDatCons, t->TxtDatConsVis, t->TxtNGCons, t->descons, t->TxtQelFunzInc,
             t->TxtCmpLibero, t->ChkDest, t->DbCmbList, t->DbCmbStag})
        w->setEnabled(flag);
    t->DbCmbDest->setEnabled(flag && t->ChkDest->isChecked());
    t->ChkSpedito->setEnabled(flag && t->ChkSpedito->isChecked());
    // Rows are closed only while an existing header is being changed. Inserting with flag true
    // gives true, leaving the change with flag false gives true, and flag true on an existing
    // document gives false.
    const bool rows = m_st.InserimentoTestata || !flag;
    SSTab->setEnabled(rows);
    m_righe->DBGrid1->setAllowUpdate(rows && !m_st.SolaLettura);
    m_righe->enableRowCommands(rows);
    t->CmbTipoDoc->setEnabled(flag);
    m_st.ModificaTestata = flag;
}

void FDettOrd::BloccaDocumentoEvaso(bool flag) {
    m_st.SolaLettura = flag;
    // Passing false only clears the read-only state; controls disabled by an earlier call are not
    // enabled again here.
    if (!flag) return;
    QList<QWidget*> locked{m_righe->PulsNewProd, m_righe->Cancella, m_cond->CmbCondEc,
                           m_opz->ChkScProd, m_cond->DbCmbModPag};
    for (int i = 0; i <= 5; ++i) locked << m_cond->TxtBanca[i];  // not the IBAN and shipping 2
    for (QLineEdit* b : m_cond->txtSpese) locked << b;
    for (QLineEdit* b : m_cond->TxtProvv) locked << b;
    locked << m_cond->CmbCalc;
    for (QCheckBox* c : {m_opz->ChkScontiLP, m_opz->ChkPeso, m_opz->ChkImmManuale,
                         m_opz->ChkIVAOmaggi, m_opz->ChkIVAFabb, m_opz->ChkFabbOmaggi,
                         m_opz->ChkTaglieColori, m_cond->ChkProvvSuRicavo})
        locked << c;
    locked << m_gest->FattNum << m_gest->FatDate << m_gest->OkFatt;
    for (QWidget* w : locked) w->setEnabled(false);
    // AbilitaTestata makes the same test on SolaLettura, so closing a header change does not
    // reopen the grid for typing.
    m_righe->DBGrid1->setAllowUpdate(false);
}

// The mask is worked out once from the current agent, empty when no row is current, and then
// reused for the two agent totals so that boxes, grid and totals agree.
void FDettOrd::MascheraProvvigioniAgente() {
    const QString agente = onRow(m_lists.agenti) ? text(m_lists.agenti.value("CODAGE")) : QString();
    // PROVV/PROVSUBP and by weight
    const AgentMasking m = applyAgentMasking(agente, m_cond->TxtProvv, m_righe->DBGrid1,
                                             {{26, 27}, {34, 35}}, AgentColumnLock::ByMask);
    applyAgentMask(m_totali->TxtPAgz, m.TxtPAgz);
    applyAgentMask(m_totali->TxtPAge, m.TxtPAge);
    m_totali->Label16_4->setVisible(m.agencyCaptionVisible);
}

// Runs one full cycle: controls to document, recount, document back to controls. Nothing happens
// while no document is open.
void FDettOrd::ImpostaCampiConteggiati() {
    if (!m_doc.isOpen()) return;
    // The boxes are reloaded from the document at the end, so anything typed but not saved first
    // would be lost.
    salvaCampi();
    // A row still being edited is committed so that its new values take part in the recount.
    if (m_righe->DBGrid1->isEditing()) m_righe->DBGrid1->commitRow();
    double sconti = 0, spese = 0;
    RicalcoloAmbiente env;
    env.archivio = &archivio();
    env.mostraNettoMerce = [this](const QString&, const QString& t) {
        m_totali->TxtNettoMerce->setText(t);
    };
    RicalcolaDocumento(m_locale, "O", &m_doc, nullptr, sconti, spese, m_totalePezzi, env);
    m_totaleSpese = spese;
    // The record is read again before the boxes are filled, so that they show the amounts the
    // recount stored.
    m_doc.requery();
    caricaCampiLegati();
    m_totali->mostra(totaliTestata(m_doc, sconti, spese, m_totalePezzi));
}

// Used after a cell edit or a row deletion. The boxes are put right first because the recount
// saves them straight away: "abc" in an expense box is stored as 0.
void FDettOrd::Riconteggia() {
    // Amount boxes that hold no number count as 0 (the discount chains are left as typed).
    for (QLineEdit* b : m_cond->txtSpese)
        if (!vb::IsNumeric(vb::Variant(b->text()))) b->setText("0");
    for (QLineEdit* b : m_cond->TxtProvv)
        if (!vb::IsNumeric(vb::Variant(b->text()))) b->setText("0");
    ImpostaCampiConteggiati();
    // The rows are refreshed after the recount so that the grid shows their new amounts.
    if (m_dataD.isOpen()) m_dataD.refresh();
}

}  // namespace ordivo::documents
