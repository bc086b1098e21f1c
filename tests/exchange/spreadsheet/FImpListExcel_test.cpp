// The price-list wizard offscreen, opened by the price-list manager's workbook source on its
// current list: a workbook written by python3-openpyxl brings prices and a new product, and the
// manager's grid shows the list's rows when the wizard closes.
#include "exchange/spreadsheet/FImpListExcel.h"

#include "WizardWindowDriver.h"

#include "common/ProgramState.h"
#include "common/SpreadsheetImportHooks.h"
#include "pricing/pricelists/FGestListini.h"
#include "pricing/pricelists/AggiornaListini.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"

#include "platform/sheet/SheetFiles.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

namespace ordivo::exchange {
namespace {

using test::clicca;
using ::ordivo::test::childNamed;

// P1 is already in the archive when the wizard opens and P9 is not, so the two rows take the edit
// path and the add path. The text "ignorata" must not turn up in the archive, and the apostrophe
// in P9's description must come through whole.
const char* const kScriviListino = R"(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.append(['Codice', 'Descrizione', 'Prezzo', 'Sconto'])
ws.append(['P1', 'ignorata', 12.5, 10])
ws.append(['P9', "Vite d'acciaio", 7, 0])
wb.save(sys.argv[1])
)";

class FImpListExcelTest : public ::ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        // Puts the real wizard behind the hook, so the manager's own button opens it with the
        // manager's data source.
        common::ApriImportListinoExcel = [](db::DataSource& l) { FImpListExcel::Apri(l); };
        m_db.execute("INSERT INTO VALUTE (VALUTA) VALUES ('EUR')");
        m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, VALUTA, NUMDEC) VALUES "
                     "('PRINCIPALE', 'Principale', 'EUR', 2)");
        // This list carries a firm, D1. The wizard shows it as fixed on the firm field, and the
        // imported rows end up with it, although no column of the sheet holds it.
        m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, VALUTA, NUMDEC, CD_DITTA) VALUES "
                     "('L1', 'Estate', 'EUR', 2, 'D1')");
        // Price 10 and description "Vite" differ from the sheet's 12.5 and "ignorata", so a value
        // read back later tells where it came from.
        m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, PREZZO) "
                     "VALUES ('P1', 'D1', 'Vite', 10)");
        m_book = m_dir.file(QStringLiteral("listino.xlsx"));
        sheet::test::runPython(QString::fromUtf8(kScriviListino), {m_book});
    }
    void TearDown() override {
        // Both globals are emptied before the base class takes the archive down, so neither the
        // hook nor the handle reaches into the next test.
        common::ApriImportListinoExcel = nullptr;
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }

    ::ordivo::test::ScopedScriptedPrompter m_boxes;
    QString m_book;
};

// Steps 1 to 5 on the list the manager stands on.
void importa(QWidget& w, ::ordivo::test::ScopedScriptedPrompter& boxes, const QString& book) {
    // "Estate" is the description of L1: the title shows that the wizard stands on the row chosen
    // in the manager, not on the main list.
    EXPECT_EQ(w.windowTitle(), "Importazione da file Excel per [Estate]");
    // Counted from zero, 0,0 to 2,3 spans the heading and two products by four columns.
    test::apriFoglio(w, boxes, book, 0, 0, 2, 3);
    childNamed<QCheckBox>(w, "ChkIntest")->setChecked(true);
    clicca(w, "PulsGen1");
    // The list's firm is fixed on the firm field.
    EXPECT_EQ(childNamed<QTreeWidget>(w, "LVwDest0")->topLevelItem(1)->text(2), "Fissato a D1");
    // The last argument is the sheet column from zero, so 0 to 3 are code, description, price and
    // discount. The second picks the group of destination fields: 0 for the product, 1 for its row
    // in the list.
    test::collega(w, 0, test::rigaCampo(w, 0, "CODICE"), 0);
    test::collega(w, 0, test::rigaCampo(w, 0, "DESCR"), 1);
    test::collega(w, 1, test::rigaCampo(w, 1, "PREZZO"), 2);
    test::collega(w, 1, test::rigaCampo(w, 1, "SCONTO"), 3);
    clicca(w, "PulsGen1");
    // A failed ASSERT here leaves importa alone: the calling lambda goes on and still sets
    // importato, while the failure stays recorded.
    ASSERT_EQ(test::passo(w), 3);
    EXPECT_TRUE(childNamed<QRadioButton>(w, "OptSel0")->isChecked());
    EXPECT_TRUE(childNamed<QRadioButton>(w, "OptSel2")->isEnabled());  // not the main list
    // The outcomes go to column F, clear of the data in A to D.
    childNamed<QComboBox>(w, "CmbCol")->setCurrentText(QStringLiteral("F"));
    clicca(w, "PulsGen1");
    // The answer is queued before the click, because the box opens and is answered while the click
    // is still running.
    boxes.expectMsgBox(ui::vbOK, "Analisi importazione terminata.");
    clicca(w, "PulsAnalisi0");
    // The two rows split evenly: P9 is new and P1 is known.
    EXPECT_EQ(childNamed<QLabel>(w, "LStat1")->text(), "1");
    EXPECT_EQ(childNamed<QLabel>(w, "LStat2")->text(), "1");
    clicca(w, "PulsGen1");
    ASSERT_EQ(test::passo(w), 5);
    clicca(w, "PulsImpDef");
    EXPECT_EQ(childNamed<QLabel>(w, "LStep1")->text(),
              "2 ) Trasferimento dati nel listino secondario");
    EXPECT_EQ(childNamed<QLabel>(w, "LRisult0")->text(), "( OK )");
    EXPECT_EQ(childNamed<QLabel>(w, "LRisult1")->text(), "( OK )");
    clicca(w, "PulsGen2");
}

TEST_F(FImpListExcelTest, TheManagersWorkbookSourceImportsIntoTheCurrentListAndShowsItsRows) {
    pricing::FGestListini manager{&m_db};
    bool importato = false;
    // Apri holds the test until the window closes, so the steps are queued beforehand and run from
    // its event loop. The captured locals are still alive then, as Apri has not returned.
    QTimer::singleShot(0, &manager, [&] {
        auto* griglia = manager.findChild<ui::BoundGrid*>(QStringLiteral("DbgProd"));
        // Positions count from zero: 0 is the main list and 1 is L1.
        manager.findChild<ui::BoundGrid*>(QStringLiteral("DbGList"))->dataSource()->setPosition(1);
        // L1 starts without rows, so the two counted after the import can come from nowhere else.
        EXPECT_EQ(griglia->model()->rowCount(), 0);
        clicca(manager, "PulsList3");
        manager.findChild<QComboBox*>(QStringLiteral("CmbOperaz"))
            ->setCurrentIndex(pricing::OpCarica);
        auto* excel = manager.findChild<QRadioButton*>(QStringLiteral("OptTab2"));
        ASSERT_TRUE(excel->isEnabled());
        excel->setChecked(true);
        ::ordivo::test::whenOpen("FImpListExcel", [&](QWidget& w) {
            importa(w, m_boxes, m_book);
            importato = true;
        });
        // The click returns after the wizard has closed, which is why the flag and the refreshed
        // grid can be checked straight away.
        clicca(manager, "PulsAgg1");
        EXPECT_TRUE(importato);
        EXPECT_EQ(griglia->model()->rowCount(), 2);
        EXPECT_FALSE(manager.findChild<QWidget*>(QStringLiteral("FrmAgg"))->isVisible());
        clicca(manager, "PulsChiudi");
    });
    QString pro, ditta, lista;
    manager.Apri(pro, ditta, lista);
    ASSERT_TRUE(importato);
    EXPECT_EQ(m_boxes.pending(), 0);
    db::Recordset rs = m_db.openRecordset(
        "SELECT LISTINI_DETT.CODICE, PREZZO, SCONTO, FORNITORE FROM LISTINI_DETT "
        "WHERE ID_INTERNO='L1' ORDER BY CODICE", db::RecordsetType::Snapshot);
    QStringList righe;
    for (; !rs.eof(); rs.moveNext())
        righe << rs.value(0).toString() + u'|' + rs.value(1).toString() + u'|' +
                     rs.value(2).toString() + u'|' + rs.value(3).toString();
    // P1 takes 12.5 and 10 from the sheet, not the 10 of its product record; P9 takes 7 and 0.
    EXPECT_EQ(righe, (QStringList{"P1|12.5|10|D1", "P9|7|0|D1"}));
    db::Recordset p = m_db.openRecordset(
        "SELECT CODICE, DESCR FROM PRODOTTI ORDER BY CODICE", db::RecordsetType::Snapshot);
    QStringList prodotti;
    for (; !p.eof(); p.moveNext()) prodotti << p.value(0).toString() + u'|' + p.value(1).toString();
    // Although the description column was linked, P1 keeps "Vite": that text serves only the
    // product being created, P9.
    EXPECT_EQ(prodotti, (QStringList{"P1|Vite", "P9|Vite d'acciaio"}));
}

}  // namespace
}  // namespace ordivo::exchange
