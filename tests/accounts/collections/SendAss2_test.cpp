// The cheque dispatch list offscreen, as the firm card opens it: rows picked with Ctrl, the
// cash covered, a definitive print reprinted from the reprint window, and the selection undone.
#include "accounts/collections/Eleinc.h"
#include "accounts/collections/RDistInc.h"
#include "accounts/collections/SendAss2.h"

#include "reports/FpreviewReport.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "common/IntervData.h"
#include "common/ProgramState.h"

#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace ordivo::accounts {
namespace {

// Finds a control by object name and type together, so a control of that name but of another class
// counts as not found. The failure prints the name and the null goes back to the caller.
template <class T>
T* figlio(QWidget& w, const char* nome) {
    T* c = w.findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

class SendAss2Test : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // The windows are opened through Apri() without a database argument, so the test archive
        // is handed to them through this global, which has to be set before any window opens.
        common::DbPrincipale = m_db;
        for (const char* t : {"RISOLTI", "PAGAM_RISOLTI", "CLIENTI", "FORNIT", "AGENZIA"})
            m_db.execute(QStringLiteral("DELETE FROM ") + t);
        exec("INSERT INTO FORNIT (COD, RAGSOC, INATTIVO) VALUES ('F01', 'Alfa', 0)");
        exec("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Rossi')");
        exec("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', 'Bianchi')");
        // The header box of the window is filled from this agency, and its name is looked for
        // again in the reprint.
        exec("INSERT INTO AGENZIA (COD, RAG, TEL) VALUES ('A1', 'Agenzia Uno', '02 1')");
        // By client name: Bianchi 50 cash, Rossi 100 cheque, Rossi 30 cash.
        incasso(1, "C1", QDate(2024, 3, 1), 100, "N");
        incasso(2, "C2", QDate(2024, 3, 2), 50, "S");
        incasso(3, "C1", QDate(2024, 3, 3), 30, "S");
        // Looked up without regard to case, as the window asks for "invioass.rpt".
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/Invioass.rpt"),
                        settings::PathProgramma + "Invioass.rpt"));
    }
    void TearDown() override {
        // The global is replaced by an empty database before the base class tears down, so it does
        // not keep a handle on the archive beyond the test.
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    void exec(const QString& sql, const QVariantList& p = {}) {
        m_db.execute(sql, db::ExecuteMode::FailOnError, p);
    }
    void incasso(int id, const char* cli, const QDate& data, double importo, const char* cont) {
        // DATA is left Null here; a test of the collection list, which selects on that date, must
        // fill it first.
        exec("INSERT INTO RISOLTI (IDRIS, DITTA, CODCLI, DATAASS, IMPORTO_VAL, VALUTA, CONTANTI, "
             "FLAG) VALUES (?, 'F01', ?, ?, ?, 'EUR', ?, 'N')",
             {id, cli, QDateTime(data, {}), importo, cont});
    }
    QVariant campo(int id, const char* nome) {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT %1 FROM RISOLTI WHERE IDRIS = ?").arg(nome),
            db::RecordsetType::Snapshot, {id});
        return rs.eof() ? QVariant() : rs.value(0);
    }
    // A Ctrl-click on the row's selector.
    static void scegli(ui::BoundGrid* g, int riga) {
        // The click goes to the viewport of the vertical header, in its own coordinates, at half
        // the height of the row. Ctrl adds the row to those already picked, where a plain click
        // would start a new selection.
        QHeaderView* h = g->verticalHeader();
        const int y = h->sectionViewportPosition(riga) + h->sectionSize(riga) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, y));
    }
    // The first page of the preview opened while act runs, closed at once.
    QStringList anteprima(const std::function<void()>& act) {
        QStringList righe;
        // The timer is set before act, because act does not return until the preview is closed. It
        // fires in the event loop that runs inside act, reads the first page and closes the
        // window, which lets act go on. The lambda refers to righe, so act must run an event loop
        // before it returns. Without a report the list stays empty.
        QTimer::singleShot(0, [&] {
            auto& a = reports::FpreviewReport::instance();
            if (a.Rpt()) righe = a.Rpt()->render(m_db).pageLines(0);
            a.close();
        });
        act();
        return righe;
    }
    // Answers are queued in the order the boxes will appear, before the action that raises them.
    // The expected text may be shorter than the real message.
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(SendAss2Test, DefinitiveCoveredListThenItsReprint) {
    // The pinned date goes into the proposed list date, the printed title and the reprint entry,
    // which are all compared as fixed texts.
    const vb::PinnedClock oggi(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    SendAss2::Apri();
    QWidget* w = test::shownWindow("SendAss2");
    ASSERT_NE(w, nullptr);
    auto* griglia = figlio<ui::BoundGrid>(*w, "DBGrid2");
    ASSERT_EQ(griglia->model()->rowCount(), 3);
    // Nothing has been sent in 2024 yet, so the first protocol is proposed.
    EXPECT_EQ(figlio<QLineEdit>(*w, "TextProt")->text(), "1");
    EXPECT_EQ(figlio<QPlainTextEdit>(*w, "TxtAgenz")->toPlainText().split('\n').first(),
              "Agenzia Uno");
    // Grid rows are by client name: row 0 is Bianchi 50 (id 2), row 1 Rossi 100 (id 1), row 2
    // Rossi 30 (id 3). Picking 2 and then 0 gives 30 + 50 = 80 and leaves the non-cash row out.
    scegli(griglia, 2);
    scegli(griglia, 0);
    EXPECT_EQ(griglia->selBookmarks().size(), 2);
    EXPECT_EQ(figlio<QLabel>(*w, "LblTotale")->text(), "80,00");
    EXPECT_EQ(figlio<QLabel>(*w, "LblValuta")->text(), "EUR");

    figlio<QCheckBox>(*w, "ChkDefinitiva")->setChecked(true);
    // This first click prints nothing: it opens the payment panel and locks the top one, while the
    // grid stays usable. The print starts with BtStampaOk.
    figlio<QPushButton>(*w, "BtStampa")->click();
    ASSERT_TRUE(figlio<QFrame>(*w, "PanelPagam")->isVisible());
    EXPECT_FALSE(figlio<QFrame>(*w, "PanelTop")->isEnabled());
    EXPECT_TRUE(griglia->isEnabled());
    EXPECT_EQ(figlio<QLabel>(*w, "LblTotali_1")->text(), "80,00");
    auto* copri = figlio<QCheckBox>(*w, "ChkCopri");
    ASSERT_TRUE(copri->isEnabled());
    // Ticking the cover proposes the cash total as the cheque amount, here 80,00, as both picked
    // rows are cash.
    copri->setChecked(true);
    EXPECT_EQ(figlio<QLineEdit>(*w, "TxtImportoAss")->text(), "80,00");
    figlio<QLineEdit>(*w, "TxtNumeroAss")->setText("A-77");
    figlio<QPlainTextEdit>(*w, "EditNote")->setPlainText("Vedi l'assegno");

    // Both boxes must be queued before the click, as the cover is confirmed first and the
    // definitive print is announced next.
    m_boxes.expectMsgBox(ui::vbYes, "Confermi di voler emettere assegni a fronte dei contanti ?");
    m_boxes.expectMsgBox(ui::vbOK, "Si è scelta la stampa definitiva.");
    const QStringList righe =
        anteprima([&] { figlio<QPushButton>(*w, "BtStampaOk")->click(); });
    const QString testo = righe.join('\n');
    EXPECT_TRUE(testo.contains("Distinta assegni n. 1 del 15/mar/2024")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Assegno proprio n. A-77")) << testo.toStdString();
    EXPECT_TRUE(righe.contains("Totale distinta\t80,00")) << testo.toStdString();
    // The 100,00 of the row not picked must appear nowhere on the page.
    EXPECT_FALSE(testo.contains("100,00")) << testo.toStdString();

    for (const int id : {2, 3}) {
        EXPECT_EQ(campo(id, "FLAG").toString(), "S") << id;
        EXPECT_EQ(campo(id, "CONTANTI").toString(), "P") << id;
        EXPECT_EQ(campo(id, "PROTOCOLLO").toString(), "1") << id;
    }
    EXPECT_EQ(campo(1, "FLAG").toString(), "N");
    // The two sent rows leave the grid and the protocol moves from 1 to 2, so the window is ready
    // for the next list without being reopened.
    EXPECT_EQ(griglia->model()->rowCount(), 1);
    EXPECT_EQ(figlio<QLineEdit>(*w, "TextProt")->text(), "2");
    EXPECT_FALSE(figlio<QFrame>(*w, "PanelPagam")->isVisible());
    EXPECT_EQ(settings::ProfileFile(settings::PathArchivi + "Dati.INI")
                  .readString("PartiteAperte", "ProtF01", ""),
              "1");

    QStringList ristampa;
    // The handler is set before Apri(), so that it is in place when the reprint window appears. It
    // prints, checks that the window is enabled again after the preview, and closes it.
    test::whenOpen("RDistInc", [&](QWidget& r) {
        EXPECT_EQ(figlio<QComboBox>(r, "DbCmbDist")->currentText(), "N. 1 DEL 15/03/2024");
        ristampa = anteprima([&] { figlio<QAction>(r, "Stampa")->trigger(); });
        EXPECT_TRUE(r.isEnabled());
        r.close();
    });
    RDistInc::Apri();
    const QString testoRistampa = ristampa.join('\n');
    EXPECT_TRUE(ristampa.contains("Totale distinta\t80,00")) << testoRistampa.toStdString();
    EXPECT_TRUE(testoRistampa.contains("Agenzia Uno")) << testoRistampa.toStdString();
    // Still the two boxes of the print: the reprint asks and tells nothing.
    EXPECT_EQ(m_boxes.messages().size(), 2);
    w->close();
}

TEST_F(SendAss2Test, UndoneSelectionKeepsTheTotalAndPrintsNothing) {
    SendAss2::Apri();
    QWidget* w = test::shownWindow("SendAss2");
    ASSERT_NE(w, nullptr);
    auto* griglia = figlio<ui::BoundGrid>(*w, "DBGrid2");
    scegli(griglia, 1);
    EXPECT_EQ(figlio<QLabel>(*w, "LblTotale")->text(), "100,00");
    // Undoing clears the bookmarks but leaves the label at 100,00. The print therefore has to look
    // at the bookmarks and not at the total shown, which is why the next click is refused.
    figlio<QPushButton>(*w, "BtAnnullaSel")->click();
    EXPECT_TRUE(griglia->selBookmarks().isEmpty());
    EXPECT_EQ(figlio<QLabel>(*w, "LblTotale")->text(), "100,00");
    m_boxes.expectMsgBox(ui::vbOK, "Nessuna riga di incasso selezionata.");
    figlio<QPushButton>(*w, "BtStampa")->click();
    EXPECT_FALSE(figlio<QFrame>(*w, "PanelPagam")->isVisible());

    // Every row picked; the own-cheque amount must be a number.
    figlio<QPushButton>(*w, "BtSelTutto")->click();
    EXPECT_EQ(figlio<QLabel>(*w, "LblTotale")->text(), "180,00");
    figlio<QPushButton>(*w, "BtStampa")->click();
    figlio<QCheckBox>(*w, "ChkCopri")->setChecked(true);
    figlio<QLineEdit>(*w, "TxtImportoAss")->setText("ottanta");
    // The cover is confirmed before the amount is checked, so the answer is yes and the refusal
    // comes second. No protocol may have been written by then.
    m_boxes.expectMsgBox(ui::vbYes, "Confermi di voler emettere assegni");
    m_boxes.expectMsgBox(ui::vbOK, "L'importo dell'assegno non è valido");
    figlio<QPushButton>(*w, "BtStampaOk")->click();
    for (const int id : {1, 2, 3}) EXPECT_TRUE(campo(id, "PROTOCOLLO").isNull()) << id;
    EXPECT_EQ(m_boxes.messages().size(), 3);
    w->close();
}

// A list belongs to one firm, so the print is disabled while all firms are shown and comes back
// with the choice of a client.
TEST_F(SendAss2Test, AllFirmsOptionDisablesThePrint) {
    SendAss2::Apri();
    QWidget* w = test::shownWindow("SendAss2");
    ASSERT_NE(w, nullptr);
    figlio<QRadioButton>(*w, "Option1_3")->setChecked(true);
    EXPECT_FALSE(figlio<QPushButton>(*w, "BtStampa")->isEnabled());
    figlio<QRadioButton>(*w, "Option1_1")->setChecked(true);
    EXPECT_TRUE(figlio<QPushButton>(*w, "BtStampa")->isEnabled());
    EXPECT_TRUE(figlio<QComboBox>(*w, "DBComboCli")->isEnabled());
    // The first client by name is Bianchi.
    EXPECT_EQ(figlio<ui::BoundGrid>(*w, "DBGrid2")->model()->rowCount(), 1);

    // Leaving the list's date proposes the protocol of that date's year again.
    exec("UPDATE RISOLTI SET FLAG = 'S', PROTOCOLLO = '4', DATAINVIO = #01/10/2023# "
         "WHERE IDRIS = 3");
    auto* data = figlio<QLineEdit>(*w, "DatDist");
    data->setText("0202/2023");
    m_boxes.expectMsgBox(ui::vbOK, "Data della distinta non valida");
    // The event is sent straight to the field, so the check on leaving it runs without the
    // offscreen window having to hold the focus.
    QFocusEvent uscita(QEvent::FocusOut);
    QApplication::sendEvent(data, &uscita);
    // A date that cannot be read is replaced by today's, after the message. The clock is not
    // pinned in this test, so the expected text is computed as well.
    EXPECT_EQ(data->text(), vb::today().toString("dd/MM/yyyy"));
    // Six digits are read as day, month and two-digit year, 020223 becoming 02/02/2023. The year
    // is now 2023, where the highest protocol is 4, so 5 is proposed.
    data->setText("020223");
    QApplication::sendEvent(data, &uscita);
    EXPECT_EQ(data->text(), "02/02/2023");
    EXPECT_EQ(figlio<QLineEdit>(*w, "TextProt")->text(), "5");
    w->close();
}

// Both windows check for an active firm before showing themselves, so Apri() returns after the
// message. The second answer is queued separately because each window raises its own box.
TEST_F(SendAss2Test, NoActiveFirmTellsSoAndCloses) {
    exec("UPDATE FORNIT SET INATTIVO = 1");
    m_boxes.expectMsgBox(ui::vbOK, "Nessuna azienda definita, impossibile proseguire");
    SendAss2::Apri();
    EXPECT_EQ(test::shownWindow("SendAss2"), nullptr);
    m_boxes.expectMsgBox(ui::vbOK, "Nessuna azienda definita, impossibile proseguire");
    RDistInc::Apri();
    EXPECT_EQ(m_boxes.messages().size(), 2);
}

TEST_F(SendAss2Test, CollectionListOfTheFirstFirmUnlessAllAreListed) {
    exec("INSERT INTO FORNIT (COD, RAGSOC, INATTIVO) VALUES ('F02', 'Beta', 0)");
    // The date literal is month first, 5 March 2024. That is the last day of the period below, so
    // the row of Beta is still listed.
    exec("INSERT INTO RISOLTI (IDRIS, DITTA, CODCLI, DATA, IMPORTO_VAL, VALUTA) "
         "VALUES (9, 'F02', 'C1', #03/05/2024#, 7, 'EUR')");
    // The fixture fills DATAASS alone, while this list selects on DATA.
    exec("UPDATE RISOLTI SET DATA = DATAASS WHERE DITTA = 'F01'");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/Eleinc.rpt"),
                            settings::PathProgramma + "Eleinc.rpt"));
    QStringList singola, tutte;
    // The actions are handed over before Eleinc::Apri(), and the results are kept in the outer
    // lists to be compared after the window has closed.
    test::whenOpen("Eleinc", [&](QWidget& e) {
        auto* periodo = figlio<common::IntervData>(e, "IntData");
        // The start is one day after the end, so the first click is refused with a message. Moving
        // just the start back to 1 January is enough to make the period valid, as the end is kept.
        periodo->setDataIniziale(QDate(2024, 3, 6));
        periodo->setDataFinale(QDate(2024, 3, 5));
        m_boxes.expectMsgBox(ui::vbOK, "Data non corretta !");
        figlio<QPushButton>(e, "Stampa")->click();
        periodo->setDataIniziale(QDate(2024, 1, 1));
        // Ticked before any firm is picked: the first firm by name.
        figlio<QCheckBox>(e, "Check1")->setChecked(true);
        singola = anteprima([&] { figlio<QPushButton>(e, "Stampa")->click(); });
        figlio<QCheckBox>(e, "Check1")->setChecked(false);
        tutte = anteprima([&] { figlio<QPushButton>(e, "Stampa")->click(); });
        e.close();
    });
    Eleinc::Apri();
    // The three collections of Alfa are from 1 to 3 March, so 100 + 50 + 30 = 180 are all inside
    // the period.
    EXPECT_TRUE(singola.contains("Totale ditta\t180,00")) << singola.join('\n').toStdString();
    EXPECT_FALSE(singola.contains("Beta"));
    EXPECT_TRUE(tutte.contains("Beta")) << tutte.join('\n').toStdString();
    EXPECT_TRUE(tutte.contains("Periodo dal 01/01/2024 al 05/03/2024"));
    // The one message is the refused period; neither of the two prints raises a box.
    EXPECT_EQ(m_boxes.messages().size(), 1);
}

}  // namespace
}  // namespace ordivo::accounts
