// A bare libpq connection for the function tests: statements in, typed values or errors out.
#pragma once

#include <QString>

#include <optional>

struct pg_conn;

namespace ordivo::db::test {

// One value of a result: its text as the server writes it and the name of its type.
struct PgValue {
    bool null = true;
    QString text;
    QString type;  // pg_typeof: "text", "double precision", "jet_date", "integer", ...
};

// What a statement gave: a value, or the error's SQLSTATE and message.
struct PgAnswer {
    std::optional<PgValue> value;
    QString sqlState;
    QString message;
};

class PgSession {
public:
    explicit PgSession(const QString& location);
    ~PgSession();
    PgSession(const PgSession&) = delete;
    PgSession& operator=(const PgSession&) = delete;

    // Runs sql (several statements allowed); throws std::runtime_error on failure.
    void run(const QString& sql);
    // The first column of the first row as text; throws on failure or no row.
    QString scalar(const QString& sql);
    // The value of one expression and its type, or the error it raised.
    PgAnswer evaluate(const QString& expression);

private:
    pg_conn* m_conn = nullptr;
};

// A database on the test run's shared server holding the functions, made once for the run:
// every test process of the run finds it installed (under an advisory lock, so parallel
// processes wait for the first) and only reads from it. Returns its location.
QString installedFunctionsDatabase();

}  // namespace ordivo::db::test
