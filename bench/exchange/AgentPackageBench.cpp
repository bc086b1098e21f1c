// The agent package on a tenth of the large archive: the snapshot, the pruning for one agent, the
// compaction and the zip, against raw SQLite doing the same VACUUM INTO, the same deletions
// and the same zip.
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "RawStatement.h"

#include "exchange/agents/OutAgentiLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/zip/ZipWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

using namespace ordivo;

namespace {

// The package copies and compacts the whole archive twice: on a tenth of it (5,000 clients,
// 50,000 orders at full scale) a run takes minutes, not a quarter of an hour, and the time per
// row is the whole archive's.
constexpr double kFrazione = 0.1;

// Generated on the first call and kept for the whole process, so both package benchmarks measure
// the same archive and the setup stays outside their timed loops.
const bench::GeneratedArchive& archive()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive(kFrazione);
    return a;
}

// The label takes its scale from the generated archive, not from the constant asked for, so the
// report names what was measured.
void nominaArchivio(benchmark::State& state)
{
    state.SetLabel("archive at scale " + QString::number(archive().scale).toStdString());
}

struct Agenzia {
    QString cod, piva, agente;
};

// The agency with the lowest code and the smallest agent code: a choice fixed by the data, so both
// sides prune for the same agent. The connection lives only inside this call.
Agenzia agenzia()
{
    db::Database db = db::Database::open(archive().path);
    db::Recordset a = db.openRecordset("SELECT COD, PIVA FROM AGENZIA ORDER BY COD",
                                       db::RecordsetType::Snapshot);
    db::Recordset g = db.openRecordset("SELECT Min(CODAGE) FROM AGENTI",
                                       db::RecordsetType::Snapshot);
    return {a.value(0).toString(), a.value(1).toString(), g.value(0).toString()};
}

// Both benchmarks fill their request here. The day comes from the archive's own record, and the
// raw side derives its date limit from the same field, so the two cut at the same date.
exchange::agents::RichiestaPacchetto richiesta(const QString& cartella)
{
    const Agenzia a = agenzia();
    exchange::agents::RichiestaPacchetto r;
    r.archivio = archive().path;
    r.cartella = cartella;
    r.codAgenzia = a.cod;
    r.piva = a.piva;
    r.codAgente = a.agente;
    r.opzioni.soloAgente = true;
    r.oggi = archive().today;
    return r;
}

// The database and the request are prepared before the loop, so the clock covers the package
// creation alone.
void BM_AgentPackage_Ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    QTemporaryDir dir;
    const exchange::agents::RichiestaPacchetto r = richiesta(dir.path());
    nominaArchivio(state);
    for (auto _ : state) {
        try {
            exchange::agents::GeneraPacchetto(db, r, {});
        } catch (const exchange::agents::ErrorePacchetto& e) {
            // SkipWithError only marks the run as failed. The loop has to be left by hand, hence
            // the break that follows.
            state.SkipWithError((e.testo + " " + e.descrizione).toStdString().c_str());
            break;
        }
    }
}

using bench::esegui;

// Day number counted from 30 December 1899, the form in which dates are compared in the SQL: 1
// January 1900 gives 2, 1 January 2024 gives 45292.
std::string jetDay(const QDate& d) { return std::to_string(QDate(1899, 12, 30).daysTo(d)); }

// The deletions of the pruning for one agent, codes and dates written in.
std::vector<std::string> potatura(const std::string& g, const std::string& d)
{
    // The clients to remove, held in a temporary table so that every dependent table and finally
    // CLIENTI are cut by one fixed list.
    const std::string via = "(SELECT CODICE FROM via)";
    // The order matters. DETT_ORD and DETT_FAT follow their headers, because they drop the rows
    // whose header is gone; PAGAM_RISOLTI goes before PAGAM and RISOLTI, because its subqueries
    // still need them. The client list is drawn up after CLIDITT is trimmed, but reads the orders
    // in m, the unpruned archive, so a client with only an old order from this agent stays. Its IS
    // NOT NULL tests are needed: one Null in a NOT IN list would make the test true for no client.
    std::vector<std::string> s = {
        "BEGIN",
        "DELETE FROM VENDITE WHERE CODAGE <> " + g + " OR DATA < " + d,
        "DELETE FROM DETT_ORD WHERE ID_KEY NOT IN (SELECT ID_KEY FROM VENDITE)",
        "DELETE FROM FATTURE WHERE CODAGE <> " + g + " OR DATA < " + d,
        "DELETE FROM DETT_FAT WHERE ID_KEY NOT IN (SELECT ID_KEY FROM FATTURE)",
        "COMMIT",
        "BEGIN",
        "DELETE FROM FILTRODOC",
        "DELETE FROM APPO1",
        "DELETE FROM PAGAM_RISOLTI WHERE IDPAG IN (SELECT IDPAG FROM PAGAM WHERE DATFAT < " + d +
            ")",
        "DELETE FROM PAGAM_RISOLTI WHERE IDRIS IN (SELECT IDRIS FROM RISOLTI WHERE DATAFATTURA "
        "< " + d + ")",
        "DELETE FROM PAGAM WHERE DATFAT < " + d,
        "DELETE FROM RISOLTI WHERE DATAFATTURA < " + d,
        "DELETE FROM AGENTI WHERE CODAGE <> " + g,
        "DELETE FROM CLIDITT WHERE CODAGE <> " + g,
        "CREATE TEMP TABLE via AS SELECT CODICE FROM CLIENTI WHERE CODICE NOT IN (SELECT CODCLI "
        "FROM CLIDITT WHERE CODCLI IS NOT NULL) AND CODICE NOT IN (SELECT CODCLI FROM m.VENDITE "
        "WHERE CODAGE = " + g + " AND CODCLI IS NOT NULL)",
        "DELETE FROM CONTATTI_DITTE WHERE TIPO = 'C' AND COD_DITTA IN " + via,
        "DELETE FROM NOTECLI WHERE CODCLI IN " + via,
        "DELETE FROM DESTINAZ WHERE CODCLI IN " + via,
        "DELETE FROM STORCLI WHERE CODCLI IN " + via,
        "DELETE FROM PRODINT WHERE CODCLI IN " + via,
        "DELETE FROM PAGAM_RISOLTI WHERE IDPAG IN (SELECT IDPAG FROM PAGAM WHERE CODCLI IN " +
            via + ")",
        "DELETE FROM PAGAM_RISOLTI WHERE IDRIS IN (SELECT IDRIS FROM RISOLTI WHERE CODCLI IN " +
            via + ")",
        "DELETE FROM PAGAM WHERE CODCLI IN " + via,
        "DELETE FROM RISOLTI WHERE CODCLI IN " + via,
        "DELETE FROM CLIENTI WHERE CODICE IN " + via,
        "DROP TABLE via",
        "COMMIT",
        "BEGIN",
        "DELETE FROM FATTPROV",
        "DELETE FROM PRIMANOTA",
        "COMMIT",
    };
    // The agent code arrives already quoted and the date as a bare day number; both are joined
    // into the text as they are.
    return s;
}

// The statements are built once, before the clock starts. Each pass then makes a working copy,
// prunes it, compacts it into the final database and zips that.
void BM_AgentPackage_Raw(benchmark::State& state)
{
    QTemporaryDir dir;
    const exchange::agents::RichiestaPacchetto r = richiesta(dir.path());
    const exchange::agents::NomiPacchetto n = exchange::agents::nomiPacchetto(r.piva, r.codAgente);
    const std::string appo = dir.filePath("APPO.db").toStdString();
    const QString mdb = dir.filePath(n.database());
    const std::string g = "'" + r.codAgente.toStdString() + "'";
    const std::vector<std::string> statements =
        potatura(g, jetDay(exchange::agents::DataLimite(0, r.oggi)));
    // Read-only is enough here, since VACUUM INTO writes to another file and leaves its source as
    // it was.
    sqlite3* main = bench::openRawAsTheLayer(archive().path, SQLITE_OPEN_READONLY);
    nominaArchivio(state);
    for (auto _ : state) {
        // VACUUM INTO refuses a target that already holds data, so both outputs of an earlier pass
        // must go first.
        QFile::remove(QString::fromStdString(appo));
        QFile::remove(mdb);
        bool ok = esegui(main, "VACUUM INTO '" + appo + "'", state);
        // Opened whatever the snapshot returned, so the close below always has a connection to act
        // on; the ok flag keeps the later steps from running after a failure.
        sqlite3* copia = bench::openRawAsTheLayer(QString::fromStdString(appo));
        // The archive joins as m because the client selection needs the orders as they were before
        // the pruning.
        ok = ok && esegui(copia, "ATTACH '" + archive().path.toStdString() + "' AS m", state);
        for (const std::string& s : statements) ok = ok && esegui(copia, s, state);
        // Runs after the last COMMIT, since VACUUM is not allowed inside a transaction. It writes
        // only the main database, so the attached archive stays out, and the pages freed by the
        // deletions are left behind.
        ok = ok && esegui(copia, "VACUUM INTO '" + mdb.toStdString() + "'", state);
        // The connection must be closed before the working file is removed: Windows does not
        // delete a file that is still open.
        sqlite3_close(copia);
        QFile::remove(QString::fromStdString(appo));
        zip::ZipWriter zip(dir.filePath(n.archivio()));
        zip.addFile(mdb, n.database());
        // An empty result from write() counts as success; after an earlier failure the zip is not
        // written at all.
        ok = ok && zip.write().isEmpty();
        if (!ok) break;
    }
    sqlite3_close(main);
}

}  // namespace

// One fixed iteration each, instead of letting the library repeat the run until it reaches its
// minimum time.
BENCHMARK(BM_AgentPackage_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AgentPackage_Raw)->Unit(benchmark::kMillisecond)->Iterations(1);
// main() comes from IPadBench.cpp: one binary holds all exchange benchmarks.
