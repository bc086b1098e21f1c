// The order window's invoicing panel: the proposed number and date, and "Crea", which hands the
// order as the window shows it to the invoicing logic and opens the invoice it made.
#include "documents/orders/FDettOrd.h"

#include "documents/conversions/OkFattLogicCrea.h"
#include "documents/conversions/OrdToFat2.h"
#include "documents/orders/FDettOrdCondizioni.h"
#include "documents/linetools/HeaderSave.h"
#include "documents/orders/FDettOrdOpzioni.h"
#include "documents/orders/FDettOrdTestata.h"
#include "documents/linetools/TabGestioneDocumento.h"

#include "common/ContatoriDocumenti.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ordivo::documents {

namespace {
// Proposes the number and date of a new invoice and then makes it from the staged order.
// onFatturazione runs each time the invoicing choice is switched on or off, and prepares the
// panel; onCrea gathers the window's state into one OrdineInFattura, passes it to CreaFattura and
// reloads the window from the result. Both take the path of Dati.INI from the helper here.
QString datiIni() { return settings::fileInFolder(settings::PathArchivi, "Dati.INI"); }
}  // namespace

void FDettOrd::onFatturazione(bool scelta) {
    m_gest->Panfatt->setVisible(scelta && m_st.TipoDocumento == QLatin1String(kOrdine));
    if (!scelta || !m_doc.isOpen()) return;
    if (m_st.TipoDocumento != QLatin1String(kOrdine)) {
        m_gest->OptOperazioni[0]->setChecked(false);
        return;
    }
    // Only "C" counts as closed, so a blank or null state leaves the order open. A closed order
    // gets no proposal and its number, date and button are locked.
    const bool aperto = m_doc.value("STATO").toString() != QLatin1String("C");
    if (aperto) {
        m_gest->FatDate->setDate(vb::Clock::instance().now().date());
        if (m_st.DocMultiDitta)
            m_gest->FattNum->setText(
                common::nextAgencyNumber(datiIni(), common::kUltProgFatAgenzia));
    }
    for (QWidget* w : {static_cast<QWidget*>(m_gest->FattNum),
                       static_cast<QWidget*>(m_gest->FatDate),
                       static_cast<QWidget*>(m_gest->OkFatt)})
        w->setEnabled(aperto);
}

void FDettOrd::onCrea() {
    // This comes first because the net amount and the gross total are read from m_doc further
    // down.
    ImpostaCampiConteggiati();  // the staged order as shown, recounted
    OrdineInFattura o;
    o.stato.impedisciChiamata = m_st.ImpedisciChiamata;
    o.stato.fattNum = m_gest->FattNum->text();
    o.stato.fatDate = m_gest->FatDate->date();
    o.stato.dittaOrdine = m_doc.value("DITTA").toString();
    o.stato.modPag = m_cond->DbCmbModPag->currentText();
    o.stato.righeOrdine = m_dataD.isOpen() ? m_dataD.recordset().recordCount() : 0;
    o.stato.totaleNetto = m_doc.value("IMPORTO_VAL").toDouble();
    o.codCli = m_st.CodCliente;
    o.idOrdine = m_st.IdDocumento;
    o.numOrd = m_testata->TxtNum->text();
    // The empty time makes Qt use midnight, so 5 March becomes 5 March 00:00.
    o.dataOrd = QDateTime(m_testata->TxtData->date(), {});
    o.fattoreConv = m_fattori.FattConvDoc;
    o.piuDitte = m_st.DocMultiDitta;
    o.scProd = m_opz->ChkScProd->isChecked();
    o.totaleLordo = TotaleLordo(m_doc, m_totaleSpese);
    o.codDitta = m_doc.value("DITTA").toString();
    o.righe = m_gest->FattOpz[1]->isChecked() ? RigheDaFatturare::Scelte : RigheDaFatturare::Tutte;
    o.datiIni = datiIni();
    db::Recordset righe = m_locale.openRecordset(
        "SELECT * FROM DETT_ORD WHERE ID_KEY=? ORDER BY RIGA", db::RecordsetType::Dynaset,
        {m_st.IdDocumento});
    // The row picker is only passed along here. It holds a reference to righe, which must stay
    // alive until CreaFattura returns.
    const EsitoCrea esito = CreaFattura(archivio(), m_locale, o, ui::prompter(),
                                        [&righe] { return OrdToFat2::Scegli(righe); });
    // Key 0 means no invoice was made, and the window stays as it is.
    if (esito.idFattura == 0) return;
    // Header and rows are read again before the bound fields are refilled, otherwise these would
    // show the values from before invoicing.
    m_doc.requery();
    if (m_dataD.isOpen()) {
        m_dataD.recordset().requery();
        m_dataD.refresh();
    }
    caricaCampiLegati();
    CaricaDocCollegati();
    if (esito.ordineCompleto) BloccaDocumentoEvaso(true);
    if (ApriFattura) ApriFattura(esito.idFattura, m_st.EsenteIva);
    if (m_dataD.isOpen()) m_dataD.moveFirst();
}

}  // namespace ordivo::documents
