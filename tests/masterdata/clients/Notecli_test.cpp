// The notes dialog offscreen on a caller's client recordset.
#include "masterdata/clients/Notecli.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace ordivo::masterdata {
namespace {

// The seeded stamp and the pinned present: finding one or the other in LASTUPDATE tells whether
// the dialog wrote the row.
const QDateTime kPrima(QDate(2020, 1, 1), QTime(8, 0), Qt::UTC);
const QDateTime kAdesso(QDate(2024, 6, 3), QTime(10, 0), Qt::UTC);

class NotecliTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, NOTE, LASTUPDATE) VALUES ('C1', 'Alfa', 'riga uno', ?)",
                     db::ExecuteMode::FailOnError, {kPrima});
        // The terms carry a note of their own with a different text, so a mix-up of the two NOTE
        // fields becomes visible in the joined list.
        m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE, NOTE) VALUES ('C1', 'D1', 'A1', 'dei termini')");
    }
    void TearDown() override {
        // Login is shared program state, which the restricted user's test changes; resetting it
        // here keeps the flags from reaching the next test, even when an expectation failed.
        common::Login = {};
        test::ArchiveTest::TearDown();
    }
    QVariant stored(const char* sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    // Opens the dialog on the recordset; body sees the box and closes the dialog its own way.
    QString nelDialogo(db::Recordset& clienti, const std::function<void(Notecli&, QPlainTextEdit&)>& body) {
        Notecli dialogo;
        QString mostrato;
        // Queued before Apri and fired within the dialog's event loop. Having the dialog as
        // context drops the timer should the dialog go first.
        QTimer::singleShot(0, &dialogo, [&] {
            auto* testo = dialogo.findChild<QPlainTextEdit*>("Text1");
            mostrato = testo->toPlainText();
            body(dialogo, *testo);
        });
        dialogo.Apri(clienti);
        return mostrato;
    }
    // Holds the program's clock at kAdesso, so the date written by a save can be compared exactly.
    vb::PinnedClock m_orologio{kAdesso};
};

// One way of leaving the dialog; id names it in failure traces and becomes part of the note it
// writes.
struct ChiusuraCase {
    const char* id;
    std::function<void(Notecli&)> chiudi;
};

TEST_F(NotecliTest, OkAndCloseBoxBothSaveAChangedNote) {
    // There is no way out that discards the text: the window's close box saves just as the button
    // does.
    const ChiusuraCase casi[] = {
        {"ok", [](Notecli& d) { d.findChild<QPushButton*>("Command1")->click(); }},
        {"close_box", [](Notecli& d) { d.close(); }},
    };
    for (const ChiusuraCase& c : casi) {
        SCOPED_TRACE(c.id);
        // Opened anew on each pass, so the second dialog starts from the note that the first one
        // saved.
        db::Recordset rs = m_db.openRecordset("SELECT * FROM CLIENTI WHERE CODICE = 'C1'");
        // The text differs on each pass, so the second way of closing cannot pass thanks to what
        // the first one wrote.
        const QString nuova = QStringLiteral("scritta con ") + c.id;
        nelDialogo(rs, [&](Notecli& d, QPlainTextEdit& t) {
            t.setPlainText(nuova);
            c.chiudi(d);
        });
        EXPECT_EQ(stored("SELECT NOTE FROM CLIENTI").toString(), nuova);
        EXPECT_EQ(stored("SELECT LASTUPDATE FROM CLIENTI").toDateTime(), kAdesso);
        EXPECT_EQ(rs.editMode(), db::EditMode::None);
    }
}

TEST_F(NotecliTest, UntouchedNoteIsLeftAsStored) {
    // Stored with CR LF on purpose: the text box keeps its own line ends and gives back a single
    // LF, so its text differs from the stored one without any typing.
    m_db.execute("UPDATE CLIENTI SET NOTE = ? WHERE CODICE = 'C1'", db::ExecuteMode::FailOnError,
                 {QStringLiteral("riga uno\r\nriga due")});
    db::Recordset rs = m_db.openRecordset("SELECT * FROM CLIENTI WHERE CODICE = 'C1'");
    const QString mostrato = nelDialogo(rs, [](Notecli& d, QPlainTextEdit&) { d.close(); });
    // Only the two ends are compared, which leaves open how the box renders the line break between
    // them.
    EXPECT_TRUE(mostrato.startsWith("riga uno"));
    EXPECT_TRUE(mostrato.endsWith("riga due"));
    // The line breaks the box shows differently do not count as a change.
    EXPECT_EQ(stored("SELECT NOTE FROM CLIENTI").toString(), "riga uno\r\nriga due");
    // The old date proves that no write took place, not even one of an identical text.
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM CLIENTI").toDateTime(), kPrima);
}

TEST_F(NotecliTest, RestrictedAgentUserEditsTheClientsNoteOfTheJoinedList) {
    // Both flags are needed: together they make the dialog use the client's qualified field, which
    // this join requires.
    common::Login.UtenteLimitato = true;
    common::Login.ModalitaRistretta = true;
    db::Recordset rs = m_db.openRecordset(
        "SELECT CLIENTI.*, CLIDITT.* FROM CLIENTI INNER JOIN CLIDITT ON CLIENTI.CODICE = CLIDITT.CODCLI "
        "WHERE CLIDITT.CODAGE = 'A1'");
    const QString mostrato = nelDialogo(rs, [](Notecli& d, QPlainTextEdit& t) {
        t.setPlainText("dall'agente");
        d.findChild<QPushButton*>("Command1")->click();
    });
    // The client's note and not dei termini: the right field is used for reading as well as for
    // writing.
    EXPECT_EQ(mostrato, "riga uno");
    EXPECT_EQ(stored("SELECT NOTE FROM CLIENTI").toString(), "dall'agente");
    EXPECT_EQ(stored("SELECT NOTE FROM CLIDITT").toString(), "dei termini");
}

}  // namespace
}  // namespace ordivo::masterdata
