// "Trasporti e sconti": the window, its toolbar commands and the rules grid.
#include "pricing/rules/FRegole.h"

#include "reports/FpreviewReport.h"
#include "common/ComandiScheda.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/OpenOnDesktop.h"
#include "common/ProgramState.h"
#include "common/clsRimappaTastiera.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::pricing {

namespace {

// Runs the modal window that lists the pricing rules of one client and firm and lets the user add,
// change, delete or print them. Apri loads the rules into m_regole, which feeds the grid, and each
// move of its position redraws the detail frame through MostraRegola. Toolbar keys arrive in
// tasto, where two flags decide what they mean: m_modifica says an edit is open, m_nuova that it
// is for a rule not yet stored. Nothing reaches the recordset before conferma, so annulla and done
// only have to reset the flags. Code that moves or refreshes m_regole itself sets m_muto first and
// calls MostraRegola afterwards.
enum Tasto { TAggiungi, TModifica, TElimina, TStampa, THelp, TExit };
// Kept in the order of Tasto, because m_tasti is filled by position here and read by enumerator in
// ImpostaModifica.
const common::TastoScheda kTasti[] = {
    {"Aggiungi", "Aggiungi", "Aggiungi nuova regola"}, {"Modifica", "Modifica", "Modifica"},
    {"Elimina", "Elimina", "Elimina"}, {"Stampa", "Stampa", "Stampa"},
    {"Help", "Help", "Help"}, {"Exit", "Exit", "Exit"}};

// The order matters to kColonnaPrezzo: counting from 0, PREZZO is column 4, and Apri puts the
// price format on that position.
QList<ui::GridColumn> ColonneRegole() {
    return ui::lockedColumns({{"Linea", "COD_LINEA"}, {"Prodotto", "COD_PRODOTTO"},
                              {"Provv. Agenzia", "PROVV_AGZ"}, {"Provv. Agente", "PROVV_AGE"},
                              {"Prezzo Netto", "PREZZO"}, {"Scontistica", "SCONTOTESTO"},
                              {"Trasporto", "TRASPORTO_PERC"}});
}

constexpr int kColonnaPrezzo = 4;

}  // namespace

FRegole& FRegole::instance() { return ui::SharedInstance<FRegole>::get(); }

FRegole::FRegole(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("FRegole"));
    setWindowTitle(QStringLiteral("Trasporti e sconti"));
    resize(760, 640);
    auto* layout = new QVBoxLayout(this);
    auto* label1 = new QLabel(
        QStringLiteral("Menu dettaglio sconti, provvigioni e spese di trasporto"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(label1);
    auto* nomi = new QHBoxLayout;
    m_nomeDitta = new QLabel(this);
    m_nomeDitta->setObjectName(QStringLiteral("LFld0"));
    m_nomeCliente = new QLabel(this);
    m_nomeCliente->setObjectName(QStringLiteral("LFld1"));
    // The first letter picks the pair: 'D' gives LDescr0 with the firm's name label, otherwise
    // LDescr1 with the client's.
    for (const char* d : {"Ditta", "Cliente"}) {
        auto* etichetta = new QLabel(QLatin1String(d), this);
        etichetta->setObjectName(d[0] == 'D' ? QStringLiteral("LDescr0") : QStringLiteral("LDescr1"));
        nomi->addWidget(etichetta);
        nomi->addWidget(d[0] == 'D' ? m_nomeDitta : m_nomeCliente, 1);
    }
    layout->addLayout(nomi);
    QToolBar* toolbar = common::CreaToolbarScheda(this, {std::begin(kTasti), std::end(kTasti)}, {},
                                                  [this](const QString& k) { tasto(k); });
    // Each action is found by its key as object name. ImpostaModifica uses these pointers
    // unchecked, so a key in kTasti must match an action the toolbar really creates.
    for (int i = 0; i < 6; ++i)
        m_tasti[i] = toolbar->findChild<QAction*>(QString::fromUtf8(kTasti[i].chiave));
    layout->addWidget(toolbar);
    auto* condizioni = new QGroupBox(QStringLiteral("Condizioni"), this);
    auto* g = new QVBoxLayout(condizioni);
    m_griglia = new ui::BoundGrid(condizioni);
    m_griglia->setObjectName(QStringLiteral("DbgReg"));
    m_griglia->setAllowAddNew(false);
    m_griglia->setAllowDelete(false);
    m_griglia->setAllowUpdate(false);
    m_griglia->setColumns(ColonneRegole());
    g->addWidget(m_griglia);
    layout->addWidget(condizioni, 1);
    layout->addWidget(creaDettaglio());
    layout->addWidget(creaRicerca());
    // Redrawing during an edit would overwrite what the user has typed, and redrawing under m_muto
    // would show rules that are only passed through on the way to the final one.
    connect(&m_regole, &db::DataSource::positionChanged, this, [this] {
        if (!m_modifica && !m_muto) MostraRegola();
    });
}

db::Database& FRegole::db() { return m_db ? *m_db : common::DbPrincipale; }

// The client comes first here, while the look-ups and ApriRegole take the firm first; both are
// strings, so a swap would compile. The call returns only when the dialog closes.
void FRegole::Apri(const QString& pcodcli, const QString& pCodDit) {
    m_codcli = pcodcli;
    m_codDit = pCodDit;
    m_rimappa = new common::clsRimappaTastiera(this);
    m_rimappa->Aggancia(this, QStringLiteral("110"), QStringLiteral("44"));
    {
        ui::WaitCursor clessidra;
        m_nomeDitta->setText(NomeDitta(db(), m_codDit));
        m_nomeCliente->setText(NomeCliente(db(), m_codcli));
        CaricaRegole();
        // The column is taken as a copy, given its format and put back. The number of decimals
        // depends on the reference currency read from the database, so ColonneRegole cannot fix it
        // in advance.
        ui::GridColumn prezzo = m_griglia->columns().value(kColonnaPrezzo);
        prezzo.numberFormat = FormatoPrezzoNetto(
            common::RicavaDecimaliValuta(db(), common::RicavaValutaRiferimento(db())));
        m_griglia->setColumn(kColonnaPrezzo, prezzo);
    }
    m_panRicer->hide();
    ImpostaModifica(false);
    // CaricaRegole ran with m_muto set, so its moves drew nothing; the first rule is shown here.
    MostraRegola();
    exec();
    // The key remapper lives for one showing only: each Apri creates its own, and exec has ended
    // by now.
    delete m_rimappa;
    m_rimappa = nullptr;
}

// Fills both lists before the rules are opened, because showing a rule looks its line and product
// up in them.
void FRegole::CaricaRegole() {
    const QScopedValueRollback muto(m_muto, true);
    m_cmbLinea->clear();
    // The description is shown and the code travels as item data, which MostraRegola searches and
    // dettaglio reads back.
    for (const Linea& l : LineeProdotti(db())) m_cmbLinea->addItem(l.descr, l.codice);
    // Adding to an empty combo selects its first entry, so the selection is taken away again.
    m_cmbLinea->setCurrentIndex(-1);
    m_prodotti = ProdottiDitta(db(), m_codDit);
    m_sincro = true;
    m_cmbProdotto->clear();
    for (const ProdottoDitta& p : m_prodotti.elenco()) m_cmbProdotto->addItem(p.descr, p.codice);
    m_cmbProdotto->setCurrentIndex(-1);
    m_sincro = false;
    m_regole.setRecordset(ApriRegole(db(), m_codDit, m_codcli));
    m_griglia->setDataSource(&m_regole);
    if (m_regole.recordset().recordCount() > 0) m_regole.moveFirst();
}

// Switches between browsing and editing. Aggiungi and Modifica change only their captions to
// Conferma and Annulla; their keys stay the same, so tasto must test m_modifica. The grid is
// disabled during an edit to keep the current rule from changing underneath it.
void FRegole::ImpostaModifica(bool modifica) {
    m_tasti[TAggiungi]->setText(modifica ? QStringLiteral("Conferma") : QStringLiteral("Aggiungi"));
    m_tasti[TModifica]->setText(modifica ? QStringLiteral("Annulla") : QStringLiteral("Modifica"));
    m_tasti[TElimina]->setVisible(!modifica);
    m_tasti[TStampa]->setVisible(!modifica);
    m_fDett->setEnabled(modifica);
    m_griglia->setEnabled(!modifica);
    for (QPushButton* p : m_pulsCanc) p->setVisible(modifica);
    // Set before colori, which picks the colours from this flag.
    m_modifica = modifica;
    colori();
}

bool FRegole::regolaCorrente() {
    return m_regole.isOpen() && m_regole.position() >= 0;
}

// Gives an empty value for a new rule even though the grid still stands on an old one; otherwise
// ticking a box would bring in the old rule's value.
QVariant FRegole::valoreRegola(const char* campo) {
    if (m_nuova || !regolaCorrente()) return {};
    return m_regole.recordset().value(QLatin1String(campo));
}

void FRegole::tasto(const QString& chiave) {
    try {
        if (chiave == u"Aggiungi") {
            if (m_modifica) return conferma();
            ImpostaModifica(true);
            // Must be set before MostraRegola, which then blanks the frame instead of showing the
            // rule the grid stands on. The frame is already enabled, as a disabled combo could not
            // take the focus.
            m_nuova = true;
            MostraRegola();
            m_cmbLinea->setFocus();
        } else if (chiave == u"Modifica") {
            if (m_modifica) return annulla();
            m_nuova = false;
            if (regolaCorrente()) ImpostaModifica(true);
        } else if (chiave == u"Elimina") {
            elimina();
        } else if (chiave == u"Stampa") {
            StampaRegole();
        } else if (chiave == u"Help") {
            common::openGuidePage({QStringLiteral("Manuale2008"), QStringLiteral("clienti.htm")},
                                  ui::prompter());
        } else if (chiave == u"Exit") {
            if (m_modifica &&
                ui::prompter().msgBox(QStringLiteral("La scheda è in fase di modifica.\r"
                                                     "Uscire comunque ?"),
                                      ui::vbYesNo + ui::vbInformation) != ui::vbYes)
                return;
            close();
        }
    } catch (const db::Error& e) {
        // A refused write (a code too long for its field, a locked row) leaves the edit open.
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbInformation);
    }
}

// Validates, writes and returns to browsing. A refusal or a database error leaves both flags as
// they were, so the user can correct the entry and confirm again.
void FRegole::conferma() {
    DettaglioRegola d = dettaglio();
    const std::optional<ValoriRegola> v =
        ValidaCampiRegola(db(), m_codDit, m_codcli, d, m_nuova, ui::prompter());
    // ValidaCampiRegola empties boxes that hold no number, and this shows the result even when the
    // rule is refused. Index 2, the discount, is skipped because it is free text that the check
    // leaves alone.
    m_valori[0].txt->setText(d.provvAgz.testo);
    m_valori[1].txt->setText(d.provvAge.testo);
    m_valori[3].txt->setText(d.trasporto.testo);
    m_valori[4].txt->setText(d.prezzo.testo);
    if (!v) return;
    db::Recordset& rs = m_regole.recordset();
    if (m_nuova) rs.addNew();
    else rs.edit();
    try {
        ScriviRegola(rs, m_codDit, m_codcli, *v, vb::Clock::instance().now());
    } catch (const db::Error&) {
        // Drops the half-written record, so that a second attempt can start with a new addNew or
        // edit; tasto shows the message.
        rs.cancelUpdate();
        throw;
    }
    // Cleared before MostraRegola, which would otherwise draw an empty frame instead of the saved
    // rule.
    m_nuova = false;
    ImpostaModifica(false);
    {
        // The saved rule stays current: the fresh rows find it again by its last write.
        const QScopedValueRollback muto(m_muto, true);
        m_regole.refresh();
        // The bookmark moves the recordset, then its position is handed to the data source so that
        // the grid follows.
        rs.setBookmark(rs.lastModified());
        m_regole.setPosition(rs.absolutePosition());
    }
    MostraRegola();
}

// There is no pending record to cancel, since addNew and edit are called only in conferma. The
// first rule becomes current afterwards, not the one that was being edited.
void FRegole::annulla() {
    m_nuova = false;
    ImpostaModifica(false);
    {
        const QScopedValueRollback muto(m_muto, true);
        m_regole.refresh();
        if (m_regole.recordset().recordCount() > 0) m_regole.moveFirst();
    }
    MostraRegola();
}

void FRegole::elimina() {
    if (m_modifica || !regolaCorrente()) return;
    if (ui::prompter().msgBox(QStringLiteral("Eliminare la regola selezionata ?"),
                              ui::vbYesNo + ui::vbInformation) != ui::vbYes)
        return;
    {
        const QScopedValueRollback muto(m_muto, true);
        const int pos = m_regole.position();
        m_regole.recordset().deleteRecord();
        m_regole.refresh();
        const int n = m_regole.recordset().recordCount();
        // Moves to the rule before the deleted one, kept within the rows left. Deleting position 3
        // of 5 rules leaves 4 and gives min(max(2, 0), 3) = 2; deleting position 0 stays at 0.
        if (n > 0) m_regole.setPosition(std::min(std::max(pos - 1, 0), n - 1));
    }
    MostraRegola();
}

void FRegole::StampaRegole() {
    if (m_modifica) return;
    ui::WaitCursor clessidra;
    const auto problemi = [](const QString& descrizione) {
        ui::prompter().msgBox(
            QStringLiteral("Problemi durante la creazione del report.\r\r") + descrizione,
            ui::vbInformation);
    };
    try {
        reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
        const auto rpt = anteprima.Apri(QLatin1String(kReportRegole));
        // The report window has told why the file did not open; there is no report to set.
        if (!rpt) return problemi(QStringLiteral("Report non disponibile."));
        // The selection is set before Mostra so that the preview covers just this client and firm.
        rpt->layout().selectionFormula = SelezioneStampaRegole(m_codDit, m_codcli);
        anteprima.Mostra();
    } catch (const ordivo::Error& e) {
        problemi(QString::fromUtf8(e.what()));
    }
}

// The close box asks nothing: a pending addition or change is dropped, never stored unchecked.
void FRegole::done(int result) {
    // The same window can be opened again by Apri, so the edit state, search panel and rules are
    // all reset here, before the base class ends exec.
    m_nuova = false;
    if (m_modifica) ImpostaModifica(false);
    m_panRicer->hide();
    // The grid lets go of the data source before its recordset is replaced by an empty one;
    // CaricaRegole binds it again.
    m_griglia->setDataSource(nullptr);
    m_regole.setRecordset(db::Recordset());
    QDialog::done(result);
}

}  // namespace ordivo::pricing
