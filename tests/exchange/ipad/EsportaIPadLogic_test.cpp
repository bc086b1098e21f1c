// The script writer over a small archive: which rows go out, in which order, under which lines.
#include "exchange/ipad/EsportaIPadLogic.h"

#include "exchange/ipad/ModelloIPad.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Recordset.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace ordivo::exchange::ipad {
namespace {

// A map of a few columns per table, so each line shows what it is.
QList<RigaStruttura> righePiccole() {
    QList<RigaStruttura> r;
    const auto add = [&](const char* t, std::initializer_list<const char*> campi) {
        // Positions restart at 1 for each table.
        int i = 0;
        // Braced values are evaluated left to right, so i is already raised when the column name
        // is built. CLIDITT gives (CLIDITT, 1, CODCLI, c1) and (CLIDITT, 2, CODDIT, c2).
        for (const char* c : campi) r.append({t, ++i, c, QString("c%1").arg(i)});
    };
    // "***" is not a field of the archive: in this table the export fills the column with the
    // chosen agent's code, as in VALUES('A1','AG').
    add("AGENZIA", {"***", "COD"});
    add("CATEG", {"CATEGORIA"});
    add("ESITI", {"DESCR"});
    add("MODPAGAM", {"COD"});
    add("ZONE", {"DESCR"});
    add("CLIDITT", {"CODCLI", "CODDIT"});
    add("CLIENTI", {"CODICE"});
    add("DESTINAZ", {"CODCLI", "NUM", "DEFAULT"});
    add("CONTATTI_DITTE", {"COD_DITTA", "NOMINATIVO"});
    add("PRODOTTI", {"CODICE", "FORNITORE"});
    add("FORNIT", {"COD"});
    // Here "***" yields the order's total instead, amount plus tax: 100 + 22 is written as '122'.
    add("VENDITE", {"NUMORD", "DITTA", "***"});
    add("DETT_ORD", {"CODPRO"});
    return r;
}

// Each test inserts its own rows with the helpers below, adjusts m_scelta or m_mappa if needed,
// then runs one export step or all of them and compares the script lines. Many tests compare the
// whole list, so line order and the lines left out are part of what is checked.
class EsportaIPadTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // Clears any rows the base archive brings, so that the script depends only on what a test
        // inserts.
        for (const char* t : {"AGENZIA", "CATEG", "ESITI", "MODPAGAM", "ZONE", "AGENTI",
                              "CLIDITT", "CLIENTI", "DESTINAZ", "CONTATTI_DITTE", "PRODOTTI",
                              "FORNIT", "DETT_ORD", "VENDITE"})
            m_db.execute(QString("DELETE FROM %1").arg(t));
        m_scelta.codAge = "A1";
        // The reference moment from which the order limit counts back.
        m_scelta.adesso = QDateTime(QDate(2026, 6, 30), QTime(10, 0));
    }
    void sql(const QString& s, const QVariantList& p = {}) {
        m_db.execute(s, db::ExecuteMode::FailOnError, p);
    }
    void cliente(const char* codice) { sql("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES (?, ?)",
                                           {codice, QString("Cliente ") + codice}); }
    // Nothing here requires the client to exist, which lets a test create a relation for a missing
    // client.
    void relazione(const char* cli, const char* dit, const char* age) {
        sql("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES (?, ?, ?)", {cli, dit, age});
    }
    // Amount and tax are fixed at 100 and 22, so an exported order shows a total of 122.
    int ordine(const char* num, const QDateTime& data, const char* age, const char* ditta,
               const char* tipo = "Ordine") {
        sql("INSERT INTO VENDITE (NUMORD, DATA, CODAGE, DITTA, TIPODEP, IMPORTO_VAL, IVA_VAL) "
            "VALUES (?, ?, ?, ?, ?, 100, 22)", {num, data, age, ditta, tipo});
        // The insert does not supply the key, so it is read back as the highest one, which takes
        // the newest row to have the largest key. Detail rows need it to attach to their order.
        return m_db.openRecordset("SELECT MAX(ID_KEY) FROM VENDITE").value(0).toInt();
    }
    // The id is the key returned by ordine, and n is the row's position within that order.
    void riga(int id, int n, const char* prodotto) {
        sql("INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO) VALUES (?, ?, ?)", {id, n, prodotto});
    }
    // Takes the step as a member pointer and gives it a fresh script, so the result holds that
    // step's lines alone. The exporter is built at the call, so changes to the map or the choices
    // must be made before it.
    QStringList esegui(void (EsportaIPad::*passo)()) {
        ScriptIPad script;
        EsportaIPad e(m_db, m_mappa, m_scelta, script);
        (e.*passo)();
        return script.righe();
    }
    // Runs the four steps on one exporter and one script, so the lines of all steps follow each
    // other in this order.
    QStringList tutti() {
        ScriptIPad script;
        EsportaIPad e(m_db, m_mappa, m_scelta, script);
        e.EsportaTabelleBase();
        e.EsportaClienti();
        e.EsportaProdottiMandanti();
        e.EsportaOrdini();
        return script.righe();
    }

    StrutturaIPad m_mappa = StrutturaIPad::daRighe(righePiccole());
    SceltaIPad m_scelta;
};

TEST_F(EsportaIPadTest, AgentWithoutRelationsGetsOnlyTheEmptyingLines) {
    cliente("C1");
    // The client exists but is tied to agent A2, while the export runs for A1. No emptying line
    // for RELAZIONI is expected in this case, although the three other client tables still get
    // theirs.
    relazione("C1", "F1", "A2");
    EXPECT_EQ(esegui(&EsportaIPad::EsportaClienti),
              QStringList({"DELETE FROM CLIENTE;", "DELETE FROM DESTINAZIONI;",
                           "DELETE FROM CONTATTI;"}));
}

TEST_F(EsportaIPadTest, ClientOfTwoFirmsGoesOutOnceAndARelationWithoutClientAlone) {
    cliente("C1");
    cliente("C2");
    // F2 is inserted before F1, yet the expected lines run by client and then by firm, so the
    // order cannot come from insertion.
    relazione("C1", "F2", "A1");
    relazione("C1", "F1", "A1");
    relazione("C9", "F1", "A1");  // no such client
    relazione("C2", "F1", "A2");  // another agent's
    // The field name is bracketed because DEFAULT is an SQL keyword. Its true value is expected as
    // 'X' in the script.
    sql("INSERT INTO DESTINAZ (CODCLI, NUM, [DEFAULT]) VALUES ('C1', 1, True)");
    sql("INSERT INTO DESTINAZ (CODCLI, NUM, [DEFAULT]) VALUES ('C2', 1, False)");
    sql("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) VALUES ('C1', 'C', 'Rossi')");
    // Same code but type 'F' instead of 'C', so this contact must stay out of the client's
    // contacts.
    sql("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) VALUES ('C1', 'F', 'Bianchi')");
    EXPECT_EQ(esegui(&EsportaIPad::EsportaClienti),
              QStringList({"DELETE FROM RELAZIONI;",
                           "INSERT INTO RELAZIONI VALUES('C1','F1');",
                           "INSERT INTO RELAZIONI VALUES('C1','F2');",
                           "INSERT INTO RELAZIONI VALUES('C9','F1');",
                           "DELETE FROM CLIENTE;",
                           "INSERT INTO CLIENTE VALUES('C1');",
                           "DELETE FROM DESTINAZIONI;",
                           "INSERT INTO DESTINAZIONI VALUES('C1','1','X');",
                           "DELETE FROM CONTATTI;",
                           "INSERT INTO CONTATTI VALUES('C1','Rossi');"}));
}

TEST_F(EsportaIPadTest, EveryClientAndEveryAgentsOrdersWithCheck1) {
    cliente("C1");
    cliente("C2");  // no relation at all
    relazione("C1", "F1", "A2");
    ordine("1", QDateTime(QDate(2026, 6, 1), QTime()), "A2", "F1");
    ordine("2", QDateTime(QDate(2026, 6, 2), QTime()), "A1", "F1");
    // With this set, the agent no longer limits anything: C2 goes out without a relation, and so
    // do A2's relation and order.
    m_scelta.Check1 = true;
    const QStringList righe = tutti();
    EXPECT_TRUE(righe.contains("INSERT INTO RELAZIONI VALUES('C1','F1');"));
    EXPECT_TRUE(righe.contains("INSERT INTO CLIENTE VALUES('C1');"));
    EXPECT_TRUE(righe.contains("INSERT INTO CLIENTE VALUES('C2');"));
    EXPECT_TRUE(righe.contains("INSERT INTO ORDERS VALUES('1','F1','122');"));
    EXPECT_TRUE(righe.contains("INSERT INTO ORDERS VALUES('2','F1','122');"));
}

TEST_F(EsportaIPadTest, OrdersFromTheLimitsCalendarDayOnOffersNever) {
    // 180 days before 30 June 2026 is 1 January 2026.
    const int limite = ordine("LIM", QDateTime(QDate(2026, 1, 1), QTime(0, 0)), "A1", "F1");
    // One minute before the limit's day begins. The limit ignores the time of day: counting 180
    // full days back from 10:00 would also drop LIM, which is dated midnight on 1 January.
    ordine("PRIMA", QDateTime(QDate(2025, 12, 31), QTime(23, 59)), "A1", "F1");
    // Agent and date both qualify, so the type alone keeps this one out.
    ordine("OFF", QDateTime(QDate(2026, 6, 1), QTime()), "A1", "F1", "Offerta");
    const int dopo = ordine("DOPO", QDateTime(QDate(2026, 3, 1), QTime()), "A1", "F1");
    // Differs from DOPO in its agent, which is what excludes it.
    ordine("ALTRO", QDateTime(QDate(2026, 3, 1), QTime()), "A2", "F1");
    riga(limite, 1, "P1");
    // Row 2 is inserted before row 1, while P2 is expected ahead of P3: details follow their row
    // number, directly below their own order.
    riga(dopo, 2, "P3");
    riga(dopo, 1, "P2");
    EXPECT_EQ(esegui(&EsportaIPad::EsportaOrdini),
              QStringList({"DELETE FROM orders;", "DELETE FROM ordersproduct;",
                           "INSERT INTO ORDERS VALUES('LIM','F1','122');",
                           "INSERT INTO ORDERSPRODUCT VALUES('P1');",
                           "INSERT INTO ORDERS VALUES('DOPO','F1','122');",
                           "INSERT INTO ORDERSPRODUCT VALUES('P2');",
                           "INSERT INTO ORDERSPRODUCT VALUES('P3');"}));
}

struct LimitCase { const char* id; int combo; int giorni; };
// A year counts as 365 days with no leap day, so three years are 3 x 365 = 1095. Index -1, a combo
// with nothing selected, gives the same 180 days as the first entry.
const LimitCase kLimiti[] = {{"six_months", 0, 180}, {"one_year", 1, 365},
                             {"two_years", 2, 730}, {"three_years", 3, 1095}, {"none", -1, 180}};
class GiorniOrdiniTest : public ::testing::TestWithParam<LimitCase> {};
TEST_P(GiorniOrdiniTest, DaysBack) { EXPECT_EQ(GiorniOrdini(GetParam().combo), GetParam().giorni); }
INSTANTIATE_TEST_SUITE_P(Cases, GiorniOrdiniTest, ::testing::ValuesIn(kLimiti),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(EsportaIPadTest, FirmFilterWithNothingSelectedSendsNoProductFirmOrOrder) {
    sql("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Uno')");
    sql("INSERT INTO PRODOTTI (CODICE, DESCR, FORNITORE) VALUES ('P1', 'Vite', 'F1')");
    ordine("1", QDateTime(QDate(2026, 6, 1), QTime()), "A1", "F1");
    cliente("C1");
    relazione("C1", "F1", "A1");
    // The filter is on while selezionate stays empty, which means no firm at all rather than every
    // firm. The emptying lines still go out, so the app ends up without products, firms and
    // orders.
    m_scelta.Check2 = true;
    const QStringList righe = tutti();
    EXPECT_TRUE(righe.contains("DELETE FROM PRODOTTI;"));
    EXPECT_TRUE(righe.contains("DELETE FROM MANDANTI;"));
    EXPECT_TRUE(righe.contains("DELETE FROM orders;"));
    EXPECT_TRUE(righe.contains("INSERT INTO CLIENTE VALUES('C1');"));  // never filtered
    // The prefix for ORDERS also matches ORDERSPRODUCT, so detail lines are ruled out by the same
    // check.
    for (const QString& r : righe)
        EXPECT_FALSE(r.startsWith("INSERT INTO PRODOTTI") || r.startsWith("INSERT INTO MANDANTI") ||
                     r.startsWith("INSERT INTO ORDERS"))
            << r.toStdString();
}

TEST_F(EsportaIPadTest, FirmFilterKeepsTheSelectedFirmsOrdersWithTheirRows) {
    sql("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Uno')");
    sql("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F2', 'Due')");
    const int uno = ordine("1", QDateTime(QDate(2026, 6, 1), QTime()), "A1", "F1");
    const int due = ordine("2", QDateTime(QDate(2026, 6, 2), QTime()), "A1", "F2");
    riga(uno, 1, "P1");
    riga(due, 1, "P2");
    m_scelta.Check2 = true;
    // An entry is the firm's code and name joined by " - ", and it has to select the firm with
    // code F2.
    m_scelta.selezionate = {"F2 - Due"};
    const QStringList righe = tutti();
    // PRODOTTI is empty: no emptying line for it, but the filter still holds for the firms.
    EXPECT_FALSE(righe.contains("DELETE FROM PRODOTTI;"));
    EXPECT_TRUE(righe.contains("INSERT INTO MANDANTI VALUES('F2');"));
    EXPECT_FALSE(righe.contains("INSERT INTO MANDANTI VALUES('F1');"));
    const qsizetype ord = righe.indexOf("INSERT INTO ORDERS VALUES('2','F2','122');");
    // Without this stop, a missing order would give index -1 and the next check would look at the
    // script's first line.
    ASSERT_GE(ord, 0);
    // The detail must be the very next line after its order, not merely somewhere in the script.
    EXPECT_EQ(righe.value(ord + 1), QStringLiteral("INSERT INTO ORDERSPRODUCT VALUES('P2');"));
    EXPECT_FALSE(righe.contains("INSERT INTO ORDERSPRODUCT VALUES('P1');"));
}

TEST_F(EsportaIPadTest, BaseTablesAreEmptiedWithoutRowsAndCarryTheAgentsCode) {
    sql("INSERT INTO AGENZIA (COD) VALUES ('AG')");
    sql("INSERT INTO ZONE (DESCR) VALUES ('Nord')");
    // CATEG, ESITI and MODPAGAM have no rows here and still get their emptying lines, unlike
    // PRODOTTI in the firm filter test. Some names change on the way out, such as ZONE to ZONA.
    EXPECT_EQ(esegui(&EsportaIPad::EsportaTabelleBase),
              QStringList({"DELETE FROM AGENZIA;", "INSERT INTO AGENZIA VALUES('A1','AG');",
                           "DELETE FROM CATEGORIE;", "DELETE FROM ESITI;",
                           "DELETE FROM MODPAGAM;", "DELETE FROM ZONA;",
                           "INSERT INTO ZONA VALUES('Nord');"}));
}

TEST_F(EsportaIPadTest, AMapRowNamingAMissingFieldStopsWithItsName) {
    sql("INSERT INTO ZONE (DESCR) VALUES ('Nord')");
    QList<RigaStruttura> righe = righePiccole();
    righe.append({"ZONE", 2, "NONCE", "x"});
    // m_mappa was built together with the fixture, so the extended list takes effect only by
    // building the map again.
    m_mappa = StrutturaIPad::daRighe(righe);
    try {
        esegui(&EsportaIPad::EsportaTabelleBase);
        // Reached only when no error was thrown; without it the test would pass silently.
        FAIL() << "no error";
    } catch (const Error& e) {
        const QString m = QString::fromStdString(e.what());
        // The message has to give the table, the position in the map and the field, so that the
        // faulty map row can be found.
        EXPECT_TRUE(m.contains("ZONE") && m.contains("riga 2") && m.contains("NONCE"))
            << e.what();
    }
}

// The shipped map against the archive's schema: every field it names exists and has a type
// the rules write, and every table goes through.
TEST_F(EsportaIPadTest, TheShippedMapFitsTheSchema) {
    const QList<TabellaModello> modello = LeggiFileModelloIPad(ORDIVO_IPAD_SOURCE);
    // Tables of the model with an empty principale add no rows. Positions are numbered from 1, as
    // in righePiccole.
    QList<RigaStruttura> righe;
    for (const TabellaModello& t : modello)
        for (int i = 0; i < t.colonne.size() && !t.principale.isEmpty(); ++i)
            righe.append({t.principale, i + 1, t.colonne.at(i).campo, t.colonne.at(i).nome});
    m_mappa = StrutturaIPad::daRighe(righe);
    // From here each source table gets exactly one row that the export should pick up, which is
    // why one INSERT line per app table is expected at the end.
    sql("INSERT INTO AGENZIA (COD) VALUES ('AG')");
    sql("INSERT INTO CATEG (CATEGORIA) VALUES ('Bar')");
    sql("INSERT INTO ESITI (DESCR) VALUES ('Visitato')");
    sql("INSERT INTO MODPAGAM (COD) VALUES ('RB60')");
    sql("INSERT INTO ZONE (DESCR) VALUES ('Nord')");
    cliente("C1");
    relazione("C1", "F1", "A1");
    sql("INSERT INTO DESTINAZ (CODCLI, NUM) VALUES ('C1', 1)");
    sql("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO) VALUES ('C1', 'C')");
    sql("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Uno')");
    sql("INSERT INTO PRODOTTI (CODICE, DESCR, FORNITORE) VALUES ('P1', 'Vite', 'F1')");
    // The order is inserted first and its key goes straight to the detail row.
    riga(ordine("1", QDateTime(QDate(2026, 6, 1), QTime()), "A1", "F1"), 1, "P1");
    const QStringList script = tutti();
    // The text searched for includes " VALUES(" after the table name, so the count for ORDERS does
    // not take in the ORDERSPRODUCT line.
    for (const char* t : {"AGENZIA", "CATEGORIE", "ESITI", "MODPAGAM", "ZONA", "RELAZIONI",
                          "CLIENTE", "DESTINAZIONI", "CONTATTI", "MANDANTI", "PRODOTTI",
                          "ORDERS", "ORDERSPRODUCT"})
        EXPECT_EQ(script.filter(QString("INSERT INTO %1 VALUES(").arg(t)).size(), 1) << t;
}

}  // namespace
}  // namespace ordivo::exchange::ipad
