// The rows come as the other engine stores them (day numbers, -1/0, Currency rounded), the
// layer's one storage mapping: they go in as they are, through this table's own rules.
#include "platform/db/internal/RemoteInsert.h"

#include "platform/db/internal/DatabaseState.h"
#include "platform/db/internal/RowTransfer.h"

namespace ordivo::db::internal {

int insertRemoteRows(DatabaseState& state, const sql::RemoteSource& source, bool lenient,
                     const QVariantList& parameters) {
    Connection& there = *state.outside().at(source.file).conn;
    const auto rows = there.prepare(source.selectSql);
    rows->bindAll(parameters.mid(0, rows->parameterCount()));
    QStringList columns;
    for (const QString& c : source.columns) columns << quoteId(c);
    RowInserter to(state.connection(), "\"main\"." + quoteId(source.table), columns, lenient);
    while (rows->step()) to.add(*rows, 0);
    to.finish();
    return to.rows();
}

}  // namespace ordivo::db::internal
