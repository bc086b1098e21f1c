#include "platform/db/PagedDynaset.h"

#include "platform/db/Error.h"
#include "platform/db/internal/DatabaseState.h"
#include "platform/db/internal/RowStore.h"

namespace ordivo::db {

Recordset openPagedDynaset(Database& db, const QString& jetSelect, const QVariantList& parameters,
                           std::optional<int> rowCount, int firstRows) {
    const auto state = db.state();
    if (!state || !state->isOpen())
        throw Error(err::ObjectClosed, "Oggetto non valido o non più impostato.");
    const internal::DatabaseState::SchemaRead schema(*state);
    auto store = std::make_shared<internal::RowStore>(state, jetSelect, parameters, false);
    store->openPaged(rowCount, firstRows);
    return Recordset(std::move(store), RecordsetType::Dynaset);
}

}  // namespace ordivo::db
