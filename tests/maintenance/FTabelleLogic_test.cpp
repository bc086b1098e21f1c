// The SQL editor's logic: the statement composed from the choices, the operator boxes, which
// statements open as queries, and statements run on a real archive.
#include "maintenance/FTabelleLogic.h"

#include "UpkeepRows.h"

#include "support/ArchiveFixture.h"

#include <gtest/gtest.h>

namespace ordivo::maintenance {
namespace {

using db::FieldType;

const QList<CampoTabella> kClienti = {{QStringLiteral("CODICE"), FieldType::Text},
                                      {QStringLiteral("RAGSOC"), FieldType::Text},
                                      {QStringLiteral("DATANASC"), FieldType::Date},
                                      {QStringLiteral("FIDO"), FieldType::Double},
                                      {QStringLiteral("NOTE"), FieldType::Memo},
                                      {QStringLiteral("Dato libero"), FieldType::Long}};

SceltaQuery tutti()
{
    SceltaQuery s;
    s.tabella = QStringLiteral("[CLIENTI]");
    s.campi = kClienti;
    s.selezionati = QList<bool>(kClienti.size(), true);
    return s;
}

SceltaQuery condizione(const char* campo, const char* valore, Operatori op = {})
{
    SceltaQuery s = tutti();
    s.where = true;
    s.campoCondizione = QString::fromLatin1(campo);
    s.valore = QString::fromUtf8(valore);
    s.operatori = op;
    return s;
}

struct ComposeCase {
    const char* id;
    SceltaQuery scelta;
    const char* atteso;
};

TEST(ComponiQuery, ChoicesGiveTheStatement)
{
    SceltaQuery due = tutti();
    due.selezionati = {true, true, false, false, false, false};
    SceltaQuery nessuno = tutti();
    nessuno.selezionati = QList<bool>(kClienti.size(), false);
    SceltaQuery strano = tutti();
    strano.selezionati = {true, false, false, false, false, true};
    const Operatori minoreUguale{true, false, true, false};
    const Operatori diverso{true, true, false, false};
    const Operatori like{false, false, false, true};
    const ComposeCase kCases[] = {
        {"all_fields", tutti(), "SELECT * FROM [CLIENTI]"},
        {"two_fields", due, "SELECT [CLIENTI].CODICE, [CLIENTI].RAGSOC FROM [CLIENTI]"},
        {"none", nessuno, "SELECT  FROM [CLIENTI]"},
        {"name_with_blank", strano,
         "SELECT [CLIENTI].CODICE, [CLIENTI].[Dato libero] FROM [CLIENTI]"},
        {"text", condizione("RAGSOC", "Rossi"), "SELECT * FROM [CLIENTI] WHERE RAGSOC = 'Rossi'"},
        // An apostrophe is doubled: the composed statement still runs.
        {"apostrophe", condizione("RAGSOC", "D'A"),
         "SELECT * FROM [CLIENTI] WHERE RAGSOC = 'D''A'"},
        {"text_not_sql", condizione("CODICE", "x' OR '1'='1"),
         "SELECT * FROM [CLIENTI] WHERE CODICE = 'x'' OR ''1''=''1'"},
        {"date", condizione("DATANASC", "31/12/2024", minoreUguale),
         "SELECT * FROM [CLIENTI] WHERE DATANASC <= #12/31/2024#"},
        {"date_unreadable", condizione("DATANASC", "ieri"),
         "SELECT * FROM [CLIENTI] WHERE DATANASC = 'ieri'"},
        {"number_comma", condizione("FIDO", "12,5", diverso),
         "SELECT * FROM [CLIENTI] WHERE FIDO <> 12.5"},
        {"number_not_sql", condizione("FIDO", "1 OR 1=1"),
         "SELECT * FROM [CLIENTI] WHERE FIDO = '1 OR 1=1'"},
        {"memo_quoted", condizione("NOTE", "urgente"),
         "SELECT * FROM [CLIENTI] WHERE NOTE = 'urgente'"},
        {"like", condizione("RAGSOC", "RO*", like),
         "SELECT * FROM [CLIENTI] WHERE RAGSOC LIKE 'RO*'"},
        {"unknown_field_as_text", condizione("ALTRO", "5"),
         "SELECT * FROM [CLIENTI] WHERE ALTRO = '5'"},
    };
    for (const ComposeCase& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ComponiQuery(c.scelta), QString::fromUtf8(c.atteso));
    }
}

struct BoxCase {
    const char* id;
    Operatori dopo;  // the boxes with the clicked one's new tick
    Operatore cliccato;
    Operatori atteso;
    const char* testo;
};

TEST(RegolaOperatori, ClicksFollowTheBoxRules)
{
    const BoxCase kCases[] = {
        {"less_with_equal", {true, false, true, false}, Operatore::Minore,
         {true, false, true, false}, "<="},
        {"all_three_drop_equal", {true, true, true, false}, Operatore::Uguale,
         {true, true, false, false}, "<>"},
        {"like_clears_others", {true, false, true, true}, Operatore::Like,
         {false, false, false, true}, "LIKE"},
        {"like_cleared_gives_equal", {false, false, false, false}, Operatore::Like,
         {false, false, true, false}, "="},
        {"comparison_clears_like", {false, true, false, true}, Operatore::Maggiore,
         {false, true, false, false}, ">"},
        {"all_cleared", {false, false, false, false}, Operatore::Uguale,
         {false, false, false, false}, ""},
    };
    for (const BoxCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const Operatori boxes = RegolaOperatori(c.dopo, c.cliccato);
        EXPECT_EQ(boxes, c.atteso);
        EXPECT_EQ(TestoOperatori(boxes), QString::fromLatin1(c.testo));
    }
}

TEST(IsQuery, OnlyAStatementThatBeginsWithAQueryWord)
{
    const std::pair<const char*, bool> kCases[] = {
        {"SELECT * FROM CLIENTI", true},
        {"  (select CODICE FROM CLIENTI)", true},
        {"TRANSFORM Sum(QTA) SELECT CODPRO FROM DETT_ORD GROUP BY CODPRO PIVOT DITTA", true},
        {"UPDATE CLIENTI SET INATTIVO = 1 WHERE CODICE IN (SELECT CODCLI FROM VENDITE)", false},
        {"UPDATE CLIENTI SET RAGSOC = 'Select srl'", false},
        {"INSERT INTO AGENDA SELECT * FROM AGENDA", false},
        {"SELECTED", false},
    };
    for (const auto& [testo, query] : kCases)
        EXPECT_EQ(IsQuery(QString::fromLatin1(testo)), query) << testo;
}

class FTabelleDbTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        test::seed(m_db, "CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "D'Amico"}});
        test::seed(m_db, "CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Bianchi"}});
        test::seed(m_db, "CLIENTI", {{"CODICE", "C3"}});
        test::seed(m_db, "VENDITE", {{"ID_KEY", 1}, {"CODCLI", "C2"}, {"NUMORD", "1"}});
    }
};

TEST_F(FTabelleDbTest, TablesAreTheArchivesOwnInBrackets)
{
    const QStringList tabelle = CaricaElencoTabelle(m_db);
    EXPECT_TRUE(tabelle.contains(QStringLiteral("[CLIENTI]")));
    EXPECT_EQ(tabelle.size(), m_db.tableNames().size());
    for (const QString& t : tabelle)
        EXPECT_FALSE(t.startsWith(QStringLiteral("[_"))) << t.toStdString();
    const QList<CampoTabella> campi = CampiTabella(m_db, QStringLiteral("[CLIENTI]"));
    const auto codice = std::find_if(campi.begin(), campi.end(), [](const CampoTabella& c) {
        return c.nome == QLatin1String("CODICE");
    });
    ASSERT_NE(codice, campi.end());
    EXPECT_EQ(codice->tipo, FieldType::Text);
}

TEST_F(FTabelleDbTest, ComposedStatementWithAnApostropheRuns)
{
    SceltaQuery s;
    s.tabella = QStringLiteral("[CLIENTI]");
    s.campi = CampiTabella(m_db, s.tabella);
    s.selezionati = QList<bool>(s.campi.size(), true);
    s.where = true;
    s.campoCondizione = QStringLiteral("RAGSOC");
    s.valore = QStringLiteral("D'Amico");
    EsitoIstruzione esito = EseguiIstruzione(m_db, ComponiQuery(s));
    ASSERT_TRUE(esito.errore.isEmpty()) << esito.errore.toStdString();
    ASSERT_TRUE(esito.query);
    EXPECT_EQ(esito.recordset.recordCount(), 1);
    EXPECT_EQ(DidascaliaRecord(esito.recordset), QStringLiteral("Record 1 di 1"));
}

TEST_F(FTabelleDbTest, ActionWithASubqueryRunsAndCountsItsRows)
{
    const EsitoIstruzione esito = EseguiIstruzione(
        m_db, QStringLiteral("UPDATE CLIENTI SET INATTIVO = 1 WHERE CODICE IN "
                             "(SELECT CODCLI FROM VENDITE)"));
    EXPECT_TRUE(esito.errore.isEmpty()) << esito.errore.toStdString();
    EXPECT_FALSE(esito.query);
    EXPECT_EQ(esito.righe, 1);
    EXPECT_EQ(test::count(m_db, "SELECT COUNT(*) FROM CLIENTI WHERE INATTIVO = 1"), 1);
    EXPECT_EQ(m_db.transactionLevel(), 0);
}

TEST_F(FTabelleDbTest, ErrorsAndEmptyResultsAreTold)
{
    for (const char* errata : {"SELECT  FROM [CLIENTI]", "UPDATE NESSUNA SET X = 1"})
        EXPECT_FALSE(EseguiIstruzione(m_db, QString::fromLatin1(errata)).errore.isEmpty()) << errata;
    EXPECT_EQ(m_db.transactionLevel(), 0);
    const EsitoIstruzione vuoto =
        EseguiIstruzione(m_db, QStringLiteral("SELECT * FROM CLIENTI WHERE CODICE = 'nessuno'"));
    ASSERT_TRUE(vuoto.errore.isEmpty());
    EXPECT_EQ(DidascaliaRecord(vuoto.recordset), QStringLiteral("Nessun Record Presente"));
}

// A row the engine refuses, on the third client: the two before it stay as they were.
const char* const kRifiutate[] = {
    "UPDATE CLIENTI SET CODICE = IIF(CODICE = 'C3', 'TROPPOLUNGO1234', CODICE & 'x')",
    "UPDATE CLIENTI SET CODICE = IIF(CODICE = 'C3', 'C2x', CODICE & 'x')",
};

TEST_F(FTabelleDbTest, ARowRefusedUndoesTheWholeStatement)
{
    for (const char* sql : kRifiutate) {
        const EsitoIstruzione esito = EseguiIstruzione(m_db, QString::fromLatin1(sql));
        EXPECT_FALSE(esito.errore.isEmpty()) << sql;
        EXPECT_EQ(esito.righe, 0) << sql;
        EXPECT_EQ(test::count(m_db, "SELECT COUNT(*) FROM CLIENTI WHERE CODICE IN "
                                    "('C1', 'C2', 'C3')"),
                  3)
            << sql;
        EXPECT_EQ(m_db.transactionLevel(), 0);
    }
}

TEST_F(FTabelleDbTest, DistinctValuesSkipNull)
{
    QStringList valori =
        ValoriDistinti(m_db, QStringLiteral("[CLIENTI]"), QStringLiteral("RAGSOC"));
    valori.sort();
    EXPECT_EQ(valori, QStringList({QStringLiteral("Bianchi"), QStringLiteral("D'Amico")}));
}

}  // namespace
}  // namespace ordivo::maintenance
