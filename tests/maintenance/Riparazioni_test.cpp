// The history, counter and flag repair windows offscreen, opened through their openers: the
// date typed into the cleanup, the rebuild's progress line and its button, the counter
// window's message.
#include "maintenance/ConvOff.h"
#include "maintenance/PulisciInattivo.h"
#include "maintenance/PulsTor.h"
#include "maintenance/RicStorcli.h"
#include "maintenance/SistemaId_key.h"

#include "UpkeepRows.h"
#include "WhenShown.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/ui/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace ordivo::maintenance {
namespace {

using test::count;
using test::seed;

// The search goes down through all descendants and matches both object name and class, so a widget
// with the right name but another type counts as missing.
template <class T>
T* figlio(QWidget& w, const char* name)
{
    T* child = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Client C1, firm F1 and product P1 exist before each test, so a history row that names them is
// not an orphan and only its date decides whether the cleanup keeps it.
class RiparazioniWindowTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // The openers take no database argument: the archive has to be in the program-wide handle
        // before any window opens.
        common::DbPrincipale = m_db;
        seed(m_db, "CLIENTI", {{"CODICE", "C1"}});
        seed(m_db, "FORNIT", {{"COD", "F1"}});
        seed(m_db, "PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}});
    }
    void TearDown() override
    {
        // Windows go first and their pending events are delivered while the archive is still
        // there; only then is the shared handle emptied, so the next test does not start with this
        // one's archive.
        ui::unloadAll();
        QCoreApplication::processEvents();
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    int n(const char* sql) { return count(m_db, QString::fromLatin1(sql)); }
};

// Letters in the date box: the message, the focus back, nothing deleted. Then a date typed
// over them runs the cleanup, whose message counts both tables, and the window unloads.
TEST_F(RiparazioniWindowTest, CleanupChecksTheTypedDateThenRuns)
{
    // The two rows differ only by date. With the limit 01/01/2020 the row of 31/12/2019 goes and
    // the one dated on the limit itself stays, hence "Eliminate 1 righe" and one row left at the
    // end.
    seed(m_db, "STORCLI", {{"CODCLI", "C1"}, {"DITTA", "F1"}, {"CODPRO", "P1"},
                           {"DATA", QDate(2019, 12, 31)}});
    seed(m_db, "STORCLI", {{"CODCLI", "C1"}, {"DITTA", "F1"}, {"CODPRO", "P1"},
                           {"DATA", QDate(2020, 1, 1)}});
    // No client C9 is seeded, so this term is an orphan and gives the 1 on the second line of the
    // message.
    seed(m_db, "CLIDITT", {{"CODCLI", "C9"}, {"CODDIT", "F1"}});
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Data non valida"));
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Operazione terminata. Eliminate 1 righe\r"
                                                "Condizioni cliente-ditta eliminate: 1"));
    bool visto = false;
    // Set up before Apri, because the callback has to run while Apri is still at work: visto is
    // checked as soon as Apri returns, and without it a window that never appeared would skip
    // every check inside unnoticed.
    test::whenShown<PulsTor>([&](PulsTor& w) {
        // QApplication::focusWidget() gives a widget only while its window is active, so the focus
        // check further down depends on this call.
        QApplication::setActiveWindow(&w);
        QLineEdit* data = figlio<QLineEdit>(w, "Text1");
        EXPECT_EQ(data->text(), QStringLiteral("01/01/2000"));
        EXPECT_FALSE(figlio<QWidget>(w, "PB1")->isVisible());
        data->setFocus();
        // Selecting first makes the keys replace the text; otherwise "abc" would be added to the
        // date already shown.
        data->selectAll();
        QTest::keyClicks(data, QStringLiteral("abc"));
        figlio<QAction>(w, "Esegui")->trigger();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(n("SELECT COUNT(*) FROM STORCLI"), 2);
        EXPECT_EQ(QApplication::focusWidget(), data);
        data->selectAll();
        QTest::keyClicks(data, QStringLiteral("01/01/2020"));
        figlio<QAction>(w, "Esegui")->trigger();
        // The line still names the last table worked on, which shows that the client-firm terms
        // are handled after the history.
        EXPECT_EQ(figlio<QLabel>(w, "Tabella")->text(),
                  QStringLiteral("Tabella in lavorazione: CLIDITT"));
        visto = true;
    });
    PulsTor::Apri();
    EXPECT_TRUE(visto);
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("PulsTor")));
    EXPECT_EQ(n("SELECT COUNT(*) FROM STORCLI"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM CLIDITT"), 0);
}

// After a run the progress line stays and "Esegui" is disabled; "Chiudi" unloads.
TEST_F(RiparazioniWindowTest, RebuildShowsItsLineAndDisablesItsButton)
{
    // One header and one order row with an empty history: the single combination is missing, so
    // the line must read 1 of 1 with 1 added.
    seed(m_db, "VENDITE", {{"ID_KEY", 1}, {"CODCLI", "C1"}, {"DITTA", "F1"}, {"DEST", 0}});
    seed(m_db, "DETT_ORD", {{"ID_KEY", 1}, {"RIGA", 1}, {"CODCLI", "C1"}, {"DITTA", "F1"},
                            {"CODPRO", "P1"}});
    test::ScopedScriptedPrompter boxes;
    test::whenShown<RicStorcli>([&](RicStorcli& w) {
        QPushButton* esegui = figlio<QPushButton>(w, "btEsegui");
        esegui->click();
        EXPECT_FALSE(esegui->isEnabled());
        EXPECT_EQ(figlio<QLabel>(w, "Label1")->text(),
                  QStringLiteral("Elaborato record 1 di 1. Aggiunti:1"));
        figlio<QPushButton>(w, "btEsci")->click();
    });
    RicStorcli::Apri();
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("RicStorcli")));
    EXPECT_EQ(n("SELECT COUNT(*) FROM STORCLI"), 1);
}

// Neither box ticked: only the message, and the window unloads.
TEST_F(RiparazioniWindowTest, CounterWindowWithNothingTickedOnlyTells)
{
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Operazione terminata"));
    test::whenShown<SistemaId_key>([&](SistemaId_key& w) {
        // Both boxes are checked to start unticked, otherwise the click below would test a run
        // that has something to do.
        EXPECT_FALSE(figlio<QCheckBox>(w, "Check1")->isChecked());
        EXPECT_FALSE(figlio<QCheckBox>(w, "Check2")->isChecked());
        figlio<QPushButton>(w, "btEsegui")->click();
    });
    SistemaId_key::Apri();
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("SistemaId_key")));
}

TEST_F(RiparazioniWindowTest, FlagWindowRepairsAndTells)
{
    // The field is named with a Null value instead of being left out, so a column default cannot
    // fill it and the repair has a row to work on.
    seed(m_db, "CLIENTI", {{"CODICE", "N"}, {"INATTIVO", QVariant()}});
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Operazione completata"));
    test::whenShown<PulisciInattivo>(
        [&](PulisciInattivo& w) { figlio<QPushButton>(w, "btEsegui")->click(); });
    PulisciInattivo::Apri();
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("PulisciInattivo")));
    // The count covers the whole table, so the client seeded by SetUp must not be left with a Null
    // flag either.
    EXPECT_EQ(n("SELECT COUNT(*) FROM CLIENTI WHERE INATTIVO IS NULL"), 0);
}

// The conversion starts by itself once shown and the window unloads at its end.
TEST_F(RiparazioniWindowTest, ConversionRunsWhenShownAndUnloads)
{
    // Only the header says "Offerta"; the order row is seeded without LIB3, so the final count of
    // 1 can come only from the conversion copying the kind across.
    seed(m_db, "VENDITE", {{"ID_KEY", 1}, {"CODCLI", "C1"}, {"NUMORD", "1"},
                           {"DATA", QDate(2025, 1, 1)}, {"TIPODEP", "Offerta"}});
    seed(m_db, "DETT_ORD", {{"ID_KEY", 1}, {"CODCLI", "C1"}, {"NUMORD", "1"},
                            {"DATA", QDate(2025, 1, 1)}});
    // There is nothing to click here, so no callback is set up; the events processed next give the
    // window its turn to run and close.
    EXPECT_TRUE(ConvOff::Apri());
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("ConvOff")));
    EXPECT_EQ(n("SELECT COUNT(*) FROM DETT_ORD WHERE LIB3 = 'Offerta'"), 1);
}

}  // namespace
}  // namespace ordivo::maintenance
