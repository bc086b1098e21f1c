// The due-date export on the generated archive: a year's due dates with their links and
// collections into "scadenze.ovy", and the window's list reloaded with its count and total on
// every due date, each against raw SQLite doing the same work.
#include "exchange/duedates/ArchivioScadenzeIncassi.h"
#include "exchange/duedates/FTrasfScadenzeLogic.h"
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "platform/db/Database.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace ordivo;

namespace {

constexpr int kPrimaSchermata = 40;

const bench::GeneratedArchive& archivio() {
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

// The year of due dates before the archive's day.
exchange::StatoTrasfScadenze annoScadenze() {
    // Both ends are taken from the archive's own day and not from the clock, so the rows exported
    // do not depend on when the benchmark runs.
    exchange::StatoTrasfScadenze s;
    s.TipoEsportazione = exchange::kTrasfScadenze;
    s.DataFinale = archivio().today;
    s.DataIniziale = s.DataFinale.addYears(-1);
    s.ValutaRif = s.LVal = QStringLiteral("Euro");
    return s;
}

// Starts from the one-year state and widens only the dates, so the currency and export type stay
// the same.
exchange::StatoTrasfScadenze tutteLeScadenze() {
    exchange::StatoTrasfScadenze s = annoScadenze();
    s.DataIniziale = QDate(1990, 1, 1);
    s.DataFinale = QDate(2099, 12, 31);
    return s;
}

// The lock file goes with the database it belongs to. Removing a file that is not there just
// returns false, so the first round needs no special case.
void rimuovi(const QString& file) {
    QFile::remove(file);
    QFile::remove(db::Database::lockFilePath(file));
}

void exec(sqlite3* db, const std::string& sql) {
    char* errore = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &errore) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), errore);
        sqlite3_free(errore);
    }
}

// The columns of a table, texts as the empty text where Null.
std::string colonneElenco(sqlite3* db, const char* tabella) {
    sqlite3_stmt* st = nullptr;
    // In the answer of table_info, column 1 is the name and column 2 the declared type.
    sqlite3_prepare_v2(db, (std::string("PRAGMA table_info(") + tabella + ")").c_str(), -1, &st,
                       nullptr);
    std::string lista;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string nome = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        const std::string tipo = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        if (!lista.empty()) lista += ", ";
        // The type is tested by its beginning, so TEXT(20) counts as text too. A text column A
        // becomes ifnull("A", ''), any other just "A". The table's column order is kept, which the
        // export relies on, as its INSERT matches columns by position.
        lista += tipo.rfind("TEXT", 0) == 0 ? "ifnull(\"" + nome + "\", '')" : "\"" + nome + "\"";
    }
    sqlite3_finalize(st);
    return lista;
}

void BM_EsportaScadenze_Ours(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("scadenze.ovy");
    db::Database db = db::Database::open(archivio().path);
    const exchange::StatoTrasfScadenze s = annoScadenze();
    int righe = 0;
    for (auto _ : state) {
        // Each round makes the file anew, so the removal is timed here as it is on the raw side.
        rimuovi(file);
        exchange::CreaFileTrasferimento(db, file, {});
        righe = exchange::CopiaScadenze(db, file, exchange::ElencoDi(s));
    }
    state.counters["rows"] = righe;
}
BENCHMARK(BM_EsportaScadenze_Ours)->Unit(benchmark::kMillisecond);

void BM_EsportaScadenze_Raw(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("scadenze.ovy").toStdString();
    sqlite3* db = nullptr;
    // The archive is only read, but SQLite opens attached files with the flags of the main
    // connection: without write and create, ATTACH could not make the export file.
    sqlite3_open_v2(archivio().path.toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const exchange::StatoTrasfScadenze s = annoScadenze();
    // Written into the SQL as literals because exec() takes no parameters. Both ends of the period
    // are included.
    const std::string periodo = "SCADENZA>=" + std::to_string(bench::jetDays(s.DataIniziale)) +
                                " AND SCADENZA<=" + std::to_string(bench::jetDays(s.DataFinale));
    const std::string colonne = colonneElenco(db, "PAGAM");
    int righe = 0;
    for (auto _ : state) {
        QFile::remove(QString::fromStdString(file));
        exec(db, "ATTACH '" + file + "' AS f");
        exec(db, "BEGIN");
        // WHERE 0 copies the column names and affinities without rows. Indexes and constraints are
        // not carried over.
        for (const char* t : {"RISOLTI", "PAGAM_RISOLTI", "PAGAM"})
            exec(db, std::string("CREATE TABLE f.") + t + " AS SELECT * FROM main." + t +
                         " WHERE 0");
        exec(db, "CREATE TABLE f.APPOGGIO (IDPAG INTEGER, IDRIS INTEGER, IMPORTO TEXT, "
                 "IDDEST INTEGER, TESTO TEXT)");
        // The order of the three inserts matters: the links are chosen by the due dates already in
        // f, and the collections by the links already in f.
        exec(db, "INSERT INTO f.PAGAM SELECT " + colonne + " FROM main.PAGAM WHERE " + periodo +
                     " ORDER BY CODCLI");
        // Read at once, because the next INSERT replaces the count of changed rows.
        righe = sqlite3_changes(db);
        exec(db, "INSERT INTO f.PAGAM_RISOLTI SELECT * FROM main.PAGAM_RISOLTI WHERE IDPAG IN "
                 "(SELECT IDPAG FROM f.PAGAM)");
        exec(db, "INSERT INTO f.RISOLTI SELECT * FROM main.RISOLTI WHERE IDRIS IN "
                 "(SELECT IDRIS FROM f.PAGAM_RISOLTI)");
        exec(db, "COMMIT");
        // Frees the name f for the next round's ATTACH. It comes after COMMIT because a database
        // in use by a transaction cannot be detached.
        exec(db, "DETACH f");
    }
    state.counters["rows"] = righe;
    sqlite3_close(db);
}
BENCHMARK(BM_EsportaScadenze_Raw)->Unit(benchmark::kMillisecond);

void BM_TrasfScadenzeElenco_Ours(benchmark::State& state) {
    db::Database db = db::Database::open(archivio().path);
    const exchange::StatoTrasfScadenze s = tutteLeScadenze();
    int righe = 0;
    for (auto _ : state) {
        // The totals are read first because their count is handed to the paged list when it opens.
        const exchange::TotaleElenco t = exchange::LeggiTotale(db, s);
        db::Recordset rs =
            db::openPagedDynaset(db, exchange::QueryElenco(s), {}, t.NumRecord, kPrimaSchermata);
        db::RecordsetModel modello;
        modello.setRecordset(rs);
        // At most 40 rows are read, and fewer if the list is shorter. DoNotOptimize keeps the cell
        // reads from being removed as unused.
        for (int r = 0; r < std::min(kPrimaSchermata, modello.rowCount()); ++r)
            for (int c = 0; c < modello.columnCount(); ++c)
                benchmark::DoNotOptimize(modello.data(modello.index(r, c)));
        righe = t.NumRecord;
    }
    state.counters["rows"] = righe;
}
BENCHMARK(BM_TrasfScadenzeElenco_Ours)->Unit(benchmark::kMillisecond);

void BM_TrasfScadenzeElenco_Raw(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(archivio().path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::string condizione = " FROM PAGAM WHERE SCADENZA>=?1 AND SCADENZA<=?2";
    // The limit comes to 41, one row more than the screen.
    const std::string elenco = "SELECT *" + condizione + " ORDER BY CODCLI LIMIT " +
                               std::to_string(kPrimaSchermata + 1);
    // The constant 0 fills the place of a second sum, so COUNT(*) stays in the third column, as in
    // the other totals passed to readListAndTotals.
    const std::string totali =
        "SELECT SUM(IMPORTO_VAL*FATTCONV), 0, COUNT(*)" + condizione;
    const exchange::StatoTrasfScadenze s = tutteLeScadenze();
    int righe = 0;
    for (auto _ : state) {
        // One binder serves both statements, since they share the condition and its ?1 and ?2. The
        // dates come from the same state that the other benchmark uses.
        righe = bench::readListAndTotals(db, elenco, totali, [&](sqlite3_stmt* st) {
            sqlite3_bind_double(st, 1, bench::jetDays(s.DataIniziale));
            sqlite3_bind_double(st, 2, bench::jetDays(s.DataFinale));
        });
    }
    state.counters["rows"] = righe;
    sqlite3_close(db);
}
BENCHMARK(BM_TrasfScadenzeElenco_Raw)->Unit(benchmark::kMillisecond);

}  // namespace
