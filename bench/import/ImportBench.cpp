// The old Jet archive's import over the generator's million order rows, as mdb-export prints
// them (a stand-in mdb-export hands the text over through the same pipe), beside the best hand
// plan over the same text: the program's output read from its pipe in large blocks, each row
// split in place by a hand-written parser, each value turned into the form the archive stores
// (dates into day numbers, Yes/No into -1 and 0, Singles to a float's precision) and bound to
// one prepared INSERT in one transaction, the indexes and triggers made over the rows after.
#include "schema/ImportaArchivioJet.h"

#include "generator/ArchiveGenerator.h"
#include "generator/JetExport.h"
#include "generator/RawConnection.h"

#include "platform/db/Database.h"
#include "platform/mdb/JetFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace ordivo;

namespace {

void script(const QString& path, const QByteArray& body) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body + "\n") < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The order rows' export and the programs that hand it over, first on PATH.
struct Source {
    QTemporaryDir dir;
    QString archive;
    db::TableDef rows;
    long long count = 0;

    Source() {
        archive = bench::benchmarkArchive().path;
        rows = db::Database::open(archive).tableDef("DETT_ORD");
        const QString csv = dir.filePath("DETT_ORD.csv");
        count = bench::writeJetExport(archive, "DETT_ORD", csv);
        script(dir.filePath("mdb-export"), "exec cat '" + csv.toUtf8() + "'");
        script(dir.filePath("mdb-count"), "echo " + QByteArray::number(count));
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + qgetenv("PATH"));
    }
};

const Source& source() {
    static const Source s;
    return s;
}

void BM_ImportJetRows_Ours(benchmark::State& state) {
    const Source& s = source();
    const mdb::JetFile jet(s.dir.filePath("ordivo.mdb"));
    const mdb::JetTable table{s.rows.name, s.rows.fields, {}};
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<QTemporaryDir>();
        db::Database db = db::Database::create(target->filePath("NEWDATA.db"));
        QStringList rapporto, note;
        state.ResumeTiming();
        schema::ImportaTabellaJet(jet, table, db, s.rows, rapporto, note);
        state.PauseTiming();
        if (!rapporto.isEmpty() || !note.isEmpty()) state.SkipWithError("rows not as written");
        db.close();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(s.count);
}

void check(sqlite3* raw, int rc, int want) {
    if (rc != want) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(raw));
        std::exit(1);
    }
}

// The indexes and triggers the layer gives the table, as their statements.
std::vector<QByteArray> indexesAndTriggers(sqlite3* db) {
    std::vector<QByteArray> out;
    sqlite3_stmt* st = nullptr;
    check(db, sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema WHERE tbl_name = 'DETT_ORD' "
                                     "AND type IN ('index', 'trigger') AND sql IS NOT NULL "
                                     "ORDER BY type = 'trigger'", -1, &st, nullptr), SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

// One value of a row: where its bytes stand in the read buffer. A quoted value whose quotes
// were doubled is closed up in place once its row is whole.
struct Span {
    const char* p = nullptr;
    size_t n = 0;
    bool quoted = false;
    bool doubled = false;
};

// Splits the row starting at p into cells; the position after its line break, or null when the
// buffer ends first.
const char* splitRow(const char* p, const char* end, std::vector<Span>& cells) {
    for (Span& cell : cells) {
        cell = {};
        if (p < end && *p == '"') {
            cell.quoted = true;
            const char* q = ++p;
            for (;;) {
                q = static_cast<const char*>(std::memchr(q, '"', size_t(end - q)));
                if (!q || q + 1 >= end) return nullptr;
                if (q[1] != '"') break;
                cell.doubled = true;
                q += 2;
            }
            cell.p = p;
            cell.n = size_t(q - p);
            p = q + 1;
        } else {
            const char* q = p;
            while (q < end && *q != ',' && *q != '\n') ++q;
            cell.p = p;
            cell.n = size_t(q - p);
            p = q;
        }
        if (p >= end) return nullptr;
        const char sep = *p++;
        if ((sep == '\n') != (&cell == &cells.back())) {
            std::fprintf(stderr, "row not as the table\n");
            std::exit(1);
        }
    }
    return p;
}

// Days and seconds of "yyyy-mm-dd hh:mm:ss" as the archive's day number (30/12/1899 is 0; before
// it the time of day counts away from zero).
double daySerial(const char* t) {
    auto num = [t](int at, int n) {
        int v = 0;
        for (int i = 0; i < n; ++i) v = v * 10 + (t[at + i] - '0');
        return v;
    };
    const int y0 = num(0, 4), m = num(5, 2), d = num(8, 2);
    const int y = m <= 2 ? y0 - 1 : y0;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long civil = era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;  // from 1/3/0000
    const long day = civil - 693899;  // 30/12/1899
    const double time = (num(11, 2) * 3600 + num(14, 2) * 60 + num(17, 2)) / 86400.0;
    return day >= 0 ? double(day) + time : double(day) - time;
}

void bindCell(sqlite3* db, sqlite3_stmt* st, int at, const Span& v, db::FieldType type) {
    using T = db::FieldType;
    int rc = SQLITE_OK;
    if (!v.quoted && v.n == 0) {
        rc = type == T::Boolean ? sqlite3_bind_int(st, at, 0) : sqlite3_bind_null(st, at);
    } else {
        switch (type) {
        case T::Boolean:
            rc = sqlite3_bind_int(st, at, v.n == 1 && v.p[0] == '0' ? 0 : -1);
            break;
        case T::Byte: case T::Integer: case T::Long: {
            long long n = 0;
            std::from_chars(v.p, v.p + v.n, n);
            rc = sqlite3_bind_int64(st, at, n);
            break;
        }
        case T::Single: case T::Double: {
            double d = 0;
            std::from_chars(v.p, v.p + v.n, d);
            rc = sqlite3_bind_double(st, at, type == T::Single ? double(float(d)) : d);
            break;
        }
        case T::Date: rc = sqlite3_bind_double(st, at, daySerial(v.p)); break;
        case T::Text: case T::Memo:
            rc = sqlite3_bind_text(st, at, v.p, int(v.n), SQLITE_STATIC);
            break;
        default:
            std::fprintf(stderr, "no field of this type in the order rows\n");
            std::exit(1);
        }
    }
    check(db, rc, SQLITE_OK);
}

// The rows read from mdb-export's pipe, loaded into the bare table, then its indexes and
// triggers made: the table ends as the layer makes it, and no index is kept up row by row.
void BM_ImportJetRows_Raw(benchmark::State& state) {
    const Source& s = source();
    QString columns, marks;
    std::vector<db::FieldType> types;
    for (const db::Field& f : s.rows.fields) {
        columns += (columns.isEmpty() ? "\"" : ",\"") + f.name + '"';
        marks += marks.isEmpty() ? "?" : ",?";
        types.push_back(f.type);
    }
    const QByteArray insert =
        ("INSERT INTO DETT_ORD (" + columns + ") VALUES (" + marks + ")").toUtf8();
    const QByteArray command = "mdb-export -D '%Y-%m-%d %H:%M:%S' -T '%Y-%m-%d %H:%M:%S' -b hex '" +
                               QFile::encodeName(s.dir.filePath("ordivo.mdb")) + "' DETT_ORD";
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<QTemporaryDir>();
        const QString path = target->filePath("NEWDATA.db");
        db::Database::create(path).createTable(s.rows);
        sqlite3* to = bench::openRawAsTheLayer(path);
        const std::vector<QByteArray> after = indexesAndTriggers(to);
        check(to, sqlite3_exec(to, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        for (const char* kind : {"index", "trigger"}) {
            sqlite3_stmt* names = nullptr;
            check(to, sqlite3_prepare_v2(to, "SELECT name FROM sqlite_schema WHERE tbl_name = "
                                             "'DETT_ORD' AND type = ?1 AND sql IS NOT NULL",
                                         -1, &names, nullptr), SQLITE_OK);
            sqlite3_bind_text(names, 1, kind, -1, SQLITE_STATIC);
            std::vector<QByteArray> found;
            while (sqlite3_step(names) == SQLITE_ROW)
                found.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(names, 0)));
            sqlite3_finalize(names);
            for (const QByteArray& name : found)
                check(to, sqlite3_exec(to, ("DROP " + QByteArray(kind) + " \"" + name + '"')
                                               .constData(), nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        check(to, sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        state.ResumeTiming();
        FILE* pipe = popen(command.constData(), "r");
        if (!pipe) std::exit(1);
        sqlite3_stmt* write = nullptr;
        check(to, sqlite3_prepare_v2(to, insert.constData(), -1, &write, nullptr), SQLITE_OK);
        check(to, sqlite3_exec(to, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        std::vector<Span> cells(types.size());
        std::string buffer;
        size_t used = 0;  // bytes of buffer already split into rows
        constexpr size_t kBlock = 1 << 20;
        long long rows = -1;  // the header first
        for (bool more = true; more;) {
            const size_t kept = buffer.size() - used;
            std::memmove(buffer.data(), buffer.data() + used, kept);
            buffer.resize(kept + kBlock);
            const size_t got = std::fread(buffer.data() + kept, 1, kBlock, pipe);
            buffer.resize(kept + got);
            more = got > 0;
            used = 0;
            const char* const end = buffer.data() + buffer.size();
            for (;;) {
                const char* p = buffer.data() + used;
                const char* next = splitRow(p, end, cells);
                if (!next) break;
                used = size_t(next - buffer.data());
                if (++rows == 0) continue;
                for (size_t c = 0; c < cells.size(); ++c) {
                    Span& v = cells[c];
                    if (v.doubled) {
                        char* w = const_cast<char*>(v.p);
                        size_t n = 0;
                        for (size_t i = 0; i < v.n; ++i, ++n) {
                            w[n] = v.p[i];
                            if (v.p[i] == '"') ++i;
                        }
                        v.n = n;
                    }
                    bindCell(to, write, int(c) + 1, v, types[c]);
                }
                check(to, sqlite3_step(write), SQLITE_DONE);
                sqlite3_reset(write);
            }
        }
        if (pclose(pipe) != 0 || used != buffer.size() || rows != s.count) {
            std::fprintf(stderr, "export not read whole\n");
            std::exit(1);
        }
        sqlite3_finalize(write);
        for (const QByteArray& sql : after)
            check(to, sqlite3_exec(to, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        check(to, sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        state.PauseTiming();
        sqlite3_close(to);
        target.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(s.count);
}

}  // namespace

BENCHMARK(BM_ImportJetRows_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportJetRows_Raw)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
