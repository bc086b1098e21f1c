// The agency card's commands: toolbar, document menu and tree.
#include "masterdata/agency/Agenzie.h"

#include "masterdata/agency/AgenzieLogic.h"
#include "masterdata/codetables/FTabella.h"

#include "common/StatisticsHooks.h"
#include "common/CashBookHooks.h"
#include "common/CommissionHooks.h"
#include "common/DueDateHooks.h"
#include "common/VociDocumenti.h"
#include "common/ApriGuida.h"
#include "common/ComandiScheda.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidgetItem>

namespace ordivo::masterdata {

namespace {

// The first string of each entry is the key that Toolbar1_ButtonClick compares, so a key renamed
// here needs the same change there; a key that matches no branch does nothing.
const QList<common::TastoScheda> kToolbar = {
    {"Aggiungi", "Aggiungi", "Aggiungi nuova agenzia"},
    {"Elimina", "Elimina", "Elimina"},
    {"PrimaNota", "Prima nota", "Gestione prima nota"},
    {"FattProv", "Provvigioni", "Gestione fatture provvigioni"},
    {"Stampa", "Stampa", "Stampa"},
    {"Documenti", "Documenti", "Documenti"},
    {"Help", "Help", "Help"},
    {"Exit", "Exit", "Exit"},
};
// The agency print, until the program links its window.
const QStringList kTastiInAttesa = {"Stampa"};

}  // namespace

QToolBar* Agenzie::creaToolbar() {
    // The print hook is tested while the toolbar is built, so linking it later does not change the
    // list handed over here. Toolbar1_ButtonClick tests the hook again at each click.
    m_toolbar =
        common::CreaToolbarScheda(this, kToolbar,
                                  common::ApriStaAgenzia ? QStringList() : kTastiInAttesa,
                                  [this](const QString& chiave) { Toolbar1_ButtonClick(chiave); });
    m_mnDoc = new QMenu(QStringLiteral("Documenti"), this);
    m_mnDoc->setObjectName(QStringLiteral("MnDoc"));
    // The code is handed over as a function, not a value: the card moves from agency to agency
    // while the menu is built once.
    common::AggiungiVociDocumenti(m_mnDoc, common::ParteScheda::Agenzia,
                                  [this] { return codiceSalvato(); });
    QAction* pagamenti = m_mnDoc->addAction(QStringLiteral("Pagamenti"));
    pagamenti->setObjectName(QStringLiteral("MnPagam"));
    pagamenti->setEnabled(bool(common::ApriScadPag));
    connect(pagamenti, &QAction::triggered, this, &Agenzie::apriPagamenti);
    return m_toolbar;
}

// A pending new agency is not in the record yet: the record's code would be another agency's.
QString Agenzie::codiceSalvato() const {
    // isOpen() is asked first so that the position tests run on an open recordset. At eof or bof
    // there is no current row to read COD from.
    if (m_nuova || !m_rs.isOpen() || m_rs.eof() || m_rs.bof()) return {};
    return m_rs.value(QStringLiteral("COD")).toString();
}

void Agenzie::apriPagamenti() {
    common::openCardDueDates(common::ParteScheda::Agenzia, codiceSalvato());
}

void Agenzie::apriFattureProvvigioni() {
    // The code is taken once, before the window opens, so the bank list below is read for the same
    // agency that was passed to the hook.
    const QString codice = codiceSalvato();
    if (!common::ApriFattProv || codice.isEmpty()) return;
    common::CodAgenziaCorrente = codice;
    common::ApriFattProv(codice);
    // The register's bank picker may have changed the agency's default bank.
    m_banche->clear();
    // addItems appends, so without the clear before it the old banks would stay above the fresh
    // ones.
    m_banche->addItems(BancheAgenzia(db(), codice));
}

void Agenzie::apriPrimaNota() {
    const QString codice = codiceSalvato();
    if (!common::ApriPrimaNota || codice.isEmpty()) return;
    // ApriPrimaNota takes no argument: this global is how the agency's code is handed over, so it
    // has to be set before the call.
    common::CodAgenziaCorrente = codice;
    common::ApriPrimaNota();
}

void Agenzie::Toolbar1_ButtonClick(const QString& chiave) {
    if (chiave == u"Aggiungi")
        aggiungi();
    else if (chiave == u"Elimina")
        elimina();
    else if (chiave == u"Documenti")
        m_mnDoc->popup(QCursor::pos());
    else if (chiave == u"FattProv")
        apriFattureProvvigioni();
    else if (chiave == u"PrimaNota")
        apriPrimaNota();
    else if (chiave == u"Stampa" && common::ApriStaAgenzia)
        common::ApriStaAgenzia();
    else if (chiave == u"Help")
        common::ApriGuida(QStringLiteral("agenzia.htm"));
    else if (chiave == u"Exit")
        close();
}

// Leaves the current agency through muovi, looks up the next code, then turns the card into an
// empty pending one. Nothing is inserted here; m_nuova marks the agency as not stored yet.
void Agenzie::aggiungi() {
    ui::WaitCursor clessidra;
    // The agency left is stored first; a pending new one still needs its code and name.
    common::AggiuntaInCorso = true;
    const bool lasciata = muovi([this] { m_rs.moveLast(); });
    // Lowered before the result is tested, so a refused move does not leave the flag raised.
    common::AggiuntaInCorso = false;
    if (!lasciata) return;
    // The code is looked up before any box is cleared: when there is none, the card keeps its
    // contents and m_nuova is not set.
    const std::optional<QString> codice = ProssimoCodiceAgenzia(db());
    if (!codice) {
        ui::prompter().msgBox(QStringLiteral("Nessun codice agenzia disponibile dopo l'ultimo."),
                              ui::vbExclamation);
        return;
    }
    // From here codiceSalvato() gives an empty code, so the commission, cash book and bank windows
    // do not open for the row m_rs still stands on.
    m_nuova = true;
    for (QLineEdit* box : std::as_const(m_caselle)) box->clear();
    for (QComboBox* c : std::as_const(m_combo)) c->setCurrentText(QString());
    m_socioUnico.clear();
    m_check1->setChecked(false);
    mostra();
    QLineEdit* box = casella("COD");
    // The code is a proposal the user may overtype, so the box is opened for writing; it is filled
    // after mostra(), once the card has been redrawn.
    box->setReadOnly(false);
    box->setText(*codice);
    box->setFocus();
    EditOrd()->setText(QStringLiteral("0"));
}

// Works as an undo first and as a deletion second: with something pending it drops that and
// returns, and a further click on the unchanged card asks to delete the stored agency.
void Agenzie::elimina() {
    if (m_nuova || (m_rs.recordCount() > 0 && modificata())) {
        // A pending agency or change is discarded without asking.
        m_nuova = false;
        // After a discard the card goes to the last agency in code order, which need not be the
        // one that was being edited.
        if (m_rs.recordCount() > 0) m_rs.moveLast();
        mostra();
        return;
    }
    if (m_rs.recordCount() == 0) return;
    if (ui::prompter().msgBox(QStringLiteral("Conferma cancellazione agenzia"), ui::vbOKCancel,
                              QStringLiteral("Attenzione")) != ui::vbOK)
        return;
    try {
        // Read before the deletion, because the requery below rebuilds the recordset and the old
        // position would be lost.
        const int posizione = m_rs.absolutePosition();
        if (EliminaAgenzia(db(), m_rs.value(QStringLiteral("COD")).toString()) ==
            EsitoEliminaAgenzia::UnicaAgenzia) {
            ui::prompter().msgBox(QString::fromUtf8(kUnicaAgenzia), ui::vbOKCancel,
                                  QStringLiteral("Attenzione"));
            return;
        }
        // EliminaAgenzia deletes through a recordset of its own, so m_rs has to be read again to
        // drop the row.
        m_rs.requery();
        // Position 3 becomes 2, the row before the deleted one. Position 0 stays 0, where the row
        // that followed has moved up.
        if (m_rs.recordCount() > 0) m_rs.setAbsolutePosition(std::max(0, posizione - 1));
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    // Reached after a deletion and after a database error alike, so the card is redrawn from m_rs
    // in both cases.
    mostra();
}

void Agenzie::Trv_NodeClick(const QString& chiave) {
    if (chiave == u"C2") {
        const QString codice = codiceSalvato();
        if (!common::ApriBancheAgenzia || codice.isEmpty()) return;
        common::ApriBancheAgenzia(&db(), codice, this);
        // The banks may have changed in the window just used, so the list is rebuilt from the
        // table when the call returns.
        m_banche->clear();
        m_banche->addItems(BancheAgenzia(db(), codice));
        return;
    }
    if (chiave != u"C1") return;
    // The columns go in one flat list, four entries to a column, beginning with the field name and
    // its heading; an added column needs all four.
    FTabella::instance().Apri(
        QStringLiteral("CAUSALI"), 16772846, QStringLiteral("Causali per prima nota contabile"),
        {QStringLiteral("COD"), QStringLiteral("Codice"), 25, QStringLiteral("K"),
         QStringLiteral("DESCR"), QStringLiteral("Descrizione"), 75, QString()});
}

}  // namespace ordivo::masterdata
