// An old archive upgraded in a child process killed at random moments: the archive must stay
// sound, at a block's version with that block's shape, and the next upgrade must finish it as
// an uninterrupted one does.
#include "CrashLoop.h"

#include "schema/AggiornaArchivi.h"
#include "schema/ArchivePaths.h"
#include "schema/SchemaEdit.h"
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

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>

namespace ordivo::schema {
namespace {

constexpr const char* kChildRoot = "ORDIVO_UPGRADE_CRASH_ROOT";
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

class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        test::runChild(kChildRoot, [](const QString& root) {
            pointAt(root);
            return std::function<int()>([] {
                upgrade();
                return 0;
            });
        });
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

// What the steps touch: the tables' fields, indexes and rows, and the version.
QString snapshot(const QString& root)
{
    db::Database archive = db::Database::open(QDir(root).filePath("dati/ordivo.db"));
    QString out = LeggiVersioneDB(archive) + u'\n';
    for (const char* name :
         {"FATTURE", "FATTPROV", "REGOLE", "PRODOTTI", "CONTATTI_DITTE", "DESTINAZ", "FORNIT"}) {
        const QString table = QString::fromLatin1(name);
        if (!archive.hasTable(table)) {
            out += table + QStringLiteral(" missing\n");
            continue;
        }
        const db::TableDef def = archive.tableDef(table);
        for (const db::Field& f : def.fields)
            out += QStringLiteral("%1 %2 %3\n").arg(f.name).arg(int(f.type)).arg(f.size);
        for (const db::Index& ix : def.indexes)
            out += ix.name + (ix.ignoreNulls ? u'N' : u'-') + u'\n';
        for (db::Recordset rs = archive.openRecordset("SELECT * FROM " + table,
                 db::RecordsetType::Snapshot);
             !rs.eof(); rs.moveNext()) {
            for (int i = 0; i < rs.fieldCount(); ++i)
                out += rs.value(i).toString() + u';';
            out += u'\n';
        }
    }
    return out;
}

class UpgradeCrash : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_template = m_dir.file(QStringLiteral("modello"));
        test::installArchives(m_template);
        db::Database db = db::Database::open(mainArchivePath());
        AllargaCampoTesto(db, "FATTURE", "IBAN", 27, true);
        db.execute("INSERT INTO FATTURE (NUMFAT, IBAN) VALUES ('1', 'IT60X0542811101000000123456')",
                   db::ExecuteMode::FailOnError);
        db.dropIndex("FATTPROV", "ID_RIGA");
        db.dropField("FATTPROV", "ID_RIGA");
        for (const char* n : {"1", "2", "3"})
            db.execute("INSERT INTO FATTPROV (NUMERO) VALUES (?)", db::ExecuteMode::FailOnError,
                       {QString::fromLatin1(n)});
        db.dropTable("REGOLE");
        db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, QPREZ) VALUES ('P1', 'F1', 5)",
                   db::ExecuteMode::FailOnError);
        // The contact copy, the renumbering and the firm offices of A.84 have work to do.
        for (const char* f : {"CONTATTO2", "TELCONT2", "CONTATTO3", "TELCONT3", "CONTATTO4",
                              "TELCONT4"})
            AggiungiCampoSeManca(db, "CLIENTI", f, db::FieldType::Text, 50, true, false, {});
        for (int i = 0; i < 40; ++i)
            db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, CONTATTO, CONTATTO2, CONTATTO3) "
                       "VALUES (?, 'Cliente', 'Rossi', 'Bianchi', 'Verdi')",
                       db::ExecuteMode::FailOnError, {QStringLiteral("C%1").arg(i, 3, 10, QChar('0'))});
        db::Index plain = *db.findIndex("DESTINAZ", "DESTINAZ");
        plain.unique = false;
        db.dropIndex("DESTINAZ", "DESTINAZ");
        db.createIndex("DESTINAZ", plain);
        for (int i = 0; i < 6; ++i)
            db.execute("INSERT INTO DESTINAZ (CODCLI, NUM) VALUES ('C001', ?)",
                       db::ExecuteMode::FailOnError, {i % 2});
        db.execute("INSERT INTO FORNIT (COD, RAGSOC, RESP_VEND, TEL_MAGA) VALUES "
                   "('F1', 'Ditta', 'Neri', '0555')", db::ExecuteMode::FailOnError);
        db.execute("UPDATE AGENZIA SET VERSDB = 'A.83'", db::ExecuteMode::FailOnError);
    }

    static void startOn(QProcess& child, const QString& root)
    {
        QProcessEnvironment env;
        env.insert(QString::fromLatin1(kChildRoot), root);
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
            m_reference.insert(version, snapshot(root));
        }
        return m_reference.value(version);
    }

    test::TempFolder m_dir;
    QString m_template;
    QMap<QString, QString> m_reference;
};

TEST_F(UpgradeCrash, KilledUpgradeStopsAtABlockAndFinishesNextTime)
{
    if (test::archivesOnServer())
        GTEST_SKIP() << "the file's own integrity is what is checked";
    QStringList blocks = {QStringLiteral("A.83")};
    for (const UpgradeStep& step : upgradeSteps())
        blocks << step.version;

    const QString whole = freshCopy(0);
    QProcess child;
    startOn(child, whole);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(child.waitForFinished(120000));
    const qint64 runUs = std::max<qint64>(clock.nsecsElapsed() / 1000, 1000);
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    const QString after = snapshot(whole);
    ASSERT_TRUE(after.startsWith("A.A213\n")) << after.left(40).toStdString();

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<qint64> moment(0, runUs);
    QElapsedTimer budget;
    budget.start();
    QStringList reachedAt;
    for (int run = 1; run <= 20 && budget.elapsed() < 90000; ++run) {
        const QString root = freshCopy(run);
        QProcess killed;
        startOn(killed, root);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        killed.kill();
        ASSERT_TRUE(killed.waitForFinished(10000));
        const QString file = QDir(root).filePath("dati/ordivo.db");
        EXPECT_EQ(db::Database::integrityProblems(file), QStringList()) << "run " << run;
        const QString reached = snapshot(root).section(u'\n', 0, 0);
        EXPECT_TRUE(blocks.contains(reached)) << "run " << run << " at " << reached.toStdString();
        reachedAt << reached;
        EXPECT_EQ(snapshot(root), reachedBy(reached)) << "run " << run << " at "
                                                      << reached.toStdString();
        pointAt(root);
        upgrade();
        EXPECT_EQ(snapshot(root), after) << "run " << run << " killed at " << reached.toStdString();
        if (HasFailure())
            break;
    }
    RecordProperty("reached", reachedAt.join(' ').toStdString());
}

}  // namespace
}  // namespace ordivo::schema
