/*
 * Checks how shared windows are loaded, listed by class name, unloaded and finally destroyed.
 * SharedInstance makes a window on first use, and closing it takes it off the list at once, while
 * the object lives on until deleteClosedWindows() delivers its deferred delete. The small window
 * classes record these two moments separately: close handlers add to g_closed, destructors count
 * in g_destroyed. The fixture clears both before each test and unloads what is left afterwards, so
 * a window told to refuse closing must be willing again by the end of its test.
 */
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WindowRegistry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace ordivo::ui::testwin {

// Names of windows as their close handlers ran, to check unload order.
QStringList g_closed;
// Counts FClienti and FScelta; the other two windows have no counting destructor.
int g_destroyed = 0;

class FClienti : public QWidget {
    Q_OBJECT
public:
    ~FClienti() override { ++g_destroyed; }
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent* e) override {
        // An ignored event makes close() return false, and a refused close leaves no name in
        // g_closed.
        if (refuse) {
            e->ignore();
            return;
        }
        g_closed << "FClienti";
        e->accept();
    }
};

class FFornitori : public QWidget {
    Q_OBJECT
protected:
    void closeEvent(QCloseEvent* e) override {
        g_closed << "FFornitori";
        e->accept();
    }
};

class AAMain : public QWidget {
    Q_OBJECT
protected:
    void closeEvent(QCloseEvent* e) override {
        g_closed << "AAMain";
        e->accept();
    }
};

// A modal window whose opener reads its own state after exec(), as openers do.
class FScelta : public QDialog {
    Q_OBJECT
public:
    explicit FScelta(int start = 0) : m_choice(start) {}
    ~FScelta() override { ++g_destroyed; }

    int Apri(bool keepLoaded) {
        // The timer fires once exec() below runs its event loop, and so plays the user's answer.
        // Both hide() and accept() end that loop, but hiding must leave the window loaded.
        QTimer::singleShot(0, this, [this, keepLoaded] {
            m_choice = 42;
            if (keepLoaded)
                hide();
            else
                accept();
        });
        exec();
        // Reads a member after the window may have been unloaded, so the object must not be
        // destroyed before exec() returns.
        return m_choice;
    }
    int m_choice;
};

}  // namespace ordivo::ui::testwin

namespace ordivo::ui {
namespace {

using namespace testwin;

void deleteClosedWindows() {
    // The tests do not return to an event loop between steps, so deferred deletes wait until they
    // are sent from here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class WindowRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_closed.clear();
        g_destroyed = 0;
    }
    void TearDown() override {
        // Unloading comes first, as it is what posts the deletes; a window that still refuses to
        // close would show up in the check below.
        unloadAll();
        deleteClosedWindows();
        EXPECT_TRUE(loadedWindows().isEmpty());
    }
};

TEST_F(WindowRegistryTest, SharedInstanceIsMadeOnFirstUseAndKeptWhileLoaded) {
    EXPECT_FALSE(SharedInstance<FClienti>::loaded());
    FClienti& first = SharedInstance<FClienti>::get();
    EXPECT_TRUE(isLoaded("FClienti"));
    EXPECT_FALSE(isLoaded("fclienti"));  // names compare case-sensitively
    first.show();
    first.hide();  // hiding keeps it loaded
    EXPECT_EQ(&SharedInstance<FClienti>::get(), &first);
    EXPECT_EQ(loadedWindowNames(), QStringList{"FClienti"});
}

// The rows cover both ways of closing, each for a window that was shown and one that never was.
struct UnloadCase {
    const char* id;
    bool shown;
    bool byCloseBox;  // the user's close() rather than the program's unload
};

void PrintTo(const UnloadCase& c, std::ostream* os) {
    *os << c.id;
}

const UnloadCase kUnloads[] = {
    {"unload_shown", true, false},
    {"unload_never_shown", false, false},
    {"close_box", true, true},
    {"close_never_shown", false, true},
};

class WindowUnloadTest : public WindowRegistryTest,
                         public ::testing::WithParamInterface<UnloadCase> {};

TEST_P(WindowUnloadTest, UnloadedAtOnceDestroyedLaterNextUseMakesANewOne) {
    FClienti* old = &SharedInstance<FClienti>::get();
    if (GetParam().shown)
        old->show();
    if (GetParam().byCloseBox)
        EXPECT_TRUE(old->close());
    else
        EXPECT_TRUE(SharedInstance<FClienti>::unload());
    EXPECT_EQ(g_closed, QStringList{"FClienti"});  // its close handler ran
    EXPECT_FALSE(SharedInstance<FClienti>::loaded());
    EXPECT_FALSE(isLoaded("FClienti"));
    EXPECT_EQ(g_destroyed, 0);  // still there for the code that closed it

    // Made while the old window still exists, so the two addresses must differ; after its
    // destruction the memory could be reused and the comparison would prove nothing.
    FClienti* fresh = &SharedInstance<FClienti>::get();
    EXPECT_NE(fresh, old);
    deleteClosedWindows();
    EXPECT_EQ(g_destroyed, 1);
    // The late destruction of the old window must not unregister the one that took its place.
    EXPECT_EQ(&SharedInstance<FClienti>::get(), fresh);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowUnloadTest, ::testing::ValuesIn(kUnloads),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(WindowRegistryTest, RefusedCloseKeepsTheWindowLoaded) {
    FClienti& window = SharedInstance<FClienti>::get();
    window.refuse = true;
    EXPECT_FALSE(SharedInstance<FClienti>::unload());
    EXPECT_TRUE(SharedInstance<FClienti>::loaded());
    EXPECT_EQ(&SharedInstance<FClienti>::get(), &window);
    // Lets TearDown() unload the window.
    window.refuse = false;
}

TEST_F(WindowRegistryTest, ModalOpenerReadsItsStateAfterExecThenWindowGoes) {
    // The argument reaches the constructor, as this call makes the window.
    FScelta& dialog = SharedInstance<FScelta>::get(7);
    EXPECT_EQ(dialog.m_choice, 7);
    EXPECT_EQ(dialog.Apri(false), 42);
    EXPECT_FALSE(SharedInstance<FScelta>::loaded());
    EXPECT_EQ(g_destroyed, 0);
    deleteClosedWindows();
    EXPECT_EQ(g_destroyed, 1);
    // 0 is the constructor's default; 7 or 42 would mean that the old window had been handed out
    // again.
    EXPECT_EQ(SharedInstance<FScelta>::get().m_choice, 0);  // made afresh
}

TEST_F(WindowRegistryTest, ModalWindowThatHidesStaysLoaded) {
    FScelta& dialog = SharedInstance<FScelta>::get();
    EXPECT_EQ(dialog.Apri(true), 42);
    // Would destroy the dialog if hiding it had posted a delete.
    deleteClosedWindows();
    EXPECT_TRUE(SharedInstance<FScelta>::loaded());
    EXPECT_EQ(&SharedInstance<FScelta>::get(), &dialog);
    EXPECT_EQ(g_destroyed, 0);
}

TEST_F(WindowRegistryTest, RejectedDialogIsUnloaded) {
    FScelta& dialog = SharedInstance<FScelta>::get();
    dialog.show();
    dialog.reject();
    EXPECT_FALSE(SharedInstance<FScelta>::loaded());
}

TEST_F(WindowRegistryTest, UnloadAllGoesNewestFirstAndKeepsTheNamedOnes) {
    SharedInstance<AAMain>::get();
    SharedInstance<FFornitori>::get();
    SharedInstance<FClienti>::get();
    EXPECT_EQ(loadedWindowNames(), (QStringList{"AAMain", "FFornitori", "FClienti"}));
    unloadAll({"AAMain"});
    // The reverse of the loading order, without the window named as an exception.
    EXPECT_EQ(g_closed, (QStringList{"FClienti", "FFornitori"}));
    EXPECT_EQ(loadedWindowNames(), QStringList{"AAMain"});
}

TEST_F(WindowRegistryTest, ReloadedWindowCountsAsLoadedLast) {
    SharedInstance<FClienti>::get();
    SharedInstance<FFornitori>::get();
    SharedInstance<FClienti>::unload();
    SharedInstance<FClienti>::get();
    EXPECT_EQ(loadedWindowNames(), (QStringList{"FFornitori", "FClienti"}));
    // Drops the entry left by the single unload above, so that the list holds just what
    // unloadAll() closes.
    g_closed.clear();
    unloadAll();
    EXPECT_EQ(g_closed, (QStringList{"FClienti", "FFornitori"}));
}

TEST_F(WindowRegistryTest, WindowRefusingUnloadAllStaysAndOthersGo) {
    SharedInstance<FFornitori>::get();
    // Loaded last and so asked first: its refusal must not stop the unloading of the older window.
    SharedInstance<FClienti>::get().refuse = true;
    unloadAll();
    EXPECT_EQ(loadedWindowNames(), QStringList{"FClienti"});
    SharedInstance<FClienti>::get().refuse = false;
}

}  // namespace
}  // namespace ordivo::ui

#include "WindowRegistry_test.moc"
