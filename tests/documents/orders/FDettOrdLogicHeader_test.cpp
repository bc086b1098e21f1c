// The order header's checks, conditions, commissions and agent masking.
#include "documents/linetools/HeaderChecks.h"

#include "documents/linetools/DocumentOpening.h"

#include "OrderTestArchive.h"

#include "common/ProgramState.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

using test::OrderArchiveTest;

// An entry that passes each check, so a case has to spoil only what it is about. Its number 0042
// is free because the stored order is 0041, and its firm F1 and year 2025 match that order, so
// changing the number alone is enough to cause a clash.
HeaderEntry fullEntry()
{
    HeaderEntry e;
    e.TxtNum = "0042";
    e.TxtData = QDate(2025, 5, 2);
    e.agenzia = "Agenzia Uno";
    e.ditta = "Ditta Uno";
    e.agente = "Agente Uno";
    e.cliente = "Cliente Uno";
    e.listino = "Listino";
    e.valuta = "Euro";
    e.agenteCorrente = "A1";
    e.dittaTestata = "F1";
    return e;
}

// One spoiled header and the verdict it must get. The lambdas in the table capture nothing, which
// is what lets them convert to the plain function pointer in spoil.
struct CheckCase {
    const char* id;
    void (*spoil)(HeaderEntry&, OrderWindowState&, common::LoginState&);
    const char* message;  // "" passes
    HeaderFocus focus;
};
const CheckCase kChecks[] = {
    {"valid", [](HeaderEntry&, OrderWindowState&, common::LoginState&) {}, "", HeaderFocus::None},
    {"blank_number", [](HeaderEntry& e, OrderWindowState&, common::LoginState&) { e.TxtNum = "   "; },
     "Occorre specificare il numero dell'ordine.", HeaderFocus::TxtNum},
    {"first_failure_only",
     [](HeaderEntry& e, OrderWindowState&, common::LoginState&) {
         // Date, client and currency are all wrong here, but only the date is reported, because
         // its check comes before the other two.
         e.TxtData.reset();
         e.cliente.clear();
         e.valuta.clear();
     },
     "Data non valida.", HeaderFocus::TxtData},
    {"agency", [](HeaderEntry& e, OrderWindowState&, common::LoginState&) { e.agenzia.clear(); },
     "Occorre specificare l'agenzia.", HeaderFocus::DbCmbAgenzia},
    {"firm", [](HeaderEntry& e, OrderWindowState&, common::LoginState&) { e.ditta.clear(); },
     "Occorre specificare la ditta.", HeaderFocus::DbCmbDit},
    {"several_firms_need_no_firm",
     [](HeaderEntry& e, OrderWindowState& s, common::LoginState&) {
         // The firm is still blank, as in the case above; the several-firms flag alone makes that
         // acceptable.
         e.ditta.clear();
         s.DocMultiDitta = true;
     },
     "", HeaderFocus::None},
    {"agent", [](HeaderEntry& e, OrderWindowState&, common::LoginState&) { e.agente.clear(); },
     "Occorre specificare l'agente.", HeaderFocus::DbCmbAge},
    {"other_agent_for_restricted_login",
     [](HeaderEntry&, OrderWindowState&, common::LoginState& l) {
         // The entry's current agent is A1, so a login restricted to A2 is refused. The next case
         // restricts the login to A1 and passes.
         l.UtenteLimitato = true;
         l.CodAgenteUtente = "A2";
     },
     "Impossibile impostare agenti diversi", HeaderFocus::DbCmbAge},
    {"own_agent_for_restricted_login",
     [](HeaderEntry&, OrderWindowState&, common::LoginState& l) {
         l.UtenteLimitato = true;
         l.CodAgenteUtente = "A1";
     },
     "", HeaderFocus::None},
    {"client", [](HeaderEntry& e, OrderWindowState&, common::LoginState&) { e.cliente.clear(); },
     "Occorre specificare il cliente.", HeaderFocus::DbCmbCli},
    {"list", [](HeaderEntry& e, OrderWindowState&, common::LoginState&) { e.listino.clear(); },
     "Occorre specificare il listino.", HeaderFocus::DbCmbList},
    {"currency", [](HeaderEntry& e, OrderWindowState&, common::LoginState&) { e.valuta.clear(); },
     "Occorre specificare la valuta.", HeaderFocus::DbCmbVal},
    {"number_taken", [](HeaderEntry& e, OrderWindowState&, common::LoginState&) { e.TxtNum = "0041"; },
     "Riferimento al documento già esistente.", HeaderFocus::TxtNum},
    {"number_with_blanks_is_another_number",
     [](HeaderEntry& e, OrderWindowState&, common::LoginState&) { e.TxtNum = " 0041"; },
     "", HeaderFocus::None},
    {"taken_in_another_year",
     [](HeaderEntry& e, OrderWindowState&, common::LoginState&) {
         // The stored 0041 is dated 9 January 2025. A date of 31 December 2024 falls in the year
         // before, where the number is still free.
         e.TxtNum = "0041";
         e.TxtData = QDate(2024, 12, 31);
     },
     "", HeaderFocus::None},
    {"an_offer_numbered_like_an_order",
     [](HeaderEntry& e, OrderWindowState& s, common::LoginState&) {
         // The stored 0041 is an order, and numbers are compared within one kind of document, so
         // an offer may use it too.
         e.TxtNum = "0041";
         s.TipoDocumento = "Offerta";
     },
     "", HeaderFocus::None},
    {"own_number_of_the_document_itself",
     [](HeaderEntry& e, OrderWindowState& s, common::LoginState&) {
         // The stored row has ID_KEY 41. With the same IdDocumento the match found is the document
         // itself and does not count as taken.
         e.TxtNum = "0041";
         s.IdDocumento = 41;
     },
     "", HeaderFocus::None},
    {"ending_modifica_checks_the_number_too",
     [](HeaderEntry& e, OrderWindowState& s, common::LoginState&) {
         // Document 50 is not the stored 41, so the number clashes. InserimentoTestata is off but
         // ModificaTestata is still on, which shows that the number check does not depend on
         // inserting.
         e.TxtNum = "0041";
         s.IdDocumento = 50;
         s.InserimentoTestata = false;
     },
     "Riferimento al documento già esistente.", HeaderFocus::TxtNum},
    {"closed_header_skips_the_number",
     [](HeaderEntry& e, OrderWindowState& s, common::LoginState&) {
         // InserimentoTestata stays on here, so it is ModificaTestata that decides whether the
         // number is looked up.
         e.TxtNum = "0041";
         s.ModificaTestata = false;
     },
     "", HeaderFocus::None},
};

class ValidaTestataTest : public OrderArchiveTest, public ::testing::WithParamInterface<CheckCase> {};
TEST_P(ValidaTestataTest, ChecksInOrder)
{
    // The stored order is present in all the cases, so those that pass also prove that it does not
    // get in their way.
    insert("VENDITE", {{"ID_KEY", 41}, {"NUMORD", "0041"}, {"TIPODEP", "Ordine"}, {"DITTA", "F1"},
                       {"DATA", QDate(2025, 1, 9)}});
    HeaderEntry e = fullEntry();
    OrderWindowState s;
    s.TipoDocumento = "Ordine";
    s.InserimentoTestata = true;
    s.ModificaTestata = true;
    common::LoginState login;
    // Runs after the defaults are set, so a case can override the entry, the window state and the
    // login alike.
    GetParam().spoil(e, s, login);
    const Verdict v = ValidaTestata(m_db, s, login, e);
    // An empty expected message stands for a pass, so ok is derived from it and not repeated in
    // the table.
    EXPECT_EQ(v.ok, QString(GetParam().message).isEmpty());
    EXPECT_EQ(v.message, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(v.focus, GetParam().focus);
}
// The case id becomes the test's name, so ids must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Orders, ValidaTestataTest, ::testing::ValuesIn(kChecks),
                         [](const auto& i) { return std::string(i.param.id); });

TEST(ValidaTestataText, TheBoxNamesTheFailedCheck)
{
    // A carriage return, with no line feed, separates the heading from the reason.
    EXPECT_EQ(verdictText({false, "Data non valida.", HeaderFocus::TxtData}),
              "Attenzione !!! Dati non validi:\rData non valida.");
}

TEST(HeaderSelectors, EntriesAndCodes)
{
    // Entries are positions in the box and codes are what the header stores. An unknown code such
    // as X falls back to entry 0, while entry -1, no selection, gives a Null code.
    EXPECT_EQ(calcEntry(QString("X")), 0);
    EXPECT_EQ(calcEntry(QString("P")), 5);
    EXPECT_EQ(calcCode(1).toString(), "CS");
    EXPECT_TRUE(calcCode(-1).isNull());
    EXPECT_EQ(condEcEntry(QString("D")), 2);
    EXPECT_EQ(condEcCode(0).toString(), "");
}

class ConditionsTest : public OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        m_state.CodCliente = "C1";
        m_state.CodDitta = "F1";
    }
    // Loads the lists again on each call, so rows a test inserts between two runs are seen. The
    // entry picks the source of the terms: 1 the client's card, 2 the client-firm terms, 0 none.
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    HeaderEdits run(int entry)
    {
        HeaderLists lists;
        EXPECT_EQ(CaricaElenchiTestata(m_db, {}, "C1", lists), "");
        return AggiornaCondEc(entry, m_state, &lists.clienti, lists.cliDitt, lists.modPag);
    }
    OrderWindowState m_state;
};

// The five discounts of the client's card, in order, and the text they must be joined into.
struct ChainCase {
    const char* id;
    QVariantList sc;
    const char* chain;  // nullptr: the box keeps its text
};
// A zero is a number and stays in the chain, while a Null adds no term: 10, 5, 2.5, 1 and Null
// give "10+5+2,5+1", with a decimal comma. When all five are Null there is no chain at all.
const ChainCase kChains[] = {
    {"zeros_appended", {10, 5, 0, 0, 0}, "10+5+0+0+0"},
    {"four_terms", {10, 5, 2.5, 1, QVariant()}, "10+5+2,5+1"},
    {"none_numeric", {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}, nullptr},
};
class ChainTest : public ConditionsTest, public ::testing::WithParamInterface<ChainCase> {};
TEST_P(ChainTest, ClientCardDiscounts)
{
    const QVariantList& sc = GetParam().sc;
    // The values of sc are bound to SC1 to SC5 in order. C/C needs its brackets, since the slash
    // would otherwise read as a division.
    m_db.execute("UPDATE CLIENTI SET SC1=?, SC2=?, SC3=?, SC4=?, SC5=?, BANCA='Banca', [C/C]='77'",
                 db::ExecuteMode::FailOnError, sc);
    const HeaderEdits e = run(1);
    if (GetParam().chain)
        EXPECT_EQ(e.fields.value("SCONTOTESTO"), QString(GetParam().chain));
    else
        EXPECT_FALSE(e.fields.contains("SCONTOTESTO"));
    EXPECT_EQ(e.fields.value("BANCA"), "Banca");
    EXPECT_EQ(e.fields.value("CC"), "77");
    // The default "x" tells a field that was set to blank from one that was not touched; SPEDIZ is
    // blanked, while SPEDIZ2 on the next line is left out of the edits.
    EXPECT_EQ(e.fields.value("SPEDIZ", "x"), "");
    EXPECT_FALSE(e.fields.contains("SPEDIZ2"));
    EXPECT_EQ(e.MODPAG, QString());
    EXPECT_EQ(e.btNoteRelCliDit, false);
}
INSTANTIATE_TEST_SUITE_P(Orders, ChainTest, ::testing::ValuesIn(kChains),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(ConditionsTest, ClientFirmTermsOrTheirAbsence)
{
    // No CLIDITT row exists yet, so the discount becomes "0" and the bank is blanked. The notes
    // button gets no value at all, unlike the client's card, which sets it to false.
    HeaderEdits none = run(2);
    EXPECT_EQ(none.fields.value("SCONTOTESTO"), "0");
    EXPECT_EQ(none.fields.value("BANCA", "x"), "");
    EXPECT_FALSE(none.fields.contains("SPEDIZ2"));
    EXPECT_EQ(none.TxtCodCliDit, QString());
    EXPECT_FALSE(none.btNoteRelCliDit.has_value());

    insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"SCONTOTESTO", "5+2"},
                       {"BANCADEST", "B"}, {"SPEDIZ2", "porto"}, {"PAGAM", "RB"}});
    // The stored names differ from the header's: BANCADEST arrives as BANCA and PAGAM as MODPAG.
    // The row has no notes, so NoteCliDit is blank, yet the button is on because the terms exist.
    HeaderEdits terms = run(2);
    EXPECT_EQ(terms.fields.value("SCONTOTESTO"), "5+2");
    EXPECT_EQ(terms.fields.value("BANCA"), "B");
    EXPECT_EQ(terms.fields.value("SPEDIZ2"), "porto");
    EXPECT_EQ(terms.MODPAG, "RB");
    EXPECT_EQ(terms.NoteCliDit, "");
    EXPECT_EQ(terms.btNoteRelCliDit, true);

    // With several firms there is no single firm whose terms could apply, so entry 2 changes
    // nothing even though the C1 and F1 row is still there.
    m_state.DocMultiDitta = true;
    EXPECT_TRUE(run(2).fields.isEmpty());
    EXPECT_TRUE(run(0).fields.isEmpty());
}

TEST_F(ConditionsTest, FinancialDiscountFollowsThePaymentShown)
{
    HeaderLists lists;
    ASSERT_EQ(CaricaElenchiTestata(m_db, {}, "C1", lists), "");
    // The payment is looked up by the description shown in the box. A blank description or a false
    // first argument gives no value, which is not the same as a discount of 0.
    EXPECT_EQ(AggiornaScFin(true, &lists.modPag, "Ricevuta bancaria"), QString("2"));
    EXPECT_FALSE(AggiornaScFin(true, &lists.modPag, "").has_value());
    EXPECT_FALSE(AggiornaScFin(false, &lists.modPag, "Ricevuta bancaria").has_value());
}

// The commission source chosen and the two percentages expected, as text. A null agency means that
// no result comes back, whereas "0" means that the percentage is set to zero.
struct ProvvCase {
    const char* id;
    int entry;
    bool multi;
    const char* agency;  // nullptr: unchanged
    const char* agent;
};
const ProvvCase kProvv[] = {
    {"standard", 0, false, "0", "0"},
    {"classes", 1, false, "0", "0"},
    {"client_firm", 2, false, "3", "1,5"},
    {"client_firm_several_firms_unchanged", 2, true, nullptr, nullptr},
    {"client", 3, false, "4", "0"},  // an empty PROVSUB reads 0
    {"firm", 4, false, "6", "2"},
    {"weight", 5, false, "0", "0"},
};
class ProvvTest : public ConditionsTest, public ::testing::WithParamInterface<ProvvCase> {};
TEST_P(ProvvTest, PercentagesFromTheModesSource)
{
    // Terms, client and firm get different figures (3 and 1.5, 4, 6 and 2), so the result shows
    // which source was read.
    insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"PROVAGE", 3}, {"PROVSUB", 1.5}});
    m_db.execute("UPDATE CLIENTI SET PROVAGE=4");
    m_db.execute("UPDATE FORNIT SET PROVAGE=6, PROVSUB=2");
    m_state.DocMultiDitta = GetParam().multi;
    HeaderLists lists;
    // Loaded after the updates above, so that the lists carry the new percentages.
    ASSERT_EQ(CaricaElenchiTestata(m_db, {}, "C1", lists), "");
    const auto c = AggiornaProvv(GetParam().entry, m_state, &lists.clienti, &lists.ditte,
                                 lists.cliDitt);
    if (!GetParam().agency) {
        EXPECT_FALSE(c.has_value());
        // There is no value to look into from here on, so the case ends.
        return;
    }
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->PROVPERC, QString(GetParam().agency));
    EXPECT_EQ(c->PROVSUBP, QString(GetParam().agent));
}
INSTANTIATE_TEST_SUITE_P(Orders, ProvvTest, ::testing::ValuesIn(kProvv),
                         [](const auto& i) { return std::string(i.param.id); });

TEST(AgentMaskingTest, RestrictedAgentSeesOnlyItsOwnFigures)
{
    // A login that is not restricted sees everything, whatever the document's agent.
    const AgentMasking free = MascheraProvvigioniAgente({false, ""}, "A1");
    EXPECT_TRUE(free.agencyCaptionVisible);
    EXPECT_FALSE(free.TxtProvv[5].hidden);
    EXPECT_FALSE(free.columns.maskA);

    // The document belongs to the restricted agent: boxes 1, 4 and 5 disappear, while 2, 3 and 6
    // stay readable but locked.
    const AgentMasking own = MascheraProvvigioniAgente({true, "A1"}, "A1");
    EXPECT_FALSE(own.agencyCaptionVisible);
    for (int i : {1, 4, 5}) EXPECT_TRUE(own.TxtProvv[i].hidden) << i;
    for (int i : {2, 3, 6}) {
        EXPECT_FALSE(own.TxtProvv[i].hidden) << i;
        EXPECT_TRUE(own.TxtProvv[i].locked) << i;
    }
    EXPECT_TRUE(own.TxtPAgz.hidden);
    EXPECT_FALSE(own.TxtPAge.hidden);
    EXPECT_TRUE(own.columns.maskA);
    EXPECT_FALSE(own.columns.maskB);

    // On another agent's document the restricted login also loses box 6 and TxtPAge, which it
    // could read on its own, and maskB goes on as well.
    const AgentMasking other = MascheraProvvigioniAgente({true, "A1"}, "A2");
    EXPECT_TRUE(other.TxtProvv[6].hidden);
    EXPECT_TRUE(other.TxtPAge.hidden);
    EXPECT_TRUE(other.columns.maskB);
    EXPECT_FALSE(other.TxtProvv[0].hidden);  // the client bonus is nobody's commission
}

}  // namespace
}  // namespace ordivo::documents
