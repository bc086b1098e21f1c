// The general export on the large archive: one agent's orders of a year with their rows, and
// the clients with their terms thinned to one agent, each into a new transfer file, against
// raw SQLite attaching the file and running the same statements.
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "RawStatement.h"

#include "exchange/transfer/FImportaEsportaLogicEsporta.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

using namespace ordivo;

namespace {

const bench::GeneratedArchive& archive()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

// The agent the archive lists first, whose documents the exports take.
QString primoAgente()
{
    db::Database db = db::Database::open(archive().path);
    return db.openRecordset("SELECT Min(CODAGE) FROM AGENTI", db::RecordsetType::Snapshot)
        .value(0)
        .toString();
}

exchange::SceltaEsportazione ordiniDellAnno(const QString& agente)
{
    exchange::SceltaEsportazione s;
    s.tipo = exchange::kOrdini;
    const QDate oggi = archive().today;
    s.dataIniziale = oggi.addYears(-1);
    s.dataFinale = oggi;
    s.chkAg = true;
    s.codAgente = agente;
    return s;
}

void esporta(benchmark::State& state, const exchange::SceltaEsportazione& s)
{
    db::Database db = db::Database::open(archive().path);
    QTemporaryDir dir;
    const QString file = dir.filePath("trasf.ovy");
    for (auto _ : state) {
        QString messaggio;
        if (!exchange::EsportaDati(db, file, s, messaggio)) {
            state.SkipWithError(messaggio.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        QFile::remove(file);
        state.ResumeTiming();
    }
}

void BM_EsportaOrdini_Ours(benchmark::State& state) { esporta(state, ordiniDellAnno(primoAgente())); }

void BM_EsportaClienti_Ours(benchmark::State& state)
{
    exchange::SceltaEsportazione s;
    s.tabelle = {"CLIENTI", "CLIDITT", "DESTINAZ", "LISTINI", "NOTECLI"};
    s.filtraAgente = true;
    s.codAgenteFiltro = primoAgente();
    esporta(state, s);
}

using bench::esegui;

// Empty copies of the tables in the attached file, then the statements, in one transaction
// as the layer writes each of its own.
void rawExport(benchmark::State& state, const std::vector<std::string>& tabelle,
               const std::vector<std::string>& statements)
{
    // A new file is made when attached only on a connection allowed to create files.
    sqlite3* db =
        bench::openRawAsTheLayer(archive().path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    QTemporaryDir dir;
    const std::string file = dir.filePath("trasf.ovy").toStdString();
    for (auto _ : state) {
        bool ok = esegui(db, "ATTACH '" + file + "' AS t", state);
        for (const std::string& t : tabelle)
            ok = ok && esegui(db, "CREATE TABLE t." + t + " AS SELECT * FROM main." + t +
                                      " WHERE 0", state);
        for (const std::string& sql : statements) ok = ok && esegui(db, sql, state);
        ok = ok && esegui(db, "DETACH t", state);
        if (!ok) break;
        state.PauseTiming();
        QFile::remove(QString::fromStdString(file));
        state.ResumeTiming();
    }
    sqlite3_close(db);
}

std::string jetDay(const QDate& d) { return std::to_string(QDate(1899, 12, 30).daysTo(d)); }

void BM_EsportaOrdini_Raw(benchmark::State& state)
{
    const exchange::SceltaEsportazione s = ordiniDellAnno(primoAgente());
    const std::string cond = "DATA>=" + jetDay(s.dataIniziale) + " AND DATA<=" +
                             jetDay(s.dataFinale) + " AND CODAGE='" + s.codAgente.toStdString() +
                             "'";
    rawExport(state, {"VENDITE", "DETT_ORD"},
              {"INSERT INTO t.VENDITE SELECT * FROM main.VENDITE WHERE " + cond,
               "INSERT INTO t.DETT_ORD SELECT * FROM main.DETT_ORD WHERE ID_KEY IN (SELECT "
               "ID_KEY FROM main.VENDITE WHERE " + cond + ")"});
}

void BM_EsportaClienti_Raw(benchmark::State& state)
{
    const std::string a = "'" + primoAgente().toStdString() + "'";
    const auto altrui = [&](const std::string& t, const std::string& cli) {
        return "DELETE FROM t." + t + " WHERE " + cli + " IN (SELECT CODCLI FROM t.CLIDITT) AND " +
               cli + " NOT IN (SELECT CODCLI FROM t.CLIDITT WHERE CODCLI IS NOT NULL AND "
               "(CODAGE=" + a + " OR CODAGE IS NULL))";
    };
    std::vector<std::string> tabelle = {"CLIENTI", "CLIDITT", "DESTINAZ", "LISTINI", "NOTECLI"};
    std::vector<std::string> statements;
    for (const std::string& t : tabelle)
        statements.push_back("INSERT INTO t." + t + " SELECT * FROM main." + t);
    statements.push_back(altrui("CLIENTI", "CODICE"));
    statements.push_back(altrui("DESTINAZ", "CODCLI"));
    statements.push_back("DELETE FROM t.LISTINI WHERE ID_INTERNO<>'PRINCIPALE' AND CD_AGENTE IS "
                         "NOT NULL AND CD_AGENTE<>'' AND CD_AGENTE<>" + a);
    statements.push_back("DELETE FROM t.NOTECLI WHERE AGENTE<>" + a);
    statements.push_back("DELETE FROM t.CLIDITT WHERE CODAGE<>" + a);
    rawExport(state, tabelle, statements);
}

}  // namespace

BENCHMARK(BM_EsportaOrdini_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EsportaOrdini_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EsportaClienti_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EsportaClienti_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
