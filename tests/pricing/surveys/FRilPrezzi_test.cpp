// The survey window offscreen: an entry stored, its refusal, and both prints through the
// report window, with scripted boxes.
#include "pricing/surveys/FRilPrezzi.h"

#include "common/IntervData.h"
#include "common/ProgramState.h"
#include "reports/FpreviewReport.h"
#include "reports/FpreviewReportLogic.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ordivo::pricing {
namespace {

// Drives the window as a user would: widgets and actions are found by object name, filled or
// triggered, and the outcome is read from the widgets, the RILPREZZI table or the report window.
// SetUp seeds a customer, a supplier with two products, a position and two currencies, and the
// expected values come from those rows. The first lookup builds the window, so each test creates
// its scripted prompter beforehand. An expected message box is announced before the action that
// raises it, and the prints run through anteprima, which reads the report window while the print
// click is still in progress.
class FRilPrezziTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        common::DbPrincipale = m_db;  // the report window reads the main archive
        for (const char* nome : {kReportRilevazioni, kReportModulo})
            QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + nome,
                        settings::PathProgramma + nome);
        // The currencies are replaced so that the conversion factors are known: Euro is the
        // reference at 1 and DUE converts at 2, which makes a converted amount differ from the
        // typed one.
        m_db.execute("DELETE * FROM VALUTE");
        m_db.execute("INSERT INTO VALUTE (VALUTA, CONV, TIPO, NDEC, RIF) VALUES ('Euro', 1, 'F', 2, True)");
        m_db.execute("INSERT INTO VALUTE (VALUTA, CONV, TIPO, NDEC, RIF) VALUES ('DUE', 2, 'F', 2, False)");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Uno')");
        m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR) VALUES ('A1', 'F1', 'Alfa')");
        m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR) VALUES ('A2', 'F1', 'Beta')");
        m_db.execute("INSERT INTO POSIZIONI (DESCR) VALUES ('Alto')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, INDIR, LOC) VALUES ('C1', 'Bar', 'Via Po', 'Asti')");
    }
    void TearDown() override {
        // The window holds a pointer to m_db, so it is destroyed first; the global handle is
        // dropped next, before the base fixture's own teardown.
        m_w.reset();
        common::DbPrincipale = db::Database();
        test::ArchiveTest::TearDown();
    }
    // The window is built on the first call and reused afterwards, so valuta counts only on that
    // call.
    FRilPrezzi& finestra(const QString& valuta = "DUE") {
        if (!m_w) {
            m_w = std::make_unique<FRilPrezzi>(&m_db);
            // The card differs from the CLIENTI row in name and address (Bar scheda against Bar,
            // Via Po 2 against Via Po), so a print shows which of the two it was filled from.
            m_w->ApriQui("C1", valuta, {"C1", "Bar scheda", "Via Po 2", "Asti"}, false);
            m_w->show();
        }
        return *m_w;
    }
    // findChild returns null unless both the object name and the type match, so a widget renamed
    // in the window has to be renamed in these tests too.
    template <typename T>
    T* w(const char* nome) { return finestra().findChild<T*>(nome); }
    QAction* tasto(const char* chiave) { return w<QAction>(chiave); }
    int righe() {
        db::Recordset rs = m_db.openRecordset("SELECT COUNT(*) FROM RILPREZZI", db::RecordsetType::Snapshot);
        return rs.value(0).toInt();
    }
    struct Anteprima {
        QString report, selezione;
        QStringList formule;
    };
    // Runs azione while the report window is up, reads what the window set, then closes it.
    Anteprima anteprima(const std::function<void()>& azione) {
        Anteprima letta;
        // The timer is queued before azione and fires when an event loop next turns, which happens
        // inside the report window. azione must therefore open that window and block: the lambda
        // writes to the local letta, and its final click is what lets azione return.
        QTimer::singleShot(0, [&] {
            auto& f = reports::FpreviewReport::instance();
            letta.report = QFileInfo(reports::FpreviewReport::state().PercorsoReport).fileName();
            letta.selezione = f.Rpt()->layout().selectionFormula;
            // A formula the report does not have is skipped. The others are kept as name=text,
            // where a string carries its own quotes (Valuta='DUE') and a number does not (Conv=2).
            for (const char* n : {"Valuta", "Conv", "DataIni", "codice", "ragsoc", "loc"})
                if (auto* d = f.Rpt_GetFormula("{@" + QString(n) + "}")) letta.formule << QString(n) + "=" + d->text;
            f.findChild<QPushButton*>("Puls")->click();
        });
        azione();
        return letta;
    }
    std::unique_ptr<FRilPrezzi> m_w;
};

TEST_F(FRilPrezziTest, ASurveyIsStoredThenPrinted) {
    test::ScopedScriptedPrompter boxes;
    EXPECT_EQ(w<QLineEdit>("TxtCodForn")->text(), "F1");
    // The first press only starts an entry. The two actions then change role and label but keep
    // their object names, which is why the tests look them up by name.
    tasto("Aggiungi")->trigger();
    EXPECT_EQ(tasto("Aggiungi")->text(), "Conferma");
    EXPECT_EQ(tasto("Elimina")->text(), "Annulla");
    EXPECT_FALSE(tasto("Stampa")->isVisible());
    EXPECT_FALSE(w<QWidget>("FrmDitta")->isEnabled());
    EXPECT_TRUE(w<QLineEdit>("TxtCodProd")->text().isEmpty());  // the list was empty
    w<QLineEdit>("TxtCodProd")->setText("A2");
    // setText alone sends no key event; it is Return that makes the window look up A2 and show its
    // description.
    QTest::keyClick(w<QLineEdit>("TxtCodProd"), Qt::Key_Return);
    EXPECT_EQ(w<QComboBox>("DbCmbProd")->currentText(), "Beta");
    w<QLineEdit>("TxtPrezzoPub")->setText("10");
    w<QLineEdit>("TxtFacing")->setText("4");
    tasto("Aggiungi")->trigger();
    EXPECT_EQ(tasto("Aggiungi")->text(), "Aggiungi");
    db::Recordset rs = m_db.openRecordset("SELECT * FROM RILPREZZI", db::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("CODPROD").toString(), "A2");
    EXPECT_EQ(rs.value("VALUTA").toString(), "DUE");
    // The price is stored converted: 10 typed in DUE, at a factor of 2, gives 20.
    EXPECT_DOUBLE_EQ(rs.value("PREZZOPUB").toDouble(), 20);
    // Position and date were never typed: the window proposed the seeded position and today's date
    // by itself.
    EXPECT_EQ(rs.value("POS").toString(), "Alto");
    EXPECT_EQ(rs.value("DATARIL").toDate(), vb::today());

    tasto("Stampa")->trigger();
    EXPECT_FALSE(w<QGroupBox>("FrmStampa")->isHidden());
    EXPECT_FALSE(tasto("Aggiungi")->isVisible());
    auto* periodo = w<common::IntervData>("IntData");
    EXPECT_EQ(periodo->DataIniziale(), QDate(vb::today().year(), 1, 1));
    w<QRadioButton>("OptSelDitta1")->setChecked(true);
    const Anteprima a = anteprima([&] { w<QPushButton>("PulsStampa0")->click(); });
    EXPECT_EQ(a.report.toLower(), "strilpre.rpt");
    // Only this part of the selection is compared, including its two spaces before the second AND;
    // whatever precedes the first AND is not checked.
    EXPECT_TRUE(a.selezione.contains("AND {RILPREZZI.CODCLI}='C1'  AND {RILPREZZI.CODDITTA}='F1'"))
        << a.selezione.toStdString();
    EXPECT_TRUE(a.formule.contains("Valuta='DUE'")) << a.formule.join(" ").toStdString();
    EXPECT_TRUE(a.formule.contains("Conv=2"));
    EXPECT_TRUE(w<QGroupBox>("FrmStampa")->isHidden());
    EXPECT_TRUE(tasto("Aggiungi")->isVisible());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(FRilPrezziTest, EntryWithoutProductIsRefusedAndDropped) {
    test::ScopedScriptedPrompter boxes;
    tasto("Aggiungi")->trigger();
    boxes.expectMsgBox(ui::vbOK, "Bisogna specificare il prodotto.");
    tasto("Aggiungi")->trigger();
    EXPECT_EQ(tasto("Aggiungi")->text(), "Conferma");  // still entering
    w<QLineEdit>("TxtCodProd")->setText("ZZ");
    // The seeded products are A1 and A2, so ZZ cannot be found.
    boxes.expectMsgBox(ui::vbOK, "Codice non valido !");
    QTest::keyClick(w<QLineEdit>("TxtCodProd"), Qt::Key_Return);
    tasto("Elimina")->trigger();  // "Annulla"
    EXPECT_EQ(tasto("Aggiungi")->text(), "Aggiungi");
    // Neither the refused confirmation nor the cancelled entry may leave a row behind.
    EXPECT_EQ(righe(), 0);
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(FRilPrezziTest, BlankFormUsesTheCardAndAnInvalidPeriodStopsEveryPrint) {
    test::ScopedScriptedPrompter boxes;
    tasto("Stampa")->trigger();
    w<QRadioButton>("OptSelDitta2")->setChecked(true);
    auto* periodo = w<common::IntervData>("IntData");
    periodo->setDataIniziale(QDate(2024, 3, 7));
    // The end falls two days before the start, which makes the period invalid.
    periodo->setDataFinale(QDate(2024, 3, 5));
    boxes.expectMsgBox(ui::vbOK, "Intervallo date non valido.");
    w<QPushButton>("PulsStampa0")->click();
    EXPECT_TRUE(w<QGroupBox>("FrmStampa")->isHidden());
    tasto("Stampa")->trigger();  // the period is reset, the option stays
    EXPECT_TRUE(w<QRadioButton>("OptSelDitta2")->isChecked());
    const Anteprima a = anteprima([&] { w<QPushButton>("PulsStampa0")->click(); });
    EXPECT_EQ(a.report.toLower(), "strilpre2.rpt");
    // The blank form is selected by supplier alone, with no dates, yet the invalid period stopped
    // it above all the same.
    EXPECT_EQ(a.selezione, "{PRODOTTI.fornitore}='F1'");
    // The name tells the card from the CLIENTI row, which would give Bar; the town is Asti in
    // both.
    EXPECT_TRUE(a.formule.contains("ragsoc='Bar scheda'")) << a.formule.join(" ").toStdString();
    EXPECT_TRUE(a.formule.contains("loc='Asti'"));
    EXPECT_EQ(boxes.pending(), 0);
}

}  // namespace
}  // namespace ordivo::pricing
