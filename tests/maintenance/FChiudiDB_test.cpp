// The archive-closing window offscreen: refused while another connection holds the archive,
// every other window unloaded, and the archive open again after a cancel.
#include "maintenance/FChiudiDB.h"

#include "WhenShown.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/ui/WindowRegistry.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace ordivo::maintenance {
namespace {

// Finds the button by object name, so index 0 looks for "Puls0". An index the window has no button
// for gives a null pointer, and the click on it would crash the test. The click runs directly
// connected slots before it returns, which lets a test check the outcome on its next line.
void press(FChiudiDB& window, int index)
{
    window.findChild<QPushButton*>(QStringLiteral("Puls%1").arg(index))->click();
}

class FChiudiDBTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // ChiudiArchivi takes no archive of its own, so the program's global handle has to point
        // at the test's archive before the window opens.
        common::DbPrincipale = m_db;
    }
    void TearDown() override
    {
        // The global outlives the fixture; left as it was, it would carry this test's connection
        // into the next one.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
};

TEST_F(FChiudiDBTest, SingleUserClosesAtOnce)
{
    auto* other = new QDialog;
    ui::registerWindow(other, QStringLiteral("FClienti"));
    // Has to be arranged before ChiudiArchivi is called, because that call returns its answer
    // after the window has been dealt with.
    test::whenShown<FChiudiDB>([](FChiudiDB& w) { press(w, 0); });
    EXPECT_TRUE(FChiudiDB::ChiudiArchivi());
    EXPECT_FALSE(common::DbPrincipale.isOpen());
    EXPECT_FALSE(db::Database::isInUse(mainPath()));
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("FClienti")));
}

enum class Cancel { Button, Escape };

struct HeldCase {
    const char* id;
    Cancel cancel;
};

const HeldCase kHeld[] = {{"annulla", Cancel::Button}, {"escape", Cancel::Escape}};

class HeldTest : public FChiudiDBTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldTest, HeldElsewhereRefusesUntilCancelledThenReopens)
{
    // Stays in scope to the end of the test, so both attempts and the reopening meet a second
    // connection.
    db::Database workstation2 = db::Database::open(mainPath());
    auto* other = new QDialog;
    ui::registerWindow(other, QStringLiteral("FClienti"));
    test::ScopedScriptedPrompter boxes;
    // One box for each of the two attempts below.
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Impossibile chiudere gli archivi !"))
        .expectMsgBox(ui::vbOK, QStringLiteral("Impossibile chiudere gli archivi !"));
    const Cancel cancel = GetParam().cancel;
    test::whenShown<FChiudiDB>([&](FChiudiDB& w) {
        press(w, 0);
        EXPECT_TRUE(w.isVisible());  // stays open for another try
        EXPECT_FALSE(common::DbPrincipale.isOpen());
        EXPECT_FALSE(ui::isLoaded(QStringLiteral("FClienti")));  // unloaded all the same
        press(w, 0);  // tried again, still held
        if (cancel == Cancel::Button) {
            press(w, 1);
        } else {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&w, &escape);
        }
    });
    EXPECT_FALSE(FChiudiDB::ChiudiArchivi());
    ASSERT_TRUE(common::DbPrincipale.isOpen());
    // A real write asks more of the reopened archive than isOpen does, and the second connection
    // is still there while it runs.
    common::DbPrincipale.execute(QStringLiteral("UPDATE AGENZIA SET RAG = 'ancora aperto'"),
                                 db::ExecuteMode::FailOnError);
}

INSTANTIATE_TEST_SUITE_P(Cancel, HeldTest, ::testing::ValuesIn(kHeld),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(FChiudiDBTest, CancelFirstKeepsTheSameConnection)
{
    // A copy shares its connection with the original. Had the window closed and reopened the
    // archive, the global would be open on a new connection while this copy reported closed.
    db::Database shared = common::DbPrincipale;
    test::whenShown<FChiudiDB>([](FChiudiDB& w) { press(w, 1); });
    EXPECT_FALSE(FChiudiDB::ChiudiArchivi());
    EXPECT_TRUE(shared.isOpen());  // never closed, so never replaced
}

}  // namespace
}  // namespace ordivo::maintenance
