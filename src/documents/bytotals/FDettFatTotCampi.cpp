// The invoice-by-totals window's header: its boxes filled from the staged header and back,
// the checks, the mode switches, the parties and their terms.
#include "documents/bytotals/FDettFatTot.h"

#include "documents/bytotals/FDettFatTotLogicConteggio.h"
#include "documents/linetools/DocumentOpening.h"
#include "documents/linetools/HeaderBinding.h"
#include "documents/linetools/HeaderChecks.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/InvoiceCommissions.h"
#include "documents/linetools/InvoiceConditions.h"
#include "documents/linetools/InvoiceNumbering.h"
#include "documents/linetools/InvoiceParties.h"
#include "documents/linetools/MostraRelazione.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/LeggiValoreNumerico.h"
#include "common/ProgramState.h"

#include "platform/db/Error.h"
#include "platform/db/RecordsetModel.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace ordivo::documents {

using namespace bytotals;

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

void FDettFatTot::mostraCodice(QComboBox* box, db::Recordset& rs, const char* field,
                               const QString& code) {
    if (!code.isEmpty() && seekRow(rs, field, code)) showRow(box, rs);
    else box->setCurrentIndex(-1);
}

// The document's currency follows the currency list, as the VALUTA stored from it does.
void FDettFatTot::mostraValuta(const QString& code) {
    mostraCodice(DbCmbVal, m_lists.valute, "VALUTA", code);
    m_st.CodiceValuta = DbCmbVal->currentText();
}

void FDettFatTot::ImpostaCampi() {
    showClient(DbCmbCli, m_lists, m_st.CodiceCliente);
    if (posizionaDitta(m_lists, m_st.CodiceDitta)) showRow(DbCmbDit, m_lists.ditte);
    else DbCmbDit->setCurrentIndex(-1);
    if (m_lists.agenti.recordCount() == 1) {
        m_lists.agenti.moveFirst();
        showRow(DbCmbAge, m_lists.agenti);
        m_doc.edit();
        m_doc.setValue("CODAGE", m_lists.agenti.value("CODAGE"));
        m_doc.update();
    }
    mostraValuta(text(m_doc.value("VALUTA")));
    CmbTipoDoc->setCurrentIndex(m_doc.value("TIPOFAT").toInt());
    TxtNum->setText(text(m_doc.value("NUMFAT")));
    const QDate data = m_doc.value("DATA").toDate();
    TxtData->setText(data.isValid() ? data.toString("dd/MM/yyyy") : QString());
    CmbCondEc->setCurrentIndex(condEcEntry(m_doc.value("TIPO_COND_EC"), CmbCondEc->currentIndex()));
    CmbCalc->setCurrentIndex(calcEntry(m_doc.value("TIPO_CALCOLO_PROVV")));
    onCmbCalc(CmbCalc->currentIndex());
    if (m_st.ModoNuovoDocumento) {
        aggiornaDaParti();
        // The browser's destination beats the client's default.
        if (m_st.Destinazione != 0) {
            m_doc.edit();
            m_doc.setValue("DEST", m_st.Destinazione);
            m_doc.update();
        }
    }
    const int dest = m_doc.value("DEST").toInt();
    if (dest != 0 && !m_st.CodiceCliente.isEmpty()) {
        ChkDest->setChecked(true);
        DbCmbDest->setEnabled(ChkDest->isEnabled());
        caricaDestinazioni();
        mostraCodice(DbCmbDest, m_dest, "NUM", QString::number(dest));
    }
    AggiornaIndirizzi();
    AggiornaFattoriConversione();
    ImpostaCampiConteggiati();
    AggiornaRelCliDit();
}

void FDettFatTot::ImpostaCampiConteggiati() {
    RiportaCampiInTestata();
    ContaFatturaStaged(archivio(), locale());
    m_doc.requery();
    RiportaTestataInCampi();
}

// The boxes that follow their header fields directly. The taxable box is not among them: the
// taxable as entered lives on the summary row, the header's IMP1_VAL is the recount's.
HeaderPickerBoxes FDettFatTot::pickerBoxes() const {
    return HeaderControls::pickerBoxes(DbCmbModPag);
}

HeaderBinding FDettFatTot::campiLegati() {
    using K = BoxKind;
    HeaderBinding b{{TxtScontoG[0], "SCONTOTESTO", K::Text},
                    {TxtBanca[4], "SPEDIZ", K::Text},
                    {TxtNRifCli, "NRIFCLI", K::Text},
                    {IVAT, "IVA1_VAL", K::Number}};
    bindExpenses(b, txtSpese);
    b += HeaderBinding{{Text2, "IMP2_VAL", K::Number},
                       {TxtProvv[4], "PROVAGEL_VAL", K::Number},
                       {TxtProvv[3], "PROVSUBL_VAL", K::Number},
                       {TxtProvv[5], "PROVPERC", K::Number},
                       {TxtProvv[6], "PROVSUBP", K::Number},
                       {TxtScontoG[5], "SCFIN", K::Number},
                       {TxtNote, "NOTEM", K::Memo}};
    bindHeaderLists(b, pickerBoxes(), m_lists, nullptr);  // the payment is saved by its code
    return b;
}

bool FDettFatTot::RiportaCampiInTestata() {
    const auto imponibile = bytotals::numero(Imponibile->text());
    if (imponibile)
        RegistraImponibile(locale(), m_st.IdFattura, *imponibile, m_st.FattoreConversione);
    // A list showing nothing keeps the stored code.
    saveBoundBoxes(campiLegati(), m_doc, EmptyList::KeepsCode);
    if (onRow(m_lists.modPag)) m_doc.setValue("CODMODPAG", m_lists.modPag.value("COD"));
    m_doc.update();
    return imponibile.has_value();
}

void FDettFatTot::RiportaTestataInCampi() {
    Imponibile->setText(testoImporto(ImponibileRegistrato(locale(), m_st.IdFattura).value_or(0)));
    loadBoundBoxes(campiLegati(), m_doc);
    const QString codPag = text(m_doc.value("CODMODPAG"));
    if (!codPag.isEmpty()) mostraCodice(DbCmbModPag, m_lists.modPag, "COD", codPag);
}

// The "Note" tab shows that the invoice has notes.
void FDettFatTot::mostraImmagineNote() {
    const bool note = !text(m_doc.value("NOTEM")).isEmpty();
    SSTab->setTabIcon(3, note ? style()->standardIcon(QStyle::SP_FileIcon) : QIcon());
}

void FDettFatTot::SalvaCampi() {
    if (m_doc.editMode() == db::EditMode::None) m_doc.edit();
    m_doc.setValue("CODCLI", m_st.CodiceCliente);
    m_doc.setValue("CODDITTA", m_st.CodiceDitta);
    m_doc.setValue("VALUTA", DbCmbVal->currentText());
    m_doc.setValue("ESEIVA", m_st.EsenteIva);
    m_doc.setValue("FATTCONV", m_st.FattoreConversione);
    m_doc.setValue("TIPOFAT", CmbTipoDoc->currentIndex());
    m_doc.setValue("DEST", ChkDest->isChecked() && onRow(m_dest) ? m_dest.value("NUM").toInt() : 0);
    m_doc.setValue("LISTINO", "PRINCIPALE");
    m_doc.setValue("NUMFAT", TxtNum->text().trimmed());
    m_doc.setValue("DATA", dataBox(TxtData->text()).value_or(QDate()));
    const int size = m_doc.field("MODPAG").size;
    const QString modPag = DbCmbModPag->currentText();
    m_doc.setValue("MODPAG", size > 0 ? modPag.left(size) : modPag);
    m_doc.setValue("CODMODPAG", onRow(m_lists.modPag) ? m_lists.modPag.value("COD") : QVariant());
    m_doc.setValue("TIPO_COND_EC", condEcPerIndice(CmbCondEc->currentIndex()));
    const QString calc = calcPerIndice(CmbCalc->currentIndex());
    m_doc.setValue("TIPO_CALCOLO_PROVV", calc);
    m_doc.update();
    settings::UserStore::forCurrentUser().save("Parametri", "Modo_Calcolo_Provvigioni", calc);
}

void FDettFatTot::ValidaCampiCE() {
    for (QLineEdit* b : {txtSpese[1], txtSpese[3], TxtProvv[3], TxtProvv[4], TxtProvv[5],
                         TxtProvv[6]})
        if (!bytotals::numero(b->text())) b->setText("0");
}

HeaderEntry FDettFatTot::headerEntry() const {
    HeaderEntry e;
    e.TxtNum = TxtNum->text();
    e.TxtData = dataBox(TxtData->text());
    e.agenzia = DbCmbAgenzia->currentText();
    e.ditta = DbCmbDit->currentText();
    e.agente = DbCmbAge->currentText();
    e.cliente = DbCmbCli->currentText();
    e.valuta = DbCmbVal->currentText();
    e.agenteCorrente = onRow(m_lists.agenti) ? text(m_lists.agenti.value("CODAGE")) : QString();
    e.dittaTestata = onRow(m_lists.ditte) ? text(m_lists.ditte.value("COD")) : QString();
    return e;
}

bool FDettFatTot::ValidaTestata(qint32 idFattura) {
    const Verdict v =
        bytotals::ValidaTestata(archivio(), common::Login, headerEntry(), idFattura);
    if (v.ok) return true;
    ui::prompter().msgBox(testoVerdetto(v), ui::vbInformation, QString());
    // No price list here: a check naming one focuses nothing.
    focusHeaderBox({TxtNum, TxtData, DbCmbAgenzia, DbCmbDit, DbCmbAge, DbCmbCli, nullptr, DbCmbVal},
                   v.focus);
    return false;
}

void FDettFatTot::SbloccaTestata(bool open) {
    for (QWidget* w : {static_cast<QWidget*>(DbCmbCli), static_cast<QWidget*>(CmbTipoDoc),
                       static_cast<QWidget*>(DbCmbDit), static_cast<QWidget*>(DbCmbVal)})
        w->setEnabled(open);
    PulsAnnulla->setVisible(open);
    m_st.ModoNuovoDocumento = open;
    SbloccaDatiTestata(open);
}

void FDettFatTot::SbloccaDatiTestata(bool open) {
    for (QWidget* w : {static_cast<QWidget*>(TxtData), static_cast<QWidget*>(TxtNum),
                       static_cast<QWidget*>(DbCmbAge), static_cast<QWidget*>(DbCmbAgenzia),
                       static_cast<QWidget*>(TxtCodCliDit), static_cast<QWidget*>(TxtNRifCli),
                       static_cast<QWidget*>(ChkDest), static_cast<QWidget*>(DbCmbStag),
                       static_cast<QWidget*>(CmbTipoDoc)})
        w->setEnabled(open);
    DbCmbDest->setEnabled(open && ChkDest->isChecked());
    SSTab->setEnabled(m_st.ModoNuovoDocumento || !open);
    m_st.ModificaTestataInCorso = open;
}

// Parties and terms.

bool FDettFatTot::sceltaAttiva() const { return !m_st.InCaricamento && m_doc.isOpen(); }
bool FDettFatTot::nuovoDocumento() const { return m_st.ModoNuovoDocumento; }
int FDettFatTot::cmbCondEc() const { return CmbCondEc->currentIndex(); }
int FDettFatTot::cmbCalc() const { return CmbCalc->currentIndex(); }

// The only agent is chosen and kept in the header at once; the agency stays as the terms left it.
void FDettFatTot::agenteDitta() {
    if (m_lists.agenti.recordCount() != 1) return;
    m_lists.agenti.moveFirst();
    showRow(DbCmbAge, m_lists.agenti);
    m_doc.edit();
    m_doc.setValue("CODAGE", m_lists.agenti.value("CODAGE"));
    m_doc.update();
}

void FDettFatTot::onDestinazione(bool ticked) {
    DbCmbDest->setEnabled(ticked && ChkDest->isEnabled());
    if (m_st.InCaricamento) return;
    if (ticked && !m_dest.isOpen()) caricaDestinazioni();
    AggiornaIndirizzi();
}

void FDettFatTot::caricaDestinazioni() {
    m_dest = documents::caricaDestinazioni(archivio(), m_st.CodiceCliente);
    auto* model = new db::RecordsetModel(DbCmbDest);
    model->setRecordset(m_dest);
    DbCmbDest->setModel(model);
    DbCmbDest->setModelColumn(m_dest.fieldIndex("RAG"));
    showRow(DbCmbDest, m_dest);
}

void FDettFatTot::AggiornaDatiCli() {
    if (!onRow(m_lists.clienti)) return;
    mostraValuta(text(m_lists.clienti.value("VALUTA")));
    AggiornaFattoriConversione();
}

void FDettFatTot::AggiornaDatiDitta() {
    if (!onRow(m_lists.ditte) || DbCmbDit->currentText().trimmed().isEmpty()) return;
    try {
        TxtNum->setText(numeroFatturaProposto(archivio(), false, CmbTipoDoc->currentIndex(),
                                              text(m_lists.ditte.value("COD")), TxtNum->text(),
                                              QString()));
    } catch (const ordivo::Error&) {
        // No proposal: the box keeps what it shows.
    }
}

void FDettFatTot::AggiornaRelCliDit() {
    FatturaState st;
    st.CodiceCliente = m_st.CodiceCliente;
    st.CodiceDitta = m_st.CodiceDitta;
    st.ModoInserimento = m_st.ModoNuovoDocumento;
    st.ModificaTestata = m_st.ModoNuovoDocumento;
    const RelazioneCliDit r = documents::AggiornaRelCliDit(
        st, m_lists, DbCmbAge->currentIndex() >= 0, CmbCondEc->currentIndex(), nullptr);
    MostraRelazione(r, m_lists, TxtCodCliDit, DbCmbAge, DbCmbAgenzia);
}

void FDettFatTot::AggiornaCondEc() {
    const CondizioniFattura f{m_st.CodiceCliente, m_st.CodiceDitta, false};
    const HeaderEdits e =
        documents::AggiornaCondEc(CmbCondEc->currentIndex(), f, currentRow(m_lists.clienti),
                                  currentRow(m_lists.ditte), m_lists.cliDitt, m_lists.modPag);
    // Of the conditions only the channel discount reaches an invoice by totals.
    HeaderEdits sconto;
    if (e.fields.contains("SCONTOTESTO")) sconto.fields["SCONTOTESTO"] = e.fields.value("SCONTOTESTO");
    sconto.TxtCodCliDit = e.TxtCodCliDit;
    applyHeaderEdits(sconto, campiLegati(), TxtCodCliDit);
    if (e.MODPAG) {
        DbCmbModPag->setCurrentIndex(e.MODPAG->isEmpty() ? -1 : m_lists.modPag.absolutePosition());
        if (!m_st.InCaricamento && !e.MODPAG->isEmpty()) AggiornaScFin();
    }
}

void FDettFatTot::AggiornaProvv() {
    const CondizioniFattura f{m_st.CodiceCliente, m_st.CodiceDitta, false};
    if (const auto c = documents::AggiornaProvv(CmbCalc->currentIndex(), f,
                                                currentRow(m_lists.clienti),
                                                currentRow(m_lists.ditte), m_lists.cliDitt)) {
        TxtProvv[5]->setText(c->PROVPERC);
        TxtProvv[6]->setText(c->PROVSUBP);
    }
}

void FDettFatTot::AggiornaScFin() {
    if (!m_doc.isOpen() || !onRow(m_lists.modPag)) return;
    TxtScontoG[5]->setText(
        testoImporto(common::LeggiValoreNumerico(m_lists.modPag.value("SCF"), 0)));
}

void FDettFatTot::onCmbCalc(int index) {
    if (!m_doc.isOpen()) return;
    TxtProvv[5]->setEnabled(percentualiModificabili(index));
    TxtProvv[6]->setEnabled(percentualiModificabili(index));
    if (!m_st.InCaricamento) AggiornaProvv();
}

void FDettFatTot::AggiornaIndirizzi() {
    FatturaState st;
    st.CodiceCliente = m_st.CodiceCliente;
    const Indirizzo i = documents::AggiornaIndirizzi(st, ChkDest->isChecked(), currentRow(m_dest),
                                                     currentRow(m_lists.clienti));
    if (m_st.CodiceCliente.isEmpty()) {
        LInd->clear();
        LLoc->clear();
        DbCmbDest->setCurrentIndex(-1);
        return;
    }
    if (i.togliDest) {
        ChkDest->setChecked(false);
        onDestinazione(false);
        return;
    }
    LInd->setText(i.LInd);
    LLoc->setText(i.LLoc);
    const bool dest = ChkDest->isChecked() && onRow(m_dest);
    DbCmbDest->setCurrentIndex(dest ? m_dest.absolutePosition() : -1);
    DbCmbDest->setPlaceholderText(i.DbCmbDest);
}

void FDettFatTot::AggiornaFattoriConversione() {
    if (!onRow(m_lists.valute)) return;
    m_st.FattoreConversione =
        m_st.ModoNuovoDocumento
            ? common::RicavaFattoreConversione(archivio(), DbCmbVal->currentText())
            : common::readNumberExact(m_doc.value("FATTCONV"), 1);
}

}  // namespace ordivo::documents
