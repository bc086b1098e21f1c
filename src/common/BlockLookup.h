// One lookup asked for many keys at once, a block of keys to a statement.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace ordivo::common {

// A statement per key pays the layer's costs and takes and lets go of the archive's lock every
// time. The block's statement joins kBlock copies of the one-key lookup by UNION ALL, each
// tagged with its key's place as the first field, N: each copy is the lookup as it stands, so
// the engine compares as it does for one key.
class BlockLookup {
public:
    // Each branch opens its cursors, and SQLite walks the open ones at every opening: past a
    // few dozen branches a key costs more, not less.
    static constexpr int kBlock = 32;

    // fields: the lookup's select list (empty for none); source: its FROM and WHERE, with
    // parameterCount ? parameters per key.
    BlockLookup(db::Database& db, const QString& fields, const QString& source,
                int parameterCount);

    // Asks keys (at most kBlock, parameterCount values each) and calls found(place, row) for
    // each row, each key's rows in the order its own lookup gives them. A short block is
    // filled with Null keys: the lookup must match none for a Null key (a field compared by =).
    void run(const std::vector<QVariantList>& keys,
             const std::function<void(int place, const db::Recordset& row)>& found) const;

private:
    db::Database& m_db;
    QString m_sql;
    int m_parameterCount;
};

}  // namespace ordivo::common
