// The iPad export on the large archive: one agent's script and data file (clients, products,
// orders of three years with their rows) against raw SQLite reading the same rows and inserting
// them into the template with bound statements in one transaction.
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"
#include "IPadRawScript.h"
#include "RawStatement.h"

#include "exchange/ipad/EsportaIPadLogic.h"
#include "exchange/ipad/GeneraArchivioIPad.h"
#include "exchange/ipad/ModelloIPad.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

using namespace ordivo;
using namespace ordivo::exchange::ipad;

namespace {

constexpr int kTreAnni = 3;  // the Combo1 entry of three years

// One archive for all the iPad benchmarks, generated on first use, so the scripts they write can
// be compared.
const bench::GeneratedArchive& archive()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

// The members are initialised in the order they are declared, so dir must stay ahead of brivel,
// whose path is built from it.
struct Modelli {
    QTemporaryDir dir;
    QList<TabellaModello> modello = LeggiFileModelloIPad(ORDIVO_IPAD_SOURCE);
    QString brivel = dir.filePath(kNomeTemplate);
    StrutturaIPad struttura;
};

// Makes the empty template and the column map once. The benchmarks copy the template for every
// build and never write to it, and the map is what the export is driven by.
const Modelli& modelli()
{
    static Modelli* const m = [] {
        auto* made = new Modelli;
        CreaArchivioVuotoIPad(made->modello, made->brivel);
        QList<RigaStruttura> righe;
        // Tables with no name in the main archive are left out of the structure. Positions count
        // from 1, so the column at index 0 is entered as 1.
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
    // Looked up once, so every benchmark exports the same agent even if two have equally many
    // clients and the query could return either.
    static const QString a = [] {
        db::Database db = db::Database::open(archive().path);
        return db.openRecordset("SELECT TOP 1 CODAGE FROM CLIDITT GROUP BY CODAGE "
                                "ORDER BY Count(*) DESC", db::RecordsetType::Snapshot)
            .value(0).toString();
    }();
    return a;
}

// The current moment is the start of the archive's own day, not the system clock; the order period
// is counted back from it on both sides.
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
    // The export appends to the script passed in. The order of the four calls fixes the order of
    // the lines, which RawScript follows so that the two files can be compared byte by byte.
    EsportaIPad e(db, modelli().struttura, s, script);
    e.EsportaTabelleBase();
    e.EsportaClienti();
    e.EsportaProdottiMandanti();
    e.EsportaOrdini();
}

// Where each side leaves its script and data file, so the floor's can be told equal to ours.
struct Uscite {
    QTemporaryDir dir;
    QString script(const char* lato) const { return dir.filePath(QString("%1.sql").arg(lato)); }
    QString dati(const char* lato) const { return dir.filePath(QString("%1.sqlite").arg(lato)); }
};
const Uscite& uscite()
{
    // Shared by the benchmarks because the raw run opens the files that ours left behind.
    static const Uscite* const u = new Uscite;
    return *u;
}

void BM_IPadExport_Ours(benchmark::State& state)
{
    db::Database db = db::Database::open(archive().path);
    QTemporaryDir dir;
    const QString lavoro = dir.filePath("brivel.sqlite"), sql = uscite().script("ours"),
                  dati = uscite().dati("ours");
    const SceltaIPad s = scelta();
    int righe = 0, passi = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // QFile::copy does not overwrite, so the previous work copy must go first. Both steps run
        // with the clock stopped, as the template copy is not part of the export.
        QFile::remove(lavoro);
        QFile::copy(modelli().brivel, lavoro);
        state.ResumeTiming();
        ScriptIPad script;
        scrivi(db, s, script);
        script.salva(sql);
        // Reset on each pass, so the counter reports the callbacks of the last one and not a
        // total.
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
    // Writes no file: the script stays in memory, and DoNotOptimize keeps its size from being
    // discarded as an unused result.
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
        // The script is generated and saved once, before the loop. The block releases its memory
        // before the timing starts.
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

// Days since 30 December 1899, the number the order filter compares DATA with: 1 January 2024
// gives 45292.
std::string jetDay(const QDate& d) { return std::to_string(QDate(1899, 12, 30).daysTo(d)); }

// The script written by hand: each table's rows read once in the script's order, each value by
// the app's rules, grouped as the export groups them (an order followed by its rows).
class RawScript {
public:
    // Prepares two SQL fragments. The client one begins with IN and is appended to whichever
    // column holds the client code; the order one keeps type Ordine, this agent, and dates from
    // GiorniOrdini days before the chosen day onwards.
    RawScript(sqlite3* db, const SceltaIPad& s) : m_db(db), m_agente(s.codAge.toStdString()) {
        const std::string a = "'" + m_agente + "'";
        m_clienti = " IN (SELECT CODCLI FROM CLIDITT WHERE CODAGE=" + a + ")";
        m_ordini = "TIPODEP='Ordine' AND DATA>=" +
                   jetDay(s.adesso.date().addDays(-GiorniOrdini(s.Combo1))) + " AND CODAGE=" + a;
    }

    // The sequence and sorting must stay in step with the export, or the script comparison fails.
    // Tables passed with false are emptied by the explicit svuota before them even when no row
    // follows; those passed with true are emptied only if they have rows.
    std::vector<std::string> righe() {
        m_righe.clear();
        for (const char* t : {"AGENZIA", "CATEG", "ESITI", "MODPAGAM", "ZONE"}) {
            svuota(t);
            // AGENZIA and MODPAGAM sort by COD, CATEG by CATEGORIA, ESITI and ZONE by DESCR. The
            // names are wrapped in std::string because == on two char pointers would compare
            // addresses.
            const char* ordine = std::string(t) == "AGENZIA" || std::string(t) == "MODPAGAM"
                                     ? "COD" : std::string(t) == "CATEG" ? "CATEGORIA" : "DESCR";
            tabella(t, std::string(" ORDER BY ") + ordine, false);
        }
        tabella("CLIDITT", " WHERE CODAGE='" + m_agente + "' ORDER BY CODCLI, CODDIT", true);
        svuota("CLIENTI");
        tabella("CLIENTI", " WHERE CODICE" + m_clienti + " ORDER BY CODICE", false);
        svuota("DESTINAZ");
        tabella("DESTINAZ", " WHERE CODCLI" + m_clienti + " ORDER BY CODCLI, NUM", false);
        svuota("CONTATTI_DITTE");
        tabella("CONTATTI_DITTE",
                " WHERE TIPO='C' AND COD_DITTA" + m_clienti + " ORDER BY COD_DITTA, ID_CONTATTO",
                false);
        tabella("PRODOTTI", " ORDER BY DESCR, CODICE", true);
        tabella("FORNIT", " ORDER BY RAGSOC, COD", true);
        // Both tables are emptied before the first order, because orders and their rows alternate
        // in the script.
        m_righe.push_back("DELETE FROM orders;");
        m_righe.push_back("DELETE FROM ordersproduct;");
        ordini();
        // Hands the lines over without copying them; the clear at the start makes the object ready
        // for another call.
        return std::move(m_righe);
    }

private:
    // A prepared SELECT with what is needed to turn its rows into INSERT lines. Whoever calls apri
    // must finalize st. The two amount indexes stay at -1 except for VENDITE.
    struct Lettura {
        sqlite3_stmt* st = nullptr;
        std::vector<bench::ipad::Column> colonne;
        std::string ipad;
        bool x = false, agenzia = false;
        int importo = -1, iva = -1;
    };

    // Finds the map by the table's name in the main archive and throws when there is none, so a
    // missing table stops the run instead of giving a shorter script.
    static const TabellaModello& modello(const char* principale) {
        for (const TabellaModello& t : modelli().modello)
            if (t.principale == QLatin1String(principale)) return t;
        throw std::runtime_error(std::string("no map for ") + principale);
    }

    void svuota(const char* principale) {
        m_righe.push_back("DELETE FROM " + modello(principale).ipad.toStdString() + ";");
    }

    // Builds the SELECT in the map's column order. A field marked *** is not read from the table:
    // it gets an entry without an index and does not advance n. Fields A, ***, B therefore give A
    // index 0 and B index 1.
    Lettura apri(const char* principale, const std::string& resto, const std::string& extra = {}) {
        const TabellaModello& t = modello(principale);
        Lettura l;
        l.ipad = t.ipad.toStdString();
        l.x = t.principale == "DESTINAZ" || t.principale == "CONTATTI_DITTE";
        l.agenzia = t.principale == "AGENZIA";
        std::string campi;
        int n = 0;
        for (const ColonnaModello& c : t.colonne) {
            if (c.campo == QLatin1String("***")) {
                l.colonne.push_back({});
                continue;
            }
            campi += (n ? ",\"" : "\"") + c.campo.toStdString() + "\"";
            l.colonne.push_back({n++, bench::ipad::Kind::Text,
                                 t.principale == "VENDITE" && c.campo != QLatin1String("DITTA")});
        }
        // The two amounts follow the mapped columns. After ten of those, IMPORTO_VAL is at index
        // 10 and IVA_VAL at 11.
        if (t.principale == "VENDITE") {
            campi += ",IMPORTO_VAL,IVA_VAL";
            l.importo = n++;
            l.iva = n++;
        }
        // Kept last, so that ordini can find its key as the final column of the result.
        campi += extra;
        const std::string sql = "SELECT " + campi + " FROM " + principale + resto;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &l.st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        // Needs the prepared statement, because the kind of each value comes from the column's
        // declared type.
        for (bench::ipad::Column& c : l.colonne)
            if (c.index >= 0) c.kind = bench::ipad::kindOf(sqlite3_column_decltype(l.st, c.index));
        return l;
    }

    // Formats the row the statement is currently on, so it may be called only after a step that
    // returned one. A *** field becomes the agent code in AGENZIA and otherwise the sum of the two
    // amounts, which only VENDITE selects.
    std::string riga(const Lettura& l) const {
        std::string r = "INSERT INTO " + l.ipad + " VALUES(";
        for (size_t i = 0; i < l.colonne.size(); ++i) {
            if (i) r += ',';
            const bench::ipad::Column& c = l.colonne[i];
            if (c.index >= 0) {
                bench::ipad::value(r, l.st, c, l.x);
            } else if (l.agenzia) {
                r += '\'';
                bench::ipad::text(r, reinterpret_cast<const unsigned char*>(m_agente.data()),
                                  int(m_agente.size()), false);
                r += '\'';
            } else {
                r += '\'';
                // A Null amount reads as 0: with 100 and a Null tax the sum is 100, with 22 of tax
                // it is 122.
                bench::ipad::number(r, sqlite3_column_double(l.st, l.importo) +
                                           sqlite3_column_double(l.st, l.iva), 15);
                r += '\'';
            }
        }
        return r + ");";
    }

    // The rows of one table; the emptying line first when svuotaSePiena and rows exist.
    void tabella(const char* principale, const std::string& resto, bool svuotaSePiena) {
        Lettura l = apri(principale, resto);
        bool prima = true;
        while (sqlite3_step(l.st) == SQLITE_ROW) {
            // Runs on the first row only. If the query returns nothing, no DELETE is written and
            // the target table is left as it is.
            if (prima && svuotaSePiena) svuota(principale);
            prima = false;
            m_righe.push_back(riga(l));
        }
        sqlite3_finalize(l.st);
    }

    void ordini() {
        // ID_KEY is asked for as an extra because it is needed to find the order's rows; riga does
        // not write this extra column.
        Lettura o = apri("VENDITE", " WHERE " + m_ordini + " ORDER BY DATA, NUMORD, ID_KEY",
                         ",ID_KEY");
        const int idKey = sqlite3_column_count(o.st) - 1;
        // Prepared once and bound again for each order, which saves compiling the query thousands
        // of times.
        Lettura r = apri("DETT_ORD", " WHERE ID_KEY=? ORDER BY RIGA");
        while (sqlite3_step(o.st) == SQLITE_ROW) {
            m_righe.push_back(riga(o));
            sqlite3_bind_int64(r.st, 1, sqlite3_column_int64(o.st, idKey));
            while (sqlite3_step(r.st) == SQLITE_ROW) m_righe.push_back(riga(r));
            // The statement must be reset before the next order: SQLite refuses to bind a value to
            // one that is still mid-run.
            sqlite3_reset(r.st);
        }
        sqlite3_finalize(o.st);
        sqlite3_finalize(r.st);
    }

    // Borrowed from the caller, who closes it after the last use of this object.
    sqlite3* m_db;
    std::string m_agente, m_clienti, m_ordini;
    std::vector<std::string> m_righe;
};

// Every line, the last included, ends in CR LF. Binary mode stops Windows from expanding the LF
// again, which would break the byte comparison with the other script.
void salvaScript(const std::vector<std::string>& righe, const std::string& file)
{
    std::string testo;
    for (const std::string& r : righe) {
        bench::ipad::toWindows1252(testo, r);
        testo += "\r\n";
    }
    std::ofstream(file, std::ios::binary).write(testo.data(), std::streamsize(testo.size()));
}

// The build step by hand: the work copy vacuumed, the script's lines run one by one in one
// transaction, the PARAMETRI row, the copy to the data file.
void costruisci(const QString& lavoro, const std::string& script, const SceltaIPad& s,
                const QString& dati, benchmark::State& state)
{
    sqlite3* out = nullptr;
    sqlite3_open_v2(lavoro.toUtf8().constData(), &out, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(out, 1000);
    // VACUUM and the change of synchronous both have to come before BEGIN, since neither is
    // allowed inside a transaction.
    bool ok = bench::esegui(out, "PRAGMA synchronous=NORMAL", state) &&
              bench::esegui(out, "VACUUM", state) && bench::esegui(out, "BEGIN", state);
    for (const std::string& riga : bench::ipad::readScript(script)) {
        if (!ok) break;
        // Blank text compiles to no statement at all, and stepping that would be reported as an
        // error, so such lines are passed over.
        if (riga.find_first_not_of(" \t\n") == std::string::npos) continue;
        sqlite3_stmt* st = nullptr;
        // SQLITE_DONE is the only good result, since DELETE and INSERT return no rows. Each line
        // is compiled and run separately, and only its first statement would be executed.
        ok = sqlite3_prepare_v2(out, riga.c_str(), int(riga.size()), &st, nullptr) == SQLITE_OK &&
             sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
        if (!ok) state.SkipWithError(sqlite3_errmsg(out));
    }
    // Clears whatever the template or the script left in PARAMETRI, so the table ends up with the
    // single row inserted below.
    ok = ok && bench::esegui(out, "DELETE FROM PARAMETRI", state);
    sqlite3_stmt* par = nullptr;
    sqlite3_prepare_v2(out, "INSERT INTO PARAMETRI VALUES(?, ?, ?, ?, ?, ?)", -1, &par, nullptr);
    // The same six values that ours passes to GeneraArchivioIPad, so this table can match as well.
    const std::string valori[] = {"h", "u", "p", "InOutAgenti", "", s.codAge.toStdString()};
    for (int i = 0; i < 6; ++i)
        sqlite3_bind_text(par, i + 1, valori[i].c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(par);
    sqlite3_finalize(par);
    ok = ok && bench::esegui(out, "COMMIT", state);
    // Without a COMMIT, closing rolls the work back. It also comes before the copy, so that the
    // file is complete on disk.
    sqlite3_close(out);
    // Removed even after a failure, so no data file from an earlier pass is mistaken for this one;
    // the copy needs the name free in any case.
    QFile::remove(dati);
    if (ok && !QFile::copy(lavoro, dati)) state.SkipWithError("copy of the data file failed");
}

// A file that cannot be opened reads as empty.
QByteArray contenuto(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Rows of every app table in one file and not the other, either way.
qint64 righeDiverse(const QString& a, const QString& b)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(a.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, ("ATTACH '" + b.toStdString() + "' AS b").c_str(), nullptr, nullptr, nullptr);
    qint64 diverse = 0;
    for (const TabellaModello& t : modelli().modello) {
        const std::string n = t.ipad.toStdString();
        // EXCEPT ignores repeated rows, so the third query compares the totals: a row present
        // twice in one file and once in the other gives 0, 0 and 1. A row whose content differs is
        // counted twice, once from each side.
        for (const std::string& sql :
             {"SELECT count(*) FROM (SELECT * FROM main." + n + " EXCEPT SELECT * FROM b." + n + ")",
              "SELECT count(*) FROM (SELECT * FROM b." + n + " EXCEPT SELECT * FROM main." + n + ")",
              "SELECT (SELECT count(*) FROM main." + n + ") - (SELECT count(*) FROM b." + n + ")"}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
            // The difference of the totals can be negative, so its absolute value is added. A
            // query that fails counts as one difference, so an unreadable table does not pass for
            // an equal one.
            if (sqlite3_step(st) == SQLITE_ROW) diverse += std::abs(sqlite3_column_int64(st, 0));
            else ++diverse;
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(db);
    return diverse;
}

// Follows the steps of the full export: fresh template, script in memory, script on disk, data
// file. The archive is opened read-only, since everything is written to temporary files.
void BM_IPadExport_Raw(benchmark::State& state)
{
    sqlite3* db = bench::openRawAsTheLayer(archive().path, SQLITE_OPEN_READONLY);
    QTemporaryDir dir;
    const QString lavoro = dir.filePath("brivel.sqlite");
    const std::string script = uscite().script("raw").toStdString();
    const QString dati = uscite().dati("raw");
    const SceltaIPad s = scelta();
    size_t righe = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(lavoro);
        QFile::copy(modelli().brivel, lavoro);
        state.ResumeTiming();
        const std::vector<std::string> linee = RawScript(db, s).righe();
        salvaScript(linee, script);
        costruisci(lavoro, script, s, dati, state);
        righe = linee.size();
    }
    sqlite3_close(db);
    state.counters["lines"] = double(righe);
    // Ours, when it ran before: the same script bytes and the same rows.
    if (QFile::exists(uscite().script("ours"))) {
        // Reported as 1 when the two scripts are identical byte for byte, otherwise 0.
        state.counters["same_script"] =
            contenuto(uscite().script("ours")) == contenuto(uscite().script("raw"));
        state.counters["rows_differing"] = double(righeDiverse(uscite().dati("ours"), dati));
    }
}
}  // namespace

// Registered ahead of the raw run because benchmarks execute in registration order and the raw one
// compares its output with the files this one leaves.
BENCHMARK(BM_IPadExport_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IPadExport_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IPadExport_OursScript)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IPadExport_OursBuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
