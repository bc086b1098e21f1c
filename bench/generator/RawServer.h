// The server floors' connection: raw libpq on an archive's database, in the schema the layer
// keeps its tables in, as its own sessions set it.
#pragma once

#include <libpq-fe.h>

#include <QString>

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

private:
    PGconn* m_conn;
};

}  // namespace ordivo::bench
