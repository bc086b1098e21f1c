// Work that ends with the compaction: the safety copy taken before the work, files left by an
// interrupted run replaced, and every failure ending on an open, whole archive.
#include "maintenance/SostituisciConCompattato.h"

#include "MaintenanceFiles.h"
#include "UpkeepRows.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/TestBackend.h"

#include "platform/db/Error.h"

#include <QDir>
#include <QFileInfo>

namespace ordivo::maintenance {
namespace {

using test::count;
using test::seed;

// The row A1 marks the state of an archive: a count of 1 means the work has not touched it, 0
// means the deletion has been done. The tests use it to tell the safety copy from the worked-on
// file.
class CompattazioneTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        seed(m_db, "AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "prima del lavoro"}});
    }
    QString file(const char* name) const { return QDir(dataFolder()).filePath(name); }
    // The work of a run: the marker row deleted.
    static void elimina(db::Database& db) { db.execute("DELETE * FROM AGENTI WHERE CODAGE='A1'"); }
    int agenti(db::Database& db) { return count(db, "SELECT COUNT(*) FROM AGENTI WHERE CODAGE='A1'"); }
};

// The file's own compaction and swap; a server archive is compacted in place.
class CompattazioneFileTest : public CompattazioneTest {
protected:
    // GTEST_SKIP returns from this function, so on a server the base SetUp is not reached and the
    // test body does not run.
    void SetUp() override
    {
        if (test::archivesOnServer())
            GTEST_SKIP() << "a server archive is compacted in place";
        CompattazioneTest::SetUp();
    }
};

// The copy is looked for from inside the work itself, before the deletion. Checking only after the
// run could not tell a copy made beforehand from one made at the end.
TEST_F(CompattazioneTest, SafetyCopyHoldsTheArchiveAsItWasBeforeTheWork)
{
    bool copiaPrima = false;
    const EsitoCompattazione esito = SostituisciConCompattato(
        m_db, mainPath(), dataFolder(), [&](db::Database& db) {
            copiaPrima = QFileInfo(file(kOldDataName)).size() > 0;  // a dump on a server
            elimina(db);
        });
    ASSERT_TRUE(esito.eseguito) << esito.messaggio.toStdString();
    EXPECT_TRUE(copiaPrima);
    // The run takes m_db by reference and has to hand it back open, so the same variable is used
    // to count afterwards.
    ASSERT_TRUE(m_db.isOpen());
    EXPECT_EQ(agenti(m_db), 0);
    // On a server the copy is a dump and cannot be opened as an archive; its size, checked above,
    // is all that is tested there.
    if (!test::archivesOnServer()) {
        db::Database copia = db::Database::open(file(kOldDataName));
        // The copy still has the marker row while the archive counts 0, which proves that the two
        // hold different moments.
        EXPECT_EQ(agenti(copia), 1);
        EXPECT_EQ(db::Database::integrityProblems(mainPath()), QStringList());
    }
}

// Files an interrupted run left: a partial compaction and last run's copy are replaced.
TEST_F(CompattazioneFileTest, FilesOfAnInterruptedRunAreReplaced)
{
    // Neither text is a database, so a leftover that survived the run would show up in the checks
    // below.
    test::writeFile(file("newdata.DB"), "half a compaction");
    test::writeFile(file(kOldDataName), "last run's copy");
    const EsitoCompattazione esito =
        SostituisciConCompattato(m_db, mainPath(), dataFolder(), &CompattazioneFileTest::elimina);
    ASSERT_TRUE(esito.eseguito) << esito.messaggio.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file("newdata.DB")));
    // The filter ignores case and the list must hold exactly one name, so a second copy under
    // another extension or spelling fails the test as well.
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files).filter("OLDDATA", Qt::CaseInsensitive),
              QStringList{QLatin1String(kOldDataName)});
    EXPECT_EQ(db::Database::integrityProblems(file(kOldDataName)), QStringList());
    EXPECT_EQ(agenti(m_db), 0);
}

// The compaction step is replaced by one that writes part of its target and then throws, as a full
// disk would. The run therefore has a partial file to remove as well as an error to report.
TEST_F(CompattazioneFileTest, FailedCompactionLeavesTheArchiveOpenAndInItsPlace)
{
    PassiCompattazione passi;
    passi.compatta = [](const QString&, const QString& target) {
        test::writeFile(target, "partial");
        throw db::Error(db::err::CantOpenFile, "disco pieno");
    };
    const EsitoCompattazione esito = SostituisciConCompattato(
        m_db, mainPath(), dataFolder(), &CompattazioneFileTest::elimina, passi);
    EXPECT_FALSE(esito.eseguito);
    EXPECT_TRUE(esito.messaggio.contains(QStringLiteral("disco pieno")));
    // The message must give the cause and also the path of the archive that stays in use.
    EXPECT_TRUE(esito.messaggio.contains(mainPath()));
    ASSERT_TRUE(m_db.isOpen());
    EXPECT_EQ(agenti(m_db), 0);  // the work was committed before the compaction
    EXPECT_FALSE(QFileInfo::exists(file(kNewDataName)));
    EXPECT_EQ(db::Database::integrityProblems(mainPath()), QStringList());
}

// The compacted file cannot take the archive's name: the archive keeps the worked-on file.
TEST_F(CompattazioneFileTest, FailedSwapLeavesAWholeArchiveOpenAndSaysWhich)
{
    // The compaction is left as it is and succeeds; only the file operations fail. Both rename and
    // copy are replaced, so neither way of putting the compacted file in place can work.
    PassiCompattazione passi;
    passi.ops.rename = [](const QString&, const QString&) { return false; };
    // A copy reports failure by returning its error text, and that text must reach the user's
    // message.
    passi.ops.copy = [](const QString&, const QString&) { return QStringLiteral("sola lettura"); };
    const EsitoCompattazione esito = SostituisciConCompattato(
        m_db, mainPath(), dataFolder(), &CompattazioneFileTest::elimina, passi);
    EXPECT_FALSE(esito.eseguito);
    EXPECT_TRUE(esito.messaggio.contains(QStringLiteral("sola lettura")));
    EXPECT_TRUE(esito.messaggio.contains(mainPath() + QStringLiteral(" non compattato")));
    ASSERT_TRUE(m_db.isOpen());
    EXPECT_EQ(agenti(m_db), 0);
    // No temporary file of the swap may stay behind once it has failed.
    EXPECT_FALSE(QFileInfo::exists(file("OLDDATA.TMP")));
}

TEST_F(CompattazioneTest, AnotherConnectionIsRefusedBeforeAnyChange)
{
    // This second connection stays open until the end of the test, so it is there for the whole of
    // the call below.
    db::Database altra = db::Database::open(mainPath());
    bool lavorato = false;
    const EsitoCompattazione esito = SostituisciConCompattato(
        m_db, mainPath(), dataFolder(), [&](db::Database&) { lavorato = true; });
    // A refusal has its own flag, apart from a run that started and failed. Neither the work nor
    // the safety copy has happened at that point.
    EXPECT_TRUE(esito.rifiutato);
    EXPECT_FALSE(lavorato);
    EXPECT_TRUE(esito.messaggio.startsWith(QStringLiteral("Errore:3045")));
    EXPECT_TRUE(esito.messaggio.endsWith(testoVerificaProgrammi()));
    EXPECT_TRUE(m_db.isOpen());
    EXPECT_FALSE(QFileInfo::exists(file(kOldDataName)));
}

TEST_F(CompattazioneTest, FailedWorkStopsBeforeTheCompaction)
{
    bool compattato = false;
    PassiCompattazione passi;
    // The replacement only notes that it was called, so reaching the compaction would be seen
    // without changing any file.
    passi.compatta = [&](const QString&, const QString&) { compattato = true; };
    // FailOnError turns the bad statement into an exception, and that is what makes the work fail.
    const EsitoCompattazione esito = SostituisciConCompattato(
        m_db, mainPath(), dataFolder(),
        [](db::Database& db) { db.execute("DELETE * FROM NESSUNA", db::ExecuteMode::FailOnError); },
        passi);
    EXPECT_FALSE(esito.eseguito);
    EXPECT_FALSE(compattato);
    EXPECT_TRUE(esito.messaggio.startsWith(QStringLiteral("Errore:")));
    ASSERT_TRUE(m_db.isOpen());
    // The failed statement touched no other table, so the marker row is still counted.
    EXPECT_EQ(agenti(m_db), 1);
}

}  // namespace
}  // namespace ordivo::maintenance
