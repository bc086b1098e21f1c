// The general import over real transfer files: which tables go in, headers and rows kept
// joined, a failure that keeps nothing, the round trip with the export; the backup and its
// restore.
#include "exchange/transfer/FImportaEsportaLogicImporta.h"

#include "exchange/transfer/FImportaEsportaLogicEsporta.h"
#include "exchange/transfer/FImportaEsportaLogicProfili.h"

#include "common/ProgramState.h"
#include "common/TransferHooks.h"
#include "archivecopy/ServerDump.h"
#include "shell/AAMainCopie.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>

namespace ordivo::exchange {
namespace {

// The archive under test is the receiving side. Each test builds a transfer file at m_path, closes
// it, then imports it.
class ImportaDatiTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        m_path = m_dir.file("in.ovy");
    }
    // The target is a parameter because the same helper fills both the archive and the transfer
    // file.
    void esegui(db::Database& d, const char* sql) {
        d.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
    }
    // Tables take the archive's shape and are created in the order given, so a test can put rows
    // ahead of their headers. The caller fills the file and must close it before importing.
    db::Database nuovoFile(const QStringList& tabelle) {
        db::Database f = db::Database::create(m_path);
        for (const QString& t : tabelle) {
            db::TableDef def = m_db.tableShape(t);
            // Without indexes the file accepts rows the archive would refuse, such as a repeated
            // client code, and the failure then happens during the import.
            def.indexes.clear();
            f.createTable(def);
        }
        return f;
    }
    // In these tests flag 2 merges, matching documents to those already there, and 0 brings rows
    // in with the keys they have. The log object ends with the call, so a test can read the log
    // file afterwards.
    bool importa(db::Database& archivio, const QStringList& scelte, int flag) {
        ImportLog log(m_dir.file("ovdimp.log"));
        m_msg.clear();
        return ImportaDati(archivio, m_path, scelte, flag, {}, log, m_msg);
    }
    // Every row of a table as text, sorted, leaving out the fields named.
    static QStringList righe(db::Database& d, const QString& t, const QStringList& salta = {}) {
        db::Recordset rs = d.openRecordset("SELECT * FROM " + t, db::RecordsetType::Snapshot);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i)
                if (!salta.contains(rs.field(i).name))
                    r << rs.field(i).name + "=" + (rs.value(i).isNull() ? "~" : rs.value(i).toString());
            out << r.join('|');
        }
        // Sorted so that two tables compare equal whatever order their rows come back in. Each
        // value carries its field name, so a value moved to another column still shows as a
        // difference.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Reads through m_db, so after a restore m_db must first be given the reopened archive.
    QStringList colonna(const char* sql) {
        db::Recordset rs = m_db.openRecordset(QString::fromUtf8(sql), db::RecordsetType::Snapshot);
        QStringList v;
        for (; !rs.eof(); rs.moveNext()) v << rs.value(0).toString();
        return v;
    }
    QString m_path, m_msg;
};

TEST_F(ImportaDatiTest, OnlyTablesChosenByTheirExactName) {
    db::Database f = nuovoFile({"ZONE", "AGENTI"});
    esegui(f, "INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', 'Rossi')");
    esegui(f, "INSERT INTO ZONE (DESCR) VALUES ('Nord')");
    f.close();
    // "agenti" differs from the file's table in case and CLIENTI is not in the file, so neither
    // choice matches and the import stops with its message.
    EXPECT_FALSE(importa(m_db, {"agenti", "CLIENTI"}, 0));
    EXPECT_EQ(m_msg, "Il file di importazione non contiene nessuna delle tabelle \rselezionate. "
                     "Verificarlo con <Analizza File Importazione> in \r<Richiesta Informazioni>");
    // A chosen table missing from the file is passed over as long as another one is found.
    EXPECT_TRUE(importa(m_db, {"CLIENTI", "AGENTI"}, 0)) << m_msg.toStdString();
    EXPECT_EQ(colonna("SELECT RAGSOC FROM AGENTI WHERE CODAGE = 'A1'"), QStringList({"Rossi"}));
    // ZONE is in the file with a row but was not chosen, so nothing of it may arrive.
    EXPECT_EQ(colonna("SELECT Count(*) FROM ZONE"), QStringList({"0"}));
}

// The file lists the rows first; the local document 1 is another one.
TEST_F(ImportaDatiTest, MergedRowsFollowTheirHeaderToItsNewKey) {
    // Takes key 1 for a different document, so the imported order, also numbered 1 in its file,
    // cannot keep its number.
    esegui(m_db, "INSERT INTO VENDITE (ID_KEY, CODCLI, NUMORD, DATA, DITTA) "
                 "VALUES (1, 'C9', '9', #03/01/2025#, 'F9')");
    db::Database f = nuovoFile({"DETT_ORD", "VENDITE"});
    esegui(f, "INSERT INTO VENDITE (ID_KEY, CODCLI, NUMORD, DATA, DITTA) "
              "VALUES (1, 'C1', '1', #03/02/2025#, 'F1')");
    for (const char* riga : {"1", "2"})
        esegui(f, qPrintable(QStringLiteral(
                      "INSERT INTO DETT_ORD (ID_KEY, CODCLI, NUMORD, DATA, DITTA, RIGA) "
                      "VALUES (1, 'C1', '1', #03/02/2025#, 'F1', %1)").arg(riga)));
    f.close();
    ASSERT_TRUE(importa(m_db, {"DETT_ORD", "VENDITE"}, 2)) << m_msg.toStdString();
    const QStringList nuovo = colonna("SELECT ID_KEY FROM VENDITE WHERE CODCLI = 'C1'");
    // Checked with ASSERT because the next line reads the first element, which must exist.
    ASSERT_EQ(nuovo.size(), 1);
    EXPECT_NE(nuovo[0], "1");
    // One distinct key, equal to the header's new one, shows that both rows moved together with
    // their header.
    EXPECT_EQ(colonna("SELECT DISTINCT ID_KEY FROM DETT_ORD"), nuovo);
    // A row still under 1 would now belong to C9's document.
    EXPECT_EQ(colonna("SELECT Count(*) FROM DETT_ORD WHERE ID_KEY = 1"), QStringList({"0"}));
    // Merged again: the same rows are found, nothing is added.
    ASSERT_TRUE(importa(m_db, {"DETT_ORD", "VENDITE"}, 2)) << m_msg.toStdString();
    // The second merge has to recognise the document although its key here differs from the one in
    // the file. Otherwise there would be four rows.
    EXPECT_EQ(colonna("SELECT Count(*) FROM DETT_ORD"), QStringList({"2"}));
}

TEST_F(ImportaDatiTest, RowWithoutHeaderIsRefusedAndNothingKept) {
    db::Database f = nuovoFile({"VENDITE", "DETT_ORD"});
    esegui(f, "INSERT INTO VENDITE (ID_KEY, CODCLI, NUMORD, DATA, DITTA) "
              "VALUES (1, 'C1', '1', #03/02/2025#, 'F1')");
    // The only header in the file has key 1, so this row's key 5 leads to no document.
    esegui(f, "INSERT INTO DETT_ORD (ID_KEY, CODCLI, NUMORD, RIGA) VALUES (5, 'C1', '1', 1)");
    f.close();
    EXPECT_FALSE(importa(m_db, {"VENDITE", "DETT_ORD"}, 2));
    // The message gives the table, the row counted from 1 and the header looked for, enough to
    // find the bad row in the file.
    EXPECT_TRUE(m_msg.contains("Tabella DETT_ORD, riga 1")) << m_msg.toStdString();
    EXPECT_TRUE(m_msg.contains("testata VENDITE 5")) << m_msg.toStdString();
    // The header was valid and its table came first, yet it must not remain once a later table
    // fails.
    EXPECT_EQ(colonna("SELECT Count(*) FROM VENDITE"), QStringList({"0"}));
}

TEST_F(ImportaDatiTest, BrokenKeyInTheSecondTableLeavesTheArchiveAsItWas) {
    esegui(m_db, "INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A9', 'prima')");
    esegui(m_db, "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C9', 'prima')");
    // Full contents before the import, compared again after the failure. Each table has a row of
    // its own, so a table emptied and not put back would also show.
    const QStringList agenti = righe(m_db, "AGENTI"), clienti = righe(m_db, "CLIENTI");
    db::Database f = nuovoFile({"AGENTI", "CLIENTI"});
    esegui(f, "INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', 'nuovo')");
    // The repeated 'C1' is third: two good rows go before it and two follow, so the row number in
    // the message can be checked exactly.
    for (const char* c : {"'C1'", "'C2'", "'C1'", "'C4'", "'C5'"})
        esegui(f, qPrintable(QStringLiteral("INSERT INTO CLIENTI (CODICE) VALUES (%1)").arg(c)));
    f.close();
    EXPECT_FALSE(importa(m_db, {"AGENTI", "CLIENTI"}, 0));
    EXPECT_TRUE(m_msg.startsWith("Importazione Fallita. File Dati Corrotto.\rTabella CLIENTI, riga 3"))
        << m_msg.toStdString();
    // Each engine names the key its own way: the field or the index.
    EXPECT_TRUE(m_msg.contains("CLIENTI.CODICE") || m_msg.contains("CLICOD", Qt::CaseInsensitive))
        << m_msg.toStdString();
    // AGENTI had no bad row itself. It returns to its old state because both tables stand or fall
    // together.
    EXPECT_EQ(righe(m_db, "AGENTI"), agenti);
    EXPECT_EQ(righe(m_db, "CLIENTI"), clienti);
    // The log keeps what was written up to the failure.
    QFile log(m_dir.file("ovdimp.log"));
    // The log is not undone with the data. It ends at the heading of the table that failed, with
    // nothing written after it.
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().endsWith("\r\nTabella: CLIENTI\r\n\r\n"));
}

// The rows include a date with a time, a missing date, both values of a yes/no field and a key far
// from 1, to catch values that change form on the way out or back.
TEST_F(ImportaDatiTest, ExportedTablesComeBackAsTheyWere) {
    esegui(m_db, "INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', 'Rossi')");
    esegui(m_db, "INSERT INTO CLIENTI (CODICE, RAGSOC, INATTIVO, LASTUPDATE) "
                 "VALUES ('C1', 'Uno', 0, #01/02/2025 10:00:00#)");
    esegui(m_db, "INSERT INTO CLIENTI (CODICE, RAGSOC, INATTIVO) VALUES ('C2', 'Due', -1)");
    esegui(m_db, "INSERT INTO VENDITE (ID_KEY, CODCLI, NUMORD, DATA, DITTA) "
                 "VALUES (40, 'C1', '7', #03/02/2025#, 'F1')");
    esegui(m_db, "INSERT INTO DETT_ORD (ID_KEY, CODCLI, NUMORD, DATA, DITTA, RIGA, QTA) "
                 "VALUES (40, 'C1', '7', #03/02/2025#, 'F1', 1, 3)");
    const QStringList tabelle = {"AGENTI", "CLIENTI", "VENDITE", "DETT_ORD"};
    SceltaEsportazione s;
    s.tabelle = tabelle;
    QString errore;
    ASSERT_TRUE(EsportaDati(m_db, m_path, s, errore)) << errore.toStdString();
    QDir().mkpath(m_dir.file("vuoto"));
    // A second archive built from the template, in its own folder, so the rows found there can
    // only have come from the file.
    db::Database vuoto = test::openCopy(test::buildTemplateArchive(), m_dir.file("vuoto"));
    // Imported with 0, so document 40 must arrive under 40: the comparison below covers the key
    // fields too.
    ASSERT_TRUE(importa(vuoto, tabelle, 0)) << m_msg.toStdString();
    for (const QString& t : tabelle) EXPECT_EQ(righe(vuoto, t), righe(m_db, t)) << t.toStdString();
    // AGENTI has no key to merge on.
    const QStringList unibili = {"CLIENTI", "VENDITE", "DETT_ORD"};
    std::vector<QStringList> prima;
    // Taken before the merge, because the merge writes into the same archive the file was exported
    // from.
    for (const QString& t : unibili) prima.push_back(righe(m_db, t));
    // Each row of the file already exists here, so a correct merge finds it and leaves the tables
    // as they were, with no duplicates and no new keys.
    ASSERT_TRUE(importa(m_db, unibili, 2)) << m_msg.toStdString();
    for (size_t i = 0; i < prima.size(); ++i)
        EXPECT_EQ(righe(m_db, unibili[qsizetype(i)]), prima[i]) << unibili[qsizetype(i)].toStdString();
}

struct SpazioCase { const char* id; double libero; qint64 dimensione; const char* messaggio; };
// The shortfall is the size minus the free space: 5000 - 4900 = 100 bytes. Free space equal to the
// size is enough, and 0 free asks for the whole 5000.
const SpazioCase kSpazio[] = {
    {"equal_passes", 5000, 5000, nullptr},
    {"hundred_short", 4900, 5000,
     "Spazio su disco insufficiente per proseguire.\rLiberare almeno 100 bytes prima di ritentare."},
    {"query_failed_counts_as_none", 0, 5000,
     "Spazio su disco insufficiente per proseguire.\rLiberare almeno 5000 bytes prima di ritentare."},
};
class SpazioTest : public ::testing::TestWithParam<SpazioCase> {};
TEST_P(SpazioTest, MessageOnlyWhenTheCopyCannotFit) {
    const std::optional<QString> m = ControllaSpazio(GetParam().libero, GetParam().dimensione);
    // A case without a message expects no value at all. In the other cases "-" takes the place of
    // a missing value, so the comparison fails cleanly instead of throwing.
    if (!GetParam().messaggio) EXPECT_FALSE(m);
    else EXPECT_EQ(m.value_or("-"), QString::fromUtf8(GetParam().messaggio));
}
INSTANTIATE_TEST_SUITE_P(BackUp, SpazioTest, ::testing::ValuesIn(kSpazio),
                         [](const auto& info) { return std::string(info.param.id); });

// Backup and restore work on the program's shared archive handle and copy hook, so this fixture
// sets both up and takes them down again.
class BackUpTest : public ImportaDatiTest {
protected:
    void SetUp() override {
        ImportaDatiTest::SetUp();
        common::DbPrincipale = m_db;
        // The copy goes through a hook, which must be set before a test makes a backup.
        common::CopiaArchivioServer = [](const QString& l, const QString& t) {
            return archivecopy::copyArchive(l, t);
        };
    }
    // The archive goes back to m_db before the base fixture finishes, since a restore may have put
    // a new handle in the shared one. Hook and shared handle are then emptied so that nothing
    // carries over to the next test.
    void TearDown() override {
        common::CopiaArchivioServer = {};
        m_db = common::DbPrincipale;
        common::DbPrincipale = db::Database();
        ImportaDatiTest::TearDown();
    }
    QString backup() {
        const QString b = PercorsoBackUp(common::DbPrincipale.name());
        // The reference is written before the copy is made, so the backup contains it too, and a
        // restored archive still knows where its backup is.
        ScriviBackUpPath(common::DbPrincipale, b);
        // An empty string means the copy succeeded; otherwise the text would appear in the test
        // output.
        EXPECT_EQ(CopiaBackUp(common::DbPrincipale.name(), b), QString());
        return b;
    }
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(BackUpTest, PathIsBesideTheArchiveAndReadBack) {
    // The path is worked out from the name alone: the folder stays and the file name is replaced,
    // so this archive need not exist.
    EXPECT_EQ(PercorsoBackUp("/d/Dati/ordivo.db"), "/d/Dati/BackUpDb.tbk");
    // Before the first backup the archive holds no reference, and the reading gives no value
    // instead of an empty path.
    EXPECT_FALSE(LeggiBackUpPath(m_db));
    const QString b = backup();
    EXPECT_TRUE(QFile::exists(b));
    EXPECT_EQ(LeggiBackUpPath(m_db).value_or("-"), b);
    // A later backup replaces the copy and keeps the reference.
    EXPECT_EQ(backup(), b);
    EXPECT_EQ(LeggiBackUpPath(m_db).value_or("-"), b);
}

TEST_F(BackUpTest, RestorePutsTheArchiveBackAsTheBackupHadIt) {
    esegui(m_db, "INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', 'prima')");
    const QString b = backup();
    // Added after the backup, so this is the row the restore has to make disappear.
    esegui(m_db, "INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A2', 'dopo')");
    ASSERT_TRUE(shell::RipristinaBackUp(m_boxes, common::DbPrincipale, b));
    // The restore reopens the archive in the shared handle. m_db has to follow it before colonna
    // reads again.
    m_db = common::DbPrincipale;
    EXPECT_EQ(colonna("SELECT CODAGE FROM AGENTI ORDER BY CODAGE"), QStringList({"A1"}));
    // Read from the restored data, which confirms that the copy itself carried the reference.
    EXPECT_EQ(LeggiBackUpPath(m_db).value_or("-"), b);
    // The profiles work on the reopened archive.
    const int id = NuovoProfilo(common::DbPrincipale, "dopo il ripristino");
    EXPECT_TRUE(LeggiProfilo(common::DbPrincipale, id, common::DbPrincipale.tableNames()));
}

TEST_F(BackUpTest, RestoreIsRefusedWhileAnotherWorkstationHoldsTheArchive) {
    esegui(m_db, "INSERT INTO AGENTI (CODAGE) VALUES ('A1')");
    const QString b = backup();
    esegui(m_db, "INSERT INTO AGENTI (CODAGE) VALUES ('A2')");
    // A second connection to the same file plays the other workstation. It must stay open until
    // the restore has been tried, so it lives to the end of the test.
    db::Database altro = db::Database::open(mainPath());
    // Scripted before the call, because the box appears while the restore is running.
    m_boxes.expectMsgBox(ui::vbOK, "Attenzione !!!\rImpossibile chiudere gli archivi !\r"
                                   "Assicurarsi che non siano utilizzati da altri utenti e riprovare.");
    EXPECT_FALSE(shell::RipristinaBackUp(m_boxes, common::DbPrincipale, b));
    m_db = common::DbPrincipale;
    // A2, added after the backup, is still there, so the refusal came before any of the archive
    // was replaced, and the archive can be used again.
    EXPECT_EQ(colonna("SELECT CODAGE FROM AGENTI ORDER BY CODAGE"), QStringList({"A1", "A2"}));
}

}  // namespace
}  // namespace ordivo::exchange
