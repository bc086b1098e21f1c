// The due-date window offscreen: opened from a client, views, "Seleziona", an edit in the
// grid, a split from the menu, and a large list whose totals come without fetching it.
#include "accounts/duedates/FScadPag.h"

#include "accounts/duedates/FProvvSuIncassi.h"

#include "DueDatesWindowFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Transaction.h"
#include "platform/ui/BoundGrid.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QTreeWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace ordivo::accounts {
namespace {

// Every test starts with the same rows: two open due dates of client C1, one of another client,
// one of C1 already paid in full, and one collection. The counts and totals expected below depend
// on them, so a row added here changes several tests.
class FScadPagTest : public test::DueDatesWindowTest {
protected:
    void SetUp() override {
        test::DueDatesWindowTest::SetUp();
        // Counted from today, so the rows are not yet due whenever the test runs.
        const QDate dopo = QDate::currentDate().addDays(30);
        m_prima = scadenza({{"SCADENZA", dopo}, {"DATFAT", QDate(2029, 1, 5)}, {"TIPO", "Rimessa"},
                            {"IMPORTO", 300.0}, {"IMPORTO_VAL", 300.0}, {"TOTPROV_VAL", 30.0}});
        // Its invoice is older than that of m_prima, so the window, sorted by invoice date, shows
        // m_seconda in row 0 and m_prima in row 1.
        m_seconda = scadenza({{"SCADENZA", dopo}, {"DATFAT", QDate(2028, 6, 1)}, {"TIPO", "Ri.Ba."},
                              {"DITTA", "F2"}});
        // Must stay out of the lists of C1; the apostrophe in the code also has to survive being
        // written to the table.
        scadenza({{"SCADENZA", dopo}, {"CODCLI", "C'2"}});
        scadenza({{"SCADENZA", dopo}, {"PAGATO", 100.0}, {"PAGATO_VAL", 100.0},
                  {"DATPAG", QDate::currentDate()}});
        incasso({{"IMPORTO_VAL", 75.0}, {"FATTCONV", 1.0}, {"DATAASS", QDate(2030, 1, 1)}});
    }
    // Replaces the window held in m_w, so a reference from an earlier call is no longer valid.
    FScadPag& apri(const QString& cliente) {
        m_w = std::make_unique<FScadPag>(&m_db);
        m_w->Apri("S", cliente, "", "", "", "0");
        return *m_w;
    }
    template <class T>
    T* figlio(const char* nome) {
        // findChild gives null when the name or the type does not match, so a renamed widget shows
        // up as a null dereference in the test.
        return m_w->findChild<T*>(QString::fromLatin1(nome));
    }
    QModelIndex cella(int riga, int colonna) { return m_w->griglia()->model()->index(riga, colonna); }

    int m_prima = 0, m_seconda = 0;
};

TEST_F(FScadPagTest, OpensFromAClientAndSwitchesViews) {
    FScadPag& w = apri("C1");
    EXPECT_TRUE(figlio<QCheckBox>("ChkSel_0")->isChecked());
    EXPECT_EQ(w.windowTitle(), "Scadenze pagamento del cliente (Rossi [C1])  - Totale Documenti: 2");
    // 300 of m_prima plus 100 of m_seconda, which takes the helper's default amount. The fully
    // paid row is not counted, in keeping with the two documents in the title.
    EXPECT_EQ(figlio<QLabel>("LDato_0")->text(), "400,00");
    EXPECT_EQ(figlio<QLabel>("LDato_2")->text(), "400,00");
    EXPECT_EQ(figlio<QLabel>("LDescrTot")->text(), "Totali [Euro]");
    // Ordered by invoice date, ascending.
    EXPECT_EQ(w.DtDoc().recordset().clone().value("IDPAG").toInt(), m_seconda);
    EXPECT_FALSE(figlio<QLabel>("Label1_5")->isVisibleTo(&w));

    // The collections view lists the single 75,00 row and swaps the controls that apply to it.
    // Going back to the first option must run the due-date query again and give the two rows.
    figlio<QRadioButton>("OptTipoDoc_1")->click();
    EXPECT_EQ(w.stato().TipoVista, "I");
    EXPECT_EQ(w.windowTitle(), "Incassi del cliente (Rossi [C1])  - Totale Documenti: 1");
    EXPECT_EQ(figlio<QLabel>("LDato_0")->text(), "75,00");
    EXPECT_FALSE(figlio<QCheckBox>("ChkOpz_1")->isVisibleTo(&w));
    EXPECT_TRUE(figlio<QPushButton>("Puls_6")->isVisibleTo(&w));
    figlio<QRadioButton>("OptTipoDoc_0")->click();
    EXPECT_EQ(w.DtDoc().recordset().recordCount(), 2);
}

TEST_F(FScadPagTest, SelezionaEditAndSplitFromTheGrid) {
    FScadPag& w = apri("C1");
    ui::BoundGrid* g = w.griglia();
    // Row 1 is the first due date (ordered by invoice date).
    g->setCurrentIndex(cella(1, 7));
    w.Seleziona();
    EXPECT_EQ(w.stato().FiltroSelezione, "(TIPO='Rimessa')");
    EXPECT_TRUE(w.windowTitle().endsWith(" - !!!Filtrati!!! -"));
    EXPECT_EQ(w.DtDoc().recordset().recordCount(), 1);
    w.EliminaSelezione();
    EXPECT_EQ(w.DtDoc().recordset().recordCount(), 2);

    // The firm column selects by the row's firm code, not by its name.
    g->setCurrentIndex(cella(1, 1));
    w.Seleziona();
    EXPECT_TRUE(figlio<QCheckBox>("ChkSel_1")->isChecked());
    EXPECT_EQ(w.stato().sel[kSelDitta].chiave, "F1");
    // Firm F1 leaves m_prima alone, since m_seconda belongs to F2 and the other F1 row is paid.
    // From here on m_prima is row 0, which the edits below rely on.
    EXPECT_EQ(w.DtDoc().recordset().recordCount(), 1);
    EXPECT_TRUE(figlio<QLabel>("LDato_3")->isVisibleTo(&w));
    EXPECT_EQ(figlio<QLabel>("LDato_3")->text(), "?");

    // Writing 120 into the paid column is stored at once and updates the dependent fields: the row
    // becomes partly settled (P) and the matured commission is 30 * 120 / 300 = 12.
    ASSERT_TRUE(g->model()->setData(cella(0, 10), "120"));
    EXPECT_DOUBLE_EQ(campo(m_prima, "PAGATO").toDouble(), 120);
    EXPECT_EQ(campo(m_prima, "SALDATA").toString(), "P");
    EXPECT_DOUBLE_EQ(campo(m_prima, "VALPROV_VAL").toDouble(), 12);

    g->setCurrentIndex(cella(0, 3));
    // The answer has to be scripted before the action is triggered, because the question is asked
    // while trigger runs.
    m_boxes.expectMsgBox(ui::vbYes, "La scadenza verrà divisa in due:");
    w.findChild<QAction*>("MnDividi")->trigger();
    // Client C1 had two rows with firm F1, m_prima and the paid one; the split adds a third.
    // m_prima keeps the settled 120 and the new row takes the remaining 180.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PAGAM WHERE CODCLI='C1' AND DITTA='F1'"), 3);
    EXPECT_DOUBLE_EQ(campo(m_prima, "IMPORTO").toDouble(), 120);
    // The settled part is paid on time and leaves the default states; the open part shows.
    ASSERT_EQ(w.DtDoc().recordset().recordCount(), 1);
    EXPECT_DOUBLE_EQ(w.DtDoc().recordset().clone().value("IMPORTO").toDouble(), 180);
}

TEST_F(FScadPagTest, ALargeListShowsItsTotalsWhileTheGridHoldsOneChunk) {
    constexpr int kScadenze = 50000;
    {
        // One transaction covers all the inserts, and its block ends before the window opens, so
        // the list is built from committed rows.
        db::Transaction t(m_db);
        for (int i = 0; i < kScadenze; ++i)
            m_db.execute("INSERT INTO PAGAM (CODCLI, DITTA, SCADENZA, IMPORTO, PAGATO) "
                         "VALUES ('C1', 'F1', #01/01/2031#, 2, 0.5)",
                         db::ExecuteMode::FailOnError);
        t.commit();
    }
    FScadPag& w = apri("C1");
    // The model holds a first chunk, so the title and the totals cannot come from adding up grid
    // rows.
    EXPECT_LT(w.griglia()->model()->rowCount(), 1000);
    EXPECT_EQ(w.windowTitle(),
              QStringLiteral("Scadenze pagamento del cliente (Rossi [C1])  - Totale Documenti: %1")
                  .arg(kScadenze + 2));
    // 50,000 rows of 2 plus the 400 from SetUp make 100.400,00. The paid total is 50,000 * 0.5, as
    // the two rows from SetUp have no payment.
    EXPECT_EQ(figlio<QLabel>("LDato_0")->text(), "100.400,00");
    EXPECT_EQ(figlio<QLabel>("LDato_1")->text(), "25.000,00");
}

}  // namespace
}  // namespace ordivo::accounts

namespace ordivo::accounts {
namespace {

TEST_F(FScadPagTest, CommissionFunctionsAskTheRowsAndTheDate) {
    FScadPag& w = apri("C1");
    // One answer for each of the three subagent calls, taken in order: a date typed without
    // separators, a dash that clears, and a day that does not exist. A further question would find
    // the list empty.
    QStringList risposte = {"15032030", "-", "31/02"};
    w.chiediTesto = [&](const QString&, const QString& predefinito) {
        EXPECT_EQ(predefinito, QDate::currentDate().toString("dd/MM/yyyy"));
        return risposte.takeFirst();
    };
    // With no row picked, the window asks whether to take every row shown; yes dates both m_prima
    // and m_seconda.
    m_boxes.expectMsgBox(ui::vbYes, "Si desidera selezionare tutte quelle visualizzate ?");
    w.PagamentoProvvigioniSubagente();
    EXPECT_EQ(campo(m_prima, "DATAPAG_PROVV_AGE").toDate(), QDate(2030, 3, 15));
    EXPECT_EQ(campo(m_seconda, "DATAPAG_PROVV_AGE").toDate(), QDate(2030, 3, 15));

    // Only the picked row, and "-" clears its date.
    w.griglia()->selectRow(0);
    ASSERT_EQ(w.griglia()->selBookmarks().size(), 1);
    w.PagamentoProvvigioniSubagente();
    EXPECT_TRUE(campo(m_seconda, "DATAPAG_PROVV_AGE").isNull());
    EXPECT_EQ(campo(m_prima, "DATAPAG_PROVV_AGE").toDate(), QDate(2030, 3, 15));

    // 31/02 is refused after the yes, and the date already stored stays as it was.
    m_boxes.expectMsgBox(ui::vbYes).expectMsgBox(ui::vbOK, "Data non valida!");
    w.PagamentoProvvigioniSubagente();
    EXPECT_EQ(campo(m_prima, "DATAPAG_PROVV_AGE").toDate(), QDate(2030, 3, 15));

    common::Login.UtenteLimitato = true;
    m_boxes.expectMsgBox(ui::vbOK, "Impossibile accedere a questa funzionalità in modalità utente.");
    w.ImpostaProvvigioniSuDataIncasso();
    m_boxes.expectMsgBox(ui::vbOK, "Occorre selezionare una ditta !");
    // The flag is global, so it is put back before the next call, which has to stop on the missing
    // firm and not on the user's rights.
    common::Login.UtenteLimitato = false;
    w.AssociaFatturaProvvigioniAgenzia();
}

TEST_F(FScadPagTest, MaturedOnTickedCollectionsWindow) {
    // Inserted with the later date first, yet the list sorts by date: the 20 of 1 January is item
    // 0 and the 900 of 2 January is item 1. The last argument is the share linked to this due
    // date, so 150 of the 900 count here.
    collega(m_prima, incasso({{"IMPORTO_VAL", 900.0}, {"DATA", QDate(2030, 1, 2)}}), 150);
    collega(m_prima, incasso({{"IMPORTO_VAL", 20.0}, {"DATA", QDate(2030, 1, 1)}}), 20);
    FProvvSuIncassi f(m_db, *LeggiScadenzaProvvigioni(m_db, m_prima));
    EXPECT_EQ(f.LDato[6]->text(), "0,00");
    EXPECT_EQ(f.TxtProvv[0]->text(), "30,00");
    EXPECT_EQ(f.lvwInc->topLevelItem(1)->text(2), "900,00");
    f.lvwInc->topLevelItem(1)->setCheckState(0, Qt::Checked);  // 150 of 300: half
    EXPECT_EQ(f.LDato[6]->text(), "15,00");
    // Half of the typed 0,50 is 0,25: the matured amount follows the text field, not the stored
    // commission, once CalcolaMaturate has run.
    f.TxtProvv[0]->setText("0,50");
    f.CalcolaMaturate();
    EXPECT_EQ(f.LDato[6]->text(), "0,25");
    // Answering no must leave the archive untouched, so the matured commission is still null and
    // the result is false.
    m_boxes.expectMsgBox(ui::vbNo, "Aggiornare l'importo delle provvigioni ?");
    f.conferma();
    EXPECT_FALSE(f.risultato());
    EXPECT_TRUE(campo(m_prima, "VALPROV_VAL").isNull());

    // A second window reads the row afresh and starts again from the stored 30, not from the 0,50
    // typed before. Yes then writes 15 as matured, keeps the total at 30 and marks the commission
    // as manual.
    FProvvSuIncassi g(m_db, *LeggiScadenzaProvvigioni(m_db, m_prima));
    g.lvwInc->topLevelItem(1)->setCheckState(0, Qt::Checked);
    m_boxes.expectMsgBox(ui::vbYes);
    g.conferma();
    EXPECT_TRUE(g.risultato());
    EXPECT_DOUBLE_EQ(campo(m_prima, "VALPROV_VAL").toDouble(), 15);
    EXPECT_DOUBLE_EQ(campo(m_prima, "TOTPROV_VAL").toDouble(), 30);
    EXPECT_TRUE(campo(m_prima, "FLAG_PROVV_MANUALI").toBool());

    // m_seconda has no linked collection, so Apri reports that and returns false.
    m_boxes.expectMsgBox(ui::vbOK, "Non sono stati trovati incassi associati alla scadenza.");
    EXPECT_FALSE(FProvvSuIncassi::Apri(m_db, m_seconda));
}

}  // namespace
}  // namespace ordivo::accounts
