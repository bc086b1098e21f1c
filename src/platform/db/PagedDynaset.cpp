/*
 * Opens a dynaset that reads its rows by pages, and shows the engine's plan for the statement
 * behind such a page. Both functions start from the database's open state and do their translating
 * under a schema read. The plan takes its statement texts from RowStore, and falls back to the
 * plain query plan where paging does not apply.
 */
#include "platform/db/PagedDynaset.h"

#include "platform/db/Error.h"
#include "platform/db/internal/DatabaseState.h"
#include "platform/db/internal/RowStore.h"
#include "platform/db/internal/TableMirror.h"
#include "platform/db/internal/sql/JetTranslator.h"

namespace ordivo::db {

Recordset openPagedDynaset(Database& db, const QString& jetSelect, const QVariantList& parameters,
                           std::optional<int> rowCount, int firstRows) {
    const auto state = internal::openStateOf(db);
    // Declared after state, so it is released first; it lasts through the opening read.
    const internal::DatabaseState::SchemaRead schema(*state);
    auto store = std::make_shared<internal::RowStore>(state, jetSelect, parameters, false);
    store->openPaged(rowCount, firstRows);
    return Recordset(std::move(store), RecordsetType::Dynaset);
}

QStringList pagedQueryPlan(Database& db, const QString& jetSelect, const QVariantList& parameters,
                           PagePlan which) {
    const auto state = internal::openStateOf(db);
    std::shared_ptr<const std::optional<internal::sql::PagedTranslation>> kept;
    {
        const internal::DatabaseState::SchemaRead schema(*state);
        if (state->translate(jetSelect).kind == internal::sql::StatementKind::Select)
            kept = state->preparePaged(jetSelect);
    }
    // Null when the statement is no SELECT, an empty optional when the SELECT cannot be paged.
    if (!kept || !*kept) return db.queryPlan(jetSelect, parameters);
    const internal::sql::Translation& page = (*kept)->forward;
    internal::Connection& conn = state->connection();
    const auto outside = state->reach(page);
    QVariantList values;
    // Missing parameters become invalid QVariants and surplus ones are dropped, so the page's own
    // two values follow directly: with 2 parameters, the row count is 3 and the offset 4.
    for (int i = 0; i < page.parameterCount; ++i) values << parameters.value(i);
    const std::string first = internal::RowStore::pageStatement(**kept, conn, false);
    if (which == PagePlan::AfterKey && !(*kept)->keys.empty()) {
        // The keys of the first row, as a page after it reads from them.
        auto& st = conn.cached(first);
        st.bindAll(values);
        st.bind(page.parameterCount + 1, 1);
        st.bind(page.parameterCount + 2, 0);
        QVariantList key;
        if (st.step())
            for (std::size_t c = 0; c < (*kept)->keys.size(); ++c) key << st.column(int(c));
        // The cached statement must not stay on its row while the plan is asked for.
        st.reset();
        if (!key.isEmpty()) {
            const std::string after =
                internal::RowStore::afterKeyStatement(**kept, conn, false, key, values);
            // Only a row count is added here, no offset: the key sets the start.
            values << internal::RowStore::kPageRows;
            return conn.queryPlan(after, values);
        }
    }
    values << internal::RowStore::kPageRows << 0;  // the first page
    return conn.queryPlan(first, values);
}

}  // namespace ordivo::db
