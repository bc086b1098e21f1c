// Row-by-row changes for lenient statements, each row in a savepoint of its own.
#include "platform/db/internal/LenientChange.h"

#include "platform/db/Error.h"
#include "platform/db/internal/DatabaseState.h"
#include "platform/db/internal/Savepoint.h"
#include "platform/db/internal/Statement.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace ordivo::db::internal {

namespace {

// A translated "DELETE FROM <table> [WHERE …]" or "UPDATE [OR IGNORE] <table> SET …
// [WHERE …]" in its parts. Only words outside quotes and brackets count.
struct ChangeParts {
    std::string table;
    std::string head;       // the statement up to its WHERE
    std::string condition;  // empty without WHERE
};

std::size_t topLevel(const std::string& sql, const std::string& word, std::size_t from) {
    char quote = 0;
    int depth = 0;
    for (std::size_t i = from; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote) {
            if (c == quote) quote = 0;  // a doubled quote closes and opens again
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && sql.compare(i, word.size(), word) == 0) {
            return i;
        }
    }
    return std::string::npos;
}

ChangeParts split(const std::string& sql) {
    const bool del = sql.compare(0, 12, "DELETE FROM ") == 0;
    std::size_t start = del ? 12 : 7;  // "UPDATE "
    if (!del && sql.compare(start, 10, "OR IGNORE ") == 0) start += 10;
    const std::size_t tableEnd = del ? topLevel(sql, " WHERE ", start)
                                     : topLevel(sql, " SET ", start);
    const std::size_t where = del ? tableEnd : topLevel(sql, " WHERE ", tableEnd);
    ChangeParts parts;
    parts.table = sql.substr(start, tableEnd == std::string::npos ? std::string::npos
                                                                   : tableEnd - start);
    parts.head = sql.substr(0, where);
    if (where != std::string::npos) parts.condition = sql.substr(where + 7);
    return parts;
}

void bindAll(Statement& st, const QVariantList& parameters, int count) {
    for (int i = 0; i < count; ++i) st.bind(i + 1, parameters[i]);
}

// The condition with its "$n" marks numbered afresh from 1, and the values they stand for:
// the server refuses a statement given a parameter it does not use (one only the SET used).
std::string ownMarks(const std::string& condition, const QVariantList& parameters,
                     QVariantList& values) {
    std::string out;
    char quote = 0;
    for (std::size_t i = 0; i < condition.size(); ++i) {
        const char c = condition[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '$' && i + 1 < condition.size() && std::isdigit(uchar(condition[i + 1]))) {
            std::size_t end = i + 1;
            while (end < condition.size() && std::isdigit(uchar(condition[end]))) ++end;
            values << parameters.value(std::stoi(condition.substr(i + 1, end - i - 1)) - 1);
            out += '$' + std::to_string(values.size());
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

bool breaksARule(int n) {
    return n == err::DuplicateKey || n == err::FieldTooSmall || n == err::FieldRequired ||
           n == err::ZeroLengthNotAllowed || n == err::NumericOverflow;
}

bool passedOverWhenLenient(int n) {
    return n == err::RelatedRecordsExist || n == err::RelatedRecordRequired || breaksARule(n);
}

int changeRowByRow(DatabaseState& state, const std::string& sql, int parameterCount,
                   const QVariantList& parameters) {
    const ChangeParts parts = split(sql);
    const std::string where = parts.condition.empty() ? "" : " WHERE " + parts.condition;
    Connection& conn = state.connection();
    std::vector<qint64> rowids;
    {
        QVariantList values = parameters.mid(0, parameterCount);
        std::string own = where;
        if (conn.dialect() == SqlDialect::Postgres) {
            values.clear();
            own = ownMarks(where, parameters, values);
        }
        const auto select = conn.prepare("SELECT " + conn.rowid() + " FROM " + parts.table + own);
        bindAll(*select, values, int(values.size()));
        while (select->step()) rowids.push_back(select->columnInt64(0));
    }
    const std::string also = parts.condition.empty() ? "" : " AND (" + parts.condition + ')';
    const auto owned = conn.prepare(parts.head + " WHERE " + conn.rowid() + " = " +
                                    conn.parameter(parameterCount + 1) + also);
    Statement& one = *owned;
    Savepoint all(conn);
    int done = 0;
    for (const qint64 rowid : rowids) {
        one.reset();
        bindAll(one, parameters, parameterCount);
        one.bind(parameterCount + 1, rowid);
        Savepoint row(conn);
        try {
            one.step();
        } catch (const Error& e) {
            if (!passedOverWhenLenient(e.number())) throw;
            continue;  // the savepoint undoes what the row's triggers did
        }
        done += conn.changes();
        row.release();
    }
    all.release();
    return done;
}

int insertRowByRow(DatabaseState& state, const std::string& sql, int parameterCount,
                   const QVariantList& parameters) {
    // "INSERT INTO <table> [(<fields>)] SELECT …" and the lenient form's ending; a single row
    // of values that breaks a rule is the whole statement, already undone.
    const std::size_t select = topLevel(sql, " SELECT ", 0);
    if (select == std::string::npos) return 0;
    static const std::string kEnding = " ON CONFLICT DO NOTHING";
    std::string source = sql.substr(select + 1);
    const bool lenientEnding = source.ends_with(kEnding);
    if (lenientEnding) source.resize(source.size() - kEnding.size());
    Connection& conn = state.connection();
    std::vector<QVariantList> rows;
    int columns = 0;
    {
        const auto read = conn.prepare(source);
        bindAll(*read, parameters, std::min(parameterCount, read->parameterCount()));
        while (read->step()) {
            columns = read->columnCount();
            QVariantList& row = rows.emplace_back();
            for (int c = 0; c < columns; ++c) row << read->column(c);
        }
    }
    std::string marks;
    for (int c = 0; c < columns; ++c) marks += (c ? ", " : "") + conn.parameter(c + 1);
    const auto one = conn.prepare(sql.substr(0, select) + " VALUES (" + marks + ")" +
                                  (lenientEnding ? kEnding : std::string()));
    Savepoint all(conn);
    int done = 0;
    for (const QVariantList& row : rows) {
        one->reset();
        bindAll(*one, row, columns);
        // Each statement on the server runs in a savepoint of its own: a refused row leaves
        // nothing behind.
        try {
            one->step();
        } catch (const Error& e) {
            if (!breaksARule(e.number())) throw;
            continue;
        }
        done += conn.changes();
    }
    all.release();
    return done;
}

}  // namespace ordivo::db::internal
