// The server floors' connection: raw libpq on an archive's database, in the schema the layer
// keeps its tables in, as its own sessions set it.
#pragma once

#include <libpq-fe.h>

#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace ordivo::bench {

class RawServer {
public:
    explicit RawServer(const QString& location)
        : m_conn(PQconnectdb(location.toUtf8().constData())) {
        if (PQstatus(m_conn) != CONNECTION_OK) {
            const std::string error = PQerrorMessage(m_conn);
            PQfinish(m_conn);
            throw std::runtime_error(error);
        }
        exec("SET search_path = main, public");
    }
    ~RawServer() { PQfinish(m_conn); }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    // Runs sql with its text parameters ($1, $2, ...); the rows it wrote, or the first cell of
    // the first row it gave (empty when none). Throws with the server's message.
    std::string exec(const std::string& sql, std::initializer_list<const char*> params = {}) const {
        const std::vector<const char*> values(params);
        PGresult* r = PQexecParams(m_conn, sql.c_str(), int(values.size()), nullptr,
                                   values.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(r);
        std::string out;
        if (status == PGRES_TUPLES_OK) {
            if (PQntuples(r) > 0) out = PQgetvalue(r, 0, 0);
        } else if (status == PGRES_COMMAND_OK) {
            out = PQcmdTuples(r);
        } else {
            out = PQresultErrorMessage(r);
            PQclear(r);
            throw std::runtime_error(out);
        }
        PQclear(r);
        return out;
    }
    double number(const std::string& sql) const { return std::atof(exec(sql).c_str()); }
    qint64 integer(const std::string& sql) const {
        return std::strtoll(exec(sql).c_str(), nullptr, 10);
    }

    void prepare(const char* name, const char* sql) const {
        PGresult* r = PQprepare(m_conn, name, sql, 0, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok) throw std::runtime_error(PQerrorMessage(m_conn));
    }
    // Runs a prepared statement on text parameters; the result is the caller's to clear.
    PGresult* run(const char* name, int count, const char* const* values) const {
        return PQexecPrepared(m_conn, name, count, values, nullptr, nullptr, 0);
    }
    // COPY ... FROM STDIN with the rows as COPY's text.
    void copyIn(const char* sql, const std::string& rows) const {
        PGresult* r = PQexec(m_conn, sql);
        const bool started = PQresultStatus(r) == PGRES_COPY_IN;
        PQclear(r);
        if (!started || PQputCopyData(m_conn, rows.data(), int(rows.size())) != 1 ||
            PQputCopyEnd(m_conn, nullptr) != 1)
            throw std::runtime_error(PQerrorMessage(m_conn));
        bool ok = true;
        while ((r = PQgetResult(m_conn))) {
            ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
        }
        if (!ok) throw std::runtime_error(PQerrorMessage(m_conn));
    }

private:
    PGconn* m_conn;
};

}  // namespace ordivo::bench
