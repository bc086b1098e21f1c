// The agent's import of Ordivo.age: the round trip from an agency archive into an agent's, the
// numbering kept, and the files refused before anything changes.
#include "exchange/transfer/TrasfAgeLogic.h"

#include "AgenteFixture.h"

#include "schema/VersioneDB.h"

#include "platform/db/TableDef.h"

#include <gtest/gtest.h>

namespace ordivo::exchange {
namespace {

class ImportaAgenteTest : public AgenteTest {
protected:
    void SetUp() override {
        AgenteTest::SetUp();
        QString messaggio;
        ASSERT_TRUE(EsportaDatiAgente(m_db, cartella(), "A1", m_prompter, {}, messaggio))
            << messaggio.toStdString();
        QDir().mkpath(m_dir.file("agente"));
        m_agente = test::openCopy(test::buildTemplateArchive(), m_dir.file("agente"));
        for (const char* sql : {
                 "INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', 'vecchio nome')",
                 "INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('Z9', 'altro agente')",
                 "INSERT INTO FORNIT (COD, RAGSOC, ULTNUM, ULTOFF) VALUES ('F1', 'Uno', '57', '9')",
                 "INSERT INTO FORNIT (COD, RAGSOC, ULTNUM) VALUES ('F9', 'solo agente', '7')",
                 "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('X1', 'inserito dall''agente')",
                 "INSERT INTO VENDITE (ID_KEY, CODCLI, CODAGE) VALUES (900, 'X1', 'A1')"})
            m_agente.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
    }
    void TearDown() override {
        m_agente.close();
        AgenteTest::TearDown();
    }
    bool importa(const QString& agente = "A1") {
        m_messaggio.clear();
        return ImportaDatiAgente(m_agente, cartella(), agente, m_prompter, m_av, m_messaggio);
    }
    // Every table of the list, row by row, as the agent's archive holds it.
    QStringList istantanea() {
        QStringList tutto;
        for (const VoceElenco& v : CaricaElencoTabelle()) {
            tutto << v.tabella;
            tutto << righe(m_agente, "SELECT * FROM " + v.tabella);
        }
        tutto << righe(m_agente, "SELECT * FROM SAVENUMORDAGE");
        return tutto;
    }
    void cambiaFile(const char* sql) {
        db::Database f = db::Database::open(file());
        f.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
    }
    db::Database m_agente;
    QString m_messaggio;
    QList<int> m_valori;
    TransferProgress m_av{{}, [this](int v) { m_valori << v; }};
};

// The replaced tables hold exactly the file's rows, the base tables the agency's.
TEST_F(ImportaAgenteTest, RoundTripReplacesTheAgentsTablesWithTheFiles) {
    ASSERT_TRUE(importa()) << m_messaggio.toStdString();
    EXPECT_EQ(m_messaggio, QString());
    db::Database f = db::Database::open(file());
    for (const VoceElenco& v : CaricaElencoTabelle()) {
        if (v.tabella == "AGENTI" || v.tabella == "FORNIT" || v.tabella == "AGENZIA") continue;
        const QString ordine = v.tabella == "CLIENTI" ? " ORDER BY CODICE" : "";
        EXPECT_EQ(righe(m_agente, "SELECT * FROM " + v.tabella + ordine),
                  righe(f, "SELECT * FROM " + v.tabella + ordine)) << v.tabella.toStdString();
    }
    EXPECT_EQ(righe(m_agente, "SELECT CODICE FROM CLIENTI ORDER BY CODICE"),
              QStringList({"C1", "C3"}));
    EXPECT_EQ(righe(m_agente, "SELECT ID_KEY FROM VENDITE ORDER BY ID_KEY"),
              QStringList({"10", "11"}));
    EXPECT_EQ(righe(m_agente, "SELECT ID_INTERNO FROM LISTINI"), QStringList({"PRINCIPALE"}));
    // Other agents' rows stay; his own takes the file's values.
    EXPECT_EQ(righe(m_agente, "SELECT CODAGE, RAGSOC FROM AGENTI ORDER BY CODAGE"),
              QStringList({"A1|  Rossi  ", "Z9|altro agente"}));
    EXPECT_EQ(m_valori.first(), 1);
    EXPECT_EQ(m_valori.last(), 20);
}

// F1 on both sides keeps the agent's ULTNUM but the agency's ULTOFF; F2 only at the agency
// gets the agency's; F9 only at the agent is gone.
TEST_F(ImportaAgenteTest, FirmsKeepTheAgentsOrderNumbering) {
    ASSERT_TRUE(importa()) << m_messaggio.toStdString();
    EXPECT_EQ(righe(m_agente, "SELECT COD, ULTNUM, ULTOFF FROM FORNIT ORDER BY COD"),
              QStringList({"F1|57|1", "F2|20|2", "F3|30|Null"}));
    EXPECT_EQ(righe(m_agente, "SELECT COD, NUMORD FROM SAVENUMORDAGE ORDER BY COD"),
              QStringList({"F1|57", "F9|7"}));
}

TEST_F(ImportaAgenteTest, AnotherAgentsFileAsksAndNoChangesNothing) {
    const QStringList prima = istantanea();
    m_prompter.expectMsgBox(ui::vbNo, "Il file contiene dati dell'agente Rossi. Non corrisponde "
                                      "a quello selezionato. Importare ugualmente?");
    EXPECT_FALSE(importa("Z9"));
    EXPECT_EQ(m_messaggio, QString());
    EXPECT_EQ(m_prompter.shown().at(0).title, "Attenzione");
    EXPECT_EQ(istantanea(), prima);
    m_prompter.expectMsgBox(ui::vbYes, "Importare ugualmente?");
    EXPECT_TRUE(importa("Z9")) << m_messaggio.toStdString();
    EXPECT_EQ(righe(m_agente, "SELECT CODAGE FROM AGENTI ORDER BY CODAGE"),
              QStringList({"A1", "Z9"}));
}

// Files refused before anything changes, each with the reason named.
struct CasoRifiuto { const char* id; const char* sulFile; const char* messaggio; };
const CasoRifiuto kRifiuti[] = {
    {"table_missing", "DROP TABLE STORCLI", "non contiene la tabella STORCLI"},
    {"no_agent", "DELETE * FROM AGENTI", "non contiene alcun agente"},
    {"other_version", "UPDATE AGENZIA SET VERSDB='A.99'", "è della versione A.99 dell'archivio"},
};

class RifiutoTest : public ImportaAgenteTest,
                    public ::testing::WithParamInterface<CasoRifiuto> {};

TEST_P(RifiutoTest, LeavesTheArchiveAsItWas) {
    cambiaFile(GetParam().sulFile);
    const QStringList prima = istantanea();
    EXPECT_FALSE(importa());
    EXPECT_TRUE(m_messaggio.contains(QString::fromUtf8(GetParam().messaggio)))
        << m_messaggio.toStdString();
    EXPECT_EQ(istantanea(), prima);
}

INSTANTIATE_TEST_SUITE_P(Casi, RifiutoTest, ::testing::ValuesIn(kRifiuti),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ImportaAgenteTest, OtherVersionNamesBothVersions) {
    cambiaFile("UPDATE AGENZIA SET VERSDB='A.99'");
    EXPECT_FALSE(importa());
    EXPECT_TRUE(m_messaggio.contains(schema::LeggiVersioneDB(m_agente))) << m_messaggio.toStdString();
}

TEST_F(ImportaAgenteTest, NoFileInTheFolderIsSaid) {
    EXPECT_FALSE(ImportaDatiAgente(m_agente, m_dir.file("agente"), "A1", m_prompter, {},
                                   m_messaggio));
    EXPECT_EQ(m_messaggio, "Nella cartella indicata non c'è un file dati agente");
}

// The file has no keys: a client twice is refused once by the archive and named at the end.
TEST_F(ImportaAgenteTest, RefusedRowsAreCountedPerTable) {
    cambiaFile("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'doppio')");
    cambiaFile("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('c3', 'doppio')");
    ASSERT_TRUE(importa()) << m_messaggio.toStdString();
    EXPECT_EQ(m_messaggio, "Righe non accettate dall'archivio:\r\nCLIENTI: 2");
    EXPECT_EQ(righe(m_agente, "SELECT Count(*) FROM CLIENTI"), QStringList({"2"}));
}

// An engine error late in the run (the file's ORDIVO shares no field with the archive's, so
// its rows cannot be written) takes back everything done before it, the numbering included.
TEST_F(ImportaAgenteTest, AFailureMidwayUndoesTheWholeImport) {
    {
        db::Database f = db::Database::open(file());
        f.dropTable("ORDIVO");
        f.execute("CREATE TABLE ORDIVO (NIENTE TEXT(5))", db::ExecuteMode::FailOnError);
        f.execute("INSERT INTO ORDIVO (NIENTE) VALUES ('x')", db::ExecuteMode::FailOnError);
    }
    const QStringList prima = istantanea();
    EXPECT_FALSE(importa());
    EXPECT_FALSE(m_messaggio.isEmpty());
    EXPECT_EQ(istantanea(), prima);
}

// The engine's own message when the first change already fails.
TEST_F(ImportaAgenteTest, AnEngineErrorIsShownAsItIs) {
    m_agente.dropTable("SAVENUMORDAGE");
    EXPECT_FALSE(importa());
    EXPECT_TRUE(m_messaggio.contains("SAVENUMORDAGE", Qt::CaseInsensitive)) << m_messaggio.toStdString();
    EXPECT_EQ(righe(m_agente, "SELECT CODICE FROM CLIENTI"), QStringList({"X1"}));
}

}  // namespace
}  // namespace ordivo::exchange
