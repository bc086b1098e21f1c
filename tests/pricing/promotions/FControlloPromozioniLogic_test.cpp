// The check without its window: the client, the promotions that hold on the order's date, the
// rows each reaches with their conditions and icons, and the scan that brings the window up.
#include "pricing/promotions/FControlloPromozioniLogic.h"

#include "PromoTestArchive.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::pricing {
namespace {

using test::PromoArchiveTest;

// Works on candidates as a plain list of codes, so a case compares the whole result, its order
// included, and an extra promotion fails it as surely as a missing one.
class CandidatiTest : public PromoArchiveTest {
protected:
    // Reads the client first, because the candidate search takes the client record. A failed
    // lookup comes back as the single entry "no client", which cannot be mistaken for the empty
    // list that means no promotion held.
    QStringList codici(const QDate& data, qint16 dest = 0)
    {
        const std::optional<ClientePromo> c = LeggiCliente(m_db, "C1", dest);
        if (!c) return {"no client"};
        QStringList out;
        for (const Candidato& p : CandidatiPromozioni(m_db, *c, data)) out << p.codice;
        return out;
    }
};

TEST_F(CandidatiTest, TheClientRecordNamesItsDestination)
{
    // Destination 0 stands for the client's own address and is described as "Predefinita";
    // destination 1 has a record of its own.
    const std::optional<ClientePromo> own = LeggiCliente(m_db, "C1", 0);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->ragSoc, "Cliente Uno");
    EXPECT_EQ(own->descrDest, "Predefinita");
    const std::optional<ClientePromo> d = LeggiCliente(m_db, "C1", 1);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->descrDest, "Magazzino-Monza");
    EXPECT_EQ(d->zona, "Nord");
    // An unknown destination fails the whole lookup, just as an unknown client does: it does not
    // fall back to the client's own address.
    EXPECT_FALSE(LeggiCliente(m_db, "C1", 2));
    EXPECT_FALSE(LeggiCliente(m_db, "C9", 0));
}

// One order date and whether P1 holds on it. The id becomes the suffix of the test name, so it
// must be unique and made of letters, digits and underscores.
struct DateCase {
    const char* id;
    QDate data;
    bool holds;
};

class SellInTest : public CandidatiTest, public ::testing::WithParamInterface<DateCase> {};

// Sell In from the 10th to the 20th of March with 5 days of tolerance before it.
const DateCase kDates[] = {
    {"tolerance_first_day", {2025, 3, 5}, true},
    {"before_tolerance", {2025, 3, 4}, false},
    {"last_sell_in_day", {2025, 3, 20}, true},
    {"after_sell_in", {2025, 3, 21}, false},
};

TEST_P(SellInTest, ThePeriodLessTheToleranceHoldsTheDate)
{
    // The tolerance moves the start only. 10 March less 5 days gives 5 March, which holds while 4
    // March does not; the end stays at 20 March, so the 21st is already out.
    promo("P1", {{"SI_DATA_INI", QDate(2025, 3, 10)}, {"SI_DATA_FINE", QDate(2025, 3, 20)},
                 {"GG_TOLLERANZA", 5}});
    EXPECT_EQ(codici(GetParam().data), GetParam().holds ? QStringList{"P1"} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Date, SellInTest, ::testing::ValuesIn(kDates),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(CandidatiTest, AnEmptyToleranceCountsZero)
{
    // The empty QVariant stores Null rather than 0. Date arithmetic on a Null gives Null in SQL
    // and the comparison would then drop the promotion on every date, so the Null has to be read
    // as zero: the 10th holds, the 9th does not.
    promo("P1", {{"SI_DATA_INI", QDate(2025, 3, 10)}, {"GG_TOLLERANZA", QVariant()}});
    EXPECT_EQ(codici({2025, 3, 10}), QStringList{"P1"});
    EXPECT_EQ(codici({2025, 3, 9}), QStringList{});
}

// One client rule against client C1. The two codes belong to the rule, while dest is the
// destination on the order.
struct RuleCase {
    const char* id;
    const char* kind;
    const char* cod1;
    const char* cod2;
    qint16 dest;
    bool holds;
};

class ClientRuleTest : public CandidatiTest, public ::testing::WithParamInterface<RuleCase> {};

// COD1 is read according to the kind: a client code for "-", a zone for "Z", a sign for "I", a
// category for "C". Kind "D" needs both the client and the destination number, and the number must
// match as written: "01" does not meet destination 1. The last case carries quotes that would make
// the condition true for any client if they became part of the SQL text, so the expected false
// shows that the code is compared as a value.
const RuleCase kRules[] = {
    {"all", "*", "", "", 0, true},
    {"client", "-", "C1", "", 0, true},
    {"other_client", "-", "C2", "", 0, false},
    {"zone", "Z", "Nord", "", 0, true},
    {"other_zone", "Z", "Sud", "", 0, false},
    {"sign", "I", "Sole", "", 0, true},
    {"category", "C", "Bar", "", 0, true},
    {"destination", "D", "C1", "1", 1, true},
    {"destination_padded", "D", "C1", "01", 1, false},
    {"destination_other", "D", "C1", "1", 0, false},
    {"quote_in_code", "-", "C1' OR '1'='1", "", 0, false},
};

TEST_P(ClientRuleTest, OneMatchingRuleIsEnough)
{
    const RuleCase& c = GetParam();
    // The false leaves out the "*" client rule that promo otherwise adds. With that rule in place
    // P1 would reach C1 in each case and the false ones could not be told apart.
    promo("P1", {}, false);
    clientRule("P1", c.kind, c.cod1, c.cod2);
    EXPECT_EQ(codici({2025, 3, 10}, c.dest), c.holds ? QStringList{"P1"} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Regole, ClientRuleTest, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(CandidatiTest, TwoMatchingRulesGiveOneCandidateWithItsPeriodTexts)
{
    // The period not given here is March 2025, as the text checked below shows. SO_DATA_INI is set
    // without its end, to see what half a period gives.
    promo("P1", {{"SI_DATA_INI_EXTRA", QDate(2025, 3, 5)},
                 {"SI_DATA_FINE_EXTRA", QDate(2025, 3, 9)}, {"SO_DATA_INI", QDate(2025, 4, 1)}});
    // This comes on top of the "*" rule from promo, so two rules match C1. The promotion must
    // still come out once, not once per matching rule.
    clientRule("P1", "-", "C1");
    const std::optional<ClientePromo> c = LeggiCliente(m_db, "C1", 0);
    const std::vector<Candidato> p = CandidatiPromozioni(m_db, *c, {2025, 3, 10});
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].descrSi, "01-mar-2025 31-mar-2025");
    EXPECT_EQ(p[0].descrSiExtra, "05-mar-2025 09-mar-2025");
    EXPECT_EQ(p[0].descrSo, "");  // no end: no text
    EXPECT_EQ(p[0].dinamica, "DN");
}

// Takes the same path as the check itself, from client to candidates to the articles of one
// candidate, so a rule is tested together with the filters that precede it.
class ProposteTest : public PromoArchiveTest {
protected:
    // The date is used twice: it selects the candidates, and it is handed on to the loading of the
    // articles, which decides from it whether the extra period applies.
    Proposte proposte(const QString& code = "P1", const QDate& data = {2025, 3, 10})
    {
        const std::optional<ClientePromo> c = LeggiCliente(m_db, "C1", 0);
        std::vector<Candidato> candidati = CandidatiPromozioni(m_db, *c, data);
        for (const Candidato& p : candidati)
            if (p.codice == code) return CaricaArticoliPromozione(m_db, scratchFile(), 7, p, data);
        // ADD_FAILURE marks the test as failed but does not leave the function, so an empty result
        // follows. Callers check the number of entries before they index them.
        ADD_FAILURE() << "no candidate " << code.toStdString();
        return {};
    }
};

TEST_F(ProposteTest, TheArticleRuleBeatsTheFirmsAndAConditionalRuleAddsAnEntry)
{
    promo("P1");
    // Three rules reach the one row. The article's 10% replaces the firm's 5%, since the narrower
    // rule wins. The 3% with a minimum of 48 depends on the quantity, so it does not compete with
    // them and becomes a second entry for the same row.
    productRule("P1", "D", "F1", "", {{"SC1", 5}});
    productRule("P1", "-", "F1", "A", {{"SC1", 10}});
    productRule("P1", "D", "F1", "", {{"SC_MERCE_PERC", 3}, {"SC_MERCE_PERC_MIN", 48}});
    row(1, "A");
    const Proposte p = proposte();
    ASSERT_EQ(p.voci.size(), 2u);
    EXPECT_EQ(p.voci[0].condizioni, "Sconto 10,00% ");
    // The key is made of firm, article and row number.
    EXPECT_EQ(p.voci[0].chiave, "F1-A-1");
    EXPECT_TRUE(p.voci[0].spuntata);
    EXPECT_EQ(p.voci[0].icona, "OK");
    EXPECT_EQ(p.voci[1].condizioni, "Sconto del 3 % per almeno 48 acquistati");
    // The conditional entry has the rule's record id appended. Without it both entries of row 1
    // would share the key "F1-A-1".
    EXPECT_EQ(p.voci[1].chiave, "F1-A-1-" + QString::number(p.voci[1].regola.idRec));
}

TEST_F(ProposteTest, AnAllZeroArticleRuleExcludesItsRowFromTheBroaderRule)
{
    promo("P1");
    productRule("P1", "*", "", "", {{"SC1", 10}});
    // The empty map gives a rule without any value. It still beats the "*" rule for article A
    // because it is narrower, so A ends up with no conditions at all instead of the 10%. B has no
    // rule of its own and keeps the general one.
    productRule("P1", "-", "F1", "A", {});
    row(1, "A");
    row(2, "B");
    const Proposte p = proposte();
    ASSERT_EQ(p.voci.size(), 2u);
    EXPECT_EQ(p.voci[0].codice, "A");
    EXPECT_EQ(p.voci[0].condizioni, "Nessuna");
    EXPECT_FALSE(p.voci[0].spuntata);
    EXPECT_EQ(p.voci[0].icona, "NO");
    EXPECT_EQ(TagIcona(p.voci[0].icona), "Articolo escluso dalla promozione");
    EXPECT_EQ(p.voci[1].codice, "B");
    EXPECT_TRUE(p.voci[1].spuntata);
}

TEST_F(ProposteTest, OnlyRowsWithoutAPromotionTakePart)
{
    promo("P1");
    productRule("P1", "*", "", "", {{"SC1", 10}});
    // States 1 and 128 both keep a row out, whereas a Null state counts as free, like the state
    // row gives by default.
    row(1, "A", {{"PROMO_FLAG_STATO", 1}});
    row(2, "B", {{"PROMO_FLAG_STATO", 128}});
    row(3, "C", {{"PROMO_FLAG_STATO", QVariant()}});
    row(4, "D");
    QStringList listed;
    for (const VoceProposta& v : proposte().voci) listed << v.codice;
    EXPECT_EQ(listed, (QStringList{"C", "D"}));
}

// With window false the promotion is stored without delivery dates, and datCons may then be empty
// without any effect.
struct ConsegnaCase {
    const char* id;
    QVariant datCons;
    bool window;
    const char* icon;
};

class ConsegnaTest : public ProposteTest, public ::testing::WithParamInterface<ConsegnaCase> {};

// The window runs from 1 to 30 April, ends included: 30 April passes, 31 March and 1 May do not. A
// row without a date gets an icon of its own, but only where there is a window to test it against.
const ConsegnaCase kConsegna[] = {
    {"inside", QDate(2025, 4, 30), true, "OK"},
    {"no_date", QVariant(), true, "NO_DTCONS"},
    {"one_day_late", QDate(2025, 5, 1), true, "NO_CONSEGNA"},
    {"one_day_early", QDate(2025, 3, 31), true, "NO_CONSEGNA"},
    {"no_window_no_test", QVariant(), false, "OK"},
};

TEST_P(ConsegnaTest, TheDeliveryWindowUnticksRowsOutsideIt)
{
    const ConsegnaCase& c = GetParam();
    QVariantMap extra;
    if (c.window)
        extra = {{"CONSEGNA_DATA_INI", QDate(2025, 4, 1)},
                 {"CONSEGNA_DATA_FINE", QDate(2025, 4, 30)}};
    promo("P1", extra);
    productRule("P1", "*", "", "", {{"SC1", 10}});
    row(1, "A", {{"DATCONS", c.datCons}});
    const Proposte p = proposte();
    ASSERT_EQ(p.voci.size(), 1u);
    EXPECT_EQ(p.voci[0].icona, c.icon);
    // The tick follows the icon, so a row marked with either warning starts unticked.
    // QLatin1String makes this a comparison of text; two bare char pointers would compare
    // addresses.
    EXPECT_EQ(p.voci[0].spuntata, QLatin1String(c.icon) == "OK");
}

INSTANTIATE_TEST_SUITE_P(Consegna, ConsegnaTest, ::testing::ValuesIn(kConsegna),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ProposteTest, TheLastExtraDayTakesTheExtraDiscounts)
{
    // The extra period lies inside the Sell In and its last day belongs to it. On the 10th the row
    // takes SC1_EXTRA, 15%; on the 11th the promotion still holds, but the row is back to SC1,
    // 10%.
    promo("P1", {{"SI_DATA_INI_EXTRA", QDate(2025, 3, 5)},
                 {"SI_DATA_FINE_EXTRA", QDate(2025, 3, 10)}});
    productRule("P1", "*", "", "", {{"SC1", 10}, {"SC1_EXTRA", 15}});
    row(1, "A");
    const Proposte in = proposte("P1", {2025, 3, 10});
    EXPECT_TRUE(in.inSellInExtra);
    ASSERT_EQ(in.voci.size(), 1u);
    EXPECT_EQ(in.voci[0].condizioni, "Sconto 15,00% ");
    const Proposte out = proposte("P1", {2025, 3, 11});
    EXPECT_FALSE(out.inSellInExtra);
    EXPECT_EQ(out.voci[0].condizioni, "Sconto 10,00% ");
}

// The values of one rule by column name. A column left out is Null, which is not the same as a
// column given as 0.
struct TextCase {
    const char* id;
    QVariantMap values;
    const char* text;
    bool conditional;
};

// The two net prices show what the difference between 0 and Null does. With the minimums at 0 the
// text says "per almeno 0 pezzi" and the rule counts as conditional; with the minimums at Null the
// price stands alone and the rule is unconditional. Free goods need both numbers, so
// SC_MERCE_OMAGGI without its base gives no text.
const TextCase kTexts[] = {
    {"discounts_and_goods",
     {{"SC1", 10}, {"SC2", 5}, {"SC_MERCE_BASE", 10}, {"SC_MERCE_OMAGGI", 1}},
     "Sconto 10,00% 5,00%  - Sc.M.: 1 omaggi ogni 10 acquistati", false},
    {"net_price", {{"P_NETTO", 1234.5}, {"P_NETTO_QTAMIN", 0}, {"SC_MERCE_PERC_MIN", 0}},
     "P.Netto 1.234,50 per almeno 0 pezzi", true},
    {"net_price_of_an_old_rule", {{"P_NETTO", 2.5}}, "P.Netto 2,50", false},
    {"value_discount", {{"SC_MERCE_VAL", 1.5}, {"SC_MERCE_VAL_MIN", 24}},
     "Sconto in valuta di 1,5 per almeno 24 acquistati", true},
    {"goods_needs_both", {{"SC_MERCE_OMAGGI", 1}}, "", false},
};

class TestoCondizioniTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TestoCondizioniTest, WordsTheRule)
{
    const TextCase& c = GetParam();
    // The columns a case does not name stay Null in the rule, so what is not meant to be worded
    // must not show up in the text.
    RegolaProdotto r;
    auto get = [&](const char* f) { return c.values.value(f); };  // missing: Null, as old rules
    r.sc[0] = get("SC1");
    r.sc[1] = get("SC2");
    r.mercBase = get("SC_MERCE_BASE");
    r.mercOmaggi = get("SC_MERCE_OMAGGI");
    r.mercPercMin = get("SC_MERCE_PERC_MIN");
    r.mercVal = get("SC_MERCE_VAL");
    r.mercValMin = get("SC_MERCE_VAL_MIN");
    r.pNetto = get("P_NETTO");
    r.pNettoQtaMin = get("P_NETTO_QTAMIN");
    EXPECT_EQ(TestoCondizioni(r, false), QString::fromUtf8(c.text));
    // The same rule has to agree in both functions: the "per almeno" wording and the conditional
    // flag go together in these cases.
    EXPECT_EQ(RegolaCondizionata(r), c.conditional);
}

INSTANTIATE_TEST_SUITE_P(Testi, TestoCondizioniTest, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.id); });

class ScansioneTest : public PromoArchiveTest {
protected:
    // Runs the scan; each show is recorded (row that started it, current candidate).
    bool scan(const std::function<void(const VerificaRiga&, db::Recordset&)>& act = {})
    {
        // The callback gets this same recordset, not a second one, so a test can write rows and
        // move the cursor under the running scan.
        db::Recordset righe = rows();
        return ScansionePromozioni(m_db, scratchFile(), "C1", 0, righe, [&](const VerificaRiga& v) {
            QStringList listed;
            for (const VoceProposta& p : v.proposte.voci) listed << p.codice;
            // The show is recorded before act runs, so whatever act writes does not alter its own
            // entry. corrente is an index into candidati and tells which candidate the window
            // would open on.
            m_shows << v.candidati[size_t(v.corrente)].codice + ":" + listed.join(",");
            if (act) act(v, righe);
        });
    }
    QStringList m_shows;
};

TEST_F(ScansioneTest, OnlyARowAtStateZeroStartsACheck)
{
    // States 1, 128, 3 and Null do not start a check, so nothing comes up until row 5 is added.
    // Row 4 with its Null state is then listed beside it: a Null row takes part in a check but
    // does not start one.
    promo("P1");
    productRule("P1", "*", "", "", {{"SC1", 10}});
    row(1, "A", {{"PROMO_FLAG_STATO", 1}});
    row(2, "B", {{"PROMO_FLAG_STATO", 128}});
    row(3, "C", {{"PROMO_FLAG_STATO", 3}});
    row(4, "D", {{"PROMO_FLAG_STATO", QVariant()}});
    EXPECT_FALSE(scan());
    EXPECT_TRUE(m_shows.isEmpty());
    row(5, "E");
    EXPECT_TRUE(scan());
    EXPECT_EQ(m_shows, QStringList{"P1:D,E"});
}

TEST_F(ScansioneTest, AnEmptyFirstCandidateOpensOnTheSecond)
{
    promo("P1");
    // P1 is a candidate for the client, but its one rule names article Z and the order has only A.
    // The scan moves on to the first candidate that has entries and shows once, not once per
    // candidate.
    productRule("P1", "-", "F1", "Z", {{"SC1", 10}});
    promo("P2");
    productRule("P2", "*", "", "", {{"SC1", 5}});
    row(1, "A");
    EXPECT_TRUE(scan());
    EXPECT_EQ(m_shows, QStringList{"P2:A"});
}

TEST_F(ScansioneTest, ClosingOnThreeFreeRowsShowsThreeTimes)
{
    promo("P1");
    productRule("P1", "*", "", "", {{"SC1", 10}});
    // Nothing is written during a show, so the three rows stay at state 0 and each starts a check
    // of its own as the scan reaches it.
    row(1, "A");
    row(2, "B");
    row(3, "C");
    EXPECT_TRUE(scan());
    EXPECT_EQ(m_shows.size(), 3);
}

TEST_F(ScansioneTest, RowsWrittenDuringAShowAreSkippedAndTheScanGoesOn)
{
    promo("P1");
    productRule("P1", "-", "F1", "A", {{"SC1", 10}});
    row(1, "A");
    row(2, "B");
    row(3, "A");
    // Row 1 starts the show and both A rows are written in it. Row 2 is still free, but P1 reaches
    // only article A and no free A is left, so nothing comes up for it. Row 3 is no longer at
    // state 0.
    EXPECT_TRUE(scan([](const VerificaRiga&, db::Recordset& righe) {
        // what an apply does: the rows written through the scan's own cursor
        for (righe.moveFirst(); !righe.eof(); righe.moveNext()) {
            if (righe.value("CODPRO").toString() != "A") continue;
            righe.edit();
            righe.setValue("PROMO_FLAG_STATO", 1);
            righe.update();
        }
        righe.moveLast();  // the scan must come back to the row it stood on
    }));
    EXPECT_EQ(m_shows, QStringList{"P1:A,A"});
}

TEST_F(ScansioneTest, NothingToOfferAnswersFalse)
{
    // Four ways to get false: no promotion, a promotion whose rules reach no row, an order without
    // rows, and a client that is not in the archive. None of them may call the callback.
    row(1, "A");
    EXPECT_FALSE(scan());  // no promotion
    promo("P1");
    productRule("P1", "-", "F1", "Z", {{"SC1", 10}});
    EXPECT_FALSE(scan());  // no row reached
    db::Recordset none = m_scratch.openRecordset("SELECT * FROM DETT_ORD WHERE ID_KEY=99");
    const auto nessuna = [](const VerificaRiga&) {};
    EXPECT_FALSE(ScansionePromozioni(m_db, scratchFile(), "C1", 0, none, nessuna));
    db::Recordset righe = rows();
    EXPECT_FALSE(ScansionePromozioni(m_db, scratchFile(), "C9", 0, righe, nessuna));
    EXPECT_TRUE(m_shows.isEmpty());
}

}  // namespace
}  // namespace ordivo::pricing
