/*
 * Drives the real main window through its menus, toolbar keys, shortcuts and exits, against an
 * archive and folders that the fixture sets up for each test. A test sets the login state, opens
 * the window through the fixture, finds an action by object name, triggers it, then compares the
 * loaded windows, the expected message boxes and the addresses given to the desktop. Two tables
 * list what an administrator can open, and they are checked against the live state so that neither
 * can fall behind. Login, settings and hooks are process-wide, so they must be set before the
 * window opens.
 */
#include "shell/AAMain.h"

#include "shell/AAMainDispatch.h"
#include "shell/AAMainLogicMenu.h"
#include "shell/AAMainMenuTree.h"
#include "shell/AAMainPages.h"
#include "shell/PasswordStore.h"
#include "schema/ArchivePaths.h"
#include "common/PromotionHooks.h"
#include "pricing/promotions/FNewPromo.h"
#include "common/StatisticsHooks.h"
#include "statistics/campaigns/FBudget.h"

#include "support/ScopedScriptedPrompter.h"
#include "ShellFolders.h"

#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/WindowRegistry.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QHeaderView>
#include <QKeySequence>
#include <QTableView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <functional>
#include <set>
#include <span>

using namespace ordivo;
using namespace ordivo::shell;

namespace {

// Takes the addresses the program hands to the desktop, so no browser starts.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Registers this object for the three schemes. Qt finds the slot by its name, "open", at run
    // time, which is why the class needs Q_OBJECT and why the moc output is included further down.
    UrlRecorder()
    {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // The handlers are registered for the whole process, so they are removed before the receiver
    // goes away. Otherwise a later address would be sent to a destroyed object.
    ~UrlRecorder() override
    {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// Closes every modal window as soon as it shows and notes its name.
class ModalCloser {
public:
    // A modal dialog blocks its caller in a nested event loop. The timer keeps firing inside that
    // loop, so it can close the dialog from there and let the blocked trigger() return.
    ModalCloser()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // The name is read before the close, because closing may destroy the window. One
                // modal is handled per tick, so a dialog stacked on another goes first and the one
                // beneath it on a later tick.
                names << ui::windowClassName(modal);
                modal->close();
            }
        });
        m_timer.start();
    }
    QStringList names;

private:
    QTimer m_timer;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folders and the archive must be in place first, since the password store and the
        // copied print database below go into the same program folder.
        m_archive = m_folders.putMainArchive();
        test::ScriptedPrompter quiet;
        VerificaPassword_Qel(m_folders.programma(), quiet);  // the password store, as at start
        QFile::copy(QStringLiteral(ORDIVO_SHIPPED_FOLDER "/stampe.db"),
                    m_folders.programma() + QStringLiteral("stampe.db"));
    }
    // Windows are unloaded while the folders still exist: m_folders is a member and is destroyed
    // only after TearDown. Running the events lets work queued by the unloading finish here and
    // not in the next test.
    void TearDown() override
    {
        ui::unloadAll();
        QCoreApplication::processEvents();
    }

    // Opens the main window for the given user; without an argument it is a default login, which
    // the tests treat as the administrator. The login is stored globally before the window opens,
    // so the window already sees it while loading.
    AAMain& apri(const common::LoginState& login = {})
    {
        common::Login = login;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(AAMain::Apri());
        QCoreApplication::processEvents();  // first activation
        // Relies on the main window being the last one loaded. If another window came after it,
        // the cast would give null and the dereference would fail.
        return *qobject_cast<AAMain*>(ui::loadedWindows().constLast());
    }
    // Finds a menu entry by object name. A toolbar key can carry the same name, as "Internet" does
    // in both tables below, so only an action whose parent is a menu counts. Returns null when
    // there is none.
    static QAction* voce(AAMain& main, const char* name)
    {
        for (QAction* action : main.findChildren<QAction*>(QString::fromLatin1(name))) {
            if (qobject_cast<QMenu*>(action->parent()))
                return action;
        }
        return nullptr;
    }
    // Finds a toolbar key by object name, looking only among the direct children of Toolbar1, so
    // that a menu entry of the same name is never taken. Key names may contain spaces, such as
    // "Ditte Mandanti".
    static QAction* tasto(AAMain& main, const char* key)
    {
        return main.findChild<QToolBar*>(QStringLiteral("Toolbar1"))
            ->findChild<QAction*>(QString::fromUtf8(key), Qt::FindDirectChildrenOnly);
    }
    // Triggers the action and unloads what it left open; the names of the windows it opened.
    static QStringList apriEChiudi(QAction* action)
    {
        // Windows are told apart by class name, so one whose class was loaded before the trigger
        // is neither reported nor unloaded. That is what keeps the main window open.
        const QStringList before = ui::loadedWindowNames();
        // Must exist before the trigger: an action that opens a modal window does not return until
        // something closes that window.
        ModalCloser closer;
        action->trigger();
        QCoreApplication::processEvents();
        // Modal windows come first in the result, then those still loaded. A modal that stayed
        // loaded after its close would be named twice, so comparing the exact list also shows that
        // it was unloaded.
        QStringList opened = closer.names;
        for (QWidget* window : ui::loadedWindows()) {
            const QString name = ui::windowClassName(window);
            if (!before.contains(name)) {
                opened << name;
                ui::unload(window);
            }
        }
        QCoreApplication::processEvents();
        return opened;
    }

    test::ShellFolders m_folders;
    QString m_archive;
};

// One row of the tables below. An empty string means that nothing of that kind is expected, and
// the default for the box lets most rows leave it out.
struct OpenCase {
    const char* entry;
    const char* window;  // the window it opens, or ""
    const char* url;     // the end of the address it hands to the desktop, or ""
    bool printer;        // the printer set-up dialog
    const char* box = "";  // a message box it shows on the way
};

// Every entry an administrator can click today, the exit apart.
const OpenCase kOpen[] = {
    {"Aggiungi", "FClienti", "", false},
    {"Aggiung", "insforn", "", false},
    {"MnAgenti", "AGENTI", "", false},
    {"Agenz1", "Agenzie", "", false},
    {"Stampanti", "", "", true},
    {"pswd2", "FPassWord_Qel", "", false, "l'uso della password di accesso è obbligatorio"},
    {"calc", "", "", false},
    {"MnConvValute", "FConvertitore", "", false},
    {"Indice", "", "", false, "programma/Manuale2008/manuale.htm"},
    {"MnManPDF", "", "", false, "Pagina della guida non trovata"},
    {"Informazioni", "Splash", "", false},
    {"MnTipoVis(0)", "", "", false},
    {"MnTipoVis(1)", "", "", false},
    {"MNPosProd", "FTabella", "", false},
    {"MNModPagam", "Modpag", "", false},
    {"PAggiungi", "Prod", "", false},
    {"MNValute", "FTabValuta", "", false},
    {"MNTipiAtt", "FTabAttivita", "", false},
    {"MNCatClienti", "FTabella", "", false},
    {"MNInsGruppi", "Insegne", "", false},
    {"MNZone", "FTabella", "", false},
    {"MNStati", "FTabella", "", false},
    {"MnEsiti", "FTabella", "", false},
    {"MnEsitiatt", "FTabella", "", false},
    {"MNDinamichePromo", "FTabella", "", false},
    {"MNStagioni", "FTabella", "", false},
    {"MnTipiris", "FTabella", "", false},
    {"MNLinee", "FTabella", "", false},
    {"MnTipi", "FTabella", "", false},
    {"TBvar", "TabVarianti", "", false},
    {"Parg", "Paramgen", "", false},
    {"Internet", "FDownload", "", false},
    {"MnCopieArchivi(0)", "FChiudiDB", "", false},
    {"MnCopieArchivi(1)", "FChiudiDB", "", false},
    {"Scp", "ScadPagam", "", false},
    {"cpinc", "CalcProInc", "", false},
    {"MnRaffProvv", "FRaffrProvv", "", false},
    {"MnRiepAcq", "RiepAcq", "", false},
    {"rploff", "Staordcli", "", false},
    {"rplord", "Staordcli", "", false},
    {"rpft", "Staordcli", "", false},
    {"nonevasi", "Statve02", "", false},
    {"ordcons", "StCons", "", false},
    {"MnCliInattivi", "FStaCliInatt", "", false},
    {"Rf3", "RaffrOF", "", false},
    {"MnRaffrPer", "FRaffPeriodico", "", false},
    {"MnRcliOrd", "RiepCli", "", false},
    {"MnRCliFat", "RiepCli", "", false},
    {"OrdStLinea", "StagLinea", "", false},
    {"FatStLinea", "StagLinea", "", false},
    {"rfpr", "Raffrprod", "", false},
    {"MnOffProd", "FStatisticaProd", "", false},
    {"Ordp", "FStatisticaProd", "", false},
    {"MnFattDLP", "FStatisticaProd", "", false},
    {"Rps", "RafStag", "", false},
    {"ordc", "OrdToConf", "", false},
    {"rfoc", "ROrdConf", "", false},
    {"StNoVend", "PrNoVend", "", false},
    {"MnMerc", "FStRilPrezzi", "", false},
    {"MNCausMagazzino", "Causmag", "", false},
    {"mmm", "Movmag", "", false},
    {"MnPromo", "FNewPromo", "", false},
    {"sTM", "FSitMag", "", false},
    {"MnProdPresenti_Qel", "FStatMagaz_Qel", "", false},
    {"MnGiacProd_Qel", "FGiacenzaProd_Qel", "", false},
    {"MnRaffrStag", "FStatOrdTessuti", "", false},
    {"MnTessCampProd", "FTess_St_Camp", "", false},
    {"grf1", "FSelezioneGrafico", "", false},
    {"MnGestBudget", "FBudget", "", false},
    {"MnOffGen", "FStampaDocumenti", "", false},
    {"MnOrdGen", "FStampaDocumenti", "", false},
    {"MnFatGen", "FStampaDocumenti", "", false},
    {"MnTrasGen", "FImportaEsporta", "", false},
    {"MnTrasfAgeAgente", "TrasfAge", "", false},
    {"exip", "iPadExport", "", false},
    {"inip", "iPadImport", "", false},
    {"MnInAgenti", "InAgenti", "", false},
    {"MnTrasfInc", "FTrasfScadenze", "", false},
    {"MnTrasfIncas", "FTrasfScadenze", "", false},
    {"MnImportInc", "FImpScadInc", "", false},
    {"MnImpScad", "FImpScadInc", "", false},
    {"MnImpPPC", "FImpPPC", "", false},
    {"Impcl", "ImpcliExcel", "", false},
    {"MnOutAgenti", "OutAgenti", "", false},
    {"rt", "RUBRICA", "", false},
    {"mnoweb", "InvioOWebStat", "", false},
    {"impcp", "FCopieautom", "", false},
    {"Cof", "CancOrd", "", false},
    {"reind", "Reindex", "", false},
    {"resprint", "Svuota", "", false},
    {"mnricstorcli", "RicStorcli", "", false},
    {"ssidk", "SistemaId_key", "", false},
    {"mninattivo", "PulisciInattivo", "", false},
    {"plzs", "PulsTor", "", false},
    {"mnricFalco", "RicFalco", "", false},
    {"dirchange", "Path", "", false},
    {"MnCorrezioni", "FrmQuery", "", false, "Prima di eseguire qualsiasi operazione"},
};

// The keys an administrator can press today, the exit apart; the pop-up keys open menus only.
const OpenCase kKeys[] = {
    {"Clienti", "FClienti", "", false},
    {"Ditte Mandanti", "insforn", "", false},
    {"Agenti", "AGENTI", "", false},
    {"Password", "FPassWord_Qel", "", false, "l'uso della password di accesso è obbligatorio"},
    {"Param", "Paramgen", "", false},
    {"Calcolatrice", "", "", false},
    {"Copie", "FChiudiDB", "", false},
    {"Internet", "FDownload", "", false},
    {"Help", "", "guide-tecniche/", false},
    {"AttSvolgere0", "", "", false},
    {"AttSvolgere1", "", "", false},
    {"AttSvolgere2", "", "", false},
    {"AttSvolgere3", "", "", false},
    {"Agenda_Calendario", "", "", false},
    {"BloccoNote", "", "", false},
    {"Reset", "Svuota", "", false},
    {"Area lavoro", "Path", "", false},
};

class OpenAllTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it creates the folders and the archive that the rest
        // works on.
        MainWindowTest::SetUp();
        // The calculator command becomes "true", the standard command that ends at once with
        // success. The calculator rows can then expect no window and no message box.
        settings::ScriviParametro(QStringLiteral("Parametri"), QStringLiteral("Calcolatrice"),
                                  QStringLiteral("true"));
        // The program's start-up plugs the promotion manager in; so does this test.
        common::ApriNewPromo = [](const QString& cli) {
            pricing::FNewPromo::instance().Apri(cli);
        };
        common::ApriFBudget = [](const QString& cli) { statistics::FBudget::Apri(cli); };
    }
    void TearDown() override
    {
        common::ApriNewPromo = nullptr;
        MainWindowTest::TearDown();
    }
    // Runs each case's action and checks what it opened, shown and handed to the desktop.
    void apriTutti(std::span<const OpenCase> cases,
                   const std::function<QAction*(const char*)>& action)
    {
        // Lives for the whole run over the table, so an address opened by any row ends up here and
        // not in a browser.
        UrlRecorder urls;
        for (const OpenCase& c : cases) {
            // Adds the entry's name to each failure in this round, since the same lines run for
            // all rows.
            SCOPED_TRACE(c.entry);
            QAction* a = action(c.entry);
            // A failed ASSERT returns from this helper, so the rows after it are not run. The
            // EXPECT checks further down let the loop go on.
            ASSERT_NE(a, nullptr);
            ASSERT_TRUE(a->isEnabled());
            // Expected dialogs are queued before the trigger, because they are answered while the
            // action runs.
            if (c.printer)
                m_boxes.expectPrinter(false);
            if (*c.box)
                m_boxes.expectMsgBox(ui::vbOK, QString::fromUtf8(c.box));
            // Drops addresses left by earlier rows, so that the count below belongs to this row
            // alone.
            urls.urls.clear();
            const QStringList opened = apriEChiudi(a);
            // The whole list is compared, so a second window fails the row just as a missing one
            // does. For "MnPromo" it must be exactly {"FNewPromo"}; for "calc" it must be empty.
            EXPECT_EQ(opened,
                      *c.window ? QStringList{QString::fromLatin1(c.window)} : QStringList{});
            // Only the end of the address is compared: "Help" must hand over exactly one address,
            // and it must end in "guide-tecniche/".
            if (*c.url) {
                ASSERT_EQ(urls.urls.size(), 1);
                EXPECT_TRUE(urls.urls[0].toString().endsWith(QLatin1String(c.url)))
                    << urls.urls[0].toString().toStdString();
            }
            // A dialog that was announced but never appeared would still be pending here, so this
            // check catches a missing box.
            EXPECT_EQ(m_boxes.pending(), 0);
            // The next row needs the same main window, so no action may have closed it. This is
            // why the exit entry and the exit key are left out of the tables.
            EXPECT_TRUE(ui::isLoaded(QStringLiteral("AAMain")));
        }
    }
    // The names in a table as a set, for looking up whether a live entry or key is listed.
    static std::set<QString> names(std::span<const OpenCase> cases)
    {
        std::set<QString> listed;
        for (const OpenCase& c : cases)
            listed.insert(QString::fromUtf8(c.entry));
        return listed;
    }
    // A member and not a local, so the scripted prompter is still in place while TearDown unloads
    // the windows.
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(OpenAllTest, EveryEnabledEntryOpensItsWindowAndCloses)
{
    // The check works in both directions. An entry that is enabled but not in the table fails in
    // the loop below, and a listed entry that is missing or disabled fails in apriTutti. Enabling
    // or locking an entry therefore means changing kOpen too.
    AAMain& main = apri();
    const auto stati = statoVoci({}, false, false, voceCostruita);
    const std::set<QString> listed = names(kOpen);
    for (const auto& [name, state] : stati) {
        // An entry counts as usable only if it has a handler and can be reached through the menus
        // above it; an entry below a locked submenu cannot be clicked.
        if (gestoreDi(name) && voceRaggiungibile(name, stati) && name != u"Exit") {
            EXPECT_TRUE(listed.count(name))
                << "enabled but not opened here: " << name.toStdString();
        }
    }
    apriTutti(kOpen, [&main](const char* name) { return voce(main, name); });
}

TEST_F(OpenAllTest, EveryEnabledKeyRunsAndCloses)
{
    // Works as the menu test does, but the list of usable keys comes from the toolbar itself.
    AAMain& main = apri();
    const std::set<QString> listed = names(kKeys);
    for (QAction* key : main.findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions()) {
        // Actions without an object name are passed over, since the table has no name to list them
        // by. "Esci" has its own test because it closes the window.
        if (key->isEnabled() && !key->objectName().isEmpty() && key->objectName() != u"Esci") {
            EXPECT_TRUE(listed.count(key->objectName()))
                << "enabled but not pressed here: " << key->objectName().toStdString();
        }
    }
    apriTutti(kKeys, [&main](const char* key) { return tasto(main, key); });
}

TEST_F(MainWindowTest, FunctionKeyReachesItsEntryThroughTheMenuBar)
{
    // Declared before the window opens, so that a box shown during start-up already meets the
    // scripted prompter.
    test::ScopedScriptedPrompter boxes;
    AAMain& main = apri();
    UrlRecorder urls;
    // With no manual page on disk the same entry, "Indice", shows a message box instead, as its
    // row in kOpen expects. An empty file is enough here because only its address is checked.
    QDir(m_folders.programma()).mkpath(QStringLiteral("Manuale2008"));
    QFile page(m_folders.programma() + QStringLiteral("Manuale2008/manuale.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    // Qt delivers shortcuts only to the active window, so the window is made active before the key
    // is sent.
    QApplication::setActiveWindow(&main);
    QTest::keyClick(&main, Qt::Key_F1);
    ASSERT_EQ(urls.urls.size(), 1);
    EXPECT_EQ(urls.urls[0].toLocalFile(), page.fileName());
}

// Submenus with no usable entry show disabled; those with one stay open.
TEST_F(MainWindowTest, SubmenusWithoutUsableEntriesShowDisabled)
{
    test::ScopedScriptedPrompter boxes;
    AAMain& main = apri();
    // "MnRaffr" opens since the comparisons have windows; no submenu is left without one.
    for (const char* name :
         {"MnTab", "mn", "MnFile", "MnVis", "b", "g", "MnOfferte", "C", "MnRaffr",
          "MnTrasfDati"})
        EXPECT_TRUE(main.findChild<QMenu*>(QString::fromLatin1(name))->menuAction()->isEnabled())
            << name;
}

// The menu bar is reached from the keyboard: F10 opens the first menu, Alt alone selects it.
TEST_F(MainWindowTest, F10AndAltReachTheMenuBar)
{
    test::ScopedScriptedPrompter boxes;
    AAMain& main = apri();
    QApplication::setActiveWindow(&main);
    QMenuBar* bar = main.menuBar();
    QTest::keyClick(&main, Qt::Key_F10);
    // F10 must select the first entry of the bar, whichever that is.
    EXPECT_EQ(bar->activeAction(), bar->actions().constFirst());
    QTest::keyClick(bar, Qt::Key_Escape);
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // Clears what F10 left selected. Without this the last check would pass even if Alt did
    // nothing.
    bar->setActiveAction(nullptr);
    // Alt selects the bar only when it is pressed and released with no other key between, so the
    // two halves are sent separately.
    QTest::keyPress(&main, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(&main, Qt::Key_Alt);
    EXPECT_NE(bar->activeAction(), nullptr);
}

// Each menu of the bar opens with Alt and its letter, typed as a user types it.
TEST_F(MainWindowTest, AltAndTheMenusLetterOpensIt)
{
    test::ScopedScriptedPrompter boxes;
    AAMain& main = apri();
    const std::pair<const char*, Qt::Key> keys[] = {
        {"MnFile", Qt::Key_F}, {"MnVis", Qt::Key_V}, {"MnStrumenti", Qt::Key_S}};
    for (const auto& [name, key] : keys) {
        // Repeated in each round, because the menu opened in the round before may have taken the
        // activation away.
        QApplication::setActiveWindow(&main);
        QTest::keyClick(&main, key, Qt::AltModifier);
        // The open pop-up must be this very menu, so a letter that opens a different one fails as
        // well.
        EXPECT_EQ(QApplication::activePopupWidget(),
                  main.findChild<QMenu*>(QString::fromLatin1(name))) << name;
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        // Leaves no menu selected, so that the next letter starts from an idle bar.
        main.menuBar()->setActiveAction(nullptr);
    }
}

// The text a caption shows: a lone "&" marks the access key, "&&" shows one.
QString shownText(const QString& text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        // Skips the marker and takes the character after it as it is: "&File" gives "File" and "A
        // && B" gives "A & B". An "&" at the very end has nothing to mark and is kept.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// In the bar and in every menu under it no two entries share a key, an entry goes without one
// only when every letter of its caption is another's, and each caption still shows the text of
// the menu tree.
TEST_F(MainWindowTest, AccessKeysAreUniquePerMenuAndCaptionsUnchanged)
{
    test::ScopedScriptedPrompter boxes;
    AAMain& main = apri();
    // A std::function and not a plain lambda, because it has to call itself for each submenu.
    std::function<void(const QList<QAction*>&, const QString&)> check =
        [&](const QList<QAction*>& actions, const QString& where) {
            // A fresh set for each menu: the same letter may be used in two different menus, but
            // not twice in one.
            QSet<QChar> keys;
            for (QAction* action : actions) {
                // Gives Alt plus the letter, or an empty sequence when the caption has no marker.
                // Letter key codes equal the capital letter, so the code converts straight to a
                // QChar: "&File" puts 'F' in the set.
                const QKeySequence key = QKeySequence::mnemonic(action->text());
                if (!key.isEmpty())
                    EXPECT_FALSE(keys.contains(QChar(key[0].key())))
                        << where.toStdString() << ": " << action->text().toStdString();
                if (!key.isEmpty())
                    keys.insert(QChar(key[0].key()));
            }
            // A second pass, because an entry without a key may owe that to an entry further down,
            // and the set is complete only now.
            for (QAction* action : actions) {
                if (action->isSeparator())
                    continue;
                // Actions with no node in the menu tree have no caption to compare with, so they
                // are skipped here.
                if (const MenuNode* node = nodoMenu(action->objectName())) {
                    const QString caption = QString::fromUtf8(node->caption);
                    EXPECT_EQ(shownText(action->text()), caption);
                    // An entry without a key must have had no free letter left. For a caption "Ab"
                    // both 'A' and 'B' have to be in the set. Accented letters, digits and spaces
                    // are not counted as possible keys.
                    if (QKeySequence::mnemonic(action->text()).isEmpty())
                        for (const QChar c : caption)
                            if (c.unicode() < 128 && c.isLetter())
                                EXPECT_TRUE(keys.contains(c.toUpper()))
                                    << node->name << " has no key but " << c.toLatin1()
                                    << " is free";
                }
                // Goes down into the submenu, whose entries are checked against each other only.
                if (QMenu* menu = action->menu())
                    check(menu->actions(), menu->objectName());
            }
        };
    check(main.menuBar()->actions(), QStringLiteral("barra"));
}

// The last entry that once had no window: the agent transfer now opens it modally.
TEST_F(MainWindowTest, AgentTransferEntryOpensItsWindow)
{
    test::ScopedScriptedPrompter boxes;
    AAMain& main = apri();
    QAction* action = voce(main, "MnTrasfAgeAgente");
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled());
    // The window is modal, so it is caught and closed by the timer while trigger() is still
    // waiting.
    EXPECT_EQ(apriEChiudi(action), QStringList({"TrasfAge"}));
    // The exit key must be usable once the modal window has gone.
    EXPECT_TRUE(tasto(main, "Esci")->isEnabled());
}

// The scratch reset from its menu entry: the window opens modeless and its Ok empties the
// work tables; for a plain user the maintenance entries stay locked with their menu.
TEST_F(MainWindowTest, ScratchResetFromItsEntry)
{
    test::ScopedScriptedPrompter boxes;
    AAMain& main = apri();
    const QString scratch = schema::scratchPath();
    {
        // The inner block ends the connection before the window works on the same scratch
        // database. The row gives the reset something to remove.
        db::Database stampe = db::Database::open(scratch);
        stampe.execute(QStringLiteral("INSERT INTO CONFIG (TITOLO) VALUES ('stampa')"));
    }
    // Triggered directly, without the modal closer: if the window were modal, the test would wait
    // here.
    voce(main, "resprint")->trigger();
    QCoreApplication::processEvents();
    QWidget* svuota = nullptr;
    for (QWidget* w : ui::loadedWindows()) {
        if (ui::windowClassName(w) == u"Svuota")
            svuota = w;
    }
    ASSERT_NE(svuota, nullptr);
    EXPECT_FALSE(svuota->isModal());
    // Ok both runs the reset and closes the window, which is why the window must no longer be
    // loaded afterwards.
    svuota->findChild<QPushButton*>(QStringLiteral("Ok"))->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("Svuota")));
    db::Database stampe = db::Database::open(scratch);
    db::Recordset rs = stampe.openRecordset(QStringLiteral("SELECT TITOLO FROM CONFIG"),
                                            db::RecordsetType::Snapshot);
    // The reset does not leave the table empty: one row remains, its title a single space, and the
    // inserted 'stampa' is gone.
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral(" "));
    // The first window is closed before the second login, because the fixture takes the last
    // loaded window as the one it has just opened.
    ui::unloadAll();

    common::LoginState plain;
    // These entries are locked through their menu: the loop checks that they sit directly under
    // "mn", and the line after it that "mn" itself is disabled.
    plain.UtenteLimitato = true;
    AAMain& locked = apri(plain);
    // Under "Manutenzione archivi", which a plain user never opens.
    for (const char* name :
         {"impcp", "Cof", "reind", "resprint", "mnricstorcli", "ssidk", "mninattivo", "plzs"})
        EXPECT_EQ(voce(locked, name)->parent(), locked.findChild<QMenu*>(QStringLiteral("mn")));
    EXPECT_FALSE(locked.findChild<QMenu*>(QStringLiteral("mn"))->menuAction()->isEnabled());
    // The folder switch and the correction files run SQL on the archive: never a plain user's.
    EXPECT_FALSE(voce(locked, "dirchange")->isEnabled());
}

// The textile-sector submenu follows its setting, read when the window loads.
TEST_F(MainWindowTest, TextileSubmenuFollowsItsSetting)
{
    for (const bool tessile : {false, true}) {
        SCOPED_TRACE(tessile);
        // Set before the window opens, as the window looks at it only while loading. A change made
        // later would not show.
        settings::ParametriIni.SettoreTessile = tessile;
        test::ScopedScriptedPrompter boxes;
        AAMain& main = apri();
        const QMenu* menu = main.findChild<QMenu*>(QStringLiteral("MnTessuti"));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->menuAction()->isVisible(), tessile);
        // Each round needs a newly loaded window, so this one is unloaded first.
        ui::unloadAll();
    }
    // The setting is global and would otherwise stay on for the tests that follow.
    settings::ParametriIni.SettoreTessile = false;
}

TEST_F(MainWindowTest, RestrictedModeLocksMenusAndNamesTheUser)
{
    common::LoginState user;
    user.UtenteLimitato = true;
    user.ModalitaRistretta = true;
    user.NomeUtente = QStringLiteral("UTENTE1");
    test::ScopedScriptedPrompter boxes;
    AAMain& main = apri(user);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Ordivo Win Agenti 2021 - Utente: < UTENTE1 >"));
    // The archive upgrade disables the window and enables it again: the locks stay.
    main.setEnabled(false);
    // Enabling a window in Qt enables its children again, except those that were disabled on their
    // own. The locks therefore have to be set on the menus themselves to survive this.
    main.setEnabled(true);
    EXPECT_FALSE(main.findChild<QMenu*>(QStringLiteral("MnStrumenti"))->menuAction()->isEnabled());
    EXPECT_FALSE(main.findChild<QMenu*>(QStringLiteral("MnTab"))->menuAction()->isEnabled());
    // Not everything is locked: the information entry stays usable in this mode.
    EXPECT_TRUE(voce(main, "Informazioni")->isEnabled());
    EXPECT_FALSE(voce(main, "mnRicQuelvar")->isVisible());
}

TEST_F(MainWindowTest, RefusedKeySaysSoAndOpensNothing)
{
    common::LoginState reduced;
    reduced.AmministratoreRidotto = true;
    test::ScopedScriptedPrompter boxes;
    AAMain& main = apri(reduced);
    // The menu entry is disabled for this user, while the key for the same function stays enabled
    // and answers with a refusal. trigger() on a disabled action does nothing, so the box below
    // proves that the key's handler ran.
    EXPECT_FALSE(voce(main, "pswd2")->isEnabled());
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Funzione non abilitata"));
    EXPECT_TRUE(apriEChiudi(tasto(main, "Password")).isEmpty());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].style, ui::vbOKOnly);  // no icon
}

TEST_F(MainWindowTest, AdministratorKeyOpensThePasswordWindow)
{
    test::ScopedScriptedPrompter boxes;
    AAMain& main = apri();
    // A shorter piece of the message that kKeys lists for the same key.
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("password di accesso è obbligatorio"));
    EXPECT_EQ(apriEChiudi(tasto(main, "Password")), QStringList{QStringLiteral("FPassWord_Qel")});
}

TEST_F(MainWindowTest, SettingsKeyShowsTheDialogWithoutWaiting)
{
    test::ScopedScriptedPrompter boxes;
    AAMain& main = apri();
    // Any value other than zero would do: it shows that the key itself resets the mode before the
    // check below.
    common::ModoApertura = 5;
    tasto(main, "Param")->trigger();
    // Checked right after trigger() returns, with no modal closer at work, so a key that waited
    // for the dialog would hang here.
    EXPECT_TRUE(ui::isLoaded(QStringLiteral("Paramgen")));  // still open: the key did not wait
    EXPECT_EQ(common::ModoApertura, 0);
}

TEST_F(MainWindowTest, CalculatorThatCannotStartIsReported)
{
    // The folder name contains a space, so the path is quoted to stay one program name, with -x as
    // its argument. The path does not exist, so the start fails, and the message must show the
    // quoted program.
    settings::ScriviParametro(QStringLiteral("Parametri"), QStringLiteral("Calcolatrice"),
                              QStringLiteral("\"/nessuna cartella/calcolatrice\" -x"));
    test::ScopedScriptedPrompter boxes;
    AAMain& main = apri();
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("\"/nessuna cartella/calcolatrice\""));
    apriEChiudi(tasto(main, "Calcolatrice"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].icon(), ui::vbExclamation);
}

TEST_F(MainWindowTest, ListKeysPopUpsAndViewModeEntriesDriveThePages)
{
    test::ScopedScriptedPrompter boxes;
    AAMain& main = apri();
    auto* pages = main.findChild<AAMainPages*>();
    ASSERT_NE(pages, nullptr);
    // Each key expects a kind different from the one before it, so a key that did nothing would be
    // noticed.
    const std::pair<const char*, const char*> kinds[] = {
        {"AttSvolgere2", "SCADENZE"}, {"AttSvolgere3", "INSOLUTI"},
        {"AttSvolgere1", "ATT_OK"}, {"AttSvolgere0", "ATT_NO"}};
    for (const auto& [key, kind] : kinds) {
        tasto(main, key)->trigger();
        EXPECT_EQ(pages->TipoElenco(), QString::fromLatin1(kind)) << key;
    }
    tasto(main, "Agenda_Calendario")->trigger();
    QMenu* viewMode = main.findChild<QMenu*>(QStringLiteral("MnPu"));
    // Visible as soon as trigger() returns, so the key only pops the menu up and does not wait for
    // a choice.
    EXPECT_TRUE(viewMode->isVisible());
    // Closed again so that the right click further down has to open it anew.
    viewMode->close();
    tasto(main, "BloccoNote")->trigger();
    EXPECT_TRUE(pages->MnBloccoNote()->isVisible());
    pages->MnBloccoNote()->close();
    // The event needs the position both inside the window and on the screen. It goes straight to
    // the window and is handled before sendEvent returns.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5),
                                 main.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&main, &rightClick);
    EXPECT_TRUE(viewMode->isVisible());
    viewMode->close();
    // The two view entries act as a pair: choosing one checks it, unchecks the other and shows or
    // hides the agenda. Going there and back tests both directions.
    voce(main, "MnTipoVis(1)")->trigger();
    EXPECT_TRUE(pages->AgendaVisibile());
    EXPECT_TRUE(voce(main, "MnTipoVis(1)")->isChecked());
    EXPECT_FALSE(voce(main, "MnTipoVis(0)")->isChecked());
    voce(main, "MnTipoVis(0)")->trigger();
    EXPECT_FALSE(pages->AgendaVisibile());
    EXPECT_TRUE(voce(main, "MnTipoVis(0)")->isChecked());
}

// One way of leaving the program, with the note expected in the archive afterwards.
struct ExitCase {
    const char* id;
    bool shown;      // the notepad was shown and typed into
    bool exitEntry;  // File > Esci; otherwise the close box
    const char* stored;
};

// The first and last rows type the same text and differ only in how the window closes, so the
// stored note shows which way saves. The middle row leaves by the exit entry without showing the
// notepad, and the stored note must survive.
const ExitCase kExits[] = {
    {"exit_saves_typed_text", true, true, "nuovo testo"},
    {"exit_without_notepad_keeps_stored", false, true, "memo"},
    {"close_box_never_saves", true, false, "memo"},
};

// Joins the fixture with the parameter, so that each row runs as its own test with a new archive
// and window.
class ExitTest : public MainWindowTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, NotepadIsSavedOnlyByTheExitEntry)
{
    const ExitCase& c = GetParam();
    const QString archive = m_archive;
    // The note is stored before the window opens. The temporary connection closes at the end of
    // this statement.
    db::Database::open(archive).execute(QStringLiteral("UPDATE AGENZIA SET NOTE = 'memo'"));
    test::ScopedScriptedPrompter boxes;
    AAMain& main = apri();
    if (c.shown) {
        voce(main, "Attivo")->trigger();
        auto* text = main.findChild<QPlainTextEdit*>(QStringLiteral("TxtBloccoNote"));
        // The stored note must appear first. Otherwise the change below would not show that
        // existing text is replaced.
        ASSERT_EQ(text->toPlainText(), QStringLiteral("memo"));
        text->setPlainText(QStringLiteral("nuovo testo"));
    }
    if (c.exitEntry)
        voce(main, "Exit")->trigger();
    else
        main.close();
    // The window must be gone before the archive is read again, so that anything saved on the way
    // out is already there.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("AAMain")));
    db::Database db = db::Database::open(archive);
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT NOTE FROM AGENZIA"));
    EXPECT_EQ(rs.value(0).toString(), QString::fromUtf8(c.stored));
}

// The id becomes part of the test's name. GoogleTest wants such names unique and made of letters,
// digits and underscores, so a new row needs an id of that form.
INSTANTIATE_TEST_SUITE_P(, ExitTest, ::testing::ValuesIn(kExits),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(MainWindowTest, NotepadThatCannotBeSavedKeepsTheWindowOpen)
{
    test::ScopedScriptedPrompter boxes;
    AAMain& main = apri();
    voce(main, "Attivo")->trigger();
    main.findChild<QPlainTextEdit*>(QStringLiteral("TxtBloccoNote"))
        ->setPlainText(QStringLiteral("da non perdere"));
    // Removes the column through the program's own connection while the window is open, so the
    // note can still be typed but no longer stored.
    common::DbPrincipale.execute(QStringLiteral("ALTER TABLE AGENZIA DROP COLUMN [NOTE]"));
    // No text is given, because the wording of the database error does not matter here, only that
    // a box appears.
    boxes.expectMsgBox(ui::vbOK);
    voce(main, "Exit")->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(ui::isLoaded(QStringLiteral("AAMain")));
    // The exit was given up and the typed text is still in the notepad, so the user loses nothing.
    EXPECT_EQ(main.findChild<QPlainTextEdit*>(QStringLiteral("TxtBloccoNote"))->toPlainText(),
              QStringLiteral("da non perdere"));
}

TEST_F(MainWindowTest, ExitKeyClosesTheWindow)
{
    test::ScopedScriptedPrompter boxes;
    AAMain& main = apri();
    tasto(main, "Esci")->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui::isLoaded(QStringLiteral("AAMain")));
}

// The calendar's size the user chose in a window closed as the user closes it, and the size
// the next start's window shows.
class CalendarFontTest : public MainWindowTest {
protected:
    // Sets the size and closes the window as the close box does. Unlike the notepad text, the size
    // must be kept on this path too.
    void chiudiConDimensione(int indice)
    {
        AAMain& main = apri();
        main.findChild<AAMainPages*>()->ImpostaDimCarattere(indice);
        main.close();
        QCoreApplication::processEvents();
    }
    // Opens a new window, so the index it returns comes from what was stored and not from the
    // window closed before.
    int dimensioneAllAvvio()
    {
        return apri().findChild<AAMainPages*>()->IndiceCarattereCalendario();
    }
};

TEST_F(CalendarFontTest, SizeComesBackAtTheNextStart)
{
    test::ScopedScriptedPrompter boxes;
    chiudiConDimensione(4);
    EXPECT_EQ(dimensioneAllAvvio(), 4);
}

// A start that fails before the window is ready (the fiscal parameters unreadable) unloads a
// window that never read the size: the size the user chose stays for the next start.
TEST_F(CalendarFontTest, AFailedStartKeepsTheSize)
{
    test::ScopedScriptedPrompter boxes;
    chiudiConDimensione(4);
    // Makes the next start fail while loading. The size chosen above is already stored by then.
    db::Database::open(m_archive).execute(QStringLiteral("UPDATE PARAMETRI SET IVA = NULL"));
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Null"));
    // Called directly, because the fixture's own helper expects the window to open.
    EXPECT_FALSE(AAMain::Apri());
    QCoreApplication::processEvents();
    // Puts the value back so that the next start gets through and can show the size.
    db::Database::open(m_archive).execute(QStringLiteral("UPDATE PARAMETRI SET IVA = 22"));
    EXPECT_EQ(dimensioneAllAvvio(), 4);
}

}  // namespace

#include "AAMain_test.moc"

// At the default size, with or without the notepad, every key shows (none in an overflow),
// the window keeps its width, and every column of the list shows its whole caption.
TEST_F(MainWindowTest, EveryKeyAndCaptionShowsAtTheDefaultSize)
{
    test::ScopedScriptedPrompter boxes;
    AAMain& main = apri();
    // The width before the notepad is shown, used as the reference for both rounds.
    const int width = main.width();
    // Both rounds use the same window: the second shows the notepad in it and measures again.
    for (const bool notepad : {false, true}) {
        SCOPED_TRACE(notepad);
        if (notepad)
            voce(main, "Attivo")->trigger();
        // Lets the layout settle, since sizes read before pending layout events have run could be
        // the old ones.
        QCoreApplication::processEvents();
        EXPECT_EQ(main.width(), width);
        for (const char* name : {"Toolbar1", "Toolbar2"}) {
            auto* bar = main.findChild<QToolBar*>(QString::fromLatin1(name));
            for (QAction* action : bar->actions()) {
                // A toolbar hides the widgets that do not fit and moves them to its overflow menu.
                // An action that is visible while its widget is not is therefore a key in the
                // overflow.
                if (QWidget* key = bar->widgetForAction(action); key && action->isVisible()) {
                    EXPECT_TRUE(key->isVisible()) << name << " " << action->text().toStdString();
                }
            }
        }
        auto* grid = main.findChild<QTableView*>(QStringLiteral("DbgStat"));
        QHeaderView* header = grid->horizontalHeader();
        int total = 0;
        for (int i = 0; i < header->count(); ++i) {
            // Hidden columns take no room, so they count neither for the captions nor for the
            // total.
            if (grid->isColumnHidden(i))
                continue;
            // The size hint is the width the header needs for its caption; a narrower section
            // would cut the text.
            EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i)) << i;
            total += header->sectionSize(i);
        }
        // Together with the check above this bounds the columns from both sides: wide enough for
        // their captions, yet narrow enough to fit side by side in the visible area.
        EXPECT_LE(total, grid->viewport()->width());  // and no need to scroll sideways
    }
}
