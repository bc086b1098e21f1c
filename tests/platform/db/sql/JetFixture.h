// A small in-memory database laid out as the layer stores tables, with a catalogue to match,
// for running translated statements and reading their rows back as text.
#pragma once

#include "platform/db/Error.h"
#include "platform/db/internal/SchemaLookup.h"
#include "platform/db/internal/sql/JetTranslator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

struct sqlite3;

namespace ordivo::db::internal::sql::test {

class FixtureSchema : public SchemaLookup {
public:
    std::optional<TableInfo> table(const QString& schema, const QString& name) const override;
    void add(const QString& schema, TableInfo info) {
        m_tables[schema.toLower() + '.' + info.name.toLower()] = std::move(info);
    }

private:
    std::map<QString, TableInfo> m_tables;
};

class JetFixture : public ::testing::Test {
protected:
    JetFixture();
    ~JetFixture() override;

    // Translates and runs; every row as "v1|v2|…" (Null, whole numbers, reals with a point).
    std::vector<std::string> rows(std::string_view jet,
                                  const std::vector<std::string>& params = {});
    // Translates and runs a statement that returns no rows; the rows changed.
    int run(std::string_view jet);
    // Runs plain SQLite text (fixture set-up and checks).
    std::vector<std::string> sqlite(const std::string& sql,
                                    const std::vector<std::string>& params = {});
    // The result column names of plain SQLite text.
    std::vector<std::string> columnNames(const std::string& sql);
    Translation translated(std::string_view jet) { return translate(jet, m_schema); }

    sqlite3* m_db = nullptr;
    FixtureSchema m_schema;
};

}  // namespace ordivo::db::internal::sql::test
