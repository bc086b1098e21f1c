// The archive made by the program's own creation path, then filled table by table in one
// transaction with the journal off (a failed run leaves no archive behind).
#include "ArchiveGenerator.h"

#include "FillContext.h"
#include "TableWriter.h"

#include "schema/ArchiveBuilder.h"

#include <QFile>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ordivo::bench {

namespace {

int scaledCount(int n, double factor)
{
    return std::max(1, int(std::lround(n * factor)));
}

class RawFile {
public:
    explicit RawFile(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot open " + path.toStdString());
    }
    ~RawFile() { sqlite3_close(m_db); }
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

void fill(const QString& path, const GeneratorOptions& options)
{
    RawFile file(path);
    FillContext context;
    context.db = file.handle();
    context.shape = ArchiveShape::scaled(options.scale);
    context.today = options.today;
    // Nothing to roll back to: a failed fill throws and the file is removed.
    execOrThrow(context.db, "PRAGMA journal_mode = OFF");
    execOrThrow(context.db, "PRAGMA synchronous = OFF");
    execOrThrow(context.db, "PRAGMA cache_size = -262144");
    execOrThrow(context.db, "PRAGMA temp_store = MEMORY");
    execOrThrow(context.db, "BEGIN");
    for (const TableFiller& filler : tableFillers()) {
        if (options.progress)
            options.progress(filler.name);
        filler.fill(context);
    }
    execOrThrow(context.db, "COMMIT");
    execOrThrow(context.db, "PRAGMA journal_mode = DELETE");
}

}  // namespace

ArchiveShape ArchiveShape::scaled(double factor)
{
    ArchiveShape s;
    for (int* n : {&s.clients, &s.products, &s.priceListProducts, &s.orders, &s.orderRows,
                   &s.invoices, &s.activities})
        *n = scaledCount(*n, factor);
    s.orderRows = std::max(s.orderRows, s.orders);
    return s;
}

void generateArchive(const QString& path, const GeneratorOptions& options)
{
    if (options.scale <= 0)
        throw std::invalid_argument("the scale must be above zero");
    // Each trigger run takes and gives back a large block; without head-room at the top of
    // the heap glibc returns it to the system every row, and the fill spends most of its time
    // in the kernel.
    mallopt(M_TOP_PAD, 16 << 20);
    QFile::remove(path);
    schema::createMainArchive(path);
    try {
        fill(path, options);
        if (options.progress)
            options.progress("statistics");
        RawFile file(path);
        execOrThrow(file.handle(), "PRAGMA analysis_limit = 1000");
        execOrThrow(file.handle(), "ANALYZE");
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

}  // namespace ordivo::bench
