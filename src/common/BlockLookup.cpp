// The block's text is made once per lookup; the layer keeps its translation and statement.
#include "common/BlockLookup.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace ordivo::common {

BlockLookup::BlockLookup(db::Database& db, const QString& fields, const QString& source,
                         int parameterCount)
    : m_db(db), m_parameterCount(parameterCount) {
    // The comma belongs to the select list and is added only when there is one: "A" and "FROM T
    // WHERE K = ?" give "SELECT 0 AS N,A FROM T WHERE K = ?" as the first branch.
    const QString tail = (fields.isEmpty() ? QString() : ',' + fields) + ' ' + source;
    QStringList branches;
    for (int i = 0; i < kBlock; ++i)
        branches << QStringLiteral("SELECT %1 AS N").arg(i) + tail;
    m_sql = branches.join(QStringLiteral(" UNION ALL "));
}

void BlockLookup::run(const std::vector<QVariantList>& keys,
                      const std::function<void(int, const db::Recordset&)>& found) const {
    Q_ASSERT(keys.size() <= size_t(kBlock));
    QVariantList parameters;
    parameters.reserve(kBlock * m_parameterCount);
    for (const QVariantList& key : keys) {
        Q_ASSERT(key.size() == m_parameterCount);
        parameters << key;
    }
    // The statement has a fixed number of placeholders: with two parameters per key and three
    // keys, 6 values are filled up to 64.
    parameters.resize(kBlock * m_parameterCount);  // Null keys match nothing
    db::Recordset rs = m_db.openRecordset(m_sql, db::RecordsetType::ForwardOnly, parameters);
    // Field 0 is N, so the lookup's own fields start at 1. The row is the moving recordset itself:
    // found must read it before returning.
    for (; !rs.eof(); rs.moveNext()) found(rs.value(0).toInt(), rs);
}

}  // namespace ordivo::common
