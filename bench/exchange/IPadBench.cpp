// The iPad export on the large archive: one agent's script and data file (clients, products,
// orders of three years with their rows) against raw SQLite reading the same rows and inserting
// them into the template with bound statements in one transaction.
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "exchange/ipad/EsportaIPadLogic.h"
#include "exchange/ipad/GeneraArchivioIPad.h"
#include "exchange/ipad/ModelloIPad.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

using namespace ordivo;
using namespace ordivo::exchange::ipad;

namespace {

constexpr int kTreAnni = 3;  // the Combo1 entry of three years

const bench::GeneratedArchive& archive()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

struct Modelli {
    QTemporaryDir dir;
    QList<TabellaModello> modello = LeggiFileModelloIPad(ORDIVO_IPAD_SOURCE);
    QString brivel = dir.filePath(kNomeTemplate);
    StrutturaIPad struttura;
};

const Modelli& modelli()
{
    static Modelli* const m = [] {
        auto* made = new Modelli;
        CreaArchivioVuotoIPad(made->modello, made->brivel);
        QList<RigaStruttura> righe;
        for (const TabellaModello& t : made->modello)
            for (int i = 0; i < t.colonne.size() && !t.principale.isEmpty(); ++i)
                righe.append({t.principale, i + 1, t.colonne.at(i).campo, t.colonne.at(i).nome});
        made->struttura = StrutturaIPad::daRighe(righe);
        return made;
    }();
    return *m;
}

// The agent with the most clients, so the run carries thousands of them.
QString agente()
{
    static const QString a = [] {
        db::Database db = db::Database::open(archive().path);
        return db.openRecordset("SELECT TOP 1 CODAGE FROM CLIDITT GROUP BY CODAGE "
                                "ORDER BY Count(*) DESC", db::RecordsetType::Snapshot)
            .value(0).toString();
    }();
    return a;
}

SceltaIPad scelta()
{
    SceltaIPad s;
    s.codAge = agente();
    s.Combo1 = kTreAnni;
    s.adesso = archive().today.startOfDay();
    return s;
}

// The four steps in the window's order.
void scrivi(db::Database& db, const SceltaIPad& s, ScriptIPad& script)
{
    EsportaIPad e(db, modelli().struttura, s, script);
    e.EsportaTabelleBase();
    e.EsportaClienti();
    e.EsportaProdottiMandanti();
    e.EsportaOrdini();
}

void BM_IPadExport_Ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    QTemporaryDir dir;
    const QString lavoro = dir.filePath("brivel.sqlite"), sql = dir.filePath("PCA.sql"),
                  dati = dir.filePath("PCA.sqlite");
    const SceltaIPad s = scelta();
    int righe = 0, passi = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(lavoro);
        QFile::copy(modelli().brivel, lavoro);
        state.ResumeTiming();
        ScriptIPad script;
        scrivi(db, s, script);
        script.salva(sql);
        passi = 0;
        GeneraArchivioIPad(lavoro, sql, {"h", "u", "p", "InOutAgenti", "", s.codAge}, dati,
                           [&] { ++passi; });
        righe = int(script.righe().size());
    }
    state.counters["lines"] = righe;
    state.counters["ticks"] = passi;
}

// The two halves of ours apart, to tell where the time goes: the script, then its build.
void BM_IPadExport_OursScript(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    const SceltaIPad s = scelta();
    for (auto _ : state) {
        ScriptIPad script;
        scrivi(db, s, script);
        benchmark::DoNotOptimize(script.righe().size());
    }
}

void BM_IPadExport_OursBuild(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    QTemporaryDir dir;
    const QString lavoro = dir.filePath("brivel.sqlite"), sql = dir.filePath("PCA.sql"),
                  dati = dir.filePath("PCA.sqlite");
    const SceltaIPad s = scelta();
    {
        ScriptIPad script;
        scrivi(db, s, script);
        script.salva(sql);
    }
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(lavoro);
        QFile::copy(modelli().brivel, lavoro);
        state.ResumeTiming();
        GeneraArchivioIPad(lavoro, sql, {"h", "u", "p", "InOutAgenti", "", s.codAge}, dati);
    }
}

// The SELECT list of a table as the map gives it, the markers worked out in SQL.
std::string colonne(const TabellaModello& t, const std::string& agente)
{
    std::string out;
    for (const ColonnaModello& c : t.colonne) {
        if (!out.empty()) out += ',';
        if (c.campo != QLatin1String("***")) out += '"' + c.campo.toStdString() + '"';
        else if (t.principale == QLatin1String("VENDITE"))
            out += "(IFNULL(IMPORTO_VAL,0)+IFNULL(IVA_VAL,0))";
        else out += "'" + agente + "'";
    }
    return out;
}

std::string jetDay(const QDate& d) { return std::to_string(QDate(1899, 12, 30).daysTo(d)); }

void BM_IPadExport_Raw(benchmark::State& state)
{
    sqlite3* db = bench::openRawAsTheLayer(archive().path, SQLITE_OPEN_READONLY);
    QTemporaryDir dir;
    const QString lavoro = dir.filePath("brivel.sqlite");
    const SceltaIPad s = scelta();
    const std::string a = "'" + s.codAge.toStdString() + "'";
    const std::string clienti = " IN (SELECT CODCLI FROM CLIDITT WHERE CODAGE=" + a + ")";
    const std::string ordini = "TIPODEP='Ordine' AND DATA>=" +
        jetDay(s.adesso.date().addDays(-GiorniOrdini(kTreAnni))) + " AND CODAGE=" + a;
    const auto filtro = [&](const QString& t) -> std::string {
        if (t == "CLIDITT") return " WHERE CODAGE=" + a + " ORDER BY CODCLI";
        if (t == "CLIENTI") return " WHERE CODICE" + clienti + " ORDER BY CODICE";
        if (t == "DESTINAZ") return " WHERE CODCLI" + clienti;
        if (t == "CONTATTI_DITTE") return " WHERE TIPO='C' AND COD_DITTA" + clienti;
        if (t == "VENDITE") return " WHERE " + ordini + " ORDER BY DATA, NUMORD";
        if (t == "DETT_ORD") return " WHERE ID_KEY IN (SELECT ID_KEY FROM VENDITE WHERE " +
                                    ordini + ") ORDER BY ID_KEY, RIGA";
        return {};
    };
    qint64 righe = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(lavoro);
        QFile::copy(modelli().brivel, lavoro);
        state.ResumeTiming();
        sqlite3* out = nullptr;
        sqlite3_open_v2(lavoro.toUtf8().constData(), &out, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(out, "PRAGMA synchronous=NORMAL; BEGIN", nullptr, nullptr, nullptr);
        righe = 0;
        for (const TabellaModello& t : modelli().modello) {
            if (t.principale.isEmpty()) continue;
            const std::string select = "SELECT " + colonne(t, s.codAge.toStdString()) +
                                       " FROM " + t.principale.toStdString() + filtro(t.principale);
            std::string marks;
            for (int i = 0; i < t.colonne.size(); ++i) marks += i ? ",?" : "?";
            const std::string insert = "INSERT INTO " + t.ipad.toStdString() + " VALUES(" + marks + ")";
            sqlite3_stmt* in = nullptr;
            sqlite3_stmt* ins = nullptr;
            sqlite3_prepare_v2(db, select.c_str(), -1, &in, nullptr);
            sqlite3_prepare_v2(out, insert.c_str(), -1, &ins, nullptr);
            if (!in || !ins) {
                state.SkipWithError(sqlite3_errmsg(in ? out : db));
                break;
            }
            while (sqlite3_step(in) == SQLITE_ROW) {
                for (int i = 0; i < t.colonne.size(); ++i)
                    sqlite3_bind_text(ins, i + 1,
                                      reinterpret_cast<const char*>(sqlite3_column_text(in, i)),
                                      -1, SQLITE_TRANSIENT);
                sqlite3_step(ins);
                sqlite3_reset(ins);
                ++righe;
            }
            sqlite3_finalize(in);
            sqlite3_finalize(ins);
        }
        sqlite3_exec(out, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(out);
    }
    sqlite3_close(db);
    state.counters["rows"] = double(righe);
}

}  // namespace

BENCHMARK(BM_IPadExport_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IPadExport_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IPadExport_OursScript)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IPadExport_OursBuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
