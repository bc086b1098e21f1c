// Column views and fixed columns, without windows, on a real per-user store file.
#include "common/FLGridLogic.h"

#include "support/TempFolder.h"

#include "platform/settings/UserStore.h"

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

struct VisibleCase {
    const char* id;
    const char* layout;
    const char* fissi;
    int columns;
    const char* shown;  // "1"/"0" per column
};

// Columns count from 0, "*n|" forces column n to show and "*nX" hides it. For "1101" with "*0X"
// and six columns, the layout is first filled up with ones to 110111, then column 0 is hidden,
// giving 010111. In a layout only the character 1 shows a column.
const VisibleCase kVisible[] = {
    {"empty_shows_all", "", "", 4, "1111"},
    {"short_layout_completed", "1101", "", 20, "11011111111111111111"},
    {"long_layout_cut", "0101100", "", 3, "010"},
    {"fixed_hidden_beats_one", "1101", "*0X", 6, "010111"},
    {"fixed_shown_beats_zero", "0000", "*2|", 4, "0010"},
    // "*1|" must not be read inside "*11X", nor "*1" inside "*10".
    {"one_and_eleven", "111111111101", "*1|*11X", 12, "111111111100"},
    {"ten_follows_view", "1111111111011", "*1|*11X", 13, "1111111111001"},
    {"shown_wins_over_hidden", "0000", "*2X*2|", 4, "0010"},
    {"bar_after_x_form", "1111", "*2X|", 4, "1101"},
    {"other_char_hides", "1a1 ", "", 4, "1010"},
    {"no_columns", "1", "", 0, ""},
};

class VisibleTest : public ::testing::TestWithParam<VisibleCase> {};

TEST_P(VisibleTest, ColumnsShown)
{
    const VisibleCase& c = GetParam();
    const QList<bool> shown = ColonneVisibili(c.layout, c.fissi, c.columns);
    // LayoutDa turns the flags back into ones and zeros, so a wrong column count shows up in the
    // comparison as well.
    EXPECT_EQ(LayoutDa(shown), QString::fromLatin1(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Views, VisibleTest, ::testing::ValuesIn(kVisible),
                         [](const auto& info) { return std::string(info.param.id); });

class ViewStoreTest : public ::testing::Test {
protected:
    test::TempFolder m_dir;
    // Has to stay declared after m_dir: members are initialised in declaration order, and the path
    // comes from that folder.
    settings::UserStore m_store{m_dir.file(QStringLiteral("OrdivoWin.ini"))};
    const QString m_key = QStringLiteral("LC_RicercaCli");
    const QString m_default = QString::fromUtf8(kVisualizzazionePredefinita);
};

TEST_F(ViewStoreTest, FirstUseCreatesTheEmptyDefaultViewOnce)
{
    // Listing has a side effect: on a key with no views it stores the default one, which the size
    // check confirms in the store itself.
    EXPECT_EQ(ElencoVisualizzazioni(m_store, m_key), QStringList{m_default});
    EXPECT_EQ(m_store.values(m_key).size(), 1);
    // The fallback "missing" tells a view stored with an empty layout from one that is not stored
    // at all.
    EXPECT_EQ(m_store.value(m_key, m_default, QStringLiteral("missing")), QString());
    SalvaLayout(m_store, m_key, QStringLiteral("Corta"), QStringLiteral("10"));
    EXPECT_EQ(ElencoVisualizzazioni(m_store, m_key), (QStringList{m_default, "Corta"}));
}

TEST_F(ViewStoreTest, EmptyViewNameReadsAndWritesTheDefault)
{
    // An empty name stands for the default view in both directions: the layout saved here is read
    // back under the default's name and under the empty one.
    SalvaLayout(m_store, m_key, QString(), QStringLiteral("011"));
    EXPECT_EQ(LeggiLayout(m_store, m_key, m_default), QStringLiteral("011"));
    EXPECT_EQ(LeggiLayout(m_store, m_key, QString()), QStringLiteral("011"));
}

TEST_F(ViewStoreTest, DefaultViewIsNeverRemoved)
{
    SalvaLayout(m_store, m_key, m_default, QStringLiteral("1"));
    // The returned text is the refusal to show; an empty string means the view was removed.
    EXPECT_EQ(RimuoviVisualizzazione(m_store, m_key, m_default),
              QString::fromUtf8(kMsgRimuoviPredefinita));
    EXPECT_EQ(LeggiLayout(m_store, m_key, m_default), QStringLiteral("1"));
}

TEST_F(ViewStoreTest, OtherViewIsRemoved)
{
    // The slash has to stay part of the name, so that removal finds the entry that saving made.
    SalvaLayout(m_store, m_key, QStringLiteral("Mia/vista"), QStringLiteral("0"));
    EXPECT_EQ(RimuoviVisualizzazione(m_store, m_key, QStringLiteral("Mia/vista")), QString());
    // Zero entries also shows that neither saving nor removing adds the default view; listing does
    // that.
    EXPECT_EQ(m_store.values(m_key).size(), 0);
}

struct AddCase {
    const char* id;
    const char* stored;  // nullptr: not stored
    bool refused;
};

// A name counts as taken only if its stored layout has content, so an empty one may be added
// again.
const AddCase kAdd[] = {
    {"new_name", nullptr, false},
    {"stored_empty_taken_anew", "", false},
    {"stored_set_refused", "101", true},
};

class AddViewTest : public ViewStoreTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddViewTest, RefusesOnlyASetView)
{
    const QString name = QStringLiteral("Vendite");
    // The test is for null, so the empty layout of the second case is really written and differs
    // from a name never stored.
    if (GetParam().stored)
        SalvaLayout(m_store, m_key, name, QString::fromLatin1(GetParam().stored));
    const QString message = VerificaNuovaVisualizzazione(m_store, m_key, name);
    if (GetParam().refused)
        EXPECT_EQ(message, QString::fromUtf8(
                               "La visualizzazione <<Vendite>> risulta essere già impostata"));
    else
        EXPECT_EQ(message, QString());
}

INSTANTIATE_TEST_SUITE_P(Views, AddViewTest, ::testing::ValuesIn(kAdd),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::common
