// A copy, an offer turned into orders and both currency runs, killed at random moments in a
// child process: the archive comes back whole, with everything the command writes or nothing.
#include "documents/conversions/FCopiaDocLogic.h"
#include "documents/conversions/FModValRifLogic.h"
#include "documents/conversions/FModValuteLogic.h"
#include "documents/conversions/FOff2OrdLogic.h"

#include "CrashLoop.h"

#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>


namespace ordivo::documents {
namespace {

// Checks that four document commands are all or nothing, by killing a child process at a random
// moment of one command and comparing the archive's rows with those before and after a whole run.
// SetUp builds a template folder with the documents and the staged scratch rows, and every run
// works on its own copy of both databases. The step's name travels from the test parameter through
// kChildStep to runStep in the child, which picks the command. Only ordivo.db is compared, so what
// a command leaves in stampe.db does not affect the verdict.
constexpr const char* kChildFolder = "ORDIVO_CONVERSIONS_CRASH_FOLDER";
constexpr const char* kChildStep = "ORDIVO_CONVERSIONS_CRASH_STEP";
constexpr const char* kCopia = "copia";
constexpr const char* kOfferta = "offerta";
constexpr const char* kValute = "valute";
constexpr const char* kValRif = "valrif";
// First of twenty consecutive keys, 5 to 24; the copy and the offer steps both start from this
// document.
constexpr qint32 kOfferta1 = 5;
constexpr int kDocumenti = 20;
constexpr int kRighe = 40;

QString mainFile(const QString& folder) { return QDir(folder).filePath("ordivo.db"); }
QString scratchOf(const QString& folder) { return QDir(folder).filePath("stampe.db"); }
QString datiIni(const QString& folder) { return QDir(folder).filePath("Dati.INI"); }

// Nothing is returned, and the child exits with 0 once the step ends normally. A command that gave
// up without writing is still caught, because the undisturbed first run must change the snapshot.
void runStep(const QString& folder, db::Database& main, db::Database& scratch, const QString& step)
{
    ordivo::test::ScriptedPrompter p;
    if (step == QLatin1String(kCopia)) {
        // Only this step scripts a reply; the offer and valute steps get a prompter with none, and
        // AvviaConversione takes no prompter.
        p.expectMsgBox(ui::vbOK, "generato");
        EseguiCopia(main, {kOfferta1, "O", "C-1", "10/03/2026", "C2", "F1", false, {}},
                    datiIni(folder), p);
    } else if (step == QLatin1String(kOfferta)) {
        RichiestaOff2Ord r{kOfferta1, true, {}, "V-1", "10/03/2026", 1};
        GeneraOrdini(main, scratch, r, datiIni(folder), p);
    } else if (step == QLatin1String(kValute)) {
        ApplicaModificheValuta(main, scratch, "O", false, {}, p);
    } else {
        // Reached by kValRif, but also by any name not matched above, so a new step needs its own
        // branch. SetUp adds LIT with RIF false, while Euro has it true.
        AvviaConversione(main, "LIT");
    }
}

class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Returns at once in the parent, where the folder variable is unset. In a child it never
        // returns: the process ends there with the step's exit code.
        ordivo::test::runChildOnArchive(
            kChildFolder, [](const QString& folder, db::Database& main, db::Database& scratch) {
                runStep(folder, main, scratch, qEnvironmentVariable(kChildStep));
            });
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

using ordivo::test::insertRow;

QString snapshot(const QString& folder)
{
    return ordivo::test::rowsSnapshot(mainFile(folder),
                                      {"SELECT * FROM VENDITE ORDER BY ID_KEY",
                                       "SELECT * FROM DETT_ORD ORDER BY ID_KEY, RIGA",
                                       "SELECT COD, ULTNUM FROM FORNIT ORDER BY COD",
                                       "SELECT * FROM VALUTE ORDER BY VALUTA",
                                       "SELECT * FROM PAGAM ORDER BY IDPAG"});
}

class ConversionsCrash : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_template = m_dir.file("template");
        QDir().mkpath(m_template);
        ordivo::test::copyWritable(ordivo::test::buildTemplateArchive(), mainFile(m_template));
        ordivo::test::copyWritable(ordivo::test::buildTemplateScratch(), scratchOf(m_template));
        db::Database main = db::Database::open(mainFile(m_template));
        db::Database scratch = db::Database::open(scratchOf(m_template));
        // Clears whatever the template archive holds, so the fixed keys below cannot clash with
        // existing rows.
        for (const char* t : {"VENDITE", "DETT_ORD", "FORNIT", "VALUTE", "PAGAM", "LISTINI"})
            main.execute(QString("DELETE * FROM %1").arg(t));
        insertRow(main, "FORNIT", {{"COD", "F1"}, {"RAGSOC", "Ditta"}, {"ULTNUM", "0001"}});
        insertRow(main, "VALUTE", {{"VALUTA", "Euro"}, {"CONV", 1}, {"TIPO", "F"}, {"RIF", true}});
        insertRow(main, "VALUTE", {{"VALUTA", "LIT"}, {"CONV", 1936.27}, {"TIPO", "F"},
                                   {"RIF", false}});
        insertRow(main, "VALUTE", {{"VALUTA", "USD"}, {"CONV", 0.8}, {"TIPO", "V"}, {"RIF", false}});
        insertRow(main, "PAGAM", {{"IDPAG", 1}, {"ID_FAT", 1}, {"IMPORTO", 100}, {"FATTCONV", 1}});
        // Groups 820 inserts, 20 documents with 40 lines each, into one commit.
        db::Transaction tx(main);
        for (int d = 0; d < kDocumenti; ++d) {
            const qint32 id = kOfferta1 + d;
            insertRow(main, "VENDITE", {{"ID_KEY", id}, {"NUMORD", QString("O%1").arg(id)},
                                        {"CODCLI", "C1"}, {"DITTA", "F1"}, {"VALUTA", "Euro"},
                                        {"FATTCONV", 1}, {"TIPODEP", "Ordine"},
                                        {"DATA", QDate(2026, 3, 2)}});
            for (int riga = 1; riga <= kRighe; ++riga)
                insertRow(main, "DETT_ORD",
                          {{"ID_KEY", id}, {"RIGA", riga}, {"CODCLI", "C1"},
                           {"NUMORD", QString("O%1").arg(id)}, {"DITTA", "F1"},
                           {"CODPRO", QString("P%1").arg(riga)}, {"QTA", 10}, {"LIB2", 0},
                           {"CONFEZIONE", 1}, {"PREZZO_VAL", 2.5}, {"LIB1", 22}});
        }
        tx.commit();
        // The staging the windows do before their command.
        CaricaOff2Ord(main, scratch, kOfferta1, datiIni(m_template));
        // Executed on the archive's connection but writing to the scratch database: the IN clause
        // names the target, and jetText makes its name a literal.
        main.execute("INSERT INTO VENDITE IN " + db::jetText(scratch.name())
                         + " SELECT * FROM VENDITE",
                     db::ExecuteMode::FailOnError);
        // Makes every staged document differ from the archive: Euro at 1 there, USD at 0.8 here.
        // With equal values the valute step could leave the snapshot unchanged, which fails the
        // first run.
        scratch.execute("UPDATE VENDITE SET VALUTA='USD', FATTCONV=0.8");
    }

    void killAtRandom(const QString& step)
    {
        ordivo::test::CrashLoop loop =
            ordivo::test::archiveCrashLoop(m_dir, m_template, kChildFolder, kChildStep, step);
        loop.snapshot = snapshot;
        // Below the loop's defaults of 30 runs and 60 seconds; four steps make at most 80 killed
        // runs. The budget is checked before a run starts, so the last one may overshoot it.
        loop.runs = 20;
        loop.budgetMs = 40000;
        ordivo::test::killAtRandom(loop, snapshot(m_template));
    }

    ordivo::test::TempFolder m_dir;
    QString m_template;
};

// The inherited SetUp runs anew for each parameter, so no step works on a template another has
// used.
class ConversionsCrashStep : public ConversionsCrash,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(ConversionsCrashStep, KilledCommandLeavesAllOrNothing)
{
    killAtRandom(GetParam());
}

// The parameter is also the test's name suffix, so a new step name must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Conversions, ConversionsCrashStep,
                         ::testing::Values(kCopia, kOfferta, kValute, kValRif),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace ordivo::documents
