// The invoice header on screen: pickers over their lists, the bound fields, the modes and what
// is saved from the controls.
#include "documents/invoices/FDettFat.h"

#include "documents/invoices/FDettFatCondizioni.h"
#include "documents/invoices/FDettFatNote.h"
#include "documents/invoices/FDettFatOpzioni.h"
#include "documents/invoices/FDettFatRighe.h"
#include "documents/invoices/FDettFatTestata.h"
#include "documents/invoices/FDettFatTotali.h"
#include "documents/linetools/ConditionBoxes.h"
#include "documents/linetools/HeaderChecks.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/InvoiceHeader.h"
#include "documents/linetools/InvoiceHeaderView.h"
#include "documents/linetools/ucCampiPers.h"

#include "common/FLGrid.h"
#include "common/MascheraCampoAgente.h"
#include "common/ProgramState.h"
#include "documents/engine/RicalcolaDocumento.h"

#include "platform/db/RecordsetModel.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace ordivo::documents {

namespace {

// Carries the invoice header between the staged record m_doc and the controls, and turns the
// window's modes into enabled and visible controls. Loading and saving share one list of control
// and field pairs, built by campiLegati, so a box added there works in both directions.
// ImpostaCampi fills the window from the record and the picker lists; SalvaCampi goes the other
// way, bound boxes first, then the values campiFattura collects from the remaining controls. Mode
// changes all end in applicaModi, which also copies the flags into m_st for the functions that
// only see that state.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

// The payment picker sits on the conditions tab, so it is handed to the header tab, which supplies
// the other boxes.
HeaderPickerBoxes FDettFat::pickerBoxes() const {
    return m_testata->pickerBoxes(m_cond->DbCmbModPag);
}

void FDettFat::bindPickers() { bindHeaderPickers(pickerBoxes(), m_lists); }

// The binding is rebuilt on each call from the current controls and lists. A control must appear
// here to be both shown and saved; one left out has to be handled by mostraVistaTestata and
// campiFattura instead.
HeaderBinding FDettFat::campiLegati() {
    using K = BoxKind;
    FDettFatCondizioni* c = m_cond;
    FDettFatTestata* t = m_testata;
    FDettFatOpzioni* o = m_opz;
    HeaderBinding b{{c->TxtScontoG[0], "SCONTOTESTO", K::Text}};
    bindBank(b, c->TxtBanca);
    b += HeaderBinding{{c->TxtBanca[7], "BIC", K::Text},       {t->Text1, "NRIFCLI", K::Text},
                       {o->Text[2], "ASPETTO_EST", K::Text},   {o->Text[4], "DATIVET", K::Text},
                       {o->Text[6], "ORAINI", K::Text}};
    bindCommissions(b, c->TxtProvv);
    bindExpenses(b, c->txtSpese);
    // The array indexes are those the conditions tab really creates: 0 and 5 for TxtScontoG, 2 for
    // RitAcc.
    b += HeaderBinding{{c->RitAcc[2], "RITPERC", K::Number}, {c->IVAB, "IVABASE", K::Number},
                       {c->TxtScontoG[5], "SCFIN", K::Number}, {o->Text[3], "N_COLLI", K::Number}};
    bindOptions(b, *o);
    b += HeaderBinding{{m_note->TxtNote, "NOTEM", K::Memo}, {o->Text[5], "DATAINI", K::Date}};
    bindHeaderLists(b, pickerBoxes(), m_lists, "CODMODPAG");
    return b;
}

void FDettFat::caricaCampiLegati() { loadBoundBoxes(campiLegati(), m_doc); }

// The bound controls write their fields. A list showing nothing keeps the stored code: an agent
// user's list lacks other agents.
void FDettFat::salvaCampiLegati() { saveBoundBoxes(campiLegati(), m_doc, EmptyList::KeepsCode); }

void FDettFat::ImpostaCampi() {
    QString vista;
    const QString fisse =
        colonneFisse(settings::ParametriIni.SettoreTessile, settings::ParametriIni.DisVar);
    common::FLGrid::Imposta(m_righe->DBGrid1, "LC_InsFatture", fisse, vista);
    // The documents:: prefix reaches the free function; without it the name would resolve to this
    // method. The client and firm codes used below are read from m_st after this call, so it stays
    // ahead of them.
    TestataMostrata v = documents::ImpostaCampi(archivio(), m_doc, m_st, m_lists);
    // A code not in its list leaves the list on no row, so no proposal reads a stranger's card.
    showClient(m_testata->DbCmbCli, m_lists, m_st.CodiceCliente);
    // First the list moves to the firm's row, then the box shows that row. The currency below
    // follows the same two steps, and onValutaCorrente runs only once its list is in place.
    posizionaDitta(m_lists, m_st.CodiceDitta);
    showRow(m_testata->DbCmbDit, m_lists.ditte);
    caricaCampiLegati();  // the agent list shows the header's agent, the only one included
    seekRow(m_lists.valute, "VALUTA", text(m_doc.value("VALUTA")));
    showRow(m_testata->DbCmbVal, m_lists.valute);
    onValutaCorrente();
    mostraVistaTestata(v.campi);
    // Proposals from the client and firm are taken only for a new invoice; a stored one skips
    // them. The insert mode must therefore be set before this method runs.
    if (m_modi.ModoInserimento) aggiornaDaParti();
    m_testata->ChkDest->setChecked(v.ChkDest);
    // The destinations are moved out of v, so v.destinazioni must not be read after this line.
    if (v.ChkDest) mostraDestinazioni(std::move(v.destinazioni));
    AggiornaIndirizzi();
    CaricaListini();
    AggiornaFattoriConversione();
    ImpostaFormatoPrezzi();
    bloccaImportoManuale();
    CaricaDocCollegati();
    CaricaPagamenti();
    AggiornaTotali();
    AggiornaRelCliDit();
}

void FDettFat::mostraVistaTestata(const VistaTestata& v) {
    FDettFatTestata* t = m_testata;
    t->CmbTipoDoc->setCurrentIndex(v.CmbTipoDoc);
    t->btConvInFatt->setVisible(v.btConvInFatt);
    t->TxtNum->setText(v.TxtNum);
    t->TxtData->setText(v.TxtData);
    // An unset value leaves the box on its present entry, unlike the other fields, which are
    // always overwritten.
    if (v.CmbCondEc) m_cond->CmbCondEc->setCurrentIndex(*v.CmbCondEc);
    m_cond->CmbCalc->setCurrentIndex(v.CmbCalc);
    // Called directly because setCurrentIndex never emits activated, and emits currentIndexChanged
    // only when the index differs from the old one.
    onCmbCalc(v.CmbCalc);
    m_cond->ChkProvvSuRicavo->setChecked(v.ChkProvvSuRicavo);
    m_cond->ChkProvvSubSuRicavo->setChecked(v.ChkProvvSubSuRicavo);
    // The sub-agent option can be changed only while the agency option is ticked.
    m_cond->ChkProvvSubSuRicavo->setEnabled(v.ChkProvvSuRicavo);
    t->ChkMultiDitta->setChecked(v.multiDitta);
    ImpostaMultiDitta(v.multiDitta);
    // The notes tab carries an icon only when noteImmagine is set; the empty QIcon removes the one
    // left by a previous invoice.
    SSTab->setTabIcon(4, v.noteImmagine ? style()->standardIcon(QStyle::SP_FileIcon) : QIcon());
    m_opz->ucCmpPers->Caricadati(&m_doc);
    m_opz->Notrasp->setChecked(v.Notrasp);
}

// Like the two setters below, this replaces the whole m_modi with the result of the free function
// of the same name, then applies it. Changing a flag in m_modi directly would leave the controls
// and m_st behind.
void FDettFat::ImpostaModoInserimento(bool flag) {
    m_modi = documents::ImpostaModoInserimento(m_modi, flag);
    m_opz->ucCmpPers->NuovoInserimento = flag;
    applicaModi();
}

void FDettFat::ImpostaModificaTestata(bool flag) {
    m_modi = documents::ImpostaModificaTestata(m_modi, flag);
    applicaModi();
}

void FDettFat::ImpostaMultiDitta(bool flag) {
    m_modi = documents::ImpostaMultiDitta(m_modi, flag);
    applicaModi();
}

// Derives every enabled and visible state from m_modi alone, so it can be repeated at will.
void FDettFat::applicaModi() {
    const ControlliFattura c = controlliFattura(m_modi);
    FDettFatTestata* t = m_testata;
    for (QWidget* w : std::initializer_list<QWidget*>{t->DbCmbCli, t->DbCmbDit, t->DbCmbVal,
                                                      t->ChkMultiDitta})
        w->setEnabled(c.identita);
    for (QWidget* w : std::initializer_list<QWidget*>{t->TxtData, t->TxtNum, t->DbCmbAge,
                                                      t->DbCmbAgenzia, t->TxtCodCliDit, t->Text1,
                                                      t->ChkDest, t->DbCmbList, t->DbCmbStag})
        w->setEnabled(c.testata);
    // The destination list needs two conditions: an editable header and a ticked ChkDest. With the
    // header open but the box unticked it stays disabled.
    t->DbCmbDest->setEnabled(c.testata && t->ChkDest->isChecked());
    t->CmbTipoDoc->setEnabled(c.CmbTipoDoc);
    // Disabling the tab widget also disables the pages inside it.
    SSTab->setEnabled(c.righe);
    m_righe->enableRowCommands(c.righe);
    m_righe->PulsOrd2Fat->setEnabled(c.righe);
    m_righe->DBGrid1->setAllowUpdate(c.righe);
    t->PulsAnnulla->setVisible(c.PulsAnnulla);
    t->ChkMod->setVisible(c.ChkMod);
    t->LMultiDitta->setVisible(c.LMultiDitta);
    t->DbCmbDit->setVisible(c.DbCmbDit);
    // m_st holds its own copy of the flags, which the functions given m_st rely on; it must be
    // refreshed whenever m_modi changes.
    m_st.ModoInserimento = m_modi.ModoInserimento;
    m_st.ModificaTestata = m_modi.ModificaTestata;
    m_st.FatturaMultiDitta = m_modi.FatturaMultiDitta;
}

// The bound boxes are written first, so where documents::SalvaCampi sets the same field its value
// is the one that stays. The custom fields are written through the callback, on the record that
// function passes in.
void FDettFat::SalvaCampi() {
    salvaCampiLegati();
    settings::UserStore store = settings::UserStore::forCurrentUser();
    documents::SalvaCampi(m_doc, m_st, campiFattura(), &store,
                          [this](db::Recordset& h) { m_opz->ucCmpPers->SalvaDati(&h); });
}

CampiFattura FDettFat::campiFattura() const {
    CampiFattura c;
    c.VALUTA = m_st.ValutaDocumento;
    c.FATTCONV = m_fattori.FattConvDoc;
    c.CmbTipoDoc = m_testata->CmbTipoDoc->currentIndex();
    c.Notrasp = m_opz->Notrasp->isChecked();
    // Without a tick, or with no current destination row, c.destinazione keeps its default.
    if (m_testata->ChkDest->isChecked() && onRow(m_destinazioni))
        c.destinazione = qint16(m_destinazioni.value("NUM").toInt());
    c.LISTINO = onRow(m_listini) ? text(m_listini.value("ID_INTERNO")) : QString();
    c.TxtNum = m_testata->TxtNum->text();
    // Text that is no real date, such as 31/02/2024, leaves c.TxtData unset.
    const QDate data = QDate::fromString(m_testata->TxtData->text(), "dd/MM/yyyy");
    if (data.isValid()) c.TxtData = data;
    c.DbCmbModPag = m_cond->DbCmbModPag->currentText();
    // Both tests are needed: the list can stand on a row while the box shows nothing (index -1),
    // and that row's code must not be saved as the user's choice.
    c.CODMODPAG = onRow(m_lists.modPag) && m_cond->DbCmbModPag->currentIndex() >= 0
                      ? text(m_lists.modPag.value("COD")) : QString();
    readHeaderChoices(c, *m_cond, *m_opz, *m_testata);
    return c;
}

void FDettFat::MascheraProvvigioni() {
    // The invoice's own agent decides: an agent user's list holds only that user, so its
    // current row would unmask another agent's invoice.
    const QString agente = text(m_doc.value("CODAGE"));
    // Covers the commission boxes and the grid column ranges given as 22, 23 and 26, 27; the
    // result also says how to mask the two totals boxes, which are set just below.
    const AgentMasking m = applyAgentMasking(agente, m_cond->TxtProvv, m_righe->DBGrid1,
                                             {{22, 23}, {26, 27}}, AgentColumnLock::KeptOrMask);
    applyAgentMask(m_totali->TxtPAgz, m.TxtPAgz);
    applyAgentMask(m_totali->TxtPAge, m.TxtPAge);
}

}  // namespace ordivo::documents
