// An invoice written back at closing, written back with its due dates regenerated, and a new
// invoice's first storage, killed at random moments in a child process: the archive must come
// back whole, holding the invoice as it was or as it was meant to become, never a mix.
#include "documents/engine/GeneraScadenzeFattura.h"
#include "documents/invoices/FDettFatLogicChiusura.h"
#include "documents/invoices/FDettFatLogicScadenze.h"
#include "documents/linetools/InvoiceNumbering.h"


#include "CrashLoop.h"
#include "ServerArchives.h"

#include "support/ArchiveFixture.h"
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
constexpr const char* kRegenerate = "rigenera";
// The same, the child ending while "Si desidera ricalcolarle ?" is on screen.
constexpr const char* kRegenerateAsking = "rigenera_domanda";
constexpr int kEndedAsking = 3;
// "Chiudi" on an invoice without due dates, the offer to generate them accepted.
constexpr const char* kCloseGenerating = "chiudi_scadenze";
constexpr qint32 kInvoice = 5;

QString scratchOf(const QString& folder) { return QDir(folder).filePath("stampe.db"); }

using ordivo::test::folderArchive;

// A user who leaves the program, or a workstation that dies, while the question is shown.
class EndsAtQuestion : public ordivo::test::ScriptedPrompter {
public:
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        if (prompt.contains("ricalcolarle")) std::_Exit(kEndedAsking);
        return ScriptedPrompter::msgBox(prompt, style, title);
    }
};

int regenerate(db::Database& main, db::Database& scratch, bool endAtQuestion)
{
    EndsAtQuestion ending;
    ordivo::test::ScriptedPrompter agreeing;
    agreeing.expectMsgBox(ui::vbYes, "ricalcolarle");
    ui::Prompter& prompter = endAtQuestion ? static_cast<ui::Prompter&>(ending) : agreeing;
    const EsitoChiusura esito = RigeneraScadenze(main, scratch, kInvoice, prompter);
    return esito == EsitoChiusura::Chiudi && agreeing.pending() == 0 ? 0 : 2;
}

// In the child (the same binary started with a folder in its environment): run the step on
// that folder's archive and leave without running any test.
class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString folder = qEnvironmentVariable(kChildFolder);
        if (folder.isEmpty()) return;
        db::Database main = db::Database::open(folderArchive(folder));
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
        const QString step = qEnvironmentVariable(kChildStep);
        if (step == QLatin1String(kCloseGenerating)) {
            ordivo::test::ScriptedPrompter agreeing;
            agreeing.expectMsgBox(ui::vbYes, "Generare le scadenze associate alla fattura ?");
            ChiusuraFattura c;
            c.IdFattura = kInvoice;
            const bool closed = ChiudiFattura(main, scratch, c, agreeing) == EsitoChiusura::Chiudi;
            std::_Exit(closed && agreeing.pending() == 0 ? 0 : 2);
        }
        if (step.startsWith(QLatin1String(kRegenerate)))
            std::_Exit(regenerate(main, scratch, step == QLatin1String(kRegenerateAsking)));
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
    return ordivo::test::rowsSnapshot(
        folderArchive(folder),
        {"SELECT * FROM FATTURE ORDER BY ID_KEY", "SELECT * FROM DETT_FAT ORDER BY ID_KEY, RIGA",
         "SELECT COD, ULTFAT FROM FORNIT ORDER BY COD",
         "SELECT ID_FAT, SCADENZA, IMPORTO_VAL FROM PAGAM ORDER BY SCADENZA"});
}

using ordivo::test::Engine;

class InvoiceWriteBackCrash : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        m_template = m_dir.file("template");
        QDir().mkpath(m_template);
        copy(ordivo::test::buildTemplateArchive(), folderArchive(m_template));
        copy(ordivo::test::buildTemplateScratch(), scratchOf(m_template));
        if (GetParam() == Engine::Server) m_archives.take(m_template);
        db::Database main = db::Database::open(folderArchive(m_template));
        db::Database scratch = db::Database::open(scratchOf(m_template));
        for (const char* t : {"FATTURE", "DETT_FAT", "FORNIT", "PAGAM", "CLIENTI", "MODPAGAM"})
            main.execute(QString("DELETE * FROM %1").arg(t));
        scratch.execute("DELETE * FROM DETT_FAT");
        insertRow(main, "FORNIT", {{"COD", "F1"}, {"RAGSOC", "Ditta Uno"}, {"ULTFAT", "9"}});
        insertRow(main, "CLIENTI", {{"CODICE", "C1"}, {"LOC", "Lodi"}});
        insertRow(main, "MODPAGAM", {{"COD", "R2"}, {"DES", "Rimessa 30/60"}, {"NSCA", 2},
                                     {"SC1", 30}, {"SC2", 60}, {"MODO", true}});
        // The stored invoice with 300 rows and its two due dates; its staged copy edited to
        // 400 other rows.
        insertRow(main, "FATTURE", invoiceHeader("vecchio", 1000));
        {
            db::Transaction tx(main);
            for (int riga = 1; riga <= 300; ++riga)
                insertRow(main, "DETT_FAT", {{"ID_KEY", kInvoice}, {"RIGA", riga}, {"QTA", 1},
                                             {"DESCR", "riga archiviata"}});
            tx.commit();
        }
        ordivo::test::ScriptedPrompter quiet;
        ASSERT_EQ(GeneraScadenzeFattura(main, kInvoice, quiet), QString());
        db::Transaction tx(scratch);
        for (int riga = 1; riga <= 400; ++riga)
            insertRow(scratch, "DETT_FAT", {{"ID_KEY", kInvoice}, {"RIGA", riga}, {"QTA", 2},
                                            {"DESCR", "riga nuova"}});
        tx.commit();
    }

    static QVariantMap invoiceHeader(const char* note, double total)
    {
        return {{"ID_KEY", kInvoice}, {"NUMFAT", "5"}, {"CODDITTA", "F1"}, {"NOTEM", note},
                {"DATA", QDate(2025, 1, 31)}, {"CODCLI", "C1"}, {"CODMODPAG", "R2"},
                {"PIUDITTE", "N"}, {"TIPOFAT", 0}, {"FATTCONV", 1.0}, {"IMP1_VAL", total},
                {"IVA1_VAL", 0.0}, {"IMP2_VAL", total}, {"PROVLIRE_VAL", 0.0},
                {"TOTPROVSUBL_VAL", 0.0}};
    }

    static void copy(const QString& from, const QString& to)
    {
        ordivo::test::copyWritable(from, to);
    }

    // The staged header of the step: the stored invoice edited, or a new one numbered "10".
    void stageHeader(const QString& step)
    {
        db::Database scratch = db::Database::open(scratchOf(m_template));
        scratch.execute("DELETE * FROM FATTURE");
        if (step == QLatin1String(kWriteBack)) {
            insertRow(scratch, "FATTURE", invoiceHeader("nuovo", 1000));
        } else if (step.startsWith(QLatin1String(kRegenerate))) {
            insertRow(scratch, "FATTURE", invoiceHeader("nuovo", 2000));
        } else if (step == QLatin1String(kCloseGenerating)) {
            insertRow(scratch, "FATTURE", invoiceHeader("nuovo", 2000));
            db::Database::open(folderArchive(m_template))
                .execute("DELETE * FROM PAGAM WHERE ID_FAT = ?", db::ExecuteMode::FailOnError,
                         {kInvoice});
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
        m_archives.copyInto(m_template, folder);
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
        loop.mainFile = m_archives.mainFile();
        ordivo::test::killAtRandom(loop, snapshot(m_template));
    }

    ordivo::test::TempFolder m_dir;
    QString m_template;
    ordivo::test::ServerArchives m_archives;
};

TEST_P(InvoiceWriteBackCrash, KilledWriteBackLeavesTheOldOrTheNewInvoice)
{
    killAtRandom(kWriteBack);
}

TEST_P(InvoiceWriteBackCrash, KilledFirstStorageLeavesNoHeaderOrHeaderAndCounter)
{
    killAtRandom(kFirstStorage);
}

// Regenerated, the invoice and its due dates are written together: killed at any moment, the
// due dates add up to the invoice's total as it stands.
TEST_P(InvoiceWriteBackCrash, KilledRegenerationLeavesTheInvoiceWithItsOwnDueDates)
{
    killAtRandom(kRegenerate);
    db::Database whole = db::Database::open(folderArchive(m_dir.file("run0")));
    EXPECT_EQ(whole.openRecordset("SELECT SUM(IMPORTO_VAL) FROM PAGAM WHERE ID_FAT = ?",
                                  db::RecordsetType::Snapshot, {kInvoice})
                  .value(0)
                  .toDouble(),
              2000.0);
}

// Closed with the offer of due dates accepted, the invoice is written back with them: killed
// at any moment, it never stands at its new total without due dates.
TEST_P(InvoiceWriteBackCrash, KilledClosingWithDueDatesLeavesBothOrNeither)
{
    killAtRandom(kCloseGenerating);
    db::Database whole = db::Database::open(folderArchive(m_dir.file("run0")));
    EXPECT_EQ(whole.openRecordset("SELECT SUM(IMPORTO_VAL) FROM PAGAM WHERE ID_FAT = ?",
                                  db::RecordsetType::Snapshot, {kInvoice})
                  .value(0)
                  .toDouble(),
              2000.0);
}

// The question comes before anything is written: ending while it is shown leaves the archive
// as it was.
TEST_P(InvoiceWriteBackCrash, EndingAtTheRegenerationQuestionWritesNothing)
{
    stageHeader(kRegenerateAsking);
    const QString before = snapshot(m_template);
    const QString folder = freshCopy(1);
    QProcess child;
    ordivo::test::childStarter(kChildFolder, kChildStep, kRegenerateAsking)(child, folder);
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), kEndedAsking) << child.readAllStandardError().toStdString();
    EXPECT_EQ(snapshot(folder), before);
}

INSTANTIATE_TEST_SUITE_P(Archives, InvoiceWriteBackCrash, ordivo::test::bothEngines(),
                         ordivo::test::engineName);

}  // namespace
}  // namespace ordivo::documents
