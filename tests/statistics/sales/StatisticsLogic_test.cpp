// The statistics windows' selections and formulas as pure functions of their choices.
#include "statistics/sales/FFornCliLogic.h"
#include "statistics/sales/FStaCliInattLogic.h"
#include "statistics/sales/StConsLogic.h"
#include "statistics/sales/StaordcliLogic.h"
#include "statistics/sales/Statve02Logic.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ordivo::statistics {
namespace {

// A formula that was never set comes back as the marker <unset>. Tests can then tell it from one
// set to the empty literal '', which prints as blank text.
QString formula(const StampaOperazione& s, const char* nome)
{
    return FormulaDi(s, QString::fromLatin1(nome)).value_or(QStringLiteral("<unset>"));
}

// The key ends up in the selection and the name in the texts: F1 is compared with the firm field,
// while Rossi appears in the agent heading. It returns an optional so that it can be assigned
// straight to a filter's voce.
std::optional<VoceLista> voce(const char* chiave, const char* nome)
{
    return VoceLista{QString::fromUtf8(chiave), QString::fromUtf8(nome)};
}

// ---- Ordini in consegna

SceltaStatve02 statve02AllaPartenza()
{
    // Agent and payment get an entry here but are not switched on, so a test only has to set
    // attivo to bring their conditions in.
    SceltaStatve02 s;
    // A fixed day keeps the expected dates stable. For 10 June 2024 the order period runs from 1
    // January to that day, while delivery and confirmation run to 31 December. None of them starts
    // ticked.
    s.periodi = PeriodiStatve02(QDate(2024, 6, 10));
    s.ditta = {QStringLiteral("Ditta"), true, voce("F1", "Alfa")};  // the first firm by name
    s.agente.voce = voce("A1", "Rossi");
    s.modPag.voce = voce("RB", "Ri.Ba.");
    s.valuta = QStringLiteral("Euro");
    return s;
}

// The selection is compared whole, double spaces included, so a change in how the pieces are
// joined shows up here even if the conditions mean the same.
TEST(Statve02, AtStartTheFirstFirmAndNoPeriod)
{
    const StampaOperazione op = StampaStatve02(statve02AllaPartenza());
    EXPECT_EQ(op.report, "StatVe02.rpt");
    EXPECT_EQ(op.selezione, "{VENDITE.TIPODEP} = 'Ordine' AND {VENDITE.STATO} <> 'C'  AND "
                            "{DETT_ORD.DITTA} = 'F1'  AND {DETT_ORD.QTA} > {DETT_ORD.LIB2}");
    EXPECT_EQ(op.titolo, "Stampa ordini da consegnare alla data odierna");
    EXPECT_EQ(formula(op, "ExtFattConv"), "'1'");
    EXPECT_EQ(formula(op, "DescrValuta"), "'Tutti gli importi sono espressi in Euro'");
    // With no period ticked the formula is still set, to an empty literal, unlike Agente below,
    // which is not set.
    EXPECT_EQ(formula(op, "ExtPeriodo"), "''");
    EXPECT_EQ(formula(op, "Agente"), "<unset>");  // the report keeps its own
    EXPECT_EQ(op.dittaMostra, "F1");
}

// Each case starts from the choices at start, changes them through scelta, and names a fragment
// the selection must contain.
struct Statve02Case {
    const char* id;
    std::function<void(SceltaStatve02&)> scelta;
    const char* contiene;   // in the selection
    const char* periodo;    // ExtPeriodo
};
// GoogleTest calls this to show the parameter, so a failing case is reported by its id and not as
// raw bytes.
void PrintTo(const Statve02Case& c, std::ostream* os) { *os << c.id; }

// In periodi, index 0 is the order date, 1 the delivery date and 2 the confirmation date. The
// second case ticks 0 and 2, so its conditions must follow each other with no delivery condition
// between them.
const Statve02Case kStatve02[] = {
    {"only_delivery_period",
     [](SceltaStatve02& s) { s.periodi[1].selezionato = true; },
     " AND {DETT_ORD.DATCONS} >= Date(2024,1,1) AND {DETT_ORD.DATCONS} <= Date(2024,12,31)",
     "'  |  Dt.consegna: dal 01/01/2024 al 31/12/2024'"},
    {"order_and_confirmation",
     [](SceltaStatve02& s) { s.periodi[0].selezionato = s.periodi[2].selezionato = true; },
     "{VENDITE.DATA} >= Date(2024,1,1) AND {VENDITE.DATA} <= Date(2024,6,10) AND "
     "{DETT_ORD.DATCONF} >= Date(2024,1,1)",
     "'Dt.ordine: dal 01/01/2024 al 10/06/2024  |  Dt.conferma: dal 01/01/2024 al 31/12/2024'"},
    {"agent_and_payment",
     [](SceltaStatve02& s) { s.agente.attivo = s.modPag.attivo = true; },
     " AND {VENDITE.CODAGE} = 'A1'  AND {VENDITE.MODPAG} = 'RB'  AND {DETT_ORD.QTA}", "''"},
    // A code with an apostrophe stays one literal.
    {"quoted_firm",
     [](SceltaStatve02& s) { s.ditta.voce = voce("D'A", "D'Amico"); },
     " AND {DETT_ORD.DITTA} = 'D''A' ", "''"},
};

class Statve02Selection : public ::testing::TestWithParam<Statve02Case> {};

// Whatever filters are added, the comparison of quantity with fulfilled quantity must stay the
// last condition. It keeps a row of 10 with 4 fulfilled and drops one of 5 with 5.
TEST_P(Statve02Selection, BuildsItsConditionsInOrder)
{
    SceltaStatve02 s = statve02AllaPartenza();
    GetParam().scelta(s);
    const StampaOperazione op = StampaStatve02(s);
    EXPECT_TRUE(op.selezione.contains(QString::fromUtf8(GetParam().contiene))) << op.selezione.toStdString();
    EXPECT_TRUE(op.selezione.endsWith(" AND {DETT_ORD.QTA} > {DETT_ORD.LIB2}"));
    EXPECT_EQ(formula(op, "ExtPeriodo"), QString::fromUtf8(GetParam().periodo));
}

// The ids become part of the test names, so they have to be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Statistics, Statve02Selection, ::testing::ValuesIn(kStatve02),
                         [](const auto& info) { return std::string(info.param.id); });

// The agent's apostrophe is doubled in the formula just as in a selection, because both are
// single-quoted literals. With the firm filter off, dittaMostra is empty even though the firm
// entry is still there.
TEST(Statve02, AgentFormulaOnlyWithItsFilterAndFactorWithTenDecimals)
{
    SceltaStatve02 s = statve02AllaPartenza();
    s.agente.attivo = true;
    s.agente.voce = voce("A'1", "D'Angelo");
    // 0.5 is exact in binary, so its ten decimals are all as expected. A float such as 0.1 would
    // show its error and print 0.1000000015.
    s.fattore = 0.5f;
    s.ditta.attivo = false;
    const StampaOperazione op = StampaStatve02(s);
    EXPECT_EQ(formula(op, "Agente"), "'Agente: D''Angelo'");
    EXPECT_EQ(formula(op, "ExtFattConv"), "'0.5000000000'");
    EXPECT_TRUE(op.dittaMostra.isEmpty());
}

// An empty list matters only when its filter is ticked: the agent alone passes, and adding the
// ticked firm gives a message that quotes the filter's label.
TEST(StatisticsFrame, ATickedFilterWithAnEmptyListIsRefusedByName)
{
    FiltroScelto ditta{QStringLiteral("Ditta"), true, std::nullopt};
    FiltroScelto agente{QStringLiteral("Agente"), false, std::nullopt};
    EXPECT_FALSE(FiltroSenzaVoci({&agente}).has_value());
    const auto msg = FiltroSenzaVoci({&agente, &ditta});
    ASSERT_TRUE(msg.has_value());
    EXPECT_TRUE(msg->contains("\"Ditta\"")) << msg->toStdString();
}

// ---- Ordini consegna cliente

struct PercCase {
    const char* id;
    const char* testo;
    std::optional<int> valore;  // nothing: refused
};
void PrintTo(const PercCase& c, std::ostream* os) { *os << c.id; }

// The decimal mark is a comma and ties go to the even number, so 32,5 gives 32 but 33,5 gives 34.
// Values outside 0 to 100 are kept as typed, while 40000 is refused because a signed 16-bit number
// ends at 32767.
const PercCase kPerc[] = {
    {"comma_rounds_up", "33,6", 34},
    {"half_to_even_down", "32,5", 32},
    {"half_to_even_up", "33,5", 34},
    {"above_hundred_kept", "150", 150},
    {"negative_kept", "-5", -5},
    {"not_a_number", "tanti", std::nullopt},
    {"empty", "", std::nullopt},
    {"beyond_16_bits", "40000", std::nullopt},
};

class StConsPercentuale : public ::testing::TestWithParam<PercCase> {};

TEST_P(StConsPercentuale, ReadsAWholeNumber)
{
    // Both outcomes are turned into an optional int so that one comparison covers a parsed number
    // and a refusal.
    const auto p = LeggiPercentuale(QString::fromUtf8(GetParam().testo));
    EXPECT_EQ(p ? std::optional<int>(*p) : std::nullopt, GetParam().valore);
}

INSTANTIATE_TEST_SUITE_P(Statistics, StConsPercentuale, ::testing::ValuesIn(kPerc),
                         [](const auto& info) { return std::string(info.param.id); });

// Here the order period comes already ticked from PeriodiStCons, unlike in Statve02. The firm has
// an entry, but its filter is left off.
SceltaStCons stConsAllaPartenza()
{
    SceltaStCons s;
    s.periodi = PeriodiStCons(QDate(2024, 6, 10));
    s.ditta.voce = voce("F1", "Alfa");
    s.valuta = QStringLiteral("Euro");
    return s;
}

// With no season chosen, the formula says Tutte and the selection gets no season condition.
TEST(StCons, AtStartTheOrderPeriodOnly)
{
    const StampaOperazione op = StampaStCons(stConsAllaPartenza());
    EXPECT_EQ(op.report, "Stcons.rpt");
    EXPECT_EQ(op.selezione, "{VENDITE.TIPODEP} = 'Ordine' AND {DETT_ORD.DATA}>=Date(2024,1,1) AND "
                            "{DETT_ORD.DATA}<=Date(2024,6,10) ");
    EXPECT_EQ(op.titolo, "Stampa raffronto ordinato / consegnato");
    EXPECT_EQ(formula(op, "Stagione"), "'Tutte'");
}

struct StatoCase {
    const char* id;
    int indice;
    const char* coda;
};
void PrintTo(const StatoCase& c, std::ostream* os) { *os << c.id; }

// The percentage is written as whole hundredths, 34/100. The test on QTA guards the division
// against rows with quantity zero. With 10 ordered and 4 delivered the ratio is 0.4, so index 2
// keeps the row and index 3 drops it. An index outside the list, such as 7, acts as 4.
const StatoCase kStati[] = {
    {"delivered_in_part_or_whole", 0, " AND {DETT_ORD.LIB2} <> 0 "},
    {"not_delivered", 1, " AND {DETT_ORD.LIB2} = 0 "},
    {"at_least", 2, " AND ({DETT_ORD.QTA}<>0 AND ({DETT_ORD.LIB2}/{DETT_ORD.QTA})>=(34/100))"},
    {"less_than", 3, " AND ({DETT_ORD.QTA}<>0 AND ({DETT_ORD.LIB2}/{DETT_ORD.QTA})<(34/100))"},
    {"not_or_partly", 4, " AND {DETT_ORD.LIB2}<{DETT_ORD.QTA} "},
    {"outside_list_as_4", 7, " AND {DETT_ORD.LIB2}<{DETT_ORD.QTA} "},
};

class StConsStato : public ::testing::TestWithParam<StatoCase> {};

TEST_P(StConsStato, AppendsItsCondition)
{
    SceltaStCons s = stConsAllaPartenza();
    s.escludi = true;
    s.statoConsegna = GetParam().indice;
    // 33,6 is read as 34, the figure the table expects. It is set for every case, but only indexes
    // 2 and 3 show it in their condition.
    s.percentuale = *LeggiPercentuale(QStringLiteral("33,6"));
    EXPECT_TRUE(StampaStCons(s).selezione.endsWith(QString::fromUtf8(GetParam().coda)));
}

INSTANTIATE_TEST_SUITE_P(Statistics, StConsStato, ::testing::ValuesIn(kStati),
                         [](const auto& info) { return std::string(info.param.id); });

// Unticking the period removes both date conditions. Client, firm and season then follow in that
// order, and apostrophes are doubled in the selection and in the Stagione formula alike.
TEST(StCons, ClientFirmAndSeasonQuoted)
{
    SceltaStCons s = stConsAllaPartenza();
    s.periodi[0].selezionato = false;
    s.cliente = QStringLiteral("C'1");
    s.ditta.attivo = true;
    s.stagione = QStringLiteral("P/E '24");
    const StampaOperazione op = StampaStCons(s);
    EXPECT_EQ(op.selezione, "{VENDITE.TIPODEP} = 'Ordine' AND {DETT_ORD.CODCLI} = 'C''1'  AND "
                            "{DETT_ORD.DITTA} = 'F1' AND {VENDITE.STAGIONE} = 'P/E ''24'");
    EXPECT_EQ(formula(op, "Stagione"), "'P/E ''24'");
}

// ---- Riepilogo documenti

SceltaStaordcli fattureC1()
{
    // The kind is one letter: F for invoices, O for orders and P for offers, as the tests below
    // show. The client's currency equals the print currency here, so a test that needs them to
    // differ changes it.
    SceltaStaordcli s;
    s.tipo = QStringLiteral("F");
    s.cliente = QStringLiteral("C1");
    s.dal = QDate(2024, 3, 5);
    s.al = QDate(2024, 4, 1);
    s.valuta = QStringLiteral("Euro");
    s.valutaCliente = QStringLiteral("Euro");
    return s;
}

// The monthly choice regroups GH2 on the date and hides its header. Without it, as in the next
// test, the same group goes by firm and nothing is suppressed.
TEST(Staordcli, InvoicesOfOneClientByMonth)
{
    SceltaStaordcli s = fattureC1();
    s.mensile = true;
    const StampaOperazione op = StampaStaordcli(s);
    EXPECT_EQ(op.report, "StFatCl1.rpt");
    EXPECT_EQ(op.selezione, "{DETT_FAT.DATA} >= DATE(2024,3,5) AND {DETT_FAT.DATA} <= "
                            "DATE(2024,4,1) AND {DETT_FAT.CODCLI} = 'C1' ");
    ASSERT_EQ(op.gruppi.size(), 1);
    EXPECT_EQ(op.gruppi[0], (GruppoStampa{"GH2", "{DETT_FAT.DATA}", 4, 0}));
    EXPECT_EQ(op.sezioniSoppresse, QStringList{"GH2"});
    EXPECT_EQ(formula(op, "DescrRagg"), "'Totale Mensile'");
    EXPECT_EQ(formula(op, "Ext_DescrPeriodo"), "'Periodo dal 05/03/2024 al 01/04/2024'");
    EXPECT_EQ(formula(op, "DescrValuta"), "'Importi espressi in Euro'");
    EXPECT_EQ(op.titolo, "Stampa fatturato del cliente");
}

TEST(Staordcli, OnlyThisCurrencyGivesFactorZeroAndTheCurrencyCondition)
{
    SceltaStaordcli s = fattureC1();
    s.tipo = QStringLiteral("O");
    s.soloValuta = true;
    s.valutaCliente = QStringLiteral("Dollaro");
    // The factor is set to 2 so that the expected zero can only come from soloValuta, which
    // overrides it. The description then names the client's currency instead of the print
    // currency.
    s.fattore = 2;
    const StampaOperazione op = StampaStaordcli(s);
    EXPECT_EQ(op.report, "StOrdCl1.rpt");
    EXPECT_EQ(op.selezione,
              "{DETT_ORD.LIB3} = 'Ordine' AND  {DETT_ORD.CODCLI} = 'C1' AND  {DETT_ORD.DATA} >= "
              "DATE(2024,3,5) AND {DETT_ORD.DATA} <= DATE(2024,4,1) AND {VENDITE.VALUTA}='Dollaro'");
    EXPECT_EQ(formula(op, "ExtFattConv"), "'0.0000000000'");
    EXPECT_EQ(formula(op, "DescrValuta"), "'Importi espressi in Dollaro'");
    EXPECT_EQ(op.gruppi[0], (GruppoStampa{"GH2", "{DETT_ORD.DITTA}", 14, 0}));
    EXPECT_TRUE(op.sezioniSoppresse.isEmpty());
    EXPECT_EQ(formula(op, "DescrRagg"), "'Totale Ditta'");
}

// Clearing the client removes its condition, and the title no longer mentions a client. This print
// sets no groups, so DescrRagg is left unset rather than blank.
TEST(Staordcli, OffersOfEveryClientWithFiltersAndAQuotedSeason)
{
    SceltaStaordcli s = fattureC1();
    s.tipo = QStringLiteral("P");
    s.cliente.clear();
    s.dettaglio = true;
    s.ditta = {QStringLiteral("Ditta"), true, voce("F1", "Alfa")};
    s.agente = {QStringLiteral("Agente"), true, voce("A1", "Rossi")};
    s.stagione = QStringLiteral("Primavera '24");
    const StampaOperazione op = StampaStaordcli(s);
    EXPECT_EQ(op.report, "StOrdCl2.rpt");
    EXPECT_EQ(op.selezione,
              "{DETT_ORD.LIB3} = 'Offerta' AND  {DETT_ORD.DATA} >= DATE(2024,3,5) AND "
              "{DETT_ORD.DATA} <= DATE(2024,4,1) and {DETT_ORD.DITTA} = 'F1' AND "
              "{VENDITE.CODAGE}='A1' and  {VENDITE.STAGIONE} = 'Primavera ''24'");
    EXPECT_TRUE(op.gruppi.isEmpty());
    EXPECT_EQ(formula(op, "DescrRagg"), "<unset>");
    EXPECT_EQ(op.titolo, "Stampa offerto");
}

// The second argument chooses the wording for a single client. A kind that is not known, such as
// X, falls back to the help page of the invoices.
TEST(Staordcli, TextsByKind)
{
    EXPECT_EQ(TestiPerTipo("O", false).caption, "Riepilogo ordini generale");
    EXPECT_EQ(TestiPerTipo("P", true).caption, "Riepilogo offerte del cliente");
    EXPECT_EQ(TestiPerTipo("F", true).soloValuta, "Considera solo le fatture in");
    EXPECT_EQ(TestiPerTipo("O", true).guida, "ordini.htm");
    EXPECT_EQ(TestiPerTipo("P", true).guida, "offerte.htm");
    EXPECT_EQ(TestiPerTipo("X", true).guida, "fatture.htm");
}

// ---- Ultimi ordini

struct InattCase {
    // Each case changes a default choice, and the selection is compared whole, so a condition that
    // should have been left out also makes the case fail.
    const char* id;
    std::function<void(SceltaFStaCliInatt&)> scelta;
    const char* selezione;
    const char* report;
    const char* dataMax;
};
void PrintTo(const InattCase& c, std::ostream* os) { *os << c.id; }

// The latest date goes into the DataMax formula and not into the selection. As a row condition it
// would hide recent orders, and an older order would then pass for a client's last one.
const InattCase kInatt[] = {
    {"no_filter", [](SceltaFStaCliInatt&) {}, "{DETT_ORD.LIB3}='Ordine'", "Ultord.rpt", "''"},
    {"restricted_user", [](SceltaFStaCliInatt& s) { s.agenteUtente = QStringLiteral("A1"); },
     "{DETT_ORD.LIB3}='Ordine' AND {VENDITE.CODAGE}='A1'", "Ultord.rpt", "''"},
    {"one_letter_province_ignored", [](SceltaFStaCliInatt& s) { s.provincia = QStringLiteral("M"); },
     "{DETT_ORD.LIB3}='Ordine'", "Ultord.rpt", "''"},
    {"town_with_apostrophe",
     [](SceltaFStaCliInatt& s) {
         // Two letters are enough for the province to count. It is passed on as typed, in lower
         // case, unlike in FFornCli, which upper-cases it.
         s.provincia = QStringLiteral("me");
         s.localita = QStringLiteral("Sant'Agata");
     },
     "{DETT_ORD.LIB3}='Ordine' AND {clienti.prov}='me' AND {clienti.loc}='Sant''Agata'",
     "Ultord.rpt", "''"},
    {"date_max",
     [](SceltaFStaCliInatt& s) { s.dataMax = QDate(2011, 3, 5); },
     "{DETT_ORD.LIB3}='Ordine'", "Ultord.rpt", "'05/03/2011'"},
    {"client_and_destination",
     [](SceltaFStaCliInatt& s) {
         // The conditions come out in a fixed order, whatever order the fields are set in: agency,
         // agent, firm, client, destination. The destination is a number, so it is not quoted, and
         // here it goes with the UltordDest layout.
         s.cliente = {QStringLiteral("Cliente"), true, voce("C1", "Rossi")};
         s.destinazione = 2;
         s.ditta = {QStringLiteral("Ditta"), true, voce("F1", "Alfa")};
         s.agenzia = {QStringLiteral("Agenzia"), true, voce("Z1", "Zeta")};
         s.agente = {QStringLiteral("Agente"), true, voce("A2", "Bianchi")};
     },
     "{DETT_ORD.LIB3}='Ordine' AND {VENDITE.CODAGENZIA}='Z1' AND {VENDITE.CODAGE}='A2' AND "
     "{VENDITE.DITTA}='F1' AND {VENDITE.CODCLI}='C1' AND {VENDITE.dest}=2",
     "UltordDest.rpt", "''"},
    // Ticked with no client to pick: the layout of one client, no condition.
    {"client_ticked_empty_list",
     [](SceltaFStaCliInatt& s) { s.cliente.attivo = true; s.destinazione = 2; },
     "{DETT_ORD.LIB3}='Ordine'", "UltordDest.rpt", "''"},
};

class FStaCliInattSelection : public ::testing::TestWithParam<InattCase> {};

TEST_P(FStaCliInattSelection, SelectionReportAndDate)
{
    SceltaFStaCliInatt s;
    GetParam().scelta(s);
    const StampaOperazione op = StampaFStaCliInatt(s);
    EXPECT_EQ(op.selezione, QString::fromUtf8(GetParam().selezione));
    EXPECT_EQ(op.report, GetParam().report);
    EXPECT_EQ(formula(op, "DataMax"), GetParam().dataMax);
    EXPECT_EQ(op.titolo, "Stampa ultimi ordini");
}

INSTANTIATE_TEST_SUITE_P(Statistics, FStaCliInattSelection, ::testing::ValuesIn(kInatt),
                         [](const auto& info) { return std::string(info.param.id); });

// A day that does not exist, such as 31 February, is refused rather than moved into March. A box
// holding only its slashes and blanks counts as no date.
TEST(FStaCliInatt, DateBoxReadsDayMonthYear)
{
    EXPECT_EQ(LeggiDataMax("05/03/2011"), QDate(2011, 3, 5));
    EXPECT_FALSE(LeggiDataMax("31/02/2011").has_value());
    EXPECT_FALSE(LeggiDataMax("  /  /    ").has_value());
}

// ---- Clienti per mandanti

TEST(FFornCli, NothingTickedListsEveryRelationWithAComposedHeading)
{
    // Even with nothing ticked, the firm and the client must both exist, so a relation to a
    // missing record is not listed. The heading is a double-quoted literal, unlike the
    // single-quoted formulas of the other prints.
    const StampaOperazione op = StampaFFornCli({});
    EXPECT_EQ(op.report, "reditcli.rpt");
    EXPECT_EQ(op.selezione, "NOT ISNULL({FORNIT.COD})  AND NOT ISNULL({CLIENTI.CODICE}) ");
    EXPECT_EQ(formula(op, "Intestazione"), "\"Elenco clienti associati\"");
    EXPECT_EQ(formula(op, "Ext_CmpCategoria"), "{CLIDITT.CAT_CLI}");
    EXPECT_EQ(op.titolo, "Stampa relazioni clienti-ditte.");
}

TEST(FFornCli, FiltersInOrderProvinceUpperCasedHeadingAsTyped)
{
    // Each filter here is given as ticked, name, code. The name goes into the heading and the code
    // into the condition.
    SceltaFFornCli s;
    s.ditta = {true, QStringLiteral("Alfa"), QStringLiteral("F1")};
    s.agente = {true, QStringLiteral("Rossi"), QStringLiteral("A1")};
    s.zona = {true, QStringLiteral("Nord"), QStringLiteral("Nord")};
    s.provinciaAttiva = true;
    // Only the condition upper-cases the province, on both sides of the comparison, so the case of
    // the stored value does not matter. The heading keeps mi as typed.
    s.provincia = QStringLiteral("mi");
    s.categoria = {true, QStringLiteral("Ingrosso"), QStringLiteral("ING")};
    // This value moves the category from the relation's CAT_CLI to the client's CATEG, in the
    // condition and in the formula that tells the report which field to print.
    s.tipoCategoria = 1;
    s.sconti = true;
    const StampaOperazione op = StampaFFornCli(s);
    EXPECT_EQ(op.report, "reditcliSconti.rpt");
    EXPECT_EQ(op.selezione, "NOT ISNULL({FORNIT.COD})  AND NOT ISNULL({CLIENTI.CODICE}) AND "
                            "{CLIDITT.CODDIT}='F1' AND {CLIDITT.CODAGE}='A1' AND "
                            "{CLIENTI.ZONA}='Nord' AND ucase({CLIENTI.PROV})='MI' AND "
                            "{CLIENTI.CATEG}='ING'");
    EXPECT_EQ(formula(op, "Intestazione"), "\"Elenco clienti associati alla ditta Alfa all'agente "
                                           "Rossi alla zona Nord alla provincia mi\"");
    EXPECT_EQ(formula(op, "Ext_CmpCategoria"), "{CLIENTI.CATEG}");
}

TEST(FFornCli, TypedHeadingKeepsItsDoubleQuotesAndOtherKindsGetNoFormulas)
{
    SceltaFFornCli s;
    s.ditta = {true, QStringLiteral("Alfa"), QStringLiteral("F1")};
    // A typed heading replaces the composed one, although the firm is ticked. Its inner quotes are
    // doubled because the literal itself is delimited by double quotes.
    s.intestazione = QStringLiteral("Clienti \"top\"");
    EXPECT_EQ(formula(StampaFFornCli(s), "Intestazione"), "\"Clienti \"\"top\"\"\"");
    s.tipo = TipoStampaFFornCli::Etichette;
    EXPECT_EQ(StampaFFornCli(s).report, "etclidit.rpt");
    EXPECT_TRUE(StampaFFornCli(s).formule.isEmpty());
    s.tipo = TipoStampaFFornCli::Dettaglio;
    EXPECT_EQ(StampaFFornCli(s).report, "CLIDIT2.rpt");
    // The category name is left empty because the condition needs only the code. With
    // tipoCategoria at its default, the condition reads the relation's own category.
    s.categoria = {true, QString(), QStringLiteral("DET")};
    EXPECT_TRUE(StampaFFornCli(s).selezione.endsWith(" AND {CLIDITT.CAT_CLI}='DET'"));
}

}  // namespace
}  // namespace ordivo::statistics
