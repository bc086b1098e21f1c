// The main window's working area offscreen: the notepad's text, the dashboard as shown, the
// move frame and the calendar's bold days and font sizes.
#include "shell/AAMainPages.h"

#include "shell/AAMainDashboardLogic.h"
#include "shell/AAMainPagesCalendario.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "common/ProgramState.h"
#include "masterdata/clients/FClienti.h"
#include "masterdata/firms/insforn.h"
#include "reports/FpreviewReport.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace ordivo;
using namespace ordivo::shell;

namespace {

// The fixed "now" behind "today" in the titles, the week shown and the date proposed for a move.
// Its week runs from Monday 9 to Sunday 15 March.
const QDateTime kNow(QDate(2026, 3, 12), QTime(9, 0));  // a Thursday

// Shows the working area on an archive of its own. Tests fill tables through m_db, drive the
// widgets by object name or by signal, and read back either the grid or the table.
class PagesTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        // First the base fixture, which provides m_db; then the globals the pages work with; the
        // pages last. TearDown goes the opposite way, so the widgets are gone before their
        // database is.
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        // Clears a login left by an earlier test in the same process, since the state is global.
        common::Login = {};
        m_pages = std::make_unique<AAMainPages>();
        m_pages->resize(1000, 600);
        // Must really be shown: isVisible() on a child is false while its window is hidden.
        m_pages->show();
    }
    void TearDown() override
    {
        m_pages.reset();
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }

    QString storedNote()
    {
        db::Recordset rs = m_db.openRecordset("SELECT NOTE FROM AGENZIA");
        // Gives Null a text of its own, as toString() would turn both Null and an empty note into
        // "".
        return rs.value(0).isNull() ? QString("<null>") : rs.value(0).toString();
    }
    void setNote(const QVariant& note)
    {
        m_db.execute("UPDATE AGENZIA SET NOTE = ?", db::ExecuteMode::FailOnError, {note});
    }
    // Looked up by object name, so renaming a widget makes these lookups return null.
    QPlainTextEdit* noteBox() { return m_pages->findChild<QPlainTextEdit*>("TxtBloccoNote"); }
    QTableView* grid() { return m_pages->findChild<QTableView*>("DbgStat"); }
    QString title() { return m_pages->findChild<QLabel*>("LTitolo")->text(); }
    QFrame* moveFrame() { return m_pages->findChild<QFrame*>("FrameSpostaDate"); }
    QCalendarWidget* calendar() { return m_pages->Calendario(); }

    // Adds a client activity. The date is written month first, as the # literals expect:
    // "03/12/2026" is 12 March. stato goes into the SQL as it stands, so a text value brings its
    // own quotes ("'S'") and the default is the keyword Null.
    void activity(const char* client, const char* when, const char* stato = "Null")
    {
        m_db.execute(QString("INSERT INTO NOTECLI (TIPOATT, CODCLI, AGENTE, TIPO, DATA, STATO) "
                             "VALUES ('C', '%1', 'A1', '000', #%2#, %3)")
                         .arg(client, when, stato),
                     db::ExecuteMode::FailOnError);
    }
    void seedClients()
    {
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, LOC) VALUES ('C1', 'Rossi', 'Roma')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, LOC) VALUES ('C2', 'Bianchi', 'Bari')");
    }

    // Declared before m_pages, so the clock is pinned before the pages exist and released after
    // they are destroyed.
    vb::PinnedClock m_clock{kNow};
    std::unique_ptr<AAMainPages> m_pages;
};

TEST_F(PagesTest, LongNotepadTextIsStoredWhole)
{
    setNote("old");
    m_pages->Attivo();
    EXPECT_TRUE(m_pages->BloccoNoteVisibile());
    EXPECT_EQ(noteBox()->toPlainText(), "old");
    QString text;
    // About 119,000 characters, enough to show a length limit on the way to the archive. The
    // accents test the encoding, and the apostrophes would break a statement that had the text
    // pasted in.
    for (int i = 0; i < 4000; ++i)
        text += QString("riga %1 con àccenti e 'apici'\n").arg(i);
    noteBox()->setPlainText(text);
    m_pages->Disattivo();
    EXPECT_FALSE(m_pages->BloccoNoteVisibile());
    EXPECT_EQ(storedNote().size(), text.size());
    EXPECT_EQ(storedNote(), text);
    // Empties the box so that the text found after the next Attivo can only come from the archive.
    noteBox()->clear();
    m_pages->Attivo();
    EXPECT_EQ(noteBox()->toPlainText(), text);
}

TEST_F(PagesTest, NotepadNeverShownWritesNothing)
{
    setNote("as stored");
    // The box is empty at this point. Saving it without a prior Attivo would wipe the stored note.
    m_pages->Disattivo();
    EXPECT_FALSE(m_pages->BloccoNoteVisibile());
    EXPECT_EQ(storedNote(), "as stored");
}

TEST_F(PagesTest, EmptiedNotepadStoresEmptyNotNull)
{
    setNote("something");
    m_pages->Attivo();
    noteBox()->clear();
    m_pages->Disattivo();
    // "" and not "<null>": a note the user emptied is stored as an empty text.
    EXPECT_EQ(storedNote(), "");
}

TEST_F(PagesTest, NullNoteKeepsTheTextShownAndSavesIt)
{
    setNote(QVariant());
    m_pages->Attivo();
    noteBox()->setPlainText("kept");
    // There is no Disattivo before this call, so "kept" exists only in the box. Loading Null as an
    // empty text would lose it.
    m_pages->Attivo();  // shown again on a note still Null
    EXPECT_EQ(noteBox()->toPlainText(), "kept");
    m_pages->Disattivo();
    EXPECT_EQ(storedNote(), "kept");
}

TEST_F(PagesTest, ListKindAndStepsRebuildTheList)
{
    seedClients();
    activity("C1", "03/12/2026 10:00:00");
    // One activity for today and one for the day before, so each list has a single row and the
    // client's name shows which day was read.
    activity("C2", "03/11/2026 10:00:00");
    m_pages->ImpostaTipoElenco(kAttNo);
    EXPECT_EQ(title(), QString::fromUtf8("Attività da svolgere oggi: giovedì 12-mar-2026"));
    EXPECT_EQ(grid()->model()->rowCount(), 1);
    // Command 0 goes back one day, from the 12th to the 11th. The title then changes from the
    // spelled-out day to a plain date.
    m_pages->ComandoNavigazione(0);
    EXPECT_EQ(title(), QString::fromUtf8("Attività da svolgere il 11/03/2026"));
    EXPECT_EQ(grid()->model()->index(0, 3).data().toString(), "Bianchi");
    m_pages->ImpostaTipoElenco(kScadenze);  // the step back is kept
    EXPECT_EQ(title(), "Scadenze da saldare il 11/03/2026");
    // No payment was inserted, so the due-date list is empty while its title still carries the day
    // reached.
    EXPECT_EQ(grid()->model()->rowCount(), 0);
}

// The time of an activity shows whole ("10:00", never "1…") in the day's list and the longer
// ones, measured with the font its cells are drawn in.
TEST_F(PagesTest, TheTimeColumnShowsAWholeTime)
{
    seedClients();
    activity("C1", "03/12/2026 10:00:00");
    m_pages->ImpostaTipoElenco(kAttNo);
    auto* modo = m_pages->findChild<QComboBox*>("CmbPlanning");
    ASSERT_NE(modo, nullptr);
    for (const int m : {int(Giornaliero), int(Settimanale)}) {
        SCOPED_TRACE(m);
        modo->setCurrentIndex(m);
        // Called explicitly because setting a combo box to the index it already has emits no
        // signal.
        m_pages->Caricadati();
        QTableView* g = grid();
        QAbstractItemModel* model = g->model();
        // Found by its header, so the test does not depend on the column's position in either
        // list.
        int ora = -1;
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == u"Ora") ora = c;
        ASSERT_GE(ora, 0);
        ASSERT_EQ(model->rowCount(), 1);
        const QModelIndex cella = model->index(0, ora);
        EXPECT_EQ(cella.data().toString(), "10:00");
        // A cell may bring its own font; the grid's font applies only when the model gives none.
        // Measuring with the wrong one could hide a cut-off time.
        const QVariant proprio = cella.data(Qt::FontRole);
        const QFontMetrics metrica(proprio.isValid() ? proprio.value<QFont>() : g->font());
        // The space Qt's common style leaves beside an item's text: the focus margin plus one
        // pixel, on both sides.
        const int margine =
            2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
        EXPECT_FALSE(g->isColumnHidden(ora));
        EXPECT_GE(g->columnWidth(ora), metrica.horizontalAdvance(QStringLiteral("10:00")) + margine);
        // sizeHintForColumn is public in QAbstractItemView but protected in QTableView, so it is
        // called through the base class.
        const QAbstractItemView* vista = g;  // the view's own measure of what the cell needs
        EXPECT_GE(g->columnWidth(ora), vista->sizeHintForColumn(ora));
    }
}

// Every rebuild refreshes the program-wide VAT number of the agency.
TEST_F(PagesTest, RebuildRefreshesTheAgencyVatNumber)
{
    m_db.execute("UPDATE AGENZIA SET PIVA = '01234567890'");
    m_pages->Caricadati();
    EXPECT_EQ(common::PIvaAgenzia, "01234567890");
    // The second value shows that the number is read at each rebuild and not kept from the first.
    m_db.execute("UPDATE AGENZIA SET PIVA = '09876543210'");
    m_pages->Caricadati();
    EXPECT_EQ(common::PIvaAgenzia, "09876543210");
}

TEST_F(PagesTest, UnreadableListKeepsItsRowsAndSaysSo)
{
    seedClients();
    activity("C1", "03/12/2026 10:00:00");
    m_pages->Caricadati();
    ASSERT_EQ(grid()->model()->rowCount(), 1);
    // Makes the next read fail. The rebuild must then change the title but leave the row already
    // listed, as an emptied grid would look like a day without activities.
    common::DbPrincipale.close();
    m_pages->Caricadati();
    EXPECT_EQ(title(), "Problemi durante l'accesso ai dati!!!");
    EXPECT_EQ(grid()->model()->rowCount(), 1);
}

// A kind of list, with or without a selected row, and whether the move frame should open on it.
struct FrameCase {
    const char* id;
    const char* tipo;
    bool select;
    bool shown;
};

const FrameCase kFrames[] = {
    {"to_do_with_selection", kAttNo, true, true},
    {"to_do_nothing_selected", kAttNo, false, false},
    {"done_list", kAttOk, true, false},
    {"due_dates", kScadenze, true, false},
};

class MoveFrameTest : public PagesTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(MoveFrameTest, OpensOnlyOnActivitiesToDo)
{
    const FrameCase& c = GetParam();
    seedClients();
    activity("C1", "03/12/2026 10:00:00");
    // The state 'S' puts this activity among the done ones. With the other activity and the
    // payment, each of the three lists holds exactly one row, so the row count holds for every
    // case.
    activity("C2", "03/12/2026 11:00:00", "'S'");
    m_db.execute("INSERT INTO PAGAM (CODCLI, SCADENZA, IMPORTO_VAL, PAGATO_VAL) "
                 "VALUES ('C1', #03/12/2026#, 10, 0)");
    m_pages->ImpostaTipoElenco(QString::fromLatin1(c.tipo));
    ASSERT_EQ(grid()->model()->rowCount(), 1);
    grid()->setCurrentIndex(grid()->model()->index(0, 3));
    // Clears the selection but keeps the current cell, which shows that the frame depends on the
    // selected rows and not on the current one.
    if (!c.select)
        grid()->selectionModel()->clearSelection();
    // The signal is emitted directly, so no real right click has to hit a row.
    emit grid()->customContextMenuRequested(QPoint(5, 5));
    const QFrame* frame = moveFrame();  // made the first time it opens
    EXPECT_EQ(frame && frame->isVisible(), c.shown);
    if (c.shown) {
        // The frame proposes the day of the pinned clock.
        EXPECT_EQ(m_pages->findChild<QDateEdit*>("DTPicker")->date(), kNow.date());
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, MoveFrameTest, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.id); });

// A double click on a client's activity shows that client's card; on a firm's, nothing yet.
TEST_F(PagesTest, DoubleClickShowsTheClientOfTheRow)
{
    // Sends configuration files that follow the XDG rules to the test's folder, not to the user's
    // home.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + "/config"));
    seedClients();
    activity("C1", "03/12/2026 10:30:00");
    m_pages->ImpostaTipoElenco(kAttNo);
    ASSERT_EQ(grid()->model()->rowCount(), 1);
    grid()->setCurrentIndex(grid()->model()->index(0, 1));
    emit grid()->doubleClicked(grid()->currentIndex());
    ASSERT_TRUE(masterdata::FClienti::caricata());
    masterdata::FClienti& card = masterdata::FClienti::instance();
    EXPECT_TRUE(card.isVisible());
    EXPECT_EQ(card.TxtRagSoc()->text(), "Rossi");
    card.close();
    // Lets the events left by close() run before the card is expected to be unloaded.
    QApplication::processEvents();
    EXPECT_FALSE(masterdata::FClienti::caricata());
}

// A firm's activity shows the firm card on that firm.
TEST_F(PagesTest, DoubleClickOnAFirmActivityShowsTheFirm)
{
    m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Alfa')");
    // The activity belongs to the second firm, so a card that merely opened on the first one would
    // fail the check.
    m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F2', 'Beta')");
    // With TIPOATT 'D' the CODCLI column holds a firm's code instead of a client's.
    m_db.execute("INSERT INTO NOTECLI (TIPOATT, CODCLI, AGENTE, TIPO, DATA) "
                 "VALUES ('D', 'F2', 'A1', '000', #03/12/2026 10:30:00#)",
                 db::ExecuteMode::FailOnError);
    // Switches the list to firms' activities; it is set before the list is built.
    m_pages->findChild<QRadioButton*>("Option1_1")->click();
    m_pages->ImpostaTipoElenco(kAttNo);
    ASSERT_EQ(grid()->model()->rowCount(), 1);
    grid()->setCurrentIndex(grid()->model()->index(0, 1));
    emit grid()->doubleClicked(grid()->currentIndex());
    masterdata::insforn& card = masterdata::insforn::instance();
    EXPECT_TRUE(card.isVisible());
    EXPECT_EQ(card.findChild<QLineEdit*>("COD")->text(), "F2");
    card.close();
    QApplication::processEvents();
}

TEST_F(PagesTest, SelectedActivitiesMoveKeepingTheirTimes)
{
    seedClients();
    // Monday, Tuesday and Friday of the pinned week, each at a different time, so the weekly list
    // shows all three.
    activity("C1", "03/09/2026 10:30:00");
    activity("C2", "03/10/2026 15:00:00");
    activity("C1", "03/13/2026 09:00:00");
    m_pages->findChild<QComboBox*>("CmbPlanning")->setCurrentIndex(Settimanale);
    m_pages->ImpostaTipoElenco(kAttNo);
    ASSERT_EQ(grid()->model()->rowCount(), 3);
    grid()->selectAll();
    grid()->setCurrentIndex(grid()->model()->index(0, 3));
    // Repeated because setCurrentIndex replaces the selection; without it, just the row made
    // current might be moved.
    grid()->selectAll();
    emit grid()->customContextMenuRequested(QPoint(5, 5));
    m_pages->findChild<QDateEdit*>("DTPicker")->setDate(QDate(2026, 3, 11));
    m_pages->findChild<QPushButton*>("btSpostaDate")->click();
    EXPECT_TRUE(moveFrame()->isVisible());  // it stays open
    QStringList shown;
    for (int r = 0; r < grid()->model()->rowCount(); ++r)
        shown << grid()->model()->index(r, 1).data().toString() + " " +
                     grid()->model()->index(r, 2).data().toString();
    // All on the 11th and ordered by time: 09:00 came from the 13th, 10:30 from the 9th and 15:00
    // from the 10th. The move changes the day and leaves the time alone.
    EXPECT_EQ(shown, QStringList({"11-03-2026 09:00", "11-03-2026 10:30", "11-03-2026 15:00"}));
}

// As a user does it: the notepad opened, a line typed after the stored text, the panel closed.
TEST_F(PagesTest, TypedNotepadLinesAreStored)
{
    setNote("prima");
    m_pages->Attivo();
    QPlainTextEdit* box = noteBox();
    ASSERT_NE(box, nullptr);
    // Ctrl+End puts the cursor after the stored text, as a freshly filled box has it at the start
    // and the new line would go before "prima".
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "seconda riga");
    m_pages->Disattivo();
    EXPECT_FALSE(m_pages->BloccoNoteVisibile());
    EXPECT_EQ(storedNote(), "prima\nseconda riga");
}

// The move frame as a user drives it: the day typed into its date field, Tab to "Esegui",
// Space.
TEST_F(PagesTest, ActivityMovesToTheTypedDay)
{
    // Keyboard focus needs an active window: without this, setFocus would not take effect and
    // focusWidget() would not report the picker.
    QApplication::setActiveWindow(m_pages.get());
    seedClients();
    activity("C1", "03/12/2026 10:30:00");
    m_pages->ImpostaTipoElenco(kAttNo);
    ASSERT_EQ(grid()->model()->rowCount(), 1);
    grid()->setCurrentIndex(grid()->model()->index(0, 3));
    emit grid()->customContextMenuRequested(QPoint(5, 5));
    auto* picker = m_pages->findChild<QDateEdit*>("DTPicker");
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(moveFrame()->isVisible());
    picker->setFocus();
    picker->setSelectedSection(QDateTimeEdit::DaySection);  // where a click in the day puts it
    QTest::keyClicks(picker, "16");
    EXPECT_EQ(picker->date().toString(Qt::ISODate), "2026-03-16");
    // Tab walks the field's sections first, then leaves it for the next control.
    for (int i = 0; i < 4 && QApplication::focusWidget() == picker; ++i)
        QTest::keyClick(picker, Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), "btSpostaDate");
    // A button reacts to Space on release; keyClick sends both the press and the release.
    QTest::keyClick(focused, Qt::Key_Space);
    db::Recordset rs = m_db.openRecordset("SELECT DATA FROM NOTECLI");
    // The typed day replaces the 12th and the original 10:30 stays.
    EXPECT_EQ(rs.value(0).toDateTime().toString("yyyy-MM-dd hh:mm"), "2026-03-16 10:30");
}

TEST_F(PagesTest, CalendarFontSizeChecksOneEntry)
{
    // Index 4 is the last of the five entries and sets 24 points.
    m_pages->ImpostaDimCarattere(4);
    EXPECT_EQ(calendar()->font().pointSize(), 24);
    EXPECT_EQ(m_pages->IndiceCarattereCalendario(), 4);
    QList<bool> checks;
    for (QAction* a : m_pages->MnPuCalendario()->actions())
        checks << a->isChecked();
    EXPECT_EQ(checks, QList<bool>({false, false, false, false, true}));
    // An index outside the menu is ignored, so both the size and the checked entry stay those of
    // index 4.
    m_pages->ImpostaDimCarattere(9);  // no such entry
    EXPECT_EQ(m_pages->IndiceCarattereCalendario(), 4);
}

TEST_F(PagesTest, WeekAgendaNoteMakesItsDayBold)
{
    m_db.execute("INSERT INTO AGENDA (GIORNO, TESTO) VALUES (#03/03/2026#, 'stored')");
    // The page is set explicitly, so the days checked below are on it whatever month the calendar
    // opened with.
    calendar()->setCurrentPage(2026, 3);
    m_pages->MostraAgenda(true);
    EXPECT_TRUE(m_pages->AgendaVisibile());
    auto weight = [this](int day) {
        return calendar()->dateTextFormat(QDate(2026, 3, day)).fontWeight();
    };
    EXPECT_EQ(weight(3), QFont::Bold);
    EXPECT_NE(weight(15), QFont::Bold);
    // Queued before the signal is emitted: the week window is modal and blocks the emit below
    // until it is closed, so its own event loop has to run this.
    QTimer::singleShot(0, [] {
        QWidget* week = QApplication::activeModalWidget();
        // An ASSERT in a lambda leaves just the lambda, not the test.
        ASSERT_NE(week, nullptr);
        week->findChild<QPlainTextEdit*>("T6")->setPlainText("Sunday");
        week->findChild<QPlainTextEdit*>("T1")->clear();
        week->findChild<QPushButton*>("Chiudi")->click();
    });
    // Stands for a double click or Enter on the day; it returns after the week window has closed,
    // with its notes stored.
    emit calendar()->activated(QDate(2026, 3, 15));  // a Sunday: the week of Monday 9
    EXPECT_EQ(weight(15), QFont::Bold);
    EXPECT_EQ(weight(3), QFont::Bold);  // another week, untouched
    calendar()->setCurrentPage(2026, 4);
    calendar()->setCurrentPage(2026, 3);
    EXPECT_EQ(weight(15), QFont::Bold);  // read back from the archive
}

// Every cell of the day grid maps to the day it draws, for a month starting mid-week and one
// starting on a Monday (which the calendar pushes to the second row).
TEST_F(PagesTest, CalendarCellsMapToTheirDaysAndBoldDaysChangeThePointer)
{
    m_db.execute("INSERT INTO AGENDA (GIORNO, TESTO) VALUES (#06/10/2026#, 'x')");
    m_pages->MostraAgenda(true);
    auto* cal = static_cast<AAMainPagesCalendario*>(calendar());
    // The object name Qt itself gives to the view inside QCalendarWidget. It is an internal
    // detail, hence the null check that follows.
    auto* view = cal->findChild<QAbstractItemView*>("qt_calendar_calendarview");
    ASSERT_NE(view, nullptr);
    for (int month : {3, 6}) {
        cal->setCurrentPage(2026, month);
        QDate previous;
        // Row 0 holds the weekday names, so the days start at row 1.
        for (int row = 1; row < view->model()->rowCount(); ++row)
            for (int col = 0; col < view->model()->columnCount(); ++col) {
                const QModelIndex cell = view->model()->index(row, col);
                const QDate day = cal->giornoInPosizione(view->visualRect(cell).center());
                ASSERT_TRUE(day.isValid()) << row << "," << col;
                EXPECT_EQ(QString::number(day.day()), cell.data().toString());
                if (previous.isValid()) {
                    // The number drawn does not tell the month, so a 30 could belong to the month
                    // before. Requiring each cell to be one day after the previous one also covers
                    // the days of the neighbouring months.
                    EXPECT_EQ(previous.daysTo(day), 1);
                }
                previous = day;
            }
    }
    // Looks for the cell through giornoInPosizione, which the loop above has just checked, and
    // sends one mouse move to its centre.
    auto moveTo = [&](const QDate& day) {
        for (int row = 1; row < view->model()->rowCount(); ++row)
            for (int col = 0; col < 7; ++col) {
                const QPoint p = view->visualRect(view->model()->index(row, col)).center();
                if (cal->giornoInPosizione(p) != day)
                    continue;
                // No button is pressed, so it is a plain hover. It goes to the viewport, which is
                // the widget that receives mouse events in an item view and whose cursor is
                // checked.
                QMouseEvent move(QEvent::MouseMove, p, view->viewport()->mapToGlobal(p),
                                 Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(view->viewport(), &move);
                return;
            }
    };
    // The 10th has a note and gets the hand; the 11th has none, and moving there must bring the
    // arrow back.
    moveTo(QDate(2026, 6, 10));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    moveTo(QDate(2026, 6, 11));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PagesTest, DueDatePrintFillsConfigAndShowsItsReport)
{
    seedClients();
    m_db.execute("INSERT INTO PAGAM (CODCLI, NUMFAT, SCADENZA, IMPORTO_VAL, PAGATO_VAL) "
                 "VALUES ('C2', '7', #03/12/2026#, 250, 50)");
    // The report must lie in the program folder. QFile::copy does not overwrite, so the assertion
    // also fails if a file is already there.
    ASSERT_TRUE(QFile::copy(ORDIVO_SOURCE_DIR "/resources/reports/StaMainScad.rpt",
                            settings::PathProgramma + "StaMainScad.rpt"));
    m_pages->ImpostaTipoElenco(kScadenze);
    QString report, heading;
    // Starts as true, so finding it false proves that the callback ran while the pages were
    // disabled.
    bool mainEnabled = true;
    // Command 2 does not return while the preview is open, so the callback is queued first. It
    // copies the report's state out and then presses the button that ends the preview.
    QTimer::singleShot(0, [&] {
        auto& preview = reports::FpreviewReport::instance();
        report = reports::FpreviewReport::state().PercorsoReport;
        heading = reports::FpreviewReport::state().TitoloReport;
        mainEnabled = m_pages->isEnabled();
        preview.findChild<QPushButton*>("Puls")->click();
    });
    m_pages->ComandoNavigazione(2);
    EXPECT_TRUE(report.endsWith("StaMainScad.rpt")) << report.toStdString();
    EXPECT_EQ(heading, title());
    EXPECT_FALSE(mainEnabled);  // the main window waits for the preview
    EXPECT_TRUE(m_pages->isEnabled());
    db::Database scratch = db::Database::open(scratchFile());
    db::Recordset rs = scratch.openRecordset("SELECT TESTO1, TESTO2, NUM1 FROM CONFIG");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toString(), "Bianchi");
    EXPECT_EQ(rs.value(1).toString(), "7");
    // The amount still due: 250 invoiced less 50 paid.
    EXPECT_DOUBLE_EQ(rs.value(2).toDouble(), 200);
    rs.moveNext();
    // Exactly one row: the print table holds this payment and nothing else.
    EXPECT_TRUE(rs.eof());
}

// Printing an empty list says so instead of doing nothing.
TEST_F(PagesTest, PrintingAnEmptyListSaysSo)
{
    // Scripts the box for code that is not handed a prompter as a parameter, unlike
    // ControllaPathDB.
    test::ScopedScriptedPrompter boxes;
    m_pages->ImpostaTipoElenco(kScadenze);
    ASSERT_EQ(grid()->model()->rowCount(), 0);
    boxes.expectMsgBox(ui::vbOK, "Nessun dato da stampare");
    m_pages->ComandoNavigazione(2);
    // The command must stop at the message, before a preview window is created.
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("FpreviewReport")));
}

}  // namespace
