// The order window's "Ok" write-back (header copied, rows replaced from the staged copy, one
// transaction) in an archive of a million order rows, against raw SQLite doing the same three
// statements over the attached scratch file in one transaction: the floor. And rows completed
// from a price list of 100,000 products, against raw SQLite doing the same keyed look-up and
// row write.
#include "documents/linetools/DocumentOpening.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/ListProducts.h"
#include "documents/linetools/HeaderSave.h"
#include "documents/textile/FDettOrdTLogicGreggio.h"
#include "documents/textile/FDettOrdTLogicRighe.h"
#include "CountingPrompter.h"
#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "schema/ArchiveBuilder.h"

#include <QColor>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace ordivo;

namespace {

// A private copy of the day's benchmark archive (the saves write into it), and per size an
// order of n rows staged in a scratch database of its own.
struct Archive {
    // Declared before main, whose initializer needs its path. The scratch files of the benches are
    // put here too and go when the folder does.
    QTemporaryDir dir;
    QString main = bench::writableBenchmarkArchive(dir.path()).path;
};

// One copy for the whole run: what one bench writes into it is there for the next.
Archive& archive()
{
    static Archive a;
    return a;
}

// Staged orders get this number plus their row count: 10 rows give key 900000010 and 10000 rows
// 900010000. Each size so has its own key, well within 32 bits.
constexpr qint32 kFirstKey = 900000000;

// Ties the order's key in the main archive to the scratch file that holds the same order staged.
struct Staged {
    qint32 key;
    QString scratch;
};

// Prepares the order of n rows: a header in the main archive, then in a scratch file n rows
// borrowed from other orders and a copy of that header. The write-back needs both sides to exist
// under the same key.
Staged staged(int n)
{
    static std::map<int, Staged> made;
    // The layer's bench and the raw one ask for the same sizes, and the library may call a bench
    // several times. Returning the order already made avoids inserting the same key again.
    if (auto it = made.find(n); it != made.end()) return it->second;
    Archive& a = archive();
    const qint32 key = kFirstKey + n;
    db::Database main = db::Database::open(a.main);
    {
        db::Transaction tx(main);
        main.execute("INSERT INTO VENDITE (ID_KEY, NUMORD, TIPODEP, CODCLI, DITTA, VALUTA, DATA) "
                     "VALUES (?, 'B1', 'Ordine', 'C1', 'F1', 'Euro', #01/15/2025#)",
                     db::ExecuteMode::FailOnError, {key});
        main.execute("INSERT INTO DETT_ORD SELECT * FROM DETT_ORD WHERE ID_KEY IN "
                     "(SELECT TOP 1 ID_KEY FROM VENDITE WHERE ID_KEY<?)",
                     db::ExecuteMode::FailOnError, {key});
        tx.commit();
    }
    // n rows of the new order, copied from the archive's own rows.
    const QString scratch = a.dir.filePath(QString("stampe%1.db").arg(n));
    // The scratch tables have to exist before the INSERT ... IN statements below can fill them.
    schema::createScratchDatabase(scratch);
    db::Database s = db::Database::open(scratch);
    // The main archive starts with no rows under the new key; the first write-back puts them
    // there.
    main.execute("DELETE * FROM DETT_ORD WHERE ID_KEY=?", db::ExecuteMode::FailOnError, {key});
    // IN names another database file in Access SQL, so the rows go from the main archive straight
    // into the scratch file. There is no ORDER BY: which n rows are taken does not matter, only
    // how many.
    main.execute(QString("INSERT INTO DETT_ORD IN '%1' SELECT TOP %2 * FROM DETT_ORD "
                         "WHERE ID_KEY < ?").arg(scratch).arg(n),
                 db::ExecuteMode::FailOnError, {key});
    // The borrowed rows still carry the keys of the orders they came from. Giving them all the new
    // key makes them one order.
    s.execute("UPDATE DETT_ORD SET ID_KEY=?", db::ExecuteMode::FailOnError, {key});
    main.execute(QString("INSERT INTO VENDITE IN '%1' SELECT * FROM VENDITE WHERE ID_KEY=?")
                     .arg(scratch), db::ExecuteMode::FailOnError, {key});
    return made[n] = {key, scratch};
}

void BM_SaveOrder_Ours(benchmark::State& state)
{
    // Staging and opening are done before the loop, so a pass times the write-back alone. The
    // staged copy stays the same, so each pass replaces n rows with the same n rows.
    const Staged st = staged(int(state.range(0)));
    db::Database main = db::Database::open(archive().main);
    db::Database scratch = db::Database::open(st.scratch);
    bench::CountingPrompter prompter{ui::vbNo};
    for (auto _ : state) {
        // Both conditions are needed: the write-back must end with Chiudi and must not have asked
        // anything, since a question would mean another path than the one the raw side copies.
        if (documents::ConsolidaDocumento(main, scratch, st.key, prompter) !=
                documents::EsitoChiusura::Chiudi || prompter.shown)
            state.SkipWithError("the write-back did not go through");
    }
    // Counts rows, so the rate reads as rows per second and the sizes can be compared: 3 passes
    // over 1000 rows count 3000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Runs SQL that returns nothing of interest and throws on failure. The message belongs to SQLite,
// so it is copied before it is freed and the throw comes last.
void exec(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "sqlite error";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

// The header's fields but its key, as the write-back copies them.
QString headerColumns(sqlite3* db)
{
    QStringList columns;
    sqlite3_stmt* st = nullptr;
    // The names are read from the table itself, so the statement built from them follows the
    // schema without a list kept here.
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('VENDITE')", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        // The key is left out because the row is found by it and keeps it. The names are quoted,
        // so one that is also an SQL keyword still works.
        if (name.compare("ID_KEY", Qt::CaseInsensitive) != 0) columns << '"' + name + '"';
    }
    sqlite3_finalize(st);
    return columns.join(',');
}

void BM_SaveOrder_Raw(benchmark::State& state)
{
    const Staged st = staged(int(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive().main.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Attached as s, so that one connection, and so one transaction, reaches both files.
    exec(db, QString("ATTACH DATABASE '%1' AS s").arg(st.scratch).toUtf8().constData());
    const QString cols = headerColumns(db);
    // arg() fills both %1 with the same list, so each column takes the staged column of its own
    // name whatever the order in the two tables. ?1 is SQLite's parameter and is left alone. The
    // subquery has no WHERE: the scratch file holds a single header.
    const QByteArray header = QString("UPDATE VENDITE SET (%1) = (SELECT %1 FROM s.VENDITE) "
                                      "WHERE ID_KEY=?1").arg(cols).toUtf8();
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, header.constData(), -1, &update, nullptr);
    sqlite3_prepare_v2(db, "DELETE FROM DETT_ORD WHERE ID_KEY=?1", -1, &remove, nullptr);
    // SELECT * pairs columns by position, so both DETT_ORD tables must have the same columns in
    // the same order.
    sqlite3_prepare_v2(db, "INSERT INTO DETT_ORD SELECT * FROM s.DETT_ORD", -1, &insert, nullptr);
    for (auto _ : state) {
        exec(db, "BEGIN");
        // The order matters: the old rows must be gone before the staged ones, which have the same
        // key, are inserted.
        for (sqlite3_stmt* s : {update, remove, insert}) {
            // The INSERT has no parameter; for it the bind just returns an error code, which is
            // ignored, and this lets one loop serve all three statements.
            sqlite3_bind_int(s, 1, st.key);
            if (sqlite3_step(s) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(s);
        }
        exec(db, "COMMIT");
    }
    // Finalized before the close, which would otherwise be refused.
    for (sqlite3_stmt* s : {update, remove, insert}) sqlite3_finalize(s);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}


// 50 staged rows and the codes and firms of 50 products spread over the list.
struct RowsToComplete {
    // The file with the empty rows; the products beside it are used in order, the first for row 1.
    QString scratch;
    std::vector<std::pair<QString, QString>> products;
};

// The queries that pick the products have 50 written in their own text. The numbers must agree:
// each product takes the next staged row, and more products than rows would run past the end.
constexpr int kRowsToComplete = 50;

// A scratch database of the run's folder holding kRowsToComplete empty rows of the kind.
QString stagedRows(const char* name, const QVariant& kind)
{
    const QString path = archive().dir.filePath(name);
    schema::createScratchDatabase(path);
    db::Database s = db::Database::open(path);
    // RIGA runs from 1 to 50 under a single ID_KEY, so the raw updates can find a row by RIGA
    // alone. The kind goes into LIB3: null for the plain rows, "Ordine" for the textile ones.
    for (int i = 1; i <= kRowsToComplete; ++i)
        s.execute("INSERT INTO DETT_ORD (ID_KEY, RIGA, QTA, LIB3) VALUES (1, ?, 1, ?)",
                  db::ExecuteMode::FailOnError, {i, kind});
    return path;
}

// Built at the first call and shared by both sides, so they complete the same rows with the same
// products.
const RowsToComplete& rowsToComplete()
{
    static RowsToComplete r = [] {
        RowsToComplete made;
        Archive& a = archive();
        made.scratch = stagedRows("righe.db", QVariant());
        sqlite3* db = nullptr;
        sqlite3_open_v2(a.main.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        // Takes one row in 1999, at rowids 7, 2006, 4005 and so on. With no gaps the fiftieth is 7
        // + 49 x 1999 = 97958, so the picks reach across nearly all of a list of 100,000 instead
        // of sitting together on a few pages.
        sqlite3_prepare_v2(db, "SELECT CODICE, FORNITORE FROM LISTINI_DETT "
                               "WHERE ID_INTERNO='GENERALE' AND rowid % 1999 = 7 LIMIT 50",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            made.products.emplace_back(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return made;
    }();
    return r;
}

void BM_CompleteRow_Ours(benchmark::State& state)
{
    // Asked for before the scratch file is opened, because the first call creates it.
    const RowsToComplete& r = rowsToComplete();
    db::Database main = db::Database::open(archive().main);
    db::Database scratch = db::Database::open(r.scratch);
    db::Recordset rows = scratch.openRecordset("SELECT * FROM DETT_ORD ORDER BY RIGA");
    documents::ContestoCompletamento ctx;
    ctx.descrListino = "Listino generale";
    bench::CountingPrompter prompter{ui::vbNo};
    for (auto _ : state) {
        // Back to the first row: every pass completes the same 50 rows again, overwriting what the
        // last one wrote.
        rows.moveFirst();
        for (const auto& [code, firm] : r.products) {
            common::ProdottoDaGriglia = true;  // a typed code: repriced every time
            // The list is opened anew for each product with that product's firm, so its opening is
            // part of the time per row.
            const documents::RsListino list = documents::apriRsListino("GENERALE", firm, false);
            if (!documents::CompletaInsProdotto(main, list, rows, code, firm, ctx, prompter))
                state.SkipWithError("a product of the list was not found");
            // Keeps rows and products in step, the third product going to the third row.
            rows.moveNext();
        }
    }
    state.SetItemsProcessed(state.iterations() * kRowsToComplete);
}

// The product columns the completion reads, and the row fields it writes from them.
constexpr const char* kRawSelect =
    "SELECT L.CODICE, P.COD_AGENTE, P.COD_CLIENTE, P.QTAMIN, L.COMP, L.PALLET, P.DESCR, "
    "P.DESCR2, L.FORNITORE, L.CONFEZIONE, P.NOTE, P.UNM, P.LINK, P.LINEA, L.MARGINE, L.IVA, "
    "P.QPREZ, P.RANGETAGLIA, L.COSTO, L.PESO, L.PREZZO, L.SCONTOLIRE, L.IMPFAB, L.PREZZO, "
    "L.SCONTOLIRE, L.IMPFAB, L.PROVV_PESO_AGZ, L.PROVV_PESO_AGE, L.TRASPORTO_PERC, L.TRASP, "
    "L.CODPRO_LISTINO, L.SCONTO, L.PROVV, L.PROVSUB, P.COD_TIPO, P.CODBAR, L.SC2, L.SC3 "
    "FROM LISTINI_DETT AS L JOIN PRODOTTI AS P ON P.CODICE = L.CODICE AND "
    "P.FORNITORE = L.FORNITORE WHERE L.ID_INTERNO = ?1 AND L.CODICE = ?2 AND L.FORNITORE = ?3";
// Parameters follow the column order of kRawSelect: its first column, L.CODICE, is ?1 and fills
// CODPRO; its 21st, L.PREZZO, is ?21. The price is selected again as the 24th, to fill PREZZO_VAL
// too. A column added to one text must be added at the same place in the other. The last three
// selected columns are read but not written, and ?36 is the row number.
constexpr const char* kRawUpdate =
    "UPDATE DETT_ORD SET CODPRO=?1, COD_AGENTE=?2, COD_RIFCLI=?3, QTAMIN=?4, STRATI=?5, "
    "PALLET=?6, DESCR=?7, DESCR2=?8, DITTA=?9, CONFEZIONE=?10, NOTE=?11, UNM=?12, LINK=?13, "
    "LINEA=?14, MARGINE=?15, LIB1=?16, PRERIF=?17, TAGLIA=?18, COSTO_VAL=?19, PESO=?20, "
    "PREZZO=?21, SCLIRE=?22, IMPFAB=?23, PREZZO_VAL=?24, SCLIRE_VAL=?25, IMPFAB_VAL=?26, "
    "PROVV_PESO_AGZ=?27, PROVV_PESO_AGE=?28, TRASPORTO_PERC=?29, TRASP=?30, "
    "CODPRO_LISTINO=?31, SCONTOTESTO=?32, PROVV=?33, PROVSUBP=?34, COD_TIPO=?35, "
    "QTCONF=0, PROMO_FLAG_STATO=0, MODMANUALE=0, TIPOCONF='Confezioni' WHERE RIGA=?36";

void BM_CompleteRow_Raw(benchmark::State& state)
{
    const RowsToComplete& r = rowsToComplete();
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive().main.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The list is read from the main file and the rows are written to the attached one.
    exec(db, QString("ATTACH DATABASE '%1' AS s").arg(r.scratch).toUtf8().constData());
    sqlite3_stmt* find = nullptr;
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(db, kRawSelect, -1, &find, nullptr);
    // The main archive has a DETT_ORD too, and SQLite resolves an unqualified name there first.
    // Without the prefix the update would go to the archive's own rows.
    sqlite3_prepare_v2(db, QByteArray(kRawUpdate).replace("UPDATE DETT_ORD", "UPDATE s.DETT_ORD")
                               .constData(), -1, &write, nullptr);
    // Converted to UTF-8 once, outside the timing. The binds below pass these buffers as
    // SQLITE_STATIC, without a copy, so they must live until the loop is over.
    std::vector<std::pair<QByteArray, QByteArray>> keys;
    for (const auto& [code, firm] : r.products) keys.emplace_back(code.toUtf8(), firm.toUtf8());
    for (auto _ : state) {
        // Starts again at 1 in each pass, like the moveFirst on the layer's side.
        int riga = 1;
        for (const auto& [code, firm] : keys) {
            sqlite3_bind_text(find, 1, "GENERALE", -1, SQLITE_STATIC);
            sqlite3_bind_text(find, 2, code.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(find, 3, firm.constData(), -1, SQLITE_STATIC);
            if (sqlite3_step(find) != SQLITE_ROW) state.SkipWithError("not found");
            // Result column 0 goes to parameter 1, up to column 34 to parameter 35. Binding the
            // value itself keeps its type, nulls included, with no detour through text.
            for (int c = 0; c < 35; ++c) sqlite3_bind_value(write, c + 1, sqlite3_column_value(find, c));
            sqlite3_bind_int(write, 36, riga++);
            // There is no BEGIN around it, so each row's update commits by itself.
            if (sqlite3_step(write) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(write);
            // The look-up is reset last: the values bound above are read from the row it stands
            // on.
            sqlite3_reset(find);
        }
    }
    sqlite3_finalize(find);
    sqlite3_finalize(write);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRowsToComplete);
}

// A textile client's orders: 50 staged rows of kind "Ordine", the products its earlier orders
// disposed of greige commitments with (their last prices are found), and those commitment rows.
struct TextileRows {
    QString scratch;
    QString client;
    std::vector<std::pair<QString, QString>> products;
    // One commitment row: idKey and riga identify it, while codPro, ditta and articolo are what
    // its look-ups filter on. articolo is filled from the COD_AGENTE column.
    struct Commitment {
        qint32 idKey;
        double riga;
        QString codPro, ditta, articolo;
    };
    // Filled together with products, so the same index means the same archive row in both.
    std::vector<Commitment> commitments;
};

// Collected once for the textile benches. When the archive has no commitment, products and
// commitments stay empty, and each bench tests for that before its loop.
const TextileRows& textileRows()
{
    static TextileRows r = [] {
        TextileRows made;
        made.scratch = stagedRows("righeT.db", "Ordine");
        db::Database main = db::Database::open(archive().main);
        // One client is enough, whichever comes first. Taking it from a commitment row guarantees
        // that the next query finds something.
        db::Recordset cli = main.openRecordset(
            "SELECT TOP 1 CODCLI FROM DETT_ORD WHERE RICHIESTA = 'Impegno di greggio'",
            db::RecordsetType::Snapshot);
        // Leaves the lists empty, which the benches report as an error instead of timing nothing.
        if (cli.eof()) return made;
        made.client = cli.value(0).toString();
        // At most 50, so there are never more products than staged rows; there may be fewer. The
        // ORDER BY makes the choice the same at every run.
        db::Recordset c = main.openRecordset(
            "SELECT TOP 50 ID_KEY, RIGA, CODPRO, DITTA, COD_AGENTE FROM DETT_ORD "
            "WHERE CODCLI = ? AND RICHIESTA = 'Impegno di greggio' ORDER BY ID_KEY, RIGA",
            db::RecordsetType::Snapshot, {made.client});
        for (; !c.eof(); c.moveNext()) {
            made.commitments.push_back({c.value(0).toInt(), c.value(1).toDouble(),
                                        c.value(2).toString(), c.value(3).toString(),
                                        c.value(4).toString()});
            made.products.emplace_back(c.value(2).toString(), c.value(3).toString());
        }
        return made;
    }();
    return r;
}

// Textile rows completed with "Ultimo prezzo usato": the client's earlier rows of the product
// looked up first, then the list.
void BM_CompleteRowT_Ours(benchmark::State& state)
{
    const TextileRows& r = textileRows();
    // Tested before anything is opened. The return leaves without entering the loop, with the
    // error already recorded.
    if (r.products.empty()) return state.SkipWithError("the archive has no greige commitments");
    db::Database main = db::Database::open(archive().main);
    db::Database scratch = db::Database::open(r.scratch);
    db::Recordset rows = scratch.openRecordset("SELECT * FROM DETT_ORD ORDER BY RIGA");
    // Has to live as long as ctx: the callback below captures it by reference.
    documents::textile::ContestoUltimoPrezzo u;
    u.CodCli = r.client;
    u.valutaDocumento = "Euro";
    documents::textile::ContestoRigaT ctx;
    ctx.descrListino = "Listino generale";
    // The completion gets the last price used through this callback, which is given the row being
    // completed and searches the main archive.
    ctx.ultimoPrezzo = [&](db::Recordset& row) {
        return documents::textile::RicavaUltimoPrezzo(main, row, u);
    };
    bench::CountingPrompter prompter{ui::vbNo};
    for (auto _ : state) {
        rows.moveFirst();
        // Goes through the products found, which can be fewer than the staged rows; the remaining
        // rows stay empty.
        for (const auto& [code, firm] : r.products) {
            const documents::RsListino list = documents::apriRsListino("GENERALE", firm, false);
            if (!documents::textile::CompletaInsProdotto(main, list, rows, code, firm, ctx,
                                                         prompter))
                state.SkipWithError("a product of the list was not found");
            rows.moveNext();
        }
    }
    // Counted from the products and not from kRowsToComplete, since a client may have fewer than
    // 50 commitments.
    state.SetItemsProcessed(state.iterations() * std::int64_t(r.products.size()));
}

// The order of the 28 columns is that of the parameters in kRawUpdateT. PREZZO, SCONTOLIRE and
// IMPFAB appear twice because each fills two fields of the row, for example PREZZO and PREZZO_VAL.
constexpr const char* kRawSelectT =
    "SELECT L.CODICE, P.DESCR, L.FORNITORE, L.CONFEZIONE, P.COD_AGENTE, P.QTAMIN, P.UNM, "
    "P.RANGETAGLIA, L.PREZZO, L.PREZZO, L.PALLET, L.SCONTO, L.SC2, L.SC3, L.SC4, L.SC5, "
    "P.LINEA, P.COD_TIPO, L.SCONTOLIRE, L.IMPFAB, L.SCONTOLIRE, L.IMPFAB, L.IVA, L.PESO, "
    "L.CODPRO_LISTINO, L.COSTO, L.PROVV, L.PROVSUB "
    "FROM LISTINI_DETT AS L JOIN PRODOTTI AS P ON P.CODICE = L.CODICE AND "
    "P.FORNITORE = L.FORNITORE WHERE L.ID_INTERNO = ?1 AND L.CODICE = ?2 AND L.FORNITORE = ?3";
// The client's earlier rows of the product, oldest first, so the latest comes last. LIB3 holds the
// kind of row, the same field the staged rows have theirs in.
constexpr const char* kRawEarlierT =
    "SELECT * FROM DETT_ORD WHERE CODCLI = ?1 AND CODPRO = ?2 AND DITTA = ?3 AND LIB3 = ?4 "
    "ORDER BY DATA, NUMORD";
// Takes the columns of kRawSelectT by position: the 11th, L.PALLET, goes to T01 through ?11. ?29
// is the row number. The s. prefix keeps the update in the scratch file.
constexpr const char* kRawUpdateT =
    "UPDATE s.DETT_ORD SET CODPRO=?1, DESCR=?2, DITTA=?3, CONFEZIONE=?4, COD_AGENTE=?5, "
    "QTAMIN=?6, UNM=?7, Taglia=?8, PREZZO=?9, PREZZO_VAL=?10, T01=?11, SCONTO=?12, SC2=?13, "
    "SC3=?14, SC4=?15, SC5=?16, LINEA=?17, COD_TIPO=?18, SCLIRE=?19, IMPFAB=?20, "
    "SCLIRE_VAL=?21, IMPFAB_VAL=?22, LIB1=?23, PESO=?24, CODPRO_LISTINO=?25, COSTO_VAL=?26, "
    "PROVV=?27, PROVSUBP=?28, QTCONF=0, MODMANUALE=0 WHERE RIGA=?29";

void BM_CompleteRowT_Raw(benchmark::State& state)
{
    const TextileRows& r = textileRows();
    if (r.products.empty()) return state.SkipWithError("the archive has no greige commitments");
    // A named variable because its buffer is bound without a copy and must outlive the loop.
    const QByteArray cliente = r.client.toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive().main.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    exec(db, QString("ATTACH DATABASE '%1' AS s").arg(r.scratch).toUtf8().constData());
    sqlite3_stmt* find = nullptr;
    sqlite3_stmt* earlier = nullptr;
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(db, kRawSelectT, -1, &find, nullptr);
    sqlite3_prepare_v2(db, kRawEarlierT, -1, &earlier, nullptr);
    sqlite3_prepare_v2(db, kRawUpdateT, -1, &write, nullptr);
    std::vector<std::pair<QByteArray, QByteArray>> keys;
    for (const auto& [code, firm] : r.products) keys.emplace_back(code.toUtf8(), firm.toUtf8());
    for (auto _ : state) {
        int riga = 1;
        for (const auto& [code, firm] : keys) {
            // The earlier rows come before the list, in the order the layer's side looks things
            // up.
            sqlite3_bind_text(earlier, 1, cliente.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(earlier, 2, code.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(earlier, 3, firm.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(earlier, 4, "Ordine", -1, SQLITE_STATIC);
            // Stepped to the end because the latest row sorts last. The row written below takes
            // its values from the list, so these are not kept.
            while (sqlite3_step(earlier) == SQLITE_ROW) {}
            sqlite3_reset(earlier);
            sqlite3_bind_text(find, 1, "GENERALE", -1, SQLITE_STATIC);
            sqlite3_bind_text(find, 2, code.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(find, 3, firm.constData(), -1, SQLITE_STATIC);
            if (sqlite3_step(find) != SQLITE_ROW) state.SkipWithError("not found");
            // All 28 selected columns are copied, while find still stands on its row.
            for (int c = 0; c < 28; ++c) sqlite3_bind_value(write, c + 1, sqlite3_column_value(find, c));
            sqlite3_bind_int(write, 29, riga++);
            if (sqlite3_step(write) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(write);
            sqlite3_reset(find);
        }
    }
    for (sqlite3_stmt* st : {find, earlier, write}) sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * std::int64_t(r.products.size()));
}

// What a commitment row reads when it is opened and linked: the client's commitments of its
// product, article and firm, the metres its orders disposed of, and its schedule.
void BM_CommitmentsT_Ours(benchmark::State& state)
{
    const TextileRows& r = textileRows();
    if (r.commitments.empty()) return state.SkipWithError("the archive has no greige commitments");
    db::Database main = db::Database::open(archive().main);
    for (auto _ : state) {
        for (const TextileRows::Commitment& c : r.commitments) {
            // Three look-ups for each commitment: the list it appears in, what was disposed of it,
            // and its schedule.
            db::Recordset impegni = documents::textile::impegniCliente(main, r.client, c.codPro,
                                                                       c.articolo, c.ditta);
            // The filters are taken from a row that is itself such a commitment, so the list must
            // hold at least that row. An empty one means that the look-up and the stored row
            // disagree.
            if (impegni.eof()) state.SkipWithError("the commitment was not listed");
            // The quantity comes back as text, and "0" stands for nothing disposed. That is
            // treated as an error, so that the sum is measured over real rows.
            const QString disposti =
                documents::textile::RicavaDispOrdine(main, c.idKey, c.codPro, c.ditta);
            if (disposti == "0") state.SkipWithError("no order disposed of the commitment");
            db::Recordset ig = documents::textile::apriImpGreg(main, c.idKey, c.riga);
            benchmark::DoNotOptimize(documents::textile::lineeDa(ig));
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(r.commitments.size()));
}

void BM_CommitmentsT_Raw(benchmark::State& state)
{
    const TextileRows& r = textileRows();
    if (r.commitments.empty()) return state.SkipWithError("the archive has no greige commitments");
    sqlite3* db = nullptr;
    sqlite3_open_v2(archive().main.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* list = nullptr;
    sqlite3_stmt* disposed = nullptr;
    sqlite3_stmt* schedule = nullptr;
    // ?4, the article, is compared with COD_AGENTE, the column it was read from.
    sqlite3_prepare_v2(db,
                       "SELECT DISTINCT ID_KEY, RIGA, DATA, NUMORD FROM DETT_ORD WHERE CODCLI = ?1 "
                       "AND CODPRO = ?2 AND DITTA = ?3 AND RICHIESTA = 'Impegno di greggio' "
                       "AND COD_AGENTE = ?4 ORDER BY NUMORD, DATA",
                       -1, &list, nullptr);
    // The GROUP BY matters: without it SUM gives one row holding null when nothing matches; with
    // it there is no row, and the test in the loop catches the case.
    sqlite3_prepare_v2(db,
                       "SELECT SUM(QTA) FROM DETT_ORD WHERE ID_KEY_GREGGIO = ?1 AND CODPRO = ?2 "
                       "AND DITTA = ?3 GROUP BY ID_KEY_GREGGIO",
                       -1, &disposed, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM IMPGREG WHERE ID_KEY = ?1 AND RIGA = ?2", -1,
                       &schedule, nullptr);
    const QByteArray client = r.client.toUtf8();
    struct Keys {
        QByteArray codPro, ditta, articolo;
    };
    // Filled in the order of r.commitments, so in the loop index i gives the texts here and the
    // numeric keys there.
    std::vector<Keys> keys;
    for (const TextileRows::Commitment& c : r.commitments)
        keys.push_back({c.codPro.toUtf8(), c.ditta.toUtf8(), c.articolo.toUtf8()});
    for (auto _ : state) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const Keys& k = keys[i];
            sqlite3_bind_text(list, 1, client.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(list, 2, k.codPro.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(list, 3, k.ditta.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(list, 4, k.articolo.constData(), -1, SQLITE_STATIC);
            // Every row is fetched, so the whole list is paid for.
            while (sqlite3_step(list) == SQLITE_ROW) {}
            sqlite3_reset(list);
            sqlite3_bind_int(disposed, 1, r.commitments[i].idKey);
            sqlite3_bind_text(disposed, 2, k.codPro.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(disposed, 3, k.ditta.constData(), -1, SQLITE_STATIC);
            if (sqlite3_step(disposed) != SQLITE_ROW) state.SkipWithError("nothing disposed");
            sqlite3_reset(disposed);
            sqlite3_bind_int(schedule, 1, r.commitments[i].idKey);
            // riga is held as a double, so it is bound as one.
            sqlite3_bind_double(schedule, 2, r.commitments[i].riga);
            while (sqlite3_step(schedule) == SQLITE_ROW) {}
            sqlite3_reset(schedule);
        }
    }
    for (sqlite3_stmt* st : {list, disposed, schedule}) sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * std::int64_t(r.commitments.size()));
}

// Stored orders opened as the order window opens them, spread over the archive's clients: the
// header's lists on their first screens, the order staged in the scratch file, its client found
// by its key, its firm, currency and client-firm terms, its rows read. Beside it raw SQLite
// reading the rows the window shows (each list's first screen, the client and the terms by key)
// and staging and reading the order the same way: the floor.
constexpr int kOpenings = 20;

// The scratch file into which the orders are staged in turn, and the keys of the orders to open.
struct Openings {
    QString scratch;
    std::vector<qint32> orders;
};

const Openings& openings()
{
    static Openings o = [] {
        Openings made;
        Archive& a = archive();
        made.scratch = a.dir.filePath("apertura.db");
        schema::createScratchDatabase(made.scratch);
        sqlite3* db = nullptr;
        sqlite3_open_v2(a.main.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        // Takes one order in 24989, at rowids 11, 25000, 49989 and so on, so 20 of them reach at
        // least rowid 474802. Orders without a client, or whose client is inactive, are left out,
        // because the openings must find the client among the active ones; a null INATTIVO counts
        // as active.
        sqlite3_prepare_v2(db,
                           "SELECT V.ID_KEY FROM VENDITE AS V INNER JOIN CLIENTI AS C "
                           "ON C.CODICE = V.CODCLI WHERE V.TIPODEP = 'Ordine' AND "
                           "V.rowid % 24989 = 11 AND coalesce(C.INATTIVO, 0) <> 1 LIMIT 20",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) made.orders.push_back(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        // With fewer orders a pass would do less work than its counts suggest, so the run stops.
        // The 20 in the query's LIMIT has to follow kOpenings.
        if (made.orders.size() < std::size_t(kOpenings))
            throw std::runtime_error("the archive holds too few orders to open");
        return made;
    }();
    return o;
}

// One opening of each order as the window opens it: the header's lists, the staging, the
// header's firm, client and currency placed, the rows read.
std::int64_t apriOrdini(db::Database& main, db::Database& scratch, const Openings& o,
                        benchmark::State& state)
{
    std::int64_t rows = 0;
    for (qint32 id : o.orders) {
        // New lists for every order, so each opening pays for loading them as a window just opened
        // would.
        documents::HeaderLists lists;
        // What comes back names a problem; an empty answer means that the lists could be loaded.
        if (!documents::CaricaElenchiTestata(main, common::LoginState{}, "", lists).isEmpty())
            state.SkipWithError("an empty list");
        // Staging comes first: the header and the rows below are read from the scratch file and
        // not from the archive.
        documents::CopiaDocumentoInLocale(main, scratch, id);
        db::Recordset header = documents::apriTestataLocale(scratch);
        // The staged header says which client, firm and currency the lists have to be placed on.
        const documents::StoredIdentity who = documents::readStoredIdentity(header);
        if (!documents::posizionaCliente(lists, who.CODCLI))
            state.SkipWithError("the order's client was not found");
        // Unlike the client, these three are not checked: an order whose firm, currency or terms
        // are not found still counts as opened.
        documents::posizionaDitta(lists, who.DITTA);
        documents::seekRow(lists.valute, "VALUTA", who.VALUTA);
        documents::seekCliDitt(lists.cliDitt, who.CODCLI, who.DITTA);
        db::Recordset righe = documents::CaricaDettaglio(scratch, id, "RIGA", "ASC");
        // Reads a value from every row and counts those that have a quantity, which also gives the
        // caller proof that rows were read.
        for (; !righe.eof(); righe.moveNext()) rows += righe.value("QTA").isValid();
    }
    return rows;
}

// As the invoice benches: one untimed pass on each side pays the one-time work (the scratch
// file attached, statements prepared, pages read in), then fixed counts.
void BM_ApriOrdine_Ours(benchmark::State& state)
{
    const Openings& o = openings();
    db::Database main = db::Database::open(archive().main);
    db::Database scratch = db::Database::open(o.scratch);
    apriOrdini(main, scratch, o, state);
    std::int64_t rows = 0;
    for (auto _ : state) rows += apriOrdini(main, scratch, o, state);
    // rows is summed in the timed passes alone, so a zero here means that they read nothing,
    // whatever the untimed pass did.
    if (rows == 0) state.SkipWithError("no order row was read");
    state.SetItemsProcessed(state.iterations() * o.orders.size());
}

// Steps through a statement's rows reading every column, as a list's rows are read.
int readAll(sqlite3_stmt* st)
{
    // Returns the number of rows and resets the statement, so it can be run again at once; values
    // already bound to it stay bound.
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) sqlite3_column_value(st, c);
        ++n;
    }
    sqlite3_reset(st);
    return n;
}

void BM_ApriOrdine_Raw(benchmark::State& state)
{
    const Openings& o = openings();
    sqlite3* db = bench::openRawAsTheLayer(archive().main);
    exec(db, QString("ATTACH DATABASE '%1' AS s").arg(o.scratch).toUtf8().constData());
    // The same list of names is used for both halves of each INSERT below, so a value lands in the
    // column of its own name even where the two files order their columns differently.
    const std::string head = bench::commonColumns(db, "VENDITE");
    const std::string lines = bench::commonColumns(db, "DETT_ORD");
    // A screen of each list, as the lists open.
    const char* const lists[] = {
        "SELECT * FROM AGENZIA ORDER BY RAG LIMIT 65",
        "SELECT * FROM FORNIT WHERE coalesce(INATTIVO, 0) <> 1 ORDER BY RAGSOC LIMIT 65",
        "SELECT * FROM AGENTI ORDER BY RAGSOC LIMIT 65",
        "SELECT * FROM MODPAGAM ORDER BY DES LIMIT 65",
        "SELECT * FROM VALUTE ORDER BY VALUTA LIMIT 65",
        "SELECT * FROM STAGIONI ORDER BY DESCR LIMIT 65"};
    // Run from first to last for each order. The two DELETEs clear the order staged before;
    // without them its header would still be there to be read as the current one.
    const std::string staging[] = {
        "DELETE FROM s.VENDITE", "DELETE FROM s.DETT_ORD",
        "INSERT INTO s.VENDITE (" + head + ") SELECT " + head + " FROM VENDITE WHERE ID_KEY = ?1",
        "INSERT INTO s.DETT_ORD (" + lines + ") SELECT " + lines +
            " FROM DETT_ORD WHERE ID_KEY = ?1"};
    std::vector<sqlite3_stmt*> listSt, stageSt;
    for (const char* sql : lists) {
        // The slot is added first and filled straight after, so its address is used before the
        // vector can grow and move it.
        listSt.push_back(nullptr);
        sqlite3_prepare_v2(db, sql, -1, &listSt.back(), nullptr);
    }
    for (const std::string& sql : staging) {
        stageSt.push_back(nullptr);
        // A staging statement that does not compile leaves nothing to measure, so it throws. The
        // usual cause would be a column that one of the files lacks.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stageSt.back(), nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    sqlite3_stmt *head1 = nullptr, *cli = nullptr, *cd = nullptr, *righe = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM s.VENDITE", -1, &head1, nullptr);
    // Filters on active clients, as the choice of the orders did.
    sqlite3_prepare_v2(db,
                       "SELECT * FROM CLIENTI WHERE coalesce(INATTIVO, 0) <> 1 AND CODICE = ?1",
                       -1, &cli, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM CLIDITT WHERE CODCLI = ?1 AND CODDIT = ?2", -1, &cd,
                       nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM s.DETT_ORD WHERE ID_KEY = ?1 ORDER BY RIGA", -1, &righe,
                       nullptr);
    std::int64_t rows = 0;
    // One pass over all the orders, the counterpart of apriOrdini. It is a lambda so that the
    // untimed pass and the timed ones run the same code on the same statements.
    auto apri = [&] {
        for (qint32 id : o.orders) {
            for (sqlite3_stmt* st : listSt) readAll(st);
            for (sqlite3_stmt* st : stageSt) {
                // The DELETEs have no parameter, so the key is bound only where there is one.
                if (sqlite3_bind_parameter_count(st) > 0) sqlite3_bind_int(st, 1, id);
                if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
                sqlite3_reset(st);
            }
            // head1 stays on this row until its reset further down, because the client and firm
            // bound below are read from it.
            if (sqlite3_step(head1) != SQLITE_ROW) state.SkipWithError("no staged header");
            for (int c = 0; c < sqlite3_column_count(head1); ++c) sqlite3_column_value(head1, c);
            // The header is read with SELECT *, so the column's place depends on the schema and is
            // looked up by name. The lambda is called on the spot.
            const int cliColumn = [&] {
                for (int c = 0; c < sqlite3_column_count(head1); ++c)
                    if (std::string(sqlite3_column_name(head1, c)) == "CODCLI") return c;
                return -1;
            }();
            const int firmColumn = [&] {
                for (int c = 0; c < sqlite3_column_count(head1); ++c)
                    if (std::string(sqlite3_column_name(head1, c)) == "DITTA") return c;
                return -1;
            }();
            sqlite3_bind_value(cli, 1, sqlite3_column_value(head1, cliColumn));
            // Exactly one: none would mean that the client is missing or inactive, two that the
            // code is not unique.
            if (readAll(cli) != 1) state.SkipWithError("the order's client was not found");
            sqlite3_bind_value(cd, 1, sqlite3_column_value(head1, cliColumn));
            sqlite3_bind_value(cd, 2, sqlite3_column_value(head1, firmColumn));
            // The number of rows is ignored, as a client may have no terms with the firm.
            readAll(cd);
            // Only now, with all three values bound, can the header be let go; the next order
            // steps it again from the start.
            sqlite3_reset(head1);
            sqlite3_bind_int(righe, 1, id);
            rows += readAll(righe);
        }
    };
    apri();
    // Forgets the untimed pass, so that the check after the loop speaks for the timed ones.
    rows = 0;
    for (auto _ : state) apri();
    if (rows == 0) state.SkipWithError("no order row was read");
    for (sqlite3_stmt* st : listSt) sqlite3_finalize(st);
    for (sqlite3_stmt* st : stageSt) sqlite3_finalize(st);
    for (sqlite3_stmt* st : {head1, cli, cd, righe}) sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * o.orders.size());
}

}  // namespace

// The argument is the number of rows. Both sides take the same three sizes, and for each size
// share one staged order, so the results compare line by line.
BENCHMARK(BM_SaveOrder_Ours)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOrder_Raw)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// These have no fixed count: the library repeats the loop until the time is steady enough to
// report.
BENCHMARK(BM_CompleteRow_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompleteRow_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompleteRowT_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompleteRowT_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitmentsT_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitmentsT_Raw)->Unit(benchmark::kMillisecond);

// Five passes of 20 orders make 100 openings, repeated five times with only the aggregates
// reported. The function is called again for each repetition, so each one has its own untimed pass
// first.
BENCHMARK(BM_ApriOrdine_Ours)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ApriOrdine_Raw)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
