// The product picker opening for a firm of 100,000 products with 300,000 list rows: the working
// copies of its products, list rows and the client's history made in the scratch database, the
// lists ranked, and the first screen of one list's products read; against raw SQLite doing the
// same statements.
#include "generator/ArchiveGenerator.h"
#include "generator/FillContext.h"

#include "documents/linetools/FSELPRODLogic.h"
#include "schema/ArchiveBuilder.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

using namespace ordivo;
using namespace ordivo::documents::picker;

namespace {

constexpr int kScreenRows = 30;

const bench::GeneratedArchive& archive()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

QString scratchFile(const char* name)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (!QFile::exists(path)) schema::createScratchDatabase(path);
    return path;
}

PickerContext context()
{
    PickerContext c;
    c.codCli = QString::fromStdString(bench::clientCode(0));
    c.ditta = QString::fromLatin1(bench::kPickerFirm);
    c.dataDoc = QDate(2025, 6, 1);
    return c;
}

void BM_PickerOpen_Ours(benchmark::State& state)
{
    db::Database main = db::Database::open(archive().path);
    db::Database scratch = db::Database::open(scratchFile("ours.db"));
    const PickerContext c = context();
    const QString list = QString::fromStdString(bench::pickerListId(0));
    int products = 0;
    for (auto _ : state) {
        if (!PreparaCopieLocali(scratch, archive().path, c).isEmpty())
            state.SkipWithError("a working copy failed");
        AzzeraQuantita(scratch);
        db::Recordset lists = CaricaListini(main, c);
        db::Recordset rs = CaricaProdotti(scratch, c, list, {});
        for (int i = 0; i < kScreenRows && !rs.eof(); ++i, rs.moveNext())
            benchmark::DoNotOptimize(rs.value(ColCodice));
        benchmark::DoNotOptimize(lists.value("PRIORITA"));
    }
    db::Recordset n = scratch.openRecordset("SELECT COUNT(*) FROM PRODOTTI");
    products = n.value(0).toInt();
    state.counters["products"] = products;
}

void exec(sqlite3* db, const std::string& sql, benchmark::State& state)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        state.SkipWithError(error ? error : "statement failed");
        sqlite3_free(error);
    }
}

// Runs a query with text parameters and steps through at most limit rows.
int query(sqlite3* db, const std::string& sql, const std::vector<std::string>& params, int limit)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    for (std::size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(st, int(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
    int n = 0;
    while (n < limit && sqlite3_step(st) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

void BM_PickerOpen_Raw(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(scratchFile("raw.db").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                    nullptr);
    exec(db, "ATTACH DATABASE '" + archive().path.toStdString() + "' AS m", state);
    const std::string firm = bench::kPickerFirm;
    const std::string client = bench::clientCode(0);
    for (auto _ : state) {
        exec(db, "BEGIN; DELETE FROM PRODOTTI; INSERT INTO PRODOTTI SELECT * FROM m.PRODOTTI "
                 "WHERE FORNITORE='" + firm + "'; UPDATE PRODOTTI SET TIPOCONF='Confezioni'; "
                 "COMMIT", state);
        exec(db, "BEGIN; DELETE FROM LISTINI_DETT; INSERT INTO LISTINI_DETT SELECT * FROM "
                 "m.LISTINI_DETT WHERE FORNITORE='" + firm + "'; COMMIT", state);
        exec(db, "BEGIN; DELETE FROM STORCLI; INSERT INTO STORCLI SELECT * FROM m.STORCLI "
                 "WHERE CODCLI='" + client + "'; COMMIT", state);
        exec(db, "UPDATE PRODOTTI SET TMP=0, QTAOMAGGIO=0, RIPETUTO=1", state);
        const std::string score =
            "((CASE WHEN '2025-06-01'>=VAL_DA AND '2025-06-01'<=VAL_AL THEN 1024 ELSE 0 END)"
            "+(CASE WHEN CD_CLIENTE=?1 THEN 512 ELSE 0 END)+(CASE WHEN CD_DITTA=?2 THEN 8 "
            "ELSE 0 END)+(CASE WHEN ID_INTERNO='PRINCIPALE' THEN 1 ELSE 0 END))";
        query(db, "SELECT *," + score + " AS PRIORITA FROM m.LISTINI WHERE CD_DITTA='' OR "
                  "CD_DITTA IS NULL OR CD_DITTA=?2 ORDER BY " + score + " DESC, VAL_DA",
              {client, firm}, 1000);
        query(db, "SELECT LISTINI_DETT.CODICE, PRODOTTI.DESCR, PRODOTTI.TMP, LISTINI_DETT.PREZZO "
                  "FROM LISTINI_DETT INNER JOIN PRODOTTI ON LISTINI_DETT.CODICE=PRODOTTI.CODICE "
                  "AND LISTINI_DETT.FORNITORE=PRODOTTI.FORNITORE WHERE "
                  "LISTINI_DETT.ID_INTERNO=?1 AND LISTINI_DETT.FORNITORE=?2 ORDER BY "
                  "LISTINI_DETT.CODICE ASC",
              {bench::pickerListId(0), firm}, kScreenRows);
    }
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_PickerOpen_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PickerOpen_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
