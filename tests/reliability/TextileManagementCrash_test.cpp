// The textile window's offer conversion and its "Crea", killed at random moments in a child
// process: the converted order, or the invoice with the order's marks, exists whole or not at
// all.
#include "documents/textile/FDettOrdTLogicGestione.h"

#include "documents/conversions/OkFattLogicCrea.h"
#include "documents/linetools/StagedHeader.h"

#include "CrashLoop.h"

#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>

namespace ordivo::documents {
namespace {

using ordivo::test::insertRow;

// Kills two textile operations, the offer conversion and the invoice creation, each on a document
// of 150 rows. Each test first calls prepare, which sets m_template and builds the archive and
// scratch pair there, then killAtRandom, which hands that folder and the step name to the crash
// loop. In the child, ChildRun reads the step, does the one operation and reports a refusal by
// exit code 2. snapshot reads both files, because the order's marks are split between them.
constexpr const char* kFolder = "ORDIVO_TEXTILE_MGMT_CRASH_FOLDER";
constexpr const char* kStep = "ORDIVO_TEXTILE_MGMT_CRASH_STEP";
constexpr const char* kConversione = "converti";
constexpr const char* kCrea = "crea";
constexpr qint32 kDoc = 5;

class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        ordivo::test::runChildOnArchive(kFolder, [](const QString& folder, db::Database& main,
                                                     db::Database& scratch) {
            ordivo::test::ScriptedPrompter prompter;
            const QString ini = QDir(folder).filePath("Dati.INI");
            // A step other than converti leads to the invoice creation below.
            if (qEnvironmentVariable(kStep) == QLatin1String(kConversione)) {
                // 12 is the number that prepare gives the offer, and kDoc its ID_KEY; a result
                // other than Convertita must not pass for a finished run.
                if (textile::ConvertiOffertaInOrdine(main, scratch,
                                                     {kDoc, "12", "40", "03/05/2026", "AG1", ini},
                                                     prompter) != EsitoConversione::Convertita)
                    std::_Exit(2);
                return;
            }
            db::Recordset testata = scratch.openRecordset("SELECT * FROM VENDITE",
                                                          db::RecordsetType::Snapshot);
            StatoCreaFattura s;
            s.fattNum = "7";
            s.fatDate = QDate(2026, 5, 2);
            s.dittaOrdine = "F1";
            s.modPag = "RB";
            OrdineInFattura o = textile::ordineInFattura(testata, s);
            // These fields have to match the row written by prepare("Ordine", "0005"): CODCLI C1,
            // DITTA F1 and ID_KEY 5.
            o.codCli = "C1";
            o.idOrdine = kDoc;
            o.numOrd = "0005";
            o.codDitta = "F1";
            o.datiIni = ini;
            if (CreaFattura(main, scratch, o, prompter, {}).idFattura == 0) std::_Exit(2);
        });
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

QString snapshot(const QString& folder)
{
    // LIB3 is read from the archive's rows, LIB2 and NUMFAT from the staged ones. Joined in one
    // text, an invoice in ordivo.db whose marks never reached stampe.db differs from both the
    // start and the finished state.
    return ordivo::test::rowsSnapshot(
               QDir(folder).filePath("ordivo.db"),
               {"SELECT NUMORD, TIPODEP FROM VENDITE ORDER BY ID_KEY",
                "SELECT RIGA, LIB3, NUMORD FROM DETT_ORD ORDER BY RIGA",
                "SELECT NUMFAT, CODCLI FROM FATTURE ORDER BY NUMFAT",
                "SELECT RIGA, CODPRO, QTA FROM DETT_FAT ORDER BY RIGA"}) +
           ordivo::test::rowsSnapshot(QDir(folder).filePath("stampe.db"),
                                      {"SELECT RIGA, LIB2, NUMFAT FROM DETT_ORD ORDER BY RIGA"});
}

class TextileManagementCrash : public ::testing::Test {
protected:
    // tipo goes into TIPODEP and into LIB3 of each row, numero into NUMORD of both tables, so
    // header and rows agree from the start. This class has no SetUp: without this call m_template
    // stays empty.
    void prepare(const char* tipo, const char* numero)
    {
        m_template = m_dir.file("template");
        QDir().mkpath(m_template);
        ordivo::test::copyWritable(ordivo::test::buildTemplateArchive(),
                                   QDir(m_template).filePath("ordivo.db"));
        ordivo::test::copyWritable(ordivo::test::buildTemplateScratch(),
                                   QDir(m_template).filePath("stampe.db"));
        db::Database main = db::Database::open(QDir(m_template).filePath("ordivo.db"));
        db::Database scratch = db::Database::open(QDir(m_template).filePath("stampe.db"));
        for (const char* t : {"VENDITE", "DETT_ORD", "FATTURE", "DETT_FAT"})
            main.execute(QString("DELETE * FROM %1").arg(t));
        for (const char* t : {"VENDITE", "DETT_ORD"}) scratch.execute(QString("DELETE * FROM %1").arg(t));
        // The template may already hold RB; deleting it first avoids a second one.
        main.execute("DELETE * FROM MODPAGAM WHERE COD='RB'");
        insertRow(main, "MODPAGAM", {{"COD", "RB"}, {"DES", "Ricevuta bancaria"}, {"NSCA", 1},
                                     {"SC1", 30}, {"MODO", 0}});
        insertRow(main, "VENDITE", {{"ID_KEY", kDoc}, {"NUMORD", numero}, {"TIPODEP", tipo},
                                    {"CODCLI", "C1"}, {"DITTA", "F1"}, {"CODAGENZIA", "AG1"},
                                    {"DATA", QDate(2026, 4, 1)}, {"MODPAG", "RB"},
                                    {"FATTCONV", 1}, {"STATO", "A"}});
        // 150 rows, T1 to T150, widen the time in which a kill can land between two writes.
        for (int riga = 1; riga <= 150; ++riga)
            insertRow(main, "DETT_ORD", {{"ID_KEY", kDoc}, {"RIGA", riga},
                                         {"CODPRO", QString("T%1").arg(riga)}, {"QTA", 2},
                                         {"QOMAG", 0}, {"LIB2", 0}, {"LIB3", tipo},
                                         {"NUMORD", numero}, {"DITTA", "F1"}, {"CODCLI", "C1"}});
        // Runs last because it stages the document from main, so header and rows have to be there.
        stageDocument(main, scratch, "VENDITE", "DETT_ORD", kDoc);
    }
    void killAtRandom(const char* step)
    {
        ordivo::test::CrashLoop loop =
            ordivo::test::archiveCrashLoop(m_dir, m_template, kFolder, kStep, step);
        // archiveCrashLoop fills in the rest of the loop; snapshot and the number of runs are set
        // here.
        loop.snapshot = snapshot;
        loop.runs = 15;
        ordivo::test::killAtRandom(loop, snapshot(m_template));
    }

    ordivo::test::TempFolder m_dir;
    QString m_template;
};

TEST_F(TextileManagementCrash, AKilledConversionLeavesTheOfferOrTheWholeOrder)
{
    prepare("Offerta", "12");
    killAtRandom(kConversione);
}

TEST_F(TextileManagementCrash, AKilledCreaLeavesNoInvoiceOrTheWholeInvoiceWithItsMarks)
{
    prepare("Ordine", "0005");
    killAtRandom(kCrea);
}

}  // namespace
}  // namespace ordivo::documents
