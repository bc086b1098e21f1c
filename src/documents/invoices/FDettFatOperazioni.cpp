// The invoice window's operations: linked orders, due dates, the invoice print with its options
// and the address label, and the rows read again.
#include "documents/invoices/FDettFat.h"

#include "documents/engine/RicalcolaDocumento.h"
#include "documents/invoices/FDettFatGestione.h"
#include "documents/invoices/FDettFatLogicStampa.h"
#include "documents/invoices/FDettFatOpzioni.h"
#include "documents/invoices/FDettFatRighe.h"
#include "documents/invoices/FDettFatTestata.h"
#include "documents/linetools/FSOrdFat.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/InvoiceNumbering.h"
#include "reports/FpreviewReport.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/GestioneDocumentoHooks.h"
#include "common/ProgramState.h"

#include "platform/ui/BoundGrid.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace ordivo::documents {

// Connects the six operation buttons, the print button of the options tab and the reload button to
// their actions, and carries those actions out. A chosen operation either shows a panel, opens
// another tab or runs once. Whatever reads the stored invoice, such as the delivery note or the
// print, first has the window's fields saved. The invoice print and the label use the same preview
// object, which is opened on a report, given its title and then shown.
void FDettFat::collegaOperazioni() {
    for (int i = 0; i < 6; ++i)
        connect(m_gest->OptOperazioni[size_t(i)], &QRadioButton::clicked, this,
                [this, i] { onOperazione(i); });
    connect(m_opz->ButtonPlus1, &QPushButton::clicked, this, [this] { stampaConOpzioni(); });
    connect(m_gest->Command1, &QPushButton::clicked, this, [this] {
        try {
            RicaricaRighe();
            // An empty invoice has no last row to stand on.
            if (m_dataD.recordset().recordCount() > 0) m_dataD.recordset().moveLast();
        } catch (const ordivo::Error&) {
            // The rows stay as they were shown.
        }
    });
}

void FDettFat::onOperazione(int indice) {
    auto& opt = m_gest->OptOperazioni;
    // The buttons are switched by hand here. setChecked does not emit clicked, so this does not
    // call the method again.
    for (int i = 0; i < 6; ++i)
        if (i != indice) opt[size_t(i)]->setChecked(false);
    // While an invoice is being inserted no operation runs, and the button just pressed is
    // released.
    if (m_modi.ModoInserimento) {
        opt[size_t(indice)]->setChecked(false);
        return;
    }
    opt[size_t(indice)]->setChecked(true);
    // Linked orders and due dates share the space: choosing one hides the other, and any other
    // operation hides both.
    m_gest->Panfatt->setVisible(indice == 0);
    m_gest->FrmPag->setVisible(indice == 1);
    switch (indice) {
    case 0:
        CaricaDocCollegati();
        return;
    case 1:
        CaricaPagamenti();
        return;
    case 2:
        if (common::GeneraBolla && m_dataD.isOpen()) {
            // A row still being edited in the grid is committed before the fields are saved, so
            // that the delivery note is generated from what the user sees.
            if (m_righe->DBGrid1->isEditing()) m_righe->DBGrid1->commitRow();
            SalvaCampi();
            common::GeneraBolla(locale(), m_dataD.recordset(), m_doc, m_modi.FatturaMultiDitta,
                                QStringLiteral("F"), -1, -1);
        }
        break;
    case 4:
        if (m_testata->CmbTipoDoc->currentIndex() == Accompagnatoria) {
            SSTab->setCurrentWidget(m_opz);  // its transport data first, then "Stampa"
            return;
        }
        stampaConOpzioni();
        break;
    case 5:
        StampaEtichetta();
        break;
    default:
        break;
    }
    // Operations that run once release their button. The two panels, and the jump to the transport
    // data, return earlier and keep theirs pressed.
    opt[size_t(indice)]->setChecked(false);
}

void FDettFat::stampaConOpzioni() {
    // With no price list selected, the decimals are asked for with an empty list key.
    qint16 decimali = static_cast<qint16>(common::RicavaDecimaliListino(
        archivio(), onRow(m_listini) ? m_listini.value("ID_INTERNO").toString() : QString()));
    const qint16 opzioni = FSOrdFat::instance().RichiestaStampa("F", -1, -1, false, decimali);
    StampaFattura(opzioni, decimali);
}

void FDettFat::StampaFattura(qint16 opzioni, qint16 decimali) {
    // An answer of -1 means no print, and it is tested before anything is recounted or saved.
    if (opzioni == -1) return;
    // Totals come first, so that the save and the formulas below use the recounted figures.
    AggiornaTotali();
    SalvaCampi();
    ui::WaitCursor attesa;
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    if (!anteprima.Apri(reportStampaFattura(opzioni), "FATTURE|DETT_FAT|", false)) return;
    DatiStampaFattura d;
    d.opzioni = opzioni;
    d.IVABASE = m_doc.value("IVABASE");
    d.ivaPredefinita = common::ParametriFiscali.IVA;
    d.decimali = decimali;
    d.ValoreOmaggiDoc = ValoreOmaggiDoc;
    d.tipoDocumento = m_testata->CmbTipoDoc->currentText();
    // Formulas belong to the opened report, so they are set after Apri and before Mostra.
    for (const auto& [nome, testo] : formuleStampaFattura(d))
        anteprima.Rpt_AssegnaFormula(nome, testo);
    anteprima.Rpt_Titolo("Stampa fattura cliente");
    try {
        anteprima.Mostra(m_st.CodiceDitta, m_st.CodiceCliente, 0, QString(), QString());
    } catch (const ordivo::Error&) {
        // The print's own window has said what went wrong.
    }
}

// Each step goes on when an earlier one failed, so the label opens even without a filter.
void FDettFat::StampaEtichetta() {
    // An empty DEST reads as 0, which selects the label with the client's own address.
    const int destinazione = m_doc.value("DEST").toInt();
    try {
        preparaFiltroEtichetta(locale(), m_st.CodiceCliente, destinazione);
    } catch (const ordivo::Error&) {
    }
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    try {
        // When the report does not open there is nothing to title or show, and the method ends
        // here.
        if (!anteprima.Apri(reportEtichetta(destinazione), "FILTRODOC|", false)) return;
        anteprima.Rpt_Titolo("Stampa etichetta");
        anteprima.Mostra();
    } catch (const ordivo::Error&) {
    }
}

}  // namespace ordivo::documents
