// The rules window offscreen: rules added, changed, refused and deleted through its detail,
// then applied to an order row; the print of the relation.
#include "pricing/rules/FRegole.h"

#include "reports/FpreviewReport.h"

#include "common/ApplicaRegoleRiga.h"
#include "common/ProgramState.h"
#include "support/TestBackend.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace ordivo::pricing {
namespace {

class FRegoleTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        common::DbPrincipale = m_db;  // the report window reads the main archive
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('D1', 'Ditta Uno')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C''1', 'Cliente Uno')");
        m_db.execute("INSERT INTO LINEE (LINEA, DESCR) VALUES ('LIN', 'Linea uno')");
        m_db.execute("INSERT INTO LINEE (LINEA, DESCR) VALUES ('ALT', 'Altra linea')");
        // In description order PB2 comes first among the codes beginning with "PB".
        for (const char* p : {"PA1|Zeta|9", "PB1|Beta|8", "PB2|Alfa|7"}) {
            const QStringList v = QString(p).split('|');
            m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, LINEA, DESCR, PREZZO) "
                         "VALUES (?, 'D1', 'LIN', ?, ?)", db::ExecuteMode::FailOnError,
                         {v[0], v[1], v[2].toDouble()});
        }
    }
    void TearDown() override {
        common::DbPrincipale = db::Database();
        test::ArchiveTest::TearDown();
    }
    template <typename T> T* w(const char* nome) {
        T* found = m_win.findChild<T*>(QLatin1String(nome));
        EXPECT_NE(found, nullptr) << nome;
        return found;
    }
    void key(const char* chiave) { w<QAction>(chiave)->trigger(); }
    void valore(const char* chk, const char* txt, const QString& testo) {
        w<QCheckBox>(chk)->setChecked(true);
        w<QLineEdit>(txt)->setText(testo);
    }
    // The price and discount an order row of the product gets from the rules.
    QString applicata(const QString& prodotto) {
        m_db.execute("DELETE FROM DETT_ORD");
        m_db.execute("INSERT INTO DETT_ORD (DITTA, CODCLI, CODPRO, LINEA, PREZZO, PREZZO_VAL, "
                     "SCONTOTESTO) VALUES ('D1', 'C''1', ?, 'LIN', 1, 1, '2')",
                     db::ExecuteMode::FailOnError, {prodotto});
        db::Recordset row = m_db.openRecordset("SELECT * FROM DETT_ORD");
        row.edit();
        common::ApplicaRegoleRiga(m_db, row, true, false, false);
        return row.value("PREZZO").toString() + "|" + row.value("SCONTOTESTO").toString();
    }
    // Leaving a box, as the focus moving elsewhere does.
    static void lascia(QWidget* box) {
        QFocusEvent fuori(QEvent::FocusOut);
        QApplication::sendEvent(box, &fuori);
    }
    void whenShown(const std::function<void()>& act) { QTimer::singleShot(0, &m_win, act); }
    test::ScopedScriptedPrompter m_boxes;
    FRegole m_win{&m_db};
};

// A line rule, then a product rule found by Enter: the product's rule wins on its rows, the
// line's rule prices the line's other products.
TEST_F(FRegoleTest, AddedRulesPriceOrderRowsAndPrint) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_SOURCE_DIR "/resources/reports/StRegole.rpt"),
                            settings::PathProgramma + "StRegole.rpt"));
    QString selezione;
    QStringList stampate;
    whenShown([&] {
        EXPECT_EQ(w<QLabel>("LFld0")->text(), "Ditta Uno");
        EXPECT_EQ(w<QLabel>("LFld1")->text(), "Cliente Uno");
        EXPECT_FALSE(w<QWidget>("FDett")->isEnabled());

        key("Aggiungi");
        EXPECT_EQ(w<QAction>("Aggiungi")->text(), "Conferma");
        EXPECT_FALSE(w<QAction>("Elimina")->isVisible());
        m_boxes.expectMsgBox(ui::vbOK, "Occorre specificare almeno un valore");
        key("Aggiungi");
        EXPECT_EQ(w<QAction>("Aggiungi")->text(), "Conferma");  // still editing
        w<QComboBox>("DbCmbFld0")->setCurrentIndex(w<QComboBox>("DbCmbFld0")->findData("LIN"));
        valore("ChkFld2", "TxtFld2", "10+5");
        EXPECT_TRUE(w<QCheckBox>("ChkCumulaSconti")->isVisible());
        key("Aggiungi");
        EXPECT_EQ(w<QAction>("Aggiungi")->text(), "Aggiungi");

        key("Aggiungi");
        EXPECT_TRUE(w<QLineEdit>("TxtFld2")->text().isEmpty());  // a new rule starts empty
        auto* codice = w<QLineEdit>("TxtCodPro");
        codice->setFocus();
        QTest::keyClicks(codice, "pb");
        QTest::keyClick(codice, Qt::Key_Return);
        EXPECT_EQ(codice->text(), "PB2");
        EXPECT_EQ(w<QComboBox>("DbCmbFld1")->currentText(), "Alfa");
        EXPECT_EQ(w<QLineEdit>("TxPrezzoLis")->text(), "7");
        valore("ChkPrezzo", "txtPrezzo", "12,5");
        w<QCheckBox>("ChkFld0")->setChecked(true);  // ticked and left empty: 0
        key("Aggiungi");
        EXPECT_EQ(w<ui::BoundGrid>("DbgReg")->model()->rowCount(), 2);
        EXPECT_EQ(w<QLineEdit>("TxtFld0")->text(), "0");  // the saved rule is current

        QTimer::singleShot(0, [&] {
            auto& anteprima = reports::FpreviewReport::instance();
            selezione = anteprima.Rpt()->layout().selectionFormula;
            const auto pagine = anteprima.Rpt()->render(m_db);
            stampate = pagine.pageLines(0);
            anteprima.findChild<QPushButton*>("Puls")->click();
        });
        key("Stampa");
        key("Exit");
    });
    m_win.Apri("C'1", "D1");
    EXPECT_EQ(selezione, "{REGOLE.COD_DITTA}='D1' AND {REGOLE.COD_CLIENTE}='C''1'");
    EXPECT_TRUE(stampate.contains("LIN Linea uno\t10+5")) << stampate.join('\n').toStdString();
    EXPECT_TRUE(stampate.contains("PB2\t0,00\t12,50")) << stampate.join('\n').toStdString();
    EXPECT_EQ(applicata("PB2"), "12.5|2");
    EXPECT_EQ(applicata("PA1"), "1|10+5");
}

// A typed code is looked up when the box is left; a product with a rule is refused when added
// and taken when an existing rule is changed to it; deleting the first rule shows the next.
TEST_F(FRegoleTest, ChangedDeletedAndLeftWithAPendingEdit) {
    // Rules come in the archive's order: the product rule, with no line, before the line's.
    m_db.execute("INSERT INTO REGOLE (COD_DITTA, COD_CLIENTE, COD_LINEA, PROVV_AGE) "
                 "VALUES ('D1', 'C''1', 'LIN', 2)", db::ExecuteMode::FailOnError);
    m_db.execute("INSERT INTO REGOLE (COD_DITTA, COD_CLIENTE, COD_PRODOTTO, PROVV_AGE) "
                 "VALUES ('D1', 'C''1', 'PA1', 3)", db::ExecuteMode::FailOnError);
    QString rimasta;  // the commission of the rule left after the deletion
    whenShown([&] {
        auto* griglia = w<ui::BoundGrid>("DbgReg");
        griglia->dataSource()->moveLast();
        EXPECT_EQ(w<QLineEdit>("TxtFld1")->text(), "2");
        EXPECT_TRUE(w<QCheckBox>("ChkFld1")->isChecked());
        EXPECT_FALSE(w<QCheckBox>("ChkFld0")->isChecked());
        EXPECT_EQ(w<QComboBox>("DbCmbFld0")->currentText(), "Linea uno");

        key("Aggiungi");
        w<QCheckBox>("ChkFld7")->setChecked(true);
        auto* codice = w<QLineEdit>("TxtCodPro");
        QTest::keyClicks(codice, "PA");  // no look-up while typing
        EXPECT_TRUE(m_boxes.shown().isEmpty());
        m_boxes.expectMsgBox(ui::vbOK, "Articolo non trovato !!!");
        lascia(codice);
        EXPECT_EQ(m_boxes.pending(), 0);
        codice->setText("PA1");
        lascia(codice);
        EXPECT_EQ(w<QComboBox>("DbCmbFld1")->currentText(), "Zeta");
        EXPECT_EQ(w<QLineEdit>("TxPrezzoLis")->text(), "9");
        m_boxes.expectMsgBox(ui::vbOK, "Regola con questo prodotto già impostata");
        key("Aggiungi");
        EXPECT_EQ(w<QAction>("Aggiungi")->text(), "Conferma");
        key("Modifica");  // Annulla: the first rule again
        EXPECT_EQ(codice->text(), "PA1");
        EXPECT_EQ(griglia->model()->rowCount(), 2);

        griglia->dataSource()->moveLast();  // the line rule, changed to product PA1
        key("Modifica");
        w<QPushButton>("PulsCanc0")->click();
        EXPECT_EQ(codice->text(), "");
        auto* prodotti = w<QComboBox>("DbCmbFld1");
        prodotti->setCurrentIndex(prodotti->findData("PA1"));
        emit prodotti->activated(prodotti->currentIndex());
        EXPECT_EQ(codice->text(), "PA1");
        key("Aggiungi");
        EXPECT_EQ(w<QAction>("Aggiungi")->text(), "Aggiungi");

        // Both rules now stand for PA1 without a line, in the order the engine gives equal
        // keys (a file archive: the changed one, older, first); deleting one shows the other.
        griglia->dataSource()->moveFirst();
        const QString primo = w<QLineEdit>("TxtFld1")->text();
        ASSERT_TRUE(primo == "2" || primo == "3") << primo.toStdString();
        if (!ordivo::test::archivesOnServer()) { EXPECT_EQ(primo, "2"); }
        rimasta = primo == "2" ? "3" : "2";
        m_boxes.expectMsgBox(ui::vbYes, "Eliminare la regola selezionata ?");
        key("Elimina");
        EXPECT_EQ(griglia->model()->rowCount(), 1);
        EXPECT_EQ(w<QLineEdit>("TxtFld1")->text(), rimasta);

        key("Modifica");
        m_boxes.expectMsgBox(ui::vbNo, "Uscire comunque ?");
        key("Exit");
        EXPECT_TRUE(m_win.isVisible());
        m_boxes.expectMsgBox(ui::vbYes, "Uscire comunque ?");
        key("Exit");
    });
    m_win.Apri("C'1", "D1");
    db::Recordset rs = m_db.openRecordset("SELECT COD_PRODOTTO, COD_LINEA, PROVV_AGE FROM REGOLE");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0).toString(), "PA1");
    EXPECT_TRUE(rs.value(1).isNull());
    EXPECT_EQ(QString::number(rs.value(2).toDouble()), rimasta);
}

// The search panel writes the product found only into a rule being edited.
TEST_F(FRegoleTest, SearchPanelFindsByCodeOrDescription) {
    whenShown([&] {
        auto* testo = w<QLineEdit>("TxtRicer");
        auto* codice = w<QLineEdit>("TxtCodPro");
        w<QPushButton>("Command1")->click();
        testo->setText("PA1");
        w<QPushButton>("btCerca")->click();  // browsing: nothing to write into
        EXPECT_EQ(codice->text(), "");
        EXPECT_FALSE(w<QWidget>("PanRicer")->isVisible());

        key("Aggiungi");
        w<QPushButton>("Command1")->click();
        EXPECT_TRUE(w<QWidget>("PanRicer")->isVisible());
        testo->setText("pb");
        m_boxes.expectMsgBox(ui::vbOK, "Codice non trovato");
        w<QPushButton>("btCerca")->click();
        EXPECT_EQ(codice->text(), "");
        w<QPushButton>("Command1")->click();
        w<QRadioButton>("Option2")->setChecked(true);
        testo->setText("be");
        w<QPushButton>("btCerca")->click();
        EXPECT_EQ(codice->text(), "PB1");
        EXPECT_EQ(w<QComboBox>("DbCmbFld1")->currentText(), "Beta");
        EXPECT_FALSE(w<QWidget>("PanRicer")->isVisible());
        key("Modifica");
        key("Exit");
    });
    m_win.Apri("C'1", "D1");
    EXPECT_EQ(m_boxes.pending(), 0);
}

// A search left open when the edit is cancelled still says what it did not find.
TEST_F(FRegoleTest, ASearchInBrowseModeSaysWhatItDidNotFind) {
    struct Caso { const char* opzione; const char* testo; const char* messaggio; };
    const Caso casi[] = {{"Option1", "PZ", "Codice non trovato"},
                         {"Option2", "gamma", "Prodotto non trovato"}};
    whenShown([&] {
        auto* testo = w<QLineEdit>("TxtRicer");
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.testo);
            key("Aggiungi");
            w<QPushButton>("Command1")->click();
            key("Modifica");  // "Annulla": back to browsing, the panel stays
            ASSERT_TRUE(w<QWidget>("PanRicer")->isVisible());
            w<QRadioButton>(c.opzione)->setChecked(true);
            testo->setFocus();
            testo->selectAll();
            QTest::keyClicks(testo, c.testo);
            QTest::keyClick(testo, Qt::Key_Tab);
            ASSERT_EQ(m_win.focusWidget(), w<QPushButton>("btCerca"));
            m_boxes.expectMsgBox(ui::vbOK, c.messaggio);
            QTest::keyClick(m_win.focusWidget(), Qt::Key_Return);
            EXPECT_EQ(m_boxes.pending(), 0);
            EXPECT_FALSE(w<QWidget>("PanRicer")->isVisible());
        }
        key("Exit");
    });
    m_win.Apri("C'1", "D1");
    EXPECT_EQ(m_boxes.pending(), 0);
}

}  // namespace
}  // namespace ordivo::pricing
