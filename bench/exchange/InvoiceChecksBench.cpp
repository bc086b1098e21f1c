// The invoice wizard's analysis: a 20,000-row sheet loaded into the scratch TMP_IMPFATTURE and
// checked against the large archive's invoices, firms, clients and agencies, against raw SQLite
// attaching the same scratch file and running the same statements.
#include "generator/ArchiveGenerator.h"
#include "generator/ScratchBench.h"

#include "exchange/spreadsheet/FImpFatExcelLogic.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/sheet/Worksheet.h"
#include "platform/vb/Dates.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDateTime>

#include <string>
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

// The same work on a raw connection: the table made anew, one prepared insert per row inside
// one transaction, then the checks as set-based statements and their updates.
void BM_ControlliFatture_Raw(benchmark::State& state) {
    const Dati& d = dati();
    sqlite3* db = bench::openRawWithScratch(archive().path);
    const std::string ditta = d.ditta.toStdString();
    const char* const kCrea =
        "DROP TABLE IF EXISTS s.TMP_IMPFATTURE;"
        "CREATE TABLE s.TMP_IMPFATTURE (CODDITTA TEXT COLLATE NOCASE, CODCLI TEXT COLLATE "
        "NOCASE, CODAGENZIA TEXT COLLATE NOCASE, CODAGE TEXT COLLATE NOCASE, DATA DATETIME, "
        "NUMFAT TEXT COLLATE NOCASE, IMPORTO REAL, PROVV_AGZ REAL, PROVV_AGE REAL, IVA REAL, "
        "CODMODPAG TEXT COLLATE NOCASE, STAGIONE TEXT COLLATE NOCASE, VALUTA TEXT COLLATE "
        "NOCASE, SPTRASPORTO_VAL REAL, RIF_RIGAEXCEL INTEGER, RIF_EXTRA TEXT COLLATE NOCASE, "
        "ESITO_VERIFICA INTEGER)";
    const std::string year = "CAST(strftime('%Y', %1 + 2415018.5) AS INTEGER)";
    const auto anno = [&](const char* f) {
        return QString::fromStdString(year).arg(QLatin1String(f)).toStdString();
    };
    const std::string kCondizioni[] = {
        "(T.CODDITTA IS NULL OR T.CODDITTA NOT IN (SELECT COD FROM FORNIT WHERE COD IS NOT "
        "NULL))",
        "(T.CODCLI IS NULL OR T.CODCLI NOT IN (SELECT CODICE FROM CLIENTI WHERE CODICE IS NOT "
        "NULL))",
        "(T.CODAGENZIA IS NULL OR T.CODAGENZIA NOT IN (SELECT COD FROM AGENZIA WHERE COD IS NOT "
        "NULL))",
        "EXISTS (SELECT F.ID_KEY FROM FATTURE AS F WHERE F.CODDITTA = T.CODDITTA AND F.NUMFAT = "
        "T.NUMFAT AND " +
            anno("F.DATA") + " = " + anno("T.DATA") + ")"};
    const sheet::Worksheet& ws = d.foglio;
    long long segnalate = 0;
    for (auto _ : state) {
        sqlite3_exec(db, kCrea, nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO s.TMP_IMPFATTURE (CODDITTA, CODCLI, CODAGENZIA, DATA, "
                           "NUMFAT, IMPORTO, IVA, VALUTA, RIF_RIGAEXCEL, ESITO_VERIFICA) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, 'EUR', ?, 0)",
                           -1, &ins, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int r = 1; r <= kRighe; ++r) {
            const std::string cli = ws.text(r, 0).toStdString();
            const std::string agz = ws.text(r, 1).toStdString();
            const std::string num = ws.text(r, 3).toStdString();
            sqlite3_bind_text(ins, 1, ditta.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, cli.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, agz.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 4, vb::toSerial(ws.cell(r, 2).value.toDateTime()));
            sqlite3_bind_text(ins, 5, num.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 6, ws.cell(r, 4).value.toDouble());
            sqlite3_bind_double(ins, 7, ws.cell(r, 5).value.toDouble());
            sqlite3_bind_int(ins, 8, r + 1);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(ins);
        sqlite3_exec(db, "UPDATE s.TMP_IMPFATTURE SET ESITO_VERIFICA = -1", nullptr, nullptr,
                     nullptr);
        const auto controlla = [&](const std::string& condizione) {
            sqlite3_stmt* st = nullptr;
            const std::string sql = "SELECT T.RIF_RIGAEXCEL FROM s.TMP_IMPFATTURE AS T WHERE " +
                                    condizione + " ORDER BY T.RIF_RIGAEXCEL";
            sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
            int n = 0;
            while (sqlite3_step(st) == SQLITE_ROW) ++n;
            sqlite3_finalize(st);
            if (n > 0) {
                const std::string upd =
                    "UPDATE s.TMP_IMPFATTURE AS T SET ESITO_VERIFICA = 0 WHERE " + condizione;
                sqlite3_exec(db, upd.c_str(), nullptr, nullptr, nullptr);
            }
            segnalate += n;
        };
        for (int i = 0; i < 3; ++i) controlla(kCondizioni[i]);
        const std::string doppi = "SELECT " + anno("DATA") +
                                  ", NUMFAT, CODDITTA FROM s.TMP_IMPFATTURE GROUP BY " +
                                  anno("DATA") + ", NUMFAT, CODDITTA HAVING COUNT(NUMFAT) > 1 "
                                  "LIMIT 1";
        sqlite3_exec(db, doppi.c_str(), nullptr, nullptr, nullptr);
        controlla(kCondizioni[3]);
    }
    state.counters["rows"] = kRighe;
    state.counters["flagged"] = double(segnalate) / double(state.iterations());
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_ControlliFatture_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControlliFatture_Raw)->Unit(benchmark::kMillisecond);
