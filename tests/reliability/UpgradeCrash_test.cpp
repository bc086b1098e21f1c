// An archive of the first version upgraded through the whole chain in a child process, killed
// inside chosen blocks of every series and at random moments: the archive must stay sound, at
// a block's version with that block's shape, and the next upgrade must finish it as an
// uninterrupted one does.
#include "CrashLoop.h"

#include "schema/AggiornaArchivi.h"
#include "schema/ArchivePaths.h"
#include "schema/SchemaEdit.h"
#include "schema/UpgradeRun.h"
#include "schema/UpgradeSteps.h"
#include "schema/VersioneDB.h"

#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TestBackend.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>

#include <csignal>

#include <unistd.h>

namespace ordivo::schema {
namespace {

constexpr const char* kChildRoot = "ORDIVO_UPGRADE_CRASH_ROOT";
// "version:call": the child kills itself in that block before that call (past the last one:
// before the version is stored), "version:dopo" once that block has committed.
constexpr const char* kChildKill = "ORDIVO_UPGRADE_CRASH_KILL";
const char* const kFolders[][2] = {
    {"dati", "ordivo.db"}, {"programma", "stampe.db"}, {"locale", "stampe.db"}};

void pointAt(const QString& root)
{
    const QDir base(root);
    settings::PathArchivi = base.filePath(QStringLiteral("dati")) + QLatin1Char('/');
    settings::setProgramFolder(base.filePath(QStringLiteral("programma")));
    settings::PathLocale = base.filePath(QStringLiteral("locale"));
}

// The upgrade as a start does it, through the blocks given.
void upgrade(std::span<const UpgradeStep> steps = upgradeSteps())
{
    db::Database main = db::Database::open(mainArchivePath());
    test::ScriptedPrompter prompter;
    if (versionLess(LeggiVersioneDB(main), QStringLiteral("A.A018")))
        prompter.expectMsgBox(ui::vbOK, QStringLiteral("richiede un aggiornamento"));
    AggiornaArchivi(main, prompter, {}, steps);
}

// The catalogue with a SIGKILL where the kill variable says: a real kill inside the block's
// transaction or between its commit and the next block.
std::vector<UpgradeStep> killedAt(const QString& where)
{
    std::vector<UpgradeStep> steps(upgradeSteps().begin(), upgradeSteps().end());
    const auto die = [](UpgradeRun&) { ::kill(::getpid(), SIGKILL); };
    const QString version = where.section(u':', 0, 0);
    const QString point = where.section(u':', 1);
    for (UpgradeStep& step : steps) {
        if (step.version != version)
            continue;
        if (point == QLatin1String("dopo")) {
            step.afterCommit = die;
        } else {
            const auto at = std::min<qsizetype>(point.toInt(), qsizetype(step.calls.size()));
            step.calls.insert(step.calls.begin() + at, StepCall{QStringLiteral("kill"), die});
        }
        break;
    }
    return steps;
}

class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        test::runChild(kChildRoot, [](const QString& root) {
            pointAt(root);
            const QString where = qEnvironmentVariable(kChildKill);
            return std::function<int()>([where] {
                if (where.isEmpty())
                    upgrade();
                else
                    upgrade(killedAt(where));
                return 0;
            });
        });
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

// The whole archive as a text: its version, then every table's fields in order, indexes and
// rows (both sorted), and the relations.
QString snapshot(const QString& file)
{
    db::Database archive = db::Database::open(file);
    QString out = LeggiVersioneDB(archive) + u'\n';
    QStringList tables = archive.tableNames();
    tables.sort(Qt::CaseInsensitive);
    for (const QString& table : tables) {
        const db::TableDef def = archive.tableDef(table);
        out += QStringLiteral("[%1]\n").arg(table.toUpper());
        for (const db::Field& f : def.fields)
            out += QStringLiteral("%1 %2 %3 empty%4 req%5 auto%6 default[%7]\n")
                       .arg(f.name.toUpper())
                       .arg(int(f.type))
                       .arg(f.type == db::FieldType::Text ? f.size : 0)
                       .arg(f.allowZeroLength)
                       .arg(f.required)
                       .arg(f.autoIncrement)
                       .arg(f.defaultValue);
        QStringList lines;
        for (const db::Index& ix : def.indexes) {
            QStringList keys;
            for (const db::IndexField& k : ix.fields)
                keys << k.name.toUpper() + (k.descending ? QStringLiteral(" desc") : QString());
            lines << QStringLiteral("index %1 (%2) primary%3 unique%4 nulls%5 req%6")
                         .arg(ix.name.toUpper(), keys.join(u','))
                         .arg(ix.primary)
                         .arg(ix.unique)
                         .arg(ix.ignoreNulls)
                         .arg(ix.required);
        }
        lines.sort();
        out += lines.join(u'\n') + u'\n';
        lines.clear();
        for (db::Recordset rs = archive.openRecordset(QStringLiteral("SELECT * FROM [%1]").arg(table),
                 db::RecordsetType::Snapshot);
             !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << (rs.value(i).isNull() ? QStringLiteral("(null)") : rs.value(i).toString());
            lines << cells.join(u';');
        }
        lines.sort();
        out += lines.join(u'\n') + u'\n';
    }
    QStringList relations;
    for (const db::Relation& r : archive.relations())
        relations << QStringLiteral("relation %1 %2>%3")
                         .arg(r.name.toUpper(), r.table.toUpper(), r.foreignTable.toUpper());
    relations.sort();
    return out + relations.join(u'\n');
}

QString mainIn(const QString& root)
{
    return QDir(root).filePath(QStringLiteral("dati/ordivo.db"));
}

// A killed run never reached the end of its run, which adds the objects the program gained
// after archives were in use: a copy of it gets them, as an uninterrupted run's end gives them.
QString snapshotAsAtRunEnd(const QString& root)
{
    const QString copy = QDir(root).filePath(QStringLiteral("fine.db"));
    test::copyWritable(mainIn(root), copy);
    {
        db::Database db = db::Database::open(copy);
        addLaterFields(db);
        makeLaterIndexesUnique(db);
        addLaterIndexes(db);
    }
    const QString out = snapshot(copy);
    QFile::remove(copy);
    return out;
}

QVariant day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// Kills inside chosen blocks, at least one in every series: an activity-type coding
// part-way, the renumbering block, the scratch rebuild after its commit, before the discount
// texts' procedure, inside a guarded block, after the instalments' drop under its savepoints,
// and the last block before its version is stored.
const char* const kKillPoints[] = {"A.52:4",    "A.84:5",   "A.A044:dopo", "A.A094:11",
                                   "A.A138:2",  "A.A199:1", "A.A213:99"};

class UpgradeCrash : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_template = m_dir.file(QStringLiteral("modello"));
        test::installArchives(m_template);
        test::archiveAtVersion(QStringLiteral("0"));
        db::Database db = db::Database::open(mainArchivePath());
        seed(db);
    }

    // A few rows where the chain's steps have work: the reference currency, names with
    // apostrophes and quotes, activity types to code, product codes to raise, delivery notes
    // with and without firms, contacts to copy, destinations to renumber, invoices with rows.
    static void seed(db::Database& db)
    {
        const auto exec = [&db](const QString& sql, const QVariantList& params = {}) {
            db.execute(sql, db::ExecuteMode::FailOnError, params);
        };
        db.setProperty("PRODOTTI", {}, {"VALUTA0", db::FieldType::Text, "EUR"});
        exec("INSERT INTO VALUTE (VALUTA, NDEC) VALUES ('EUR', 2)");
        exec("INSERT INTO VALUTE (VALUTA, NDEC) VALUES ('USD', 3)");
        exec("INSERT INTO LISTINI (ID_INTERNO, VALUTA) VALUES ('L1', 'USD')");
        for (int i = 0; i < 40; ++i)
            exec("INSERT INTO CLIENTI (CODICE, RAGSOC, CONTATTO, CONTATTO2, CONTATTO3) "
                 "VALUES (?, ?, 'Rossi', 'Bianchi', 'Verdi')",
                 {QStringLiteral("C%1").arg(i, 3, 10, QChar('0')),
                  i == 1 ? QStringLiteral("D'Amico \"Sud\"") : QStringLiteral("Cliente")});
        exec("INSERT INTO FORNIT (COD, RAGSOC, CALC_OMAGGI, RESP_VEND, TEL_MAGA) "
             "VALUES ('F1', 'L''Alfa', TRUE, 'Neri', '0555')");
        for (const char* type : {"Visita", "Telefonata"})
            exec("INSERT INTO TIPOINT (DESCR) VALUES (?)", {QString::fromLatin1(type)});
        exec("INSERT INTO NOTECLI (CODCLI, TIPO) VALUES ('C001', 'Visita')");
        for (int i = 0; i < 6; ++i)
            exec("INSERT INTO DESTINAZ (CODCLI, NUM) VALUES ('C001', ?)", {i % 2});
        exec("INSERT INTO MOVMAG (CAUS, COD, NDOC, PIUDITTE, DITTADDT, DEST) "
             "VALUES ('V', 'C001', 'N1', 'N', '0007', NULL)");
        exec("INSERT INTO MOVMAG (CAUS, COD, NDOC, PIUDITTE, DITTADDT, DEST, PROGDIT) "
             "VALUES ('V', 'C001', 'N2', 'S', 'VARIE', 3, 'P2')");
        exec("INSERT INTO PRODOTTI (CODICE, DESCR, FORNITORE) VALUES ('ab-12x', 'Tela', 'F1')");
        exec("INSERT INTO FATTURE (NUMFAT, DATA, CODCLI) VALUES ('1', ?, 'C001')",
             {day(2024, 3, 7)});
        const QVariant invoice = db.openRecordset("SELECT ID_KEY FROM FATTURE",
                                                  db::RecordsetType::Snapshot).value(0);
        exec("INSERT INTO DETT_FAT (ID_KEY, CODPRO, DATA) VALUES (?, 'ab-12x', ?)",
             {invoice, day(2023, 1, 2)});
        for (const char* n : {"1", "2", "3"})
            exec("INSERT INTO FATTPROV (NUMERO) VALUES (?)", {QString::fromLatin1(n)});
    }

    static void startOn(QProcess& child, const QString& root, const QString& killAt = {})
    {
        QProcessEnvironment env;
        env.insert(QString::fromLatin1(kChildRoot), root);
        if (!killAt.isEmpty())
            env.insert(QString::fromLatin1(kChildKill), killAt);
        test::startChild(child, env);
    }

    QString freshCopy(int run)
    {
        const QString root = m_dir.file(QStringLiteral("run%1").arg(run));
        for (const auto& [folder, file] : kFolders) {
            QDir(root).mkpath(QString::fromLatin1(folder));
            const QString sub = QString::fromLatin1(folder) + u'/' + QString::fromLatin1(file);
            test::copyWritable(QDir(m_template).filePath(sub), QDir(root).filePath(sub));
        }
        return root;
    }

    // The archive as the blocks up to version leave it, run uninterrupted.
    QString reachedBy(const QString& version)
    {
        if (!m_reference.contains(version)) {
            std::vector<UpgradeStep> upTo;
            for (const UpgradeStep& step : upgradeSteps())
                if (!versionLess(version, step.version))
                    upTo.push_back(step);
            const QString root = freshCopy(1000 + int(m_reference.size()));
            pointAt(root);
            upgrade(upTo);
            m_reference.insert(version, snapshot(mainIn(root)));
        }
        return m_reference.value(version);
    }

    // The killed run's folder checked, then upgraded again to the end; the version it was
    // left at is returned.
    QString checkAndFinish(const QString& root, const QString& run, const QString& after)
    {
        EXPECT_EQ(db::Database::integrityProblems(mainIn(root)), QStringList()) << run.toStdString();
        const QString reached = snapshot(mainIn(root)).section(u'\n', 0, 0);
        EXPECT_TRUE(m_blocks.contains(reached)) << run.toStdString() << " at "
                                                << reached.toStdString();
        EXPECT_EQ(snapshotAsAtRunEnd(root), reachedBy(reached))
            << run.toStdString() << " at " << reached.toStdString();
        pointAt(root);
        upgrade();
        EXPECT_EQ(snapshot(mainIn(root)), after)
            << run.toStdString() << " killed at " << reached.toStdString();
        return reached;
    }

    test::TempFolder m_dir;
    QString m_template;
    QStringList m_blocks;
    QMap<QString, QString> m_reference;
};

TEST_F(UpgradeCrash, KilledUpgradeStopsAtABlockAndFinishesNextTime)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "the file's own integrity is what is checked";
    m_blocks = QStringList{QStringLiteral("0")};
    for (const UpgradeStep& step : upgradeSteps())
        m_blocks << step.version;

    const QString whole = freshCopy(0);
    QProcess child;
    startOn(child, whole);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(child.waitForFinished(300000));
    const qint64 runUs = std::max<qint64>(clock.nsecsElapsed() / 1000, 1000);
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    const QString after = snapshot(mainIn(whole));
    ASSERT_TRUE(after.startsWith("A.A213\n")) << after.left(40).toStdString();
    RecordProperty("runMs", int(runUs / 1000));

    int run = 1;
    for (const char* point : kKillPoints) {
        const QString where = QString::fromLatin1(point);
        const QString root = freshCopy(run++);
        QProcess killed;
        startOn(killed, root, where);
        ASSERT_TRUE(killed.waitForFinished(300000)) << point;
        EXPECT_EQ(killed.exitStatus(), QProcess::CrashExit) << point;
        const QString reached = checkAndFinish(root, where, after);
        // Inside a block an earlier version stands; past its commit, its own.
        EXPECT_EQ(reached == where.section(u':', 0, 0), where.endsWith(QLatin1String(":dopo")))
            << point << " left " << reached.toStdString();
        if (HasFailure())
            return;
    }

    // Random moments, one in each of equal slices of the run, so they spread along the chain.
    constexpr int kSlices = 3;
    std::random_device seed;
    const unsigned seedValue = seed();
    RecordProperty("seed", int(seedValue));
    std::mt19937 random(seedValue);
    QStringList reachedAt;
    for (int slice = 0; slice < kSlices; ++slice) {
        std::uniform_int_distribution<qint64> moment(runUs * slice / kSlices,
                                                     runUs * (slice + 1) / kSlices);
        const QString root = freshCopy(run++);
        QProcess killed;
        startOn(killed, root);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        killed.kill();
        ASSERT_TRUE(killed.waitForFinished(10000));
        reachedAt << checkAndFinish(root, QStringLiteral("slice %1").arg(slice), after);
        if (HasFailure())
            break;
    }
    RecordProperty("reached", reachedAt.join(' ').toStdString());
}

}  // namespace
}  // namespace ordivo::schema
