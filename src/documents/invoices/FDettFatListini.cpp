// The invoice window's conditions, commission percentages, currency and price list, each
// recomputed from the client, the firm and the choices of the header.
#include "documents/invoices/FDettFat.h"

#include "documents/invoices/FDettFatCondizioni.h"
#include "documents/invoices/FDettFatTestata.h"
#include "documents/invoices/FDettFatTotali.h"
#include "documents/linetools/HeaderChecks.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/InvoiceCommissions.h"
#include "documents/linetools/InvoiceConditions.h"
#include "documents/linetools/InvoiceParties.h"
#include "documents/linetools/PriceListPicker.h"

#include "common/ProgramState.h"

#include "platform/db/RecordsetModel.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace ordivo::documents {

namespace {

// Recomputes the header values that depend on the client, the firm and the header's own choices.
// Each method passes the current rows of the shared lists to a free function of the same purpose
// and writes back only what it answers. A change of currency or price list ends in
// AggiornaFattoriConversione, which needs both to be current. While a stored invoice loads,
// m_st.InCaricamento keeps the stored discount and commissions from being overwritten.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

void FDettFat::AggiornaCondEc() {
    const CondizioniFattura f{m_st.CodiceCliente, m_st.CodiceDitta, m_modi.FatturaMultiDitta};
    const HeaderEdits e = documents::AggiornaCondEc(
        m_cond->CmbCondEc->currentIndex(), f, currentRow(m_lists.clienti), currentRow(m_lists.ditte),
        m_lists.cliDitt, m_lists.modPag);
    applyHeaderEdits(e, campiLegati(), m_testata->TxtCodCliDit);
    // MODPAG is set only when the terms bring a payment with them. An empty one clears the choice
    // with -1; otherwise the list's position serves as the combo's index, so the combo must hold
    // its entries in the order of m_lists.modPag.
    if (e.MODPAG) {
        // The terms' payment moved its list; the discount follows as the list's move would.
        m_cond->DbCmbModPag->setCurrentIndex(e.MODPAG->isEmpty() ? -1
                                                                 : m_lists.modPag.absolutePosition());
        if (!m_st.InCaricamento) AggiornaScFin();
    }
}

// Without an answer the financial discount box keeps its text.
void FDettFat::AggiornaScFin() {
    if (const auto scfin = documents::AggiornaScFin(m_doc.isOpen(), currentRow(m_lists.modPag),
                                                    m_cond->DbCmbModPag->currentText()))
        m_cond->TxtScontoG[5]->setText(*scfin);
}

// The percentages follow the calculation mode chosen in CmbCalc. Both boxes are written together
// or not at all.
void FDettFat::AggiornaProvv() {
    const CondizioniFattura f{m_st.CodiceCliente, m_st.CodiceDitta, m_modi.FatturaMultiDitta};
    if (const auto c = documents::AggiornaProvv(m_cond->CmbCalc->currentIndex(), f,
                                                currentRow(m_lists.clienti), currentRow(m_lists.ditte),
                                                m_lists.cliDitt)) {
        m_cond->TxtProvv[5]->setText(c->PROVPERC);
        m_cond->TxtProvv[6]->setText(c->PROVSUBP);
    }
}

// Loading a stored invoice sets which boxes are open without touching their stored values.
void FDettFat::onCmbCalc(int entry) {
    if (!m_doc.isOpen()) return;
    m_cond->TxtProvv[5]->setEnabled(percentualiModificabili(entry));
    m_cond->TxtProvv[6]->setEnabled(percentualiModificabili(entry));
    if (!m_st.InCaricamento) AggiornaProvv();
}

void FDettFat::onChkProv() {
    // The four commission figures appear or vanish together, and the check box alone does not
    // decide: the login's restriction counts too.
    const bool visibili =
        totaliProvvigioniVisibili(m_totali->ChkProv->isChecked(), common::Login.UtenteLimitato);
    for (QWidget* w : std::initializer_list<QWidget*>{m_totali->TxtPAgz, m_totali->TxtPAge,
                                                      m_totali->LMediaA, m_totali->LMediaS})
        w->setVisible(visibili);
}

void FDettFat::CaricaListini() {
    QString stagione;
    if (m_lists.stagioni.isOpen() && m_lists.stagioni.recordCount() > 0) {
        // Moving a clone leaves the season list's own current row where it is.
        db::Recordset prima = m_lists.stagioni.clone();  // the season term takes the first one
        prima.moveFirst();
        stagione = text(prima.value("DESCR"));
    }
    // The date box must read as day, month and four-digit year; QDate::fromString gives an invalid
    // date for other text.
    const PriceListScope scope{m_st.CodiceCliente, m_modi.FatturaMultiDitta, stagione,
                               QDate::fromString(m_testata->TxtData->text(), "dd/MM/yyyy"),
                               text(m_doc.value("LISTINO"))};
    if (loadPriceLists(archivio(), m_lists, scope, m_listini, m_testata->DbCmbList))
        onListinoCorrente();
}

// The list's products are a keyed source, rebuilt for every list that becomes current.
void FDettFat::onListinoCorrente() {
    m_testata->LValList->setText(onRow(m_listini) ? text(m_listini.value("VALUTA")) : QString());
    // Without an answer the present product source and conversion factors stay in use.
    if (const auto prodotti = DtListReposition(m_st, m_listini, currentRow(m_lists.ditte))) {
        m_rsProdottiListino = *prodotti;
        AggiornaFattoriConversione();
    }
}

void FDettFat::onValutaCorrente() {
    if (!m_doc.isOpen() || !onRow(m_lists.valute)) return;
    // The currency goes into m_st first, because the labels and ImpostaFormatoPrezzi below read it
    // from there.
    m_st.ValutaDocumento = text(m_lists.valute.value("VALUTA"));
    // Slots without a label are null and are skipped.
    for (QLabel* l : m_cond->LValuta)
        if (l) l->setText(m_st.ValutaDocumento);
    AggiornaFattoriConversione();
    ImpostaFormatoPrezzi();
}

void FDettFat::AggiornaFattoriConversione() {
    // The factors relate the document's currency to the list's, so with either one missing the
    // former factors are kept.
    if (!onRow(m_lists.valute) || !onRow(m_listini)) return;
    m_fattori = documents::AggiornaFattoriConversione(
        archivio(), m_modi.ModoInserimento, m_testata->DbCmbVal->currentText(),
        m_doc.value("FATTCONV").toDouble(), text(m_listini.value("VALUTA")));
}

}  // namespace ordivo::documents
