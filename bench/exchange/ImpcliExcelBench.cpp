// The client workbook import on the large archive: a 100,000-row sheet, half of its codes known
// to the archive, analysed into the scratch CLIENTI and transferred into the main one, against
// raw SQLite writing the same values with the same lookups into the work table and then into
// CLIENTI in one transaction.
#include "generator/ArchiveGenerator.h"
#include "generator/FillContext.h"
#include "generator/RawConnection.h"
#include "generator/ScratchBench.h"

#include "exchange/spreadsheet/ImpcliExcelLogic.h"

#include "platform/db/Database.h"
#include "platform/sheet/Worksheet.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace ordivo;

namespace {

constexpr int kColonne = 6;  // CODICE RAGSOC INDIR LOC CAP PROV
const char* const kCampi[kColonne] = {"CODICE", "RAGSOC", "INDIR", "LOC", "CAP", "PROV"};

std::string codice(int i) {
    // Even rows: a client of the archive; odd rows: a new one.
    return i % 2 == 0 ? bench::clientCode(i / 2) : "N" + std::to_string(1000000 + i);
}

std::vector<std::string> valori(int i) {
    return {codice(i),
            "Cliente importato " + std::to_string(i),
            "Via Roma " + std::to_string(i % 300),
            "Comune " + std::to_string(i % 97),
            std::to_string(10000 + i % 80000),
            "MI"};
}

struct Ambiente {
    QTemporaryDir dir;
    bench::GeneratedArchive archivio = bench::writableBenchmarkArchive(dir.path());
};

// Destroyed at exit, and the archive's copy with it.
Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

// 100,000 rows; fewer on a smaller archive, whose clients must still be half of them.
int righe() {
    static const int n =
        std::min(100000, 2 * bench::ArchiveShape::scaled(ambiente().archivio.scale).clients);
    return n;
}

const sheet::Worksheet& foglio() {
    static const sheet::Worksheet* const f = [] {
        auto* w = new sheet::Worksheet(QStringLiteral("Clienti"));
        for (int i = 0; i < righe(); ++i) {
            const auto v = valori(i);
            for (int c = 0; c < kColonne; ++c)
                w->setCell(i, c, {sheet::CellType::Text, QString::fromStdString(v[size_t(c)])});
        }
        return w;
    }();
    return *f;
}

// The clients an iteration added go again, so every iteration finds half the codes known.
void togliNuovi(const QString& archivio) {
    sqlite3* raw = bench::openRawAsTheLayer(archivio);
    sqlite3_exec(raw, "DELETE FROM CLIENTI WHERE CODICE LIKE 'N%'", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

exchange::DatiAnalisi datiFoglio() {
    exchange::DatiAnalisi dati;
    dati.foglio = const_cast<sheet::Worksheet*>(&foglio());
    dati.area = {sheet::CellArea{{0, 0}, {righe() - 1, kColonne - 1}}};
    dati.colonnaRisultati = kColonne + 2;
    dati.campi.resize(1);
    for (int c = 0; c < kColonne; ++c)
        dati.campi.push_back({QLatin1String(kCampi[c]), {}, c + 1, false});
    return dati;
}

// Apart, so a profiler can collect one import alone (callgrind --toggle-collect=*profiledImport*).
[[gnu::noinline]] bool profiledImport(const exchange::DatiAnalisi& dati, db::Database& principale,
                                      db::Database& lavoro) {
    const exchange::Contatori c = exchange::AnalisiClienti(dati, principale, lavoro);
    return exchange::TrasferisciClienti(principale, lavoro, dati.campi).ok &&
           c[exchange::Aggiunte] == righe() / 2;
}

void BM_ImportaClientiExcel_Ours(benchmark::State& state) {
    const QString archivio = ambiente().archivio.path;
    const exchange::DatiAnalisi dati = datiFoglio();
    int copiati = 0;
    double analisi = 0, trasferimento = 0;
    for (auto _ : state) {
        state.PauseTiming();
        togliNuovi(archivio);
        db::Database principale = db::Database::open(archivio);
        db::Database lavoro = db::Database::open(bench::scratchFile());
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const exchange::Contatori c = exchange::AnalisiClienti(dati, principale, lavoro);
        analisi += double(t.restart());
        const exchange::EsitoTrasferimentoClienti e =
            exchange::TrasferisciClienti(principale, lavoro, dati.campi);
        trasferimento += double(t.elapsed());
        // Closed untimed, as the raw side's connection is: a session keeps its archive open,
        // and closing runs the engine's statistics pass.
        state.PauseTiming();
        principale.close();
        lavoro.close();
        state.ResumeTiming();
        if (!e.ok || c[exchange::Aggiunte] != righe() / 2) {
            state.SkipWithError("import failed");
            break;
        }
        copiati = e.copiati;
    }
    state.counters["rows"] = copiati;
    // Where the time goes, in milliseconds per iteration.
    state.counters["analysis_ms"] = benchmark::Counter(analisi, benchmark::Counter::kAvgIterations);
    state.counters["transfer_ms"] =
        benchmark::Counter(trasferimento, benchmark::Counter::kAvgIterations);
}

struct Statement {
    sqlite3_stmt* st = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    ~Statement() { sqlite3_finalize(st); }
    void testo(int i, const std::string& v) {
        sqlite3_bind_text(st, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
    }
    int passo() {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) sqlite3_reset(st);
        return rc;
    }
};

bool importaRaw(sqlite3* db) {
    if (sqlite3_exec(db, "BEGIN; DELETE FROM s.CLIENTI", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    {
        // The sheet into the work table, each code judged against CLIENTI.
        Statement cerca(db, "SELECT 1 FROM main.CLIENTI WHERE CODICE = ?");
        Statement metti(db, "INSERT INTO s.CLIENTI (CODICE, RAGSOC, INDIR, LOC, CAP, PROV, "
                            "INATTIVO) VALUES (?, ?, ?, ?, ?, ?, 0)");
        int nuovi = 0;
        for (int i = 0; i < righe(); ++i) {
            std::vector<std::string> v;
            for (int c = 0; c < kColonne; ++c) v.push_back(foglio().text(i, c).toStdString());
            cerca.testo(1, v[0]);
            if (cerca.passo() != SQLITE_ROW) ++nuovi;
            sqlite3_reset(cerca.st);
            for (int c = 0; c < kColonne; ++c) metti.testo(c + 1, v[size_t(c)]);
            if (metti.passo() != SQLITE_DONE) return false;
        }
        if (nuovi != righe() / 2) return false;
    }
    {
        // The work table into CLIENTI: edited where the code is there, added otherwise.
        Statement righe(db, "SELECT CODICE, RAGSOC, INDIR, LOC, CAP, PROV, INATTIVO "
                            "FROM s.CLIENTI ORDER BY rowid");
        Statement cerca(db, "SELECT rowid FROM main.CLIENTI WHERE CODICE = ?");
        Statement cambia(db, "UPDATE main.CLIENTI SET CODICE = ?, RAGSOC = ?, INDIR = ?, "
                             "LOC = ?, CAP = ?, PROV = ?, INATTIVO = ?, LASTUPDATE = ? "
                             "WHERE rowid = ?");
        Statement aggiungi(db, "INSERT INTO main.CLIENTI (CODICE, RAGSOC, INDIR, LOC, CAP, PROV, "
                               "INATTIVO, LASTUPDATE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        while (sqlite3_step(righe.st) == SQLITE_ROW) {
            sqlite3_bind_value(cerca.st, 1, sqlite3_column_value(righe.st, 0));
            const bool trovato = sqlite3_step(cerca.st) == SQLITE_ROW;
            const sqlite3_int64 rowid = trovato ? sqlite3_column_int64(cerca.st, 0) : 0;
            sqlite3_reset(cerca.st);
            Statement& scrivi = trovato ? cambia : aggiungi;
            for (int c = 0; c < 7; ++c)
                sqlite3_bind_value(scrivi.st, c + 1, sqlite3_column_value(righe.st, c));
            sqlite3_bind_double(scrivi.st, 8, 46000.5);
            if (trovato) sqlite3_bind_int64(scrivi.st, 9, rowid);
            if (scrivi.passo() != SQLITE_DONE) return false;
        }
    }
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BM_ImportaClientiExcel_Raw(benchmark::State& state) {
    const QString archivio = ambiente().archivio.path;
    for (auto _ : state) {
        state.PauseTiming();
        togliNuovi(archivio);
        sqlite3* db = bench::openRawAsTheLayer(archivio);
        const std::string attach =
            "ATTACH DATABASE '" + bench::scratchFile().toStdString() + "' AS s";
        sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr);
        state.ResumeTiming();
        const bool ok = importaRaw(db);
        state.PauseTiming();
        if (!ok) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(sqlite3_errstr(SQLITE_ERROR));
            break;
        }
    }
    state.counters["rows"] = righe();
}

[[gnu::noinline]] bool profiledImportRaw(sqlite3* db) { return importaRaw(db); }

}  // namespace

namespace ordivo::bench {

// One import of each side on the archive's copy, for a profiler; false when one failed.
bool importaClientiUnaVolta() {
    const QString archivio = ambiente().archivio.path;
    const exchange::DatiAnalisi dati = datiFoglio();
    togliNuovi(archivio);
    bool ok = false;
    {
        db::Database principale = db::Database::open(archivio);
        db::Database lavoro = db::Database::open(bench::scratchFile());
        ok = profiledImport(dati, principale, lavoro);
    }
    togliNuovi(archivio);
    sqlite3* db = bench::openRawAsTheLayer(archivio);
    const std::string attach = "ATTACH DATABASE '" + bench::scratchFile().toStdString() + "' AS s";
    sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr);
    ok = profiledImportRaw(db) && ok;
    sqlite3_close(db);
    return ok;
}

}  // namespace ordivo::bench

BENCHMARK(BM_ImportaClientiExcel_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportaClientiExcel_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);
