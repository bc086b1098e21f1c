// The agenda page's month calendar: days holding a note of the day agenda are bold, a double
// click opens the week agenda, the right button offers the font sizes.
#pragma once

#include "platform/ui/Forward.h"

#include <QCalendarWidget>

namespace ordivo::shell {

class AAMainPagesCalendario : public QCalendarWidget {
    Q_OBJECT
public:
    explicit AAMainPagesCalendario(QWidget* parent = nullptr);

    QMenu* MnPuCalendario() const { return m_mnPuCalendario; }
    // 0 "Carattere molto piccolo" .. 4 "Carattere molto grande"; other indexes do nothing.
    void MnDimCar_Click(int indice);
    int IndiceCarattere() const { return m_indiceCarattere; }
    // Reads the bold days of the month shown again.
    void AggiornaGrassetti();
    // The week agenda's answer for the week holding giorno, Monday first.
    void ApplicaSettimana(const QDate& giorno, const QString& risposta);

    // The day drawn in the cell under pos of the calendar's day grid; invalid outside days.
    QDate giornoInPosizione(const QPoint& pos) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Calendario_MouseMove(const QPoint& pos);
    void Calendario_DateDblClick(const QDate& giorno);
    void segnaGiorno(const QDate& giorno, bool grassetto);

    QMenu* m_mnPuCalendario = nullptr;
    QAbstractItemView* m_vista = nullptr;  // the calendar's own day grid
    int m_indiceCarattere = 2;
};

}  // namespace ordivo::shell
