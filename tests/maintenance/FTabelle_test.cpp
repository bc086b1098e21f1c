// The SQL editor offscreen: the table chosen, a statement typed with real keys and run, a cell
// of the result edited in the grid, and an erroneous statement.
#include "maintenance/FTabelle.h"

#include "UpkeepRows.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/ui/BoundGrid.h"
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace ordivo::maintenance {
namespace {

class FTabelleWindowTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        test::seed(m_db, "CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Rossi"}});
        test::seed(m_db, "CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Bianchi"}});
        m_w = std::make_unique<FTabelle>();
        m_w->show();
        QApplication::setActiveWindow(m_w.get());
        m_qry = m_w->findChild<QPlainTextEdit*>(QStringLiteral("TxtQry"));
        m_tab = m_w->findChild<QComboBox*>(QStringLiteral("CmbTab"));
    }
    void TearDown() override
    {
        m_w.reset();
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    void scegliClienti()
    {
        const int i = m_tab->findText(QStringLiteral("[CLIENTI]"));
        ASSERT_GE(i, 0);
        m_tab->setCurrentIndex(i);
        emit m_tab->activated(i);
    }
    void scrivi(const QString& testo)
    {
        m_qry->clear();
        m_qry->setFocus();
        QTest::keyClicks(m_qry, testo);
    }
    void esegui() { m_w->findChild<QPushButton*>(QStringLiteral("PulsEsegui"))->click(); }
    QString ragSoc(const char* codice)
    {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = ?"),
            db::RecordsetType::Snapshot, {QString::fromLatin1(codice)});
        return rs.value(0).toString();
    }
    std::unique_ptr<FTabelle> m_w;
    QPlainTextEdit* m_qry = nullptr;
    QComboBox* m_tab = nullptr;
};

TEST_F(FTabelleWindowTest, ChoosingATableAndUnselectingAFieldComposeTheStatement)
{
    scegliClienti();
    EXPECT_EQ(m_qry->toPlainText(), QStringLiteral("SELECT * FROM [CLIENTI]"));
    auto* campi = m_w->findChild<QListWidget*>(QStringLiteral("LstCampi"));
    ASSERT_GT(campi->count(), 2);
    for (int i = 2; i < campi->count(); ++i)
        campi->item(i)->setSelected(false);
    EXPECT_EQ(m_qry->toPlainText(), QStringLiteral("SELECT [CLIENTI].") + campi->item(0)->text()
                                        + QStringLiteral(", [CLIENTI].") + campi->item(1)->text()
                                        + QStringLiteral(" FROM [CLIENTI]"));
    // The condition fields follow the selection.
    EXPECT_EQ(m_w->findChild<QComboBox*>(QStringLiteral("CmbSelCampo"))->count(), 2);
}

// The condition typed as a user types it: the value quoted, the operators run together.
TEST_F(FTabelleWindowTest, ATypedConditionValueIsQuoted)
{
    scegliClienti();
    m_w->findChild<QCheckBox*>(QStringLiteral("ChkSel"))->click();
    auto* campo = m_w->findChild<QComboBox*>(QStringLiteral("CmbSelCampo"));
    campo->setCurrentIndex(campo->findText(QStringLiteral("RAGSOC")));
    m_w->findChild<QCheckBox*>(QStringLiteral("ChkOp1"))->click();  // ">" with "="
    auto* valore = m_w->findChild<QComboBox*>(QStringLiteral("CmbVal"));
    valore->setFocus();
    QTest::keyClicks(valore->lineEdit(), QStringLiteral("D'A"));
    EXPECT_EQ(m_qry->toPlainText(),
              QStringLiteral("SELECT * FROM [CLIENTI] WHERE RAGSOC >= 'D''A'"));
    test::ScopedScriptedPrompter boxes;
    esegui();
    EXPECT_EQ(m_w->findChild<QLabel*>(QStringLiteral("DataTab"))->text(),
              QStringLiteral("Record 1 di 1"));  // Rossi
}

TEST_F(FTabelleWindowTest, ATypedUpdateRunsOnlyFromEseguiAndTellsItsRows)
{
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Righe modificate: 1"));
    scrivi(QStringLiteral("UPDATE CLIENTI SET RAGSOC = 'Verdi' WHERE CODICE IN "
                          "(SELECT CODICE FROM CLIENTI WHERE RAGSOC = 'Rossi')"));
    QTest::keyClick(m_qry, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), m_w->findChild<QPushButton*>("PulsEsegui"));
    EXPECT_EQ(ragSoc("C1"), QStringLiteral("Rossi"));  // Enter ran nothing
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(ragSoc("C1"), QStringLiteral("Verdi"));
}

TEST_F(FTabelleWindowTest, AQueryShowsInTheGridWhereACellIsEdited)
{
    scrivi(QStringLiteral("SELECT CODICE, RAGSOC FROM CLIENTI ORDER BY CODICE"));
    esegui();
    auto* grid = m_w->findChild<ui::BoundGrid*>(QStringLiteral("Grid"));
    auto* posizione = m_w->findChild<QLabel*>(QStringLiteral("DataTab"));
    EXPECT_EQ(posizione->text(), QStringLiteral("Record 2 di 2"));
    ASSERT_EQ(grid->model()->rowCount(), 3);  // the two rows and the new-row line
    const QRect cella = grid->visualRect(grid->model()->index(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cella.center());
    QTest::keyClicks(grid, QStringLiteral("N"));  // opens the editor
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("eri"));
    QTest::keyClick(grid->focusWidget(), Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Down);  // leaving the row writes it, if not written yet
    EXPECT_EQ(ragSoc("C1"), QStringLiteral("Neri"));
    EXPECT_EQ(ragSoc("C2"), QStringLiteral("Bianchi"));
}

TEST_F(FTabelleWindowTest, AnErroneousStatementKeepsTheGrid)
{
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Query SQL Errata"));
    scrivi(QStringLiteral("SELECT * FROM CLIENTI WHERE CODICE = 'nessuno'"));
    esegui();
    auto* posizione = m_w->findChild<QLabel*>(QStringLiteral("DataTab"));
    EXPECT_EQ(posizione->text(), QStringLiteral("Nessun Record Presente"));
    scrivi(QStringLiteral("SELECT  FROM [CLIENTI]"));
    esegui();
    scrivi(QStringLiteral("UPDATE CLIENTI SET RAGSOC = 'select'"));  // an action, not a query
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Righe modificate: 2"));
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("Query SQL Errata"));
    esegui();
    scrivi(QStringLiteral("DELETE FROM NESSUNA"));
    esegui();
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Attenzione"));
    EXPECT_EQ(boxes.shown().at(0).icon(), ui::vbCritical);
    EXPECT_EQ(posizione->text(), QStringLiteral("Nessun Record Presente"));
}

}  // namespace
}  // namespace ordivo::maintenance
