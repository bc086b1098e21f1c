// The web-statistics copy built from the large archive, against raw SQLite attaching a copy of
// the same template and filling each table with one statement, in one transaction.
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "RawStatement.h"

#include "exchange/webstats/InvioOWebStatLogic.h"
#include "exchange/webstats/OWebStatVuoto.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace ordivo;
using namespace ordivo::exchange::webstats;

namespace {

const bench::GeneratedArchive& archive()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

const QString& modello()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QString::fromLatin1(kOWebStatVuoto));
        creaOWebStatVuoto(p);
        return p;
    }();
    return path;
}

const QString kCodice = QStringLiteral("BENCH1");

// What a built copy holds, for the two sides to be compared: its rows, and the rows whose
// agent came from their header.
void contaCopia(benchmark::State& state, const QString& copia)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(copia.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    double righe = 0, agenti = 0;
    for (const TabellaWebStat& t : tabelleWebStat()) {
        std::string sql = std::string("SELECT count(*) FROM \"") + t.nome + "\"";
        if (!qstrcmp(t.nome, "DETT_FAT") || !qstrcmp(t.nome, "DETT_ORD"))
            sql = std::string("SELECT count(*), count(COD_AGENTE) FROM ") + t.nome;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) {
            righe += sqlite3_column_double(st, 0);
            if (sqlite3_column_count(st) > 1) agenti += sqlite3_column_double(st, 1);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    state.counters["rows"] = righe;
    state.counters["row_agents"] = agenti;
}

void BM_WebStats_Ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    QTemporaryDir dir;
    const QDate inizio = InizioPeriodo(archive().today);
    QString copia;
    for (auto _ : state)
        copia = GeneraOWebStat(db, modello(), dir.path(), kCodice, inizio);
    contaCopia(state, copia);
}

std::vector<std::string> colonne(sqlite3* db, const std::string& schema, const std::string& t)
{
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("PRAGMA " + schema + ".table_info(" + t + ")").c_str(), -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    return out;
}

std::string elenco(const std::vector<std::string>& campi)
{
    std::string out;
    for (const std::string& c : campi)
        out += (out.empty() ? "\"" : ",\"") + c + "\"";
    return out;
}

bool stesso(const std::string& a, const char* b)
{
    return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The same copy as a developer would write it by hand: one INSERT … SELECT a table, the user's
// code written on the way in, the rows without product, client or firm left out, and the rows'
// agent taken from their header (when the copy holds it) in the same pass. The period as the
// layer stores dates (days since 30/12/1899).
std::vector<std::string> istruzioni(sqlite3* db, const QDate& inizio)
{
    const std::string giorno = std::to_string(QDate(1899, 12, 30).daysTo(inizio));
    static const QRegularExpression periodo(QStringLiteral("WHERE (\\w+) >= #$"));
    // The rows' tables and the headers their agent comes from.
    const std::pair<const char*, const char*> righe[] = {{"DETT_FAT", "FATTURE"},
                                                         {"DETT_ORD", "VENDITE"}};
    std::vector<std::string> out;
    for (const TabellaWebStat& t : tabelleWebStat()) {
        const std::string nome = t.nome;
        const QString sel = QString::fromLatin1(t.selezione);
        std::vector<std::string> campi;
        for (const QString& c : campiSelezione(sel)) campi.push_back(c.toStdString());
        if (campi.empty()) {
            // Every field both have: the copy's own counter and the user's code are not the
            // archive's.
            const std::vector<std::string> copia = colonne(db, "t", nome);
            for (const std::string& c : colonne(db, "main", nome))
                if (std::find(copia.begin(), copia.end(), c) != copia.end() && !stesso(c, kCodUte))
                    campi.push_back(c);
        }
        std::string testata;
        for (const auto& [r, h] : righe)
            if (nome == r) testata = h;
        std::string valori;
        for (const std::string& c : campi) {
            const std::string v = !testata.empty() && stesso(c, "COD_AGENTE")
                                      ? "CASE WHEN h.ID_KEY IS NULL THEN x.COD_AGENTE ELSE "
                                        "h.CODAGE END"
                                      : "x.\"" + c + "\"";
            valori += (valori.empty() ? "" : ",") + v;
        }
        std::string from = " FROM main." + nome + " AS x", where;
        if (const auto m = periodo.match(sel); m.hasMatch())
            where = " WHERE x." + m.captured(1).toStdString() + " >= " + giorno;
        if (!testata.empty()) {
            // The header as the copy holds it: within its own period.
            from += " LEFT JOIN main." + testata + " AS h ON h.ID_KEY = x.ID_KEY AND h.DATA >= " +
                    giorno;
            where += std::string(where.empty() ? " WHERE " : " AND ") +
                     "x.CODPRO IS NOT NULL AND length(x.CODPRO) <> 0 AND x.CODCLI IS NOT NULL "
                     "AND x.DITTA IS NOT NULL";
        }
        out.push_back("DELETE FROM t." + nome);
        out.push_back("INSERT INTO t." + nome + " (" + elenco(campi) + ",\"" + kCodUte +
                      "\") SELECT " + valori + ",'" + kCodice.toStdString() + "'" + from + where);
    }
    return out;
}

void BM_WebStats_Raw(benchmark::State& state)
{
    sqlite3* db = bench::openRawAsTheLayer(archive().path);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("OWebStatBENCH1.mdb"));
    std::vector<std::string> sql;
    for (auto _ : state) {
        QFile::remove(file);
        QFile::copy(modello(), file);
        QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
        bool ok = bench::esegui(db, "ATTACH '" + file.toStdString() + "' AS t", state);
        if (ok && sql.empty()) sql = istruzioni(db, InizioPeriodo(archive().today));
        ok = ok && bench::esegui(db, "BEGIN", state);
        for (const std::string& s : sql) ok = ok && bench::esegui(db, s, state);
        ok = ok && bench::esegui(db, "COMMIT", state) && bench::esegui(db, "DETACH t", state);
        if (!ok) break;
    }
    sqlite3_close(db);
    contaCopia(state, file);
}

}  // namespace

BENCHMARK(BM_WebStats_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WebStats_Raw)->Unit(benchmark::kMillisecond)->Iterations(1);
