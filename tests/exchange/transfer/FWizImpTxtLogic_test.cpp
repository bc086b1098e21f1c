// The text import apart from its window: the transfer folder's files, the section check, and a
// table exported as text coming back through the merge.
#include "exchange/transfer/FWizImpTxtLogic.h"

#include "exchange/transfer/EsportaDatiTesto.h"
#include "exchange/transfer/ImportLog.h"

#include "ProvaTable.h"

#include "support/ScopedScriptedPrompter.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>

namespace ordivo::exchange {
namespace {

using test::leggiFile;
using test::scriviFile;

// Exercises the text import at the level of its functions: ImportaFileTesto on PROVA.txt and
// schema.ini, the check of the schema's section, and the copy of a picked file into the transfer
// folder. SetUp creates PROVA and prepares the folder; a test then writes both files there through
// trasf before it calls importa, which reads them from m_cartella. Outcomes are checked on the
// returned value, the message, the table's rows and the log, which is kept apart in m_dir.
// Questions asked during a copy are answered by m_boxes, where the answers must be queued
// beforehand.
const QDateTime kQuando(QDate(2025, 3, 4), QTime(9, 5, 7));

class WizImpTxtTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        test::creaProva(m_db);
        m_cartella = CartellaTrasfTesto();
        // scriviFile does not create folders, so the tests need this one in place; a fatal failure
        // here keeps the test body from running.
        ASSERT_TRUE(PreparaCartellaTrasf(m_cartella));
    }
    QString trasf(const QString& nome) const { return QDir(m_cartella).filePath(nome); }
    // finestre, when given, is increased and not reset, so two calls sharing a counter give their
    // sum; without it the job still runs, uncounted.
    EsitoTesto importa(int flag, int* finestre = nullptr) {
        m_messaggio.clear();
        ImportLog log(m_dir.file("ovdimp.log"));
        return ImportaFileTesto(
            m_db, m_cartella, QStringLiteral("PROVA.txt"), flag, log,
            [finestre](const LavoroTabella& lavoro) {
                if (finestre) ++*finestre;
                return lavoro(Avanzamento{});
            },
            kQuando, m_messaggio);
    }
    void esegui(const char* sql) {
        m_db.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
    }
    QString m_cartella;
    QString m_messaggio;
    ordivo::test::ScopedScriptedPrompter m_boxes;
};

TEST_F(WizImpTxtTest, SeparatedExportComesBackWholeThroughReplace) {
    // The name holds both the separator and double quotes, so it comes back whole only if the
    // export quotes it and the import undoes the quoting.
    esegui("INSERT INTO PROVA VALUES ('A1', 'Bar; \"Da Mario\"', 12.5, 3, #01/15/2025#, True)");
    // A Null name must come back as Null: PROVA accepts empty text, which righeProva would show as
    // nothing between the bars instead of "~".
    esegui("INSERT INTO PROVA VALUES ('B2', Null, -0.25, 0, Null, False)");
    esegui("INSERT INTO PROVA VALUES ('C3', 'Caffè €', 1234567.75, -40, #12/31/1999#, False)");
    const QStringList prima = test::righeProva(m_db);
    FormatoTesto formato{true, QStringLiteral(";")};
    QString messaggio;
    ASSERT_TRUE(EsportaDatiTesto(m_db, "PROVA", trasf("PROVA.txt"), formato, messaggio));
    // The file has no header line, so the columns get their names from the Col entries, in the
    // order of the fields. No types are given: the values are converted to suit PROVA's fields.
    scriviFile(trasf("schema.ini"),
               "[PROVA.txt]\r\nFormat=Delimited(;)\r\nColNameHeader=False\r\n"
               "Col1=CODICE\r\nCol2=NOME\r\nCol3=PREZZO\r\nCol4=QTA\r\nCol5=DATA\r\n"
               "Col6=ATTIVO\r\n");
    // With the table emptied, the rows compared below can come from the file alone.
    esegui("DELETE * FROM PROVA");
    ASSERT_EQ(importa(1), EsitoTesto::Importato) << m_messaggio.toStdString();
    EXPECT_EQ(test::righeProva(m_db), prima);
    const QString log = LeggiLogImp(m_dir.file("ovdimp.log"));
    EXPECT_TRUE(log.startsWith(QString(50, u'=') + "\r\n\r\n\r\nImportazione Dati (Formato Testo)"
                               "\r\n\r\nFile Importazione:" + trasf("PROVA.txt") +
                               "\r\n\r\nData:04/mar/2025 09:05:07\r\n\r\n"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("Tabella: PROVA\r\n\r\n\tRecord Importati: 3\r"))
        << log.toStdString();
}

TEST_F(WizImpTxtTest, FixedWidthExportComesBackThroughItsWidths) {
    esegui("INSERT INTO PROVA VALUES ('A1', 'Bar; \"Da Mario\"', 12.5, 3, #01/15/2025#, True)");
    esegui("INSERT INTO PROVA VALUES ('B2', Null, -0.25, 0, Null, False)");
    const QStringList prima = test::righeProva(m_db);
    QString messaggio;
    // A default FormatoTesto writes fixed widths; the separated form needs true and a separator.
    ASSERT_TRUE(EsportaDatiTesto(m_db, "PROVA", trasf("PROVA.txt"), FormatoTesto{}, messaggio));
    // The widths must match the export's, as one that differs shifts every later column: CODICE
    // takes characters 0 to 9, NOME 10 to 49, PREZZO 50 to 64, QTA 65 to 79, DATA 80 to 89, ATTIVO
    // 90 to 104. All are declared Text, so numbers and dates are again converted for the fields of
    // PROVA.
    scriviFile(trasf("schema.ini"),
               "[PROVA.txt]\r\nFormat=FixedLength\r\nColNameHeader=False\r\n"
               "Col1=CODICE Text Width 10\r\nCol2=NOME Text Width 40\r\n"
               "Col3=PREZZO Text Width 15\r\nCol4=QTA Text Width 15\r\n"
               "Col5=DATA Text Width 10\r\nCol6=ATTIVO Text Width 15\r\n");
    esegui("DELETE * FROM PROVA");
    ASSERT_EQ(importa(1), EsitoTesto::Importato) << m_messaggio.toStdString();
    EXPECT_EQ(test::righeProva(m_db), prima);
}

// A value its field refuses is told by the file's line and the column; nothing is written.
TEST_F(WizImpTxtTest, RefusedValueStopsBeforeTheArchive) {
    esegui("INSERT INTO PROVA (CODICE, PREZZO) VALUES ('OLD', 1)");
    QByteArray testo = "CODICE;PREZZO\r\n";
    for (int r = 2; r <= 9; ++r)
        testo += "R" + QByteArray::number(r) + ";" + (r == 7 ? "dodici" : "12,5") + "\r\n";
    scriviFile(trasf("PROVA.txt"), testo);
    // No column types here, so it is PROVA's Double field that "dodici" fails to fit.
    scriviFile(trasf("schema.ini"),
               "[PROVA.txt]\r\nFormat=Delimited(;)\r\nColNameHeader=True\r\n");
    int finestre = 0;
    EXPECT_EQ(importa(1, &finestre), EsitoTesto::FileRifiutato);
    EXPECT_TRUE(m_messaggio.contains("riga 7, colonna PREZZO")) << m_messaggio.toStdString();
    EXPECT_TRUE(m_messaggio.contains("dodici")) << m_messaggio.toStdString();
    EXPECT_EQ(finestre, 0);
    EXPECT_EQ(test::righeProva(m_db), QStringList{"OLD|~|1|~|~|0"});
    // A type the schema gives is refused by the reader the same way.
    scriviFile(trasf("schema.ini"),
               "[PROVA.txt]\r\nFormat=Delimited(;)\r\nColNameHeader=True\r\n"
               "DecimalSymbol=,\r\nCol1=CODICE Text\r\nCol2=PREZZO Double\r\n");
    // Flag 3 instead of 1: the outcome and the position named are the same, and OLD still stands.
    EXPECT_EQ(importa(3), EsitoTesto::FileRifiutato);
    EXPECT_TRUE(m_messaggio.contains("riga 7, colonna PREZZO")) << m_messaggio.toStdString();
    EXPECT_EQ(test::righeProva(m_db), QStringList{"OLD|~|1|~|~|0"});
}

TEST_F(WizImpTxtTest, MergeKeepsRowsAndAnEmptyFileNeedsNoWindow) {
    esegui("INSERT INTO PROVA (CODICE, PREZZO) VALUES ('OLD', 1)");
    scriviFile(trasf("PROVA.txt"), "CODICE|QTA\r\n");
    scriviFile(trasf("schema.ini"),
               "[PROVA.txt]\r\nFormat=Delimited(|)\r\nColNameHeader=True\r\n");
    int finestre = 0;
    // A header with no lines below it counts as a successful import, and the row OLD is still
    // there at the end of the test.
    EXPECT_EQ(importa(1, &finestre), EsitoTesto::Importato);
    EXPECT_EQ(finestre, 0);
    // Only unknown columns: refused rather than rows of nothing over the table.
    scriviFile(trasf("PROVA.txt"), "ALTRO\r\nx\r\n");
    // The text itself reads well, so the outcome is UnioneFallita and not FileRifiutato. The sheet
    // import differs here: it lists unknown columns and returns CampiNonValidi.
    EXPECT_EQ(importa(1, &finestre), EsitoTesto::UnioneFallita);
    EXPECT_TRUE(m_messaggio.contains("nessuna colonna")) << m_messaggio.toStdString();
    EXPECT_EQ(test::righeProva(m_db).size(), 1);
}

// id becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores; schema is the whole text of the ini file, and passa the answer expected from
// ControllaSezioneSchema.
struct CasoSezione {
    const char* id;
    const char* schema;
    bool passa;
};
// The section must be the file's own and must give ColNameHeader a value. True and False both
// pass, an empty value counts as missing, and section and key are matched without regard to case.
const CasoSezione kSezioni[] = {
    {"false_passes", "[PROVA.txt]\r\nColNameHeader=False\r\n", true},
    {"true_passes", "[prova.TXT]\r\ncolnameheader=True\r\n", true},
    {"key_missing", "[PROVA.txt]\r\nFormat=CSVDelimited\r\nCol1=CODICE Text\r\n", false},
    {"key_empty", "[PROVA.txt]\r\nColNameHeader=\r\n", false},
    {"other_file_only", "[CLIENTI.txt]\r\nColNameHeader=True\r\n", false},
};

class SezioneTest : public WizImpTxtTest, public ::testing::WithParamInterface<CasoSezione> {};

TEST_P(SezioneTest, ColNameHeaderPresenceOnly) {
    scriviFile(trasf("Schema.INI"), GetParam().schema);  // found without regard to case
    // True for every case, the refused ones included: this asks whether the file is there, not
    // what it holds.
    EXPECT_TRUE(SchemaTrovato(m_cartella));
    EXPECT_EQ(ControllaSezioneSchema(m_cartella, "PROVA.txt"), GetParam().passa);
}

INSTANTIATE_TEST_SUITE_P(Casi, SezioneTest, ::testing::ValuesIn(kSezioni),
                         [](const auto& info) { return std::string(info.param.id); });

class CopiaTrasfTest : public WizImpTxtTest {
protected:
    // The target is PROVA.txt whatever the source is called. The questions go through
    // ui::prompter(), which m_boxes answers with what the test has queued.
    EsitoCopiaTrasf copia(const QString& sorgente) {
        return CopiaFileTrasferimento(m_cartella, sorgente, "PROVA.txt", ui::prompter());
    }
};

TEST_F(CopiaTrasfTest, FirstCopyAsksNothingAndTakesTheTableName) {
    scriviFile(m_dir.file("dati.csv"), "nuovo");
    EXPECT_EQ(copia(m_dir.file("dati.csv")), EsitoCopiaTrasf::Copiato);
    EXPECT_EQ(leggiFile(trasf("PROVA.txt")), "nuovo");
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

TEST_F(CopiaTrasfTest, BackupQuestionNoLeavesBothFiles) {
    scriviFile(m_dir.file("dati.csv"), "nuovo");
    scriviFile(trasf("PROVA.txt"), "presente");
    scriviFile(trasf("PROVA.txt.bkp"), "vecchio");
    m_boxes.expectMsgBox(ui::vbNo, "La cartella di trasferimento contiene gia' <PROVA.txt>");
    EXPECT_EQ(copia(m_dir.file("dati.csv")), EsitoCopiaTrasf::Rinunciato);
    EXPECT_EQ(leggiFile(trasf("PROVA.txt")), "presente");
    EXPECT_EQ(leggiFile(trasf("PROVA.txt.bkp")), "vecchio");
    // The same question again, now accepted. The contents move one place along: "presente" goes to
    // the backup and "nuovo" takes its place, while the older backup, "vecchio", is lost, as one
    // backup is kept.
    m_boxes.expectMsgBox(ui::vbYes, "Verra' copiato in PROVA.txt.Bkp. Continuare ?");
    EXPECT_EQ(copia(m_dir.file("dati.csv")), EsitoCopiaTrasf::Copiato);
    EXPECT_EQ(leggiFile(trasf("PROVA.txt")), "nuovo");
    EXPECT_EQ(leggiFile(trasf("PROVA.txt.bkp")), "presente");
    EXPECT_EQ(m_boxes.pending(), 0);
}

// The file already in the folder picked again is used as it is: no question, no backup.
TEST_F(CopiaTrasfTest, PresentFilePickedIsKept) {
    scriviFile(trasf("PROVA.txt"), "presente");
    // Source and target are the same file, and the outcome is still Copiato, so a caller can go on
    // as after a real copy.
    EXPECT_EQ(copia(trasf("PROVA.txt")), EsitoCopiaTrasf::Copiato);
    EXPECT_EQ(leggiFile(trasf("PROVA.txt")), "presente");
    EXPECT_FALSE(QFile::exists(trasf("PROVA.txt.bkp")));
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

TEST_F(CopiaTrasfTest, FailedCopyLeavesThePresentFile) {
    scriviFile(trasf("PROVA.txt"), "presente");
    m_boxes.expectMsgBox(ui::vbYes, "contiene gia'");
    EXPECT_EQ(copia(m_dir.file("manca.csv")), EsitoCopiaTrasf::Errore);
    EXPECT_EQ(leggiFile(trasf("PROVA.txt")), "presente");
    // The backup is made before the copy is tried, so it remains after the failure. Hidden files
    // are listed too, so a leftover partial copy would show up.
    EXPECT_EQ(QDir(m_cartella).entryList(QDir::Files | QDir::Hidden),
              QStringList({"PROVA.txt", "PROVA.txt.bkp"}));
}

}  // namespace
}  // namespace ordivo::exchange
