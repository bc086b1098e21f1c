// The automatic-operations editor over a real opauto.ini: defaults, ticks and schedules.
#include "shell/ParamgenLogicOpAuto.h"

#include "statistics/orderreports/OpAutoFile.h"

#include "statistics/orderreports/OpAutoTestFolder.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::shell {
namespace {

using statistics::OpAutoFile;

class EditorTest : public ::testing::Test {
protected:
    void writeFile(const QByteArray& text) { m_folder.writeOpAuto(text); }
    // Reads the file itself, not the editor, so it shows what Scrivi really stored.
    static QString config(const char* section)
    {
        return OpAutoFile::read(QString::fromLatin1(section), QStringLiteral("Config"));
    }
    // Gives the ticks in node order: RS, the root, then S0, S1 and S2.
    static std::vector<bool> ticks(const EditorOperazioni& e)
    {
        std::vector<bool> out;
        for (const NodoOperazione& n : e.nodi)
            out.push_back(n.spuntato);
        return out;
    }

    test::OpAutoTestFolder m_folder;
};

// Loading without a file still gives the four nodes, and saving then creates every section. The
// root's Config is a single digit. An operation has four: its tick, then one for each of the three
// lists.
TEST_F(EditorTest, NoFileShowsAllInactiveAndWritesEverySection)
{
    EditorOperazioni e = EditorOperazioni::Carica();
    EXPECT_FALSE(e.attivo);
    ASSERT_EQ(e.nodi.size(), 4u);
    EXPECT_EQ(e.nodi[0].chiave, QStringLiteral("RS"));
    EXPECT_EQ(e.nodi[3].descrizione, QStringLiteral("Clienti da ricontattare"));
    EXPECT_EQ(ticks(e), std::vector<bool>(4, false));
    e.Scrivi();
    EXPECT_EQ(OpAutoFile::read(QStringLiteral("Attivo"), QStringLiteral("Valore")), "0");
    EXPECT_EQ(config("RS"), "0");
    for (const char* group : {"S0", "S1", "S2"})
        EXPECT_EQ(config(group), "0000") << group;
}

// S1 is stored as 1100, which is the tick 1 and the settings "100". The root is 0, so loading
// clears the tick but keeps the settings, and saving gives 0100. The blanks around the 1 of Valore
// do no harm.
TEST_F(EditorTest, AnUntickedRootUnticksItsOperationsAtOpening)
{
    writeFile("[Attivo]\r\nValore= 1 \r\n[RS]\r\nConfig=0\r\n[S1]\r\nConfig=1100\r\n"
              "DataEsecuzione=02/03/2026\r\n");
    EditorOperazioni e = EditorOperazioni::Carica();
    EXPECT_TRUE(e.attivo);
    EXPECT_FALSE(e.nodi[2].spuntato);
    EXPECT_EQ(e.nodi[2].impostazioni, "100");
    e.Scrivi();
    EXPECT_EQ(config("S1"), "0100");
    EXPECT_EQ(OpAutoFile::read(QStringLiteral("Attivo"), QStringLiteral("Valore")), "1");
    // The date of the last run belongs to the operations window.
    EXPECT_EQ(OpAutoFile::read(QStringLiteral("S1"), QStringLiteral("DataEsecuzione"),
                               OpAutoFile::kMaxData),
              "02/03/2026");
}

struct TickCase {
    const char* id;
    std::vector<bool> before;  // RS, S0, S1, S2
    int node;
    bool tick;
    std::vector<bool> after;
};

// Ticking an operation ticks the root, and unticking the root clears them all. The other way round
// nothing follows: the root stays ticked when its last operation goes, and ticking it alone ticks
// no operation.
const TickCase kTicks[] = {
    {"operation_ticks_root", {false, false, false, false}, 3, true, {true, false, false, true}},
    {"root_unticks_all", {true, true, false, true}, 0, false, {false, false, false, false}},
    {"last_operation_leaves_root", {true, false, true, false}, 2, false,
     {true, false, false, false}},
    {"root_ticked_alone", {false, false, false, false}, 0, true, {true, false, false, false}},
};

class TickTest : public EditorTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickTest, RootAndOperationsFollowEachOther)
{
    const TickCase& c = GetParam();
    EditorOperazioni e = EditorOperazioni::Carica();
    for (std::size_t i = 0; i < c.before.size(); ++i)
        e.nodi[i].spuntato = c.before[i];
    e.Spunta(c.node, c.tick);
    EXPECT_EQ(ticks(e), c.after);
}

INSTANTIATE_TEST_SUITE_P(Ticks, TickTest, ::testing::ValuesIn(kTicks),
                         [](const auto& info) { return std::string(info.param.id); });

struct ListCase {
    const char* id;
    const char* settings;
    std::array<int, 3> positions;
};

// Each character is the position in its own list. A missing character or one that is no digit
// gives 0, so "x1?" becomes 0, 1, 0. A digit past the end of its list gives -1, no selection.
const ListCase kLists[] = {
    {"full", "212", {2, 1, 2}},
    {"short", "1", {1, 0, 0}},
    {"empty", "", {0, 0, 0}},
    {"not_a_digit", "x1?", {0, 1, 0}},
    {"beyond_the_lists", "433", {-1, -1, -1}},
};

class ListTest : public EditorTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListTest, PositionsOfTheThreeLists)
{
    const ListCase& c = GetParam();
    EditorOperazioni e = EditorOperazioni::Carica();
    e.nodi[1].impostazioni = QString::fromLatin1(c.settings);
    EXPECT_EQ(e.Posizioni(1), c.positions);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListTest, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.id); });

// A position of -1 leaves the stored character alone. For S2 "733" reads as three times -1, so
// setting those back changes nothing; then 3, 2, -1 replaces the first two digits and keeps the
// last, giving "323", saved as 0323 with the tick off. RS is 1 in the file because a root at 0
// would untick S0 on loading and turn its 1211 into 0211.
TEST_F(EditorTest, ListsSetFromANodeKeepItsTextAndAChangeIsWritten)
{
    writeFile("[RS]\r\nConfig=1\r\n[S0]\r\nConfig=1211\r\n[S2]\r\nConfig=0733\r\n");
    EditorOperazioni e = EditorOperazioni::Carica();
    e.ImpostaPosizioni(1, e.Posizioni(1));
    e.ImpostaPosizioni(3, e.Posizioni(3));
    EXPECT_EQ(e.nodi[1].impostazioni, "211");
    EXPECT_EQ(e.nodi[3].impostazioni, "733");  // a hand-edited digit the lists lack stays
    e.ImpostaPosizioni(3, {3, 2, -1});
    e.Scrivi();
    EXPECT_EQ(config("S0"), "1211");
    EXPECT_EQ(config("S2"), "0323");
    EXPECT_EQ(config("RS"), "1");
}

}  // namespace
}  // namespace ordivo::shell
