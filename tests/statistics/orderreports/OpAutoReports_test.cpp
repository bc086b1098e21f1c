// The three reminder prints over the sample archive: each layout as shipped, opened through the
// report window's logic with the selection and formulas the operations hand it.
#include "statistics/orderreports/FOpAutoLogic.h"

#include "reports/FpreviewReportLogic.h"
#include "schema/SampleArchive.h"

#include "support/ArchiveFixture.h"
#include "support/TestBackend.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/settings/ProgramFolders.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

class OpAutoReports : public test::ArchiveTest {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new test::TempFolder;
        s_sample = s_folder->file("esempio.db");
        schema::createSampleArchive(s_sample, QStringLiteral(ORDIVO_SAMPLE_DATA));
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }

    void SetUp() override
    {
        if (test::archivesOnServer())
            GTEST_SKIP() << "starts from the sample archive built as a file";
        ArchiveTest::SetUp();
        m_db.close();
        QFile::remove(mainPath());
        ASSERT_TRUE(QFile::copy(s_sample, mainPath()));
        QFile main(mainPath());
        main.setPermissions(main.permissions() | QFileDevice::WriteOwner);
        m_db = db::Database::open(mainPath());
        for (const char* name : {"StatVe02.rpt", "Stascad.rpt", "StaClid2.rpt"})
            ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + name,
                                    settings::PathProgramma + name));
    }

    // The print's text, one line per printed line, fields separated by tabs.
    QString printed(const StampaOperazione& s)
    {
        reports::FpreviewReportLogic logic;
        test::ScriptedPrompter prompter;
        EXPECT_TRUE(logic.Apri(s.report, s.tabelleStampe, false, m_db, prompter));
        if (!logic.Rpt)
            return {};
        logic.Rpt->layout().selectionFormula = s.selezione;
        for (const auto& [name, value] : s.formule)
            logic.Rpt_AssegnaFormula(name, value);
        const auto pages = logic.Rpt->render(m_db);
        QStringList all;
        for (int p = 0; p < int(pages.pages.size()); ++p)
            all << pages.pageLines(p);
        return all.join("\n");
    }

    static inline test::TempFolder* s_folder = nullptr;
    static inline QString s_sample;
};

const ValutaStampa kEuro{QStringLiteral("Euro"), 1};
const Periodo kApril{QDate(2026, 4, 1), QDate(2026, 4, 30)};

TEST_F(OpAutoReports, OrdersToDeliverOnlyOpenRowsOfOpenOrdersInThePeriod)
{
    // The sample's order 2 is partly fulfilled (state P) with a row still to deliver. Order 1
    // is reopened with one row to deliver and one delivered in full, and gets a row due in
    // May; the offer is no order. The sample's later orders deliver in June, outside the period.
    m_db.execute("UPDATE VENDITE SET STATO = 'A' WHERE ID_KEY = 1");
    m_db.execute("UPDATE DETT_ORD SET LIB2 = 0 WHERE ID_KEY = 1 AND RIGA = 1");
    m_db.execute("UPDATE DETT_ORD SET DATCONS = #04/10/2026# WHERE ID_KEY <= 3");
    m_db.execute("UPDATE DETT_ORD SET DATCONS = #06/15/2026# WHERE ID_KEY > 3");
    m_db.execute("INSERT INTO DETT_ORD (ID_KEY, RIGA, NUMORD, CODPRO, DESCR, QTA, LIB2, IMPORTO, "
                 "DATCONS) VALUES (1, 3, '1', 'TS-900', 'Tessuto misto', 6, 0, 300, "
                 "#05/04/2026#)");
    m_db.execute("INSERT INTO DETT_ORD (ID_KEY, RIGA, NUMORD, CODPRO, QTA, LIB2) "
                 "VALUES (1, 4, '1', 'TS-901', 6, 0)");  // no delivery date yet
    const QString text = printed(StampaOrdCons(kApril, kEuro));
    EXPECT_TRUE(text.contains("TS-100\tTessuto lana merino h.150\tMT\t120,00\t120,00\t10/04/2026"
                              "\t2.220,00"))
        << text.toStdString();
    for (const char* absent : {"TS-200", "SC-40", "SC-41", "OL-075", "TS-900", "TS-901"})
        EXPECT_FALSE(text.contains(absent)) << absent;
    EXPECT_TRUE(text.contains("Boutique Aurora di Rossi Anna"));
    EXPECT_TRUE(text.contains("Periodo dal 01/apr/2026 al 30/apr/2026"));
    EXPECT_TRUE(text.contains("Tutti gli importi sono espressi in Euro"));
    EXPECT_TRUE(text.contains("Righe da consegnare:\t1\tTotale:\t2.220,00"));
}

TEST_F(OpAutoReports, DueDatesNotFullyPaidInThePeriodByAbsoluteAmount)
{
    // The sample's April due dates are unpaid; one is then paid in part. Credit notes compare
    // by absolute value: one settled, one still open. A March one is outside the period, and
    // one without a due date is never listed; one whose paid amount was never filled in is.
    m_db.execute("UPDATE PAGAM SET PAGATO = 100 WHERE SCADENZA = #04/30/2026#");
    const char* insert = "INSERT INTO PAGAM (ID_FAT, NUMFAT, CODCLI, SCADENZA, IMPORTO, PAGATO) "
                         "VALUES (%1, '%2', 'C0003', %3, %4, %5)";
    m_db.execute(QString(insert).arg(9).arg("NC1").arg("#04/20/2026#").arg(-50).arg(-50));
    m_db.execute(QString(insert).arg(9).arg("NC2").arg("#04/21/2026#").arg(-80).arg(-20));
    m_db.execute(QString(insert).arg(9).arg("F9").arg("#03/31/2026#").arg(70).arg(0));
    m_db.execute(QString(insert).arg(9).arg("F10").arg("Null").arg(70).arg(0));
    m_db.execute(QString(insert).arg(9).arg("F11").arg("#04/02/2026#").arg(40).arg("Null"));
    db::Database scratch = db::Database::open(scratchFile());
    ScriviPeriodoConfig(scratch, kApril);
    scratch.close();

    const QString text = printed(StampaScadPag(kApril, kEuro));
    EXPECT_TRUE(text.contains("Periodo dal 01/04/2026 al 30/04/2026")) << text.toStdString();
    EXPECT_TRUE(text.contains("28/04/2026\tBoutique Aurora di Rossi Anna\t1\t28/02/2026\t2.238,70"
                              "\t2.238,70"));
    EXPECT_TRUE(
        text.contains("30/04/2026\tCalzature Benti S.n.c.\t2\t31/03/2026\t780,80\t680,80"));
    EXPECT_TRUE(text.contains("30/04/2026\tComune di Valfiorita - Mensa scolastica\t2\t31/03/2026"
                              "\t260,00\t160,00"));
    EXPECT_TRUE(text.contains("NC2"));
    EXPECT_TRUE(text.contains("02/04/2026\tGastronomia Il Portico\tF11\t40,00\t40,00"));
    EXPECT_FALSE(text.contains("NC1"));
    EXPECT_FALSE(text.contains("F9"));
    EXPECT_FALSE(text.contains("F10"));
    EXPECT_FALSE(text.contains("28/03/2026"));  // paid in full
    EXPECT_TRUE(text.contains("Scadenze:\t5\tTotale residuo:\t3.059,50"));
}

TEST_F(OpAutoReports, ClientsToCallBackInThePeriodBoundsIncluded)
{
    m_db.execute("UPDATE CLIENTI SET DATA_RICH = #04/01/2026# WHERE CODICE = 'C0001'");
    m_db.execute("UPDATE CLIENTI SET DATA_RICH = #04/30/2026# WHERE CODICE = 'C0002'");
    m_db.execute("UPDATE CLIENTI SET DATA_RICH = #05/01/2026# WHERE CODICE = 'C0003'");
    const QString text = printed(StampaClientiRicontattare(kApril));
    EXPECT_TRUE(text.startsWith("Clienti da ricontattare (periodo dal 01/apr/2026 al "
                                "30/apr/2026)"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("01/04/2026\tC0001\tBoutique Aurora di Rossi Anna\tBergamo (BG)"));
    EXPECT_TRUE(text.contains("30/04/2026\tC0002\tCalzature Benti S.n.c."));
    EXPECT_FALSE(text.contains("C0003"));
    EXPECT_FALSE(text.contains("C0004"));
    EXPECT_TRUE(text.contains("Clienti:\t2"));
}

}  // namespace
}  // namespace ordivo::statistics
