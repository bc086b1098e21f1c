/*
 * Runs GridWriter against a database table: changing one cell, adding a row and deleting one, with
 * hooks that watch, alter or cancel the write. Each test starts with the rows A=Prima and
 * B=Seconda, then checks the returned outcome and what the table holds afterwards. Hooks,
 * permissions and column locks are changed on the fixture after the writer is built, so the tests
 * count on the writer following those objects as they change.
 */
#include "platform/ui/GridWriter.h"

#include "GridTestRows.h"
#include "support/ArchiveFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::ui {
namespace {

using test::boundTo;

class GridWriterTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        // Must come first: the seeding below already uses m_db.
        test::ArchiveTest::SetUp();
        test::seedPromo(m_db, {"A=Prima", "B=Seconda"});
        // Opened after the seeding and sorted by code, so row 0 is A and row 1 is B; the row
        // numbers in the tests depend on it.
        m_rs = m_db.openRecordset("SELECT * FROM PROMO_DINAMICHE ORDER BY COD");
    }
    // Reads through a recordset of its own, so it shows what reached the table and not what m_rs
    // holds.
    QStringList stored() { return test::storedPromo(m_db); }

    QList<GridColumn> m_columns{boundTo("Codice", "COD"), boundTo("Descrizione", "DESCR")};
    GridHooks m_hooks;
    // All on, so a test meets NotAllowed only after it has switched or locked something.
    GridPermissions m_permissions{true, true, true};
    // Declared after the three members it is built from, as members are initialised in the order
    // of declaration.
    GridWriter m_writer{m_columns, m_hooks, m_permissions};
    db::Recordset m_rs;
};

TEST_F(GridWriterTest, CellIsStoredAndHooksSeeOldAndNewValue) {
    QList<QVariant> seen;
    QList<int> after;
    m_hooks.beforeColUpdate = [&](CellUpdate& c) { seen << c.row << c.oldValue << c.newValue; };
    m_hooks.afterColUpdate = [&](int column) { after << column; };
    // Row 1, column 1 is the DESCR of B, so the hook must see "Seconda" as the old value.
    const GridWrite w = m_writer.writeCell(m_rs, 1, 1, QString("Cambiata"));
    EXPECT_TRUE(w.written());
    EXPECT_EQ(seen, (QList<QVariant>{1, "Seconda", "Cambiata"}));
    EXPECT_EQ(after, QList<int>{1});
    EXPECT_EQ(stored(), QStringList({"A=Prima", "B=Cambiata"}));
}

TEST_F(GridWriterTest, CancelledCellWritesNothing) {
    bool afterRan = false;
    m_hooks.beforeColUpdate = [](CellUpdate& c) { c.cancel = true; };
    m_hooks.afterColUpdate = [&](int) { afterRan = true; };
    EXPECT_EQ(m_writer.writeCell(m_rs, 0, 1, QString("No")).outcome,
              GridWrite::Outcome::Cancelled);
    EXPECT_FALSE(afterRan);
    EXPECT_EQ(stored(), QStringList({"A=Prima", "B=Seconda"}));
}

struct RefusalCase {
    const char* id;
    int column;
    const char* typed;
    int number;
};

// COD holds at most 10 characters and "12345678901" has 11; "B" is already the code of the other
// row; a blank counts as no value, which the key does not accept.
const RefusalCase kRefusals[] = {
    {"duplicate_code", 0, "B", db::err::DuplicateKey},
    {"code_too_long", 0, "12345678901", db::err::FieldTooSmall},
    {"blank_code", 0, " ", db::err::FieldRequired},
};

// GridWriterTest already brings in the Test base, so only the parameter interface is added;
// TestWithParam would bring in a second Test.
class GridWriterRefusalTest : public GridWriterTest,
                              public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(GridWriterRefusalTest, EngineRefusalLeavesRowAndRecordsetClean) {
    const GridWrite w = m_writer.writeCell(m_rs, 0, GetParam().column, QString(GetParam().typed));
    EXPECT_EQ(w.outcome, GridWrite::Outcome::Refused);
    EXPECT_EQ(w.number, GetParam().number) << w.description.toStdString();
    EXPECT_FALSE(w.description.isEmpty());
    // An edit still open here would mean the refused value is pending on the recordset.
    EXPECT_EQ(m_rs.editMode(), db::EditMode::None);
    EXPECT_EQ(stored(), QStringList({"A=Prima", "B=Seconda"}));
    // The cursor is usable for the next write.
    EXPECT_TRUE(m_writer.writeCell(m_rs, 0, 1, QString("Dopo")).written());
}

INSTANTIATE_TEST_SUITE_P(Cases, GridWriterRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(GridWriterTest, AddedRowIsWrittenWholeAndBecomesCurrent) {
    QStringList order;
    m_hooks.beforeInsert = [&](bool&) { order << "beforeInsert"; };
    // Runs while the new row is not yet stored, so a field set here is saved with it: "Terza"
    // reaches the table as "Terza!".
    m_hooks.beforeUpdate = [&](db::Recordset& rs) {
        order << "beforeUpdate";
        rs.setValue("DESCR", rs.value("DESCR").toString() + "!");
    };
    m_hooks.afterInsert = [&] { order << "afterInsert"; };
    // Each pair is a column number and its value.
    const GridWrite w = m_writer.addRow(m_rs, {{0, "C"}, {1, "Terza"}});
    ASSERT_TRUE(w.written());
    EXPECT_EQ(order, QStringList({"beforeInsert", "beforeUpdate", "afterInsert"}));
    // The reported position must lead to the new row on the same recordset.
    m_rs.setAbsolutePosition(w.position);
    EXPECT_EQ(m_rs.value("COD").toString(), "C");
    EXPECT_EQ(stored(), QStringList({"A=Prima", "B=Seconda", "C=Terza!"}));
}

TEST_F(GridWriterTest, RefusedNewRowLeavesNothingBehind) {
    // Code A is taken, so the row is refused after it has been started, and the count must still
    // be 2.
    const GridWrite w = m_writer.addRow(m_rs, {{0, "A"}, {1, "Doppia"}});
    EXPECT_EQ(w.number, db::err::DuplicateKey);
    EXPECT_EQ(m_rs.editMode(), db::EditMode::None);
    EXPECT_EQ(m_rs.recordCount(), 2);
    EXPECT_EQ(stored(), QStringList({"A=Prima", "B=Seconda"}));
}

TEST_F(GridWriterTest, InsertAndDeleteHooksCanCancel) {
    m_hooks.beforeInsert = [](bool& cancel) { cancel = true; };
    m_hooks.beforeDelete = [](bool& cancel) { cancel = true; };
    EXPECT_EQ(m_writer.addRow(m_rs, {{0, "C"}}).outcome, GridWrite::Outcome::Cancelled);
    EXPECT_EQ(m_writer.deleteRow(m_rs, 0).outcome, GridWrite::Outcome::Cancelled);
    EXPECT_EQ(stored(), QStringList({"A=Prima", "B=Seconda"}));
    // With the hook gone the same call succeeds, which shows that the hook alone held it back.
    m_hooks.beforeDelete = {};
    EXPECT_TRUE(m_writer.deleteRow(m_rs, 0).written());
    EXPECT_EQ(stored(), QStringList({"B=Seconda"}));
}

TEST_F(GridWriterTest, SwitchesAndLockedColumnsRefuseWithoutWriting) {
    m_columns[0].locked = true;
    m_permissions = {false, false, false};
    // Column 1 is not locked, so this refusal comes from the switches alone, as does the one for
    // the new row, which fills only that column.
    EXPECT_EQ(m_writer.writeCell(m_rs, 0, 1, QString("x")).outcome,
              GridWrite::Outcome::NotAllowed);
    EXPECT_EQ(m_writer.addRow(m_rs, {{1, "x"}}).outcome, GridWrite::Outcome::NotAllowed);
    EXPECT_EQ(m_writer.deleteRow(m_rs, 0).outcome, GridWrite::Outcome::NotAllowed);
    m_permissions.allowUpdate = true;
    // Updates are allowed again, so only the lock on column 0 can refuse this one.
    EXPECT_EQ(m_writer.writeCell(m_rs, 0, 0, QString("Z")).outcome,
              GridWrite::Outcome::NotAllowed);
    EXPECT_EQ(stored(), QStringList({"A=Prima", "B=Seconda"}));
}

}  // namespace
}  // namespace ordivo::ui
