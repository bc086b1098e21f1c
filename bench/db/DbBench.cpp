// The database layer against raw SQLite doing the same work: order rows written through
// recordsets, a large dynaset walked, keyed lookups, and small statements through the cache.
#include "OrderRowsTable.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

using namespace ordivo;
using namespace ordivo::bench;

namespace {

// The floor's connection, opened as the layer opens its own: one thread uses it, so SQLite
// takes no lock on each call.
sqlite3* openRaw(const QString& path) {
    // Without SQLITE_OPEN_CREATE the file must already exist; Archive makes it through the layer
    // before any raw connection opens it.
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    return raw;
}

// A fresh file with the order-row table; filled with kRows rows when asked.
struct Archive {
    // Declared before path, whose initialiser calls it. The directory and the database in it are
    // deleted with this member, so an Archive must outlive the connections opened on its file.
    QTemporaryDir dir;
    QString path;
    explicit Archive(bool filled) : path(dir.filePath("ordivo.db")) {
        // The layer creates the table for the raw benchmarks too, so both sides work on the same
        // columns and indexes.
        db::Database d = db::Database::create(path);
        d.createTable(orderRows());
        if (filled) fill(path);
    }
    // Also the timed body of BM_InsertOrders_Raw, so its single transaction and single prepared
    // statement are the floor for insertOrders.
    static void fill(const QString& path) {
        sqlite3* raw = openRaw(path);
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        // No column list, so the values follow the field order of orderRows(); the closing 0 is
        // EVASO.
        sqlite3_prepare_v2(raw,
                           "INSERT INTO DETT_ORD VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 0)",
                           -1, &st, nullptr);
        for (int i = 0; i < kRows; ++i) bindRow(st, i), sqlite3_step(st), sqlite3_reset(st);
        sqlite3_finalize(st);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    // The same values as insertOrders. Row 12345 gets ID_KEY 1235, RIGA 6, CODCLI C345 and CODPRO
    // P012345. Ten rows share an ID_KEY with RIGA 1 to 10, which keeps the primary key unique.
    static void bindRow(sqlite3_stmt* st, int i) {
        const QByteArray cli = QString("C%1").arg(i % 500).toUtf8();
        const QByteArray pro = code(i).toUtf8();
        sqlite3_bind_int(st, 1, i / 10 + 1);
        sqlite3_bind_int(st, 2, i % 10 + 1);
        // The caller steps the statement after this function has returned and its byte arrays are
        // gone, so SQLite must take copies. The literal bound below lives on and needs none.
        sqlite3_bind_text(st, 3, cli.constData(), cli.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, pro.constData(), pro.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, "Articolo di prova", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 6, 1 + i % 7);
        sqlite3_bind_double(st, 7, double(float(12.5 + i % 100)));
        // Passing through float gives the value single precision holds, about 0.1000000015, since
        // SCONTO is a Single field.
        sqlite3_bind_double(st, 8, double(float(0.1)));
        sqlite3_bind_double(st, 9, 45000 + i % 365);
    }
};

void BM_InsertOrders_Ours(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration needs an empty table, because inserting the same keys again would break
        // the primary key. Creating the file and opening the layer's connection happen while the
        // timer is paused.
        auto archive = std::make_unique<Archive>(false);
        db::Database d = db::Database::open(archive->path);
        state.ResumeTiming();
        insertOrders(d);
    }
}

void BM_InsertOrders_Raw(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto archive = std::make_unique<Archive>(false);
        state.ResumeTiming();
        Archive::fill(archive->path);
    }
}

void BM_WalkDynaset_Ours(benchmark::State& state) {
    Archive archive(true);
    db::Database d = db::Database::open(archive.path);
    for (auto _ : state) walkOrders(d);
}

// Builds a QVariant from each value, so the floor also pays for turning columns into Qt values. A
// null or a blob gives an invalid QVariant.
QVariant columnValue(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(st, c)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, c));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                          sqlite3_column_bytes(st, c)));
    default: return QVariant();
    }
}

void BM_WalkDynaset_Raw(benchmark::State& state) {
    Archive archive(true);
    sqlite3* raw = openRaw(archive.path);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // Prepared anew in each iteration because walkOrders opens its recordset anew in each.
        sqlite3_prepare_v2(raw, kWalkSql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < 10; ++c) benchmark::DoNotOptimize(columnValue(st, c));
        sqlite3_finalize(st);
    }
    sqlite3_close(raw);
}

void BM_SeekKey_Ours(benchmark::State& state) {
    Archive archive(true);
    db::Database d = db::Database::open(archive.path);
    db::Recordset rs = d.openRecordset("DETT_ORD", db::RecordsetType::Table);
    // seekOrders searches on the current index, so this must come first. The recordset is opened
    // once, and the loop times the seeks alone.
    rs.setIndex("CODPRO");
    for (auto _ : state) seekOrders(rs);
}

void BM_SeekKey_Raw(benchmark::State& state) {
    Archive archive(true);
    sqlite3* raw = openRaw(archive.path);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "SELECT * FROM DETT_ORD WHERE CODPRO = ?1", -1, &st, nullptr);
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i) {
            // 7919 shares no factor with kRows, so the 10,000 lookups hit different rows, all
            // present, spread over the table: i = 1 gives 7919 and i = 13 gives 102947 % 100000 =
            // 2947. The largest product, about 79 million, fits an int.
            const QByteArray key = code((i * 7919) % kRows).toUtf8();
            sqlite3_bind_text(st, 1, key.constData(), key.size(), SQLITE_TRANSIENT);
            // One step is enough, as each product code occurs once in the filled table. Column 4
            // is DESCR, the one seekOrders and findOrders read.
            if (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(columnValue(st, 4));
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

void BM_FindFirst_Ours(benchmark::State& state) {
    Archive archive(true);
    db::Database d = db::Database::open(archive.path);
    db::Recordset rs = d.openRecordset("DETT_ORD");
    for (auto _ : state) findOrders(rs);
}

// Finding the first row with a given CODPRO is the same indexed lookup as a seek, so the floor is
// shared.
void BM_FindFirst_Raw(benchmark::State& state) {
    BM_SeekKey_Raw(state);
}

// The table is filled once and its quantities keep growing by 1 per iteration. CODPRO doesn't
// change, so every iteration finds the same rows.
void BM_SmallStatements_Ours(benchmark::State& state) {
    Archive archive(true);
    db::Database d = db::Database::open(archive.path);
    for (auto _ : state) updateOrders(d);
}

void BM_SmallStatements_Raw(benchmark::State& state) {
    Archive archive(true);
    sqlite3* raw = openRaw(archive.path);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "UPDATE DETT_ORD SET QTA = QTA + 1 WHERE CODPRO = ?1", -1, &st,
                       nullptr);
    for (auto _ : state) {
        // Takes the write lock at the start and not at the first update. The 10,000 updates then
        // share one commit, as in updateOrders.
        sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < kLookups; ++i) {
            const QByteArray key = code((i * 7919) % kRows).toUtf8();
            sqlite3_bind_text(st, 1, key.constData(), key.size(), SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

}  // namespace

// The count is fixed because each iteration builds a new file outside the timing; left to choose,
// the library would go by the timed part alone.
BENCHMARK(BM_InsertOrders_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InsertOrders_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WalkDynaset_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkDynaset_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekKey_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekKey_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFirst_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFirst_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallStatements_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallStatements_Raw)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
