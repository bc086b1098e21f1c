// The mailing wizard's recipient page: the list in the scratch database, the typed recipient,
// the imports from the client search and the delivery kind with the layout it sets.
#include "correspondence/FTesti_Clienti.h"

#include "correspondence/FTesti_ClientiLogicDestinatari.h"

#include "masterdata/clientsearch/FRicercaCli.h"
#include "schema/ArchivePaths.h"

#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace ordivo::correspondence {

namespace {

// Builds the recipient page and keeps its grid, detail boxes and total in step with the rows of
// VOZIVURICA in DbLavoro. CaricaDestinatari reopens the sorted list and recounts it, while the
// data source's position signal copies the current row into the boxes. ModificaDestinatario splits
// the page into browsing and editing, and the first two buttons change meaning with it. Imports
// and removals are done by free functions that return true when the list has to be reloaded. The
// page must be built before the loading and click methods run, because they use its widgets
// without a null check.
bool haRiga(const db::Recordset& rs) { return rs.isOpen() && !rs.eof() && !rs.bof(); }

// Label i stands beside box i, so the order must stay that of CampoDettaglioDestinatario.
const char* const kEtichetteDettaglio[kCampiDettaglio] = {
    "Codice",   "Ragione sociale", "Indirizzo",  "CAP",    "Localita",
    "Provincia", "Stato",          "Telefono",   "Telefono 2", "Fax",
    "E-mail",   "Codice Assegnato", "Contatto predefinito", "Denominazione:"};

}  // namespace

QWidget* FTesti_Clienti::creaPaginaDestinatari() {
    auto* pagina = new QWidget;
    auto* riquadro = new QGroupBox(QStringLiteral("Clienti Interessati"), pagina);
    m_dtCli = new db::DataSource(this);
    m_dbgCli = new ui::BoundGrid(riquadro);
    m_dbgCli->setObjectName(QStringLiteral("DbGCli"));
    // The grid is read-only; a typed change reaches the row only through the detail boxes and
    // SalvaDestinatario.
    m_dbgCli->setAllowUpdate(false);
    m_dbgCli->setAllowAddNew(false);
    m_dbgCli->setAllowDelete(false);
    m_dbgCli->setDataSource(m_dtCli);
    // The column positions are a contract: a header click passes the index on to SqlDestinatari,
    // and ImpostaTipoOperazione applies its four widths by the same index.
    m_dbgCli->setColumns(ui::lockedColumns({{"Codice", "CODICE"},
                                            {"Ragione Sociale", "RAGIONE_SOCIALE"},
                                            {"E-Mail", "EMAIL"},
                                            {"Fax", "FAX"}}));
    m_dbgCli->hooks().headClick = [this](int c) { DbGCli_HeadClick(c); };
    connect(m_dtCli, &db::DataSource::positionChanged, this, [this] {
        // While a recipient is being typed, a move of the list must not overwrite the boxes.
        if (ModificaDestinatario) return;
        const db::Recordset& rs = m_dtCli->recordset();
        for (int i = 0; i < kCampiDettaglio; ++i)
            m_txtFldCli[i]->setText(haRiga(rs) ? rs.value(QString::fromLatin1(
                                                     CampoDettaglioDestinatario(i))).toString()
                                               : QString());
    });
    (new QVBoxLayout(riquadro))->addWidget(m_dbgCli);

    auto* comandi = new QVBoxLayout;
    // The index of a caption is the case number in PulsCli_Click, so both must be reordered
    // together.
    const char* const didascalie[] = {"Aggiungi", "Modifica", "Elimina", "Importa da ricerca",
                                      "Importa contatti"};
    for (int i = 0; i < 5; ++i) {
        m_pulsCli[i] = new QPushButton(QString::fromLatin1(didascalie[i]), pagina);
        m_pulsCli[i]->setObjectName(QStringLiteral("PulsCli%1").arg(i));
        // Push buttons in a QDialog are auto-default, so without this Enter in a text box could
        // click one of them.
        m_pulsCli[i]->setAutoDefault(false);
        connect(m_pulsCli[i], &QPushButton::clicked, this, [this, i] { PulsCli_Click(i); });
        comandi->addWidget(m_pulsCli[i]);
    }
    comandi->addStretch();

    auto* piede = new QGridLayout;
    auto* lOp = new QLabel(QStringLiteral("Operazione"), pagina);
    lOp->setObjectName(QStringLiteral("LDescr5"));
    m_cmbTipoOp = new QComboBox(pagina);
    m_cmbTipoOp->setObjectName(QStringLiteral("CmbTipoOp"));
    // The item index is used directly as the delivery kind, so the order must match
    // TipoOperazioneInvio.
    m_cmbTipoOp->addItems({QStringLiteral("Invio documenti via Fax"),
                           QStringLiteral("Invio documenti via E-Mail"),
                           QStringLiteral("Creazione file nella cartella"),
                           QStringLiteral("Stampa documenti")});
    // activated fires only for a choice by the user; code that sets the index must call
    // ImpostaTipoOperazione itself.
    connect(m_cmbTipoOp, &QComboBox::activated, this, [this](int i) { ImpostaTipoOperazione(i); });
    auto* lTot = new QLabel(QStringLiteral("Totale destinatari"), pagina);
    lTot->setObjectName(QStringLiteral("LDescr6"));
    m_lnCli = new QLabel(pagina);
    m_lnCli->setObjectName(QStringLiteral("LNCli"));
    piede->addWidget(lOp, 0, 0);
    piede->addWidget(m_cmbTipoOp, 0, 1);
    piede->addWidget(lTot, 0, 2);
    piede->addWidget(m_lnCli, 0, 3);

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(riquadro, 1);
    corpo->addWidget(creaDettaglioDestinatario(pagina));
    corpo->addLayout(comandi);
    auto* layout = new QVBoxLayout(pagina);
    layout->addLayout(corpo, 1);
    layout->addLayout(piede);
    return pagina;
}

// Creates the frame that ImpostaModificaDestinatario shows and hides. The boxes exist even while
// hidden, since the position signal writes to them during browsing as well.
QWidget* FTesti_Clienti::creaDettaglioDestinatario(QWidget* pagina) {
    m_frmDettCli = new QGroupBox(pagina);
    m_frmDettCli->setObjectName(QStringLiteral("FrmDettCli"));
    auto* griglia = new QGridLayout(m_frmDettCli);
    for (int i = 0; i < kCampiDettaglio; ++i) {
        griglia->addWidget(new QLabel(QString::fromLatin1(kEtichetteDettaglio[i]), m_frmDettCli),
                           i, 0);
        m_txtFldCli[i] = new QLineEdit(m_frmDettCli);
        m_txtFldCli[i]->setObjectName(QStringLiteral("TxtFldCli%1").arg(i));
        griglia->addWidget(m_txtFldCli[i], i, 1);
    }
    return m_frmDettCli;
}

void FTesti_Clienti::CaricaDestinatari() {
    try {
        // If the query throws, setRecordset is not reached and the source keeps the list it had,
        // which is then counted again below.
        m_dtCli->setRecordset(
            DbLavoro.openRecordset(SqlDestinatari(ColonnaOrdDestinatari, VersoOrdDestinatari)));
    } catch (const std::exception& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    // Bookmarks belong to the recordset they were taken from, so a selection must not outlive the
    // reload.
    m_dbgCli->clearSelBookmarks();
    AggiornaTotaleDestinatari();
}

void FTesti_Clienti::AggiornaTotaleDestinatari() {
    db::Recordset& rs = m_dtCli->recordset();
    // A recordset is empty when it is at both ends at once; a closed one, as after a failed first
    // load, also counts as no recipients.
    if (!rs.isOpen() || (rs.eof() && rs.bof())) {
        m_lnCli->setText(TestoTotaleDestinatari(0));
        return;
    }
    // On the last row the count is exact; the list stays there.
    m_dtCli->moveLast();
    m_lnCli->setText(TestoTotaleDestinatari(rs.recordCount()));
}

void FTesti_Clienti::DbGCli_HeadClick(int colonna) {
    // Reloading during an edit would replace the recordset, and with it the current row that "Ok"
    // is about to write.
    if (ModificaDestinatario) return;
    OrdinaPerColonna(colonna, ColonnaOrdDestinatari, VersoOrdDestinatari);
    CaricaDestinatari();
}

// Switches between browsing and editing. The flag and the captions change together because
// PulsCli_Click reads the flag to decide what the first two buttons do. The grid is locked so that
// the user cannot leave the row being edited.
void FTesti_Clienti::ImpostaModificaDestinatario(bool modifica) {
    ModificaDestinatario = modifica;
    m_pulsCli[0]->setText(modifica ? QStringLiteral("Ok") : QStringLiteral("Aggiungi"));
    m_pulsCli[1]->setText(modifica ? QStringLiteral("Annulla") : QStringLiteral("Modifica"));
    for (int i = 2; i < 5; ++i) m_pulsCli[i]->setEnabled(!modifica);
    m_dbgCli->setEnabled(!modifica);
    m_frmDettCli->setVisible(modifica);
    if (modifica) m_frmDettCli->raise();
}

void FTesti_Clienti::annullaDestinatario() {
    m_nuovoDestinatario = false;
    ImpostaModificaDestinatario(false);
    // Emitted by hand because the row has not moved: the slot puts the stored values back over the
    // typed ones. The edit flag must already be off, or the slot would return at once.
    emit m_dtCli->positionChanged(m_dtCli->position());
}

void FTesti_Clienti::PulsCli_Click(int i) {
    db::Recordset& rs = m_dtCli->recordset();
    switch (i) {
    case 0:
        if (!ModificaDestinatario) {
            m_nuovoDestinatario = true;
            ImpostaModificaDestinatario(true);
            // The boxes still show the current row, so a new recipient has to start from cleared
            // ones.
            for (QLineEdit* t : m_txtFldCli) t->clear();
            m_txtFldCli[0]->setFocus();
        } else {
            // The values are gathered in box order, which SalvaDestinatario maps to field names by
            // index.
            QStringList valori;
            for (QLineEdit* t : m_txtFldCli) valori << t->text();
            // On a refused or failed save the page stays in edit mode with the typed text, so the
            // user can correct it and press "Ok" again.
            if (!SalvaDestinatario(ui::prompter(), rs, valori, m_nuovoDestinatario)) return;
            m_nuovoDestinatario = false;
            // Editing ends before the recount below, because that moves to the last row and the
            // slot ignores moves while the flag is set.
            ImpostaModificaDestinatario(false);
            m_dbgCli->refresh();
            AggiornaTotaleDestinatari();
        }
        break;
    case 1:
        if (!ModificaDestinatario) {
            // Without a current row there is nothing to edit. The boxes are not filled here: they
            // hold what the last position signal wrote.
            if (!haRiga(rs)) return;
            m_nuovoDestinatario = false;
            ImpostaModificaDestinatario(true);
        } else {
            annullaDestinatario();
        }
        break;
    case 2: RimuoviClienti(); break;
    case 3: AggiungiClienti(); break;
    case 4: ImportaContatti(); break;
    default: break;
    }
}

void FTesti_Clienti::AggiungiClienti() {
    masterdata::FRicercaCli& ricerca = masterdata::FRicercaCli::instance();
    QString descrizione;
    const QStringList scelta = ricerca.RichiestaCodice(descrizione);
    // The first entry is the answer and the codes follow it. value(0) gives an empty string for an
    // empty list, so that case also ends here.
    if (scelta.value(0) != u"S") return;
    if (ImportaClienti(ui::prompter(), DbLavoro, schema::mainArchivePath(), scelta.mid(1),
                       [&ricerca] { ricerca.CaricaClienti(); }))
        CaricaDestinatari();
}

void FTesti_Clienti::RimuoviClienti() {
    if (RimuoviDestinatari(ui::prompter(), DbLavoro, m_dtCli->recordset(),
                           m_dbgCli->selBookmarks()))
        CaricaDestinatari();
}

void FTesti_Clienti::ImportaContatti() {
    db::Recordset& rs = m_dtCli->recordset();
    // Ends silently on an empty list, before the import asks its questions.
    if (!rs.isOpen() || rs.recordCount() == 0) return;
    QStringList codici;
    // The clone has its own position and shares the bookmarks, so reading the selected codes does
    // not move the visible list.
    db::Recordset copia = rs.clone();
    for (const db::Bookmark b : m_dbgCli->selBookmarks()) {
        copia.setBookmark(b);
        codici << copia.value(QStringLiteral("CODICE")).toString();
    }
    // The qualifier is needed: inside the class the plain name finds the member function, which
    // hides the free one.
    if (correspondence::ImportaContatti(ui::prompter(), DbLavoro, schema::mainArchivePath(),
                                        codici))
        CaricaDestinatari();
}

// Applies a delivery kind to the grid and also to the folder and printer widgets of other pages,
// so those pages must be built before the first call.
void FTesti_Clienti::ImpostaTipoOperazione(int tipo) {
    TipoOperazione = tipo;
    const LarghezzeDestinatari l = LarghezzeColonneDestinatari(tipo);
    // The grid keeps the layout through every reload of the list.
    const int w = ui::pixelsToTwips(std::max(m_dbgCli->viewport()->width(), 400)) - 600;
    // For fax with w = 6000 the widths become 900, 4200, hidden and 900.
    const double frazioni[] = {l.codice, l.ragioneSociale, l.email, l.fax};
    for (int c = 0; c < 4; ++c) {
        // This is a copy, so nothing changes in the grid until setColumn writes it back. A hidden
        // column keeps its former width.
        ui::GridColumn colonna = m_dbgCli->columns().at(c);
        colonna.visible = frazioni[c] > 0;
        if (colonna.visible) colonna.width = int(frazioni[c] * w);
        m_dbgCli->setColumn(c, colonna);
    }
    m_rigaStampante->setVisible(tipo == kInvioStampa);
    const bool cartella = tipo == kInvioFile || tipo == kInvioStampa;
    m_txtPath->setVisible(cartella);
    m_lPath->setVisible(cartella);
    m_pulsPath[0]->setVisible(cartella);
}

}  // namespace ordivo::correspondence
