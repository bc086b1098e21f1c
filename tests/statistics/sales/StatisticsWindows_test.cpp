// The statistics windows offscreen: each one prints through the preview, a restricted user is
// told and held to the own agent, empty lists are refused by name, a client list keeps codes.
#include "statistics/sales/FEtichForn.h"
#include "statistics/sales/FFornCli.h"
#include "statistics/sales/FRaffPeriodico.h"
#include "statistics/sales/RaffrOF.h"
#include "statistics/sales/TotVF.h"
#include "statistics/sales/FStaCliInatt.h"
#include "statistics/sales/StCons.h"
#include "statistics/sales/Staordcli.h"
#include "statistics/sales/Statve02.h"

#include "statistics/frame/WindowSteps.h"

#include "reports/FpreviewReport.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QDropEvent>
#include <QMimeData>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {


// Each test starts from two parallel sets of rows that never mix: client C1 orders from firm F1
// through agent A1, client C2 from F2 through A2. A filter in a window can so be judged by one
// product code that is printed and another that is missing, DI-C1-F1 against DI-C2-F2.
class StatisticsWindows : public test::ArchiveTest {
protected:
    // The base class goes first because m_db is used right after it. The windows are opened by
    // static calls that are given no database here, so the global DbPrincipale has to point at the
    // test archive before a test opens one. The login is saved at this point, before a test can
    // restrict it.
    void SetUp() override
    {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        m_login = common::Login;
        // Emptied first, so that the first entry of a list, the row counts and the totals depend
        // on nothing but the rows added below.
        for (const char* t : {"FORNIT", "CLIENTI", "AGENTI", "VENDITE", "DETT_ORD", "CLIDITT",
                              "VALUTE"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        // The report templates must lie in the program folder before a window prints. QFile::copy
        // returns false when the source is missing or the target already exists, and a failed
        // ASSERT in SetUp keeps the test body from running.
        for (const char* r : {"StatVe02.rpt", "Stcons.rpt", "StOrdCl1.rpt", "StFatCl1.rpt",
                              "Ultord.rpt", "UltordDest.rpt", "reditcli.rpt", "etclidit.rpt",
                              "RaffrOF.rpt", "eticforn.rpt", "raffronti_periodici_ordinato.rpt",
                              "raffr_per_mesi.rpt"})
            ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + r,
                                    settings::PathProgramma + r));
        riga("VALUTE", {{"VALUTA", "Euro"}, {"CONV", 1.0}, {"RIF", true}, {"TIPO", "F"}});
        // F2 is stored before F1 on purpose: a window that shows "Alfa Tessuti" first cannot just
        // be repeating the order of insertion.
        riga("FORNIT", {{"COD", "F2"}, {"RAGSOC", "Beta Filati"}});
        riga("FORNIT", {{"COD", "F1"}, {"RAGSOC", "Alfa Tessuti"}});
        riga("AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "Rossi Mario"}});
        riga("AGENTI", {{"CODAGE", "A2"}, {"RAGSOC", "Bianchi Luca"}});
        // Both clients are called "Aurora" and differ in code and province, so a window that finds
        // a client by its name would mix up their orders.
        riga("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Aurora"}, {"PROV", "MI"}});
        riga("CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Aurora"}, {"PROV", "TO"}});
        // SetUp runs before a test body can pin the clock, so the orders carry the real current
        // day. The tests that pin another date therefore rewrite DATA with an UPDATE.
        const QDate oggi = vb::today();
        ordine(1, "C1", "F1", "A1", oggi, "DI-C1-F1");
        ordine(2, "C2", "F2", "A2", oggi, "DI-C2-F2");
    }
    // The login and DbPrincipale are globals that outlive the test. Both are put back before the
    // base class tears the archive down, so the next test meets neither a restricted user nor a
    // handle on the old archive.
    void TearDown() override
    {
        common::Login = m_login;
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    void riga(const char* t, const QVariantMap& campi)
    {
        test::RigaTabella(m_db, QString::fromLatin1(t), campi);
    }
    // Writes an order as a header in VENDITE and one line in DETT_ORD, tied by the same ID_KEY.
    // Client, firm and date are repeated on the line, so both tables must agree. The amount of 10
    // stands on the line alone, and the quantity is 5 with LIB2 at 1, which the percentage test on
    // partial deliveries counts on.
    void ordine(int id, const char* cli, const char* ditta, const char* age, const QDate& data,
                const char* prodotto)
    {
        riga("VENDITE", {{"ID_KEY", id}, {"NUMORD", QString::number(id)}, {"TIPODEP", "Ordine"},
                         {"CODCLI", cli}, {"DITTA", ditta}, {"CODAGE", age}, {"DATA", data},
                         {"STATO", "A"}, {"VALUTA", "Euro"}});
        riga("DETT_ORD", {{"ID_KEY", id}, {"RIGA", 1}, {"NUMORD", QString::number(id)},
                          {"CODCLI", cli}, {"DITTA", ditta}, {"DATA", data}, {"LIB3", "Ordine"},
                          {"CODPRO", prodotto}, {"QTA", 5}, {"LIB2", 1}, {"IMPORTO", 10.0},
                          {"IMPORTO_VAL", 10.0}});
    }
    // Returns the printed text and leaves the title of the print in m_titolo, which the tests can
    // still read once the window is gone.
    QString anteprima(QWidget& w) { return anteprimaStampa(w, m_db, m_titolo); }
    QString m_titolo;
    common::LoginState m_login;
    // Answers the message boxes from a script. The expected box has to be announced before the
    // click or the call that raises it.
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(StatisticsWindows, OrdersToDeliverStartOnTheFirstFirmByName)
{
    QString testo, tutte;
    // The steps are registered before Apri is called, and the texts they collect are read after it
    // returns. This works because Apri gives control back once the steps have closed the window,
    // so a step list without close would leave the test waiting.
    test::whenOpen("Statve02", [&](QWidget& w) {
        EXPECT_EQ(figlio<QComboBox>(w, "DBCombo1")->currentText(), "Alfa Tessuti");
        EXPECT_FALSE(figlio<QComboBox>(w, "DBComboAge")->isEnabled());
        testo = anteprima(w);
        // One click on ChkDitta lifts the limit to a single firm: the text taken before it lacks
        // DI-C2-F2, the one taken after it has it.
        figlio<QCheckBox>(w, "ChkDitta")->click();
        tutte = anteprima(w);
        w.close();
    });
    Statve02::Apri();
    EXPECT_EQ(m_titolo, "Stampa ordini da consegnare alla data odierna");
    EXPECT_TRUE(testo.contains("DI-C1-F1")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("DI-C2-F2"));
    EXPECT_TRUE(tutte.contains("DI-C2-F2"));
}

TEST_F(StatisticsWindows, ATickedFilterOverAnEmptyListIsRefused)
{
    // SetUp does not touch MODPAGAM, so it is emptied here, before the window opens and can fill
    // its list from it.
    m_db.execute("DELETE * FROM MODPAGAM");
    m_boxes.expectMsgBox(ui::vbOK, "\"Mod. pagam\"");
    test::whenOpen("Statve02", [&](QWidget& w) {
        figlio<QCheckBox>(w, "ChkMP")->click();
        premi(w, "Stampa");  // refused before any preview opens
        w.close();
    });
    Statve02::Apri();
}

TEST_F(StatisticsWindows, OrderedAgainstDeliveredTellsTwoClientsOfOneNameApart)
{
    // Unlike the windows driven through whenOpen, this one is still open when Apri returns. The
    // test looks it up and works on it directly, and has to close it at the end.
    StCons::Apri();
    QWidget* w = test::shownWindow("StCons");
    ASSERT_NE(w, nullptr);
    auto* lista = figlio<QListWidget>(*w, "List1");
    // Two rows must be there before row 1 is chosen, or the choice below would point at nothing.
    ASSERT_EQ(lista->count(), 2);
    // Both rows show the same name, so the row must lead to the code: row 1 stands for C2, and the
    // print must hold DI-C2-F2 and not DI-C1-F1.
    lista->setCurrentRow(1);  // the second "Aurora"
    const QString testo = anteprima(*w);
    EXPECT_EQ(m_titolo, "Stampa raffronto ordinato / consegnato");
    EXPECT_TRUE(testo.contains("DI-C2-F2")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("DI-C1-F1"));

    figlio<QCheckBox>(*w, "ChkEscludi")->click();
    figlio<QComboBox>(*w, "cmbSel")->setCurrentIndex(2);
    auto* perc = figlio<QLineEdit>(*w, "TxtPerc");
    // The percentage is typed with a decimal comma. Printing rounds it to a whole number and
    // writes it back into the field, so 33,6 becomes 34, where cutting off the decimals would have
    // given 33.
    perc->setText("33,6");
    const QString parziali = anteprima(*w);
    EXPECT_EQ(perc->text(), "34");
    EXPECT_FALSE(parziali.contains("DI-C2-F2"));  // 1 of 5 is below 34 %
    // Text that is no number stops the print with a message. The button is pressed with premi
    // because no preview follows whose text could be read.
    perc->setText("abc");
    m_boxes.expectMsgBox(ui::vbOK, "Valore non numerico");
    premi(*w, "Stampa");
    w->close();
}

TEST_F(StatisticsWindows, ClientSummaryFromTheBrowserOnlyInTheClientsCurrency)
{
    QString testo;
    test::whenOpen("Staordcli", [&](QWidget& w) {
        // Opened with "o" and a client code, the window is titled for the orders of that client.
        // The restricted user's test opens it with "F" and no code and gets the general invoice
        // title instead.
        EXPECT_EQ(w.windowTitle(), "Riepilogo ordini del cliente");
        EXPECT_TRUE(figlio<QRadioButton>(w, "OptVal(1)")->isChecked());
        EXPECT_EQ(figlio<QLabel>(w, "LValuta")->text(), "Euro");
        testo = anteprima(w);
        w.close();
    });
    Staordcli::Apri("o", "Euro", "C1");
    EXPECT_EQ(m_titolo, "Stampa ordinato del cliente");
    // A tab separates the cells of a printed row. C1 has a single line worth 10, so the total is
    // 10,00; with the order of C2 counted in, it would be 20,00.
    EXPECT_TRUE(testo.contains("Totale cliente\t10,00")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("C2"));
}

TEST_F(StatisticsWindows, ARestrictedUserIsToldAndHeldToTheOwnAgent)
{
    // The restriction is set before the window opens, since the message and the locked controls
    // are already there when it shows. TearDown undoes it.
    common::Login.UtenteLimitato = true;
    common::Login.CodAgenteUtente = QStringLiteral("A2");
    m_boxes.expectMsgBox(ui::vbOK, "solo i documenti relativi all'agente corrente");
    QString testo;
    test::whenOpen("Staordcli", [&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Riepilogo fatture generale");
        // Here neither currency nor client is passed, and the option that was checked in the
        // client's own summary is hidden.
        EXPECT_FALSE(figlio<QRadioButton>(w, "OptVal(1)")->isVisible());
        EXPECT_FALSE(figlio<QGroupBox>(w, "Frame5")->isEnabled());
        EXPECT_TRUE(figlio<QRadioButton>(w, "OptAg(1)")->isChecked());
        // The login holds the code A2, while the list shows the agent's name that belongs to it in
        // AGENTI.
        EXPECT_EQ(figlio<QComboBox>(w, "DbCmbAg")->currentText(), "Bianchi Luca");
        w.close();
    });
    Staordcli::Apri("F", "", "");

    // The message comes up again for each window, so it has to be announced a second time.
    m_boxes.expectMsgBox(ui::vbOK, "solo i documenti relativi all'agente corrente");
    test::whenOpen("FStaCliInatt", [&](QWidget& w) {
        EXPECT_FALSE(figlio<QCheckBox>(w, "ChkAge")->isEnabled());
        testo = anteprima(w);
        w.close();
    });
    FStaCliInatt::Apri();
    EXPECT_EQ(m_titolo, "Stampa ultimi ordini");
    // Agent A2 has one order, placed with F2. The print must therefore name Beta Filati and leave
    // out Alfa Tessuti, whose order belongs to A1.
    EXPECT_TRUE(testo.contains("Beta Filati")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("Alfa Tessuti"));
}

TEST_F(StatisticsWindows, LastOrdersRefuseABadDateAndPrintOneClient)
{
    QString testo;
    test::whenOpen("FStaCliInatt", [&](QWidget& w) {
        figlio<QCheckBox>(w, "ChkSel")->click();
        // The date has the right form but does not exist, as February 2024 ends on the 29th. A
        // check of the format alone would let it through.
        figlio<QLineEdit>(w, "MskData")->setText("31/02/2024");
        m_boxes.expectMsgBox(ui::vbOK, "Data non valida.");
        premi(w, "Stampa");
        // The second click unticks the date filter, so the bad date still in the field no longer
        // stops the print.
        figlio<QCheckBox>(w, "ChkSel")->click();
        figlio<QCheckBox>(w, "ChkCli")->click();
        auto* clienti = figlio<QComboBox>(w, "DBComboCli");
        // Qt sends activated for a choice made by the user and not for setCurrentIndex, so the
        // signal is emitted by hand. Entry 1 is the second "Aurora", whose last order went to Beta
        // Filati.
        emit clienti->activated(1);
        testo = anteprima(w);
        w.close();
    });
    FStaCliInatt::Apri();
    EXPECT_TRUE(testo.contains("Ultimi ordini del cliente")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Beta Filati"));
    EXPECT_FALSE(testo.contains("Alfa Tessuti"));
}

TEST_F(StatisticsWindows, ClientsOfTheFirmsPrintAndCloseWithNoFirm)
{
    // One client is tied to each firm, so a list for Alfa Tessuti must hold C1 and nothing of C2.
    riga("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}});
    riga("CLIDITT", {{"CODCLI", "C2"}, {"CODDIT", "F2"}});
    QString testo, etichette;
    test::whenOpen("FFornCli", [&](QWidget& w) {
        EXPECT_EQ(figlio<QComboBox>(w, "DbCmbForn")->currentText(), "Alfa Tessuti");
        figlio<QCheckBox>(w, "ChkSel")->click();
        testo = anteprima(w);
        figlio<QRadioButton>(w, "Tipo(1)")->click();
        // Labels carry no heading, so its field is locked as soon as they are chosen.
        EXPECT_FALSE(figlio<QLineEdit>(w, "TxtIntest")->isEnabled());
        etichette = anteprima(w);
        w.close();
    });
    FFornCli::Apri();
    EXPECT_EQ(m_titolo, "Stampa relazioni clienti-ditte.");
    EXPECT_TRUE(testo.contains("Elenco clienti associati alla ditta Alfa Tessuti"))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains("C1\tAurora"));
    // The tab after the code makes the search hit a code cell. The name is no help here, because
    // both clients share it.
    EXPECT_FALSE(testo.contains("C2\t"));
    EXPECT_TRUE(etichette.contains("Aurora"));

    // The firms are deleted after the first window has closed, so the second opening meets an
    // empty list. No steps are registered for it: the window has to give its message and go away
    // unaided, and the lookup below must find nothing.
    m_db.execute("DELETE * FROM FORNIT");
    m_boxes.expectMsgBox(ui::vbOK, "Non e' stato inserito nessun fornitore.");
    FFornCli::Apri();  // closes itself once shown
    EXPECT_EQ(test::shownWindow("FFornCli"), nullptr);
}

TEST_F(StatisticsWindows, OrderedAgainstInvoicedKeepsItsStripsApartAndPrints)
{
    RaffrOF::Apri();
    QWidget* w = test::shownWindow("RaffrOF");
    ASSERT_NE(w, nullptr);
    // Each strip offers "Ditta" at index 0 and "Cliente" at index 1, and the two must not stand on
    // the same one. They open on 0 and 1.
    QTabBar* strip[2] = {figlio<QTabBar>(*w, "Tsgrp(0)"), figlio<QTabBar>(*w, "Tsgrp(1)")};
    EXPECT_EQ(strip[0]->currentIndex(), 0);
    EXPECT_EQ(strip[1]->currentIndex(), 1);
    // The caption of an option follows its strip: OptSel(3) goes with the second strip and
    // OptSel(1) with the first. After the swap below, "Seleziona Cliente" must therefore turn up
    // on OptSel(1).
    EXPECT_EQ(figlio<QRadioButton>(*w, "OptSel(3)")->text(), "Seleziona Cliente");
    // Choosing "Ditta" on strip 2 moves strip 1 on to "Cliente".
    emit strip[1]->tabBarClicked(0);
    // Emitting tabBarClicked does not move a QTabBar by itself, so index 0 here shows that the
    // window's own handler changed both strips.
    EXPECT_EQ(strip[1]->currentIndex(), 0);
    EXPECT_EQ(strip[0]->currentIndex(), 1);
    EXPECT_EQ(figlio<QRadioButton>(*w, "OptSel(1)")->text(), "Seleziona Cliente");
    // The last ticked set stays ticked; the ranges follow the sets.
    figlio<QCheckBox>(*w, "ChkSel(0)")->click();
    figlio<QCheckBox>(*w, "ChkSel(1)")->click();
    // With set 0 switched off its date range is both locked and unticked, so a range left over
    // from before cannot limit the print.
    EXPECT_FALSE(figlio<QCheckBox>(*w, "ChkPer(0)")->isEnabled());
    EXPECT_FALSE(figlio<QCheckBox>(*w, "ChkPer(0)")->isChecked());
    // After the clicks on 0 and 1 this is the last set still on, so clicking it must leave it
    // ticked.
    figlio<QCheckBox>(*w, "ChkSel(2)")->click();
    EXPECT_TRUE(figlio<QCheckBox>(*w, "ChkSel(2)")->isChecked());
    // Set 0 comes back on, so the print has two sets to compare.
    figlio<QCheckBox>(*w, "ChkSel(0)")->click();
    const QString testo = anteprima(*w);
    EXPECT_EQ(m_titolo, "Stampa raffronto ordinato / fatturato");
    // The archive holds orders and no invoice, so the ordered goods must be reported as not
    // invoiced.
    EXPECT_TRUE(testo.contains("Non fatturato")) << testo.toStdString();
    w->close();
}

TEST_F(StatisticsWindows, ClientTotalsShowTheFirmAndAllFirms)
{
    // The window compares the current year with the one before. With the clock held at 15 May 2026
    // these are 2026 and 2025, whatever day the test runs. The clock is pinned before the window
    // opens.
    const vb::PinnedClock clock(QDateTime(QDate(2026, 5, 15), QTime(10, 0)));
    // In Access SQL a date between # signs has the month first, so this is 10 March 2026, and the
    // amount must appear in the fields numbered 3.
    m_db.execute("UPDATE VENDITE SET DATA = #03/10/2026#, IMPORTO_VAL = 100, FATTCONV = 1");
    // Gives the year before one order of 80 in March, for the same client and firm, so that March
    // has something to be compared with.
    test::RigaTabella(m_db, "VENDITE", {{"ID_KEY", 9}, {"NUMORD", "9"}, {"TIPODEP", "Ordine"},
                                        {"CODCLI", "C1"}, {"DITTA", "F1"}, {"DATA", QDate(2025, 3, 1)},
                                        {"IMPORTO_VAL", 80.0}, {"FATTCONV", 1.0}});
    test::whenOpen("TotVF", [&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Totale venduto al cliente");
        EXPECT_EQ(figlio<QLabel>(w, "Label2")->text(), "Anno 2025 ordini ditta:");
        EXPECT_EQ(figlio<QComboBox>(w, "DBCombo1")->currentText(), "Alfa Tessuti");
        EXPECT_EQ(figlio<QLineEdit>(w, "Mesi1(3)")->text(), "100,00");
        EXPECT_EQ(figlio<QLineEdit>(w, "Mesi2(3)")->text(), "80,00");
        // The change is measured against the earlier year: (100 - 80) / 80 gives 25 percent. April
        // has no amounts in either year, so its field stays empty instead of showing the result of
        // a division by zero. March is the one month with sales, so the yearly figure in Td2 is 25
        // as well.
        EXPECT_EQ(figlio<QLineEdit>(w, "Scost2(3)")->text(), "25");
        EXPECT_EQ(figlio<QLineEdit>(w, "Scost2(4)")->text(), "");
        EXPECT_EQ(figlio<QLineEdit>(w, "Td2")->text(), "25");
        EXPECT_EQ(figlio<QLineEdit>(w, "Text1")->text(), "100,00");
        w.close();
    });
    TotVF::Apri("O", "Euro", "C1");
}

TEST_F(StatisticsWindows, FirmLabelsTakeAValueDroppedFromTheGrid)
{
    QString testo;
    test::whenOpen("FEtichForn", [&](QWidget& w) {
        auto* griglia = figlio<QTableWidget>(w, "DbGridSel");
        ASSERT_EQ(griglia->rowCount(), 2);
        EXPECT_EQ(griglia->item(0, 0)->text(), "Alfa Tessuti");
        // TxtSel(1) is the upper bound of the range and TxtSel(0) the lower one. The window keeps
        // the lower from rising above the upper.
        QLineEdit* a = figlio<QLineEdit>(w, "TxtSel(1)");
        QLineEdit* da = figlio<QLineEdit>(w, "TxtSel(0)");
        // A drop carrying the grid's value, as the drag from the grid starts it.
        auto* mime = new QMimeData;
        // The private data type marks a value that comes from the grid. The fields look for this
        // type, and the plain text used further down lacks it.
        mime->setData("application/x-ordivo-valore-griglia", QByteArray("Alfa Tessuti"));
        QDragEnterEvent entra(QPoint(2, 2), Qt::CopyAction, mime, Qt::NoButton, Qt::NoModifier);
        // An offscreen run has no mouse to drag with, so the two events of a drag, entering and
        // dropping, are sent straight to the field.
        QApplication::sendEvent(a, &entra);
        EXPECT_TRUE(entra.isAccepted());
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, mime, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(a, &drop);
        EXPECT_EQ(a->text(), "Alfa Tessuti");
        EXPECT_EQ(da->text(), "");  // an upper bound alone keeps the lower one
        da->setText("B");           // a lower bound above it moves it up
        EXPECT_EQ(a->text(), "B");
        // The lower bound is set first: it now lies below "B" and moves nothing. The upper one is
        // then brought down to it, which leaves a range of exactly one firm for the print.
        da->setText("Alfa Tessuti");
        a->setText("Alfa Tessuti");
        // Another origin is ignored.
        auto* altro = new QMimeData;
        altro->setText("Beta");
        QDragEnterEvent entraAltro(QPoint(2, 2), Qt::CopyAction, altro, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(da, &entraAltro);
        EXPECT_FALSE(entraAltro.isAccepted());
        // The drop is sent although the entering was refused, to show that the field keeps its
        // text even if such a drop reaches it.
        QDropEvent estraneo(QPointF(2, 2), Qt::CopyAction, altro, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(da, &estraneo);
        EXPECT_EQ(da->text(), "Alfa Tessuti");
        // Asks for two copies. One firm in the range times two copies gives the two labels counted
        // at the end.
        figlio<QLineEdit>(w, "TxtNC")->setText("2");
        testo = anteprima(w);
        // Another kind of selection empties the bounds, since a name left from the old list would
        // not fit the new one.
        figlio<QRadioButton>(w, "OptSel(3)")->click();
        EXPECT_EQ(da->text(), "");
        w.close();
    });
    FEtichForn::Apri();
    EXPECT_EQ(m_titolo, "Stampa etichette dei fornitori.");
    EXPECT_EQ(testo.count("Alfa Tessuti"), 2) << testo.toStdString();
    EXPECT_FALSE(testo.contains("Beta Filati"));
}

TEST_F(StatisticsWindows, PeriodicComparisonOpensOnOrdersAndRebuildsItsKeys)
{
    const vb::PinnedClock clock(QDateTime(QDate(2026, 5, 15), QTime(10, 0)));
    // Both headers and lines are moved to 10 March 2026, which falls before the pinned 15 May. The
    // net value of 12.5 on each of the two lines gives the general total of 25,00.
    m_db.execute("UPDATE VENDITE SET DATA = #03/10/2026#, FATTCONV = 1");
    m_db.execute("UPDATE DETT_ORD SET DATA = #03/10/2026#, NETTOXSTAT = 12.5");
    QString testo;
    test::whenOpen("FRaffPeriodico", [&](QWidget& w) {
        EXPECT_TRUE(figlio<QRadioButton>(w, "OptOF(0)")->isChecked());
        auto* grp0 = figlio<QComboBox>(w, "CmbGrp(0)");
        EXPECT_EQ(grp0->currentText(), "Ditta");
        EXPECT_EQ(figlio<QComboBox>(w, "CmbGrp(1)")->currentText(), "Cliente");
        // The caption names the first grouping key, which is "Ditta" when the window opens.
        EXPECT_EQ(figlio<QCheckBox>(w, "ChkIntPage")->text(),
                  "Inserisci interruzioni di pagina per ogni ditta");
        // The pinned year is 2026, so the two years to compare it with are 2025 and 2024, and the
        // period ends on the pinned day, 15 May.
        EXPECT_EQ(figlio<QLabel>(w, "LAnno(0)")->text(), "2025");
        EXPECT_EQ(figlio<QLabel>(w, "LAnno(1)")->text(), "2024");
        EXPECT_EQ(figlio<QComboBox>(w, "CmbDay(1)")->currentText(), "15");
        EXPECT_EQ(figlio<QComboBox>(w, "CmbMese(1)")->currentText(), "Maggio");
        // findText returns -1 for a missing entry, so 0 or more means that the key is offered.
        // "Promozione" belongs to OptOF(0) alone: switching to OptOF(1) must take it out of the
        // list.
        EXPECT_GE(grp0->findText("Promozione"), 0);
        figlio<QRadioButton>(w, "OptOF(1)")->click();
        EXPECT_LT(grp0->findText("Promozione"), 0);
        figlio<QRadioButton>(w, "OptOF(0)")->click();
        auto* mesi = figlio<QCheckBox>(w, "ChkMesi");
        mesi->click();
        EXPECT_FALSE(figlio<QComboBox>(w, "CmbTipoRaffr")->isEnabled());
        EXPECT_FALSE(figlio<QCheckBox>(w, "CheckDett")->isEnabled());
        // The second click takes the comparison by months off again, so that the print below uses
        // the normal report.
        mesi->click();
        figlio<QComboBox>(w, "CmbTipoRaffr")->setCurrentIndex(1);
        EXPECT_FALSE(figlio<QComboBox>(w, "DbCmbVal")->isEnabled());
        // Entry 0 counts amounts, as the title checked at the end confirms. Entry 1 locks the
        // currency list, so the choice is put back before printing.
        figlio<QComboBox>(w, "CmbTipoRaffr")->setCurrentIndex(0);
        testo = anteprima(w);
        // "31 Aprile" is refused.
        figlio<QComboBox>(w, "CmbDay(0)")->setCurrentIndex(30);
        figlio<QComboBox>(w, "CmbMese(0)")->setCurrentIndex(3);
        m_boxes.expectMsgBox(ui::vbOK, "Intervallo Date non Valido.");
        premi(w, "Stampa");
        w.close();
    });
    FRaffPeriodico::Apri("O");
    EXPECT_EQ(m_titolo, "Raffronto periodico sull'ordinato - conteggio per Importi");
    EXPECT_TRUE(testo.contains("Alfa Tessuti")) << testo.toStdString();
    // Both orders fall in 2026, so the first column holds 12.50 + 12.50 and the columns of the two
    // earlier years hold zero.
    EXPECT_TRUE(testo.contains("Totale generale\t25,00\t0,00\t0,00")) << testo.toStdString();
}

}  // namespace
}  // namespace ordivo::statistics
