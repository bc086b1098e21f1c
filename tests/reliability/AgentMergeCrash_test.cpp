// The integration of a received package's clients in a child process killed at random moments:
// the archive comes back sound, with none of the package's rows or all of them.
#include "exchange/agents/InAgentiLogicIntegrazione.h"

#include "CrashLoop.h"

#include "support/ArchiveFixture.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace ordivo::exchange {
namespace {

// Runs the same test program in two roles. With the folder variable set, the global environment
// merges the package into the archive and ends the process before any test starts; without it, the
// fixture builds a template folder and the crash loop works from that. The snapshot function turns
// the affected tables into one comparable text, and the template's own snapshot stands for the
// state before the merge.
constexpr const char* kChildFolder = "ORDIVO_AGENT_MERGE_CRASH_FOLDER";
constexpr const char* kChildStep = "ORDIVO_AGENT_MERGE_CRASH_STEP";

// The crash loop is given these two file names as literals, so a change here has to be repeated in
// the test.
QString mainFile(const QString& folder) { return QDir(folder).filePath("ordivo.db"); }
QString packageFile(const QString& folder) { return QDir(folder).filePath("Q7321_AB.mdb"); }

class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString folder = qEnvironmentVariable(kChildFolder);
        if (folder.isEmpty()) return;
        db::Database principale = db::Database::open(mainFile(folder));
        db::OpenOptions fuori;
        fuori.outsideFile = true;
        db::Database ricevuto = db::Database::open(packageFile(folder), fuori);
        // Printed once both archives are open and just before the merge begins. The flush matters
        // because a piped stdout is buffered and the process may be killed before it would empty
        // itself.
        std::fputs("pronto\n", stdout);
        std::fflush(stdout);
        OpzioniRicezione opzioni;
        opzioni.gruppi[kClienti] = true;
        // Clients the archive already knows are in scope too, so the merge meets existing rows as
        // well as new ones.
        opzioni.soloNuovi = false;
        const EsitoIntegrazione esito =
            IntegraArchivi(ricevuto, principale, opzioni, passiIntegrazione(), {});
        if (!esito.ok) std::fputs(qPrintable(esito.messaggio), stderr);
        // _Exit ends the process here, without running destructors or going on to the tests; 2
        // marks a merge that reported an error.
        std::_Exit(esito.ok ? 0 : 2);
    }
};
// Registered during static initialisation, hence before the tests run; GoogleTest takes ownership
// of the environment.
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

QString snapshot(const QString& folder)
{
    // The fixed order makes equal contents give equal text. Reading all three tables exposes a
    // merge that stopped between a client and its linked rows.
    return ordivo::test::rowsSnapshot(mainFile(folder),
                                      {"SELECT * FROM CLIENTI ORDER BY CODICE",
                                       "SELECT * FROM CLIDITT ORDER BY CODCLI, CODDIT",
                                       "SELECT * FROM DESTINAZ ORDER BY CODCLI, NUM"});
}

class AgentMergeCrash : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_template = m_dir.file("template");
        QDir().mkpath(m_template);
        const QString archivio = ordivo::test::buildTemplateArchive();
        ordivo::test::copyWritable(archivio, mainFile(m_template));
        ordivo::test::copyWritable(archivio, packageFile(m_template));
        db::Database main = db::Database::open(mainFile(m_template));
        db::Database package = db::Database::open(packageFile(m_template));
        // The two files need a transaction each, and one commit per file avoids committing row by
        // row.
        db::Transaction tx(main);
        db::Transaction txPackage(package);
        for (int i = 0; i < 400; ++i) {
            // The number is padded to four digits, so 7 becomes C0007 and text order matches
            // numeric order.
            const QString codice = QString("C%1").arg(i, 4, 10, QChar('0'));
            // Every other client is known to the archive, under an older name.
            if (i % 2 == 0)
                ordivo::test::insertRow(main, "CLIENTI", {{"CODICE", codice}, {"RAGSOC", "prima"}});
            ordivo::test::insertRow(package, "CLIENTI", {{"CODICE", codice}, {"RAGSOC", "dopo"}});
            ordivo::test::insertRow(package, "CLIDITT", {{"CODCLI", codice}, {"CODDIT", "F1"}});
            ordivo::test::insertRow(package, "DESTINAZ",
                                    {{"CODCLI", codice}, {"NUM", 1}, {"RAG", "sede"}});
        }
        txPackage.commit();
        tx.commit();
    }

    ordivo::test::TempFolder m_dir;
    QString m_template;
};

TEST_F(AgentMergeCrash, KilledIntegrationLeavesTheArchiveBeforeOrAfter)
{
    ordivo::test::CrashLoop loop = ordivo::test::archiveCrashLoop(
        m_dir, m_template, kChildFolder, kChildStep, "clienti", {"ordivo.db", "Q7321_AB.mdb"});
    loop.snapshot = snapshot;
    ordivo::test::killAtRandom(loop, snapshot(m_template));
}

}  // namespace
}  // namespace ordivo::exchange
