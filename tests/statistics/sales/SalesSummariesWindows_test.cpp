// The per-client summary, the season-and-line statistics and the comparison by product driven
// offscreen: the restricted notice, refusals and failures told, and each layout printed.
#include "statistics/sales/Raffrprod.h"
#include "statistics/sales/RiepCli.h"
#include "statistics/sales/StagLinea.h"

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
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {


// Fixture that opens the real windows over a small archive. Each test registers with whenOpen what
// to do in the window, then calls Apri, which returns once the window is closed; the texts
// gathered inside are checked after that.
class SalesSummariesWindows : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // Apri receives no database, so the windows are given the test archive through the
        // program-wide handle.
        common::DbPrincipale = m_db;
        // Kept so that TearDown can put it back: a test may turn the user into a restricted one,
        // and the login is shared by the whole program.
        m_login = common::Login;
        common::Appo1Raffronto = false;
        for (const char* t : {"FORNIT", "CLIENTI", "AGENTI", "VENDITE", "DETT_ORD", "FATTURE",
                              "DETT_FAT", "VALUTE", "LINEE", "STAGIONI", "PRODOTTI"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        // QFile::copy does not overwrite, so the program folder must not hold these reports yet.
        // Working on copies also lets a test spoil one without touching the source.
        for (const char* r : {"totordpc.rpt", "totfatpc.rpt", "OrdStLin.rpt", "FatStLin.rpt",
                              "RaffrPr.rpt", "RaffrPrS.rpt"})
            ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + r,
                                    settings::PathProgramma + r));
        riga("VALUTE", {{"VALUTA", "Euro"}, {"CONV", 1.0}, {"RIF", true}, {"TIPO", "F"}});
        riga("VALUTE", {{"VALUTA", "Lire"}, {"CONV", 1936.27}, {"TIPO", "F"}});
        riga("FORNIT", {{"COD", "F1"}, {"RAGSOC", "Alfa Tessuti"}});
        riga("AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "Rossi Mario"}});
        riga("AGENTI", {{"CODAGE", "A2"}, {"RAGSOC", "Bianchi Luca"}});
        riga("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Aurora"}});
        riga("CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Borea"}});
        riga("STAGIONI", {{"DESCR", "E26"}});
        // The product names line L1 but LINEE stays empty. Two tests depend on that to tick a line
        // selection that has nothing to choose from.
        riga("PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}, {"DESCR", "Lana"},
                          {"LINEA", "L1"}});
        // No test types in a period, so the documents are dated today to fall within the one each
        // window proposes.
        const QDate oggi = vb::today();
        // The amount is large on purpose: a single-precision number of this size has no room for
        // cents, so a loss of precision on the way to the print would show.
        documento(1, "C1", "A1", oggi, 12345678.91);
        documento(2, "C2", "A2", oggi, 30);
    }
    void TearDown() override
    {
        common::Login = m_login;
        // Released before the base class tears the archive down, so that the global handle does
        // not outlive it.
        common::DbPrincipale = db::Database();
        common::Appo1Raffronto = false;
        ArchiveTest::TearDown();
    }
    void riga(const char* t, const QVariantMap& campi)
    {
        test::RigaTabella(m_db, QString::fromLatin1(t), campi);
    }
    // An order and its invoice of one row of P1 each, the invoice of half the value.
    void documento(int id, const char* cli, const char* age, const QDate& data, double netto)
    {
        const QVariantMap comune{{"ID_KEY", id}, {"CODCLI", cli}, {"CODAGE", age},
                                 {"DATA", data}, {"FATTCONV", 1.0}, {"STAGIONE", "E26"}};
        QVariantMap v = comune;
        // The header tables name the firm differently, DITTA for orders and CODDITTA for invoices,
        // so that column cannot go into the shared part.
        v.insert({{"NUMORD", QString::number(id)}, {"TIPODEP", "Ordine"}, {"DITTA", "F1"}});
        riga("VENDITE", v);
        QVariantMap f = comune;
        f.insert({{"NUMFAT", QString::number(id)}, {"CODDITTA", "F1"}});
        riga("FATTURE", f);
        const QVariantMap r{{"ID_KEY", id}, {"RIGA", 1}, {"CODCLI", cli}, {"DITTA", "F1"},
                            {"CODPRO", "P1"}, {"DESCR", "Lana"}, {"LINEA", "L1"},
                            {"DATA", data}, {"QTA", 2}, {"CONFEZIONE", 1}, {"NETTOXSTAT", netto}};
        riga("DETT_ORD", r);
        QVariantMap rf = r;
        // Halving gives 6172839.455 for the first document and 15 for the second, so the ordered
        // and invoiced columns can never be mistaken for each other.
        rf["NETTOXSTAT"] = netto / 2;
        riga("DETT_FAT", rf);
    }
    QString anteprima(QWidget& w) { return anteprimaStampa(w, m_db, m_titolo); }
    QString m_titolo;
    common::LoginState m_login;
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(SalesSummariesWindows, ClientSummaryOfARestrictedUserIsToldAndHeldToTheOwnAgent)
{
    common::Login.UtenteLimitato = true;
    common::Login.ModalitaRistretta = true;
    // Agent A2 has just the document of Borea, so Aurora, who belongs to A1, must be absent from
    // the print.
    common::Login.CodAgenteUtente = QStringLiteral("A2");
    m_boxes.expectMsgBox(ui::vbOK, "solo i documenti relativi all'agente corrente");
    QString testo;
    test::whenOpen("RiepCli", [&](QWidget& w) {
        EXPECT_EQ(figlio<QLabel>(w, "Label1")->text(), "Riepilogo ordinato clienti");
        // The agent is fixed for this user, so the filter categories start from the firm; for a
        // user without limits the first one is the agent.
        EXPECT_EQ(figlio<QComboBox>(w, "cmbFiltro")->itemText(0), "Ditta");
        testo = anteprima(w);
        w.close();
    });
    RiepCli::Apri("O");
    EXPECT_EQ(m_titolo, "Stampa Riepilogo Ordinato");
    EXPECT_TRUE(testo.contains("Borea\t2,00\t30,00")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("Aurora"));
}

TEST_F(SalesSummariesWindows, InvoicedClientSummaryKeepsEveryCent)
{
    QString testo;
    test::whenOpen("RiepCli", [&](QWidget& w) {
        EXPECT_EQ(figlio<QComboBox>(w, "cmbFiltro")->itemText(0), "Agente");
        testo = anteprima(w);
        w.close();
    });
    RiepCli::Apri("F");
    EXPECT_EQ(m_titolo, "Stampa Riepilogo Fatturato");
    // 6172839.455 is printed rounded to 46 cents. The grand total adds the 15 of Borea before
    // rounding and ends in the same cents.
    EXPECT_TRUE(testo.contains("Aurora\t2,00\t6.172.839,46")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Totale generale\t4,00\t6.172.854,46")) << testo.toStdString();
}

TEST_F(SalesSummariesWindows, AReportThatCannotBeReadIsTold)
{
    QFile rotto(settings::PathProgramma + "totordpc.rpt");
    ASSERT_TRUE(rotto.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rotto.write("<report");
    // Closed before the window opens, so that the truncated text is on disk when the report is
    // read.
    rotto.close();
    m_boxes.expectMsgBox(ui::vbOK, "Errore durante l'apertura del file stampa");
    test::whenOpen("RiepCli", [&](QWidget& w) {
        premi(w, "Stampa");
        // The failed print must give the window back to the user, not leave it disabled.
        EXPECT_TRUE(w.isEnabled());
        w.close();
    });
    RiepCli::Apri("O");
}

TEST_F(SalesSummariesWindows, SeasonAndLineRefusesALineOverAnEmptyListThenPrints)
{
    // Apri has no parameter here: the window reads this global to choose between orders (0) and
    // invoices (1). It is set back to 0 below because nothing in TearDown does so.
    common::ModoApertura = 1;
    QString testo;
    test::whenOpen("StagLinea", [&](QWidget& w) {
        EXPECT_EQ(figlio<QLabel>(w, "Label1")->text(), "Fatture per stagione e linea");
        figlio<QCheckBox>(w, "Sellin")->setChecked(true);
        m_boxes.expectMsgBox(ui::vbOK, "\"Seleziona per linea\"");
        premi(w, "Stampa");
        // The refusal leaves the window open, so the same window can go on to print once the line
        // is unticked.
        figlio<QCheckBox>(w, "Sellin")->setChecked(false);
        figlio<QCheckBox>(w, "SelDit")->setChecked(true);
        figlio<QComboBox>(w, "DbCmbVal")->setCurrentText("Lire");
        testo = anteprima(w);
        w.close();
    });
    StagLinea::Apri();
    common::ModoApertura = 0;
    EXPECT_EQ(m_titolo, "Stampa Riepilogo Fatturato per stagione e linea");
    EXPECT_TRUE(testo.contains("Tutti gli importi sono espressi in Lire")) << testo.toStdString();
    // 15 invoiced times 1936.27 in the currency chosen.
    EXPECT_TRUE(testo.contains("P1\tLana\t2,00\t29.044,05")) << testo.toStdString();
}

TEST_F(SalesSummariesWindows, ComparisonByProductPrintsDetailAndSummary)
{
    QString dettaglio;
    QString sintesi;
    test::whenOpen("Raffrprod", [&](QWidget& w) {
        EXPECT_TRUE(figlio<QCheckBox>(w, "ChkNoNulli(0)")->isChecked());
        EXPECT_FALSE(figlio<QCheckBox>(w, "ChkNoNulli(2)")->isChecked());
        figlio<QCheckBox>(w, "ChkSel(2)")->setChecked(true);  // LINEE is empty: unticked
        dettaglio = anteprima(w);
        // The print took the tick off by itself, having found no line to select.
        EXPECT_FALSE(figlio<QCheckBox>(w, "ChkSel(2)")->isChecked());
        EXPECT_FALSE(figlio<QFrame>(w, "FrmWait")->isVisible());
        figlio<QCheckBox>(w, "ChkStampa")->setChecked(true);
        sintesi = anteprima(w);
        w.close();
    });
    Raffrprod::Apri();
    EXPECT_EQ(m_titolo, "Stampa situazione ordinato-fatturato per prodotto");
    // The heading shortens a period that covers a whole calendar year to "Anno" and the year, so
    // this also checks the period proposed on opening.
    EXPECT_TRUE(dettaglio.contains(QStringLiteral("Anno %1").arg(vb::today().year())))
        << dettaglio.toStdString();
    EXPECT_TRUE(dettaglio.contains("P1\tE26\t2,00\t12.345.678,91\t2,00\t6.172.839,46"))
        << dettaglio.toStdString();
    // The summary drops the product rows but keeps the totals: 12345678.91 + 30 ordered, and half
    // of that invoiced.
    EXPECT_FALSE(sintesi.contains("P1\t")) << sintesi.toStdString();
    EXPECT_TRUE(sintesi.contains("Totale generale\t4,00\t12.345.708,91\t4,00\t6.172.854,46"))
        << sintesi.toStdString();
}

TEST_F(SalesSummariesWindows, AFailedExtractionIsToldAndLeavesTheWindowUsable)
{
    // Without this column the extraction from the invoice rows fails, while the window itself
    // still opens normally.
    m_db.execute("ALTER TABLE DETT_FAT DROP COLUMN CONFEZIONE");
    m_boxes.expectMsgBox(ui::vbOK, "Errore di run-time");
    test::whenOpen("Raffrprod", [&](QWidget& w) {
        premi(w, "Stampa");
        EXPECT_TRUE(w.isEnabled());
        EXPECT_FALSE(figlio<QFrame>(w, "FrmWait")->isVisible());
        w.close();
    });
    Raffrprod::Apri();
    // The flag must stay false after a failure, or a later comparison could take a half-written
    // APPO1 for good.
    EXPECT_FALSE(common::Appo1Raffronto);
}

}  // namespace
}  // namespace ordivo::statistics
