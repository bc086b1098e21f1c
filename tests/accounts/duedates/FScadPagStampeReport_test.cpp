/*
 * Renders three due-date layouts to text and compares the end of their first page with expected
 * lines. Each test inserts archive rows, calls a Prepara function that is given the scratch file,
 * and then has stampa render the layout from the archive and that same file. The Prepara step
 * therefore has to come before stampa. Comparison starts at a known line, so headings above it are
 * not checked.
 */
#include "accounts/duedates/FScadPagLogicStampe.h"

#include "support/ArchiveFixture.h"
#include "support/ReportLines.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

class StampeReportTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // Emptied first, because a row already in the fixture archive could add lines or change
        // the totals compared below.
        for (const char* t : {"PAGAM", "RISOLTI", "CLIENTI", "FORNIT", "VENDITE", "DETT_ORD"})
            m_db.execute(QStringLiteral("DELETE FROM ") + t);
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Alfa')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Rossi')");
    }
    // Values in formule are expressions of the report language, so a text carries its own quotes,
    // as 'Importi espressi in EUR' does.
    QStringList stampa(const char* nome, const QStringList& scratch, const QString& selezione,
                       const std::map<QString, QString>& formule = {}) {
        return test::firstPageLines(m_db, QString(ORDIVO_REPORT_LAYOUTS_DIR "/") + nome,
                                    scratchFile(), scratch, selezione, formule);
    }
};

TEST_F(StampeReportTest, SituationPrintsExactlyTheListedDueDates) {
    for (const char* sql : {"INSERT INTO PAGAM (CODCLI, DITTA, SCADENZA, NUMFAT, IMPORTO, PAGATO) "
                            "VALUES ('C1', 'F1', #01/10/2030#, '1', 100, 40)",
                            "INSERT INTO PAGAM (CODCLI, DITTA, SCADENZA, NUMFAT, IMPORTO, PAGATO) "
                            "VALUES ('C1', 'F1', #02/10/2030#, '2', 50, 0)"})
        m_db.execute(sql, db::ExecuteMode::FailOnError);
    // The list's FROM clause keeps invoice 2 alone, so the totals are 50,00 and the 60 still open
    // on invoice 1 stay out. The literal #02/10/2030# is month first and prints as 10/02/2030.
    PreparaSituazione(m_db, scratchFile(), {"CODCLI", "C1"}, "FROM PAGAM WHERE NUMFAT = '2'");
    const QStringList righe = stampa("sitcli.rpt", {"PAGAM", "VENDITE"},
                                     "not isnull({VENDITE.ID_KEY})",
                                     {{"DescrValuta", "'Importi espressi in EUR'"}});
    EXPECT_EQ(righe.mid(righe.indexOf("Cliente\tRossi")),
              (QStringList{"Cliente\tRossi", "Ditta\tAlfa", "10/02/2030\t2\t50,00\t0,00\t50,00",
                           "Totale ditta\t50,00\t0,00\t50,00",
                           "Totale cliente\t50,00\t0,00\t50,00"}));
}

TEST_F(StampeReportTest, ExposurePrintsEachPairWithItsTotal) {
    // Pinned so that the row, due on 1 June, is two weeks late whatever day the test runs. Of its
    // 100, 70 are paid, which leaves the 30,00 printed.
    const vb::PinnedClock oggi(QDateTime(QDate(2030, 6, 15), QTime(12, 0)));
    m_db.execute("INSERT INTO PAGAM (CODCLI, DITTA, SCADENZA, IMPORTO, IMPORTO_VAL, PAGATO, "
                 "PARTEAPERTA_VAL, FATTCONV) VALUES ('C1', 'F1', #06/01/2030#, 100, 100, 70, 30, 1)",
                 db::ExecuteMode::FailOnError);
    PreparaEsposizione(m_db, scratchFile(), "TRUE", "TRUE");
    const QStringList righe = stampa("EspEcon.rpt", {"APPO1"}, {});
    EXPECT_EQ(righe.mid(righe.indexOf("Rossi")),
              (QStringList{"Rossi", "Alfa\t0,00\t30,00\t0,00\t30,00",
                           "Totale cliente\t0,00\t30,00\t0,00\t30,00"}));
}

TEST_F(StampeReportTest, DispatchReprintTakesBothCollectionsOfTheListAndNotTheOtherDate) {
    // Month first: two identical rows of 5 March and one of 5 April. Both identical rows must
    // print, giving 20,00, so the selection may not merge them.
    for (const char* data : {"#03/05/2021#", "#03/05/2021#", "#04/05/2021#"})
        m_db.execute(QString("INSERT INTO RISOLTI (CODCLI, DITTA, FLAG, PROTOCOLLO, DATAINVIO, "
                             "DATAASS, IMPORTO_VAL) VALUES ('C1', 'F1', 'S', '12', %1, %1, 10)")
                         .arg(data),
                     db::ExecuteMode::FailOnError);
    const DistintaInviata d{"F1", "12", QDate(2021, 3, 5), "Nota dell'agente", "EUR"};
    PreparaTestiDistinta(scratchFile());
    const FormuleDistinta f = ValoriDistinta(d);
    const QStringList righe =
        stampa("Invioass.rpt", {"TESTI"}, SelezioneDistinta(d),
               {{"ExtNumDist", f.numDist}, {"ExtNote", f.note}, {"ExtValuta", f.valuta}});
    EXPECT_EQ(righe.mid(righe.indexOf("Alfa")),
              (QStringList{"Alfa", "05/03/2021\tRossi\t10,00", "05/03/2021\tRossi\t10,00",
                           "Totale distinta\t20,00", "di cui in contanti\t0,00",
                           "abbuoni su contanti\t0,00",
                           "contanti coperti con assegno proprio\t0,00"}));
    // The note's apostrophe reaches the page as the acute accent U+00B4, so searching for the text
    // as typed would not find it.
    EXPECT_TRUE(righe.contains(QString("Nota dell") + QChar(0xB4) + "agente"));
}

}  // namespace
}  // namespace ordivo::accounts
