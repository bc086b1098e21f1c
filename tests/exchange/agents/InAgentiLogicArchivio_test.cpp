// The integration frame and the full replacement on a real main archive (file or server): one
// transaction around the steps, the dated safety copies, and the refusals.
#include "exchange/agents/InAgentiLogicIntegrazione.h"
#include "exchange/agents/InAgentiLogicSostituzione.h"

#include "PackageFixture.h"

#include "schema/ArchivePaths.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/TestBackend.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace ordivo::exchange {
namespace {

// Counts the AGENTI rows holding one code. The test steps write their code there, so 0 afterwards
// means that the insert was undone or that its step did not run.
int agents(db::Database& db, const QString& code)
{
    db::Recordset rs = db.openRecordset("SELECT COUNT(*) AS N FROM AGENTI WHERE CODAGE = ?",
                                        db::RecordsetType::Snapshot, {code});
    return rs.value("N").toInt();
}

// A step that adds an agent to the main archive.
PassoIntegrazione aggiungeAgente(const QString& code)
{
    // The code is captured by copy because the step runs after this function has returned. The
    // received archive, the options and the progress callback are left unnamed: the step writes to
    // the main archive alone.
    return [code](db::Database&, db::Database& principale, const OpzioniRicezione&,
                  const Progresso&) {
        principale.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES (?, ?)",
                           db::ExecuteMode::FailOnError, {code, code});
    };
}

// A step whose statement the engine refuses: no such table.
void fallisce(db::Database&, db::Database& principale, const OpzioniRicezione&,
              const Progresso&)
{
    // A step returns nothing, so an error raised by its statement is how the frame learns that it
    // failed.
    principale.execute("UPDATE TABELLA_MANCANTE SET X = 1", db::ExecuteMode::FailOnError);
}

// Each test gets a small received archive whose agent is PKG, open beside the main archive m_db,
// and a list of the progress values in the order they were reported.
class IntegrationTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        m_package = m_dir.file("Q7321_AB.mdb");
        test::writePackageArchive(m_package, "PKG");
        m_ricevuto = db::Database::open(m_package);
    }
    // The steps come in by value, so a test can hand over a list with some entries replaced. The
    // callback only appends to m_progress, which keeps order and repeats visible to the checks.
    EsitoIntegrazione integra(const OpzioniRicezione& opzioni, std::vector<VocePasso> passi)
    {
        return IntegraArchivi(m_ricevuto, m_db, opzioni, passi,
                              [this](int v) { m_progress << v; });
    }
    QString m_package;
    db::Database m_ricevuto;
    QList<int> m_progress;
};

TEST_F(IntegrationTest, NoTickedBoxStillSetsEveryProgressValue)
{
    // Empty options tick no group, so the real step list can be passed without any package data to
    // merge.
    const EsitoIntegrazione esito = integra({}, passiIntegrazione());
    EXPECT_TRUE(esito.ok);
    // The whole run reports seven values, with no 6 between 5 and 7. The shorter list in the
    // failing test is read against this one.
    EXPECT_EQ(m_progress, QList<int>({5, 7, 8, 9, 10, 11, 12}));
}

TEST_F(IntegrationTest, AFailingStepLeavesNothingOfTheStepsBefore)
{
    std::vector<VocePasso> passi = passiIntegrazione();
    // Steps and ticks share the same index: passi[kOrdini] runs when gruppi[kOrdini] is set. The
    // insert goes in the earlier slot, so there is work to undo when kClienti fails.
    passi[kOrdini].passo = aggiungeAgente("S1");
    passi[kClienti].passo = fallisce;
    OpzioniRicezione opzioni;
    opzioni.gruppi[kOrdini] = opzioni.gruppi[kClienti] = true;
    const EsitoIntegrazione esito = integra(opzioni, passi);
    EXPECT_FALSE(esito.ok);
    // The message has to name the group that failed, in quotes, and carry the engine's error
    // number.
    EXPECT_TRUE(esito.messaggio.contains("\"Clienti\"")) << esito.messaggio.toStdString();
    EXPECT_TRUE(esito.messaggio.contains("3078")) << esito.messaggio.toStdString();
    // The insert of S1 had succeeded before the second step failed, so a count of 0 shows that it
    // was rolled back with the rest.
    EXPECT_EQ(agents(m_db, "S1"), 0);
    // Progress stops at 8 where a full run goes on to 12: nothing after the failing step is
    // announced.
    EXPECT_EQ(m_progress, QList<int>({5, 7, 8}));
    // Level 0 means that the frame closed its own transaction on the way out. One left open would
    // keep later writes on m_db uncommitted.
    EXPECT_EQ(m_db.transactionLevel(), 0);
}

TEST_F(IntegrationTest, TickedStepsCommitTogetherAndUntickedOnesDoNotRun)
{
    std::vector<VocePasso> passi = passiIntegrazione();
    passi[kOrdini].passo = aggiungeAgente("S1");
    passi[kDitte].passo = aggiungeAgente("S2");
    // S3 gets a working step but no tick, so its missing row can only come from the tick being
    // respected.
    passi[kTabelleBase].passo = aggiungeAgente("S3");
    OpzioniRicezione opzioni;
    opzioni.gruppi[kOrdini] = opzioni.gruppi[kDitte] = true;
    ASSERT_TRUE(integra(opzioni, passi).ok);
    EXPECT_EQ(agents(m_db, "S1"), 1);
    EXPECT_EQ(agents(m_db, "S2"), 1);
    EXPECT_EQ(agents(m_db, "S3"), 0);
}

// --- full replacement ---------------------------------------------------------------------

class ReplacementTest : public test::ArchiveTest {
protected:
    // Marks the archive in use with agent OLD, so that a test can tell it from its replacement. It
    // is then closed because any other open connection counts as another workstation: the refusal
    // test needs its own to be the only one. A server archive is left open and unmarked.
    void SetUp() override
    {
        ArchiveTest::SetUp();
        if (!test::archivesOnServer()) {
            m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('OLD', 'OLD')");
            m_db.close();
        }
    }
    // The file name is the same on every call; only the marker, stored as the agent, tells one
    // package from the next.
    QString package(const QString& marker)
    {
        const QString path = programFolder() + "/Q7321_AB.mdb";
        test::writePackageArchive(path, marker);
        return path;
    }
    QString dati(const QString& name) const { return QDir(dataFolder()).filePath(name); }
    // The safety copies are named after the current day, so the clock is fixed for the whole test.
    // 7 March 2024 gives 2024_3_7, without leading zeros.
    vb::PinnedClock m_clock{QDateTime(QDate(2024, 3, 7), QTime(10, 0))};
};

TEST_F(ReplacementTest, KeepsEachDaysCopyUnderTheNextFreeName)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "a server archive is never replaced";
    EsitoSostituzione primo = SostituisciArchivio(package("NEW"));
    ASSERT_TRUE(primo.ok) << primo.messaggio.toStdString();
    EXPECT_EQ(primo.messaggio, "Ripristino completo database terminato.");
    EXPECT_EQ(primo.copiaSicurezza, dati("2024_3_7ordivo.db"));
    EXPECT_EQ(test::agentOf(schema::mainArchivePath()), "NEW");

    EsitoSostituzione secondo = SostituisciArchivio(package("NEW2"));
    ASSERT_TRUE(secondo.ok) << secondo.messaggio.toStdString();
    // The first copy of the day already holds the plain name, so this one takes _2 before the
    // extension.
    EXPECT_EQ(secondo.copiaSicurezza, dati("2024_3_7ordivo_2.db"));
    // The three agents show the chain: OLD was set aside by the first replacement, NEW by the
    // second, and NEW2 is in use. Finding OLD here also proves that the second run did not
    // overwrite the first copy.
    EXPECT_EQ(test::agentOf(dati("2024_3_7ordivo.db")), "OLD");
    EXPECT_EQ(test::agentOf(dati("2024_3_7ordivo_2.db")), "NEW");
    EXPECT_EQ(test::agentOf(schema::mainArchivePath()), "NEW2");
}

TEST_F(ReplacementTest, AMissingPackageLeavesThePreviousArchiveInUse)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "a server archive is never replaced";
    // package() is not called, so no file exists at this path.
    const EsitoSostituzione esito = SostituisciArchivio(programFolder() + "/Q7321_AB.mdb");
    EXPECT_FALSE(esito.ok);
    EXPECT_FALSE(esito.nuovoInUso);
    // Only the start of the message is compared, which leaves room for details after it.
    EXPECT_TRUE(esito.messaggio.startsWith("Si è verificato un errore. Probabilmente non c'è "
                                           "alcun file da importare, rieseguire esportazione"))
        << esito.messaggio.toStdString();
    EXPECT_EQ(test::agentOf(schema::mainArchivePath()), "OLD");
    // Reading OLD is not enough: the insert shows that the archive can still be opened and written
    // after the failed attempt.
    db::Database reopened = db::Database::open(schema::mainArchivePath());
    reopened.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('DOPO', 'DOPO')",
                     db::ExecuteMode::FailOnError);
}

TEST_F(ReplacementTest, IsRefusedOnAServerOrWhileAnotherWorkstationHoldsTheFile)
{
    if (test::archivesOnServer()) {
        // SetUp leaves m_db open on a server, so it can be asked directly.
        EXPECT_TRUE(motivoRifiutoSostituzione(m_db).contains("server"));
        return;
    }
    db::Database mine = db::Database::open(schema::mainArchivePath());
    // An empty reason means that the replacement may go ahead; the caller's own connection does
    // not count against it.
    EXPECT_EQ(motivoRifiutoSostituzione(mine), QString());
    // A second connection from this same process plays the other workstation.
    db::Database other = db::Database::open(schema::mainArchivePath());
    EXPECT_TRUE(motivoRifiutoSostituzione(mine).contains("altra postazione"));
}

}  // namespace
}  // namespace ordivo::exchange
