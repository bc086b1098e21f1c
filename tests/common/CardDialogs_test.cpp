// The cards' shared list and search dialogs on a real archive, offscreen.
#include "common/CardDialogs.h"

#include "support/ArchiveFixture.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/ui/BoundGrid.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ordivo::common {
namespace {

// A list dialog over the archive's invoices, in number order.
struct ListDialog {
    ListDialog(db::Database& database, const QStringList& numbers) {
        database.execute(QStringLiteral("DELETE FROM FATTPROV"), db::ExecuteMode::FailOnError);
        for (const QString& n : numbers)
            database.execute(
                QStringLiteral("INSERT INTO FATTPROV (DITTA, NUMERO) VALUES ('D1', ?)"),
                db::ExecuteMode::FailOnError, {n});
        source.setRecordset(database.openRecordset(
            QStringLiteral("SELECT DITTA, NUMERO FROM FATTPROV ORDER BY NUMERO")));
        grid = new ui::BoundGrid(&dialog);
        grid->setDataSource(&source);
        grid->setColumns({{"Numero", "NUMERO"}});
    }
    db::DataSource source;
    QDialog dialog;
    ui::BoundGrid* grid = nullptr;
};

class CardDialogsTest : public test::ArchiveTest {};

TEST_F(CardDialogsTest, ListStandsOnTheCodeElseOnItsFirstRow) {
    struct Case {
        const char* id;
        QStringList numbers;
        const char* code;
        const char* position;
        const char* current;
    };
    const Case cases[] = {
        {"found", {"A1", "B'2", "C3"}, "C3", "3/3", "C3"},
        {"apostrophe_is_data", {"A1", "B'2", "C3"}, "B'2", "2/3", "B'2"},
        {"missing_takes_first", {"A1", "C3"}, "ZZ", "1/2", "A1"},
        {"no_code_takes_first", {"A1", "C3"}, "", "1/2", "A1"},
        {"empty_list", {}, "A1", "0/0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ListDialog list(m_db, c.numbers);
        QLabel* label = layOutGridList(list.dialog, list.grid, list.source,
                                       QStringLiteral("NUMERO"), QString::fromUtf8(c.code));
        EXPECT_EQ(label->objectName(), QStringLiteral("DataL"));
        EXPECT_EQ(label->text(), QString::fromUtf8(c.position));
        EXPECT_EQ(currentListCode(list.source, *list.grid, QStringLiteral("NUMERO")),
                  QString::fromUtf8(c.current));
    }
}

TEST_F(CardDialogsTest, PositionFollowsTheListAndChiudiAccepts) {
    ListDialog list(m_db, {"A1", "B2", "C3"});
    QLabel* label =
        layOutGridList(list.dialog, list.grid, list.source, QStringLiteral("NUMERO"), {});
    list.source.setPosition(1);
    EXPECT_EQ(label->text(), QStringLiteral("2/3"));
    list.dialog.show();
    list.dialog.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(list.dialog.result(), QDialog::Accepted);
}

TEST_F(CardDialogsTest, RefusedRowShowsItsMessageAndEndsTheSaveQuietly) {
    ListDialog list(m_db, {"A1"});
    test::ScopedScriptedPrompter boxes;
    QString verdict;
    refuseRowsBy(*list.grid, [&verdict](db::Recordset&) { return verdict; });
    auto& hooks = list.grid->hooks();
    EXPECT_NO_THROW(hooks.beforeUpdate(list.source.recordset()));
    EXPECT_TRUE(boxes.shown().isEmpty());
    verdict = QStringLiteral("Codice mancante");
    boxes.expectMsgBox(ui::vbOK, verdict);
    try {
        hooks.beforeUpdate(list.source.recordset());
        ADD_FAILURE() << "the row was not refused";
    } catch (const db::Error& e) {
        EXPECT_TRUE(hooks.error(e.number(), verdict)) << "the grid would show its own box";
    }
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_FALSE(hooks.error(db::err::DuplicateKey, {}));
}

TEST(CardDialogs, OrderSearchHandsBackTheChosenFieldAndOk) {
    QDialog dialog;
    QString chosen;
    int oks = 0;
    QLineEdit* search = layOutOrderSearch(
        dialog, QStringLiteral("Ricerca per:"),
        {{"Ccod", "Codice", "COD"}, {"CRag", "Ragione sociale", "RAGSOC"}},
        QStringLiteral("RAGSOC"), [&](const QString& f) { chosen = f; }, [&] { ++oks; });
    EXPECT_EQ(search->objectName(), QStringLiteral("Text1"));
    auto* cod = dialog.findChild<QRadioButton*>(QStringLiteral("Ccod"));
    auto* rag = dialog.findChild<QRadioButton*>(QStringLiteral("CRag"));
    ASSERT_TRUE(cod && rag);
    EXPECT_FALSE(cod->isChecked());
    EXPECT_TRUE(rag->isChecked());
    cod->click();
    EXPECT_EQ(chosen, QStringLiteral("COD"));
    dialog.findChild<QPushButton*>(QStringLiteral("Ok"))->click();
    EXPECT_EQ(oks, 1);
}

}  // namespace
}  // namespace ordivo::common
