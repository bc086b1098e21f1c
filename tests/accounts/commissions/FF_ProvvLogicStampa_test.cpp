/*
 * Covers what the invoice register shows and prints: totals in the base currency, the filters that
 * decide which rows count, and the settings handed to the report engine. Those settings are
 * largely texts in the report's own formula language, so some tests compare the expressions and
 * others render the print and search its lines. For the list and the summary, RiempiChiaviStampa
 * must first store the keys of the filtered invoices, because the functions that build these
 * prints receive no filter. The settings are then applied to an opened report before it is
 * rendered.
 */
#include "accounts/commissions/FF_ProvvLogicStampa.h"

#include "accounts/commissions/FF_ProvvLogicImporti.h"

#include "FattProvFixture.h"

#include "reports/FpreviewReportLogic.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

class StampeRegistro : public test::FattProvTest {
protected:
    // The base fixture is prepared before conStampe() adds what the prints need, so this order has
    // to stay.
    void SetUp() override {
        FattProvTest::SetUp();
        conStampe();
    }
    // An invoice as the register stores it: every figure written, 0 when left empty.
    qint64 salvata(QVariantMap campi) {
        for (const char* c : {"IMPON", "VAL1", "VAL2", "VAL3", "VAL4", "IVA", "ENASARCO",
                              "RITENUTA", "NETTO", "IMPPAGATO"})
            if (!campi.contains(c)) campi.insert(c, 0.0);
        return fattura(campi);
    }
    // The print laid out as the report window would show it, read back as text.
    QStringList stampa(const ImpostazioneStampa& s) {
        reports::FpreviewReportLogic anteprima;
        ordivo::test::ScriptedPrompter prompter;
        const auto rpt = anteprima.Apri(s.file, s.tabelleStampe, false, m_db, prompter);
        // An ASSERT macro cannot be used in a function that returns a value, so the failure is
        // recorded here and an empty list is returned before the missing report is touched.
        EXPECT_TRUE(rpt) << s.file.toStdString();
        if (!rpt) return {};
        // Sorting, grouping, formulas and selection have to be in place before render() reads
        // them. The pages are then joined into one list, so the tests do not depend on where a
        // page ends.
        ApplicaImpostazione(anteprima, s);
        QStringList righe;
        const report::RenderedReport r = rpt->render(m_db);
        for (int p = 0; p < int(r.pages.size()); ++p) righe += r.pageLines(p);
        return righe;
    }
};

// Foreign amounts are multiplied by their factor before adding: the taxable total is 1000 + 100 +
// 200 * 0.5 = 1200 and the Enasarco 85 + 17 * 0.5 = 93.5. The pro forma of 5000 stays out because
// the filter does not ask for it. The difference shown is 2108.21 - 93.5 = 2014.71.
TEST_F(StampeRegistro, TotalsInTheBaseCurrency) {
    fattura({{"NUMERO", "1"}, {"IMPON", 1000.0}, {"VAL3", 100.0}, {"IVA", 220.0},
             {"ENASARCO", 85.0}, {"RITENUTA", 50.0}, {"NETTO", 1185.0}, {"IMPPAGATO", 100.0}});
    // In dollars at 0.5, with no second taxable amount at all: the row still counts.
    fattura({{"NUMERO", "2"}, {"VALUTA", "USD"}, {"FATTCONV", 0.5}, {"IMPON", 200.0},
             {"IVA", 44.0}, {"ENASARCO", 17.0}, {"NETTO", 227.0}});
    fattura({{"NUMERO", "PF"}, {"FLAG_PROFORMA", true}, {"IMPON", 5000.0}});
    FiltriRegistro f;
    const TotaliRegistro t = CalcolaTotali(m_db, FiltroRegistro(f));
    EXPECT_EQ(t.documenti, 2);
    EXPECT_DOUBLE_EQ(t.imponibile, 1200.0);
    EXPECT_DOUBLE_EQ(t.iva, 242.0);
    EXPECT_DOUBLE_EQ(t.enasarco, 93.5);
    EXPECT_DOUBLE_EQ(t.ritenuta, 50.0);
    EXPECT_DOUBLE_EQ(t.netto, 1298.5);
    EXPECT_DOUBLE_EQ(t.pagato, 100.0);
    const PannelloTotali p = TestiTotali(t, 2108.21, FormatoImportiDecimali(2), true);
    EXPECT_EQ(p.documenti, "2");
    EXPECT_EQ(p.imponibile, "1.200,00");
    EXPECT_EQ(p.enasarco, "93,50");
    EXPECT_EQ(p.differenza, "2.014,71");
    // No invoice belongs to this agency code. The sums over no rows must come out as 0 and be
    // formatted as such, not left blank.
    f.codAgenzia = QStringLiteral("nessuna");
    f.agenzia = true;
    const PannelloTotali vuoto =
        TestiTotali(CalcolaTotali(m_db, FiltroRegistro(f)), 10, FormatoImportiDecimali(0), false);
    EXPECT_EQ(vuoto.documenti, "0");
    EXPECT_EQ(vuoto.netto, "0");
}

// Equality already counts as reached, and going over gives the same word instead of a negative
// difference. One cent below, the remaining 0,01 is shown, with the format hiding the tiny binary
// error of the subtraction.
TEST_F(StampeRegistro, CeilingReachedAtOrAboveIt) {
    TotaliRegistro t;
    t.enasarco = 2108.21;
    EXPECT_EQ(TestiTotali(t, 2108.21, FormatoImportiDecimali(2), true).differenza, "Raggiunto");
    t.enasarco = 3000;
    EXPECT_EQ(TestiTotali(t, 2108.21, FormatoImportiDecimali(2), true).differenza, "Raggiunto");
    t.enasarco = 2108.20;
    EXPECT_EQ(TestiTotali(t, 2108.21, FormatoImportiDecimali(2), true).differenza, "0,01");
}

// A filter combination and whether the distance to the ceiling may be shown for it. An invalid
// QDate in da means that no competence period is set.
struct DifferenzaCase {
    const char* id;
    bool agenzia, ditta, proForma;
    QDate da, a;
    bool mostra;
};
const DifferenzaCase kDifferenza[] = {
    {"whole_year", true, true, false, QDate(2024, 1, 1), QDate(2024, 12, 31), true},
    {"agency_only", true, false, false, QDate(2024, 1, 1), QDate(2024, 12, 31), false},
    {"firm_only", false, true, false, QDate(2024, 1, 1), QDate(2024, 12, 31), false},
    {"pro_forma_in", true, true, true, QDate(2024, 1, 1), QDate(2024, 12, 31), false},
    {"part_of_year", true, true, false, QDate(2024, 1, 1), QDate(2024, 6, 30), false},
    {"across_years", true, true, false, QDate(2024, 1, 1), QDate(2025, 12, 31), false},
    {"no_period", true, true, false, QDate(), QDate(), false},
};
class Differenza : public ::testing::TestWithParam<DifferenzaCase> {};
TEST_P(Differenza, ShownOnlyForOneAgencyFirmAndYear) {
    const DifferenzaCase& c = GetParam();
    FiltriRegistro f;
    // Only the flags are set and the codes stay empty, so the decision rests on which filters are
    // switched on and not on their values.
    f.agenzia = c.agenzia;
    f.ditta = c.ditta;
    f.proForma = c.proForma;
    f.competenza = c.da.isValid();
    f.competenzaDa = c.da;
    f.competenzaA = c.a;
    EXPECT_EQ(MostraDifferenzaMassimale(f), c.mostra);
}
INSTANTIATE_TEST_SUITE_P(Casi, Differenza, ::testing::ValuesIn(kDifferenza),
                         [](const auto& i) { return std::string(i.param.id); });

// The pro forma flag is looked at before the sign, so -10 is still a pro forma. Zero counts as an
// invoice, and a credit note begins with any amount below it.
TEST(StampeRegistroTesti, DocumentNames) {
    EXPECT_EQ(NomeDocumento(true, -10), "Fattura Pro Forma");
    EXPECT_EQ(NomeDocumento(false, 0), "Fattura N.");
    EXPECT_EQ(NomeDocumento(false, -0.01), "Nota di credito");
}

TEST(StampeRegistroTesti, SummaryExpressions) {
    EXPECT_EQ(CampoRiepilogo(1, 0), "{FORNIT.RAGSOC}");
    EXPECT_EQ(CampoRiepilogo(3, 1), "monthname(MONTH({FATTPROV.DATA}))");
    EXPECT_EQ(CampoRiepilogo(4, 1), "'Trim. '+ cstr(DATEPART('q',{FATTPROV.DATA}),0)");
    // Four-month periods come from integer division: April gives 1 + int(3/4) = 1 and May gives 1
    // + int(4/4) = 2.
    EXPECT_EQ(CampoRiepilogo(5, 0), "1+int((month({FATTPROV.DATA})-1)/4)");
    EXPECT_EQ(CampoRiepilogo(6, 1), "cstr(Year({FATTPROV.DATA}),0)");
    // An index outside the known groupings or forms yields an empty text, not an error.
    EXPECT_EQ(CampoRiepilogo(6, 2), "");
    EXPECT_EQ(CampoRiepilogo(7, 0), "");

    OpzioniStampaRegistro o;
    EXPECT_EQ(ExtDescrizione(o), "\"Raggruppato per Quadrimestre e per Ditta\"");
    // Unticking one item has two effects: its term disappears from the sum, and the description
    // gains a second line naming the items still counted. The leading "0+" keeps the expression
    // valid whichever term comes first. Amounts withheld are subtracted, so the sign belongs to
    // the term.
    o.chkPiv[1] = false;  // Enasarco unticked
    EXPECT_EQ(ExtTot(o.chkPiv),
              "0+({FATTPROV.IMPON}+{FATTPROV.VAL3}+{FATTPROV.VAL4})*{FATTPROV.Fattconv}"
              "+{FATTPROV.IVA}*{FATTPROV.Fattconv}-{FATTPROV.RITENUTA}*{FATTPROV.Fattconv}"
              "+({FATTPROV.VAL1}+{FATTPROV.VAL2})*{FATTPROV.Fattconv}");
    EXPECT_EQ(ExtDescrizione(o),
              "\"Raggruppato per Quadrimestre e per Ditta\" + CHR(13) + "
              "\"I conteggi sono effettuati solo suImponibile | IVA | Ritenuta | Altro | \"");
}

// Takes the sort from the state of the register, so the print comes out in the order seen on
// screen. The two combo boxes act independently of it: one picks the extra field shown, the other
// the grouping.
TEST(StampeRegistroTesti, ListSortFollowsTheRegister) {
    OpzioniStampaRegistro o;
    ImpostazioneStampa s = StampaElencoFatture("Euro", OrdinamentoIniziale(), o);
    ASSERT_EQ(s.ordinamenti.size(), 1);
    EXPECT_EQ(s.ordinamenti[0].campo, "{@Int_NumFatt}");
    EXPECT_EQ(s.ordinamenti[0].direzione, 0);
    EXPECT_EQ(s.gruppi[0].campo, "{AGENZIA.RAG}");
    EXPECT_EQ(s.formula("Ext_CampoVis"), "");  // "Ditta" shows no extra field
    OrdinamentoRegistro ord = OrdinamentoIniziale();
    OrdinaPerColonna(ord, 6);
    OrdinaPerColonna(ord, 6);  // the second click turns it descending
    o.cmbVis = 2;
    o.cmbRaggr = 2;
    s = StampaElencoFatture("Euro", ord, o);
    EXPECT_EQ(s.ordinamenti[0].campo, "{FATTPROV.IMPON}");
    EXPECT_EQ(s.ordinamenti[0].direzione, 1);
    EXPECT_EQ(s.formula("Ext_CampoVis"), "{FATTPROV.MODPAG}");
    EXPECT_EQ(s.gruppi[0].campo, "{FATTPROV.VALUTA}");
    // Restricts the list to invoices that have a VENDITE key. The user's filter does not appear in
    // this expression.
    EXPECT_EQ(s.selezione, "not isnull({VENDITE.ID_KEY})");
}

// Both ends of the period are included, and the dates are written as year, month, day without
// padding. The firm clause is added only when a code is set, and the apostrophe in D'1 is doubled
// because it would otherwise end the text literal early.
TEST(StampeRegistroTesti, StatementSelection) {
    OpzioniStampaRegistro o;
    o.periodoDa = QDate(2024, 1, 5);
    o.periodoA = QDate(2024, 12, 31);
    EXPECT_EQ(StampaRiepilogoVeline(o).selezione,
              "{FATTPROV.DATA} >= DATE(2024,1,5) AND {FATTPROV.DATA} <= DATE(2024,12,31)");
    o.dittaVeline = QStringLiteral("D'1");
    EXPECT_EQ(StampaRiepilogoVeline(o).selezione,
              "{FATTPROV.DATA} >= DATE(2024,1,5) AND {FATTPROV.DATA} <= DATE(2024,12,31)"
              " AND {FATTPROV.DITTA} ='D''1'");
}

// The negative amount alone turns the document into a credit note, since no flag is set. The
// selection by row id limits the print to this invoice, and the name must appear exactly once.
TEST_F(StampeRegistro, InvoicePrintNamesItsDocument) {
    const qint64 id = salvata({{"NUMERO", "7"}, {"IMPON", -50.0}, {"NETTO", -50.0}});
    OpzioniStampaRegistro o;
    o.stCortesia = true;
    const ImpostazioneStampa s = StampaFattura(m_db, id, o);
    EXPECT_EQ(s.formula("Nome"), "\"Nota di credito\"");
    EXPECT_EQ(s.selezione, QStringLiteral("{FATTPROV.ID_RIGA}=%1").arg(id));
    EXPECT_EQ(s.ditta, "F1");
    const QStringList righe = stampa(s);
    EXPECT_TRUE(righe.filter("Nota di credito").size() == 1) << righe.join('\n').toStdString();
    EXPECT_TRUE(righe.contains("Copia di cortesia non valida ai fini fiscali"))
        << righe.join('\n').toStdString();
    EXPECT_TRUE(righe.filter("Agenzia Uno").isEmpty());  // no agency heading unless asked
}

TEST_F(StampeRegistro, ListAndSummaryPrintTheSelectedInvoices) {
    salvata({{"NUMERO", "10"}, {"IMPON", 1000.0}, {"NETTO", 1000.0}, {"DATA", QDate(2024, 2, 1)}});
    salvata({{"NUMERO", "9"}, {"IMPON", 300.0}, {"NETTO", 300.0}, {"DATA", QDate(2024, 6, 1)}});
    // Belongs to another agency. Its 77,00 must not appear, which shows that the filter reaches
    // the print through the stored keys.
    salvata({{"NUMERO", "11"}, {"AGENZIA", "A'2"}, {"IMPON", 77.0}, {"NETTO", 77.0}});
    FiltriRegistro f;
    f.agenzia = true;
    f.codAgenzia = QStringLiteral("A1");
    RiempiChiaviStampa(m_db, settings::PathLocale + "/stampe.db", FiltroRegistro(f), false);
    OpzioniStampaRegistro o;
    QStringList righe = stampa(StampaElencoFatture("EUR", OrdinamentoIniziale(), o));
    const QString testo = righe.join('\n');
    EXPECT_TRUE(testo.contains("Agenzia Uno")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("77,00")) << testo.toStdString();
    // By the number's value: 9 before 10.
    EXPECT_LT(testo.indexOf("\n9\t"), testo.indexOf("\n10\t")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("1.300,00")) << testo.toStdString();

    // The keys are written again before the summary, this time with the last argument true, where
    // the list used false.
    RiempiChiaviStampa(m_db, settings::PathLocale + "/stampe.db", FiltroRegistro(f), true);
    o.chkPiv[0] = true;
    righe = stampa(StampaRiepilogoFatture(o));
    const QString riepilogo = righe.join('\n');
    // A cross-tab: one line per firm, one column per four-month period, totals both ways.
    EXPECT_TRUE(riepilogo.contains("Quad. 1\tQuad. 2\tTotale")) << riepilogo.toStdString();
    // February falls in the first four-month period and June in the second, 1 + int((6 - 1) / 4) =
    // 2, so the two invoices land in separate columns and meet only in the totals.
    EXPECT_TRUE(riepilogo.contains("Alfa\t1.000,00\t300,00\t1.300,00")) << riepilogo.toStdString();
    EXPECT_TRUE(riepilogo.contains("Totale\t1.000,00\t300,00\t1.300,00")) << riepilogo.toStdString();
}

// A client invoice is tied to the commission invoice by the number and issue date it carries, here
// 5 and 1 March 2024. F-34 names number 6, which no stored commission invoice has, so it stays out
// although its firm and client are the same.
TEST_F(StampeRegistro, StatementListsTheClientInvoicesCovered) {
    salvata({{"NUMERO", "5"}, {"DATAEMISS", QDate(2024, 3, 1)}, {"DATA", QDate(2024, 2, 28)},
             {"NETTO", 500.0}});
    riga("FATTURE", {{"ID_KEY", 1}, {"NUMFAT", "F-33"}, {"CODDITTA", "F1"}, {"CODCLI", "C1"},
                     {"DATA", QDate(2024, 1, 15)}, {"NUMFAT_PROVV", "5"},
                     {"DATAFAT_PROVV", QDate(2024, 3, 1)}, {"IMP1_VAL", 2000.0}});
    riga("FATTURE", {{"ID_KEY", 2}, {"NUMFAT", "F-34"}, {"CODDITTA", "F1"}, {"CODCLI", "C1"},
                     {"DATA", QDate(2024, 1, 16)}, {"NUMFAT_PROVV", "6"}});
    OpzioniStampaRegistro o;
    o.periodoDa = QDate(2024, 1, 1);
    o.periodoA = QDate(2024, 12, 31);
    o.dittaVeline = QStringLiteral("F1");
    const QString testo = stampa(StampaRiepilogoVeline(o)).join('\n');
    EXPECT_TRUE(testo.contains("F-33")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("F-34")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Cliente Rossi")) << testo.toStdString();
}

}  // namespace
}  // namespace ordivo::accounts
