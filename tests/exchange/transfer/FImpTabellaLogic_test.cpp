// The table merge on small transfer files: key lookups, the stamp rule, the field copy, the
// ownership test, replace mode, and the log lines each table leaves.
#include "exchange/transfer/FImpTabellaLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/vb/Windows1252.h"

#include <gtest/gtest.h>

#include <QFile>

#include <vector>

namespace ordivo::exchange {
namespace {

// Works on two databases: m_db, the archive, and m_file, the transfer file, which stays open for
// the whole test. Tests fill both with SQL, pass one table of the file to Importa as a recordset,
// and then check the archive's rows, the error text and the log.
class MergeTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        m_path = m_dir.file("in.ovy");
        m_file = db::Database::create(m_path);
    }
    void TearDown() override {
        // Members are destroyed only after TearDown has ended, so the file is closed by hand
        // before the base class takes down what it set up.
        m_file.close();
        ArchiveTest::TearDown();
    }
    void archivio(const char* sql) {
        m_db.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
    }
    void file(const char* sql) {
        m_file.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
    }
    // The archive's table as the export writes it: same fields, no indexes. testiVuoti lets
    // its texts hold '', as a file written elsewhere may.
    void tabellaFile(const QString& t, bool testiVuoti = false) {
        db::TableDef def = m_db.tableShape(t);
        def.indexes.clear();
        // This sets the flag on each field and does not just add to it: without testiVuoti even a
        // text that may be '' in the archive refuses it in the file.
        for (db::Field& f : def.fields)
            f.allowZeroLength = testiVuoti && f.type == db::FieldType::Text;
        m_file.createTable(def);
    }
    // Runs one table through Importa. Flag 0 replaces the archive's table and 2 merges into it; an
    // empty codAge leaves out the ownership test. The recordset is forward-only, so the import has
    // to manage with a single pass over the rows.
    bool importa(const QString& t, int flag, const QString& codAge = {}) {
        db::Recordset rs = m_file.openRecordset(t, db::RecordsetType::ForwardOnly);
        ImportLog log(m_dir.file("ovdimp.log"));
        // Cleared first, so that text found after a second run in the same test comes from that
        // run.
        m_errore.clear();
        return Importa(m_db, t, rs, flag, codAge, log, {}, m_errore);
    }
    // Reads the first field alone of each record, with Null shown as "~"; a check on several
    // fields has to join them in its SQL.
    QStringList colonna(const char* sql) {
        db::Recordset rs = m_db.openRecordset(QString::fromUtf8(sql), db::RecordsetType::Snapshot);
        QStringList v;
        for (; !rs.eof(); rs.moveNext())
            v << (rs.value(0).isNull() ? QStringLiteral("~") : rs.value(0).toString());
        return v;
    }
    QByteArray logBytes() {
        QFile f(m_dir.file("ovdimp.log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Builds the exact bytes of one table's log block. Imported is added plus updated, so 3 and 4
    // give 7, and discarded rows are not part of it. The discarded line appears only when there
    // are such rows.
    static QByteArray blocco(const char* t, int a, int u, int s) {
        QByteArray b = QByteArray("\r\nTabella: ") + t + "\r\n\r\n";
        b += "\tRecord Importati: " + QByteArray::number(a + u) + "\r\r\n";
        b += "\tRecord Aggiunti: " + QByteArray::number(a) + "\r\r\n";
        b += "\tRecord Aggiornati: " + QByteArray::number(u) + "\r\r\n";
        if (s) b += "\tRecord Scartati: " + QByteArray::number(s) + "\r\r\n";
        return b + "\r\n\r\n";
    }
    QString m_path;
    db::Database m_file;
    QString m_errore;
};

// One table import: the SQL that prepares either side, the call's arguments, a query on the
// archive with the result it must give, and the three counts expected in the log.
struct MergeCase {
    const char* id;
    const char* tabella;
    // The archivio statements run before the file's table is made from the archive's shape, so a
    // column added there exists on both sides. One added in file exists in the file alone.
    std::vector<const char*> archivio, file;
    int flag;
    const char* codAge;
    const char* verifica;
    // One string per record, in the order verifica returns them.
    QStringList atteso;
    // aggiornati counts the rows whose key was found, including those where the stored values were
    // kept.
    int aggiunti, aggiornati, scartati;
};

// The stored stamp of 10:00 is what the stamp cases are measured against.
const char* const kC1 =
    "INSERT INTO CLIENTI (CODICE, RAGSOC, INATTIVO, LASTUPDATE) "
    "VALUES ('C1', 'vecchio', 0, #01/02/2025 10:00:00#)";
// LASTUPDATE stays Null here, so the file's row wins whatever its own stamp, even one from 2020 or
// none at all.
const char* const kC1SenzaStamp = "INSERT INTO CLIENTI (CODICE, RAGSOC, INATTIVO) VALUES ('C1', 'vecchio', 0)";
const char* const kRagsoc = "SELECT RAGSOC FROM CLIENTI ORDER BY CODICE";

// The file wins when its stamp is equal or later, 10:00 against 10:00, and loses at 09:00 or with
// no stamp against a stored one. Merging gives a new contact the archive's next number, 8 after 7,
// while replacing keeps the file's 500. Firms are discarded even when new, so F1 and F2 give two
// discards. For agent A1, a stored client of A2 is discarded, one of A1 is updated and an unknown
// one is added.
const MergeCase kMerge[] = {
    {"equal_stamps_let_the_file_win", "CLIENTI", {kC1},
     {"INSERT INTO CLIENTI (CODICE, RAGSOC, LASTUPDATE) VALUES ('C1', 'nuovo', #01/02/2025 10:00:00#)"},
     2, "", kRagsoc, {"nuovo"}, 0, 1, 0},
    {"older_file_stamp_keeps_the_row", "CLIENTI", {kC1},
     {"INSERT INTO CLIENTI (CODICE, RAGSOC, LASTUPDATE) VALUES ('C1', 'nuovo', #01/02/2025 09:00:00#)"},
     2, "", kRagsoc, {"vecchio"}, 0, 1, 0},
    {"stored_row_without_stamp_is_overwritten", "CLIENTI", {kC1SenzaStamp},
     {"INSERT INTO CLIENTI (CODICE, RAGSOC, LASTUPDATE) VALUES ('C1', 'nuovo', #01/02/2020 09:00:00#)"},
     2, "", kRagsoc, {"nuovo"}, 0, 1, 0},
    {"file_row_without_stamp_keeps_the_row", "CLIENTI", {kC1},
     {"INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'nuovo')"},
     2, "", kRagsoc, {"vecchio"}, 0, 1, 0},
    // A field the file gives as stored is left alone; one differing in letter case alone is
    // written, and either row counts as updated.
    {"unchanged_row_still_counts", "CLIENTI", {kC1},
     {"INSERT INTO CLIENTI (CODICE, RAGSOC, INATTIVO, LASTUPDATE) "
      "VALUES ('C1', 'vecchio', 0, #01/02/2025 10:00:00#)"},
     2, "", kRagsoc, {"vecchio"}, 0, 1, 0},
    {"letter_case_alone_is_written", "CLIENTI", {kC1},
     {"INSERT INTO CLIENTI (CODICE, RAGSOC, INATTIVO, LASTUPDATE) "
      "VALUES ('C1', 'VECCHIO', 0, #01/02/2025 10:00:00#)"},
     2, "", kRagsoc, {"VECCHIO"}, 0, 1, 0},
    // Given again as stored, a text with blanks at an end is still written trimmed, a number
    // left alone; the accent alone is written.
    {"stored_blanks_given_again_are_trimmed", "CLIENTI",
     {"INSERT INTO CLIENTI (CODICE, RAGSOC, LOC, SC1, INATTIVO) VALUES ('C1', 'vecchio ', ' Roma', 5, -1)"},
     {"INSERT INTO CLIENTI (CODICE, RAGSOC, LOC, SC1, INATTIVO) VALUES ('C1', 'vecchio ', ' Roma', 5, -1)"},
     2, "", "SELECT RAGSOC & '|' & LOC & '|' & SC1 & '|' & INATTIVO FROM CLIENTI",
     {"vecchio|Roma|5|-1"}, 0, 1, 0},
    {"one_changed_field_among_the_same", "CLIENTI",
     {"INSERT INTO CLIENTI (CODICE, RAGSOC, LOC, SC1, SC2, INATTIVO) "
      "VALUES ('C1', 'Citt\u00e0', 'Roma', 5, 2.5, 0)"},
     {"INSERT INTO CLIENTI (CODICE, RAGSOC, LOC, SC1, SC2, INATTIVO) "
      "VALUES ('C1', 'Citta', 'Roma', 5, 2.25, -1)"},
     2, "", "SELECT RAGSOC & '|' & LOC & '|' & SC1 & '|' & SC2 & '|' & INATTIVO FROM CLIENTI",
     {"Citta|Roma|5|2,25|-1"}, 0, 1, 0},
    {"null_never_clears", "CLIENTI", {kC1SenzaStamp},
     {"INSERT INTO CLIENTI (CODICE, LOC) VALUES ('C1', 'Roma')"},
     2, "", "SELECT RAGSOC & '/' & LOC FROM CLIENTI", {"vecchio/Roma"}, 0, 1, 0},
    // 29 x, a blank, then 10 y: cut to 30, then the blank trimmed.
    {"text_cut_then_trimmed", "CLIENTI", {},
     {"INSERT INTO CLIENTI (CODICE) VALUES ('C2')",
      "ALTER TABLE CLIENTI ALTER COLUMN COD_ASSEGNATO TEXT(60)",
      "UPDATE CLIENTI SET COD_ASSEGNATO = 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxx yyyyyyyyyy', RAGSOC = '  abc  '"},
     2, "", "SELECT COD_ASSEGNATO & '|' & RAGSOC FROM CLIENTI",
     {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxx|abc"}, 1, 0, 0},
    // The key is looked up as it is written, so the trailing blank finds C1.
    {"key_with_trailing_blank_finds_its_row", "CLIENTI", {kC1SenzaStamp},
     {"INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1 ', 'nuovo')"},
     2, "", "SELECT CODICE & '|' & RAGSOC FROM CLIENTI", {"C1|nuovo"}, 0, 1, 0},
    {"scarto_is_upper_case_only", "CLIENTI",
     {"ALTER TABLE CLIENTI ADD COLUMN SCARTO_X TEXT(10)",
      "ALTER TABLE CLIENTI ADD COLUMN Scarto_y TEXT(10)"},
     {"INSERT INTO CLIENTI (CODICE, SCARTO_X, Scarto_y) VALUES ('C5', 'a', 'b')"},
     2, "", "SELECT Nz(SCARTO_X, '~') & Scarto_y FROM CLIENTI", {"~b"}, 1, 0, 0},
    {"field_the_archive_lacks_is_passed_over", "CLIENTI", {},
     {"ALTER TABLE CLIENTI ADD COLUMN NONESISTE TEXT(10)",
      "INSERT INTO CLIENTI (CODICE, RAGSOC, NONESISTE) VALUES ('C6', 'r', 'n')"},
     2, "", kRagsoc, {"r"}, 1, 0, 0},
    {"merge_numbers_its_own_rows", "CONTATTI_DITTE",
     {"INSERT INTO CONTATTI_DITTE (ID_CONTATTO, COD_DITTA, TIPO, NOMINATIVO) VALUES (7, 'D1', 'D', 'x')"},
     {"INSERT INTO CONTATTI_DITTE (ID_CONTATTO, COD_DITTA, TIPO, NOMINATIVO) VALUES (500, 'D1', 'D', 'y')"},
     2, "", "SELECT ID_CONTATTO FROM CONTATTI_DITTE ORDER BY ID_CONTATTO", {"7", "8"}, 1, 0, 0},
    // The table was emptied, so the file's numbers clash with nothing and keep rows joined.
    {"replace_keeps_the_file_numbers", "CONTATTI_DITTE",
     {"INSERT INTO CONTATTI_DITTE (ID_CONTATTO, COD_DITTA, TIPO, NOMINATIVO) VALUES (7, 'D1', 'D', 'x')"},
     {"INSERT INTO CONTATTI_DITTE (ID_CONTATTO, COD_DITTA, TIPO, NOMINATIVO) VALUES (500, 'D1', 'D', 'y')"},
     0, "", "SELECT ID_CONTATTO FROM CONTATTI_DITTE", {"500"}, 1, 0, 0},
    {"replace_drops_rows_the_file_lacks", "CLIENTI", {kC1, "INSERT INTO CLIENTI (CODICE) VALUES ('C2')"},
     {"INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'nuovo')",
      "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C3', 'terzo')"},
     0, "", kRagsoc, {"nuovo", "terzo"}, 2, 0, 0},
    {"firms_are_never_merged", "FORNIT", {"INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'ditta')"},
     {"INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'altra')",
      "INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F2', 'nuova')"},
     2, "", "SELECT RAGSOC FROM FORNIT ORDER BY COD", {"ditta"}, 0, 0, 2},
    {"clients_import_fills_inattivo", "CLIENTI",
     {"INSERT INTO FORNIT (COD) VALUES ('F1')", "UPDATE FORNIT SET INATTIVO = Null"},
     {"INSERT INTO CLIENTI (CODICE) VALUES ('C7')", "UPDATE CLIENTI SET INATTIVO = Null"},
     2, "", "SELECT Count(*) FROM CLIENTI, FORNIT WHERE CLIENTI.INATTIVO IS NULL OR FORNIT.INATTIVO IS NULL",
     {"0"}, 1, 0, 0},
    // C1 belongs to A2, C2 to A1, C9 is new.
    {"an_agent_touches_only_its_clients", "CLIENTI",
     {kC1SenzaStamp, "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', 'vecchio')",
      "INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C1', 'F1', 'A2')",
      "INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C2', 'F1', 'A1')"},
     {"INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'nuovo')",
      "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', 'nuovo')",
      "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C9', 'nuovo')"},
     2, "A1", kRagsoc, {"vecchio", "nuovo", "nuovo"}, 1, 1, 1},
    {"destinations_follow_their_client", "DESTINAZ",
     {"INSERT INTO DESTINAZ (CODCLI, NUM, LOC) VALUES ('C1', 1, 'vecchia')",
      "INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C1', 'F1', 'A2')"},
     {"INSERT INTO DESTINAZ (CODCLI, NUM, LOC) VALUES ('C1 ', 1, 'nuova')"},
     2, "A1", "SELECT LOC FROM DESTINAZ", {"vecchia"}, 0, 0, 1},
};

class MergeCases : public MergeTest, public ::testing::WithParamInterface<MergeCase> {};

// Runs each case as a whole import and compares the entire log, so a case also fails on a stray or
// repeated block. A block is expected even when every row was discarded, as for the firms.
TEST_P(MergeCases, WritesAndCounts) {
    const MergeCase& c = GetParam();
    // The order matters: tabellaFile copies the archive's shape as it is at that moment, so the
    // archive's ALTER statements must come first and the file's own after it.
    for (const char* s : c.archivio) archivio(s);
    tabellaFile(QLatin1String(c.tabella));
    for (const char* s : c.file) file(s);
    ASSERT_TRUE(importa(QLatin1String(c.tabella), c.flag, QLatin1String(c.codAge)))
        << m_errore.toStdString();
    EXPECT_EQ(colonna(c.verifica), c.atteso);
    EXPECT_EQ(logBytes(), blocco(c.tabella, c.aggiunti, c.aggiornati, c.scartati));
}

// The id becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Merge, MergeCases, ::testing::ValuesIn(kMerge),
                         [](const auto& info) { return std::string(info.param.id); });

// Replace mode with no rows in the file must not empty the archive's table. importa still
// constructs an ImportLog, so the missing file also shows that constructing one does not create
// it.
TEST_F(MergeTest, EmptyTableChangesNothingAndLogsNothing) {
    archivio(kC1);
    tabellaFile("CLIENTI");
    ASSERT_TRUE(importa("CLIENTI", 0));
    EXPECT_EQ(colonna(kRagsoc), QStringList({"vecchio"}));
    EXPECT_FALSE(QFile::exists(m_dir.file("ovdimp.log")));
}

TEST_F(MergeTest, LogCountsAddedUpdatedAndDiscardedRows) {
    // Four stored clients with a stamp. C1 comes in the file with an earlier one and C2 to C4 with
    // none, so all four keep their stored values.
    for (const char* c : {"'C1'", "'C2'", "'C3'", "'C4'"})
        archivio(qPrintable(QStringLiteral("INSERT INTO CLIENTI (CODICE, LASTUPDATE) VALUES "
                                           "(%1, #01/02/2025#)").arg(c)));
    tabellaFile("CLIENTI");
    // Four known rows, one older than the archive's: still counted as updated.
    file("INSERT INTO CLIENTI (CODICE, LASTUPDATE) VALUES ('C1', #01/01/2025#)");
    // Three known codes and three new ones. With C1 that makes 4 updated and 3 added, 7 imported
    // in all.
    for (const char* c : {"'C2'", "'C3'", "'C4'", "'N1'", "'N2'", "'N3'"})
        file(qPrintable(QStringLiteral("INSERT INTO CLIENTI (CODICE) VALUES (%1)").arg(c)));
    ASSERT_TRUE(importa("CLIENTI", 2));
    QByteArray atteso = blocco("CLIENTI", 3, 4, 0);
    EXPECT_EQ(logBytes(), atteso);
    // For agent A1: two clients not of A1 are discarded, and their line appears.
    QFile::remove(m_dir.file("ovdimp.log"));
    archivio("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C1', 'F1', 'A1')");
    archivio("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C2', 'F1', 'A2')");
    // Leaves C1, C2 and C3 in the file, and N4 joins them below. For A1 that makes C1 updated, N4
    // added and two discarded: C2, which is A2's, and C3, which is stored but has no agent in
    // CLIDITT.
    file("DELETE * FROM CLIENTI WHERE CODICE <> 'C1' AND CODICE <> 'C2' AND CODICE <> 'C3'");
    file("INSERT INTO CLIENTI (CODICE) VALUES ('N4')");
    ASSERT_TRUE(importa("CLIENTI", 2, "A1"));
    EXPECT_EQ(logBytes(), blocco("CLIENTI", 1, 1, 2));
}

TEST_F(MergeTest, RefusedRowUndoesTheTableAndSaysWhere) {
    archivio(kC1);
    tabellaFile("CLIENTI");
    file("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('N1', 'a')");
    file("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('N2', 'b')");
    // A size the archive's Integer cannot take.
    file("ALTER TABLE CLIENTI ALTER COLUMN INATTIVO DOUBLE");
    file("INSERT INTO CLIENTI (CODICE, INATTIVO) VALUES ('N3', 1E10)");
    EXPECT_FALSE(importa("CLIENTI", 2));
    EXPECT_TRUE(m_errore.startsWith(kFallitaCorrotto)) << m_errore.toStdString();
    // The message counts rows from 1 and names the field, so the third row is "riga 3".
    EXPECT_TRUE(m_errore.contains("Tabella CLIENTI, riga 3") && m_errore.contains("INATTIVO"))
        << m_errore.toStdString();
    // N1 and N2 come before the refused row and are valid in themselves; that neither is left
    // shows the table is undone as a whole, not from the bad row on.
    EXPECT_EQ(colonna(kRagsoc), QStringList({"vecchio"}));
}

// A file whose table lacks the key is refused before the table is emptied, by a replace as
// by a merge, the missing fields named.
TEST_F(MergeTest, AFileWithoutTheKeyFieldsEmptiesNothing) {
    archivio(kC1);
    // The table is made by hand because tabellaFile would bring CODICE along with the archive's
    // other fields.
    m_file.execute("CREATE TABLE CLIENTI (RAGSOC TEXT(50), LOC TEXT(50))",
                   db::ExecuteMode::FailOnError);
    file("INSERT INTO CLIENTI (RAGSOC, LOC) VALUES ('nuovo', 'Lodi')");
    // Both modes run against the same stored row, so the second pass also relies on the first
    // having left it there.
    for (const int flag : {0, 2}) {
        EXPECT_FALSE(importa("CLIENTI", flag)) << flag;
        EXPECT_TRUE(m_errore.contains("campo chiave CODICE mancante")) << m_errore.toStdString();
        EXPECT_EQ(colonna(kRagsoc), QStringList({"vecchio"})) << flag;
        EXPECT_EQ(colonna("SELECT Count(*) FROM CLIENTI"), QStringList({"1"})) << flag;
    }
}

// A row whose key is Null or empty would stand where nothing finds it: it is refused, row and
// field named, and the table stays as it was, whether replaced or merged.
struct ChiaveVuotaCase {
    const char* id;
    // Each entry is a complete SQL literal with its own quotes, so Null, '' and a text of blanks
    // can all go into the same statement.
    std::vector<const char*> codici;  // CODICE of the file's rows, as SQL
    int flag;
    // The first refused row, counted from 1.
    const char* riga;
};

// With two bad keys the error must name row 1, so the import stops at the first. With a good N1
// ahead it must name row 2, and N1 must not stay behind.
const ChiaveVuotaCase kChiaveVuota[] = {
    {"every_key_null_replace", {"Null", "Null"}, 0, "riga 1"},
    {"every_key_null_merge", {"Null", "Null"}, 2, "riga 1"},
    {"every_key_empty_replace", {"''", "''"}, 0, "riga 1"},
    {"every_key_empty_merge", {"''", "''"}, 2, "riga 1"},
    // Blanks alone are written as an empty text.
    {"blank_key_after_a_good_row_replace", {"'N1'", "'   '"}, 0, "riga 2"},
    {"null_key_after_a_good_row_merge", {"'N1'", "Null"}, 2, "riga 2"},
};

class ChiaveVuotaCases : public MergeTest,
                         public ::testing::WithParamInterface<ChiaveVuotaCase> {};

TEST_P(ChiaveVuotaCases, IsRefusedAndTheTableStaysAsItWas) {
    const ChiaveVuotaCase& c = GetParam();
    archivio(kC1);
    archivio("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', 'secondo')");
    // The file has to accept '' here; otherwise its own INSERT would fail before the import could
    // refuse the key.
    tabellaFile("CLIENTI", true);
    for (const char* codice : c.codici)
        file(qPrintable(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES (%1, 'nuovo')")
                            .arg(QLatin1String(codice))));
    EXPECT_FALSE(importa("CLIENTI", c.flag));
    EXPECT_TRUE(m_errore.startsWith(kFallitaCorrotto)) << m_errore.toStdString();
    EXPECT_TRUE(m_errore.contains(QStringLiteral("Tabella CLIENTI, ") + c.riga +
                                  QStringLiteral(": campo chiave CODICE vuoto")))
        << m_errore.toStdString();
    // Both stored rows are compared with their codes, since a replace that fails must also leave
    // C2, which the file does not mention.
    EXPECT_EQ(colonna("SELECT CODICE & '|' & RAGSOC FROM CLIENTI ORDER BY CODICE"),
              QStringList({"C1|vecchio", "C2|secondo"}));
}

INSTANTIATE_TEST_SUITE_P(Merge, ChiaveVuotaCases, ::testing::ValuesIn(kChiaveVuota),
                         [](const auto& info) { return std::string(info.param.id); });

// Without key fields there is nothing to look a stored row up by, so the merge is refused with the
// table named, although the archive's table is empty and nothing could clash.
TEST_F(MergeTest, TableWithoutKeyCannotBeMerged) {
    tabellaFile("ZONE");
    file("INSERT INTO ZONE (DESCR) VALUES ('Z1')");
    EXPECT_FALSE(importa("ZONE", 2));
    EXPECT_TRUE(m_errore.contains("ZONE")) << m_errore.toStdString();
    // The file does hold a row, so a count of 0 shows that it was not added before the refusal.
    EXPECT_EQ(colonna("SELECT Count(*) FROM ZONE"), QStringList({"0"}));
}

}  // namespace
}  // namespace ordivo::exchange
