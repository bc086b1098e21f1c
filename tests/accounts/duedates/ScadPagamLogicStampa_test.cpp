/*
 * Prints the due-date report from known archive rows and compares its text lines with the expected
 * ones, then checks subtotal captions and sort keys without printing. The printing tests share one
 * path: scadenza and riga insert rows, an OpzioniReport picks groups, columns and filters, stampa
 * copies, sets up and renders, and corpo cuts the output down to the grouped part. SetUp gives
 * them the same firms, agent and clients, so the expected amounts depend only on the due dates a
 * test adds.
 */
#include "accounts/duedates/ScadPagamLogicStampa.h"

#include "support/RigaTabella.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

const QDate kGen(2030, 1, 10), kFeb(2030, 2, 10), kMar(2030, 3, 10);

class ReportScadenzeTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // Rows already in the archive would add groups and change the totals, so these tables are
        // emptied before the known ones go in.
        for (const char* t : {"PAGAM", "RISOLTI", "PAGAM_RISOLTI", "CLIENTI", "FORNIT", "AGENTI",
                              "CLIDITT"})
            m_db.execute(QStringLiteral("DELETE FROM ") + t);
        riga("FORNIT", {{"COD", "F1"}, {"RAGSOC", "Alfa"}});
        riga("FORNIT", {{"COD", "F2"}, {"RAGSOC", "Beta"}});
        riga("AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "Bianchi"}});
        // Rossi has an address and a telephone, Verdi below has neither. That covers the empty
        // case: Verdi's address line prints as a bare " Tel." and the row has no address column.
        riga("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Rossi"}, {"INDIR", "Via Roma 1"},
                         {"LOC", "Roma"}, {"TEL_UF", "06 123"}});
        riga("CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Verdi"}});
    }
    void riga(const QString& tabella, const QVariantMap& campi) {
        test::RigaTabella(m_db, tabella, campi);
    }
    // The invoice date repeats the due date, so both print alike, and the commission is a tenth of
    // the amount: 200 gives 20. The result is the highest IDPAG, which is the new row as long as
    // identifiers grow with each insert.
    int scadenza(const char* ditta, const char* cliente, const QDate& scad, double importo,
                 double pagato, const char* numero) {
        riga("PAGAM", {{"CODCLI", cliente}, {"DITTA", ditta}, {"AGENTE", "A1"},
                       {"SCADENZA", scad}, {"DATFAT", scad}, {"NUMFAT", numero},
                       {"IMPORTO_VAL", importo}, {"IMPORTO", importo}, {"PAGATO_VAL", pagato},
                       {"VALPROV_VAL", importo / 10}});
        return m_db.openRecordset("SELECT MAX(IDPAG) FROM PAGAM").value(0).toInt();
    }
    // The order matters. The due dates are copied to the scratch file, the layout's PAGAM table is
    // pointed at that file, and ImpostaReportScadenze then adapts the layout and returns the sort
    // fields, which have to be added before render. The lines of all pages come back as one list.
    QStringList stampa(const OpzioniReport& o) {
        CopiaScadenze(m_db, scratchFile(), {});
        auto rpt = report::ReportDocument::open(
            QStringLiteral(ORDIVO_REPORT_LAYOUTS_DIR "/scadenze.rpt"));
        rpt->layout().table("PAGAM")->location = scratchFile();
        rpt->verifyDatabase(m_db.name());
        const EsitoReport e = ImpostaReportScadenze(rpt->layout(), o, m_db, scratchFile());
        for (const QString& campo : e.ordinamento) rpt->addSortField(campo, 0);
        const auto r = rpt->render(m_db);
        QStringList righe;
        for (int p = 0; p < int(r.pages.size()); ++p) righe << r.pageLines(p);
        return righe;
    }
    // The printed lines from the first group header on, without the page footer.
    static QStringList corpo(const QStringList& righe, const QString& primo) {
        // If primo is not found, indexOf gives -1 and mid keeps the whole list, so the comparison
        // fails and shows the full output.
        QStringList c = righe.mid(righe.indexOf(primo));
        c.removeIf([](const QString& l) { return l.startsWith("Pagina"); });
        return c;
    }
};

TEST_F(ReportScadenzeTest, ThreeLevelsNestOuterGroupsWithTheirHeadersAndSubtotals) {
    scadenza("F1", "C1", kGen, 100, 40, "1");
    scadenza("F1", "C2", kFeb, 50, 50, "2");
    scadenza("F2", "C1", kMar, 30, 0, "3");
    OpzioniReport o;
    // Groups 0, 1 and 3 are Ditta, Agente and Cliente, outermost first. The middle subtotal is
    // off, so no "Totale Agente" line is expected. Alfa's total adds its two clients: 100 + 50 =
    // 150 due, 40 + 50 = 90 paid, 60 + 0 = 60 open.
    o.gruppi = {0, 1, 3};
    o.subtotali = {true, false, true};
    const QStringList righe = stampa(o);
    EXPECT_EQ(righe.first(), "SCADENZE PAGAMENTO RAGGRUPPATE PER Ditta - Agente - Cliente");
    EXPECT_EQ(corpo(righe, "DITTA:\tAlfa"),
              (QStringList{"DITTA:\tAlfa", "AGENTE:\tBianchi", "Cliente\tRossi",
                           "Via Roma 1  Roma Tel.06 123",
                           "10/01/2030\t1\t10/01/2030\tRossi\tVia Roma 1  Roma\t100,00\t40,00\t60,00",
                           "Totale Cliente\t100,00\t40,00\t60,00", "Cliente\tVerdi", " Tel.",
                           "10/02/2030\t2\t10/02/2030\tVerdi\t50,00\t50,00\t0,00",
                           "Totale Cliente\t50,00\t50,00\t0,00",
                           "Totale Ditta\t150,00\t90,00\t60,00", "DITTA:\tBeta",
                           "AGENTE:\tBianchi", "Cliente\tRossi", "Via Roma 1  Roma Tel.06 123",
                           "10/03/2030\t3\t10/03/2030\tRossi\tVia Roma 1  Roma\t30,00\t0,00\t30,00",
                           "Totale Cliente\t30,00\t0,00\t30,00",
                           "Totale Ditta\t30,00\t0,00\t30,00",
                           "Totale generale\t180,00\t90,00\t90,00"}));
}

TEST_F(ReportScadenzeTest, OneLevelSetsTheReportsOwnGroupAndKeepsItsExtraLine) {
    scadenza("F1", "C1", kGen, 100, 40, "1");
    scadenza("F1", "C2", kFeb, 50, 50, "2");
    OpzioniReport o;
    o.gruppi = {3};
    o.subtotali = {true};
    // Verdi has paid 50 of 50 and drops out, which leaves the general total equal to Rossi's own.
    o.stati.statoScad = 2;  // open only
    EXPECT_EQ(corpo(stampa(o), "Cliente\tRossi"),
              (QStringList{"Cliente\tRossi",
                           "10/01/2030\t1\t10/01/2030\tRossi\tVia Roma 1  Roma\t100,00\t40,00\t60,00",
                           "Totale Cliente\t100,00\t40,00\t60,00",
                           "Totale generale\t100,00\t40,00\t60,00"}));
}

TEST_F(ReportScadenzeTest, RunningBalanceRestartsPerInnermostGroupWithoutTotals) {
    scadenza("F1", "C1", kGen, 100, 40, "1");
    scadenza("F1", "C2", kFeb, 50, 50, "2");
    scadenza("F2", "C1", kMar, 30, 10, "3");
    OpzioniReport o;
    o.gruppi = {0};
    o.subtotali = {true};
    // The last column becomes a running balance of the paid amounts: 40, then 40 + 50 = 90 within
    // Alfa, then 10 again when Beta begins. The total lines stop after the paid amount and carry
    // no balance.
    o.elenca[3] = kVociConteggio;
    const QStringList righe = stampa(o);
    EXPECT_TRUE(righe.contains("Scadenza\tN.Fatt.\tData Fatt.\tCliente\tIndirizzo Cliente\t"
                               "Importo\tImp. Pagato\tImp. Pagato scalare"));
    EXPECT_EQ(corpo(righe, "Ditta\tAlfa"),
              (QStringList{"Ditta\tAlfa",
                           "10/01/2030\t1\t10/01/2030\tRossi\tVia Roma 1  Roma\t100,00\t40,00\t40,00",
                           "10/02/2030\t2\t10/02/2030\tVerdi\t50,00\t50,00\t90,00",
                           "Totale Ditta\t150,00\t90,00", "Ditta\tBeta",
                           "10/03/2030\t3\t10/03/2030\tRossi\tVia Roma 1  Roma\t30,00\t10,00\t10,00",
                           "Totale Ditta\t30,00\t10,00", "Totale generale\t180,00\t100,00"}));
}

TEST_F(ReportScadenzeTest, CollectionModePrintsOnlyCollectedDueDatesScaled) {
    const int prima = scadenza("F1", "C1", kGen, 200, 200, "1");
    scadenza("F1", "C2", kFeb, 50, 50, "2");  // no collection in the period
    // The collection is dated kFeb, the first day of the period set below, so the lower bound has
    // to count as inside.
    riga("RISOLTI", {{"CODCLI", "C1"}, {"DITTA", "F1"}, {"DATAASS", kFeb}});
    // This row ties the collected part to its due date and needs the RISOLTI identifier, so that
    // row goes in first. 50 of 200 is a quarter: the paid column shows 50 and the commission of 20
    // shows 5.
    riga("PAGAM_RISOLTI",
         {{"IDPAG", prima},
          {"IDRIS", m_db.openRecordset("SELECT MAX(IDRIS) FROM RISOLTI").value(0)},
          {"IMPORTO_VAL", 50.0}});
    OpzioniReport o;
    o.gruppi = {0};
    o.elenca[3] = 3;  // agency commission, matured
    o.incasso = true;
    o.periodoIncasso = {kPeriodoIncasso, kFeb, kMar};
    const QStringList righe = stampa(o);
    EXPECT_TRUE(righe.contains("Le scadenze visualizzate, gli importi pagati e le provvigioni "
                               "maturate si basano sullo sugli incassi effettuati nel periodo "
                               "specificato."));
    // Paid is the share collected in the period, 25 %; so is the matured commission.
    EXPECT_EQ(corpo(righe, "Ditta\tAlfa"),
              (QStringList{"Ditta\tAlfa",
                           "10/01/2030\t1\t10/01/2030\tRossi\tVia Roma 1  Roma\t200,00\t50,00\t5,00",
                           "Totale generale\t200,00\t50,00\t5,00"}));
}

// With ridotta set, a long description is cut to nine characters and printed at 8 points, while
// one that already fits, such as "Ditta", keeps its text and 9 points. The id becomes part of the
// test name, so it must be unique and hold only letters, digits and underscores.
struct TotaleCase {
    const char* id;
    const char* descr;
    bool ridotta;
    const char* testo;
    double punti;
};
const TotaleCase kTotali[] = {
    {"full", "Categoria Cli.-Ditta", false, "Totale Categoria Cli.-Ditta", 9},
    {"reduced_cuts_to_nine", "Categoria Cli.-Ditta", true, "Totale Categoria", 8},
    {"reduced_short_kept", "Ditta", true, "Totale Ditta", 9},
};

class DidascaliaTotaleTest : public ::testing::TestWithParam<TotaleCase> {};

TEST_P(DidascaliaTotaleTest, CaptionAndSize) {
    const DidascaliaTotale d = DidascaliaSubtotale(GetParam().descr, GetParam().ridotta);
    EXPECT_EQ(d.testo, QString(GetParam().testo));
    EXPECT_EQ(d.punti, GetParam().punti);
}

INSTANTIATE_TEST_SUITE_P(ScadPagam, DidascaliaTotaleTest, ::testing::ValuesIn(kTotali),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(OrdinamentoScadenze, FieldsAndFormulasOnlyBecomeSortKeys) {
    const int elenca[4] = {18, 15, 7, 0};  // "Rif. Fattura Provvigioni", "Indirizzo Cliente"
    // The first argument counts from 1: choice 1 reads elenca[0], here 18, and choice 2 reads
    // elenca[1], here 15.
    EXPECT_EQ(CampoOrdinamento(1, elenca),
              "('N.' + {PAGAM.NUMFAT_PROVV} + '  emessa il  ' + totext({PAGAM.DATAFAT_PROVV}))");
    EXPECT_EQ(CampoOrdinamento(2, elenca), "{@Int_Indirizzo}");
    test::TempFolder dir;
    report::Layout layout;
    layout.groups = {{}};
    OpzioniReport o;
    o.elenca[0] = 18;
    o.elenca[1] = 15;
    // Choice 1 resolves to a composed expression, neither a plain field nor a formula, so it is
    // left out of the sort keys and only choice 2 remains.
    o.ordina[0] = 1;
    o.ordina[1] = 2;
    // The database is never opened and the scratch path is empty; the sort keys in this case come
    // out of the options without either.
    db::Database nessuno;
    EXPECT_EQ(ImpostaReportScadenze(layout, o, nessuno, {}).ordinamento,
              QStringList{"{@Int_Indirizzo}"});
}

}  // namespace
}  // namespace ordivo::accounts
