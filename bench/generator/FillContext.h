// What every table filler shares: the open file, the shape, the day the history leads up to,
// a repeatable random source and the keys other tables' rows refer to.
#pragma once

#include "ArchiveGenerator.h"

#include <sqlite3.h>

#include <QDate>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ordivo::bench {

// A small repeatable generator: the same archive comes out of every run.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next();
    int below(int n) { return n > 0 ? int(next() % std::uint64_t(n)) : 0; }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t m_state;
};

// An order as the invoices that fulfil it refer to it.
struct OrderRef {
    std::string cli, firm, num;
    QDate day;
};

struct FillContext {
    sqlite3* db = nullptr;
    ArchiveShape shape;
    QDate today;
    Random random{20261218};
    std::vector<OrderRef> orders;  // written by the order filler, in order

    // A day spread over [today - daysBack, today + daysAhead].
    QDate dayAround(int daysBack, int daysAhead)
    {
        return today.addDays(random.below(daysBack + daysAhead + 1) - daysBack);
    }
};

// The keys of the rows the fillers write; the i-th row of each kind, counted from 0, so a
// filler refers to rows of another table without reading them.
std::string agentCode(int i);       // AGENTI.CODAGE
std::string firmCode(int i);        // FORNIT.COD
std::string activityTypeCode(int i);  // TIPOINT.COD
std::string clientCode(int i);      // CLIENTI.CODICE
std::string productCode(int i);     // PRODOTTI.CODICE
// The firm with a catalogue of its own and its price lists (kPickerLists of them).
inline constexpr char kPickerFirm[] = "PICKFIRM";
inline constexpr int kPickerLists = 3;
std::string pickerListId(int i);    // LISTINI.ID_INTERNO of its i-th list
// The agent who looks after client i.
int agentOfClient(const FillContext& c, int client);
// A town and its province for the i-th address.
const char* townOf(int i);
const char* provinceOf(int i);

// One table (or a header with its rows) filled by one function. Later benchmarks add the rows
// their tables need by writing a filler and listing it in tableFillers(), after the fillers
// of the tables it refers to, and raise kFillersVersion in ArchiveGenerator.cpp.
struct TableFiller {
    const char* name;
    void (*fill)(FillContext&);
};
std::span<const TableFiller> tableFillers();

}  // namespace ordivo::bench
