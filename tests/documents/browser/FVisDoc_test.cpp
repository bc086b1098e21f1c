// The document browser offscreen: opened from a client and from the agency as an agent-bound
// user, an inactive client, the period boxes, "Seleziona", a type change, an opening over an
// open window and a list query that fails.
#include "documents/browser/FVisDoc.h"

#include "BrowserFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/RecordsetModel.h"
#include "platform/ui/BoundGrid.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTest>

namespace ordivo::documents {
namespace {

// Drives one document window without a visible screen, against a small set of orders and invoices
// written before each test. A test opens the window through apri, clicks its boxes or types into
// them by object name, then compares the title, totals and listed document numbers. The window,
// the database and the pinned clock are shared by a test and its helpers, so a second apri acts on
// the window already open. Rows must exist before the window opens, and a message box must be
// announced before the click that raises it.
class FVisDocTest : public test::BrowserTest {
protected:
    void SetUp() override {
        test::BrowserTest::SetUp();
        // The orders differ in what leaves them out of a list. For client C001 in 2024 only 1 and
        // 2 appear: 3 has state C, 4 is dated 2023, 5 and 6 belong to other clients. The quote in
        // C'2 puts a client code with an SQL delimiter among the data.
        ordine({{"NUMORD", "1"}, {"DATA", QDate(2024, 2, 1)}, {"STATO", "A"}});
        ordine({{"NUMORD", "2"}, {"DATA", QDate(2024, 3, 1)}, {"STATO", "P"}, {"DITTA", "F2"}});
        ordine({{"NUMORD", "3"}, {"DATA", QDate(2024, 4, 1)}, {"STATO", "C"}});
        ordine({{"NUMORD", "4"}, {"DATA", QDate(2023, 4, 1)}, {"STATO", "A"}});
        ordine({{"NUMORD", "5"}, {"DATA", QDate(2024, 5, 1)}, {"CODCLI", "C'2"}, {"CODAGE", "A2"}});
        ordine({{"NUMORD", "6"}, {"DATA", QDate(2024, 5, 2)}, {"CODCLI", "C3"}});
        // Both invoices share agency AG1 and differ by agent, so a list narrowed by agency alone
        // shows two and one narrowed to agent A2 shows one.
        fattura({{"NUMFAT", "1"}, {"CODAGE", "A2"}, {"CODAGENZIA", "AG1"}});
        fattura({{"NUMFAT", "2"}, {"CODAGE", "A1"}, {"CODAGENZIA", "AG1"}});
    }
    void TearDown() override {
        // The window was given a pointer to the fixture's database, so it is destroyed before the
        // base class tears down.
        m_w.reset();
        test::BrowserTest::TearDown();
    }
    FVisDoc& apri(const QString& tipo, const QString& cli, const QString& dit = {},
                  const QString& age = {}, const QString& agz = {}) {
        // Created only when none exists: a test may build the window first to prepare it, or call
        // this twice to open over the same window.
        if (!m_w) m_w = std::make_unique<FVisDoc>(&m_db);
        m_w->Apri(tipo, cli, dit, age, agz);
        return *m_w;
    }
    template <class T>
    T* figlio(const QString& nome) {
        // The search needs both the object name and the widget type to match, so a check box asked
        // for as a radio button is not found. The failure message prints the name.
        T* w = m_w->findChild<T*>(nome);
        EXPECT_NE(w, nullptr) << nome.toStdString();
        return w;
    }
    // Returns the numbers in list order, so comparisons check sorting as well as filtering. The
    // field carries its table name, hence invoices need FATTURE.NUMFAT.
    QStringList numeri(const char* campo = "VENDITE.NUMORD") {
        QStringList v;
        // Walks a clone, which has its own cursor, so reading the numbers does not move the
        // window's current row. The position checks made after this call depend on that.
        db::Recordset rs = m_w->DtDoc().recordset().clone();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            v << rs.value(QString::fromLatin1(campo)).toString();
        return v;
    }
    void cella(int colonna) {
        ui::BoundGrid* g = m_w->griglia();
        // Selects a cell in the first row, from which Seleziona then takes its value, so the list
        // must not be empty.
        g->setCurrentIndex(g->model()->index(0, colonna));
    }

    // The default year and the expected titles and dates come from this fixed day, so the results
    // do not change with the real calendar.
    vb::PinnedClock m_clock{QDateTime(QDate(2024, 6, 15), QTime(10, 0))};
    ordivo::test::ScopedScriptedPrompter m_boxes;
    std::unique_ptr<FVisDoc> m_w;
};

TEST_F(FVisDocTest, OpensAClientsOrdersOfTheCurrentYear) {
    FVisDoc& w = apri("O", "C001");
    EXPECT_TRUE(figlio<QRadioButton>("OptTipoDoc_0")->isChecked());
    EXPECT_TRUE(figlio<QCheckBox>("ChkSel_0")->isChecked());
    EXPECT_EQ(figlio<QComboBox>("DbCmbSel_0")->currentText(), "ROSSI SPA [C001]");
    EXPECT_TRUE(figlio<QComboBox>("DbCmbSel_0")->isEnabled());
    // The client's destination is offered, not chosen.
    EXPECT_TRUE(figlio<QCheckBox>("ChkSel_5")->isEnabled());
    EXPECT_FALSE(figlio<QCheckBox>("ChkSel_5")->isChecked());
    EXPECT_EQ(figlio<QComboBox>("DbCmbSel_5")->currentText(), "MAGAZZINO NORD");
    EXPECT_EQ(figlio<QLabel>("LAnno")->text(), "2024");
    EXPECT_EQ(figlio<QLineEdit>("TxtData_0")->text(), "01/01/2024");
    EXPECT_EQ(figlio<QLineEdit>("TxtData_1")->text(), "31/12/2024");
    // With box 1 off and boxes 2 and 3 on, orders in state A and P are listed and order 3, in
    // state C, is not.
    EXPECT_FALSE(figlio<QCheckBox>("ChkOpz_1")->isChecked());
    EXPECT_EQ(figlio<QCheckBox>("ChkOpz_2")->text(), "Visualizza parzialmente fatturati");
    EXPECT_TRUE(figlio<QCheckBox>("ChkOpz_2")->isChecked());
    EXPECT_TRUE(figlio<QCheckBox>("ChkOpz_3")->isChecked());
    EXPECT_EQ(w.windowTitle(), "Ordini del cliente (ROSSI SPA [C001]) nell'anno 2024");
    // isVisibleTo asks whether the button would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(figlio<QPushButton>("Puls_2")->isVisibleTo(&w));
    EXPECT_TRUE(figlio<QPushButton>("Puls_3")->isVisibleTo(&w));
    EXPECT_EQ(figlio<QPushButton>("Puls_2")->text(), "Stampa Ordini");
    // Print, totals, due dates and sending wait for windows not set here.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(figlio<QPushButton>(QStringLiteral("Puls_%1").arg(i))->isEnabled(),
                  i != 2 && i != 3 && i != 4 && i != 6)
            << i;
    EXPECT_FALSE(figlio<QCheckBox>("ChkOpzNF")->isVisibleTo(&w));
    EXPECT_FALSE(figlio<QLabel>("LTot_1")->isVisibleTo(&w));
    // By date: the not invoiced and the partly invoiced orders of 2024, on the last one.
    EXPECT_EQ(numeri(), (QStringList{"1", "2"}));
    // Positions count from zero: 1 is the second and last of the two rows, and the grid's current
    // row must agree with the recordset.
    EXPECT_EQ(w.DtDoc().position(), 1);
    EXPECT_EQ(w.griglia()->currentIndex().row(), 1);
    // The totals cover the two listed rows. The text uses a decimal comma and ends in a space,
    // which the comparison includes.
    EXPECT_EQ(figlio<QLabel>("LTot_0")->text(), "200,00 ");
    EXPECT_EQ(figlio<QLabel>("LTot_2")->text(), "2 ");
    // The firm's name stands in slot 5 of one client's list.
    EXPECT_EQ(w.griglia()->model()->index(1, 5).data().toString(), "BETA");

    figlio<QCheckBox>("ChkProv")->click();
    EXPECT_TRUE(figlio<QLabel>("LTot_1")->isVisibleTo(&w));
    EXPECT_FALSE(figlio<QLabel>("LTot_3")->isVisibleTo(&w));
}

TEST_F(FVisDocTest, FromTheAgencyAsAnAgentBoundUser) {
    // The login is set before apri so that the window already sees the restricted user while it
    // opens.
    common::Login.UtenteLimitato = true;
    common::Login.CodAgenteUtente = QStringLiteral("A2");
    FVisDoc& w = apri("F", {}, {}, {}, "AG1");
    EXPECT_TRUE(figlio<QRadioButton>("OptTipoDoc_1")->isChecked());
    QCheckBox* agente = figlio<QCheckBox>("ChkSel_2");
    EXPECT_TRUE(agente->isChecked());
    // The agent box is ticked and locked, so this user cannot widen the list by clearing it.
    EXPECT_FALSE(agente->isEnabled());
    EXPECT_EQ(figlio<QComboBox>("DbCmbSel_2")->currentText(), "VERDI");
    EXPECT_TRUE(figlio<QCheckBox>("ChkSel_3")->isChecked());
    EXPECT_FALSE(figlio<QCheckBox>("ChkSel_0")->isChecked());
    EXPECT_EQ(w.DtSel(kSelCliente).recordset().recordCount(), 1);
    // The choice lists are narrowed too: the firm list offers one entry although the data knows
    // both ALFA and BETA.
    EXPECT_EQ(w.DtSel(kSelDitta).recordset().recordCount(), 1);
    EXPECT_FALSE(figlio<QCheckBox>("ChkProv")->isVisibleTo(&w));
    EXPECT_FALSE(figlio<QPushButton>("Puls_2")->isVisibleTo(&w));
    EXPECT_FALSE(figlio<QCheckBox>("ChkSel_5")->isEnabled());
    EXPECT_TRUE(figlio<QCheckBox>("ChkOpzNF")->isVisibleTo(&w));
    EXPECT_EQ(w.windowTitle(), "Fatture filtrate nell'anno 2024");
    EXPECT_EQ(numeri("FATTURE.NUMFAT"), QStringList{"1"});
    // The commission columns stay hidden whatever the view says.
    EXPECT_TRUE(w.griglia()->isColumnHidden(11));
    EXPECT_TRUE(w.griglia()->isColumnHidden(16));
    EXPECT_FALSE(w.griglia()->isColumnHidden(1));
}

// The invoice list shows its dates and amounts whole, in the list's font, after the period is
// typed again too.
TEST_F(FVisDocTest, TheInvoiceListsDatesAndAmountsAreNotCut) {
    // Long amounts make the columns need more room than the ordinary rows do.
    fattura({{"NUMFAT", "3"}, {"DATA", QDate(2024, 1, 2)}, {"IMP1", 123456789.99},
             {"IMP2", 150617283.79}});
    // A font larger than the one the twips widths were set for.
    m_w = std::make_unique<FVisDoc>(&m_db);
    QFont larger = m_w->griglia()->font();
    larger.setPointSize(16);
    m_w->griglia()->setFont(larger);
    FVisDoc& w = apri("F", "C001");
    QLineEdit* al = figlio<QLineEdit>("TxtData_1");
    // Switches to free dates, which makes the end date editable. Return then confirms 3112 and
    // loads the list a second time, the case in which widths could fall back.
    figlio<QCheckBox>("ChkPer_2")->click();
    al->setText("3112");
    QTest::keyClick(al, Qt::Key_Return);
    ui::BoundGrid* g = w.griglia();
    // Stops the test on an empty list, where the loops below would pass without checking anything.
    ASSERT_GT(g->model()->rowCount(), 0);
    QStyleOptionViewItem option;
    // The option mirrors the grid's own font and metrics, so the delegate's size hint is the width
    // the text really needs.
    option.initFrom(g);
    option.font = g->font();
    option.fontMetrics = QFontMetrics(g->font());
    option.widget = g;
    for (int column : {0, 10, 12}) {  // "Data", "Netto Merce", "Tot.Fattura"
        for (int row = 0; row < g->model()->rowCount(); ++row) {
            const QModelIndex at = g->model()->index(row, column);
            EXPECT_GE(g->columnWidth(column), g->itemDelegate()->sizeHint(option, at).width())
                << at.data().toString().toStdString();
        }
    }
}

TEST_F(FVisDocTest, AnInactiveClientNarrowsNothing) {
    FVisDoc& w = apri("O", "C3");
    EXPECT_FALSE(figlio<QCheckBox>("ChkSel_0")->isChecked());
    EXPECT_EQ(w.windowTitle(), "Ordini totali nell'anno 2024");
    // Order 5, of another client, is listed as well as C3's own order 6. Order 3 stays out by its
    // state and order 4 by its year.
    EXPECT_EQ(numeri(), (QStringList{"1", "2", "5", "6"}));
    // Without the client the name stands in slot 3, the firm's code in slot 5.
    EXPECT_EQ(w.griglia()->model()->index(0, 3).data().toString(), "ROSSI SPA");
    EXPECT_EQ(w.griglia()->model()->index(0, 5).data().toString(), "F1");
}

TEST_F(FVisDocTest, PeriodBoxesKeepExactlyOneOfYearAndDates) {
    apri("O", "C001");
    QCheckBox* anno = figlio<QCheckBox>("ChkPer_0");
    QCheckBox* mese = figlio<QCheckBox>("ChkPer_1");
    QCheckBox* dal = figlio<QCheckBox>("ChkPer_2");
    mese->click();
    // The combo counts from zero, so index 1 is February, and 2024 is a leap year: the range ends
    // on the 29th. Only order 1, dated 1 February, falls inside.
    figlio<QComboBox>("CmbMese")->setCurrentIndex(1);
    EXPECT_EQ(figlio<QLineEdit>("TxtData_0")->text(), "01/02/2024");
    EXPECT_EQ(figlio<QLineEdit>("TxtData_1")->text(), "29/02/2024");
    EXPECT_EQ(numeri(), QStringList{"1"});

    // Clearing the year turns the dates on in its place and locks the year box, so one of the two
    // is always ticked. The way back is to clear the dates box, as done at the end.
    anno->click();
    EXPECT_TRUE(dal->isChecked());
    EXPECT_FALSE(mese->isChecked());
    EXPECT_FALSE(anno->isEnabled());
    EXPECT_TRUE(figlio<QLineEdit>("TxtData_0")->isEnabled());
    // "Mese" went off before "dal" came on: the boxes hold the whole year.
    EXPECT_EQ(figlio<QLineEdit>("TxtData_0")->text(), "01/01/2024");
    QLineEdit* al = figlio<QLineEdit>("TxtData_1");
    // Day and month are enough: Return completes 3103 to 31/03/2024. Orders 1 and 2 fall before
    // that day.
    al->setText("3103");
    QTest::keyClick(al, Qt::Key_Return);
    EXPECT_EQ(al->text(), "31/03/2024");
    EXPECT_EQ(numeri(), (QStringList{"1", "2"}));

    // Period off and on again: the three boxes come back as they were.
    QCheckBox* periodo = figlio<QCheckBox>("ChkOpz_0");
    periodo->click();
    EXPECT_FALSE(dal->isEnabled());
    // Without a period order 4 of 2023 joins and comes first, because the list is sorted by date
    // and not by number.
    EXPECT_EQ(numeri(), (QStringList{"4", "1", "2"}));
    periodo->click();
    EXPECT_TRUE(dal->isEnabled());
    EXPECT_FALSE(anno->isEnabled());
    EXPECT_FALSE(mese->isEnabled());

    dal->click();
    EXPECT_TRUE(anno->isChecked());
    EXPECT_EQ(figlio<QLineEdit>("TxtData_1")->text(), "31/12/2024");
}

TEST_F(FVisDocTest, SelezionaFiltersByCellAndATypeChangeDropsIt) {
    FVisDoc& w = apri("O", "C001");
    // A header click sorts by the number, which a type change keeps.
    w.griglia()->hooks().headClick(1);
    EXPECT_EQ(w.stato().ColonnaOrdine, 1);
    cella(13);  // "Rif.Cli.", empty on every row
    w.Seleziona();
    // An empty cell has to match both null and an empty string, so the filter tests for both. All
    // rows are empty here, so the list stays the same while the title reports the filter.
    EXPECT_EQ(w.stato().FiltroCella, "(ISNULL(VENDITE.NRIFCLI) OR VENDITE.NRIFCLI='')");
    EXPECT_TRUE(w.windowTitle().endsWith(" - !!!Filtrati!!! -"));
    EXPECT_EQ(numeri(), (QStringList{"1", "2"}));

    figlio<QRadioButton>("OptTipoDoc_2")->click();
    EXPECT_EQ(w.stato().TipoDocumento, "P");
    EXPECT_TRUE(w.stato().FiltroCella.isEmpty());
    EXPECT_EQ(w.stato().ColonnaOrdine, 1);
    EXPECT_EQ(w.windowTitle(), "Offerte del cliente (ROSSI SPA [C001]) nell'anno 2024");
    // No offers were stored, so the list is empty after the change of type.
    EXPECT_TRUE(numeri().isEmpty());
    EXPECT_FALSE(figlio<QCheckBox>("ChkOpz_5")->isVisibleTo(&w));

    // The firm column of the full list picks the firm by its code.
    figlio<QRadioButton>("OptTipoDoc_0")->click();
    figlio<QCheckBox>("ChkSel_0")->click();
    EXPECT_FALSE(figlio<QCheckBox>("ChkSel_5")->isChecked());
    // With the client cleared this column holds the firm's code. The first row is order 1 of firm
    // F1, so Seleziona ticks the firm box and order 2, of F2, drops out.
    cella(5);
    w.Seleziona();
    EXPECT_TRUE(figlio<QCheckBox>("ChkSel_1")->isChecked());
    EXPECT_EQ(figlio<QComboBox>("DbCmbSel_1")->currentText(), "ALFA");
    EXPECT_EQ(numeri(), (QStringList{"1", "5", "6"}));
}

TEST_F(FVisDocTest, OpeningAgainSetsTheWindowUpForTheNewTypeAndCodes) {
    FVisDoc& w = apri("O", "C001");
    // The second opening names a firm and no client, so the client box must be cleared instead of
    // keeping C001 from the first.
    apri("F", {}, "F1");
    EXPECT_TRUE(figlio<QRadioButton>("OptTipoDoc_1")->isChecked());
    EXPECT_FALSE(figlio<QCheckBox>("ChkSel_0")->isChecked());
    EXPECT_TRUE(figlio<QCheckBox>("ChkSel_1")->isChecked());
    EXPECT_EQ(w.stato().ColonnaOrdine, 0);
    EXPECT_EQ(w.windowTitle(), "Fatture della ditta (ALFA) nell'anno 2024");
    EXPECT_EQ(numeri("FATTURE.NUMFAT"), (QStringList{"1", "2"}));
    EXPECT_EQ(w.griglia()->model()->headerData(1, Qt::Horizontal).toString(), "Numero Fattura");
}

TEST_F(FVisDocTest, ActiveFreeFieldsFollowTheFixedSlotsForEveryType) {
    // Field 4 is defined before field 1, yet the columns are expected as 1 then 4, so their order
    // does not follow the order of definition.
    for (const char* campo : {"CAMPO_LIBERO_4", "CAMPO_LIBERO_1"}) {
        m_db.setProperty(
            "VENDITE", campo,
            {QStringLiteral("Nome"), db::FieldType::Text, QStringLiteral("Nota ") + campo});
        m_db.setProperty("VENDITE", campo, {QStringLiteral("Attivo"), db::FieldType::Text, "S"});
    }
    m_db.execute("UPDATE VENDITE SET CAMPO_LIBERO_4 = 'rosso'");
    FVisDoc& w = apri("O", "C001");
    const QList<ui::GridColumn>& colonne = w.griglia()->columns();
    // The fixed slots take indexes 0 to 21 and the two active fields 22 and 23, giving 24 columns.
    ASSERT_EQ(colonne.size(), 24);
    EXPECT_EQ(colonne[22].field, "CAMPO_LIBERO_1");
    EXPECT_EQ(colonne[23].caption, "Nota CAMPO_LIBERO_4");
    EXPECT_TRUE(colonne[23].locked);
    EXPECT_EQ(w.griglia()->model()->index(0, 23).data().toString(), "rosso");
    figlio<QRadioButton>("OptTipoDoc_1")->click();
    EXPECT_EQ(w.griglia()->columns().size(), 24);
    // Opened again, the columns are not added twice.
    apri("O", "C001");
    EXPECT_EQ(w.griglia()->columns().size(), 24);
}

TEST_F(FVisDocTest, AFailedListShowsTheEnginesMessageAndNoRows) {
    FVisDoc& w = apri("O", "C001");
    // Makes sure there were rows to lose, so the empty list afterwards proves that the failure
    // cleared them.
    ASSERT_EQ(numeri().size(), 2);
    // Removes the table the product search needs, so the click on ChkOpz_6 below makes the list
    // query fail in the engine itself.
    m_db.execute("DROP TABLE DETT_ORD");
    figlio<QLineEdit>("TxtProd")->setText("P1");
    // The answer is queued before the click, since the box comes up while the click is being
    // handled.
    m_boxes.expectMsgBox(ui::vbOK);
    figlio<QCheckBox>("ChkOpz_6")->click();
    // The mask keeps the icon bits of the message box style and drops the button bits, so only the
    // critical icon is compared.
    EXPECT_EQ(m_boxes.shown().back().style & 0xF0, ui::vbCritical);
    EXPECT_TRUE(numeri().isEmpty());
    EXPECT_EQ(figlio<QLabel>("LTot_0")->text(), "0,00 ");
    EXPECT_EQ(figlio<QLabel>("LTot_2")->text(), "0 ");
    EXPECT_EQ(w.windowTitle(), "Ordini del cliente (ROSSI SPA [C001]) nell'anno 2024");
}

}  // namespace
}  // namespace ordivo::documents
