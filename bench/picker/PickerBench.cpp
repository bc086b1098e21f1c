// The product picker for a firm of 100,000 products with 300,000 list rows, on the first screen
// a user sees: the opening (the copies started afresh, the client's history copied, the lists
// ranked, the first screen of one list read through the attached archive) and the confirm of
// 50 chosen products (each row copied into the scratch database as its quantity is typed, then
// the result); against raw SQLite doing the same work.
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
constexpr int kChosen = 50;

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

QString list() { return QString::fromStdString(bench::pickerListId(0)); }

// The codes chosen: spread over the whole list.
const std::vector<std::string>& chosenCodes()
{
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> all;
        db::Database main = db::Database::open(archive().path);
        db::Recordset rs = main.openRecordset(
            "SELECT CODICE FROM LISTINI_DETT WHERE ID_INTERNO=? AND FORNITORE=? ORDER BY CODICE",
            db::RecordsetType::Snapshot, {list(), QString::fromLatin1(bench::kPickerFirm)});
        for (; !rs.eof(); rs.moveNext()) all.push_back(rs.value(0).toString().toStdString());
        std::vector<std::string> picked;
        const std::size_t step = std::max<std::size_t>(1, all.size() / kChosen);
        for (std::size_t i = 0; i < all.size() && picked.size() < kChosen; i += step)
            picked.push_back(all[i]);
        return picked;
    }();
    return codes;
}

void BM_PickerOpen_Ours(benchmark::State& state)
{
    db::Database main = db::Database::open(archive().path);
    db::Database scratch = db::Database::open(scratchFile("ours.db"));
    const PickerContext c = context();
    int listed = 0;
    for (auto _ : state) {
        const ArchivioAttaccato attached(scratch, archive().path);  // as the window holds it
        if (!PreparaCopieLocali(scratch, archive().path, c).isEmpty())
            state.SkipWithError("a working copy failed");
        AzzeraQuantita(scratch);
        db::Recordset lists = CaricaListini(main, c);
        db::Recordset rs = CaricaProdotti(scratch, c, list(), {}, archive().path);
        for (int i = 0; i < kScreenRows && !rs.eof(); ++i, rs.moveNext())
            benchmark::DoNotOptimize(rs.value(ColCodice));
        benchmark::DoNotOptimize(lists.value("PRIORITA"));
        listed = rs.recordCount();
    }
    state.counters["listed"] = listed;
}

void exec(sqlite3* db, const std::string& sql, benchmark::State& state)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        state.SkipWithError(error ? error : "statement failed");
        sqlite3_free(error);
    }
}

// Runs a statement with text parameters and steps through at most limit rows.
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

sqlite3* rawScratch(const char* name, benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(scratchFile(name).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    exec(db, "ATTACH DATABASE '" + archive().path.toStdString() + "' AS m", state);
    return db;
}

// One list's rows joined to their products and to the copy of the chosen rows.
const std::string kRawList =
    "SELECT L.CODICE, P.DESCR, COALESCE(W.TMP,0), COALESCE(W.QTAOMAGGIO,0), "
    "COALESCE(W.RIPETUTO,1), COALESCE(W.TIPOCONF,'Confezioni'), L.PREZZO, P.QTAMIN, P.CODBAR, "
    "L.COSTO FROM m.LISTINI_DETT AS L INNER JOIN m.PRODOTTI AS P ON L.CODICE=P.CODICE AND "
    "L.FORNITORE=P.FORNITORE LEFT JOIN PRODOTTI AS W ON W.CODICE=P.CODICE AND "
    "W.FORNITORE=P.FORNITORE WHERE L.ID_INTERNO=?1 AND L.FORNITORE=?2";

// The first screen's floor: the client's history copied, the lists ranked, the list counted
// and its first screen read through the index.
void BM_PickerOpen_Raw(benchmark::State& state)
{
    sqlite3* db = rawScratch("raw.db", state);
    const std::string firm = bench::kPickerFirm;
    const std::string client = bench::clientCode(0);
    const std::string id = bench::pickerListId(0);
    for (auto _ : state) {
        exec(db, "BEGIN; DELETE FROM PRODOTTI; COMMIT", state);
        exec(db, "BEGIN; DELETE FROM LISTINI_DETT; COMMIT", state);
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
        query(db, "SELECT count(*) FROM (" + kRawList + ")", {id, firm}, 1);
        query(db, kRawList + " ORDER BY L.CODICE LIMIT " + std::to_string(kScreenRows),
              {id, firm}, kScreenRows);
    }
    sqlite3_close(db);
}

// The 50 chosen rows: each copied and its quantity written as it is typed, then the confirm.
void BM_PickerConfirm_Ours(benchmark::State& state)
{
    db::Database main = db::Database::open(archive().path);
    db::Database scratch = db::Database::open(scratchFile("ours.db"));
    const PickerContext c = context();
    const QString firm = QString::fromLatin1(bench::kPickerFirm);
    QStringList codes;
    for (const std::string& code : chosenCodes()) codes << QString::fromStdString(code);
    // The list stays open, as in the window: the archive stays attached.
    db::Recordset rs = CaricaProdotti(scratch, c, list(), {}, archive().path);
    std::size_t returned = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scratch.execute("DELETE * FROM PRODOTTI");
        state.ResumeTiming();
        for (const QString& code : codes) scriviQuantita(scratch, archive().path, code, firm, "TMP", 2);
        const Risultato r = costruisciRisultato(scratch, c, list(), {}, archive().path, codes, "EUR");
        returned = std::size_t(r.size() - 1);
    }
    state.counters["returned"] = double(returned);
}

void BM_PickerConfirm_Raw(benchmark::State& state)
{
    sqlite3* db = rawScratch("raw.db", state);
    const std::string firm = bench::kPickerFirm;
    const std::string id = bench::pickerListId(0);
    for (auto _ : state) {
        state.PauseTiming();
        exec(db, "DELETE FROM PRODOTTI", state);
        state.ResumeTiming();
        for (const std::string& code : chosenCodes()) {
            exec(db, "BEGIN; INSERT INTO PRODOTTI SELECT * FROM m.PRODOTTI WHERE CODICE='" + code +
                     "' AND FORNITORE='" + firm + "'; UPDATE PRODOTTI SET TMP=0, QTAOMAGGIO=0, "
                     "RIPETUTO=1, TIPOCONF='Confezioni' WHERE CODICE='" + code +
                     "' AND FORNITORE='" + firm + "'; COMMIT", state);
            exec(db, "UPDATE PRODOTTI SET TMP=2 WHERE CODICE='" + code + "' AND FORNITORE='" +
                     firm + "'", state);
        }
        for (const std::string& code : chosenCodes())
            query(db, kRawList + " AND L.CODICE=?3 ORDER BY L.CODICE", {id, firm, code}, 1);
    }
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_PickerOpen_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PickerOpen_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PickerConfirm_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PickerConfirm_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
