// The calendar window of the date-interval control: one month calendar, no cancel.
#pragma once

#include "platform/ui/Forward.h"

#include <QDate>
#include <QDialog>

namespace ordivo::common {

class FSelData : public QDialog {
    Q_OBJECT

public:
    explicit FSelData(QWidget* parent = nullptr);

    // Starts from today, waits for the user and returns the day last clicked (today if none).
    QDate DataScelta();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCalendarWidget* m_calendar = nullptr;
    QDate m_chosen;
};

}  // namespace ordivo::common
