/*
 * Drives the modal window of bulk operations on clients against an archive seeded with two clients
 * and two zones. The two tests that open the window script the message boxes first, hand apri an
 * action to run inside the dialog, and then count rows in CLIENTI through a separate snapshot. The
 * data source and grid of the fixture stand for the caller's client list, from which the window
 * takes its recordset and its picked rows.
 */
#include "masterdata/clients/FOpClienti.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace ordivo::masterdata {
namespace {

class FOpClientiWindowTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        for (const char* sql : {"INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('A', 'Alfa')",
                                "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('B', 'Beta')",
                                "INSERT INTO ZONE (DESCR) VALUES ('Sud')", "INSERT INTO ZONE (DESCR) VALUES ('Nord')"})
            m_db.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
        m_fonte.setRecordset(m_db.openRecordset("SELECT * FROM CLIENTI ORDER BY RAGSOC", db::RecordsetType::Dynaset));
        m_griglia.setDataSource(&m_fonte);
    }
    // Runs azione on the window once it is up, then opens it.
    void apri(const std::function<void(QDialog&)>& azione) {
        // Must be queued before Apri, which blocks while the dialog is up: the zero timer fires
        // once the dialog's own event loop runs. Capturing azione by reference works because apri
        // is still on the stack then.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // A failed ASSERT here leaves only the lambda, so azione is skipped while the test
            // itself goes on.
            ASSERT_NE(d, nullptr);
            azione(*d);
        });
        FOpClienti::Apri(m_db, &m_fonte.recordset(), &m_griglia);
    }
    int conta(const char* sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.value(0).toInt();
    }
    db::DataSource m_fonte;
    ui::BoundGrid m_griglia;
};

TEST_F(FOpClientiWindowTest, NoClientsFoundShowsNothing) {
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Nessun cliente selezionato o selezione non valida.");
    FOpClienti::Apri(m_db, nullptr, nullptr);
}

TEST_F(FOpClientiWindowTest, ZoneOnEveryClientWithTheFirstChoice) {
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, "Effettuare l'operazione richiesta ?")
        .expectMsgBox(ui::vbOK, "Aggiornamento effettuato");
    bool chiusa = false;
    apri([&](QDialog& d) {
        d.findChild<QListWidget*>("LVwOp")->setCurrentRow(1);
        // Sud was inserted before Nord, yet Nord is the choice offered first, so insertion order
        // does not decide.
        EXPECT_EQ(d.findChild<QComboBox*>("DbCmbPar")->currentText(), "Nord");
        d.findChild<QPushButton*>("Puls_1")->click();
        // Read inside the action, while the dialog surely exists. Starting from false, chiusa also
        // fails the test when the action never ran.
        chiusa = !d.isVisible();
    });
    EXPECT_TRUE(chiusa);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CLIENTI WHERE ZONA = 'Nord'"), 2);
}

TEST_F(FOpClientiWindowTest, PickedWithNothingPickedWritesNothing) {
    test::ScopedScriptedPrompter boxes;
    // The question comes before the refusal: a missing pick is reported only after the user has
    // said yes.
    boxes.expectMsgBox(ui::vbYes, "Effettuare").expectMsgBox(ui::vbOK, "Nessun cliente selezionato");
    apri([&](QDialog& d) {
        d.findChild<QRadioButton*>("Option1_1")->setChecked(true);
        d.findChild<QListWidget*>("LVwOp")->setCurrentRow(1);
        d.findChild<QPushButton*>("Puls_1")->click();
        // The refusal keeps the window open, so the test has to leave through Puls_0 for Apri to
        // return.
        EXPECT_TRUE(d.isVisible());
        d.findChild<QPushButton*>("Puls_0")->click();
    });
    // The seeded clients have no ZONA, so a single stray write would make this count differ from
    // 0.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CLIENTI WHERE ZONA IS NOT NULL"), 0);
}

}  // namespace
}  // namespace ordivo::masterdata
