// The dispatch list and the collection list rendered through the text export: the covered list
// with its own cheque and totals, the reprint of one list, the collections of a period.
#include "accounts/collections/DistintaAssegni.h"
#include "accounts/collections/EleincLogic.h"
#include "accounts/collections/SendAss2Logic.h"

#include "support/ArchiveFixture.h"
#include "support/ReportLines.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <map>

namespace ordivo::accounts {
namespace {

class DistintaReportTest : public test::ArchiveTest {
protected:
    // The layouts print the names of firm and client, so both tables are filled here along with
    // the collections. Emptying them first keeps foreign rows out of the totals.
    void SetUp() override {
        ArchiveTest::SetUp();
        for (const char* t : {"RISOLTI", "CLIENTI", "FORNIT"})
            m_db.execute(QStringLiteral("DELETE FROM ") + t);
        exec("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F01', 'Alfa')");
        exec("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F02', 'Beta')");
        exec("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Rossi')");
    }
    void exec(const QString& sql, const QVariantList& p = {}) {
        m_db.execute(sql, db::ExecuteMode::FailOnError, p);
    }
    void incasso(int id, const char* ditta, const QDate& data, double importo,
                 const char* contanti, const char* flag = "N", const char* prot = nullptr,
                 const QDate& invio = {}) {
        // Client, currency, allowance and type text are the same for every row. "Contanti"
        // therefore prints even on a row marked N, and it is the CONTANTI column, not this text,
        // that decides the cash totals.
        exec("INSERT INTO RISOLTI (IDRIS, DITTA, CODCLI, DATAASS, DATA, IMPORTO_VAL, VALUTA, "
             "CONTANTI, FLAG, PROTOCOLLO, DATAINVIO, ABBUONO_VAL, DESCRTIPO) "
             "VALUES (?, ?, 'C1', ?, ?, ?, 'EUR', ?, ?, ?, ?, 0.25, 'Contanti')",
             {id, ditta, QDateTime(data, {}), QDateTime(data, {}), importo, contanti, flag,
              prot ? QVariant(prot) : QVariant(),
              invio.isValid() ? QVariant(QDateTime(invio, {})) : QVariant()});
    }
    // The scratch argument names the tables taken from the scratch file. A new list takes both its
    // rows and its header from there, a reprint takes just the header, and the collection list
    // takes nothing, so its rows come from the archive.
    QStringList stampa(const char* nome, const QStringList& scratch, const QString& selezione,
                       const std::map<QString, QString>& formule = {}) {
        return test::firstPageLines(m_db, QString(ORDIVO_REPORT_LAYOUTS_DIR "/") + nome,
                                    scratchFile(), scratch, selezione, formule);
    }
};

// The total is 100 + 70 = 170, the cash is the 100 of row 1, and the allowance is 0.25 because row
// 2 is not cash. The own cheque covers that same 100. Row 3 would add 999 if the layout read the
// archive instead of the staged rows.
TEST_F(DistintaReportTest, CoveredListShowsTheOwnChequeAndTheTotals) {
    incasso(1, "F01", QDate(2024, 3, 1), 100, "S");
    incasso(2, "F01", QDate(2024, 3, 2), 70, "N");
    incasso(3, "F01", QDate(2024, 3, 3), 999, "S");  // not picked
    DistintaDaStampare d;
    d.ditta = "F01";
    d.protocollo = "13";
    d.data = QDate(2024, 3, 15);
    d.intestazione = "Agenzia Uno\r\nVia Roma 1";
    d.idRis = {1, 2};
    d.copriContanti = true;
    d.assegno = {QDate(2024, 3, 14), "Banca Sella", "A-77", 100};
    // Staging has to come before the rendering, which reads RISOLTI and TESTI from this file.
    PreparaStampaDistinta(m_db, scratchFile(), d);
    const FormuleDistinta f = ValoriDistinta({"F01", "13", d.data, "", "EUR"});
    const QStringList righe =
        stampa("Invioass.rpt", {"RISOLTI", "TESTI"}, {},
               {{"ExtNumDist", f.numDist}, {"ExtDataDist", f.dataDist}, {"ExtValuta", f.valuta},
                {"Ext_Provvisoria", "'S'"}});
    const QString testo = righe.join('\n');
    EXPECT_TRUE(testo.contains("Agenzia Uno")) << testo.toStdString();
    // On the list of lines contains asks for a whole line, with a tab between cells; on the joined
    // text it accepts any part.
    EXPECT_TRUE(righe.contains("Distinta provvisoria n. 13 del 15/mar/2024"))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains("Assegno proprio n. A-77 Banca Sella")) << testo.toStdString();
    EXPECT_TRUE(righe.contains("Totale distinta\t170,00")) << testo.toStdString();
    EXPECT_TRUE(righe.contains("di cui in contanti\t100,00")) << testo.toStdString();
    EXPECT_TRUE(righe.contains("abbuoni su contanti\t0,25")) << testo.toStdString();
    EXPECT_TRUE(righe.contains("contanti coperti con assegno proprio\t100,00"))
        << testo.toStdString();
    EXPECT_FALSE(testo.contains("999")) << testo.toStdString();
}

// Rows 2, 3 and 4 each miss the list by one condition: the dispatch date, the sent mark and the
// firm. The amounts 10, 20, 40 and 80 have different sums for every mix, so a wrong total tells
// which row slipped in.
TEST_F(DistintaReportTest, ReprintShowsOnlyItsListAndNeverAProvisionalOne) {
    incasso(1, "F01", QDate(2024, 1, 5), 10, "N", "S", "1", QDate(2024, 1, 10));
    incasso(2, "F01", QDate(2024, 3, 5), 20, "N", "S", "1", QDate(2025, 1, 10));
    incasso(3, "F01", QDate(2024, 1, 6), 40, "N", "N", "1", QDate(2024, 1, 10));
    incasso(4, "F02", QDate(2024, 1, 6), 80, "N", "S", "1", QDate(2024, 1, 10));
    const DistintaInviata d{"F01", "1", QDate(2024, 1, 10), "", "EUR"};
    // A reprint stages the header alone, since the rows are already registered and
    // SelezioneDistinta finds them in the archive.
    PreparaTestiDistinta(scratchFile(), "Agenzia Uno");
    const QStringList righe = stampa("Invioass.rpt", {"TESTI"}, SelezioneDistinta(d));
    // The comparison starts at the firm's name, so the title lines above it are not checked. The
    // allowance is 0,00 although the row holds 0.25, because the row is not cash.
    EXPECT_EQ(righe.mid(righe.indexOf("Alfa")),
              (QStringList{"Alfa", "05/01/2024\tRossi\tContanti\t10,00", "Totale distinta\t10,00",
                           "di cui in contanti\t0,00", "abbuoni su contanti\t0,00",
                           "contanti coperti con assegno proprio\t0,00"}));
}

// Rows 1 and 2 lie on the two ends of the period and are printed, giving 10 + 20 = 30. Row 3 is
// one day late and row 4 belongs to F02.
TEST_F(DistintaReportTest, CollectionListTakesThePeriodAndTheFirm) {
    incasso(1, "F01", QDate(2024, 1, 1), 10, "N");
    incasso(2, "F01", QDate(2024, 3, 5), 20, "N");
    incasso(3, "F01", QDate(2024, 3, 6), 40, "N");
    incasso(4, "F02", QDate(2024, 2, 6), 80, "N");
    const QDate dal(2024, 1, 1), al(2024, 3, 5);
    const QStringList righe =
        stampa("Eleinc.rpt", {}, SelezioneElencoIncassi(dal, al, "F01"),
               {{"Ext_DescrPeriodo", PeriodoElencoIncassi(dal, al)}});
    EXPECT_TRUE(righe.contains("Periodo dal 01/01/2024 al 05/03/2024"));
    EXPECT_EQ(righe.mid(righe.indexOf("Alfa")),
              (QStringList{"Alfa", "01/01/2024\tRossi\tContanti\tEUR\t10,00",
                           "05/03/2024\tRossi\tContanti\tEUR\t20,00", "Totale ditta\t30,00"}));
}

}  // namespace
}  // namespace ordivo::accounts
