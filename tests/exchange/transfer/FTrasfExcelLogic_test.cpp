// The sheet import apart from its window: workbooks written by python3-openpyxl, checked and
// merged into a real archive.
#include "exchange/transfer/FTrasfExcelLogic.h"

#include "exchange/transfer/ImportLog.h"

#include "ProvaTable.h"

#include "platform/sheet/SheetFiles.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

namespace ordivo::exchange {
namespace {

// Runs ImportaFoglio on a real archive holding PROVA and checks four things: the returned
// EsitoFoglio, the message, the rows left in the table and the log. A test fills PROVA with
// esegui, builds the workbook with scrivi, then calls importa; the last two both work on the path
// in m_libro, so a test that changes it must do so first. The merge's window is replaced by a
// callback that runs the job at once and counts itself in m_finestre. The time is fixed so that
// the log heading can be compared as text: 4 March 2025 gives "04/mar/2025 09:05:07".
const QDateTime kQuando(QDate(2025, 3, 4), QTime(9, 5, 7));

// argv[1] the path, argv[2] the rows as Python literals.
const char* const kScrivi = R"(
import sys, datetime, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Dati'
wb.create_sheet('Altro')
for row in eval(sys.argv[2]):
    ws.append(row)
wb.save(sys.argv[1])
)";

class TrasfExcelTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        test::creaProva(m_db);
        m_libro = m_dir.file("prova.xlsx");
    }
    // The script evaluates righe as a Python expression, so a concatenation or comprehension
    // serves as well as a list, and None leaves a cell empty. The rows go to sheet Dati; Altro is
    // there but stays empty.
    void scrivi(const char* righe) {
        sheet::test::runPython(QString::fromUtf8(kScrivi), {m_libro, QString::fromUtf8(righe)});
    }
    // m_messaggio is cleared so that its text belongs to this call, while m_finestre keeps adding
    // up over a test's calls.
    EsitoFoglio importa(int flag, const QString& foglio = QStringLiteral("Dati")) {
        m_messaggio.clear();
        ImportLog log(m_dir.file("ovdimp.log"));
        return ImportaFoglio(
            m_db, m_libro, foglio, QStringLiteral("PROVA"), flag, log,
            [this](const LavoroTabella& lavoro) {
                ++m_finestre;
                return lavoro(Avanzamento{});
            },
            kQuando, m_messaggio);
    }
    void esegui(const char* sql) {
        m_db.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
    }
    QString m_libro;
    QString m_messaggio;
    int m_finestre = 0;
};

TEST_F(TrasfExcelTest, SheetReplacesTheTableWithNamesInAnyCase) {
    // Z9 is not in the sheet, so its absence from the expected rows shows that flag 0 replaces the
    // table's contents.
    esegui("INSERT INTO PROVA (CODICE, NOME, PREZZO) VALUES ('Z9', 'vecchio', 1)");
    // The second data row holds text where the fields want other types: '7,25' is read with a
    // decimal comma as 7.25, '31/12/1999' day first, and 'Falso' as 0.
    scrivi("[['codice', 'Nome', 'PREZZO', 'qta', 'DATA', 'attivo'],"
           " ['A1', 'Rossi', 12.5, 3, datetime.datetime(2025, 1, 15), True],"
           " ['B2', None, '7,25', '4', '31/12/1999', 'Falso']]");
    EXPECT_EQ(ElencoFogli(m_libro), QStringList({"Dati", "Altro"}));
    ASSERT_EQ(importa(0), EsitoFoglio::Importato) << m_messaggio.toStdString();
    EXPECT_EQ(m_finestre, 1);
    EXPECT_EQ(test::righeProva(m_db), QStringList({"A1|Rossi|12.5|3|2025-01-15 00:00|-1",
                                                   "B2|~|7.25|4|1999-12-31 00:00|0"}));
    const QString log = LeggiLogImp(m_dir.file("ovdimp.log"));
    EXPECT_TRUE(log.startsWith("\r\n\r\nImportazione Dati (Formato .xls)\r\n\r\nFile "
                               "Importazione:" + m_libro + "\r\n\r\nData:04/mar/2025 09:05:07"))
        << log.toStdString();
}

TEST_F(TrasfExcelTest, ColumnsTheTableLacksAreListed) {
    // The third header is empty and is reported by its position as F3, next to COLORE, which PROVA
    // lacks.
    scrivi("[['CODICE', 'COLORE', None, 'PREZZO'], ['A1', 'rosso', 'x', 3]]");
    EXPECT_EQ(importa(0), EsitoFoglio::CampiNonValidi);
    EXPECT_EQ(m_messaggio,
              "La tabella con i campi da importare non è compatibile con quella del Db di "
              "Ordivo.\rin quanto contiene i seguenti campi non validi:\rCOLORE\rF3\r\rFar "
              "riferimento alla guida per la corretta nomenclatura dei campi da importare.");
    EXPECT_EQ(m_finestre, 0);
    // Building an ImportLog on this path creates no file by itself, and the refusal comes before
    // anything is logged.
    EXPECT_FALSE(QFile::exists(m_dir.file("ovdimp.log")));
}

// Headers only: an empty table reaches the merge, which succeeds without its window.
TEST_F(TrasfExcelTest, HeadersOnlySucceedWithoutTheWindow) {
    esegui("INSERT INTO PROVA (CODICE) VALUES ('A1')");
    scrivi("[['CODICE', 'PREZZO']]");
    EXPECT_EQ(importa(0), EsitoFoglio::Importato) << m_messaggio.toStdString();
    EXPECT_EQ(m_finestre, 0);
    // Flag 0 does not empty the table here: with no data rows in the sheet, A1 stays.
    EXPECT_EQ(test::righeProva(m_db).size(), 1);
}

TEST_F(TrasfExcelTest, TextInANumberColumnStopsNamingTheRow) {
    esegui("INSERT INTO PROVA (CODICE) VALUES ('OLD')");
    // Headers take row 1 and r starts at 2, so each code carries its own sheet row: 'dodici' sits
    // in R7, and "riga 7" counts the header row.
    scrivi("[['CODICE', 'PREZZO']] + [['R%d' % r, 'dodici' if r == 7 else 2.5] "
           "for r in range(2, 10)]");
    EXPECT_EQ(importa(0), EsitoFoglio::ImportazioneFallita);
    EXPECT_TRUE(m_messaggio.startsWith("Problemi durante l'importazione.\r"));
    EXPECT_TRUE(m_messaggio.contains("riga 7, colonna PREZZO")) << m_messaggio.toStdString();
    EXPECT_EQ(m_finestre, 0);
    EXPECT_EQ(test::righeProva(m_db), QStringList{"OLD|~|~|~|~|0"});
}

TEST_F(TrasfExcelTest, UnreadableFileOrSheetIsToldBeforeAnything) {
    test::scriviFile(m_dir.file("falso.xls"), "non sono un foglio");
    // ElencoFogli throws on a file it can't read, whereas ImportaFoglio turns the same trouble
    // into an outcome and a message.
    EXPECT_ANY_THROW(ElencoFogli(m_dir.file("falso.xls")));
    m_libro = m_dir.file("falso.xls");
    EXPECT_EQ(importa(0, "Foglio1"), EsitoFoglio::FoglioIllegibile);
    EXPECT_TRUE(m_messaggio.startsWith("Problemi durante l'apertura del foglio di lavoro \r"));
    m_libro = m_dir.file("prova.xlsx");
    // This workbook is valid but has just Dati and Altro, so asking for Foglio1 gives the same
    // outcome, this time with the sheet named.
    scrivi("[['CODICE']]");
    EXPECT_EQ(importa(0, "Foglio1"), EsitoFoglio::FoglioIllegibile);
    EXPECT_TRUE(m_messaggio.contains("Foglio1")) << m_messaggio.toStdString();
}

// freexl crashes on this file: the import tells it damaged, and the next sheet imports.
TEST_F(TrasfExcelTest, AnXlsTheLibraryCrashesOnIsToldDamagedAndTheImportGoesOn) {
    m_libro = m_dir.file("danneggiato.xls");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_DAMAGED_FILES "/freexl-crash.xls"), m_libro));
    esegui("INSERT INTO PROVA (CODICE, NOME) VALUES ('OLD', NULL)");
    const QStringList before = test::righeProva(m_db);
    const EsitoFoglio esito = importa(0, "Foglio1");
    // Either outcome will do; what is fixed is that the message gives the file's full path and
    // that the rows stay as they were.
    EXPECT_TRUE(esito == EsitoFoglio::FoglioIllegibile ||
                esito == EsitoFoglio::ImportazioneFallita);
    EXPECT_TRUE(m_messaggio.contains(
        QStringLiteral("Il file %1 è danneggiato").arg(m_libro))) << m_messaggio.toStdString();
    EXPECT_EQ(test::righeProva(m_db), before);
    m_libro = m_dir.file("prova.xlsx");
    scrivi("[['CODICE', 'NOME'], ['N1', 'nuovo']]");
    EXPECT_EQ(importa(0), EsitoFoglio::Importato) << m_messaggio.toStdString();
}

}  // namespace
}  // namespace ordivo::exchange
