// Bulk operations on found clients: FOpClienti's logic gives every client of the large archive a
// zone (LASTUPDATE stamped) in one transaction, against raw SQLite updating the same rows by key
// in one transaction. Both write a private copy of the archive and alternate two zones.
#include "generator/ArchiveGenerator.h"

#include "masterdata/clients/FOpClientiLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <string>
#include <vector>

using namespace ordivo;

namespace {

// The directory is created at the first call and deleted when the static is destroyed at exit, so
// it outlives both benchmarks.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The archive is copied at the first call and the same file is then used by both sides. main makes
// that call before any run, which keeps the copying out of the timings.
const bench::GeneratedArchive& archive()
{
    static const bench::GeneratedArchive a = bench::writableBenchmarkArchive(folder().path());
    return a;
}

// Two values, so that a pass does not write the zone already there: round 0 sets Nord, round 1
// Sud, round 2 Nord again.
const char* const kZone[] = {"Nord", "Sud"};

void ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    QStringList codes;
    {
        // The inner block closes the recordset before the timed updates start; the codes are
        // collected once, outside the timing.
        db::Recordset found = db.openRecordset("SELECT * FROM CLIENTI", db::RecordsetType::Dynaset);
        codes = masterdata::CodiciOperazione(found, std::nullopt);
    }
    int round = 0;
    for (auto _ : state)
        masterdata::EseguiOperazione(db, "ZONA", QString::fromLatin1(kZone[round++ % 2]), codes,
                                     QDateTime::currentDateTime());
    state.counters["clients"] = double(codes.size());
}

void raw(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive().path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    std::vector<std::string> codes;
    sqlite3_stmt* keys = nullptr;
    sqlite3_prepare_v2(db, "SELECT CODICE FROM CLIENTI", -1, &keys, nullptr);
    // The text SQLite returns is valid only until the next step, so it is copied into a string at
    // once. If the prepare failed, keys is null and the loop does not run.
    while (keys && sqlite3_step(keys) == SQLITE_ROW)
        codes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(keys, 0)));
    sqlite3_finalize(keys);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE CLIENTI SET ZONA = ?1, LASTUPDATE = ?2 WHERE CODICE = ?3", -1, &update,
                       nullptr);
    // An error set before the loop makes the benchmark library skip the loop body, so the null
    // statement is never stepped.
    if (!update) state.SkipWithError(sqlite3_errmsg(db));
    int round = 0;
    for (auto _ : state) {
        const char* zone = kZone[round++ % 2];
        const std::string now = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
        // One transaction around the whole pass, as on the layer's side; without it every UPDATE
        // would commit by itself.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const std::string& code : codes) {
            // The zone is a literal that outlives the statement, so SQLite may keep the pointer;
            // the other two texts are copied.
            sqlite3_bind_text(update, 1, zone, -1, SQLITE_STATIC);
            sqlite3_bind_text(update, 2, now.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(update, 3, code.c_str(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_step(update);
            // A stepped statement must be reset before new values can be bound to it.
            sqlite3_reset(update);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.counters["clients"] = double(codes.size());
    sqlite3_finalize(update);
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    archive();
    benchmark::RegisterBenchmark("BM_BulkAssign_Ours", ours)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BulkAssign_Raw", raw)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
