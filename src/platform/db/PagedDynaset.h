// A dynaset over an ordered Jet SELECT that opens on its first rows, with no count, and reads its
// rows a page at a time where they are first reached, the last page straight through the reversed
// order: a list of a large archive shows its first or its last screen without reading the rest.
//
// Positions, count, bookmarks, finds, filters, sorts and requery are those openRecordset gives.
// An edit, AddNew or Delete reads the remaining rows first (a write moves the rows not read yet
// within the order). Rows other connections add or remove before their page is read may shift
// by one at a page's edge only where a page is found by its place (a jump far from what was
// read, an order with no keys): a page next to rows read starts after the key of the row
// before it (the order's values and the rowids breaking ties), so rows added or removed
// elsewhere above it are neither repeated nor skipped. A query that cannot be paged so (no ORDER BY, TOP, DISTINCT,
// grouping, UNION, derived tables or tables of another database) is read at once, as
// openRecordset reads it; a short list comes whole with its first read, in its pages' order
// (ties by each table's rowid).
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <optional>

namespace ordivo::db {

// rowCount: the count the caller already has of the same FROM and WHERE (an aggregate shown
// beside the list), so that none is asked again; requery counts afresh. firstRows: the rows the
// caller shows or reads first (its grid's screen, a block), read with one more in one statement
// at the opening, and as many from the end where the last row is reached first; 0 a default
// screen.
Recordset openPagedDynaset(Database& db, const QString& jetSelect,
                           const QVariantList& parameters = {},
                           std::optional<int> rowCount = std::nullopt, int firstRows = 0);

// Which page a plan is of: the first, or one read after the key of the row before it (the
// list's first row here; the first page where the list is empty or its order has no keys).
enum class PagePlan { First, AfterKey };

// The engine's plan of the statement that reads a page of such a dynaset, as queryPlan gives
// it: the pages break ties by rowid, which the query's own plan does not show. A query that
// cannot be paged gives the plan of its one read.
QStringList pagedQueryPlan(Database& db, const QString& jetSelect,
                           const QVariantList& parameters = {}, PagePlan page = PagePlan::First);

}  // namespace ordivo::db
