// One prepared PostgreSQL statement: parameters sent as text, the result read whole.
#pragma once

#include "platform/db/internal/Statement.h"

#include <QByteArray>

#include <optional>
#include <vector>

struct pg_conn;
struct pg_result;

namespace ordivo::db::internal {

class PgConnection;

class PgStatement final : public Statement {
public:
    // sql uses $n marks. A fault in it shows when it first runs or is described.
    PgStatement(PgConnection& connection, const std::string& sql);
    ~PgStatement() override;

    ORDIVO_STATEMENT_ENGINE_MEMBERS;
    // For a parameter the server reads as double precision: the shortest text that reads back
    // as the same double, much cheaper to write than seventeen digits.
    void bindReal(int position, double value);
    // A statement run before is prepared under a name now, when it has none yet.
    void keepPrepared();
    // A double for a column stored as double precision goes as bindReal writes it.
    void bindStored(int position, const QVariant& value, const Field& field) override;

private:
    enum class Kind : std::uint8_t { Integer, Real, Boolean, Text, Blob };
    Kind kindOf(int column) const;
    void execute();
    void prepareDescribed();
    void takeDescription(const pg_result* description);
    const pg_result* description() const;

    PgConnection& m_conn;
    std::string m_name;  // empty until prepared on the server
    quint64 m_nameSession = 0;  // the connection's session m_name was prepared in
    pg_result* m_description = nullptr;
    pg_result* m_result = nullptr;
    std::vector<std::optional<QByteArray>> m_values;
    std::vector<Kind> m_kinds;
    int m_row = -1;
    int m_runs = 0;
    bool m_executed = false;
};

}  // namespace ordivo::db::internal
