/*
 * Runs the groups window on a seeded archive, working its actions and typing into its grid.
 * Results are read from two sides: the window's own fields for the position and the head, and the
 * INSEGNE table for what was really stored. Message boxes are scripted before the step that raises
 * them.
 */
#include "masterdata/clientgroups/Insegne.h"

#include "platform/ui/GridTyping.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/ui/BoundGrid.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>

namespace ordivo::masterdata {
namespace {

class InsegneTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // Alfa has a head and Beta has none, so moving between the two rows shows both outcomes of
        // the head box.
        for (const char* sql :
             {"INSERT INTO CLIENTI (CODICE, RAGSOC, CPG, INSEGNA) VALUES ('C1', 'Capo Uno', True, 'Alfa')",
              "INSERT INTO INSEGNE (DESCR, CODCAPO) VALUES ('Alfa', 'C1')",
              "INSERT INTO INSEGNE (DESCR) VALUES ('Beta')"})
            m_db.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
        // Built after the rows are inserted, so the window opens with both groups loaded.
        m_w = new Insegne(&m_db);
        m_grid = m_w->findChild<ui::BoundGrid*>("DBGrid1");
        m_w->show();
    }
    void TearDown() override
    {
        // The window works on m_db, so it goes before the base class takes the archive down.
        delete m_w;
        ArchiveTest::TearDown();
    }
    void tasto(const char* chiave) { m_w->findChild<QAction*>(chiave)->trigger(); }
    QString capo() { return m_w->findChild<QLineEdit*>("Capogruppo")->text(); }
    QString posizione() { return m_w->findChild<QLabel*>("Data1")->text(); }
    // Reads the table and not the grid, so an edit that was refused or is still pending does not
    // count as stored.
    QStringList nomi()
    {
        db::Recordset rs = m_db.openRecordset("SELECT DESCR FROM INSEGNE", db::RecordsetType::Snapshot);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) out << rs.value(0).toString();
        return out;
    }

    Insegne* m_w = nullptr;
    ui::BoundGrid* m_grid = nullptr;
};

TEST_F(InsegneTest, OpensOnTheFirstGroupWithItsHead)
{
    EXPECT_EQ(posizione(), " 1/ 2");
    EXPECT_EQ(capo(), "Capo Uno");
    m_grid->selectRow(1);
    EXPECT_EQ(capo(), "Non definito");
}

// The first Add runs with no box scripted and leaves the grid on row 1, now of 3. The second
// raises the message, of which a fragment is given here, and adds no row.
TEST_F(InsegneTest, AddTwiceShowsTheMessageOnce)
{
    test::ScopedScriptedPrompter boxes;
    tasto("Aggiungi");
    EXPECT_EQ(nomi(), QStringList({"Alfa", "Beta", "Nuovo Gruppo"}));
    EXPECT_EQ(posizione(), " 1/ 3");
    boxes.expectMsgBox(ui::vbOK, "Nuovo Gruppo. Prima di inserirne un altro");
    tasto("Aggiungi");
    EXPECT_EQ(nomi().size(), 3);
}

TEST_F(InsegneTest, NameLengthAndApostrophe)
{
    test::ScopedScriptedPrompter boxes;
    // Row 1 is Beta. The name is one character over the limit of 60, so Return raises the message
    // and the row stays unsaved.
    QLineEdit* ed = test::typeInto(*m_grid, 1, 0, QString(61, u'y'));
    ASSERT_NE(ed, nullptr);
    boxes.expectMsgBox(ui::vbOK, "Descrizione troppo ampia");
    test::press(ed, Qt::Key_Return);
    // Drops the refused text, so the next edit starts from the stored name.
    m_grid->cancelRow();
    EXPECT_EQ(nomi(), QStringList({"Alfa", "Beta"}));

    // The typed apostrophe is stored as the acute accent U+00B4, so the name read back differs
    // from the keys pressed.
    ed = test::typeInto(*m_grid, 1, 0, "L'Insegna");
    test::press(ed, Qt::Key_Return);
    EXPECT_EQ(nomi(), QStringList({"Alfa", QStringLiteral("L\u00B4Insegna")}));
}

// No box is scripted because none is expected. The first call removes Alfa, while client C1 keeps
// 'Alfa' in its own field; the second removes Beta, and the third finds an empty list.
TEST_F(InsegneTest, DeleteAsksNothingAndLeavesTheClients)
{
    test::ScopedScriptedPrompter boxes;
    tasto("Elimina");
    EXPECT_EQ(nomi(), QStringList({"Beta"}));
    EXPECT_EQ(m_db.openRecordset("SELECT INSEGNA FROM CLIENTI", db::RecordsetType::Snapshot)
                  .value(0).toString(), "Alfa");
    tasto("Elimina");
    tasto("Elimina");  // no groups: nothing happens
    EXPECT_EQ(posizione(), " 0/ 0");
    EXPECT_EQ(capo(), "Non definito");
}

}  // namespace
}  // namespace ordivo::masterdata
