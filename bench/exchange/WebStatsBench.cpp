// The web-statistics copy built from the large archive, against raw SQLite attaching a copy of
// the same template and running the same copies, stamps and fix-ups in one transaction.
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

#include <string>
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

void BM_WebStats_Ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    QTemporaryDir dir;
    const QDate inizio = InizioPeriodo(archive().today);
    for (auto _ : state)
        GeneraOWebStat(db, modello(), dir.path(), kCodice, inizio);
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

// The same work in SQLite's own words: each table's fields copied by name, the period as the
// layer stores dates (days since 30/12/1899).
std::vector<std::string> istruzioni(sqlite3* db, const QDate& inizio)
{
    const std::string giorno = std::to_string(QDate(1899, 12, 30).daysTo(inizio));
    static const QRegularExpression periodo(QStringLiteral("WHERE (\\w+) >= #$"));
    std::vector<std::string> out;
    for (const TabellaWebStat& t : tabelleWebStat()) {
        const std::string nome = t.nome;
        const QString sel = QString::fromLatin1(t.selezione);
        std::vector<std::string> campi;
        for (const QString& c : campiSelezione(sel)) campi.push_back(c.toStdString());
        if (campi.empty()) {
            const std::vector<std::string> copia = colonne(db, "t", nome);
            for (const std::string& c : colonne(db, "main", nome))
                if (std::find(copia.begin() + 1, copia.end(), c) != copia.end())
                    campi.push_back(c);
        }
        std::string where;
        if (const auto m = periodo.match(sel); m.hasMatch())
            where = " WHERE " + m.captured(1).toStdString() + " >= " + giorno;
        out.push_back("DELETE FROM t." + nome);
        out.push_back("INSERT INTO t." + nome + " (" + elenco(campi) + ") SELECT " +
                      elenco(campi) + " FROM main." + nome + where);
        out.push_back("UPDATE t." + nome + " SET COD_UTE = 'BENCH1'");
    }
    for (const char* r : {"DETT_FAT", "DETT_ORD"})
        out.push_back(std::string("DELETE FROM t.") + r + " WHERE CODPRO IS NULL OR "
                      "length(CODPRO) = 0 OR CODCLI IS NULL OR DITTA IS NULL");
    out.push_back("UPDATE t.DETT_FAT SET COD_AGENTE = f.CODAGE FROM t.FATTURE AS f "
                  "WHERE f.ID_KEY = DETT_FAT.ID_KEY");
    out.push_back("UPDATE t.DETT_ORD SET COD_AGENTE = v.CODAGE FROM t.VENDITE AS v "
                  "WHERE v.ID_KEY = DETT_ORD.ID_KEY");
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
}

}  // namespace

BENCHMARK(BM_WebStats_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WebStats_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);
