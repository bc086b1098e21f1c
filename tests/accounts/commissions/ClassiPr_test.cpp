/*
 * Exercises the class editing window on firm F1, from the on/off switch to saving, resetting and
 * loading a class file. Each test passes its actions to apri, which runs them while the window is
 * open and then presses the closing button, so the window's own save on closing is part of what is
 * tested. Results are read from two places: the widgets during the actions, and the FORNIT and
 * CLASSIPROV tables once the window has closed.
 */
#include "accounts/commissions/ClassiPr.h"

#include "accounts/commissions/ClassiPrLogic.h"

#include "FattProvFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace ordivo::accounts {
namespace {

class ClassiPrTest : public test::FattProvTest {
protected:
    void SetUp() override {
        FattProvTest::SetUp();
        for (const char* t : {"CLASSIPROV", "PRODOTTI", "LINEE"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        riga("PRODOTTI", {{"CODICE", "P1"}, {"DESCR", "Prodotto uno"}, {"FORNITORE", "F1"}});
        riga("LINEE", {{"LINEA", "L1"}, {"DESCR", "Linea uno"}});
    }
    // Opens the window on firm F1, runs act while it is shown, then closes it with "Chiudi".
    void apri(const std::function<void()>& act, const QString& classi = QStringLiteral(" ")) {
        // The firm's setting is written before the recordset is opened, so the record handed to
        // the window already holds it. A single space, the default, means that classes are off.
        m_db.execute("UPDATE FORNIT SET CLASSIPROV = ? WHERE COD = 'F1'",
                     db::ExecuteMode::FailOnError, {classi});
        db::Recordset ditta = m_db.openRecordset("SELECT * FROM FORNIT WHERE COD = 'F1'",
                                                 db::RecordsetType::Dynaset);
        // If Apri returned at once, act would not run and its checks would be skipped without a
        // trace; this flag turns that into a failure.
        bool mostrata = false;
        QTimer::singleShot(0, &m_window, [&] {
            mostrata = m_window.isVisible();
            act();
            if (m_window.isVisible()) w<QPushButton>("Command12")->click();
            // A refused save leaves the window open and would block the test. The qualified call
            // goes straight to QDialog's version of done, bypassing any override in the window.
            if (m_window.isVisible()) m_window.QDialog::done(0);
        });
        m_window.Apri(ditta);
        EXPECT_TRUE(mostrata);
    }
    template <class T = QWidget>
    T* w(const char* nome) {
        T* t = m_window.findChild<T*>(QLatin1String(nome));
        EXPECT_NE(t, nullptr) << nome;
        return t;
    }
    // Box names follow the index from 101 on: band 1, minimum discount is Text101 and the last of
    // the 150 boxes is Text250.
    QLineEdit* box(int banda, int colonna) {
        return m_window.findChild<QLineEdit*>(
            QStringLiteral("Text%1").arg(101 + IndiceCasella(banda, colonna)));
    }
    // setText does not emit textEdited, which Qt reserves for typing by the user, so the signal is
    // sent by hand for the window to see an edit.
    void scrivi(int banda, int colonna, const QString& testo) {
        box(banda, colonna)->setText(testo);
        emit box(banda, colonna)->textEdited(testo);
    }
    QString classiDitta() {
        return valore("SELECT CLASSIPROV FROM FORNIT WHERE COD = 'F1'").toString();
    }

    ordivo::test::ScopedScriptedPrompter m_boxes;
    ClassiPr m_window{&m_db};
};

// Opening and closing with the switch off must leave the stored space as it was.
TEST_F(ClassiPrTest, SwitchOffHidesEverything) {
    apri([&] {
        EXPECT_FALSE(w<QCheckBox>("Check1")->isChecked());
        EXPECT_FALSE(w<QRadioButton>("OptDitta")->isEnabled());
        EXPECT_FALSE(w<QPushButton>("btImposta")->isEnabled());
        EXPECT_FALSE(w("FrameGriglia")->isVisible());
    });
    EXPECT_EQ(classiDitta(), " ");
}

TEST_F(ClassiPrTest, CreateEditAndRefusedSave) {
    apri([&] {
        w<QCheckBox>("Check1")->click();
        EXPECT_TRUE(w("FrameGriglia")->isVisible());
        // Switching classes on shows the frame, but the boxes stay hidden until "Crea classi" has
        // created a row for the selection. The same button then reads "Modifica classi".
        EXPECT_FALSE(box(1, kScMin)->isVisible());
        EXPECT_EQ(w<QPushButton>("btImposta")->text(), "Crea classi");
        EXPECT_FALSE(w<QPushButton>("Copia")->isEnabled());
        w<QPushButton>("btImposta")->click();
        EXPECT_EQ(w<QPushButton>("btImposta")->text(), "Modifica classi");
        EXPECT_TRUE(box(1, kScMin)->isEnabled());
        EXPECT_FALSE(box(1, kPrezzo)->isEnabled());  // discount mode locks the net prices
        EXPECT_TRUE(box(1, kPrvAgente)->isEnabled());
        scrivi(3, kScMin, "10");
        scrivi(3, kScMax, "10");
        // Closing runs the save's checks: refused, the window stays open.
        m_boxes.expectMsgBox(ui::vbOK, "ha uno sconto minimo maggiore o uguale al massimo");
        m_boxes.expectMsgBox(ui::vbOK, "Salvataggio non effettuato");
        w<QPushButton>("Command12")->click();
        EXPECT_TRUE(m_window.isVisible());
        // With the maximum raised to 20 the band is valid, so the close made by apri goes through
        // and stores "D" for the firm and 20 in S3MAX.
        scrivi(3, kScMax, "20");
    });
    EXPECT_EQ(classiDitta(), "D");
    EXPECT_EQ(valore("SELECT S3MAX FROM CLASSIPROV WHERE DITTA = 'F1' AND TIPO = 'D'").toDouble(),
              20.0);
}

TEST_F(ClassiPrTest, KindSwitchShowsTheSelectionsRow) {
    // The row has kind "N" while the firm is set to "P": the window must still find it as the
    // product's row and switch to net-price mode by itself. The stored 12.5 is shown with a comma.
    riga("CLASSIPROV", {{"DITTA", "F1"}, {"TIPO", "N"}, {"CODICE", "P1"}, {"PRE1", 12.5}});
    apri(
        [&] {
            EXPECT_TRUE(w<QRadioButton>("Optprodot")->isChecked());
            EXPECT_EQ(w<QComboBox>("Combo1")->currentText(), "Prodotto uno");
            EXPECT_TRUE(w<QCheckBox>("OptPrezzi")->isChecked());
            EXPECT_EQ(box(1, kPrezzo)->text(), "12,5");
            EXPECT_FALSE(box(1, kScMax)->isEnabled());  // net-price mode locks the discounts
            // Line L1 has no row, so its boxes are hidden and the price mode of the product does
            // not carry over.
            w<QRadioButton>("Optlinea")->click();
            EXPECT_EQ(w<QComboBox>("Combo1")->currentText(), "Linea uno");
            EXPECT_FALSE(box(1, kPrezzo)->isVisible());
            EXPECT_FALSE(w<QCheckBox>("OptPrezzi")->isChecked());
            // "Azzera Tutto" deletes every kind and turns the switch off.
            m_boxes.expectMsgBox(ui::vbYes, "Proseguire ?");
            w<QPushButton>("PulsAzzera")->click();
            EXPECT_FALSE(w<QCheckBox>("Check1")->isChecked());
        },
        QStringLiteral("P"));
    EXPECT_EQ(classiDitta(), " ");
    EXPECT_EQ(valore("SELECT COUNT(*) FROM CLASSIPROV").toInt(), 0);
}

// The file is written from the firm's classes and read into those of line L1, the only line in the
// table. Band 2 comes back empty rather than as "0", unlike a paste. On closing, the firm's
// setting becomes "L" and the loaded 7,5 is stored in the line's row.
TEST_F(ClassiPrTest, ClassFileLoadsIntoAnotherSelection) {
    const QString file = m_dir.file("classi.clx");
    apri([&] {
        w<QCheckBox>("Check1")->click();
        w<QPushButton>("btImposta")->click();
        scrivi(1, kScMax, "10");
        scrivi(1, kPrvAgenzia, "7,5");
        m_boxes.expectSaveFile(file, "Classi di sconto");
        w<QPushButton>("btSave")->click();
        w<QRadioButton>("Optlinea")->click();
        w<QPushButton>("btImposta")->click();
        // The file choice is scripted before the question about replacing the current values, to
        // match the order in which the window asks.
        m_boxes.expectOpenFile(file);
        m_boxes.expectMsgBox(ui::vbYes, "verranno sostituiti");
        w<QPushButton>("btRecupera")->click();
        EXPECT_EQ(box(1, kPrvAgenzia)->text(), "7,5");
        EXPECT_EQ(box(2, kScMin)->text(), "");
    });
    EXPECT_EQ(classiDitta(), "L");
    EXPECT_EQ(valore("SELECT PRVA1 FROM CLASSIPROV WHERE TIPO = 'L' AND CODICE = 'L1'").toDouble(),
              7.5);
}

}  // namespace
}  // namespace ordivo::accounts
