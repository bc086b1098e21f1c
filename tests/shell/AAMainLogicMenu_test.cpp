/*
 * Tests the menu as data: the tree from alberoMenu, the visible and enabled states that statoVoci
 * works out, and the dispatch table that has to match them. A state test passes a login, two
 * settings flags and a predicate telling which entries are built, then reads a node's state by
 * name or asks voceRaggiungibile, which also takes the menus above the entry into account. The
 * remaining tests check the nesting and names of the tree and compare its entries and the
 * toolbar's actions with the dispatch rows.
 */
#include "shell/AAMainLogicMenu.h"

#include "shell/AAMainDispatch.h"
#include "shell/AAMainLogicDispatch.h"
#include "shell/AAMainMenuTree.h"

#include "MenuUsers.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace ordivo;
using namespace ordivo::shell;

namespace {

using test::Utente;

common::LoginState login(Utente who)
{
    return test::loginDi(who);
}

// Entries pretended built, so the user locks show apart from what is built today.
bool tuttoCostruito(const QString&)
{
    return true;
}

// One menu node, given by its name in the tree, tried as one user. An entry can be unreachable
// through its own state or through a closed menu above it.
struct ReachCase {
    const char* id;
    Utente who;
    const char* entry;
    bool reachable;
};

// Rf3 is closed to Limitato while rfpr, listed as its sibling, is open, so the lock must sit on
// Rf3 itself and not on the menus they share. For MNZone it is the other way round: the menu above
// is locked.
const ReachCase kReach[] = {
    {"admin_tables", Utente::Admin, "MNZone", true},
    {"admin_textile_hidden", Utente::Admin, "MnRaffrStag", false},
    {"reduced_admin_password", Utente::Ridotto, "pswd2", false},
    {"reduced_admin_settings", Utente::Ridotto, "Parg", true},
    {"plain_password", Utente::Limitato, "pswd2", false},
    {"plain_settings", Utente::Limitato, "Parg", false},
    // Locked submenus close everything under them, the entries themselves stay enabled.
    {"plain_table_under_locked_menu", Utente::Limitato, "MNZone", false},
    {"plain_maintenance_under_locked_menu", Utente::Limitato, "reind", false},
    {"plain_deep_locked_entry", Utente::Limitato, "Rf3", false},
    {"plain_deep_sibling", Utente::Limitato, "rfpr", true},
    {"plain_agents", Utente::Limitato, "MnAgenti", true},
    {"plain_calculator", Utente::Limitato, "calc", true},
    {"plain_transfer", Utente::Limitato, "MnTrasGen", true},
    {"plain_ipad_export", Utente::Limitato, "exip", false},
    {"admin_ipad_export", Utente::Admin, "exip", true},
    {"plain_ipad_import", Utente::Limitato, "inip", false},
    {"admin_ipad_import", Utente::Admin, "inip", true},
    {"plain_device_import", Utente::Limitato, "MnImpPPC", false},
    {"admin_device_import", Utente::Admin, "MnImpPPC", true},
    {"plain_help", Utente::Limitato, "Informazioni", true},
    {"restricted_agents", Utente::LimitatoRistretto, "MnAgenti", false},
    {"restricted_whole_tools_menu", Utente::LimitatoRistretto, "calc", false},
    {"restricted_clients", Utente::LimitatoRistretto, "Aggiungi", true},
    {"restricted_view_mode_popup", Utente::LimitatoRistretto, "MnTipoVis(1)", true},
    {"quelvar_never", Utente::Admin, "mnRicQuelvar", false},
};

class ReachTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ReachTest, UserLocksAndDesignStatesDecideWhatCanBeClicked)
{
    const ReachCase& c = GetParam();
    // Both settings flags are off, so an entry that depends on them is closed whoever the user is,
    // as MnRaffrStag is even for Admin.
    const auto stati = statoVoci(login(c.who), false, false, tuttoCostruito);
    EXPECT_EQ(voceRaggiungibile(QString::fromLatin1(c.entry), stati), c.reachable);
}

INSTANTIATE_TEST_SUITE_P(, ReachTest, ::testing::ValuesIn(kReach),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(MenuStates, EntryWithoutWindowIsDisabledEvenForTheAdministrator)
{
    const auto onlyCalc = [](const QString& entry) { return entry == u"calc"; };
    // The default login carries the administrator's case and both settings are on, which leaves
    // the predicate as the reason for the disabled nodes below.
    const auto stati = statoVoci({}, true, true, onlyCalc);
    EXPECT_TRUE(voceRaggiungibile(QStringLiteral("calc"), stati));
    EXPECT_FALSE(stati.at(QStringLiteral("Aggiungi")).enabled);
    // A submenu with nothing usable under it shows disabled, however deep; the menu bar's
    // own menus stay open.
    EXPECT_FALSE(stati.at(QStringLiteral("MnTab")).enabled);
    EXPECT_FALSE(stati.at(QStringLiteral("MnRaffrOF")).enabled);
    // MnRaffr contains MnRaffrOF, so a submenu that is itself disabled must not count as something
    // usable.
    EXPECT_FALSE(stati.at(QStringLiteral("MnRaffr")).enabled);
    EXPECT_TRUE(stati.at(QStringLiteral("MnFile")).enabled);
    EXPECT_TRUE(stati.at(QStringLiteral("MnVis")).enabled);
}

TEST(MenuStates, SubmenuIsEnabledByAnyUsableNodeBelowIt)
{
    // One built entry has to open its whole chain: voceRaggiungibile holds only if the menus above
    // MnRaffrPer are enabled too. MnOfferte has nothing usable below it and stays disabled.
    const auto deepOnly = [](const QString& entry) { return entry == u"MnRaffrPer"; };
    const auto stati = statoVoci({}, false, false, deepOnly);
    EXPECT_TRUE(voceRaggiungibile(QStringLiteral("MnRaffrPer"), stati));
    EXPECT_TRUE(stati.at(QStringLiteral("MnRaffr")).enabled);  // through its submenu
    EXPECT_FALSE(stati.at(QStringLiteral("MnOfferte")).enabled);
    const auto textile = [](const QString& entry) { return entry == u"MnRaffrStag"; };
    // The third argument turns the textile entries on. With it MnRaffrStag, closed to Admin in the
    // table above, is enough to enable MnTessuti.
    EXPECT_TRUE(statoVoci({}, false, true, textile).at(QStringLiteral("MnTessuti")).enabled);
    // Only locked entries below: disabled as well.
    const auto rf3 = [](const QString& entry) { return entry == u"Rf3"; };
    // Rf3 is built but locked for Limitato, so user locks must already count when the state of a
    // submenu is worked out.
    EXPECT_FALSE(statoVoci(login(Utente::Limitato), false, false, rf3)
                     .at(QStringLiteral("MnRaffrOF")).enabled);
}

TEST(MenuStates, SettingsShowSizesColoursAndTextileEntries)
{
    for (const bool on : {false, true}) {
        const auto stati = statoVoci({}, on, on, tuttoCostruito);
        for (const char* name : {"MnColori", "MNTaglie", "MnTessuti", "MnLnTess"})
            EXPECT_EQ(stati.at(QString::fromLatin1(name)).visible, on) << name;
        // The login and the predicate are the same in both rounds, so only the settings can change
        // whether this entry is reached.
        EXPECT_EQ(voceRaggiungibile(QStringLiteral("MnTessCampProd"), stati), on);
    }
}

TEST(MenuTree, MenusAboveANodeNearestFirst)
{
    // The node itself is left out, and the last name is the menu on the menu bar.
    EXPECT_EQ(menuSopra(QStringLiteral("Rf3")),
              QStringList({QStringLiteral("MnRaffrOF"), QStringLiteral("MnRaffr"),
                           QStringLiteral("MnVis")}));
    EXPECT_EQ(menuSopra(QStringLiteral("MnCorrezioni")),
              QStringList({QStringLiteral("mn"), QStringLiteral("MnStrumenti")}));
    EXPECT_EQ(menuSopra(QStringLiteral("Informazioni")), QStringList({QStringLiteral("MnHelp")}));
    EXPECT_TRUE(menuSopra(QStringLiteral("MnFile")).isEmpty());
    // An unknown name gives the same empty list as a menu of the bar, so the result alone does not
    // tell the two apart.
    EXPECT_TRUE(menuSopra(QStringLiteral("Nessuna")).isEmpty());
}

TEST(MenuTree, NamesAreUniqueAndSubmenusFollowTheirMenu)
{
    QSet<QString> seen;
    // Starting at -1 forces the first node to depth 0.
    int depth = -1;
    for (const MenuNode& node : alberoMenu()) {
        const QString name = QString::fromUtf8(node.name);
        // Nodes without a name may repeat. The others must be unique, because states are looked up
        // by name.
        EXPECT_TRUE(name.isEmpty() || !seen.contains(name)) << name.toStdString();
        seen.insert(name);
        // A node is at most one level below the node before it, and only below a menu.
        EXPECT_LE(node.depth, depth + 1) << name.toStdString();
        // Holds the level of the menu the next node may belong to. After a menu at depth 1 it is
        // 1, so the next node may be at 2; after an entry at depth 1 it is 0, so the next may be
        // at 1 at most.
        depth = node.kind == MenuNodeKind::Menu ? node.depth : node.depth - 1;
    }
}

// Every entry dispatches through one table row, every toolbar key runs a row, and no row
// names something that cannot be clicked: a misspelt name fails here, not in a user's hands.
TEST(DispatchTable, EntriesKeysAndRowsMatchOneToOne)
{
    QSet<QString> entries;
    for (const MenuNode& node : alberoMenu()) {
        if (node.kind == MenuNodeKind::Entry)
            entries.insert(QString::fromUtf8(node.name));
    }
    // Toolbar actions join the entries, so a row is justified by either. An action named like an
    // entry adds nothing to the set, and both share one row.
    QSet<QString> actions = entries;
    for (const ToolbarButton& button : pulsantiToolbar1())
        actions.insert(QString::fromUtf8(button.azione));
    QSet<QString> rows;
    for (const VoceDispatch& row : tabellaDispatch()) {
        const QString name = QString::fromLatin1(row.nome);
        EXPECT_FALSE(rows.contains(name)) << "twice: " << row.nome;
        EXPECT_TRUE(actions.contains(name)) << "no entry or key: " << row.nome;
        rows.insert(name);
    }
    // The loop above finds repeated rows and rows nobody uses; this one finds the opposite, an
    // entry or button without a row. Only together do they prove that the two sets are equal.
    for (const QString& action : actions)
        EXPECT_TRUE(rows.contains(action)) << "no row: " << action.toStdString();
}

}  // namespace
