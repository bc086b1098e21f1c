#include "planning/CaselleAttivita.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace ordivo::planning {

RegolaCasella::RegolaCasella(QLineEdit* box, Regola lasciando, bool seleziona)
    : QObject(box), m_lasciando(std::move(lasciando)), m_seleziona(seleziona)
{
}

void RegolaCasella::applica(QLineEdit* box, Regola lasciando, bool selezionaEntrando)
{
    box->installEventFilter(new RegolaCasella(box, std::move(lasciando), selezionaEntrando));
}

bool RegolaCasella::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = static_cast<QLineEdit*>(watched);
    if (event->type() == QEvent::FocusIn && m_seleziona)
        // After the click that gave the focus, which would place the cursor instead.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    else if (event->type() == QEvent::FocusOut && m_lasciando)
        m_lasciando(*box);
    return false;
}

RegolaCasella::Regola testoDa(std::function<QString(const QString&)> regola)
{
    return [regola = std::move(regola)](QLineEdit& box) { box.setText(regola(box.text())); };
}

void riempiPicker(QComboBox* c, db::Database& db, const Interrogazione& q, const char* codice,
                  const char* testo)
{
    c->clear();
    db::Recordset rs = db.openRecordset(q.sql, db::RecordsetType::Snapshot, q.parametri);
    for (; !rs.eof(); rs.moveNext())
        c->addItem(rs.value(QLatin1String(testo)).toString(),
                   rs.value(QLatin1String(codice)).toString());
    c->setCurrentIndex(-1);
}

}  // namespace ordivo::planning
