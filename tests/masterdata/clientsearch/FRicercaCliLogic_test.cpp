/*
 * Follows a saved search from its stored text to the clients it finds. StatementRicerca picks and
 * completes the statement for the user, ComponiCatena joins the steps into one query, and
 * MotoreRicerca runs them, keeping the chain, the filter lines and one step of undo between calls.
 * Most tests run on the fixture's database and its shipped searches, and compare client codes. The
 * order of the Esegui calls matters, since a combined step builds on those before it.
 */
#include "masterdata/clientsearch/FRicercaCliLogic.h"

#include "RicercaFixture.h"

#include "support/QStringPrinter.h"

#include "platform/db/Error.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

struct StatementCase {
    const char* id;
    QVariant sql;
    QVariant limitata;
    bool ristretto;
    const char* agente;
    std::optional<const char*> atteso;  // nothing: refused
};

// An unrestricted user gets the first statement, a restricted one the second, with XXXX replaced
// by his agent code, apostrophes doubled: D'A becomes D''A. Two stars or a null there mean the
// search is refused to him. The clause on inactive clients is added at the end unless the text
// already has INATTIVO in capitals.
const StatementCase kStatements[] = {
    {"appends_inactive", QVariant("SELECT CODICE FROM CLIENTI WHERE X"), QVariant(), false, "",
     "SELECT CODICE FROM CLIENTI WHERE X and INATTIVO=FALSE "},
    {"names_inactive_upper", QVariant("SELECT CODICE FROM CLIENTI WHERE INATTIVO<>0"), QVariant(),
     false, "", "SELECT CODICE FROM CLIENTI WHERE INATTIVO<>0"},
    // The test is case-sensitive: lower case gets the clause all the same.
    {"names_inactive_lower", QVariant("SELECT CODICE FROM CLIENTI WHERE inattivo<>0"), QVariant(),
     false, "", "SELECT CODICE FROM CLIENTI WHERE inattivo<>0 and INATTIVO=FALSE "},
    {"restricted_agent_code", QVariant("ignored"), QVariant("W A = 'XXXX' OR B = 'XXXX'"), true,
     "D'A", "W A = 'D''A' OR B = 'D''A' and INATTIVO=FALSE "},
    {"restricted_refused_stars", QVariant("x"), QVariant("**"), true, "A01", std::nullopt},
    {"restricted_refused_null", QVariant("x"), QVariant(), true, "A01", std::nullopt},
};

class StatementTest : public ::testing::TestWithParam<StatementCase> {};

TEST_P(StatementTest, ForTheUser)
{
    const StatementCase& c = GetParam();
    const auto s = StatementRicerca(c.sql, c.limitata, {c.ristretto, QString::fromUtf8(c.agente)});
    // Stops the test if one side has a value and the other has not, so the expected text is read
    // only when it exists.
    ASSERT_EQ(s.has_value(), c.atteso.has_value());
    if (s) { EXPECT_EQ(*s, QString::fromUtf8(*c.atteso)); }
}

INSTANTIATE_TEST_SUITE_P(Users, StatementTest, ::testing::ValuesIn(kStatements),
                         [](const auto& info) { return std::string(info.param.id); });

// Four steps open three parentheses, and each new step closes the one around everything before it.
// Without them AND would bind tighter than OR, and D would restrict only the third step instead of
// the whole chain. The first step has no connective to print, and an inverted one uses NOT IN.
TEST(SearchChain, RenderedFromTheLeft)
{
    const std::vector<PassoRicerca> passi{{Connettivo::Nessuno, false, "A"},
                                          {Connettivo::And, false, "B"},
                                          {Connettivo::Or, true, "C"},
                                          {Connettivo::And, false, "D"}};
    EXPECT_EQ(ComponiCatena(passi),
              "SELECT * FROM CLIENTI WHERE (((CODICE  IN (A)) AND CODICE  IN (B)) OR "
              "CODICE NOT IN (C)) AND CODICE  IN (D)");
}

using ChainTest = test::RicercaTest;

// Puts the value into the typed text, the shown text and the list entry at once, so the same
// helper serves typed slots and list slots. Only slot 0 is filled. It asks for an unrestricted
// user's statement and reads the answer unchecked, so it fits only searches that have one.
RichiestaRicerca richiesta(const RicercaSalvata& r, const char* valore, bool combina,
                           Connettivo conn = Connettivo::And)
{
    RichiestaRicerca q;
    q.statement = *StatementRicerca(r.sql, r.sqlLimitata, {});
    q.intestazione = r.estesa;
    q.valori[0].definizione = r.par[0];
    q.valori[0].testo = QString::fromUtf8(valore);
    q.valori[0].testoMostrato = QString::fromUtf8(valore);
    q.valori[0].voceLista = QVariant(QString::fromUtf8(valore));
    q.combina = combina;
    q.connettivo = conn;
    return q;
}

// Town 3, zone 5 (list), province 4 of the shipped searches.
TEST_F(ChainTest, EachStepCombinesTheSetShown)
{
    MotoreRicerca m(m_db);
    db::Recordset rs = m.ElencoCompleto({});
    EXPECT_EQ(codici(rs).size(), 11);  // C10 is inactive
    EXPECT_EQ(m.righe(), QStringList({"Nessun Filtro"}));

    rs = m.Esegui(richiesta(ricerca(3), "Milano", false), &rs);
    EXPECT_EQ(codici(rs), QStringList({"C01", "C02", "C07"}));
    // A step that does not combine starts the chain, so there is nothing to go back to.
    EXPECT_FALSE(m.annullabile());

    rs = m.Esegui(richiesta(ricerca(5), "Nord", true, Connettivo::And), &rs);
    // Of C01, C02 and C07 in Milano only C01 is in zone Nord.
    EXPECT_EQ(codici(rs), QStringList({"C01"}));

    rs = m.Esegui(richiesta(ricerca(4), "RM", true, Connettivo::Or), &rs);
    // The OR adds the province's C04 and C05 to the C01 already found.
    EXPECT_EQ(codici(rs), QStringList({"C01", "C04", "C05"}));

    const QStringList righePrima = m.righe();
    rs = m.Esegui(richiesta(ricerca(5), "Sud", true, Connettivo::And), &rs);
    // ((Milano AND Nord) OR RM) AND Sud; read as Milano AND (Nord OR RM) AND Sud it is empty.
    EXPECT_EQ(codici(rs), QStringList({"C04"}));
    // A combined step adds four lines: the separator, the connective, the search's heading and its
    // slot line.
    EXPECT_EQ(m.righe().size(), righePrima.size() + 4);
    EXPECT_EQ(m.righe().mid(righePrima.size()),
              QStringList({QString(30, u'='), "AND", ricerca(5).estesa, "     Zona = Sud"}));

    // Undo brings back the set before the last step together with its filter lines, and it is then
    // used up.
    std::optional<db::Recordset> indietro = m.Annulla();
    ASSERT_TRUE(indietro);
    EXPECT_EQ(codici(*indietro), QStringList({"C01", "C04", "C05"}));
    EXPECT_EQ(indietro->recordCount(), 3);
    EXPECT_EQ(m.righe(), righePrima);
    EXPECT_FALSE(m.Annulla()) << "one step back, not more";
}

TEST_F(ChainTest, PlainStepStartsAnewAndDisablesUndo)
{
    MotoreRicerca m(m_db);
    db::Recordset rs = m.ElencoCompleto({});
    rs = m.Esegui(richiesta(ricerca(3), "Milano", false), &rs);
    rs = m.Esegui(richiesta(ricerca(5), "Nord", true), &rs);
    // Makes sure undo was available beforehand; otherwise the check after the plain step would
    // prove nothing.
    ASSERT_TRUE(m.annullabile());
    rs = m.Esegui(richiesta(ricerca(4), "RM", false), &rs);
    EXPECT_FALSE(m.annullabile());
    // C01 is gone although it was in the set shown, so the province search ran on all clients.
    EXPECT_EQ(codici(rs), QStringList({"C04", "C05"}));
    EXPECT_EQ(m.righe().size(), 3);  // separator, heading, slot line
}

// The pattern after LIKE is missing, so the database refuses the statement. Esegui may record the
// new step only once the query has opened; otherwise the next combined step would carry the broken
// text along.
TEST_F(ChainTest, RefusedStatementLeavesChainAndLines)
{
    MotoreRicerca m(m_db);
    db::Recordset rs = m.ElencoCompleto({});
    rs = m.Esegui(richiesta(ricerca(3), "Milano", false), &rs);
    const QString prima = m.statementCorrente();
    const QStringList righe = m.righe();
    RichiestaRicerca rotta = richiesta(ricerca(3), "x", true);
    rotta.statement = "SELECT CODICE FROM CLIENTI WHERE LOC LIKE";
    EXPECT_THROW(m.Esegui(rotta, &rs), db::Error);
    EXPECT_EQ(m.statementCorrente(), prima);
    EXPECT_EQ(m.righe(), righe);
}

// Orders of C01 in 2024 and C04 in 2023, an offer of C07 in 2024: the period search 13 with
// its two date slots, then combined with the town.
TEST_F(ChainTest, OrdersInAPeriod)
{
    const char* righe[][3] = {{"C01", "Ordine", "#03/15/2024#"}, {"C04", "Ordine", "#06/01/2023#"},
                              {"C07", "Offerta", "#04/01/2024#"}};
    int id = 0;
    for (const auto& r : righe)
        m_db.execute(QStringLiteral("INSERT INTO VENDITE (ID_KEY, CODCLI, TIPODEP, DATA) VALUES (%1, '%2', '%3', %4)")
                         .arg(++id).arg(r[0], r[1], r[2]),
                     db::ExecuteMode::FailOnError);
    MotoreRicerca m(m_db);
    // The helper fills slot 0, the start of the period; the end in slot 1 is added by hand.
    RichiestaRicerca q = richiesta(ricerca(13), "01/01/2024", false);
    q.valori[1].definizione = ricerca(13).par[1];
    q.valori[1].testo = "31/12/2024";
    db::Recordset rs = m.Esegui(q, nullptr);
    // C07 has a document inside the period, but it is an offer and this search looks for orders.
    EXPECT_EQ(codici(rs), QStringList({"C01"}));
    // Moving the start back a year takes in the order of C04 from June 2023. The later combined
    // step uses this wider period too.
    q.valori[0].testo = "01/01/2023";
    rs = m.Esegui(q, nullptr);
    EXPECT_EQ(codici(rs), QStringList({"C01", "C04"}));

    MotoreRicerca c(m_db);
    rs = c.Esegui(richiesta(ricerca(3), "Milano", false), nullptr);
    q.combina = true;
    rs = c.Esegui(q, &rs);
    // Milano gives C01, C02 and C07, the period C01 and C04; only C01 is in both.
    EXPECT_EQ(codici(rs), QStringList({"C01"}));
}

// "Escludi se vuoto o nullo" wins over "Inverti condizione": the step is not inverted.
TEST_F(ChainTest, ExcludeEmptyIsNeverInverted)
{
    m_db.execute("UPDATE CLIENTI SET RAGSOC = Null WHERE CODICE = 'C03'", db::ExecuteMode::FailOnError);
    MotoreRicerca m(m_db);
    RichiestaRicerca q = richiesta(ricerca(2), "x", false);
    q.inverti = true;
    q.escludiNulli = true;
    db::Recordset rs = m.Esegui(q, nullptr);
    EXPECT_EQ(codici(rs).size(), 10);
    EXPECT_FALSE(codici(rs).contains("C03"));
    EXPECT_EQ(m.righe().size(), 2);  // separator and heading, no slot line
}

// C01 belongs to agent A01 in two rows with different CODDIT values. The full list must show him
// once, as a plain join over those rows would not, and must leave out C04, who belongs to A02.
TEST_F(ChainTest, RestrictedUserSeesHisClientsOnce)
{
    for (const char* dit : {"D1", "D2"})
        m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C01', ?, 'A01')",
                     db::ExecuteMode::FailOnError, {QString::fromUtf8(dit)});
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C04', 'D1', 'A02')",
                 db::ExecuteMode::FailOnError);
    MotoreRicerca m(m_db);
    db::Recordset rs = m.ElencoCompleto({true, "A01"});
    EXPECT_EQ(codici(rs), QStringList({"C01"}));
}

// An agent's user gets none of another agent's clients, whatever he types and however the
// administrator wrote the restricted search: a slot in double quotes, an OR beside the
// restriction, or a step inverted.
TEST_F(ChainTest, RestrictedUserNeverGetsPastHisAgent)
{
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C01', 'D1', 'A01')",
                 db::ExecuteMode::FailOnError);
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C04', 'D1', 'A02')",
                 db::ExecuteMode::FailOnError);
    const UtenteRicerca agente{true, "A01"};
    struct Caso {
        const char* id;
        const char* limitata;
        const char* valore;
        bool inverti;
    };
    // In the first case the typed quotes are doubled and stay part of the name looked for. In the
    // second AND binds before OR, so the last condition alone would match clients of any agent. In
    // the third, inverting "A01's clients with that name" would give everybody else. The agent's
    // limit must therefore hold around the whole step and outside the NOT.
    const Caso casi[] = {
        {"double_quoted_slot",
         "SELECT CODICE FROM CLIENTI WHERE CODICE IN (SELECT CODCLI FROM CLIDITT WHERE "
         "CODAGE = \"XXXX\") AND RAGSOC LIKE \"#PAR0#\"",
         "x\" OR \"1\"=\"1", false},
        {"or_beside_the_restriction",
         "SELECT CODICE FROM CLIENTI WHERE CODICE IN (SELECT CODCLI FROM CLIDITT WHERE "
         "CODAGE = 'XXXX') AND RAGSOC LIKE '#PAR0#' OR RAGSOC LIKE '*'",
         "x", false},
        {"inverted_step",
         "SELECT CODICE FROM CLIENTI WHERE CODICE IN (SELECT CODCLI FROM CLIDITT WHERE "
         "CODAGE = 'XXXX') AND RAGSOC LIKE '#PAR0#'",
         "nessuno", true},
    };
    for (const Caso& c : casi) {
        RichiestaRicerca q;
        q.statement = *StatementRicerca("x", QString::fromUtf8(c.limitata), agente);
        q.valori[0].definizione = "S|Ragione sociale";
        q.valori[0].testo = QString::fromUtf8(c.valore);
        q.inverti = c.inverti;
        // Esegui is told the user as well, since the restriction written inside the statement is
        // not enough for the last two cases.
        q.utente = agente;
        MotoreRicerca m(m_db);
        db::Recordset rs = m.Esegui(q, nullptr);
        // An empty result passes too: the rule is that no code other than C01 may come out, not
        // that C01 must be found.
        for (const QString& codice : codici(rs)) EXPECT_EQ(codice, "C01") << c.id;
    }
}

// Every shipped search runs with the values a user gets by default, in both forms.
TEST_F(ChainTest, EveryShippedSearchRuns)
{
    int contate = 0;
    for (const GruppoRicerche& g : m_gruppi) {
        for (const RicercaSalvata& r : g.ricerche) {
            for (const UtenteRicerca& u : {UtenteRicerca{}, UtenteRicerca{true, "A01"}}) {
                const auto st = StatementRicerca(r.sql, r.sqlLimitata, u);
                if (!st) continue;  // refused to a restricted user
                RichiestaRicerca q;
                q.statement = *st;
                for (int i = 0; i < kNumeroParametri; ++i) {
                    q.valori[i].definizione = r.par[i];
                    const QChar k = q.valori[i].tipo();
                    // Numbers and dates need a value that passes ControllaParametri; a star suits
                    // text, where it matches any content.
                    q.valori[i].testo = k == u'N' ? "0" : k == u'D' ? "31/12/2024" : "*";
                }
                ASSERT_FALSE(ControllaParametri(q.statement, q.valori)) << r.descr.toStdString();
                // A new engine for each search keeps the chain of one from reaching the next.
                MotoreRicerca m(m_db);
                EXPECT_NO_THROW(m.Esegui(q, nullptr)) << r.descr.toStdString() << " restricted "
                                                       << u.ristretto;
                ++contate;
            }
        }
    }
    // Without a lower limit the test would also pass if the store gave no searches and the loops
    // never ran.
    EXPECT_GE(contate, 30);
}

TEST_F(ChainTest, ShippedStoreOrder)
{
    QStringList gruppi;
    for (const GruppoRicerche& g : m_gruppi) gruppi << g.idTipo;
    EXPECT_EQ(gruppi, QStringList({"GEN", "ATT", "OFF", "ORD", "FAT", "PAG", "VAR"}));
    EXPECT_EQ(m_gruppi.first().ricerche.first().descr, "Agente");  // by name within the group
    ASSERT_TRUE(TrovaRicerca(m_gruppi, kIdRicercaPredefinita));
    // The two stars mark a search that restricted users are refused, the case
    // EveryShippedSearchRuns skips.
    EXPECT_EQ(TrovaRicerca(m_gruppi, 18)->sqlLimitata.toString(), "**");
}

}  // namespace
}  // namespace ordivo::masterdata
