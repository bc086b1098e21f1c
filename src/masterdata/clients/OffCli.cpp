// The correspondence list's window: the grid edits date and title in place; the text itself is
// the editor's, reached through its hook.
#include "masterdata/clients/OffCli.h"

#include "masterdata/clients/OffCliLogic.h"
#include "masterdata/clients/RowsAfterDelete.h"
#include "common/AggiornaStatoOrdine.h"
#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace ordivo::masterdata {

namespace {

// The first text of each entry is the key that Toolbar1_ButtonClick compares, and "GestTesto" is
// also the name creaToolbar looks its action up by. A key changed here must change there too.
const common::TastoScheda kToolbar[] = {
    {"Aggiungi", "Aggiungi", "Aggiungi nuovo testo"},
    {"Elimina", "Elimina", "Elimina testo selezionato"},
    {"GestTesto", "Gestione", "Gestione testo"},
    {"Help", "Help", "Help"},
    {"Exit", "Exit", "Exit"},
};

// Index into the columns given to setColumns, where DATA is 0 and TITOLO is 1; reordering them
// means changing this.
constexpr int kColonnaTitolo = 1;

}  // namespace

// The order of construction matters: creaToolbar must run before the layout looks up "Toolbar1" by
// name, and creaNavigatore creates the label that aggiornaPosizione writes to. No recordset is set
// here; Apri supplies one at each opening.
OffCli::OffCli(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("OffCli"));
    setWindowTitle(QStringLiteral("Gestione corrispondenza con il cliente"));
    resize(640, 480);
    creaToolbar();
    auto* titolo = new QLabel(QStringLiteral("Menu gestione testi"), this);
    titolo->setObjectName(QStringLiteral("Label1"));
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    m_griglia->setDataSource(&m_dati);
    m_griglia->setColumns({{"Data", "DATA"}, {"Titolo (doppio click per editare il testo)", "TITOLO"}});
    m_griglia->setAllowAddNew(false);
    m_griglia->setAllowDelete(false);
    // Only the title is checked. Setting cancel refuses the new value after the message has told
    // the user why.
    m_griglia->hooks().beforeColUpdate = [](ui::CellUpdate& cella) {
        if (cella.column != kColonnaTitolo || TitoloAccettabile(cella.newValue)) return;
        ui::prompter().msgBox(QStringLiteral("Titolo troppo lungo "), ui::vbInformation);
        cella.cancel = true;
    };
    connect(m_griglia, &QAbstractItemView::doubleClicked, this, [this] { gestTesto(); });
    connect(&m_dati, &db::DataSource::positionChanged, this, [this] { aggiornaPosizione(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titolo);
    layout->addWidget(findChild<QToolBar*>(QStringLiteral("Toolbar1")));
    layout->addWidget(m_griglia, 1);
    layout->addLayout(creaNavigatore());
}

// The list's data control: its arrows stop at the ends, its caption tells the position.
QHBoxLayout* OffCli::creaNavigatore() {
    auto* l = new QHBoxLayout;
    // Each arrow passes a function from the current position and the row count to the wanted
    // position, and the shared handler limits the result. With 7 rows, ">" on position 6 asks for
    // 7 and stays on 6; "<" on position 0 asks for -1 and stays on 0.
    const auto freccia = [this, l](const char* testo, const char* nome, std::function<int(int, int)> dove) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromLatin1(testo));
        b->setObjectName(QString::fromLatin1(nome));
        connect(b, &QToolButton::clicked, this, [this, dove] {
            const int righe = m_dati.isOpen() ? m_dati.recordset().recordCount() : 0;
            // The empty list must leave here, because clamp needs an upper bound not below the
            // lower one and righe - 1 would be -1. A row the grid will not commit also keeps the
            // position where it is.
            if (righe == 0 || !m_griglia->commitRow()) return;
            m_dati.setPosition(std::clamp(dove(m_dati.position(), righe), 0, righe - 1));
        });
        l->addWidget(b);
    };
    freccia("|<", "Data1First", [](int, int) { return 0; });
    freccia("<", "Data1Previous", [](int p, int) { return p - 1; });
    m_posizione = new QLabel(this);
    m_posizione->setObjectName(QStringLiteral("Data1"));
    l->addWidget(m_posizione, 1, Qt::AlignCenter);
    freccia(">", "Data1Next", [](int p, int) { return p + 1; });
    freccia(">|", "Data1Last", [](int, int righe) { return righe - 1; });
    return l;
}

db::Database& OffCli::db() { return m_db ? *m_db : common::DbPrincipale; }

void OffCli::creaToolbar() {
    QToolBar* barra = common::createKeyedToolbar(
        this, {std::begin(kToolbar), std::end(kToolbar)}, [](const QString&) { return true; },
        [this](const QString& chiave) { Toolbar1_ButtonClick(chiave); }, std::nullopt);
    // Kept as a member because Apri switches this action on or off at each opening.
    m_gestTesto = barra->findChild<QAction*>(QStringLiteral("GestTesto"));
}

// Fills m_owner first, since the query for the documents uses the code found there. m_owner lives
// as long as the window, so its earlier code serves as the fallback for an unknown TipoDest, and
// address texts missing from the new owner's row keep their earlier values.
void OffCli::Apri(db::Recordset& RsDest, const QString& TipoDest) {
    if (common::RecordNonPosizionato(&RsDest)) return;
    m_owner.TipoDest = TipoDest;
    m_owner.codice = CodiceDestinatario(RsDest, TipoDest, m_owner.codice);
    common::CentraForm(*this);
    CaricaValori(RsDest, m_owner);
    setWindowTitle(TitoloCorrispondenza(TipoDest));
    m_dati.setRecordset(DocumentiDestinatario(db(), m_owner.codice, TipoDest));
    // The editor lives in a subsystem of its own: without it the command waits.
    m_gestTesto->setEnabled(static_cast<bool>(common::ApriTestoOff));
    exec();
}

void OffCli::Toolbar1_ButtonClick(const QString& chiave) {
    // The keys are those of kToolbar; an unknown one does nothing. Exit goes through close(),
    // which for a visible dialog ends in done(), so a cell being typed is handled as with the
    // other ways out.
    if (chiave == u"Aggiungi") aggiungi();
    else if (chiave == u"Elimina") elimina();
    else if (chiave == u"GestTesto") gestTesto();
    else if (chiave == u"Help") common::ApriGuida(QStringLiteral("clienti.htm"));
    else if (chiave == u"Exit") close();
}

// A negative position means no current row, as in an empty list.
bool OffCli::haCorrente() { return m_dati.isOpen() && m_dati.position() >= 0; }

void OffCli::aggiungi() {
    // The grid and addNew work on the same recordset, so a row being typed is committed first; if
    // that is refused, nothing is added.
    if (!m_dati.isOpen() || !m_griglia->commitRow()) return;
    db::Recordset& rs = m_dati.recordset();
    try {
        AggiungiDocumento(rs, m_owner.codice, m_owner.TipoDest, vb::today());
    } catch (const ordivo::Error&) {
        ui::prompter().msgBox(QStringLiteral("Non è stato possibile aggiungere una nuova offerta"));
        return;
    }
    // AggiungiDocumento leaves the recordset on the new row. Its bookmark is taken before the
    // model reloads and then used to put the grid on that row; the data source's position is
    // aligned last.
    const db::Bookmark nuovo = rs.bookmark();
    m_dati.model()->reload(rs);
    m_griglia->setBookmark(nuovo);
    m_dati.setPosition(rs.absolutePosition());
}

void OffCli::elimina() {
    if (!haCorrente()) return;
    if (ui::prompter().msgBox(QStringLiteral("Cancellare il documento ?"), ui::vbYesNo | ui::vbInformation,
                              QStringLiteral("Attenzione")) == ui::vbNo)
        return;
    // Pending typing in the row is dropped and not written, because the row itself is about to go.
    m_griglia->cancelRow();
    db::Recordset& rs = m_dati.recordset();
    try {
        EliminaDocumento(rs);
    } catch (const ordivo::Error&) {
        // A row that could not go stays in the list, where the user sees it.
    }
    // Runs after a failed delete as well, so grid and position label are refreshed in both cases.
    showRowsAfterDelete(*m_griglia, m_dati);
    aggiornaPosizione();
}

// A date or title still being typed is written first, so the editor shows it.
void OffCli::gestTesto() {
    // The order of the tests counts: commitRow comes last, so nothing is written when there is no
    // editor to open or no current row.
    if (!common::ApriTestoOff || !haCorrente() || !m_griglia->commitRow()) return;
    common::ApriTestoOff(m_dati.recordset(), m_owner);
    // The editor works on this same recordset, so the model is reloaded to show what it may have
    // changed in the row.
    m_dati.model()->reload(m_dati.recordset());
}

void OffCli::aggiornaPosizione() {
    // A closed source counts as 0 rows, so the recordset is not touched when there is none.
    const int righe = m_dati.isOpen() ? m_dati.recordset().recordCount() : 0;
    m_posizione->setText(PosizioneDocumento(m_dati.position(), righe));
}

// Whatever way the window goes, a cell being typed is written; a refusal does not keep it open.
void OffCli::done(int result) {
    try {
        // The returned value is ignored on purpose: false or an error, the window closes all the
        // same.
        m_griglia->commitRow();
    } catch (const ordivo::Error&) {
        // Ignored on the way out.
    }
    // Released only after the commit, which still needs the recordset to write to. The next Apri
    // queries afresh.
    m_dati.setRecordset({});
    QDialog::done(result);
}

}  // namespace ordivo::masterdata
