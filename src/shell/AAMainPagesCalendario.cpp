// The month calendar of the agenda page.
#include "shell/AAMainPagesCalendario.h"

#include "common/ProgramState.h"
#include "planning/Week.h"
#include "planning/WeekLogic.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QMouseEvent>
#include <QTextCharFormat>

namespace ordivo::shell {

namespace {

// Extends Qt's month calendar with bold days for notes, a pointing hand over those days and a font
// size menu. The bold weight in a day's text format is the only record of a note:
// AggiornaGrassetti sets it from the archive, ApplicaSettimana from the week agenda's answer, and
// the mouse handler reads it back. Mouse moves arrive through an event filter on the calendar's
// inner grid, and giornoInPosizione turns their position into a date.
struct DimensioneCarattere {
    const char* caption;
    int punti;
};

// The position is the size index used by callers and by the menu: index 2 is 12 points. The
// constructor and MnDimCar_Click both count on five rows.
const DimensioneCarattere kDimensioni[] = {
    {"Carattere molto piccolo", 8}, {"Carattere piccolo", 10}, {"Carattere medio", 12},
    {"Carattere grande", 18},       {"Carattere molto grande", 24},
};

}  // namespace

AAMainPagesCalendario::AAMainPagesCalendario(QWidget* parent) : QCalendarWidget(parent)
{
    setObjectName(QStringLiteral("Calendario"));
    setFirstDayOfWeek(Qt::Monday);
    setGridVisible(true);
    // Without week numbers, column 0 of the grid is the first day of the week, as
    // giornoInPosizione assumes.
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_mnPuCalendario = new QMenu(this);
    m_mnPuCalendario->setObjectName(QStringLiteral("MnPuCalendario"));
    for (int i = 0; i < 5; ++i) {
        QAction* a = m_mnPuCalendario->addAction(QString::fromLatin1(kDimensioni[i].caption));
        a->setObjectName(QStringLiteral("MnDimCar%1").arg(i));
        a->setCheckable(true);
        a->setData(kDimensioni[i].punti);
        connect(a, &QAction::triggered, this, [this, i] { MnDimCar_Click(i); });
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_mnPuCalendario->popup(mapToGlobal(pos)); });
    // Qt emits activated for the Enter key as well as for a double click.
    connect(this, &QCalendarWidget::activated, this,
            [this](const QDate& d) { Calendario_DateDblClick(d); });
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] { AggiornaGrassetti(); });
    // This is the name Qt gives its inner grid. If it is not found, the hand cursor and the day
    // lookup do nothing and the rest still works.
    m_vista = findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
    if (m_vista) {
        // Without tracking, move events arrive only while a button is held down.
        m_vista->viewport()->setMouseTracking(true);
        m_vista->viewport()->installEventFilter(this);
    }
}

QDate AAMainPagesCalendario::giornoInPosizione(const QPoint& pos) const
{
    if (!m_vista)
        return {};
    const QModelIndex cella = m_vista->indexAt(pos);
    // The row of day names, when shown, is row 0 of the grid and pushes the days down by one.
    const int intestazione = horizontalHeaderFormat() == NoHorizontalHeader ? 0 : 1;
    if (!cella.isValid() || cella.row() < intestazione || cella.column() > 6)
        return {};
    // The grid starts with the week holding the first of the month, or the week before it
    // when the first falls on the first column, as the calendar lays its days out.
    const QDate primo(yearShown(), monthShown(), 1);
    // With Monday first, a month starting on Wednesday gives (3 - 1 + 7) % 7 = 2 days before the
    // first. Adding 7 keeps the result from going negative when the week starts later than the
    // month does.
    int scarto = (primo.dayOfWeek() - firstDayOfWeek() + 7) % 7;
    if (scarto == 0)
        scarto = 7;
    // In that month, row 3 and column 4 give -2 + 14 + 4 = 16 days after the first, Friday the
    // 17th.
    return primo.addDays(-scarto + (cella.row() - intestazione) * 7 + cella.column());
}

bool AAMainPagesCalendario::eventFilter(QObject* watched, QEvent* event)
{
    if (m_vista && watched == m_vista->viewport() && event->type() == QEvent::MouseMove)
        Calendario_MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
    // The event is passed on, not consumed, so the calendar's own mouse handling goes on working.
    return QCalendarWidget::eventFilter(watched, event);
}

void AAMainPagesCalendario::Calendario_MouseMove(const QPoint& pos)
{
    const QDate giorno = giornoInPosizione(pos);
    if (giorno.isValid() && dateTextFormat(giorno).fontWeight() == QFont::Bold)
        m_vista->viewport()->setCursor(Qt::PointingHandCursor);
    else
        m_vista->viewport()->unsetCursor();
}

void AAMainPagesCalendario::MnDimCar_Click(int indice)
{
    if (indice < 0 || indice >= 5)
        return;
    const QList<QAction*> voci = m_mnPuCalendario->actions();
    QFont f = font();
    f.setPointSize(voci[indice]->data().toInt());
    setFont(f);
    // All entries are set, the clicked one too: clicking the entry already ticked would otherwise
    // leave it unticked.
    for (int i = 0; i < voci.size(); ++i)
        voci[i]->setChecked(i == indice);
    m_indiceCarattere = indice;
}

void AAMainPagesCalendario::AggiornaGrassetti()
{
    // Six weeks are shown, starting up to a week before the first Monday of the month.
    const QDate primo(yearShown(), monthShown(), 1);
    const QDate inizio = planning::lunediDellaSettimana(primo).addDays(-7);
    // Seven weeks cover the six shown wherever the first falls. For a first on Wednesday the range
    // runs from 9 days before it to 39 after, and the grid ends on that same day.
    const int giorni = 49;
    // A null date clears the formats of all days. Without this, a day whose note was deleted would
    // stay bold.
    setDateTextFormat(QDate(), QTextCharFormat());
    try {
        const std::vector<bool> flags =
            planning::GiorniConNote(common::DbPrincipale, inizio, giorni);
        for (int i = 0; i < giorni; ++i)
            if (flags[size_t(i)])
                segnaGiorno(inizio.addDays(i), true);
    } catch (const std::exception&) {
        // Bold days are a hint only: without the archive the days stay plain.
    }
}

void AAMainPagesCalendario::segnaGiorno(const QDate& giorno, bool grassetto)
{
    // Starts from the day's present format so that only the weight changes.
    QTextCharFormat f = dateTextFormat(giorno);
    f.setFontWeight(grassetto ? QFont::Bold : QFont::Normal);
    setDateTextFormat(giorno, f);
}

void AAMainPagesCalendario::Calendario_DateDblClick(const QDate& giorno)
{
    ApplicaSettimana(giorno, planning::Week::Apri(giorno));
}

void AAMainPagesCalendario::ApplicaSettimana(const QDate& giorno, const QString& risposta)
{
    const QDate lunedi = planning::lunediDellaSettimana(giorno);
    // "1000000" makes Monday bold and the other six days normal. A shorter answer leaves the
    // remaining days as they were, and an empty one changes nothing.
    for (int i = 0; i < risposta.size() && i < 7; ++i)
        segnaGiorno(lunedi.addDays(i), risposta[i] == QLatin1Char('1'));
}

}  // namespace ordivo::shell
