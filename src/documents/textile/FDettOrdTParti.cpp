// The textile order window's parties, conditions and currency as the user changes them, and
// the header's checks, saving and "Modifica".
#include "documents/textile/FDettOrdT.h"

#include "documents/textile/FDettOrdTLogic.h"

#include "documents/linetools/CaricaListini.h"
#include "documents/linetools/PriceListPicker.h"
#include "documents/linetools/ClientFirmTerms.h"
#include "documents/linetools/DocumentOpening.h"
#include "documents/linetools/HeaderChecks.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/MostraRelazione.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/LeggiValoreNumerico.h"
#include "common/ProgramState.h"

#include "platform/settings/UserStore.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace ordivo::documents {

namespace {

// A null column reads as an empty string, so the isEmpty() tests below cover null and blank values
// alike.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The date must fit the mask exactly once trimmed: "05/03/2024" gives 5 March 2024, while
// "5/3/24", "31/02/2024" or an empty box gives nullopt, which callers pass on as "no date".
std::optional<QDate> dateOf(const QString& t) {
    const QDate d = QDate::fromString(t.trimmed(), "dd/MM/yyyy");
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}


constexpr const char* kOpzioneImpossibile = "Impossibile impostare questa opzione.";

}  // namespace

// Runs on a change of client. The code goes into m_st first because the destinations, the relation
// and the price lists are all looked up through it. With no current client row the code is emptied
// and the rest of the header stays as it is.
void FDettOrdT::onClienteScelto() {
    // During loading the boxes are being filled from the stored document, and reacting to them
    // would replace stored values with the client's defaults.
    if (m_st.CaricamentoInCorso || !m_doc.isOpen()) return;
    if (!onRow(m_lists.clienti)) {
        m_st.CodCliente.clear();
        return;
    }
    m_st.CodCliente = text(m_lists.clienti.value("CODICE"));
    // Destinations belong to one client, so they are replaced before AggiornaIndirizzi, which
    // shows the current row of m_dest when ChkDest is ticked.
    m_dest = caricaDestinazioni(archivio(), m_st.CodCliente);
    bindPicker(DbCmbDest, m_dest, "RAG");
    showRow(DbCmbDest, m_dest);
    AggiornaIndirizzi();
    if (!m_st.InserimentoTestata) return;  // a locked header keeps its client's data
    AggiornaDatiCli();
    AggiornaRelCliDit();
    // Just the choices that depend on the client are worked out again. For CmbCalc, 3 is refreshed
    // here, 1 and 4 in onDittaScelta, and 2 in both, since it needs client and firm.
    if (CmbCondEc->currentIndex() == 1 || CmbCondEc->currentIndex() == 2) AggiornaCondEc();
    if (CmbCalc->currentIndex() == 2 || CmbCalc->currentIndex() == 3) AggiornaProvv();
    // Emptied before the new list is loaded: campiTestata saves this code as SUBCODCLI, and a
    // client without sub-clients must not inherit the previous client's.
    m_subCodCli.clear();
    caricaSottoClienti();
    if (DBComboSubCli->isEnabled() && onRow(m_subCli)) {
        onSottoClienteScelto();  // the first member becomes the sub-client
        DBComboSubCli->setCurrentIndex(-1);  // shown once the user picks one
    }
}

// Works like onClienteScelto for a member of the group: m_dest then holds the sub-client's
// destinations, so the DEST number saved by campiTestata refers to that list.
void FDettOrdT::onSottoClienteScelto() {
    if (m_st.CaricamentoInCorso || !m_doc.isOpen()) return;
    if (!onRow(m_subCli)) {
        m_subCodCli.clear();
        return;
    }
    m_subCodCli = text(m_subCli.value("CODICE"));
    m_dest = caricaDestinazioni(archivio(), m_subCodCli);
    bindPicker(DbCmbDest, m_dest, "RAG");
    showRow(DbCmbDest, m_dest);
}

// Stores the firm even when the header is locked, but the terms, agency and commissions that
// follow from it change only while the header is being entered.
void FDettOrdT::onDittaScelta() {
    if (m_st.CaricamentoInCorso || !m_doc.isOpen()) return;
    if (!onRow(m_lists.ditte)) {
        m_st.CodDitta.clear();
        return;
    }
    m_st.CodDitta = text(m_lists.ditte.value("COD"));
    if (!m_st.InserimentoTestata) return;
    AggiornaDatiDitta();
    AggiornaRelCliDit();
    // The firm's own agency wins over the terms'.
    const QString agenzia = text(m_lists.ditte.value("CODAGE"));
    if (!agenzia.isEmpty() && seekRow(m_lists.agenzie, "COD", agenzia)) {
        showRow(DbCmbAgenzia, m_lists.agenzie);
        // An edit is started only if none is pending. A pending one is simply continued, and the
        // update below commits both together.
        if (m_doc.editMode() == db::EditMode::None) m_doc.edit();
        m_doc.setValue("CODAGENZIA", agenzia);
        m_doc.update();
    }
    if (CmbCondEc->currentIndex() == 1 || CmbCondEc->currentIndex() == 2) AggiornaCondEc();
    const int calc = CmbCalc->currentIndex();
    if (calc == 1 || calc == 2 || calc == 4) AggiornaProvv();
}

// ImpostaMultiDitta comes first because the methods called afterwards read m_st.DocMultiDitta.
// Unticking keeps the current terms and commission choices; ticking may force them to ones that do
// not need a single firm.
void FDettOrdT::onMultiDitta(bool ticked) {
    if (m_st.CaricamentoInCorso) return;
    ImpostaMultiDitta(ticked);
    AggiornaDatiDitta();
    if (!ticked) return;
    const ModiMultiDitta m = modiMultiDitta(true, CmbCondEc->currentIndex(), CmbCalc->currentIndex());
    if (m.CmbCondEc) {
        CmbCondEc->setCurrentIndex(*m.CmbCondEc);
        // The handler is called directly, so the terms follow the new index without relying on a
        // signal from the box.
        onCondEc(*m.CmbCondEc);
    }
    if (m.CmbCalc) {
        CmbCalc->setCurrentIndex(*m.CmbCalc);
        onCalc(*m.CmbCalc);
    }
}

void FDettOrdT::onDestinazione() {
    // Set before the loading check, so that a document being opened also gets the box in the right
    // state.
    DbCmbDest->setEnabled(ChkDest->isChecked());
    if (m_st.CaricamentoInCorso) return;
    // The list is loaded on the first tick if no client choice has opened it yet.
    if (ChkDest->isChecked() && !m_dest.isOpen()) {
        m_dest = caricaDestinazioni(archivio(), m_st.CodCliente);
        bindPicker(DbCmbDest, m_dest, "RAG");
        showRow(DbCmbDest, m_dest);
    }
    AggiornaIndirizzi();
}

// Chooses the address to show: blank without a client, the current destination when ChkDest is
// ticked, otherwise the client's own.
void FDettOrdT::AggiornaIndirizzi() {
    if (m_st.CodCliente.isEmpty()) {
        LInd->clear();
        LLoc->clear();
        DbCmbDest->setCurrentIndex(-1);
        return;
    }
    if (ChkDest->isChecked()) {
        if (!onRow(m_dest)) {
            // A tick without any destination row cannot hold. It is removed and onDestinazione
            // disables the box and calls back here; the second pass finds the tick gone and shows
            // the client's address, which ends the recursion.
            ChkDest->setChecked(false);
            onDestinazione();
            return;
        }
        LInd->setText(text(m_dest.value("IND")));
        LLoc->setText(text(m_dest.value("LOC")));
        showRow(DbCmbDest, m_dest);
        return;
    }
    if (!onRow(m_lists.clienti)) return;
    LInd->setText(text(m_lists.clienti.value("INDIR")));
    LLoc->setText(text(m_lists.clienti.value("LOC")));
}

void FDettOrdT::AggiornaDatiCli() {
    if (onRow(m_lists.clienti)) {
        const QString valuta = text(m_lists.clienti.value("VALUTA"));
        // A currency missing from the box gives -1, which leaves the box with no selection.
        const int at = DbCmbVal->findText(valuta);
        DbCmbVal->setCurrentIndex(at);  // the box only: the document currency stays
    }
    CaricaListini();
}

// The proposed number depends on document type and agency, so it replaces what TxtNum holds
// whenever the firm or the multi-firm tick changes. Without a current agency the number is left
// alone, but the lists are still reloaded.
void FDettOrdT::AggiornaDatiDitta() {
    if (onRow(m_lists.agenzie))
        TxtNum->setText(textile::ProponiNumeroDocumento(datiIni(), CmbTipoDoc->currentText(),
                                                        text(m_lists.agenzie.value("COD"))));
    CaricaListini();
}

void FDettOrdT::AggiornaRelCliDit() {
    ContestoRelazione c;
    c.codCli = m_st.CodCliente;
    c.codDitta = m_st.CodDitta;
    c.multiDitta = m_st.DocMultiDitta;
    c.testataAperta = m_st.InserimentoTestata;
    c.agenteMostrato = !DbCmbAge->currentText().isEmpty();
    c.cmbCondEc = CmbCondEc->currentIndex();
    // The namespace is required: the bare name would find this class's own method of the same
    // name.
    RelazioneOrdine r = documents::AggiornaRelCliDit(c, m_lists, nullptr);
    r.listino.reset();  // the textile window ranks its lists itself
    r.postit.reset();
    MostraRelazione(r, m_lists, TxtCodCliDit, DbCmbAge, DbCmbAgenzia);
}

// MODPAG has three outcomes: absent leaves the payment box untouched, a known code is selected,
// and an empty or unknown code clears the selection.
void FDettOrdT::AggiornaCondEc() {
    const HeaderEdits e = textile::AggiornaCondEc(CmbCondEc->currentIndex(), m_st,
                                                  currentRow(m_lists.clienti), m_lists.cliDitt);
    applyHeaderEdits(e, campiLegati(), TxtCodCliDit);
    if (!e.MODPAG) return;
    if (!e.MODPAG->isEmpty() && seekRow(m_lists.modPag, "COD", *e.MODPAG)) {
        showRow(DbCmbModPag, m_lists.modPag);
        // The financial discount follows the payment terms, except during loading, when the stored
        // discount must survive.
        if (!m_st.CaricamentoInCorso) AggiornaScFin();
    } else {
        DbCmbModPag->setCurrentIndex(-1);
    }
}

void FDettOrdT::AggiornaProvv() {
    const auto c = documents::AggiornaProvv(CmbCalc->currentIndex(), m_st,
                                            currentRow(m_lists.clienti),
                                            currentRow(m_lists.ditte), m_lists.cliDitt);
    // With no result the two commission boxes keep their contents.
    if (!c) return;
    TxtProvv[5]->setText(c->PROVPERC);
    TxtProvv[6]->setText(c->PROVSUBP);
}

void FDettOrdT::AggiornaScFin() {
    if (const auto scf = documents::AggiornaScFin(m_doc.isOpen(), currentRow(m_lists.modPag),
                                                  DbCmbModPag->currentText()))
        TxtScontoG[5]->setText(*scf);
}

// Needs a current currency and a current price list, otherwise the old factors stay. The document
// factor is saved by campiTestata as FATTCONV; the other two reach the rows through contestoRiga.
void FDettOrdT::AggiornaFattoriConversione() {
    if (!onRow(m_lists.valute) || !onRow(m_listini)) return;
    const FattoriConversione f = documents::AggiornaFattoriConversione(
        archivio(), m_st.InserimentoTestata, DbCmbVal->currentText(),
        m_doc.value("FATTCONV").toDouble(), text(m_listini.value("VALUTA")));
    m_fattConvDoc = f.FattConvDoc;
    m_fattConvListino = f.FattConvListino;
    m_rapportoListinoDoc = f.FattListinoDoc;
}

void FDettOrdT::CaricaListini() {
    const PriceListScope scope{
        m_st.CodCliente, m_st.DocMultiDitta,
        onRow(m_lists.stagioni) ? text(m_lists.stagioni.value("DESCR")) : QString(),
        QDate::fromString(TxtData->text(), "dd/MM/yyyy"), text(m_doc.value("LISTINO"))};
    // The candidates depend on client, multi-firm state, season, date and the list already stored.
    // If loading reports false the factors are not touched.
    if (!loadPriceLists(archivio(), m_lists, scope, m_listini, DbCmbList)) return;
    if (!m_st.CaricamentoInCorso) AggiornaFattoriConversione();
}

void FDettOrdT::onCondEc(int index) {
    if (!m_doc.isOpen() || m_st.CaricamentoInCorso) return;
    // Choice 2 needs one firm, which a multi-firm document does not have, so the box returns to 0.
    if (index == 2 && m_st.DocMultiDitta) {
        ui::prompter().msgBox(kOpzioneImpossibile, ui::vbInformation, QString());
        CmbCondEc->setCurrentIndex(0);
        return;
    }
    AggiornaCondEc();
}

void FDettOrdT::onCalc(int index) {
    if (!m_doc.isOpen()) return;
    // The two boxes can be typed in only with choice 0; with the others AggiornaProvv fills them.
    // This precedes the loading check so that an opened document gets the right state.
    TxtProvv[5]->setEnabled(index == 0);
    TxtProvv[6]->setEnabled(index == 0);
    if (m_st.CaricamentoInCorso) return;
    if ((index == 1 || index == 2 || index == 4) && m_st.DocMultiDitta) {
        ui::prompter().msgBox(kOpzioneImpossibile, ui::vbInformation, QString());
        CmbCalc->setCurrentIndex(0);
        // Run again for 0 because the refused choice has already disabled the boxes. Choosing 4 on
        // a multi-firm document disables them, shows the message, and this call enables them
        // again.
        onCalc(0);
        return;
    }
    AggiornaProvv();
}

void FDettOrdT::onValuta() {
    if (!m_doc.isOpen() || !onRow(m_lists.valute)) return;
    // The code kept here is the one campiTestata saves as VALUTA, and it must be set before
    // amounts are formatted with that currency's decimals.
    m_st.CodValuta = text(m_lists.valute.value("VALUTA"));
    AggiornaFattoriConversione();
    ImpostaFormatiNumerici(int(common::LeggiValoreNumerico(m_lists.valute.value("NDEC"), 0)));
}

HeaderPickerBoxes FDettOrdT::pickerBoxes() const {
    return HeaderControls::pickerBoxes(DbCmbModPag);
}

textile::TextileEntry FDettOrdT::headerEntry() const {
    textile::TextileEntry e;
    e.pickers = shownHeader(pickerBoxes(), DbCmbList, TxtNum->text(), dateOf(TxtData->text()));
    e.pickers.agenteCorrente = onRow(m_lists.agenti) ? text(m_lists.agenti.value("CODAGE")) : QString();
    e.multiDitta = m_st.DocMultiDitta;
    e.nuovoDocumento = m_st.InserimentoTestata;
    // The cast lets a const method reach the recordset, from which just the count is read. A
    // source that is not open counts as no rows.
    e.righe = m_dataD.isOpen() ? const_cast<db::DataSource&>(m_dataD).recordset().recordCount()
                               : 0;
    e.tipoDocumento = m_st.TipoDocumento;
    e.codAgenzia = onRow(m_lists.agenzie) ? text(m_lists.agenzie.value("COD")) : QString();
    e.idKey = m_doc.isOpen() ? m_doc.value("ID_KEY").toInt() : 0;
    return e;
}

textile::CampiTestata FDettOrdT::campiTestata() const {
    textile::CampiTestata c;
    c.CODCLI = m_st.CodCliente;
    c.SUBCODCLI = m_subCodCli;
    c.clienteCapogruppo = onRow(m_lists.clienti) && m_lists.clienti.value("CPG").toBool();
    c.DITTA = m_st.CodDitta;
    c.multiDitta = m_st.DocMultiDitta;
    c.VALUTA = m_st.CodValuta;
    c.ESEIVA = m_st.EsenteIva;
    c.FATTCONV = m_fattConvDoc;
    c.TIPODEP = CmbTipoDoc->currentText();
    // The list is left blank while the header is being entered or when none is current.
    c.LISTINO = m_st.InserimentoTestata || !onRow(m_listini)
                    ? QString()
                    : text(m_listini.value("ID_INTERNO"));
    c.TIPO = DbCmbModPag->currentText();
    // 0 stands for no separate destination. A ticked box on a row with NUM 3 saves 3; unticking it
    // saves 0 even though the row is still current.
    c.DEST = ChkDest->isChecked() && onRow(m_dest)
                 ? qint16(common::LeggiValoreNumerico(m_dest.value("NUM"), 0))
                 : qint16(0);
    c.spedito = ChkSpedito->isChecked();
    c.DATA_CONS = dateOf(TxtDatCons->text());
    c.TxtNGCons = TxtNGCons->text();
    c.DATA = dateOf(TxtData->text());
    c.CmbCondEc = CmbCondEc->currentIndex();
    c.CmbCalc = CmbCalc->currentIndex();
    c.ChkProvvSuRicavo = ChkProvvSuRicavo->isChecked();
    c.ChkImmManuale = ChkImmManuale->isChecked();
    c.ChkScProd = ChkScProd->isChecked();
    c.ChkMultiDitta = ChkMultiDitta->isChecked();
    return c;
}

// Returns true when there is no header to write, so callers carry on. Bound fields and number are
// written first, and the textile fields last, since those can be refused.
bool FDettOrdT::SalvaCampi() {
    if (!m_doc.isOpen() || m_doc.eof()) return true;
    salvaCampiLegati();
    if (m_doc.editMode() == db::EditMode::None) m_doc.edit();
    m_doc.setValue("NUMORD", TxtNum->text().trimmed());
    m_doc.update();
    settings::UserStore store = settings::UserStore::forCurrentUser();
    // An empty string means saved; any other text is the reason to show. The bound fields and the
    // number are already in the document by then.
    const QString refusal = textile::SalvaCampi(m_doc, campiTestata(), &store);
    if (refusal.isEmpty()) return true;
    ui::prompter().msgBox(refusal, ui::vbInformation, QString());
    TxtData->setFocus();
    return false;
}

bool FDettOrdT::ValidaTestata(bool acceptWithRows) {
    // acceptWithRows is true when a product is being added and false when onModifica closes the
    // header. The message is shown here, so callers only have to stop.
    const Verdict v = textile::ValidaTestata(archivio(), common::Login, headerEntry(), acceptWithRows);
    if (v.ok) return true;
    ui::prompter().msgBox(textile::verdictText(v), ui::vbInformation, QString());
    focusHeaderBox({TxtNum, TxtData, DbCmbAgenzia, DbCmbDit, DbCmbAge, DbCmbCli, DbCmbList, DbCmbVal},
                   v.focus);
    return false;
}

// The first save, before the first product: the header gets its key and the counter moves.
bool FDettOrdT::SalvaTestata() {
    // The boxes must be in the local header before it is saved under its key.
    if (!SalvaCampi()) return false;
    try {
        // If this throws, the assignment does not happen and the document keeps its previous id.
        m_st.IdDocumento = textile::SalvaTestata(archivio(), locale(), m_st.IdDocumento, datiIni());
    } catch (const std::exception& e) {
        ui::prompter().msgBox(QString::fromUtf8("Attenzione !!! Non è stato possibile aggiungere "
                                                "il documento !\r\r") +
                                  QString::fromUtf8(e.what()),
                              ui::vbInformation, QString());
        return false;
    }
    // Header and rows are both reopened after the save, the rows by the id just returned. Any
    // reference to the old row recordset must be taken again afterwards.
    m_doc = apriTestataLocale(locale());
    m_dataD.setRecordset(CaricaDettaglio(locale(), m_st.IdDocumento, "RIGA", "ASC"));
    return true;
}

// AggiornaConteggi calls this before the boxes are saved, so the checked text is what reaches the
// document.
void FDettOrdT::ValidaCampiCE() {
    for (QLineEdit* box : TxtScontoG) box->setText(textile::ValidaCampoCE(box->text()));
    for (QLineEdit* box : txtSpese) box->setText(textile::ValidaCampoCE(box->text()));
    for (QLineEdit* box : TxtProvv) box->setText(textile::ValidaCampoCE(box->text()));
}

void FDettOrdT::onModifica(bool ticked) {
    if (ticked) {
        AbilitaModificaTestata(true);
        return;
    }
    // A header still being entered is closed without checks; PulsNewProd_Click validates and saves
    // it with the first product.
    if (m_st.InserimentoTestata) {
        AbilitaModificaTestata(false);
        return;
    }
    if (!ValidaTestata(false) || !SalvaCampi()) {
        // The tick is put back so that the header stays open for correction.
        ChkMod->setChecked(true);
        return;
    }
    // The rows carry their own copy of number and date, so a changed header is copied onto them
    // and the grid is then read again.
    riportaNumeroSuRighe(locale(), m_doc.value("NUMORD"), m_doc.value("DATA"));
    if (m_dataD.isOpen()) m_dataD.refresh();
    AbilitaModificaTestata(false);
}

}  // namespace ordivo::documents
