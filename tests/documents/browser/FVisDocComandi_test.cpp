// The browser's commands offscreen: opening documents by double click, "Aggiungi" from the
// filters, "Elimina", "Forza Chiusura", the pop-up's "Seleziona" rule, "Pagamenti" and the
// "." of the invoice grid.
#include "documents/browser/FVisDoc.h"

#include "BrowserFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "common/DocumentBrowserHooks.h"
#include "common/DueDateHooks.h"

#include "platform/db/RecordsetModel.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QTreeWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace ordivo::documents {
namespace {

// Drives the document browser through its buttons, menu actions and grid, and checks both the
// archive and the requests it makes to other windows. SetUp adds two orders and two invoices
// before the window is created, then replaces the window's openers with recorders that append one
// line per request to m_aperti. Message boxes are scripted in m_boxes, and a pending count of 0 at
// the end shows that each expected one appeared. Apri loads a list for orders ("O") or invoices
// ("F") with the given filters, and can be called again on the same window. The derived fixture
// further down covers the commission functions.
class FVisDocComandiTest : public test::BrowserTest {
protected:
    void SetUp() override {
        test::BrowserTest::SetUp();
        // The settings are global and some tests change them, so the values are kept here for
        // TearDown to put back.
        m_settings = settings::ParametriIni;
        ordine({{"NUMORD", "1"}, {"DATA", QDate(2024, 2, 1)}, {"STATO", "A"}});
        ordine({{"NUMORD", "2"}, {"DATA", QDate(2024, 3, 1)}, {"STATO", "P"}, {"ESEIVA", true}});
        fattura({{"NUMFAT", "1"}});
        fattura({{"NUMFAT", "2"}, {"MODO", "T"}});
        m_w = std::make_unique<FVisDoc>(&m_db);
        m_w->finestre.ordine = [this](const QString& modo, qint32 k, const QString& cli, qint16 d,
                                      const QString& dit, const QString& agz, const QString& tipo,
                                      bool, const QString&, bool eseiva) {
            // A request becomes one line: the letter O, mode, key, client, destination number,
            // firm, agency, type and the last flag. Parameters without a name are not recorded.
            // The invoice recorder writes the same line without the type.
            m_aperti << QStringList{"O", modo, QString::number(k), cli, QString::number(d), dit,
                                    agz, tipo, eseiva ? "1" : "0"}
                            .join('|');
        };
        m_w->finestre.fattura = [this](const QString& modo, qint32 k, const QString& cli,
                                       qint16 d, const QString& dit, const QString& agz, bool,
                                       const QString&, bool eseiva) {
            m_aperti << QStringList{"F", modo, QString::number(k), cli, QString::number(d), dit,
                                    agz, eseiva ? "1" : "0"}
                            .join('|');
        };
    }
    void TearDown() override {
        // The window goes first, since it works on the archive and the settings that are restored
        // or closed after it.
        m_w.reset();
        settings::ParametriIni = m_settings;
        common::ApriScadPag = nullptr;
        test::BrowserTest::TearDown();
    }
    template <class T>
    T* figlio(const QString& nome) {
        T* w = m_w->findChild<T*>(nome);
        EXPECT_NE(w, nullptr) << nome.toStdString();
        return w;
    }
    void suRiga(int riga, int colonna = 1) {
        ui::BoundGrid* g = m_w->griglia();
        g->setCurrentIndex(g->model()->index(riga, colonna));
    }
    void doppioClick(int riga) {
        suRiga(riga);
        ui::BoundGrid* g = m_w->griglia();
        // The click point is taken from the cell's place on screen, so tests call show() before
        // using this helper.
        const QRect r = g->visualRect(g->model()->index(riga, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    QString chiaveRiga(int riga, const char* tabella) {
        // A clone is moved instead of the window's own recordset, so looking up a key does not
        // change the current row. Rows count from 0, as in the grid.
        db::Recordset rs = m_w->DtDoc().recordset().clone();
        rs.setAbsolutePosition(riga);
        return rs.value(QString::fromLatin1(tabella) + ".ID_KEY").toString();
    }

    // Fixed so that a payment day typed without month and year always completes to the same date.
    vb::PinnedClock m_clock{QDateTime(QDate(2024, 6, 15), QTime(10, 0))};
    ordivo::test::ScopedScriptedPrompter m_boxes;
    settings::InstallationSettings m_settings;
    std::unique_ptr<FVisDoc> m_w;
    QStringList m_aperti;
};

TEST_F(FVisDocComandiTest, DoubleClickOpensTheOrderOrTheOrdinaryInvoice) {
    m_w->Apri("O", "C001", {}, {}, {});
    m_w->show();
    doppioClick(1);
    ASSERT_EQ(m_aperti.size(), 1);
    // Row 1 is order 2. Opening passes an empty mode and the key and leaves client, firm, agency
    // and type blank; the final 1 is the ESEIVA flag set in SetUp.
    EXPECT_EQ(m_aperti[0], "O||" + chiaveRiga(1, "VENDITE") + "||0||||1");
    // Opening shows the same document again.
    EXPECT_EQ(m_w->DtDoc().position(), 1);

    m_aperti.clear();
    m_w->Apri("F", "C001", {}, {}, {});
    m_w->show();
    // By number: invoice 2 by totals waits for its form, invoice 1 opens.
    for (int r = 0; r < 2; ++r) doppioClick(r);
    EXPECT_EQ(m_aperti, QStringList{"F||" + valore("SELECT ID_KEY FROM FATTURE WHERE NUMFAT='1'")
                                                    .toString() +
                                        "||0|||0"});
}

// In the textile sector orders and offers open in the textile order window, never the other.
TEST_F(FVisDocComandiTest, TheTextileSectorOpensOrdersInTheTextileWindow) {
    settings::ParametriIni.SettoreTessile = true;
    QStringList tessili;
    // This hook takes the place of finestre.ordine in the textile sector. An empty m_aperti below
    // shows that the ordinary order window was not asked for as well.
    common::ApriDettOrdT = [&](const QString& modo, qint32 k, const QString& cli, qint16,
                               const QString& dit, const QString&, const QString& tipo, bool,
                               const QString&, bool) {
        tessili << QStringList{modo, QString::number(k), cli, dit, tipo}.join('|');
    };
    m_w->Apri("O", "C001", "F1", {}, {});
    m_w->show();
    doppioClick(1);
    figlio<QPushButton>("Puls_0")->click();
    // The lambda refers to a local list and TearDown does not clear this hook, so it has to be
    // reset here, ahead of the checks.
    common::ApriDettOrdT = nullptr;
    EXPECT_TRUE(m_aperti.isEmpty());
    // Opening passes only the key. Adding passes mode N, key 0, the client and firm from the
    // filters, and the type.
    EXPECT_EQ(tessili, (QStringList{"|" + chiaveRiga(1, "VENDITE") + "|||",
                                    "N|0|C001|F1|Ordine"}));
}

TEST_F(FVisDocComandiTest, AddTakesTheFiltersAndWarnsAboutTheVatNumber) {
    settings::ParametriIni.MultiDitta = true;
    // The client does have something in PIVA, yet the warning is expected: an empty field is not
    // the only case that brings it up.
    m_db.execute("UPDATE CLIENTI SET PIVA='123' WHERE CODICE='C001'");
    m_w->Apri("F", "C001", "F1", {}, "AG1");
    m_boxes.expectMsgBox(ui::vbOK, "Attenzione il cliente non ha partita IVA");
    figlio<QPushButton>("Puls_0")->click();
    // With MultiDitta on, the new invoice gets firm VARIE instead of the filter's F1, while the
    // agency is passed on unchanged.
    EXPECT_EQ(m_aperti, QStringList{"F|N|0|C001|0|VARIE|AG1|0"});

    m_aperti.clear();
    m_w->Apri("O", "C001", "F1", {}, {});
    figlio<QPushButton>("Puls_0")->click();
    // An order keeps the filter's firm F1, and no box is scripted for it because the VAT warning
    // belongs to the invoice.
    EXPECT_EQ(m_aperti, QStringList{"O|N|0|C001|0|F1||Ordine|0"});
    EXPECT_EQ(m_boxes.pending(), 0);
}

TEST_F(FVisDocComandiTest, DeleteAsksThenMovesToThePreviousRow) {
    m_w->Apri("O", "C001", {}, {}, {});
    // The list opens on its last row, so the deletion below applies to order 2.
    ASSERT_EQ(m_w->DtDoc().position(), 1);
    m_boxes.expectMsgBox(ui::vbYes, "Eliminare il documento selezionato ?");
    // A second question follows because order 2 is already partly invoiced (STATO P). Both need a
    // Yes before the row goes.
    m_boxes.expectMsgBox(ui::vbYes, "Attenzione l'ordine è stato fatturato.");
    figlio<QPushButton>("Puls_1")->click();
    EXPECT_EQ(valore("SELECT COUNT(*) FROM VENDITE").toInt(), 1);
    EXPECT_EQ(m_w->DtDoc().position(), 0);
}

TEST_F(FVisDocComandiTest, ForcedCloseOnClosedAndOnPartlyInvoicedOrders) {
    // The state is changed before Apri so that the list is loaded with it.
    m_db.execute("UPDATE VENDITE SET STATO='C' WHERE NUMORD='1'");
    m_w->Apri("O", "C001", {}, {}, {});
    figlio<QCheckBox>("ChkOpz_1")->setChecked(true);  // invoiced ones shown too
    suRiga(0);
    // A closed order brings only a notice and is not written.
    m_boxes.expectMsgBox(ui::vbOK, "Il documento è già chiuso.");
    figlio<QAction>("MnOp1")->trigger();
    suRiga(1);
    m_boxes.expectMsgBox(ui::vbYes, "L'ordine sarà forzato come [fatturato].");
    figlio<QAction>("MnOp1")->trigger();
    // One of the two was closed by the update above, the other by the forced close.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM VENDITE WHERE STATO='C'").toInt(), 2);
    EXPECT_EQ(m_boxes.pending(), 0);
}

TEST_F(FVisDocComandiTest, SelezionaOnlyPastTheFirstColumns) {
    // The number is the first column where "Seleziona" is offered, 3 for orders and 2 for
    // invoices. The inner loop tries the column just before it and the column itself.
    for (auto [tipo, prima] : {std::pair{"O", 3}, std::pair{"F", 2}}) {
        m_w->Apri(tipo, "C001", {}, {}, {});
        ui::BoundGrid* g = m_w->griglia();
        QAction* sel = figlio<QAction>("MnSel");
        for (int c : {prima - 1, prima}) {
            suRiga(0, c);
            // The signal is emitted directly; the rule goes by the current cell set above, so the
            // point itself hardly matters.
            emit g->customContextMenuRequested(QPoint(2, 2));
            EXPECT_EQ(sel->isVisible(), c == prima) << tipo << c;
            m_w->menuGriglia()->hide();
        }
        // The menu of order operations is hidden as a whole on the invoice list.
        EXPECT_EQ(figlio<QMenu>("MnOp")->menuAction()->isVisible(), QString(tipo) != "F");
    }
}

TEST_F(FVisDocComandiTest, PaymentsOpenTheDueDatesOfTheTickedParties) {
    QStringList chiamate;
    common::ApriScadPag = [&](const QString& t, const QString& c, const QString& d,
                              const QString& a, const QString& z, const QString& m) {
        chiamate << QStringList{t, c, d, a, z, m}.join('|');
    };
    // Opened with no filters, the due dates are asked for with every party blank. The second call
    // passes just the client and the agency that were given.
    m_w->Apri("O", {}, {}, {}, {});
    figlio<QPushButton>("Puls_4")->click();
    m_w->Apri("O", "C001", {}, {}, "AG1");
    figlio<QPushButton>("Puls_4")->click();
    EXPECT_EQ(chiamate, (QStringList{"S|||||0", "S|C001|||AG1|0"}));
}

TEST_F(FVisDocComandiTest, ADotInTheInvoiceGridIsAComma) {
    m_db.execute("UPDATE FATTURE SET IMP_PR_INCASS=0");
    // Only the invoice grid turns the dot into a comma; the order grid must leave it alone.
    for (auto [tipo, atteso] : {std::pair{"F", ","}, std::pair{"O", "."}}) {
        m_w->Apri(tipo, "C001", {}, {}, {});
        m_w->show();
        ui::BoundGrid* g = m_w->griglia();
        QString scritto;
        auto* spia = new QLineEdit(g->viewport());  // stands for the cell editor
        QTest::keyClick(spia, '.');
        scritto = spia->text();
        EXPECT_EQ(scritto, atteso) << tipo;
        // Removed before the next Apri, so the second round starts with a viewport free of the
        // extra field.
        delete spia;
    }
}

TEST_F(FVisDocComandiTest, SendingAndCurrencyStageWhatTheUserChose) {
    int invii = 0;
    common::ApriInvioOrd = [&] { ++invii; };
    QStringList valute;
    // Records the list type and the currency, then returns false to the browser.
    m_w->finestre.valute = [&](const QString& t, const QString& v) {
        valute << t + "|" + v;
        return false;
    };
    db::Database stampe = db::Database::open(scratchFile());
    stampe.execute("DELETE * FROM VENDITE");
    // Key 999 marks the content of an earlier run: it must survive a No and be gone after a Yes.
    stampe.execute("INSERT INTO VENDITE (ID_KEY) VALUES (999)");
    m_w->Apri("O", "C001", {}, {}, {});
    // No: the scratch tables keep the last run's copies.
    m_boxes.expectMsgBox(ui::vbNo, "Nessun ordine selezionato per l'invio.");
    figlio<QPushButton>("Puls_6")->click();
    EXPECT_EQ(invii, 0);
    EXPECT_EQ(stampe.openRecordset("SELECT ID_KEY FROM VENDITE").value(0).toInt(), 999);
    m_boxes.expectMsgBox(ui::vbYes, "Nessun ordine selezionato per l'invio.");
    figlio<QPushButton>("Puls_6")->click();
    EXPECT_EQ(invii, 1);
    // Both orders are copied. If the old row had been kept, the count would be 3.
    EXPECT_EQ(stampe.openRecordset("SELECT COUNT(*) FROM VENDITE").value(0).toInt(), 2);
    // The currency the combo shows goes over with its filter off.
    ASSERT_FALSE(figlio<QCheckBox>("ChkSel_4")->isChecked());
    m_boxes.expectMsgBox(ui::vbYes, "Nessun documento selezionato.");
    figlio<QPushButton>("Puls_7")->click();
    EXPECT_EQ(valute, QStringList{"O|" + figlio<QComboBox>("DbCmbSel_4")->currentText()});
    // Without this check the comparison above would also pass with no currency on either side.
    EXPECT_FALSE(figlio<QComboBox>("DbCmbSel_4")->currentText().isEmpty());
    // The lambda counts into a local variable and TearDown leaves this hook alone, so it is
    // cleared here.
    common::ApriInvioOrd = nullptr;
    EXPECT_EQ(m_boxes.pending(), 0);
}

// Adds what the commission functions need: three invoices with commissions 2, 4 and 6, one
// register invoice to link them to, and scripted answers for the text prompt.
class FVisDocProvvTest : public FVisDocComandiTest {
protected:
    void SetUp() override {
        FVisDocComandiTest::SetUp();
        // The base SetUp has already added invoices 1 and 2; left in place, they would double
        // those numbers and upset the counts.
        m_db.execute("DELETE * FROM FATTURE");
        for (int n = 1; n <= 3; ++n)
            fattura({{"NUMFAT", QString::number(n)}, {"PROVLIRE_VAL", 2.0 * n}});
        // The number contains an apostrophe, so linking it also tries the quoting of values in
        // SQL.
        riga("FATTPROV", {{"DITTA", "F1"}, {"NUMERO", "7'A"}, {"DATAEMISS", QDate(2024, 5, 31)}});
        // Each question is recorded and takes the next answer from the queue. With the queue empty
        // the prompt returns an empty string.
        m_w->chiediTesto = [this](const QString& d, const QString&) {
            m_richieste << d;
            return m_risposte.isEmpty() ? QString() : m_risposte.takeFirst();
        };
    }
    void clickSelettore(int riga) {
        // Clicks the middle of the row's header with Ctrl held, so that rows add up to a selection
        // instead of replacing each other.
        QHeaderView* h = m_w->griglia()->verticalHeader();
        const int y = h->sectionViewportPosition(riga) + h->sectionSize(riga) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, y));
    }
    // The list entry whose number column reads testo.
    void scegli(const QString& testo) {
        QTreeWidget* l = m_w->listaExtra();
        const QList<QTreeWidgetItem*> v = l->findItems(testo, Qt::MatchExactly, 0);
        // Guards v[0] below. A fatal failure here leaves only this helper, and the calling test
        // goes on.
        ASSERT_EQ(v.size(), 1) << testo.toStdString();
        l->setCurrentItem(v[0]);
        v[0]->setSelected(true);
        m_w->SceltaFatturaProvv();
    }
    int colonnaDi(const QString& campo) {
        // Columns are looked up by field name, so the tests do not depend on their order. A field
        // that is not shown gives -1.
        const QList<ui::GridColumn>& c = m_w->griglia()->columns();
        for (int i = 0; i < c.size(); ++i)
            if (c[i].field == campo) return i;
        return -1;
    }
    QStringList campo(const char* nome) {
        // One value per invoice in number order, so index 0 is invoice 1 and index 2 is invoice 3.
        return colonna(QStringLiteral("SELECT NUMFAT,") + nome +
                           " AS V FROM FATTURE ORDER BY NUMFAT",
                       "V");
    }
    QStringList m_risposte, m_richieste;
};

TEST_F(FVisDocProvvTest, LinkFromTheCellAndForThreeInvoicesInClickOrder) {
    m_w->Apri("F", {}, "F1", {}, {});
    m_w->show();
    suRiga(0, colonnaDi("FATTURE.NUMFAT_PROVV"));
    m_w->ClickCella(colonnaDi("FATTURE.NUMFAT_PROVV"));
    QTreeWidget* l = m_w->listaExtra();
    ASSERT_TRUE(l->isVisible());
    // The tag tells how the list was opened: FP from a single cell, FPG from the button that works
    // on several invoices.
    EXPECT_EQ(l->property("Tag").toString(), "FP");
    EXPECT_LE(l->geometry().right(), m_w->width());
    m_boxes.expectMsgBox(ui::vbNo, "alle scadenze associate");
    scegli("Associa");
    EXPECT_FALSE(l->isVisible());
    // "Associa" puts a question mark in the current invoice only.
    EXPECT_EQ(campo("NUMFAT_PROVV"), (QStringList{"?", "", ""}));

    // Picked 3 then 1: both get the register invoice, the second stays as it was.
    clickSelettore(2);
    clickSelettore(0);
    figlio<QPushButton>("PulsFattProvv")->click();
    EXPECT_EQ(l->property("Tag").toString(), "FPG");
    m_boxes.expectMsgBox(ui::vbNo, "alle scadenze associate");
    scegli("7'A");
    EXPECT_EQ(campo("NUMFAT_PROVV"), (QStringList{"7'A", "", "7'A"}));
    // Invoice 3 has a commission of 2.0 * 3, and linking it writes that 6 as the amount.
    EXPECT_EQ(campo("IMP_PR_INCASS").value(2).toDouble(), 6.0);

    // No pick: all of the list after Yes.
    m_w->griglia()->clearSelBookmarks();
    figlio<QPushButton>("PulsFattProvv")->click();
    // Here the question about the due dates is scripted before the one about taking the whole
    // list; for the sub-agent's payment further down the order is the reverse.
    m_boxes.expectMsgBox(ui::vbNo, "alle scadenze associate");
    m_boxes.expectMsgBox(ui::vbYes, "Si desidera selezionare tutte quelle visualizzate ?");
    scegli("Nessuna");
    EXPECT_EQ(campo("NUMFAT_PROVV"), (QStringList{"", "", ""}));
    EXPECT_EQ(campo("PROVPAG").value(0).toInt() , 0);
    EXPECT_EQ(m_boxes.pending(), 0);
}

TEST_F(FVisDocProvvTest, PaymentDatesTypedAtThePrompt) {
    // The invoices are created without an agent, so they need one to match the agent filter of the
    // next line.
    m_db.execute("UPDATE FATTURE SET CODAGE='A1'");
    m_w->Apri("F", {}, {}, "A1", {});
    const int col = colonnaDi("FATTURE.DATAPAG_PROVV_AGE");
    suRiga(0, col);
    // A day alone is completed with the month and year of the pinned clock.
    m_risposte = {"3"};
    m_boxes.expectMsgBox(ui::vbNo, "alle scadenze associate");
    m_w->ClickCella(col);
    EXPECT_EQ(m_richieste.value(0), "Immettere la data del pagamento\n( - ) per cancellare");
    EXPECT_EQ(valore("SELECT DATAPAG_PROVV_AGE FROM FATTURE WHERE NUMFAT='1'").toDate(),
              QDate(2024, 6, 3));
    m_risposte = {"32/13"};
    // An impossible date gets this notice alone, with no question about the due dates.
    m_boxes.expectMsgBox(ui::vbOK, "Data non valida!");
    m_w->ClickCella(col);
    m_risposte = {"-"};
    m_boxes.expectMsgBox(ui::vbYes, "alle scadenze associate");
    m_w->ClickCella(col);
    // The dash sets the field to NULL, removing the date written by the first step.
    EXPECT_TRUE(valore("SELECT DATAPAG_PROVV_AGE FROM FATTURE WHERE NUMFAT='1'").isNull());

    // The sub-agent's payment for the whole list.
    m_risposte = {"10/06/2024"};
    m_boxes.expectMsgBox(ui::vbYes, "Si desidera selezionare tutte quelle visualizzate ?");
    m_boxes.expectMsgBox(ui::vbNo, "alle scadenze associate");
    figlio<QPushButton>("PulsProvvAge")->click();
    EXPECT_EQ(valore("SELECT COUNT(*) FROM FATTURE WHERE DATAPAG_PROVV_AGE IS NOT NULL").toInt(),
              3);
    EXPECT_EQ(m_boxes.pending(), 0);
}

TEST_F(FVisDocProvvTest, ARestrictedUserIsRefusedEveryCommissionFunction) {
    common::Login.UtenteLimitato = true;
    common::Login.CodAgenteUtente = "A1";
    // The invoices belong to the user's own agent, so the refusals are about the functions and not
    // about someone else's documents.
    m_db.execute("UPDATE FATTURE SET CODAGE='A1'");
    m_w->Apri("F", {}, {}, {}, {});
    suRiga(0, 1);
    const QString rifiuto = "Impossibile accedere a questa funzionalità in modalità utente.";
    // One refusal for each of the four ways in: two cells and two buttons.
    for (int i = 0; i < 4; ++i) m_boxes.expectMsgBox(ui::vbOK, rifiuto);
    m_w->ClickCella(colonnaDi("FATTURE.NUMFAT_PROVV"));
    m_w->ClickCella(colonnaDi("FATTURE.DATAPAG_PROVV_AGE"));
    figlio<QPushButton>("PulsFattProvv")->click();
    figlio<QPushButton>("PulsProvvAge")->click();
    // The refusal has to come before anything else, so no date is asked for and the list stays
    // hidden.
    EXPECT_TRUE(m_richieste.isEmpty());
    EXPECT_FALSE(m_w->listaExtra()->isVisible());
    EXPECT_EQ(m_boxes.pending(), 0);
}

}  // namespace
}  // namespace ordivo::documents
