// The pruning of an agent package on a small archive: two agencies, two agents, clients with
// and without terms, documents on and around the limit date, Null and empty codes, codes with
// apostrophes; the rows each table keeps for each set of options.
#include "exchange/agents/OutAgentiLogicFiltri.h"

#include "schema/ArchiveSnapshot.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::exchange::agents {
namespace {

// A fixed day handed to DataLimite in place of the current date, so the rows left do not depend on
// when the test runs.
const QDate kOggi(2026, 6, 30);
const QDate kLimite(2026, 1, 1);  // 180 days before
const QDate kRecente(2026, 6, 1);
// One day before kLimite. Documents dated kLimite must stay and these must leave, which pins the
// limit as inclusive.
const QDate kVecchio(2025, 12, 31);

TEST(DataLimiteTest, DaysByPeriodAndTypedTextAsTheFirst) {
    struct Caso { int periodo; int giorni; };
    // Indexes 0 to 3 are the four periods; -1 and 4 fall outside them and must give the 180 days
    // of index 0.
    const Caso casi[] = {{0, 180}, {1, 365}, {2, 730}, {3, 1095}, {-1, 180}, {4, 180}};
    for (const Caso& c : casi)
        EXPECT_EQ(DataLimite(c.periodo, kOggi), kOggi.addDays(-c.giorni)) << c.periodo;
}

// What each table keeps, by the field that names its rows ("" = empty).
struct Attese {
    // Each string has the form elenco returns: values sorted and joined by commas. An apostrophe
    // sorts before digits and letters, hence C'3 before C1 and A'2 before AG1.
    const char* vendite;
    const char* dettOrd;
    // Compared with both FATTURE and DETT_FAT: an invoice and its line must leave together.
    const char* fatture;
    const char* clienti;
    const char* cliditt;
    const char* notecli;  // with DESTINAZ, PRODINT, STORCLI and the client contacts alike
    const char* pagam;
    const char* risolti;
    // The seed writes the names of the two linked rows into TIPO, as in P1-R1.
    const char* legami;   // PAGAM_RISOLTI
    const char* agenti;
    const char* agenzie;
    const char* ditte;
    const char* prodotti;
};

struct CasoPotatura {
    // Becomes part of the test name, so it must be unique and made of letters, digits and
    // underscores.
    const char* id;
    OpzioniPacchetto opzioni;
    // Both codes reach the pruning whatever the options say: no_filters still passes agent 12, and
    // C'3 stays because of it.
    const char* agenzia;
    const char* agente;
    Attese attese;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoPotatura; without it a failure would show the raw bytes of the case.
void PrintTo(const CasoPotatura& c, std::ostream* os) { *os << c.id; }

// The four groups are switched together by includi. The period keeps its default, and the expected
// rows hold only if that default means 180 days: with 365, O3 of 2025-12-31 would stay.
OpzioniPacchetto opz(bool tutti, bool agenzia, bool agente, bool includi = true) {
    OpzioniPacchetto o;
    o.tuttiClienti = tutti;
    o.soloAgenzia = agenzia;
    o.soloAgente = agente;
    o.ordini = o.fatture = o.scadenze = o.prodotti = includi;
    return o;
}

// How no_filters comes about: O3 is dated the day before the limit and leaves, O4 and O5 fall on
// it and stay. C1 and C2 have a CLIDITT row and C'3 has an order of agent 12 in the main archive;
// C4 has neither and leaves, taking P3 and R2 along. P2 and R3 are too old. Of the four links,
// P1-R1 alone keeps both ends.
const CasoPotatura kCasi[] = {
    // Only the period applies to documents; clients go without a term or an order of "12".
    {"no_filters", opz(false, false, false), "AG1", "12",
     {"O1,O2,O4,O5", "O1,O2,O4,O5", "F1,F2", "C'3,C1,C2", "C1,C2", "C'3,C1,C2", "P1", "R1",
      "P1-R1", "12,G'1", "A'2,AG1", "F1,F2,F3,F4", "PR1"}},
    // An order with a Null agent stays; C2 loses its term and has no order of the agent.
    {"agent_only", opz(false, false, true), "AG1", "12",
     {"O1,O4,O5", "O1,O4,O5", "F1", "C'3,C1", "C1", "C'3,C1", "P1", "R1", "P1-R1", "12",
      "A'2,AG1", "F1,F2,F3,F4", "PR1"}},
    // Documents of other agencies stay; their terms, agency and firms go (Null firm stays,
    // empty-code firm goes).
    {"agency_only", opz(false, true, false), "AG1", "12",
     {"O1,O2,O4,O5", "O1,O2,O4,O5", "F1,F2", "C'3,C1", "C1", "C'3,C1", "P1", "R1", "P1-R1",
      "12,G'1", "AG1", "F1,F3", "PR1"}},
    {"agent_and_agency", opz(false, true, true), "AG1", "12",
     {"O1,O4,O5", "O1,O4,O5", "F1", "C'3,C1", "C1", "C'3,C1", "P1", "R1", "P1-R1", "12",
      "AG1", "F1,F3", "PR1"}},
    // Codes with apostrophes match as themselves.
    {"apostrophes", opz(false, true, true), "A'2", "G'1",
     {"O2", "O2", "F2", "C2", "C2", "C2", "", "", "", "G'1", "A'2", "F2,F3", "PR1"}},
    // All clients: only the period, and still the firms and agencies of other agencies.
    {"all_clients", opz(true, true, true), "AG1", "12",
     {"O1,O2,O4,O5", "O1,O2,O4,O5", "F1,F2", "C'3,C1,C2,C4", "C1,C2", "C'3,C1,C2,C4",
      "P1,P3", "R1,R2", "P1-R1,P3-R2", "12,G'1", "AG1", "F1,F3", "PR1"}},
    // Nothing included: the groups are empty, STORCLI with the orders, links with dues.
    {"nothing_included", opz(false, false, false, false), "AG1", "12",
     {"", "", "", "C'3,C1,C2", "C1,C2", "C'3,C1,C2", "", "", "", "12,G'1", "A'2,AG1",
      "F1,F2,F3,F4", ""}},
};

class PotaturaTest : public test::ArchiveTest, public ::testing::WithParamInterface<CasoPotatura> {
protected:
    // The base class goes first: semina writes through m_db and updates an AGENZIA row that must
    // already exist.
    void SetUp() override {
        ArchiveTest::SetUp();
        semina();
    }
    void esegui(const QString& sql, const QVariantList& p = {}) {
        m_db.execute(sql, db::ExecuteMode::FailOnError, p);
    }
    // Agency and agent are QVariant so that an order can carry Null, which a default QVariant()
    // binds. The number must be new: the second insert finds the header by it and would add one
    // line for each match.
    void ordine(const char* num, const char* cli, const QVariant& agz, const QVariant& age,
                const QDate& data) {
        esegui("INSERT INTO VENDITE (NUMORD, CODCLI, CODAGENZIA, CODAGE, DATA) "
               "VALUES (?, ?, ?, ?, ?)", {num, cli, agz, age, data});
        // The line copies the key from the stored header, because the insert above does not set
        // ID_KEY.
        esegui("INSERT INTO DETT_ORD (ID_KEY, NUMORD, DATA) SELECT ID_KEY, NUMORD, DATA "
               "FROM VENDITE WHERE NUMORD = ?", {num});
    }
    // The codes are plain strings here, so unlike an order a seeded invoice has both agency and
    // agent.
    void fattura(const char* num, const char* agz, const char* age, const QDate& data) {
        esegui("INSERT INTO FATTURE (NUMFAT, CODAGENZIA, CODAGE, DATA) VALUES (?, ?, ?, ?)",
               {num, agz, age, data});
        esegui("INSERT INTO DETT_FAT (ID_KEY, NUMFAT, DATA) SELECT ID_KEY, NUMFAT, DATA "
               "FROM FATTURE WHERE NUMFAT = ?", {num});
    }
    void semina() {
        // Renames the agency the archive starts with, so with the next insert there are exactly
        // two.
        esegui("UPDATE AGENZIA SET COD = 'AG1', PIVA = '123'");
        // The doubled apostrophe is SQL escaping; the stored code is A'2. Statements with bound
        // values, as in ordine, take it single.
        esegui("INSERT INTO AGENZIA (COD, PIVA) VALUES ('A''2', '456')");
        esegui("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('12', 'Rossi')");
        esegui("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('G''1', 'D''Amico')");
        // In FORNIT, CODAGE holds an agency code such as AG1, whereas in AGENTI and VENDITE it
        // holds an agent code.
        esegui("INSERT INTO FORNIT (COD, CODAGE) VALUES ('F1', 'AG1')");
        esegui("INSERT INTO FORNIT (COD, CODAGE) VALUES ('F2', 'A''2')");
        // Null and the empty string are told apart by the agency filter: F3 stays under either
        // agency, F4 leaves under both.
        esegui("INSERT INTO FORNIT (COD, CODAGE) VALUES ('F3', Null)");
        esegui("INSERT INTO FORNIT (COD, CODAGE) VALUES ('F4', '')");
        // Every client gets one row in each dependent table, so a table the pruning forgets shows
        // up as a leftover code.
        for (const char* c : {"C1", "C2", "C'3", "C4"}) {
            esegui("INSERT INTO CLIENTI (CODICE) VALUES (?)", {c});
            esegui("INSERT INTO NOTECLI (CODCLI) VALUES (?)", {c});
            esegui("INSERT INTO DESTINAZ (CODCLI, NUM) VALUES (?, 1)", {c});
            esegui("INSERT INTO STORCLI (CODCLI) VALUES (?)", {c});
            esegui("INSERT INTO PRODINT (CODCLI) VALUES (?)", {c});
            esegui("INSERT INTO CONTATTI_DITTE (TIPO, COD_DITTA) VALUES ('C', ?)", {c});
        }
        // Same code as client C4 but another TIPO: removing the client must not take this row,
        // which is checked in every case.
        esegui("INSERT INTO CONTATTI_DITTE (TIPO, COD_DITTA) VALUES ('D', 'C4')");  // a firm's
        // Just C1 and C2 get terms, each with its own agency and agent. C'3 can stay only through
        // its order or with all clients, C4 only with all clients.
        esegui("INSERT INTO CLIDITT (CODCLI, CODDIT, COD_AGENZIA, CODAGE) "
               "VALUES ('C1', 'F1', 'AG1', '12')");
        esegui("INSERT INTO CLIDITT (CODCLI, CODDIT, COD_AGENZIA, CODAGE) "
               "VALUES ('C2', 'F2', 'A''2', 'G''1')");
        ordine("O1", "C1", "AG1", "12", kRecente);
        ordine("O2", "C2", "A'2", "G'1", kRecente);
        ordine("O3", "C'3", "AG1", "12", kVecchio);  // keeps C'3 though it leaves
        // With the agent filter on, this order without an agent stays for agency AG1 but leaves in
        // the apostrophes case, where the agency is A'2.
        ordine("O4", "C1", "AG1", QVariant(), kLimite);
        ordine("O5", "C1", "AG1", "12", kLimite);
        fattura("F1", "AG1", "12", kRecente);
        fattura("F2", "A'2", "G'1", kRecente);
        fattura("F3", "AG1", "12", kVecchio);
        // ANNOT names the row in the expected lists and in the link insert below, which looks up
        // IDPAG and IDRIS through it.
        esegui("INSERT INTO PAGAM (ANNOT, CODCLI, DATFAT) VALUES ('P1', 'C1', ?)", {kRecente});
        esegui("INSERT INTO PAGAM (ANNOT, CODCLI, DATFAT) VALUES ('P2', 'C1', ?)", {kVecchio});
        esegui("INSERT INTO PAGAM (ANNOT, CODCLI, DATFAT) VALUES ('P3', 'C4', ?)", {kRecente});
        esegui("INSERT INTO RISOLTI (ANNOT, CODCLI, DATAFATTURA) VALUES ('R1', 'C1', ?)",
               {kRecente});
        esegui("INSERT INTO RISOLTI (ANNOT, CODCLI, DATAFATTURA) VALUES ('R2', 'C4', ?)",
               {kRecente});
        esegui("INSERT INTO RISOLTI (ANNOT, CODCLI, DATAFATTURA) VALUES ('R3', 'C2', ?)",
               {kVecchio});
        // Each pair tests one way to lose a link: P2-R1 through an old due date, P3-R2 through
        // client C4, P1-R3 through an old collection. P1-R1 leaves just when C1 leaves or due
        // dates are excluded.
        for (const auto& [p, r] : {std::pair{"P1", "R1"}, {"P2", "R1"}, {"P3", "R2"},
                                   {"P1", "R3"}})
            esegui("INSERT INTO PAGAM_RISOLTI (TIPO, IDPAG, IDRIS) SELECT ?, IDPAG, IDRIS "
                   "FROM PAGAM, RISOLTI WHERE PAGAM.ANNOT = ? AND RISOLTI.ANNOT = ?",
                   {QString::fromUtf8(p) + u'-' + QString::fromUtf8(r), p, r});
        // The product belongs to F1, yet it stays in the apostrophes case although F1 leaves:
        // products do not follow their firm.
        esegui("INSERT INTO PRODOTTI (CODICE, FORNITORE) VALUES ('PR1', 'F1')");
        // One row each in FATTPROV and PRIMANOTA, so that the zero counts in the test prove these
        // tables were emptied.
        esegui("INSERT INTO FATTPROV (AGENZIA) VALUES ('AG1')");
        esegui("INSERT INTO PRIMANOTA (DESCR) VALUES ('cassa')");
    }
    // Sorts in memory, so neither row order nor the collation of the database matters. Duplicates
    // are kept and would fail the comparison; a table without rows gives an empty string.
    static QString elenco(db::Database& db, const QString& sql) {
        QStringList v;
        for (db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot); !rs.eof();
             rs.moveNext())
            v << rs.value(0).toString();
        v.sort();
        return v.join(u',');
    }
    // The working copy pruned as the export prunes it.
    db::Database pota(const OpzioniPacchetto& o, const QString& A, const QString& G) {
        // The pruning runs on a copy inside the test folder, leaving m_db as the reference for the
        // later checks.
        const QString copia = m_dir.file("APPO.db");
        schema::snapshotArchive(mainPath(), copia);
        db::Database lavoro = db::Database::open(copia);
        const QDate limite = DataLimite(o.periodo, kOggi);
        FiltraDocumenti(lavoro, A, G, o, limite);
        // The agent's clients are read from m_db, not from the copy: FiltraDocumenti has already
        // removed O3 there, and with it the one reason for C'3 to stay.
        FiltraClienti(lavoro, A, G, o, limite, clientiConOrdiniAgente(m_db, G));
        FiltraArchivi(lavoro, A, o);
        return lavoro;
    }
};

TEST_P(PotaturaTest, RowsLeftPerTable) {
    const CasoPotatura& c = GetParam();
    db::Database lavoro = pota(c.opzioni, QString::fromUtf8(c.agenzia), QString::fromUtf8(c.agente));

    const Attese& e = c.attese;
    EXPECT_EQ(elenco(lavoro, "SELECT NUMORD FROM VENDITE"), QString::fromUtf8(e.vendite));
    EXPECT_EQ(elenco(lavoro, "SELECT NUMORD FROM DETT_ORD"), QString::fromUtf8(e.dettOrd));
    EXPECT_EQ(elenco(lavoro, "SELECT NUMFAT FROM FATTURE"), QString::fromUtf8(e.fatture));
    EXPECT_EQ(elenco(lavoro, "SELECT NUMFAT FROM DETT_FAT"), QString::fromUtf8(e.fatture));
    EXPECT_EQ(elenco(lavoro, "SELECT CODICE FROM CLIENTI"), QString::fromUtf8(e.clienti));
    EXPECT_EQ(elenco(lavoro, "SELECT CODCLI FROM CLIDITT"), QString::fromUtf8(e.cliditt));
    EXPECT_EQ(elenco(lavoro, "SELECT CODCLI FROM NOTECLI"), QString::fromUtf8(e.notecli));
    EXPECT_EQ(elenco(lavoro, "SELECT CODCLI FROM DESTINAZ"), QString::fromUtf8(e.notecli));
    EXPECT_EQ(elenco(lavoro, "SELECT CODCLI FROM PRODINT"), QString::fromUtf8(e.notecli));
    EXPECT_EQ(elenco(lavoro, "SELECT COD_DITTA FROM CONTATTI_DITTE WHERE TIPO = 'C'"),
              QString::fromUtf8(e.notecli));
    EXPECT_EQ(elenco(lavoro, "SELECT COD_DITTA FROM CONTATTI_DITTE WHERE TIPO = 'D'"), "C4");
    // STORCLI follows the clients while orders are included and is empty otherwise.
    EXPECT_EQ(elenco(lavoro, "SELECT CODCLI FROM STORCLI"),
              c.opzioni.ordini ? QString::fromUtf8(e.notecli) : QString());
    EXPECT_EQ(elenco(lavoro, "SELECT ANNOT FROM PAGAM"), QString::fromUtf8(e.pagam));
    EXPECT_EQ(elenco(lavoro, "SELECT ANNOT FROM RISOLTI"), QString::fromUtf8(e.risolti));
    EXPECT_EQ(elenco(lavoro, "SELECT TIPO FROM PAGAM_RISOLTI"), QString::fromUtf8(e.legami));
    EXPECT_EQ(elenco(lavoro, "SELECT CODAGE FROM AGENTI"), QString::fromUtf8(e.agenti));
    EXPECT_EQ(elenco(lavoro, "SELECT COD FROM AGENZIA"), QString::fromUtf8(e.agenzie));
    EXPECT_EQ(elenco(lavoro, "SELECT COD FROM FORNIT"), QString::fromUtf8(e.ditte));
    EXPECT_EQ(elenco(lavoro, "SELECT CODICE FROM PRODOTTI"), QString::fromUtf8(e.prodotti));
    EXPECT_EQ(elenco(lavoro, "SELECT Count(*) FROM FATTPROV"), "0");
    EXPECT_EQ(elenco(lavoro, "SELECT Count(*) FROM PRIMANOTA"), "0");
    // A helper table left in the copy by a pruning step would show as an extra name here.
    QStringList tabelle = lavoro.tableNames(), principali = m_db.tableNames();
    tabelle.sort();
    principali.sort();
    EXPECT_EQ(tabelle, principali);  // nothing of the pruning's own stays
    // The main archive is only read.
    EXPECT_EQ(elenco(m_db, "SELECT Count(*) FROM CLIENTI"), "4");
}

// With no client removed, old due dates and collections still leave, and their links with them.
TEST_P(PotaturaTest, OldDueDatesLeaveThoughNoClientIsRemoved) {
    // Removes C4 beforehand, so that in no_filters the client step finds nobody to remove and the
    // date limit has to work alone. CLIENTI keys on CODICE, the other tables on CODCLI.
    for (const char* t : {"CLIENTI", "NOTECLI", "DESTINAZ", "STORCLI", "PRODINT", "PAGAM",
                          "RISOLTI"})
        m_db.execute(QString("DELETE * FROM %1 WHERE %2 = 'C4'")
                         .arg(t, QString(t) == "CLIENTI" ? "CODICE" : "CODCLI"));
    m_db.execute("DELETE * FROM CONTATTI_DITTE WHERE COD_DITTA = 'C4'");
    // The link goes too, since both rows it joined were deleted with C4.
    m_db.execute("DELETE * FROM PAGAM_RISOLTI WHERE TIPO = 'P3-R2'");
    const CasoPotatura& c = GetParam();
    // With due dates excluded the tables are empty anyway, and the checks below would prove
    // nothing.
    if (!c.opzioni.scadenze) GTEST_SKIP() << "no due dates in the package";
    db::Database lavoro = pota(c.opzioni, QString::fromUtf8(c.agenzia), QString::fromUtf8(c.agente));
    EXPECT_FALSE(elenco(lavoro, "SELECT ANNOT FROM PAGAM").contains("P2"));
    EXPECT_FALSE(elenco(lavoro, "SELECT ANNOT FROM RISOLTI").contains("R3"));
    // R1 itself may stay; this link has to leave because P2 did.
    EXPECT_FALSE(elenco(lavoro, "SELECT TIPO FROM PAGAM_RISOLTI").contains("P2-R1"));
}

INSTANTIATE_TEST_SUITE_P(Opzioni, PotaturaTest, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::exchange::agents
