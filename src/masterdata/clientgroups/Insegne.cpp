// The client groups window: thin shell over InsegneLogic.
#include "masterdata/clientgroups/Insegne.h"

#include "masterdata/clientgroups/InsegneLogic.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/InputGuardsLogic.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

// The first string is button text, object name and the key Toolbar1_ButtonClick compares, so a
// change here must be made there too. The second is the tooltip.
const char* const kTasti[][2] = {
    {"Aggiungi", "Aggiungi nuova insegna o gruppo"},
    {"Elimina", "Elimina insegna o gruppo selezionato"},
    {"Help", "Help"},
    {"Exit", "Exit"},
};

}  // namespace

Insegne& Insegne::instance(db::Database* database)
{
    return ui::SharedInstance<Insegne>::get(database);
}

void Insegne::Mostra(db::Database* database)
{
    Insegne& w = instance(database);
    w.show();
    w.raise();
    w.activateWindow();
}

Insegne::Insegne(db::Database* database, QWidget* parent) : QWidget(parent), m_db(database)
{
    setWindowFlag(Qt::Window);
    // Closing destroys the window and its grid, so a row still being edited has to be written in
    // closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Insegne"));
    setWindowTitle(QStringLiteral("Insegne o Gruppi"));
    resize(560, 420);
    auto* barra = new QToolBar(this);
    creaToolbar(barra);
    auto* titolo = new QLabel(QStringLiteral("Menu Insegne e Gruppi cliente"), this);
    titolo->setObjectName(QStringLiteral("Label1"));
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    m_griglia->setColumns({{QStringLiteral("Descrizione"), QStringLiteral("DESCR")},
                           {QStringLiteral("Capo gruppo"), QStringLiteral("CODCAPO"), {}, true}});
    // Rows are added and deleted only from the toolbar; the grid itself just edits existing ones.
    m_griglia->setAllowAddNew(false);
    m_griglia->setAllowDelete(false);
    m_griglia->setDataSource(&m_dati);
    m_posizione = new QLabel(this);
    m_posizione->setObjectName(QStringLiteral("Data1"));
    m_capogruppo = new QLineEdit(this);
    m_capogruppo->setObjectName(QStringLiteral("Capogruppo"));
    m_capogruppo->setReadOnly(true);
    auto* capo = new QHBoxLayout;
    auto* label2 = new QLabel(QStringLiteral("Cliente capo gruppo:"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    capo->addWidget(label2);
    capo->addWidget(m_capogruppo, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(barra);
    layout->addWidget(titolo);
    layout->addWidget(m_griglia, 1);
    layout->addWidget(m_posizione);
    layout->addLayout(capo);
    collegaGriglia();
    common::CentraForm(*this);
    // Opened before the first Data1_Reposition, which searches it, and kept for the life of the
    // window instead of being queried again at each move.
    m_capigruppo = ApriCapigruppo(db());
    m_dati.setRecordset(db().openRecordset(QStringLiteral("INSEGNE"), db::RecordsetType::Dynaset));
    // Connected after the recordset is set, so the call that follows is what fills the caption and
    // head client for the first row.
    connect(&m_dati, &db::DataSource::positionChanged, this, [this] { Data1_Reposition(); });
    Data1_Reposition();
}

db::Database& Insegne::db() { return m_db ? *m_db : common::DbPrincipale; }

void Insegne::creaToolbar(QWidget* barra)
{
    // The header only knows a QWidget; the cast is unchecked, so the caller must pass a QToolBar.
    auto* t = static_cast<QToolBar*>(barra);
    t->setObjectName(QStringLiteral("Toolbar1"));
    for (const auto& k : kTasti) {
        const QString chiave = QString::fromUtf8(k[0]);
        QAction* a = t->addAction(chiave);
        a->setObjectName(chiave);
        a->setToolTip(QString::fromUtf8(k[1]));
        connect(a, &QAction::triggered, this, [this, chiave] { Toolbar1_ButtonClick(chiave); });
    }
}

void Insegne::collegaGriglia()
{
    ui::GridHooks& h = m_griglia->hooks();
    h.beforeColUpdate = [this](ui::CellUpdate& cella) {
        // The converted text goes back into the cell before the check, so the name that is checked
        // is the name that gets written.
        const QString testo = common::SostituisciVirgolette(cella.newValue.toString());
        cella.newValue = testo;
        const QString no = ControllaNomeGruppo(db(), testo, cella.oldValue);
        if (!no.isEmpty()) {
            ui::prompter().msgBox(no, ui::vbOKOnly);
            // Cancelling refuses the new value once the reason has been shown.
            cella.cancel = true;
        }
    };
    h.afterUpdate = [this] {
        // After a saved edit the last group becomes current; with no rows there is nothing to move
        // to.
        if (m_dati.recordset().recordCount() > 0) m_dati.moveLast();
    };
}

void Insegne::Data1_Reposition()
{
    db::Recordset& rs = m_dati.recordset();
    // The open test comes first, so bof and eof are not asked of a closed recordset.
    const bool vuota = !rs.isOpen() || (rs.bof() && rs.eof());
    const int totale = vuota ? 0 : rs.recordCount();
    const int pos = m_dati.position();
    // DataSource counts from 0 and uses a negative number for no current row, while the caption
    // counts from 1: position 0 of 5 gives 1 and 5, position -1 gives 0.
    m_posizione->setText(PosizioneGruppo(pos < 0 ? 0 : pos + 1, totale));
    const QVariant codice = (vuota || pos < 0) ? QVariant() : rs.value(QStringLiteral("CODCAPO"));
    m_capogruppo->setText(MostraCapogruppo(m_capigruppo, codice));
}

void Insegne::Toolbar1_ButtonClick(const QString& chiave)
{
    if (chiave == u"Aggiungi") aggiungi();
    else if (chiave == u"Elimina") elimina();
    else if (chiave == u"Help") common::ApriGuida(QStringLiteral("tabelle_clienti.htm"));
    else if (chiave == u"Exit") close();
}

void Insegne::aggiungi()
{
    // The insert goes through the database and not through the grid's recordset, hence the refresh
    // below.
    const QString no = AggiungiGruppo(db());
    if (!no.isEmpty()) {
        ui::prompter().msgBox(no, ui::vbOKOnly);
        return;
    }
    m_griglia->refresh();  // the new group shows at the end; the current one stays
    Data1_Reposition();
}

void Insegne::elimina()
{
    db::Recordset& rs = m_dati.recordset();
    // Without a current row there is nothing to delete, and the button does nothing.
    if (!rs.isOpen() || (rs.bof() && rs.eof()) || m_dati.position() < 0) return;
    rs.deleteRecord();  // the clients keep the name in INSEGNA
    m_griglia->refresh();
    if (m_dati.recordset().recordCount() > 0) m_dati.moveFirst();
    // Called directly because deleting the last remaining group skips moveFirst, and the caption
    // and head client must still be cleared.
    Data1_Reposition();
}

void Insegne::closeEvent(QCloseEvent* event)
{
    // Writes the row being typed while the grid still exists; past this point the window is on its
    // way to deletion.
    if (m_griglia->isEditing() || m_griglia->onNewRow()) m_griglia->commitRow();
    QWidget::closeEvent(event);
}

}  // namespace ordivo::masterdata
