// Transfer files written from a real archive: whole tables, the filters, orders and invoices.
#include "exchange/transfer/FImportaEsportaLogicEsporta.h"

#include "exchange/transfer/FImportaEsportaLogicAnalisi.h"

#include "support/ArchiveFixture.h"
#include "support/RawSqlite.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace ordivo::exchange {
namespace {

// Exports go into a folder of their own, so a test can list that folder and see each file an
// export left there, temporary ones included.
class EsportaTest : public test::ArchiveTest {
protected:
    void esegui(const char* sql) { m_db.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError); }
    // One fixed path serves all the exports of a test. Since an existing file makes an export
    // fail, a test that exports twice must remove the first file in between.
    QString percorso() const { return m_dir.file("uscita/trasf.ovy"); }
    void SetUp() override {
        // The base set-up comes first because the folder is made inside the directory held by the
        // base fixture.
        ArchiveTest::SetUp();
        QDir().mkpath(m_dir.file("uscita"));
    }
    bool esporta(const SceltaEsportazione& s) {
        // Cleared so that a text left by an earlier export in the same test cannot satisfy a check
        // on this one.
        m_messaggio.clear();
        return EsportaDati(m_db, percorso(), s, m_messaggio);
    }
    // The first column of a query on the written file, one text a row ("~" for Null).
    QStringList colonna(const QString& sql) {
        db::Database file = db::Database::open(percorso());
        db::Recordset rs = file.openRecordset(sql, db::RecordsetType::Snapshot);
        QStringList values;
        // Null and empty text must stay apart here: Null becomes "~" and an empty text stays "".
        // Without the mark, a copy that turned one into the other would go unnoticed.
        for (; !rs.eof(); rs.moveNext())
            values << (rs.value(0).isNull() ? QStringLiteral("~") : rs.value(0).toString());
        return values;
    }
    // Nothing of a failed export at the path, nor beside it.
    void nessunFile() {
        EXPECT_FALSE(QFile::exists(percorso()));
        // Hidden files are listed too, so a partial file written under a dot name would also fail
        // the check.
        EXPECT_EQ(QDir(m_dir.file("uscita")).entryList(QDir::Files | QDir::Hidden),
                  QStringList());
    }
    // Message of the latest export. The assertions print it, so a failed export shows its reason
    // in the test output.
    QString m_messaggio;
};

// The shape of each table is the archive's, every row whole: keys, Nulls, empty texts.
TEST_F(EsportaTest, GeneralExportCopiesTablesWholeInSelectionOrder) {
    // Three agents cover the three states of a text field: filled, empty and Null. They are
    // expected back as "Rossi", "" and "~".
    esegui("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', 'Rossi')");
    esegui("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A2', '')");
    esegui("INSERT INTO AGENTI (CODAGE) VALUES ('A3')");
    // The key is given by hand so that the file's next automatic number is known: 41 is copied, so
    // the row added later must get 42.
    esegui("INSERT INTO VENDITE (ID_KEY, CODCLI, DATA) VALUES (41, 'C1', #01/15/2025#)");
    SceltaEsportazione s;
    // The order is deliberately not alphabetical, so a file that sorted its tables would fail the
    // creation order check. ZONE gets no rows from this test, to show that an empty table is
    // exported too.
    s.tabelle = {"VENDITE", "AGENTI", "ZONE"};
    ASSERT_TRUE(esporta(s)) << m_messaggio.toStdString();
    EXPECT_EQ(db::Database::integrityProblems(percorso()), QStringList());
    test::runRawSqlite(percorso(), "SELECT count(*) FROM VENDITE");
    db::Database file = db::Database::open(percorso());
    EXPECT_EQ(file.tableNamesInCreationOrder(), QStringList({"VENDITE", "AGENTI", "ZONE"}));
    // The automatic numbering of a field survives the export, while the indexes are left behind: a
    // transfer file holds plain tables.
    EXPECT_TRUE(file.tableDef("VENDITE").field("ID_KEY")->autoIncrement);
    EXPECT_TRUE(file.tableDef("VENDITE").indexes.empty());
    EXPECT_EQ(file.tableDef("ZONE").fields.size(), m_db.tableDef("ZONE").fields.size());
    // Closed before colonna opens the same path again with its own connection.
    file.close();
    EXPECT_EQ(colonna("SELECT RAGSOC FROM AGENTI ORDER BY CODAGE"),
              QStringList({"Rossi", "", "~"}));
    EXPECT_EQ(colonna("SELECT ID_KEY FROM VENDITE"), QStringList({"41"}));
    // A row added to the file later numbers on from the ones copied.
    db::Database::open(percorso()).execute("INSERT INTO VENDITE (CODCLI) VALUES ('C2')",
                                           db::ExecuteMode::FailOnError);
    EXPECT_EQ(colonna("SELECT ID_KEY FROM VENDITE WHERE CODCLI='C2'"), QStringList({"42"}));
    EXPECT_EQ(colonna("SELECT Count(*) FROM ZONE"), QStringList({"0"}));
    QString testo, messaggio;
    // The file is also read back through the analysis. No note was set in the selection, so its
    // text must end with "Nessuna" under the annotations.
    ASSERT_TRUE(AnalizzaFile(percorso(), testo, messaggio));
    EXPECT_TRUE(testo.endsWith("Annotazioni:\r\nNessuna")) << testo.toStdString();
}

TEST_F(EsportaTest, FailedExportsLeaveNoFileAndSayWhy) {
    SceltaEsportazione s;
    // The good table comes first, so a file already begun for AGENTI would have to be gone after
    // the failure on the second name.
    s.tabelle = {"AGENTI", "NON_ESISTE"};
    EXPECT_FALSE(esporta(s));
    EXPECT_TRUE(m_messaggio.startsWith("Problemi con l'esportazione:\r")) << m_messaggio.toStdString();
    EXPECT_TRUE(m_messaggio.contains("NON_ESISTE"));
    nessunFile();
    // The agent filter needs LISTINI among the tables.
    s.tabelle = {"CLIENTI", "CLIDITT", "DESTINAZ", "NOTECLI"};
    // The same selection goes on from the first case with its tables replaced. LISTINI is the one
    // left out, and the message must name it.
    s.filtraAgente = true;
    s.codAgenteFiltro = "A1";
    EXPECT_FALSE(esporta(s));
    EXPECT_TRUE(m_messaggio.contains("LISTINI")) << m_messaggio.toStdString();
    nessunFile();
    // An existing file is never written over.
    QFile vecchio(percorso());
    // A short file with known content takes the path before the export, so any writing over it
    // shows when the bytes are read again.
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio");
    vecchio.close();
    // Reset, because the agent filter set above would otherwise make this export fail too. AGENTI
    // alone is a valid choice, so the file in the way is what the refusal is about.
    s = {};
    s.tabelle = {"AGENTI"};
    EXPECT_FALSE(esporta(s));
    EXPECT_TRUE(m_messaggio.startsWith("Problemi con l'esportazione:"));
    // Opened anew for reading: a refused export must leave the old bytes as they were, not just
    // leave some file there.
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    EXPECT_EQ(vecchio.readAll(), QByteArray("vecchio"));
}

// One small archive for every filter case: clients of agents A1 and B2 (one of both, one of
// nobody, one whose term has no agent), their addresses, lists, activities, firms, agencies.
class FiltriTest : public EsportaTest {
protected:
    void SetUp() override {
        EsportaTest::SetUp();
        // With TIPOATT 'C' the CODCLI of an activity holds a client code, with 'D' a firm code, so
        // the filters must look it up in different tables. Agents and agencies are written in
        // mixed case (A1 and a1, NORD, nord and Nord) to test comparison without case. The
        // insertion order matters as well: some derived tests read NOTECLI without sorting.
        for (const char* sql : {
                 "INSERT INTO CLIENTI (CODICE, RAGSOC, AGENZIA) VALUES ('C1', 'solo B2', 'NORD')",
                 "INSERT INTO CLIENTI (CODICE, RAGSOC, AGENZIA) VALUES ('C2', 'B2 e A1', 'nord')",
                 "INSERT INTO CLIENTI (CODICE, RAGSOC, AGENZIA) VALUES ('C3', 'nessuno', 'SUD')",
                 "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C4', 'senza agente')",
                 "INSERT INTO CLIENTI (CODICE, RAGSOC, AGENZIA) VALUES ('C5', 'minuscolo', "
                 "'D''ANGELO')",
                 "INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C1', 'F1', 'B2')",
                 "INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C2', 'F1', 'B2')",
                 "INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C2', 'F2', 'A1')",
                 "INSERT INTO CLIDITT (CODCLI, CODDIT) VALUES ('C4', 'F1')",
                 "INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C5', 'F1', 'a1')",
                 "INSERT INTO DESTINAZ (CODCLI, NUM, RAG) VALUES ('C1', 1, 'via B2')",
                 "INSERT INTO DESTINAZ (CODCLI, NUM, RAG) VALUES ('C2', 1, 'via A1')",
                 "INSERT INTO LISTINI (ID_INTERNO, CD_AGENTE, CD_DITTA) VALUES ('PRINCIPALE', "
                 "'B2', 'F1')",
                 "INSERT INTO LISTINI (ID_INTERNO, CD_AGENTE, CD_DITTA) VALUES ('LB', 'B2', 'F2')",
                 "INSERT INTO LISTINI (ID_INTERNO, CD_AGENTE, CD_DITTA) VALUES ('LV', '', 'F2')",
                 "INSERT INTO LISTINI (ID_INTERNO, CD_AGENTE) VALUES ('LA', 'A1')",
                 "INSERT INTO NOTECLI (CODCLI, AGENTE, TIPOATT, LASTUPDATE) VALUES ('C1', 'B2', "
                 "'C', #02/28/2025 23:00:00#)",
                 "INSERT INTO NOTECLI (CODCLI, AGENTE, TIPOATT, LASTUPDATE) VALUES ('C3', 'A1', "
                 "'C', #03/01/2025 10:00:00#)",
                 "INSERT INTO NOTECLI (CODCLI, AGENTE, TIPOATT) VALUES ('F1', 'A1', 'D')",
                 "INSERT INTO NOTECLI (CODCLI, AGENTE, TIPOATT, LASTUPDATE) VALUES ('F2', 'A1', "
                 "'D', #03/02/2025#)",
                 "INSERT INTO FORNIT (COD, RAGSOC, AGENZIA) VALUES ('F1', 'Prima', 'Nord')",
                 "INSERT INTO FORNIT (COD, RAGSOC, AGENZIA) VALUES ('F2', 'Seconda', 'SUD')",
                 "INSERT INTO PRODOTTI (FORNITORE, CODICE) VALUES ('F1', 'P1')",
                 "INSERT INTO PRODOTTI (FORNITORE, CODICE) VALUES ('F2', 'P2')",
                 "INSERT INTO PRODOTTI (CODICE) VALUES ('P3')",
             })
            esegui(sql);
    }
    // The full set of tables, so that no filter fails for want of one. LISTINI_DETT and PRODINT
    // get no rows here but are part of the choice.
    SceltaEsportazione tutte() {
        SceltaEsportazione s;
        s.tabelle = {"CLIENTI", "CLIDITT", "DESTINAZ", "LISTINI", "NOTECLI", "FORNIT",
                     "PRODOTTI", "LISTINI_DETT", "PRODINT"};
        return s;
    }
};

// One filter setting and the rows that must survive it. The id becomes the test's name, so it must
// be unique and made of letters, digits and underscores.
struct FiltroCase {
    const char* id;
    // Changes a fresh selection from tutte(). What it does not set keeps its default, so each case
    // has a single filter switched on.
    std::function<void(SceltaEsportazione&)> scegli;
    const char* query;
    // Values in the order the query gives them. For activities_from_march, C1's activity of 28
    // February at 23:00 goes, C3's of 1 March at 10:00 stays, and F1's stays because it has no
    // date to compare.
    QStringList attesi;
};

// Lists for agent A1: LB goes because it names B2, LA names A1, LV has an empty agent, and
// PRINCIPALE stays although it names B2. Products for firm F2: P1 belongs to F1 and goes, P3 has
// no firm and stays. A firm code not found (F9), no firm code at all, or an agency of blanks
// filters nothing. The agency filter is stricter with gaps: C4 has no agency, and "Nord" drops it.
const FiltroCase kFiltri[] = {
    // A client goes only when every term names another agent; one of both agents stays.
    {"agent_clients", [](auto& s) { s.filtraAgente = true; s.codAgenteFiltro = "A1"; },
     "SELECT CODICE FROM CLIENTI ORDER BY CODICE", {"C2", "C3", "C4", "C5"}},
    {"agent_addresses", [](auto& s) { s.filtraAgente = true; s.codAgenteFiltro = "A1"; },
     "SELECT CODCLI FROM DESTINAZ", {"C2"}},
    // Codes compare as the archive compares them, without regard to case.
    {"agent_terms", [](auto& s) { s.filtraAgente = true; s.codAgenteFiltro = "A1"; },
     "SELECT CODCLI FROM CLIDITT ORDER BY CODCLI", {"C2", "C4", "C5"}},
    {"agent_lists", [](auto& s) { s.filtraAgente = true; s.codAgenteFiltro = "A1"; },
     "SELECT ID_INTERNO FROM LISTINI ORDER BY ID_INTERNO", {"LA", "LV", "PRINCIPALE"}},
    {"agent_activities", [](auto& s) { s.filtraAgente = true; s.codAgenteFiltro = "A1"; },
     "SELECT CODCLI FROM NOTECLI ORDER BY CODCLI", {"C3", "F1", "F2"}},
    {"agent_upper_code", [](auto& s) { s.filtraAgente = true; s.codAgenteFiltro = "b2"; },
     "SELECT CODICE FROM CLIENTI ORDER BY CODICE", {"C1", "C2", "C3", "C4"}},
    // An agent code is a value, never SQL.
    {"agent_quote", [](auto& s) { s.filtraAgente = true; s.codAgenteFiltro = "X' OR 'a'='a"; },
     "SELECT CODICE FROM CLIENTI ORDER BY CODICE", {"C3", "C4"}},
    {"firm_known", [](auto& s) { s.filtraDitta = true; s.codDittaFiltro = "F2"; },
     "SELECT CODICE FROM PRODOTTI ORDER BY CODICE", {"P2", "P3"}},
    {"firm_lists", [](auto& s) { s.filtraDitta = true; s.codDittaFiltro = "F2"; },
     "SELECT ID_INTERNO FROM LISTINI ORDER BY ID_INTERNO", {"LA", "LB", "LV"}},
    {"firm_unknown", [](auto& s) { s.filtraDitta = true; s.codDittaFiltro = "F9"; },
     "SELECT COD FROM FORNIT ORDER BY COD", {"F1", "F2"}},
    {"firm_none_chosen", [](auto& s) { s.filtraDitta = true; },
     "SELECT CODICE FROM PRODOTTI ORDER BY CODICE", {"P1", "P2", "P3"}},
    {"agency_case", [](auto& s) { s.filtraAgenzia = true; s.agebanca = "Nord"; },
     "SELECT CODICE FROM CLIENTI ORDER BY CODICE", {"C1", "C2"}},
    {"agency_firms", [](auto& s) { s.filtraAgenzia = true; s.agebanca = "nord"; },
     "SELECT COD FROM FORNIT", {"F1"}},
    {"agency_activities", [](auto& s) { s.filtraAgenzia = true; s.agebanca = "nord"; },
     "SELECT CODCLI FROM NOTECLI ORDER BY CODCLI", {"C1", "F1"}},
    {"agency_apostrophe", [](auto& s) { s.filtraAgenzia = true; s.agebanca = "d'angelo"; },
     "SELECT CODICE FROM CLIENTI", {"C5"}},
    {"agency_blank", [](auto& s) { s.filtraAgenzia = true; s.agebanca = "   "; },
     "SELECT Count(*) FROM CLIENTI", {"5"}},
    {"activities_from_march", [](auto& s) { s.filtraAttivita = true; s.dtAttiv = {2025, 3, 1}; },
     "SELECT CODCLI FROM NOTECLI ORDER BY CODCLI", {"C3", "F1", "F2"}},
};

class FiltroCaseTest : public FiltriTest, public ::testing::WithParamInterface<FiltroCase> {};

TEST_P(FiltroCaseTest, KeepsWhatTheFilterAllows) {
    SceltaEsportazione s = tutte();
    // The case is applied on top of the full selection, before the export reads it.
    GetParam().scegli(s);
    ASSERT_TRUE(esporta(s)) << m_messaggio.toStdString();
    // The check reads the written file, not the archive, so it covers both the choice of rows and
    // their copying.
    EXPECT_EQ(colonna(QString::fromUtf8(GetParam().query)), GetParam().attesi);
}

// With an empty prefix the suite keeps its plain name, and each case is listed under its id.
INSTANTIATE_TEST_SUITE_P(, FiltroCaseTest, ::testing::ValuesIn(kFiltri),
                         [](const auto& info) { return std::string(info.param.id); });

// The agent filter's edges: a term of no client (its Null in every client's IN list), an
// activity of no agent, an address of a client without terms, and the highest activity
// number held by another agent's activity.
class AgenteTest : public FiltriTest {
protected:
    void SetUp() override {
        // The common rows go in first, so the ones added here come after them in the archive's
        // order, which the activities case depends on.
        FiltriTest::SetUp();
        // In SQL a NOT IN over a list holding a Null does not come out true, so the term without a
        // client could change the result for clients it has nothing to do with. Activity 90 takes
        // its number by hand, well above the automatic ones, and belongs to B2, so the filter
        // leaves out the row that set the counter.
        for (const char* sql : {
                 "INSERT INTO CLIDITT (CODDIT, CODAGE) VALUES ('F2', 'B2')",
                 "INSERT INTO DESTINAZ (CODCLI, NUM, RAG) VALUES ('C3', 1, 'senza condizioni')",
                 "INSERT INTO NOTECLI (CODCLI, TIPOATT) VALUES ('C4', 'C')",
                 "INSERT INTO NOTECLI (ID_ATTIV, CODCLI, AGENTE, TIPOATT) VALUES (90, 'C1', "
                 "'B2', 'C')",
             })
            esegui(sql);
    }
    // Returned by value, so a test can switch on a second filter without touching other uses.
    SceltaEsportazione diA1() {
        SceltaEsportazione s = tutte();
        s.filtraAgente = true;
        s.codAgenteFiltro = "A1";
        return s;
    }
};

// The filter is the same in each case and the query alone changes, so a failure points to the
// table that was filtered wrongly.
struct AgenteCase {
    const char* id;
    const char* query;
    QStringList attesi;
};

// C1's address goes together with C1, while C3's stays although C3 has no terms. The term without
// a client names B2 and goes, so no "~" appears among the terms. Of the activities, the two of C1
// belong to B2 and are dropped.
const AgenteCase kAgente[] = {
    // C1's only term names B2; C3 has none, C4's names no agent.
    {"clients", "SELECT CODICE FROM CLIENTI ORDER BY CODICE", {"C2", "C3", "C4", "C5"}},
    {"addresses", "SELECT CODCLI FROM DESTINAZ ORDER BY CODCLI", {"C2", "C3"}},
    {"terms", "SELECT CODCLI FROM CLIDITT ORDER BY CODCLI", {"C2", "C4", "C5"}},
    {"lists", "SELECT ID_INTERNO FROM LISTINI ORDER BY ID_INTERNO", {"LA", "LV", "PRINCIPALE"}},
    // The activity of no agent stays; the rows keep the archive's order.
    {"activities", "SELECT CODCLI FROM NOTECLI", {"C3", "F1", "F2", "C4"}},
};

class AgenteCaseTest : public AgenteTest, public ::testing::WithParamInterface<AgenteCase> {};

TEST_P(AgenteCaseTest, KeepsWhatTheDeletionsWouldLeave) {
    // Each case runs on a fresh archive and writes its own file, so the cases do not depend on
    // their order.
    ASSERT_TRUE(esporta(diA1())) << m_messaggio.toStdString();
    EXPECT_EQ(colonna(QString::fromUtf8(GetParam().query)), GetParam().attesi);
}

INSTANTIATE_TEST_SUITE_P(, AgenteCaseTest, ::testing::ValuesIn(kAgente),
                         [](const auto& info) { return std::string(info.param.id); });

// The file numbers on from every activity of the archive, another agent's left out included,
// as it did when they were copied and then deleted there.
TEST_F(AgenteTest, FileCountersCountTheRowsLeftOut) {
    ASSERT_TRUE(esporta(diA1())) << m_messaggio.toStdString();
    // The new row gives no ID_ATTIV, so the file's own counter picks the number.
    db::Database::open(percorso()).execute("INSERT INTO NOTECLI (CODCLI) VALUES ('C9')",
                                           db::ExecuteMode::FailOnError);
    // 91 follows 90, the number of an activity that is not in the file. Counting from the copied
    // rows would give a lower number, one the archive may have used already.
    EXPECT_EQ(colonna("SELECT ID_ATTIV FROM NOTECLI WHERE CODCLI='C9'"), QStringList({"91"}));
    // Combined with another filter, that one still works on what the agent's left.
    SceltaEsportazione s = diA1();
    // Agency "nord" alone keeps clients C1 and C2. The agent filter has already removed C1, so C2
    // is left. Of the activities C3, F1, F2 and C4 that the agent filter leaves, F1 is the one
    // whose firm is in that agency.
    s.filtraAgenzia = true;
    s.agebanca = "nord";
    // The first export still occupies the path, and the second would be refused.
    QFile::remove(percorso());
    ASSERT_TRUE(esporta(s)) << m_messaggio.toStdString();
    EXPECT_EQ(colonna("SELECT CODICE FROM CLIENTI"), QStringList({"C2"}));
    EXPECT_EQ(colonna("SELECT CODCLI FROM NOTECLI ORDER BY CODCLI"), QStringList({"F1"}));
}

// The agency filter runs what it can on the tables there are.
TEST_F(FiltriTest, AgencyFilterPassesOverMissingTables) {
    SceltaEsportazione s;
    // FORNIT is missing on purpose. The agent filter treats a missing table as an error, while
    // this one must still succeed.
    s.tabelle = {"CLIENTI", "NOTECLI"};
    s.filtraAgenzia = true;
    s.agebanca = "SUD";
    ASSERT_TRUE(esporta(s)) << m_messaggio.toStdString();
    EXPECT_EQ(colonna("SELECT CODICE FROM CLIENTI"), QStringList({"C3"}));
    // C1's activity goes because its client is in NORD. F1's stays although the archive puts that
    // firm in Nord: without FORNIT in the file its agency is not checked.
    EXPECT_EQ(colonna("SELECT CODCLI FROM NOTECLI ORDER BY CODCLI"),
              QStringList({"C3", "F1", "F2"}));
}

// Orders and invoices get the same five documents under the same numbers, so one set of
// expectations serves both types.
class DocumentiTest : public EsportaTest {
protected:
    void SetUp() override {
        EsportaTest::SetUp();
        for (const char* tabella : {"VENDITE", "FATTURE"}) {
            const QString t = QString::fromLatin1(tabella);
            // The two header tables name their firm column differently, and the export must filter
            // each by its own.
            const QString ditta = t == "VENDITE" ? "DITTA" : "CODDITTA";
            // The dates sit on the edges of January 2025: 10 is the day before, 11 the first day,
            // 12 the last and 14 the day after. Document 13 is inside the period but of agent B2,
            // and 12 is of firm F2, so each filter has something to drop.
            const struct { int id; const char* data; const char* age; const char* dit; } righe[] = {
                {10, "12/31/2024", "A1", "F1"}, {11, "01/01/2025", "A1", "F1"},
                {12, "01/31/2025", "A1", "F2"}, {13, "01/15/2025", "B2", "F1"},
                {14, "02/01/2025", "A1", "F1"}};
            for (const auto& r : righe) {
                // Table and column names fill %1 and %2 first, then the number fills %3 and the
                // texts the last three. The commission fields hold 1 to 7, so an untouched header
                // adds up to 28.
                m_db.execute(QString("INSERT INTO %1 (ID_KEY, DATA, CODAGE, %2, PROVPERC, PROVLIRE, "
                                     "PREMIOAGE, PROVAGEL, PROVLIRE_VAL, PREMIOAGE_VAL, "
                                     "PROVAGEL_VAL) VALUES (%3, #%4#, '%5', '%6', 1, 2, 3, 4, 5, "
                                     "6, 7)")
                                 .arg(t, ditta).arg(r.id).arg(r.data, r.age, r.dit),
                             db::ExecuteMode::FailOnError);
            }
        }
        // Document 11 appears twice to give it two rows: a copy that took one row per header would
        // be caught. An untouched order row adds up to 1+2+3+4 = 10.
        for (int id : {10, 11, 11, 12, 13, 14}) {
            m_db.execute(QString("INSERT INTO DETT_ORD (ID_KEY, PROVV, IMPPAGE, PREMIOAGE, "
                                 "PROVV_PESO_AGZ) VALUES (%1, 1, 2, 3, 4)").arg(id),
                         db::ExecuteMode::FailOnError);
            m_db.execute(QString("INSERT INTO DETT_FAT (ID_KEY, PROVV, PROVLIRE, IMPPAGE, "
                                 "PREMIOAGE, PROVLIRE_VAL, PROVV_PESO_AGZ) VALUES (%1, 1, 2, 3, "
                                 "4, 5, 6)").arg(id),
                         db::ExecuteMode::FailOnError);
        }
    }
    // The period counts both of its end days. No tables are named: the type alone decides which
    // two are written.
    SceltaEsportazione periodo(int tipo) {
        SceltaEsportazione s;
        s.tipo = tipo;
        s.dataIniziale = {2025, 1, 1};
        s.dataFinale = {2025, 1, 31};
        return s;
    }
    // The note travels as a property of the file, not as a row in a table, so it is read through
    // the property call.
    QString nota() {
        db::Database file = db::Database::open(percorso());
        return file.property({}, {}, QString::fromLatin1(kNoteProperty))->value.toString();
    }
};

// The flags switch the filters on, while the codes are the same in each case: agent A1 and firm
// F1.
struct DocCase {
    const char* id;
    int tipo;
    bool agente, ditta, ometti;
    QStringList testate;
    QStringList righe;
    // Null skips the check, for cases where the commissions are not the point.
    const char* commissioni;  // the sum of the blanked fields over headers and rows
};

// The 124 of orders_not_blanked comes from three headers at 28, which is 84, plus four rows at 10,
// which is 40. With both filters on, 12 falls for its firm and 13 for its agent, leaving 11 with
// its two rows.
const DocCase kDocumenti[] = {
    {"orders_period", kOrdini, false, false, false, {"11", "12", "13"},
     {"11", "11", "12", "13"}, nullptr},
    {"orders_agent_firm", kOrdini, true, true, false, {"11"}, {"11", "11"}, nullptr},
    {"orders_blanked", kOrdini, true, false, true, {"11", "12"}, {"11", "11", "12"}, "0"},
    // Without the agent filter the commissions stay.
    {"orders_not_blanked", kOrdini, false, false, true, {"11", "12", "13"},
     {"11", "11", "12", "13"}, "124"},
    {"invoices_agent", kFatture, true, false, true, {"11", "12"}, {"11", "11", "12"}, "0"},
    {"invoices_firm", kFatture, false, true, false, {"11", "13"}, {"11", "11", "13"}, nullptr},
};

class DocCaseTest : public DocumentiTest, public ::testing::WithParamInterface<DocCase> {};

TEST_P(DocCaseTest, CopiesThePeriodsDocumentsWithTheirRows) {
    const DocCase& c = GetParam();
    SceltaEsportazione s = periodo(c.tipo);
    // The codes are filled in even when their flag is off, so the cases without a filter also show
    // that a code alone has no effect.
    s.chkAg = c.agente;
    s.codAgente = "A1";
    s.chkDit = c.ditta;
    s.codDitta = "F1";
    s.chkNoAgz = c.ometti;
    ASSERT_TRUE(esporta(s)) << m_messaggio.toStdString();
    const bool ordini = c.tipo == kOrdini;
    const QString testate = ordini ? "VENDITE" : "FATTURE";
    const QString righe = ordini ? "DETT_ORD" : "DETT_FAT";
    EXPECT_EQ(colonna("SELECT ID_KEY FROM " + testate + " ORDER BY ID_KEY"), c.testate);
    EXPECT_EQ(colonna("SELECT ID_KEY FROM " + righe + " ORDER BY ID_KEY"), c.righe);
    db::Database file = db::Database::open(percorso());
    // The file must hold these two tables and nothing else, headers first.
    EXPECT_EQ(file.tableNamesInCreationOrder(), QStringList({testate, righe}));
    file.close();
    if (c.commissioni) {
        // Rows and headers are summed apart because their commission fields differ, and the rows
        // of orders and invoices differ as well.
        const QString somma =
            ordini ? "SELECT Sum(PROVV+IMPPAGE+PREMIOAGE+PROVV_PESO_AGZ) FROM DETT_ORD"
                   : "SELECT Sum(PROVV+PROVLIRE+IMPPAGE+PREMIOAGE+PROVLIRE_VAL+PROVV_PESO_AGZ) "
                     "FROM DETT_FAT";
        const QString testa = "SELECT Sum(PROVPERC+PROVLIRE+PREMIOAGE+PROVAGEL+PROVLIRE_VAL+"
                              "PREMIOAGE_VAL+PROVAGEL_VAL) FROM " + testate;
        // A sum that is Null arrives as "~" and converts to 0, so fields blanked to 0 and fields
        // blanked to Null both count as blanked.
        const int totale = colonna(somma).value(0).toInt() + colonna(testa).value(0).toInt();
        EXPECT_EQ(QString::number(totale), QString::fromLatin1(c.commissioni));
    }
    // With no note in the selection the property is still written, with this fixed word.
    EXPECT_EQ(nota(), "Nessuna");
}

INSTANTIATE_TEST_SUITE_P(, DocCaseTest, ::testing::ValuesIn(kDocumenti),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(DocumentiTest, EmptyPeriodGivesEmptyTablesAndTheNote) {
    SceltaEsportazione s = periodo(kFatture);
    // A single day later than every document in the archive. Both tables must still be created,
    // since the counts below would fail on a missing one.
    s.dataIniziale = s.dataFinale = {2030, 6, 1};
    s.note = "Consegna di giugno";
    ASSERT_TRUE(esporta(s)) << m_messaggio.toStdString();
    EXPECT_EQ(colonna("SELECT Count(*) FROM FATTURE"), QStringList({"0"}));
    EXPECT_EQ(colonna("SELECT Count(*) FROM DETT_FAT"), QStringList({"0"}));
    EXPECT_EQ(nota(), "Consegna di giugno");
}

}  // namespace
}  // namespace ordivo::exchange
