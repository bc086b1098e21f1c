// The agent transfer on the large archive: one agent's Ordivo.age (base tables whole, the large
// price lists among them) and its import into a copy of the archive, against raw SQLite
// attaching the file and running the same selections, or emptying and refilling the same
// tables in one transaction.
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "CountingPrompter.h"
#include "RawStatement.h"

#include "exchange/transfer/ArchivioAgente.h"
#include "exchange/transfer/TrasfAgeLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

using namespace ordivo;

namespace {

// Shared by the export and import benchmarks, at the default scale. The exports read it directly;
// the imports change only copies of it.
const bench::GeneratedArchive& archivio()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

// The smallest agent code, looked up once. All four benchmarks use it, so the file exported for
// the import runs belongs to the agent they import.
QString agente()
{
    static const QString codice = [] {
        db::Database db = db::Database::open(archivio().path);
        return db.openRecordset("SELECT Min(CODAGE) FROM AGENTI", db::RecordsetType::Snapshot)
            .value(0)
            .toString();
    }();
    return codice;
}

// Every pass exports into the same folder. On failure the message filled in by the export becomes
// the benchmark's error text.
void BM_EsportaAgente_Ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archivio().path);
    QTemporaryDir dir;
    bench::CountingPrompter prompter(ui::vbOK);
    for (auto _ : state) {
        QString messaggio;
        if (!exchange::EsportaDatiAgente(db, dir.path(), agente(), prompter, {}, messaggio)) {
            state.SkipWithError(messaggio.toStdString().c_str());
            break;
        }
    }
}

// The export's selections, on the file attached as s.
std::vector<std::string> selezioni(const std::string& a)
{
    // Statements run in this order, and many depend on it: the later ones select by reading back
    // from s what the earlier ones have just written there.
    std::vector<std::string> sql;
    // Only entries of type T are copied whole; the remaining tables are filled by the selections
    // below.
    for (const exchange::VoceElenco& v : exchange::CaricaElencoTabelle())
        if (v.tipo == u'T')
            sql.push_back("INSERT INTO s." + v.tabella.toStdString() + " SELECT * FROM main." +
                          v.tabella.toStdString());
    // The agent code comes in already quoted, so it is appended directly. These tables name the
    // agent in CODAGE, the next group in AGENTE.
    for (const char* t : {"AGENTI", "CLIDITT", "FATTURE", "VENDITE"})
        sql.push_back(std::string("INSERT INTO s.") + t + " SELECT * FROM main." + t +
                      " WHERE CODAGE=" + a);
    for (const char* t : {"PAGAM", "SCADENZE", "ORDIVO"})
        sql.push_back(std::string("INSERT INTO s.") + t + " SELECT * FROM main." + t +
                      " WHERE AGENTE=" + a);
    // Starts with a space because it is appended to a column name, giving for instance WHERE
    // CODCLI IN (SELECT CODICE FROM s.CLIENTI).
    const std::string clienti = " IN (SELECT CODICE FROM s.CLIENTI)";
    // Must come after CLIDITT, whose exported rows decide which clients go, and before every
    // statement that uses the client list.
    sql.push_back("INSERT INTO s.CLIENTI SELECT * FROM main.CLIENTI WHERE CODICE IN "
                  "(SELECT CODCLI FROM s.CLIDITT)");
    for (const char* t : {"DESTINAZ", "PRODINT", "STORCLI"})
        sql.push_back(std::string("INSERT INTO s.") + t + " SELECT * FROM main." + t +
                      " WHERE CODCLI" + clienti);
    sql.push_back("INSERT INTO s.DETT_ORD SELECT * FROM main.DETT_ORD WHERE ID_KEY IN "
                  "(SELECT ID_KEY FROM s.VENDITE)");
    sql.push_back("INSERT INTO s.DETT_FAT SELECT * FROM main.DETT_FAT WHERE ID_KEY IN "
                  "(SELECT ID_KEY FROM s.FATTURE)");
    // Second pass over PAGAM: payments of the exported clients that are recorded under another
    // agent. The NOT IN leaves out those already copied by agent; the target tables have no keys,
    // so nothing else would stop the same payment from going in twice.
    sql.push_back("INSERT INTO s.PAGAM SELECT * FROM main.PAGAM WHERE CODCLI" + clienti +
                  " AND IDPAG NOT IN (SELECT IDPAG FROM s.PAGAM)");
    sql.push_back("INSERT INTO s.RISOLTI SELECT * FROM main.RISOLTI WHERE CODCLI" + clienti);
    // Placed after both PAGAM passes, so that the links of the payments added second are included.
    sql.push_back("INSERT INTO s.PAGAM_RISOLTI SELECT * FROM main.PAGAM_RISOLTI WHERE IDPAG IN "
                  "(SELECT IDPAG FROM s.PAGAM)");
    // Offers to exported clients (C), every offer of type F, and those of type A addressed to this
    // agent.
    sql.push_back("INSERT INTO s.OFFERTE SELECT * FROM main.OFFERTE WHERE (TIPODEST='C' AND "
                  "CODICE" + clienti + ") OR TIPODEST='F' OR (TIPODEST='A' AND CODICE=" + a + ")");
    return sql;
}

void BM_EsportaAgente_Raw(benchmark::State& state)
{
    // The create flag matters for ATTACH, which opens files with the flags of the main connection:
    // without it the agent's file, which does not exist yet, could not be made.
    sqlite3* db =
        bench::openRawAsTheLayer(archivio().path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    QTemporaryDir dir;
    const std::string file = dir.filePath("Ordivo.age").toStdString();
    const std::vector<std::string> sql = selezioni("'" + agente().toStdString() + "'");
    for (auto _ : state) {
        bool ok = bench::esegui(db, "ATTACH '" + file + "' AS s", state);
        ok = ok && bench::esegui(db, "BEGIN", state);
        // WHERE 0 selects no row, so each table is created with its columns only, without keys or
        // indexes. This covers every entry of the list, not just type T, because the selections
        // fill the others too.
        for (const exchange::VoceElenco& v : exchange::CaricaElencoTabelle())
            ok = ok && bench::esegui(db, "CREATE TABLE s." + v.tabella.toStdString() +
                                             " AS SELECT * FROM main." +
                                             v.tabella.toStdString() + " WHERE 0",
                                     state);
        for (const std::string& s : sql) ok = ok && bench::esegui(db, s, state);
        // DETACH has to follow COMMIT: a database taking part in an open transaction cannot be
        // detached.
        ok = ok && bench::esegui(db, "COMMIT", state) && bench::esegui(db, "DETACH s", state);
        if (!ok) break;
        state.PauseTiming();
        // With the clock stopped, the file is removed so that the next pass starts from nothing;
        // CREATE TABLE would fail on the tables left in it.
        QFile::remove(QString::fromStdString(file));
        state.ResumeTiming();
    }
    sqlite3_close(db);
}

// The agent's file, written once by the export, and a fresh copy of the archive for every run.
struct FileAgente {
    QTemporaryDir dir;
    QString cartella;
};

// Built on the first call and reused by both import benchmarks. If the export fails, the exception
// leaves the static uninitialised, so a later call tries again. The temporary folder lives as long
// as the object.
const FileAgente& fileAgente()
{
    static const std::unique_ptr<FileAgente> f = [] {
        auto fa = std::make_unique<FileAgente>();
        fa->cartella = fa->dir.filePath("supporto");
        QDir().mkpath(fa->cartella);
        db::Database db = db::Database::open(archivio().path);
        bench::CountingPrompter prompter(ui::vbOK);
        QString messaggio;
        if (!exchange::EsportaDatiAgente(db, fa->cartella, agente(), prompter, {}, messaggio))
            throw std::runtime_error(messaggio.toStdString());
        return fa;
    }();
    return *f;
}

// Called inside the timed loop, so it stops the clock itself while the copy is made. The previous
// copy must already be closed, since its folder is deleted first.
QString copiaFresca(benchmark::State& state, QTemporaryDir& dir)
{
    state.PauseTiming();
    const QString cartella = dir.filePath("copia");
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    const QString path = bench::writableBenchmarkArchive(cartella).path;
    state.ResumeTiming();
    return path;
}

void BM_ImportaAgente_Ours(benchmark::State& state)
{
    // Called before the loop only for its effect: the export that writes the file happens here and
    // not in the first timed pass.
    fileAgente();
    QTemporaryDir dir;
    bench::CountingPrompter prompter(ui::vbYes);
    for (auto _ : state) {
        // The database is local to the pass, so it is closed before the next call replaces the
        // copy. Opening it is timed, as on the raw side.
        db::Database db = db::Database::open(copiaFresca(state, dir));
        QString messaggio;
        if (!exchange::ImportaDatiAgente(db, fileAgente().cartella, agente(), prompter, {},
                                         messaggio)) {
            state.SkipWithError(messaggio.toStdString().c_str());
            break;
        }
    }
}

void BM_ImportaAgente_Raw(benchmark::State& state)
{
    fileAgente();
    QTemporaryDir dir;
    const std::string file =
        exchange::PercorsoArchivioAgente(fileAgente().cartella).toStdString();
    for (auto _ : state) {
        sqlite3* db = bench::openRawAsTheLayer(copiaFresca(state, dir));
        bool ok = bench::esegui(db, "ATTACH '" + file + "' AS s", state);
        ok = ok && bench::esegui(db, "BEGIN", state);
        // Keeps each supplier's last order number before the tables are emptied. The update after
        // the loop puts it back: a supplier at 120 in the archive and 95 in the file ends at 120,
        // while one found only in the file keeps the file's number.
        ok = ok && bench::esegui(db, "DELETE FROM main.SAVENUMORDAGE; INSERT INTO "
                                     "main.SAVENUMORDAGE (COD, NUMORD) SELECT COD, ULTNUM FROM "
                                     "main.FORNIT",
                                 state);
        for (const exchange::VoceElenco& v : exchange::CaricaElencoTabelle()) {
            const std::string t = v.tabella.toStdString();
            // Naming the columns on both sides of the INSERT pairs them by name, so their order in
            // the two tables need not agree.
            const std::string campi = bench::commonColumns(db, t.c_str());
            // AGENTI loses only the agents present in the file, so the others stay in the archive;
            // every other listed table is emptied completely.
            const std::string svuota =
                t == "AGENTI" ? "DELETE FROM main.AGENTI WHERE CODAGE IN (SELECT CODAGE FROM "
                                "s.AGENTI)"
                              : "DELETE FROM main." + t;
            // OR IGNORE skips a row that breaks a uniqueness or NOT NULL constraint and goes on,
            // instead of failing the whole statement.
            ok = ok && bench::esegui(db, svuota, state) &&
                 bench::esegui(db, "INSERT OR IGNORE INTO main." + t + " (" + campi +
                                       ") SELECT " + campi + " FROM s." + t,
                               state);
        }
        ok = ok && bench::esegui(db, "UPDATE main.FORNIT SET ULTNUM = (SELECT NUMORD FROM "
                                     "main.SAVENUMORDAGE n WHERE n.COD = FORNIT.COD) WHERE COD "
                                     "IN (SELECT COD FROM main.SAVENUMORDAGE)",
                                 state);
        ok = ok && bench::esegui(db, "COMMIT", state);
        // Closing also rolls back a transaction left open by a failed step, and frees the file for
        // the next copy.
        sqlite3_close(db);
        if (!ok) break;
    }
}

}  // namespace

BENCHMARK(BM_EsportaAgente_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EsportaAgente_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportaAgente_Ours)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportaAgente_Raw)->Unit(benchmark::kMillisecond)->Iterations(2);
