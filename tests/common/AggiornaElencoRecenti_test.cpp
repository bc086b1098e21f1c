// The per-user lists of recently used values.
#include "common/AggiornaElencoRecenti.h"

#include "support/TempFolder.h"

#include "platform/settings/UserStore.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace ordivo::common {
namespace {

// One call on a stored list: the entries before, the value used, and the entries expected
// afterwards, most recent first.
struct RecentCase {
    const char* id;
    QStringList before;
    QString value;
    QStringList after;
};

const RecentCase kRecent[] = {
    {"existing_moves_to_top", {"A", "B", "C", "D", "E"}, "C", {"C", "A", "B", "D", "E"}},
    {"new_pushes_fifth_out", {"A", "B", "C", "D", "E"}, "F", {"F", "A", "B", "C", "D"}},
    {"top_stays", {"A", "B"}, "A", {"A", "B"}},
    {"short_list_grows", {"A", "B"}, "C", {"C", "A", "B"}},
    {"empty_list_gets_one", {}, "A", {"A"}},
    // Compared exactly: a value differing in case is a new one.
    {"case_sensitive", {"abc", "B"}, "ABC", {"ABC", "abc", "B"}},
    {"pipe_joined_value", {"C001|Rossi"}, "C002|Bianchi", {"C002|Bianchi", "C001|Rossi"}},
};

class AggiornaElencoRecentiTest : public ::testing::TestWithParam<RecentCase> {};

// Reads the list back from Pos0 upwards and stops at the first missing position, so entries behind
// a gap would not be seen.
QStringList readList(const settings::UserStore& store) {
    QStringList list;
    // Six positions are read although the lists hold at most five values: if pushing F onto A to E
    // left an entry in Pos5, the result would have six values and the comparison would fail.
    for (int i = 0; i < 6; ++i) {
        const QString v = store.value("StoClienti", QStringLiteral("Pos%1").arg(i), "<none>");
        if (v == "<none>") break;
        list << v;
    }
    return list;
}

TEST_P(AggiornaElencoRecentiTest, KeepsMostRecentFirst) {
    test::TempFolder dir;
    settings::UserStore store(dir.file("OrdivoWin.ini"));
    // Positions count from 0, so the first value of the list goes to Pos0, the top.
    for (int i = 0; i < GetParam().before.size(); ++i)
        store.save("StoClienti", QStringLiteral("Pos%1").arg(i), GetParam().before[i]);
    AggiornaElencoRecenti(store, "StoClienti", GetParam().value);
    EXPECT_EQ(readList(store), GetParam().after);
}

// The case id becomes part of the test name, so it must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AggiornaElencoRecentiTest, ::testing::ValuesIn(kRecent),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(AggiornaElencoRecenti, UnwritableStoreIsIgnored) {
    test::TempFolder dir;
    settings::UserStore store(dir.file("manca/ancora/OrdivoWin.ini"));
    // With a plain file named manca in the way, the folder manca/ancora cannot be created, so the
    // store has nowhere to write its file.
    QFile blocker(dir.file("manca"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    EXPECT_NO_THROW(AggiornaElencoRecenti(store, "StoClienti", "X"));
}

}  // namespace
}  // namespace ordivo::common
