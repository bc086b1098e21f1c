// The one large-archive generator every benchmark that needs volume uses: a main archive made
// by the program's own creation path, filled over prepared statements with the rows of an
// agency with years of history.
#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace ordivo::bench {

// How many rows of each kind; the defaults are the agency the benchmarks are measured on.
struct ArchiveShape {
    int agents = 20;
    int firms = 20;
    int activityTypes = 8;
    int clients = 50000;
    int products = 5000;
    // Products of the one price list besides the main one, "GENERALE": the catalogue is
    // written at least this large so every list row has its product.
    int priceListProducts = 100000;
    // Rows of the large list "GRANDE" (the first products of the catalogue, which is written
    // at least this large too).
    int largeListRows = 200000;
    // One firm with a catalogue of its own, in three price lists besides the main one: the
    // product picker's working copies of a large firm.
    int pickerFirmProducts = 100000;
    int pickerFirmListRows = 300000;
    int orders = 500000;
    int orderRows = 1000000;
    // Besides the orders: offers of one row, and orders of firm "VARIE" with three rows of
    // three firms each.
    int offers = 50000;
    int severalFirmOrders = 10000;
    int invoices = 50000;        // two due dates each
    int invoiceRows = 1000000;   // spread over the invoices
    // Besides them, invoices entered by totals (MODO "T") with their one summary row each.
    int totalsInvoices() const { return invoices / 50 > 1 ? invoices / 50 : 1; }
    int activities = 200000;
    int stockDocuments = 100000;  // MOVMAG headers, five DETT_MAG rows each on average
    int stockRows = 500000;
    // LINK_DOCUMENTI: documents linked to clients (most), firms and agents.
    int linkedDocuments = 200000;
    // Textile greige-fabric commitments of two rows each, every row with its schedule and
    // three orders disposing of it, for a few textile clients.
    int greigeCommitments = 5000;
    int textileClients = 100;

    // Every count times factor (at least one of each; never fewer order rows than orders).
    static ArchiveShape scaled(double factor);
};

struct GeneratorOptions {
    double scale = 1.0;
    // The day the archive's history leads up to: activities and due dates fall before and
    // after it, orders and invoices before it.
    QDate today = QDate::currentDate();
    // Told the name of each table as its filling starts.
    std::function<void(const char* table)> progress;
};

// Writes a new archive at path (replaced when it exists) and gathers its statistics, as an
// archive the program has closed holds them. Throws std::runtime_error on failure.
void generateArchive(const QString& path, const GeneratorOptions& options = {});

// The file at path, made by generate (which writes the name it is given) when it is missing.
// A lock file beside it keeps two programs started at once from both making it: the second
// waits for the first and then uses its file. Throws std::runtime_error on failure.
void generateOnce(const QString& path,
                  const std::function<void(const QString& partial)>& generate);

// The archive a benchmark measures: generated once per schema, scale and day into the folder
// $ORDIVO_BENCH_DATA (default <temp>/ordivo-bench) and reused while those stay the same.
// The scale is $ORDIVO_BENCH_SCALE when set (for quick runs), else 1, times fraction: a
// benchmark too heavy for the whole archive names a smaller one of the same kind.
struct GeneratedArchive {
    QString path;
    QDate today;  // the day its history leads up to
    double scale = 1;
};
GeneratedArchive benchmarkArchive(double fraction = 1);

// A private copy of the benchmark archive in folder, for benchmarks that write: the shared one
// stays as generated for every other benchmark. Throws std::runtime_error on failure.
GeneratedArchive writableBenchmarkArchive(const QString& folder);

}  // namespace ordivo::bench
