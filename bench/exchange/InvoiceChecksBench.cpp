// The invoice wizard's analysis: a 20,000-row sheet loaded into the scratch TMP_IMPFATTURE and
// checked against the large archive's invoices, firms, clients and agencies, against raw SQLite
// attaching the same scratch file and checking each row as it goes in.
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"
#include "generator/ScratchBench.h"

#include "exchange/spreadsheet/FImpFatExcelLogic.h"
#include "exchange/spreadsheet/ImportWizardLogic.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/sheet/Worksheet.h"
#include "platform/vb/Dates.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

using namespace ordivo;

namespace {

constexpr int kRighe = 20000;
// Client, agency, date, number, amount, VAT.
const char* const kCampi[] = {"CODCLI", "CODAGENZIA", "DATA", "NUMFAT", "IMPORTO", "IVA"};

const bench::GeneratedArchive& archive() {
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

struct Dati {
    QString ditta;
    sheet::Worksheet foglio;
    exchange::FImpFatExcelLinks campi;
};

// One firm's sheet: real clients and agencies, every tenth number one the firm already has
// that year, one row in a hundred with a client the archive does not know.
const Dati& dati() {
    static Dati* const d = [] {
        auto* made = new Dati;
        db::Database db = db::Database::open(archive().path);
        db::Recordset ditte = db.openRecordset(
            "SELECT TOP 1 CODDITTA FROM FATTURE GROUP BY CODDITTA ORDER BY COUNT(*) DESC",
            db::RecordsetType::Snapshot);
        made->ditta = ditte.value(0).toString();
        QStringList clienti, agenzie;
        for (db::Recordset r = db.openRecordset("SELECT TOP 500 CODICE FROM CLIENTI",
                                                db::RecordsetType::Snapshot);
             !r.eof(); r.moveNext())
            clienti << r.value(0).toString();
        for (db::Recordset r =
                 db.openRecordset("SELECT COD FROM AGENZIA", db::RecordsetType::Snapshot);
             !r.eof(); r.moveNext())
            agenzie << r.value(0).toString();
        std::vector<std::pair<QString, QDateTime>> esistenti;
        for (db::Recordset r = db.openRecordset(
                 "SELECT NUMFAT, DATA FROM FATTURE WHERE CODDITTA = ? AND DATA IS NOT NULL",
                 db::RecordsetType::Snapshot, {made->ditta});
             !r.eof(); r.moveNext())
            esistenti.emplace_back(r.value(0).toString(), r.value(1).toDateTime());
        sheet::Worksheet& ws = made->foglio;
        for (int c = 0; c < 6; ++c) ws.setText(0, c, QString::fromLatin1(kCampi[c]));
        const QDateTime base = QDate(2026, 1, 2).startOfDay(Qt::UTC);
        for (int r = 1; r <= kRighe; ++r) {
            const QString cliente =
                r % 100 == 0 ? QStringLiteral("ZZ%1").arg(r) : clienti[r % clienti.size()];
            ws.setText(r, 0, cliente);
            ws.setText(r, 1, agenzie.isEmpty() ? QString() : agenzie[r % agenzie.size()]);
            if (r % 10 == 0 && !esistenti.empty()) {
                const auto& e = esistenti[size_t(r) % esistenti.size()];
                ws.setCell(r, 2, {sheet::CellType::Date, e.second});
                ws.setText(r, 3, e.first);
            } else {
                ws.setCell(r, 2, {sheet::CellType::Date, base.addDays(r % 300)});
                ws.setText(r, 3, QStringLiteral("XL%1").arg(r));
            }
            ws.setCell(r, 4, {sheet::CellType::Number, 100.0 + r % 977});
            ws.setCell(r, 5, {sheet::CellType::Number, 22.0});
        }
        made->campi.PreparaListeCampi(made->ditta, made->ditta, QStringLiteral("EUR"));
        made->campi.CaricaCampiExcel(&ws, {{{0, 0}, {kRighe, 5}}}, true);
        made->campi.CmbModPag_Click(1);
        for (int c = 0; c < 6; ++c) {
            const auto& testata = made->campi.CampiTestata();
            for (size_t i = 0; i < testata.size(); ++i)
                if (testata[i].NomeCampo == QLatin1String(kCampi[c]))
                    made->campi.CreaAssociazione(0, int(i), c);
        }
        made->campi.CaricaListaRiepilogo();
        return made;
    }();
    return *d;
}

void BM_ControlliFatture_Ours(benchmark::State& state) {
    const Dati& d = dati();
    db::Database db = db::Database::open(archive().path);
    sheet::Worksheet foglio = d.foglio;
    exchange::OpzioniFatture opzioni;
    opzioni.CmbIdCli = 1;
    opzioni.CmbModPag = 1;
    int righe = 0;
    bool ok = true;
    for (auto _ : state) {
        exchange::ContestoAnalisi ctx{db,
                                      bench::scratchFile(),
                                      foglio,
                                      {{{0, 0}, {kRighe, 5}}},
                                      true,
                                      d.campi.CampiTestata(),
                                      d.campi.CampiDettaglio(),
                                      opzioni,
                                      d.ditta,
                                      8,
                                      {},
                                      {},
                                      {}};
        exchange::LineeAnalisi linee = exchange::lineeAnalisiIniziali();
        ok = exchange::AnalisiFatture(ctx, linee, righe);
    }
    state.counters["rows"] = righe;
    state.counters["passed"] = ok;
}

// The statements that make the work table as the analysis makes it through the layer, for the
// attached scratch file "s", in one transaction: the old table and its catalogue rows dropped,
// the table with its text rules, its catalogue rows and its triggers. Taken once from a file the
// layer makes, as a developer would keep the script.
std::vector<std::string> tabellaDiLavoro(const Dati& d) {
    QTemporaryDir dir;
    const QString file = dir.filePath("forma.db");
    db::Database::create(file).createTable(exchange::tabellaImportazione(
        d.campi.CampiTestata(), d.campi.CampiDettaglio(), false));
    sqlite3* forma = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &forma, SQLITE_OPEN_READONLY, nullptr);
    const auto testi = [&](const std::string& sql) { return bench::rawTexts(forma, sql); };
    const std::string tabella = "'TMP_IMPFATTURE'";
    std::vector<std::string> script{"BEGIN", "DROP TABLE IF EXISTS s.TMP_IMPFATTURE"};
    std::vector<std::string> righe;
    for (const char* catalogo : {"_ordivo_tables", "_ordivo_fields", "_ordivo_indexes",
                                 "_ordivo_properties"}) {
        const std::string t = catalogo;
        const std::string chiave = t == "_ordivo_tables" ? "name" : "tbl";
        script.push_back("DELETE FROM s." + t + " WHERE " + chiave + " = " + tabella);
        std::string valori;
        for (const std::string& c : testi("SELECT name FROM pragma_table_info('" + t + "')"))
            valori += (valori.empty() ? "quote(\"" : " || ',' || quote(\"") + c + "\")";
        for (const std::string& r : testi("SELECT " + valori + " FROM " + t + " WHERE " + chiave +
                                          " = " + tabella + " ORDER BY rowid"))
            righe.push_back("INSERT INTO s." + t + " VALUES (" + r + ")");
    }
    // The table, its catalogue rows, then what hangs on it, each put in the scratch file.
    const auto nelFile = [](std::string sql) {
        for (const char* inizio : {"CREATE TABLE ", "CREATE TRIGGER ", "CREATE UNIQUE INDEX ",
                                   "CREATE INDEX "})
            if (sql.rfind(inizio, 0) == 0) return sql.insert(std::strlen(inizio), "s.");
        return sql;
    };
    const std::string dove =
        " FROM sqlite_schema WHERE tbl_name = " + tabella + " AND sql IS NOT NULL AND type ";
    for (const std::string& sql : testi("SELECT sql" + dove + "= 'table'"))
        script.push_back(nelFile(sql));
    script.insert(script.end(), righe.begin(), righe.end());
    for (const std::string& sql : testi("SELECT sql" + dove + "<> 'table' ORDER BY rowid"))
        script.push_back(nelFile(sql));
    script.push_back("COMMIT");
    sqlite3_close(forma);
    return script;
}

// The serial day the year of a date begins on, as the layer stores dates.
double inizioAnno(int anno) {
    return vb::toSerial(QDate(anno, 1, 1).startOfDay(Qt::UTC));
}

// The same checks as a developer would write them by hand: each row looked up on its way into
// the table (the client, the agency and an invoice of the firm with its number in its year,
// through their keys; the firm once), its verdict written with it, repeated numbers found in
// memory (every row unmarked when one repeats); one statement per row, in one transaction.
// Each reported row then gets the message of its last failed check beside it in the sheet.
void BM_ControlliFatture_Raw(benchmark::State& state) {
    const Dati& d = dati();
    sqlite3* db = bench::openRawWithScratch(archive().path);
    const std::string ditta = d.ditta.toStdString();
    const auto prepara = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        return st;
    };
    sqlite3_stmt* cliente = prepara("SELECT 1 FROM CLIENTI WHERE CODICE = ?");
    sqlite3_stmt* agenzia = prepara("SELECT 1 FROM AGENZIA WHERE COD = ?");
    sqlite3_stmt* fattura = prepara(
        "SELECT 1 FROM FATTURE WHERE CODDITTA = ? AND NUMFAT = ? AND DATA >= ? AND DATA < ?");
    const auto trova = [](sqlite3_stmt* st, const std::string& codice) {
        sqlite3_bind_text(st, 1, codice.c_str(), int(codice.size()), SQLITE_STATIC);
        const bool c = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_reset(st);
        return c;
    };
    bool dittaNota = false;
    {
        sqlite3_stmt* f = prepara("SELECT 1 FROM FORNIT WHERE COD = ?");
        dittaNota = trova(f, ditta);
        sqlite3_finalize(f);
    }
    const sheet::Worksheet& ws = d.foglio;
    sheet::Worksheet foglio = d.foglio;
    const QString kMessaggi[] = {{},
                                 QStringLiteral("RIFERIMENTO FORNITORE NON VALIDO"),
                                 QStringLiteral("RIFERIMENTO CLIENTE NON VALIDO"),
                                 QStringLiteral("RIFERIMENTO AGENZIA NON VALIDO"),
                                 QStringLiteral("RIFERIMENTO FATTURA NON VALIDO")};
    long long segnalate = 0;
    const std::vector<std::string> crea = tabellaDiLavoro(d);
    for (auto _ : state) {
        for (const std::string& sql : crea) sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = prepara(
            "INSERT INTO s.TMP_IMPFATTURE (CODDITTA, CODCLI, CODAGENZIA, DATA, NUMFAT, IMPORTO, "
            "IVA, VALUTA, RIF_RIGAEXCEL, ESITO_VERIFICA) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, 'EUR', ?, ?)");
        std::unordered_set<std::string> numeri;
        bool ripetuti = false;
        // Per row: the last of firm, client, agency that failed, and whether the number is known.
        std::vector<unsigned char> riferimento(kRighe + 1), fatturata(kRighe + 1);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int r = 1; r <= kRighe; ++r) {
            const std::string cli = ws.text(r, 0).toStdString();
            const std::string agz = ws.text(r, 1).toStdString();
            const std::string num = ws.text(r, 3).toStdString();
            const QDateTime data = ws.cell(r, 2).value.toDateTime();
            const int anno = data.date().year();
            sqlite3_bind_text(fattura, 1, ditta.c_str(), int(ditta.size()), SQLITE_STATIC);
            sqlite3_bind_text(fattura, 2, num.c_str(), int(num.size()), SQLITE_STATIC);
            sqlite3_bind_double(fattura, 3, inizioAnno(anno));
            sqlite3_bind_double(fattura, 4, inizioAnno(anno + 1));
            const bool doppia = sqlite3_step(fattura) == SQLITE_ROW;
            sqlite3_reset(fattura);
            const bool clienteNoto = trova(cliente, cli), agenziaNota = trova(agenzia, agz);
            segnalate += !dittaNota + !clienteNoto + !agenziaNota + doppia;
            riferimento[size_t(r)] = !agenziaNota ? 3 : !clienteNoto ? 2 : !dittaNota ? 1 : 0;
            fatturata[size_t(r)] = doppia;
            ripetuti = !numeri.insert(std::to_string(anno) + '|' + QString::fromStdString(num)
                                          .toLower().toStdString()).second || ripetuti;
            sqlite3_bind_text(ins, 1, ditta.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, cli.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, agz.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 4, vb::toSerial(data));
            sqlite3_bind_text(ins, 5, num.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 6, ws.cell(r, 4).value.toDouble());
            sqlite3_bind_double(ins, 7, ws.cell(r, 5).value.toDouble());
            sqlite3_bind_int(ins, 8, r + 1);
            sqlite3_bind_int(ins, 9, dittaNota && clienteNoto && agenziaNota && !doppia ? -1 : 0);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        if (ripetuti)
            sqlite3_exec(db, "UPDATE s.TMP_IMPFATTURE SET ESITO_VERIFICA = 0", nullptr, nullptr,
                         nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(ins);
        // Repeated numbers end the checks before the invoices' own.
        for (int r = 1; r <= kRighe; ++r)
            if (const int m = fatturata[size_t(r)] && !ripetuti ? 4 : riferimento[size_t(r)])
                exchange::ScriviLog(foglio, r + 1, 8, QStringLiteral("E"), kMessaggi[m]);
        foglio.autoFitColumn(7);
    }
    for (sqlite3_stmt* st : {cliente, agenzia, fattura}) sqlite3_finalize(st);
    state.counters["rows"] = kRighe;
    state.counters["flagged"] = double(segnalate) / double(state.iterations());
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_ControlliFatture_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControlliFatture_Raw)->Unit(benchmark::kMillisecond);
