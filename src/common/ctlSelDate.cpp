// The period picker: a list of named periods the user ticks and dates.
#include "common/ctlSelDate.h"

#include "common/CompletaData.h"

#include "platform/vb/Clock.h"
#include "platform/vb/Dates.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace ordivo::common {

namespace {

// Shows the periods as rows of a tree list and keeps m_periodi, one entry per row in the same
// order, as the data the getters and condition builders read. Changes go into m_periodi first, and
// refreshRow then redraws the row from it while m_filling mutes the item signals this causes. One
// line editor and one menu button serve all the rows and are moved to the row in use. User edits
// emit SelezioneModificata, while the setters stay silent. Rows count from 0 inside and periods
// from 1 outside, so Inizializza must have filled the list before a period is read.
const QColor kGrey(0xAA, 0xAA, 0xAA);

}  // namespace

ctlSelDate::ctlSelDate(QWidget* parent) : QWidget(parent)
{
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("LvwDate"));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(4);
    m_list->setHeaderLabels({QStringLiteral("Periodo"), QStringLiteral("Data Iniziale"),
                             QStringLiteral("Data Finale"), QString()});
    m_list->installEventFilter(this);
    setBackColor(QColor(0xFF, 0xFF, 0xC0));
    connect(m_list, &QTreeWidget::itemChanged, this, &ctlSelDate::onItemChanged);
    connect(m_list, &QTreeWidget::itemClicked, this, &ctlSelDate::onItemClicked);

    // The editor and the button are children of the viewport, so the rectangles of visualItemRect,
    // which are in viewport coordinates, place them directly.
    m_editor = new QLineEdit(m_list->viewport());
    m_editor->setObjectName(QStringLiteral("Txt"));
    m_editor->hide();
    m_editor->installEventFilter(this);

    m_button = new QPushButton(QStringLiteral(">"), m_list->viewport());
    m_button->setObjectName(QStringLiteral("PulsPer"));
    m_button->hide();
    buildMenu();
    connect(m_button, &QPushButton::clicked, this, [this] { m_menu->popup(QCursor::pos()); });
}

void ctlSelDate::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("MnDate"));
    const auto add = [this](QMenu* menu, const QString& name, const QString& caption,
                            std::function<DateRange(const Periodo&)> range) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        // The row is looked up when the entry is triggered, so one menu serves whichever row is
        // current then. The range function also receives that row's period, because the month
        // entries take their year from it.
        connect(a, &QAction::triggered, this, [this, range] {
            if (QTreeWidgetItem* item = m_list->currentItem())
                writeRange(range(m_periodi[m_list->indexOfTopLevelItem(item)]));
        });
    };
    const QDate now = vb::today();
    add(m_menu, "MnOggi", "Oggi", [](const Periodo&) {
        const QDate d = vb::today();
        return DateRange{d, d};
    });
    add(m_menu, "MnSetCorr", "Settimana Corrente",
        [](const Periodo&) { return PeriodoSettimana(vb::today(), 0); });
    add(m_menu, "MnMeseCorr", "Mese Corrente",
        [](const Periodo& p) { return PeriodoMeseRiga(p, vb::today().month(), vb::today()); });
    const QList<int> years = AnniMenu(now);
    // Index 3 is the current year, since AnniMenu starts three years back: in 2024 the list is
    // 2021, 2022, 2023, 2024, 2025.
    add(m_menu, "MnAnnoCorr", "Anno corrente", [y = years[3]](const Periodo&) {
        return PeriodoAnno(y);
    });
    m_menu->addSeparator();
    QMenu* months = m_menu->addMenu(QStringLiteral("Mesi"));
    months->setObjectName(QStringLiteral("MnMesiTot"));
    for (int m = 1; m <= 12; ++m) {
        // The first caption was fixed by hand; the others come from the month names.
        const QString caption = m == 1 ? QStringLiteral("Gennaio") : vb::MonthName(m);
        add(months, QStringLiteral("MnMese%1").arg(m - 1), caption,
            [m](const Periodo& p) { return PeriodoMeseRiga(p, m, vb::today()); });
    }
    QMenu* yearMenu = m_menu->addMenu(QStringLiteral("Anni"));
    yearMenu->setObjectName(QStringLiteral("MnAnniTot"));
    for (int i = 0; i < years.size(); ++i)
        add(yearMenu, QStringLiteral("MnAnno%1").arg(i), QString::number(years[i]),
            [y = years[i]](const Periodo&) { return PeriodoAnno(y); });
}

// Needs a current item, which the menu action has checked. Both ends are replaced together, the
// tick stays as it is, and row 0 is announced as period 1.
void ctlSelDate::writeRange(const DateRange& range)
{
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    m_periodi[row].inizio = TestoData(range.start);
    m_periodi[row].fine = TestoData(range.end);
    refreshRow(row);
    emit SelezioneModificata(row + 1);
}

QColor ctlSelDate::BackColor() const { return m_list->palette().color(QPalette::Base); }
void ctlSelDate::setBackColor(const QColor& color)
{
    QPalette p = m_list->palette();
    p.setColor(QPalette::Base, color);
    m_list->setPalette(p);
}
QColor ctlSelDate::ForeColor() const { return m_list->palette().color(QPalette::Text); }
void ctlSelDate::setForeColor(const QColor& color)
{
    QPalette p = m_list->palette();
    p.setColor(QPalette::Text, color);
    m_list->setPalette(p);
}
void ctlSelDate::Refresh() { m_list->viewport()->update(); }

// Replaces data and rows together, so that row numbers keep matching m_periodi. The flag is up
// while items are created because setting their flags already emits itemChanged.
void ctlSelDate::Inizializza(const QVariantList& pIntervalli)
{
    m_periodi = CreaPeriodi(pIntervalli);
    m_filling = true;
    m_list->clear();
    for (int row = 0; row < m_periodi.size(); ++row) {
        auto* item = new QTreeWidgetItem(m_list);
        // The editable flag is left out: dates are typed in m_editor, not in the tree's own cell
        // editor.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        m_filling = false;
        refreshRow(row);
        m_filling = true;
    }
    m_filling = false;
    m_editor->hide();
    m_button->hide();
    setColumnWidths();
}

// The one place where a period is copied to its row; call it after each change to m_periodi.
void ctlSelDate::refreshRow(int row)
{
    // The earlier value is restored at the end, not simply false, so a caller that had already
    // muted the signals keeps them muted.
    const bool wasFilling = m_filling;
    m_filling = true;
    const Periodo& p = m_periodi[row];
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    item->setText(0, p.nome);
    item->setText(1, p.inizio);
    item->setText(2, p.fine);
    item->setCheckState(0, p.selezionato ? Qt::Checked : Qt::Unchecked);
    for (int c = 0; c < 3; ++c) {
        QFont f = item->font(c);
        f.setBold(p.selezionato);
        item->setFont(c, f);
        item->setForeground(c, p.attivo ? QBrush(Qt::black) : QBrush(kGrey));
    }
    item->setDisabled(!p.attivo);
    m_filling = wasFilling;
}

// Sets 40 pixels aside, 20 of them for the button column, and splits the rest 40/30/30. A viewport
// of 340 leaves 300, giving 120, 90 and 90.
void ctlSelDate::setColumnWidths()
{
    const int rest = std::max(0, m_list->viewport()->width() - 40);
    m_list->setColumnWidth(0, rest * 40 / 100);
    m_list->setColumnWidth(1, rest * 30 / 100);
    m_list->setColumnWidth(2, rest * 30 / 100);
    m_list->setColumnWidth(3, 20);
}

void ctlSelDate::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (window()->isMinimized())
        return;
    m_list->setGeometry(rect());
    setColumnWidths();
}

// Turns a period number into a list index; numbers run from 1 to NumeroPeriodi(). The assertion is
// compiled out of release builds, so callers must keep to that range.
const Periodo& ctlSelDate::periodo(int IdPer) const
{
    Q_ASSERT(IdPer >= 1 && IdPer <= m_periodi.size());
    return m_periodi[IdPer - 1];
}

// Unlike the getters that go straight through periodo(), this one answers false for a number out
// of range.
bool ctlSelDate::Selezionata(int IdPer) const
{
    return IdPer >= 1 && IdPer <= m_periodi.size() && periodo(IdPer).selezionato;
}

// Changes the tick from code without a signal. Unticking hides the button, since it is offered
// only for a ticked row.
void ctlSelDate::setSelezionata(int IdPer, bool ticked)
{
    m_periodi[IdPer - 1].selezionato = ticked;
    refreshRow(IdPer - 1);
    if (!ticked)
        m_button->hide();
}

QString ctlSelDate::Descrizione_Periodo(int IdPer) const
{
    return common::Descrizione_Periodo(periodo(IdPer));
}

QDate ctlSelDate::DataIni(int IdPer) const
{
    return LeggiData(periodo(IdPer).inizio).value_or(QDate());
}

QDate ctlSelDate::DataFine(int IdPer) const
{
    return LeggiData(periodo(IdPer).fine).value_or(QDate());
}

// An invalid date or the zero date empties the cell, after which DataIni returns an invalid date.
void ctlSelDate::setDataIni(int IdPer, const QDate& date)
{
    m_periodi[IdPer - 1].inizio = TestoCellaData(date);
    refreshRow(IdPer - 1);
}

void ctlSelDate::setDataFine(int IdPer, const QDate& date)
{
    m_periodi[IdPer - 1].fine = TestoCellaData(date);
    refreshRow(IdPer - 1);
}

bool ctlSelDate::InteroAnno(int IdPer) const { return common::InteroAnno(periodo(IdPer)); }

QString ctlSelDate::QuerySqlPeriodo(int IdPer, const QString& Campo) const
{
    return common::QuerySqlPeriodo(periodo(IdPer), Campo);
}

QString ctlSelDate::QuerySqlPeriodoEx(int IdPer, const QString& CampoIni,
                                      const QString& CampoFine, int TipoInclusione) const
{
    return common::QuerySqlPeriodoEx(periodo(IdPer), CampoIni, CampoFine, TipoInclusione);
}

QString ctlSelDate::QueryCrystalPeriodo(int IdPer, const QString& Campo) const
{
    return common::QueryCrystalPeriodo(periodo(IdPer), Campo);
}

bool ctlSelDate::SelPeriodoOk(int IdPer) const { return common::SelPeriodoOk(periodo(IdPer)); }

bool ctlSelDate::PeriodoContenuto(int IdContenitore, int IdContenuto) const
{
    return common::PeriodoContenuto(periodo(IdContenitore), periodo(IdContenuto));
}

bool ctlSelDate::VoceAttiva(int IdPer) const { return periodo(IdPer).attivo; }

void ctlSelDate::setVoceAttiva(int IdPer, bool active)
{
    Periodo& p = m_periodi[IdPer - 1];
    p.attivo = active;
    // Switching a period off also drops its tick and both dates; switching it on again does not
    // bring them back.
    if (!active) {
        p.selezionato = false;
        p.inizio.clear();
        p.fine.clear();
        m_button->hide();
    }
    refreshRow(IdPer - 1);
}

// Handles a tick made in the box itself. Comparing with the stored tick filters out column 0
// changes that did not alter it.
void ctlSelDate::onItemChanged(QTreeWidgetItem* item, int column)
{
    if (m_filling || column != 0)
        return;
    const int row = m_list->indexOfTopLevelItem(item);
    Periodo& p = m_periodi[row];
    const bool ticked = item->checkState(0) == Qt::Checked;
    if (ticked == p.selezionato)
        return;
    if (!p.attivo) {
        // The tree has already changed the box, so redrawing from the stored period puts the old
        // state back.
        refreshRow(row);  // an inactive period cannot be ticked
        return;
    }
    p.selezionato = ticked;
    // Tells onItemClicked that the click that follows has already been dealt with.
    m_tickedByBox = true;
    refreshRow(row);
    m_list->setCurrentItem(item);
    placeButton(row);
    emit SelezioneModificata(row + 1);
}

// A click on the name toggles the tick, and a click on a date opens the editor.
void ctlSelDate::onItemClicked(QTreeWidgetItem* item, int column)
{
    const int row = m_list->indexOfTopLevelItem(item);
    // A click on the box arrives first as an item change and then as this click. Without the flag
    // the tick would be toggled a second time and undone; exchange clears it so that it covers one
    // click only.
    const bool byBox = std::exchange(m_tickedByBox, false);
    if (row < 0 || !m_periodi[row].attivo || byBox)
        return;
    if (column == 0) {
        m_editor->hide();
        m_periodi[row].selezionato = !m_periodi[row].selezionato;
        refreshRow(row);
        placeButton(row);
        emit SelezioneModificata(row + 1);
        return;
    }
    if (column == 1 || column == 2)
        openEditor(row, column);
    placeButton(row);
}

// Shows the button in column 3 of a ticked row and hides it for an unticked one, so it can be
// called after either change.
void ctlSelDate::placeButton(int row)
{
    if (!m_periodi[row].selezionato) {
        m_button->hide();
        return;
    }
    const QRect cell = m_list->visualItemRect(m_list->topLevelItem(row));
    m_button->setGeometry(m_list->header()->sectionPosition(3), cell.top(), 20, cell.height());
    m_button->show();
}

// Makes the row current because commitEditor finds its row through currentItem. Dates of an
// unticked period cannot be edited, so the editor is hidden instead.
void ctlSelDate::openEditor(int row, int column)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    m_list->setCurrentItem(item);
    if (!m_periodi[row].selezionato) {
        m_editor->hide();
        return;
    }
    const QRect cell = m_list->visualItemRect(item);
    m_editor->setGeometry(m_list->header()->sectionPosition(column), cell.top(),
                          m_list->columnWidth(column), cell.height());
    // The tag is the column plus one: "2" for the start date, "3" for the end date. commitEditor
    // reads it to know which text to store.
    m_editor->setProperty("tag", QString::number(column + 1));
    m_editor->setText(item->text(column));
    m_editor->selectAll();
    m_editor->show();
    m_editor->setFocus();
}

// moveOn is true for Enter and Tab, which lead from the start date to the end date and then back
// to the list; it is false when focus has gone elsewhere.
void ctlSelDate::commitEditor(bool moveOn)
{
    QTreeWidgetItem* item = m_list->currentItem();
    const QString tag = m_editor->property("tag").toString();
    if (!item || (tag != "2" && tag != "3")) {
        m_editor->hide();
        return;
    }
    const int row = m_list->indexOfTopLevelItem(item);
    const QString completed = CompletaData(m_editor->text());
    // Text that cannot be read as a date leaves the stored one in place; SelezioneModificata is
    // emitted in both cases.
    if (LeggiData(completed)) {
        (tag == "2" ? m_periodi[row].inizio : m_periodi[row].fine) = completed;
        refreshRow(row);
    }
    // Hiding the editor can make it lose focus and call this method again. With the tag empty,
    // that call only hides it, and the edit is not stored twice.
    m_editor->setProperty("tag", QString());
    emit SelezioneModificata(row + 1);
    if (moveOn && tag == "2") {
        openEditor(row, 2);
        return;
    }
    m_editor->hide();
    if (moveOn)
        m_list->setFocus();
}

bool ctlSelDate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Tab is caught here, before Qt uses it to move the focus to another widget.
        if (watched == m_editor && (enter || key == Qt::Key_Tab)) {
            commitEditor(true);
            return true;
        }
        // Enter on the list starts editing at the start date of the current row, if that row is
        // active, and is consumed either way.
        if (watched == m_list && enter) {
            if (QTreeWidgetItem* item = m_list->currentItem()) {
                const int row = m_list->indexOfTopLevelItem(item);
                if (m_periodi[row].attivo) {
                    openEditor(row, 1);
                    placeButton(row);
                }
            }
            return true;
        }
    }
    if (watched == m_editor && event->type() == QEvent::FocusOut && m_editor->isVisible())
        commitEditor(false);
    return QWidget::eventFilter(watched, event);
}

}  // namespace ordivo::common
