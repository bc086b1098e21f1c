// The clients export of a client search: the steps' statements, the file they write and the
// general import that reads it back into another archive.
#include "exchange/transfer/FEsportaClientiLogic.h"

#include "exchange/transfer/FImpTabellaLogic.h"
#include "exchange/transfer/FImportaEsportaLogicImporta.h"

#include "support/ArchiveFixture.h"
#include "support/RawSqlite.h"
#include "support/RecordsetRows.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace ordivo::exchange {
namespace {

// Exports the clients of a filter into a file and checks the statements behind it, the file's
// content and its import into a second archive. The filter is a list of codes in the scratch
// database, apart from the archive; the steps' SQL reads both through placeholders that are
// replaced by their paths. The fixture prepares archive and filter, runs the export and keeps its
// statuses and error text, while the tests reopen the written file to compare rows. A test that
// wants other clients has to change the filter before it exports.
TEST(SostituisciSegnaposti, PathsBecomeLiteralsInOnePass) {
    const QList<PassoEsportazione> passi = CaricaPassi();
    // Step numbers are positions in this list, from 0 to 8, and the statuses and the list of
    // chosen steps use the same numbers.
    ASSERT_EQ(passi.size(), 9);
    EXPECT_EQ(passi.at(7).DescrPasso, "Offerte e ordini");
    // The first path holds an apostrophe, which must be doubled inside the SQL literal. The second
    // holds the text of a placeholder, which must come out unchanged: replacing one placeholder
    // after the other could expand it again inside the path.
    EXPECT_EQ(SostituisciSegnaposti(passi.at(0).Istruzioni.at(0), "/dati/d'Angelo/ordivo.db",
                                    "/utente/##QRY_FILTRO##/stampe.db"),
              "SELECT * INTO CLIENTI FROM (SELECT * FROM CLIENTI IN '/dati/d''Angelo/ordivo.db' "
              "WHERE CODICE IN (SELECT CODCLI FROM FILTRODOC IN "
              "'/utente/##QRY_FILTRO##/stampe.db'))");
    // The raw statement, before replacement. The source placeholder becomes a quoted path, the
    // filter placeholder a whole subselect in parentheses, which is why it can follow IN directly.
    // TIPO='C' keeps out contacts that share a code but are of another type.
    EXPECT_EQ(passi.at(1).Istruzioni.at(0),
              "SELECT * INTO CONTATTI_DITTE FROM (SELECT * FROM CONTATTI_DITTE IN ##DB_SOURCE## "
              "WHERE COD_DITTA IN ##QRY_FILTRO## AND TIPO='C')");
}

// C1 and C2 are in the filter and C3 is not, so each row of C3 serves as a check that nothing else
// gets through.
class EsportaClientiTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // A folder for the exported files alone, so that a listing shows leftovers.
        QDir().mkpath(m_dir.file("uscita"));
        // Related rows are split between C1 and C2, which shows that the export follows the whole
        // filter and not just its first code. The second contact has C1's code but type D and must
        // stay out.
        for (const char* sql : {
                 "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'primo')",
                 "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', 'secondo')",
                 "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C3', 'fuori')",
                 "INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) VALUES ('C1', 'C', 'Anna')",
                 "INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) VALUES ('C1', 'D', 'ditta')",
                 "INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) VALUES ('C3', 'C', 'Ugo')",
                 "INSERT INTO DESTINAZ (CODCLI, NUM) VALUES ('C2', 1)",
                 "INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C1', 'F1', 'A1')",
                 "INSERT INTO NOTECLI (CODCLI, AGENTE) VALUES ('C1', 'A1')",
                 "INSERT INTO PRODINT (CODCLI, CODPRO, COD_DITTA) VALUES ('C2', 'P1', 'F1')",
                 "INSERT INTO RILPREZZI (CODCLI, CODPROD) VALUES ('C1', 'P1')",
                 "INSERT INTO VENDITE (ID_KEY, CODCLI, NUMORD) VALUES (10, 'C1', '1')",
                 "INSERT INTO VENDITE (ID_KEY, CODCLI, NUMORD) VALUES (11, 'C3', '2')",
                 "INSERT INTO DETT_ORD (ID_KEY, CODCLI, CODPRO) VALUES (10, 'C1', 'P1')",
                 "INSERT INTO DETT_ORD (ID_KEY, CODCLI, CODPRO) VALUES (11, 'C3', 'P2')",
                 "INSERT INTO FATTURE (ID_KEY, CODCLI) VALUES (20, 'C2')",
                 "INSERT INTO DETT_FAT (ID_KEY, CODCLI, CODPRO) VALUES (20, 'C2', 'P1')"})
            m_db.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
        filtro({"C1", "C2"});
    }
    // Replaces the filter: the old codes are deleted first, so a second call does not add to them
    // and an empty list leaves no codes at all. The database is opened only within this call, and
    // the export is then given its path.
    void filtro(const QStringList& codici) {
        db::Database s = db::Database::open(scratchFile());
        s.execute("DELETE * FROM FILTRODOC", db::ExecuteMode::FailOnError);
        for (const QString& c : codici)
            s.execute("INSERT INTO FILTRODOC (CODCLI) VALUES (?)", db::ExecuteMode::FailOnError,
                      {c});
    }
    QString percorso(const char* nome = "clienti.ovy") const {
        return m_dir.file(QString("uscita/") + nome);
    }
    // Returns the number of exported clients, or -1 on failure; 0 is a valid result. Statuses and
    // error are cleared first, so they describe the last run only. All nine steps are chosen by
    // default, and each status is kept as step number, colon and text.
    int esporta(QList<bool> scelti = QList<bool>(9, true), const char* nome = "clienti.ovy") {
        m_stati.clear();
        m_errore.clear();
        return EsportaClientiFiltrati(m_db, scratchFile(), percorso(nome), scelti, m_note,
                                      [this](int passo, const QString& s) {
                                          m_stati << QString::number(passo) + ":" + s;
                                      },
                                      m_errore);
    }
    // Looks into an exported file, not into the archive; the name picks one when a test writes
    // several.
    QStringList righe(const QString& sql, const char* nome = "clienti.ovy") {
        db::Database f = db::Database::open(percorso(nome));
        return test::rowsOf(f.openRecordset(sql, db::RecordsetType::Snapshot));
    }
    // The description of the search, with CR LF between its lines, that the export stores in the
    // file.
    QString m_note = QStringLiteral("Esportazione Clienti\r\nRagione sociale: C*\r\n");
    QStringList m_stati;
    QString m_errore;
};

struct CasoClienti { const char* id; const char* query; QStringList righe; };
// Each list follows from the filter C1, C2: order 11 and its row P2 belong to C3 and are missing,
// as is his contact Ugo. Only the clients query gives more than one row, so it alone needs an
// order.
const CasoClienti kCasi[] = {
    {"clients", "SELECT CODICE FROM CLIENTI ORDER BY CODICE", {"C1", "C2"}},
    {"contacts_of_clients_only", "SELECT NOMINATIVO FROM CONTATTI_DITTE", {"Anna"}},
    {"destinations", "SELECT CODCLI FROM DESTINAZ", {"C2"}},
    {"terms", "SELECT CODDIT FROM CLIDITT", {"F1"}},
    {"activities", "SELECT CODCLI FROM NOTECLI", {"C1"}},
    {"interests", "SELECT CODPRO FROM PRODINT", {"P1"}},
    {"surveys", "SELECT CODPROD FROM RILPREZZI", {"P1"}},
    {"orders", "SELECT ID_KEY FROM VENDITE", {"10"}},
    {"order_rows", "SELECT CODPRO FROM DETT_ORD", {"P1"}},
    {"invoices", "SELECT ID_KEY FROM FATTURE", {"20"}},
    {"invoice_rows", "SELECT ID_KEY FROM DETT_FAT", {"20"}},
};

class FileClientiTest : public EsportaClientiTest,
                        public ::testing::WithParamInterface<CasoClienti> {};

// The 2 is the count of clients in the filter, whatever the number of rows copied from the other
// tables.
TEST_P(FileClientiTest, HoldsTheChosenClientsRows) {
    ASSERT_EQ(esporta(), 2) << m_errore.toStdString();
    EXPECT_EQ(righe(QString::fromUtf8(GetParam().query)), GetParam().righe);
}

// Each id names its test, so it has to stay unique and free of blanks and punctuation other than
// the underscore.
INSTANTIATE_TEST_SUITE_P(Casi, FileClientiTest, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(EsportaClientiTest, StatusesNotesAndClosingCount) {
    ASSERT_EQ(esporta(), 2) << m_errore.toStdString();
    // Steps 0 to 6 have one statement each and report a start and an Ok: 7 x 2 = 14 entries, which
    // are skipped. Steps 7 and 8 have two statements each, for the documents and their rows, and
    // so report four entries.
    EXPECT_EQ(m_stati.mid(14), QStringList({"7:Esecuzione passo 1 di 2 in corso ...", "7:Ok",
                                            "7:Esecuzione passo 2 di 2 in corso ...", "7:Ok",
                                            "8:Esecuzione passo 1 di 2 in corso ...", "8:Ok",
                                            "8:Esecuzione passo 2 di 2 in corso ...", "8:Ok"}));
    db::Database f = db::Database::open(percorso());
    // The empty names ask for a property of the database itself, not of a table or field in it.
    EXPECT_EQ(f.property({}, {}, "Annotazioni")->value.toString(), m_note);
    // Closed before another reader opens the same path.
    f.close();
    test::runRawSqlite(percorso(), "SELECT count(*) FROM CLIENTI");
    // Compared to the letter, including the two blanks after the word clienti. Zero uses the
    // plural form.
    EXPECT_EQ(MessaggioCompletato(0),
              "Esportazione dei dati relativi a 0 clienti  correttamente completata.");
}

// No clients is a success with count 0, not the -1 of a failure. The query would fail if the table
// were missing, so it also shows that tables are created without rows.
TEST_F(EsportaClientiTest, EmptyFilterGivesEmptyTables) {
    filtro({});
    ASSERT_EQ(esporta(), 0) << m_errore.toStdString();
    EXPECT_EQ(righe("SELECT Count(*) FROM VENDITE"), QStringList({"0"}));
}

TEST_F(EsportaClientiTest, AClearedStepLeavesItsTablesOut) {
    QList<bool> scelti(9, true);
    // Step 7 writes both VENDITE and DETT_ORD, so clearing it must leave out the two together and
    // leave the invoices of step 8 alone.
    scelti[7] = false;
    ASSERT_EQ(esporta(scelti), 2) << m_errore.toStdString();
    db::Database f = db::Database::open(percorso());
    EXPECT_FALSE(f.hasTable("VENDITE"));
    EXPECT_FALSE(f.hasTable("DETT_ORD"));
    EXPECT_TRUE(f.hasTable("FATTURE"));
    EXPECT_TRUE(f.hasTable("DETT_FAT"));
    // A cleared step is passed over in silence: not even a status is sent for its row.
    EXPECT_FALSE(m_stati.join(',').contains("7:"));
}

// Two runs into two files, then a third over the first: each file whole and of its own run.
TEST_F(EsportaClientiTest, EveryRunWritesAWholeFile) {
    ASSERT_EQ(esporta(QList<bool>(9, true), "uno.ovy"), 2);
    // From here on the filter holds only C3, while uno.ovy was written for C1 and C2.
    filtro({"C3"});
    ASSERT_EQ(esporta(QList<bool>(9, true), "due.ovy"), 1);
    EXPECT_EQ(righe("SELECT CODICE FROM CLIENTI ORDER BY CODICE", "uno.ovy"),
              QStringList({"C1", "C2"}));
    // One code only: nothing of the first run has been carried into the second file.
    EXPECT_EQ(righe("SELECT CODICE FROM CLIENTI", "due.ovy"), QStringList({"C3"}));
    // Writes over the first file with the new filter. Order 10 must disappear and 11 be the only
    // one; rows added to the old table would give both.
    ASSERT_EQ(esporta(QList<bool>(9, true), "uno.ovy"), 1);
    EXPECT_EQ(righe("SELECT ID_KEY FROM VENDITE", "uno.ovy"), QStringList({"11"}));
}

// A step that fails marks its row, says why, and leaves no file (an earlier one stays).
TEST_F(EsportaClientiTest, AFailedStepLeavesNoFile) {
    // A good run first, so that there is an earlier file that could be damaged.
    ASSERT_EQ(esporta(), 2);
    // Step 6 reads this table, so the failure comes after steps 0 to 5 have already written
    // theirs.
    m_db.dropTable("RILPREZZI");
    EXPECT_EQ(esporta(), -1);
    // The number marks the row of the failed step. It is the last status, so the remaining steps
    // are not started.
    EXPECT_EQ(m_stati.last(), "6:Errore ");
    EXPECT_TRUE(m_errore.contains("RILPREZZI")) << m_errore.toStdString();
    // Only the earlier file is left, with no partial one beside it, not even a hidden one.
    EXPECT_EQ(QDir(m_dir.file("uscita")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"clienti.ovy"}));
    // The row comes from the first run: the failed one had no source table to take it from.
    EXPECT_EQ(righe("SELECT Count(*) FROM RILPREZZI"), QStringList({"1"}));
}

// The general import takes the file in merge mode into another archive.
TEST_F(EsportaClientiTest, TheGeneralImportMergesTheFileIntoAnotherArchive) {
    ASSERT_EQ(esporta(), 2) << m_errore.toStdString();
    QDir().mkpath(m_dir.file("altro"));
    // The receiving archive is a copy of the template in its own folder, separate from the source
    // in m_db.
    db::Database altro = test::openCopy(test::buildTemplateArchive(), m_dir.file("altro"));
    // A client the file does not have; he must still be there after a merge.
    altro.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C9', 'suo')",
                  db::ExecuteMode::FailOnError);
    ImportLog log(m_dir.file("ovdimp.log"));
    QString msg;
    // Only the tables named here are asked for. The file also holds NOTECLI, PRODINT and
    // RILPREZZI, which this call leaves out of its list.
    ASSERT_TRUE(ImportaDati(altro, percorso(),
                            {"CLIENTI", "CONTATTI_DITTE", "DESTINAZ", "CLIDITT", "VENDITE",
                             "DETT_ORD", "FATTURE", "DETT_FAT"},
                            kFlagUnione, {}, log, msg))
        << msg.toStdString();
    // C1 and C2 come from the file and C9 was there before: a merge adds to the table and does not
    // replace its content.
    EXPECT_EQ(test::rowsOf(altro.openRecordset("SELECT CODICE FROM CLIENTI ORDER BY CODICE",
                                               db::RecordsetType::Snapshot)),
              QStringList({"C1", "C2", "C9"}));
    EXPECT_EQ(test::rowsOf(altro.openRecordset("SELECT CODPRO FROM DETT_ORD",
                                               db::RecordsetType::Snapshot)),
              QStringList({"P1"}));
    EXPECT_EQ(test::rowsOf(altro.openRecordset("SELECT CODCLI FROM DESTINAZ",
                                               db::RecordsetType::Snapshot)),
              QStringList({"C2"}));
    altro.close();
}

}  // namespace
}  // namespace ordivo::exchange
