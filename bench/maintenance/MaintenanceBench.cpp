// Archive upkeep on the large archive: one year's orders deleted with their rows in one
// transaction, the compaction that puts a compacted archive in place, and the purchase history
// rebuilt from every order row, each against raw SQLite doing the same work. Every pass works
// on a fresh copy, removed when the pass is over.
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "maintenance/CancOrdLogic.h"
#include "maintenance/RicStorcliLogic.h"
#include "maintenance/SostituisciConCompattato.h"

#include "platform/db/Database.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>

using namespace ordivo;

namespace {

// A year wholly inside the archive's history.
maintenance::SceltaCancOrd annoDaCancellare()
{
    const int anno = bench::benchmarkArchive().today.year() - 2;
    maintenance::SceltaCancOrd scelta;
    scelta.da = QDate(anno, 1, 1);
    scelta.a = QDate(anno, 12, 31);
    scelta.Ord = true;
    return scelta;
}

// The archive's dates as the layer stores them: days since 30/12/1899.
double giorni(const QDate& d)
{
    return double(QDate(1899, 12, 30).daysTo(d));
}

// A fresh copy in a folder of its own, made with the timing paused.
struct Copia {
    std::unique_ptr<QTemporaryDir> cartella;
    QString archivio;
};

Copia copiaFresca(benchmark::State& state)
{
    state.PauseTiming();
    Copia copia;
    copia.cartella = std::make_unique<QTemporaryDir>();
    const QString generato = bench::writableBenchmarkArchive(copia.cartella->path()).path;
    copia.archivio = QDir(copia.cartella->path()).filePath(QStringLiteral("ordivo.db"));
    QFile::rename(generato, copia.archivio);
    state.ResumeTiming();
    return copia;
}

void rimuovi(benchmark::State& state, Copia& copia)
{
    state.PauseTiming();
    copia.cartella.reset();
    state.ResumeTiming();
}

bool esegui(sqlite3* db, const std::string& sql, benchmark::State& state)
{
    char* errore = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &errore) != SQLITE_OK) {
        state.SkipWithError(errore ? errore : "sqlite");
        sqlite3_free(errore);
        return false;
    }
    return true;
}

void BM_CancOrd_Ours(benchmark::State& state)
{
    const maintenance::SceltaCancOrd scelta = annoDaCancellare();
    for (auto _ : state) {
        Copia copia = copiaFresca(state);
        {
            db::Database db = db::Database::open(copia.archivio);
            maintenance::EliminaPeriodo(db, scelta);
        }
        rimuovi(state, copia);
    }
}

void BM_CancOrd_Raw(benchmark::State& state)
{
    const maintenance::SceltaCancOrd scelta = annoDaCancellare();
    const std::string periodo = "BETWEEN " + std::to_string(giorni(scelta.da)) + " AND "
                                + std::to_string(giorni(scelta.a));
    for (auto _ : state) {
        Copia copia = copiaFresca(state);
        sqlite3* db = nullptr;
        sqlite3_open_v2(copia.archivio.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr);
        esegui(db, "BEGIN", state)
            && esegui(db, "DELETE FROM DETT_ORD WHERE ID_KEY IN (SELECT ID_KEY FROM VENDITE "
                          "WHERE DATA " + periodo + ")", state)
            && esegui(db, "DELETE FROM VENDITE WHERE DATA " + periodo, state)
            && esegui(db, "COMMIT", state);
        sqlite3_close(db);
        rimuovi(state, copia);
    }
}

// The compaction as the repair runs it: safety copy, compaction, swap, reopening.
void BM_Reindex_Ours(benchmark::State& state)
{
    for (auto _ : state) {
        Copia copia = copiaFresca(state);
        {
            db::Database db = db::Database::open(copia.archivio);
            const maintenance::EsitoCompattazione esito = maintenance::SostituisciConCompattato(
                db, copia.archivio, copia.cartella->path(), [](db::Database&) {});
            if (!esito.eseguito)
                state.SkipWithError(esito.messaggio.toStdString().c_str());
        }
        rimuovi(state, copia);
    }
}

// The same work done the best way by hand: the safety copy made durable, the kernel copying
// the file; the compacted copy written beside; it renamed over the archive; the archive opened
// again, its schema read.
bool copiaDurevole(const std::string& da, const std::string& a)
{
    const std::string parziale = a + ".partial";
    const int in = ::open(da.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(parziale.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = in >= 0 && out >= 0;
    while (ok) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (n == 0)
            break;
        ok = n > 0;
    }
    ok = ok && ::fdatasync(out) == 0;
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
    return ok && ::rename(parziale.c_str(), a.c_str()) == 0;
}

void BM_Reindex_Raw(benchmark::State& state)
{
    for (auto _ : state) {
        Copia copia = copiaFresca(state);
        const QDir cartella(copia.cartella->path());
        const std::string archivio = copia.archivio.toStdString();
        if (!copiaDurevole(archivio, cartella.filePath(QStringLiteral("OLDDATA.BAK")).toStdString()))
            state.SkipWithError("safety copy failed");
        sqlite3* db = bench::openRawAsTheLayer(copia.archivio);
        const std::string compattato =
            cartella.filePath(QStringLiteral("NEWDATA.db")).toStdString();
        esegui(db, "VACUUM INTO '" + compattato + "'", state);
        sqlite3_close(db);
        if (::rename(compattato.c_str(), archivio.c_str()) != 0)
            state.SkipWithError("swap failed");
        db = bench::openRawAsTheLayer(copia.archivio);
        esegui(db, "SELECT count(*) FROM sqlite_schema", state);
        sqlite3_close(db);
        rimuovi(state, copia);
    }
}

// The history emptied with the timing paused, so the rebuild adds a row for every combination.
void svuotaStorico(benchmark::State& state, const QString& archivio)
{
    state.PauseTiming();
    db::Database db = db::Database::open(archivio);
    db.execute(QStringLiteral("DELETE FROM STORCLI"), db::ExecuteMode::FailOnError);
    db.close();
    state.ResumeTiming();
}

void BM_RicStorcli_Ours(benchmark::State& state)
{
    for (auto _ : state) {
        Copia copia = copiaFresca(state);
        svuotaStorico(state, copia.archivio);
        {
            db::Database db = db::Database::open(copia.archivio);
            const maintenance::EsitoRicStorcli esito = maintenance::EseguiRicStorcli(db);
            state.counters["aggiunti"] = esito.aggiunti;
            state.counters["righe"] = esito.totale;
        }
        rimuovi(state, copia);
    }
}

// The first row by header and row number of each client, firm, product and destination that
// the history lacks, in one statement.
void BM_RicStorcli_Raw(benchmark::State& state)
{
    for (auto _ : state) {
        Copia copia = copiaFresca(state);
        svuotaStorico(state, copia.archivio);
        sqlite3* db = nullptr;
        sqlite3_open_v2(copia.archivio.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr);
        esegui(db, "BEGIN", state)
            && esegui(db,
                      "INSERT INTO STORCLI (DITTA, CODCLI, CODPRO, DATA, QTA, SCONTOTESTO, DEST) "
                      "SELECT DITTA, CODCLI, CODPRO, DATA, QTA, SCONTOTESTO, DS FROM ("
                      "SELECT D.DITTA, D.CODCLI, D.CODPRO, D.DATA, D.QTA, D.SCONTOTESTO, "
                      "coalesce(V.DEST, 0) AS DS, row_number() OVER (PARTITION BY D.CODCLI, "
                      "D.CODPRO, D.DITTA, coalesce(V.DEST, 0) ORDER BY V.ID_KEY, D.RIGA) AS N "
                      "FROM DETT_ORD AS D JOIN VENDITE AS V ON D.ID_KEY = V.ID_KEY "
                      "WHERE D.CODCLI IS NOT NULL AND D.DITTA IS NOT NULL "
                      "AND D.CODPRO IS NOT NULL) AS F "
                      "WHERE N = 1 AND NOT EXISTS (SELECT 1 FROM STORCLI AS S "
                      "WHERE S.CODCLI = F.CODCLI AND S.DITTA = F.DITTA AND S.CODPRO = F.CODPRO "
                      "AND (F.DS = 0 OR S.DEST = F.DS))",
                      state)
            && esegui(db, "COMMIT", state);
        state.counters["aggiunti"] = sqlite3_changes(db);
        sqlite3_close(db);
        rimuovi(state, copia);
    }
}

}  // namespace

BENCHMARK(BM_CancOrd_Ours)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CancOrd_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Reindex_Ours)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Reindex_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RicStorcli_Ours)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RicStorcli_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
