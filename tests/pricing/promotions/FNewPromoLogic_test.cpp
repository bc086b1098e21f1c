// The manager's logic: the list with its filters and sort, the proposed code, the header checks
// and the save of a promotion with its default rules.
#include "pricing/promotions/FNewPromoLogic.h"
#include "pricing/promotions/FNewPromoLogicStampa.h"

#include "PromoTestArchive.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::pricing {
namespace {

// The queries are run against a real archive rather than compared as SQL text, so a test sees
// which rows come back and in what order.
class FNewPromoListTest : public test::PromoArchiveTest {
protected:
    // Builds the list query and returns the codes in row order, repeats included. The sort object
    // is passed by reference and kept between calls, so a test can change it with
    // ClickIntestazione and list again.
    QStringList codes(const FiltriPromo& f, OrdinamentoPromo& o)
    {
        const QueryPromo q = QueryCaricaPromozioni(f, o);
        db::Recordset rs = m_db.openRecordset(q.sql, db::RecordsetType::Dynaset, q.parametri);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) out << rs.value("CODICE").toString();
        return out;
    }
};

TEST_F(FNewPromoListTest, SortsByCodeSellInAndTurnsOnTheSameHeading)
{
    // Dates and codes are set in different orders, so that each sort gives a list of its own: A B
    // C by code, B C A by sell-in start, and the reverse of each. An ignored click or a wrong
    // column would show.
    promo("B", {{"SI_DATA_INI", QDate(2025, 1, 1)}});
    promo("C", {{"SI_DATA_INI", QDate(2025, 2, 1)}});
    promo("A", {{"SI_DATA_INI", QDate(2025, 3, 1)}});
    OrdinamentoPromo o;
    EXPECT_EQ(codes({}, o), (QStringList{"A", "B", "C"}));  // the last row, the highest, is current
    EXPECT_EQ(o.direzione, "ASC");
    ClickIntestazione(o, 2);
    EXPECT_EQ(codes({}, o), (QStringList{"B", "C", "A"}));
    // A second click on the heading already in use turns the direction: March, February, January
    // gives A, C, B.
    ClickIntestazione(o, 2);
    EXPECT_EQ(codes({}, o), (QStringList{"A", "C", "B"}));
    ClickIntestazione(o, 0);  // another column keeps the direction
    EXPECT_EQ(codes({}, o), (QStringList{"C", "B", "A"}));
}

TEST_F(FNewPromoListTest, TheSellInTextIsNullWhenADateIs)
{
    promo("A");
    // Only the end date is missing; the start stays, so this shows that half a period is enough to
    // lose the text.
    promo("B", {{"SI_DATA_FINE", QVariant()}});
    OrdinamentoPromo o;
    const QueryPromo q = QueryCaricaPromozioni({}, o);
    db::Recordset rs = m_db.openRecordset(q.sql, db::RecordsetType::Snapshot, q.parametri);
    // A new recordset stands on its first row, here A in code order, so it is read without a move.
    EXPECT_EQ(rs.value("TAG_DT_SI").toString(), "dal 01/03/2025 al 31/03/2025");
    rs.moveNext();
    EXPECT_TRUE(rs.value("TAG_DT_SI").isNull());
}

TEST_F(FNewPromoListTest, FiltersByPrefixReferenceDateAndClient)
{
    // The reference dates stand on both ends of the 2024 range and one day past it, so the date
    // filter below must include both its limits. Passing false keeps the helper from adding a
    // client rule of its own, which would disturb the client filter.
    promo("O'P1", {{"DATARIFPROMO", QDate(2024, 1, 1)}}, false);
    promo("OP2", {{"DATARIFPROMO", QDate(2024, 12, 31)}}, false);
    promo("X*", {{"DATARIFPROMO", QDate(2025, 1, 1)}}, false);
    promo("XY", {}, false);
    clientRule("O'P1", "-", "C1");
    clientRule("O'P1", "D", "C1", "1");
    clientRule("XY", "Z", "Nord");  // C1's zone, but the filter lists rules naming the client
    OrdinamentoPromo o;
    FiltriPromo f;
    f.perCodice = true;
    // The apostrophe has to reach the comparison as a character. OP2 shares the O but lacks the
    // apostrophe, so it would be listed if the mark were dropped.
    f.prefisso = "O'";
    EXPECT_EQ(codes(f, o), QStringList{"O'P1"});
    f.prefisso = "X*";  // a typed wildcard is matched as a character
    EXPECT_EQ(codes(f, o), QStringList{"X*"});
    f = {};
    f.perData = true;
    f.dal = QDate(2024, 1, 1);
    f.al = QDate(2024, 12, 31);
    EXPECT_EQ(codes(f, o), (QStringList{"O'P1", "OP2"}));
    f = {};
    f.codCliente = "C1";
    // One row comes back for each rule that names the client, so O'P1 is there twice, once for its
    // "-" rule and once for its "D" rule. The list does not merge them.
    EXPECT_EQ(codes(f, o), (QStringList{"O'P1", "O'P1"}));
}

class PropostaCodiceTest : public test::PromoArchiveTest {};

TEST_F(PropostaCodiceTest, CountsUpTheHighestCodeToAFreeOne)
{
    const QDate oggi(2026, 5, 4);
    // With no promotion stored there is nothing to count from, and the proposal is empty rather
    // than a first number.
    EXPECT_EQ(PropostaCodice(m_db, oggi), "");
    promo("PR2023-009");
    promo("PR2023-001");
    // The count starts from the highest code, not the last one inserted, and keeps the width of
    // the digits: 009 becomes 010.
    EXPECT_EQ(PropostaCodice(m_db, oggi), "PR2023-010");
    m_db.execute("DELETE * FROM PROMO_DEFINIZIONI");
    promo("SUMMERPROM");  // no digits to count, longer than seven
    // The fallback takes the year from the date passed in, 2026, and starts its four-digit counter
    // at 1.
    EXPECT_EQ(PropostaCodice(m_db, oggi), "2026-0001");
    m_db.execute("DELETE * FROM PROMO_DEFINIZIONI");
    promo("A9");
    promo("A10");
    EXPECT_EQ(PropostaCodice(m_db, oggi), "A11");  // A9 is last in text order; A10 is taken
}

// A header that passes every check. Each case changes one thing in it, so the message that comes
// back can only be due to that change. Tolerance and reference date are text, which lets a case
// supply an empty or unreadable entry.
TestataPromo valida()
{
    TestataPromo t;
    t.codice = "P1";
    t.descr = "Promo";
    t.tolleranza = "0";
    t.dataRif = "01/03/2025";
    // A period is its tick, its start and its end. Position 0 is Sell In; the cases below use 1
    // for Sell In Extra, 2 for Sell Out and 3 for delivery.
    t.periodi[0] = {true, {2025, 3, 1}, {2025, 3, 31}};
    return t;
}

struct CheckCase {
    const char* id;
    std::function<void(TestataPromo&)> change;
    // The start of the expected message; empty means that the header must be accepted.
    const char* message;
};

class ControllaDatiTest : public ::testing::TestWithParam<CheckCase> {};

// The Sell In of the base header runs from 1 to 31 March 2025, and the extra period is tried at
// its edges: equal dates pass, a start on 28 February or an end on 1 April fails. An extra period
// left unticked passes even with its dates reversed, while an unticked Sell In is refused, because
// that period is compulsory.
const CheckCase kChecks[] = {
    {"valid", [](TestataPromo&) {}, ""},
    {"no_code", [](TestataPromo& t) { t.codice = ""; }, "Inserire il codice"},
    {"blank_code_passes", [](TestataPromo& t) { t.codice = "  "; }, ""},
    {"no_description", [](TestataPromo& t) { t.descr = ""; }, "Inserire la descrizione"},
    {"no_reference_date", [](TestataPromo& t) { t.dataRif = ""; },
     "Inserire la data di riferimento"},
    {"reference_not_a_date", [](TestataPromo& t) { t.dataRif = "domani"; },
     "Inserire la data di riferimento"},
    {"sell_in_unticked", [](TestataPromo& t) { t.periodi[0].selezionato = false; },
     "Occorre impostare il periodo di Sell In"},
    {"sell_in_reversed", [](TestataPromo& t) { t.periodi[0].fine = QDate(2025, 2, 1); },
     "Periodo Sell In non valido"},
    {"tolerance_empty", [](TestataPromo& t) { t.tolleranza = ""; },
     "Giorni tolleranza non validi"},
    {"extra_equal_passes", [](TestataPromo& t) { t.periodi[1] = t.periodi[0]; }, ""},
    {"extra_one_day_before",
     [](TestataPromo& t) { t.periodi[1] = {true, {2025, 2, 28}, {2025, 3, 10}}; },
     "Il periodo Sell In Extra deve essere valido e contenuto completamente all'interno del "
     "periodo di Sell In"},
    {"extra_one_day_after",
     [](TestataPromo& t) { t.periodi[1] = {true, {2025, 3, 10}, {2025, 4, 1}}; },
     "Il periodo Sell In Extra deve essere valido"},
    {"extra_unticked_not_tested",
     [](TestataPromo& t) { t.periodi[1] = {false, {2024, 3, 10}, {2024, 1, 1}}; }, ""},
    {"sell_out_reversed",
     [](TestataPromo& t) { t.periodi[2] = {true, {2025, 4, 10}, {2025, 4, 1}}; },
     "Periodo Sell Out non valido"},
    {"delivery_without_end", [](TestataPromo& t) { t.periodi[3] = {true, {2025, 4, 10}, {}}; },
     "Periodo Consegna non valido"},
};

TEST_P(ControllaDatiTest, TheFirstFailingCheckTells)
{
    TestataPromo t = valida();
    GetParam().change(t);
    const QString m = ControllaDatiPromozione(t);
    // Every string starts with the empty one, so an accepted header needs an exact comparison. The
    // other cases compare only the beginning, which lets a row give a shortened message.
    if (QString::fromUtf8(GetParam().message).isEmpty()) EXPECT_EQ(m, "");
    else EXPECT_TRUE(m.startsWith(QString::fromUtf8(GetParam().message))) << m.toStdString();
}

// The id becomes part of the test name, so it must be unique in the table and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Controlli, ControllaDatiTest, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.id); });

class SalvaPromozioneTest : public test::PromoArchiveTest {
protected:
    // Reads the first field of the first row, so the query has to return at least one row and put
    // the wanted field first.
    QVariant value(const QString& sql) { return m_db.openRecordset(sql).value(0); }
};

TEST_F(SalvaPromozioneTest, ANewPromotionGetsItsTwoDefaultRules)
{
    TestataPromo t = valida();
    t.periodi[2] = {false, {2025, 4, 1}, {2025, 4, 30}};  // unticked: stored Null
    // An empty return means saved; otherwise the text is the message for the user. With no client
    // given, both default rules are the "*" ones checked below.
    EXPECT_EQ(SalvaPromozione(m_db, t, true, "", ""), "");
    EXPECT_TRUE(value("SELECT SO_DATA_INI FROM PROMO_DEFINIZIONI").isNull());
    EXPECT_NE(value("SELECT FLAG_CUMULA_SCONTI FROM PROMO_DEFINIZIONI").toInt(), 0);  // none chosen
    EXPECT_EQ(value("SELECT TIPO_REGOLA FROM PROMO_CLIENTI WHERE CODICE_PROMO='P1'").toString(),
              "*");
    EXPECT_EQ(value("SELECT TIPO_REGOLA FROM PROMO_PRODOTTI WHERE CODICE_PROMO='P1'").toString(),
              "*");
    EXPECT_EQ(value("SELECT SC_MERCE_VAL_MIN FROM PROMO_PRODOTTI").toDouble(), 0);
    t.codice = "P2";
    t.cumula = 0;
    // Given a client, the save writes a "-" rule naming it. P1 is still stored, so the queries
    // from here on have to name the promotion.
    EXPECT_EQ(SalvaPromozione(m_db, t, true, "", "C1"), "");
    EXPECT_EQ(value("SELECT COD1 FROM PROMO_CLIENTI WHERE CODICE_PROMO='P2' AND "
                    "TIPO_REGOLA='-'").toString(), "C1");
    EXPECT_EQ(value("SELECT FLAG_CUMULA_SCONTI FROM PROMO_DEFINIZIONI WHERE CODICE='P2'").toInt(),
              0);
}

TEST_F(SalvaPromozioneTest, ATakenCodeStoresNothingAndAChangeKeepsTheRules)
{
    TestataPromo t = valida();
    ASSERT_EQ(SalvaPromozione(m_db, t, true, "", ""), "");
    const QString m = SalvaPromozione(m_db, t, true, "", "C1");
    EXPECT_TRUE(m.startsWith(QString::fromUtf8("Codice già inserito per qualche altra "
                                               "promozione\r\n\r\n")));
    // Still the one rule of the first save: the refused save has not added its rule for C1.
    EXPECT_EQ(value("SELECT COUNT(*) FROM PROMO_CLIENTI").toInt(), 1);
    t.codice = "P9";
    t.descr = "Rinominata";
    // With the third argument false the row stored under the old code, P1, is changed, and here
    // its code changes too. The product rule is then found under P9, so the rules follow the new
    // code, and no second default is added.
    EXPECT_EQ(SalvaPromozione(m_db, t, false, "P1", ""), "");
    EXPECT_EQ(value("SELECT DESCR FROM PROMO_DEFINIZIONI WHERE CODICE='P9'").toString(),
              "Rinominata");
    EXPECT_EQ(value("SELECT COUNT(*) FROM PROMO_PRODOTTI WHERE CODICE_PROMO='P9'").toInt(), 1);
}

class PreparaStampaTest : public test::PromoArchiveTest {
protected:
    // Turns each row into one line with its cells joined by "|", a Null cell showing as empty
    // text. The lines are compared in sequence, so the query needs an ORDER BY.
    QStringList scratchRows(const QString& sql)
    {
        QStringList out;
        for (db::Recordset rs = m_scratch.openRecordset(sql); !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i) cells << rs.value(i).toString();
            out << cells.join("|");
        }
        return out;
    }
};

TEST_F(PreparaStampaTest, StagesTheClientsAndProductsReached)
{
    insert(m_db, "CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Cliente Due"}, {"ZONA", "Sud"}});
    insert(m_db, "DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 2}, {"RAG", "Negozio"}, {"LOC", "Lodi"},
                              {"PROV", "LO"}});
    // Destination 1 comes with the base fixture; its province is changed so that the two
    // destinations of C1 can be told apart by it.
    m_db.execute("UPDATE DESTINAZ SET PROV='MB' WHERE NUM=1");
    promo("P1", {}, false);
    // A "-" rule gives the client with an empty EXTRA1, while a "D" rule gives the client again
    // with the destination spelled out there. C1 is therefore expected on three rows, one for
    // itself and one for each existing destination.
    clientRule("P1", "-", "C1");
    clientRule("P1", "D", "C1", "1");
    clientRule("P1", "D", "C1", "2");
    clientRule("P1", "D", "C1", "7");  // a destination that does not exist: nothing
    clientRule("P1", "Z", "Sud");
    clientRule("P1", "-", "C2");  // reached twice, listed once
    clientRule("P1", "-", "C9");  // a client deleted meanwhile: nothing
    for (const char* p : {"A", "B"})
        insert(m_db, "PRODOTTI", {{"CODICE", p}, {"FORNITORE", "F1"}, {"DESCR", p}});
    // The same article code under a second firm: an article is identified by code and firm
    // together.
    insert(m_db, "PRODOTTI", {{"CODICE", "A"}, {"FORNITORE", "F2"}, {"DESCR", "A di F2"}});
    // For products "D" takes a whole firm and "-" a single article. A of F2 comes in through its
    // firm and A of F1 by name, while B of F1 is reached by no rule and must stay out.
    productRule("P1", "D", "F2", "", {{"SC1", 5}});
    productRule("P1", "-", "F1", "A", {{"SC1", 10}});
    productRule("P1", "-", "F1", "Z", {{"SC1", 10}});  // an article that does not exist
    // A row left by an earlier print. It is missing from the expected result, so the staging must
    // empty the table before filling it.
    m_scratch.execute("INSERT INTO CONFIG (COD_PRO) VALUES ('vecchia')");
    PreparaTabelleStampa(m_db, scratchFile(), "P1");
    EXPECT_EQ(scratchRows("SELECT CODICE, RAGIONE_SOCIALE, EXTRA1 FROM VOZIVURICA "
                          "ORDER BY CODICE, EXTRA1"),
              (QStringList{"C1|Cliente Uno|", "C1|Cliente Uno|Destinazione [1] Magazzino Monza MB",
                           "C1|Cliente Uno|Destinazione [2] Negozio Lodi LO", "C2|Cliente Due|"}));
    EXPECT_EQ(scratchRows("SELECT COD_PRO, COD_DITTA FROM CONFIG ORDER BY COD_DITTA, COD_PRO"),
              (QStringList{"A|F1", "A|F2"}));
}

}  // namespace
}  // namespace ordivo::pricing
