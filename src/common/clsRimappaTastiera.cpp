// Remaps keys on a whole window.
#include "common/clsRimappaTastiera.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ordivo::common {

// Filters key presses for the whole application, but acts only on those reaching the focused
// widget in the window given to Aggancia. virtualKeyOf turns the key into a code, and the first
// pair with that code sends its substitute character in place of the key.
clsRimappaTastiera::clsRimappaTastiera(QObject* parent) : QObject(parent) {}

clsRimappaTastiera::~clsRimappaTastiera()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void clsRimappaTastiera::Aggancia(QWidget* pFrm, const QString& pStrPremuti,
                                  const QString& pStrSostituiti)
{
    m_frm = pFrm;
    m_pairs = LeggiCoppieTasti(pStrPremuti, pStrSostituiti);
    // The window sees its keys before its controls do, as key preview did.
    qApp->installEventFilter(this);
}

// Gives -1 for keys outside the ranges handled here. Keypad digits start at 96, so keypad 7 gives
// 103, while 7 on the main row keeps its own code, 55.
int clsRimappaTastiera::virtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    if (keypad && (key == Qt::Key_Period || key == Qt::Key_Comma || key == Qt::Key_Delete))
        return 110;
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key;
    return -1;
}

bool clsRimappaTastiera::eventFilter(QObject* watched, QEvent* event)
{
    if (m_sending || event->type() != QEvent::KeyPress || !m_frm)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != m_frm->window() || !target->hasFocus())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int vk = virtualKeyOf(*key);
    for (const CoppiaTasto& pair : m_pairs) {
        if (pair.virtualKey != vk)
            continue;
        QKeyEvent replaced(QEvent::KeyPress, pair.substitute.unicode(), Qt::NoModifier,
                           QString(pair.substitute));
        // sendEvent passes through this same filter; without the flag, pairs swapping two letters
        // would replace each other endlessly.
        m_sending = true;
        QCoreApplication::sendEvent(target, &replaced);
        m_sending = false;
        return true;
    }
    return false;
}

}  // namespace ordivo::common
