// The states table filled from the clients' states.
#include "schema/StepDataFixes.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::schema {
namespace {

// Each case stores one client per listed state, runs CaricaTabellaStati on the archive and
// compares the non-empty DESCR values left in STATI with the expected list. Null, empty, repeated,
// differently cased and overlong states go in through the same path.
struct StatesCase {
    const char* id;
    std::vector<QVariant> clientStates;
    // Has to be written in QString's own sort order, capitals before small letters: "ITALIA",
    // "Italia", "italia".
    QStringList expected;
};

const StatesCase kStates[] = {
    {"no_clients", {}, {}},
    {"distinct_non_empty_in_order",
     {QString(""), QVariant(), QString("Italia"), QString("Francia"), QString("Italia")},
     {"Francia", "Italia"}},
    {"case_differs_two_rows", {QString("Italia"), QString("italia")}, {"Italia", "italia"}},
    // Spellings the archive's order takes as equal come in any order: each lands once.
    {"case_spellings_once_each",
     {QString("Italia"), QString(""), QVariant(), QString("Italia"), QString("ITALIA"),
      QString("Italia"), QString("italia"), QString("ITALIA")},
     {"ITALIA", "Italia", "italia"}},
    {"cut_to_forty", {QString(45, QLatin1Char('x'))}, {QString(40, QLatin1Char('x'))}},
};

class CaricaTabellaStatiTest : public test::ArchiveTest,
                               public ::testing::WithParamInterface<StatesCase> {};

TEST_P(CaricaTabellaStatiTest, OneRowPerState)
{
    int n = 0;
    // The counter gives every client its own code (C1, C2, ...), so repeated states still arrive
    // on separate rows.
    for (const QVariant& state : GetParam().clientStates)
        m_db.execute("INSERT INTO CLIENTI (CODICE, STATO) VALUES (?, ?)",
            db::ExecuteMode::FailOnError, {QString("C%1").arg(++n), state});
    CaricaTabellaStati(m_db);
    QStringList got;
    // An empty DESCR is filtered out here, so the cases neither require nor forbid such a row.
    db::Recordset rs = m_db.openRecordset("SELECT DESCR FROM STATI WHERE DESCR <> ''");
    for (; !rs.eof(); rs.moveNext())
        got << rs.value(0).toString();
    got.sort();  // exact: the archive's own order is blind to case
    EXPECT_EQ(got, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(States, CaricaTabellaStatiTest, ::testing::ValuesIn(kStates),
    [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::schema
