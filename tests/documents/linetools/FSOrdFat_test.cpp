// The print options dialog offscreen: stored ticks, the boxes each document shows, the answer.
#include "documents/linetools/FSOrdFat.h"

#include "support/QStringPrinter.h"

#include "platform/settings/UserStore.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace ordivo::documents {
namespace {

// Each test runs the real dialog through ask() and then compares three things: the returned sum of
// ticks, the decimals passed back through nDec, and the layout left in the user's settings.
class FSOrdFatTest : public ::testing::Test {
protected:
    // The layout is kept in the current user's settings and survives the dialog, so it is removed
    // to stop one test from feeding the next.
    void SetUp() override { store().remove(kSezioneLayoutStampa, kChiaveLayoutStampa); }
    static settings::UserStore store() { return settings::UserStore::forCurrentUser(); }
    QString stored() const { return store().value(kSezioneLayoutStampa, kChiaveLayoutStampa); }
    QCheckBox* box(int i) { return m_dialog.findChild<QCheckBox*>(QString("ChkOpz_%1").arg(i)); }
    QPushButton* button(int i) { return m_dialog.findChild<QPushButton*>(QString("Puls_%1").arg(i)); }
    QLineEdit* decimals() { return m_dialog.findChild<QLineEdit*>("TxtNDec"); }

    // Runs the dialog; `inside` looks and acts while it shows, then presses the button (0 Ok,
    // 1 Annulla, -1 the close box).
    std::int16_t ask(const QString& doc, bool sizes, std::int16_t& nDec,
                     const std::function<void()>& inside = {}, int press = 0)
    {
        // Queued first because RichiestaStampa blocks until the dialog closes. That also keeps
        // `inside`, captured by reference, alive while the timer runs.
        QTimer::singleShot(0, &m_dialog, [&, press] {
            if (inside) inside();
            if (press < 0) m_dialog.close();
            else button(press)->click();
        });
        return m_dialog.RichiestaStampa(doc, -1, -1, sizes, nDec);
    }

    FSOrdFat m_dialog;
};

TEST_F(FSOrdFatTest, NothingStoredTicksTheFirstBoxAndTheSizesBoxFollowsTheWindow)
{
    // With sizes, box 3 is ticked as well as box 0: 1 + 8 = 9.
    struct Case { const char* doc; bool sizes; std::int16_t expected; const char* title; const char* first; };
    const Case cases[] = {
        {"O", false, 1, "Stampa Ordine", "Stampa l'ordine con tutti i dettagli."},
        {"O", true, 9, "Stampa Ordine", "Stampa l'ordine con tutti i dettagli."},
        {"P", false, 1, "Stampa Offerta", "Stampa l'offerta con tutti i dettagli."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.doc) + (c.sizes ? " sizes" : ""));
        // Needed on every pass, since confirming the previous one stored its ticks.
        store().remove(kSezioneLayoutStampa, kChiaveLayoutStampa);
        std::int16_t nDec = 3;
        const std::int16_t result = ask(c.doc, c.sizes, nDec, [&] {
            EXPECT_EQ(m_dialog.windowTitle(), c.title);
            EXPECT_EQ(box(0)->text(), QString::fromUtf8(c.first));
            EXPECT_EQ(box(3)->isVisible(), c.sizes);
            EXPECT_EQ(decimals()->text(), "3");
        });
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(nDec, 3);
    }
}

TEST_F(FSOrdFatTest, EveryBoxGives1023AndCancelGivesMinusOneYetKeepsTheTicks)
{
    std::int16_t nDec = 2;
    // All ten bits set: 1 + 2 + 4 and so on up to 512 make 1023.
    EXPECT_EQ(ask("O", true, nDec, [&] { for (int i = 0; i < 10; ++i) box(i)->setChecked(true); }), 1023);
    EXPECT_EQ(stored(), "1111111111");

    // Starts from the ten ones stored above. Box 3 is cleared by the dialog and box 9 by the test,
    // so the cancel returns -1 but stores zeros at positions 3 and 9.
    const std::int16_t cancelled = ask("P", false, nDec, [&] {
        EXPECT_TRUE(box(9)->isChecked());
        EXPECT_FALSE(box(3)->isChecked());  // no sizes: unticked whatever was stored
        box(9)->setChecked(false);
    }, 1);
    EXPECT_EQ(cancelled, -1);
    EXPECT_EQ(stored(), "1110111110");  // box 3 follows the window, not the layout

    // The close box behaves like the cancel button: -1 is returned, and the cleared box 2 is
    // stored on top of the earlier changes.
    EXPECT_EQ(ask("O", false, nDec, [&] { box(2)->setChecked(false); }, -1), -1);
    EXPECT_EQ(stored(), "1100111110");
}

TEST_F(FSOrdFatTest, AnInvoiceShowsItsFourBoxesReadsTheLayoutAndStoresNothing)
{
    // Seven characters with ones at 1, 2 and 6; the missing three read as unticked.
    store().save(kSezioneLayoutStampa, kChiaveLayoutStampa, "0110001");
    // Starts at a value that differs from the 2 expected back, so the check proves that the dialog
    // wrote it.
    std::int16_t nDec = -1;
    const std::int16_t result = ask("F", false, nDec, [&] {
        EXPECT_EQ(m_dialog.windowTitle(), "Stampa Fattura");
        for (int i = 0; i < 10; ++i) EXPECT_EQ(box(i)->isVisible(), i == 1 || i == 6 || i == 8 || i == 9) << i;
        EXPECT_FALSE(decimals()->isVisible());
        box(8)->setChecked(true);
    });
    EXPECT_EQ(result, 2 + 4 + 64 + 256);  // the hidden box 2 counts as stored
    EXPECT_EQ(nDec, 2);                   // the hidden box's initial text
    // Box 8 was ticked and confirmed, yet the layout keeps its seven characters: an invoice reads
    // it without rewriting it.
    EXPECT_EQ(stored(), "0110001");
}

TEST_F(FSOrdFatTest, DecimalsThatAreNoNumberBecomeTwo)
{
    struct Case { const char* typed; std::int16_t expected; };
    // 99999 is a number but exceeds 32767, the largest a 16-bit result can hold, and gives 2 just
    // as empty text does.
    for (const Case& c : {Case{"abc", 2}, Case{"4", 4}, Case{"", 2}, Case{"99999", 2}}) {
        SCOPED_TRACE(c.typed);
        std::int16_t nDec = 3;
        ask("O", false, nDec, [&] { decimals()->setText(QString::fromUtf8(c.typed)); });
        EXPECT_EQ(nDec, c.expected);
    }
}

TEST(FSOrdFatLogicTest, LayoutTextsReadPaddedAndWriteTenCharacters)
{
    struct Case { const char* layout; const char* written; std::int16_t sum; };
    // In "1x1" the middle character is not a one and counts as unticked, leaving positions 0 and
    // 2: 1 + 4 = 5.
    const Case cases[] = {
        {"100000", "1000000000", 1},
        {"", "0000000000", 0},
        {"1x1", "1010000000", 5},
        {"000000000111", "0000000001", 512},  // characters after the tenth ignored
    };
    for (const Case& c : cases) {
        const OpzioniStampa o = opzioniDaLayout(c.layout);
        EXPECT_EQ(layoutDaOpzioni(o), c.written) << c.layout;
        EXPECT_EQ(sommaOpzioni(o), c.sum) << c.layout;
    }
}

}  // namespace
}  // namespace ordivo::documents
