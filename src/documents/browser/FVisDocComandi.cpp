// The browser's commands: the buttons, the grid's events and pop-up menus, the commission
// links and payment dates, the overdue mark and the staging for sending and currency.
#include "documents/browser/FVisDoc.h"

#include "common/AggiornaStatoOrdine.h"
#include "common/CompletaData.h"
#include "common/DocumentBrowserHooks.h"
#include "common/DueDateHooks.h"
#include "common/FLGrid.h"
#include "common/MostraFattureProvvigione.h"
#include "common/ProgramState.h"

#include "documents/conversions/FConteggiaDoc.h"
#include "documents/conversions/FCopiaDoc.h"
#include "documents/conversions/FModValute.h"
#include "documents/invoices/FDettFat.h"
#include "documents/linetools/FSELPROD.h"
#include "documents/orders/FDettOrd.h"
#include "masterdata/products/RicPr.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetModel.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace ordivo::documents {

namespace {

// Runs what the user starts from the browser's buttons, grid cells and menus on the documents
// listed in m_dtDoc. A typical command checks the selections, asks the user, acts through a
// function of the documents namespace, then reloads the model or the whole list so the grid shows
// the result. Document windows are reached through function objects, which may be empty and are
// tested before a call. The recordset behind the grid is shared, so walking the picked rows also
// moves the record that later code reads. LVwExtra is a floating list of commission invoices,
// whose Tag decides what a double click does.
const QString kCr = QStringLiteral("\r");
constexpr int kRighePagina = 28;

}  // namespace

// Wires the window once it is built: Puls, DbGDoc, MnPu and the other buttons must exist before
// this runs. Each form's instance() sits inside its lambda, so the form is asked for when its
// command runs, and a test that replaces the function does not touch it.
void FVisDoc::collegaComandi() {
    finestre.ordine = [](const QString& modo, qint32 chiave, const QString& cli, qint16 dest,
                         const QString& dit, const QString& agz, const QString& tipo,
                         bool impedisci, const QString& valuta, bool eseiva) {
        FDettOrd::instance().Apri(modo, chiave, cli, dest, dit, agz, tipo, impedisci, valuta,
                                  eseiva);
    };
    finestre.fattura = [](const QString& modo, qint32 chiave, const QString& cli, qint16 dest,
                          const QString& dit, const QString& agz, bool impedisci,
                          const QString& valuta, bool eseiva) {
        FDettFat::instance().Apri(modo, chiave, cli, dest, dit, agz, impedisci, valuta, eseiva);
    };
    finestre.copia = [](qint32 id, const QString& tipo) {
        return FCopiaDoc::instance().Apri(id, tipo);
    };
    finestre.conteggia = [](db::Recordset* rs, const QString& tipo) {
        FConteggiaDoc::instance().Apri(rs, tipo);
    };
    finestre.valute = [](const QString& tipo, const QString& valuta) {
        return FModValute::instance().Apri(tipo, valuta);
    };
    chiediTesto = [this](const QString& descrizione, const QString& predefinito) {
        return masterdata::RicPr::instance().RichiestaTesto(this, descrizione, 0, predefinito);
    };

    for (int i = 0; i < 10; ++i)
        connect(Puls[i], &QPushButton::clicked, this, [this, i] { Puls_Click(i); });
    connect(PulsMenu, &QPushButton::clicked, this, [this] {
        QString& vista = m_st.fatture()               ? VistaFatture
                         : m_st.TipoDocumento == u"P" ? VistaOfferte
                                                      : VistaOrdini;
        common::FLGrid::Apri(DbGDoc, ChiaveLayout, ColonneFisse, vista);
    });
    connect(PulsFattProvv, &QPushButton::clicked, this, &FVisDoc::AssociaSelezione);
    connect(PulsProvvAge, &QPushButton::clicked, this, &FVisDoc::PagamentoProvvAgente);
    connect(btPagAv, &QPushButton::clicked, this, [this] { Pagina(1); });
    connect(bTPagInd, &QPushButton::clicked, this, [this] { Pagina(-1); });
    connect(DbGDoc, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        ApriDocumento();
    });
    connect(DbGDoc, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { ClickCella(i.column()); });
    DbGDoc->hooks().rowColChange = [this](int, int) { aggiornaTooltip(); };
    DbGDoc->installEventFilter(this);
    DbGDoc->viewport()->installEventFilter(this);
    for (QPushButton* b : Puls) b->installEventFilter(this);

    MnNoSel = MnPu->addAction(QStringLiteral("Elimina selezione"));
    MnNoSel->setObjectName(QStringLiteral("MnNoSel"));
    connect(MnNoSel, &QAction::triggered, this, &FVisDoc::EliminaSelezione);
    MnL0 = MnPu->addSeparator();
    MnOp = MnPu->addMenu(QStringLiteral("Operazioni"));
    MnOp->setObjectName(QStringLiteral("MnOp"));
    MnOp1 = MnOp->addAction(QStringLiteral("Forza Chiusura"));
    MnOp1->setObjectName(QStringLiteral("MnOp1"));
    connect(MnOp1, &QAction::triggered, this, &FVisDoc::ForzaChiusura);
    MnAct = new QMenu(this);
    MnAct->setObjectName(QStringLiteral("MnAct"));
    MnActAnnulla = MnAct->addAction(QStringLiteral("Annulla"));
    MnActAnnulla->setObjectName(QStringLiteral("MnActAnnulla"));
    connect(MnActAnnulla, &QAction::triggered, this, [this] {
        try {
            AnnullaSpedito(m_dtDoc.recordset());
            m_dtDoc.model()->reload(m_dtDoc.recordset());
        } catch (const db::Error& e) {
            ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbInformation);
        }
    });

    // A child of the dialog but in no layout, so it floats over the other controls and is placed
    // by hand with move before it is used.
    LVwExtra = new QTreeWidget(this);
    LVwExtra->setObjectName(QStringLiteral("LVwExtra"));
    LVwExtra->setRootIsDecorated(false);
    LVwExtra->resize(260, 200);
    LVwExtra->hide();
    connect(LVwExtra, &QTreeWidget::itemDoubleClicked, this, &FVisDoc::SceltaFatturaProvv);
}

// The buttons whose window is not there yet stay disabled.
void FVisDoc::abilitaComandi() {
    // All are enabled first and then narrowed, so the method can run again after a change of type
    // without leaving an old button off.
    for (QPushButton* b : Puls) b->setEnabled(true);
    Puls[2]->setEnabled(bool(common::ApriStaordcli));
    Puls[3]->setEnabled(bool(common::ApriTotVF));
    Puls[4]->setEnabled(bool(common::ApriScadPag));
    Puls[6]->setEnabled(bool(common::ApriInvioOrd));
    const bool tessile = !m_st.fatture() && settings::ParametriIni.SettoreTessile;
    const bool totali = m_st.fatture() && settings::ParametriIni.FattureATotale;
    // Adding is off where AggiungiDocumento would have no window. With SettoreTessile on and
    // ApriDettOrdT empty, the button is off for orders and offers but stays on for invoices,
    // unless FattureATotale is also on and ApriDettFatTot is empty.
    Puls[0]->setEnabled(!(tessile && !common::ApriDettOrdT) &&
                        !(totali && !common::ApriDettFatTot));
    for (QPushButton* b : {PulsMenu, PulsFattProvv, PulsProvvAge, bTPagInd, btPagAv})
        b->setEnabled(true);
    // Forced closure is not offered for invoices; separator and submenu go together, so no loose
    // line is left in the menu.
    MnOp->menuAction()->setVisible(!m_st.fatture());
    MnL0->setVisible(!m_st.fatture());
}

void FVisDoc::ricaricaLista() {
    CaricaDocumenti();
}

// The form may have changed the document: the row is shown again, on the same document.
void FVisDoc::mostraRigaCorrente() {
    db::Recordset& rs = m_dtDoc.recordset();
    if (!rs.isOpen()) return;
    const QString campo = DatiTipoDocumento(m_st.TipoDocumento).tabella + QStringLiteral(".ID_KEY");
    // The key is read before the refresh, because afterwards the record may stand elsewhere. The
    // row is then found by key and not by position, which an edited date or number can change; if
    // the document no longer matches the list, the position is left as refresh gives it.
    const QVariant chiave = common::RecordNonPosizionato(&rs) ? QVariant() : rs.value(campo);
    m_dtDoc.refresh();
    if (chiave.isValid() && rs.recordCount() > 0 &&
        rs.findFirst(campo + QLatin1Char('=') + QString::number(chiave.toInt()))) {
        m_dtDoc.setPosition(rs.absolutePosition());
    }
}

void FVisDoc::Puls_Click(int index) {
    db::Recordset& rs = m_dtDoc.recordset();
    const SelezioneDoc& cli = m_st.sel[kSelCliente];
    // Brings m_st in line with the controls before a command reads it; cli is a reference into
    // m_st and so sees the new values.
    leggiControlli();
    switch (index) {
    case 0:
        AggiungiDocumento();
        break;
    case 1:
        if (common::RecordNonPosizionato(&rs)) return;
        if (ui::prompter().msgBox(QStringLiteral("Eliminare il documento selezionato ?"),
                                  ui::vbYesNo | ui::vbInformation) != ui::vbYes)
            return;
        if (m_st.fatture())
            EliminaFattura();
        else
            EliminaOrdine();
        break;
    case 2:
    case 3: {
        if (!ChkSel[kSelCliente]->isChecked() || !cli.haRiga) return;
        // The currency is read from the record the client recordset stands on, where
        // leggiSelezione puts it; moving that recordset in between would pair cli.chiave with
        // another client's currency.
        db::Recordset& c = m_dtSel[kSelCliente].recordset();
        const QString valuta = c.value(QStringLiteral("VALUTA")).toString();
        const auto& apri = index == 2 ? common::ApriStaordcli : common::ApriTotVF;
        if (apri) apri(m_st.TipoDocumento, valuta, cli.chiave);
        break;
    }
    case 4: {
        if (!common::ApriScadPag) return;
        // An unticked selection goes out as an empty string in its own place: with client C01 and
        // agent A02 ticked, the four codes are "C01", "", "A02", "".
        QString codici[4];
        for (int i = kSelCliente; i <= kSelAgenzia; ++i)
            if (ChkSel[i]->isChecked() && m_st.sel[i].haRiga) codici[i] = m_st.sel[i].chiave;
        common::ApriScadPag(QStringLiteral("S"), codici[0], codici[1], codici[2], codici[3],
                            QStringLiteral("0"));
        break;
    }
    case 5:
        close();
        break;
    case 6:
        GestioneInvio();
        ricaricaLista();
        break;
    case 7:
        GestisciAggiornamentoValuta();
        break;
    case 8:
        if (finestre.conteggia) finestre.conteggia(&rs, m_st.TipoDocumento);
        break;
    case 9:
        if (common::RecordNonPosizionato(&rs)) return;
        if (finestre.copia &&
            finestre.copia(rs.value(QStringLiteral("VENDITE.ID_KEY")).toInt(), m_st.TipoDocumento))
            ricaricaLista();
        break;
    default:
        break;
    }
}

void FVisDoc::ApriDocumento() {
    db::Recordset& rs = m_dtDoc.recordset();
    if (common::RecordNonPosizionato(&rs)) return;
    try {
        const QString t = DatiTipoDocumento(m_st.TipoDocumento).tabella;
        const bool eseiva = rs.value(t + QStringLiteral(".ESEIVA")).toBool();
        const qint32 chiave = rs.value(t + QStringLiteral(".ID_KEY")).toInt();
        // The window for an existing invoice follows that invoice's own FATTURE.MODO, while
        // AggiungiDocumento follows the FattureATotale setting. An invoice with T therefore keeps
        // opening through ApriDettFatTot after the setting is changed. The empty first argument
        // goes with an existing document, found by chiave; a new one is asked for with N and key
        // 0.
        if (!m_st.fatture()) {
            const auto& apri =
                settings::ParametriIni.SettoreTessile ? common::ApriDettOrdT : finestre.ordine;
            if (!apri) return;
            apri(QString(), chiave, QString(), 0, QString(), QString(), QString(), false,
                 QString(), eseiva);
        } else if (rs.value(QStringLiteral("FATTURE.MODO")).toString() == u"T") {
            if (!common::ApriDettFatTot) return;
            common::ApriDettFatTot(QString(), chiave, QString(), 0, QString(), QString(), false,
                                   QString(), eseiva);
        } else {
            if (!finestre.fattura) return;
            finestre.fattura(QString(), chiave, QString(), 0, QString(), QString(), false,
                             QString(), eseiva);
        }
        // Reached after the modal window has closed, so the row shows what was saved there; if a
        // step above or this one throws, the whole list is loaded again instead.
        mostraRigaCorrente();
    } catch (const std::exception&) {
        ricaricaLista();
    }
}

void FVisDoc::AggiungiDocumento() {
    FiltriNuovoDocumento f;
    f.tipo = m_st.TipoDocumento;
    f.multiDitta = settings::ParametriIni.MultiDitta;
    // A selection counts when it is ticked and has a row. The code is copied either way, so a
    // reader of f must look at the flag first.
    f.cliente = ChkSel[kSelCliente]->isChecked() && m_st.sel[kSelCliente].haRiga;
    f.codCli = m_st.sel[kSelCliente].chiave;
    f.testoCliente = DbCmbSel[kSelCliente]->currentText();
    f.ditta = ChkSel[kSelDitta]->isChecked() && m_st.sel[kSelDitta].haRiga;
    f.codDit = m_st.sel[kSelDitta].chiave;
    f.testoDitta = DbCmbSel[kSelDitta]->currentText();
    f.agenzia = ChkSel[kSelAgenzia]->isChecked() && m_st.sel[kSelAgenzia].haRiga;
    f.codAgz = m_st.sel[kSelAgenzia].chiave;
    f.destinazione = ChkSel[kSelDestinazione]->isChecked() && m_st.sel[kSelDestinazione].haRiga;
    f.numDest = m_st.sel[kSelDestinazione].chiave.toInt();
    NuovoDocumento n;
    try {
        n = DatiNuovoDocumento(m_db, f, ui::prompter());
    } catch (const db::Error& e) {
        ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbInformation);
        return;
    }
    const QString nuovo = QStringLiteral("N");
    if (!m_st.fatture()) {
        const QString tipo = m_st.TipoDocumento == u"P" ? QStringLiteral("Offerta")
                                                        : QStringLiteral("Ordine");
        const auto& apri =
            settings::ParametriIni.SettoreTessile ? common::ApriDettOrdT : finestre.ordine;
        if (!apri) return;
        apri(nuovo, 0, n.cliente, n.dest, n.ditta, n.agenzia, tipo, false, QString(), n.eseiva);
    } else if (settings::ParametriIni.FattureATotale) {
        if (!common::ApriDettFatTot) return;
        common::ApriDettFatTot(nuovo, 0, n.cliente, n.dest, n.ditta, n.agenzia, false, QString(),
                               n.eseiva);
    } else {
        // The warning informs and does not stop: the invoice window opens next whatever the
        // answer. It belongs to this path alone, not to orders, offers or invoices by total.
        if (AvvisoPartitaIva(f, n)) ui::prompter().msgBox(QString::fromUtf8(kAvvisoPartitaIva));
        if (!finestre.fattura) return;
        finestre.fattura(nuovo, 0, n.cliente, n.dest, n.ditta, n.agenzia, false, QString(),
                         n.eseiva);
    }
    ricaricaLista();
}

bool FVisDoc::EliminaOrdine() {
    // The documents:: prefix is needed: without it the name finds this method, which takes no
    // arguments.
    const bool fatto =
        documents::EliminaOrdine(m_db, m_dtDoc.recordset(), m_st.TipoDocumento, ui::prompter());
    // Reloaded even when nothing was deleted. The grid then follows the recordset's position,
    // unless the list is empty or the record stands past the end, where there is no row to go to.
    m_dtDoc.model()->reload(m_dtDoc.recordset());
    if (m_dtDoc.recordset().recordCount() > 0 && !m_dtDoc.recordset().eof())
        m_dtDoc.setPosition(m_dtDoc.recordset().absolutePosition());
    return fatto;
}

bool FVisDoc::EliminaFattura() {
    const bool fatto = documents::EliminaFattura(m_db, m_dtDoc.recordset(), ui::prompter());
    m_dtDoc.model()->reload(m_dtDoc.recordset());
    if (m_dtDoc.recordset().recordCount() > 0 && !m_dtDoc.recordset().eof())
        m_dtDoc.setPosition(m_dtDoc.recordset().absolutePosition());
    return fatto;
}

void FVisDoc::ForzaChiusura() {
    if (documents::ForzaChiusura(m_db, m_dtDoc.recordset(), m_st.TipoDocumento, ui::prompter()))
        ricaricaLista();
}

void FVisDoc::EliminaSelezione() {
    // Only the cell filter goes; ticked parties, period and options stay in force for the reload.
    m_st.FiltroCella.clear();
    ricaricaLista();
}

std::optional<DocumentiScelti> FVisDoc::scegliDocumenti(const QString& domanda) {
    DocumentiScelti d;
    const QList<db::Bookmark>& scelti = DbGDoc->selBookmarks();
    if (scelti.isEmpty()) {
        if (ui::prompter().msgBox(domanda, ui::vbYesNo | ui::vbInformation) != ui::vbYes)
            return std::nullopt;
        // No keys are listed here: with tutti set, chiavi stays empty and the receiver must take
        // the whole list.
        d.tutti = true;
        return d;
    }
    db::Recordset& rs = m_dtDoc.recordset();
    const QString campo = DatiTipoDocumento(m_st.TipoDocumento).tabella + QStringLiteral(".ID_KEY");
    for (db::Bookmark b : scelti) {
        // Each jump moves the shared recordset, which ends on the last picked row. Bookmarks of
        // rows with keys 12, 15 and 9 give chiavi 12, 15, 9, in the order the grid holds them.
        rs.setBookmark(b);
        d.chiavi << rs.value(campo).toInt();
    }
    return d;
}

void FVisDoc::GestioneInvio() {
    if (!m_dtDoc.isOpen() || m_dtDoc.recordset().recordCount() == 0) return;
    const std::optional<DocumentiScelti> d =
        scegliDocumenti(QStringLiteral("Nessun ordine selezionato per l'invio.") + kCr +
                        QStringLiteral("Si desidera selezionare tutti quelli visualizzati ?"));
    if (!d) return;
    bool esclusi = false;
    try {
        // The wait cursor lives inside the try block, so it is gone before either message below is
        // shown.
        const ui::WaitCursor clessidra;
        esclusi = CopiaOrdiniPerInvio(m_db, schema::scratchPath(), m_st, *d);
    } catch (const std::exception& e) {
        ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbInformation);
        return;
    }
    if (esclusi)
        ui::prompter().msgBox(
            QStringLiteral("La selezione fatta contiene offerte oppure ordini con articoli di "
                           "ditte diverse.") +
                kCr + QStringLiteral("Questi documenti non verranno inclusi nella spedizione."),
            ui::vbInformation);
    if (common::ApriInvioOrd) common::ApriInvioOrd();
}

void FVisDoc::GestisciAggiornamentoValuta() {
    if (!m_dtDoc.isOpen() || m_dtDoc.recordset().recordCount() == 0) {
        ui::prompter().msgBox(QStringLiteral("Nessun documento da modificare."),
                              ui::vbInformation);
        return;
    }
    const std::optional<DocumentiScelti> d =
        scegliDocumenti(QStringLiteral("Nessun documento selezionato.") + kCr +
                        QStringLiteral("Si desidera selezionare tutti quelli visualizzati ?"));
    if (!d) return;
    try {
        const ui::WaitCursor clessidra;
        CopiaTestatePerValuta(m_db, schema::scratchPath(), m_st, *d);
    } catch (const std::exception& e) {
        ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbInformation);
        return;
    }
    // The currency the combo shows, whether or not its filter is on.
    if (finestre.valute && finestre.valute(m_st.TipoDocumento, DbCmbSel[kSelValuta]->currentText()))
        ricaricaLista();
}

void FVisDoc::aggiornaTooltip() {
    const int colonna = DbGDoc->col();
    db::Recordset& rs = m_dtDoc.recordset();
    if (colonna < 0 || colonna >= DbGDoc->columns().size() || common::RecordNonPosizionato(&rs))
        return;
    const QString campo = DbGDoc->columns()[colonna].field;
    // The table prefix is cut off, so VENDITE.CODCLI and FATTURE.CODCLI both come out as CODCLI
    // and one test serves each document type.
    const QString base = campo.section(QLatin1Char('.'), -1);
    try {
        const QVariant v = rs.value(campo);
        QString sql;
        QVariantList p{v};
        if (base == u"CODCLI") {
            sql = QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE=?");
        } else if (base == u"CODAGE") {
            sql = QStringLiteral("SELECT RAGSOC FROM AGENTI WHERE CODAGE=?");
        } else if (base == u"DEST") {
            if (v.toInt() <= 0) {
                DbGDoc->setToolTip(QString());
                return;
            }
            const QString t = DatiTipoDocumento(m_st.TipoDocumento).tabella;
            sql = QStringLiteral("SELECT RAG FROM DESTINAZ WHERE CODCLI=? AND NUM=?");
            // A destination is looked up by client and number together, so the client code is
            // taken from the same row as the number.
            p = {rs.value(t + QStringLiteral(".CODCLI")), v};
        } else {
            DbGDoc->setToolTip(QString());
            return;
        }
        db::Recordset r = m_db.openRecordset(sql, db::RecordsetType::Snapshot, p);
        if (!r.eof()) DbGDoc->setToolTip(r.value(0).toString());
    } catch (const std::exception&) {
        // A tooltip that cannot be read stays as it was.
    }
}

bool FVisDoc::rifiutaUtente() {
    if (!common::Login.UtenteLimitato) return false;
    ui::prompter().msgBox(QString::fromUtf8(kRifiutoUtente), ui::vbInformation);
    return true;
}

void FVisDoc::ClickCella(int i) {
    if (i < 0 || i >= DbGDoc->columns().size()) return;
    const QString base = DbGDoc->columns()[i].field.section(QLatin1Char('.'), -1);
    db::Recordset& rs = m_dtDoc.recordset();
    if (common::RecordNonPosizionato(&rs)) return;
    if (base == u"NUMFAT_PROVV" || base == u"DATAFAT_PROVV" || base == u"PROVPAG") {
        // Order matters: outside invoices the click ends before the user's right is checked, so no
        // refusal message appears.
        if (!m_st.fatture() || rifiutaUtente()) return;
        const QRect cella = DbGDoc->visualRect(DbGDoc->currentIndex());
        const QPoint sotto = DbGDoc->viewport()->mapTo(this, cella.bottomLeft());
        // Keeps the list inside the dialog. With a dialog 1000 wide and a list 260 wide, a cell at
        // x 900 gives min(900, 740) = 740; in a dialog 200 wide the result -60 is raised to 0.
        const int sinistra = std::min(sotto.x(), width() - LVwExtra->width());
        LVwExtra->move(std::max(0, sinistra), sotto.y());
        try {
            // FP goes with the single invoice clicked. AssociaSelezione passes FPG, the value
            // SceltaFatturaProvv looks for in Tag to treat many rows.
            common::MostraFattureProvvigione(
                m_db, LVwExtra, QStringLiteral("FP"),
                rs.value(QStringLiteral("FATTURE.CODDITTA")).toString());
        } catch (const db::Error& e) {
            ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbInformation);
        }
        LVwExtra->raise();
    } else if (base == u"SPEDITO") {
        // The menu cancels a sending, so it has nothing to offer on a row without a SPEDITO value.
        // popup returns at once and the action runs later from its own handler, on the record then
        // current.
        if (!rs.value(campoSpedito()).isNull()) MnAct->popup(QCursor::pos());
    } else if (base == u"DATAPAG_PROVV_AGE") {
        if (!rifiutaUtente()) PagaProvv();
    }
}

QString FVisDoc::campoSpedito() const {
    return DatiTipoDocumento(m_st.TipoDocumento).tabella + QStringLiteral(".SPEDITO");
}

bool FVisDoc::fattureDaAssociare(int filtro, const QString& senzaFiltro) {
    if (rifiutaUtente()) return false;
    leggiControlli();
    // leggiControlli has to run before this, since haRiga comes from m_st. Passing this test is
    // what lets AssociaSelezione use the key of the ditta without testing it again.
    if (!ChkSel[filtro]->isChecked() || !m_st.sel[filtro].haRiga) {
        ui::prompter().msgBox(senzaFiltro, ui::vbInformation);
        return false;
    }
    if (!m_dtDoc.isOpen() || m_dtDoc.recordset().recordCount() == 0) {
        ui::prompter().msgBox(QStringLiteral("Nessuna fattura da associare."), ui::vbInformation);
        return false;
    }
    return true;
}

std::optional<DocumentiScelti> FVisDoc::fattureScelte() {
    // An empty result with tutti false means the rows picked in the grid; perOgniScelto takes them
    // from the grid's bookmarks, so nothing may change the selection between the two calls.
    if (!DbGDoc->selBookmarks().isEmpty()) return DocumentiScelti{};
    if (ui::prompter().msgBox(
            QStringLiteral("Nessuna fattura selezionata.") + kCr +
                QStringLiteral("Si desidera selezionare tutte quelle visualizzate ?"),
            ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return std::nullopt;
    return DocumentiScelti{true, {}};
}

void FVisDoc::AssociaSelezione() {
    if (!fattureDaAssociare(kSelDitta, QStringLiteral("Occorre selezionare una ditta !"))) return;
    // The list is set against the right edge of the options: with that edge at 700 and a width of
    // 260 it starts at 440, and never left of 0.
    const QRect opzioni = FrmOpt->geometry();
    LVwExtra->move(std::max(0, opzioni.right() - LVwExtra->width()), opzioni.top());
    try {
        common::MostraFattureProvvigione(m_db, LVwExtra, QStringLiteral("FPG"),
                                         m_st.sel[kSelDitta].chiave);
    } catch (const db::Error& e) {
        ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbInformation);
    }
    LVwExtra->raise();
}

std::optional<bool> FVisDoc::chiediScadenze() {
    // An answer is always present, Yes as true and anything else as false, which is why the
    // callers dereference it without a test.
    return ui::prompter().msgBox(QString::fromUtf8(kDomandaScadenze),
                                 ui::vbYesNo | ui::vbInformation) == ui::vbYes;
}

void FVisDoc::perOgniScelto(const DocumentiScelti& d, const std::function<void(qint32)>& fai) {
    db::Recordset& rs = m_dtDoc.recordset();
    const QString campo = QStringLiteral("FATTURE.ID_KEY");
    const ui::WaitCursor clessidra;
    if (d.tutti) {
        // The walk steps on from wherever fai leaves the recordset, so fai must return with it on
        // the same row. A throw ends the walk there, with the earlier rows already handled.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) fai(rs.value(campo).toInt());
    } else {
        for (db::Bookmark b : DbGDoc->selBookmarks()) {
            rs.setBookmark(b);
            fai(rs.value(campo).toInt());
        }
    }
}

void FVisDoc::SceltaFatturaProvv() {
    QTreeWidgetItem* voce = LVwExtra->currentItem();
    if (!voce || !voce->isSelected()) {
        LVwExtra->hide();
        return;
    }
    db::Recordset& rs = m_dtDoc.recordset();
    if (common::RecordNonPosizionato(&rs)) return;
    // Asked once, before the walk, so that one answer holds for every invoice in it.
    const bool anche = *chiediScadenze();
    const auto [numero, data] = common::FatturaProvvigioneDellaVoce(*voce);
    try {
        if (LVwExtra->property("Tag").toString() == u"FPG") {
            const std::optional<DocumentiScelti> d = fattureScelte();
            // Stopping here leaves LVwExtra open, so the user can pick rows and double click
            // again.
            if (!d) return;
            perOgniScelto(*d, [&](qint32 id) {
                documents::AssociaFatturaProvv(m_db, rs, id, numero, data, anche);
            });
        } else {
            documents::AssociaFatturaProvv(
                m_db, rs, rs.value(QStringLiteral("FATTURE.ID_KEY")).toInt(), numero, data, anche);
        }
    } catch (const std::exception& e) {
        ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbInformation);
    }
    // Also reached after an error, because some of the invoices may have been changed before it.
    m_dtDoc.model()->reload(rs);
    LVwExtra->hide();
}

std::optional<QDate> FVisDoc::chiediDataPagamento(const QString& descrizione,
                                                  const QString& predefinito) {
    const QString risposta = chiediTesto ? chiediTesto(descrizione, predefinito) : QString();
    if (risposta.isEmpty()) return std::nullopt;
    // Two kinds of empty must be kept apart: no value means stop, while a value holding an invalid
    // QDate is the answer "-" and means erase. Callers therefore test the optional and do not test
    // isValid.
    const std::optional<QDate> data = common::LeggiDataRisposta(risposta, true);
    if (!data) ui::prompter().msgBox(QStringLiteral("Data non valida!"), ui::vbInformation);
    return data;
}

void FVisDoc::PagaProvv() {
    db::Recordset& rs = m_dtDoc.recordset();
    if (common::RecordNonPosizionato(&rs)) return;
    const std::optional<QDate> data = chiediDataPagamento(
        QStringLiteral("Immettere la data del pagamento\n( - ) per cancellare"),
        vb::today().toString(QStringLiteral("dd/MM/yyyy")));
    if (!data) return;
    // Asked after the date, so a cancelled date prompt ends without a second question; the wait
    // cursor starts once both answers are in.
    const bool anche = *chiediScadenze();
    try {
        const ui::WaitCursor clessidra;
        documents::ImpostaDataPagProvvAge(
            m_db, rs, rs.value(QStringLiteral("FATTURE.ID_KEY")).toInt(), *data, anche);
    } catch (const std::exception& e) {
        ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbInformation);
    }
    m_dtDoc.model()->reload(rs);
}

void FVisDoc::PagamentoProvvAgente() {
    if (!fattureDaAssociare(kSelAgente, QStringLiteral("Occorre selezionare un agente!"))) return;
    // The answers are collected before the first row is written: which rows, the date, then the
    // due dates. Stopping at the rows or at the date leaves the invoices as they were.
    const std::optional<DocumentiScelti> d = fattureScelte();
    if (!d) return;
    const std::optional<QDate> data =
        chiediDataPagamento(QStringLiteral("Immettere la data del pagamento  ( - ) per cancellare"),
                            vb::today().toString(QStringLiteral("dd/MM/yyyy")));
    if (!data) return;
    const bool anche = *chiediScadenze();
    db::Recordset& rs = m_dtDoc.recordset();
    try {
        perOgniScelto(*d, [&](qint32 id) {
            documents::ImpostaDataPagProvvAge(m_db, rs, id, *data, anche);
        });
    } catch (const std::exception& e) {
        ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbInformation);
    }
    m_dtDoc.model()->reload(rs);
}

void FVisDoc::ControlloInsoluti() {
    bool insoluti = false;
    try {
        insoluti = documents::ControlloInsoluti(m_db, m_st, vb::today());
    } catch (const db::Error&) {
        // A failed check hides the mark, so one set for an earlier list does not linger.
        insoluti = false;
    }
    ImgPag->setVisible(insoluti);
    LabIns->setVisible(insoluti);
}

void FVisDoc::Pagina(int verso) {
    // The grid scrolls per item: the bar counts rows.
    DbGDoc->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    QScrollBar* barra = DbGDoc->verticalScrollBar();
    // setValue keeps to the bar's range, so no check is needed at the ends: from row 10 a step
    // back gives 10 - 28 = -18 and the grid stops at row 0.
    barra->setValue(barra->value() + verso * kRighePagina);
}

// Invoice-grid keys: a typed "." enters ",".
bool FVisDoc::filtraTastoGriglia(QObject* watched, QEvent* event) {
    // A cell editor is created as a child of the viewport and receives the keys itself, so the
    // filter is put on it as it appears. Returning false lets the event go on to the grid.
    if (event->type() == QEvent::ChildAdded && watched == DbGDoc->viewport()) {
        auto* figlio = static_cast<QChildEvent*>(event)->child();
        if (figlio->isWidgetType()) figlio->installEventFilter(this);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const bool griglia = watched == DbGDoc || watched->parent() == DbGDoc->viewport();
    auto* tasto = static_cast<QKeyEvent*>(event);
    // Escape on a command button closes the window; elsewhere it passes on, so in a cell editor it
    // can still cancel the edit.
    if (tasto->key() == Qt::Key_Escape) {
        for (QPushButton* b : Puls)
            if (watched == b) {
                close();
                return true;
            }
        return false;
    }
    if (!griglia || !m_st.fatture() || tasto->text() != u".") return false;
    const int nuovo = FSELPROD::ConvertiPuntoInVirgola('.');
    QKeyEvent sostituto(QEvent::KeyPress, Qt::Key_Comma, tasto->modifiers(),
                        QString(QChar(nuovo)));
    // sendEvent delivers at once, so a local event object is enough. The substitute comes back
    // through this filter, but its text is a comma and it passes; the original is then swallowed,
    // or both characters would be typed.
    QCoreApplication::sendEvent(watched, &sostituto);
    return true;
}

}  // namespace ordivo::documents
