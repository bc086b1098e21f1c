// The agency-wide and per-firm document counters never move back.
#include "common/ContatoriDocumenti.h"

#include "support/ArchiveFixture.h"

#include "platform/settings/ProfileFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

// The stored text is in the file before the call, used is the number just taken, and after is what
// must be read back.
struct CounterCase { const char* id; const char* stored; const char* used; const char* after; };
const CounterCase kCounter[] = {
    {"higher_taken", "9", "10", "10"},       // compared as numbers, not as text
    {"lower_ignored", "10", "9", "10"},
    {"empty_takes_any", "", "5", "5"},
    {"text_compared_as_text", "A1", "A2", "A2"},
};

class AgencyCounterTest : public ::testing::TestWithParam<CounterCase> {};

TEST_P(AgencyCounterTest, MovesOnlyForward) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("Dati.INI");
    // An empty stored text skips the write, so that case starts from a file without the key.
    if (*GetParam().stored)
        settings::ProfileFile(ini).update(kUltProgOrdAgenzia, "Num",
                                          [&](const QString&) { return GetParam().stored; });
    advanceAgencyCounter(ini, kUltProgOrdAgenzia, GetParam().used);
    EXPECT_EQ(agencyCounter(ini, kUltProgOrdAgenzia), GetParam().after);
    EXPECT_EQ(agencyCounter(ini, kUltProgOffAgenzia), "");  // other sections untouched
}

INSTANTIATE_TEST_SUITE_P(Cases, AgencyCounterTest, ::testing::ValuesIn(kCounter),
                         [](const auto& info) { return std::string(info.param.id); });

// Any section and key of Dati.INI: read whole, proposed by IncrementaCodice, never moved back.
struct KeyedCase { const char* id; const char* stored; const char* missing; const char* next; };
// A null stored value leaves the key out, and missing is then the start to count from: "" gives
// 00000001, "0" gives 1. Otherwise the stored text sets the form: 000123 keeps its six digits, and
// 0012/2014 grows only before the slash.
const KeyedCase kKeyed[] = {
    {"none", nullptr, "", "00000001"},
    {"none_reads_zero", nullptr, "0", "1"},
    {"number_and_year", "0012/2014", "", "0013/2014"},
    {"leading_zeros", "000123", "0", "000124"},
    {"seven_digits_whole", "1234567", "0", "1234568"},
};

class KeyedCounterTest : public ::testing::TestWithParam<KeyedCase> {};

TEST_P(KeyedCounterTest, ProposesTheNextAndKeepsTheHigher) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("Dati.INI");
    const KeyedCase& c = GetParam();
    // The test is for null. The first value goes in through the advance call itself, which accepts
    // any number while the key is absent.
    if (c.stored) advanceAgencyCounter(ini, QString("UltProgBolDitta"), QString("F1"), c.stored);
    EXPECT_EQ(nextAgencyNumber(ini, QString("UltProgBolDitta"), QString("F1"), c.missing), c.next);
    // The proposal is stored by this separate call, so the read below compares against a value
    // known to be in the file.
    advanceAgencyCounter(ini, QString("UltProgBolDitta"), QString("F1"), c.next);
    advanceAgencyCounter(ini, QString("UltProgBolDitta"), QString("F1"), "0");  // lower: kept
    EXPECT_EQ(agencyCounter(ini, QString("UltProgBolDitta"), QString("F1")), c.next);
    EXPECT_EQ(agencyCounter(ini, QString("UltProgBolDitta"), QString("F2")), "");  // its own key
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyedCounterTest, ::testing::ValuesIn(kKeyed),
                         [](const auto& info) { return std::string(info.param.id); });

class FirmCounterTest : public test::ArchiveTest {};

TEST_F(FirmCounterTest, FirmCounterMovesOnlyForwardAndSkipsMissingFirms) {
    // The doubled quote is SQL escaping; the stored code is F'1. The calls below pass it with a
    // single apostrophe, which has to stay part of the value in their queries.
    m_db.execute("INSERT INTO FORNIT (COD, ULTNUM) VALUES ('F''1', '9')");
    // As text "10" sorts before "9", so this step moves the counter only if the two are compared
    // as numbers.
    advanceFirmCounter(m_db, "ULTNUM", "F'1", "10");
    EXPECT_EQ(firmCounter(m_db, "ULTNUM", "F'1"), "10");
    // The opposite trap: as text "8" sorts after "10" and would overwrite it.
    advanceFirmCounter(m_db, "ULTNUM", "F'1", "8");
    EXPECT_EQ(firmCounter(m_db, "ULTNUM", "F'1"), "10");
    advanceFirmCounter(m_db, "ULTNUM", "NOPE", "20");  // no firm: nothing written, no error
    EXPECT_EQ(firmCounter(m_db, "ULTNUM", "NOPE"), "");
}

}  // namespace
}  // namespace ordivo::common
