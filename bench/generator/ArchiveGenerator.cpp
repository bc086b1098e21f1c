// The archive made by the program's own creation path, then filled table by table in one
// transaction with the journal off (a failed run leaves no archive behind).
#include "ArchiveGenerator.h"

#include "FillContext.h"
#include "TableWriter.h"

#include "schema/ArchiveBuilder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace ordivo::bench {

namespace {

// Raised whenever the fillers write other rows, so benchmarks stop reusing older archives.
constexpr int kFillersVersion = 29;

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

// What a new archive's schema looks like, in a few letters: a benchmark archive made before
// the schema changed is made again.
QString schemaStamp()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.db"));
    schema::createMainArchive(path);
    RawFile file(path);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(file.handle(),
                       "SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_schema "
                       "WHERE sql IS NOT NULL ORDER BY name)",
                       -1, &st, nullptr);
    QByteArray text;
    if (sqlite3_step(st) == SQLITE_ROW)
        text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return QString::fromLatin1(
        QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().left(10));
}

// Held while the file is open: closing it lets the next program in.
class FileLock {
public:
    explicit FileLock(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        if (m_fd < 0)
            throw std::runtime_error("cannot open " + path.toStdString());
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            return;
        std::fprintf(stderr, "waiting for the program holding %s\n",
                     path.toLocal8Bit().constData());
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_fd);
                throw std::runtime_error("cannot lock " + path.toStdString());
            }
        }
    }
    ~FileLock() { ::close(m_fd); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int m_fd;
};

}  // namespace

void generateOnce(const QString& path, const std::function<void(const QString&)>& generate)
{
    if (QFile::exists(path))
        return;
    const FileLock lock(path + QStringLiteral(".lock"));
    if (QFile::exists(path))
        return;  // made by the program that held the lock
    // Made under a name of its own and moved in place: a program that took no lock never
    // opens half a file.
    const QString partial = path + QStringLiteral(".partial");
    QFile::remove(partial);  // left by a run that was killed
    try {
        generate(partial);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    if (!QFile::rename(partial, path) && !QFile::exists(path))
        throw std::runtime_error("cannot move " + partial.toStdString() + " into place");
    QFile::remove(partial);
}

GeneratedArchive benchmarkArchive(double fraction)
{
    GeneratedArchive archive;
    archive.today = QDate::currentDate();
    const QByteArray scale = qgetenv("ORDIVO_BENCH_SCALE");
    if (!scale.isEmpty())
        archive.scale = scale.toDouble();
    archive.scale *= fraction;
    QString folder = QString::fromLocal8Bit(qgetenv("ORDIVO_BENCH_DATA"));
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QStringLiteral("ordivo-bench"));
    QDir().mkpath(folder);
    archive.path = QDir(folder).filePath(QStringLiteral("archive-%1-f%2-%3-%4.db")
                                             .arg(schemaStamp())
                                             .arg(kFillersVersion)
                                             .arg(archive.scale)
                                             .arg(archive.today.toString("yyyyMMdd")));
    generateOnce(archive.path, [&](const QString& partial) {
        std::fprintf(stderr, "generating %s\n", archive.path.toLocal8Bit().constData());
        generateArchive(partial, {archive.scale, archive.today, {}});
    });
    return archive;
}

GeneratedArchive writableBenchmarkArchive(const QString& folder)
{
    GeneratedArchive copy = benchmarkArchive();
    const QString target = QDir(folder).filePath(QFileInfo(copy.path).fileName());
    QFile::remove(target);
    if (!QFile::copy(copy.path, target))
        throw std::runtime_error("cannot copy " + copy.path.toStdString());
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    copy.path = target;
    return copy;
}

ArchiveShape ArchiveShape::scaled(double factor)
{
    ArchiveShape s;
    for (int* n : {&s.clients, &s.products, &s.priceListProducts, &s.largeListRows,
                   &s.pickerFirmProducts, &s.pickerFirmListRows, &s.orders, &s.orderRows,
                   &s.offers, &s.severalFirmOrders, &s.invoices, &s.invoiceRows, &s.activities,
                   &s.stockDocuments, &s.stockRows, &s.linkedDocuments, &s.greigeCommitments,
                   &s.textileClients})
        *n = scaledCount(*n, factor);
    s.orderRows = std::max(s.orderRows, s.orders);
    s.invoiceRows = std::max(s.invoiceRows, s.invoices);
    s.stockRows = std::max(s.stockRows, s.stockDocuments);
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
