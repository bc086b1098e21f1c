// Changing a window's flags hides it and may let the window manager place it afresh: its place
// is kept and it is shown again.
#include "tools/vozivur/ImpostaPrimoPiano.h"

#include <QWidget>

namespace ordivo::vozivur {

void ImpostaPrimoPiano(QWidget* finestra, bool primoPiano)
{
    if (finestra->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == primoPiano)
        return;
    const bool visibile = finestra->isVisible();
    const QPoint posto = finestra->pos();
    finestra->setWindowFlag(Qt::WindowStaysOnTopHint, primoPiano);
    if (visibile) {
        finestra->move(posto);
        finestra->show();
    }
}

}  // namespace ordivo::vozivur
