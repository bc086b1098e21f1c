/*
 * Checks the rules behind the commission-invoice register without opening its window. Filter
 * structures built by small helpers go through FiltroRegistro and QueryElenco, and the resulting
 * query runs on the test archive, so the expectations are invoice numbers in list order. Number
 * proposals, typed dates, default descriptions, new-invoice defaults and bank proposals are called
 * directly, on plain values or on rows added by the test. Where the result depends on today's
 * date, the clock is pinned before the call.
 */
#include "accounts/commissions/FF_ProvvLogic.h"

#include "FattProvFixture.h"

#include "support/QStringPrinter.h"

#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

// Base for the tests that need the archive. TEST_F uses it directly, while Filtro adds its own
// rows and parameters on top.
class Registro : public test::FattProvTest {
protected:
    // Starts from OrdinamentoIniziale at each call, so no header click carries over between lists.
    // That order goes by the value of the number, and the pro-forma "PF" comes out ahead of 1.
    QStringList elenco(const FiltriRegistro& f) {
        OrdinamentoRegistro o = OrdinamentoIniziale();
        return numeri(QueryElenco(FiltroRegistro(f), o));
    }
    // Joins the two descriptions with a bar so that one comparison covers both and a value in the
    // wrong slot shows up.
    QString LeggiDescrizioniPredefiniteTest() {
        const DescrizioniPredefinite d = LeggiDescrizioniPredefinite(m_db);
        return d.descr1 + QLatin1Char('|') + d.descr2;
    }
};

struct FiltroCase {
    const char* id;
    FiltriRegistro filtri;
    const char* numeri;
};

// Sets the two payment boxes and the pro-forma box. The agency, firm and period filters keep their
// defaults, so these cases depend on payment state and pro-forma alone.
FiltriRegistro filtri(bool pagate, bool nonPagate, bool proForma = false)
{
    FiltriRegistro f;
    f.pagate = pagate;
    f.nonPagate = nonPagate;
    f.proForma = proForma;
    return f;
}

// Fills both date ranges whatever the flags say, which shows that a range without its flag has no
// effect. With periodi(true, false), invoice 2 is listed although its DATA of 28 February 2024
// lies outside the December 2023 range.
FiltriRegistro periodi(bool emissione, bool competenza)
{
    FiltriRegistro f;
    f.emissione = emissione;
    f.emissioneDa = QDate(2024, 1, 1);
    f.emissioneA = QDate(2024, 3, 31);
    f.competenza = competenza;
    f.competenzaDa = QDate(2023, 12, 1);
    f.competenzaA = QDate(2023, 12, 31);
    return f;
}

// A null pointer switches a filter off, whereas an empty literal would leave it on with an empty
// code.
FiltriRegistro codici(const char* agenzia, const char* ditta)
{
    FiltriRegistro f;
    f.agenzia = agenzia != nullptr;
    f.codAgenzia = QString::fromUtf8(agenzia ? agenzia : "");
    f.ditta = ditta != nullptr;
    f.codDitta = QString::fromUtf8(ditta ? ditta : "");
    return f;
}

// Registro is already a Google Test fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class Filtro : public Registro, public ::testing::WithParamInterface<FiltroCase> {
protected:
    void SetUp() override {
        // The base must run first, because it empties FATTPROV. Called after the inserts, it would
        // delete these rows.
        Registro::SetUp();
        fattura({{"NUMERO", "1"}, {"PROVV_PAGATE", true}, {"DATAEMISS", QDate(2024, 1, 10)},
                 {"DATA", QDate(2023, 12, 20)}});
        // A payment date alone makes an invoice paid.
        fattura({{"NUMERO", "2"}, {"DATAPAGAM", "15/02/2024"}, {"DATAEMISS", QDate(2024, 2, 1)}});
        // An empty payment text counts as unpaid. The issue date of 1 April falls one day after
        // the issue period, while DATA falls within the competence period, so this row separates
        // the two date filters.
        fattura({{"NUMERO", "3"}, {"DATAPAGAM", ""}, {"DATAEMISS", QDate(2024, 4, 1)},
                 {"DATA", QDate(2023, 12, 5)}});
        // The one row of another firm and agency. The apostrophe in the code has to survive being
        // placed in the filter text.
        fattura({{"NUMERO", "4"}, {"DITTA", "F2"}, {"AGENZIA", "A'2"}});
        fattura({{"NUMERO", "PF"}, {"FLAG_PROFORMA", true}});
    }
};

// Compares the joined list, so a wrong order fails as well as a wrong selection.
TEST_P(Filtro, SelectsItsInvoices) {
    EXPECT_EQ(elenco(GetParam().filtri).join(','), QString::fromLatin1(GetParam().numeri));
}

// The ids become part of the test names, where Google Test accepts only letters, digits and
// underscores. In "both_periods" the two ranges are combined with AND: 1, 2 and 4 pass the issue
// dates, 1 and 3 pass the DATA range, and 1 is left.
INSTANTIATE_TEST_SUITE_P(
    Casi, Filtro,
    ::testing::Values(FiltroCase{"both_paid_boxes", filtri(true, true), "1,2,3,4"},
                      FiltroCase{"paid", filtri(true, false), "1,2"},
                      FiltroCase{"unpaid", filtri(false, true), "3,4"},
                      FiltroCase{"pro_forma_included", filtri(true, true, true), "PF,1,2,3,4"},
                      FiltroCase{"issue_period", periodi(true, false), "1,2,4"},
                      FiltroCase{"both_periods", periodi(true, true), "1"},
                      FiltroCase{"competence_period", periodi(false, true), "1,3"},
                      FiltroCase{"agency_with_apostrophe", codici("A'2", nullptr), "4"},
                      FiltroCase{"agency_and_firm", codici("A1", "F1"), "1,2,3"}),
    [](const auto& info) { return std::string(info.param.id); });

// Paid and unpaid must split the list with no gap and no overlap, even for a null or a text that
// is not a date. An invoice missing from both lists would give "1,3", and one in both "1,2,2,3".
TEST_F(Registro, PaidAndUnpaidTogetherAreTheWholeList) {
    fattura({{"NUMERO", "1"}, {"DATAPAGAM", QVariant()}});
    fattura({{"NUMERO", "2"}, {"DATAPAGAM", "non pagata"}});
    fattura({{"NUMERO", "3"}, {"DATAPAGAM", "01/02/2024"}, {"PROVV_PAGATE", true}});
    QStringList tutte = elenco(filtri(true, false)) + elenco(filtri(false, true));
    tutte.sort();
    EXPECT_EQ(tutte.join(','), "1,2,3");
}

// Follows one ordering state through a series of clicks. Numbers 9 and 10 share an issue date and
// differ in text order and value order, so each expected list shows which comparison was used.
TEST_F(Registro, HeaderClicksSortAsTheNumberColumnDoes) {
    fattura({{"NUMERO", "10"}, {"DATAEMISS", QDate(2024, 1, 5)}, {"NETTO", 5.0}});
    fattura({{"NUMERO", "9"}, {"DATAEMISS", QDate(2024, 1, 5)}, {"NETTO", 7.0}});
    fattura({{"NUMERO", "11"}, {"DATAEMISS", QDate(2024, 1, 1)}, {"NETTO", 6.0}});
    OrdinamentoRegistro o;
    const QString tutte = FiltroRegistro(filtri(true, true));
    // Before the state is set: issue date and number, as the text sorts.
    EXPECT_EQ(numeri(QueryElenco(tutte, o)).join(','), "11,10,9");
    EXPECT_EQ(o.campi, "DATAEMISS, NUMERO");
    o = OrdinamentoIniziale();
    EXPECT_EQ(numeri(QueryElenco(tutte, o)).join(','), "9,10,11");
    // First click on the number: dates still ascend, so 11 of 1 January stays first, and the two
    // invoices of 5 January follow in descending text order, "9" before "10".
    OrdinaPerColonna(o, kColonnaNumero);  // the direction turns on the number only
    EXPECT_EQ(numeri(QueryElenco(tutte, o)).join(','), "11,9,10");
    OrdinaPerColonna(o, kColonnaNumero);
    EXPECT_EQ(numeri(QueryElenco(tutte, o)).join(','), "11,10,9");
    // The last click on the number left the direction ascending, and another column takes it over:
    // 5, 6, 7 give 10, 11, 9. Clicking the same column again reverses it.
    OrdinaPerColonna(o, 14);  // "Importo" in the direction last used
    EXPECT_EQ(o.campi, "NETTO");
    EXPECT_EQ(numeri(QueryElenco(tutte, o)).join(','), "10,11,9");
    OrdinaPerColonna(o, 14);
    EXPECT_EQ(numeri(QueryElenco(tutte, o)).join(','), "9,11,10");
}

struct NumeroCase {
    const char* id;
    QStringList candidati;
    const char* atteso;
};

// Works on lists in memory, so it needs no archive.
class Numero : public ::testing::TestWithParam<NumeroCase> {};

// The clock says 2025 while 2024 is the year asked for. With no candidates the proposal is
// "2025/001", so the year then comes from the clock and not from the argument.
TEST_P(Numero, ProposesTheNext) {
    vb::PinnedClock orologio(QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
    QList<CandidatoNumero> c;
    int giorno = 1;
    // Each candidate is dated one day after the one before. In "plain_not_in_order" 012 is
    // therefore older than 010, and the expected 013 shows that the highest number counts, not the
    // latest date.
    for (const QString& n : GetParam().candidati) c.append({n, QDate(2024, 1, giorno++), {}, {}});
    EXPECT_EQ(ProssimoNumero(c, 2024), QString::fromLatin1(GetParam().atteso));
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Numero,
    ::testing::Values(NumeroCase{"none_current_year", {}, "2025/001"},
                      NumeroCase{"plain", {"009", "010"}, "011"},
                      NumeroCase{"plain_not_in_order", {"012", "010"}, "013"},
                      NumeroCase{"year_first", {"2024/009", "2024/010"}, "2024/011"},
                      NumeroCase{"year_last", {"9/2024", "10/2024"}, "11/2024"},
                      NumeroCase{"short_best_gives_way", {"7", "2024/003"}, "2024/004"},
                      NumeroCase{"other_shapes_skipped", {"A-5", "003"}, "004"}),
    [](const auto& info) { return std::string(info.param.id); });

// Of four invoices of 2024, 099 is pro-forma and 050 belongs to another agency, so the highest
// left is 010 and the proposal is 011. The date passed in supplies the year, as the clock is
// already in 2025.
TEST_F(Registro, NumberProposalReadsTheAgencysYearWithoutProForma) {
    vb::PinnedClock orologio(QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
    fattura({{"NUMERO", "2024/009"}, {"DATAEMISS", QDate(2024, 1, 5)}, {"ALRIT", 11.5},
             {"DESCR6", "Ritenuta 11,5"}});
    fattura({{"NUMERO", "2024/010"}, {"DATAEMISS", QDate(2024, 2, 5)}, {"ALRIT", 23.0}});
    fattura({{"NUMERO", "2024/099"}, {"DATAEMISS", QDate(2024, 3, 5)}, {"FLAG_PROFORMA", true}});
    fattura({{"NUMERO", "2024/050"}, {"DATAEMISS", QDate(2024, 3, 5)}, {"AGENZIA", "A'2"}});
    const PropostaNumero p = ProponiNumero(m_db, "A1", "10/06/2024");
    EXPECT_EQ(p.numero, "2024/011");
    // The rate and description come from 2024/009 although 2024/010 is later and has 23. The "-"
    // makes a missing value fail as an ordinary mismatch.
    EXPECT_EQ(p.aliquotaRitenuta.value_or("-"), "11,50");
    EXPECT_EQ(p.descrRitenuta.value_or("-"), "Ritenuta 11,5");
    // No issue date: the current year, which has none yet.
    const PropostaNumero vuota = ProponiNumero(m_db, "A1", "");
    EXPECT_EQ(vuota.numero, "2025/001");
    EXPECT_FALSE(vuota.aliquotaRitenuta);
}

// With no invoices the clock's year starts at 001. Afterwards 015 leads to 016, and the pro-forma
// of 20 May is passed over although it has the latest date.
TEST_F(Registro, ProFormaTurnedNumberedFollowsTheLatestOfTheYear) {
    vb::PinnedClock orologio(QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
    EXPECT_EQ(NumeroDaProForma(m_db, "A1"), "2024/001");
    fattura({{"NUMERO", "2024/014"}, {"DATAEMISS", QDate(2024, 2, 1)}});
    fattura({{"NUMERO", "2024/015"}, {"DATAEMISS", QDate(2024, 5, 1)}});
    fattura({{"NUMERO", "PF"}, {"DATAEMISS", QDate(2024, 5, 20)}, {"FLAG_PROFORMA", true}});
    EXPECT_EQ(NumeroDaProForma(m_db, "A1"), "2024/016");
}

struct DataCase {
    const char* id;
    const char* testo;
    const char* atteso;  // nullptr = refused
};

class Data : public ::testing::TestWithParam<DataCase> {};

// An empty text is accepted and comes back as an empty string, which differs from the missing
// value of a refused date. Both "+" and "-3" give the pinned day, so the digit after the minus is
// not subtracted.
TEST_P(Data, CompletesOrRefuses) {
    vb::PinnedClock orologio(QDateTime(QDate(2024, 6, 14), QTime(9, 0)));
    const std::optional<QString> r = DataDigitata(QString::fromLatin1(GetParam().testo));
    if (!GetParam().atteso)
        EXPECT_FALSE(r) << r.value_or("").toStdString();
    else
        EXPECT_EQ(r.value_or("-"), QString::fromLatin1(GetParam().atteso));
}

INSTANTIATE_TEST_SUITE_P(Casi, Data,
                         ::testing::Values(DataCase{"plus", "+", "14/06/2024"},
                                           DataCase{"minus", "-3", "14/06/2024"},
                                           DataCase{"digits", "15032024", "15/03/2024"},
                                           DataCase{"empty", "", ""},
                                           DataCase{"no_date", "32/13/2024", nullptr}),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(Registro, DefaultDescriptionsAreTableProperties) {
    // A description never written reads as one blank, and so does one written as an empty text, as
    // the second step shows.
    EXPECT_EQ(LeggiDescrizioniPredefiniteTest(), " | ");
    ScriviDescrizioniPredefinite(m_db, {"Rimborso spese", ""});
    EXPECT_EQ(LeggiDescrizioniPredefiniteTest(), "Rimborso spese| ");
    // Writing again replaces both earlier values, including the one that was blank.
    ScriviDescrizioniPredefinite(m_db, {"Altro", "Premio"});
    EXPECT_EQ(LeggiDescrizioniPredefiniteTest(), "Altro|Premio");
}

// Without earlier invoices both VAT and withholding are "0,00", although the fiscal parameters
// hold 22. Once the agency has invoices, the withholding rate and its description follow the one
// with the latest issue date, here 1 May.
TEST_F(Registro, NewInvoiceDefaultsFromTheAgencysLatest) {
    const DefaultNuovaFattura vuota = LeggiDefaultNuovaFattura(m_db, "A1");
    EXPECT_EQ(vuota.aliquotaIva, "0,00");
    EXPECT_EQ(vuota.aliquotaRitenuta, "0,00");
    EXPECT_FALSE(vuota.descrRitenuta);
    EXPECT_EQ(vuota.aliquotaEnasarco, "8,5");
    fattura({{"DATAEMISS", QDate(2024, 1, 1)}, {"ALRIT", 11.5}, {"ALIVA", 10.0}});
    fattura({{"DATAEMISS", QDate(2024, 5, 1)}, {"ALRIT", 23.0}, {"DESCR6", "Rit. acconto"},
             {"ALIVA", 4.0}});
    const DefaultNuovaFattura d = LeggiDefaultNuovaFattura(m_db, "A1");
    EXPECT_EQ(d.aliquotaIva, "22");  // the fiscal default, not the last invoice's rate
    EXPECT_EQ(d.aliquotaRitenuta, "23,00");
    EXPECT_EQ(d.descrRitenuta.value_or("-"), "Rit. acconto");
}

// F4's bank text " X " does not count as a bank, so without agency banks there is no proposal. F3
// shows that a firm's own bank comes before the agency's.
TEST_F(Registro, BankOfTheFirmElseTheAgencysDefault) {
    riga("FORNIT", {{"COD", "F3"}, {"RAGSOC", "Gamma"}, {"BANCA_FATT", "Banca Gamma"},
                    {"IBAN_FATT", "IT60X"}, {"BIC_FATT", "BICG"}, {"MODPAGAM_FATT", "30 gg"}});
    riga("FORNIT", {{"COD", "F4"}, {"RAGSOC", "Delta"}, {"BANCA_FATT", " X "}});
    EXPECT_FALSE(ProponiBanca(m_db, "F4", "A1"));
    riga("BANCHE", {{"TIPO", "AGZ"}, {"CODICE", "A1"}, {"BANCA", "Seconda"}, {"AGENZIA", "Roma"}});
    // Added after "Seconda" and marked in PREDEFINITA, so the result depends on that mark and not
    // on the order of insertion. Payment terms stay unset when the agency's bank is used.
    riga("BANCHE", {{"TIPO", "AGZ"}, {"CODICE", "A1"}, {"BANCA", "Prima"}, {"AGENZIA", "Milano"},
                    {"IBAN", "IT11"}, {"PREDEFINITA", "X"}});
    const auto propria = ProponiBanca(m_db, "F3", "A1");
    ASSERT_TRUE(propria);
    EXPECT_EQ(propria->banca, "Banca Gamma");
    EXPECT_EQ(propria->modPag.value_or("-"), "30 gg");
    const auto agenzia = ProponiBanca(m_db, "F4", "A1");
    ASSERT_TRUE(agenzia);
    EXPECT_EQ(agenzia->banca, "Prima - Milano");
    EXPECT_EQ(agenzia->iban, "IT11");
    EXPECT_FALSE(agenzia->modPag);
    EXPECT_TRUE(DittaEsente(m_db, "F2"));
    EXPECT_FALSE(DittaEsente(m_db, "F1"));
}

}  // namespace
}  // namespace ordivo::accounts
