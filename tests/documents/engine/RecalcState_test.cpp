// A step that fails leaves the row, its changed fields and the running figures as they were.
#include "documents/engine/RecalcState.h"

#include "RecalcTestRows.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

using test::rowState;

[[noreturn]] void fail() { throw vb::Error(vb::err::DivisionByZero); }

struct StepCase {
    const char* id;
    void (*before)(RowState& s);  // what earlier steps wrote, kept
    void (*step)(RowState& s);
    bool succeeds;
    double prezzoVal, qta;
    double net;
    QStringList changed;
    QVariant tipoconf = QStringLiteral("Pezzi");  // a text field, as the row ends
};

const StepCase kSteps[] = {
    {"success_keeps_writes", nullptr,
     [](RowState& s) {
         s.row.set("PREZZO_VAL", 5.0);
         s.totals.netGoods += 5;
     },
     true, 5, 2, 5, {"PREZZO_VAL"}},
    {"failure_undoes_fields_and_totals", nullptr,
     [](RowState& s) {
         s.row.set("PREZZO_VAL", 5.0);
         s.row.set("qta", 9.0);  // any case of the name
         s.totals.netGoods += 5;
         s.work.amount = 7;
         fail();
     },
     false, 1, 2, 0, {}},
    // A field an earlier step changed keeps its value from then and stays changed.
    {"failure_after_earlier_write", [](RowState& s) { s.row.set("PREZZO_VAL", 3.0); },
     [](RowState& s) {
         s.row.set("PREZZO_VAL", 4.0);
         s.row.set("PREZZO_VAL", 6.0);
         fail();
     },
     false, 3, 2, 0, {"PREZZO_VAL"}},
    // An inner step failing inside an outer one that succeeds: only the inner writes go.
    {"inner_failure_outer_success", nullptr,
     [](RowState& s) {
         s.row.set("QTA", 4.0);
         attemptStep(s, [](RowState& inner) {
             inner.row.set("PREZZO_VAL", 8.0);
             inner.totals.netGoods = 99;
             fail();
         });
     },
     true, 1, 4, 0, {"QTA"}},
    {"inner_success_outer_failure", nullptr,
     [](RowState& s) {
         attemptStep(s, [](RowState& inner) { inner.row.set("PREZZO_VAL", 8.0); });
         fail();
     },
     false, 1, 2, 0, {}},
    {"missing_field_is_a_failure", nullptr,
     [](RowState& s) {
         s.row.set("QTA", 4.0);
         s.row.set("NON_ESISTE", 1.0);
     },
     false, 1, 2, 0, {}},
    // Text and numbers take each other's place in a field, and are put back as they were.
    {"failure_undoes_text_and_kinds", nullptr,
     [](RowState& s) {
         s.row.set("TIPOCONF", QStringLiteral("Strati"));
         s.row.set("TIPOCONF", 3.0);
         s.row.set("PREZZO_VAL", QStringLiteral("x"));
         s.row.set("QTA", QVariant());
         fail();
     },
     false, 1, 2, 0, {}},
    {"text_and_number_swap_kept", nullptr,
     [](RowState& s) {
         s.row.set("TIPOCONF", 4);
         s.row.set("QTA", QStringLiteral("7"));
     },
     true, 1, 7, 0, {"TIPOCONF", "QTA"}, 4},
    {"inner_failure_restores_text", [](RowState& s) { s.row.set("TIPOCONF", QVariant()); },
     [](RowState& s) {
         attemptStep(s, [](RowState& inner) {
             inner.row.set("TIPOCONF", QStringLiteral("Pallet"));
             fail();
         });
     },
     true, 1, 2, 0, {"TIPOCONF"}, QVariant()},
};

class StepUndo : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepUndo, FailedStepChangesNothing)
{
    const StepCase& c = GetParam();
    RowState s = rowState({{"PREZZO_VAL", 1.0}, {"QTA", 2.0}, {"TIPOCONF", "Pezzi"}});
    if (c.before)
        c.before(s);
    EXPECT_EQ(attemptStep(s, c.step), c.succeeds);
    EXPECT_EQ(s.row.number("PREZZO_VAL"), c.prezzoVal);
    EXPECT_EQ(s.row.number("QTA"), c.qta);
    EXPECT_EQ(s.totals.netGoods, c.net);
    if (!c.succeeds) {
        EXPECT_EQ(s.work.amount, 0);
    }
    EXPECT_EQ(s.row.changed(), c.changed);
    const QVariant tipoconf = s.row.value("TIPOCONF");
    EXPECT_EQ(tipoconf.typeId(), c.tipoconf.typeId());
    EXPECT_EQ(tipoconf, c.tipoconf);
    EXPECT_EQ(s.row.isNull("TIPOCONF"), c.tipoconf.isNull());
    // The record takes later writes as usual.
    EXPECT_TRUE(attemptStep(s, [](RowState& st) { st.row.set("QTA", 11.0); }));
    EXPECT_EQ(s.row.number("QTA"), 11);
}

INSTANTIATE_TEST_SUITE_P(Steps, StepUndo, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.id); });

// Writing back a row: every value that differs from the stored one reaches the table, even when
// it compares equal in a looser sense (Null and zero, case, number types).
struct WriteCase {
    const char* id;
    const char* field;
    QVariant stored;
    QVariant written;
    QVariant expected;
};

const WriteCase kWrites[] = {
    {"same_number", "PREZZO_VAL", 2.5, 2.5, 2.5},
    {"changed_number", "PREZZO_VAL", 2.5, 3.25, 3.25},
    {"null_to_zero", "PREZZO_VAL", QVariant(), 0.0, 0.0},
    {"zero_to_null", "PREZZO_VAL", 0.0, QVariant(), QVariant()},
    {"text_case_only", "DESCR", "vite", "VITE", "VITE"},
    {"same_text", "DESCR", "vite", "vite", "vite"},
    {"null_to_text", "DESCR", QVariant(), "0", "0"},
    // An integer written over the same amount held as a decimal still stores the amount.
    {"int_over_double", "QTA", 4.0, 4, 4.0},
    // A typed Null is a Null, not the number it holds.
    {"typed_null_over_number", "PREZZO_VAL", 2.5, QVariant(QMetaType::fromType<double>()),
     QVariant()},
};

class WriteBack : public ordivo::test::ArchiveTest, public ::testing::WithParamInterface<WriteCase> {
protected:
    // The case's row, its field holding the stored value.
    void insertStored(const WriteCase& c)
    {
        m_db.execute(QString("INSERT INTO DETT_ORD (ID_KEY, CODPRO, %1) VALUES (7, 'A', ?)")
                         .arg(c.field),
                     db::ExecuteMode::FailOnError, {c.stored});
    }
};

TEST_P(WriteBack, StoresEveryDifferentValue)
{
    const WriteCase& c = GetParam();
    insertStored(c);
    {
        db::Recordset rs = m_db.openRecordset("SELECT * FROM DETT_ORD WHERE ID_KEY=7");
        RowRecord row = RowRecord::read(rs);
        row.set(c.field, c.written);
        if (row.writeChanges(rs))
            rs.update();
    }
    db::Recordset rs = m_db.openRecordset("SELECT * FROM DETT_ORD WHERE ID_KEY=7");
    const QVariant got = rs.value(c.field);
    EXPECT_EQ(got.isNull(), c.expected.isNull());
    if (!c.expected.isNull()) {
        EXPECT_EQ(got.toString(), c.expected.toString());
    }
}

// A change read from the record carries what the record held, so it is not read again: what it
// keeps is what reading the record gives, for the row read as it stands and for the row being
// edited (the spreading pass reads the edit buffer).
TEST_P(WriteBack, CarriedValueGivesWhatReadingTheRecordGives)
{
    const WriteCase& c = GetParam();
    insertStored(c);
    db::Recordset rs = m_db.openRecordset("SELECT * FROM DETT_ORD WHERE ID_KEY=7");
    const auto namesOf = [](const RowChanges& changes) {
        QStringList names;
        for (const RowChange& change : changes)
            names << change.name;
        return names;
    };
    for (const bool editing : {false, true}) {
        if (editing) {
            rs.edit();
            rs.setValue("QTA", 5.0);
        }
        RowRecord row = RowRecord::read(rs);
        row.set(c.field, c.written);
        row.set("QTA", 5.0);
        const RowChanges carried = row.changes();
        RowChanges read = carried;
        for (RowChange& change : read)
            change.from = nullptr;  // found by name and read from the record
        const RowChanges differ = RowRecord::differing(rs, read);
        EXPECT_EQ(namesOf(RowRecord::differing(rs, carried)), namesOf(differ))
            << (editing ? "editing" : "as read");
        // Set as they are found, they open the row only when one differs.
        EXPECT_EQ(RowRecord::setDiffering(rs, carried, editing), editing || !differ.empty());
        if (rs.editMode() != db::EditMode::None)
            rs.cancelUpdate();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, WriteBack, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::documents
