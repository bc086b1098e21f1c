// The program's start on a large archive up to an idle main window (offscreen), beside the
// floor: the start's file work done raw (the password store's switches, the archive opened and
// its version and parameters read, the scratch database laid) and the dashboard's first list.
#include "shell/ProgramStart.h"

#include "generator/ArchiveGenerator.h"
#include "generator/RawConnection.h"

#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"
#include "shell/PasswordStore.h"

#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/Application.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WindowRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

using namespace ordivo;

namespace {

// A start on an archive that needs nothing asks nothing: any box is a broken run.
class NoBoxes : public ui::Prompter {
public:
    int msgBox(const QString& prompt, int, const QString&) override { fail(prompt); }
    std::optional<QString> inputBox(const QString& prompt, const QString&,
                                    const QString&) override { fail(prompt); }
    std::optional<QString> openFile(const ui::FileDialogRequest&) override { fail("file"); }
    std::optional<QString> saveFile(const ui::FileDialogRequest&) override { fail("file"); }
    std::optional<QString> chooseFolder(const QString& prompt, const QString&) override
    {
        fail(prompt);
    }
    bool choosePrinter(QPrinter&, const ui::PrinterDialogRequest&) override { fail("printer"); }
    bool chooseFont(QFont&, const QString&) override { fail("font"); }
    std::optional<QColor> chooseColor(const QColor&, const QString&) override { fail("color"); }

private:
    [[noreturn]] static void fail(const QString& text)
    {
        std::fprintf(stderr, "start-up asked: %s\n", qPrintable(text));
        std::exit(1);
    }
};

// Program, data and per-user folders of a start: the shipped files beside the bench, the
// archive in a data folder named in ordivo.ini.
struct Installation {
    QTemporaryDir dir;
    QString archive;
    QString store;            // the password store, made by the first start
    QString scratchTemplate;  // the shipped scratch database every start copies
    QString floorScratch;     // the floor's own copy of it, apart from the program's

    Installation()
    {
        const QDir root(dir.path());
        for (const char* sub : {"programma", "dati", "config", "share"})
            root.mkpath(QString::fromLatin1(sub));
        qputenv("XDG_CONFIG_HOME", root.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", root.filePath("share").toUtf8());
        // The shipped files are found as the program finds them: share/ordivo beside bin/.
        settings::setShippedFolder(
            settings::shippedFolderBeside(QCoreApplication::applicationDirPath()));
        settings::setProgramFolder(root.filePath("programma") + '/');
        const QString data = root.filePath("dati") + '/';
        archive = data + "ordivo.db";
        floorScratch = root.filePath("share/floor-stampe.db");
        putArchive();
        settings::ProfileFile(settings::FileIni).writeString("Path", "Archivi", data);
    }

private:
    // A copy of the archive named by ORDIVO_STARTUP_ARCHIVE, else of the benchmarks' large one.
    void putArchive() const
    {
        QString given = qEnvironmentVariable("ORDIVO_STARTUP_ARCHIVE");
        if (given.isEmpty())
            given = bench::benchmarkArchive().path;
        if (!QFile::copy(given, archive)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(given));
            std::exit(1);
        }
        QFile(archive).setPermissions(QFile(archive).permissions() | QFileDevice::WriteOwner);
    }
};

void startToIdle();
void closeProgram();

// The installation after its first start, which makes the password store, the per-user
// folders and the scratch copy: both sides then find the files a start finds.
Installation& installation()
{
    static Installation i;
    static const bool started = [] {
        NoBoxes boxes;
        ui::Prompter* previous = ui::setPrompter(&boxes);
        startToIdle();
        closeProgram();
        ui::setPrompter(previous);
        i.store = shell::storePath(settings::PathProgramma);
        i.scratchTemplate = schema::scratchTemplatePath();
        return true;
    }();
    (void)started;
    return i;
}

// Starts the program and lets the main window's first activation fill the dashboard.
void startToIdle()
{
    if (!shell::avviaOrdivo(QString())) {
        std::fprintf(stderr, "the start-up ended without a main window\n");
        std::exit(1);
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Apart, so a profiler can collect this call only (callgrind --toggle-collect=*profiledStart*).
[[gnu::noinline]] void profiledStart()
{
    startToIdle();
}

// The next start finds its settings files as a user's start does, written at an earlier
// session's close: one written a moment ago is read anew at every look, as its time stamp may
// not yet tell a second change from the first, and a bench start came too soon after the last.
void settingsOfAnEarlierSession()
{
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString& path :
         {settings::FileIni, settings::UserStore::forCurrentUser().path()}) {
        QFile file(path);
        if (!file.exists())
            continue;
        if (!file.open(QIODevice::ReadWrite)
            || !file.setFileTime(earlier, QFileDevice::FileModificationTime)) {
            std::fprintf(stderr, "cannot date %s back\n", qPrintable(path));
            std::exit(1);
        }
    }
}

void closeProgram()
{
    for (QWidget* w : ui::loadedWindows())
        ui::unload(w);
    QCoreApplication::processEvents();
    shell::chiudiOrdivo();
    // The windows' deferred deletes, which processEvents leaves posted, belong to this close:
    // left, the next start's first event round would pay for this one's main window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settingsOfAnEarlierSession();
}

void BM_Startup_Ours(benchmark::State& state)
{
    installation();
    NoBoxes boxes;
    ui::Prompter* previous = ui::setPrompter(&boxes);
    startToIdle();  // the first start makes the password store and the per-user folders
    closeProgram();
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        startToIdle();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        closeProgram();
    }
    ui::setPrompter(previous);
}
BENCHMARK(BM_Startup_Ours)->UseManualTime()->Unit(benchmark::kMillisecond);

// Today's open client activities, as the dashboard's first list reads them.
const char* kRawDashboard =
    "SELECT NOTECLI.ID_ATTIV, NOTECLI.DATA, CLIENTI.CODICE, CLIENTI.RAGSOC, CLIENTI.INDIR, "
    "CLIENTI.TEL_UF, CLIENTI.PORT, CLIENTI.LOC, CLIENTI.PROV, TIPOINT.DESCR, NOTECLI.TESTO2, "
    "NOTECLI.COSTO, NOTECLI.DATAESEC, NOTECLI.GIORNI, NOTECLI.ESITO, NOTECLI.AGENTE, "
    "NOTECLI.STATO, AGENTI.RAGSOC FROM NOTECLI LEFT JOIN TIPOINT ON NOTECLI.TIPO = TIPOINT.COD "
    "JOIN CLIENTI ON NOTECLI.CODCLI = CLIENTI.CODICE LEFT JOIN AGENTI "
    "ON NOTECLI.AGENTE = AGENTI.CODAGE WHERE NOTECLI.TIPOATT = 'C' AND (NOTECLI.STATO = '' "
    "OR NOTECLI.STATO IS NULL) AND NOTECLI.DATA >= ?1 AND NOTECLI.DATA <= ?2 "
    "ORDER BY NOTECLI.DATA";

// The start's look at the password store: its switches, kept as properties of the users' table.
// A store without them is a broken run, not a cheaper floor.
bool readStoreSwitches(const QString& path, std::string& error)
{
    sqlite3* db = bench::openRawAsTheLayer(path);
    sqlite3_stmt* st = nullptr;
    int found = 0;
    if (sqlite3_prepare_v2(db, "SELECT fld, name, type, value FROM _ordivo_properties "
                               "WHERE tbl = 'PwdUt'",
                           -1, &st, nullptr) != SQLITE_OK)
        error = sqlite3_errmsg(db);
    else
        for (; sqlite3_step(st) == SQLITE_ROW; ++found)
            benchmark::DoNotOptimize(sqlite3_column_value(st, 3));
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (found == 0 && error.empty())
        error = "the password store keeps no switch";
    return found > 0;
}

// The scratch database every start lays anew from the shipped one: copied beside, then moved
// over the old one, so a failed copy leaves that one whole.
bool copyScratch(const Installation& i, std::string& error)
{
    const std::filesystem::path target = i.floorScratch.toStdString();
    std::filesystem::path partial = target;
    partial += ".partial";
    std::error_code failed;
    std::filesystem::copy_file(i.scratchTemplate.toStdString(), partial,
                               std::filesystem::copy_options::overwrite_existing, failed);
    if (!failed)
        std::filesystem::rename(partial, target, failed);
    if (failed)
        error = failed.message();
    return !failed;
}

// Every column of every row a statement gives, as the start reads its one-row tables.
bool readAll(sqlite3* db, const char* sql, std::string& error)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_value(st, c));
    sqlite3_finalize(st);
    return true;
}

// The floor once: the password store's switches read, the archive opened raw, its version and
// fiscal parameters read, the scratch database laid, and the dashboard's first list read. Its
// rows, or -1 with the engine's message on a failure. Apart, so a profiler can collect it alone.
// The archive is left open in held, as the start leaves it open at its idle window: closing is
// no part of either side's start.
[[gnu::noinline]] int profiledFloor(std::string& error, sqlite3*& held)
{
    held = nullptr;
    const Installation& i = installation();
    if (!readStoreSwitches(i.store, error))
        return -1;
    const double today = QDate(1899, 12, 30).daysTo(QDate::currentDate());
    sqlite3* db = bench::openRawAsTheLayer(i.archive);
    if (!readAll(db, "SELECT * FROM AGENZIA", error)
        || !readAll(db, "SELECT * FROM PARAMETRI", error) || !copyScratch(i, error)) {
        sqlite3_close(db);
        return -1;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kRawDashboard, -1, &st, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        sqlite3_close(db);
        return -1;
    }
    sqlite3_bind_double(st, 1, today);
    sqlite3_bind_double(st, 2, today + 86399.0 / 86400.0);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++rows;
    }
    sqlite3_finalize(st);
    held = db;
    return rows;
}

int floorAndClose(std::string& error)
{
    sqlite3* held = nullptr;
    const int rows = profiledFloor(error, held);
    sqlite3_close(held);
    return rows;
}

void BM_Startup_Raw(benchmark::State& state)
{
    installation();
    int rows = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        std::string error;
        sqlite3* held = nullptr;
        rows = profiledFloor(error, held);
        const auto end = std::chrono::steady_clock::now();
        sqlite3_close(held);
        if (rows < 0) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_Startup_Raw)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    // The floor once, for a profiler (callgrind --toggle-collect=*profiledFloor*):
    // startup_bench --once-floor
    if (argc > 1 && std::strcmp(argv[1], "--once-floor") == 0) {
        installation();
        std::string error;
        floorAndClose(error);  // the first read finds the file in the system's cache
        const int rows = floorAndClose(error);
        std::printf("floor: %d rows%s\n", rows, error.c_str());
        return rows < 0 ? 1 : 0;
    }
    // One start and nothing else, for a profiler: startup_bench --once
    if (argc > 1 && std::strcmp(argv[1], "--once") == 0) {
        installation();
        NoBoxes boxes;
        ui::setPrompter(&boxes);
        startToIdle();  // the first start makes the password store
        closeProgram();
        QElapsedTimer t;
        t.start();
        profiledStart();
        std::printf("start-up: %lld ms\n", static_cast<long long>(t.elapsed()));
        closeProgram();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
