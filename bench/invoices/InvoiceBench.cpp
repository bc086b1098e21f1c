// Invoice rows completed with "Ultime condiz. usate" in the archive the benchmarks share (a
// catalogue of 100,000 products and a million invoice rows): the product found by its key, the
// client's last row of it and that invoice's header read, the row written. Beside it raw SQLite
// doing the same keyed product read, last-row read, header read and row write: the floor.
#include "documents/bytotals/FDettFatTotLogic.h"
#include "documents/bytotals/FDettFatTotLogicConteggio.h"
#include "documents/invoices/FDettFatLogicProdotti.h"
#include "documents/linetools/InvoiceOpening.h"
#include "CountingPrompter.h"
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "schema/ArchiveBuilder.h"

#include <QColor>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace ordivo;

namespace {

// The query in setup() is limited to the same 50, so there is a staged row for each client; raise
// both together.
constexpr int kRows = 50;

// The key of one archived invoice row. setup() fills it by position from CODCLI, CODPRO and DITTA,
// so the order of the members matters.
struct Client {
    QString client, product, firm;
};

// 50 staged rows and 50 clients with an archived row of a catalogue product, spread over the
// archive.
struct Setup {
    QTemporaryDir dir;
    QString main;
    // Built from dir, which must stay declared above it: members are initialised in the order of
    // their declaration.
    QString scratch = dir.filePath("stampe.db");
    std::vector<Client> clients;
};

// Column c of the current row as a QString; a NULL column comes out as a null string.
QString text(sqlite3_stmt* st, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
}

// Builds the data on the first call and hands the same object to both CompletaRiga benchmarks, so
// they work on the same keys and the same staged rows. If the building throws, the static stays
// uninitialised and the next call tries again.
const Setup& setup()
{
    static Setup s = [] {
        Setup made;
        made.main = bench::benchmarkArchive().path;
        schema::createScratchDatabase(made.scratch);
        db::Database scratch = db::Database::open(made.scratch);
        // Only the key, the row number and a quantity are given; the benchmarks fill in the rest.
        // RIGA runs from 1 to 50, the numbers the raw side later updates by.
        for (int i = 1; i <= kRows; ++i)
            scratch.execute("INSERT INTO DETT_FAT (ID_KEY, RIGA, QTA) VALUES (1, ?, 1)",
                            db::ExecuteMode::FailOnError, {i});
        sqlite3* db = nullptr;
        sqlite3_open_v2(made.main.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        // The remainder test picks rowids 3, 20000, 39997 and so on, which spreads the keys over
        // the table instead of taking neighbours from the same pages. EXISTS keeps rows whose
        // product is in the catalogue, so the product read must find one, and the picked row
        // itself guarantees that a last row exists for the client, product and firm.
        sqlite3_prepare_v2(db,
                           "SELECT D.CODCLI, D.CODPRO, D.DITTA FROM DETT_FAT AS D "
                           "WHERE D.rowid % 19997 = 3 AND EXISTS (SELECT 1 FROM PRODOTTI AS P "
                           "WHERE P.CODICE = D.CODPRO AND P.FORNITORE = D.DITTA) LIMIT 50",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            made.clients.push_back({text(st, 0), text(st, 1), text(st, 2)});
        sqlite3_finalize(st);
        sqlite3_close(db);
        // Without keys the timed loops would have an empty body and still report a time.
        if (made.clients.empty()) throw std::runtime_error("no archived row of a product");
        return made;
    }();
    return s;
}

// Times one pass over all the clients per iteration: each staged row is completed through the
// program's own logic, then the recordset moves to the next. The handles are opened before the
// loop, so their cost is not measured here.
void BM_CompletaRiga_Ours(benchmark::State& state)
{
    const Setup& s = setup();
    db::Database main = db::Database::open(s.main);
    db::Database scratch = db::Database::open(s.scratch);
    // Ordered by RIGA so that the first client lands on row 1, the second on row 2, as riga counts
    // them in the raw version.
    db::Recordset rows = scratch.openRecordset("SELECT * FROM DETT_FAT ORDER BY RIGA");
    bench::CountingPrompter prompter{ui::vbOK};
    int found = 0;
    for (auto _ : state) {
        // The previous iteration left the recordset past the last row it filled; each pass
        // overwrites the same rows.
        rows.moveFirst();
        for (const Client& c : s.clients) {
            documents::ContestoRigaFattura ctx;
            ctx.descrListino = "Listino principale";
            ctx.ultimeCondizioni = true;
            documents::ContestoUltimoPrezzo up;
            up.CodiceCliente = c.client;
            up.condizioni = true;
            // The callback holds main, up, prompter and found by reference, so it must not be kept
            // beyond this turn of the loop, where up ends. It counts the last rows found and
            // passes the result on.
            ctx.ultimoPrezzo = [&](db::Recordset& row) {
                const bool f = documents::ApplicaUltimoPrezzo(main, row, up, prompter);
                found += f;
                return f;
            };
            // Opened for each row, inside the timing, because it depends on the product's firm.
            const documents::RsListino list = documents::apriRsListino("PRINCIPALE", c.firm, false);
            // A box shown counts as a failure even when the product was found: the figure is meant
            // for rows completed without a question. The count is never reset, so one box marks
            // every later row too.
            if (!documents::CompletaInsProdotto(main, list, rows, c.product, c.firm, ctx,
                                                prompter) || prompter.shown)
                state.SkipWithError("a product was not found or a box was shown");
            rows.moveNext();
        }
    }
    // The keys come from archived rows, so a run that never finds a last row has not done the work
    // it claims to time.
    if (found == 0) state.SkipWithError("no last row was found");
    state.SetItemsProcessed(state.iterations() * s.clients.size());
}

// Runs statements that return nothing of interest and turns a failure into an exception. The
// message belongs to SQLite, so it is copied and freed before the throw; it can be null, hence the
// fallback text.
void exec(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string t = message ? message : "sqlite error";
        sqlite3_free(message);
        throw std::runtime_error(t);
    }
}

// The column order is tied to kWrite: column c is bound to parameter c + 1. CODICE goes to CODPRO
// (?1), COMP to STRATI (?5), FORNITORE to DITTA (?9) and COSTO to COSTO_VAL (?15). A column added
// or moved here must move there as well.
constexpr const char* kProduct =
    "SELECT CODICE, COD_AGENTE, COD_CLIENTE, QTAMIN, COMP, PALLET, DESCR, DESCR2, FORNITORE, "
    "CONFEZIONE, LINEA, COD_TIPO, IVA, QPREZ, COSTO FROM PRODOTTI "
    "WHERE CODICE = ?1 AND FORNITORE = ?2";
// Latest date first; on the same date the number decides, compared as a number so that "10" comes
// before "9", and then as text to settle equal values. NUMFAT and DATA must stay columns 0 and 1,
// since they are bound into kHeader.
constexpr const char* kLastRow =
    "SELECT NUMFAT, DATA, PREZZO, PREZZO_VAL, TRASPORTO_PERC, TRASP, SCLIRE_VAL, IMPFAB_VAL, "
    "PROVV_PESO_AGZ, PROVV_PESO_AGE, COSTO_VAL, PROVV_CLI_PERC, PROVV_CLI_VAL, PROVV_VALORE, "
    "SCONTOTESTO, SCLIRE, IMPFAB, PESO, UNM, QOMAG, PROVV, PROVSUBP, CONFEZIONE, NOSCONTO, IVA "
    "FROM DETT_FAT WHERE CODCLI = ?1 AND CODPRO = ?2 AND DITTA = ?3 "
    "ORDER BY DATA DESC, CAST(NUMFAT AS REAL) DESC, NUMFAT DESC LIMIT 2";
constexpr const char* kHeader =
    "SELECT VALUTA, FATTCONV FROM FATTURE WHERE CODCLI = ?1 AND NUMFAT = ?2 AND DATA = ?3";
// The prefix s is the name the scratch file is attached under; without it the UPDATE would go to
// the archive's own DETT_FAT, which has the same name.
constexpr const char* kWrite =
    "UPDATE s.DETT_FAT SET CODPRO=?1, COD_AGENTE=?2, COD_RIFCLI=?3, QTAMIN=?4, STRATI=?5, "
    "PALLET=?6, DESCR=?7, DESCR2=?8, DITTA=?9, CONFEZIONE=?10, LINEA=?11, COD_TIPO=?12, "
    "IVA=?13, PRERIF=?14, COSTO_VAL=?15, TIPOCONF='Confezioni', PREZZO=?16, PREZZO_VAL=?17, "
    "TRASPORTO_PERC=?18, TRASP=?19, SCLIRE_VAL=?20, IMPFAB_VAL=?21, PROVV_PESO_AGZ=?22, "
    "PROVV_PESO_AGE=?23, PROVV_CLI_PERC=?24, PROVV_CLI_VAL=?25, PROVV_VALORE=?26, "
    "SCONTOTESTO=?27, SCLIRE=?28, IMPFAB=?29, PESO=?30, UNM=?31, QOMAG=?32, PROVV=?33, "
    "PROVSUBP=?34, NOSCONTO=?35 WHERE RIGA=?36";

// The same pass by hand: four statements prepared once, then stepped, bound into one another and
// reset for each key. No BEGIN is issued, so each UPDATE commits by itself.
void BM_CompletaRiga_Raw(benchmark::State& state)
{
    const Setup& s = setup();
    sqlite3* db = nullptr;
    // Opened for writing although only the attached file is changed: SQLite opens an attached
    // database with the flags of the main connection, so a read-only handle would refuse the
    // UPDATE.
    sqlite3_open_v2(s.main.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    exec(db, QString("ATTACH DATABASE '%1' AS s").arg(s.scratch).toUtf8().constData());
    sqlite3_stmt *product = nullptr, *last = nullptr, *header = nullptr, *write = nullptr;
    sqlite3_prepare_v2(db, kProduct, -1, &product, nullptr);
    sqlite3_prepare_v2(db, kLastRow, -1, &last, nullptr);
    sqlite3_prepare_v2(db, kHeader, -1, &header, nullptr);
    sqlite3_prepare_v2(db, kWrite, -1, &write, nullptr);
    // Converted to UTF-8 before the timing. The bytes are bound with SQLITE_STATIC, which makes no
    // copy, so this vector must outlive every step that reads them.
    std::vector<std::tuple<QByteArray, QByteArray, QByteArray>> keys;
    for (const Client& c : s.clients)
        keys.emplace_back(c.client.toUtf8(), c.product.toUtf8(), c.firm.toUtf8());
    for (auto _ : state) {
        // Starts again at 1 in each pass, to match the RIGA values staged by setup().
        int riga = 1;
        for (const auto& [client, code, firm] : keys) {
            sqlite3_bind_text(product, 1, code.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(product, 2, firm.constData(), -1, SQLITE_STATIC);
            if (sqlite3_step(product) != SQLITE_ROW) state.SkipWithError("no product");
            sqlite3_bind_text(last, 1, client.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(last, 2, code.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(last, 3, firm.constData(), -1, SQLITE_STATIC);
            if (sqlite3_step(last) != SQLITE_ROW) state.SkipWithError("no last row");
            sqlite3_bind_text(header, 1, client.constData(), -1, SQLITE_STATIC);
            // The number and date are passed on as SQLite values, keeping their stored type, with
            // no conversion to text. last must still stand on its row here, so it cannot be reset
            // earlier.
            sqlite3_bind_value(header, 2, sqlite3_column_value(last, 0));
            sqlite3_bind_value(header, 3, sqlite3_column_value(last, 1));
            // Only the cost of the read matters: no column of the header goes into the row
            // written.
            sqlite3_step(header);
            // The fifteen product columns go to ?1 to ?15 in the order kProduct selects them.
            for (int c = 0; c < 15; ++c)
                sqlite3_bind_value(write, c + 1, sqlite3_column_value(product, c));
            for (int c = 2; c < 22; ++c)
                sqlite3_bind_value(write, c + 14, sqlite3_column_value(last, c));
            sqlite3_bind_int(write, 36, riga++);
            if (sqlite3_step(write) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
            // Done after the write, since a reset ends the row the values were taken from. It also
            // frees each statement to be bound again for the next key.
            for (sqlite3_stmt* st : {product, last, header, write}) sqlite3_reset(st);
        }
    }
    for (sqlite3_stmt* st : {product, last, header, write}) sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * s.clients.size());
}

// Invoices by totals opened and confirmed on a private copy of the archive: the header's lists
// (lazily), the staging, the recount and the write-back of header and summary row in one
// transaction. Beside it raw SQLite doing the same reads and writes.
constexpr int kTotali = 20;

// The data for the benchmarks of invoices by totals. They write to the archive, so main is a copy
// inside dir, and dir must stay the first member because scratch is built from it.
struct TotalsSetup {
    QTemporaryDir dir;
    QString main;
    QString scratch = dir.filePath("stampe.db");
    struct Invoice {
        qint32 id;
        QString cli, firm, num;
        QDate day;
    };
    std::vector<Invoice> invoices;
};

// Makes the private copy and the scratch file once; the benchmarks and the profiling passes then
// share them. Each confirmation rewrites the same invoices, so the list stays usable from one pass
// to the next.
const TotalsSetup& totalsSetup()
{
    static TotalsSetup s = [] {
        TotalsSetup made;
        made.main = bench::writableBenchmarkArchive(made.dir.path()).path;
        schema::createScratchDatabase(made.scratch);
        db::Database main = db::Database::open(made.main);
        // The 20 here has to agree with kTotali. Ordering by ID_KEY makes the choice repeatable.
        db::Recordset rs = main.openRecordset(
            "SELECT TOP 20 ID_KEY, CODCLI, CODDITTA, NUMFAT, DATA FROM FATTURE WHERE MODO='T' "
            "ORDER BY ID_KEY", db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            made.invoices.push_back({rs.value(0).toInt(), rs.value(1).toString(),
                                     rs.value(2).toString(), rs.value(3).toString(),
                                     rs.value(4).toDate()});
        // A shorter list would make a pass cheaper and its time no longer comparable with other
        // runs, so it stops here.
        if (made.invoices.size() < std::size_t(kTotali))
            throw std::runtime_error("the archive holds too few invoices by totals");
        return made;
    }();
    return s;
}

// One invoice by totals opened, staged, recounted and confirmed, as the window does it.
// A failed step: the benchmark skipped, or, in a pass for a profiler (no state), an exception.
void fail(benchmark::State* state, const char* why)
{
    // With a state the call returns and the caller carries on to its next statement; only the
    // exception leaves the caller at once.
    if (!state) throw std::runtime_error(why);
    state->SkipWithError(why);
}

// The order matters: the lists are loaded, the invoice is copied into the scratch file, the staged
// copy is recounted, and the result is written back to the archive. The last two steps work on
// what the copy has staged. RawTotals::run follows the same sequence with plain statements.
void apriEConferma(db::Database& main, db::Database& scratch, const TotalsSetup::Invoice& f,
                   benchmark::State* state)
{
    documents::HeaderLists lists;
    if (!documents::CaricaElenchi(main, f.cli, lists).isEmpty()) fail(state, "an empty list");
    documents::CopiaFatturaInStampe(main, scratch, f.id);
    documents::bytotals::ContaFatturaStaged(main, scratch);
    documents::bytotals::Riporto r;
    // The identity comes from the invoice itself, while the amounts are fixed: a taxable 1000 at
    // 22 gives 220 of tax and 1220 in all, the same figures the raw UPDATE statements write.
    r.idFattura = f.id;
    r.imponibile = 1000;
    r.codCli = f.cli;
    r.ditta = f.firm;
    r.numero = f.num;
    r.data = f.day;
    r.iva = "22";
    documents::bytotals::RiportaFatturaInArchivio(main, scratch, r);
}

// The same reads and writes done raw on a connection of its own, its statements prepared once
// with the scratch file attached, as a long-lived program keeps them.
class RawTotals {
public:
    explicit RawTotals(const TotalsSetup& s)
    {
        // The attach comes before any prepare, because the statements name tables of s and would
        // not compile without it.
        m_db = bench::openRawAsTheLayer(s.main);
        exec(m_db, QString("ATTACH DATABASE '%1' AS s").arg(s.scratch).toUtf8().constData());
        // The same list serves as both the INSERT's columns and the SELECT's, so values match by
        // name even if the two files order their columns differently.
        const std::string head = bench::commonColumns(m_db, "FATTURE");
        const std::string rows = bench::commonColumns(m_db, "DETT_FAT");
        const std::string copies[] = {
            "INSERT INTO s.FATTURE (" + head + ") SELECT " + head +
                " FROM FATTURE WHERE ID_KEY = ?1",
            "INSERT INTO s.DETT_FAT (" + rows + ") SELECT " + rows +
                " FROM DETT_FAT WHERE ID_KEY = ?1",
            "INSERT INTO FATTURE (" + head + ") SELECT " + head + " FROM s.FATTURE",
            "INSERT INTO DETT_FAT (" + rows + ") SELECT " + rows + " FROM s.DETT_FAT"};
        const char* const lists[] = {
            "SELECT * FROM AGENZIA ORDER BY RAG LIMIT 1",
            "SELECT * FROM FORNIT WHERE coalesce(INATTIVO, 0) <> 1 ORDER BY RAGSOC LIMIT 1",
            "SELECT * FROM AGENTI ORDER BY RAGSOC LIMIT 1",
            "SELECT * FROM CLIENTI WHERE coalesce(INATTIVO, 0) <> 1 AND CODICE = ?1",
            "SELECT * FROM MODPAGAM ORDER BY DES LIMIT 1",
            "SELECT * FROM VALUTE ORDER BY VALUTA LIMIT 1",
            "SELECT * FROM STAGIONI ORDER BY DESCR LIMIT 1"};
        // The staging emptied in one transaction; the recount reads the staged header, its
        // currency's and price list's decimals and the summary row before it writes both.
        const char* const steps[] = {
            "BEGIN", "DELETE FROM s.FATTURE", "DELETE FROM s.DETT_FAT", "COMMIT",
            copies[0].c_str(), copies[1].c_str(),
            "BEGIN",
            "SELECT * FROM s.FATTURE",
            "SELECT NDEC FROM VALUTE WHERE VALUTA = (SELECT VALUTA FROM s.FATTURE)",
            "SELECT NUMDEC FROM LISTINI WHERE ID_INTERNO = (SELECT LISTINO FROM s.FATTURE)",
            "SELECT * FROM s.DETT_FAT WHERE ID_KEY = ?1 ORDER BY RIGA",
            "UPDATE s.DETT_FAT SET PREZZO_VAL = 1000, IMPORTO_VAL = 1000, IMPORTO = 1000, "
            "IMPNETTO_VAL = 1000, NETTOXSTAT = 1000, IMPPAGE = 50, IMPPSUBAGE = 0 "
            "WHERE ID_KEY = ?1",
            "UPDATE s.FATTURE SET PESO = 1, IMP1_VAL = 1000, IMP1 = 1000, IVA1_VAL = 220, "
            "IVA1 = 220, IMP2_VAL = 1220, IMP2 = 1220, PROVLIRE_VAL = 50, PROVLIRE = 50 "
            "WHERE ID_KEY = ?1",
            "COMMIT",
            "BEGIN",
            "SELECT ID_KEY FROM FATTURE WHERE NUMFAT = (SELECT NUMFAT FROM s.FATTURE) AND "
            "CODDITTA = (SELECT CODDITTA FROM s.FATTURE) AND ID_KEY <> ?1",
            "DELETE FROM FATTURE WHERE ID_KEY = ?1",
            copies[2].c_str(),
            "DELETE FROM DETT_FAT WHERE ID_KEY = ?1",
            copies[3].c_str(),
            "COMMIT"};
        // The order of m_prepared is the order of execution in run(): first the lists, then the
        // steps. The strings need to live only until each statement is prepared.
        for (const char* sql : lists) prepare(sql);
        // The CLIENTI query is the fourth of the lists, index 3. It is the one statement whose
        // parameter is the client's code and not ID_KEY; move it and this index must follow.
        m_client = m_prepared[3];
        for (const char* sql : steps) prepare(sql);
    }
    // The statements go first: sqlite3_close refuses to close a connection that still has
    // unfinalized ones. m_client is one of them and is not finalized again.
    ~RawTotals()
    {
        for (sqlite3_stmt* st : m_prepared) sqlite3_finalize(st);
        sqlite3_close(m_db);
    }
    RawTotals(const RawTotals&) = delete;
    RawTotals& operator=(const RawTotals&) = delete;

    // Plays every prepared statement once, in order, for one invoice. The BEGIN and COMMIT entries
    // in the list form three transactions: emptying the staging, the recount and the write-back.
    // The two copies into the staging run between the first two and commit singly. The copies back
    // take all that is staged, which is this invoice alone because the staging was emptied first.
    void run(const TotalsSetup::Invoice& f, benchmark::State* state)
    {
        // Bound without a copy, so it has to live until the loop ends. The next run binds its own
        // bytes before stepping the statement.
        const QByteArray cli = f.cli.toUtf8();
        for (sqlite3_stmt* st : m_prepared) {
            // Each statement has at most one parameter, ?1, even where it appears more than once;
            // BEGIN, COMMIT and the plain copies have none.
            if (sqlite3_bind_parameter_count(st) > 0) {
                if (st == m_client) sqlite3_bind_text(st, 1, cli.constData(), -1, SQLITE_STATIC);
                else sqlite3_bind_int(st, 1, f.id);
            }
            while (true) {
                const int rc = sqlite3_step(st);
                if (rc == SQLITE_ROW) {
                    // Every column is fetched and kept from the optimiser, so the raw side also
                    // pays for reading the rows it has no use for.
                    for (int c = 0; c < sqlite3_column_count(st); ++c)
                        benchmark::DoNotOptimize(sqlite3_column_value(st, c));
                    continue;
                }
                if (rc != SQLITE_DONE) fail(state, sqlite3_errmsg(m_db));
                break;
            }
            // A statement left unreset could keep its locks and hold up the COMMIT that follows;
            // it also has to be reset before it is bound again.
            sqlite3_reset(st);
        }
    }

private:
    // The slot is added first and SQLite fills it in place. The pointer into the vector is used
    // only within this call, so later growth does no harm.
    void prepare(const char* sql)
    {
        m_prepared.push_back(nullptr);
        if (sqlite3_prepare_v2(m_db, sql, -1, &m_prepared.back(), nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }

    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_prepared;
    // Not an owner: the same handle is in m_prepared, and is kept here only to be compared in
    // run().
    sqlite3_stmt* m_client = nullptr;
};

// Steady state: the window and its handles already used once, as after the first opening of a
// session. Both sides pay their one-time work (the scratch file attached, the statements
// prepared, the pages read in) in an untimed first pass.
void BM_FatturaTotale_Ours(benchmark::State& state)
{
    const TotalsSetup& s = totalsSetup();
    db::Database main = db::Database::open(s.main);
    db::Database scratch = db::Database::open(s.scratch);
    // Runs again at the start of each repetition, since every repetition calls this function and
    // opens new handles.
    for (const TotalsSetup::Invoice& f : s.invoices) apriEConferma(main, scratch, f, &state);
    for (auto _ : state)
        for (const TotalsSetup::Invoice& f : s.invoices) apriEConferma(main, scratch, f, &state);
    // One iteration covers all 20 invoices, so the time shown is for 20 and the items per second
    // are for single invoices.
    state.SetItemsProcessed(state.iterations() * s.invoices.size());
}

void BM_FatturaTotale_Raw(benchmark::State& state)
{
    const TotalsSetup& s = totalsSetup();
    RawTotals raw(s);
    for (const TotalsSetup::Invoice& f : s.invoices) raw.run(f, &state);
    for (auto _ : state)
        for (const TotalsSetup::Invoice& f : s.invoices) raw.run(f, &state);
    state.SetItemsProcessed(state.iterations() * s.invoices.size());
}

// Kept out of line so that the function exists under its own name for the profiler to switch on.
// The null state makes a failed step throw, as there is no benchmark to skip.
[[gnu::noinline]] void profiledTotals(db::Database& main, db::Database& scratch,
                                      const TotalsSetup& s)
{
    for (const TotalsSetup::Invoice& f : s.invoices) apriEConferma(main, scratch, f, nullptr);
}

[[gnu::noinline]] void profiledTotalsRaw(RawTotals& raw, const TotalsSetup& s)
{
    for (const TotalsSetup::Invoice& f : s.invoices) raw.run(f, nullptr);
}

// The first opening of a session: fresh handles on both sides, so what a new handle costs
// (ours: its catalogue and the scratch file's connection; raw: the schema, the attach and the
// statements prepared) is timed with one invoice.
void BM_FatturaTotalePrima_Ours(benchmark::State& state)
{
    const TotalsSetup& s = totalsSetup();
    for (auto _ : state) {
        // Both handles are destroyed at the end of each iteration, so closing them is timed along
        // with opening them.
        db::Database main = db::Database::open(s.main);
        db::Database scratch = db::Database::open(s.scratch);
        apriEConferma(main, scratch, s.invoices.front(), &state);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FatturaTotalePrima_Raw(benchmark::State& state)
{
    const TotalsSetup& s = totalsSetup();
    for (auto _ : state) {
        // The destructor runs inside the loop, so finalizing the statements and closing the
        // connection are part of the figure, as on the other side.
        RawTotals raw(s);
        raw.run(s.invoices.front(), &state);
    }
    state.SetItemsProcessed(state.iterations());
}

[[gnu::noinline]] void profiledFirstOpening(const TotalsSetup& s)
{
    db::Database main = db::Database::open(s.main);
    db::Database scratch = db::Database::open(s.scratch);
    apriEConferma(main, scratch, s.invoices.front(), nullptr);
}

[[gnu::noinline]] void profiledFirstOpeningRaw(const TotalsSetup& s)
{
    RawTotals raw(s);
    raw.run(s.invoices.front(), nullptr);
}

}  // namespace

BENCHMARK(BM_CompletaRiga_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompletaRiga_Raw)->Unit(benchmark::kMillisecond);
// Fixed counts and medians of repetitions: the write-back syncs the disk, and a pass slowed by
// another program's syncs must not decide the figure alone.
BENCHMARK(BM_FatturaTotale_Ours)->Unit(benchmark::kMillisecond)->Iterations(10)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FatturaTotale_Raw)->Unit(benchmark::kMillisecond)->Iterations(10)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FatturaTotalePrima_Ours)->Unit(benchmark::kMillisecond)->Iterations(20)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FatturaTotalePrima_Raw)->Unit(benchmark::kMillisecond)->Iterations(20)
    ->Repetitions(5)->ReportAggregatesOnly(true);

// One steady pass of each side, for a profiler: invoice_bench --once-totals collects
// profiledTotals (ours) and profiledTotalsRaw (the floor), each after an untimed first pass:
// callgrind --toggle-collect=*profiledTotals*. invoice_bench --once-first does the same for a
// session's first opening: callgrind --toggle-collect=*profiledFirstOpening*
int main(int argc, char** argv)
{
    // The profiling modes are handled before the benchmark library sees the arguments, and return
    // without running any benchmark.
    if (argc > 1 && std::strcmp(argv[1], "--once-first") == 0) {
        const TotalsSetup& s = totalsSetup();
        {  // the pages read in, as a timed pass finds them
            // Both sides warm up here and their handles close with the block, so each profiled
            // call below starts with new handles but with pages already read.
            db::Database main = db::Database::open(s.main);
            db::Database scratch = db::Database::open(s.scratch);
            apriEConferma(main, scratch, s.invoices.front(), nullptr);
            RawTotals raw(s);
            raw.run(s.invoices.front(), nullptr);
        }
        profiledFirstOpening(s);
        profiledFirstOpeningRaw(s);
        std::printf("one first opening each side\n");
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--once-totals") == 0) {
        const TotalsSetup& s = totalsSetup();
        {
            db::Database main = db::Database::open(s.main);
            db::Database scratch = db::Database::open(s.scratch);
            for (const TotalsSetup::Invoice& f : s.invoices) apriEConferma(main, scratch, f, nullptr);
            // Called on the handles just used, so the collected pass is a steady one and holds no
            // first-use work.
            profiledTotals(main, scratch, s);
        }
        // Opened only after the block above has closed the other handles, so the two sides do not
        // hold the files at the same time.
        RawTotals raw(s);
        for (const TotalsSetup::Invoice& f : s.invoices) raw.run(f, nullptr);
        profiledTotalsRaw(raw, s);
        std::printf("one pass of %zu invoices each side\n", s.invoices.size());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
