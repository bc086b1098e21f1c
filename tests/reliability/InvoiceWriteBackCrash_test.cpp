// An invoice written back at closing and a new invoice's first storage, killed at random
// moments in a child process: the archive must come back whole, holding the invoice as it was
// or as it was meant to become, never a mix.
#include "documents/invoices/FDettFatLogicChiusura.h"
#include "documents/invoices/FDettFatLogicNumerazione.h"

#include "maintenance/ArchiveMove.h"

#include "CrashLoop.h"

#include "support/ArchiveFixture.h"
#include "support/PgServer.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace ordivo::documents {
namespace {

constexpr const char* kChildFolder = "ORDIVO_INVOICE_CRASH_FOLDER";
constexpr const char* kChildStep = "ORDIVO_INVOICE_CRASH_STEP";
constexpr const char* kWriteBack = "riporta";
constexpr const char* kFirstStorage = "salva";
constexpr qint32 kInvoice = 5;

// A folder's archive: its file, or the server database named in its "archivio" file.
constexpr const char* kServerNote = "archivio";

QString mainFile(const QString& folder)
{
    QFile note(QDir(folder).filePath(kServerNote));
    if (note.open(QIODevice::ReadOnly)) return QString::fromUtf8(note.readAll());
    return QDir(folder).filePath("ordivo.db");
}
QString scratchOf(const QString& folder) { return QDir(folder).filePath("stampe.db"); }

void noteServerArchive(const QString& folder, const QString& location)
{
    QFile note(QDir(folder).filePath(kServerNote));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write(location.toUtf8());
}

// In the child (the same binary started with a folder in its environment): run the step on
// that folder's archive and leave without running any test.
class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString folder = qEnvironmentVariable(kChildFolder);
        if (folder.isEmpty()) return;
        db::Database main = db::Database::open(mainFile(folder));
        db::Database scratch = db::Database::open(scratchOf(folder));
        std::fputs("pronto\n", stdout);
        std::fflush(stdout);
        if (qEnvironmentVariable(kChildStep) == QLatin1String(kWriteBack)) {
            ordivo::test::ScriptedPrompter prompter;
            const bool written =
                RiportaInArchivio(main, scratch, kInvoice, prompter) == EsitoChiusura::Chiudi;
            for (const QString& m : prompter.messages())  // why it was refused, for the parent
                std::fprintf(stderr, "%s\n", m.toUtf8().constData());
            std::fflush(stderr);
            std::_Exit(written ? 0 : 2);
        }
        FatturaState nuova;
        SalvaTestata(main, scratch, nuova, QDir(folder).filePath("Dati.INI"));
        std::_Exit(0);
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

// What the closing or the first storage may change, as a text.
using ordivo::test::insertRow;

QString snapshot(const QString& folder)
{
    return ordivo::test::rowsSnapshot(mainFile(folder), {"SELECT * FROM FATTURE ORDER BY ID_KEY",
                         "SELECT * FROM DETT_FAT ORDER BY ID_KEY, RIGA",
                         "SELECT COD, ULTFAT FROM FORNIT ORDER BY COD"});
}

// The archive on a file, or moved onto a database of the test server.
enum class Engine { File, Server };

class InvoiceWriteBackCrash : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        m_template = m_dir.file("template");
        QDir().mkpath(m_template);
        copy(ordivo::test::buildTemplateArchive(), mainFile(m_template));
        copy(ordivo::test::buildTemplateScratch(), scratchOf(m_template));
        if (GetParam() == Engine::Server) moveToServer();
        db::Database main = db::Database::open(mainFile(m_template));
        db::Database scratch = db::Database::open(scratchOf(m_template));
        for (const char* t : {"FATTURE", "DETT_FAT", "FORNIT"})
            main.execute(QString("DELETE * FROM %1").arg(t));
        scratch.execute("DELETE * FROM DETT_FAT");
        insertRow(main, "FORNIT", {{"COD", "F1"}, {"RAGSOC", "Ditta Uno"}, {"ULTFAT", "9"}});
        // The stored invoice with 300 rows; its staged copy edited to 400 other rows.
        insertRow(main, "FATTURE", {{"ID_KEY", kInvoice}, {"NUMFAT", "5"}, {"CODDITTA", "F1"},
                                    {"NOTEM", "vecchio"}});
        {
            db::Transaction tx(main);
            for (int riga = 1; riga <= 300; ++riga)
                insertRow(main, "DETT_FAT", {{"ID_KEY", kInvoice}, {"RIGA", riga}, {"QTA", 1},
                                             {"DESCR", "riga archiviata"}});
            tx.commit();
        }
        db::Transaction tx(scratch);
        for (int riga = 1; riga <= 400; ++riga)
            insertRow(scratch, "DETT_FAT", {{"ID_KEY", kInvoice}, {"RIGA", riga}, {"QTA", 2},
                                            {"DESCR", "riga nuova"}});
        tx.commit();
    }

    static void copy(const QString& from, const QString& to)
    {
        ordivo::test::copyWritable(from, to);
    }

    // Each run then gets a copy of this database, made by the server.
    void moveToServer()
    {
        m_server = std::make_unique<ordivo::test::PgDatabase>();
        db::Database source = db::Database::open(mainFile(m_template), {.exclusive = true});
        db::Database target = db::Database::open(m_server->location());
        maintenance::moveArchive(source, target);
        noteServerArchive(m_template, m_server->location());
    }

    // The staged header of the step: the stored invoice edited, or a new one numbered "10".
    void stageHeader(const QString& step)
    {
        db::Database scratch = db::Database::open(scratchOf(m_template));
        scratch.execute("DELETE * FROM FATTURE");
        if (step == QLatin1String(kWriteBack)) {
            insertRow(scratch, "FATTURE", {{"ID_KEY", kInvoice}, {"NUMFAT", "5"},
                                           {"CODDITTA", "F1"}, {"NOTEM", "nuovo"}});
        } else {
            scratch.execute("DELETE * FROM DETT_FAT");
            insertRow(scratch, "FATTURE",
                      {{"ID_KEY", 0}, {"NUMFAT", "10"}, {"DATA", QDate(2025, 3, 10)},
                       {"CODDITTA", "F1"}, {"TIPOFAT", 0}, {"PIUDITTE", "N"}});
        }
    }

    QString freshCopy(int run)
    {
        const QString folder = m_dir.file(QString("run%1").arg(run));
        QDir().mkpath(folder);
        copy(scratchOf(m_template), scratchOf(folder));
        if (!m_server) {
            copy(mainFile(m_template), mainFile(folder));
            return folder;
        }
        m_copies.push_back(std::make_unique<ordivo::test::PgDatabase>(m_server->name()));
        noteServerArchive(folder, m_copies.back()->location());
        return folder;
    }

    // Runs the step once to the end, then kills it at random moments: each time the archive
    // passes the integrity check and equals the state before or after.
    void killAtRandom(const QString& step)
    {
        stageHeader(step);
        ordivo::test::CrashLoop loop;
        loop.freshCopy = [this](int run) { return freshCopy(run); };
        loop.start = ordivo::test::childStarter(kChildFolder, kChildStep, step);
        loop.snapshot = snapshot;
        loop.mainFile = m_server ? QString() : QStringLiteral("ordivo.db");
        ordivo::test::killAtRandom(loop, snapshot(m_template));
    }

    ordivo::test::TempFolder m_dir;
    QString m_template;
    std::unique_ptr<ordivo::test::PgDatabase> m_server;
    std::vector<std::unique_ptr<ordivo::test::PgDatabase>> m_copies;
};

TEST_P(InvoiceWriteBackCrash, KilledWriteBackLeavesTheOldOrTheNewInvoice)
{
    killAtRandom(kWriteBack);
}

TEST_P(InvoiceWriteBackCrash, KilledFirstStorageLeavesNoHeaderOrHeaderAndCounter)
{
    killAtRandom(kFirstStorage);
}

INSTANTIATE_TEST_SUITE_P(Archives, InvoiceWriteBackCrash,
                         ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& i) {
                             return std::string(i.param == Engine::File ? "file" : "server");
                         });

}  // namespace
}  // namespace ordivo::documents
