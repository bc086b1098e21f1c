// The activity list's commands: add, confirm and discard in the detail panel, delete, import a
// client list, apply the bulk changes and run a series; each handler gathers the widgets, calls
// the logic and reloads what changed.
#include "planning/FPianif_DETT.h"

#include "planning/FPianif_DETTDettaglio.h"
#include "planning/FPianif_DETTFiltri.h"
#include "planning/FPianif_DETTLogicBulk.h"
#include "planning/FPianif_DETTLogicEntry.h"
#include "planning/FPianif_DETTLogicRepeat.h"
#include "planning/FPianif_DETTPianificazione.h"
#include "planning/FPianif_DETTRipetizioni.h"
#include "planning/FPianif_DETTStampa.h"

#include "masterdata/clientsearch/FRicercaCli.h"

#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace ordivo::planning {

namespace {

// Pages of the tab widget count from 0, so this is the third one; reordering the pages means
// changing this value too.
constexpr int kTabPianificazione = 2;
// Aggiungi_Click looks at rows 0 to 499 at most when it searches for the row it has just added.
constexpr int kRigheCercate = 500;

// Reads the activity key from the row the recordset stands on, so the caller must place it on a
// row first.
int idDi(const db::Recordset& rs)
{
    return CampoAttivita(rs, QStringLiteral("ID_ATTIV")).toInt();
}

}  // namespace

// Needs the filter, detail, planning, repeat and print panels and the tab widget to exist, because
// it writes into their callbacks. Database commands are wrapped in protetto, since Qt does not
// support an exception leaving a slot.
void FPianif_DETT::collegaComandi()
{
    connect(m_filtri->Puls(0), &QPushButton::clicked, this, [this] { protetto([this] {
        Aggiungi_Click();
    }); });
    connect(m_filtri->Puls(1), &QPushButton::clicked, this, [this] { protetto([this] {
        ImportaClienti_Click();
    }); });
    connect(m_filtri->Puls(2), &QPushButton::clicked, this, [this] { protetto([this] {
        Elimina_Click();
    }); });
    m_frmDett->conferma = [this] { protetto([this] { PulsChiudiDett_Click(); }); };
    m_frmDett->annulla = [this] { protetto([this] { PulsAnnullaDett_Click(); }); };
    m_pianif->PulsMod_Click = [this] { protetto([this] { PulsMod_Click(); }); };
    m_ripet->Command1_Click = [this] { protetto([this] { Command1_Click(); }); };
    // The two prints are called without protetto: they catch database errors around the report
    // work themselves and show a message of their own.
    m_stampa->PulsStampa_Click = [this] { Stampa(); };
    m_frmDett->btStampa_Click = [this] { StampaAttivita(); };
    m_frmDett->btAssocia_Click = [this] { protetto([this] { btAssocia_Click(); }); };
    m_frmDett->BtVisualizzaDoc_Click = [this] { protetto([this] { BtVisualizzaDoc_Click(); }); };
    m_frmDett->btEliminaDoc_Click = [this] { protetto([this] { btEliminaDoc_Click(); }); };
    // The repeat tab's type moves the lookup the planning tab takes its defaults from.
    m_ripet->tipoScelto = [this](const QString& codice) { m_pianif->caricaTipo(codice); };
    // The planning defaults are worked out again each time the user turns to that page. While
    // InCaricamento is set a page change is ignored, so loading the window does not start that
    // query.
    connect(m_ssTab, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == kTabPianificazione && !InCaricamento)
            protetto([this] { mostraPianificazione(); });
    });
}

void FPianif_DETT::protetto(const std::function<void()>& azione)
{
    // Only ordivo::Error is caught; another exception type passes through. The action stops where
    // it threw, so a handler must set its flags after the database call they depend on.
    try {
        azione();
    } catch (const ordivo::Error& e) {
        // The action may have stopped halfway through its progress, so the bar is emptied before
        // the message opens.
        barra(0, 0);
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
}

void FPianif_DETT::barra(int valore, int massimo)
{
    // The maximum goes first because QProgressBar ignores a value outside its range. A massimo of
    // 0 keeps the previous maximum: after barra(3, 10), barra(0, 0) leaves the maximum at 10 and
    // the value at 0.
    if (massimo > 0)
        m_pBar->setMaximum(massimo);
    m_pBar->setValue(valore);
}

// Gives the keys of the rows marked in the grid, or an empty list when nothing is marked or the
// list is not open. Callers read the empty list as "no selection".
QList<int> FPianif_DETT::idSelezionati() const
{
    QList<int> out;
    if (!m_dtLista.isOpen())
        return out;
    // The walk moves a clone, so the current row of the list stays where the user left it. The
    // bookmarks come from the grid and are used on the clone, which relies on the two sharing
    // them.
    db::Recordset copia = const_cast<db::DataSource&>(m_dtLista).recordset().clone();
    for (const db::Bookmark b : m_griglia->selBookmarks()) {
        copia.setBookmark(b);
        out << idDi(copia);
    }
    return out;
}

// Gives the keys of the listed rows in list order. It reads the whole list, so callers should use
// it only when they really need every row.
QList<int> FPianif_DETT::idElenco() const
{
    QList<int> out;
    if (!m_dtLista.isOpen())
        return out;
    db::Recordset copia = const_cast<db::DataSource&>(m_dtLista).recordset().clone();
    if (copia.recordCount() == 0)
        return out;
    for (copia.moveFirst(); !copia.eof(); copia.moveNext())
        out << idDi(copia);
    return out;
}

// The row is written to the database before the panel opens on it; the panel then edits an
// existing record. That is why discarding a new activity has to delete it again.
void FPianif_DETT::Aggiungi_Click()
{
    if (m_stato.TipoAttElenco == u"D")
        Caricadati();
    const int id = AggiungiAttivita(db(),
                                    {m_stato.TipoAttElenco, m_scope.DefaultCliente,
                                     m_stato.CodDitta, m_scope.DefaultAgente, m_scope.DefaultTipo,
                                     m_stato.CodPiano},
                                    common::Login, vb::Clock::instance().now());
    Caricadati();
    // The new row becomes the current one when the list's first screens show it: a walk through
    // a whole large list would read every page of it.
    db::Recordset copia = m_dtLista.recordset().clone();
    // The counter i is the row's position from the top: a new row found third gives i = 2 and
    // setPosition(2). When it lies beyond the rows searched, the current row is not moved, but the
    // panel still opens because apriSu takes the key.
    if (copia.recordCount() > 0) {
        int i = 0;
        for (copia.moveFirst(); !copia.eof() && i < kRigheCercate; copia.moveNext(), ++i)
            if (idDi(copia) == id) {
                m_dtLista.setPosition(i);
                break;
            }
    }
    // From here until the activity is confirmed, PulsAnnullaDett_Click deletes the row.
    NuovaAttivita = true;
    apriSu(id);
}

// Checks, saves, then closes the panel. If the save throws, protetto shows the error and the lines
// below do not run: the panel stays open and NuovaAttivita keeps its value, so a new activity can
// still be discarded.
void FPianif_DETT::PulsChiudiDett_Click()
{
    const DettaglioAttivita d = m_frmDett->leggi();
    // A failed check writes nothing and puts the focus on the box it names, with the panel still
    // open.
    if (const auto problema = ValidaDati(d, m_stato.TipoAttElenco)) {
        ui::prompter().msgBox(QStringLiteral("Attenzione !!!\r\r") + problema->messaggio,
                              ui::vbInformation);
        m_frmDett->focalizza(problema->casella);
        return;
    }
    SalvaAttivita(db(), m_idDettaglio, d, vb::Clock::instance().now());
    // The panel is filled again from the stored record, so it shows what was saved rather than
    // what was typed.
    m_frmDett->mostra(ApriAttivita(db(), m_idDettaglio), vb::today());
    MostraDettaglio(false);
    // Once confirmed, the activity must no longer be deleted by the discard button.
    NuovaAttivita = false;
    // The grid shows the saved row; the list keeps its rows and place.
    m_dtLista.refresh();
}

// Works only for an activity added and not yet confirmed. With NuovaAttivita clear it returns
// before the delete, so an activity that existed before is not removed here.
void FPianif_DETT::PulsAnnullaDett_Click()
{
    if (!NuovaAttivita)
        return;
    CancellaAttivita(db(), m_idDettaglio);
    NuovaAttivita = false;
    MostraDettaglio(false);
    Caricadati();
}

// Deletes the marked rows, not the current one: with no row marked it says so and stops. The keys
// are collected before the question is asked, and nothing is deleted unless the answer is yes.
void FPianif_DETT::Elimina_Click()
{
    if (!m_dtLista.isOpen() || m_dtLista.recordset().recordCount() == 0)
        return;
    const QList<int> scelte = idSelezionati();
    if (scelte.isEmpty()) {
        ui::prompter().msgBox(
            QStringLiteral("Nessuna attività selezionata per la cancellazione."), ui::vbOKOnly);
        return;
    }
    if (ui::prompter().msgBox(QStringLiteral("Eliminare le attività selezionate ?"),
                              ui::vbInformation | ui::vbYesNo)
        != ui::vbYes)
        return;
    EliminaAttivita(db(), scelte, common::Login);
    // The marks refer to rows of the list as it was loaded, so they are dropped before the reload
    // replaces it.
    m_griglia->clearSelBookmarks();
    Caricadati();
}

void FPianif_DETT::ImportaClienti_Click()
{
    // A new activity still waiting for confirmation stops counting as new, so a later discard does
    // not delete it.
    NuovaAttivita = false;
    QString descrizione;
    const QStringList scelta =
        masterdata::FRicercaCli::instance(&db()).RichiestaCodice(descrizione);
    const int aggiunte = ImportaClienti(
        db(), ui::prompter(), scelta,
        {m_stato.CodPiano, m_scope.DefaultAgente, m_scope.DefaultTipo, m_scope.DefaultData},
        common::Login, vb::Clock::instance().now(), [this](int v, int m) { barra(v, m); });
    // value(0) gives an empty string for an empty list, so a search that returned nothing is
    // handled here. The type is reloaded only when "S" is followed by at least one more entry.
    if (scelta.value(0) == u"S" && scelta.size() > 1)
        m_pianif->caricaTipo(m_scope.DefaultTipo);
    // The list is read again only when rows were added; the bar is emptied in both cases.
    if (aggiunte > 0)
        Caricadati();
    barra(0, 0);
}

// The defaults follow the conditions the list has at this moment, so they are computed on opening
// the page and not stored.
void FPianif_DETT::mostraPianificazione()
{
    const DefaultPianificazione p = InizializzaDefault(db(), m_condizioni, m_modo.CampoChiave,
                                                       m_stato.Modalita, m_scope.DefaultData,
                                                       vb::today());
    m_pianif->proponi(p, m_scope.DefaultTipo, m_scope.DefaultAgente);
}

void FPianif_DETT::PulsMod_Click()
{
    AmbitoMassa a;
    // The selection must be filled before the next assignment, which tests it. With 3 rows marked
    // out of 200, both lists hold those 3 keys; with none marked, selezione is empty and elenco
    // holds all 200.
    a.selezione = idSelezionati();
    // With a selection the list's own rows are never walked.
    a.elenco = a.selezione.isEmpty() ? idElenco() : a.selezione;
    a.soloSvolte = m_filtri->filtri().svolte;
    a.condizioni = m_condizioni;
    // A result above 0 means the grid needs the new values; refresh is enough here, without a full
    // Caricadati.
    if (PulsMod(db(), ui::prompter(), m_pianif->modifiche(), a, vb::Clock::instance().now(),
                [this](int v, int m) { barra(v, m); })
        > 0)
        m_dtLista.refresh();
}

void FPianif_DETT::Command1_Click()
{
    const Ripetizione r = m_ripet->ripetizione();
    const QStringList problemi = VerificaRipetizione(r);
    // Each problem gets its own message, so the user sees them all in one attempt; then the
    // command stops with nothing created.
    for (const QString& p : problemi)
        ui::prompter().msgBox(p, ui::vbOKOnly);
    if (!problemi.isEmpty())
        return;
    if (ui::prompter().msgBox(QStringLiteral("Conferma creazione attività ripetuta?"),
                              ui::vbYesNo, QStringLiteral("Attenzione"))
        != ui::vbYes)
        return;
    // A firm's series is the firm's own, so its list shows it.
    CreaRipetizione(db(), r, m_stato.CodCliente,
                    m_stato.TipoAttElenco == u"D" ? QStringLiteral("D") : QStringLiteral("C"),
                    vb::Clock::instance().now());
    Caricadati();
}

}  // namespace ordivo::planning
