// The general export on the large archive: one agent's orders of a year with their rows, and
// the clients with their terms thinned to one agent, each into a new transfer file, against
// raw SQLite attaching the file and copying only the rows the file keeps (the clients' file
// written whole as the export writes it: tables, rules, catalogue, counters).
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "exchange/transfer/FImpTabellaLogic.h"
#include "exchange/transfer/FImpTabellaLogicDocumenti.h"
#include "RawStatement.h"

#include "exchange/transfer/FImportaEsportaLogicEsporta.h"
#include "exchange/transfer/FImportaEsportaLogicImporta.h"

#include "schema/SvuotaLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

using bench::rawTexts;

// The rows of every table of a transfer file, for the two sides to be compared.
double righeFile(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::vector<std::string> tabelle =
        rawTexts(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE '\\_%' "
                  "ESCAPE '\\' AND name NOT LIKE 'sqlite%'");
    sqlite3_stmt* st = nullptr;
    double righe = 0;
    for (const std::string& t : tabelle) {
        sqlite3_prepare_v2(db, ("SELECT count(*) FROM \"" + t + "\"").c_str(), -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) righe += sqlite3_column_double(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return righe;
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
        state.counters["rows"] = righeFile(file);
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
        state.counters["rows"] = righeFile(QString::fromStdString(file));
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

// The empty transfer file of some tables as the export makes it, to write again by hand: its
// tables' statements, each table's rules (its triggers) apart, and the catalogue's rows, the
// counters' and the moment of creation left to each file. Taken once from a file the layer
// makes, as a developer would keep the script.
struct TransferShape {
    std::vector<std::string> tables, rules, catalogue;
    std::vector<std::pair<std::string, std::string>> counters;  // table, field
};

TransferShape transferShape(const QStringList& tabelle)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("forma.ovy");
    {
        db::Database main = db::Database::open(archive().path);
        db::Database f = db::Database::create(file);
        for (const QString& t : tabelle)
            schema::CopiaTabella(main, f, t, schema::RegoleCopia::Trasferimento);
    }
    TransferShape shape;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const auto inFile = [](std::string sql, const char* what) {
        return sql.insert(std::string(what).size(), "t.");
    };
    for (const std::string& sql : rawTexts(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' "
                                            "AND name <> 'sqlite_stat1' ORDER BY rowid"))
        shape.tables.push_back(inFile(sql, "CREATE TABLE "));
    for (const std::string& sql :
         rawTexts(db, "SELECT sql FROM sqlite_schema WHERE type = 'trigger' ORDER BY rowid"))
        shape.rules.push_back(inFile(sql, "CREATE TRIGGER "));
    for (const std::string& t : rawTexts(db, "SELECT name FROM sqlite_schema WHERE type = 'table' "
                                          "AND name LIKE '\\_ordivo\\_%' ESCAPE '\\' AND "
                                          "name <> '_ordivo_counters' ORDER BY rowid")) {
        std::string values;
        for (const std::string& c : rawTexts(db, "SELECT name FROM pragma_table_info('" + t + "')"))
            values += (values.empty() ? "quote(\"" : " || ',' || quote(\"") + c + "\")";
        for (const std::string& row :
             rawTexts(db, "SELECT " + values + " FROM \"" + t + "\" WHERE NOT (\"" + t +
                           "\" = '_ordivo_properties' AND name = '" +
                           db::Database::kCreatedProperty + "') ORDER BY rowid")) {
            shape.catalogue.push_back("INSERT INTO t." + t + " VALUES (" + row + ")");
        }
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT tbl, fld FROM _ordivo_counters ORDER BY rowid", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        shape.counters.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return shape;
}

// Each table thinned on its way into the file: the rows the export's deletions would leave,
// and no others, are copied. "(…) IS NOT 1" keeps a row its deletion's condition would not
// delete, a Null there included. The file is the export's: its tables and catalogue, the rows
// met their rules in the archive so the rules go on after them, each counter above every row
// of the archive's table, as the rows copied and then deleted would leave it.
void BM_EsportaClienti_Raw(benchmark::State& state)
{
    const std::string a = "'" + primoAgente().toStdString() + "'";
    const auto proprio = [&](const std::string& cli) {
        return "(" + cli + " IN (SELECT CODCLI FROM main.CLIDITT) AND " + cli +
               " NOT IN (SELECT CODCLI FROM main.CLIDITT WHERE CODCLI IS NOT NULL AND (CODAGE=" +
               a + " OR CODAGE IS NULL))) IS NOT 1";
    };
    const std::vector<std::pair<std::string, std::string>> tabelle = {
        {"CLIENTI", proprio("CODICE")},
        {"CLIDITT", "(CODAGE<>" + a + ") IS NOT 1"},
        {"DESTINAZ", proprio("CODCLI")},
        {"LISTINI", "(ID_INTERNO<>'PRINCIPALE' AND CD_AGENTE IS NOT NULL AND CD_AGENTE<>'' AND "
                    "CD_AGENTE<>" + a + ") IS NOT 1"},
        {"NOTECLI", "(AGENTE<>" + a + ") IS NOT 1"}};
    QStringList nomi;
    for (const auto& t : tabelle) nomi << QString::fromStdString(t.first);
    const TransferShape shape = transferShape(nomi);
    std::vector<std::string> statements{"BEGIN"};
    statements.insert(statements.end(), shape.tables.begin(), shape.tables.end());
    statements.insert(statements.end(), shape.catalogue.begin(), shape.catalogue.end());
    // The moment of creation as a date (type 8) of whole seconds, as the layer keeps it.
    statements.push_back("INSERT INTO t._ordivo_properties VALUES ('', '', '" +
                         std::string(db::Database::kCreatedProperty) +
                         "', 8, round((julianday('now', 'localtime') - 2415018.5) * 86400) / "
                         "86400)");
    for (const auto& [t, f] : shape.counters)
        statements.push_back("INSERT INTO t._ordivo_counters SELECT '" + t + "', '" + f +
                             "', max(1, coalesce(max(\"" + f + "\"), 0) + 1) FROM main.\"" + t +
                             "\"");
    statements.push_back("PRAGMA ignore_check_constraints = ON");
    for (const auto& [t, tiene] : tabelle)
        statements.push_back("INSERT INTO t." + t + " SELECT * FROM main." + t + " WHERE " +
                             tiene);
    statements.push_back("PRAGMA ignore_check_constraints = OFF");
    statements.insert(statements.end(), shape.rules.begin(), shape.rules.end());
    statements.push_back("COMMIT");
    rawExport(state, {}, statements);
}

// The import benchmarks: a transfer file made once from the large archive, then merged into a
// private copy of it, a fresh copy for every run. The file's folder goes when the program ends.
struct FileImport {
    QTemporaryDir dir;
    QString archivio, file;
};

void eseguiRaw(sqlite3* db, const std::string& sql) {
    char* errore = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &errore) != SQLITE_OK) {
        const std::string e = errore ? errore : "sqlite";
        sqlite3_free(errore);
        throw std::runtime_error(e + " in " + sql);
    }
}

// Empty tables of the archive's shape in a new transfer file, filled by raw statements.
void nuovoFile(const QString& file, const QStringList& tabelle,
               const std::vector<std::string>& riempi) {
    {
        db::Database main = db::Database::open(archive().path);
        db::Database f = db::Database::create(file);
        for (const QString& t : tabelle) {
            db::TableDef def = main.tableDef(t);  // the archive's rules, as the export writes
            def.indexes.clear();
            f.createTable(def);
        }
    }
    sqlite3* db = bench::openRawAsTheLayer(archive().path);
    eseguiRaw(db, "ATTACH '" + file.toStdString() + "' AS t");
    eseguiRaw(db, "BEGIN");
    for (const std::string& sql : riempi) eseguiRaw(db, sql);
    eseguiRaw(db, "COMMIT");
    sqlite3_close(db);
}

// 100,000 clients (ORDIVO_MERGE_ROWS others, for profiling), every other one renamed so that
// half are new.
const FileImport& fileClienti() {
    static const std::unique_ptr<FileImport> f = [] {
        auto fi = std::make_unique<FileImport>();
        fi->file = fi->dir.filePath("clienti.ovy");
        const QByteArray righe = qgetenv("ORDIVO_MERGE_ROWS");
        const std::string limite = righe.isEmpty() ? "100000" : righe.toStdString();
        nuovoFile(fi->file, {"CLIENTI"},
                  {"INSERT INTO t.CLIENTI SELECT * FROM main.CLIENTI ORDER BY CODICE LIMIT " +
                       std::to_string(std::stoi(limite)),
                   "UPDATE t.CLIENTI SET CODICE = printf('Z%07d', rowid), "
                   "LASTUPDATE = NULL WHERE rowid % 2 = 0"});
        return fi;
    }();
    return *f;
}

// 10,000 orders with their rows under numbers the archive does not hold.
const FileImport& fileOrdini() {
    static const std::unique_ptr<FileImport> f = [] {
        auto fi = std::make_unique<FileImport>();
        fi->file = fi->dir.filePath("ordini.ovy");
        const std::string scelti =
            "(SELECT ID_KEY FROM main.VENDITE WHERE DITTA <> 'VARIE' ORDER BY ID_KEY LIMIT 10000)";
        nuovoFile(fi->file, {"VENDITE", "DETT_ORD"},
                  {"INSERT INTO t.VENDITE SELECT * FROM main.VENDITE WHERE ID_KEY IN " + scelti,
                   "INSERT INTO t.DETT_ORD SELECT * FROM main.DETT_ORD WHERE ID_KEY IN " + scelti,
                   "UPDATE t.VENDITE SET NUMORD = 'B' || ID_KEY, COD_AGENTE = NULL",
                   "UPDATE t.DETT_ORD SET NUMORD = 'B' || ID_KEY, COD_AGENTE = NULL"});
        return fi;
    }();
    return *f;
}

// A private copy of the archive for the next run, made while the clock stands.
QString copiaFresca(benchmark::State& state, QTemporaryDir& dir) {
    state.PauseTiming();
    const QString cartella = dir.filePath("copia");
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    const QString path = bench::writableBenchmarkArchive(cartella).path;
    state.ResumeTiming();
    return path;
}

// Each run apart, so a profiler can collect the runs alone, without the archive's copies
// (callgrind --toggle-collect=*profiled*).
[[gnu::noinline]] bool profiledMerge(const QString& archivio, const QString& cartella,
                                     QString& msg) {
    db::Database db = db::Database::open(archivio);
    exchange::ImportLog log(QDir(cartella).filePath("ovdimp.log"));
    return exchange::ImportaDati(db, fileClienti().file, {"CLIENTI"}, exchange::kFlagUnione, {},
                                 log, msg);
}

// What a merge left in an archive, for the two sides to be compared: the clients, and a
// fingerprint of every value of every client (in code order) and of the firms' inactive flags.
void esitoClienti(benchmark::State& state, const QString& archivio) {
    state.PauseTiming();
    sqlite3* db = nullptr;
    sqlite3_open_v2(archivio.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QCryptographicHash impronta(QCryptographicHash::Sha1);
    double clienti = 0;
    for (const char* sql : {"SELECT * FROM CLIENTI ORDER BY CODICE COLLATE BINARY",
                            "SELECT COD, INATTIVO FROM FORNIT ORDER BY COD COLLATE BINARY"}) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        const bool sonoClienti = sql[14] == 'C';
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (sonoClienti) ++clienti;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const char tipo = char(sqlite3_column_type(st, c));
                impronta.addData(QByteArrayView(&tipo, 1));
                if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT) {
                    const double v = sqlite3_column_double(st, c);
                    impronta.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v));
                } else if (tipo != SQLITE_NULL) {
                    const char* testo = static_cast<const char*>(sqlite3_column_blob(st, c));
                    const int n = sqlite3_column_bytes(st, c);
                    impronta.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n));
                    if (n > 0) impronta.addData(QByteArrayView(testo, n));
                }
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    const QByteArray h = impronta.result();
    double cifre = 0;  // 48 bits, exact in a counter
    for (int i = 0; i < 6; ++i) cifre = cifre * 256 + double(quint8(h[i]));
    state.counters["clients"] = clienti;
    state.counters["fingerprint"] = cifre;
    state.ResumeTiming();
}

void BM_MergeClienti_Ours(benchmark::State& state) {
    fileClienti();
    QTemporaryDir dir;
    for (auto _ : state) {
        QString msg;
        const QString archivio = copiaFresca(state, dir);
        if (!profiledMerge(archivio, dir.path(), msg)) {
            state.SkipWithError(msg.toStdString().c_str());
            break;
        }
        esitoClienti(state, archivio);
    }
}

// The same merge by hand, set-based, in one transaction: the known clients updated with the
// file's values where their stamp allows it and some value would change (the others left
// unwritten, as the merge leaves them), then the new ones inserted, then the inactive flags'
// Nulls cleared. Text values are compared exactly, as the merge compares them.
[[gnu::noinline]] void profiledRawMerge(const QString& archivio) {
    const FileImport& f = fileClienti();
    sqlite3* db = bench::openRawAsTheLayer(archivio);
    eseguiRaw(db, "ATTACH '" + f.file.toStdString() + "' AS s");
    const std::string colonne = bench::commonColumns(db, "CLIENTI");
    std::string set, cambia;
    for (size_t i = 0, j; i < colonne.size(); i = j + 2) {
        j = std::min(colonne.find(", ", i), colonne.size());
        const std::string n = colonne.substr(i, j - i);
        set += (set.empty() ? "" : ", ") + n + " = coalesce(f." + n + ", CLIENTI." + n + ")";
        cambia += (cambia.empty() ? "" : " OR ") + ("(f." + n + " IS NOT NULL AND f.") + n +
                  " IS NOT CLIENTI." + n + " COLLATE BINARY)";
    }
    eseguiRaw(db, "BEGIN");
    eseguiRaw(db, "UPDATE main.CLIENTI SET " + set + " FROM s.CLIENTI AS f "
                  "WHERE f.CODICE = CLIENTI.CODICE AND (CLIENTI.LASTUPDATE IS NULL OR "
                  "f.LASTUPDATE >= CLIENTI.LASTUPDATE) AND (" + cambia + ")");
    eseguiRaw(db, "INSERT INTO main.CLIENTI (" + colonne + ") SELECT " + colonne +
                  " FROM s.CLIENTI AS f WHERE NOT EXISTS "
                  "(SELECT 1 FROM main.CLIENTI AS d WHERE d.CODICE = f.CODICE)");
    eseguiRaw(db, "UPDATE main.CLIENTI SET INATTIVO = 0 WHERE INATTIVO IS NULL");
    eseguiRaw(db, "UPDATE main.FORNIT SET INATTIVO = 0 WHERE INATTIVO IS NULL");
    eseguiRaw(db, "COMMIT");
    sqlite3_close(db);
}

void BM_MergeClienti_Raw(benchmark::State& state) {
    fileClienti();
    QTemporaryDir dir;
    for (auto _ : state) {
        const QString archivio = copiaFresca(state, dir);
        profiledRawMerge(archivio);
        esitoClienti(state, archivio);
    }
}

[[gnu::noinline]] bool profiledOrders(const QString& archivio, const QString& cartella,
                                      QString& msg) {
    db::Database db = db::Database::open(archivio);
    exchange::ImportLog log(QDir(cartella).filePath("ovdimp.log"));
    return exchange::ImportaDocumenti(db, "O", fileOrdini().file, true, log, {}, msg);
}

void BM_ImportaOrdini_Ours(benchmark::State& state) {
    fileOrdini();
    QTemporaryDir dir;
    for (auto _ : state) {
        QString msg;
        if (!profiledOrders(copiaFresca(state, dir), dir.path(), msg)) {
            state.SkipWithError(msg.toStdString().c_str());
            break;
        }
    }
}

// By hand: the firm's counter read and raised, both duplicate searches, the header and its rows
// inserted under a new key, one transaction.
[[gnu::noinline]] void profiledRawOrders(const QString& archivio) {
    const FileImport& f = fileOrdini();
    {
        sqlite3* db = bench::openRawAsTheLayer(archivio);
        eseguiRaw(db, "ATTACH '" + f.file.toStdString() + "' AS s");
        const auto prepara = [&](const std::string& sql) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            return st;
        };
        std::string cv = bench::commonColumns(db, "VENDITE"), cr = bench::commonColumns(db, "DETT_ORD");
        const auto senza = [](std::string c, const std::string& n) {
            const size_t p = c.find("\"" + n + "\"");
            if (p != std::string::npos) c.erase(p, n.size() + 4);
            if (!c.empty() && c.back() == ' ') c.erase(c.size() - 2);
            return c;
        };
        cv = senza(senza(senza(cv, "ID_KEY"), "NUMORD"), "COD_AGENTE");
        cr = senza(senza(senza(cr, "ID_KEY"), "NUMORD"), "COD_AGENTE");
        sqlite3_stmt* testate = prepara("SELECT ID_KEY, CODCLI, NUMORD, DATA, DITTA, TIPODEP FROM s.VENDITE");
        sqlite3_stmt* ditta = prepara("SELECT ULTNUM FROM main.FORNIT WHERE COD = ?");
        sqlite3_stmt* primo = prepara(
            "SELECT 1 FROM main.VENDITE WHERE CODCLI = ? AND COD_AGENTE = ? AND DATA >= floor(?) "
            "AND DATA < floor(?) + 1 AND DITTA = ? AND TIPODEP = ?");
        sqlite3_stmt* secondo = prepara(
            "SELECT 1 FROM main.VENDITE WHERE CODCLI = ? AND NUMORD = ? AND DATA = ? AND DITTA = ?");
        sqlite3_stmt* contatore = prepara("UPDATE main.FORNIT SET ULTNUM = ? WHERE COD = ?");
        sqlite3_stmt* testata = prepara("INSERT INTO main.VENDITE (ID_KEY, NUMORD, COD_AGENTE, " + cv +
                                        ") SELECT ?, ?, NUMORD, " + cv + " FROM s.VENDITE WHERE ID_KEY = ?");
        sqlite3_stmt* righe = prepara("INSERT INTO main.DETT_ORD (ID_KEY, NUMORD, COD_AGENTE, " + cr +
                                      ") SELECT ?, ?, NUMORD, " + cr + " FROM s.DETT_ORD WHERE ID_KEY = ?");
        eseguiRaw(db, "CREATE INDEX s.righe_id ON DETT_ORD(ID_KEY)");
        eseguiRaw(db, "CREATE INDEX s.testate_id ON VENDITE(ID_KEY)");
        sqlite3_stmt* massimo = prepara("SELECT max(ID_KEY) FROM main.VENDITE");
        sqlite3_step(massimo);
        qint64 id = sqlite3_column_int64(massimo, 0);
        sqlite3_finalize(massimo);
        eseguiRaw(db, "BEGIN");
        while (sqlite3_step(testate) == SQLITE_ROW) {
            sqlite3_bind_value(ditta, 1, sqlite3_column_value(testate, 4));
            std::string numero;
            if (sqlite3_step(ditta) == SQLITE_ROW) {
                const unsigned char* ultimo = sqlite3_column_text(ditta, 0);
                numero = std::to_string(
                    (ultimo ? std::atoll(reinterpret_cast<const char*>(ultimo)) : 0) + 1);
            }
            sqlite3_reset(ditta);
            for (int i : {0, 1}) sqlite3_bind_value(primo, i + 1, sqlite3_column_value(testate, i + 1));
            sqlite3_bind_value(primo, 3, sqlite3_column_value(testate, 3));
            sqlite3_bind_value(primo, 4, sqlite3_column_value(testate, 3));
            sqlite3_bind_value(primo, 5, sqlite3_column_value(testate, 4));
            sqlite3_bind_value(primo, 6, sqlite3_column_value(testate, 5));
            const bool c1 = sqlite3_step(primo) == SQLITE_ROW;
            sqlite3_reset(primo);
            for (int i = 0; i < 4; ++i) sqlite3_bind_value(secondo, i + 1, sqlite3_column_value(testate, i + 1));
            const bool c2 = sqlite3_step(secondo) == SQLITE_ROW;
            sqlite3_reset(secondo);
            if (c1 || c2) continue;
            sqlite3_bind_text(contatore, 1, numero.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_value(contatore, 2, sqlite3_column_value(testate, 4));
            sqlite3_step(contatore);
            sqlite3_reset(contatore);
            ++id;
            for (sqlite3_stmt* st : {testata, righe}) {
                sqlite3_bind_int64(st, 1, id);
                sqlite3_bind_text(st, 2, numero.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_value(st, 3, sqlite3_column_value(testate, 0));
                sqlite3_step(st);
                sqlite3_reset(st);
            }
        }
        eseguiRaw(db, "COMMIT");
        for (sqlite3_stmt* st : {testate, ditta, primo, secondo, contatore, testata, righe})
            sqlite3_finalize(st);
        eseguiRaw(db, "DROP INDEX s.righe_id");
        eseguiRaw(db, "DROP INDEX s.testate_id");
        sqlite3_close(db);
    }
}

void BM_ImportaOrdini_Raw(benchmark::State& state) {
    fileOrdini();
    QTemporaryDir dir;
    for (auto _ : state) profiledRawOrders(copiaFresca(state, dir));
}

}  // namespace

BENCHMARK(BM_EsportaOrdini_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EsportaOrdini_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EsportaClienti_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EsportaClienti_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeClienti_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MergeClienti_Raw)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportaOrdini_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportaOrdini_Raw)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
