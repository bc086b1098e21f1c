// The textile order window's header on screen: the boxes bound to the staged header, the
// parties, conditions, commissions, currency and price list, and what is saved from them.
#include "documents/textile/FDettOrdT.h"

#include "documents/textile/FDettOrdTLogic.h"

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

// A Null field shows as empty text, so boxes filled through this helper need no Null test of their
// own.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }


// Null gives an empty box; a real value is shown as day, month and year, so 5 March 2024 reads
// 05/03/2024.
QString dateText(const QVariant& v) {
    return v.isNull() ? QString() : v.toDate().toString("dd/MM/yyyy");
}


}  // namespace

// The boxes that follow their header fields directly.
HeaderBinding FDettOrdT::campiLegati() {
    using K = BoxKind;
    // One table serves both directions: caricaCampiLegati loads through it and salvaCampiLegati
    // saves through it, so a box added here is read and written without further code. A wrong
    // field name would therefore damage both ways.
    HeaderBinding b;
    bindBank(b, TxtBanca);
    b += HeaderBinding{{descons, "DESCONS", K::Text},          {TxtNRifCli, "NRIFCLI", K::Text},
                       {TxtQelFunzInc, "FUNZINC", K::Text},    {TxtScontoG[0], "SC1", K::Number},
                       {TxtScontoG[1], "SC2", K::Number},      {TxtScontoG[2], "SC3", K::Number},
                       {TxtScontoG[3], "SC4", K::Number},      {TxtScontoG[4], "SC5", K::Number},
                       {TxtScontoG[5], "SCFIN", K::Number}};
    bindCommissions(b, TxtProvv);
    bindExpenses(b, txtSpese);
    bindOptions(b, *this);
    b += HeaderBinding{{TxtNote, "NOTE", K::Memo},      {TxtOff[0], "OffMemo1", K::Memo},
                       {TxtOff[1], "OffMemo2", K::Memo}, {Text7, "OffOgg", K::FreeText}};
    bindHeaderLists(b, pickerBoxes(), m_lists, "MODPAG");
    return b;
}

void FDettOrdT::caricaCampiLegati() { loadBoundBoxes(campiLegati(), m_doc); }

void FDettOrdT::salvaCampiLegati() {
    saveBoundBoxes(campiLegati(), m_doc);
    // The values wait in the record's edit buffer until this update stores them in the staged
    // header.
    m_doc.update();
}

// Fills the window from the staged header. The lists are placed on their rows before the boxes
// show them, and the recount comes near the end, after the price lists and conversion factors it
// may need.
void FDettOrdT::ImpostaCampi() {
    m_colonneFisse = QStringLiteral("*1|*2|*4|*5|*8|");
    common::FLGrid::Imposta(DBGrid1, "LC_InsOrdini", m_colonneFisse, m_vista);
    showClient(DbCmbCli, m_lists, m_st.CodCliente);
    caricaSottoClienti();
    posizionaDitta(m_lists, m_st.CodDitta);
    showRow(DbCmbDit, m_lists.ditte);
    // The currency handler runs only when the header's currency is found in the list.
    if (seekRow(m_lists.valute, "VALUTA", text(m_doc.value("VALUTA")))) onValuta();
    showRow(DbCmbVal, m_lists.valute);
    CmbTipoDoc->setCurrentIndex(CmbTipoDoc->findText(text(m_doc.value("TIPODEP"))));
    // A shipping date ticks and enables the box; Null leaves it unticked and disabled. The user
    // can thus take a date away here but not set one.
    const QVariant spedito = m_doc.value("SPEDITO");
    ChkSpedito->setChecked(!spedito.isNull());
    ChkSpedito->setEnabled(!spedito.isNull());
    // In this pattern mmm is the short month name and the mm after hh is the minutes, unlike the
    // Qt patterns of the other dates.
    LDataSpediz->setText(spedito.isNull()
                             ? QString()
                             : vb::Format(vb::Variant::fromQVariant(spedito), "dd/mmm/yyyy - hh:mm:ss"));
    TxtDatCons->setText(dateText(m_doc.value("DATA_CONS")));
    // The days are shown only together with a delivery date, the same pairing the save keeps.
    TxtNGCons->setText(m_doc.value("DATA_CONS").isNull() ? QString()
                                                         : text(m_doc.value("NGGCONS")));
    TxtData->setText(dateText(m_doc.value("DATA")));
    TxtNum->setText(text(m_doc.value("NUMORD")));
    CmbCondEc->setCurrentIndex(condEcEntry(m_doc.value("TIPO_COND_EC"), CmbCondEc->currentIndex()));
    CmbCalc->setCurrentIndex(calcEntry(m_doc.value("TIPO_CALCOLO_PROVV")));
    // Called directly because setCurrentIndex emits no change signal when the entry is already the
    // current one.
    onCalc(CmbCalc->currentIndex());
    ChkProvvSuRicavo->setChecked(text(m_doc.value("PROVVSURICAVO")) == "S");
    // Either sign makes the document multi-firm: the reserved firm code in the window's state or
    // the flag stored in the header.
    const bool multi = m_st.CodDitta == QLatin1String(kVarie) || text(m_doc.value("PIUDITTE")) == "S";
    ChkMultiDitta->setChecked(multi);
    ImpostaMultiDitta(multi);
    caricaCampiLegati();
    if (m_st.InserimentoTestata) {
        aggiornaDaParti();
        // A destination handed over with a new header is written to the staged record first, so
        // that the reading of DEST below finds it and loads the list in the usual way.
        if (m_st.NumDestinazione != 0) {
            if (m_doc.editMode() == db::EditMode::None) m_doc.edit();
            m_doc.setValue("DEST", m_st.NumDestinazione);
            m_doc.update();
        }
    }
    // Zero stands for no destination; the list is loaded only for another number and a known
    // client.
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
    // CPG is read only when the client list stands on a row; otherwise the client counts as not
    // heading a group.
    const bool capogruppo = onRow(m_lists.clienti) && m_lists.clienti.value("CPG").toBool();
    if (capogruppo) {
        m_subCli = textile::caricaSottoClienti(archivio(), m_lists.clienti.value("INSEGNA"));
        bindPicker(DBComboSubCli, m_subCli, "RAGSOC");
    }
    // The head flag is tested again because m_subCli may still hold the members of a client chosen
    // earlier.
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
    // With no current row in the agent list, the masking receives an empty code.
    const QString agente = onRow(m_lists.agenti) ? text(m_lists.agenti.value("CODAGE")) : QString();
    applyAgentMasking(agente, TxtProvv, DBGrid1, {{27, 28}}, AgentColumnLock::Always);
}

// With ndec 2 the format is ###,###,###,##0.00; with 0 or a negative number it has no decimal
// point at all.
void FDettOrdT::ImpostaFormatiNumerici(int ndec) {
    const QString money = ndec <= 0 ? QStringLiteral("###,###,###,##0")
                                    : QStringLiteral("###,###,###,##0.") + QString(ndec, '0');
    // The columns are addressed by position, so adding or moving a grid column means revising this
    // list too.
    for (int column : {9, 15, 16, 24, 25, 26}) {
        // This is a copy of the column; the new format reaches the grid only through setColumn.
        ui::GridColumn c = DBGrid1->columns().at(column);
        c.numberFormat = money;
        DBGrid1->setColumn(column, c);
    }
}

void FDettOrdT::ricalcola() { ImpostaCampiConteggiati(); }

}  // namespace ordivo::documents
