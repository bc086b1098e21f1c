// Workbook reading: every cell of a 100,000-row, 20-column xlsx through our reader against
// the same sheet inflated by libzip and walked token by token by QXmlStreamReader; an xls
// through our reader against freexl read directly; and the reader's peak resident size at
// 10,000 and 100,000 rows, each read in a fresh process, to show it does not grow with the sheet.
#include "generator/WorkbookGenerator.h"

#include "platform/sheet/Workbook.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>
#include <freexl.h>
#include <zip.h>

#include <cstring>
#include <iostream>

using namespace ordivo;

namespace {

constexpr int kColumns = 20;
constexpr int kXlsRows = 60000;  // the xls format stops at 65,536

struct Files {
    QTemporaryDir dir;
    QString xlsx10k = dir.filePath("10k.xlsx");
    QString xlsx100k = dir.filePath("100k.xlsx");
    QString xls = dir.filePath("dati.xls");
};

const Files& files()
{
    static Files* const f = [] {
        auto* made = new Files;
        bench::writeXlsxWorkbook(made->xlsx10k, 10000, kColumns);
        bench::writeXlsxWorkbook(made->xlsx100k, 100000, kColumns);
        const QString error = bench::writeXlsWorkbook(made->xls, kXlsRows, kColumns);
        if (!error.isEmpty())
            std::cerr << "xls non scritto: " << error.toStdString() << '\n';
        return made;
    }();
    return *f;
}

qint64 readAllCells(const QString& path)
{
    const auto reader = sheet::WorkbookReader::open(path);
    reader->openSheet(0);
    sheet::SheetRow row;
    qint64 cells = 0;
    while (reader->nextRow(row))
        cells += qint64(row.cells.size());
    return cells;
}

void ours(benchmark::State& state, const QString& path)
{
    qint64 cells = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(cells = readAllCells(path));
    state.counters["cells"] = double(cells);
}

void BM_LeggiXlsx_Ours(benchmark::State& state)
{
    ours(state, files().xlsx100k);
}

// The floor: the sheet's entry inflated by libzip and walked token by token.
qint64 walkRaw(const QString& file)
{
    const QByteArray path = QFile::encodeName(file);
    zip_t* archive = zip_open(path.constData(), ZIP_RDONLY, nullptr);
    zip_file_t* entry = zip_fopen(archive, "xl/worksheets/sheet1.xml", 0);
    QXmlStreamReader xml;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    qint64 tokens = 0;
    for (zip_int64_t n; (n = zip_fread(entry, chunk.data(), zip_uint64_t(chunk.size()))) > 0;) {
        xml.addData(QByteArray(chunk.constData(), qsizetype(n)));
        while (xml.readNext() != QXmlStreamReader::Invalid)
            ++tokens;
    }
    zip_fclose(entry);
    zip_discard(archive);
    return tokens;
}

void BM_LeggiXlsx_Raw(benchmark::State& state)
{
    qint64 tokens = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(tokens = walkRaw(files().xlsx100k));
    state.counters["tokens"] = double(tokens);
}

void BM_LeggiXls_Ours(benchmark::State& state)
{
    ours(state, files().xls);
}

void BM_LeggiXls_Raw(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(files().xls);
    qint64 cells = 0;
    for (auto _ : state) {
        const void* handle = nullptr;
        freexl_open(path.constData(), &handle);
        freexl_select_active_worksheet(handle, 0);
        unsigned rows = 0;
        unsigned short columns = 0;
        freexl_worksheet_dimensions(handle, &rows, &columns);
        cells = 0;
        FreeXL_CellValue value;
        for (unsigned r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < columns; ++c)
                if (freexl_get_cell_value(handle, r, c, &value) == FREEXL_OK
                    && value.type != FREEXL_CELL_NULL)
                    ++cells;
        freexl_close(handle);
    }
    state.counters["cells"] = double(cells);
}

// The peak resident size, in KiB, of this program reading path alone.
double peakOfFreshRead(const QString& path)
{
    QProcess child;
    child.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--peak-read=") + path});
    child.waitForFinished(600000);
    return child.readAllStandardOutput().trimmed().toDouble();
}

void BM_PiccoMemoriaXlsx(benchmark::State& state)
{
    double peak10k = 0;
    double peak100k = 0;
    for (auto _ : state) {
        peak10k = peakOfFreshRead(files().xlsx10k);
        peak100k = peakOfFreshRead(files().xlsx100k);
    }
    state.counters["peak_kib_10k"] = peak10k;
    state.counters["peak_kib_100k"] = peak100k;
}

}  // namespace

BENCHMARK(BM_LeggiXlsx_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeggiXlsx_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeggiXls_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeggiXls_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PiccoMemoriaXlsx)->Unit(benchmark::kMillisecond)->Iterations(1);

namespace ordivo::bench {
bool importaClientiUnaVolta();  // ImpcliExcelBench.cpp
}

int main(int argc, char** argv)
{
    // One client import of each side, for a profiler: sheet_bench --once-clients
    if (argc == 2 && std::strcmp(argv[1], "--once-clients") == 0)
        return ordivo::bench::importaClientiUnaVolta() ? 0 : 1;
    constexpr const char* kPeak = "--peak-read=";
    if (argc == 2 && std::strncmp(argv[1], kPeak, std::strlen(kPeak)) == 0) {
        readAllCells(QString::fromLocal8Bit(argv[1] + std::strlen(kPeak)));
        // the high-water mark of this program's own memory: ru_maxrss would carry the
        // parent's over from before the exec
        QFile status(QStringLiteral("/proc/self/status"));
        status.open(QIODevice::ReadOnly);
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                std::cout << line.mid(6).trimmed().split(' ').value(0).toStdString() << '\n';
        return 0;
    }
    constexpr const char* kRaw = "--raw-read=";  // the floor alone, for instruction counts
    if (argc == 2 && std::strncmp(argv[1], kRaw, std::strlen(kRaw)) == 0) {
        std::cout << walkRaw(QString::fromLocal8Bit(argv[1] + std::strlen(kRaw))) << '\n';
        return 0;
    }
    constexpr const char* kWrite = "--write-xlsx=";  // path:rows, for profiling the reader alone
    if (argc == 2 && std::strncmp(argv[1], kWrite, std::strlen(kWrite)) == 0) {
        const QString spec = QString::fromLocal8Bit(argv[1] + std::strlen(kWrite));
        bench::writeXlsxWorkbook(spec.section(u':', 0, -2), spec.section(u':', -1).toInt(),
                                 kColumns);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
