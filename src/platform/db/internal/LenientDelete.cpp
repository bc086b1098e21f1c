// Row-by-row deletion for lenient statements, each row in a savepoint of its own.
#include "platform/db/internal/LenientDelete.h"

#include "platform/db/Error.h"
#include "platform/db/internal/DatabaseState.h"
#include "platform/db/internal/Savepoint.h"
#include "platform/db/internal/Statement.h"

#include <string>
#include <utility>
#include <vector>

namespace ordivo::db::internal {

namespace {

// The table part and the condition of a translated "DELETE FROM <table> [WHERE <condition>]";
// names are double-quoted, so a WHERE inside quotes belongs to a name.
std::pair<std::string, std::string> splitDelete(const std::string& sql) {
    const std::string head = "DELETE FROM ";
    const std::string where = " WHERE ";
    Q_ASSERT(sql.compare(0, head.size(), head) == 0);
    bool quoted = false;
    for (std::size_t i = head.size(); i < sql.size(); ++i) {
        if (sql[i] == '"') quoted = !quoted;  // a doubled quote toggles twice
        else if (!quoted && sql.compare(i, where.size(), where) == 0)
            return {sql.substr(head.size(), i - head.size()), sql.substr(i + where.size())};
    }
    return {sql.substr(head.size()), {}};
}

void bindAll(Statement& st, const QVariantList& parameters, int count) {
    for (int i = 0; i < count; ++i) st.bind(i + 1, parameters[i]);
}

}  // namespace

int deleteRowByRow(DatabaseState& state, const sql::Translation& t,
                   const QVariantList& parameters) {
    const auto [table, condition] = splitDelete(t.sql);
    Connection& conn = state.connection();
    std::vector<qint64> rowids;
    {
        Statement select(conn.handle(), "SELECT rowid FROM " + table +
                                            (condition.empty() ? "" : " WHERE " + condition));
        bindAll(select, parameters, t.parameterCount);
        while (select.step()) rowids.push_back(select.columnInt64(0));
    }
    Statement del(conn.handle(), "DELETE FROM " + table + " WHERE rowid = ?" +
                                     std::to_string(t.parameterCount + 1) +
                                     (condition.empty() ? "" : " AND (" + condition + ')'));
    Savepoint all(conn);
    int done = 0;
    for (const qint64 rowid : rowids) {
        del.reset();
        bindAll(del, parameters, t.parameterCount);
        del.bind(t.parameterCount + 1, rowid);
        Savepoint one(conn);
        try {
            del.step();
        } catch (const Error& e) {
            if (e.number() != err::RelatedRecordsExist) throw;
            continue;  // the savepoint undoes what the row's triggers did
        }
        done += conn.changes();
        one.release();
    }
    all.release();
    return done;
}

}  // namespace ordivo::db::internal
