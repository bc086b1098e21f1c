// The textile window's "Gestione Documento" tab and the header boxes around it: the five
// operations on the order's tab shared with the order window, its print, the linked invoices,
// the offer texts and conversion, the invoice made from the order, sent and delivery dates.
#include "documents/textile/FDettOrdT.h"

#include "documents/textile/FDettOrdTLogic.h"
#include "documents/textile/FDettOrdTLogicGestione.h"

#include "documents/conversions/OrdToFat2.h"
#include "documents/linetools/FSOrdFat.h"
#include "documents/linetools/HeaderBoxes.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/FDettOrdLogicCollegati.h"
#include "documents/linetools/FDettOrdLogicStampa.h"
#include "documents/linetools/GestioneDocumentoLogic.h"
#include "documents/linetools/StampaOrdine.h"
#include "documents/linetools/TabGestioneDocumento.h"
#include "documents/linetools/TestiOfferta.h"

#include "common/CompletaData.h"
#include "common/ControlloPromozioni.h"
#include "common/GestioneDocumentoHooks.h"
#include "common/EsisteNumeroDocumento.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTreeWidget>

namespace ordivo::documents {

namespace {
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
// Text that does not fit the pattern gives an invalid QDate, not an error, so callers that need a
// real date test it with isValid.
QDate dataDi(const QString& testo) {
    return QDate::fromString(testo.trimmed(), QStringLiteral("dd/MM/yyyy"));
}
// The kind is judged from the text the box shows at this moment, not from TIPODEP in the staged
// header.
bool offerta(const QComboBox* tipo) { return tipo->currentText() == QLatin1String(kOfferta); }
}  // namespace

// The tab receives functions instead of values: each time it asks, the context is built again from
// the window's current state, so a changed kind or firm needs no separate notice to the tab.
QWidget* FDettOrdT::buildGestione() {
    m_gest = new TabGestioneDocumento(
        [this] {
            TabGestioneDocumento::Contesto c;
            c.gestione.regole = kRegoleTessile;
            c.gestione.inserimentoTestata = m_st.InserimentoTestata;
            c.gestione.tipoDocumento = CmbTipoDoc->currentText();
            c.gestione.docMultiDitta = m_st.DocMultiDitta;
            // The state and firm keep their defaults when the staged header is closed or has no
            // row.
            if (m_doc.isOpen() && !m_doc.eof()) {
                c.gestione.stato = text(m_doc.value("STATO"));
                c.gestione.ditta = text(m_doc.value("DITTA"));
            }
            // Only an offer gets a proposed conversion number, and it comes from the order
            // counter, because an order is what the offer will become.
            if (offerta(CmbTipoDoc))
                c.gestione.numeroConversione = textile::ProponiNumeroDocumento(
                    datiIni(), kOrdine, text(m_doc.value("CODAGENZIA")));
            c.impedisciChiamata = m_st.ImpedisciChiamata;
            c.esenteIva = m_st.EsenteIva;
            return c;
        },
        [this]() -> db::Database& { return archivio(); }, [this] { return datiIni(); }, SSTab,
        kRegoleTessile);
    m_gest->Panfatt->setTitle("Nuova Fattura");
    return m_gest;
}

// Must run after buildGestione, since the connections reach into m_gest and its buttons.
void FDettOrdT::collegaGestione() {
    connect(m_gest, &TabGestioneDocumento::operazioneRichiesta, this,
            [this](int opzione) { onOperazioneDocumento(opzione); });
    connect(m_gest, &TabGestioneDocumento::conversioneRichiesta, this,
            [this](bool) { onConversione(); });
    connect(m_gest->OkFatt, &QPushButton::clicked, this, [this] { onCrea(); });
    connect(m_gest->PulsDocCollegato, &QPushButton::clicked, this, [this] { onDocCollegato(); });
    connect(PulsOff[0], &QPushButton::clicked, this, [this] {
        // The texts now in the boxes go in, and both boxes then take whatever comes back.
        const TestiOfferta t = CaricaTestiPredefiniti(
            {TxtOff[0]->toPlainText(), TxtOff[1]->toPlainText()}, ui::prompter());
        TxtOff[0]->setPlainText(t.inizio);
        TxtOff[1]->setPlainText(t.fine);
    });
    connect(PulsOff[1], &QPushButton::clicked, this, [this] {
        SalvaTestiPredefiniti({TxtOff[0]->toPlainText(), TxtOff[1]->toPlainText()}, ui::prompter());
    });
    // clicked reports the user's own action; the setChecked calls in ImpostaCampi and onSpedito do
    // not emit it, so loading a document does not raise the question about the date.
    connect(ChkSpedito, &QCheckBox::clicked, this, [this](bool ticked) { onSpedito(ticked); });
    // The date and the days fill each other in. This does not loop, because setText does not emit
    // editingFinished.
    connect(TxtDatCons, &QLineEdit::editingFinished, this, [this] { onDataConsegna(); });
    // Digits and the characters before them only: letters never reach the days box.
    TxtNGCons->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[\\x20-\\x39]*"), TxtNGCons));
    connect(TxtNGCons, &QLineEdit::editingFinished, this, [this] { onGiorniConsegna(); });
    connect(TxtQelFunzInc, &QLineEdit::editingFinished, this,
            [this] { TxtQelFunzInc->setText(testoFunzInc(TxtQelFunzInc->text())); });
}

void FDettOrdT::CaricaDocCollegati() {
    // The namespace is spelled out because inside the class the bare name would find this method
    // itself.
    m_gest->MostraDocCollegati(documents::CaricaDocCollegati(archivio(), m_st.IdDocumento));
    // Without a function to open an invoice the button would have nothing to do, so it stays
    // disabled.
    m_gest->PulsDocCollegato->setEnabled(bool(ApriFattura));
    m_gest->AggiornaHook();  // hooks may have been set after the window was built
}

// The header and the row being typed reach the staged copy before anything reads it.
void FDettOrdT::salvaInCorso() {
    // The grid row is committed first, then any edit still pending on the recordset, and the
    // header last. Printing, the delivery note and the conversion all call this method so that
    // they work on what the user sees.
    if (DBGrid1->isEditing()) DBGrid1->commitRow();
    try {
        db::Recordset& rows = m_dataD.recordset();
        if (rows.isOpen() && rows.editMode() != db::EditMode::None) rows.update();
    } catch (const ordivo::Error&) {
        // A row that cannot be saved is left to the grid's own check.
    }
    SalvaCampi();
}

// Carries out the operations that need no further input in the tab. The conversion and the invoice
// arrive through connections of their own, and an option not listed here does nothing.
void FDettOrdT::onOperazioneDocumento(int opzione) {
    if (!m_doc.isOpen() || m_doc.eof()) return;
    switch (opzione) {
    case OpGeneraBolla:
        // The hook is optional: when it is not set, the operation ends silently and nothing is
        // saved.
        if (common::GeneraBolla && m_dataD.isOpen()) {
            salvaInCorso();
            common::GeneraBolla(locale(), m_dataD.recordset(), m_doc, m_st.DocMultiDitta,
                                QStringLiteral("O"), -1, -1);
        }
        break;
    case OpPromozioni: {
        if (!common::ControlloPromozioni || !m_dataD.isOpen()) break;
        // The hook gets a clone, so the recordset the grid is bound to is not the one handed over.
        // A true answer leads to a recount of the totals, a false one to the message.
        db::Recordset copia = m_dataD.recordset().clone();
        if (common::ControlloPromozioni(text(m_doc.value("CODCLI")),
                                        qint16(m_doc.value("DEST").toInt()), copia)) {
            ImpostaCampiConteggiati();
        } else {
            ui::prompter().msgBox(kNessunaPromozione, ui::vbInformation, QString());
        }
        break;
    }
    case OpStampa:
        onStampa();
        break;
    default:
        break;
    }
}

void FDettOrdT::onStampa() {
    // Zero decimals apply when no price list row is current.
    std::int16_t decimali = 0;
    if (m_listini.isOpen() && !m_listini.eof())
        decimali = std::int16_t(
            common::RicavaDecimaliListino(archivio(), text(m_listini.value("ID_INTERNO"))));
    const QString doc = offerta(CmbTipoDoc) ? QStringLiteral("P") : QStringLiteral("O");
    const bool taglie = ChkTaglieColori->isChecked();
    // A richiestaStampa set on the window replaces the shared print dialog; both answer with the
    // same option number, which StampaDocumento interprets.
    const std::int16_t opzioni =
        richiestaStampa ? richiestaStampa(doc, taglie, decimali)
                        : FSOrdFat::instance().RichiestaStampa(doc, -1, -1, taglie, decimali);
    StampaDocumento(opzioni, decimali);
}

void FDettOrdT::StampaDocumento(std::int16_t opzioni, std::int16_t nDec) {
    // An answer of -1 means no print, and it leaves before the save, so the staged data stays
    // untouched.
    if (opzioni == -1) return;
    salvaInCorso();
    const PianoStampa piano = pianoStampaTessile(opzioni, nDec, offerta(CmbTipoDoc),
                                                 DbCmbVal->currentText(), TxtBanca[4]->text());
    // Read after the save, because saving the header can change the firm.
    const QString ditta = text(m_doc.value("DITTA"));
    documents::StampaDocumento(piano, opzioni, ditta, {m_st.CodDitta, m_st.CodCliente, 0, {}, {}});
}

void FDettOrdT::onConversione() {
    // A document without a key has no stored offer to convert.
    if (!m_doc.isOpen() || m_st.IdDocumento == 0) return;
    salvaInCorso();
    textile::ConversioneT c;
    c.idKey = m_st.IdDocumento;
    // Both numbers are passed on: the offer's current one and the one typed for the order, since
    // the conversion moves the agency's counter for each kind.
    c.numeroOfferta = TxtNum->text().trimmed();
    c.numero = m_gest->TxtNumOffOrd->text().trimmed();
    c.data = m_gest->TxtDataOffOrd->text();
    c.codAgenzia = text(m_doc.value("CODAGENZIA"));
    c.datiIni = datiIni();
    // After a refusal or a failure the panel stays open with its values, so the user can correct
    // them and try again.
    if (textile::ConvertiOffertaInOrdine(archivio(), locale(), c, ui::prompter()) !=
        EsitoConversione::Convertita)
        return;
    m_gest->OptOperazioni[OpConversione]->setChecked(false);
    m_gest->PanConvOrd->hide();
    AperturaOrdine a;
    // The conversion keeps the document's key, so opening the same key again shows it as an order.
    a.pID_DOC = c.idKey;
    a.pImpedisci_Chiamata = m_st.ImpedisciChiamata;
    apriDocumento(a);  // the window stays open on the order
}

// Creates an invoice from the staged order. The boxes and the staged header are first gathered
// into one OrdineInFattura, CreaFattura does the work, and the window is then reloaded from what
// the staged tables hold.
void FDettOrdT::onCrea() {
    if (!m_doc.isOpen() || m_doc.eof()) return;
    ImpostaCampiConteggiati();  // the staged order as shown, recounted
    StatoCreaFattura stato;
    stato.impedisciChiamata = m_st.ImpedisciChiamata;
    stato.fattNum = m_gest->FattNum->text();
    stato.fatDate = m_gest->FatDate->date();
    stato.dittaOrdine = text(m_doc.value("DITTA"));
    stato.modPag = DbCmbModPag->currentText();
    OrdineInFattura o = textile::ordineInFattura(m_doc, stato);
    o.codCli = m_st.CodCliente;
    o.idOrdine = m_st.IdDocumento;
    o.numOrd = TxtNum->text();
    // A valid date with an empty time becomes midnight of that day.
    o.dataOrd = QDateTime(dataDi(TxtData->text()), {});
    o.fattoreConv = m_fattConvDoc;
    o.piuDitte = m_st.DocMultiDitta;
    o.scProd = ChkScProd->isChecked();
    // The firm list's current row takes precedence; without one the firm stored in the header is
    // used.
    o.codDitta = onRow(m_lists.ditte) ? text(m_lists.ditte.value("COD")) : stato.dittaOrdine;
    o.righe = m_gest->FattOpz[1]->isChecked() ? RigheDaFatturare::Scelte : RigheDaFatturare::Tutte;
    o.datiIni = datiIni();
    // The callback below refers to this recordset, so it has to stay alive until CreaFattura
    // returns.
    db::Recordset righe = locale().openRecordset(
        "SELECT * FROM DETT_ORD WHERE ID_KEY=? ORDER BY RIGA", db::RecordsetType::Dynaset,
        {m_st.IdDocumento});
    const EsitoCrea esito = CreaFattura(archivio(), locale(), o, ui::prompter(),
                                        [&righe] { return OrdToFat2::Scegli(righe); });
    // Key 0 means that no invoice was made, and the window is left as it stands.
    if (esito.idFattura == 0) return;
    // The header and rows are read again before the boxes are filled. Boxes left with older values
    // would be written back over the staged header at the next save.
    m_doc.requery();
    if (m_dataD.isOpen()) {
        m_dataD.recordset().requery();
        m_dataD.refresh();
    }
    caricaCampiLegati();
    CaricaDocCollegati();
    if (esito.ordineCompleto) {
        // Locked as a fulfilled order is at opening.
        m_st.SolaLettura = true;
        AbilitaModificaTestata(false);
        ImpostaDocumentoEvaso(true);
    }
    // Opened last, when the order's window already shows its final state.
    if (ApriFattura) ApriFattura(esito.idFattura, m_st.EsenteIva);
    if (m_dataD.isOpen() && !m_dataD.recordset().eof()) m_dataD.moveFirst();
}

void FDettOrdT::onDocCollegato() {
    if (!ApriFattura) return;
    // An id of 0 means there is no invoice to show, and nothing is opened.
    if (const qint32 id = m_gest->FatturaDaVisualizzare(m_st.ImpedisciChiamata))
        ApriFattura(id, m_st.EsenteIva);
}

void FDettOrdT::onSpedito(bool ticked) {
    // Only removing the tick needs an answer; a tick set by the user changes nothing here.
    if (ticked) return;
    if (ui::prompter().msgBox("Cancellare la data di spedizione dell'ordine ?",
                              ui::vbInformation + ui::vbYesNo, QString()) != ui::vbYes) {
        // A refusal puts the tick back, and the date label has not been touched yet.
        ChkSpedito->setChecked(true);
        return;
    }
    // Once removed, the date cannot be ticked back in. The staged SPEDITO is not changed here: it
    // becomes Null when the header is saved with the box unticked.
    ChkSpedito->setEnabled(false);
    LDataSpediz->clear();
}

void FDettOrdT::onDataConsegna() {
    // The typed date is completed first, since the days are worked out from the completed text and
    // the document's date.
    TxtDatCons->setText(common::CompletaData(TxtDatCons->text()));
    TxtNGCons->setText(giorniConsegna(TxtDatCons->text(), dataDi(TxtData->text())));
}

void FDettOrdT::onGiorniConsegna() {
    const QDate documento = dataDi(TxtData->text());
    // Without a valid document date there is nothing to count from, so both boxes keep their text.
    if (!documento.isValid()) return;
    const std::optional<QDate> consegna = consegnaDaGiorni(TxtNGCons->text(), documento);
    // Days that give no date empty both boxes, so that neither is left contradicting the other.
    if (!consegna) {
        TxtNGCons->clear();
        TxtDatCons->clear();
        return;
    }
    TxtDatCons->setText(consegna->toString("dd/MM/yyyy"));
}

}  // namespace ordivo::documents
