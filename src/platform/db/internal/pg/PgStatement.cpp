// Parameters go as text the server converts to the column's type; results come back as text
// and are read into cells by their column type.
#include "platform/db/internal/pg/PgStatement.h"

#include "platform/db/internal/pg/PgConnection.h"
#include "platform/db/internal/pg/PgDdl.h"
#include "platform/vb/Dates.h"

#include <libpq-fe.h>

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>

namespace ordivo::db::internal {

namespace {

// Type oids of the server's built-in types (pg_type.h); a domain reports its base type.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26;
constexpr Oid kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

QByteArray number(double value) { return QByteArray::number(value, 'g', 17); }

QByteArray textOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? "-1" : "0";
    case QMetaType::Double: case QMetaType::Float: return number(value.toDouble());
    case QMetaType::QDateTime: return number(vb::toSerial(value.toDateTime()));
    case QMetaType::QDate: return number(vb::toSerial(value.toDate()));
    case QMetaType::QByteArray: return "\\x" + value.toByteArray().toHex();
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt:
    case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::UChar: case QMetaType::SChar: case QMetaType::Long:
    case QMetaType::ULong:
        return QByteArray::number(value.toLongLong());
    default: return value.toString().toUtf8();
    }
}

// The server's text of a number, read as strtod and strtoll read it (correctly rounded, "NaN"
// and "Infinity" included) but without their locale and slow paths: a walk reads many.
double realOf(const char* text, int size) {
    double value = 0;
    const auto [end, error] = std::from_chars(text, text + size, value);
    if (error != std::errc() || end != text + size) return std::strtod(text, nullptr);
    return value;
}

qint64 integerOf(const char* text, int size) {
    qint64 value = 0;
    const auto [end, error] = std::from_chars(text, text + size, value);
    if (error != std::errc() || end != text + size) return std::strtoll(text, nullptr, 10);
    return value;
}

bool isWordChar(char c) { return std::isalnum(uchar(c)) || c == '_'; }

// The highest "$n" mark of sql, which is how many parameters the server will ask for; none
// when the text holds what this reading cannot follow (comments, dollar quoting, strings with
// backslash escapes).
std::optional<int> markCount(const std::string& sql) {
    int highest = 0;
    char quote = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        const char next = i + 1 < sql.size() ? sql[i + 1] : '\0';
        if (c == '\'' || c == '"') {
            const bool escapes = c == '\'' && i > 0 && (sql[i - 1] == 'E' || sql[i - 1] == 'e') &&
                                 (i == 1 || !isWordChar(sql[i - 2]));
            if (escapes) return std::nullopt;
            quote = c;
        } else if ((c == '-' && next == '-') || (c == '/' && next == '*')) {
            return std::nullopt;
        } else if (c == '$') {
            if (!std::isdigit(uchar(next))) {
                if (i == 0 || !isWordChar(sql[i - 1])) return std::nullopt;  // a dollar quote
                continue;
            }
            std::size_t end = i + 1;
            while (end < sql.size() && std::isdigit(uchar(sql[end]))) ++end;
            highest = std::max(highest, std::atoi(sql.c_str() + i + 1));
            i = end - 1;
        }
    }
    return highest;
}

bool isQuery(const std::string& sql) {
    std::size_t i = sql.find_first_not_of(" \t\r\n(");
    return i != std::string::npos && sql.size() - i > 6 &&
           strncasecmp(sql.c_str() + i, "SELECT", 6) == 0 && !isWordChar(sql[i + 6]);
}

}  // namespace

// A text run once needs no name on the server: it goes with its parameters in one round trip.
// It is prepared under a name when it runs again.
PgStatement::PgStatement(PgConnection& connection, const std::string& sql)
    : Statement(sql), m_conn(connection) {
    if (const std::optional<int> marks = markCount(sql)) {
        m_values.resize(size_t(*marks));
        return;
    }
    prepareDescribed();
}

PgStatement::~PgStatement() {
    if (m_result) PQclear(m_result);
    if (m_description) PQclear(m_description);
    if (!m_name.empty()) m_conn.deallocate(m_name, m_nameSession);
}

void PgStatement::prepareDescribed() {
    std::string name = m_conn.nextStatementName();
    const pg_result* description = m_conn.prepareOnServer(name, sql());
    m_name = std::move(name);
    m_nameSession = m_conn.session();
    if (m_values.empty()) m_values.resize(size_t(PQnparams(description)));
    takeDescription(description);
}

void PgStatement::takeDescription(const pg_result* description) {
    m_description = const_cast<pg_result*>(description);
    m_kinds.clear();
    m_kinds.reserve(size_t(PQnfields(m_description)));
    for (int c = 0; c < PQnfields(m_description); ++c) m_kinds.push_back(kindOf(c));
}

// Asked before it ran: a query runs now with what is bound, as its rows are read next anyway;
// anything else is described by the server.
const pg_result* PgStatement::description() const {
    if (!m_description) {
        auto* self = const_cast<PgStatement*>(this);
        if (isQuery(sql())) self->execute();
        else self->prepareDescribed();
    }
    return m_description;
}

PgStatement::Kind PgStatement::kindOf(int column) const {
    switch (PQftype(m_description, column)) {
    case kInt2: case kInt4: case kInt8: case kOid: return Kind::Integer;
    case kFloat4: case kFloat8: case kNumeric: return Kind::Real;
    case kBool: return Kind::Boolean;
    case kBytea: return Kind::Blob;
    default: return Kind::Text;
    }
}

void PgStatement::bind(int position, const QVariant& value) {
    if (position < 1 || position > int(m_values.size())) return;  // as SQLite: a missing mark
    if (m_executed && m_row < 0) {  // run early to be described: it runs again with this value
        PQclear(m_result);
        m_result = nullptr;
        m_executed = false;
    }
    m_values[size_t(position - 1)] =
        value.isNull() ? std::nullopt : std::optional<QByteArray>(textOf(value));
}

void PgStatement::bindReal(int position, double value) {
    if (position < 1 || position > int(m_values.size())) return;
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc()) {
        bind(position, value);
        return;
    }
    bind(position, QVariant());  // drops a result run early, as any bind does
    m_values[size_t(position - 1)] = QByteArray(text, qsizetype(end - text));
}

void PgStatement::bindStored(int position, const QVariant& value, const Field& field) {
    // A typed Null (a QVariant made from its type alone) is a Null here as in bind().
    if (value.typeId() == QMetaType::Double && !value.isNull() && PgDdl::storedAsDouble(field))
        bindReal(position, *static_cast<const double*>(value.constData()));
    else
        bind(position, value);
}

void PgStatement::execute() {
    m_conn.ensureConnected();
    if (!m_name.empty() && m_nameSession != m_conn.session()) m_name.clear();  // made anew
    // A pipeline takes no preparing: its statement runs unnamed, and describes nothing.
    const bool piped = m_conn.piping();
    if (!piped) keepPrepared();
    m_result = m_conn.execPrepared(m_name, m_values, sql());
    m_executed = true;
    m_row = -1;
    ++m_runs;
    if (!m_description && !piped) takeDescription(PQcopyResult(m_result, PG_COPYRES_ATTRS));
}

void PgStatement::keepPrepared() {
    if (!m_name.empty() && m_nameSession != m_conn.session()) m_name.clear();  // made anew
    if (!m_name.empty() || m_runs == 0) return;
    std::string name = m_conn.nextStatementName();
    m_conn.prepareNamed(name, sql());
    m_name = std::move(name);  // only once the server has it
    m_nameSession = m_conn.session();
}

bool PgStatement::step() {
    if (!m_executed) execute();
    ++m_row;
    return m_row < PQntuples(m_result);
}

void PgStatement::reset() {
    if (m_result) PQclear(m_result);
    m_result = nullptr;
    m_executed = false;
    m_row = -1;
    for (auto& v : m_values) v.reset();
}

int PgStatement::columnCount() const { return PQnfields(description()); }

QString PgStatement::columnName(int column) const {
    return QString::fromUtf8(PQfname(description(), column));
}

bool PgStatement::columnIsNull(int column) const {
    return !m_result || m_row < 0 || PQgetisnull(m_result, m_row, column);
}

qint64 PgStatement::columnInt64(int column) const {
    if (columnIsNull(column)) return 0;
    const char* text = PQgetvalue(m_result, m_row, column);
    if (m_kinds[size_t(column)] == Kind::Boolean) return text[0] == 't' ? -1 : 0;
    const int size = PQgetlength(m_result, m_row, column);
    if (m_kinds[size_t(column)] == Kind::Real) return qint64(realOf(text, size));
    return integerOf(text, size);
}

QVariant PgStatement::column(int column) const {
    if (columnIsNull(column)) return QVariant();
    const char* text = PQgetvalue(m_result, m_row, column);
    const int size = PQgetlength(m_result, m_row, column);
    switch (m_kinds[size_t(column)]) {
    case Kind::Integer: case Kind::Boolean: {
        const qint64 v = columnInt64(column);
        if (v >= INT_MIN && v <= INT_MAX) return QVariant(int(v));
        return QVariant(v);
    }
    case Kind::Real: return QVariant(realOf(text, size));
    case Kind::Blob: {
        size_t length = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text),
                                               &length);
        QByteArray result(reinterpret_cast<const char*>(bytes), qsizetype(length));
        PQfreemem(bytes);
        return result;
    }
    case Kind::Text: return QVariant(QString::fromUtf8(text, size));
    }
    return QVariant();
}

void PgStatement::readCells(int first, int count, std::vector<Cell>& cells,
                            std::string& bytes) const {
    for (int c = first; c < first + count; ++c) {
        Cell& cell = cells.emplace_back();
        cell.integer = 0;
        if (columnIsNull(c)) continue;
        const char* text = PQgetvalue(m_result, m_row, c);
        const int size = PQgetlength(m_result, m_row, c);
        switch (m_kinds[size_t(c)]) {
        case Kind::Boolean:
            cell.kind = Cell::Integer;
            cell.integer = text[0] == 't' ? -1 : 0;
            break;
        case Kind::Integer:
            cell.kind = Cell::Integer;
            cell.integer = integerOf(text, size);
            break;
        case Kind::Real:
            cell.kind = Cell::Real;
            cell.real = realOf(text, size);
            break;
        case Kind::Blob: {
            const QByteArray blob = column(c).toByteArray();
            cell.kind = Cell::Blob;
            cell.size = std::uint32_t(blob.size());
            cell.offset = bytes.size();
            bytes.append(blob.constData(), size_t(blob.size()));
            break;
        }
        case Kind::Text:
            cell.kind = Cell::Text;
            cell.size = std::uint32_t(size);
            cell.offset = bytes.size();
            bytes.append(text, cell.size);
            break;
        }
    }
}

QString PgStatement::originTable(int column) const {
    const pg_result* d = description();
    return m_conn.origin(PQftable(d, column), PQftablecol(d, column)).first;
}

QString PgStatement::originColumn(int column) const {
    const pg_result* d = description();
    return m_conn.origin(PQftable(d, column), PQftablecol(d, column)).second;
}

QString PgStatement::originDatabase(int column) const {
    return originTable(column).isEmpty() ? QString() : QStringLiteral("main");
}

int PgStatement::parameterCount() const { return int(m_values.size()); }

}  // namespace ordivo::db::internal
