// The agent card's commands: toolbar, print and document menus, notes, search, list and prints.
#include "masterdata/agents/AGENTI.h"

#include "masterdata/agents/Listage.h"
#include "masterdata/agents/Noteage.h"
#include "masterdata/agents/RicAge.h"
#include "masterdata/agents/StaAge.h"

#include "common/DueDateHooks.h"
#include "common/VociDocumenti.h"
#include "common/ApriGuida.h"
#include "common/CalcolaIban.h"
#include "common/ComandiScheda.h"
#include "common/CorrespondenceHooks.h"
#include "common/PlanningHooks.h"
#include "common/ProgramState.h"

#include "reports/FpreviewReport.h"

#include "platform/db/Error.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidgetItem>

namespace ordivo::masterdata {

namespace {

// The names have to match the texts compared in Toolbar1_ButtonClick; a key without a branch there
// does nothing.
const QList<common::TastoScheda> kToolbar = {
    {"Aggiungi", "Aggiungi", "Aggiungi"},
    {"Elimina", "Elimina", "Elimina"},
    {"Ricerca", "Ricerca", "Ricerca"},
    {"Lista", "Lista agenti", "Lista"},
    {"Stampa", "Stampa", "Stampa"},
    {"Documenti", "Documenti", "Documenti"},
    {"Testi", "Testi", "Testi"},
    {"Attività", "Attività", "Attività"},
    {"Help", "Help", "Help"},
    {"Exit", "Exit", "Exit"},
};
// The activity list and the linked documents wait for their windows to be plugged in.
QStringList tastiInAttesa() {
    // The hooks are tested once, while the toolbar is built. A hook plugged in after that does not
    // alter the list returned here, so both have to be set before creaToolbar runs.
    QStringList attesa;
    if (!common::ApriPianifDett) attesa.append(QStringLiteral("Attività"));
    if (!common::ApriFLinkDocumenti) attesa.append(QStringLiteral("Testi"));
    return attesa;
}

// With costruita false the entry stays in the menu but cannot be chosen. Only the visible text is
// read as UTF-8; the object name is plain Latin-1.
QAction* voce(QMenu* menu, const char* nome, const char* testo, bool costruita) {
    QAction* a = menu->addAction(QString::fromUtf8(testo));
    a->setObjectName(QString::fromLatin1(nome));
    a->setEnabled(costruita);
    return a;
}

}  // namespace

QToolBar* AGENTI::creaToolbar() {
    m_toolbar =
        common::CreaToolbarScheda(this, kToolbar, tastiInAttesa(),
                                  [this](const QString& chiave) { Toolbar1_ButtonClick(chiave); });
    return m_toolbar;
}

void AGENTI::creaMenu() {
    m_mnDoc = new QMenu(QStringLiteral("Documenti"), this);
    m_mnDoc->setObjectName(QStringLiteral("MnDoc"));
    // The menu is built once, so it gets a function instead of a code: the code is read when it is
    // needed and follows the agent then shown.
    common::AggiungiVociDocumenti(m_mnDoc, common::ParteScheda::Agente,
                                  [this] { return m_elenco.codiceCorrente(); });
    connect(voce(m_mnDoc, "MnPagam", "Pagamenti", bool(common::ApriScadPag)), &QAction::triggered,
            this, &AGENTI::apriPagamenti);
    m_mnStampa = new QMenu(QStringLiteral("Stampa"), this);
    m_mnStampa->setObjectName(QStringLiteral("Stampa"));
    connect(voce(m_mnStampa, "MnStampaVis", "Stampa agente visualizzato", true),
            &QAction::triggered, this, &AGENTI::stampaScheda);
    connect(voce(m_mnStampa, "MnSelAge", "Stampa schede con selezione", true), &QAction::triggered,
            this, &AGENTI::stampaElenco);
}

void AGENTI::apriPagamenti() {
    common::openCardDueDates(common::ParteScheda::Agente, m_elenco.codiceCorrente());
}

void AGENTI::apriTesti() {
    // The code is empty when no agent is shown; in that case, or with the hook not plugged in, the
    // command does nothing.
    const QString codice = m_elenco.codiceCorrente();
    if (!codice.isEmpty() && common::ApriFLinkDocumenti)
        common::ApriFLinkDocumenti({}, {}, codice);
}

void AGENTI::apriAttivita() {
    const QString codice = m_elenco.codiceCorrente();
    if (!codice.isEmpty() && common::ApriPianifDett)
        common::ApriPianifDett({}, {}, codice, {}, QStringLiteral("C"));
}

// The comparison is exact, accents included. Stampa and Documenti only open a menu at the mouse
// pointer, so creaMenu must have run before a button is clicked.
void AGENTI::Toolbar1_ButtonClick(const QString& chiave) {
    if (chiave == u"Aggiungi")
        aggiungi();
    else if (chiave == u"Elimina")
        elimina();
    else if (chiave == u"Ricerca")
        ricerca();
    else if (chiave == u"Lista")
        lista();
    else if (chiave == u"Stampa")
        m_mnStampa->popup(QCursor::pos());
    else if (chiave == u"Documenti")
        m_mnDoc->popup(QCursor::pos());
    else if (chiave == u"Testi")
        apriTesti();
    else if (chiave == u"Attività")
        apriAttivita();
    else if (chiave == u"Help")
        common::ApriGuida(QStringLiteral("agenti.htm"));
    else if (chiave == u"Exit")
        close();
}

void AGENTI::aggiungi() {
    if (m_elenco.limitato()) return;
    // The step does nothing on purpose: muovi is called for the storing it does first. If the
    // record check keeps the card, no agent is added and the user's edits stay in the boxes.
    if (m_elenco.haCorrente() && !muovi([] { return true; })) return;
    ui::WaitCursor clessidra;
    try {
        // A nullopt has already been explained to the user by AggiungiAgente, so the card just
        // stays where it is.
        if (!AggiungiAgente(db(), m_elenco, ui::prompter(), vb::Clock::instance().now())) return;
    } catch (const ordivo::Error& e) {
        // AggiungiAgente lowers this flag only when it ends normally. Left up after an exception,
        // it would make ScriviAgente answer Invariato to every later save.
        common::AggiuntaInCorso = false;
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return;
    }
    MostraRecordCorrente();
    ImpostaStatoToolbar(false);
    casella("CODAGE")->setFocus();
}

void AGENTI::elimina() {
    if (m_elenco.limitato() || !m_elenco.haCorrente()) return;
    // With unsaved edits the button deletes nothing. Only when the boxes equal the stored row does
    // the command get as far as the confirmation.
    if (AgenteModificato(m_elenco.riga(), valori())) {
        // A pending change is discarded without asking.
        m_elenco.ultimo();
        MostraRecordCorrente();
        return;
    }
    if (ui::prompter().msgBox(QStringLiteral("Conferma cancellazione agente"), ui::vbOKCancel,
                              QStringLiteral("Attenzione")) != ui::vbOK)
        return;
    // With a single agent left EliminaAgente returns false without a message, and the same agent
    // is shown again.
    try {
        EliminaAgente(m_elenco);
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    MostraRecordCorrente();
}

void AGENTI::lista() {
    // The list window opens its own recordset on the table, so the boxes have to be settled first
    // or it would show the values from before the edit.
    if (!ConsolidaScheda()) return;
    ui::WaitCursor clessidra;
    Listage finestra(db(), m_elenco.campoOrd(), m_elenco.codiceCorrente(), this);
    finestra.exec();
    try {
        // The rows edited in the window belong to another recordset, hence the reload. An empty
        // code, from the new-row line, leaves the card on the first agent.
        m_elenco.ricarica(finestra.codiceCorrente());
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    MostraRecordCorrente();
}

void AGENTI::ricerca() {
    // Rows without a current one stop the command, while an empty list still opens the dialog.
    if (!m_elenco.haCorrente() && m_elenco.conteggio() > 0) return;
    RicAge finestra(*this);
    finestra.exec();
}

bool AGENTI::Ordina(const QString& campo) {
    // Reordering runs as a step of muovi because it replaces the rows: the agent shown must be
    // stored while its row is still the current one. A false step leaves the window title
    // unchanged.
    return muovi([&] {
        try {
            m_elenco.Ordina(campo);
        } catch (const ordivo::Error& e) {
            ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
            return false;
        }
        // The test uses campoOrd() and not campo, since it holds the field name as the table
        // declares it.
        setWindowTitle(m_elenco.campoOrd() == u"CODAGE"
                           ? QStringLiteral("Sub Agenti - ordinati per codice")
                           : QStringLiteral(" Sub Agenti - ordinati per Ragione sociale"));
        return true;
    });
}

bool AGENTI::Cerca(const QString& testo) {
    // Stays false when muovi refuses before running the step, so the result covers both a kept
    // card and a search without a match.
    bool trovato = false;
    muovi([&] { return trovato = m_elenco.CercaDa(testo); });
    return trovato;
}

void AGENTI::stampaScheda() {
    if (!m_elenco.haCorrente()) return;
    ui::WaitCursor clessidra;
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    // The selection has to be set before Mostra; without it the report would not be confined to
    // the agent shown. When Apri gives no report, nothing is displayed.
    if (const auto rpt = anteprima.Apri(QStringLiteral("StaAge2.rpt"))) {
        rpt->layout().selectionFormula = SelezioneSchedaAgente(m_elenco.codiceCorrente());
        anteprima.Rpt_Titolo(QStringLiteral("Stampa agente selezionato"));
        anteprima.Mostra();
    }
}

void AGENTI::stampaElenco() {
    // One window is shared by all calls, so it may already be open behind the card; raise brings
    // it to the front.
    StaAge& finestra = ui::SharedInstance<StaAge>::get();
    finestra.imposta(QStringLiteral("RAGSOC"), QStringLiteral("Stampa Agenti per Ragione sociale"),
                     QStringLiteral("Seleziona per ragione sociale"));
    finestra.show();
    finestra.raise();
}

// Only the box is filled. The value reaches the archive with the next save of the card, like a
// typed one.
void AGENTI::generaIban() {
    const auto testo = [this](const char* campo) {
        return casella(QString::fromLatin1(campo))->text();
    };
    casella("IBAN")->setText(common::CalcolaIban(testo("ABI"), testo("CAB"), testo("CIN"),
                                                 testo("CC"), testo("STATO_IBAN"),
                                                 ui::prompter()));
}

void AGENTI::Trv_NodeClick(const QString& chiave) {
    if (chiave != u"C1" || !m_elenco.haCorrente()) return;
    // The current agent is tested again because ConsolidaScheda may have deleted it, when code and
    // name were both empty.
    if (!ConsolidaScheda() || !m_elenco.haCorrente()) return;
    Noteage note(db(), this);
    note.Apri(m_elenco.codiceCorrente());
    // The notes window writes with its own UPDATE, outside the card's recordset. Without the
    // reload the row would keep the old NOTE and LASTUPDATE.
    m_elenco.ricarica(m_elenco.codiceCorrente());
    MostraRecordCorrente();
}

}  // namespace ordivo::masterdata
