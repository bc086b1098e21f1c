// The per-user store: free-text names and values survive whole, sections stay apart.
#include "platform/settings/UserStore.h"

#include "support/TempFolder.h"
#include "support/QStringPrinter.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::settings {
namespace {

using Entries = QList<std::pair<QString, QString>>;

// Each text is held as UTF-8 and turned into a QString inside the test; the id becomes the test's
// name, so it must be unique and made of letters, digits and underscores.
struct RoundTrip {
    const char* id;
    const char* section;
    const char* key;
    const char* value;
};

const RoundTrip kRoundTrips[] = {
    {"plain", "Parametri", "Lista_Prodotti", "1"},
    {"slashes_in_names", "LC/Ordini\\Righe", "Vista a/b\\c", "1101"},
    {"equals_in_name", "LC_InsOrdini", "prezzi=netti", "10"},
    {"brackets_in_section", "[Ordini]", "k", "v"},
    {"leading_semicolon_name", ";Parametri", ";k", ";v"},
    {"percent_everywhere", "50%", "%41", "%zz%"},
    {"line_breaks_and_tabs", "S", "a\r\nb", "riga 1\r\nriga 2\tfine"},
    {"surrounding_blanks", " S ", "  k ", "  v  "},
    {"non_ascii", "Città", "perché", "\xe2\x82\xac 5 \xf0\x9f\x98\x80"},
    {"empty_value", "S", "k", ""},
    {"client_history", "StoClienti", "Pos0", "C0001|Rossi & Figli S.p.A."},
    {"default_view_name", "LC_InsOfferte", "(- Predefinito -)", "111"},
};

class UserStoreRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(UserStoreRoundTrip, ValueComesBackWhole) {
    const RoundTrip& c = GetParam();
    const QString section = QString::fromUtf8(c.section), key = QString::fromUtf8(c.key),
                  value = QString::fromUtf8(c.value);
    test::TempFolder dir;
    // Each store here is a temporary gone by the end of its statement, so the one that reads can
    // know only what the file holds. The save to Altro works on the file the first one left and
    // must not disturb it.
    UserStore(dir.file("OrdivoWin.ini")).save(section, key, value);
    UserStore(dir.file("OrdivoWin.ini")).save("Altro", "k", "x");
    const UserStore store(dir.file("OrdivoWin.ini"));
    // The default differs from every value in the table, so a lost entry cannot pass for the
    // stored empty text of empty_value.
    EXPECT_EQ(store.value(section, key, "<absent>"), value);
    EXPECT_EQ(store.values(section), (Entries{{key, value}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, UserStoreRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.id); });

class UserStoreTest : public ::testing::Test {
protected:
    test::TempFolder m_dir;
    // Built after m_dir, whose folder its path needs: members start in declaration order and end
    // in reverse.
    UserStore m_store{m_dir.file("sub/OrdivoWin.ini")};
};

TEST_F(UserStoreTest, MissingValueGivesDefaultButStoredEmptyDoesNot) {
    EXPECT_EQ(m_store.value("Parametri", "ChkDatNum", "1"), "1");
    m_store.save("Parametri", "ChkDatNum", "");
    EXPECT_EQ(m_store.value("Parametri", "ChkDatNum", "1"), "");
}

TEST_F(UserStoreTest, NamesIgnoreCaseAndOneNameIsOneValue) {
    m_store.save("Parametri", "Flag_Sconto_Prod", "S");
    // The second save spells both names differently and must replace S, not add an entry: N comes
    // back and the section still counts one.
    m_store.save("PARAMETRI", "flag_sconto_prod", "N");
    EXPECT_EQ(m_store.value("parametri", "FLAG_SCONTO_PROD"), "N");
    EXPECT_EQ(m_store.values("Parametri").size(), 1);
}

TEST_F(UserStoreTest, ValuesKeepTheirFirstSavedOrder) {
    for (const char* k : {"Pos0", "Pos1", "Pos2"})
        m_store.save("StoClienti", k, QString::fromLatin1(k).toLower());
    // Saving Pos0 again changes its value from pos0 to new but leaves it first; a store that
    // removed and appended would list it after Pos2.
    m_store.save("StoClienti", "Pos0", "new");
    EXPECT_EQ(m_store.values("StoClienti"),
              (Entries{{"Pos0", "new"}, {"Pos1", "pos1"}, {"Pos2", "pos2"}}));
}

TEST_F(UserStoreTest, RemoveDeletesOnlyThatValue) {
    m_store.save("LC_Grid", "Vista/1", "10");
    m_store.save("LC_Grid", "Vista/2", "01");
    EXPECT_TRUE(m_store.remove("lc_grid", "vista/1"));
    EXPECT_FALSE(m_store.remove("LC_Grid", "Vista/1"));
    EXPECT_EQ(m_store.values("LC_Grid"), (Entries{{"Vista/2", "01"}}));
}

TEST_F(UserStoreTest, RemoveSectionDeletesAllItsValuesAndNothingElse) {
    m_store.save("LC_InsOrdini", "(- Predefinito -)", "111");
    m_store.save("LC_InsOrdini", "Mia", "101");
    // Mia stands in both sections, so a removal that went by key, or by a prefix such as LC_Ins,
    // would take this one too.
    m_store.save("LC_InsOfferte", "Mia", "011");
    EXPECT_TRUE(m_store.removeSection("lc_insordini"));
    EXPECT_TRUE(m_store.values("LC_InsOrdini").isEmpty());
    EXPECT_EQ(m_store.value("LC_InsOrdini", "Mia", "<absent>"), "<absent>");
    EXPECT_EQ(m_store.value("LC_InsOfferte", "Mia"), "011");
}

TEST_F(UserStoreTest, DeletingFromAMissingStoreIsNoErrorAndCreatesNothing) {
    EXPECT_FALSE(m_store.removeSection("LC_InsOrdini"));
    EXPECT_FALSE(m_store.remove("Parametri", "PW"));
    EXPECT_FALSE(QFile::exists(m_store.path()));
}

TEST(UserStoreLocation, FollowsTheUserConfigFolder) {
    test::TempFolder dir;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // Set before forCurrentUser is called. The check below opens the file by its full path, so it
    // shows where the store was written and not merely that the store can find its own file again.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    UserStore::forCurrentUser().save("Faxing", "Path_Frontespizio", "/home/a/c.cov");
    qputenv("XDG_CONFIG_HOME", saved);
    EXPECT_EQ(UserStore(dir.file("Ordivo/OrdivoWin.ini")).value("Faxing", "Path_Frontespizio"),
              "/home/a/c.cov");
}

}  // namespace
}  // namespace ordivo::settings
