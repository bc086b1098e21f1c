// The mailing's recipients on the large archive: 20,000 clients chosen in the search imported
// into the scratch VOZIVURICA, then their default contacts, as "Importa da ricerca" and
// "Importa contatti" answered No do it; against raw SQLite running the same statements.
#include "generator/ArchiveGenerator.h"
#include "generator/BenchPrompter.h"
#include "generator/FillContext.h"
#include "generator/ScratchBench.h"

#include "correspondence/FTesti_ClientiLogicDestinatari.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

using namespace ordivo;

namespace {

// The static is built on the first call, which codes() makes ahead of either timed loop, so
// bringing up the archive stays out of the measurements. Later calls return the same object.
const bench::GeneratedArchive& archive()
{
    static const bench::GeneratedArchive a = bench::benchmarkArchive();
    return a;
}

// Capped at the number of clients the archive's scale gives: a scale with 5,000 clients yields
// 5,000 here, one with 50,000 yields 20,000. Without the cap codes() would go past the last
// generated client.
int chosenClients()
{
    return std::min(20000, bench::ArchiveShape::scaled(archive().scale).clients);
}

// The codes of clients 0 to chosenClients() - 1. Both benchmarks take their selection from here,
// so they import the same clients.
std::vector<std::string> codes()
{
    std::vector<std::string> c;
    for (int i = 0; i < chosenClients(); ++i) c.push_back(bench::clientCode(i));
    return c;
}

// "Nessun destinatario selezionato ... tutti ?" Yes, then "Includere tutti i contatti ?" No.
class AnswersPrompter : public bench::BenchPrompter {
public:
    // The answer depends on the button set alone, not on the text: a Yes/No/Cancel box gets No,
    // any other gets Yes. The base call still runs for each box, but its return value is dropped.
    int msgBox(const QString& text, int style, const QString& title) override
    {
        BenchPrompter::msgBox(text, style, title);
        return ui::buttonSet(style) == ui::vbYesNoCancel ? ui::vbNo : ui::vbYes;
    }
};

// Counts what the last run left in the table, through a connection of its own. Both benchmarks
// call it after their loop, so it costs no measured time.
double recipients()
{
    db::Database s = db::Database::open(bench::scratchFile());
    return s.openRecordset("SELECT COUNT(*) FROM VOZIVURICA", db::RecordsetType::Snapshot)
        .value(0)
        .toDouble();
}

void BM_ImportaDestinatari_Ours(benchmark::State& state)
{
    QStringList codici;
    for (const std::string& c : codes()) codici << QString::fromStdString(c);
    db::Database lavoro = db::Database::open(bench::scratchFile());
    AnswersPrompter prompter;
    for (auto _ : state) {
        // Emptying the table is part of the timed work on both sides. It keeps a run from adding
        // its recipients to those of the run before.
        lavoro.execute(QStringLiteral("DELETE FROM VOZIVURICA"), db::ExecuteMode::FailOnError);
        benchmark::DoNotOptimize(
            correspondence::ImportaClienti(prompter, lavoro, archive().path, codici));
        benchmark::DoNotOptimize(
            correspondence::ImportaContatti(prompter, lavoro, archive().path, {}));
    }
    state.counters["rows"] = recipients();
    // The prompter outlives the loop, so this is its total after all the iterations, not the boxes
    // of one import.
    state.counters["boxes"] = prompter.shown;
}
BENCHMARK(BM_ImportaDestinatari_Ours)->Unit(benchmark::kMillisecond);

void exec(sqlite3* db, const std::string& sql)
{
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

void BM_ImportaDestinatari_Raw(benchmark::State& state)
{
    const std::vector<std::string> c = codes();
    sqlite3* db = nullptr;
    sqlite3_open_v2(bench::scratchFile().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Each import reads the main archive through a statement of its own, as ours does.
    const std::string attach = "ATTACH DATABASE '" + archive().path.toStdString() + "' AS m";
    for (auto _ : state) {
        exec(db, "DELETE FROM VOZIVURICA");
        // One transaction around the filter rows; without it each of up to 20,000 inserts would
        // commit by itself.
        exec(db, "BEGIN");
        // Codes left from the previous run would match again in the join below and double the
        // recipients.
        exec(db, "DELETE FROM FILTRODOC");
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO FILTRODOC (CODCLI) VALUES (?)", -1, &ins, nullptr);
        for (const std::string& code : c) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying, which holds because c
            // is const and outlives the statement.
            sqlite3_bind_text(ins, 1, code.c_str(), -1, SQLITE_STATIC);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        exec(db, "COMMIT");
        exec(db, attach);
        // The unqualified tables are found in the scratch file, which SQLite searches before
        // attached ones; m. names the archive. The join with FILTRODOC limits the copy to the
        // chosen codes.
        exec(db, "INSERT INTO VOZIVURICA (CODICE, RAGIONE_SOCIALE, DENOMINAZIONE, INDIRIZZO, CAP, "
                 "LOCALITA, PROVINCIA, STATO, TELEFONO, TELEFONO2, FAX, EMAIL, COD_ASSEGNATO, "
                 "CONTATTO) SELECT TC.CODICE, TC.RAGSOC, TC.DENOMINAZIONE, TC.INDIR, TC.CAP, "
                 "TC.LOC, TC.PROV, TC.STATO, TC.TEL_UF, TC.TEL_AB, TC.FAX, TC.EMAIL, "
                 "TC.COD_ASSEGNATO, TC.CONTATTO FROM m.CLIENTI TC INNER JOIN FILTRODOC "
                 "ON TC.CODICE = FILTRODOC.CODCLI");
        exec(db, "DETACH DATABASE m");
        exec(db, attach);
        // Must follow the clients' insert, since the subquery takes its codes from VOZIVURICA.
        // Contacts are added beside the clients under the same CODICE: a client with one default
        // contact ends with two rows, and EXTRA1 tells which contact a row came from.
        exec(db, "INSERT INTO VOZIVURICA (CODICE, RAGIONE_SOCIALE, INDIRIZZO, CAP, LOCALITA, "
                 "PROVINCIA, TELEFONO, TELEFONO2, FAX, EMAIL, EXTRA1) SELECT COD_DITTA, "
                 "NOMINATIVO, INDIRIZZO, CAP, LOCALITA, PROV, TEL, CELL, FAX, EMAIL, ID_CONTATTO "
                 "FROM m.CONTATTI_DITTE WHERE TIPO = 'C' AND PREDEFINITO <> 0 AND COD_DITTA IN "
                 "(SELECT DISTINCT CODICE FROM VOZIVURICA)");
        exec(db, "DETACH DATABASE m");
    }
    sqlite3_close(db);
    state.counters["rows"] = recipients();
}
BENCHMARK(BM_ImportaDestinatari_Raw)->Unit(benchmark::kMillisecond);

}  // namespace
