/*
 * Runs a modal window in which a list of rows drives a detail frame, and switches it between
 * browsing and editing. A derived window calls createList, createFrame and then layOut, which
 * together fill m_parti, the set of widgets that the switch acts on. Apri opens the rows and
 * enters browsing; toolbar keys then pass through comando to pressCodeWindowKey, which picks the
 * step from the key and m_inModifica. That flag also stops mostraRiga from writing over typed
 * values, while m_nuovo tells saveRow whether to add a row or change the current one.
 */
#include "common/CodeWindowEditing.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/ProgramState.h"
#include "common/WidgetColour.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <utility>

namespace ordivo::common {

// The lowest byte is red and the third is blue: 0xC0FFFF gives red 255, green 255, blue 192, a
// pale yellow.
QColor coloreLegacy(std::int32_t colore)
{
    return QColor(colore & 0xFF, (colore >> 8) & 0xFF, (colore >> 16) & 0xFF);
}

void colourBoxes(const QList<QWidget*>& boxes, std::int32_t colore)
{
    const QColor colour = coloreLegacy(colore);
    for (QWidget* w : boxes) {
        setWidgetColour(w, QPalette::Base, colour);
        setWidgetColour(w, QPalette::Button, colour);
    }
}

// The frame and the list are enabled in opposition, so the current row cannot be changed from the
// list during an edit. The toolbar must hold "Aggiungi" and "Modifica", which showEditKeys uses
// unconditionally; a name in otherKeys without an action is just skipped.
void setCodeWindowEditing(const CodeWindowParts& parts, bool editing)
{
    colourBoxes(parts.boxes, editing ? kColoreModifica : kColoreConsultazione);
    parts.frame->setEnabled(editing);
    parts.list->setEnabled(!editing);
    showEditKeys(parts.toolbar, editing);
    for (const QString& key : parts.otherKeys)
        if (QAction* a = parts.toolbar->findChild<QAction*>(key))
            a->setVisible(!editing);
}

void warnAttention(ui::Prompter& prompter, const QString& message, QWidget* box)
{
    prompter.msgBox(QStringLiteral("Attenzione !!!\r\r") + message, ui::vbInformation);
    if (box && box->isVisible() && box->isEnabled())
        box->setFocus();
}

// The key stays the same when its caption changes, so "Aggiungi" arrives here for "Conferma" too,
// and editing decides its meaning. Exceptions end here because Qt does not support letting them
// escape from a slot into its event loop.
void pressCodeWindowKey(const QString& key, bool editing, const CodeWindowKeys& keys)
{
    try {
        if (key == u"Aggiungi")
            editing ? keys.confirm() : keys.add();
        else if (key == u"Modifica")
            editing ? keys.cancel() : keys.edit();
        else if (!editing)
            keys.other(key);
    } catch (const std::exception& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
}

// Only ordivo::Error is turned into a message and false; another exception type passes on to the
// caller, with no cancelUpdate done here.
bool saveCodeRow(db::Recordset& rs, bool isNew, const std::function<void(db::Recordset&)>& write,
                 const std::function<QString(const ordivo::Error&)>& message,
                 ui::Prompter& prompter)
{
    try {
        if (isNew)
            rs.addNew();
        else
            rs.edit();
        write(rs);
        rs.update();
    } catch (const ordivo::Error& e) {
        // A failure in addNew or edit can come before any edit has begun, so the mode is checked
        // before the pending row is dropped.
        if (rs.editMode() != db::EditMode::None)
            rs.cancelUpdate();
        prompter.msgBox(message(e), ui::vbInformation);
        return false;
    }
    return true;
}

// Returning true keeps the event from the box, so a replaced quote is not typed as well; FocusIn
// returns false, since the box must still handle it.
bool codeBoxEvent(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        return typeQuoteAsAccent(watched, *static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return false;
}

CodeWindow::CodeWindow(db::Database* database, QWidget* parent, const CodeWindowLook& look)
    : QDialog(parent), m_db(database), m_helpPage(look.helpPage)
{
    setObjectName(look.name);
    setWindowTitle(look.title);
    resize(look.size);
    m_toolbar = createKeyedToolbar(this, look.keys, look.isEnabled,
                                   [this](const QString& chiave) { comando(chiave); });
    m_heading = new QLabel(look.heading, this);
    m_parti.toolbar = m_toolbar;
    // The first two keys are left out by position because they stay visible during an edit with
    // other captions.
    for (const TastoScheda& tasto : look.keys.mid(2))
        m_parti.otherKeys << QString::fromLatin1(tasto.chiave);
}

ui::BoundGrid* CodeWindow::createList(QWidget* parent, const QString& name)
{
    m_griglia = new ui::BoundGrid(parent);
    m_griglia->setObjectName(name);
    m_griglia->setAllowUpdate(false);
    m_griglia->setAllowAddNew(false);
    m_griglia->setAllowDelete(false);
    m_griglia->setColumns(ui::lockedColumns({{"Codice", "COD"}, {"Descrizione", "DESCR"}}));
    // Moving in the list refreshes the boxes through the same guarded path as the other steps.
    m_griglia->hooks().rowColChange = [this](int, int) { mostraRiga(); };
    m_parti.list = m_griglia;
    return m_griglia;
}

void CodeWindow::createFrame(const QList<int>& maxLengths)
{
    m_frmDett = new QGroupBox(this);
    m_frmDett->setObjectName(QStringLiteral("FrmDett"));
    for (int i = 0; i < maxLengths.size(); ++i) {
        auto* box = new QLineEdit(m_frmDett);
        box->setObjectName(QStringLiteral("TxtFld_%1").arg(i));
        if (maxLengths[i] > 0)
            box->setMaxLength(maxLengths[i]);
        box->installEventFilter(this);
        m_txtFld << box;
    }
    m_parti.frame = m_frmDett;
}

// Call it after createFrame, because it places m_frmDett and collects the boxes in m_txtFld. The
// list given here may differ from m_parti.list, which createList sets to the grid.
void CodeWindow::layOut(QWidget* list, QLayout* options, const QList<QWidget*>& extraBoxes)
{
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_toolbar);
    layout->addWidget(m_heading);
    if (options)
        layout->addLayout(options);
    layout->addWidget(list, 1);
    layout->addWidget(m_frmDett);
    m_parti.boxes.clear();
    for (QLineEdit* box : m_txtFld)
        m_parti.boxes << box;
    m_parti.boxes << extraBoxes;
}

db::Database& CodeWindow::db() { return m_db ? *m_db : DbPrincipale; }

void CodeWindow::Apri()
{
    CentraForm(*this);
    try {
        m_dati.setRecordset(openList());
    } catch (const std::exception& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return;
    }
    m_griglia->setDataSource(&m_dati);
    db::Recordset& rs = m_dati.recordset();
    if (rs.recordCount() > 0) {
        rs.moveFirst();
        m_griglia->setBookmark(rs.bookmark());
    }
    // Browsing is set before the row is shown, since mostraRiga does nothing while m_inModifica is
    // true.
    ImpostaModifica(false);
    afterOpen();
    mostraRiga();
    exec();
}

// m_inModifica changes last, so setBoxesEditing still sees the previous state in it.
void CodeWindow::ImpostaModifica(bool modifica)
{
    setCodeWindowEditing(m_parti, modifica);
    setBoxesEditing(modifica);
    m_inModifica = modifica;
}

void CodeWindow::mostraRiga()
{
    if (m_inModifica || !m_dati.isOpen())
        return;
    showRow(m_dati.recordset());
}

bool CodeWindow::hasCurrentRow()
{
    db::Recordset& rs = m_dati.recordset();
    return m_dati.isOpen() && !rs.eof() && !rs.bof();
}

void CodeWindow::comando(const QString& chiave)
{
    pressCodeWindowKey(
        chiave, m_inModifica,
        {[this] { aggiungi(); }, [this] { conferma(); }, [this] { modifica(); },
         [this] { annulla(); }, [this](const QString& altro) {
             if (altro == u"Elimina")
                 elimina();
             else if (altro == u"Help")
                 ApriGuida(m_helpPage);
             else if (altro == u"Exit")
                 reject();
             else
                 otherKey(altro);
         }});
}

// The frame is enabled first, because a box inside a disabled frame cannot take the focus. The
// code box is enabled explicitly, since an earlier modifica may have left it off. At least one box
// must exist.
void CodeWindow::aggiungi()
{
    m_nuovo = true;
    ImpostaModifica(true);
    clearForNew();
    m_txtFld[0]->setEnabled(true);
    m_txtFld[0]->setFocus();
}

bool CodeWindow::saveRow(const std::function<void(db::Recordset&)>& write,
                         const std::function<QString(const ordivo::Error&)>& message)
{
    return saveCodeRow(m_dati.recordset(), m_nuovo, write, message, ui::prompter());
}

void CodeWindow::modifica()
{
    if (!hasCurrentRow())
        return;
    m_nuovo = false;
    ImpostaModifica(true);
    m_txtFld[0]->setEnabled(false);  // a row keeps its code
}

void CodeWindow::annulla()
{
    ImpostaModifica(false);
    mostraRiga();
}

// After the last row goes there may be no current row; the bookmark is then left alone, but
// mostraRiga still runs so that showRow can deal with the empty position.
void CodeWindow::elimina()
{
    db::Recordset& rs = m_dati.recordset();
    if (!m_dati.isOpen() || !deleteRow(rs))
        return;
    m_griglia->refresh();
    if (!rs.eof() && !rs.bof())
        m_griglia->setBookmark(rs.bookmark());
    mostraRiga();
}

bool CodeWindow::eventFilter(QObject* watched, QEvent* event)
{
    return codeBoxEvent(watched, event) || QDialog::eventFilter(watched, event);
}

// Closing during an edit cancels it first, while the rows are still open. The grid is then
// detached before its recordset is replaced by an empty one.
void CodeWindow::done(int result)
{
    if (m_inModifica)
        annulla();
    m_griglia->setDataSource(nullptr);
    m_dati.setRecordset(db::Recordset());
    QDialog::done(result);
}

}  // namespace ordivo::common
