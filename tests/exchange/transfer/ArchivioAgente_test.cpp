// The agent transfer file written from a small agency archive.
#include "exchange/transfer/ArchivioAgente.h"

#include "AgenteFixture.h"

#include "support/RawSqlite.h"

#include "platform/db/TableDef.h"

#include <gtest/gtest.h>

#include <QFile>

namespace ordivo::exchange {
namespace {

// Runs the agent export on the small archive and checks the file, the messages and the progress it
// reports. The fixture wraps the call and records what the progress callbacks receive, so a test
// can compare the whole sequence afterwards. Table-driven cases export agent A1 anew for each
// query and compare the rows; the single tests cover the table layout, an agent without relations,
// the replacement of an older file and a failed run. In each of them the export comes first and
// the file is opened only afterwards.
class EsportaAgenteTest : public AgenteTest {
protected:
    // Clears the message so that its text belongs to this run. The recorded statuses and values
    // are not cleared: a test that exports twice would find both runs in them, one after the
    // other.
    bool esporta(const QString& agente) {
        m_messaggio.clear();
        return EsportaDatiAgente(m_db, cartella(), agente, m_prompter, m_av, m_messaggio);
    }
    QString m_messaggio;
    QStringList m_stati;
    QList<int> m_valori;
    // The callbacks capture this fixture and append to its two lists, so the tracker must not be
    // used beyond the fixture's life.
    TransferProgress m_av{[this](const QString& s) { m_stati << s; },
                          [this](int v) { m_valori << v; }};
};

// What the file of agent A1 holds, table by table.
struct CasoFile { const char* id; const char* query; QStringList righe; };
// Rows are compared as text in the order returned, so each query that gives several rows has an
// ORDER BY. Tables selected through clients must not repeat C1, which three relations reach: a
// plain join over CLIDITT would give his destination three times instead of once.
const CasoFile kCasiFile[] = {
    {"agent_row_only", "SELECT CODAGE, RAGSOC FROM AGENTI", {"A1|  Rossi  "}},
    // Related for three firms: the client once, his rows once, the three relations.
    {"client_once", "SELECT CODICE FROM CLIENTI ORDER BY CODICE", {"C1", "C3"}},
    {"relations_all", "SELECT CODCLI, CODDIT FROM CLIDITT ORDER BY CODCLI, CODDIT",
     {"C1|F1", "C1|F2", "C1|F3", "C3|F1"}},
    {"destinations_once", "SELECT CODCLI FROM DESTINAZ", {"C1"}},
    {"interests_once", "SELECT CODCLI FROM PRODINT", {"C1"}},
    {"history_once", "SELECT CODCLI FROM STORCLI", {"C1"}},
    // An order of the agent whose client is not his travels with its rows.
    {"orders_by_agent", "SELECT ID_KEY, CODCLI FROM VENDITE ORDER BY ID_KEY",
     {"10|C1", "11|C2"}},
    {"order_rows", "SELECT ID_KEY, CODPRO FROM DETT_ORD ORDER BY ID_KEY, CODPRO",
     {"10|P1", "10|P2", "11|P3"}},
    {"invoices", "SELECT ID_KEY FROM FATTURE", {"20"}},
    {"invoice_rows", "SELECT CODPRO FROM DETT_FAT", {"P1"}},
    // 100 is the agent's and his client's: once. 101 another agent's on his client; 103 his.
    {"due_dates_once", "SELECT IDPAG FROM PAGAM ORDER BY IDPAG", {"100", "101", "103"}},
    {"collections_of_clients", "SELECT IDRIS FROM RISOLTI", {"200"}},
    {"links_once", "SELECT IDPAG, IDRIS FROM PAGAM_RISOLTI ORDER BY IDPAG",
     {"100|200", "101|200"}},
    {"texts", "SELECT CODICE, TIPODEST FROM OFFERTE ORDER BY CODICE",
     {"A1|A", "C1|C", "F3|F"}},
    {"agent_schedules", "SELECT AGENTE FROM SCADENZE", {"A1"}},
    // Base tables whole, the counters as they stand.
    {"firms_whole", "SELECT COD, ULTNUM FROM FORNIT ORDER BY COD",
     {"F1|10", "F2|20", "F3|30"}},
    {"price_lists_whole", "SELECT ID_INTERNO FROM LISTINI", {"PRINCIPALE"}},
    {"base_empty", "SELECT Count(*) FROM TAGLIE", {"0"}},
};

class FileAgenteTest : public EsportaAgenteTest,
                       public ::testing::WithParamInterface<CasoFile> {};

// The export is asserted, not just expected, because the query makes no sense without a file.
TEST_P(FileAgenteTest, HoldsTheAgentsRows) {
    ASSERT_TRUE(esporta("A1")) << m_messaggio.toStdString();
    EXPECT_EQ(righeFile(QString::fromUtf8(GetParam().query)), GetParam().righe);
}

// The ids become part of the test names, so they must be unique and use letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Casi, FileAgenteTest, ::testing::ValuesIn(kCasiFile),
                         [](const auto& info) { return std::string(info.param.id); });

// Compares the file with the table list itself, so names and creation order must follow the list.
// Of its 46 entries 30 have type T, which leaves 16 of other types; a change to the list has to be
// matched in both numbers.
TEST_F(EsportaAgenteTest, FileHasTheListsTablesInOrderAndSqliteReadsIt) {
    ASSERT_TRUE(esporta("A1")) << m_messaggio.toStdString();
    const QList<VoceElenco>& elenco = CaricaElencoTabelle();
    ASSERT_EQ(elenco.size(), 46);
    QStringList nomi;
    int base = 0;
    for (const VoceElenco& v : elenco) {
        nomi << v.tabella;
        // The comparison gives a bool, which adds 1 for each entry of type T and 0 for the others.
        base += v.tipo == u'T';
    }
    EXPECT_EQ(base, 30);
    db::Database f = db::Database::open(file());
    EXPECT_EQ(f.tableNamesInCreationOrder(), nomi);
    // The copied tables keep the automatic numbering of the key but, as CLIENTI shows, carry no
    // indexes.
    EXPECT_TRUE(f.tableDef("VENDITE").field("ID_KEY")->autoIncrement);
    EXPECT_TRUE(f.tableDef("CLIENTI").indexes.empty());
    // Closed first, since the next two checks open the same file by its path.
    f.close();
    EXPECT_EQ(db::Database::integrityProblems(file()), QStringList());
    test::runRawSqlite(file(), "SELECT count(*) FROM CLIENTI");
    EXPECT_EQ(m_stati.last(), "Esportazione terminata");
    // Progress must rise by one from 1 to 12 without gaps or repeats, so a step added to the
    // export changes this list.
    EXPECT_EQ(m_valori, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(m_prompter.shown().size(), 0);
}

// Orders are chosen by the agent's code and clients by his relations. Order 30 of A3 therefore
// travels, while its client C2 does not. A count of 0 also proves that each table exists in the
// file.
TEST_F(EsportaAgenteTest, AgentWithoutRelationsGetsNoClientsButHisDocuments) {
    m_db.execute("INSERT INTO VENDITE (ID_KEY, CODCLI, CODAGE) VALUES (30, 'C2', 'A3')",
                 db::ExecuteMode::FailOnError);
    ASSERT_TRUE(esporta("A3")) << m_messaggio.toStdString();
    for (const char* t : {"CLIENTI", "DESTINAZ", "PRODINT", "STORCLI", "RISOLTI", "CLIDITT"})
        EXPECT_EQ(righeFile(QString("SELECT Count(*) FROM ") + t), QStringList({"0"})) << t;
    EXPECT_EQ(righeFile("SELECT ID_KEY FROM VENDITE"), QStringList({"30"}));
}

TEST_F(EsportaAgenteTest, ASecondExportReplacesTheFileAndAMissingClientIsSaidOnce) {
    // An older file whose name differs only in case, and whose content is not a database: the
    // export has to remove it without needing to read it.
    QFile vecchio(cartella() + "/ORDIVO.AGE");
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio");
    vecchio.close();
    // A relation to a client ZZ that has no row in CLIENTI, which is what makes the export show
    // its box.
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('ZZ', 'F1', 'B2')",
                 db::ExecuteMode::FailOnError);
    m_prompter.expectMsgBox(ui::vbOK, "Verificare perchè cliente non trovato!");
    ASSERT_TRUE(esporta("B2")) << m_messaggio.toStdString();
    EXPECT_FALSE(QFile::exists(cartella() + "/ORDIVO.AGE"));
    // The missing client does not stop the export: his relation is still copied, and only the
    // client row is absent.
    EXPECT_EQ(righeFile("SELECT CODCLI FROM CLIDITT ORDER BY CODCLI"), QStringList({"C2", "ZZ"}));
    EXPECT_EQ(righeFile("SELECT CODICE FROM CLIENTI"), QStringList({"C2"}));
    // Hidden files are listed too, so a working file left behind would show up here.
    EXPECT_EQ(QDir(cartella()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Ordivo.age"}));
}

// A failing export leaves no file of its own and the earlier one whole.
TEST_F(EsportaAgenteTest, FailureLeavesTheEarlierFile) {
    ASSERT_TRUE(esporta("A1")) << m_messaggio.toStdString();
    // With a source table gone, the export for B2 breaks after an intact file for A1 already
    // exists.
    m_db.dropTable("STORCLI");
    EXPECT_FALSE(esporta("B2"));
    EXPECT_TRUE(m_messaggio.contains("STORCLI")) << m_messaggio.toStdString();
    EXPECT_EQ(QDir(cartella()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Ordivo.age"}));
    // Still A1, so the failed run for B2 has not touched the earlier content.
    EXPECT_EQ(righeFile("SELECT CODAGE FROM AGENTI"), QStringList({"A1"}));
    // A folder that does not exist is a failure as well, here with a progress object that has no
    // callbacks.
    EXPECT_FALSE(EsportaDatiAgente(m_db, m_dir.file("manca"), "A1", m_prompter, {}, m_messaggio));
}

}  // namespace
}  // namespace ordivo::exchange
