// The week agenda: one note per day for the seven days of a week, Monday first.
#pragma once

#include "planning/WeekLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::planning {

class Week : public QDialog {
    Q_OBJECT
public:
    // Shows the week holding GG modally; after it closed, seven characters Monday first, "1"
    // for a day that holds a note. Empty when the week could not be read or saved.
    static QString Apri(const QDate& GG);

    // 0 the week, 1 the month of its Monday, anything else every day.
    void StampaAgenda(int tipo);

private:
    explicit Week(const QDate& GG);
    void done(int result) override;
    void buildControls();
    void CaricaSettimana();
    bool SalvaSettimana();
    void coloraGiorno(int i);

    QDate m_gg;
    QDate m_lunedi;
    QString m_risposta;
    bool m_salvataggioFallito = false;
    QLabel* m_lGiorno[7] = {};
    QPlainTextEdit* m_t[7] = {};
};

}  // namespace ordivo::planning
