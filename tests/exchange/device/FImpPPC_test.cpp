// The device import wizard offscreen: a return file on a mounted device folder, boxes scripted.
#include "exchange/device/FImpPPC.h"

#include "RientroFixture.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/vb/Clock.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace ordivo::exchange::device {
namespace {

using ordivo::test::childNamed;

// Walks through the import wizard as a user does, with a folder under the temporary directory
// standing for the device. A test writes the return file with dispositivo(), queues the expected
// boxes in m_boxes and passes its actions to apri(). Inside the window, PulsApri loads and
// analyses the file, PulsImpostazioni moves on to the settings and summary, and PulsImporta runs
// the import. Results that concern the window are read while it is open; the archive is queried
// after it has closed.
class FImpPPCTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        // The wizard finds its empty return database in the program folder under this fixed name,
        // so the test's template is copied there before any window opens.
        ASSERT_TRUE(
            QFile::copy(test::modelloRientro(),
                        QDir(programFolder()).filePath(QString::fromLatin1(kFileVuotoPPC))));
        QDir(m_dir.path()).mkpath(QStringLiteral("pda/My Documents"));
        // The setting holds the device's root, while the return file lies one level down, in My
        // Documents.
        settings::ScriviParametro(QStringLiteral("Parametri"),
                                  QStringLiteral("CartellaDispositivo"),
                                  m_dir.file(QStringLiteral("pda")));
    }
    void TearDown() override
    {
        // Drops the global copy of the handle before the base takes the archive down.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    // Replaces the file on the device; a test may also delete it while the window is open.
    void dispositivo(const QByteArray& testo)
    {
        test::scriviFile(m_dir.file(QStringLiteral("pda/My Documents/rientro.TXT")), testo);
    }
    // Registers the actions before opening the window and closes it if they left it open. Closing
    // this way is expected to ask nothing: the damaged file test ends like this without a cancel
    // question in its script.
    void apri(const std::function<void(QWidget&)>& act)
    {
        ordivo::test::whenOpen("FImpPPC", [act](QWidget& w) {
            act(w);
            if (w.isVisible()) w.close();
        });
        FImpPPC::Apri();
    }
    // Takes the full object name, including the index of numbered buttons such as
    // "PulsAnnulla(1)".
    static void premi(QWidget& w, const char* nome) { childNamed<QPushButton>(w, nome)->click(); }
    static QString titolo(QWidget& w) { return childNamed<QLabel>(w, "LTit")->text(); }
    // Lists the captions of the ticked rows from top to bottom, so comparisons depend on the order
    // of the list as well.
    static QStringList spunte(QTreeWidget& lista)
    {
        QStringList out;
        for (int i = 0; i < lista.topLevelItemCount(); ++i)
            if (lista.topLevelItem(i)->checkState(0) == Qt::Checked)
                out << lista.topLevelItem(i)->text(0);
        return out;
    }
    QStringList colonna(const char* sql) { return test::colonna(m_db, sql); }
    // A member, so the script is in place before a test body opens the window and lasts until the
    // fixture goes. Boxes are queued in the order they must appear.
    ordivo::test::ScopedScriptedPrompter m_boxes;
};

TEST_F(FImpPPCTest, OnlyOrdersReturnedOnlyOrdersTickedAndPreviewed)
{
    dispositivo("[VENDITE]\r\n(ID_KEY;NUMORD;DATA;CODCLI;DITTA;IMPORTO;STATO_ESPORTAZIONE)\r\n"
                "1;10;15/01/2025;C1;F1;100;N;\r\n2;11;16/01/2025;C1;F1;50;N;\r\n");
    // First the refusal to go on with nothing ticked, then the cancel question twice: No keeps the
    // wizard open, Yes closes it.
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Non ci sono dati da importare."))
        .expectMsgBox(ui::vbNo, QStringLiteral("Annullare l'operazione di importazione ?"))
        .expectMsgBox(ui::vbYes, QStringLiteral("Annullare l'operazione di importazione ?"));
    bool chiusa = false;
    apri([&](QWidget& w) {
        EXPECT_EQ(titolo(w), QStringLiteral("Specifiche di importazione"));
        premi(w, "PulsApri");
        EXPECT_EQ(titolo(w), QStringLiteral("Analisi dati da importare"));
        auto* lista = childNamed<QTreeWidget>(w, "LvwTabelle");
        auto* griglia = childNamed<ui::BoundGrid>(w, "DbgImp");
        EXPECT_EQ(spunte(*lista), QStringList({"Ordini"}));
        // Ordini is the fifth entry, hence index 4; column 2 holds the count.
        EXPECT_EQ(lista->topLevelItem(4)->text(2), QStringLiteral("2"));
        // The selection starts on Clienti, which has no rows, so there is nothing to preview and
        // the grid stays hidden.
        EXPECT_EQ(lista->currentItem(), lista->topLevelItem(0));
        EXPECT_TRUE(griglia->isHidden());
        // An entry without rows takes no tick.
        lista->topLevelItem(0)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(spunte(*lista), QStringList({"Ordini"}));
        lista->setCurrentItem(lista->topLevelItem(4));
        EXPECT_FALSE(griglia->isHidden());
        ASSERT_EQ(griglia->model()->columnCount(), 5);
        // The five columns share the width equally, so each is compared with the first.
        for (int c = 1; c < 5; ++c) EXPECT_EQ(griglia->columnWidth(c), griglia->columnWidth(0));
        // Unticked with the keyboard: nothing left to import.
        lista->setFocus();
        // Space acts on the current row, which is Ordini since the selection was moved there for
        // the preview.
        QTest::keyClick(lista, Qt::Key_Space);
        EXPECT_EQ(spunte(*lista), QStringList());
        premi(w, "PulsImpostazioni");
        // The message keeps the wizard on the analysis page instead of opening an empty summary.
        EXPECT_EQ(titolo(w), QStringLiteral("Analisi dati da importare"));
        // Cancelling answered No keeps the return database: the preview still reads it.
        premi(w, "PulsAnnulla(1)");
        // Moving to another entry and back makes the grid read its rows again, which would fail if
        // the answer No had discarded the return database.
        lista->setCurrentItem(lista->topLevelItem(0));
        lista->setCurrentItem(lista->topLevelItem(4));
        EXPECT_EQ(griglia->model()->rowCount(), 2);
        premi(w, "PulsAnnulla(1)");
        // Noted while the callback still holds the window, and checked after apri() has returned.
        chiusa = !w.isVisible();
    });
    EXPECT_TRUE(chiusa);
}

TEST_F(FImpPPCTest, ImportRunsOnceAndTheButtonThenCloses)
{
    // The state is blank in both rows, and they are still counted, ticked and imported.
    dispositivo("[CLIENTI]\r\n(CODICE;RAGSOC;STATO_ESPORTAZIONE)\r\nC1;Rossi;;\r\n"
                "[AGENTI]\r\n(CODAGE;RAGSOC;STATO_ESPORTAZIONE)\r\nA1;Verdi;;\r\n");
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Importazione correttamente effettuata"));
    // Pinned before the window opens, because the proposed import identifier is the current time,
    // written as day, month, year and time.
    const vb::PinnedClock orologio(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 2)));
    bool chiusa = false;
    apri([&](QWidget& w) {
        EXPECT_EQ(childNamed<QLineEdit>(w, "TxtIdImp")->text(),
                  QStringLiteral("07/03/2025 09:05:02"));
        EXPECT_FALSE(childNamed<QCheckBox>(w, "ChkNumOrd")->isChecked());
        premi(w, "PulsApri");
        auto* lista = childNamed<QTreeWidget>(w, "LvwTabelle");
        // Unticking Agenti leaves one of the two entries, which the summary must reflect.
        lista->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        premi(w, "PulsImpostazioni");
        auto* riepilogo = childNamed<QTreeWidget>(w, "LvwImpost");
        EXPECT_EQ(riepilogo->topLevelItemCount(), 1);
        // Back to the analysis: every entry with rows is ticked again.
        premi(w, "PulsBack");
        EXPECT_EQ(spunte(*lista), QStringList({"Clienti", "Agenti"}));
        premi(w, "PulsImpostazioni");
        // Two rows, not three: the summary is rebuilt on each visit and does not add to the
        // earlier one.
        ASSERT_EQ(riepilogo->topLevelItemCount(), 2);
        EXPECT_EQ(childNamed<QComboBox>(w, "DbCmbAgz")->currentIndex(), 0);
        premi(w, "PulsImporta");
        EXPECT_EQ(riepilogo->topLevelItem(0)->text(2), QStringLiteral("Ok"));
        EXPECT_EQ(riepilogo->topLevelItem(1)->text(2), QStringLiteral("Ok"));
        EXPECT_EQ(childNamed<QPushButton>(w, "PulsImporta")->text(), QStringLiteral("Fine"));
        // The same button now closes the window. The script holds a single success box, so a
        // second import would bring up one that nobody expects.
        premi(w, "PulsImporta");
        chiusa = !w.isVisible();
    });
    EXPECT_TRUE(chiusa);
    EXPECT_EQ(colonna("SELECT RAGSOC FROM CLIENTI WHERE CODICE = 'C1'"), QStringList({"Rossi"}));
    EXPECT_EQ(colonna("SELECT RAGSOC FROM AGENTI WHERE CODAGE = 'A1'"), QStringList({"Verdi"}));
}

TEST_F(FImpPPCTest, DamagedOrMissingFileLeavesNothingToImport)
{
    // The client row has three values for two fields, and it is the third line of the file, the
    // one the message names.
    dispositivo("[CLIENTI]\r\n(CODICE;RAGSOC)\r\nC1;Rossi;troppo;\r\n");
    // Two rounds of the same pair: the load reports its problem, then going on finds nothing to
    // import. A damaged file and a missing one end alike.
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("danneggiato alla riga 3"))
        .expectMsgBox(ui::vbOK, QStringLiteral("Non ci sono dati da importare."))
        .expectMsgBox(ui::vbOK, QStringLiteral("Device File Does Not Exist Or Is Empty (0 Bytes)!"))
        .expectMsgBox(ui::vbOK, QStringLiteral("Non ci sono dati da importare."));
    apri([&](QWidget& w) {
        premi(w, "PulsApri");
        // The row that was read is not offered in part: no entry is ticked after a damaged file.
        EXPECT_EQ(spunte(*childNamed<QTreeWidget>(w, "LvwTabelle")), QStringList());
        premi(w, "PulsImpostazioni");
        // Removed with the wizard open, so the second press must look at the device again and not
        // reuse the first result.
        QFile::remove(m_dir.file(QStringLiteral("pda/My Documents/rientro.TXT")));
        premi(w, "PulsApri");
        premi(w, "PulsImpostazioni");
    });
}

// A return file with every kind of data goes from the device folder into the archive in one run:
// the new client's definitive code reaches its order, activity and collection; the typed import
// identifier and the chosen agency reach the order.
TEST_F(FImpPPCTest, EveryEntryGoesFromTheDeviceIntoTheArchive)
{
    // The archive starts with two agencies, firm F1 with last number 5, and an open due date of
    // 100 with a commission of 10. The # dates are month first, so #01/10/2025# is the 10/01/2025
    // of the device file.
    for (const char* sql :
         {"INSERT INTO AGENZIA (COD, RAG) VALUES ('AG1', 'Agenzia Alfa')",
          "INSERT INTO AGENZIA (COD, RAG) VALUES ('AG2', 'Agenzia Beta')",
          "INSERT INTO FORNIT (COD, RAGSOC, ULTNUM) VALUES ('F1', 'Ditta', '5')",
          "INSERT INTO PAGAM (IDPAG, CODCLI, DITTA, SCADENZA, NUMFAT, DATFAT, IMPORTO, PAGATO, "
          "PARTEAPERTA, TOTPROV, SALDATA) VALUES (1, 'C1', 'F1', #01/31/2025#, '7', "
          "#01/10/2025#, 100, 0, 100, 10, 'N')"})
        m_db.execute(QString::fromLatin1(sql), db::ExecuteMode::FailOnError);
    // TMP1 is a provisional client code that the order, the activity and the price survey repeat.
    // State N marks rows to be added here, and M rows that change a record.
    dispositivo("[CLIENTI]\r\n(CODICE;RAGSOC;STATO_ESPORTAZIONE)\r\nTMP1;Nuovo;N;\r\n"
                "[AGENTI]\r\n(CODAGE;RAGSOC;STATO_ESPORTAZIONE)\r\nA1;Verdi;M;\r\n"
                "[AGENZIA]\r\n(COD;RAG;STATO_ESPORTAZIONE)\r\nAG1;Agenzia Alfa Uno;M;\r\n"
                "[FORNIT]\r\n(COD;RAGSOC;ULTNUM;STATO_ESPORTAZIONE)\r\nF1;Ditta PDA;90;M;\r\n"
                "[VENDITE]\r\n(ID_KEY;NUMORD;DATA;CODCLI;DITTA;STATO_ESPORTAZIONE)\r\n"
                "1;77;15/01/2025;TMP1;F1;N;\r\n"
                "[DETT_ORD]\r\n(ID_KEY;RIGA;CODPRO;QTA;PREZZO)\r\n1;4;P1;2;10;\r\n"
                "[NOTECLI]\r\n(CODCLI;DATA;TESTO;STATO_ESPORTAZIONE)\r\n"
                "TMP1;15/01/2025;visita;N;\r\n"
                "[PRODINT]\r\n(CODCLI;CODPRO;NOTE;STATO_ESPORTAZIONE)\r\nC1;P1;interessa;N;\r\n"
                "[CONTATTI_DITTE]\r\n(COD_DITTA;TIPO;EMAIL;STATO_ESPORTAZIONE)\r\n"
                "F1;D;ufficio@ditta.it;N;\r\n"
                "[RUBRICA]\r\n(COGNOME;CITTA;STATO_ESPORTAZIONE)\r\nBianchi;Pisa;N;\r\n"
                "[RISOLTI]\r\n(IDRIS;STATO_ESPORTAZIONE;DATAASS;DITTA;CODCLI;IMPORTO_VAL)\r\n"
                "1;N;05/02/2025;F1;C1;100;\r\n"
                "[PAGAM_RISOLTI]\r\n(IDRIS;IDPAG;IMPORTO)\r\n1;1;100;\r\n"
                "[PAGAM]\r\n(IDPAG;CODCLI;DITTA;SCADENZA;NUMFAT;DATFAT;IMPORTO;DATPAG)\r\n"
                "1;C1;F1;31/01/2025;7;10/01/2025;100;05/02/2025;\r\n"
                "[RILPREZZI]\r\n(CODDITTA;CODCLI;CODPROD;DATARIL;PREZZOPUB;STATO_ESPORTAZIONE)"
                "\r\nF1;TMP1;P1;15/01/2025;3,5;N;\r\n");
    // A single box: with valid firms, distinct numbers and an existing due date, no notice may
    // come before the success message.
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Importazione correttamente effettuata"));
    apri([&](QWidget& w) {
        premi(w, "PulsApri");
        EXPECT_EQ(spunte(*childNamed<QTreeWidget>(w, "LvwTabelle")).size(), 11);
        premi(w, "PulsImpostazioni");
        auto* riepilogo = childNamed<QTreeWidget>(w, "LvwImpost");
        ASSERT_EQ(riepilogo->topLevelItemCount(), 11);
        auto* id = childNamed<QLineEdit>(w, "TxtIdImp");
        // Selecting the text first makes the typing replace the proposed date and time.
        id->selectAll();
        QTest::keyClicks(id, "LOTTO 7");
        auto* agenzia = childNamed<QComboBox>(w, "DbCmbAgz");
        agenzia->setFocus();
        // The second condition stops at the last item, so a missing agency leads to a failed check
        // further down and not to an endless loop.
        while (agenzia->currentText() != QLatin1String("Agenzia Beta")
               && agenzia->currentIndex() + 1 < agenzia->count())
            QTest::keyClick(agenzia, Qt::Key_Down);
        auto* numerazione = childNamed<QCheckBox>(w, "ChkNumOrd");
        numerazione->setFocus();
        // Ticked from the keyboard to keep the device's numbering, so the order arrives as 77.
        QTest::keyClick(numerazione, Qt::Key_Space);
        premi(w, "PulsImporta");
        // Column 2 of the summary holds the outcome of each entry, printed with its index when it
        // is not Ok.
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(riepilogo->topLevelItem(i)->text(2), QStringLiteral("Ok")) << i;
        EXPECT_TRUE(childNamed<QProgressBar>(w, "PBar2")->isHidden());
    });
    // The sole client has the definitive code 00000001; TMP1 must not survive beside it.
    EXPECT_EQ(colonna("SELECT CODICE & '|' & RAGSOC FROM CLIENTI"),
              QStringList({"00000001|Nuovo"}));
    EXPECT_EQ(colonna("SELECT RAGSOC FROM AGENTI WHERE CODAGE = 'A1'"), QStringList({"Verdi"}));
    EXPECT_EQ(colonna("SELECT RAG FROM AGENZIA WHERE COD = 'AG1'"),
              QStringList({"Agenzia Alfa Uno"}));
    // The firm's name comes from the device but its last number does not: the result is neither
    // the file's 90 nor the archive's 5, but 77, the number of the imported order.
    EXPECT_EQ(colonna("SELECT RAGSOC & '|' & ULTNUM FROM FORNIT"), QStringList({"Ditta PDA|77"}));
    // The header brought no amount, so 20 comes from its row, 2 pieces at 10. The identifier and
    // agency are those entered in the window.
    EXPECT_EQ(colonna("SELECT NUMORD & '|' & CODCLI & '|' & ID_IMPORTAZIONE & '|' & CODAGENZIA "
                      "& '|' & IMPORTO FROM VENDITE"),
              QStringList({"77|00000001|LOTTO 7|AG2|20"}));
    // The device's row 4 is renumbered to 1, and its price of 10 also reaches PREZZO_VAL.
    EXPECT_EQ(colonna("SELECT RIGA & '|' & CODCLI & '|' & PREZZO_VAL FROM DETT_ORD"),
              QStringList({"1|00000001|10"}));
    EXPECT_EQ(colonna("SELECT CODCLI & '|' & TESTO FROM NOTECLI"),
              QStringList({"00000001|visita"}));
    EXPECT_EQ(colonna("SELECT NOTE FROM PRODINT"), QStringList({"interessa"}));
    EXPECT_EQ(colonna("SELECT EMAIL FROM CONTATTI_DITTE"), QStringList({"ufficio@ditta.it"}));
    EXPECT_EQ(colonna("SELECT CITTA FROM RUBRICA WHERE COGNOME = 'Bianchi'"),
              QStringList({"Pisa"}));
    // The 100 collected covers the whole due date: it is marked as settled, and its commission of
    // 10 is carried to VALPROV.
    EXPECT_EQ(colonna("SELECT PAGATO & '|' & SALDATA & '|' & VALPROV FROM PAGAM"),
              QStringList({"100|S|10"}));
    EXPECT_EQ(colonna("SELECT CODCLI & '|' & PREZZOPUB FROM RILPREZZI"),
              QStringList({"00000001|3,5"}));
}

// The boxes of the orders and the collections follow the import, in entry order, and a
// collection's missing due date fails it.
TEST_F(FImpPPCTest, OrderAndCollectionNoticesThenTheFailedImport)
{
    m_db.execute(QStringLiteral("INSERT INTO FORNIT (COD, ULTNUM) VALUES ('F1', '5')"));
    // The two orders numbered 8 clash, firm ZZ is not in the archive, and the collection refers to
    // due date 77, which does not exist.
    dispositivo("[VENDITE]\r\n(ID_KEY;NUMORD;DATA;CODCLI;DITTA;STATO_ESPORTAZIONE)\r\n"
                "1;8;15/01/2025;C1;F1;N;\r\n2;8;16/01/2025;C1;F1;N;\r\n"
                "3;9;17/01/2025;C1;ZZ;N;\r\n"
                "[RISOLTI]\r\n(IDRIS;STATO_ESPORTAZIONE;DATAASS;CODCLI;DITTA;IMPORTO_VAL)\r\n"
                "1;N;05/02/2025;C1;F1;10;\r\n"
                "[PAGAM_RISOLTI]\r\n(IDRIS;IDPAG;IMPORTO)\r\n1;77;10;\r\n");
    // The refused order comes first, before the duplicate numbering; the verdict on the whole
    // import closes the sequence.
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("Impossibile importare documento:\rNumord:9"))
        .expectMsgBox(ui::vbOK, QStringLiteral("Attenzione numerazione ordini duplicata! "))
        .expectMsgBox(ui::vbOK,
                      QStringLiteral("Attenzione problemi durante l'importazione degli incassi."))
        .expectMsgBox(ui::vbOK, QStringLiteral("Problemi durante l'importazione"));
    apri([&](QWidget& w) {
        premi(w, "PulsApri");
        premi(w, "PulsImpostazioni");
        auto* numerazione = childNamed<QCheckBox>(w, "ChkNumOrd");
        numerazione->setFocus();
        QTest::keyClick(numerazione, Qt::Key_Space);
        premi(w, "PulsImporta");
        // The button turns to Fine after a failed import too, since the rows that could be
        // imported are already in the archive.
        EXPECT_EQ(childNamed<QPushButton>(w, "PulsImporta")->text(), QStringLiteral("Fine"));
    });
    EXPECT_EQ(colonna("SELECT NUMORD FROM VENDITE ORDER BY DATA"), QStringList({"8", "##8"}));
    // The collection is stored although its due date is missing and the import counts as failed.
    EXPECT_EQ(colonna("SELECT IMPORTO FROM RISOLTI"), QStringList({"10"}));
}

}  // namespace
}  // namespace ordivo::exchange::device
