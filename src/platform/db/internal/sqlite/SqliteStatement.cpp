// SQLite statements with QVariant binding; text is UTF-8 on both sides.
#include "platform/db/internal/sqlite/SqliteStatement.h"

#include "platform/db/Interrupt.h"

#include "platform/db/internal/Connection.h"
#include "platform/db/internal/sql/JetFunctions.h"
#include "platform/db/internal/sqlite/SqliteError.h"
#include "platform/vb/Dates.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>

namespace ordivo::db::internal {

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql,
                                 Interrupt* const* interrupt, Connection* owner)
    : Statement(sql), m_db(db), m_interrupt(interrupt), m_owner(owner) {
    const int rc = sqlite3_prepare_v3(db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throwSqliteError(db, rc, QString::fromStdString(sql));
    }
    m_bound.assign(size_t(sqlite3_bind_parameter_count(m_stmt)), false);
    m_texts.resize(m_bound.size());
    m_holdsNull.assign(m_bound.size(), true);  // as SQLite prepares them
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_stmt); }

namespace {

// A text without an embedded NUL is handed over terminated (length -1), so SQLite's value is
// marked terminated and every trigger or function reading it later does not grow it again to
// add the NUL.
int bindUtf8(sqlite3_stmt* st, int position, const char* bytes, qsizetype n, bool hasNul,
             void (*keep)(void*)) {
    if (!hasNul && n < qsizetype(INT_MAX)) return sqlite3_bind_text(st, position, bytes, -1, keep);
    return sqlite3_bind_text64(st, position, bytes, sqlite3_uint64(n), keep, SQLITE_UTF8);
}

// Text as UTF-8 into to, plain ASCII (most keys and descriptions) byte for byte; whether it
// holds a NUL.
bool utf8Into(const QString& text, std::string& to) {
    const qsizetype n = text.size();
    to.resize(std::size_t(n));
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    bool hasNul = false;
    for (qsizetype i = 0; i < n; ++i) {
        if (units[i] >= 0x80) {
            const QByteArray utf8 = text.toUtf8();
            to.assign(utf8.constData(), std::size_t(utf8.size()));
            return utf8.contains('\0');
        }
        to[std::size_t(i)] = char(units[i]);
        hasNul |= units[i] == 0;
    }
    return hasNul;
}

template <typename T>
const T& held(const QVariant& value) {
    return *static_cast<const T*>(value.constData());
}

}  // namespace

// The bytes stay in the statement's own room for the parameter until it is bound again, so
// SQLite reads them where they are instead of taking a copy of its own at every bind.
int SqliteStatement::bindText(int position, const QString& text) {
    const bool kept = position >= 1 && position <= int(m_texts.size());
    thread_local std::string spare;
    std::string& bytes = kept ? m_texts[size_t(position - 1)] : spare;
    const bool hasNul = utf8Into(text, bytes);
    return bindUtf8(m_stmt, position, bytes.c_str(), qsizetype(bytes.size()), hasNul,
                    kept ? SQLITE_STATIC : SQLITE_TRANSIENT);
}

void SqliteStatement::noteBound(int position) {
    m_used = true;
    if (position >= 1 && position <= int(m_bound.size()) && !m_bound[size_t(position - 1)]) {
        m_bound[size_t(position - 1)] = true;
        ++m_boundCount;
    }
}

void SqliteStatement::bind(int position, const QVariant& value) {
    noteBound(position);
    int rc = SQLITE_OK;
    // A typed null (a QVariant made from a type alone) is null too.
    const int type = value.isNull() ? QMetaType::UnknownType : value.typeId();
    // A parameter holding Null already is left as it is: a new row binds many.
    const bool known = position >= 1 && position <= int(m_holdsNull.size());
    if (known) {
        const bool null = type == QMetaType::UnknownType;
        if (null && m_holdsNull[size_t(position - 1)]) return;
        m_holdsNull[size_t(position - 1)] = null;
    }
    switch (type) {
    case QMetaType::UnknownType:
        rc = sqlite3_bind_null(m_stmt, position);
        break;
    case QMetaType::Bool:
        rc = sqlite3_bind_int(m_stmt, position, held<bool>(value) ? -1 : 0);
        break;
    case QMetaType::Int: rc = sqlite3_bind_int(m_stmt, position, held<int>(value)); break;
    case QMetaType::LongLong:
        rc = sqlite3_bind_int64(m_stmt, position, held<qlonglong>(value));
        break;
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Char: case QMetaType::UChar: case QMetaType::SChar:
    case QMetaType::Long: case QMetaType::ULong:
        rc = sqlite3_bind_int64(m_stmt, position, value.toLongLong());
        break;
    case QMetaType::Double:
        rc = sqlite3_bind_double(m_stmt, position, held<double>(value));
        break;
    case QMetaType::Float:
        rc = sqlite3_bind_double(m_stmt, position, value.toDouble());
        break;
    case QMetaType::QDateTime:
        rc = sqlite3_bind_double(m_stmt, position, vb::toSerial(value.toDateTime()));
        break;
    case QMetaType::QDate:
        rc = sqlite3_bind_double(m_stmt, position, vb::toSerial(value.toDate()));
        break;
    case QMetaType::QByteArray: {
        const QByteArray& bytes = held<QByteArray>(value);
        rc = sqlite3_bind_blob64(m_stmt, position, bytes.constData(), bytes.size(),
                                 SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QString: rc = bindText(position, held<QString>(value)); break;
    default: rc = bindText(position, value.toString());
    }
    if (rc != SQLITE_OK) throwSqliteError(m_db, rc, QString::fromStdString(sql()));
}

void SqliteStatement::bindColumnOf(int position, const SqliteStatement& row, int column) {
    noteBound(position);
    sqlite3_value* value = sqlite3_column_value(row.m_stmt, column);
    if (position >= 1 && position <= int(m_holdsNull.size()))
        m_holdsNull[size_t(position - 1)] = sqlite3_value_type(value) == SQLITE_NULL;
    const int rc = sqlite3_bind_value(m_stmt, position, value);
    if (rc != SQLITE_OK) throwSqliteError(m_db, rc, QString::fromStdString(sql()));
}

// A Null where SQLite holds Null already is only counted as bound: a new row of a wide table
// hands over mostly Nulls, and this spares each the whole of bind().
void SqliteStatement::bindStoredAll(const std::vector<std::pair<int, QVariant>>& values,
                                    const std::vector<Field>& fields) {
    (void)fields;  // SQLite reads every stored form as it is bound
    m_used = m_used || !values.empty();
    const size_t known = std::min(values.size(), m_holdsNull.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const QVariant& value = values[i].second;
        // As isNull() tells for every type but pointers, which bind() asks about.
        const QVariant::Private& d = value.data_ptr();
        if (i < known && m_holdsNull[i] && (d.is_null || d.packedType == 0)) {
            m_boundCount += !m_bound[i];
            m_bound[i] = true;
            continue;
        }
        SqliteStatement::bind(int(i + 1), value);
    }
}

bool SqliteStatement::step() {
    if (m_interrupt && *m_interrupt) (*m_interrupt)->check();
    m_used = true;
    if (!sqlite3_stmt_busy(m_stmt)) {
        if (m_owner && m_owner->hasOpenReads() && !sqlite3_stmt_readonly(m_stmt))
            m_owner->finishOpenReads();
        sql::beginStatementRun();
        // What this run left unbound is Null, as after clearing: the last run's values are
        // kept only to be bound over, which reuses their room.
        if (m_boundCount < int(m_bound.size()))
            for (size_t i = 0; i < m_bound.size(); ++i)
                if (!m_bound[i] && !m_holdsNull[i]) {
                    sqlite3_bind_null(m_stmt, int(i) + 1);
                    m_holdsNull[i] = true;
                }
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Leave the statement reusable before reporting.
    sqlite3_reset(m_stmt);
    throwSqliteError(m_db, rc, QString::fromStdString(sql()));
}

void SqliteStatement::reset() {
    if (!m_used) return;  // already as prepared: nothing bound, nothing stepped
    m_used = false;
    sqlite3_reset(m_stmt);
    std::fill(m_bound.begin(), m_bound.end(), false);
    m_boundCount = 0;
}

int SqliteStatement::columnCount() const { return sqlite3_column_count(m_stmt); }

QString SqliteStatement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QVariant SqliteStatement::column(int column) const {
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(m_stmt, column);
        if (v >= INT_MIN && v <= INT_MAX) return QVariant(int(v));
        return QVariant(v);
    }
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, column)));
    }
    default: return QVariant();
    }
}

qint64 SqliteStatement::columnInt64(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

bool SqliteStatement::columnIsNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QString SqliteStatement::originTable(int column) const {
    const char* t = sqlite3_column_table_name(m_stmt, column);
    return t ? QString::fromUtf8(t) : QString();
}

QString SqliteStatement::originColumn(int column) const {
    const char* c = sqlite3_column_origin_name(m_stmt, column);
    return c ? QString::fromUtf8(c) : QString();
}

QString SqliteStatement::originDatabase(int column) const {
    const char* d = sqlite3_column_database_name(m_stmt, column);
    return d ? QString::fromUtf8(d) : QString();
}

int SqliteStatement::parameterCount() const { return sqlite3_bind_parameter_count(m_stmt); }

void SqliteStatement::readCells(int first, int count, std::vector<Cell>& cells,
                                std::string& bytes) const {
    // The row's cells are made at once and filled in place: a list's page is rows times
    // fields of them.
    const std::size_t at = cells.size();
    cells.resize(at + std::size_t(count));
    Cell* cell = cells.data() + at;
    for (int c = 0; c < count; ++c, ++cell) {
        // One call finds the column; reading its value then takes no further lookup (the
        // connection is used by one thread at a time).
        sqlite3_value* v = sqlite3_column_value(m_stmt, c + first);
        switch (const int kind = sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            cell->kind = Cell::Integer;
            cell->integer = sqlite3_value_int64(v);
            break;
        case SQLITE_FLOAT:
            cell->kind = Cell::Real;
            cell->real = sqlite3_value_double(v);
            break;
        case SQLITE_TEXT: case SQLITE_BLOB: {
            const bool text = kind == SQLITE_TEXT;
            const char* data = text ? reinterpret_cast<const char*>(sqlite3_value_text(v))
                                    : static_cast<const char*>(sqlite3_value_blob(v));
            cell->kind = text ? Cell::Text : Cell::Blob;
            cell->size = std::uint32_t(sqlite3_value_bytes(v));
            cell->offset = bytes.size();
            bytes.append(data, cell->size);
            break;
        }
        default: cell->integer = 0; break;
        }
    }
}

}  // namespace ordivo::db::internal
