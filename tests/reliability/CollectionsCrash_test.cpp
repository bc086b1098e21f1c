// A settlement over many due dates, the cancelling of a collection and the closing of one due
// date from its collections, each in a child process killed at random moments: the archive comes
// back whole, as before or as after, and every due date's paid amount is what its links add up
// to (the due date being closed may also be still untouched).
#include "accounts/collections/FRisolPagLogic.h"
#include "accounts/collections/FSaldaInsolutoLogic.h"
#include "accounts/collections/FSaldaPartiteLogic.h"

#include "CrashLoop.h"

#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ordivo::accounts {
namespace {

// Seeds an archive with three groups of due dates, one for each operation under test, and lets a
// child process run the operation named by the step variable. The child is this same program,
// diverted by the global environment before any test starts. The parent compares table snapshots
// through the crash loop, and on the way checks each state with unbacked, which sets paid amounts
// against links. The ids are shared between the seeding and the child, so the constants below tie
// the two together.
constexpr const char* kChildFolder = "ORDIVO_COLLECTIONS_CRASH_FOLDER";
constexpr const char* kChildStep = "ORDIVO_COLLECTIONS_CRASH_STEP";
constexpr const char* kSalda = "salda";
constexpr const char* kEliminaTutto = "elimina";
constexpr const char* kChiudi = "chiudi";
// Due dates 1 to 200 are open, 201 to 400 are settled by collection 1, and 401 is the one to be
// closed.
constexpr int kScadenze = 200;
constexpr int kIncasso = 1;  // settles due dates kScadenze + 1 .. 2 * kScadenze
// One due date with kScadenze collections of its own, typed in but not closed yet.
constexpr int kInsoluto = 2 * kScadenze + 1;

QString mainFile(const QString& folder) { return QDir(folder).filePath("ordivo.db"); }

class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString folder = qEnvironmentVariable(kChildFolder);
        if (folder.isEmpty()) return;
        db::Database main = db::Database::open(mainFile(folder));
        std::fputs("pronto\n", stdout);
        std::fflush(stdout);
        // The cancellation takes no prompter, so it is dealt with before one is created.
        if (qEnvironmentVariable(kChildStep) == QLatin1String(kEliminaTutto)) {
            EliminaRisoluzione(main, kIncasso);
            std::_Exit(0);
        }
        ordivo::test::ScriptedPrompter prompter;
        if (qEnvironmentVariable(kChildStep) == QLatin1String(kChiudi)) {
            // The closing works on the collections already linked to due date 401, read here
            // through an open recordset; its prompter has no answer scripted.
            db::Recordset pagamenti = ApriPagamentiInsoluto(main, kInsoluto);
            const bool ok = ChiudiInsoluto(main, LeggiScadenzaInsoluta(main, kInsoluto),
                                           pagamenti, prompter);
            std::_Exit(ok ? 0 : 2);
        }
        // The answer must be queued before Salda runs, since nobody is there to reply in the
        // child.
        prompter.expectMsgBox(ui::vbYes);
        QList<int> id;
        for (int i = 1; i <= kScadenze; ++i) id << i;
        DatiSaldo dati;
        // The 200 open due dates add up to 2000, so 1500 does not cover them all.
        dati.importo = QStringLiteral("1500");
        dati.data = QStringLiteral("15/03/2030");
        dati.tipo = TipoRisoluzione{QStringLiteral("ASS"), QStringLiteral("Assegno")};
        // Any other step ends up here; the exit code is 0 only when Salda reports the settlement
        // as done.
        std::_Exit(Salda(main, id, QStringLiteral("EUR"), 1, dati, prompter).fatto ? 0 : 2);
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

QString snapshot(const QString& folder)
{
    // Whole rows are read, so a change to any column of a due date, link or collection shows up,
    // and the sort keeps equal states textually equal.
    return ordivo::test::rowsSnapshot(mainFile(folder),
                                      {"SELECT * FROM PAGAM ORDER BY IDPAG",
                                       "SELECT * FROM PAGAM_RISOLTI ORDER BY IDPAG, IDRIS",
                                       "SELECT * FROM RISOLTI ORDER BY IDRIS"});
}

// Every due date's PAGATO_VAL against the sum of its links.
QStringList unbacked(const QString& folder)
{
    db::Database db = db::Database::open(mainFile(folder));
    // The links are summed inside the query, per due date. One without links gets Null, which has
    // to read as 0 to agree with a PAGATO_VAL of 0.
    db::Recordset rs = db.openRecordset(
        "SELECT PAGAM.IDPAG, PAGAM.PAGATO_VAL, (SELECT Sum(IMPORTO_VAL) FROM PAGAM_RISOLTI WHERE "
        "PAGAM_RISOLTI.IDPAG = PAGAM.IDPAG) AS LINK FROM PAGAM",
        db::RecordsetType::Snapshot);
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) {
        // Due date 401 starts with 200 links of 10 and nothing marked as paid, so 0 against 2000
        // is its valid starting state. Any other amount must match the links like the rest.
        if (rs.value(0).toInt() == kInsoluto && rs.value(1).toDouble() == 0) continue;  // untouched
        // The amounts are doubles, so they are compared within a tiny tolerance instead of
        // exactly.
        if (std::abs(rs.value(1).toDouble() - rs.value(2).toDouble()) > 1e-9)
            out << rs.value(0).toString();
    }
    return out;
}

class CollectionsCrash : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_template = m_dir.file("template");
        QDir().mkpath(m_template);
        ordivo::test::copyWritable(ordivo::test::buildTemplateArchive(), mainFile(m_template));
        db::Database main = db::Database::open(mainFile(m_template));
        // The template archive's own rows are cleared so that the fixed ids are free and the check
        // covers only the rows seeded here.
        for (const char* t : {"PAGAM", "PAGAM_RISOLTI", "RISOLTI"})
            main.execute(QString("DELETE * FROM %1").arg(t));
        db::Transaction tx(main);
        // The amount equals the links it will receive: 200 of 10 each, 2000 in all.
        ordivo::test::insertRow(main, "RISOLTI",
                                {{"IDRIS", kIncasso}, {"IMPORTO_VAL", 10.0 * kScadenze},
                                 {"FATTCONV", 1.0}, {"DATAASS", QDate(2030, 1, 10)}});
        for (int i = 1; i <= 2 * kScadenze; ++i) {
            // Due date 1 is open, with 0 paid and 10 outstanding; due date 201 is settled, with 10
            // paid, 0 outstanding and a link to collection 1. Either way paid and outstanding add
            // up to 10.
            const bool pagata = i > kScadenze;
            const double pagato = pagata ? 10.0 : 0.0;
            ordivo::test::insertRow(
                main, "PAGAM",
                {{"IDPAG", i}, {"CODCLI", "C1"}, {"DITTA", "F1"}, {"IMPORTO", 10.0},
                 {"IMPORTO_VAL", 10.0}, {"PAGATO", pagato}, {"PAGATO_VAL", pagato},
                 {"PARTESALDATA_VAL", pagato}, {"PARTEAPERTA_VAL", 10.0 - pagato},
                 {"TOTPROV_VAL", 1.0}, {"FATTCONV", 1.0}, {"VALUTA", "EUR"},
                 {"SALDATA", pagata ? "S" : "N"}});
            if (pagata)
                ordivo::test::insertRow(main, "PAGAM_RISOLTI",
                                        {{"IDPAG", i}, {"IDRIS", kIncasso}, {"IMPORTO_VAL", 10.0}});
        }
        // Its amount, 2000, is what its 200 collections cover in full, but PAGATO_VAL stays 0
        // until the closing brings it into line.
        ordivo::test::insertRow(
            main, "PAGAM",
            {{"IDPAG", kInsoluto}, {"CODCLI", "C1"}, {"DITTA", "F1"}, {"IMPORTO", 10.0 * kScadenze},
             {"IMPORTO_VAL", 10.0 * kScadenze}, {"PAGATO_VAL", 0.0}, {"TOTPROV_VAL", 5.0},
             {"FATTCONV", 1.0}, {"VALUTA", "EUR"}, {"SALDATA", "N"}});
        for (int i = 1; i <= kScadenze; ++i) {
            // Cash already marked as the check marks it, so the check itself changes nothing.
            ordivo::test::insertRow(main, "RISOLTI",
                                    {{"IDRIS", kIncasso + i}, {"IMPORTO_VAL", 10.0},
                                     {"FATTCONV", 1.0}, {"CODICE", "ASS"}, {"CONTANTI", "S"},
                                     {"DATAASS", QDate(2030, 1, 1).addDays(i)}});
            // These collections take ids 2 to 201, clear of collection 1, so cancelling that one
            // concerns a separate set of links.
            ordivo::test::insertRow(main, "PAGAM_RISOLTI",
                                    {{"IDPAG", kInsoluto}, {"IDRIS", kIncasso + i},
                                     {"IMPORTO_VAL", 10.0}});
        }
        // The whole template is committed at once, before any copy of it is used.
        tx.commit();
    }

    void killAtRandom(const char* step)
    {
        ordivo::test::CrashLoop loop = ordivo::test::archiveCrashLoop(
            m_dir, m_template, kChildFolder, kChildStep, step, {"ordivo.db"});
        // The domain's invariant is checked on every state the loop compares.
        loop.snapshot = [](const QString& folder) {
            // EXPECT does not stop the lambda, so a mismatch is reported with its folder and the
            // snapshot is still returned for comparison.
            EXPECT_EQ(unbacked(folder), QStringList()) << qPrintable(folder);
            return snapshot(folder);
        };
        // The reference state comes from the plain snapshot of the untouched template.
        ordivo::test::killAtRandom(loop, snapshot(m_template));
    }

    ordivo::test::TempFolder m_dir;
    QString m_template;
};

TEST_F(CollectionsCrash, KilledSettlementLeavesNoCollectionOrAllItsLinks) { killAtRandom(kSalda); }

TEST_F(CollectionsCrash, KilledCancellationLeavesTheCollectionWithItsLinksOrNothing)
{
    killAtRandom(kEliminaTutto);
}

TEST_F(CollectionsCrash, KilledClosingLeavesTheDueDateUntouchedOrAgreeingWithItsLinks)
{
    // Unlike the other two steps, this one starts from a state where paid amount and links
    // disagree, which is why unbacked makes an exception for due date 401.
    killAtRandom(kChiudi);
}

}  // namespace
}  // namespace ordivo::accounts
