// The repair tool's column rebuild (a type change with the field's indexes made again), killed
// at random moments in a child: the archive passes its check and the column is either the old
// one or the new one, with every value there.
#include "CrashLoop.h"

#include "tools/mendalo/FrmRepairLogicCorrStruttura.h"

#include "schema/SampleArchive.h"

#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QDir>

namespace ordivo::mendalo {
namespace {

constexpr const char* kFolder = "ORDIVO_MENDALO_CRASH_FOLDER";
constexpr const char* kStep = "ORDIVO_MENDALO_CRASH_STEP";

// In the child: RAGSOC of CLIENTI becomes a memo, through the correction the tool runs.
class ChildRun : public ::testing::Environment {
public:
    void SetUp() override
    {
        test::runChild(kFolder, [](const QString& folder) -> std::function<int()> {
            auto archivio = std::make_shared<db::Database>(
                db::Database::open(QDir(folder).filePath(QStringLiteral("ordivo.db"))));
            return [archivio] {
                QString motivo;
                const bool ok = ModificaTipoCampo(*archivio, *archivio, QStringLiteral("CLIENTI"),
                                                  QStringLiteral("RAGSOC"),
                                                  int(db::FieldType::Memo), &motivo);
                if (!ok)
                    std::fputs(motivo.toUtf8().constData(), stderr);
                return ok ? 0 : 1;
            };
        });
    }
};
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ChildRun);

// The column's definition, the table's indexes and every row's value of it.
QString stato(const QString& folder)
{
    db::Database archivio = db::Database::open(QDir(folder).filePath(QStringLiteral("ordivo.db")));
    const db::TableDef def = archivio.tableDef(QStringLiteral("CLIENTI"));
    QString out;
    for (const db::Field& f : def.fields)
        if (f.name.compare(QLatin1String("RAGSOC"), Qt::CaseInsensitive) == 0)
            out += QStringLiteral("%1 %2 %3\n").arg(int(f.type)).arg(f.size).arg(f.allowZeroLength);
    for (const db::Index& ix : def.indexes) {
        out += ix.name + (ix.unique ? u'U' : u'-');
        for (const db::IndexField& f : ix.fields)
            out += u' ' + f.name.toUpper();
        out += u'\n';
    }
    db::Recordset rs = archivio.openRecordset(
        QStringLiteral("SELECT CODICE, RAGSOC FROM CLIENTI ORDER BY CODICE"),
        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        out += rs.value(0).toString() + u'=' + rs.value(1).toString() + u'\n';
    return out;
}

TEST(MendaloRebuildCrash, KilledTypeChangeLeavesTheColumnOldOrNewWithEveryValue)
{
    test::TempFolder dir;
    const QString modello = dir.file(QStringLiteral("modello"));
    QDir().mkpath(modello);
    const QString archivio = QDir(modello).filePath(QStringLiteral("ordivo.db"));
    schema::createSampleArchive(archivio, QStringLiteral(ORDIVO_SAMPLE_DATA));
    {
        // Enough rows that the copy takes a while.
        db::Database db = db::Database::open(archivio);
        db.beginTrans();
        for (int i = 0; i < 3000; ++i)
            db.execute(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES (?, ?)"),
                       db::ExecuteMode::FailOnError,
                       {QStringLiteral("K%1").arg(i, 5, 10, QChar(u'0')),
                        QStringLiteral("Cliente numero %1").arg(i)});
        db.commitTrans();
    }
    test::CrashLoop loop = test::archiveCrashLoop(dir, modello, kFolder, kStep, QStringLiteral("1"),
                                                  {QStringLiteral("ordivo.db")});
    loop.snapshot = stato;
    const test::CrashOutcome esito = test::killAtRandom(loop, stato(modello));
    EXPECT_GT(esito.asBefore + esito.asAfter, 0);
}

}  // namespace
}  // namespace ordivo::mendalo
