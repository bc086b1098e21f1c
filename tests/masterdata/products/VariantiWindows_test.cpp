/*
 * Drives the product card and the windows reached from it as a user would, on archive rows the
 * tests insert, and then checks what the windows show and what they wrote. The windows block in
 * Apri, so a test first queues its actions with quandoAperta and then opens the window; the queued
 * lambda runs in the window's event loop and the window is closed after it. Message and input
 * boxes are answered from the script in m_boxes, which has to be filled before the step that
 * raises the box. Windows and fixture share two globals, the main database and the installation
 * settings, which SetUp prepares and TearDown puts back.
 */
#include "masterdata/products/DefColor.h"
#include "masterdata/products/FScegliVar.h"
#include "masterdata/products/FVarianti.h"
#include "masterdata/products/PickGrid.h"
#include "masterdata/products/Prod.h"
#include "masterdata/products/TabVarianti.h"
#include "masterdata/codetables/FTabella.h"

#include "platform/ui/GridTyping.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "common/ProgramState.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace ordivo::masterdata {
namespace {

// Keeps a copy of the installation settings because tests switch TaglieColori and DisVar in the
// global object itself, and the next test must not inherit them.
class VariantiWindowsTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        m_savedSettings = settings::ParametriIni;
        // The supplier has to exist as D1: prodotto() writes that code in FORNITORE, and the
        // colours test opens its window with it.
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('D1', 'Uno spa')");
        m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, NUMDEC) VALUES ('PRINCIPALE', "
                     "'Principale', 2)");
    }
    void TearDown() override {
        settings::ParametriIni = m_savedSettings;
        // The global is emptied before the base class tears the archive down, so that no handle to
        // the test's database stays behind in it.
        common::DbPrincipale = db::Database();
        test::ArchiveTest::TearDown();
    }
    void prodotto(const QString& codice) {
        m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, PREZZO, NOTE) "
                     "VALUES (?, 'D1', 'Vite', 2.5, 'nota')",
                     db::ExecuteMode::FailOnError, {codice});
    }
    // Gives the first column of the first row. With no row the result is an invalid QVariant,
    // which reads as 0 or as an empty text, so a missing row fails against an expected value such
    // as "T2" instead of crashing the test.
    QVariant stored(const QString& sql, const QVariantList& p = {}) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot, p);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    // Runs act once the dialog is shown; then closes it unless act did.
    static void quandoAperta(QDialog& d, const std::function<void()>& act) {
        // The zero timer fires once an event loop runs, which is inside the Apri call that
        // follows, so it must be queued before the window opens. act is copied because it runs
        // after quandoAperta has returned; what the caller's lambda captures by reference has to
        // live until Apri ends. A failed ASSERT in act returns from act only, so the window is
        // still closed.
        QTimer::singleShot(0, &d, [&d, act] {
            EXPECT_TRUE(d.isVisible());
            act();
            if (d.isVisible()) d.reject();
        });
    }
    // Opens the card, acts while it shows, closes it.
    void conScheda(const std::function<void(Prod&)>& act) {
        Prod card(&m_db);
        quandoAperta(card, [&] { act(card); });
        card.Apri({}, {}, {});
    }
    // Finds the node by the key held in column 0 under Qt::UserRole and emits the tree's signal
    // directly, without a mouse event. A window opened by the handler has therefore been closed
    // again when this returns. The iterator is not stepped after the handler has run, and an
    // unknown key is recorded as a failure without stopping the test.
    static void clicNodo(Prod& card, const QString& chiave) {
        auto* trv = card.findChild<QTreeWidget*>("Trv");
        for (QTreeWidgetItemIterator it(trv); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == chiave) {
                emit trv->itemClicked(*it, 0);
                return;
            }
        ADD_FAILURE() << "no node " << chiave.toStdString();
    }
    // The iterator visits a parent before its children, so the list fixes the order of the nodes
    // as well as their keys.
    static QStringList nodi(Prod& card) {
        QStringList chiavi;
        for (QTreeWidgetItemIterator it(card.findChild<QTreeWidget*>("Trv")); *it; ++it)
            chiavi << (*it)->data(0, Qt::UserRole).toString();
        return chiavi;
    }
    // Joins columns 0 and 2 of a row, as in B=No. QTableWidget::item gives null for a cell that
    // was never filled, so both columns need an item in every row.
    static QStringList righe(QTableWidget& g) {
        QStringList out;
        for (int r = 0; r < g.rowCount(); ++r)
            out << g.item(r, 0)->text() + "=" + g.item(r, 2)->text();
        return out;
    }

    test::ScopedScriptedPrompter m_boxes;
    settings::InstallationSettings m_savedSettings;
};

TEST_F(VariantiWindowsTest, TreeNodesFollowTheSettings) {
    struct Case { bool taglieColori, disVar; const char* nodi; };
    // C5 and C6 come with TaglieColori and C8 with DisVar, neither depending on the other; the
    // remaining nodes are there in all four cases.
    const Case cases[] = {
        {false, false, "R C1 C3 C4 C7"},
        {true, false, "R C1 C3 C4 C7 C5 C6"},
        {false, true, "R C1 C3 C4 C7 C8"},
        {true, true, "R C1 C3 C4 C7 C5 C6 C8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodi);
        settings::ParametriIni.TaglieColori = c.taglieColori;
        settings::ParametriIni.DisVar = c.disVar;
        // Built after the settings are changed, and anew for each case: the nodes are read without
        // opening the card, so they have to be in place once it is constructed.
        Prod card(&m_db);
        EXPECT_EQ(nodi(card).join(' '), c.nodi);
        for (const char* k : {"Copia", "Help"})
            EXPECT_TRUE(card.findChild<QAction*>(k)->isEnabled()) << k;
    }
}

// The lines node opens LINEE with its arguments; a line added there is offered at once.
TEST_F(VariantiWindowsTest, LinesNodeOpensTheTableAndTheComboOffersTheNewLine) {
    prodotto("A1");
    conScheda([&](Prod& card) {
        FTabella& tabella = FTabella::instance();
        bool aperta = false;
        quandoAperta(tabella, [&] {
            aperta = true;
            EXPECT_EQ(tabella.windowTitle(), "Gestione Linee Prodotti");
            auto* grid = tabella.findChild<ui::BoundGrid*>("DBGrid1");
            ASSERT_EQ(grid->columns().size(), 2);
            EXPECT_EQ(grid->columns()[0].field, "LINEA");
            // Written straight to the table, not through the window, so the combo can offer L9
            // only if LINEE is read again after the card was built.
            m_db.execute("INSERT INTO LINEE (LINEA, DESCR) VALUES ('L9', 'Nuova linea')");
        });
        clicNodo(card, "C3");
        EXPECT_TRUE(aperta);
        EXPECT_GE(card.findChild<QComboBox*>("dbCmbLinea")->findData("L9"), 0);
    });
}

TEST_F(VariantiWindowsTest, NotesAndColoursOnAnEmptyCardDoNothing) {
    settings::ParametriIni.TaglieColori = true;
    conScheda([&](Prod& card) {
        QDialog* aperta = nullptr;
        // If either command opened a window, that window's event loop would hold the test. This
        // timer ticks in such a loop, notes the window and rejects it. The card is a modal widget
        // too and has to be left out. The noted pointer is compared with null and never followed.
        QTimer guardia;
        QObject::connect(&guardia, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                d && d != &card) {
                aperta = d;
                d->reject();
            }
        });
        guardia.start(10);
        clicNodo(card, "C1");
        card.findChild<QAction*>("MnDefColori")->trigger();
        EXPECT_EQ(aperta, nullptr);
    });
    EXPECT_EQ(m_boxes.pending(), 0);
}

TEST_F(VariantiWindowsTest, CopyLandsOnTheCopyOrShowsTheEngineMessage) {
    prodotto("A1");
    m_db.execute("INSERT INTO PRODCOL (IDPROD, IDCOLORE) VALUES ('A1', 'R')");
    conScheda([&](Prod& card) {
        auto* codice = card.findChild<QLineEdit*>("TxtFld_0");
        // The blanks around the code are dropped and its case is kept, and the card moves on to
        // the copy. The next two attempts therefore start from a1bis, not from A1.
        m_boxes.expectInputBox(QString("  a1bis "), "Inserire il codice per il nuovo articolo?");
        card.findChild<QAction*>("Copia")->trigger();
        EXPECT_EQ(codice->text(), "a1bis");
        // Blanks alone create no product, and no message is scripted for this step.
        m_boxes.expectInputBox(QString("   "));
        card.findChild<QAction*>("Copia")->trigger();
        m_boxes.expectInputBox(QString("a1bis")).expectMsgBox(ui::vbOK, "esiste già");
        card.findChild<QAction*>("Copia")->trigger();
        EXPECT_EQ(codice->text(), "a1bis");
    });
    // A1 plus one copy makes 2: of the three attempts, the first alone added a row. The copy takes
    // over A1's note but not its colour row.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM PRODOTTI").toInt(), 2);
    EXPECT_EQ(stored("SELECT NOTE FROM PRODOTTI WHERE CODICE='a1bis'").toString(), "nota");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM PRODCOL WHERE IDPROD='a1bis'").toInt(), 0);
    EXPECT_EQ(m_boxes.pending(), 0);
}

// The tree driven to the variants, a base variant picked, the product's list shows it.
TEST_F(VariantiWindowsTest, TreeToVariantsAndABaseVariantPicked) {
    // Node C8 is in the tree only with this setting, which must be on before conScheda builds the
    // card.
    settings::ParametriIni.DisVar = true;
    prodotto("A1");
    m_db.execute("INSERT INTO VARIANTIBASE (CODVAR, DESCR, TIPO) VALUES ('Z', 'Zeta', 'T2')");
    m_db.execute("INSERT INTO VARIANTIBASE (CODVAR, DESCR, TIPO) VALUES ('B', 'Alfa', 'T1')");
    conScheda([&](Prod& card) {
        FVarianti& varianti = FVarianti::instance();
        QStringList mostrate;
        quandoAperta(varianti, [&] {
            EXPECT_EQ(varianti.windowTitle(), "Gestione varianti prodotto:A1");
            FScegliVar2& picker = FScegliVar2::instance();
            // Queued before Importa is triggered, because the trigger returns only when the picker
            // has closed. The grid read after it then already holds the imported row.
            quandoAperta(picker, [&] {
                auto* g = picker.findChild<PickGrid*>("DBGrid1");
                EXPECT_EQ(righe(*g), (QStringList{"B=No", "Z=No"}));  // by description
                // A click on the mark column of row 1 turns Z from No to Sì. B stays at No and so
                // is not imported.
                emit g->cellClicked(1, 2);
                EXPECT_EQ(righe(*g), (QStringList{"B=No", "Z=Sì"}));
                picker.findChild<QPushButton*>("btOk")->click();
            });
            varianti.findChild<QAction*>("Importa")->trigger();
            auto* grid = varianti.findChild<ui::BoundGrid*>("DBGrid1");
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                mostrate << test::shownCell(*grid, r, 0) + ":" + test::shownCell(*grid, r, 1);
        });
        clicNodo(card, "C8");
        EXPECT_EQ(mostrate, QStringList{"Z:Zeta"});
    });
    // TIPO is not in the two columns read from the grid, so it is checked in the table. T2 belongs
    // to Z; B had T1.
    EXPECT_EQ(stored("SELECT TIPO FROM VARIANTI WHERE CODPRO='A1' AND CODVAR='Z'").toString(),
              "T2");
}

TEST_F(VariantiWindowsTest, VariantsImportAnsweredNoChangesNothing) {
    prodotto("A1");
    m_db.execute("INSERT INTO VARIANTI (CODPRO, CODVAR) VALUES ('A1', 'X')");
    m_db.execute("INSERT INTO VARIANTIBASE (CODVAR, DESCR) VALUES ('B', 'Beta')");
    FVarianti w(&m_db);
    // In the first pass No to the first question ends the import. In the second pass Yes leads to
    // a second question, and No ends it there. The same window serves both passes.
    for (bool primaSi : {false, true}) {
        quandoAperta(w, [&] {
            m_boxes.expectMsgBox(primaSi ? ui::vbYes : ui::vbNo, "SU TUTTI I PRODOTTI");
            if (primaSi) m_boxes.expectMsgBox(ui::vbNo, "cancellerà tutte le varianti");
            w.findChild<QAction*>("ImportaT")->trigger();
        });
        w.Apri("A1", "Vite");
    }
    EXPECT_EQ(stored("SELECT CODVAR FROM VARIANTI").toString(), "X");
    EXPECT_EQ(m_boxes.pending(), 0);
}

TEST_F(VariantiWindowsTest, OrderRowPickerAnswersOnlyOnOk) {
    for (const char* row : {"'A', 'Alfa', 'X'", "'B', 'Beta', 'Y'", "'C', 'Gamma', NULL"})
        m_db.execute(QString("INSERT INTO VARIANTI (CODPRO, CODVAR, DESCR, TIPO) VALUES "
                             "('P1', %1)").arg(row));
    FScegliVar w(&m_db);
    auto* g = w.findChild<PickGrid*>("DBGrid1");
    quandoAperta(w, [&] {
        // The marks start from the third argument of Apri: A|B sets A and B to Sì and leaves C at
        // No.
        EXPECT_EQ(righe(*g), (QStringList{"A=Sì", "B=Sì", "C=No"}));
        w.findChild<QPushButton*>("btOk")->click();
    });
    // The chosen codes come back joined by a bar, while their types X and Y are run together as
    // XY.
    EXPECT_EQ(w.Apri("O", "P1", "A|B"), (RisultatoVarianti{"A|B", "XY"}));
    quandoAperta(w, [&] {
        // Marking C, whose TIPO is NULL, clears A and B. The window is then closed without OK, so
        // this new choice is not returned.
        emit g->cellClicked(2, 2);
        EXPECT_EQ(righe(*g), (QStringList{"A=No", "B=No", "C=Sì"}));
    });
    EXPECT_FALSE(w.Apri("O", "P1", "A|B"));  // closed by the close box
    // Neither way of leaving the window keeps a FLAG set in VARIANTI.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM VARIANTI WHERE FLAG IS NOT NULL").toInt(), 0);
}

TEST_F(VariantiWindowsTest, BaseTableRefusesCharactersAndEmptyCodes) {
    TabVarianti w(&m_db);
    quandoAperta(w, [&] {
        auto* grid = w.findChild<ui::BoundGrid*>("DBGrid1");
        QLineEdit* e = test::typeInto(*grid, 0, 0, "");
        ASSERT_NE(e, nullptr);
        // Scripted before the typing, because the box comes up in the middle of the keystrokes, at
        // the question mark. The three letters get through.
        m_boxes.expectMsgBox(ui::vbOK, "Carattere non valido");
        QTest::keyClicks(e, "A?BC");
        EXPECT_EQ(e->text(), "ABC");
        test::press(e, Qt::Key_Return);
        test::press(grid, Qt::Key_Down);
    });
    w.Apri();
    // Three letters were in the editor and two are stored: ABC ends up as AB.
    EXPECT_EQ(stored("SELECT CODVAR FROM VARIANTIBASE").toString(), "AB");
    EXPECT_EQ(m_boxes.pending(), 0);
}

TEST_F(VariantiWindowsTest, ColoursTypedCodeAndPendingDelete) {
    m_db.execute("INSERT INTO COLORI (IDCOLORE, DESCR) VALUES ('R', 'Rosso')");
    // The row's text x differs from Rosso on purpose of the last check: when V is added to COLORI,
    // its description is this x.
    m_db.execute("INSERT INTO PRODCOL (IDPROD, IDCOLORE, DESCOLORE) VALUES ('A1', 'R', 'x')");
    DefColor w(&m_db);
    quandoAperta(w, [&] {
        auto* grid = w.findChild<ui::BoundGrid*>("DBGrid1");
        m_boxes.expectMsgBox(ui::vbNo, "Colore non definito");
        test::typeInto(*grid, 0, 1, "N");
        test::press(test::openEditor(*grid), Qt::Key_Return);
        EXPECT_EQ(stored("SELECT IDCOLORE FROM PRODCOL").toString(), "R");
        // Drops what the refused N left in the row, so that the next typing starts from the stored
        // R.
        grid->cancelRow();
        test::typeInto(*grid, 0, 1, "R");
        w.findChild<QAction*>("Elimina")->trigger();  // the pending edit goes, nothing else
        EXPECT_EQ(stored("SELECT COUNT(*) FROM PRODCOL").toInt(), 1);
        // Yes to the same question accepts the unknown code: V goes into the product's row and is
        // also added to COLORI.
        m_boxes.expectMsgBox(ui::vbYes, "Colore non definito");
        test::typeInto(*grid, 0, 1, "V");
        test::press(test::openEditor(*grid), Qt::Key_Return);
        test::press(grid, Qt::Key_Up);
    });
    w.Apri("A1", "D1");
    EXPECT_EQ(stored("SELECT IDCOLORE FROM PRODCOL").toString(), "V");
    EXPECT_EQ(stored("SELECT DESCR FROM COLORI WHERE IDCOLORE='V'").toString(), "x");
    EXPECT_EQ(m_boxes.pending(), 0);
}

}  // namespace
}  // namespace ordivo::masterdata
