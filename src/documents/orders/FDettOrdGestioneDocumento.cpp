// The order window's "Gestione Documento" tab: what its operations, conversion and linked
// documents do to the document under edit.
#include "documents/orders/FDettOrd.h"

#include "documents/linetools/FSOrdFat.h"
#include "documents/linetools/ConvertiOfferta.h"
#include "documents/linetools/HeaderChecks.h"
#include "documents/linetools/DocumentOpening.h"
#include "documents/orders/FDettOrdNote.h"
#include "documents/orders/FDettOrdOpzioni.h"
#include "documents/orders/FDettOrdRighe.h"
#include "documents/linetools/GestioneDocumentoLogic.h"
#include "documents/linetools/StampaOrdine.h"
#include "documents/linetools/TabGestioneDocumento.h"
#include "documents/linetools/TestiOfferta.h"

#include "common/ControlloPromozioni.h"
#include "common/GestioneDocumentoHooks.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ordivo::documents {

// Wires the tab's buttons and signals to the window's operations and carries them out. Printing,
// GeneraBolla and conversion first stage the edits in progress through salvaInCorso, then work on
// the local copy or the main archive. A manual conversion binds the window again to the working
// copy, while a full one reopens the same key as an order. Questions and messages go through the
// shared prompter.
void FDettOrd::collegaGestione() {
    connect(m_gest->PulsDocCollegato, &QPushButton::clicked, this, [this] { onDocCollegato(); });
    // toggled fires on selection and on deselection, so the same handler both shows the invoicing
    // panel and hides it again.
    connect(m_gest->OptOperazioni[OpFatturazione], &QRadioButton::toggled, this,
            [this](bool scelta) { onFatturazione(scelta); });
    connect(m_gest->OkFatt, &QPushButton::clicked, this, [this] { onCrea(); });
    connect(m_gest, &TabGestioneDocumento::operazioneRichiesta, this,
            [this](int opzione) { onOperazioneDocumento(opzione); });
    connect(m_gest, &TabGestioneDocumento::conversioneRichiesta, this,
            [this](bool tutti) { onConversione(tutti); });
    // The offer's standard opening and closing texts.
    connect(m_note->PulsOff[0], &QPushButton::clicked, this, [this] {
        // Both texts as they stand now go in, and the returned pair replaces both boxes, so the
        // result must always carry the two of them.
        const TestiOfferta t = CaricaTestiPredefiniti(
            {m_note->TxtOff_0->toPlainText(), m_note->TxtOff_1->toPlainText()}, ui::prompter());
        m_note->TxtOff_0->setPlainText(t.inizio);
        m_note->TxtOff_1->setPlainText(t.fine);
    });
    connect(m_note->PulsOff[1], &QPushButton::clicked, this, [this] {
        SalvaTestiPredefiniti({m_note->TxtOff_0->toPlainText(), m_note->TxtOff_1->toPlainText()},
                              ui::prompter());
    });
    connect(m_gest, &TabGestioneDocumento::apriDocumentoCollegato, this, [this](qint32 idKey) {
        Apri(QString(), idKey, m_st.CodCliente, m_st.NumDestinazione, m_st.CodDitta,
             m_st.CodAgenzia, m_st.TipoDocumento, m_st.ImpedisciChiamata, m_st.CodValuta,
             m_st.EsenteIva);
    });
}

// The header and the row being typed are staged before anything reads the working copy.
void FDettOrd::salvaInCorso() {
    // Header first, then the grid row, which is committed only if it is being edited. An operation
    // that reads the local tables without this call would miss what the user has just typed.
    salvaCampi();
    if (m_righe->DBGrid1->isEditing()) m_righe->DBGrid1->commitRow();
}

void FDettOrd::onOperazioneDocumento(int opzione) {
    if (!m_doc.isOpen()) return;
    switch (opzione) {
    case OpStampa:
        onStampa();
        break;
    case OpGeneraBolla:
        // GeneraBolla is a hook that may not be set, so it is tested before the call; without it,
        // or without open rows, the choice does nothing.
        if (!common::GeneraBolla || !m_dataD.isOpen()) return;
        salvaInCorso();
        common::GeneraBolla(m_locale, m_dataD.recordset(), m_doc, m_st.DocMultiDitta,
                            QStringLiteral("O"), -1, -1);
        break;
    case OpPromozioni:
        // The message appears only when applicaPromozioni reports that it applied nothing.
        if (!applicaPromozioni())
            ui::prompter().msgBox(kNessunaPromozione, ui::vbInformation, QString());
        break;
    default:
        break;
    }
}

void FDettOrd::onStampa() {
    salvaInCorso();
    // The lambda lets the preparation ask for the print options without knowing the dialog. It
    // takes decimali by reference, so the request can change it.
    const OpzioniStampaDocumento o = PreparaStampa(
        archivio(), m_st.CodCliente, m_note->Text1->toPlainText(), m_doc.value("LISTINO").toString(),
        m_st.TipoDocumento, m_opz->ChkTaglieColori->isChecked(),
        [](const QString& doc, bool taglieColori, std::int16_t& decimali) {
            return FSOrdFat::instance().RichiestaStampa(doc, -1, -1, taglieColori, decimali);
        });
    // A negative value stops here with nothing printed; 0 and above go on.
    if (o.opzioni < 0) return;
    const DestinatariStampa d{m_doc.value("DITTA").toString(), m_st.CodCliente, m_st.IdDocumento,
                              m_doc.value("CODAGE").toString(),
                              m_doc.value("CODAGENZIA").toString()};
    StampaDocumento(o.opzioni, o.decimali, m_st.TipoDocumento, m_st.CodValuta,
                    m_doc.value("DITTA").toString(), d);
}

void FDettOrd::onConversione(bool tutti) {
    // Key 0 has no stored document to convert.
    if (!m_doc.isOpen() || m_st.IdDocumento == 0) return;
    salvaInCorso();
    const qint32 id = m_st.IdDocumento;
    if (!tutti) {
        // On false the window keeps its present recordsets and fields.
        if (!ConvertiOffertaManuale(archivio(), m_locale, id, ui::prompter())) return;
        // The conversion window may have changed the offer: bind to its new working copy.
        m_doc = apriTestataLocale(m_locale);
        // The rows come back by RIGA ascending whatever column the user had sorted by. Header and
        // rows are both replaced before ImpostaCampi, which would otherwise fill the window from
        // the old copy.
        m_dataD.setRecordset(CaricaDettaglio(m_locale, id, "RIGA", "ASC"));
        ImpostaCampi();
        CaricaOffOrdCollegati();
        return;
    }
    RichiestaConversione r;
    r.idKey = id;
    r.numero = m_gest->TxtNumOffOrd->text();
    r.data = m_gest->TxtDataOffOrd->text();
    r.ditta = m_doc.value("DITTA").toString();
    r.piuDitte = m_st.DocMultiDitta;
    r.datiIni = settings::fileInFolder(settings::PathArchivi, "Dati.INI");
    // Any outcome but Convertita leaves the offer open as it is, with the conversion panel still
    // showing.
    if (ConvertiOffertaInOrdine(archivio(), m_locale, r, ui::prompter()) !=
        EsitoConversione::Convertita)
        return;
    m_gest->FrmConvOff->hide();
    m_gest->OptOperazioni[OpConversione]->setChecked(false);
    // The key is unchanged and only the kind differs: the document opened as an offer is loaded
    // again as an order.
    Apri(QString(), id, m_st.CodCliente, m_st.NumDestinazione, m_st.CodDitta, m_st.CodAgenzia,
         QString::fromLatin1(kOrdine), m_st.ImpedisciChiamata, m_st.CodValuta, m_st.EsenteIva);
}

}  // namespace ordivo::documents
