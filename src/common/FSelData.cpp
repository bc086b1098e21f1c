// The calendar window of the date-interval control.
#include "common/FSelData.h"

#include "platform/vb/Clock.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace ordivo::common {

FSelData::FSelData(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Selezione Data"));
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("MonthView1"));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar, 0, Qt::AlignCenter);
    // Keyboard moves do not choose: only a click does.
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate d) { m_chosen = d; });
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    m_calendar->installEventFilter(this);
    const auto views = m_calendar->findChildren<QWidget*>();
    for (QWidget* w : views)
        w->installEventFilter(this);
}

QDate FSelData::DataScelta()
{
    m_chosen = vb::today();
    m_calendar->setSelectedDate(m_chosen);
    exec();
    return m_chosen;
}

bool FSelData::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ordivo::common
