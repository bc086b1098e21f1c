// The extra-filter builder driven offscreen over a real database, and the grouping list's
// captions in selector controls.
#include "common/ctlSelExtra.h"

#include "common/clsCampiRagg.h"

#include "support/ScopedScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTreeWidget>

namespace ordivo::common {
namespace {

// Fields are numbered from zero in the order they are added. Two of them share the caption "Ditta"
// on purpose: captions need not be unique, and a field is found by its number alone.
TEST(clsCampiRaggTest, NumbersFollowAddingAndRestartAfterClearing)
{
    clsCampiRagg list;
    QComboBox combo;
    combo.addItem(QStringLiteral("----"));
    // With true the control is emptied first, so even an empty field list removes the "----"
    // entry.
    list.RiempiControlloSelettore(&combo, true);
    EXPECT_EQ(combo.count(), 0);
    list.Aggiungi("FORNIT", "RAGSOC", "Ditta", "", "", false);
    list.Aggiungi("CLIENTI", "INSEGNA", "Ditta", "", "", true);
    list.Aggiungi("CLIENTI", "CATEG", "Categoria Cliente", "CATEG", "CATEGORIA", false);
    EXPECT_EQ(list.Campo_CR(0), QStringLiteral("{FORNIT.RAGSOC}"));
    EXPECT_TRUE(list.Distinct(1));
    EXPECT_EQ(list.Tabella_Codifica(2), QStringLiteral("CATEG"));
    // Three fields have the numbers 0 to 2, so 3 is the first number out of range and raises an
    // error instead of giving an empty text.
    EXPECT_THROW(list.DESCR(3), vb::Error);
    combo.addItem(QStringLiteral("----"));
    // With false the fields are appended after what is there. The "----" entry keeps row 0, so
    // field 2 appears at row 3 and the count is 1 + 3 = 4.
    list.RiempiControlloSelettore(&combo, false);
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(3), QStringLiteral("Categoria Cliente"));
    QTreeWidget view;
    // The same call also fills a tree. It is cleared first, so here row and field number agree.
    list.RiempiControlloSelettore(&view, true);
    EXPECT_EQ(view.topLevelItem(2)->text(0), QStringLiteral("Categoria Cliente"));
    list.CancellaGruppi();
    EXPECT_EQ(list.Numero_Gruppi(), 0);
    // Numbering starts again at 0 after clearing. Empty table and field names are not rejected;
    // the reference is simply put together from its parts and the dot between them.
    list.Aggiungi("", "", "Vuoto", "", "", false);
    EXPECT_EQ(list.Campo_CR(0), QStringLiteral("{.}"));
}

// Each test gets a new control over a new database file. Tests act on the control's child widgets
// by object name, as a user would, and then read the control's formula and description.
class ctlSelExtraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = db::Database::create(m_dir.file(QStringLiteral("ordivo.db")));
        m_db.execute("CREATE TABLE CLIENTI (CODCLI TEXT(10), CATEG TEXT(10), INSEGNA TEXT(20))",
                     db::ExecuteMode::FailOnError);
        m_db.execute("CREATE TABLE CATEG (CATEGORIA TEXT(10))", db::ExecuteMode::FailOnError);
        // "ABC" and "Rossi" both occur twice, so a distinct list and a plain one differ in length.
        // D'A holds an apostrophe to exercise the quoting.
        const char* rows[][3] = {{"1", "ABC", "Rossi"}, {"2", "D'A", "Rossi"}, {"3", "ABC", "Bo"}};
        for (const auto& r : rows)
            m_db.execute("INSERT INTO CLIENTI VALUES (?, ?, ?)", db::ExecuteMode::FailOnError,
                         {r[0], r[1], r[2]});
        // Inserted in reverse order, so that a list reading AA, ZZ proves the query sorts.
        for (const char* c : {"ZZ", "AA"})
            m_db.execute("INSERT INTO CATEG VALUES (?)", db::ExecuteMode::FailOnError, {c});
        m_ctl.setDatabase(m_db);
    }

    // A misspelt name gives a null pointer, which the callers use without checking, so renaming a
    // widget in the control breaks these tests at run time and not at compile time.
    template <typename W> W* child(const QString& name) { return m_ctl.findChild<W*>(name); }
    void click(const QString& name) { child<QPushButton>(name)->click(); }
    // Reads the shown texts from the view's model, so it reflects what the last field choice
    // loaded.
    QStringList values()
    {
        QStringList list;
        auto* view = child<QListView>("DBLstFiltro");
        for (int i = 0; i < view->model()->rowCount(); ++i)
            list << view->model()->index(i, 0).data().toString();
        return list;
    }
    // Setting the index from code does not emit activated, which Qt keeps for choices made by the
    // user, so the signal is sent by hand.
    void choose(int field)
    {
        auto* combo = child<QComboBox>("cmbFiltro");
        combo->setCurrentIndex(field);
        emit combo->activated(field);
    }
    void selectLines(int first, int last)
    {
        auto* list = child<QTreeWidget>("LstFiltro");
        list->clearSelection();
        for (int i = first; i <= last; ++i)
            list->topLevelItem(i)->setSelected(true);
        // Making an item current would normally change the selection too. NoUpdate keeps the range
        // selected just above.
        list->setCurrentItem(list->topLevelItem(last), 0, QItemSelectionModel::NoUpdate);
    }

    // Members are destroyed in reverse order: the control first, then the database, and the folder
    // holding its file last. Changing this order could remove the folder while the file is still
    // open.
    test::TempFolder m_dir;
    db::Database m_db;
    ctlSelExtra m_ctl;
};

// Ticking and being active are different things. Without a field, ticking enables the field list,
// yet FiltroAttivo stays false.
TEST_F(ctlSelExtraTest, NewControlIsInactiveAndEmpty)
{
    EXPECT_FALSE(m_ctl.FiltroAttivo());
    EXPECT_EQ(m_ctl.FormulaCR_Filtro(), QString());
    EXPECT_FALSE(child<QComboBox>("cmbFiltro")->isEnabled());
    m_ctl.setFiltroAttivo(true);  // no field: only enables
    EXPECT_TRUE(child<QComboBox>("cmbFiltro")->isEnabled());
    EXPECT_FALSE(m_ctl.FiltroAttivo());
}

// Nothing is chosen by hand: ticking loads the first field and selects its first value, so the add
// button has "ABC" to work with at once. Unticking makes the filter inactive but keeps its lines,
// so the formula is still returned afterwards.
TEST_F(ctlSelExtraTest, TickingPicksFirstFieldAndValueThenEqualConditionBuildsFormula)
{
    m_ctl.Aggiungi_Categoria("CLIENTI", "CATEG", "Categoria Cliente", "", "", true);
    m_ctl.setFiltroAttivo(true);
    EXPECT_EQ(values(), (QStringList{"ABC", "D'A"}));
    click("PulsFiltro0");
    EXPECT_TRUE(m_ctl.FiltroAttivo());
    EXPECT_EQ(m_ctl.FormulaCR_Filtro(), QStringLiteral(" ({CLIENTI.CATEG}='ABC' ) "));
    m_ctl.setFiltroAttivo(false);
    EXPECT_FALSE(m_ctl.FiltroAttivo());
    EXPECT_EQ(m_ctl.FormulaCR_Filtro(), QStringLiteral(" ({CLIENTI.CATEG}='ABC' ) "));
}

TEST_F(ctlSelExtraTest, CodeTableValuesAndApostropheQuoted)
{
    auto fields = std::make_shared<clsCampiRagg>();
    fields->Aggiungi("CLIENTI", "INSEGNA", "Insegna/Gruppo", "", "", false);
    fields->Aggiungi("CLIENTI", "CATEG", "Categoria Cliente", "CATEG", "CATEGORIA", false);
    m_ctl.AssegnaGruppi(fields, true);
    // The control hands back the same shared object, not an equal copy.
    EXPECT_EQ(m_ctl.Gruppo(), fields);
    m_ctl.setFiltroAttivo(true);
    // Insegna is not distinct, so "Rossi" is listed twice.
    EXPECT_EQ(values(), (QStringList{"Bo", "Rossi", "Rossi"}));
    // Field 1 has a code table, so its values come from CATEG and not from the values used in
    // CLIENTI.
    choose(1);
    EXPECT_EQ(values(), (QStringList{"AA", "ZZ"}));
    // A field added after the list was assigned joins it as number 2. It reads CLIENTI directly,
    // so D'A sits at row 1, after ABC.
    m_ctl.Aggiungi_Categoria("CLIENTI", "CATEG", "Cat", "", "", true);
    choose(2);
    child<QListView>("DBLstFiltro")->setCurrentIndex(
        child<QListView>("DBLstFiltro")->model()->index(1, 0));
    child<QRadioButton>("OptSegno1")->setChecked(true);
    click("PulsFiltro0");
    EXPECT_EQ(m_ctl.FormulaCR_Filtro(),
              QStringLiteral(" ({CLIENTI.CATEG}<>'D''A'  OR ISNULL({CLIENTI.CATEG})) "));
    EXPECT_EQ(m_ctl.Descrizione_Filtro(), QString::fromUtf8(" Cat è diverso da [D'A]"));
}

// The extra row has no CATEG, so the distinct list holds three entries with the null one first and
// selected by ticking. It counts as no value: no line is added, and the filter stays inactive
// although a field is there.
TEST_F(ctlSelExtraTest, NullFirstValueIsNoChoiceAndAddsNothing)
{
    m_db.execute("INSERT INTO CLIENTI (CODCLI) VALUES ('9')", db::ExecuteMode::FailOnError);
    m_ctl.Aggiungi_Categoria("CLIENTI", "CATEG", "Categoria Cliente", "", "", true);
    m_ctl.setFiltroAttivo(true);
    ASSERT_EQ(values().size(), 3);
    click("PulsFiltro0");
    EXPECT_EQ(child<QTreeWidget>("LstFiltro")->topLevelItemCount(), 0);
    EXPECT_FALSE(m_ctl.FiltroAttivo());
}

TEST_F(ctlSelExtraTest, TwentyFirstLineRefusedWithMessage)
{
    m_ctl.Aggiungi_Categoria("CLIENTI", "CATEG", "Categoria Cliente", "", "", true);
    m_ctl.setFiltroAttivo(true);
    // The first click gives one line and each of the other ten gives two, so 1 + 20 = 21. Adding
    // the same value again is allowed.
    for (int i = 0; i < 11; ++i)
        click("PulsFiltro0");
    EXPECT_EQ(child<QTreeWidget>("LstFiltro")->topLevelItemCount(), 21);
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Impossibile impostare piu' di 20 selezioni contemporaneamente.");
    click("PulsFiltro0");
    EXPECT_EQ(boxes.shown().value(0).icon(), ui::vbInformation);
    EXPECT_EQ(child<QTreeWidget>("LstFiltro")->topLevelItemCount(), 21);
}

TEST_F(ctlSelExtraTest, GroupAndRemoveThroughTheList)
{
    m_ctl.Aggiungi_Categoria("CLIENTI", "CATEG", "Categoria Cliente", "", "", true);
    m_ctl.setFiltroAttivo(true);
    // The second connector option stands for Or and is set before the first click. It has no
    // effect on the first condition, and the following ones are preceded by "Oppure".
    child<QRadioButton>("OptLog1")->setChecked(true);
    for (int i = 0; i < 3; ++i)
        click("PulsFiltro0");
    auto* list = child<QTreeWidget>("LstFiltro");
    // Three conditions give five lines, and 1 to 3 are connector, condition, connector. After
    // grouping, the first of them is at 2, indented.
    selectLines(1, 3);
    click("PulsFiltro2");
    ASSERT_EQ(list->topLevelItemCount(), 7);
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("("));
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("    Oppure"));
    EXPECT_EQ(list->topLevelItem(5)->text(0), QStringLiteral(")"));
    selectLines(6, 6);  // ")" takes the line before it
    click("PulsFiltro1");
    EXPECT_EQ(list->topLevelItemCount(), 5);
}

}  // namespace
}  // namespace ordivo::common
