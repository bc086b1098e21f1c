// The manager's rules: their lists, the option boxes, provisional and rewritten rules, the bulk
// rules, and the analysis that expands promotions into CONFIG.
#include "pricing/promotions/FNewPromoLogicRegole.h"
#include "pricing/promotions/FNewPromoLogicStampa.h"
#include "pricing/promotions/FStatPromoLogic.h"

#include "PromoTestArchive.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <map>

namespace ordivo::pricing {
namespace {

// Checks the rules through the tables they leave behind, with small helpers for the lists, the
// counts and the articles.
class RegoleTest : public test::PromoArchiveTest {
protected:
    // Runs the query with its bound values and sorts the descriptions, so the expected lists do
    // not depend on the order in which the rows are read.
    QStringList lista(const QueryPromo& q)
    {
        QStringList out;
        for (db::Recordset rs = m_db.openRecordset(q.sql, db::RecordsetType::Snapshot,
                                                   q.parametri);
             !rs.eof(); rs.moveNext())
            out << rs.value("TAG_DESCR").toString();
        out.sort();
        return out;
    }
    // Reads the first field without testing for the end of the recordset. That suits COUNT(*),
    // which returns a row even when nothing matches.
    int count(const QString& sql, const QVariantList& p = {})
    {
        return m_db.openRecordset(sql, db::RecordsetType::Snapshot, p).value(0).toInt();
    }
    void prodotto(const QString& ditta, const QString& codice, const QVariantMap& extra = {})
    {
        // The defaults come first, so a key given in extra replaces them.
        QVariantMap p{{"CODICE", codice}, {"FORNITORE", ditta}, {"DESCR", "Art " + codice}};
        for (auto it = extra.begin(); it != extra.end(); ++it) p[it.key()] = it.value();
        insert(m_db, "PRODOTTI", p);
    }
};

TEST_F(RegoleTest, ClientRulesOfGoneClientsAndDestinationsAreNotListed)
{
    // Without the "*" rule that promo adds, the "Tutti" in the result can come only from the rule
    // written here. Of the eight rules of P1, four are listed.
    promo("P1", {}, false);
    clientRule("P1", "*");
    clientRule("P1", "Z", "Nord");
    clientRule("P1", "-", "C1");
    clientRule("P1", "-", "C9");        // client deleted
    clientRule("P1", "D", "C1", "1");
    clientRule("P1", "D", "C1", "4");   // destination deleted
    clientRule("P1", "D", "C1", "");    // no destination
    clientRule("P1", "Q", "x");         // no such kind
    promo("P2", {}, false);
    clientRule("P2", "-", "C1");        // another promotion
    EXPECT_EQ(lista(QueryRegoleClienti("P1")),
              (QStringList{"Cliente ---> Cliente Uno",
                           "Destinazione ---> 1 - Magazzino del cliente Cliente Uno", "Tutti",
                           "Zona ---> Nord"}));
}

TEST_F(RegoleTest, ProductRulesOfGoneArticlesAreNotListed)
{
    // Empties both tables first, so that F1 and its article A are the only ones that exist, and F9
    // and Z are certain to be missing.
    m_db.execute("DELETE * FROM FORNIT");
    m_db.execute("DELETE * FROM PRODOTTI");
    insert(m_db, "FORNIT", {{"COD", "F1"}, {"RAGSOC", "Ditta Uno"}});
    prodotto("F1", "A");
    promo("P1");
    productRule("P1", "*", "", "", {});
    productRule("P1", "D", "F1", "", {});
    productRule("P1", "D", "F9", "", {});   // firm gone
    productRule("P1", "-", "F1", "A", {});
    productRule("P1", "-", "F1", "Z", {});  // article gone
    EXPECT_EQ(lista(QueryRegoleProdotti("P1")),
              (QStringList{"Articolo ---> Art A", "Ditta ---> Ditta Uno", "Tutti"}));
}

TEST_F(RegoleTest, OptionBoxesFollowTheStoredPairs)
{
    ValoriRegolaPromo r;
    // The values are addressed by position. Free goods need a base as well as a quantity, so a 2
    // with base 0 leaves the box unticked.
    r.v[7] = 2;  // SC_MERCE_OMAGGI 2, base 0: no free goods
    EXPECT_EQ(OpzioniRegola(r), (std::array<bool, 5>{false, false, false, false, false}));
    r.v[1] = 5;  // SC2 alone ticks the discounts
    // A net price ticks its box without a minimum, unlike the pairs where both numbers are needed.
    r.v[6] = 3;  // a net price without a minimum
    EXPECT_EQ(OpzioniRegola(r), (std::array<bool, 5>{true, true, false, false, false}));
    r.v[12] = 1;
    r.v[13] = 10;
    EXPECT_TRUE(OpzioniRegola(r)[4]);
    EXPECT_EQ(TestoValorePromo(0), "0,00");
    EXPECT_EQ(TestoValorePromo(12.345), "12,35");
    // The remaining texts of the array are empty. Text that is not a number is cleared rather than
    // reported, and a decimal comma is accepted: "1,5" stays as typed and is read as 1.5.
    std::array<QString, 14> t{"5", "abc", "", "1,5"};
    ValidaValori(t);
    EXPECT_EQ(t[1], "");
    EXPECT_EQ(t[3], "1,5");
    EXPECT_DOUBLE_EQ(ValoriDaTesti(t).v[3], 1.5);
}

TEST_F(RegoleTest, AProvisionalRuleIsRewrittenOrDeletedAndKeepsWhatIsNotGiven)
{
    promo("P1", {}, false);
    // The rule is stored at once as "*" and its id is returned; the later calls rewrite that
    // record instead of adding one.
    const qint32 id = AggiungiRegolaCliente(m_db, "P1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_CLIENTI WHERE IDREC=? AND TIPO_REGOLA='*'",
                    {id}), 1);
    ASSERT_TRUE(ScriviRegolaCliente(m_db, id, "D", QString("C1"), QString("1")));
    // nullopt means "leave as it is", not "clear". COD2 therefore keeps the "1" of the destination
    // rule, although a zone rule has no use for it.
    ASSERT_TRUE(ScriviRegolaCliente(m_db, id, "Z", QString("Nord"), std::nullopt));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_CLIENTI WHERE IDREC=? AND COD1='Nord' AND "
                    "COD2='1'", {id}), 1);
    // No record has this id, and the call reports that by false instead of adding a rule.
    EXPECT_FALSE(ScriviRegolaCliente(m_db, id + 100, "*", std::nullopt, std::nullopt));
    const qint32 p1 = AggiungiRegolaProdotto(m_db, "P1", "*", "", "", {});
    ValoriRegolaPromo v;
    v.v[0] = 10;
    // Set to a date on purpose: the copy read back below must still have an empty one.
    v.dataRif = QDate(2025, 1, 1);
    ASSERT_TRUE(ScriviRegolaProdotto(m_db, p1, "D", QString("F1"), std::nullopt, v));
    const ValoriRegolaPromo copia = CopiaValoriRegolaProdotto(m_db, p1);
    EXPECT_DOUBLE_EQ(copia.v[0], 10);
    EXPECT_TRUE(copia.dataRif.isNull());  // the rewrite never touches the rule's date
    // With no rule to copy from, the values start at zero.
    EXPECT_DOUBLE_EQ(CopiaValoriRegolaProdotto(m_db, std::nullopt).v[0], 0);
    EliminaRegole(m_db, "PROMO_CLIENTI", {id, id + 100});  // one gone meanwhile: skipped
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_CLIENTI"), 0);
}

TEST_F(RegoleTest, DeletingAPromotionTakesItsRules)
{
    promo("P1");
    productRule("P1", "*", "", "", {});
    // Each promo adds its own "*" client rule, so there are two before the deletion. One must
    // remain, that of P2; the product rule of P1 goes too.
    promo("P2");
    EliminaPromozione(m_db, "P1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_CLIENTI"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_PRODOTTI"), 0);
    EliminaTutteRegole(m_db, "PROMO_CLIENTI", "P2");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_CLIENTI"), 0);
}

TEST_F(RegoleTest, ImportsAndDestinationRulesAddWithoutLooking)
{
    promo("P1", {}, false);
    // The same client twice gives two equal rules: the import does not look for an existing one.
    ImportaClienti(m_db, "P1", {"C1", "C1"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_CLIENTI WHERE TIPO_REGOLA='-'"), 2);
    // The archive already holds destination 1 for C1, so this makes two.
    insert(m_db, "DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 12}, {"RAG", "Bis"}});
    EXPECT_EQ(ContaDestinazioni(m_db, "C1"), 2);
    EXPECT_EQ(ContaDestinazioni(m_db, "C9"), 0);
    const qint32 id = m_db.openRecordset("SELECT MIN(IDREC) FROM PROMO_CLIENTI").value(0).toInt();
    // Both calls write a rule for each destination, hence two rules with COD2 "12" afterwards.
    // Only the second call is given a rule to remove, so one of the two imported client rules is
    // left.
    RegolePerDestinazione(m_db, "P1", "C1", std::nullopt);  // No: the client rule stays
    RegolePerDestinazione(m_db, "P1", "C1", id);            // Yes: it goes
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_CLIENTI WHERE TIPO_REGOLA='-'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_CLIENTI WHERE TIPO_REGOLA='D' AND COD2='12'"), 2);
}

TEST_F(RegoleTest, RulesForEveryArticleTakeTheBoxesOrTheListPrices)
{
    m_db.execute("DELETE * FROM PRODOTTI");
    prodotto("F1", "A", {{"PREZZO", 7.5}, {"LINEA", "L1"}});
    prodotto("F1", "B", {{"PREZZO", 3}});
    prodotto("F2", "C", {{"PREZZO", 1}});
    promo("P1");
    // The kind chooses the field the code is compared with: 0 takes every article, 1 those of a
    // firm, 2 those of a line.
    EXPECT_EQ(ContaArticoliRegola(m_db, 0, ""), 3);
    EXPECT_EQ(ContaArticoliRegola(m_db, 1, "F1"), 2);
    EXPECT_EQ(ContaArticoliRegola(m_db, 2, "L1"), 1);
    // Zero and "no answer" are different. Kind 3 finds no article and returns a count of 0, while
    // kind 4 returns an empty optional, which is what EXPECT_FALSE tests.
    EXPECT_EQ(ContaArticoliRegola(m_db, 3, "T9"), 0);
    EXPECT_FALSE(ContaArticoliRegola(m_db, 4, "F1"));
    ValoriRegolaPromo v;
    v.v[0] = 10;
    v.v[6] = 2;
    // The last argument chooses where the net price comes from. With false both articles of F1
    // take the 2 from the boxes; with true A takes its list price, 7.5. The discount is in v in
    // both calls.
    CreaRegolePerArticolo(m_db, "P1", 1, "F1", v, false);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_PRODOTTI WHERE TIPO_REGOLA='-' AND SC1=10 AND "
                    "P_NETTO=2"), 2);
    CreaRegolePerArticolo(m_db, "P1", 1, "F1", v, true);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_PRODOTTI WHERE COD2='A' AND P_NETTO=7.5"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_PRODOTTI WHERE COD2='A'"), 2);  // added again
}

TEST_F(RegoleTest, ImportFromTheListCopiesTheCurrentRuleAndTakesThePrice)
{
    promo("P1");
    // An empty selection adds nothing and returns 0 in place of a rule id.
    EXPECT_EQ(ImportaArticoli(m_db, "P1", {}, {}), 0);
    ValoriRegolaPromo base;
    base.v[2] = 4;
    // The price comes from the article, 9.9 or 1.25, and the rest from base, whose position 2 is
    // SC3. The id returned is that of the last rule written, here the one for B.
    const qint32 last = ImportaArticoli(m_db, "P1", {{"F1", "A", 9.9}, {"F1", "B", 1.25}}, base);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_PRODOTTI WHERE IDREC=? AND COD2='B' AND "
                    "P_NETTO=1.25 AND SC3=4", {last}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_PRODOTTI WHERE COD1='F1' AND TIPO_REGOLA='-'"), 2);
}

// Adds what the analysis keeps between two calls: the key of the last periods and the CONFIG rows
// in the scratch archive.
class AnalisiTest : public RegoleTest {
protected:
    // Gives one line per row as promotion, client, destination and article, followed by TESTO4,
    // which is empty in these cases. The ORDER BY fixes the sequence for the comparison.
    QStringList config()
    {
        QStringList out;
        for (db::Recordset rs = m_scratch.openRecordset(
                 "SELECT TESTO3, TESTO1, TESTO2, COD_PRO, TESTO4 FROM CONFIG "
                 "ORDER BY TESTO3, TESTO1, TESTO2, COD_PRO");
             !rs.eof(); rs.moveNext())
            out << QStringList{rs.value(0).toString(), rs.value(1).toString(),
                               rs.value(2).toString(), rs.value(3).toString(),
                               rs.value(4).toString()}.join('|');
        return out;
    }
    // The periods are passed by reference because the analysis may untick one. avanza receives the
    // progress, and its answer decides whether the work goes on.
    bool analizza(PeriodiAnalisi& p, std::function<bool(int)> avanza = [](int) { return true; })
    {
        return PreparaDatiAnalisi(m_db, scratchFile(), p, m_chiave, m_prompter, avanza);
    }
    QString m_chiave;
    ordivo::test::ScriptedPrompter m_prompter;
};

TEST_F(AnalisiTest, ExpandsClientsDestinationsAndProductsAndReusesTheLastAnalysis)
{
    m_db.execute("DELETE * FROM PRODOTTI");
    prodotto("F1", "A");
    prodotto("F1", "B");
    promo("P1", {}, false);
    clientRule("P1", "-", "C1");
    clientRule("P1", "D", "C1", "1");
    productRule("P1", "-", "F1", "A", {});
    PeriodiAnalisi p;
    // The whole of 2024 lies before the March 2025 of P1, so no promotion is found. The message is
    // shown, and the key stays empty so that this attempt is not taken for a finished analysis.
    p[0] = {true, {2024, 1, 1}, {2024, 12, 31}};
    p[2] = {true, {2024, 5, 1}, {2024, 4, 1}};  // reversed: unticked, filters nothing
    m_prompter.expectMsgBox(ui::vbOK, "Non esistono promozioni");
    EXPECT_FALSE(analizza(p));
    EXPECT_FALSE(p[2].selezionato);
    EXPECT_EQ(m_chiave, "");
    p[0] = {true, {2025, 3, 10}, {2025, 3, 12}};  // inside the promotion: they share days
    ASSERT_TRUE(analizza(p));
    // Every one of the first four periods has its place in the key, a "*" when it is not ticked.
    // The reversed period was unticked by the first call and so counts as "*".
    EXPECT_EQ(m_chiave, "10/03/2025-12/03/2025|*|*|*|");
    // C1 appears twice, as destination 0 through the client rule and as destination 1 through the
    // destination rule.
    EXPECT_EQ(config(), (QStringList{"P1|C1|0|A|", "P1|C1|1|A|"}));
    // Emptying CONFIG makes the reuse visible: the key still matches, so the call answers true
    // without filling the table again.
    m_scratch.execute("DELETE * FROM CONFIG");
    EXPECT_TRUE(analizza(p));  // same periods: the rows are not made again
    EXPECT_TRUE(config().isEmpty());
}

// Every reached (client, destination) pair times every reached (product, rule) pair of each
// promotion of the period, counted by hand, and nothing else: a rule written twice, a client
// reached directly and through a destination, a product reached by two rules, one code of two
// firms, rules of gone clients and destinations, and promotions out of the period or without
// products.
TEST_F(AnalisiTest, StagesExactlyThePairsTheRulesReach)
{
    m_db.execute("DELETE * FROM PRODOTTI");
    prodotto("F1", "A", {{"LINEA", "L1"}});
    prodotto("F1", "B", {{"COD_TIPO", "T1"}});
    prodotto("F2", "A", {{"LINEA", "L1"}});
    prodotto("F2", "C");
    insert(m_db, "CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Cliente Due"}, {"ZONA", "Sud"}});
    insert(m_db, "CLIENTI", {{"CODICE", "C3"}, {"RAGSOC", "Cliente Tre"}, {"ZONA", "Nord"}});
    insert(m_db, "CLIENTI", {{"CODICE", "C4"}, {"RAGSOC", "Cliente Quattro"}, {"ZONA", "Est"}});
    // C2 has two destinations but no rule for itself. Just destination 2 is named by a rule, so
    // neither C2|0 nor C2|1 may turn up.
    for (int num : {1, 2})
        insert(m_db, "DESTINAZ", {{"CODCLI", "C2"}, {"NUM", num}, {"RAG", "Deposito"}});
    promo("P1", {}, false);
    clientRule("P1", "Z", "Nord");      // C1 and C3
    clientRule("P1", "D", "C1", "1");   // C1 again, at its destination
    clientRule("P1", "D", "C2", "2");
    clientRule("P1", "D", "C2", "2");   // written twice
    clientRule("P1", "D", "C9", "1");   // client gone
    clientRule("P1", "D", "C2", "7");   // destination gone
    productRule("P1", "L", "L1", "", {});    // F1 A, F2 A
    productRule("P1", "-", "F1", "A", {});   // F1 A again
    productRule("P1", "T", "T1", "", {});    // F1 B
    productRule("P1", "D", "F2", "", {});    // F2 A, F2 C
    promo("P2", {}, false);
    clientRule("P2", "-", "C4");
    productRule("P2", "*", "", "", {});      // all four
    promo("P3", {{"SI_DATA_INI", QDate(2024, 3, 1)}, {"SI_DATA_FINE", QDate(2024, 3, 31)}});
    productRule("P3", "*", "", "", {});      // out of the period
    promo("P4");                             // no product rule
    // The database assigns the rule ids, so they are translated into kind plus first code, such as
    // "LL1" for the line rule on L1, which the expected rows can spell out.
    std::map<qint32, QString> regole;
    for (db::Recordset rs = m_db.openRecordset("SELECT IDREC, TIPO_REGOLA, COD1 FROM "
                                               "PROMO_PRODOTTI");
         !rs.eof(); rs.moveNext())
        regole[rs.value(0).toInt()] = rs.value(1).toString() + rs.value(2).toString();

    PeriodiAnalisi p;
    p[0] = {true, {2025, 3, 1}, {2025, 3, 31}};
    ASSERT_TRUE(analizza(p));
    QStringList righe;
    // ID_LONG holds the product rule a row comes from. It is what tells apart two rows for the
    // same client and article.
    for (db::Recordset rs = m_scratch.openRecordset(
             "SELECT TESTO3, TESTO1, TESTO2, COD_DITTA, COD_PRO, ID_LONG, TESTO4 FROM CONFIG");
         !rs.eof(); rs.moveNext())
        righe << QStringList{rs.value(0).toString(), rs.value(1).toString(),
                             rs.value(2).toString(), rs.value(3).toString() + rs.value(4).toString(),
                             regole[rs.value(5).toInt()], rs.value(6).toString()}
                     .join('|');
    righe.sort();
    QStringList attese;
    // F1 A stands here twice, by its line and by its own rule, and so does F2 A, by its line and
    // by its firm. The analysis keeps one row per rule, not per article.
    const QStringList prodottiP1{"F1A|LL1", "F2A|LL1", "F1A|-F1", "F1B|TT1", "F2A|DF2", "F2C|DF2"};
    // Four destinations times six pairs make the 24 rows of P1. The rule for C2 written twice and
    // the two rules on missing records add nothing.
    for (const char* coppia : {"C1|0", "C3|0", "C1|1", "C2|2"})
        for (const QString& prodotto : prodottiP1)
            attese << QString("P1|%1|%2|").arg(QLatin1String(coppia), prodotto);
    for (const char* prodotto : {"F1A", "F1B", "F2A", "F2C"})
        attese << QString("P2|C4|0|%1|*|").arg(QLatin1String(prodotto));
    attese.sort();
    EXPECT_EQ(righe, attese);  // 24 + 4

    // The print stages the same product pairs of the one promotion.
    PreparaTabelleStampa(m_db, scratchFile(), "P1");
    // Six rows and not 28 or 34: the product pairs of P1 without the clients, and the rows of the
    // analysis are gone from CONFIG.
    EXPECT_EQ(m_scratch.openRecordset("SELECT COUNT(*) FROM CONFIG").value(0).toInt(), 6);
}

// Promotions of the period whose rules reach no client: nothing to print.
TEST_F(AnalisiTest, NoClientReachedIsNoReport)
{
    promo("P1", {}, false);
    clientRule("P1", "-", "C9");
    productRule("P1", "*", "", "", {});
    // No period is ticked, so the dates leave nothing out and the result depends on the rules
    // alone.
    PeriodiAnalisi p;
    EXPECT_FALSE(analizza(p));
    EXPECT_EQ(m_chiave, "");
    promo("P2");  // every client, no product: an empty report
    // The answer depends on whether a client is reached. P2 has one but no product rule, so the
    // call succeeds with CONFIG empty.
    EXPECT_TRUE(analizza(p));
    EXPECT_TRUE(config().isEmpty());
}

TEST_F(AnalisiTest, CancellingEmptiesTheKeySoTheNextPrintAnalysesAgain)
{
    promo("P1");
    productRule("P1", "*", "", "", {});
    PeriodiAnalisi p;
    // The callback answers false from 50% on, which stops the analysis midway. With a key left
    // behind, the next call would take the half-made rows as complete.
    EXPECT_FALSE(analizza(p, [](int pct) { return pct < 50; }));
    EXPECT_EQ(m_chiave, "");
    EXPECT_TRUE(analizza(p));
    // With no period ticked the key is four stars, so it still differs from the empty key that
    // means no analysis was made.
    EXPECT_EQ(m_chiave, "*|*|*|*|");
}

struct OverlapCase {
    const char* id;
    QDate ini, fine;
    bool selected;
};
class OverlapTest : public AnalisiTest, public ::testing::WithParamInterface<OverlapCase> {};
// The promotion runs from 1 to 31 March 2025. One shared day is enough, as the period ending on 1
// March shows; 28 February and 1 April are the nearest days that miss it.
const OverlapCase kOverlaps[] = {
    {"starts_inside", {2025, 3, 20}, {2025, 4, 20}, true},
    {"ends_inside", {2025, 2, 1}, {2025, 3, 1}, true},
    {"around_the_promotion", {2025, 1, 1}, {2025, 12, 31}, true},
    {"inside_the_promotion", {2025, 3, 5}, {2025, 3, 6}, true},  // mended: it shares days
    {"day_after", {2025, 4, 1}, {2025, 4, 30}, false},
    {"day_before", {2025, 1, 1}, {2025, 2, 28}, false},
};
TEST_P(OverlapTest, APeriodSelectsThePromotionsItSharesADayWith)
{
    promo("P1");  // Sell In March 2025
    PeriodiAnalisi p;
    p[0] = {true, GetParam().ini, GetParam().fine};
    // Takes the dates for the placeholders of the condition, in the order in which they appear.
    QVariantList par;
    const QString c = CondizionePeriodi(p, par);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_DEFINIZIONI PR WHERE " + c, par),
              GetParam().selected ? 1 : 0);
    p[0].selezionato = false;
    p[4] = {true, GetParam().ini, GetParam().fine};  // "Dal Al" reads the Sell In too
    // The condition appends to the list, so the dates of the first query have to go or they would
    // no longer match the placeholders.
    par.clear();
    // The condition fills par while the arguments are being evaluated. This works because count
    // takes the list by reference and reads it only once all of them are ready.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROMO_DEFINIZIONI PR WHERE " +
                        CondizionePeriodi(p, par), par),
              GetParam().selected ? 1 : 0);
    // The fifth period is added to the key after the four stars when it is ticked; unticked, it
    // leaves no star of its own.
    EXPECT_EQ(ChiavePeriodi(p), "*|*|*|*|" + GetParam().ini.toString("dd/MM/yyyy") + "-" +
                                    GetParam().fine.toString("dd/MM/yyyy") + "|");
}
INSTANTIATE_TEST_SUITE_P(Periodi, OverlapTest, ::testing::ValuesIn(kOverlaps),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(FormuleAnalisi, SelectionQuotesEveryCodeAndAddsTheRestrictedAgent)
{
    // Starting from "TRUE " lets each condition be appended with AND, whichever of the three is
    // present. An empty code adds no condition.
    EXPECT_EQ(SelezioneAnalisi({}, {}, {}), "TRUE ");
    // The quote inside the code is doubled, so F'1 becomes 'F''1' and does not end the literal
    // early.
    EXPECT_EQ(SelezioneAnalisi("F'1", "C1", "A1"),
              "TRUE AND {FORNIT.COD}='F''1'AND {CLIENTI.CODICE}='C1'AND {CLIDITT.CODAGE}='A1'");
    PeriodiAnalisi p;
    // Without periods the result is still a formula, an empty string literal, and not an empty
    // text.
    EXPECT_EQ(FormulaDescrizioneFiltri(p), "\"\"");
    p[0] = {true, {2024, 1, 1}, {2024, 12, 31}};
    p[2] = {true, {2024, 2, 1}, {2024, 2, 29}};
    // The line break stands between two periods and not after the last one; unticked periods leave
    // no gap.
    EXPECT_EQ(FormulaDescrizioneFiltri(p), "\"Sell In: dal 01/01/2024 al 31/12/2024\"+chr(13)+"
                                           "\"Sell Out: dal 01/02/2024 al 29/02/2024\"");
    // A double quote inside the text is doubled, and the whole is wrapped in a further pair.
    EXPECT_EQ(FormulaTestoVirgolette("Agenzia \"Rossi\""), "\"Agenzia \"\"Rossi\"\"\"");
}

}  // namespace
}  // namespace ordivo::pricing
