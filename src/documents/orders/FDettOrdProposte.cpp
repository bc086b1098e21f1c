// The order window's proposals: what follows from the client, the firm, the kind of document,
// the chosen conditions, commissions, currency and price list.
#include "documents/orders/FDettOrd.h"

#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/PriceListPicker.h"
#include "documents/orders/FDettOrdCondizioni.h"
#include "documents/linetools/HeaderChecks.h"
#include "documents/orders/FDettOrdOpzioni.h"
#include "documents/orders/FDettOrdTestata.h"
#include "documents/orders/FDettOrdTotali.h"

#include "platform/db/RecordsetModel.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ordivo::documents {

namespace {

// Turns choices in the header pickers into proposed values for the boxes that depend on them. A
// pick first moves the list behind the picker to the chosen row; the Aggiorna methods then read
// that current row, so the move must come before them. Client and firm choices copy the code into
// m_st and, while the header is being entered, go on to conditions, commissions and client-firm
// terms. setCurrentIndex does not emit activated, so a value set by code starts no handler and its
// consequences are called by name.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The user's pick moves the picker's list to that row.
void follow(QComboBox* box, db::Recordset& rs, int index) {
    // Row numbers start at 0, so index 4 needs at least five rows. Outside that range, or with the
    // list closed, the position stays where it was.
    if (rs.isOpen() && index >= 0 && index < rs.recordCountUpTo(index + 1))
        rs.setAbsolutePosition(index);
}

}  // namespace

// The pickers use activated, which comes from the user's choice and not from setCurrentIndex; the
// proposals below can therefore fill the same pickers without setting one another off.
void FDettOrd::connectHandlers() {
    FDettOrdTestata* t = m_testata;
    connect(t->DbCmbCli, &QComboBox::activated, this, [this](int i) { onClienteScelto(i); });
    connect(t->DbCmbDit, &QComboBox::activated, this, [this](int i) { onDittaScelta(i); });
    connect(t->CmbTipoDoc, &QComboBox::activated, this, [this] { onTipoDocScelto(); });
    connect(t->DbCmbVal, &QComboBox::activated, this, [this](int i) {
        follow(m_testata->DbCmbVal, m_lists.valute, i);
        if (!m_doc.isOpen() || !onRow(m_lists.valute)) return;
        // The code is stored before mostraValuta, which copies it from m_st to the labels.
        m_st.CodValuta = text(m_lists.valute.value("VALUTA"));
        mostraValuta();
        AggiornaFattoriConversione();
    });
    for (auto [box, list] : {std::pair{t->DbCmbAge, &m_lists.agenti},
                             std::pair{t->DbCmbAgenzia, &m_lists.agenzie}})
        connect(box, &QComboBox::activated, this, [this, box, list](int i) {
            // loadPriceLists is handed m_lists, so the agent or agency must already stand on the
            // chosen row.
            follow(box, *list, i);
            if (!m_st.CaricamentoInCorso) CaricaListini();
        });
    connect(t->DbCmbList, &QComboBox::activated, this, [this](int i) {
        follow(m_testata->DbCmbList, m_listini, i);
        if (m_st.CaricamentoInCorso) return;
        AggiornaFattoriConversione();
        ImpostaDecimaliPrezzi();
    });
    connect(t->ChkMultiDitta, &QCheckBox::clicked, this, [this](bool t) { onMultiDitta(t); });
    connect(t->ChkDest, &QCheckBox::clicked, this, [this](bool ticked) {
        // Choosing a destination needs both the tick and a header open to changes. The
        // destinations are read at the first tick if they are not open yet, before the address is
        // taken from them.
        m_testata->DbCmbDest->setEnabled(ticked && m_st.ModificaTestata);
        if (m_st.CaricamentoInCorso) return;
        if (ticked && !m_destinazioni.isOpen()) caricaDestinazioni();
        AggiornaIndirizzi();
    });
    connect(t->DbCmbDest, &QComboBox::activated, this, [this](int i) {
        follow(m_testata->DbCmbDest, m_destinazioni, i);
        if (!m_st.CaricamentoInCorso) AggiornaIndirizzi();
    });
    connect(m_cond->CmbCondEc, &QComboBox::activated, this, [this] {
        if (m_doc.isOpen() && !m_st.CaricamentoInCorso) AggiornaCondEc();
    });
    connect(m_cond->CmbCalc, &QComboBox::activated, this, [this](int i) {
        if (!m_doc.isOpen()) return;
        // Commissions 5 and 6 are typed by hand only with choice 0. The boxes are enabled or
        // disabled even during loading, but the values are recomputed only outside it.
        m_cond->TxtProvv[5]->setEnabled(i == 0);
        m_cond->TxtProvv[6]->setEnabled(i == 0);
        if (!m_st.CaricamentoInCorso) AggiornaProvv();
    });
    connect(m_cond->DbCmbModPag, &QComboBox::activated, this, [this](int i) {
        follow(m_cond->DbCmbModPag, m_lists.modPag, i);
        if (!m_st.CaricamentoInCorso) AggiornaScFin();
    });
    connect(m_cond->ChkProvvSuRicavo, &QCheckBox::toggled, this, [this](bool ticked) {
        m_cond->ChkProvvSubSuRicavo->setEnabled(ticked);
        // The second option depends on the first, so it is cleared as well as disabled and no
        // hidden tick remains.
        if (!ticked) m_cond->ChkProvvSubSuRicavo->setChecked(false);
    });
}

// The code goes into m_st first, because the destinations are read by it. They are reloaded for
// any change of client, while the proposals that follow are made only during entry of the header
// and with a client chosen.
void FDettOrd::onClienteScelto(int index) {
    follow(m_testata->DbCmbCli, m_lists.clienti, index);
    if (m_st.CaricamentoInCorso || !m_doc.isOpen()) return;
    m_st.CodCliente = onRow(m_lists.clienti) ? text(m_lists.clienti.value("CODICE")) : QString();
    caricaDestinazioni();
    if (!m_st.InserimentoTestata || m_st.CodCliente.isEmpty()) return;
    AggiornaDatiCli();
    if (m_cond->CmbCondEc->currentIndex() > 0) AggiornaCondEc();
    const int calc = m_cond->CmbCalc->currentIndex();
    // Choices 2 and 3 are recomputed when the client changes, 1, 2 and 4 when the firm does; 2 is
    // in both, so either change refreshes it.
    if (calc == 2 || calc == 3) AggiornaProvv();
    // The box and the remembered code are set together, so that onSdi does not take the new
    // client's own code for a change by the user.
    m_sdiLetto = text(m_lists.clienti.value("COD_DEST"));
    m_cond->Text2->setText(m_sdiLetto);
    AggiornaRelCliDit();
}

// Stores the firm and, during entry of the header, proposes what follows from it. With no current
// firm the code is emptied and nothing else is touched.
void FDettOrd::onDittaScelta(int index) {
    follow(m_testata->DbCmbDit, m_lists.ditte, index);
    if (m_st.CaricamentoInCorso || !m_doc.isOpen()) return;
    if (!onRow(m_lists.ditte)) {
        m_st.CodDitta.clear();
        return;
    }
    m_st.CodDitta = text(m_lists.ditte.value("COD"));
    if (!m_st.InserimentoTestata) return;
    AggiornaDatiDitta();
    // Terms between this client and firm exist, so condition 2 is proposed. The call to
    // AggiornaCondEc further down applies it, as setting the combo does not.
    if (seekCliDitt(m_lists.cliDitt, m_st.CodCliente, m_st.CodDitta))
        m_cond->CmbCondEc->setCurrentIndex(2);
    const QString agenzia = text(m_lists.ditte.value("CODAGE"));
    db::Recordset found;
    // With a single agent in the list there is nothing to choose, so it is selected.
    if (m_lists.agenti.recordCount() == 1) {
        m_lists.agenti.moveFirst();
        m_testata->DbCmbAge->setCurrentIndex(0);
    }
    if (!agenzia.isEmpty() && findInList(m_lists.agenzie, "COD", agenzia, found)) {
        // The search answers in its own recordset; the list is then moved to the same position,
        // which also serves as the combo's row, so both must keep the same order.
        m_lists.agenzie.setAbsolutePosition(found.absolutePosition());
        m_testata->DbCmbAgenzia->setCurrentIndex(found.absolutePosition());
    }
    if (m_cond->CmbCondEc->currentIndex() > 0) AggiornaCondEc();
    const int calc = m_cond->CmbCalc->currentIndex();
    if (calc == 1 || calc == 2 || calc == 4) AggiornaProvv();
    AggiornaRelCliDit();
}

// The proposed number depends on the kind of document, so the firm's data are proposed again after
// a change.
void FDettOrd::onTipoDocScelto() {
    if (m_st.CaricamentoInCorso || !m_doc.isOpen()) return;
    ImpostaTipoDocumento(m_testata->CmbTipoDoc->currentText());
    AggiornaDatiDitta();
}

// Proposes the client's currency and reloads the price lists, whose scope includes the client. A
// currency not found in the list leaves the picker without a choice.
void FDettOrd::AggiornaDatiCli() {
    // The client's currency is shown and, so that what is saved is what is shown, chosen.
    const QString valuta = onRow(m_lists.clienti) ? text(m_lists.clienti.value("VALUTA")) : QString();
    db::Recordset found;
    if (findInList(m_lists.valute, "VALUTA", valuta, found)) {
        m_lists.valute.setAbsolutePosition(found.absolutePosition());
        m_testata->DbCmbVal->setCurrentIndex(found.absolutePosition());
        m_st.CodValuta = valuta;
        mostraValuta();
    } else {
        m_testata->DbCmbVal->setCurrentIndex(-1);
    }
    CaricaListini();
}

void FDettOrd::caricaDestinazioni() {
    m_destinazioni = documents::caricaDestinazioni(archivio(), m_st.CodCliente);
    // The combo is the model's parent, so Qt deletes the former model when the new one is set, and
    // repeated changes of client do not pile them up.
    auto* model = new db::RecordsetModel(m_testata->DbCmbDest);
    model->setRecordset(m_destinazioni);
    m_testata->DbCmbDest->setModel(model);
    m_testata->DbCmbDest->setModelColumn(m_destinazioni.fieldIndex("RAG"));
    // setModel selects the first row by itself; this undoes it, so no destination appears chosen.
    m_testata->DbCmbDest->setCurrentIndex(-1);
}

// The delivery address: the chosen destination's, else the client's own.
void FDettOrd::AggiornaIndirizzi() {
    FDettOrdTestata* t = m_testata;
    const auto show = [t](const QString& ind, const QString& loc, const QString& pr) {
        t->LInd->setText(ind);
        t->LLoc->setText(loc);
        t->LPr->setText(pr);
    };
    if (m_st.CodCliente.isEmpty()) {
        show({}, {}, {});
        t->DbCmbDest->setCurrentIndex(-1);
        t->DbCmbDest->setPlaceholderText({});
        return;
    }
    if (t->ChkDest->isChecked()) {
        if (!onRow(m_destinazioni)) {
            // Ticked but without a current destination, the box is unticked and the method runs
            // once more. That second pass takes the client's branch, so it cannot repeat further.
            t->ChkDest->setChecked(false);
            AggiornaIndirizzi();
            return;
        }
        const db::Recordset& d = m_destinazioni;
        show(text(d.value("IND")), text(d.value("LOC")), text(d.value("Prov")));
        t->DbCmbDest->setCurrentIndex(d.absolutePosition());
        return;
    }
    const db::Recordset& c = m_lists.clienti;
    show(onRow(c) ? text(c.value("INDIR")) : QString(), onRow(c) ? text(c.value("LOC")) : QString(),
         onRow(c) ? text(c.value("Prov")) : QString());
    t->DbCmbDest->setCurrentIndex(-1);
    // With no row selected the combo shows its placeholder, here the client's name.
    t->DbCmbDest->setPlaceholderText(onRow(c) ? text(c.value("RAGSOC")) : QString());
}

// Proposes the number, the delivery and the calculation options from the current firm, then
// reloads the price lists. A multi-firm document gets only a number, asked for without a firm, and
// keeps its delivery and options. With neither that mode nor a current firm, nothing changes.
void FDettOrd::AggiornaDatiDitta() {
    const QString datiIni = settings::fileInFolder(settings::PathArchivi, "Dati.INI");
    const QString tipo = m_testata->CmbTipoDoc->currentText();
    if (m_st.DocMultiDitta) {
        m_testata->TxtNum->setText(proposedNumber(archivio(), true, tipo, QString(), datiIni));
    } else {
        if (!onRow(m_lists.ditte)) return;
        const db::Recordset& firm = m_lists.ditte;
        const QVariant media = firm.value("CONS_MEDIA");
        if (media.isNull()) {
            m_testata->TxtNGCons->clear();
        } else {
            const QDate data = QDate::fromString(m_testata->TxtDataVis->text(), "dd/MM/yyyy");
            m_testata->TxtNGCons->setText(QString::number(media.toInt()));
            if (data.isValid()) {
                // A document of 10/03/2024 with an average of 15 days gets 25/03/2024.
                m_testata->TxtDatCons->setDate(data.addDays(media.toInt()));
                // Written here too, because the picker emits no dateChanged when it already holds
                // that date, while the visible box may have been emptied.
                m_testata->TxtDatConsVis->setText(data.addDays(media.toInt()).toString("dd/MM/yyyy"));
            }
            m_testata->descons->setText(text(firm.value("DESCR_CONS")));
        }
        m_testata->TxtNum->setText(
            proposedNumber(archivio(), false, tipo, text(firm.value("COD")), datiIni));
        const std::pair<QCheckBox*, const char*> options[] = {
            {m_opz->ChkScontiLP, "SCONTILP"},     {m_opz->ChkPeso, "USAPESO"},
            {m_opz->ChkIVAOmaggi, "CALC_OMAGGI"}, {m_opz->ChkIVAFabb, "CALC_IVAFABB"},
            {m_opz->ChkFabbOmaggi, "CALC_FABB_OMAGGI"}};
        // A null field reads as false, so the box is unticked rather than left from the former
        // firm.
        for (const auto& [box, field] : options) box->setChecked(firm.value(field).toBool());
    }
    CaricaListini();
    // Sizes and colours need both the firm's flag and the installation's setting; without a
    // current firm the box is unticked.
    m_opz->ChkTaglieColori->setChecked(onRow(m_lists.ditte) &&
                                       m_lists.ditte.value("USATAGLIE").toBool() &&
                                       settings::ParametriIni.TaglieColori);
}

// Applies the economic conditions for the chosen source. Each optional part of the result that is
// absent leaves its box alone.
void FDettOrd::AggiornaCondEc() {
    const HeaderEdits e = documents::AggiornaCondEc(m_cond->CmbCondEc->currentIndex(), m_st,
                                                    currentRow(m_lists.clienti), m_lists.cliDitt,
                                                    m_lists.modPag);
    applyHeaderEdits(e, campiLegati(), m_testata->TxtCodCliDit);
    if (e.MODPAG) {
        // Empty text means no payment terms and clears the combo; otherwise the combo takes the
        // row where the payment list stands. The discount tied to the payment is then refreshed by
        // hand.
        if (e.MODPAG->isEmpty()) m_cond->DbCmbModPag->setCurrentIndex(-1);
        else m_cond->DbCmbModPag->setCurrentIndex(m_lists.modPag.absolutePosition());
        AggiornaScFin();
    }
    if (e.NoteCliDit) m_cond->NoteCliDit->setPlainText(*e.NoteCliDit);
    if (e.btNoteRelCliDit) m_cond->btNoteRelCliDit->setEnabled(*e.btNoteRelCliDit);
}

// Global discount 5 comes from the payment terms; when no value is returned, the box keeps what it
// has.
void FDettOrd::AggiornaScFin() {
    if (const auto scfin = documents::AggiornaScFin(m_doc.isOpen(), currentRow(m_lists.modPag),
                                                    m_cond->DbCmbModPag->currentText()))
        m_cond->TxtScontoG[5]->setText(*scfin);
}

// Fills commissions 5 and 6 by the chosen calculation, from the current client, firm and their
// terms. No result leaves both boxes as they are.
void FDettOrd::AggiornaProvv() {
    if (const auto c = documents::AggiornaProvv(m_cond->CmbCalc->currentIndex(), m_st,
                                                currentRow(m_lists.clienti), currentRow(m_lists.ditte),
                                                m_lists.cliDitt)) {
        m_cond->TxtProvv[5]->setText(c->PROVPERC);
        m_cond->TxtProvv[6]->setText(c->PROVSUBP);
    }
}

// The scope is rebuilt from the screen at each call: client, mode, season, visible date and the
// list saved in the document. Without a current season its text is empty, and an unreadable date
// is passed on as invalid.
void FDettOrd::CaricaListini() {
    const PriceListScope scope{
        m_st.CodCliente, m_st.DocMultiDitta,
        onRow(m_lists.stagioni) ? text(m_lists.stagioni.value("DESCR")) : QString(),
        QDate::fromString(m_testata->TxtDataVis->text(), "dd/MM/yyyy"), text(m_doc.value("LISTINO"))};
    loadPriceLists(archivio(), m_lists, scope, m_listini, m_testata->DbCmbList);
}

void FDettOrd::mostraValuta() {
    for (QLabel* l : m_cond->LValuta) l->setText(m_st.CodValuta);
    for (QLabel* l : {m_totali->LValuta_9, m_totali->LValuta_10, m_totali->LValuta_11})
        l->setText(m_st.CodValuta);
}

// Works out the factors between the document's currency and that of the price list. If either list
// has no current row the former factors stay. The document's saved factor is passed too, and a
// null one reads as 0.
void FDettOrd::AggiornaFattoriConversione() {
    if (!onRow(m_lists.valute) || !onRow(m_listini)) return;
    m_fattori = documents::AggiornaFattoriConversione(
        archivio(), m_st.InserimentoTestata, m_testata->DbCmbVal->currentText(),
        m_doc.value("FATTCONV").toDouble(), text(m_listini.value("VALUTA")));
}

}  // namespace ordivo::documents
