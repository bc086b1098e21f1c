// Keeps apostrophes and double quotes out of a text box.
#include "common/clsControlloInsTxt.h"

#include "common/InputGuardsLogic.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace ordivo::common {

// Turns apostrophes and double quotes into the acute accent in the box given to InizializzaTxt,
// first as each is typed and again on the whole text when focus leaves. The box must not be null,
// and a second call moves the filter to the new box.
clsControlloInsTxt::clsControlloInsTxt(QObject* parent) : QObject(parent) {}

void clsControlloInsTxt::InizializzaTxt(QLineEdit* pTxt)
{
    if (m_txt)
        m_txt->removeEventFilter(this);
    m_txt = pTxt;
    m_txt->installEventFilter(this);
}

bool clsControlloInsTxt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_txt)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() == 1 && EVirgoletta(typed[0])) {
            m_txt->insert(QString(kAccentoAcuto));
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Pasted text reaches the box without key presses.
        const QString cleaned = SostituisciVirgolette(m_txt->text());
        // setText resets the cursor and undo history, so unchanged text is left alone.
        if (cleaned != m_txt->text())
            m_txt->setText(cleaned);
    }
    return false;
}

}  // namespace ordivo::common
