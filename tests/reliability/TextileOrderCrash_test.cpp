// A textile order's first save and its write-back, killed at random moments in a child
// process: the archive holds the document as it was or as it became, whole, and the agency's
// counter never runs ahead of a header that was not stored.
#include "documents/textile/FDettOrdTLogic.h"

#include "documents/linetools/HeaderSave.h"

#include "CrashLoop.h"

#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/settings/ProfileFile.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>

namespace ordivo::documents {
namespace {

using ordivo::test::insertRow;

// Puts one stored order in a template's main archive and a new or edited one in its scratch
// database, then hands the template to the crash loop. This same program also serves as the child:
// the environment's SetUp reads the step variable and performs the save. The text built by
// snapshot is what states of the archive are compared by. The order must be staged before the loop
// is built and run.
constexpr const char* kFolder = "ORDIVO_TEXTILE_CRASH_FOLDER";
constexpr const char* kStep = "ORDIVO_TEXTILE_CRASH_STEP";
constexpr const char* kFirstSave = "salva";
constexpr const char* kWriteBack = "riporta";
constexpr qint32 kStored = 5;

class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        ordivo::test::runChildOnArchive(kFolder, [](const QString& folder, db::Database& main,
                                                     db::Database& scratch) {
            // Any value but the first save's, an unset one included, leads to the write-back.
            if (qEnvironmentVariable(kStep) == QLatin1String(kFirstSave)) {
                // The 0 is the ID_KEY that stageNew gives the unsaved header, and Dati.INI is the
                // file where snapshot looks for the counter.
                textile::SalvaTestata(main, scratch, 0, QDir(folder).filePath("Dati.INI"));
                return;
            }
            ordivo::test::ScriptedPrompter prompter;
            // A write-back that does not end in Chiudi leaves with status 2, so it can be told
            // from a finished one.
            if (ConsolidaDocumento(main, scratch, kStored, prompter) != EsitoChiusura::Chiudi)
                std::_Exit(2);
        });
    }
};
// The initialiser registers the environment, and GoogleTest then owns the object, so it must not
// be deleted here.
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

QString snapshot(const QString& folder)
{
    // The ORDER BY clauses make equal contents give equal text, whatever order the rows were
    // written in.
    QString rows = ordivo::test::rowsSnapshot(
        QDir(folder).filePath("ordivo.db"),
        {"SELECT NUMORD, TIPODEP, CODAGENZIA, NOTE FROM VENDITE ORDER BY NUMORD",
         "SELECT ID_KEY, RIGA, CODPRO, QTA FROM DETT_ORD ORDER BY ID_KEY, RIGA"});
    // A missing counter reads as empty and passes. A counter of 0006 with no NUMORD=0006 among the
    // rows adds "orphan", which makes the text differ from that of a consistent archive.
    const QString counter = settings::ProfileFile(QDir(folder).filePath("Dati.INI"))
                                .readString("UltProgOrdAgAG1", "Num", QString(), 20);
    // The counter may lag a stored header (the next proposal is then checked), never lead it.
    return rows + (counter.isEmpty() || rows.contains("NUMORD=" + counter) ? "" : "orphan");
}

class TextileOrderCrash : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_template = m_dir.file("template");
        QDir().mkpath(m_template);
        ordivo::test::copyWritable(ordivo::test::buildTemplateArchive(),
                                   QDir(m_template).filePath("ordivo.db"));
        ordivo::test::copyWritable(ordivo::test::buildTemplateScratch(),
                                   QDir(m_template).filePath("stampe.db"));
        db::Database main = db::Database::open(QDir(m_template).filePath("ordivo.db"));
        db::Database scratch = db::Database::open(QDir(m_template).filePath("stampe.db"));
        for (const char* t : {"VENDITE", "DETT_ORD"}) {
            main.execute(QString("DELETE * FROM %1").arg(t));
            scratch.execute(QString("DELETE * FROM %1").arg(t));
        }
        insertRow(main, "VENDITE", {{"ID_KEY", kStored}, {"NUMORD", "0005"},
                                    {"TIPODEP", "Ordine"}, {"CODAGENZIA", "AG1"},
                                    {"NOTE", "vecchia"}, {"DATA", QDate(2026, 4, 1)}});
        // Here 200 rows coded P1 to P200 with quantity 1 stand against the 300 coded N1 to N300
        // with quantity 2 in stageEdited, so a mixture shows in the codes, the quantities or the
        // row count.
        for (int riga = 1; riga <= 200; ++riga)
            insertRow(main, "DETT_ORD", {{"ID_KEY", kStored}, {"RIGA", riga},
                                         {"CODPRO", QString("P%1").arg(riga)}, {"QTA", 1}});
    }
    void stageNew()
    {
        db::Database scratch = db::Database::open(QDir(m_template).filePath("stampe.db"));
        insertRow(scratch, "VENDITE", {{"ID_KEY", 0}, {"NUMORD", "0006"},
                                       {"TIPODEP", "Ord. Campionario"}, {"CODAGENZIA", "AG1"},
                                       {"DATA", QDate(2026, 4, 2)}});
    }
    void stageEdited()
    {
        db::Database scratch = db::Database::open(QDir(m_template).filePath("stampe.db"));
        // The key and number are those of the stored order, so this is a write-back onto it; in
        // the header only the note tells old from new.
        insertRow(scratch, "VENDITE", {{"ID_KEY", kStored}, {"NUMORD", "0005"},
                                       {"TIPODEP", "Ordine"}, {"CODAGENZIA", "AG1"},
                                       {"NOTE", "nuova"}, {"DATA", QDate(2026, 4, 1)}});
        for (int riga = 1; riga <= 300; ++riga)
            insertRow(scratch, "DETT_ORD", {{"ID_KEY", kStored}, {"RIGA", riga},
                                            {"CODPRO", QString("N%1").arg(riga)}, {"QTA", 2}});
    }
    void killAtRandom(const char* step)
    {
        ordivo::test::CrashLoop loop =
            ordivo::test::archiveCrashLoop(m_dir, m_template, kFolder, kStep, step);
        // The template is described by the same function as the runs. Staging wrote to the scratch
        // database alone, so the template's text is still the state before the save.
        loop.snapshot = snapshot;
        loop.runs = 20;
        ordivo::test::killAtRandom(loop, snapshot(m_template));
    }

    ordivo::test::TempFolder m_dir;
    QString m_template;
};

TEST_F(TextileOrderCrash, AKilledFirstSaveLeavesNoHeaderOrAWholeOneAndNoCounterAhead)
{
    stageNew();
    killAtRandom(kFirstSave);
}

TEST_F(TextileOrderCrash, AKilledWriteBackLeavesTheOldOrTheNewDocumentWhole)
{
    stageEdited();
    killAtRandom(kWriteBack);
}

}  // namespace
}  // namespace ordivo::documents
