// The textile order window's header on screen: the boxes bound to the staged header, the
// parties, conditions, commissions, currency and price list, and what is saved from them.
#include "documents/textile/FDettOrdT.h"

#include "documents/textile/FDettOrdTLogic.h"

#include "documents/linetools/CaricaListini.h"
#include "documents/linetools/ClientFirmTerms.h"
#include "documents/linetools/DocumentOpening.h"
#include "documents/linetools/HeaderChecks.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/MostraRelazione.h"

#include "common/FLGrid.h"
#include "common/LeggiValoreNumerico.h"
#include "common/MascheraCampoAgente.h"
#include "common/ProgramState.h"
#include "documents/engine/RicalcolaDocumento.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace ordivo::documents {

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }


QString dateText(const QVariant& v) {
    return v.isNull() ? QString() : v.toDate().toString("dd/MM/yyyy");
}


}  // namespace

// The boxes that follow their header fields directly, by kind.
struct FDettOrdT::CampiLegati {
    QList<std::pair<QLineEdit*, const char*>> testi, numeri;
    QList<std::pair<QCheckBox*, const char*>> spunte;
    QList<std::pair<QPlainTextEdit*, const char*>> memo;
    QList<std::pair<QComboBox*, std::pair<const db::Recordset*, std::pair<const char*, const char*>>>>
        elenchi;  // box, its list, the list's code field, the header's field
};

FDettOrdT::CampiLegati FDettOrdT::campiLegati() const {
    return {{{TxtBanca[0], "BANCA"}, {TxtBanca[1], "ABI"}, {TxtBanca[2], "CAB"},
             {TxtBanca[3], "CC"}, {TxtBanca[4], "SPEDIZ"}, {TxtBanca[5], "CIN"},
             {TxtBanca[6], "IBAN"}, {descons, "DESCONS"}, {TxtNRifCli, "NRIFCLI"},
             {TxtQelFunzInc, "FUNZINC"}},
            {{TxtScontoG[0], "SC1"}, {TxtScontoG[1], "SC2"}, {TxtScontoG[2], "SC3"},
             {TxtScontoG[3], "SC4"}, {TxtScontoG[4], "SC5"}, {TxtScontoG[5], "SCFIN"},
             {TxtProvv[0], "Premiocli_VAL"}, {TxtProvv[1], "PREMIOAGE_VAL"},
             {TxtProvv[2], "Premiosub_VAL"}, {TxtProvv[3], "PROVSUBL_VAL"},
             {TxtProvv[4], "PROVAGEL_VAL"}, {TxtProvv[5], "PROVPERC"},
             {TxtProvv[6], "PROVSUBP"}, {txtSpese[0], "SPIMBALLO_VAL"},
             {txtSpese[1], "SPTRASPORTO_VAL"}, {txtSpese[2], "SPDIFFIVA_VAL"},
             {txtSpese[3], "SPVARIE_VAL"}},
            {{ChkIVAFabb, "CALC_IVAFABB"}, {ChkTaglieColori, "TAGLIECOLORI"},
             {ChkIVAOmaggi, "CALC_OMAGGI"}, {ChkImmManuale, "MODMANUALE"},
             {ChkPeso, "USAPESO"}, {ChkScontiLP, "SCONTILP"}, {ChkScProd, "SCPROD"}},
            {{TxtNote, "NOTE"}, {TxtOff[0], "OffMemo1"}, {TxtOff[1], "OffMemo2"}},
            {{DbCmbAgenzia, {&m_lists.agenzie, {"COD", "CODAGENZIA"}}},
             {DbCmbAge, {&m_lists.agenti, {"CODAGE", "CODAGE"}}},
             {DbCmbModPag, {&m_lists.modPag, {"COD", "MODPAG"}}},
             {DbCmbStag, {&m_lists.stagioni, {"DESCR", "STAGIONE"}}}}};
}

void FDettOrdT::caricaCampiLegati() {
    const CampiLegati l = campiLegati();
    for (const auto& [box, field] : l.testi) {
        box->setMaxLength(m_doc.field(field).size > 0 ? m_doc.field(field).size : 32767);
        box->setText(text(m_doc.value(field)));
    }
    for (const auto& [box, field] : l.numeri) {
        const QVariant v = m_doc.value(field);
        box->setText(v.isNull() ? QString() : vb::numberText(v.toDouble()));
    }
    for (const auto& [box, field] : l.spunte) box->setChecked(m_doc.value(field).toBool());
    for (const auto& [box, field] : l.memo) box->setPlainText(text(m_doc.value(field)));
    for (const auto& [box, bound] : l.elenchi) {
        auto* rs = const_cast<db::Recordset*>(bound.first);
        seekRow(*rs, bound.second.first, text(m_doc.value(bound.second.second)));
        showRow(box, *rs);
    }
}

void FDettOrdT::salvaCampiLegati() {
    if (m_doc.editMode() == db::EditMode::None) m_doc.edit();
    const CampiLegati l = campiLegati();
    for (const auto& [box, field] : l.testi) m_doc.setValue(field, box->text());
    for (const auto& [box, field] : l.numeri) {
        const vb::Variant v(box->text());
        m_doc.setValue(field, vb::IsNumeric(v) ? QVariant(vb::CDbl(v)) : QVariant());
    }
    for (const auto& [box, field] : l.spunte) m_doc.setValue(field, box->isChecked());
    for (const auto& [box, field] : l.memo) m_doc.setValue(field, box->toPlainText());
    for (const auto& [box, bound] : l.elenchi)
        m_doc.setValue(bound.second.second, box->currentIndex() >= 0 && onRow(*bound.first)
                                                ? bound.first->value(bound.second.first)
                                                : QVariant());
    m_doc.update();
}

void FDettOrdT::ImpostaCampi() {
    m_colonneFisse = QStringLiteral("*1|*2|*4|*5|*8|");
    common::FLGrid::Imposta(DBGrid1, "LC_InsOrdini", m_colonneFisse, m_vista);
    seekRow(m_lists.clienti, "CODICE", m_st.CodCliente);
    showRow(DbCmbCli, m_lists.clienti);
    caricaSottoClienti();
    seekRow(m_lists.ditte, "COD", m_st.CodDitta);
    showRow(DbCmbDit, m_lists.ditte);
    if (seekRow(m_lists.valute, "VALUTA", text(m_doc.value("VALUTA")))) onValuta();
    showRow(DbCmbVal, m_lists.valute);
    CmbTipoDoc->setCurrentIndex(CmbTipoDoc->findText(text(m_doc.value("TIPODEP"))));
    const QVariant spedito = m_doc.value("SPEDITO");
    ChkSpedito->setChecked(!spedito.isNull());
    ChkSpedito->setEnabled(!spedito.isNull());
    LDataSpediz->setText(spedito.isNull()
                             ? QString()
                             : vb::Format(vb::Variant::fromQVariant(spedito), "dd/mmm/yyyy - hh:mm:ss"));
    TxtDatCons->setText(dateText(m_doc.value("DATA_CONS")));
    TxtNGCons->setText(m_doc.value("DATA_CONS").isNull() ? QString()
                                                         : text(m_doc.value("NGGCONS")));
    TxtData->setText(dateText(m_doc.value("DATA")));
    TxtNum->setText(text(m_doc.value("NUMORD")));
    const QString condEc = text(m_doc.value("TIPO_COND_EC"));
    if (condEc.isEmpty() || condEc == "C" || condEc == "D") CmbCondEc->setCurrentIndex(condEcEntry(condEc));
    CmbCalc->setCurrentIndex(calcEntry(m_doc.value("TIPO_CALCOLO_PROVV")));
    onCalc(CmbCalc->currentIndex());
    ChkProvvSuRicavo->setChecked(text(m_doc.value("PROVVSURICAVO")) == "S");
    const bool multi = m_st.CodDitta == QLatin1String(kVarie) || text(m_doc.value("PIUDITTE")) == "S";
    ChkMultiDitta->setChecked(multi);
    ImpostaMultiDitta(multi);
    caricaCampiLegati();
    if (m_st.InserimentoTestata) {
        AggiornaDatiCli();
        AggiornaDatiDitta();
        AggiornaRelCliDit();
        AggiornaCondEc();
        AggiornaProvv();
        AggiornaScFin();
        if (m_st.NumDestinazione != 0) {
            if (m_doc.editMode() == db::EditMode::None) m_doc.edit();
            m_doc.setValue("DEST", m_st.NumDestinazione);
            m_doc.update();
        }
    }
    const auto dest = qint16(common::LeggiValoreNumerico(m_doc.value("DEST"), 0));
    if (dest != 0 && !m_st.CodCliente.isEmpty()) {
        ChkDest->setChecked(true);
        m_dest = caricaDestinazioni(archivio(), m_st.CodCliente);
        seekRow(m_dest, "NUM", QString::number(dest));
        bindPicker(DbCmbDest, m_dest, "RAG");
        showRow(DbCmbDest, m_dest);
    }
    AggiornaIndirizzi();
    CaricaListini();
    AggiornaFattoriConversione();
    ricalcola();
    AggiornaRelCliDit();
}

// Members of a group head: exactly its sign, never a prefix of it.
void FDettOrdT::caricaSottoClienti() {
    const bool capogruppo = onRow(m_lists.clienti) && m_lists.clienti.value("CPG").toBool();
    if (capogruppo) {
        m_subCli = textile::caricaSottoClienti(archivio(), m_lists.clienti.value("INSEGNA"));
        bindPicker(DBComboSubCli, m_subCli, "RAGSOC");
    }
    const bool members = capogruppo && m_subCli.isOpen() && m_subCli.recordCount() > 0;
    DBComboSubCli->setEnabled(members);
    PulsAnnullaLinea->setEnabled(members);
    if (members) {
        seekRow(m_subCli, "CODICE", m_subCodCli);
        showRow(DBComboSubCli, m_subCli);
    } else {
        DBComboSubCli->setCurrentIndex(-1);
    }
}

void FDettOrdT::MascheraProvvigioniAgente() {
    const QString agente = onRow(m_lists.agenti) ? text(m_lists.agenti.value("CODAGE")) : QString();
    const common::UtenteAgente user{common::Login.UtenteLimitato, common::Login.CodAgenteUtente};
    const AgentMasking m = documents::MascheraProvvigioniAgente(user, agente);
    auto apply = [](QLineEdit* box, const common::AgentFieldMask& mask) {
        box->setReadOnly(mask.locked);
        box->setEchoMode(mask.hidden ? QLineEdit::Password : QLineEdit::Normal);
        box->setFocusPolicy(mask.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    };
    for (int i = 1; i < 7; ++i) apply(TxtProvv[i], m.TxtProvv[i]);
    for (const auto& [column, masked] : {std::pair{27, m.columns.maskA}, {28, m.columns.maskB}}) {
        ui::GridColumn c = DBGrid1->columns().at(column);
        if (masked) c.numberFormat = common::kFormatoMascheraAgente;
        c.locked = true;
        DBGrid1->setColumn(column, c);
    }
}

void FDettOrdT::ImpostaFormatiNumerici(int ndec) {
    const QString money = ndec <= 0 ? QStringLiteral("###,###,###,##0")
                                    : QStringLiteral("###,###,###,##0.") + QString(ndec, '0');
    for (int column : {9, 15, 16, 24, 25, 26}) {
        ui::GridColumn c = DBGrid1->columns().at(column);
        c.numberFormat = money;
        DBGrid1->setColumn(column, c);
    }
}

void FDettOrdT::ricalcola() { ImpostaCampiConteggiati(); }

}  // namespace ordivo::documents
