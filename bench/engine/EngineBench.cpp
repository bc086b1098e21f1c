// The order recalculation against raw SQLite reading the same rows whole, as the recalculation
// reads them, and writing their amounts with one multiply/add per row: the floor the engine is
// measured against.
#include "documents/engine/RicalcolaDocumento.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "schema/ArchiveBuilder.h"

#include <QTemporaryDir>
#include <QVariantMap>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <map>
#include <memory>

using namespace ordivo;

namespace {

// The ID_KEY of the one order in each archive. The header, its rows and every query below use it.
constexpr int kHeader = 7;

// A main archive (the engine looks up currencies there) with one order of n rows.
struct Order {
    // Must precede path, which is built from it. Destroying the Order deletes the directory with
    // the archive.
    QTemporaryDir dir;
    QString path;
    explicit Order(int n) : path(dir.filePath("ordivo.db"))
    {
        schema::createMainArchive(path);
        db::Database d = db::Database::open(path);
        // Cleared first, so that the insert leaves one EuroT row with these values whatever the
        // new archive already holds.
        d.execute("DELETE FROM VALUTE WHERE VALUTA='EuroT'");
        d.execute("INSERT INTO VALUTE (VALUTA, NDEC, CONV) VALUES ('EuroT', 2, 1)");
        db::Transaction tx(d);
        // The discounts apply one after the other: 100 becomes 90 and then 85.5 through 10+5, and
        // SCFIN takes 2% more, leaving 83.79. The raw floor has these as the factors 0.9 * 0.95
        // and 0.98, so a change here must be made there too.
        insert(d, "VENDITE",
               {{"ID_KEY", kHeader}, {"VALUTA", "EuroT"}, {"FATTCONV", 1.0}, {"SCFIN", 2.0},
                {"SCONTOTESTO", "10+5"}, {"PROVPERC", 0.0}, {"PROVSUBP", 0.0}, {"ESEIVA", 0},
                {"IVABASE", 22.0}, {"USAPESO", 0}, {"SCONTILP", 0}, {"CALC_OMAGGI", 0},
                {"CALC_IVAFABB", 0}, {"CALC_FABB_OMAGGI", 0}, {"SCPROD", 0},
                {"NOPERC_TRASP", 0}});
        db::Recordset rs = d.openRecordset("DETT_ORD", db::RecordsetType::Table);
        for (int i = 0; i < n; ++i) {
            // Quantities run from 1 to 7, prices from 12.5 to 111.5, and LIB1, which the raw floor
            // uses as the VAT rate, is 10 on even rows and 22 on odd ones. Row 1 has quantity 2 at
            // 13.5, an amount of 27.
            const QVariantMap row = {
                {"ID_KEY", kHeader}, {"CODPRO", QString("P%1").arg(i, 6, 10, QChar('0'))},
                {"QTA", double(1 + i % 7)}, {"CONFEZIONE", 1.0}, {"TIPOCONF", "Confezioni"},
                {"NOSCONTO", 0}, {"MODMANUALE", 0}, {"PROVV", 5.0}, {"PROVSUBP", 0.0},
                {"NOPROVTOT", 0}, {"PREZZO_VAL", 12.5 + i % 100}, {"LIB1", i % 2 ? 22.0 : 10.0},
                {"PESO", 2.0}};
            rs.addNew();
            for (auto it = row.cbegin(); it != row.cend(); ++it) rs.setValue(it.key(), it.value());
            rs.update();
        }
        rs.close();
        tx.commit();
    }
    // Adds one row, setting the given fields by name and leaving the others as addNew made them.
    static void insert(db::Database& d, const QString& table, const QVariantMap& fields)
    {
        db::Recordset rs = d.openRecordset(table, db::RecordsetType::Table);
        rs.addNew();
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) rs.setValue(it.key(), it.value());
        rs.update();
    }
};

// Built once per size, shared by both benchmarks of that size.
Order& order(int n)
{
    static std::map<int, std::unique_ptr<Order>> orders;
    // The first request for a size creates an empty slot, which the next line fills. The map is
    // static, so the archives stay on disk until the program ends.
    auto& slot = orders[n];
    if (!slot) slot = std::make_unique<Order>(n);
    return *slot;
}

void BM_Recalc_Ours(benchmark::State& state)
{
    Order& o = order(int(state.range(0)));
    db::Database d = db::Database::open(o.path);
    double sconti = 0, spese = 0, pezzi = 0;
    // The header discount changes every run, so every row's amounts change and are written,
    // as the raw floor writes them.
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Left out of the timing. Run 0 sets 10+6, which already differs from the 10+5 the order
        // is built with, and the following runs alternate.
        d.execute(QString("UPDATE VENDITE SET SCONTOTESTO='%1' WHERE ID_KEY=%2")
                      .arg(run++ % 2 ? "10+5" : "10+6")
                      .arg(kHeader));
        state.ResumeTiming();
        // Opened inside the timing and after the update, so the recalculation sees the new
        // discount. The raw side also reads its header in every run.
        db::Recordset h =
            d.openRecordset(QString("SELECT * FROM VENDITE WHERE ID_KEY=%1").arg(kHeader));
        documents::RicalcolaDocumento(d, "O", &h, nullptr, sconti, spese, pezzi);
        benchmark::DoNotOptimize(sconti);
    }
    // A run that skipped its steps would time nothing worth comparing.
    db::Recordset check = d.openRecordset(
        QString("SELECT SUM(IMPORTO_VAL) AS S FROM DETT_ORD WHERE ID_KEY=%1").arg(kHeader));
    // The sum of no rows, or of nulls alone, is null and converts to 0, so that case is reported
    // as an error too.
    if (check.value("S").toDouble() <= 0) state.SkipWithError("rows were not recalculated");
    // Makes the library report order rows per second, which can be compared across the three
    // sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Reads the current row whole from column from on, every field as its stored kind gives it.
double readWhole(sqlite3_stmt* st, int from)
{
    // Text adds its first byte as well as its length, so its content is really fetched. Nulls and
    // blobs add nothing.
    double seen = 0;
    for (int c = from; c < sqlite3_column_count(st); ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: seen += double(sqlite3_column_int64(st, c)); break;
        case SQLITE_FLOAT: seen += sqlite3_column_double(st, c); break;
        case SQLITE_TEXT:
            seen += double(sqlite3_column_text(st, c)[0]) + sqlite3_column_bytes(st, c);
            break;
        default: break;
        }
    }
    return seen;
}

// The header, currency and price-list rows the recalculation reads, read whole.
double readLookups(sqlite3_stmt* header, sqlite3_stmt* currency, sqlite3_stmt* list)
{
    double seen = 0;
    sqlite3_bind_int(header, 1, kHeader);
    sqlite3_bind_text(currency, 1, "EuroT", -1, SQLITE_STATIC);
    sqlite3_bind_text(list, 1, "", -1, SQLITE_STATIC);
    // A lookup that finds no row adds nothing. The reset lets the next run bind and step the same
    // statement again.
    for (sqlite3_stmt* st : {header, currency, list}) {
        if (sqlite3_step(st) == SQLITE_ROW)
            seen += readWhole(st, 0);
        sqlite3_reset(st);
    }
    return seen;
}

void BM_Recalc_Raw(benchmark::State& state)
{
    Order& o = order(int(state.range(0)));
    sqlite3* raw = nullptr;
    // As the layer opens its connections: one thread uses each.
    sqlite3_open_v2(o.path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    sqlite3_stmt* head = nullptr;
    sqlite3_stmt* header = nullptr;
    sqlite3_stmt* currency = nullptr;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(raw, "SELECT * FROM VENDITE WHERE ID_KEY=?1", -1, &header, nullptr);
    sqlite3_prepare_v2(raw, "SELECT * FROM VALUTE WHERE VALUTA=?1", -1, &currency, nullptr);
    sqlite3_prepare_v2(raw, "SELECT * FROM LISTINI WHERE ID_INTERNO=?1", -1, &list, nullptr);
    // rowid comes first, so it is column 0 and the table's own columns start at 1. The update
    // below uses it to reach the row directly.
    sqlite3_prepare_v2(raw, "SELECT rowid, * FROM DETT_ORD WHERE ID_KEY=?1", -1, &read, nullptr);
    // Finds a column's position by name, once before the loop, so the timed part reads by index.
    // The search starts at 1 to pass over rowid. The lambda copies the statement pointer, so it
    // has to come after the prepare.
    auto column = [read](const char* name) {
        for (int c = 1; c < sqlite3_column_count(read); ++c)
            if (std::strcmp(sqlite3_column_name(read, c), name) == 0)
                return c;
        return -1;
    };
    const int qtaAt = column("QTA"), confezioneAt = column("CONFEZIONE"),
              prezzoAt = column("PREZZO_VAL"), provvAt = column("PROVV"), lib1At = column("LIB1"),
              pesoAt = column("PESO");
    sqlite3_prepare_v2(raw,
                       "UPDATE DETT_ORD SET PREZZO=?1, IMPORTO_VAL=?2, IMPORTO=?3, "
                       "IMPNETTO_VAL=?4, NETTOXSTAT=?5, IMPPAGE=?6 WHERE rowid=?7",
                       -1, &write, nullptr);
    // ?1 and ?2 each fill two columns, the amount in the document's currency and its counterpart,
    // so the totals are bound once.
    sqlite3_prepare_v2(raw,
                       "UPDATE VENDITE SET IMPORTO_VAL=?1, IMPORTO=?1, IVA_VAL=?2, IVA=?2, "
                       "PESO=?3, PROVLIRE_VAL=?4 WHERE ID_KEY=?5",
                       -1, &head, nullptr);
    // The header discount alternates as in the engine's runs (10+6, then 10+5), so every run
    // writes new amounts: rows written with the values they hold cost SQLite nothing.
    int run = 0;
    for (auto _ : state) {
        // The factor for 10+6 is 0.846 and for 10+5 it is 0.855.
        const double discount = run++ % 2 ? 0.9 * 0.95 : 0.9 * 0.94;
        double net = 0, vat = 0, weight = 0, provv = 0;
        // The lookups, the row updates and the header update share one transaction, and so one
        // commit per run.
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(readLookups(header, currency, list));
        sqlite3_bind_int(read, 1, kHeader);
        // Rows are updated while this statement is still walking them. That doesn't disturb the
        // walk, because the update changes neither rowid nor ID_KEY, the column it selects on.
        while (sqlite3_step(read) == SQLITE_ROW) {
            benchmark::DoNotOptimize(readWhole(read, 1));
            const sqlite3_int64 id = sqlite3_column_int64(read, 0);
            const double qty =
                sqlite3_column_double(read, qtaAt) * sqlite3_column_double(read, confezioneAt);
            const double price = sqlite3_column_double(read, prezzoAt);
            // Row 1 with the 10+6 discount: 2 pieces at 13.5 give an amount of 27, and 27 * 0.846
            // * 0.98 gives a net of about 22.39. VAT at 22% is about 4.92, the commission 5% of
            // 27, or 1.35, and the weight 4.
            const double amount = qty * price;
            const double rowNet = amount * discount * 0.98;
            // Taken on the amount before any discount, unlike VAT, which is taken on the row's
            // net.
            const double commission = amount * sqlite3_column_double(read, provvAt) / 100;
            vat += rowNet * sqlite3_column_double(read, lib1At) / 100;
            weight += qty * sqlite3_column_double(read, pesoAt);
            net += rowNet;
            provv += commission;
            sqlite3_bind_double(write, 1, price);
            sqlite3_bind_double(write, 2, amount);
            sqlite3_bind_double(write, 3, amount);
            sqlite3_bind_double(write, 4, rowNet);
            // Carries the header discount but not the further 2%: 22.842 for row 1, against a net
            // of about 22.39.
            sqlite3_bind_double(write, 5, amount * discount);
            sqlite3_bind_double(write, 6, commission);
            sqlite3_bind_int64(write, 7, id);
            sqlite3_step(write);
            sqlite3_reset(write);
        }
        // Ends the read before the commit and readies the statement for the next run's bind.
        sqlite3_reset(read);
        sqlite3_bind_double(head, 1, net);
        sqlite3_bind_double(head, 2, vat);
        sqlite3_bind_double(head, 3, weight);
        sqlite3_bind_double(head, 4, provv);
        sqlite3_bind_int(head, 5, kHeader);
        sqlite3_step(head);
        sqlite3_reset(head);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    }
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so all
    // six go first.
    for (sqlite3_stmt* st : {header, currency, list})
        sqlite3_finalize(st);
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    sqlite3_finalize(head);
    sqlite3_close(raw);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Each size is the n passed to order(). The raw benchmark uses the same sizes, so it gets the
// archives already built here.
BENCHMARK(BM_Recalc_Ours)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recalc_Raw)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
