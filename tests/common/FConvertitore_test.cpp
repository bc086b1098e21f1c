/*
 * Opens the converter window through its modal Apri and reads the currency list it shows. A helper
 * queues a callback that runs once the window's event loop is going; it may first act on the
 * window, then collects the rows and closes it, which lets Apri return. The tests compare those
 * rows, or a marker when the window never opened.
 */
#include "common/FConvertitore.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace ordivo::common {
namespace {

class FConvertitoreTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        test::ArchiveTest::SetUp();
        m_db.execute("DELETE * FROM VALUTE");
        for (const auto& [code, conv, ref] :
             {std::tuple{"EUR", 1, true}, {"DUE", 2, false}, {"QUATTRO", 4, false}})
            m_db.execute("INSERT INTO VALUTE (VALUTA, CONV, TIPO, NDEC, RIF) "
                         "VALUES (?, ?, 'V', 2, ?)",
                         db::ExecuteMode::FailOnError, {code, conv, ref});
    }
    // Reads the list while the modal window runs, then closes it.
    QStringList shownWhileOpen(FConvertitore& w, const QString& amount, const QString& currency,
                               const std::function<void()>& act = {})
    {
        QStringList rows;
        bool opened = false;
        // Queued before Apri because that call blocks while the window is open; nothing after it
        // could read the grid in time.
        QTimer::singleShot(0, &w, [&] {
            opened = true;
            if (act)
                act();
            auto* grid = w.findChild<QTableWidget*>("DBGrid1");
            for (int r = 0; r < grid->rowCount(); ++r)
                rows << grid->item(r, 0)->text() + "=" + grid->item(r, 1)->text();
            // Ends the modal loop; without it Apri would wait for a user and the test would hang.
            w.reject();
        });
        w.Apri(amount, currency);
        // A refused call runs no event loop, so the callback has not run and the flag is still
        // false.
        if (!opened)
            return {QStringLiteral("not shown")};
        // Sorted so that the expected lists do not depend on the grid's row order.
        rows.sort();
        return rows;
    }
};

TEST_F(FConvertitoreTest, ListsEveryOtherCurrency)
{
    FConvertitore w(&m_db);
    EXPECT_EQ(shownWhileOpen(w, "100", "DUE"), QStringList({"EUR=200,00", "QUATTRO=50,00"}));
}

TEST_F(FConvertitoreTest, RefusedArgumentsShowNothing)
{
    FConvertitore w(&m_db);
    EXPECT_EQ(shownWhileOpen(w, "100", ""), QStringList{"not shown"});
    EXPECT_EQ(shownWhileOpen(w, "abc", "EUR"), QStringList{"not shown"});
}

TEST_F(FConvertitoreTest, LettersInTheAmountBecomeZeroOnLeaving)
{
    FConvertitore w(&m_db);
    QLineEdit* amount = w.findChild<QLineEdit*>("TxtImp");
    const QStringList rows = shownWhileOpen(w, "100", "EUR", [&] {
        amount->setText("abc");
        // Setting the text does not leave the field. The event is sent directly, so its handling
        // is finished before the callback reads the rows, and no real keyboard focus is needed.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(amount, &out);
    });
    EXPECT_EQ(amount->text(), "0");
    EXPECT_EQ(rows, QStringList({"DUE=0,00", "QUATTRO=0,00"}));
}

}  // namespace
}  // namespace ordivo::common
