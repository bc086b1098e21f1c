// The invoice window's products: "Aggiungi" through the product picker or as an empty row, the
// completion of a row from the price list, the client's last price and purchase history.
#include "documents/invoices/FDettFat.h"

#include "documents/invoices/FDettFatCondizioni.h"
#include "documents/invoices/FDettFatLogicAggiunta.h"
#include "documents/invoices/FDettFatLogicProdotti.h"
#include "documents/invoices/FDettFatLogicRighe.h"
#include "documents/invoices/FDettFatRighe.h"
#include "documents/invoices/FDettFatTestata.h"
#include "documents/linetools/FSELPROD.h"
#include "documents/linetools/HeaderChecks.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/InvoiceHeaderView.h"
#include "documents/linetools/InvoiceNumbering.h"
#include "documents/linetools/RowAdding.h"
#include "documents/linetools/RowProductCode.h"
#include "documents/linetools/UltimoPrezzoFrame.h"

#include "common/ProgramState.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

namespace ordivo::documents {

namespace {

// A null field becomes an empty text, so callers can use isEmpty or compare without a separate
// null case.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

// The handlers hang on clicked, which Qt emits for the user's click but not for setChecked.
// Clearing the other option therefore doesn't run that option's handler, which would hide the date
// frame again.
void FDettFat::collegaProdotti() {
    connect(m_righe->PulsNewProd, &QPushButton::clicked, this, [this] { onPulsNewProd(); });
    // The two last-price options exclude each other and ask for the date limit.
    for (auto [box, other] : {std::pair{m_righe->Check2, m_righe->Check3},
                              std::pair{m_righe->Check3, m_righe->Check2}})
        connect(box, &QCheckBox::clicked, this, [this, other](bool on) {
            // Ticking Check3 while Check2 is on clears Check2 and keeps the frame visible.
            // Unticking the active option arrives with on = false: the other box is left as it is
            // and the frame is hidden.
            if (on) other->setChecked(false);
            m_righe->FUltPrez->setVisible(on);
        });
}

// Moves the price list to the one named, when there is one; the factors and the products
// follow the list that becomes current.
void FDettFat::posizionaListino(const QString& idList) {
    if (!m_listini.isOpen()) return;
    // Identifiers are compared without regard to case, so "ab1" and "AB1" name the same list and
    // cause no move.
    const bool corrente =
        onRow(m_listini) &&
        testo(m_listini.value("ID_INTERNO")).compare(idList, Qt::CaseInsensitive) == 0;
    // An empty identifier means "stay on the current list". Even then the products source may
    // belong to another list, and it is brought into line before a row is completed from it.
    if (idList.isEmpty() || corrente) {
        // The list chosen while the invoice was loading has no products source yet.
        if (onRow(m_listini) && m_rsProdottiListino.idListino !=
                                    testo(m_listini.value("ID_INTERNO")))
            onListinoCorrente();
        return;
    }
    // The search runs on a clone, so m_listini keeps its row while the clone walks the list, and
    // also when nothing matches. On a match the clone's bookmark moves the real recordset.
    db::Recordset copia = m_listini.clone();
    for (copia.moveFirst(); !copia.eof(); copia.moveNext()) {
        if (testo(copia.value("ID_INTERNO")).compare(idList, Qt::CaseInsensitive) != 0) continue;
        m_listini.setBookmark(copia.bookmark());
        // Setting the index from code doesn't emit activated, so the handler of the box doesn't
        // run and onListinoCorrente has to be called here.
        m_testata->DbCmbList->setCurrentIndex(m_listini.absolutePosition());
        onListinoCorrente();
        return;
    }
}

// Completes the current invoice row for one product. The price list is positioned first because
// the description, the currency and the factors copied into the context below belong to the list
// that is current at that moment. Without a current list or client row the related context fields
// keep their defaults.
bool FDettFat::CompletaInsProdotto(const QString& CdProd, const QString& CdForn,
                                   const QString& IdList) {
    posizionaListino(IdList);
    ContestoRigaFattura c;
    if (onRow(m_listini)) {
        c.descrListino = testo(m_listini.value("DESCR"));
        c.valutaListino = testo(m_listini.value("VALUTA"));
    }
    c.ValutaDocumento = m_st.ValutaDocumento;
    c.multiDitta = m_modi.FatturaMultiDitta;
    c.fattori = m_fattori;
    if (onRow(m_lists.clienti)) {
        c.eseIva = m_lists.clienti.value("ESEIVA").toBool();
        c.naturaEsIva = m_lists.clienti.value("NATURAESIVA");
    }
    c.tipoFattura = m_testata->CmbTipoDoc->currentIndex() == Fattura;
    // Either last-price option turns the lookup on; which of the two is ticked matters only in
    // ApplicaUltimoPrezzo, reached through the callback set on the next line.
    c.ultimeCondizioni = m_righe->Check2->isChecked() || m_righe->Check3->isChecked();
    c.ultimoPrezzo = [this](db::Recordset& row) { return ApplicaUltimoPrezzo(row); };
    c.scontoFisso = m_righe->ChkScFisso->isChecked();
    c.testoScontoFisso = m_righe->ScFisso->text();
    c.condDaRelazione = m_cond->CmbCondEc->currentIndex() == 2;
    c.provvDaRelazione = m_cond->CmbCalc->currentIndex() == 2;
    const QString ditta = testo(m_dataD.recordset().value("DITTA"));
    // On a multi-firm invoice the firm is the product's own, or the row's DITTA when CdForn is
    // empty: CdForn "" with DITTA "F02" seeks "F02". On a single-firm invoice the header's firm is
    // used whatever CdForn holds. The context gets a pointer to the member recordset only when the
    // seek succeeds, so it then stands on the terms found.
    if (seekCliDitt(m_lists.cliDitt, m_st.CodiceCliente,
                    m_modi.FatturaMultiDitta ? (CdForn.isEmpty() ? ditta : CdForn)
                                             : m_st.CodiceDitta))
        c.cliDitt = &m_lists.cliDitt;
    return documents::CompletaInsProdotto(archivio(), m_rsProdottiListino, m_dataD.recordset(),
                                          CdProd, CdForn, c, ui::prompter());
}

// Collects the window's state for the free function of the same name. It serves as the callback
// given by CompletaInsProdotto, and it works on the row recordset passed in, not on m_dataD
// directly.
bool FDettFat::ApplicaUltimoPrezzo(db::Recordset& row) {
    ContestoUltimoPrezzo c;
    c.CodiceCliente = m_st.CodiceCliente;
    c.TxtNum = m_testata->TxtNum->text();
    c.TxtData = m_testata->TxtData->text();
    c.DataUltFat = m_righe->FUltPrez->DataUltFat->text();
    // False stands for Check2, the last price alone; true stands for Check3, the last conditions.
    c.condizioni = m_righe->Check3->isChecked();
    c.ValutaDocumento = m_st.ValutaDocumento;
    c.valutaMostrata = m_testata->DbCmbVal->currentText();
    c.FattoreDocumento = m_fattori.FattConvDoc;
    // With no current client row the flag is true; otherwise it follows the client's ESEIVA.
    c.eseIva = !onRow(m_lists.clienti) || m_lists.clienti.value("ESEIVA").toBool();
    c.ScFisso = m_righe->ScFisso->text();
    return documents::ApplicaUltimoPrezzo(archivio(), row, c, ui::prompter());
}

// The history is looked up by its key in the archive, so a stored invoice whose client list was
// never reopened records its products too; only an invoice without a client records nothing.
void FDettFat::AggiornaStoricoCliente() {
    if (m_st.CodiceCliente.isEmpty()) return;
    TestataStorico t;
    t.CODCLI = m_st.CodiceCliente;
    // The text must have the form dd/MM/yyyy once the outer blanks are gone; anything else, such
    // as "2024-03-05", gives an invalid QDate rather than an error.
    t.DATA = QDate::fromString(m_testata->TxtData->text().trimmed(), "dd/MM/yyyy");
    t.ultimoAcquisto = false;  // an existing entry keeps its first date
    documents::AggiornaStoricoCliente(archivio(), m_dataD.recordset(), t);
}

// Returns true without any message when the header passes. Otherwise the message is shown first
// and the focus set afterwards, so the user comes back to the field the verdict names.
bool FDettFat::validaTestata() {
    const Verdict v = ValidaTestata(archivio(), m_st, common::Login, headerEntry(),
                                    m_testata->CmbTipoDoc->currentIndex());
    if (v.ok) return true;
    ui::prompter().msgBox(verdictText(v), ui::vbInformation, QString());
    focusOn(v.focus);
    return false;
}

// On a new invoice the header is stored first: the rows carry its key.
bool FDettFat::salvaTestataNuova() {
    // Gathering the fields and storing them share one try block: an ordivo::Error from either is
    // shown and the window stays in insertion mode, so the next "Aggiungi" tries again. Other
    // exception types pass through.
    try {
        SalvaCampi();
        SalvaTestata(archivio(), locale(), m_st,
                     settings::fileInFolder(settings::PathArchivi, "Dati.INI"));
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbInformation, QString());
        return false;
    }
    // The stored header is read back by its key and the rows are reloaded before insertion mode
    // ends. Leaving that mode is what keeps the next "Aggiungi" from storing the header a second
    // time.
    m_doc = testataStaged(locale(), m_st.IdFattura);
    RicaricaRighe();
    ImpostaModoInserimento(false);
    return true;
}

// A snapshot of the header for the picker. Client, agent, agency and list values are filled in
// only when their list stands on a row, so an unchosen one reaches the picker as its default.
picker::PickerContext FDettFat::contestoPicker() const {
    picker::PickerContext p;
    p.idList = onRow(m_listini) ? testo(m_listini.value("ID_INTERNO")) : QString();
    p.codCli = m_st.CodiceCliente;
    if (onRow(m_lists.clienti)) {
        p.gruppo = testo(m_lists.clienti.value("INSEGNA"));
        p.zona = testo(m_lists.clienti.value("ZONA"));
        p.categoria = testo(m_lists.clienti.value("CAT_LISTINO"));
    }
    if (onRow(m_lists.agenti)) p.agente = testo(m_lists.agenti.value("CODAGE"));
    if (onRow(m_lists.agenzie)) p.agenzia = testo(m_lists.agenzie.value("COD"));
    p.ditta = m_st.CodiceDitta;
    p.stagione = testo(m_doc.value("STAGIONE"));
    p.multiDitta = m_modi.FatturaMultiDitta;
    p.dataDoc = QDate::fromString(m_testata->TxtData->text(), "dd/MM/yyyy");
    p.chiamante = "F";
    // False for the first opening; onPulsNewProd sets the flag after the picker returns, so later
    // openings pass true.
    p.nonCaricare = ListaProdottiCaricata;
    p.dest = m_doc.value("DEST").toInt();
    return p;
}

void FDettFat::onPulsNewProd() {
    // The order matters: validation runs first, and a header that fails it is never stored. Either
    // failure ends the command before a row number is taken.
    if (m_modi.ModoInserimento && (!validaTestata() || !salvaTestataNuova())) return;
    // Taken only after the header has been stored, because that step reloads the rows and the next
    // row number must be worked out on the reloaded set.
    db::Recordset& rows = m_dataD.recordset();
    const qint16 riga = RicavaProgressivoRiga(rows);
    const NuovaRiga n{m_st.IdFattura, m_st.CodiceCliente, m_testata->TxtNum->text(),
                      m_testata->TxtData->text(),
                      m_testata->CmbTipoDoc->currentIndex() == NotaCredito};
    ui::BoundGrid* grid = m_righe->DBGrid1;
    if (m_righe->ChkListProd->isChecked()) {
        const picker::Risultato scelti = FSELPROD::instance().RichiestaArticoli(contestoPicker());
        ListaProdottiCaricata = true;
        // For each product handed to the callback, the row is completed first and the history
        // recorded second, since AggiornaStoricoCliente reads the same rows recordset.
        aggiungiProdottiScelti(rows, scelti, n, riga, [this](const ProdottoDaCompletare& p) {
            CompletaInsProdotto(p.codice, p.ditta, p.idListino);
            AggiornaStoricoCliente();
        });
        m_dataD.refresh();
        AggiornaTotali();
        // A grid without a current row reports a negative number, which is raised to 0. The cursor
        // goes to the quantity, as the picker has already supplied the product; an empty row gets
        // the cursor on its code instead.
        grid->setCurrentIndex(grid->model()->index(std::max(grid->row(), 0), colonnaFattura::Qta));
    } else {
        aggiungiRigaVuota(rows, n, riga);
        m_dataD.refresh();
        grid->setCurrentIndex(grid->model()->index(std::max(grid->row(), 0),
                                                   colonnaFattura::Codice));
    }
    grid->setFocus();
}

}  // namespace ordivo::documents
