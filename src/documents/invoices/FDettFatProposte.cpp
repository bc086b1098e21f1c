// The invoice window's proposals: what follows from the client, the firm, the destination, the
// chosen conditions, commission mode, currency and price list.
#include "documents/invoices/FDettFat.h"

#include "documents/invoices/FDettFatCondizioni.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/invoices/FDettFatLogicCondizioni.h"
#include "documents/invoices/FDettFatLogicNumerazione.h"
#include "documents/invoices/FDettFatLogicProvvigioni.h"
#include "documents/invoices/FDettFatOpzioni.h"
#include "documents/invoices/FDettFatTestata.h"
#include "documents/invoices/FDettFatTotali.h"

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

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The user's pick moves the picker's list to that row; a click that picks nothing moves nothing.
bool follow(db::Recordset& rs, int index) {
    if (!rs.isOpen() || index < 0 || index >= rs.recordCount()) return false;
    rs.setAbsolutePosition(index);
    return true;
}

// Shows the list's row found by code and makes it current.
bool showFound(QComboBox* box, db::Recordset& rs, const char* field, const QString& code) {
    db::Recordset found;
    if (code.isEmpty() || !findInList(rs, field, code, found)) return false;
    rs.setAbsolutePosition(found.absolutePosition());
    box->setCurrentIndex(found.absolutePosition());
    return true;
}

}  // namespace

void FDettFat::connectPartyHandlers() {
    FDettFatTestata* t = m_testata;
    connect(t->DbCmbCli, &QComboBox::activated, this, [this](int i) { onClienteScelto(i); });
    connect(t->DbCmbDit, &QComboBox::activated, this, [this](int i) { onDittaScelta(i); });
    for (auto [box, list] : {std::pair{t->DbCmbAge, &m_lists.agenti},
                             std::pair{t->DbCmbAgenzia, &m_lists.agenzie}})
        connect(box, &QComboBox::activated, this, [this, list](int i) {
            if (follow(*list, i) && !m_st.InCaricamento) CaricaListini();
        });
    connect(t->DbCmbDest, &QComboBox::activated, this, [this](int i) {
        if (follow(m_destinazioni, i)) AggiornaIndirizzi();
    });
    connect(t->ChkDest, &QCheckBox::clicked, this, [this](bool on) { onDestinazione(on); });
    connect(t->ChkMultiDitta, &QCheckBox::clicked, this, [this](bool on) { onMultiDitta(on); });
    connect(t->PulsRelDitte, &QPushButton::clicked, this, [this] {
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
        if (m_doc.editMode() == db::EditMode::None) m_doc.edit();
        m_doc.setValue("CODMODPAG", m_lists.modPag.value("COD"));
        if (!m_st.InCaricamento) AggiornaScFin();
    });
    connect(c->CmbCalc, &QComboBox::activated, this, [this](int i) { onCmbCalc(i); });
    connect(c->ChkProvvSuRicavo, &QCheckBox::clicked, this, [this](bool agenzia) {
        const OpzioniRicavo o =
            ChkProvvSuRicavo(agenzia, m_cond->ChkProvvSubSuRicavo->isChecked());
        m_cond->ChkProvvSubSuRicavo->setEnabled(o.subAbilitato);
        m_cond->ChkProvvSubSuRicavo->setChecked(o.subSpuntato);
    });
    connect(m_totali->ChkProv, &QCheckBox::clicked, this, [this] { onChkProv(); });
    for (QLineEdit* box : c->TxtBanca)
        connect(box, &QLineEdit::textChanged, box, [box](const QString& t) { box->setToolTip(t); });
}

void FDettFat::onClienteScelto(int index) {
    follow(m_lists.clienti, index);
    if (m_st.InCaricamento || !m_doc.isOpen()) return;
    if (!onRow(m_lists.clienti)) {
        m_st.CodiceCliente.clear();
        return;
    }
    m_st.CodiceCliente = text(m_lists.clienti.value("CODICE"));
    caricaDestinazioni();
    AggiornaIndirizzi();
    if (!m_modi.ModoInserimento) return;
    AggiornaDatiCli();
    AggiornaRelCliDit();
    if (m_cond->CmbCondEc->currentIndex() > 0) AggiornaCondEc();
    const int calc = m_cond->CmbCalc->currentIndex();
    if (calc == 2 || calc == 3) AggiornaProvv();
}

void FDettFat::onDittaScelta(int index) {
    follow(m_lists.ditte, index);
    if (m_st.InCaricamento || !m_doc.isOpen()) return;
    if (!onRow(m_lists.ditte)) {
        m_st.CodiceDitta.clear();
        return;
    }
    m_st.CodiceDitta = text(m_lists.ditte.value("COD"));
    if (!m_modi.ModoInserimento) return;
    AggiornaDatiDitta();
    AggiornaRelCliDit();
    if (m_lists.agenti.recordCount() == 1) {
        m_lists.agenti.moveFirst();
        m_testata->DbCmbAge->setCurrentIndex(0);
        if (m_doc.editMode() == db::EditMode::None) m_doc.edit();
        m_doc.setValue("CODAGE", m_lists.agenti.value("CODAGE"));
        m_doc.update();
    }
    // The firm's own agency wins over one the client-firm terms proposed.
    const QString agenzia = text(m_lists.ditte.value("CODAGE"));
    if (showFound(m_testata->DbCmbAgenzia, m_lists.agenzie, "COD", agenzia)) {
        if (m_doc.editMode() == db::EditMode::None) m_doc.edit();
        m_doc.setValue("CODAGENZIA", agenzia);
        m_doc.update();
    }
    if (m_cond->CmbCondEc->currentIndex() > 0) AggiornaCondEc();
    const int calc = m_cond->CmbCalc->currentIndex();
    if (calc == 1 || calc == 2 || calc == 4) AggiornaProvv();
}

void FDettFat::onMultiDitta(bool ticked) {
    if (m_st.InCaricamento) return;
    ImpostaMultiDitta(ticked);
    AggiornaDatiDitta();
    if (!ticked) return;
    // The client-firm terms mean nothing on several firms: their sources fall back.
    if (m_cond->CmbCondEc->currentIndex() == 2) m_cond->CmbCondEc->setCurrentIndex(0);
    const int calc = m_cond->CmbCalc->currentIndex();
    if (calc == 1 || calc == 2 || calc == 4) {
        m_cond->CmbCalc->setCurrentIndex(0);
        onCmbCalc(0);
    }
}

void FDettFat::onDestinazione(bool ticked) {
    m_testata->DbCmbDest->setEnabled(ticked);
    if (m_st.InCaricamento) return;
    if (ticked && !m_destinazioni.isOpen()) caricaDestinazioni();
    AggiornaIndirizzi();
}

void FDettFat::AggiornaDatiCli() {
    const QString valuta = onRow(m_lists.clienti) ? text(m_lists.clienti.value("VALUTA")) : QString();
    if (showFound(m_testata->DbCmbVal, m_lists.valute, "VALUTA", valuta)) onValutaCorrente();
    CaricaListini();
}

void FDettFat::AggiornaDatiDitta() {
    const QString datiIni = settings::fileInFolder(settings::PathArchivi, "Dati.INI");
    const int tipo = m_testata->CmbTipoDoc->currentIndex();
    if (m_modi.FatturaMultiDitta) {
        m_testata->TxtNum->setText(numeroFatturaProposto(archivio(), true, tipo, QString(),
                                                         m_testata->TxtNum->text(), datiIni));
    } else {
        if (!onRow(m_lists.ditte)) return;
        const db::Recordset& firm = m_lists.ditte;
        if (!m_testata->DbCmbDit->currentText().trimmed().isEmpty())
            m_testata->TxtNum->setText(numeroFatturaProposto(
                archivio(), false, tipo, text(firm.value("COD")),
                m_testata->TxtNum->text().trimmed().isEmpty() ? QString()
                                                              : m_testata->TxtNum->text(),
                datiIni));
        const std::pair<QCheckBox*, const char*> options[] = {
            {m_opz->ChkScontiLP, "SCONTILP"},     {m_opz->ChkPeso, "USAPESO"},
            {m_opz->ChkIVAOmaggi, "CALC_OMAGGI"}, {m_opz->ChkIVAFabb, "CALC_IVAFABB"},
            {m_opz->ChkFabbOmaggi, "CALC_FABB_OMAGGI"}};
        for (const auto& [box, field] : options) box->setChecked(firm.value(field).toBool());
    }
    CaricaListini();
}

void FDettFat::AggiornaRelCliDit() {
    if (m_st.CodiceDitta.isEmpty() || m_st.CodiceCliente.isEmpty() || m_modi.FatturaMultiDitta)
        return;
    const bool relazione = seekCliDitt(m_lists.cliDitt, m_st.CodiceCliente, m_st.CodiceDitta);
    const bool agenteLibero = m_testata->DbCmbAge->currentIndex() < 0 || m_modi.ModoInserimento;
    const bool condDaRelazione = m_cond->CmbCondEc->currentIndex() == 2;
    if (!relazione) {
        if (!condDaRelazione || !agenteLibero) return;
        const bool unico = m_lists.agenti.recordCount() == 1;
        if (unico) m_lists.agenti.moveFirst();
        m_testata->DbCmbAge->setCurrentIndex(unico ? 0 : -1);
        m_testata->TxtCodCliDit->clear();
        return;
    }
    const db::Recordset& rel = m_lists.cliDitt;
    m_testata->TxtCodCliDit->setText(text(rel.value("CODINT")));
    if (agenteLibero) {
        showFound(m_testata->DbCmbAge, m_lists.agenti, "CODAGE", text(rel.value("CODAGE")));
        showFound(m_testata->DbCmbAgenzia, m_lists.agenzie, "COD", text(rel.value("COD_AGENZIA")));
    }
    const QString listino = text(rel.value("ID_LISTINO"));
    if (condDaRelazione && m_modi.ModoInserimento &&
        showFound(m_testata->DbCmbList, m_listini, "ID_INTERNO", listino)) {
        if (m_doc.editMode() == db::EditMode::None) m_doc.edit();
        m_doc.setValue("LISTINO", listino);
        onListinoCorrente();
    }
}

void FDettFat::caricaDestinazioni() {
    m_destinazioni = documents::caricaDestinazioni(archivio(), m_st.CodiceCliente);
    auto* model = new db::RecordsetModel(m_testata->DbCmbDest);
    model->setRecordset(m_destinazioni);
    m_testata->DbCmbDest->setModel(model);
    m_testata->DbCmbDest->setModelColumn(m_destinazioni.fieldIndex("RAG"));
    m_testata->DbCmbDest->setCurrentIndex(-1);
}

// The invoice's address: the chosen destination's, else the client's own.
void FDettFat::AggiornaIndirizzi() {
    FDettFatTestata* t = m_testata;
    const auto show = [t](const QString& ind, const QString& loc, const QString& pr,
                          const QString& nome) {
        t->LInd->setText(ind);
        t->LLoc->setText(loc);
        t->LPr->setText(pr);
        t->DbCmbDest->setPlaceholderText(nome);
    };
    if (m_st.CodiceCliente.isEmpty()) {
        t->DbCmbDest->setCurrentIndex(-1);
        show({}, {}, {}, {});
        return;
    }
    if (t->ChkDest->isChecked()) {
        if (m_st.PosizionamentoDestinazione) return;
        if (!onRow(m_destinazioni)) {
            t->ChkDest->setChecked(false);
            onDestinazione(false);
            return;
        }
        const db::Recordset& d = m_destinazioni;
        t->DbCmbDest->setCurrentIndex(d.absolutePosition());
        show(text(d.value("IND")), text(d.value("LOC")), text(d.value("PROV")),
             text(d.value("RAG")));
        return;
    }
    const db::Recordset* c = currentRow(m_lists.clienti);
    t->DbCmbDest->setCurrentIndex(-1);
    show(c ? text(c->value("INDIR")) : QString(), c ? text(c->value("LOC")) : QString(),
         c ? text(c->value("PROV")) : QString(), c ? text(c->value("RAGSOC")) : QString());
}

}  // namespace ordivo::documents
