// The invoice header on screen: pickers over their lists, the bound fields, the modes and what
// is saved from the controls.
#include "documents/invoices/FDettFat.h"

#include "documents/invoices/FDettFatCondizioni.h"
#include "documents/invoices/FDettFatLogicFinestra.h"
#include "documents/invoices/FDettFatLogicTestata.h"
#include "documents/invoices/FDettFatNote.h"
#include "documents/invoices/FDettFatOpzioni.h"
#include "documents/invoices/FDettFatRighe.h"
#include "documents/invoices/FDettFatTestata.h"
#include "documents/invoices/FDettFatTotali.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/ucCampiPers.h"
#include "documents/linetools/HeaderChecks.h"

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

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

using TextFields = QList<std::pair<QLineEdit*, const char*>>;
TextFields textFields(FDettFatCondizioni* c, FDettFatTestata* t, FDettFatOpzioni* o) {
    return {{c->TxtScontoG[0], "SCONTOTESTO"}, {c->TxtBanca[0], "BANCA"},
            {c->TxtBanca[1], "ABI"},           {c->TxtBanca[2], "CAB"},
            {c->TxtBanca[3], "CC"},            {c->TxtBanca[4], "SPEDIZ"},
            {c->TxtBanca[5], "CIN"},           {c->TxtBanca[6], "IBAN"},
            {c->TxtBanca[7], "BIC"},           {t->Text1, "NRIFCLI"},
            {o->Text[2], "ASPETTO_EST"},       {o->Text[4], "DATIVET"},
            {o->Text[6], "ORAINI"}};
}
TextFields numberFields(FDettFatCondizioni* c, FDettFatOpzioni* o) {
    return {{c->TxtProvv[0], "Premiocli_VAL"},   {c->TxtProvv[1], "PREMIOAGE_VAL"},
            {c->TxtProvv[2], "Premiosub_VAL"},   {c->TxtProvv[3], "PROVSUBL_VAL"},
            {c->TxtProvv[4], "PROVAGEL_VAL"},    {c->TxtProvv[5], "PROVPERC"},
            {c->TxtProvv[6], "PROVSUBP"},        {c->txtSpese[0], "SPIMBALLO_VAL"},
            {c->txtSpese[1], "SPTRASPORTO_VAL"}, {c->txtSpese[3], "SPVARIE_VAL"},
            {c->RitAcc[2], "RITPERC"},           {c->IVAB, "IVABASE"},
            {c->TxtScontoG[5], "SCFIN"},         {o->Text[3], "N_COLLI"}};
}
QList<std::pair<QCheckBox*, const char*>> checkFields(FDettFatOpzioni* o) {
    return {{o->ChkFabbOmaggi, "CALC_FABB_OMAGGI"}, {o->ChkIVAFabb, "CALC_IVAFABB"},
            {o->ChkIVAOmaggi, "CALC_OMAGGI"},       {o->ChkImmManuale, "MODMANUALE"},
            {o->ChkPeso, "USAPESO"},                {o->ChkScontiLP, "SCONTILP"},
            {o->ChkScProd, "SCPROD"}};
}

}  // namespace

void FDettFat::bindPickers() {
    bindPicker(m_testata->DbCmbCli, m_lists.clienti, "RAGSOC");
    bindPicker(m_testata->DbCmbDit, m_lists.ditte, "RAGSOC");
    bindPicker(m_testata->DbCmbAge, m_lists.agenti, "RAGSOC");
    bindPicker(m_testata->DbCmbAgenzia, m_lists.agenzie, "RAG");
    bindPicker(m_cond->DbCmbModPag, m_lists.modPag, "DES");
    bindPicker(m_testata->DbCmbVal, m_lists.valute, "VALUTA");
    bindPicker(m_testata->DbCmbStag, m_lists.stagioni, "DESCR");
}

void FDettFat::caricaCampiLegati() {
    for (const auto& [box, field] : textFields(m_cond, m_testata, m_opz)) {
        box->setMaxLength(m_doc.field(field).size > 0 ? m_doc.field(field).size : 32767);
        box->setText(text(m_doc.value(field)));
    }
    for (const auto& [box, field] : numberFields(m_cond, m_opz)) {
        const QVariant v = m_doc.value(field);
        box->setText(v.isNull() ? QString() : vb::numberText(v.toDouble()));
    }
    for (const auto& [box, field] : checkFields(m_opz)) box->setChecked(m_doc.value(field).toBool());
    m_note->TxtNote->setPlainText(text(m_doc.value("NOTEM")));
    const QVariant inizio = m_doc.value("DATAINI");
    m_opz->Text[5]->setText(inizio.isNull() ? QString() : inizio.toDate().toString("dd/MM/yyyy"));
    seekRow(m_lists.agenzie, "COD", text(m_doc.value("CODAGENZIA")));
    showRow(m_testata->DbCmbAgenzia, m_lists.agenzie);
    seekRow(m_lists.agenti, "CODAGE", text(m_doc.value("CODAGE")));
    showRow(m_testata->DbCmbAge, m_lists.agenti);
    seekRow(m_lists.modPag, "COD", text(m_doc.value("CODMODPAG")));
    showRow(m_cond->DbCmbModPag, m_lists.modPag);
    seekRow(m_lists.stagioni, "DESCR", text(m_doc.value("STAGIONE")));
    showRow(m_testata->DbCmbStag, m_lists.stagioni);
}

// The bound controls write their fields; a list with nothing shown writes Null.
void FDettFat::salvaCampiLegati() {
    if (m_doc.editMode() == db::EditMode::None) m_doc.edit();
    for (const auto& [box, field] : textFields(m_cond, m_testata, m_opz))
        m_doc.setValue(field, box->text());
    for (const auto& [box, field] : numberFields(m_cond, m_opz)) {
        const vb::Variant v(box->text());
        m_doc.setValue(field, vb::IsNumeric(v) ? QVariant(vb::CDbl(v)) : QVariant());
    }
    for (const auto& [box, field] : checkFields(m_opz)) m_doc.setValue(field, box->isChecked());
    m_doc.setValue("NOTEM", m_note->TxtNote->toPlainText());
    const QDate inizio = QDate::fromString(m_opz->Text[5]->text(), "dd/MM/yyyy");
    m_doc.setValue("DATAINI", inizio.isValid() ? QVariant(inizio) : QVariant());
    // A list showing nothing keeps the stored code: an agent user's list lacks other agents.
    auto code = [this](QComboBox* box, const db::Recordset& rs, const char* list,
                       const char* field) {
        if (box->currentIndex() >= 0 && onRow(rs)) m_doc.setValue(field, rs.value(list));
    };
    code(m_testata->DbCmbAgenzia, m_lists.agenzie, "COD", "CODAGENZIA");
    code(m_testata->DbCmbAge, m_lists.agenti, "CODAGE", "CODAGE");
    code(m_cond->DbCmbModPag, m_lists.modPag, "COD", "CODMODPAG");
    code(m_testata->DbCmbStag, m_lists.stagioni, "DESCR", "STAGIONE");
}

void FDettFat::ImpostaCampi() {
    QString vista;
    const QString fisse =
        colonneFisse(settings::ParametriIni.SettoreTessile, settings::ParametriIni.DisVar);
    common::FLGrid::Imposta(m_righe->DBGrid1, "LC_InsFatture", fisse, vista);
    TestataMostrata v = documents::ImpostaCampi(archivio(), m_doc, m_st, m_lists);
    // A code not in its list leaves the list on no row, so no proposal reads a stranger's card.
    seekRow(m_lists.clienti, "CODICE", m_st.CodiceCliente);
    showRow(m_testata->DbCmbCli, m_lists.clienti);
    seekRow(m_lists.ditte, "COD", m_st.CodiceDitta);
    showRow(m_testata->DbCmbDit, m_lists.ditte);
    caricaCampiLegati();  // the agent list shows the header's agent, the only one included
    seekRow(m_lists.valute, "VALUTA", text(m_doc.value("VALUTA")));
    showRow(m_testata->DbCmbVal, m_lists.valute);
    onValutaCorrente();
    mostraVistaTestata(v.campi);
    if (m_modi.ModoInserimento) {
        AggiornaDatiCli();
        AggiornaDatiDitta();
        AggiornaRelCliDit();
        AggiornaCondEc();
        AggiornaProvv();
        AggiornaScFin();
    }
    m_testata->ChkDest->setChecked(v.ChkDest);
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
    if (v.CmbCondEc) m_cond->CmbCondEc->setCurrentIndex(*v.CmbCondEc);
    m_cond->CmbCalc->setCurrentIndex(v.CmbCalc);
    onCmbCalc(v.CmbCalc);
    m_cond->ChkProvvSuRicavo->setChecked(v.ChkProvvSuRicavo);
    m_cond->ChkProvvSubSuRicavo->setChecked(v.ChkProvvSubSuRicavo);
    m_cond->ChkProvvSubSuRicavo->setEnabled(v.ChkProvvSuRicavo);
    t->ChkMultiDitta->setChecked(v.multiDitta);
    ImpostaMultiDitta(v.multiDitta);
    SSTab->setTabIcon(4, v.noteImmagine ? style()->standardIcon(QStyle::SP_FileIcon) : QIcon());
    m_opz->ucCmpPers->Caricadati(&m_doc);
    m_opz->Notrasp->setChecked(v.Notrasp);
}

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
    t->DbCmbDest->setEnabled(c.testata && t->ChkDest->isChecked());
    t->CmbTipoDoc->setEnabled(c.CmbTipoDoc);
    SSTab->setEnabled(c.righe);
    for (QWidget* w : std::initializer_list<QWidget*>{m_righe->ChkListProd, m_righe->Check2,
                                                      m_righe->Check3, m_righe->ChkScFisso,
                                                      m_righe->PulsNewProd, m_righe->Cancella,
                                                      m_righe->PulsOrd2Fat})
        w->setEnabled(c.righe);
    m_righe->DBGrid1->setAllowUpdate(c.righe);
    t->PulsAnnulla->setVisible(c.PulsAnnulla);
    t->ChkMod->setVisible(c.ChkMod);
    t->LMultiDitta->setVisible(c.LMultiDitta);
    t->DbCmbDit->setVisible(c.DbCmbDit);
    m_st.ModoInserimento = m_modi.ModoInserimento;
    m_st.ModificaTestata = m_modi.ModificaTestata;
    m_st.FatturaMultiDitta = m_modi.FatturaMultiDitta;
}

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
    if (m_testata->ChkDest->isChecked() && onRow(m_destinazioni))
        c.destinazione = qint16(m_destinazioni.value("NUM").toInt());
    c.LISTINO = onRow(m_listini) ? text(m_listini.value("ID_INTERNO")) : QString();
    c.TxtNum = m_testata->TxtNum->text();
    const QDate data = QDate::fromString(m_testata->TxtData->text(), "dd/MM/yyyy");
    if (data.isValid()) c.TxtData = data;
    c.DbCmbModPag = m_cond->DbCmbModPag->currentText();
    c.CODMODPAG = onRow(m_lists.modPag) && m_cond->DbCmbModPag->currentIndex() >= 0
                      ? text(m_lists.modPag.value("COD")) : QString();
    c.CmbCondEc = m_cond->CmbCondEc->currentIndex();
    c.CmbCalc = m_cond->CmbCalc->currentIndex();
    c.ChkProvvSuRicavo = m_cond->ChkProvvSuRicavo->isChecked();
    c.ChkProvvSubSuRicavo = m_cond->ChkProvvSubSuRicavo->isChecked();
    c.ChkImmManuale = m_opz->ChkImmManuale->isChecked();
    c.ChkScProd = m_opz->ChkScProd->isChecked();
    c.ChkMultiDitta = m_testata->ChkMultiDitta->isChecked();
    return c;
}

void FDettFat::MascheraProvvigioni() {
    // The invoice's own agent decides: an agent user's list holds only that user, so its
    // current row would unmask another agent's invoice.
    const QString agente = text(m_doc.value("CODAGE"));
    const common::UtenteAgente user{common::Login.UtenteLimitato, common::Login.CodAgenteUtente};
    const AgentMasking m = MascheraProvvigioniAgente(user, agente);
    auto apply = [](QLineEdit* box, const common::AgentFieldMask& mask) {
        box->setReadOnly(mask.locked);
        box->setEchoMode(mask.hidden ? QLineEdit::Password : QLineEdit::Normal);
        box->setFocusPolicy(mask.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    };
    for (int i = 1; i < 7; ++i) apply(m_cond->TxtProvv[i], m.TxtProvv[i]);
    apply(m_totali->TxtPAgz, m.TxtPAgz);
    apply(m_totali->TxtPAge, m.TxtPAge);
    ui::BoundGrid* grid = m_righe->DBGrid1;
    for (const auto& [a, b] : {std::pair{22, 23}, std::pair{26, 27}}) {
        for (const auto& [column, masked] : {std::pair{a, m.columns.maskA}, {b, m.columns.maskB}}) {
            ui::GridColumn c = grid->columns().at(column);
            if (masked) c.numberFormat = common::kFormatoMascheraAgente;
            c.locked = c.locked || m.columns.locked;
            grid->setColumn(column, c);
        }
    }
}

}  // namespace ordivo::documents
