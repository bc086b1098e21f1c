// The accounts window stays thin: the rules live in FBancheLogic, the grid does the writing.
#include "accounts/duedates/FBanche.h"

#include "common/ApriGuida.h"
#include "common/CalcolaIban.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UnhandledError.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::accounts {

namespace {

// Edits the bank accounts of one owner in a grid bound to a recordset, and hands an account back
// to the caller. Apri stores the owner, loads the rows and runs the window modally; Seleziona
// wraps it and copies the result out. Toolbar actions first settle the row being edited, then move
// the recordset to the grid's row, change it through FBancheLogic and refresh the grid. The grid,
// m_dati and the actions share one recordset, which done() releases on closing.
constexpr int kLarghezzaMinima = 12000;  // twips
constexpr int kAltezzaMinima = 5000;

struct Pulsante {
    const char* testo;
    const char* chiave;
    const char* suggerimento;
};
// The order matters: the constructor pairs entry i with handler i, so a new button needs an entry
// in both arrays and a higher loop limit.
const Pulsante kPulsanti[] = {
    {"Aggiungi", "Aggiungi", "Aggiungi nuova banca"},
    {"Elimina", "Elimina", "Elimina la banca selezionata"},
    {"Predefinita", "Predefinita", "Imposta come banca predefinita"},
    {"Genera IBAN", "Iban", "Genera IBAN"},
    {"Help", "Help", "Help"},
    {"Exit", "Exit", "Exit"},
};

// Positions count here: TestoCellaBanca is given the column number, and dimensionaColonne resizes
// columns 1, 2 and 7, the bank, agency and IBAN columns that start at width 0.
QList<ui::GridColumn> colonne() {
    const auto c = [](const char* caption, const char* field, int width) {
        ui::GridColumn g;
        g.caption = QString::fromUtf8(caption);
        g.field = QString::fromLatin1(field);
        g.width = width;
        return g;
    };
    return {c("Pred.", "PREDEFINITA", 450), c("Banca", "BANCA", 0),   c("Agenzia", "AGENZIA", 0),
            c("ABI", "ABI", 800),           c("CAB", "CAB", 800),     c("CIN", "CIN", 400),
            c("CC", "CC", 1300),            c("IBAN", "IBAN", 0),     c("BIC", "BIC", 0)};
}

}  // namespace

FBanche& FBanche::instance() { return ui::SharedInstance<FBanche>::get(); }

FBanche::FBanche(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setWindowTitle(QStringLiteral("Gestione banche & conti correnti"));
    setMinimumSize(ui::twipsToPixels(kLarghezzaMinima, ui::Axis::X),
                   ui::twipsToPixels(kAltezzaMinima, ui::Axis::Y));
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    const std::function<void()> gestori[] = {
        [this] { azione([this] { Aggiungi(); }); },
        [this] { azione([this] { Elimina(); }); },
        [this] { azione([this] { Predefinita(); }); },
        [this] { azione([this] { GeneraIban(); }); },
        [] { common::ApriGuida(QStringLiteral("manuale2008/agenzia.htm")); },
        [this] { azione([this] { Esci(); }); },
    };
    for (int i = 0; i < 6; ++i) {
        QAction* a = m_toolbar->addAction(QString::fromUtf8(kPulsanti[i].testo));
        a->setObjectName(QString::fromLatin1(kPulsanti[i].chiave));
        a->setToolTip(QString::fromUtf8(kPulsanti[i].suggerimento));
        connect(a, &QAction::triggered, this, gestori[i]);
    }
    auto* etichetta = new QLabel(QStringLiteral("Menu banche dell'agenzia"), this);
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("Grid"));
    m_griglia->setColumns(colonne());
    collegaGriglia();
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_toolbar);
    layout->addWidget(etichetta);
    layout->addWidget(m_griglia, 1);
    resize(minimumSize());
}

db::Database& FBanche::db() { return m_db ? *m_db : common::DbPrincipale; }

void FBanche::collegaGriglia() {
    ui::GridHooks& h = m_griglia->hooks();
    h.beforeColUpdate = [this](ui::CellUpdate& cella) {
        const db::Recordset& rs = m_dati.recordset();
        const int campo = rs.fieldIndex(m_griglia->columns()[cella.column].field);
        // A column without a matching field gets size 0, which TestoCellaBanca takes as no length
        // limit.
        const int ampiezza = campo >= 0 ? rs.field(campo).size : 0;
        const auto testo =
            TestoCellaBanca(cella.column, cella.newValue.toString(), ampiezza, ui::prompter());
        // The cleaned text replaces what was typed; no text means the value was refused, so the
        // cell change is cancelled.
        if (testo) cella.newValue = *testo;
        else cella.cancel = true;
    };
}

void FBanche::Apri(const QString& pTipo, const QString& pCod, int pmodo) {
    m_tipo = pTipo;
    m_codice = pCod;
    m_modo = pmodo;
    carica();
    common::CentraForm(*this);
    exec();
}

bool FBanche::Seleziona(const QString& pTipo, const QString& pcodice, QString& pBanca,
                        QString& pAgenzia, QString& pABI, QString& pCAB, QString& pCIN,
                        QString& pCC, QString& pIBAN) {
    // The instance is shared, so the previous result is cleared first. A window closed without
    // "Exit" then returns false and seven empty texts instead of the last owner's account.
    m_confermato = false;
    m_conto = {};
    Apri(pTipo, pcodice, 0);
    pBanca = m_conto.banca;
    pAgenzia = m_conto.agenzia;
    pABI = m_conto.abi;
    pCAB = m_conto.cab;
    pCIN = m_conto.cin;
    pCC = m_conto.cc;
    pIBAN = m_conto.iban;
    return m_confermato;
}

void FBanche::carica() {
    m_dati.setRecordset(ApriElencoBanche(db(), m_tipo, m_codice));
    m_griglia->setDataSource(&m_dati);
    if (m_dati.recordset().recordCount() > 0) m_dati.moveFirst();
}

// Only db::Error is caught here; any other exception passes through to the caller.
void FBanche::azione(const std::function<void()>& passi) {
    try {
        passi();
    } catch (const db::Error&) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
    }
}

void FBanche::Aggiungi() {
    // A row that cannot be committed stops the action before anything is added.
    if (!m_griglia->commitRow()) return;
    AggiungiBanca(m_dati.recordset(), m_tipo, m_codice);
    // AggiungiBanca leaves the recordset on the new row; its bookmark is kept so the grid can be
    // put back there after the refresh.
    const db::Bookmark nuova = m_dati.recordset().bookmark();
    m_griglia->refresh();
    m_griglia->setBookmark(nuova);
}

void FBanche::Elimina() {
    db::Recordset& rs = m_dati.recordset();
    if (!m_dati.isOpen() || m_griglia->row() < 0) return;
    if (ui::prompter().msgBox(QStringLiteral("Elimiare la banca selezionata ?"),
                              ui::vbInformation | ui::vbYesNo) != ui::vbYes)
        return;
    // The row number is taken before cancelRow, and the pending edit is dropped rather than
    // committed because the row is about to go.
    const int riga = m_griglia->row();
    m_griglia->cancelRow();
    rs.setAbsolutePosition(riga);
    rs.deleteRecord();
    m_griglia->refresh();
    // Selects the row above the deleted one: deleting row 3 goes to 2, deleting row 0 stays at 0,
    // and an emptied list selects nothing.
    if (rs.recordCount() > 0) m_dati.setPosition(std::max(riga - 1, 0));
}

void FBanche::Predefinita() {
    if (!m_griglia->commitRow() || m_griglia->row() < 0) return;
    db::Recordset& rs = m_dati.recordset();
    // The logic marks the recordset's current row, so it must first be moved to the row selected
    // in the grid.
    rs.setAbsolutePosition(m_griglia->row());
    if (!ImpostaPredefinita(rs, ui::prompter())) return;
    m_griglia->refresh();
    m_dati.moveFirst();
}

void FBanche::GeneraIban() {
    // Committing first lets the calculation see codes still being typed in the row.
    if (!m_griglia->commitRow() || m_griglia->row() < 0) return;
    db::Recordset& rs = m_dati.recordset();
    rs.setAbsolutePosition(m_griglia->row());
    const ContoBanca c = LeggiConto(rs);
    const QString iban = common::CalcolaIban(c.abi, c.cab, c.cin, c.cc, {}, ui::prompter());
    rs.edit();
    rs.setValue(QStringLiteral("IBAN"), iban);
    rs.update();
    m_griglia->refresh();
}

bool FBanche::ControllaNomiBanche() {
    const auto senzaNome = PrimaBancaSenzaNome(m_dati.recordset());
    if (!senzaNome) return true;
    ui::prompter().msgBox(QStringLiteral("Occorre specificare il nome della banca"),
                          ui::vbInformation);
    // Puts the user on the first row without a name, while the false result keeps Esci from
    // closing.
    m_dati.setPosition(*senzaNome);
    return false;
}

void FBanche::Esci() {
    if (!m_griglia->commitRow() || !ControllaNomiBanche()) return;
    // The account is saved before m_confermato is set. If the database fails here, azione shows
    // the error, the window stays open and the result is not confirmed.
    m_conto = ConfermaBanche(db(), m_tipo, m_codice);
    m_confermato = true;
    accept();
}

void FBanche::done(int result) {
    // Every accept or reject passes through here, so an edit not yet committed is lost; Esci
    // commits before it accepts. The grid is detached before its recordset is replaced.
    m_griglia->cancelRow();
    m_griglia->setDataSource(nullptr);
    m_dati.setRecordset(db::Recordset());
    QDialog::done(result);
}

void FBanche::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    dimensionaColonne();
}

void FBanche::dimensionaColonne() {
    const int larghezza = ui::pixelsToTwips(width(), ui::Axis::X);
    // 4450 twips are set aside, covering the 3750 of the fixed columns, and three columns get 30%
    // each of the rest. At a width of 12000 that is 7550 * 30 / 100 = 2265 twips per column.
    const int variabile = (larghezza - 4450) * 30 / 100;
    for (int i : {1, 2, 7}) {
        ui::GridColumn c = m_griglia->columns()[i];
        c.width = variabile;
        m_griglia->setColumn(i, c);
    }
}

}  // namespace ordivo::accounts
