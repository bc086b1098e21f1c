// The correspondence list as the card's key "Testi" opens it, offscreen.
#include "masterdata/clients/OffCli.h"

#include "masterdata/clients/FClienti.h"

#include "platform/ui/GridTyping.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace ordivo::masterdata {
namespace {

// Fixture with one client, C1, and one OFFERTE row of another kind under the same code. Tests
// reach the list through the card's own action, so enabling, arguments and modal behaviour are
// exercised along with the list.
class OffCliTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        // The config directory is moved under the test's own folder before a card exists, so
        // settings written here never reach the user's. The old value goes back in TearDown.
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + "/config"));
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, INDIR, LOC, CAP, PROV) "
                     "VALUES ('C1', 'Alfa', 'Via Roma 1', 'Pisa', '56100', 'PI')");
        // An 'F' row sharing the code C1: the list must filter on TIPODEST as well as CODICE. It
        // also counts in the total of 2 checked after the deletion.
        m_db.execute("INSERT INTO OFFERTE (CODICE, TIPODEST, DATA, TITOLO) VALUES ('C1', 'F', #01/02/2024#, 'ditta')");
    }
    void TearDown() override {
        // Both hooks are globals, and the tests give them lambdas that capture locals by
        // reference, so they must be emptied before another test runs. The card goes next, because
        // it holds a pointer to m_db.
        common::ApriTestoOff = nullptr;
        common::ApriFLinkDocumenti = nullptr;
        m_card.reset();
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
        test::ArchiveTest::TearDown();
    }
    FClienti& card() {
        // Built on first use, so a test can write settings or plug in a hook beforehand. After
        // m_card.reset() the next call builds a fresh card.
        if (!m_card) m_card = std::make_unique<FClienti>(&m_db);
        return *m_card;
    }
    void documento(const char* data, const char* titolo) {
        m_db.execute("INSERT INTO OFFERTE (CODICE, TIPODEST, DATA, TITOLO) VALUES ('C1', 'C', ?, ?)",
                     db::ExecuteMode::FailOnError, {QDate::fromString(data, Qt::ISODate), titolo});
    }
    QVariant stored(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        // No row gives an invalid QVariant, which reads as an empty string or 0, so a missing row
        // and a Null look alike to the callers.
        return rs.eof() ? QVariant() : rs.value(0);
    }
    // Presses the card's "Testi" and runs body inside the modal list, which it then closes.
    void nellaLista(const std::function<void(OffCli&)>& body) {
        bool aperta = false;
        // Queued before the trigger because trigger() does not return until the modal list closes;
        // the timer then fires inside the list's own event loop.
        QTimer::singleShot(0, &card(), [&] {
            auto* lista = qobject_cast<OffCli*>(QApplication::activeModalWidget());
            // A failed ASSERT leaves just this lambda, so aperta stays false and the check after
            // the trigger fails too. An ASSERT inside body likewise leaves body alone, and close()
            // still ends the modal loop.
            ASSERT_NE(lista, nullptr);
            aperta = true;
            body(*lista);
            lista->close();
        });
        card().findChild<QAction*>("Testi")->trigger();
        EXPECT_TRUE(aperta);
    }
    static ui::BoundGrid& griglia(OffCli& w) { return *w.findChild<ui::BoundGrid*>("DBGrid1"); }
    static QString posizione(OffCli& w) { return w.findChild<QLabel*>("Data1")->text(); }
    static void tasto(OffCli& w, const char* chiave) { w.findChild<QAction*>(chiave)->trigger(); }

    QByteArray m_savedConfig;
    std::unique_ptr<FClienti> m_card;
};

TEST_F(OffCliTest, AddTitleAndRefuseAnOverlongOne) {
    test::ScopedScriptedPrompter boxes;
    // Pins today's date so that the DATA given to the added row can be compared exactly.
    vb::PinnedClock oggi(QDateTime(QDate(2024, 6, 3), QTime(9, 0), Qt::UTC));
    nellaLista([&](OffCli& w) {
        EXPECT_EQ(w.windowTitle(), "Gestione Corrispondenza con il cliente.");
        EXPECT_EQ(griglia(w).model()->rowCount(), 0);  // the firm's document with this code is not here
        EXPECT_EQ(posizione(w), "");
        EXPECT_FALSE(w.findChild<QAction*>("GestTesto")->isEnabled());  // no editor plugged in
        tasto(w, "Aggiungi");
        EXPECT_EQ(griglia(w).model()->rowCount(), 1);
        EXPECT_EQ(posizione(w), "1/1");
        // The limit is 30 characters: 31 raises the box, 30 is stored. The answer is scripted
        // before Return is pressed, since the box comes up during that key press.
        boxes.expectMsgBox(ui::vbOK, "Titolo troppo lungo ");
        test::press(test::typeInto(griglia(w), 0, 1, QString(31, u'x')), Qt::Key_Return);
        EXPECT_EQ(boxes.pending(), 0);
        // Abandons the refused edit, so the second title is typed into a row that no longer holds
        // the first.
        griglia(w).cancelRow();
        test::press(test::typeInto(griglia(w), 0, 1, QString(30, u'y')), Qt::Key_Return);
    });
    EXPECT_EQ(stored("SELECT TITOLO FROM OFFERTE WHERE TIPODEST = 'C'").toString(), QString(30, u'y'));
    EXPECT_EQ(stored("SELECT DATA FROM OFFERTE WHERE TIPODEST = 'C'").toDate(), QDate(2024, 6, 3));
    // A new row gets a single blank as file name, not a Null or an empty string.
    EXPECT_EQ(stored("SELECT NOMEFILE FROM OFFERTE WHERE TIPODEST = 'C'").toString(), " ");
}

TEST_F(OffCliTest, EditorGetsTheRowWithTheTitleBeingTyped) {
    test::ScopedScriptedPrompter boxes;
    // March goes in before January, so finding "gennaio" in row 0 proves the order by date and not
    // by insertion.
    documento("2024-03-01", "marzo");
    documento("2024-01-01", "gennaio");
    QString titoloVisto;
    common::CorrespondenceOwner visto;
    // Plays the editor: it notes what it was handed, then writes TESTO through the same recordset,
    // which must therefore be updatable and stand on the chosen row.
    common::ApriTestoOff = [&](db::Recordset& riga, const common::CorrespondenceOwner& owner) {
        titoloVisto = riga.value("TITOLO").toString();
        visto = owner;
        riga.edit();
        riga.setValue("TESTO", "{\\rtf1 testo}");
        riga.update();
    };
    nellaLista([&](OffCli& w) {
        EXPECT_EQ(test::shownCell(griglia(w), 0, 1), "gennaio");  // by date
        // No Return follows, so the cell editor is still open when GestTesto is triggered; the
        // list has to commit the title before it passes the row on.
        ASSERT_TRUE(test::typeInto(griglia(w), 1, 1, "marzo, rivisto"));
        tasto(w, "GestTesto");  // the cell is still being typed
    });
    EXPECT_EQ(titoloVisto, "marzo, rivisto");
    EXPECT_EQ(visto.TipoDest, "C");
    EXPECT_EQ(visto.codice, "C1");
    // The owner's t2 to t6 carry RAGSOC, INDIR, LOC, CAP and PROV of the CLIENTI row, in that
    // order.
    EXPECT_EQ(QStringList({visto.t2, visto.t3, visto.t4, visto.t5, visto.t6}),
              QStringList({"Alfa", "Via Roma 1", "Pisa", "56100", "PI"}));
    // Looking the row up by its new title shows that the title and the text both reached the
    // archive.
    EXPECT_EQ(stored("SELECT TESTO FROM OFFERTE WHERE TITOLO = 'marzo, rivisto'").toString(), "{\\rtf1 testo}");
}

TEST_F(OffCliTest, DeleteAsksAndTheFirstLeavesNoCurrentRow) {
    test::ScopedScriptedPrompter boxes;
    documento("2024-01-01", "primo");
    documento("2024-02-01", "secondo");
    nellaLista([&](OffCli& w) {
        griglia(w).setCurrentIndex(griglia(w).model()->index(0, 0));
        EXPECT_EQ(posizione(w), "1/2");
        // Answering No must leave both rows; only the second pass, answered Yes, deletes.
        boxes.expectMsgBox(ui::vbNo, "Cancellare il documento ?");
        tasto(w, "Elimina");
        EXPECT_EQ(griglia(w).model()->rowCount(), 2);
        boxes.expectMsgBox(ui::vbYes, "Cancellare il documento ?");
        tasto(w, "Elimina");
        EXPECT_EQ(griglia(w).model()->rowCount(), 1);
        // One row remains but none is current, so the label is blank instead of "1/1".
        EXPECT_EQ(posizione(w), "");
        tasto(w, "Elimina");  // no current row: no question
        // With no current row the first click lands on the remaining row, and the second stays
        // there because it is also the last.
        w.findChild<QToolButton*>("Data1Next")->click();  // the arrows stop at the ends
        w.findChild<QToolButton*>("Data1Next")->click();
        EXPECT_EQ(posizione(w), "1/1");
        EXPECT_EQ(griglia(w).row(), 0);
    });
    EXPECT_EQ(stored("SELECT TITOLO FROM OFFERTE WHERE TIPODEST = 'C'").toString(), "secondo");
    // "secondo" plus the 'F' row from SetUp, which the deletion must not touch.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM OFFERTE").toInt(), 2);
}

TEST_F(OffCliTest, NoCurrentOwnerShowsNothing) {
    // No client has the code C9, so the recordset is empty and has no current record to take an
    // owner from.
    db::Recordset vuoto = m_db.openRecordset("SELECT * FROM CLIENTI WHERE CODICE = 'C9'");
    OffCli lista(&m_db);
    lista.Apri(vuoto, "C");  // returns at once: nothing to close
    EXPECT_FALSE(lista.isVisible());
}

TEST_F(OffCliTest, NewTextsSettingWaitsForTheLinkedDocuments) {
    // Written before the first card() call. With the setting on and no hook, the action is
    // disabled; the card is then rebuilt once the hook is in place, so its state is worked out
    // again.
    settings::ScriviParametro("Parametri", "NUOVI_TESTI", "S");
    EXPECT_FALSE(card().findChild<QAction*>("Testi")->isEnabled());
    m_card.reset();
    QStringList chiamate;
    common::ApriFLinkDocumenti = [&](const QString& cli, const QString& ditta, const QString& age) {
        chiamate << cli + "|" + ditta + "|" + age;
    };
    card().findChild<QAction*>("Testi")->trigger();
    // Opened from a client, the call carries the client code alone; the other two arguments are
    // empty, hence "C1||".
    EXPECT_EQ(chiamate, QStringList({"C1||"}));
}

}  // namespace
}  // namespace ordivo::masterdata
