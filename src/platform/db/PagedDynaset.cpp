#include "platform/db/PagedDynaset.h"

#include "platform/db/Error.h"
#include "platform/db/internal/DatabaseState.h"
#include "platform/db/internal/RowStore.h"
#include "platform/db/internal/TableMirror.h"
#include "platform/db/internal/sql/JetTranslator.h"

namespace ordivo::db {

namespace {

std::shared_ptr<internal::DatabaseState> openState(Database& db) {
    auto state = db.state();
    if (!state || !state->isOpen())
        throw Error(err::ObjectClosed, "Oggetto non valido o non più impostato.");
    return state;
}

}  // namespace

Recordset openPagedDynaset(Database& db, const QString& jetSelect, const QVariantList& parameters,
                           std::optional<int> rowCount, int firstRows) {
    const auto state = openState(db);
    const internal::DatabaseState::SchemaRead schema(*state);
    auto store = std::make_shared<internal::RowStore>(state, jetSelect, parameters, false);
    store->openPaged(rowCount, firstRows);
    return Recordset(std::move(store), RecordsetType::Dynaset);
}

QStringList pagedQueryPlan(Database& db, const QString& jetSelect, const QVariantList& parameters) {
    const auto state = openState(db);
    std::shared_ptr<const std::optional<internal::sql::PagedTranslation>> kept;
    {
        const internal::DatabaseState::SchemaRead schema(*state);
        if (state->translate(jetSelect).kind == internal::sql::StatementKind::Select)
            kept = state->preparePaged(jetSelect);
    }
    if (!kept || !*kept) return db.queryPlan(jetSelect, parameters);
    const internal::sql::Translation& page = (*kept)->forward;
    internal::Connection& conn = state->connection();
    const auto outside = state->reach(page);
    QVariantList values;
    for (int i = 0; i < page.parameterCount; ++i) values << parameters.value(i);
    values << internal::RowStore::kPageRows << 0;  // the first page
    return conn.queryPlan(internal::RowStore::pageStatement(**kept, conn, false), values);
}

}  // namespace ordivo::db
