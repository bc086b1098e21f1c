// A step that fails leaves the row, its changed fields and the running figures as they were.
#include "documents/RecalcState.h"

#include "RecalcTestRows.h"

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
};

class StepUndo : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepUndo, FailedStepChangesNothing)
{
    const StepCase& c = GetParam();
    RowState s = rowState({{"PREZZO_VAL", 1.0}, {"QTA", 2.0}});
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
    // The record takes later writes as usual.
    EXPECT_TRUE(attemptStep(s, [](RowState& st) { st.row.set("QTA", 11.0); }));
    EXPECT_EQ(s.row.number("QTA"), 11);
}

INSTANTIATE_TEST_SUITE_P(Steps, StepUndo, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::documents
