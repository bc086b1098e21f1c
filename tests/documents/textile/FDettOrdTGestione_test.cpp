// The textile window's "Gestione Documento" offscreen: the options on a free header, an order
// printed, invoiced in mode All and its invoice opened, an offer converted, the sent and
// delivery boxes; boxes answered by a scripted prompter.
#include "documents/textile/FDettOrdT.h"

#include "documents/orders/OrderTestArchive.h"

#include "common/ContatoriDocumenti.h"
#include "common/ControlloPromozioni.h"
#include "common/GestioneDocumentoHooks.h"
#include "common/ProgramState.h"
#include "platform/settings/ProgramFolders.h"
#include "reports/FpreviewReport.h"
#include "reports/FpreviewReportLogic.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QProcess>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace ordivo::documents {
namespace {

// Runs act once w is visible, looking again every 10 ms. It needs a running event loop and returns
// at once, so it is armed before the step that shows the widget.
void whenShown(QWidget& w, std::function<void()> act)
{
    // act is copied into the timer because the caller's copy may be gone when it fires; w is held
    // by reference and has to outlive the wait.
    QTimer::singleShot(10, [&w, act] {
        if (w.isVisible()) act();
        else whenShown(w, act);
    });
}

// Drives the real window against the test archive. A test stores a document, then passes its
// clicks to whileOpen, and checks the archive after the window has closed.
class FDettOrdTGestioneTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        preparaFinestra();
        m_db.execute("DELETE * FROM FATTURE");
        m_db.execute("DELETE * FROM DETT_FAT");
        m_db.execute("UPDATE MODPAGAM SET NSCA=1, SC1=30, MODO=0");  // one instalment at 30 days
        // Replaces the opening of the invoice window with a list of the requested keys, so no
        // second window appears and the number of openings can be checked.
        FDettOrdT::ApriFattura = [this](qint32 id, bool) { m_aperte << id; };
    }
    void TearDown() override
    {
        // The hook is static and its lambda holds this fixture's address, so it must be cleared
        // before the fixture is destroyed.
        FDettOrdT::ApriFattura = nullptr;
        OrderArchiveTest::TearDown();
    }
    // Stores document 5 with two rows of 10 pieces. Row 1 has 4 already taken and so 6 open; row 2
    // has 10 taken and nothing open. Type and number go into the rows as well as the header.
    void stored(const QString& tipo, const QString& numero)
    {
        insert("VENDITE", {{"ID_KEY", 5}, {"NUMORD", numero}, {"TIPODEP", tipo},
                           {"CODCLI", "C1"}, {"DITTA", "F1"}, {"VALUTA", "Euro"},
                           {"DATA", QDate(2026, 4, 1)}, {"CODAGE", "A1"}, {"CODAGENZIA", "AG1"},
                           {"LISTINO", "PRINCIPALE"}, {"STATO", "A"}, {"FATTCONV", 1},
                           {"MODPAG", "RB"}, {"TIPO", "Ricevuta bancaria"}});
        for (int riga : {1, 2})
            insert("DETT_ORD", {{"ID_KEY", 5}, {"RIGA", riga}, {"CODPRO", QString("T%1").arg(riga)},
                                {"QTA", 10}, {"QOMAG", 0}, {"LIB2", riga == 1 ? 4 : 10},
                                {"PREZZO_VAL", 5}, {"PREZZO", 5}, {"CONFEZIONE", 1}, {"LIB1", 22},
                                {"CODCLI", "C1"}, {"DITTA", "F1"}, {"LIB3", tipo},
                                {"NUMORD", numero}, {"DATA", QDate(2026, 4, 1)}});
    }
    // Opens the window and runs act inside it. The defaults open the stored document 5; mode "N"
    // with id 0 starts a free header for customer C1, firm F1 and agency AG1.
    void whileOpen(const std::function<void()>& act, const QString& mode = "", qint32 id = 5)
    {
        // Armed before Apri, so that it fires from the event loop running while the window is
        // open. The captured references stay valid because Apri is still on the stack then.
        QTimer::singleShot(0, &m_window, [&] {
            child<QTabWidget>("SSTab")->setCurrentIndex(3);
            act();
            // Closes the window when act has not done so. A test that clicks PulsOk may have
            // closed it already, and one whose ASSERT leaves act early still ends here.
            if (m_window.isVisible()) m_window.hide();
        });
        m_window.Apri(mode, id, mode.isEmpty() ? "" : "C1", 0, mode.isEmpty() ? "" : "F1",
                      mode.isEmpty() ? "" : "AG1", "", false, "", false);
    }
    // findChild returns null when no child has this name and type, so the names used in the tests
    // have to match the widgets' object names.
    template <class W> W* child(const char* name) { return m_window.findChild<W*>(name); }
    // The indexes, as the tests use them: 0 invoicing, 1 conversion, 2 delivery note, 3
    // promotions, 4 printing. The temporary byte array lives until the end of the full expression,
    // long enough for the lookup.
    QRadioButton* opzione(int i)
    {
        return child<QRadioButton>(QString("OptOperazioni_%1").arg(i).toLatin1().constData());
    }
    QVariant archived(const QString& sql) { return scalar(m_db, sql); }
    QString datiIni() const { return settings::fileInFolder(settings::PathArchivi, "Dati.INI"); }

    // Keeps a pointer to the fixture's database. Members of the derived class are destroyed before
    // those of the base, so the window goes first.
    FDettOrdT m_window{&m_db};
    QList<qint32> m_aperte;
};

TEST_F(FDettOrdTGestioneTest, AnyOptionOnAFreeHeaderStaysUnselected)
{
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen([&] {
        EXPECT_EQ(opzione(0)->text(), "Fattutazione");
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            // A refused option has to undo the check mark that the click itself set.
            opzione(i)->click();
            EXPECT_FALSE(opzione(i)->isChecked());
        }
        // isVisibleTo asks whether the panel would show with its window shown, so the answer does
        // not depend on the window's own state.
        EXPECT_FALSE(child<QGroupBox>("Panfatt")->isVisibleTo(&m_window));
        EXPECT_FALSE(child<QGroupBox>("PanConvOrd")->isVisibleTo(&m_window));
    }, "N", 0);
}

TEST_F(FDettOrdTGestioneTest, AnOrderIsPrintedWithItsOwnLayout)
{
    common::DbPrincipale = m_db;  // the report window reads the main archive
    // The main archive is global, so the handle is released on every way out, a failed ASSERT
    // included, and later tests do not find this test's database.
    const auto rilascia = qScopeGuard([] { common::DbPrincipale = db::Database(); });
    // The layout is looked for in the program folder, which for the test starts without it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/staordtess.rpt"),
                            settings::PathProgramma + "staordtess.rpt"));
    stored("Ordine", "0005");
    ordivo::test::ScopedScriptedPrompter boxes;
    QString titolo, documento;
    // Stands in for the print request dialog. It records the document type it is given, sets three
    // decimals and returns 3, the same options value the print plan test uses for an order.
    m_window.richiestaStampa = [&](const QString& doc, bool, std::int16_t& decimali) {
        documento = doc;
        decimali = 3;
        return std::int16_t(3);
    };
    auto& anteprima = reports::FpreviewReport::instance();
    const QString uscita = m_dir.path() + "/stampe/";
    QDir().mkpath(uscita);
    whileOpen([&] {
        // Has to be armed before the print option is clicked, since the preview is worked from the
        // timer while that click is being handled.
        whenShown(anteprima, [&] {
            titolo = reports::FpreviewReport::state().TitoloReport;
            anteprima.findChild<QPushButton*>("PulsFunz0")->click();
            // The format is found by its caption, so the test does not depend on the order of the
            // list.
            auto* formato = anteprima.findChild<QComboBox*>("CmbFmt");
            formato->setCurrentIndex(formato->findText("Portable Document Format"));
            anteprima.findChild<QLineEdit*>("txtPath")->setText(uscita);
            anteprima.findChild<QLineEdit*>("txtfile")->setText("ordine");
            // Scripted before the export is confirmed, because the question comes up during that
            // click. Answering No keeps the generated file from being opened.
            boxes.expectMsgBox(ui::vbNo, "Si desidera aprire il file generato ?");
            for (QPushButton* b : anteprima.findChild<QFrame*>("FrmExp")->findChildren<QPushButton*>())
                if (b->text() == u"Ok") b->click();
            anteprima.findChild<QPushButton*>("Puls")->click();
        });
        // The carrier is typed in the window and is not among the stored columns, so finding it in
        // the PDF shows that the print takes the text from the open window.
        child<QLineEdit>("TxtBanca_4")->setText("Vettore Rapido");
        opzione(4)->click();
        // Printing is a one-time action, so the option does not stay selected.
        EXPECT_FALSE(opzione(4)->isChecked());
        child<QPushButton>("PulsOk")->click();
    });
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(documento, "O");
    EXPECT_EQ(titolo, "Stampa ordine cliente");
    QProcess pdf;  // read back as a user's viewer would
    pdf.start("pdftotext", {"-layout", uscita + "ordine.pdf", "-"});
    // Needs pdftotext on the path. If the program cannot start, waitForFinished returns false and
    // the test stops here instead of searching an empty text.
    ASSERT_TRUE(pdf.waitForFinished(30000));
    ASSERT_EQ(pdf.exitCode(), 0) << pdf.readAllStandardError().toStdString();
    const QString testo = QString::fromUtf8(pdf.readAllStandardOutput());
    // T2 is expected although its row has nothing left to deliver: a printed order lists fulfilled
    // rows too.
    for (const char* atteso : {"Ordine", "0005", "Cliente Uno", "T1", "T2", "Vettore Rapido"})
        EXPECT_TRUE(testo.contains(atteso)) << atteso << "\n" << testo.toStdString();
}

// Mode All invoices the open rows, lists the invoice and opens it; "Visualizza" opens it again.
TEST_F(FDettOrdTGestioneTest, AnOrderIsInvoicedInModeAllAndItsInvoiceOpened)
{
    stored("Ordine", "0005");
    ordivo::test::ScopedScriptedPrompter boxes;
    // Starts at -1 so that a list never reached differs from an empty one.
    int elencate = -1;
    whileOpen([&] {
        opzione(0)->click();
        EXPECT_TRUE(opzione(0)->isChecked());
        // ASSERT leaves only the lambda, not the test. The window is then closed by whileOpen and
        // the checks after it still run.
        ASSERT_TRUE(child<QGroupBox>("Panfatt")->isVisibleTo(&m_window));
        ASSERT_TRUE(child<QPushButton>("OkFatt")->isEnabled());
        // The blanks are typed on purpose; the invoice is looked up below as '7'.
        child<QLineEdit>("FattNum")->setText("  7 ");
        child<QDateEdit>("FatDate")->setDate(QDate(2026, 5, 2));
        child<QPushButton>("OkFatt")->click();
        auto* lista = child<QTreeWidget>("LstDoc");
        elencate = lista->topLevelItemCount();
        // Guards the selection: without an entry topLevelItem(0) would be null and there would be
        // no invoice to open.
        if (elencate == 1) {
            lista->setCurrentItem(lista->topLevelItem(0));
            child<QPushButton>("PulsDocCollegato")->click();
        }
        child<QPushButton>("PulsOk")->click();
    });
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(elencate, 1);
    const qint32 id = archived("SELECT ID_KEY FROM FATTURE WHERE NUMFAT='7'").toInt();
    ASSERT_NE(id, 0);
    // The same key twice: once when the invoice is created and once from PulsDocCollegato.
    EXPECT_EQ(m_aperte, (QList<qint32>{id, id}));
    EXPECT_EQ(archived("SELECT COUNT(*) FROM DETT_FAT WHERE ID_KEY=" + QString::number(id)).toInt(), 1);
    // Row 1 had 4 of 10 taken, so 6 are invoiced and its LIB2 becomes 10. Row 2 was fulfilled,
    // hence the single invoice row counted above.
    EXPECT_DOUBLE_EQ(archived("SELECT QTA FROM DETT_FAT").toDouble(), 6);
    EXPECT_DOUBLE_EQ(archived("SELECT LIB2 FROM DETT_ORD WHERE RIGA=1").toDouble(), 10);
    EXPECT_EQ(archived("SELECT NUMFAT FROM VENDITE WHERE ID_KEY=5").toString(), "7");
}

TEST_F(FDettOrdTGestioneTest, AnOfferIsConvertedIntoAnOrder)
{
    stored("Offerta", "12");
    // With 39 as the last order number, the window should propose 40.
    common::advanceAgencyCounter(datiIni(), "UltProgOrdAgAG1", "Num", "39");
    ordivo::test::ScopedScriptedPrompter boxes;
    QString tipo, numero, proposto;
    whileOpen([&] {
        opzione(0)->click();
        EXPECT_FALSE(opzione(0)->isChecked()) << "an offer is not invoiced";
        opzione(1)->click();
        child<QPushButton>("AnnullaConv")->click();  // leaves everything as it was
        EXPECT_FALSE(child<QLineEdit>("TxtNumOffOrd")->isVisibleTo(&m_window));
        // Cancelling hides the number box but leaves the option selected. The counter still reads
        // 39, so a proposed number is not used up until the conversion is confirmed.
        EXPECT_TRUE(opzione(1)->isChecked());
        EXPECT_EQ(common::agencyCounter(datiIni(), "UltProgOrdAgAG1", "Num"), "39");
        // The option is already checked, so this click toggles nothing; the panel has to come back
        // on the click itself.
        opzione(1)->click();
        ASSERT_TRUE(child<QLineEdit>("TxtNumOffOrd")->isVisibleTo(&m_window));
        proposto = child<QLineEdit>("TxtNumOffOrd")->text();
        child<QLineEdit>("TxtDataOffOrd")->setText("03/05/2026");
        child<QPushButton>("OkConv")->click();
        // Read before the window closes, to show that the open window itself turns into the order
        // and not just the archive.
        tipo = child<QComboBox>("CmbTipoDoc")->currentText();
        numero = child<QLineEdit>("TxtNum")->text();
        child<QPushButton>("PulsOk")->click();
    });
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(proposto, "40");
    EXPECT_EQ(tipo, "Ordine");
    EXPECT_EQ(numero, "40");
    EXPECT_EQ(archived("SELECT TIPODEP FROM VENDITE WHERE ID_KEY=5").toString(), "Ordine");
    EXPECT_EQ(archived("SELECT COUNT(*) FROM DETT_ORD WHERE LIB3='Ordine' AND NUMORD='40'").toInt(), 2);
    EXPECT_EQ(common::agencyCounter(datiIni(), "UltProgOffAgAG1", "Num"), "12");
    EXPECT_EQ(common::agencyCounter(datiIni(), "UltProgOrdAgAG1", "Num"), "40");
}

// "Genera Bolla" reaches the delivery-note hook with the staged document for an order only;
// "Promozioni" the promotions hook, and says so when none applies, staying selected.
TEST_F(FDettOrdTGestioneTest, DeliveryNoteAndPromotionsReachTheirHooks)
{
    stored("Ordine", "0005");
    QStringList bolle;
    QStringList promozioni;
    // Records number, row count and type as one text. Number and count come from the recordsets
    // handed over, so "0005/2/O" shows that header and both rows arrived.
    common::GeneraBolla = [&](db::Database&, db::Recordset& righe, db::Recordset& testata,
                              bool, const QString& tipo, int, int) {
        righe.moveLast();
        bolle << testata.value("NUMORD").toString() + "/" + QString::number(righe.recordCount()) +
                     "/" + tipo;
    };
    common::ControlloPromozioni = [&](const QString& cli, qint16 dest, db::Recordset&) {
        promozioni << cli + "/" + QString::number(dest);
        // False means that no promotion applies, which is what brings up the box expected below.
        return false;
    };
    // Both hooks are global and capture local lists by reference, so they are cleared before those
    // lists go out of scope.
    const auto rilascia = qScopeGuard([] {
        common::GeneraBolla = nullptr;
        common::ControlloPromozioni = nullptr;
    });
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen([&] {
        // The delivery note is a one-time action and is deselected, whereas promotions, clicked
        // next, stays selected even when none applies.
        opzione(2)->click();
        EXPECT_FALSE(opzione(2)->isChecked());
        boxes.expectMsgBox(ui::vbOK, "Nessuna promozione sugli articoli in ordine");
        opzione(3)->click();
        EXPECT_TRUE(opzione(3)->isChecked());
    });
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(bolle, QStringList{"0005/2/O"});
    EXPECT_EQ(promozioni, QStringList{"C1/0"});
}

// The offer's text buttons: both boxes empty load without a question, three lines as three.
TEST_F(FDettOrdTGestioneTest, OfferTextButtonsLoadAndSaveTheStandardTexts)
{
    stored("Offerta", "12");
    QFile apertura(settings::PathProgramma + "TestiOff.01");
    ASSERT_TRUE(apertura.open(QIODevice::WriteOnly));
    // Just the opening text is written; the closing one is left out so that loading must report
    // it.
    apertura.write("uno\r\ndue\r\ntre\r\n");
    apertura.close();
    ordivo::test::ScopedScriptedPrompter boxes;
    QString inizio;
    whileOpen([&] {
        // The missing closing text gives a message but does not stop the opening text from being
        // loaded, as the next check shows.
        boxes.expectMsgBox(ui::vbOK, "Impossibile trovare il file del testo di chiusura.");
        child<QPushButton>("PulsOff_0")->click();
        inizio = child<QPlainTextEdit>("TxtOff_0")->toPlainText();
        // Boxes are scripted in the order they appear: the question first, then the confirmation
        // that follows a Yes.
        boxes.expectMsgBox(ui::vbYes, "Salvare i testi predefiniti ?");
        boxes.expectMsgBox(ui::vbOK, "Salvataggio Effettuato");
        child<QPushButton>("PulsOff_1")->click();
    });
    EXPECT_EQ(boxes.pending(), 0);
    // Three lines each ended by a line break split into four parts, the last one empty. A larger
    // count would mean that CR and LF had been taken as two separate breaks.
    EXPECT_EQ(inizio.split('\n').size(), 4) << inizio.toStdString();
    EXPECT_TRUE(inizio.startsWith("uno"));
    // The closing file did not exist before, so its presence proves that the save wrote it.
    EXPECT_TRUE(QFile::exists(settings::PathProgramma + "testioff.02"));
}

// The offer's subject shows from its header and a changed one is saved with it.
TEST_F(FDettOrdTGestioneTest, TheOfferSubjectIsKeptWithTheHeader)
{
    stored("Offerta", "12");
    // The subject is not among the columns stored writes, so it is set separately. FailOnError
    // makes a failed update show here and not as a puzzling mismatch later.
    m_db.execute("UPDATE VENDITE SET OffOgg='Campionario estate'", db::ExecuteMode::FailOnError);
    ordivo::test::ScopedScriptedPrompter boxes;
    QString mostrato;
    whileOpen([&] {
        auto* oggetto = child<QLineEdit>("Text7");
        // Read before the edit, so it is the value the header brought in.
        mostrato = oggetto->text();
        child<QCheckBox>("ChkMod")->click();
        oggetto->setText("Campionario inverno");
        child<QPushButton>("PulsOk")->click();
    });
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(mostrato, "Campionario estate");
    EXPECT_EQ(archived("SELECT OffOgg FROM VENDITE WHERE ID_KEY=5").toString(),
              "Campionario inverno");
}

TEST_F(FDettOrdTGestioneTest, SentDateAndDeliveryBoxes)
{
    stored("Ordine", "0005");
    // The sent date is bound as a parameter with its time of day. Having it on the order is what
    // makes the window open with ChkSpedito checked.
    m_db.execute("UPDATE VENDITE SET SPEDITO=?", db::ExecuteMode::FailOnError,
                 {QDateTime(QDate(2026, 4, 2), QTime(10, 0))});
    ordivo::test::ScopedScriptedPrompter boxes;
    whileOpen([&] {
        child<QCheckBox>("ChkMod")->click();
        auto* spedito = child<QCheckBox>("ChkSpedito");
        boxes.expectMsgBox(ui::vbNo, "Cancellare la data di spedizione dell'ordine ?");
        spedito->click();
        // The click has already cleared the box when the question appears, so after No the window
        // must check it again.
        EXPECT_TRUE(spedito->isChecked());
        boxes.expectMsgBox(ui::vbYes, "Cancellare la data di spedizione dell'ordine ?");
        spedito->click();
        EXPECT_FALSE(spedito->isChecked());
        // Once the date is deleted the box is disabled as well, so it cannot be checked again by
        // hand, and the date label is emptied.
        EXPECT_FALSE(spedito->isEnabled());
        EXPECT_TRUE(child<QLabel>("LDataSpediz")->text().isEmpty());

        // The document date is the base of the delivery calculation, so it is set before days or
        // delivery date are entered.
        child<QLineEdit>("TxtData")->setText("10/03/2024");
        auto* giorni = child<QLineEdit>("TxtNGCons");
        auto* consegna = child<QLineEdit>("TxtDatCons");
        giorni->setText("30");
        // setText does not emit editingFinished, so the test emits it to trigger the calculation,
        // here and in the steps below.
        emit giorni->editingFinished();
        // 10 March plus 21 days is 31 March, and the 9 days left give 9 April.
        EXPECT_EQ(consegna->text(), "09/04/2024");
        consegna->setText("01/03/2024");
        emit consegna->editingFinished();
        // The calculation works both ways and may go negative: 1 March is 9 days before 10 March.
        EXPECT_EQ(giorni->text(), "-9");
        // A lone minus sign is not a number, so both fields are emptied and no old delivery date
        // is left beside a missing count.
        giorni->setText("-");
        emit giorni->editingFinished();
        EXPECT_TRUE(consegna->text().isEmpty());
        EXPECT_TRUE(giorni->text().isEmpty());
        auto* funzinc = child<QLineEdit>("TxtQelFunzInc");
        // 35 characters go in and 30 remain once editing ends.
        funzinc->setText(QString(35, 'x'));
        emit funzinc->editingFinished();
        EXPECT_EQ(funzinc->text().size(), 30);
    });
    EXPECT_EQ(boxes.pending(), 0);
}

}  // namespace
}  // namespace ordivo::documents
