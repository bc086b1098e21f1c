// The client wizard offscreen, opened from the main menu's entry: a workbook written by
// python3-openpyxl with five clients taken through every step, its outcomes saved as a copy,
// and the clients in the archive afterwards.
#include "exchange/spreadsheet/ImpcliExcel.h"

#include "WizardWindowDriver.h"

#include "common/ProgramState.h"
#include "platform/db/Recordset.h"
#include "platform/sheet/Workbook.h"
#include "schema/AggiornaArchivi.h"
#include "shell/AAMainDispatch.h"

#include "platform/sheet/SheetFiles.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>

#include <stdexcept>

namespace ordivo::exchange {
namespace {

using test::clicca;

// The main window as the entry's handler sees it; the client wizard asks nothing of it.
class HostDiProva : public shell::DispatchHost {
public:
    QWidget& finestra() override { return m_window; }
    // There is no page object to return a reference to, so a handler that asked for one would end
    // in an exception instead of passing unnoticed.
    shell::AAMainPages& pagine() override { throw std::logic_error("no pages here"); }
    void esci() override {}
    void mostraPagina(int) override {}
    void apriMenuVisualizzazione() override {}
    schema::UpgradeHooks hooksAggiornamento() override { return {}; }

private:
    QWidget m_window;
};

// The rows cover a known client with its date as text, a new one with a real date cell, a missing
// code, an unreadable date and a numeric code. A6 is the cell with 123: its format shows 00123,
// but the client must still be found as 123.
const char* const kScriviClienti = R"(
import sys, datetime, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Clienti'
ws.append(['Codice', 'Ragione sociale', 'Località', 'Prima visita'])
ws.append(['C1', 'Rossi Srl', 'Milano', '01/02/2024'])
ws.append(['N1', "Bar dell'Angolo", 'Torino', datetime.datetime(2024, 3, 5)])
ws.append([None, 'Senza codice', 'Roma', None])
ws.append(['N2', 'Data errata', 'Bari', 'mai'])
ws.append([123, 'Numerico', 'Pisa', '10/10/2023'])
ws['A6'].number_format = '00000'
wb.save(sys.argv[1])
)";

// Rows 2 to 6 are the five clients and column 6 is F, the column chosen for the outcomes. Carriage
// returns become bars so that each outcome stays on one line of the text file.
const char* const kLeggiEsiti = R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
with open(sys.argv[2], 'w', encoding='utf-8') as out:
    for r in range(2, 7):
        # the format writes a carriage return as _x000D_, which openpyxl leaves as it is
        text = str(ws.cell(row=r, column=6).value)
        out.write('%s\n' % text.replace('_x000D_', '|').replace('\r', '|'))
)";

class ImpcliExcelTest : public ::ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        // Each entry packs code, name, town and inactive flag. C1 starts inactive, and the
        // province is RM for both.
        for (const char* c : {"C1|Vecchia|Roma|1", "123|Numerico|Bari|0"}) {
            const QStringList v = QString(c).split('|');
            m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, LOC, PROV, INATTIVO) "
                         "VALUES (?, ?, ?, 'RM', ?)",
                         db::ExecuteMode::FailOnError, {v[0], v[1], v[2], v[3].toInt()});
        }
        m_book = m_dir.file(QStringLiteral("clienti.xlsx"));
        sheet::test::runPython(QString::fromUtf8(kScriviClienti), {m_book});
    }
    void TearDown() override {
        // The global handle is dropped before the base fixture takes the archive down.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }

    ::ordivo::test::ScopedScriptedPrompter m_boxes;
    QString m_book;
};

// The handler is looked up by the menu entry's name, so the link from entry to wizard is tested
// along with the wizard.
TEST_F(ImpcliExcelTest, FiveClientsFromTheMenuEntryReachTheArchiveAndTheSheetTellsEach) {
    const shell::Gestore gestore = shell::gestoreDi(QStringLiteral("Impcl"));
    ASSERT_NE(gestore, nullptr);
    const QString copia = m_dir.file(QStringLiteral("esiti.xlsx"));
    // A failed ASSERT inside the lambda leaves just the lambda, so the flag stays false unless the
    // steps were followed to the end.
    bool arrivato = false;
    ::ordivo::test::whenOpen("ImpcliExcel", [&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "Importazione clienti da file Excel");
        // Counted from zero, 0,0 to 5,3 takes in the heading and five clients by four columns.
        test::apriFoglio(w, m_boxes, m_book, 0, 0, 5, 3);
        ::ordivo::test::childNamed<QCheckBox>(w, "ChkIntest")->setChecked(true);
        clicca(w, "PulsGen1");
        ASSERT_EQ(test::passo(w), 2);
        const char* campi[] = {"CODICE", "RAGSOC", "LOC", "DATA_1"};
        // Destination fields are found by name, and c is the sheet column from zero, so the array
        // follows the order of the sheet's columns.
        for (int c = 0; c < 4; ++c)
            test::collega(w, 0, test::rigaCampo(w, 0, QLatin1String(campi[c])), c);
        clicca(w, "PulsGen1");
        ASSERT_EQ(test::passo(w), 3);
        ::ordivo::test::childNamed<QComboBox>(w, "CmbCol")->setCurrentText(QStringLiteral("F"));
        clicca(w, "PulsGen1");
        ASSERT_EQ(test::passo(w), 4);
        m_boxes.expectMsgBox(ui::vbOK, "Analisi importazione terminata.");
        clicca(w, "PulsAnalisi0");
        // Five analysed: N1 is added, C1 and 123 are modified, the row without a code is rejected
        // and N2 has a problem. 1 + 2 + 1 + 1 = 5.
        const char* attesi[] = {"5", "1", "2", "1", "1"};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(::ordivo::test::childNamed<QLabel>(
                          w, (QStringLiteral("LStat") + QString::number(i)).toLatin1().data())
                          ->text(),
                      QLatin1String(attesi[i]));
        ::ordivo::test::whenOpen("SheetWindow", [&](QWidget& s) {
            // The outcomes are saved under another name, and it is this copy, not the source
            // workbook, that is read back below.
            m_boxes.expectSaveFile(copia);
            clicca(s, "PulsSalva");
            clicca(s, "PulsChiudi");
        });
        clicca(w, "PulsAnalisi2");
        // This sheet has a rejected row and one with a problem, and going on raises a question.
        // Yes leads to step 5.
        m_boxes.expectMsgBox(ui::vbYes, "L'importazione non avverrà");
        clicca(w, "PulsGen1");
        ASSERT_EQ(test::passo(w), 5);
        clicca(w, "PulsImpDef");
        EXPECT_EQ(::ordivo::test::childNamed<QLabel>(w, "LStep0")->text(),
                  "1 ) Trasferimento tabella clienti");
        EXPECT_EQ(::ordivo::test::childNamed<QLabel>(w, "LRisult0")->text(), "( OK )");
        clicca(w, "PulsGen2");
        arrivato = true;
    });
    HostDiProva host;
    // The steps were registered beforehand because the handler returns only after the wizard has
    // closed.
    gestore(host, QStringLiteral("Impcl"));
    ASSERT_TRUE(arrivato);
    EXPECT_EQ(m_boxes.pending(), 0);

    const QString esiti = m_dir.file(QStringLiteral("esiti.txt"));
    // Reading the copy with openpyxl checks the saved file itself, independently of the program's
    // own sheet code.
    sheet::test::runPython(QString::fromUtf8(kLeggiEsiti), {copia, esiti});
    QFile f(esiti);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bar on the fourth line stands for the carriage return that closes a field's error text.
    // Skipping empty parts drops the one after the final line break.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{"Ok - Modificato", "Ok - Aggiunto",
                           "Scartato - Codice cliente non valido",
                           "Errore - Errore conversione tipo dati per il campo DATA_1|",
                           "Ok - Modificato"}));

    db::Recordset rs = m_db.openRecordset(
        "SELECT CODICE, RAGSOC, LOC, PROV, INATTIVO, DATA_1 FROM CLIENTI ORDER BY CODICE",
        db::RecordsetType::Snapshot);
    QStringList righe;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList campi;
        for (int i = 0; i < 5; ++i) campi << rs.value(i).toString();
        // A Null date gives an invalid QDate, whose text is empty, so the line of N2 ends with a
        // bare bar.
        campi << rs.value(5).toDateTime().date().toString(Qt::ISODate);
        righe << campi.join(u'|');
    }
    // C1 has its new name and town and is active again, but keeps RM, which was not linked; N1 and
    // N2 have no province. 01/02/2024 arrived as 1 February. N2 is transferred without its date
    // despite the problem, while the row without a code is absent.
    EXPECT_EQ(righe, (QStringList{"123|Numerico|Pisa|RM|0|2023-10-10",
                                  "C1|Rossi Srl|Milano|RM|0|2024-02-01",
                                  "N1|Bar dell'Angolo|Torino||0|2024-03-05",
                                  "N2|Data errata|Bari||0|"}));
}

}  // namespace
}  // namespace ordivo::exchange
