// Ordered against invoiced and a client's yearly totals: the three gatherings on a real
// archive, the reuse of FILTRODOC, the print's selection, and the monthly figures.
#include "statistics/sales/RaffrOFLogic.h"
#include "statistics/sales/TotVFLogic.h"

#include "masterdata/clientsearch/FRicercaCliLogicElenco.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Fixture for the gathering of FILTRODOC. m_scelta and m_chiave live as long as one test, so a
// second carica() meets the key left by the first; that is what lets a test tell reused rows from
// rows gathered anew.
class RaffrOFTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // A program-wide flag outlives the fixture, so it is cleared before the test and again in
        // TearDown; a value left over could change whether the next test gathers or reuses.
        common::FiltroDocRaffronto = false;
        // The tests compare whole result sets and row counts, so the tables must hold nothing but
        // the rows written below.
        for (const char* t : {"VENDITE", "FATTURE", "DETT_FAT", "DETT_ORD"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        // Order 1 of C1 never invoiced; order 2 invoiced twice; invoice 30 of two firms has no
        // order, and takes its agent from the invoice.
        ordine(1, "C1", "1", "F1", "A1", QDate(2026, 2, 3), 1.0);
        // Order 2 has factor 2 while its invoices have factor 1. The difference shows which of the
        // two was applied: 100 becomes 200 with the order's factor and would stay 100 with the
        // invoice's.
        ordine(2, "C2", "2", "F2", "A2", QDate(2026, 3, 4), 2.0);
        fattura(10, "C2", "10", "F2", "A2", QDate(2026, 4, 1), 1.0);
        // The order number and date repeat those of order 2, which ties this line to it. Changing
        // one without the other would break the pair.
        rigaFattura(10, 1, "C2", "10", "F2", QDate(2026, 4, 1), "2", QDate(2026, 3, 4), 100, 5, 1);
        fattura(11, "C2", "11", "F2", "A2", QDate(2026, 5, 1), 1.0);
        rigaFattura(11, 1, "C2", "11", "F2", QDate(2026, 5, 1), "2", QDate(2026, 3, 4), 40, 2, 0);
        // The header's firm VARIE appears in no expected row: the firms F1 and F2 come from the
        // two lines, so one invoice yields two rows.
        fattura(30, "C3", "30", "VARIE", "A9", QDate(2026, 6, 1), 0.5);
        rigaFattura(30, 1, "C3", "30", "F1", QDate(2026, 6, 1), "", QDate(), 10, 1, 0);
        rigaFattura(30, 2, "C3", "30", "F2", QDate(2026, 6, 1), "", QDate(), 30, 3, 0);
        // Index 0 is the range of the orders and index 1 that of the invoices, the same order used
        // by periodo and periodoValido.
        m_scelta.dal = {QDate(2026, 1, 1), QDate(2026, 1, 1)};
        m_scelta.al = {QDate(2026, 12, 31), QDate(2026, 12, 31)};
    }
    void TearDown() override
    {
        common::FiltroDocRaffronto = false;
        ArchiveTest::TearDown();
    }
    void ordine(int id, const char* cli, const char* num, const char* ditta, const char* age,
                const QDate& data, double fattconv)
    {
        test::RigaTabella(m_db, "VENDITE", {{"ID_KEY", id}, {"NUMORD", num}, {"TIPODEP", "Ordine"},
                                            {"CODCLI", cli}, {"DITTA", ditta}, {"CODAGE", age},
                                            {"DATA", data}, {"FATTCONV", fattconv}});
    }
    void fattura(int id, const char* cli, const char* num, const char* ditta, const char* age,
                 const QDate& data, double fattconv)
    {
        test::RigaTabella(m_db, "FATTURE", {{"ID_KEY", id}, {"NUMFAT", num}, {"CODCLI", cli},
                                            {"CODDITTA", ditta}, {"CODAGE", age}, {"DATA", data},
                                            {"FATTCONV", fattconv}});
    }
    void rigaFattura(int id, int riga, const char* cli, const char* num, const char* ditta,
                     const QDate& data, const char* numord, const QDate& datord, double netto,
                     double provv, double premio)
    {
        QVariantMap r{{"ID_KEY", id}, {"RIGA", riga}, {"CODCLI", cli}, {"NUMFAT", num},
                      {"DITTA", ditta}, {"DATA", data}, {"NETTOXSTAT", netto},
                      {"IMPPAGE", provv}, {"PREMIOAGE", premio}};
        // An empty order number leaves both NUMORD and DATORD out of the row, which makes it a
        // line without an order; an invalid QDate is never written.
        if (*numord) {
            r["NUMORD"] = numord;
            r["DATORD"] = datord;
        }
        test::RigaTabella(m_db, "DETT_FAT", r);
    }
    bool carica()
    {
        // The result is true both when rows are gathered and when the earlier ones are reused, and
        // false when the choice is refused. To tell the first two apart a test has to look at the
        // rows.
        return CaricaDatiinFiltroDoc(m_db, scratchFile(), m_scelta, m_chiave, ui::prompter());
    }
    // FILTRODOC as "client/order/invoice/firm/agent/amount/commission/bonus" lines, sorted.
    QStringList righe()
    {
        db::Database s = db::Database::open(scratchFile());
        db::Recordset rs = s.openRecordset(
            "SELECT * FROM FILTRODOC ORDER BY CODCLI, NUMORD, NUMFAT, CODDITTA",
            db::RecordsetType::Snapshot);
        QStringList out;
        // The five texts go into one arg() call, so a percent sign in a value is not taken for a
        // placeholder. A null text prints as nothing and a null amount as 0, hence
        // "C1/1//F1/A1/0/0/0" for an order without invoice.
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8")
                       .arg(rs.value("CODCLI").toString(), rs.value("NUMORD").toString(),
                            rs.value("NUMFAT").toString(), rs.value("CODDITTA").toString(),
                            rs.value("CODAGE").toString())
                       .arg(rs.value("IMPFAT").toDouble())
                       .arg(rs.value("PROVVFAT").toDouble())
                       .arg(rs.value("PREMIOFAT").toDouble());
        return out;
    }
    SceltaRaffrOF m_scelta;
    QString m_chiave;
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(RaffrOFTest, TheKeyNamesSetsRangesAndDates)
{
    // The first three letters stand for the sets and the next two for the periods, S for chosen
    // and N for not. The dates follow without separators, and a period that is off drops its two
    // dates: with set 0 and period 0 off the key begins NSSNS and keeps one pair.
    EXPECT_EQ(ChiaveSelezione(m_scelta), "SSSSS01/01/202631/12/202601/01/202631/12/2026");
    m_scelta.insiemi[0] = false;
    m_scelta.periodo[0] = false;
    EXPECT_EQ(ChiaveSelezione(m_scelta), "NSSNS01/01/202631/12/2026");
}

TEST_F(RaffrOFTest, TheRangesFollowTheSets)
{
    struct Caso {
        std::array<bool, 3> insiemi;
        std::array<bool, 2> periodi;
    };
    // In these cases the order range is offered with set 0 or set 1, and the invoice range with
    // set 1 or set 2. The middle set joins orders to invoices, so alone it still opens both.
    const Caso casi[] = {
        {{true, true, true}, {true, true}},   {{false, false, true}, {false, true}},
        {{true, false, false}, {true, false}}, {{false, true, false}, {true, true}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(PeriodiDisponibili(c.insiemi), c.periodi);
    // The tab after the last one, 2, is the first again.
    EXPECT_EQ(SchedaSeguente(0), 1);
    EXPECT_EQ(SchedaSeguente(2), 0);
}

TEST_F(RaffrOFTest, TheThreeSetsAreGathered)
{
    ASSERT_TRUE(carica());
    // Amount, commission and bonus are all multiplied by the factor: 100, 5 and 1 by 2 give 200,
    // 10 and 2, while 30 and 3 by 0.5 give 15 and 1.5. The first row is an order without invoice,
    // the next two are invoices of an order, the last two have no order.
    EXPECT_EQ(righe(), (QStringList{
                           "C1/1//F1/A1/0/0/0",
                           "C2/2/10/F2/A2/200/10/2",   // the order's factor 2
                           "C2/2/11/F2/A2/80/4/0",
                           "C3//30/F1/A9/5/0.5/0",     // the invoice's factor 0.5, its agent
                           "C3//30/F2/A9/15/1.5/0",
                       }));
}

TEST_F(RaffrOFTest, RangesLimitEachSet)
{
    // Invoice 11 is dated exactly 1 May and stays, so the start of a range is inclusive. Invoice
    // 10, of 1 April, drops out although its order is still within the order range.
    m_scelta.dal[1] = QDate(2026, 5, 1);  // only invoice 11 and invoice 30
    ASSERT_TRUE(carica());
    const QStringList r = righe();
    EXPECT_FALSE(r.join(',').contains("/10/")) << r.join(',').toStdString();
    EXPECT_TRUE(r.contains("C2/2/11/F2/A2/80/4/0"));
    // With the third set alone, what remains is the two lines of invoice 30, dated 1 June and so
    // inside the invoice range.
    m_scelta.insiemi = {false, false, true};
    m_scelta.periodo[0] = false;
    ASSERT_TRUE(carica());
    EXPECT_EQ(righe().size(), 2);
}

TEST_F(RaffrOFTest, AnInvalidRangeIsRefusedAndLeavesTheTable)
{
    ASSERT_TRUE(carica());
    // Without the third set a new gathering would leave three rows. Finding five afterwards proves
    // that the refusal comes before the table is touched.
    m_scelta.insiemi[2] = false;
    m_scelta.periodoValido[1] = false;
    m_boxes.expectMsgBox(ui::vbOK, "Periodo selezione fatture non corretto");
    EXPECT_FALSE(carica());
    EXPECT_EQ(righe().size(), 5);
    m_scelta.periodoValido = {false, true};
    m_boxes.expectMsgBox(ui::vbOK, "Periodo selezione ordini non corretto");
    EXPECT_FALSE(carica());
}

TEST_F(RaffrOFTest, TheSameChoiceReusesTheRowsUntilAnotherWindowWritesThem)
{
    ASSERT_TRUE(carica());
    // This order fits the choice, so it would show up as a sixth row if the next call gathered
    // again.
    ordine(3, "C4", "3", "F1", "A1", QDate(2026, 7, 1), 1.0);
    ASSERT_TRUE(carica());
    EXPECT_EQ(righe().size(), 5);  // not gathered again
    // The choice has not changed since the last call, so the key alone would allow reuse; it is
    // this write by another window that makes the next call gather.
    masterdata::CaricaClienti(scratchFile(), {"C9"});
    ASSERT_TRUE(carica());
    EXPECT_EQ(righe().size(), 6);
    EXPECT_TRUE(righe().contains("C4/3//F1/A1/0/0/0"));
}

TEST_F(RaffrOFTest, ThePrintLimitsByNameAndGroupsByTheKeys)
{
    // The two lists are numbered differently: in gruppo the value 2 means the agent and 0 the
    // firm, while in limite it is position 1 that restricts the firm's name.
    m_scelta.gruppo = {2, 0};
    m_scelta.limite[1] = QStringLiteral("Dell'Acqua");
    const StampaOperazione op = StampaRaffrOF(m_scelta);
    EXPECT_EQ(op.report, "RaffrOF.rpt");
    EXPECT_EQ(op.tabelleStampe, "FILTRODOC|");
    EXPECT_EQ(op.selezione, "true  and {FORNIT.RAGSOC}= 'Dell''Acqua' ");
    EXPECT_EQ(op.titolo, "Stampa raffronto ordinato / fatturato");
    EXPECT_EQ(FormulaDi(op, "PeriodoOrdini"), "'Ordini selezionati dal 01/gen/2026 al 31/dic/2026'");
    EXPECT_EQ(FormulaDi(op, "DescrGrp1"), "'Agente'");
    EXPECT_EQ(FormulaDi(op, "DescrGrp2"), "'Mandante'");
    ASSERT_EQ(op.gruppi.size(), 2);
    EXPECT_EQ(op.gruppi[0].campo, "{AGENTI.RAGSOC}");
    EXPECT_EQ(op.gruppi[1].campo, "{FORNIT.RAGSOC}");
    // A period that is off still sends its formula, as an empty literal, instead of leaving it
    // out.
    m_scelta.periodo[1] = false;
    EXPECT_EQ(FormulaDi(StampaRaffrOF(m_scelta), "PeriodoFatture"), "''");
}

// ---- TotVF ----

DocumentoTotVF doc(const QDate& d, const char* ditta, double importo, double fattconv = 1)
{
    // The default factor of 1 lets most cases give amounts that reach the totals unchanged.
    return {d, QString::fromLatin1(ditta), importo, fattconv};
}

TEST(TotVFLogic, MonthsTotalsAndChanges)
{
    const QDate oggi(2026, 5, 15);
    // Results are indexed first by years back from 2026 and then by month from 0, so [1][2] is
    // March 2025. ditta counts the firm F1, tutte all firms. The documents of 2027 and 2023 fall
    // outside the three years.
    const TotaliTotVF t = CalcolaTotali(
        {doc({2026, 3, 10}, "F1", 100), doc({2025, 3, 2}, "F1", 80), doc({2025, 3, 9}, "F2", 40, 0.5),
         doc({2024, 7, 1}, "F1", 0.004), doc({2024, 7, 2}, "F1", 0.004), doc({2027, 1, 1}, "F1", 9),
         doc({2023, 12, 31}, "F1", 9)},
        "F1", 2026, oggi, false);
    EXPECT_EQ(TestoImporto(t.ditta[0][2]), "100,00");
    EXPECT_EQ(TestoImporto(t.ditta[1][2]), "80,00");
    // The change is measured on the earlier year: (100 - 80) / 80 is 25 per cent.
    EXPECT_EQ(TestoScostamento(t.ditta[0][2], t.ditta[1][2]), "25");
    EXPECT_EQ(TestoImporto(t.tutte[1][2]), "100,00");  // 80 + 40 × 0.5
    EXPECT_EQ(TestoScostamento(t.tutte[0][2], t.tutte[1][2]), "0");
    EXPECT_EQ(TestoImporto(t.ditta[1][0]), "0");
    // The older year's July is 0,008: it shows 0,01 but the total adds the rounded cell.
    EXPECT_EQ(TestoImporto(t.ditta[2][6]), "0,01");
    EXPECT_EQ(TestoImporto(t.totDitta[2]), "0,01");
    EXPECT_EQ(TestoImporto(t.totDitta[0]), "100,00");  // the later year is left out
    // A percentage needs a positive base; with 0 or -3 as the earlier amount the text is empty
    // rather than a misleading figure.
    EXPECT_EQ(TestoScostamento(t.ditta[2][6], 0), "");
    EXPECT_EQ(TestoScostamento(5, -3), "");
    EXPECT_EQ(TestoScostamento(60, 80), "-25");
}

TEST(TotVFLogic, SamePeriodStopsTheEarlierYearsAtToday)
{
    const QList<DocumentoTotVF> docs = {doc({2025, 5, 20}, "F1", 10), doc({2025, 5, 15}, "F1", 7),
                                        doc({2024, 5, 16}, "F1", 3), doc({2026, 12, 1}, "F1", 1)};
    // The same documents are totalled twice. Whole years give 10 + 7 = 17 for May 2025; stopped at
    // 15 May the total is 7, since the day itself counts and the 20th does not, and the document
    // of 16 May 2024 falls away too.
    const TotaliTotVF intero = CalcolaTotali(docs, "F1", 2026, QDate(2026, 5, 15), false);
    const TotaliTotVF stesso = CalcolaTotali(docs, "F1", 2026, QDate(2026, 5, 15), true);
    EXPECT_EQ(intero.ditta[1][4], 17);
    EXPECT_EQ(stesso.ditta[1][4], 7);
    EXPECT_EQ(stesso.ditta[2][4], 0);
    EXPECT_EQ(stesso.ditta[0][11], 1);  // the current year counts also after today
    // 29 February: the earlier years stop on 28 February.
    EXPECT_EQ(StessoGiorno(QDate(2028, 2, 29), 2027), QDate(2027, 2, 28));
    // With today on 29 February 2028 the limit for 2027 is 28 February: the 4 of that day counts,
    // the 5 of 1 March does not.
    const TotaliTotVF bisestile = CalcolaTotali(
        {doc({2027, 2, 28}, "F1", 4), doc({2027, 3, 1}, "F1", 5)}, "F1", 2028, QDate(2028, 2, 29), true);
    EXPECT_EQ(bisestile.ditta[1][1], 4);
    EXPECT_EQ(bisestile.ditta[1][2], 0);
}

// These tests need an archive, and GoogleTest does not let TEST and TEST_F share a suite name, so
// they have their own.
class TotVFArchive : public test::ArchiveTest {};

TEST_F(TotVFArchive, DocumentsAreReadByKindAndClient)
{
    for (const char* t : {"VENDITE", "FATTURE"})
        m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
    // The apostrophe in the client code makes the reading fail unless the code is quoted properly
    // in the query.
    test::RigaTabella(m_db, "VENDITE", {{"ID_KEY", 1}, {"NUMORD", "1"}, {"TIPODEP", "Ordine"},
                                        {"CODCLI", "D'A"}, {"DITTA", "F1"}, {"DATA", QDate(2026, 3, 1)},
                                        {"IMPORTO_VAL", 100.0}, {"FATTCONV", 1.0}});
    test::RigaTabella(m_db, "VENDITE", {{"ID_KEY", 2}, {"NUMORD", "2"}, {"TIPODEP", "Offerta"},
                                        {"CODCLI", "D'A"}, {"DITTA", "F1"}, {"DATA", QDate(2026, 3, 1)},
                                        {"IMPORTO_VAL", 7.0}, {"FATTCONV", 1.0}});
    // One day before the three years that end in 2026, so this order must be left out and the list
    // of orders keeps a single element.
    test::RigaTabella(m_db, "VENDITE", {{"ID_KEY", 3}, {"NUMORD", "3"}, {"TIPODEP", "Ordine"},
                                        {"CODCLI", "D'A"}, {"DITTA", "F1"}, {"DATA", QDate(2023, 12, 31)},
                                        {"IMPORTO_VAL", 5.0}, {"FATTCONV", 1.0}});
    // Invoices hold the amount in IMP1_VAL and the firm in CODDITTA, where orders use IMPORTO_VAL
    // and DITTA; the reader returns both in the same fields. The factor is kept apart from the
    // amount: 50 × 2 = 100.
    test::RigaTabella(m_db, "FATTURE", {{"ID_KEY", 1}, {"NUMFAT", "9"}, {"CODCLI", "D'A"},
                                        {"CODDITTA", "F2"}, {"DATA", QDate(2025, 1, 1)},
                                        {"IMP1_VAL", 50.0}, {"FATTCONV", 2.0}});
    const auto ordini = LeggiDocumentiTotVF(m_db, "O", "D'A", 2026);
    ASSERT_EQ(ordini.size(), 1);
    EXPECT_EQ(ordini[0].importo, 100);
    EXPECT_EQ(LeggiDocumentiTotVF(m_db, "P", "D'A", 2026).size(), 1);
    const auto fatture = LeggiDocumentiTotVF(m_db, "F", "D'A", 2026);
    ASSERT_EQ(fatture.size(), 1);
    EXPECT_EQ(fatture[0].ditta, "F2");
    EXPECT_EQ(fatture[0].importo * fatture[0].fattconv, 100);
    EXPECT_EQ(IntestazioneAnno("F", 2025), "Anno 2025 fatture ditta:");
}

TEST_F(TotVFArchive, ADocumentWithoutAFactorCountsInFull)
{
    m_db.execute(QStringLiteral("DELETE * FROM FATTURE"));
    // FATTCONV is left out on purpose. Were the missing factor taken as 0, the 80 would vanish
    // from both totals.
    test::RigaTabella(m_db, "FATTURE", {{"ID_KEY", 1}, {"NUMFAT", "9"}, {"CODCLI", "C1"},
                                        {"CODDITTA", "F1"}, {"DATA", QDate(2026, 2, 1)},
                                        {"IMP1_VAL", 80.0}});
    const auto fatture = LeggiDocumentiTotVF(m_db, "F", "C1", 2026);
    ASSERT_EQ(fatture.size(), 1);
    const TotaliTotVF t = CalcolaTotali(fatture, "F1", 2026, QDate(2026, 12, 31), false);
    EXPECT_EQ(t.totDitta[0], 80);
    EXPECT_EQ(t.totTutte[0], 80);
}

}  // namespace
}  // namespace ordivo::statistics
