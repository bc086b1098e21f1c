// The invoice window's proposals: what follows from the client, the firm, the destination, the
// chosen conditions, commission mode, currency and price list.
#include "documents/invoices/FDettFat.h"

#include "documents/invoices/FDettFatCondizioni.h"
#include "documents/invoices/FDettFatOpzioni.h"
#include "documents/invoices/FDettFatTestata.h"
#include "documents/invoices/FDettFatTotali.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/InvoiceCommissions.h"
#include "documents/linetools/InvoiceConditions.h"
#include "documents/linetools/InvoiceNumbering.h"
#include "documents/linetools/InvoiceParties.h"
#include "documents/linetools/MostraRelazione.h"

#include "common/ProgramState.h"
#include "masterdata/clients/CLIDITT.h"

#include "platform/db/RecordsetModel.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ordivo::documents {

namespace {

// The user's pick moves the picker's list to that row; a click that picks nothing moves nothing.
bool follow(db::Recordset& rs, int index) {
    // The count is asked for only as far as the picked row needs. Index 4 asks for 5: a list of 3
    // rows yields 3 and the pick is refused, a longer list yields at least 5 and it is accepted.
    // Index -1, an empty choice, is refused before counting.
    if (!rs.isOpen() || index < 0 || index >= rs.recordCountUpTo(index + 1)) return false;
    rs.setAbsolutePosition(index);
    return true;
}

// Shows the list's row found by code and makes it current.
bool showFound(QComboBox* box, db::Recordset& rs, const char* field, const QString& code) {
    db::Recordset found;
    // The search fills a separate recordset, so an empty or unknown code leaves both the list and
    // the box where they were.
    if (code.isEmpty() || !findInList(rs, field, code, found)) return false;
    rs.setAbsolutePosition(found.absolutePosition());
    box->setCurrentIndex(found.absolutePosition());
    return true;
}

}  // namespace

// Every handler for a combo box here uses activated, which Qt emits for the user's choice and not
// for setCurrentIndex. Code in this window that changes a box must therefore call the follow-up
// itself, as showFound's caller does with onValutaCorrente.
void FDettFat::connectPartyHandlers() {
    FDettFatTestata* t = m_testata;
    connect(t->DbCmbCli, &QComboBox::activated, this,
            [this](int i) { clienteScelto(m_lists.clienti, i, m_st.CodiceCliente); });
    connect(t->DbCmbDit, &QComboBox::activated, this,
            [this](int i) { dittaScelta(m_lists.ditte, i, m_st.CodiceDitta); });
    for (auto [box, list] : {std::pair{t->DbCmbAge, &m_lists.agenti},
                             std::pair{t->DbCmbAgenzia, &m_lists.agenzie}})
        connect(box, &QComboBox::activated, this, [this, list](int i) {
            // The list moves to the picked row even while loading, but the price lists are
            // reloaded only once loading is over.
            if (follow(*list, i) && !m_st.InCaricamento) CaricaListini();
        });
    connect(t->DbCmbDest, &QComboBox::activated, this, [this](int i) {
        if (follow(m_destinazioni, i)) AggiornaIndirizzi();
    });
    connect(t->ChkDest, &QCheckBox::clicked, this, [this](bool on) { onDestinazione(on); });
    connect(t->ChkMultiDitta, &QCheckBox::clicked, this, [this](bool on) { onMultiDitta(on); });
    connect(t->PulsRelDitte, &QPushButton::clicked, this, [this] {
        // The codes are read at the click, so the window opens on the client and firm chosen by
        // then, not on those present when the handler was connected.
        masterdata::CLIDITT::Apri(m_st.CodiceCliente, m_st.CodiceDitta, 1);
    });
    connect(t->DbCmbVal, &QComboBox::activated, this, [this](int i) {
        if (follow(m_lists.valute, i)) onValutaCorrente();
    });
    connect(t->DbCmbList, &QComboBox::activated, this, [this](int i) {
        if (follow(m_listini, i)) onListinoCorrente();
    });
}

void FDettFat::connectConditionHandlers() {
    FDettFatCondizioni* c = m_cond;
    connect(c->CmbCondEc, &QComboBox::activated, this, [this] {
        if (m_doc.isOpen() && !m_st.InCaricamento) AggiornaCondEc();
    });
    connect(c->DbCmbModPag, &QComboBox::activated, this, [this](int i) {
        if (!follow(m_lists.modPag, i) || !m_doc.isOpen()) return;
        // A field can be set only inside an edit. One that is already open is continued, so this
        // change joins those still waiting to be saved.
        if (m_doc.editMode() == db::EditMode::None) m_doc.edit();
        m_doc.setValue("CODMODPAG", m_lists.modPag.value("COD"));
        // The payment code is written during loading too; only the recalculation is held back.
        if (!m_st.InCaricamento) AggiornaScFin();
    });
    connect(c->CmbCalc, &QComboBox::activated, this, [this](int i) { onCmbCalc(i); });
    connect(c->ChkProvvSuRicavo, &QCheckBox::clicked, this, [this](bool agenzia) {
        // The second check depends on the first: the function returns whether it may be used and
        // whether it stays ticked, and both answers are applied together. setChecked emits no
        // clicked, so no further handler on that signal runs.
        const OpzioniRicavo o =
            ChkProvvSuRicavo(agenzia, m_cond->ChkProvvSubSuRicavo->isChecked());
        m_cond->ChkProvvSubSuRicavo->setEnabled(o.subAbilitato);
        m_cond->ChkProvvSubSuRicavo->setChecked(o.subSpuntato);
    });
    connect(m_totali->ChkProv, &QCheckBox::clicked, this, [this] { onChkProv(); });
    // The box is also the connection's context, so the connection ends with the box whose pointer
    // the lambda holds. The tooltip keeps a text readable when it is longer than its field.
    for (QLineEdit* box : c->TxtBanca)
        connect(box, &QLineEdit::textChanged, box, [box](const QString& t) { box->setToolTip(t); });
}

bool FDettFat::sceltaAttiva() const { return !m_st.InCaricamento && m_doc.isOpen(); }
bool FDettFat::nuovoDocumento() const { return m_modi.ModoInserimento; }
// This and the next one give the raw index of the box, which is -1 when nothing is chosen.
int FDettFat::cmbCondEc() const { return m_cond->CmbCondEc->currentIndex(); }
int FDettFat::cmbCalc() const { return m_cond->CmbCalc->currentIndex(); }

// The only agent and the firm's agency.
void FDettFat::agenteDitta() {
    // Each result is optional, and an absent one leaves the box as it is. For the agency the list
    // and the box get the same index, so that code reading the list's current row sees what the
    // box shows.
    const AgenteAgenziaDitta a = applicaDitta(m_doc, m_lists, m_lists.ditte);
    if (a.agente) m_testata->DbCmbAge->setCurrentIndex(*a.agente);
    if (a.agenzia) {
        m_lists.agenzie.setAbsolutePosition(*a.agenzia);
        m_testata->DbCmbAgenzia->setCurrentIndex(*a.agenzia);
    }
}

void FDettFat::onMultiDitta(bool ticked) {
    if (m_st.InCaricamento) return;
    // The mode is set first because AggiornaDatiDitta reads m_modi.FatturaMultiDitta to choose its
    // proposals.
    ImpostaMultiDitta(ticked);
    AggiornaDatiDitta();
    const MultiDittaScelta m = ChkMultiDittaClick(ticked, m_cond->CmbCondEc->currentIndex(),
                                                  m_cond->CmbCalc->currentIndex());
    if (m.CmbCondEc) m_cond->CmbCondEc->setCurrentIndex(*m.CmbCondEc);
    if (m.CmbCalc) {
        m_cond->CmbCalc->setCurrentIndex(*m.CmbCalc);
        // Called by hand since setting the index above doesn't trigger the box's own handler.
        onCmbCalc(*m.CmbCalc);
    }
}

void FDettFat::onDestinazione(bool ticked) {
    // Set before the loading check, so the box follows the tick and the header's editable state
    // while an invoice loads as well.
    m_testata->DbCmbDest->setEnabled(ticked && m_modi.ModificaTestata);
    if (m_st.InCaricamento) return;
    // The destinations are read at the first tick that finds them closed; later ticks reuse the
    // open set.
    if (ticked && !m_destinazioni.isOpen()) caricaDestinazioni();
    AggiornaIndirizzi();
}

// Does nothing without a current client row. The client's currency is applied before the price
// lists are loaded, and a currency that is empty or not in the list leaves the current one.
void FDettFat::AggiornaDatiCli() {
    if (!onRow(m_lists.clienti)) return;
    DatiCliente d = documents::AggiornaDatiCli(archivio(), m_lists.clienti);
    m_rsStorCli = std::move(d.RsStorCli);
    if (showFound(m_testata->DbCmbVal, m_lists.valute, "VALUTA", d.valuta)) onValutaCorrente();
    CaricaListini();
}

// Each proposal is optional, so only the parts returned overwrite what the window shows; the
// number and the checks otherwise keep the user's values.
void FDettFat::AggiornaDatiDitta() {
    const ProposteDitta p = documents::AggiornaDatiDitta(
        archivio(), m_modi.FatturaMultiDitta, m_testata->CmbTipoDoc->currentIndex(),
        currentRow(m_lists.ditte), m_testata->DbCmbDit->currentText(), m_testata->TxtNum->text(),
        settings::fileInFolder(settings::PathArchivi, "Dati.INI"));
    if (p.TxtNum) m_testata->TxtNum->setText(*p.TxtNum);
    if (p.opzioni) {
        // The order of this array is the order of the values in p.opzioni: value 2, for instance,
        // sets ChkIVAOmaggi. ChkImmManuale and ChkScProd are not among the proposals and keep
        // their state.
        QCheckBox* const boxes[] = {m_opz->ChkScontiLP, m_opz->ChkPeso, m_opz->ChkIVAOmaggi,
                                    m_opz->ChkIVAFabb, m_opz->ChkFabbOmaggi};
        for (int i = 0; i < 5; ++i) boxes[i]->setChecked((*p.opzioni)[i]);
    }
    if (p.caricaListini) CaricaListini();
}

void FDettFat::AggiornaRelCliDit() {
    // m_listini goes in by pointer, so the call can place it on the list named by the terms; the
    // block below then shows that row and runs what depends on it.
    const RelazioneCliDit r =
        documents::AggiornaRelCliDit(m_st, m_lists, m_testata->DbCmbAge->currentIndex() >= 0,
                                     m_cond->CmbCondEc->currentIndex(), &m_listini);
    MostraRelazione(r, m_lists, m_testata->TxtCodCliDit, m_testata->DbCmbAge,
                    m_testata->DbCmbAgenzia);
    if (r.listino) {
        // The terms' list replaces the ranked one; the header keeps it at its next save.
        if (m_doc.editMode() == db::EditMode::None) m_doc.edit();
        m_doc.setValue("LISTINO", *r.listino);
        showRow(m_testata->DbCmbList, m_listini);
        onListinoCorrente();
    }
}

void FDettFat::caricaDestinazioni() {
    mostraDestinazioni(documents::caricaDestinazioni(archivio(), m_st.CodiceCliente));
}

// The destinations list over the client's rows, showing the one the set stands on.
void FDettFat::mostraDestinazioni(db::Recordset destinazioni) {
    // The member is replaced before the model is built, because the model reads from
    // m_destinazioni. The model belongs to the box, which deletes a model it owns when another
    // takes its place.
    m_destinazioni = std::move(destinazioni);
    auto* model = new db::RecordsetModel(m_testata->DbCmbDest);
    model->setRecordset(m_destinazioni);
    m_testata->DbCmbDest->setModel(model);
    m_testata->DbCmbDest->setModelColumn(m_destinazioni.fieldIndex("RAG"));
    // Comes last because giving a combo box a new model changes its current index.
    showRow(m_testata->DbCmbDest, m_destinazioni);
}

// The invoice's address: the chosen destination's, else the client's own.
void FDettFat::AggiornaIndirizzi() {
    FDettFatTestata* t = m_testata;
    const Indirizzo i = documents::AggiornaIndirizzi(m_st, t->ChkDest->isChecked(),
                                                     currentRow(m_destinazioni),
                                                     currentRow(m_lists.clienti));
    if (i.invariato) return;
    if (i.togliDest) {
        // Unticking from code emits no clicked, so onDestinazione is called directly. It disables
        // the box and calls this method again, now with the tick off; while an invoice loads it
        // stops before that second pass.
        t->ChkDest->setChecked(false);
        onDestinazione(false);
        return;
    }
    t->LInd->setText(i.LInd);
    t->LLoc->setText(i.LLoc);
    t->LPr->setText(i.LPr);
    const bool destinazione = t->ChkDest->isChecked() && onRow(m_destinazioni);
    // Index -1 leaves the box without a choice, and Qt then shows the placeholder text set on the
    // next line. That is how an address without a current destination row still gets a caption.
    t->DbCmbDest->setCurrentIndex(destinazione ? m_destinazioni.absolutePosition() : -1);
    t->DbCmbDest->setPlaceholderText(i.DbCmbDest);
}

}  // namespace ordivo::documents
