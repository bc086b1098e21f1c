// Merchandising analysis: the selection formula as a table (the worked example, exclusions,
// apostrophes, the undefined line, the length bound), the tree reading, the clearing of
// criteria with nothing chosen, and the lists and tree loaded from a real archive.
#include "statistics/orderreports/FStRilPrezzi.h"
#include "statistics/orderreports/FStRilPrezziLogic.h"

#include "statistics/frame/LayoutPrint.h"
#include "statistics/frame/WindowSteps.h"

#include "common/IntervData.h"
#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/ScopedScriptedPrompter.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Follows the user's choices from selection to printed page, first through plain functions and
// then through an archive and the window. A SceltaRilPrezzi carries four lists, the tree's result
// and a period; FormulaRilPrezzi turns it into the text that StampaRilPrezzi hands to the layout.
// RicavaLineeProdotti reduces a ticked tree to two strings of codes, and AzzeraCriteriVuoti
// switches off criteria without values before the formula is built. The fixtures build on one
// another: an archive with emptied tables, then the same archive with rows, the report file and
// the global database set for the window.
const QString kCr(QChar(13));

// The index k decides which field the values are tested against: 0 the firm code, 1 the client
// category, 2 the client code, 3 the zone. The first flag switches the criterion on; with
// seleziona false the array is declared the same way but its condition is wrapped in not(...).
SceltaRilPrezzi Lista(int k, QStringList valori, bool seleziona = true)
{
    SceltaRilPrezzi s;
    s.liste[static_cast<std::size_t>(k)] = {true, seleziona, std::move(valori)};
    return s;
}

// A bar closes each code rather than separating two, so "AB|" is one code, "|" is one empty code
// (the undefined line) and "" is no code at all. The last member says that something was found; it
// is set by hand because no tree is read here.
SceltaRilPrezzi Albero(const char* linee, const char* prodotti)
{
    SceltaRilPrezzi s;
    s.lineeProdotti = true;
    s.albero = {QString::fromLatin1(linee), QString::fromLatin1(prodotti), true};
    return s;
}

// Mixes an included list, an excluded one, the tree and the period, so that the joints between
// different kinds of condition show in one formula. Lists 1 and 2 stay off and must leave neither
// a declaration nor a condition.
SceltaRilPrezzi EsempioCompleto()
{
    SceltaRilPrezzi s = Albero("AB|", "X1|");
    s.liste[0] = {true, true, {"00000003", "00000012"}};
    s.liste[3] = {true, false, {"Nord"}};
    s.periodo = true;
    s.dal = QDate(2024, 1, 1);
    s.al = QDate(2024, 6, 30);
    return s;
}

// The id becomes the test's name through the lambda that closes the table, so it must be unique
// and made of letters, digits and underscores.
struct FormulaCase {
    const char* id;
    SceltaRilPrezzi scelta;
    QString formula;
};

class MerchandisingFormula : public ::testing::TestWithParam<FormulaCase> {};

// The whole text is compared, spaces included. Each declaration ends with a semicolon and a lone
// carriage return, and all of them precede the conditions, which refer to the arrays by name.
TEST_P(MerchandisingFormula, BuildsDeclarationsThenConditions)
{
    EXPECT_EQ(FormulaRilPrezzi(GetParam().scelta), GetParam().formula);
}

// Conditions come in a fixed order: period, lists, tree. Those of the period and the lists end
// with a space and are joined by " AND ", hence the two spaces before AND and the trailing space
// when one of them comes last; the tree's condition has none. An apostrophe inside a value is
// doubled, otherwise it would close the string literal early.
INSTANTIATE_TEST_SUITE_P(
    , MerchandisingFormula,
    ::testing::Values(
        FormulaCase{"worked_example", EsempioCompleto(),
                    "stringVar array MatDitte := ['00000003','00000012'];" + kCr +
                        "stringVar array MatZone:= ['Nord'];" + kCr +
                        "stringVar array MatLinee:= ['AB'];" + kCr +
                        "stringVar array MatProdotti:= ['X1'];" + kCr +
                        "{RILPREZZI.DATARIL}>=Date (2024,1,1) AND {RILPREZZI.DATARIL}<=Date "
                        "(2024,6,30)  AND ({RILPREZZI.CODDITTA} in MatDitte)  AND "
                        "not({CLIENTI.ZONA} in MatZone)  AND (({PRODOTTI.LINEA} in MatLinee) "
                        "OR ({RILPREZZI.CODPROD} in MatProdotti))"},
        FormulaCase{"no_criterion", SceltaRilPrezzi{}, ""},
        FormulaCase{"clients_excluded", Lista(2, {"C1", "C2"}, false),
                    "stringVar array MatClienti := ['C1','C2'];" + kCr +
                        "not({RILPREZZI.CODCLI} in MatClienti) "},
        FormulaCase{"category_apostrophe", Lista(1, {"Bar d'angolo"}),
                    "stringVar array MatTipiClienti := ['Bar d''angolo'];" + kCr +
                        "({CLIENTI.CATEG} in MatTipiClienti) "},
        FormulaCase{"zone_apostrophe", Lista(3, {"Sant'Elena", "Nord"}),
                    "stringVar array MatZone:= ['Sant''Elena','Nord'];" + kCr +
                        "({CLIENTI.ZONA} in MatZone) "},
        FormulaCase{"undefined_line_alone", Albero("|", ""),
                    "stringVar array MatLinee:= [''];" + kCr + "(({PRODOTTI.LINEA} in MatLinee))"},
        FormulaCase{"products_only_codes_doubled", Albero("", "P1|O'K|"),
                    "stringVar array MatProdotti:= ['P1','O''K'];" + kCr +
                        "(({RILPREZZI.CODPROD} in MatProdotti))"},
        FormulaCase{"one_day_period",
                    [] {
                        // Both bounds are inclusive, so equal dates select that single day. Month
                        // and day carry no leading zero: the fifth of December is written
                        // 2025,12,5.
                        SceltaRilPrezzi s;
                        s.periodo = true;
                        s.dal = s.al = QDate(2025, 12, 5);
                        return s;
                    }(),
                    "{RILPREZZI.DATARIL}>=Date (2025,12,5) AND {RILPREZZI.DATARIL}<=Date "
                    "(2025,12,5) "}),
    [](const auto& info) { return std::string(info.param.id); });

// The switch alone decides whether the dates count. The window test further down leans on the same
// rule when it unticks the period after an invalid range.
TEST(MerchandisingFormulaBounds, PeriodUntickedIgnoresTheDates)
{
    SceltaRilPrezzi s = Lista(0, {"F1"});
    s.dal = QDate(2030, 1, 1);  // start after end, but the period is off
    s.al = QDate(2020, 1, 1);
    EXPECT_FALSE(FormulaRilPrezzi(s).contains("DATARIL"));
}

// The bound is on the formula's length: one firm code sized to land on 2048 and 2049.
TEST(MerchandisingFormulaBounds, LengthAroundTheBound)
{
    // Measures everything around the code by formatting an empty one: 34 characters of declaration
    // with its carriage return and 35 of condition make 69. A code of 1979 letters then gives 2048
    // and one of 1980 gives 2049. The filler must not be an apostrophe, which would count twice.
    const int fisso = FormulaRilPrezzi(Lista(0, {""})).size();
    for (int lunghezza : {kMaxFormulaRilPrezzi, kMaxFormulaRilPrezzi + 1}) {
        const QString f = FormulaRilPrezzi(Lista(0, {QString(lunghezza - fisso, 'x')}));
        // The text comes back whole even one character over the bound. The builder neither cuts
        // nor refuses it, so comparing the size with the constant is up to whoever calls it.
        EXPECT_EQ(f.size(), lunghezza);
        EXPECT_EQ(f.size() > kMaxFormulaRilPrezzi, lunghezza == kMaxFormulaRilPrezzi + 1);
    }
}

// Text and code are the same here, while the tag is the code behind the letter L, as in the tree
// loaded from the archive. An empty code gives the bare tag "L", which is the undefined line.
NodoRilPrezzi Linea(const char* codice, bool spuntata, std::vector<NodoRilPrezzi> prodotti = {})
{
    return {codice, QStringLiteral("L") + codice, spuntata, std::move(prodotti)};
}
// A leaf: the tag's letter is P and there are no children.
NodoRilPrezzi Prodotto(const char* codice, bool spuntato)
{
    return {codice, QStringLiteral("P") + codice, spuntato, {}};
}

// The roots are lines and the products sit one level below. The two strings are the expected
// result, each code closed by a bar.
struct AlberoCase {
    const char* id;
    std::vector<NodoRilPrezzi> radici;
    const char* linee;
    const char* prodotti;
};

class MerchandisingTree : public ::testing::TestWithParam<AlberoCase> {};

TEST_P(MerchandisingTree, ReadsTheTickedPart)
{
    const LineeProdotti r = RicavaLineeProdotti(GetParam().radici);
    EXPECT_EQ(r.linee, QString::fromLatin1(GetParam().linee));
    EXPECT_EQ(r.prodotti, QString::fromLatin1(GetParam().prodotti));
    // The flag needs no column of its own: it must be true exactly when one of the strings holds
    // something. The undefined line counts as found, since its "|" is not empty.
    EXPECT_EQ(r.trovati, !r.linee.isEmpty() || !r.prodotti.isEmpty());
}

// A ticked line stands for all its products only while none of them is ticked; otherwise just the
// ticked products are returned. With A1 and A3 ticked under AB the result is "A1|A3|" without AB,
// because the formula joins lines and products with OR and naming AB would let A2 back in. An
// unticked line hides its products even if they are ticked.
INSTANTIATE_TEST_SUITE_P(
    , MerchandisingTree,
    ::testing::Values(
        AlberoCase{"empty_tree", {}, "", ""},
        AlberoCase{"line_alone", {Linea("AB", true, {Prodotto("A1", false)})}, "AB|", ""},
        AlberoCase{"line_with_two_products",
                   {Linea("AB", true,
                          {Prodotto("A1", true), Prodotto("A2", false), Prodotto("A3", true)})},
                   "", "A1|A3|"},
        AlberoCase{"unticked_line_skips_ticked_products",
                   {Linea("AB", false, {Prodotto("A1", true)}), Linea("CD", true)}, "CD|", ""},
        AlberoCase{"undefined_line", {Linea("AB", false), Linea("", true)}, "|", ""},
        AlberoCase{"nothing_ticked", {Linea("AB", false, {Prodotto("A1", false)})}, "", ""}),
    [](const auto& info) { return std::string(info.param.id); });

// Only a criterion that is both ticked and empty is cleared. List 1 has a value and survives
// although it excludes, and list 2 is empty but already off, so it is not reported.
TEST(MerchandisingPrint, ClearsTickedCriteriaWithNothingChosen)
{
    SceltaRilPrezzi s;
    s.liste[0] = {true, true, {}};
    s.liste[1] = {true, false, {"Bar"}};
    s.liste[2] = {false, true, {}};
    s.lineeProdotti = true;  // an empty tree
    // Changes s in place and returns what it switched off: positions 0 to 3 are the lists, 4 is
    // the tree. The formula built afterwards from the same s therefore holds the category
    // condition alone.
    const auto azzerati = AzzeraCriteriVuoti(s);
    EXPECT_EQ(azzerati, (std::array<bool, 5>{true, false, false, false, true}));
    EXPECT_FALSE(s.liste[0].attivo);
    EXPECT_TRUE(s.liste[1].attivo);
    EXPECT_FALSE(s.lineeProdotti);
    EXPECT_EQ(FormulaRilPrezzi(s),
              "stringVar array MatTipiClienti := ['Bar'];" + kCr +
                  "not({CLIENTI.CATEG} in MatTipiClienti) ");
}

// Starts from empty master tables, so each test can state exact sizes and positions for the rows
// it adds.
class MerchandisingLists : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        // The base class comes first because the deletions need m_db open.
        ArchiveTest::SetUp();
        for (const char* t : {"FORNIT", "CATEG", "CLIENTI", "ZONE", "LINEE", "PRODOTTI"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
    }
    void riga(const char* t, const QVariantMap& campi)
    {
        test::RigaTabella(m_db, QString::fromLatin1(t), campi);
    }
};

// Names and codes are parallel lists: the position of an item in one is its position in the other.
// Rows are inserted out of order to show that both follow the sorted names.
TEST_F(MerchandisingLists, CodesStayAtTheirItemsIndex)
{
    riga("FORNIT", {{"COD", "00000002"}, {"RAGSOC", "Uguale"}});
    riga("FORNIT", {{"COD", "00000001"}, {"RAGSOC", "Uguale"}});
    riga("FORNIT", {{"COD", "00000003"}});  // no name: an empty item first
    riga("CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Beta"}});
    riga("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Alfa"}});
    riga("CATEG", {{"CATEGORIA", "Bar"}});
    riga("ZONE", {{"DESCR", "Sant'Elena"}});

    const ElenchiRilPrezzi e = CaricaElenchiRilPrezzi(m_db);
    ASSERT_EQ(e.ditte.size(), 3);
    EXPECT_EQ(e.ditte, (QStringList{"", "Uguale", "Uguale"}));
    EXPECT_EQ(e.codiciDitte.first(), "00000003");
    // Two firms share a name, so their relative order is not fixed and the two codes are compared
    // as a set. Only the nameless firm has a certain place, the first.
    EXPECT_EQ(QSet<QString>(e.codiciDitte.begin() + 1, e.codiciDitte.end()),
              (QSet<QString>{"00000001", "00000002"}));
    EXPECT_EQ(e.clienti, (QStringList{"Alfa", "Beta"}));
    EXPECT_EQ(e.codiciClienti, (QStringList{"C1", "C2"}));
    EXPECT_EQ(e.categorie, QStringList{"Bar"});
    EXPECT_EQ(e.zone, QStringList{"Sant'Elena"});
    EXPECT_TRUE(e.albero.empty());
}

// The apostrophe in line B'1 checks that a code with a quote still finds its products.
TEST_F(MerchandisingLists, TreeHoldsLinesTheirProductsThenTheUndefinedLine)
{
    riga("PRODOTTI", {{"CODICE", "P0"}, {"DESCR", "Sciolto"}});
    // A product without a line is not enough to create the undefined line; that root appears only
    // once the archive has at least one line.
    EXPECT_TRUE(CaricaElenchiRilPrezzi(m_db).albero.empty()) << "no lines, no tree at all";

    riga("LINEE", {{"LINEA", "B'1"}, {"DESCR", "Bevande"}});
    riga("LINEE", {{"LINEA", "A"}, {"DESCR", "Alimentari"}});
    riga("PRODOTTI", {{"CODICE", "P2"}, {"DESCR", "Vino"}, {"LINEA", "B'1"}});
    riga("PRODOTTI", {{"CODICE", "P1"}, {"DESCR", "Acqua"}, {"LINEA", "B'1"}});
    // A line code made of blanks counts as no line, so this product joins P0 under the undefined
    // line.
    riga("PRODOTTI", {{"CODICE", "P3"}, {"DESCR", "Bianco"}, {"LINEA", "  "}});
    // Its line is not in LINEE. The product appears nowhere, neither under a line nor under the
    // undefined one, as the child counts 0, 2 and 2 below confirm.
    riga("PRODOTTI", {{"CODICE", "P4"}, {"DESCR", "Orfano"}, {"LINEA", "ZZ"}});

    const auto albero = CaricaElenchiRilPrezzi(m_db).albero;
    ASSERT_EQ(albero.size(), 3u);
    EXPECT_EQ(albero[0].tag, "LA");
    EXPECT_TRUE(albero[0].figli.empty());
    EXPECT_EQ(albero[1].tag, "LB'1");
    ASSERT_EQ(albero[1].figli.size(), 2u);
    EXPECT_EQ(albero[1].figli[0].tag, "PP1");
    EXPECT_EQ(albero[1].figli[1].testo, "Vino");
    EXPECT_EQ(albero[2].testo, kLineaIndefinita);
    EXPECT_EQ(albero[2].tag, "L");
    ASSERT_EQ(albero[2].figli.size(), 2u);
    // Products are sorted by description, not by code: Bianco (P3) comes before Sciolto (P0).
    EXPECT_EQ(albero[2].figli[0].tag, "PP3");
    EXPECT_EQ(albero[2].figli[1].tag, "PP0");
}

// Adds what the window needs beyond the lists: the global database, the report file in the program
// folder and one recorded price, for product A2.
class MerchandisingWindow : public MerchandisingLists {
protected:
    void SetUp() override
    {
        MerchandisingLists::SetUp();
        // The window is opened without a database argument, so the archive is passed through this
        // global.
        common::DbPrincipale = m_db;
        ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/strilprezzi.rpt"),
                                settings::PathProgramma + "strilprezzi.rpt"));
        riga("LINEE", {{"LINEA", "AB"}, {"DESCR", "Alimentari"}});
        // Children are addressed by position in the tests: Acqua becomes child 0 and Burro child 1
        // of line AB.
        riga("PRODOTTI", {{"CODICE", "A1"}, {"DESCR", "Acqua"}, {"LINEA", "AB"}});
        riga("PRODOTTI", {{"CODICE", "A2"}, {"DESCR", "Burro"}, {"LINEA", "AB"}});
        riga("ZONE", {{"DESCR", "Nord"}});
        riga("ZONE", {{"DESCR", "Sud"}});
        riga("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Bar Sole"}, {"ZONA", "Nord"}});
        riga("RILPREZZI", {{"CODCLI", "C1"}, {"CODDITTA", "F1"}, {"CODPROD", "A2"},
                           {"DESCR", "Rilievo burro"}, {"DATARIL", QDate(2024, 3, 1)}});
    }
    void TearDown() override
    {
        // Drops the global's hold on the archive before the base class takes it down, and keeps
        // the next test from finding it.
        common::DbPrincipale = db::Database();
        MerchandisingLists::TearDown();
    }
    // Looks the action up inside its own menu and returns it, so a test can trigger it without the
    // menu being open.
    static QAction* azione(QWidget& w, const char* menu, const char* nome)
    {
        return figlio<QMenu>(w, menu)->findChild<QAction*>(QString::fromLatin1(nome));
    }
    test::ScopedScriptedPrompter m_boxes;
    QString m_titolo;
};

// The steps are handed over before Apri opens the window and end by closing it, so that Apri can
// return.
TEST_F(MerchandisingWindow, TreeTicksActOneLevelAndTheMenusClear)
{
    test::whenOpen("FStRilPrezzi", [&](QWidget& w) {
        auto* albero = figlio<QTreeWidget>(w, "TrVwSel");
        EXPECT_FALSE(albero->isEnabled());
        figlio<QCheckBox>(w, "ChkSel_4")->setChecked(true);
        EXPECT_TRUE(albero->isEnabled());
        // Line AB and the undefined line, which is added even though every product here has a
        // line.
        ASSERT_EQ(albero->topLevelItemCount(), 2);
        QTreeWidgetItem* linea = albero->topLevelItem(0);
        EXPECT_EQ(albero->topLevelItem(1)->text(0), kLineaIndefinita);
        linea->child(1)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(linea->checkState(0), Qt::Checked) << "a product ticks its line";
        linea->child(1)->setCheckState(0, Qt::Unchecked);
        EXPECT_EQ(linea->checkState(0), Qt::Checked) << "clearing a product keeps its line";
        // The line is still ticked at this point, so unticking it next is a real change that has
        // to reach the child.
        linea->child(0)->setCheckState(0, Qt::Checked);
        linea->setCheckState(0, Qt::Unchecked);
        EXPECT_EQ(linea->child(0)->checkState(0), Qt::Unchecked) << "a line clears its products";
        linea->setCheckState(0, Qt::Checked);
        EXPECT_EQ(linea->child(0)->checkState(0), Qt::Unchecked) << "ticking a line ticks none";
        azione(w, "MnTree", "MnTreeAnnulla")->trigger();
        EXPECT_EQ(linea->checkState(0), Qt::Unchecked);

        auto* zone = figlio<QListWidget>(w, "LstSel_3");
        EXPECT_FALSE(zone->isEnabled());
        figlio<QCheckBox>(w, "ChkSel_3")->setChecked(true);
        EXPECT_TRUE(zone->isEnabled());
        // Stands in for a right click on the zone list. The menu it opens is closed at once, and
        // its actions are then triggered directly on that list.
        zone->customContextMenuRequested(QPoint(1, 1));
        figlio<QMenu>(w, "MnLst")->close();
        azione(w, "MnLst", "MnLstSelAll")->trigger();
        EXPECT_EQ(zone->selectedItems().size(), 2);
        azione(w, "MnLst", "MnLstAnnulla")->trigger();
        EXPECT_TRUE(zone->selectedItems().isEmpty());
        w.close();
    });
    FStRilPrezzi::Apri();
}

// Prints twice: the first attempt stops at the period, the second goes through once the period is
// off and the empty firm criterion has been dropped.
TEST_F(MerchandisingWindow, PrintClearsEmptyCriteriaAndChecksThePeriod)
{
    QString testo;
    test::whenOpen("FStRilPrezzi", [&](QWidget& w) {
        auto* periodo = figlio<common::IntervData>(w, "IntData");
        // The period starts on the first of January of the current year, so the expected date is
        // computed from today's.
        EXPECT_EQ(periodo->DataIniziale(), QDate(vb::today().year(), 1, 1));
        periodo->setDataIniziale(QDate(2024, 12, 31));
        periodo->setDataFinale(QDate(2024, 1, 1));
        figlio<QCheckBox>(w, "ChkSel_5")->setChecked(true);
        m_boxes.expectMsgBox(ui::vbOK, "Periodo di riferimento non valido.");
        static_cast<FStRilPrezzi&>(w).Stampa();
        // Zero pending means the message was really shown; without this check a print that ignored
        // the reversed dates would pass.
        EXPECT_EQ(m_boxes.pending(), 0);
        figlio<QCheckBox>(w, "ChkSel_5")->setChecked(false);  // the dates no longer count

        figlio<QCheckBox>(w, "ChkSel_0")->setChecked(true);  // no firm chosen
        figlio<QCheckBox>(w, "ChkSel_4")->setChecked(true);
        // Ticks Burro (A2), which ticks its line as well. The selection is then "A2|" with no
        // line, and matches the one price recorded by the fixture.
        figlio<QTreeWidget>(w, "TrVwSel")->topLevelItem(0)->child(1)->setCheckState(0, Qt::Checked);
        testo = anteprimaStampa(w, m_db, m_titolo);
        // The clearing shows in the window too: the box is unticked and its list disabled, while
        // the tree, which has a choice, stays on.
        EXPECT_FALSE(figlio<QCheckBox>(w, "ChkSel_0")->isChecked());
        EXPECT_FALSE(figlio<QListWidget>(w, "LstSel_0")->isEnabled());
        EXPECT_TRUE(figlio<QCheckBox>(w, "ChkSel_4")->isChecked());
        w.close();
    });
    FStRilPrezzi::Apri();
    EXPECT_EQ(m_titolo, "Analisi Merchandising");
    EXPECT_TRUE(testo.contains("Rilievo burro")) << testo.toStdString();
}

// The layout takes the formula's arrays: a zone excluded, a whole line and a product of another.
TEST_F(MerchandisingLists, TheLayoutPrintsWhatTheFormulaKeeps)
{
    ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/strilprezzi.rpt"),
                            settings::PathProgramma + "strilprezzi.rpt"));
    riga("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Bar Sole"}, {"ZONA", "Centro"}});
    riga("CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Bar Luna"}, {"ZONA", "Nord"}});
    riga("PRODOTTI", {{"CODICE", "A1"}, {"DESCR", "Acqua"}, {"LINEA", "AB"}});
    riga("PRODOTTI", {{"CODICE", "X1"}, {"DESCR", "Vino"}, {"LINEA", "XY"}});
    riga("PRODOTTI", {{"CODICE", "X2"}, {"DESCR", "Birra"}, {"LINEA", "XY"}});
    // Firm, date and price are the same for all rows, so only client and product can decide what
    // is printed.
    const auto rilievo = [&](const char* cli, const char* prod, const char* descr) {
        riga("RILPREZZI", {{"CODCLI", cli}, {"CODDITTA", "F1"}, {"CODPROD", prod},
                           {"DESCR", descr}, {"DATARIL", QDate(2024, 3, 1)},
                           {"PREZZOPUB", 1.5}});
    };
    rilievo("C1", "A1", "Rilievo acqua");
    rilievo("C1", "X1", "Rilievo vino");
    rilievo("C1", "X2", "Rilievo birra");
    rilievo("C2", "A1", "Rilievo nord");

    // The product condition keeps A1 through its line AB and X1 through its own code; X2 fails
    // both. The zone condition then removes C2's row for A1, although its product would pass.
    SceltaRilPrezzi s = Albero("AB|", "X1|");
    s.liste[3] = {true, false, {"Nord"}};
    const QString testo = StampatoLayout(StampaRilPrezzi(FormulaRilPrezzi(s)), m_db);
    EXPECT_TRUE(testo.contains("Analisi Merchandising")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Bar Sole"));
    EXPECT_TRUE(testo.contains("Rilievo acqua"));
    EXPECT_TRUE(testo.contains("Rilievo vino"));
    EXPECT_FALSE(testo.contains("Rilievo birra"));
    EXPECT_FALSE(testo.contains("Rilievo nord"));
    EXPECT_FALSE(testo.contains("Bar Luna"));

    // With an empty formula the same rows do print, which shows that the formula removed them
    // above and not the layout.
    const QString tutto = StampatoLayout(StampaRilPrezzi(QString()), m_db);
    EXPECT_TRUE(tutto.contains("Rilievo birra") && tutto.contains("Rilievo nord"));
}

}  // namespace
}  // namespace ordivo::statistics
