// The verification of a received collection file on the generated archive: 10,000 collections
// settling 20,000 of its due dates, the grouped sum into the work table and each due date
// looked up here by its key, against raw SQLite doing the same.
#include "exchange/duedates/ArchivioScadenzeIncassi.h"
#include "exchange/duedates/FImpScadIncLogicIncassi.h"
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <memory>

using namespace ordivo;

namespace {

const bench::GeneratedArchive& archivio() {
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

// A failed statement is printed and the run goes on. The message is allocated by SQLite, so it
// goes back through sqlite3_free.
void exec(sqlite3* db, const std::string& sql) {
    char* errore = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &errore) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), errore);
        sqlite3_free(errore);
    }
}

// The received file, made once: 20,000 settled due dates, two by two on 10,000 collections.
struct FileRicevuto {
    QTemporaryDir dir;
    QString percorso;
};

const FileRicevuto& ricevuto() {
    // The static pointer keeps the temporary folder, and the file in it, until the program ends,
    // so both benchmarks start from the same file.
    static const std::unique_ptr<FileRicevuto> f = [] {
        auto r = std::make_unique<FileRicevuto>();
        r->percorso = r->dir.filePath("incassi.ovy");
        {
            // The inner block ends the use of this handle before the raw connection opens the new
            // file.
            db::Database main = db::Database::open(archivio().path);
            exchange::CreaFileTrasferimento(main, r->percorso, {});
        }
        sqlite3* db = bench::openRawAsTheLayer(r->percorso);
        exec(db, "ATTACH '" + archivio().path.toStdString() + "' AS m");
        exec(db, "BEGIN");
        exec(db, "INSERT INTO PAGAM SELECT * FROM m.PAGAM WHERE SALDATA='S' ORDER BY IDPAG "
                 "LIMIT 20000");
        // PAGAM without a prefix is the received file's own table, because SQLite looks in main
        // before the attached m. The collections taken are those whose IDRIS equals one of its
        // first 10,000 IDPAG values.
        exec(db, "INSERT INTO RISOLTI SELECT * FROM m.RISOLTI WHERE IDRIS IN (SELECT IDPAG "
                 "FROM PAGAM ORDER BY IDPAG LIMIT 10000)");
        // Both sides are numbered from zero, and due dates are halved by integer division: places
        // 0 and 1 give g = 0, places 2 and 3 give g = 1, so due dates 3 and 4 go to the second
        // collection. Each link carries half of the due date's IMPORTO_VAL.
        exec(db, "WITH p AS (SELECT IDPAG, IMPORTO_VAL, FATTCONV, (row_number() OVER (ORDER BY "
                 "IDPAG) - 1) / 2 AS g FROM PAGAM), r AS (SELECT IDRIS, row_number() OVER "
                 "(ORDER BY IDRIS) - 1 AS g FROM RISOLTI) INSERT INTO PAGAM_RISOLTI (IDPAG, "
                 "IDRIS, IMPORTO_VAL, FATTCONV) SELECT p.IDPAG, r.IDRIS, p.IMPORTO_VAL / 2, "
                 "p.FATTCONV FROM p JOIN r ON p.g = r.g");
        exec(db, "COMMIT");
        // This has to follow COMMIT: SQLite refuses to detach a database that the open transaction
        // is using.
        exec(db, "DETACH m");
        sqlite3_close(db);
        return r;
    }();
    return *f;
}

void BM_VerificaIncassi_Ours(benchmark::State& state) {
    // Declared before the import file, so it is destroyed after it and the folder outlives the
    // open database. Opening happens once, outside the timed loop.
    QTemporaryDir lavoro;
    db::Database main = db::Database::open(archivio().path);
    exchange::FileImportazione file =
        exchange::FileImportazione::apri(ricevuto().percorso, lavoro.path());
    int righe = 0, anomalie = 0;
    for (auto _ : state) {
        const exchange::VerificaIncassiEsito e = exchange::VerificaIncassi(main, file.db());
        righe = int(e.righe.size());
        anomalie = e.anomalie;
    }
    state.counters["rows"] = righe;
    state.counters["anomalies"] = anomalie;
}
BENCHMARK(BM_VerificaIncassi_Ours)->Unit(benchmark::kMillisecond);

// One row of the result, held between reading and writing. importo keeps the sum as text, as it
// was read. dest stays -1 when no due date is found and is then written as Null. codice points at
// string literals, so nothing is owned; "NF" stands unless the lookup finds a row, and the empty
// text means no anomaly.
struct Riga {
    long long idPag;
    std::string importo;
    long long dest = -1;
    const char* codice = "NF";
};

void BM_VerificaIncassi_Raw(benchmark::State& state) {
    QTemporaryDir lavoro;
    // The rounds rewrite APPOGGIO and an index is added, so they work on a copy and the shared
    // received file stays as it was made.
    const QString copia = lavoro.filePath("incassi.ovy");
    QFile::copy(ricevuto().percorso, copia);
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* file = bench::openRawAsTheLayer(copia);
    // Lets the join below find each due date by key instead of scanning PAGAM. It is made before
    // the loop, so its cost is not in the measure.
    exec(file, "CREATE INDEX IF NOT EXISTS RAW_IDPAG ON PAGAM (IDPAG)");
    sqlite3* main = bench::openRawAsTheLayer(archivio().path, SQLITE_OPEN_READONLY);
    sqlite3_stmt* cerca = nullptr;
    sqlite3_prepare_v2(main,
                       "SELECT IDPAG, IMPORTO, IMPORTO_VAL, PAGATO, VALUTA FROM PAGAM WHERE "
                       "CODCLI=?1 AND DITTA=?2 AND SCADENZA=?3 AND IFNULL(NUMFAT,'')=?4 AND "
                       "DATFAT=?5",
                       -1, &cerca, nullptr);
    sqlite3_stmt* decimali = nullptr;
    sqlite3_prepare_v2(main, "SELECT NDEC FROM VALUTE WHERE VALUTA=?1", -1, &decimali, nullptr);
    int righe = 0, anomalie = 0;
    for (auto _ : state) {
        std::vector<Riga> lette;
        QHash<QString, int> nDec;
        exec(file, "BEGIN");
        // Clears the result rows that the round before left behind.
        exec(file, "DELETE FROM APPOGGIO");
        exec(file, "INSERT INTO APPOGGIO (IDPAG, IMPORTO) SELECT IDPAG, SUM(IMPORTO_VAL*FATTCONV) "
                   "FROM PAGAM_RISOLTI GROUP BY IDPAG");
        sqlite3_stmt* st = nullptr;
        // The left join keeps a sum whose due date is not in the file. Its key columns are then
        // Null, the equality tests in the lookup match nothing, and the row stays "NF".
        sqlite3_prepare_v2(file,
                           "SELECT AP.IDPAG, AP.IMPORTO, TD.CODCLI, TD.DITTA, TD.SCADENZA, "
                           "TD.NUMFAT, TD.DATFAT, TD.IMPORTO_VAL FROM APPOGGIO AP LEFT JOIN PAGAM "
                           "TD ON AP.IDPAG=TD.IDPAG",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            Riga r{sqlite3_column_int64(st, 0),
                   reinterpret_cast<const char*>(sqlite3_column_text(st, 1))};
            const double incassato = sqlite3_column_double(st, 1);
            // A statement that has been stepped must be reset before SQLite accepts new bindings.
            sqlite3_reset(cerca);
            // Columns 2 to 6 go to parameters 1 to 5 with their stored types: CODCLI to ?1, up to
            // DATFAT to ?5.
            for (int i = 0; i < 5; ++i)
                sqlite3_bind_value(cerca, i + 1, sqlite3_column_value(st, i + 2));
            // Column 5 is NUMFAT, bound as ?4. The lookup compares it with IFNULL(NUMFAT,''), so a
            // Null here has to become the empty text to match.
            if (sqlite3_column_type(st, 5) == SQLITE_NULL)
                sqlite3_bind_text(cerca, 4, "", 0, SQLITE_STATIC);
            if (sqlite3_step(cerca) == SQLITE_ROW) {
                r.dest = sqlite3_column_int64(cerca, 0);
                if (sqlite3_column_double(cerca, 2) != sqlite3_column_double(st, 7)) {
                    r.codice = "IM";
                } else {
                    const QString valuta = QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(cerca, 4)));
                    // Decimals are looked up once per currency in each round; a currency absent
                    // from VALUTE counts as 2.
                    auto d = nDec.find(valuta);
                    if (d == nDec.end()) {
                        sqlite3_reset(decimali);
                        sqlite3_bind_text(decimali, 1, valuta.toUtf8().constData(), -1,
                                          SQLITE_TRANSIENT);
                        d = nDec.insert(valuta, sqlite3_step(decimali) == SQLITE_ROW
                                                    ? sqlite3_column_int(decimali, 0)
                                                    : 2);
                    }
                    const double scala = std::pow(10.0, *d);
                    // What is still open minus what was collected, rounded to the currency's
                    // decimals so that tiny differences do not count. With 100 due, 60 paid and 2
                    // decimals, collecting 40.004 rounds to zero and passes, while 40.01 gives
                    // -0.01 and "OF".
                    const double x = std::round((std::abs(sqlite3_column_double(cerca, 1) -
                                                          sqlite3_column_double(cerca, 3)) -
                                                 std::abs(incassato)) * scala) / scala;
                    r.codice = x < 0 ? "OF" : "";
                }
            }
            lette.push_back(r);
        }
        sqlite3_finalize(st);
        exec(file, "DELETE FROM APPOGGIO");
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(file,
                           "INSERT INTO APPOGGIO (IDPAG, IMPORTO, IDDEST, TESTO) VALUES "
                           "(?1, ?2, ?3, ?4)",
                           -1, &ins, nullptr);
        anomalie = 0;
        // The rows are written only after the reading statement is finalized, since they go into
        // the same table it read. Their texts can be bound as SQLITE_STATIC because lette does not
        // change until the insert is finalized.
        for (const Riga& r : lette) {
            sqlite3_reset(ins);
            sqlite3_bind_int64(ins, 1, r.idPag);
            sqlite3_bind_text(ins, 2, r.importo.c_str(), -1, SQLITE_STATIC);
            if (r.dest < 0) sqlite3_bind_null(ins, 3);
            else sqlite3_bind_int64(ins, 3, r.dest);
            sqlite3_bind_text(ins, 4, r.codice, -1, SQLITE_STATIC);
            sqlite3_step(ins);
            // Any code other than the empty text counts, so "NF", "IM" and "OF" all add one.
            if (*r.codice) ++anomalie;
        }
        sqlite3_finalize(ins);
        exec(file, "COMMIT");
        righe = int(lette.size());
    }
    state.counters["rows"] = righe;
    state.counters["anomalies"] = anomalie;
    sqlite3_finalize(cerca);
    sqlite3_finalize(decimali);
    sqlite3_close(file);
    sqlite3_close(main);
}
BENCHMARK(BM_VerificaIncassi_Raw)->Unit(benchmark::kMillisecond);

}  // namespace
