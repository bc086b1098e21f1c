// The phone book window stays thin: what a card holds and how it is saved is RUBRICALogic's.
#include "planning/RUBRICA.h"

#include "common/ApriGuida.h"
#include "common/CalcolaIban.h"
#include "common/CentraForm.h"
#include "common/CodeWindowEditing.h"
#include "common/ComandiScheda.h"
#include "common/ProgramState.h"
#include "common/ucRedimFinestre.h"
#include "reports/FpreviewReport.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QAction>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::planning {

namespace {

// comando() compares these keys and impostaModifica() looks the actions up by them, so a key
// renamed here has to be renamed in both.
const QList<common::TastoScheda> kTasti = {
    {"Aggiungi", "Aggiungi", "Aggiungi"}, {"Modifica", "Modifica", "Modifica"},
    {"Elimina", "Elimina", "Elimina"},    {"Stampa", "Stampa", "Stampa"},
    {"Help", "Help", "Help"},             {"Exit", "Exit", "Exit"},
};

QList<ui::GridColumn> colonne()
{
    QList<ui::GridColumn> out;
    for (const ColonnaRubrica& c : kColonneRubrica) {
        ui::GridColumn g;
        g.caption = QString::fromUtf8(c.didascalia);
        g.field = QString::fromLatin1(c.campo);
        out << g;
    }
    return out;
}

void mostraErrore(const std::exception& e)
{
    ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
}

}  // namespace

void RUBRICA::Apri()
{
    // Asked before get(), while the answer still tells a first use from a later one. Form_Load()
    // runs only on first use, so calling Apri() on an open window does not reread the book under a
    // card being typed.
    const bool caricata = ui::SharedInstance<RUBRICA>::loaded();
    RUBRICA& w = ui::SharedInstance<RUBRICA>::get();
    if (!caricata)
        w.Form_Load();
    w.show();
    w.raise();
    w.activateWindow();
}

RUBRICA::RUBRICA(db::Database* database, QWidget* parent) : QWidget(parent), m_db(database)
{
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("RUBRICA"));
    setWindowTitle(QStringLiteral("Rubrica telefonica"));
    costruisci();
    resize(900, 620);
}

RUBRICA::~RUBRICA()
{
    // The grid is a child widget, deleted by the QWidget destructor after m_data1 has already
    // gone. Detaching it here keeps it from using a destroyed data source.
    m_griglia->setDataSource(nullptr);
    m_data1.setRecordset(db::Recordset());
}

// A database given to the constructor wins; without one the program's main database is used.
db::Database& RUBRICA::db() { return m_db ? *m_db : common::DbPrincipale; }

void RUBRICA::costruisci()
{
    m_toolbar = common::createKeyedToolbar(
        this, kTasti, [](const QString&) { return true; },
        [this](const QString& chiave) { comando(chiave); });
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    m_griglia->setColumns(colonne());
    m_griglia->setAllowAddNew(false);
    m_griglia->setAllowDelete(false);
    // Runs before the typed cell is accepted; setting cancel refuses the text. The limits are
    // those of CellaTroppoLunga(), not the input limits of the boxes.
    m_griglia->hooks().beforeColUpdate = [](ui::CellUpdate& u) {
        if (!CellaTroppoLunga(u.column, u.newValue.toString()))
            return;
        ui::prompter().msgBox(QStringLiteral("Dato troppo lungo per il campo"), ui::vbOKOnly);
        u.cancel = true;
    };
    // A cell written in the grid shows in the boxes, so a later save keeps it.
    m_griglia->hooks().afterUpdate = [this] { mostraScheda(); };
    // Moves made by this class's own code come through here as well as clicks in the grid.
    // mostraScheda() ignores them while m_nuova is set.
    connect(&m_data1, &db::DataSource::positionChanged, this, [this] { mostraScheda(); });

    auto* iniziali = new QGroupBox(QStringLiteral("Ricerca nome..."), this);
    iniziali->setObjectName(QStringLiteral("FrmIniziali"));
    iniziali->setLayout(
        common::createLetterButtons(iniziali, true, [this](int i) { lettera(i); }));
    auto* sopra = new QHBoxLayout;
    sopra->addWidget(costruisciCaselle(), 1);
    sopra->addWidget(iniziali);
    auto* l = new QVBoxLayout(this);
    l->setMenuBar(m_toolbar);
    l->addLayout(sopra);
    l->addWidget(m_griglia, 1);
    m_redim = new common::ucRedimFinestre(this);
    m_redim->setObjectName(QStringLiteral("ucRedim"));
    m_redim->hide();
}

QWidget* RUBRICA::costruisciCaselle()
{
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("FrmScheda"));
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < kCaselleRubrica; ++i) {
        m_txtFields[i] = new QLineEdit(frame);
        m_txtFields[i]->setObjectName(QStringLiteral("txtFields_%1").arg(i));
        // The filter is put on every box, but eventFilter() acts on the name box alone.
        m_txtFields[i]->installEventFilter(this);
    }
    // Counts the places filled, two label and box pairs to a row: place 5 goes to row 2, with its
    // label in column 2 and its box in column 3.
    int posto = 0;
    const auto metti = [&](int indice, const QString& etichetta, int massimo) {
        m_txtFields[indice]->setMaxLength(massimo);
        auto* label = new QLabel(etichetta, frame);
        label->setObjectName(QStringLiteral("lblLabels_%1").arg(indice));
        label->setBuddy(m_txtFields[indice]);
        grid->addWidget(label, posto / 2, (posto % 2) * 2);
        grid->addWidget(m_txtFields[indice], posto / 2, (posto % 2) * 2 + 1);
        ++posto;
    };
    for (const CasellaRubrica& c : kCampiRubrica) {
        metti(c.indice, QString::fromUtf8(c.etichetta), c.massimo);
        // The country box is not bound and so has no entry in kCampiRubrica; it is placed by hand
        // right after the bank, which has index 6.
        if (c.indice == 6)
            metti(kCasellaStato, QStringLiteral("Stato"), 32767);
    }
    auto* genera = new QPushButton(QStringLiteral("Genera IBAN"), frame);
    genera->setObjectName(QStringLiteral("ButtonPlus1"));
    connect(genera, &QPushButton::clicked, this, [this] { generaIban(); });
    // Fifteen bound boxes and the country box make sixteen places, rows 0 to 7, so the button
    // lands on row 9, under the right-hand boxes.
    grid->addWidget(genera, posto / 2 + 1, 3);
    return frame;
}

void RUBRICA::Form_Load()
{
    m_redim->setAttivo(settings::ParametriIni.Redim_Finestre);
    common::CentraForm(*this);
    try {
        m_data1.setRecordset(db().openRecordset(QueryRubrica()));
    } catch (const std::exception& e) {
        mostraErrore(e);
        return;
    }
    m_griglia->setDataSource(&m_data1);
    // With an empty book there is no row to edit, so the boxes count as a new card and the first
    // confirmed text is added.
    m_nuova = m_data1.recordset().recordCount() == 0;
    impostaModifica(false);
    mostraScheda();
}

void RUBRICA::comando(const QString& chiave)
{
    // The toolbar commands share this catch, so an error thrown by a save or a deletion ends as a
    // message and skips the rest of that command.
    try {
        if (chiave == u"Aggiungi")
            aggiungi();
        else if (chiave == u"Modifica")
            CambiaModalita();
        else if (chiave == u"Elimina")
            elimina();
        else if (chiave == u"Stampa")
            stampa();
        else if (chiave == u"Help")
            common::ApriGuida(QStringLiteral("rubrica.htm"));
        else if (chiave == u"Exit")
            close();
    } catch (const std::exception& e) {
        mostraErrore(e);
    }
}

void RUBRICA::aggiungi()
{
    // Stores the card on screen before its boxes are cleared. It has to come before m_nuova is
    // set, because salvaScheda() recomputes that flag from the number of cards.
    salvaScheda();
    m_nuova = true;
    for (QLineEdit* box : m_txtFields)
        box->clear();
    // This is a toggle: it turns editing on here because "Aggiungi" is hidden while a card is
    // being edited.
    CambiaModalita();
    m_txtFields[kCasellaNome]->setFocus();
}

void RUBRICA::CambiaModalita()
{
    if (!m_inModifica) {
        impostaModifica(true);
        return;
    }
    // The second press, labelled "Conferma", locks the boxes, saves the card and then goes back to
    // the first card of the book through rileggi().
    impostaModifica(false);
    salvaScheda();
    rileggi();
}

void RUBRICA::impostaModifica(bool modifica)
{
    m_inModifica = modifica;
    QList<QWidget*> caselle;
    for (QLineEdit* box : m_txtFields) {
        box->setReadOnly(!modifica);
        caselle << box;
    }
    common::colourBoxes(caselle, modifica ? common::kColoreModifica
                                          : common::kColoreConsultazione);
    // Each action is found among the toolbar's direct children by its key, used as object name.
    const auto tasto = [this](const char* chiave) {
        return m_toolbar->findChild<QAction*>(QLatin1String(chiave),
                                              Qt::FindDirectChildrenOnly);
    };
    // While a card is being typed only "Conferma", "Help" and "Exit" stay, so it cannot be deleted
    // or printed halfway.
    for (const char* chiave : {"Aggiungi", "Elimina", "Stampa"})
        tasto(chiave)->setVisible(!modifica);
    tasto("Modifica")->setText(modifica ? QStringLiteral("Conferma")
                                        : QStringLiteral("Modifica"));
    // The grid would move the book under the card being typed.
    m_griglia->setEnabled(!modifica);
}

void RUBRICA::elimina()
{
    db::Recordset& rs = m_data1.recordset();
    if (!m_data1.isOpen() || rs.eof() || rs.bof())
        return;
    if (ui::prompter().msgBox(QStringLiteral("Conferma cancellazione nominativo"),
                              ui::vbOKCancel, QStringLiteral("Attenzione")) != ui::vbOK)
        return;
    EliminaScheda(rs);
    if (rs.recordCount() == 0) {
        rileggi();
        return;
    }
    m_griglia->refresh();  // stays on the card the deletion stood on
    // The recordset already stands on the neighbouring card chosen by EliminaScheda(); the grid is
    // brought to the same row.
    if (!rs.eof() && !rs.bof())
        m_griglia->setBookmark(rs.bookmark());
    mostraScheda();
}

void RUBRICA::stampa()
{
    setEnabled(false);
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    // Title and display apply to an opened report, so both are skipped when Apri() does not
    // succeed.
    if (anteprima.Apri(QStringLiteral("Starub.rpt"))) {
        anteprima.Rpt_Titolo(QStringLiteral("Stampa rubrica telefonica"));
        anteprima.Mostra();
    }
    setEnabled(true);
}

void RUBRICA::lettera(int indice)
{
    // The letter buttons do not pass through comando(), so errors have to be caught here.
    try {
        db::Recordset& rs = m_data1.recordset();
        if (!m_data1.isOpen() || rs.recordCount() == 0)
            return;
        // The jump refills the boxes with another card, so what they hold is saved first.
        salvaScheda();
        if (!CercaIniziale(rs, indice)) {
            ui::prompter().msgBox(QStringLiteral("Nessun nominativo con questa iniziale"),
                                  ui::vbOKOnly);
            return;
        }
        m_griglia->setBookmark(rs.bookmark());
        mostraScheda();
    } catch (const std::exception& e) {
        mostraErrore(e);
    }
}

void RUBRICA::generaIban()
{
    const auto testo = [this](int i) { return m_txtFields[i]->text(); };
    // Only the box is filled; the value reaches the table at the next salvaScheda(). Setting text
    // from code works on read-only boxes too, so the button also acts outside editing.
    m_txtFields[kCasellaIban]->setText(common::CalcolaIban(
        testo(kCasellaAbi), testo(kCasellaCab), testo(kCasellaCin), testo(kCasellaConto),
        testo(kCasellaStato), ui::prompter()));
}

SchedaRubrica RUBRICA::scheda() const
{
    SchedaRubrica s;
    // Takes all sixteen boxes, the unbound country included; SalvaScheda() leaves that one out
    // when it compares and writes.
    for (int i = 0; i < kCaselleRubrica; ++i)
        s[size_t(i)] = m_txtFields[i]->text();
    return s;
}

// Runs before a new card, before a letter jump, on "Conferma" and on closing, so also when nothing
// was edited. An unchanged card comes back as Nessuno, and then neither the grid nor the boxes are
// touched.
void RUBRICA::salvaScheda()
{
    if (!m_data1.isOpen())
        return;
    const bool nuova = m_nuova;
    m_nuova = false;
    const EsitoScheda esito = SalvaScheda(m_data1.recordset(), scheda(), nuova);
    // Worked out again after the save: storing the first card ends the new state, while a book
    // still empty keeps it.
    m_nuova = m_data1.recordset().recordCount() == 0;
    if (esito == EsitoScheda::Nessuno)
        return;
    // A new card takes its place in name order; an abandoned one leaves the last card shown.
    if (nuova && esito == EsitoScheda::Salvata) {
        m_griglia->refresh();  // stays on the card just saved
        db::Recordset& rs = m_data1.recordset();
        if (!rs.eof() && !rs.bof())
            m_griglia->setBookmark(rs.bookmark());
    } else if (esito == EsitoScheda::Abbandonata && m_data1.recordset().recordCount() > 0) {
        // SalvaScheda() has moved the recordset to the last card, and the grid has to follow it.
        m_griglia->setBookmark(m_data1.recordset().bookmark());
    }
    // Shows the row as stored, so an address left empty comes back as one blank.
    mostraScheda();
}

void RUBRICA::rileggi()
{
    m_griglia->refresh();
    db::Recordset& rs = m_data1.recordset();
    m_nuova = rs.recordCount() == 0;
    if (!m_nuova) {
        // Rereading does not keep the position: the book always restarts from its first card in
        // name order. An empty book has no row to move to and turns the boxes into a new card.
        rs.moveFirst();
        m_griglia->setBookmark(rs.bookmark());
    }
    mostraScheda();
}

void RUBRICA::mostraScheda()
{
    // A card not stored yet exists only in the boxes, and refilling them from the current row
    // would wipe it.
    if (m_nuova || !m_data1.isOpen())
        return;
    const SchedaRubrica s = LeggiScheda(m_data1.recordset());
    // Goes through the bound fields only, so the text in the country box stays as typed when the
    // card changes.
    for (const CasellaRubrica& c : kCampiRubrica)
        m_txtFields[c.indice]->setText(s[size_t(c.indice)]);
}

bool RUBRICA::eventFilter(QObject* watched, QEvent* event)
{
    // Switching to another window or opening a popup menu also takes the focus from the box. Those
    // two reasons are left out so that the message appears only when the user moves on within the
    // window. A name of blanks alone counts as empty.
    if (event->type() == QEvent::FocusOut && watched == m_txtFields[kCasellaNome] && m_inModifica
        && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason
        && m_txtFields[kCasellaNome]->text().trimmed().isEmpty()) {
        ui::prompter().msgBox(
            QString::fromUtf8("Non è consentito aggiungere una scheda senza nome."),
            ui::vbOKOnly);
        m_txtFields[kCasellaNome]->setFocus();
    }
    // The event is passed on even after the message, so the box still completes its own handling
    // of the lost focus.
    return QWidget::eventFilter(watched, event);
}

void RUBRICA::closeEvent(QCloseEvent* event)
{
    try {
        // Closing in the middle of an edit stores the typed card without "Conferma"; a card with a
        // blank name is not stored.
        salvaScheda();
    } catch (const std::exception&) {
        // The card is saved on closing when it can be; closing never stops on it.
    }
    QWidget::closeEvent(event);
}

}  // namespace ordivo::planning
