// The firm's product list: the grid writes a changed row when the user leaves it.
#include "masterdata/products/ListaProd.h"

#include "masterdata/products/ListaProdLogic.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace ordivo::masterdata {

namespace {

// Describes the grid's columns in display order. The field names are those of PRODOTTI, and ordina
// sorts on the same names, so a heading can change freely but a field name must match the table.
// Columns marked as numbers are aligned to the right.
QList<ui::GridColumn> ColonneListaProd() {
    struct C { const char* caption; const char* field; bool numero; };
    const C colonne[] = {{"Codice prodotto", "CODICE", false}, {"Descrizione", "DESCR", false},
                         {"Un. Misura", "UNM", false},         {"Prezzo", "PREZZO", true},
                         {"Confezione", "CONFEZIONE", true},    {"Provv. Agenzia", "PROVV", true},
                         {"Provv. Subagente", "PROVSUB", true}, {"Iva", "IVA", true},
                         {"Sc. 1", "SCONTO", true},            {"Sc. 2", "SC2", true},
                         {"Sc. 3", "SC3", true},               {"Sc. 4", "SC4", true},
                         {"Sc. 5", "SC5", true},               {"Stagione", "STAGIONE", false},
                         {"Note", "NOTE", false}};
    QList<ui::GridColumn> out;
    for (const C& c : colonne) {
        ui::GridColumn g;
        g.caption = QString::fromUtf8(c.caption);
        g.field = QString::fromUtf8(c.field);
        g.alignment = c.numero ? ui::GridAlignment::Right : ui::GridAlignment::General;
        out << g;
    }
    return out;
}

}  // namespace

ListaProd& ListaProd::instance() { return ui::SharedInstance<ListaProd>::get(); }

ListaProd::ListaProd(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    resize(900, 480);
    auto* nota = new QLabel(
        QStringLiteral("NB: Le modifiche fatte in questa tabella andranno a modficare anche tutti "
                       "i campi nel listino principale ed eventualmente la descrizione nei "
                       "listini secondari"),
        this);
    nota->setObjectName(QStringLiteral("Label1"));
    nota->setWordWrap(true);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("ButtonPlus1"));
    // Keeps Enter, pressed while editing a cell, from closing the window.
    chiudi->setAutoDefault(false);
    connect(chiudi, &QPushButton::clicked, this, [this] { accept(); });
    auto* pannello = new QHBoxLayout;
    pannello->addWidget(nota, 1);
    pannello->addWidget(chiudi);
    auto* didascalia = new QLabel(QStringLiteral("Lista prodotti per ditta mandante"), this);

    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    // Rows can be changed but neither added nor deleted from this list.
    m_griglia->setAllowAddNew(false);
    m_griglia->setAllowDelete(false);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setColumns(ColonneListaProd());
    // Runs just before a changed row is written, so the time of change is saved in the same write
    // as the user's edits. The time comes from the shared clock object.
    m_griglia->hooks().beforeUpdate = [](db::Recordset& rs) {
        TimbraProdotto(rs, vb::Clock::instance().now());
    };
    m_griglia->hooks().headClick = [this](int colonna) { ordina(colonna); };

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pannello);
    layout->addWidget(didascalia);
    layout->addWidget(m_griglia, 1);
}

// Falls back to the program's main database when the constructor was given none.
db::Database& ListaProd::db() { return m_db ? *m_db : common::DbPrincipale; }

// Loads the firm's products, finds the opening row and shows the window until it is closed. The
// third argument is not used.
void ListaProd::Apri(const QString& CdPro, const QString& CdDitta, const QString&) {
    std::optional<ui::WaitCursor> clessidra(std::in_place);
    common::CentraForm(*this);
    m_dati.setRecordset(ApriProdottiDitta(db(), CdDitta));
    setWindowTitle(TitoloListaProd(CdDitta));
    // The position is found on the recordset before the grid is bound; the bookmark set afterwards
    // then brings the grid to that same row. With no products there is no row to mark, so the
    // bookmark is skipped.
    PosizionaListaProd(m_dati.recordset(), CdPro, CdDitta);
    m_griglia->setDataSource(&m_dati);
    if (m_dati.recordset().recordCount() > 0)
        m_griglia->setBookmark(m_dati.recordset().bookmark());
    // exec returns only when the window closes, so the wait cursor must go first or it would stay
    // on throughout the editing.
    clessidra.reset();
    exec();
}

// Sorts the rows already open instead of querying the firm again. The edited row is committed
// first, because the recordset it belongs to is about to be replaced; if the commit is refused the
// list stays as it is. A second click on the same heading sorts ascending again, unlike the
// variant list.
void ListaProd::ordina(int colonna) {
    if (!m_griglia->commitRow()) return;
    // For a column number outside the list, value returns a default column, whose empty field ends
    // the call.
    const QString campo = m_griglia->columns().value(colonna).field;
    if (campo.isEmpty()) return;
    // The sorted recordset is built completely before it takes the place of the one it is derived
    // from.
    db::Recordset ordinato = OrdinaProdottiDitta(m_dati.recordset(), campo);
    m_dati.setRecordset(std::move(ordinato));
    m_griglia->setDataSource(&m_dati);
    if (m_dati.recordset().recordCount() > 0)
        m_griglia->setBookmark(m_dati.recordset().bookmark());
}

void ListaProd::done(int result) {
    // An edited row that cannot be saved is abandoned, so a refused value never keeps the window
    // open. The grid then lets go of the rows before the recordset is replaced by an empty one.
    if (!m_griglia->commitRow()) m_griglia->cancelRow();
    m_griglia->setDataSource(nullptr);
    m_dati.setRecordset(db::Recordset());
    QDialog::done(result);
}

}  // namespace ordivo::masterdata
