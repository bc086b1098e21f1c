#include "common/CodeWindowEditing.h"

#include "common/ComandiScheda.h"
#include "common/WidgetColour.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

namespace ordivo::common {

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
        if (rs.editMode() != db::EditMode::None)
            rs.cancelUpdate();
        prompter.msgBox(message(e), ui::vbInformation);
        return false;
    }
    return true;
}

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

}  // namespace ordivo::common
