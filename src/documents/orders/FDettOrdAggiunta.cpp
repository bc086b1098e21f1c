// The order window's row commands: "&Aggiungi" with the product picker or one empty row, the
// grid's double click into the size grid, the variant button, "Refresh dati", the promotions
// and column buttons.
#include "documents/orders/FDettOrd.h"

#include "documents/linetools/FSELPROD.h"
#include "documents/linetools/HeaderLists.h"
#include "documents/linetools/InsTc.h"
#include "documents/linetools/RowProductCode.h"
#include "documents/linetools/HeaderChecks.h"
#include "documents/orders/FDettOrdLogicPresentation.h"
#include "documents/orders/FDettOrdLogicUltimeCondizioni.h"
#include "documents/orders/FDettOrdOpzioni.h"
#include "documents/orders/FDettOrdRighe.h"
#include "documents/orders/FDettOrdTestata.h"
#include "documents/linetools/UltimoPrezzoFrame.h"

#include "common/ControlloPromozioni.h"
#include "common/FLGrid.h"
#include "common/ProgramState.h"
#include "masterdata/products/FScegliVar.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace ordivo::documents {

namespace {

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

bool suRiga(const db::Recordset& rs) {
    return rs.isOpen() && rs.recordCount() > 0 && !rs.eof() && !rs.bof();
}

QString campo(const db::Recordset& rs, const char* nome) {
    return suRiga(rs) ? testo(rs.value(nome)) : QString();
}

}  // namespace

qint16 FDettOrd::RicavaProgressivoRiga() {
    return documents::RicavaProgressivoRiga(m_dataD.recordset());
}

// The first product of a new document stores its header and gives it its number.
bool FDettOrd::salvaPrimaTestata() {
    const Verdict v = ValidaTestata(archivio(), m_st, common::Login, headerEntry());
    if (!v.ok) {
        ui::prompter().msgBox(verdictText(v), ui::vbInformation, QString());
        return false;
    }
    m_st.CaricamentoInCorso = true;
    try {
        salvaCampi();
        m_st.IdDocumento = SalvaTestata(archivio(), m_locale, m_st.IdDocumento,
                                        settings::fileInFolder(settings::PathArchivi, "Dati.INI"));
    } catch (const ordivo::Error& e) {
        m_st.CaricamentoInCorso = false;
        ui::prompter().msgBox(QString::fromUtf8("Attenzione !!! Non è stato possibile "
                                                "aggiungere il documento !\r\r") +
                                  QString::fromUtf8(e.what()),
                              ui::vbInformation, QString());
        return false;
    }
    m_doc = apriTestataLocale(m_locale);
    m_dataD.setRecordset(CaricaDettaglio(m_locale, m_st.IdDocumento, "RIGA", "ASC"));
    m_st.CaricamentoInCorso = false;
    ImpostaInserimentoTestata(false);
    return true;
}

TestataNuovaRiga FDettOrd::testataNuovaRiga() const {
    TestataNuovaRiga t;
    t.ID_KEY = m_st.IdDocumento;
    t.LIB3 = m_testata->CmbTipoDoc->currentText();
    t.CODCLI = m_st.CodCliente;
    t.NUMORD = m_testata->TxtNum->text();
    t.DATA = m_testata->TxtData->date().startOfDay();
    const QDate cons = QDate::fromString(m_testata->TxtDatConsVis->text(), "dd/MM/yyyy");
    if (cons.isValid()) t.DATCONS = cons.startOfDay();
    return t;
}

picker::PickerContext FDettOrd::contestoPicker() const {
    return contestoPickerOrdine(m_lists, m_listini, m_st.CodCliente,
                                m_testata->DbCmbStag->currentText(), m_st.DocMultiDitta,
                                m_testata->TxtData->date(), m_prodottiGiaCaricati,
                                m_doc.value("DEST").toInt());
}

// The last conditions, read from the window at the moment a row is completed.
std::function<bool(db::Recordset&)> FDettOrd::ultimeCondizioni() {
    return [this](db::Recordset& row) {
        ContestoUltimeCondizioni c;
        c.CodCliente = m_st.CodCliente;
        c.TxtNum = m_testata->TxtNum->text();
        c.TxtData = m_testata->TxtData->date().startOfDay();
        c.DataUltFat = FUltPrez->DataUltFat->text();
        c.ultimeCondizioni = m_righe->Check3->isChecked();
        c.ScFisso = m_righe->ScFisso->text();
        c.CodValuta = m_st.CodValuta;
        c.FattConvDoc = m_fattori.FattConvDoc;
        c.valutaMostrata = m_testata->DbCmbVal->currentText();
        c.listino = rsListino();
        return RicavaUltimeCondizioni(archivio(), row, c, ui::prompter());
    };
}

CondizioniDocumento FDettOrd::condizioniTaglie() {
    CondizioniDocumento c;
    c.scontoFisso = m_righe->ChkScFisso->isChecked();
    c.testoScontoFisso = m_righe->ScFisso->text();
    c.clienteDirezionale = !m_st.DocMultiDitta &&
                           seekCliDitt(m_lists.cliDitt, m_st.CodCliente, m_st.CodDitta) &&
                           m_lists.cliDitt.value("CLIDIREZ").toBool();
    c.dataConsegna = m_testata->TxtDatCons->date();
    c.tipoDocumento = m_testata->CmbTipoDoc->currentText();
    c.listino = campo(m_listini, "ID_INTERNO");
    c.cumulaScTrasp = settings::ParametriIni.CUMULA_SC_TRASP;
    return c;
}

// The grid replaces the row it stands on by one row per colour, or by none when cancelled.
bool FDettOrd::taglieColori(const QString& modo) {
    db::Recordset& rows = m_dataD.recordset();
    const int prima = rows.recordCount();
    const qint16 riga = RicavaProgressivoRiga();
    if (apriInsTc) apriInsTc(rows, m_locale, modo, riga, condizioniTaglie());
    else InsTc::Apri(rows, m_locale, modo, riga, condizioniTaglie());
    if (modo == "I") ImpostaCampiConteggiati();
    rows.requery();
    const bool resta = rows.recordCount() >= prima;
    if (resta && rows.recordCount() > 0) rows.moveLast();
    return resta;
}

// The pick's list becomes the window's, with its factors and decimals, before the row is priced.
void FDettOrd::scegliListino(const QString& idListino) {
    if (idListino.isEmpty() || campo(m_listini, "ID_INTERNO") == idListino) return;
    db::Recordset trovato;
    if (!findInList(m_listini, "ID_INTERNO", idListino, trovato)) return;
    m_listini.setAbsolutePosition(trovato.absolutePosition());
    m_testata->DbCmbList->setCurrentIndex(m_listini.absolutePosition());
    AggiornaFattoriConversione();
    ImpostaDecimaliPrezzi();
}

PassiAggiunta FDettOrd::passiAggiunta() {
    PassiAggiunta p;
    p.completa = [this](db::Recordset& rows, const Scelta& s) {
        scegliListino(s.listino);
        ContestoCompletamento c = contestoCompletamento();
        documents::CompletaInsProdotto(archivio(), rsListino(), rows, s.codice, s.ditta, c,
                                       ui::prompter());
        MascheraProvvigioniAgente();
    };
    // Read at every pick, so a change of the setting counts at once.
    p.accettaCodice = [this](const QString& codice, qint16 riga) {
        if (!notificaCodiceEsistente() ||
            !CodiceGiaPresente(m_dataD.recordset(), codice, riga))
            return true;
        return ui::prompter().msgBox(
                   QString::fromUtf8("Il codice [") + codice +
                       QString::fromUtf8("] è già stato inserito in quest'ordine.\r"
                                         "La notifica del superamento delle assegnazioni non è "
                                         "supportata per inserimenti multipli dello stesso "
                                         "articolo.\rInserire comunque ?"),
                   ui::vbInformation + ui::vbYesNo, QString()) == ui::vbYes;
    };
    if (m_opz->ChkTaglieColori->isChecked())
        p.taglieColori = [this](db::Recordset&) { return taglieColori("I"); };
    p.storico = [this](db::Recordset& rows) {
        AggiornaStoricoCliente(archivio(), rows,
                               {m_st.CodCliente, static_cast<qint16>(m_doc.value("DEST").toInt()),
                                m_testata->TxtData->date()});
    };
    p.promozioni = [this](db::Recordset& rows) {
        if (!common::ControlloPromozioni) return;
        db::Recordset copia = rows.clone();
        common::ControlloPromozioni(testo(m_doc.value("CODCLI")),
                                    static_cast<qint16>(m_doc.value("DEST").toInt()), copia);
    };
    p.riconteggia = [this] { Riconteggia(); };
    return p;
}

void FDettOrd::onNuovoProdotto() {
    if (m_st.InserimentoTestata && !salvaPrimaTestata()) return;
    const qint16 riga = RicavaProgressivoRiga();
    MascheraProvvigioniAgente();
    common::ProdottoDaGriglia = false;
    ui::BoundGrid* grid = m_righe->DBGrid1;
    db::Recordset& rows = m_dataD.recordset();
    if (!m_righe->ChkListProd->isChecked()) {
        scriviRigaVuota(rows, testataNuovaRiga(), riga);
        m_dataD.refresh();
        m_dataD.moveLast();
        grid->setCurrentIndex(grid->model()->index(m_dataD.recordset().absolutePosition(), 2));
        grid->setFocus();
        return;
    }
    const picker::PickerContext contesto = contestoPicker();
    const picker::Risultato scelte = richiestaArticoli
                                         ? richiestaArticoli(contesto)
                                         : FSELPROD::instance().RichiestaArticoli(contesto);
    m_prodottiGiaCaricati = true;
    AggiungiScelte(rows, testataNuovaRiga(), riga, scelte, passiAggiunta());
    try {
        m_dataD.refresh();
        m_dataD.moveLast();
        if (m_dataD.recordset().recordCount() > 0)
            grid->setCurrentIndex(grid->model()->index(m_dataD.recordset().absolutePosition(), 10));
        grid->setFocus();
    } catch (const ordivo::Error&) {
        // Placing the cursor is a courtesy: the rows are already written.
    }
}

// The size grid reopened on the row double-clicked.
void FDettOrd::onDoppioClickGriglia() {
    if (!m_opz->ChkTaglieColori->isChecked() || !suRiga(m_dataD.recordset())) return;
    taglieColori("M");
    m_dataD.refresh();
}

void FDettOrd::onVarianti() {
    db::Recordset& rows = m_dataD.recordset();
    if (!suRiga(rows)) return;
    const QString codPro = testo(rows.value("CODPRO"));
    const QString varianti = testo(rows.value("VARIANTE"));
    const std::optional<masterdata::RisultatoVarianti> r =
        sceltaVarianti ? sceltaVarianti(codPro, varianti)
                       : masterdata::FScegliVar::instance().Apri("O", codPro, varianti);
    if (!r) return;
    RetVar = r->codici;
    Retvar2 = r->tipi;
    if (rows.editMode() == db::EditMode::None) rows.edit();
    rows.setValue("VARIANTE", RetVar);
    rows.setValue("APPOGGIO", Retvar2);
    rows.update();
    m_dataD.refresh();
}

// The rows read again from the scratch database, the cursor on the last one.
void FDettOrd::onRefreshDati() {
    try {
        if (!m_dataD.isOpen()) return;
        m_dataD.refresh();
        m_dataD.moveLast();
    } catch (const ordivo::Error&) {
    }
}

bool FDettOrd::applicaPromozioni() {
    if (!common::ControlloPromozioni || !m_dataD.isOpen()) return false;
    db::Recordset copia = m_dataD.recordset().clone();
    if (!common::ControlloPromozioni(testo(m_doc.value("CODCLI")),
                                     static_cast<qint16>(m_doc.value("DEST").toInt()), copia))
        return false;
    Riconteggia();
    return true;
}

void FDettOrd::onPromozioni() {
    if (!common::ControlloPromozioni || applicaPromozioni()) return;
    ui::prompter().msgBox("Nessuna promozione sugli articoli in ordine è attiva per il cliente "
                          "selezionato oppure a tutti gli articoli ne è già stata applicata una.",
                          ui::vbInformation, QString());
}

void FDettOrd::collegaPannelli() {
    FDettOrdRighe* r = m_righe;
    connect(r->DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { onDoppioClickGriglia(); });
    connect(r->btSel, &QPushButton::clicked, this, [this] { onVarianti(); });
    connect(r->Command1, &QPushButton::clicked, this, [this] { onRefreshDati(); });
    connect(r->RunRicalc_0, &QPushButton::clicked, this, [this] { Riconteggia(); });
    connect(r->PulsPromo_0, &QPushButton::clicked, this, [this] { onPromozioni(); });
    r->PulsPromo_0->setEnabled(bool(common::ControlloPromozioni));
    connect(r->PulsPromo_1, &QPushButton::clicked, this, [this] {
        m_tagPromo = "T";
        MnPuPromo->popup(QCursor::pos());
    });
    connect(r->PulsMenu, &QPushButton::clicked, this, [this] {
        const Presentazione p =
            documents::ImpostaTipoDocumento(m_st.TipoDocumento, settings::ParametriIni.DisVar);
        QString vista;
        common::FLGrid::Apri(m_righe->DBGrid1,
                             m_st.TipoDocumento == kOrdine ? "LC_InsOrdini" : "LC_InsOfferte",
                             p.ColonneFisse, vista);
    });
}

}  // namespace ordivo::documents
