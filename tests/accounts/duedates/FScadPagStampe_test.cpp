/*
 * Drives the print panel and the dispatch reprint through the real preview window and reads back
 * what it shows. The host callbacks stand in for the due-date window: they supply the list's FROM
 * clause, the selections and whether a firm is ticked. anteprima runs an action, captures the
 * report's path, title and first page while the preview is open, and closes it. The preview reads
 * the global main archive, so SetUp points that at the test archive and TearDown releases it.
 */
#include "accounts/duedates/FScadPagStampe.h"
#include "reports/FpreviewReport.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

class FScadPagStampeTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;  // the report window reads the main archive
        for (const char* t : {"PAGAM", "RISOLTI", "CLIENTI", "FORNIT"})
            m_db.execute(QStringLiteral("DELETE FROM ") + t);
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Alfa')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Rossi')");
        // The preview loads layouts from the program folder. QFile::copy does not overwrite, so a
        // file already there fails the assertion too, and a fatal failure in SetUp skips the test
        // body.
        for (const char* rpt : {"sitcli.rpt", "sitcli2.rpt", "sitcli3.rpt", "Invioass.rpt"})
            ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + rpt,
                                    settings::PathProgramma + rpt));
        m_host.listaVuota = [] { return false; };
        m_host.corpoLista = [] { return QStringLiteral("FROM PAGAM WHERE NUMFAT = '2'"); };
        m_host.selezioni = [] { return SelezioniSituazione{}; };
        m_host.periodoScadenza = [] { return QString(); };
        m_host.valuta = [] { return QStringLiteral("Valuta originale"); };
        // Reads m_ditta at the time of the call, so a test can change the answer after the panel
        // has been built.
        m_host.dittaSpuntata = [this] { return m_ditta; };
    }
    void TearDown() override {
        // The global would otherwise keep holding this test's archive after the base fixture has
        // been torn down.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    // The first page of the report the preview shows while act runs.
    QStringList anteprima(const std::function<void()>& act) {
        QStringList righe;
        // Queued before act runs, because act blocks in the preview's event loop and the lambda
        // fires from inside it. The lambda captures righe by reference, so act must not return
        // before it has run. Path, title and lines are read before the click on Puls, which ends
        // the preview and lets act return.
        QTimer::singleShot(0, [&] {
            auto& a = reports::FpreviewReport::instance();
            m_nome = a.Rpt()->path();
            m_titolo = reports::FpreviewReport::state().TitoloReport;
            righe = a.Rpt()->render(m_db).pageLines(0);
            a.findChild<QPushButton*>("Puls")->click();
        });
        act();
        return righe;
    }
    FScadPagStampeHost m_host;
    bool m_ditta = false;
    QString m_nome;
    QString m_titolo;
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(FScadPagStampeTest, SituationPrintsTheListedRowsInTheChosenLayout) {
    for (const char* n : {"1", "2"})
        m_db.execute(QString("INSERT INTO PAGAM (CODCLI, DITTA, SCADENZA, NUMFAT, IMPORTO, PAGATO)"
                             " VALUES ('C1', 'F1', #02/10/2030#, '%1', 50, 0)")
                         .arg(n),
                     db::ExecuteMode::FailOnError);
    FScadPagStampe panel(m_db, m_host);
    panel.Mostra();
    auto* pg = panel.findChild<QCheckBox*>("ChkPg");
    auto* check3 = panel.findChild<QCheckBox*>("Check3");
    m_ditta = true;
    pg->click();
    EXPECT_FALSE(check3->isHidden());
    check3->setChecked(true);
    // The firm state is read again when ChkPg is clicked. The first click unticks it and the
    // second ticks it with no firm, which hides Check3 but leaves its tick in place.
    m_ditta = false;
    pg->click();
    pg->click();
    EXPECT_TRUE(check3->isHidden());  // hidden, yet its tick still chooses the layout
    const QStringList righe =
        anteprima([&] { panel.findChild<QPushButton*>("PulsStampe_0")->click(); });
    EXPECT_TRUE(m_nome.endsWith("sitcli3.rpt")) << m_nome.toStdString();
    // Both invoices fall due on 10 February; one line with that date shows that the host's clause
    // for invoice 2 limited the print.
    EXPECT_EQ(righe.filter("10/02/2030").size(), 1);
    EXPECT_TRUE(panel.isHidden());
}

TEST_F(FScadPagStampeTest, ReprintShowsTheListOfTheSentCollection) {
    for (const char* data : {"#03/05/2021#", "#03/05/2021#", "#04/05/2021#"})
        m_db.execute(QString("INSERT INTO RISOLTI (CODCLI, DITTA, FLAG, PROTOCOLLO, DATAINVIO, "
                             "DATAASS, IMPORTO_VAL) VALUES ('C1', 'F1', 'S', '12', %1, %1, 10)")
                         .arg(data),
                     db::ExecuteMode::FailOnError);
    // No panel is involved: the function opens the preview by itself. Two collections of 10 sent
    // on 5 March make the 20,00, and the one of 5 April stays out.
    const QStringList righe = anteprima([] {
        RistampaDistintaAssegni({"F1", "12", QDate(2021, 3, 5), "Note", "EUR"});
    });
    EXPECT_TRUE(righe.contains("Totale distinta\t20,00"));
    EXPECT_EQ(m_titolo,
              "Stampa distinta assegni da inviare per la Ditta selezionata");
}

}  // namespace
}  // namespace ordivo::accounts
