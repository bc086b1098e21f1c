// A fresh database file per test in a temporary folder, with helpers that build small tables
// through the layer's own objects.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "support/PgServer.h"
#include "support/RecordsetRows.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace ordivo::db::test {

using ordivo::test::rowsOf;

inline Field textField(const QString& name, int size, bool allowZeroLength = true) {
    Field f;
    f.name = name;
    f.type = FieldType::Text;
    f.size = size;
    f.allowZeroLength = allowZeroLength;
    return f;
}

inline Field typedField(const QString& name, FieldType type) {
    Field f;
    f.name = name;
    f.type = type;
    return f;
}

inline Field counterField(const QString& name) {
    Field f = typedField(name, FieldType::Long);
    f.autoIncrement = true;
    return f;
}

// The legacy number of the db::Error fn throws, or 0 when it throws none.
inline int errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

// The engines an archive may live on: a file, or a database on a server.
enum class Backend { Sqlite, Postgres };

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "sqlite" : "postgres";
}

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (backend() == Backend::Postgres || qEnvironmentVariableIsSet("ORDIVO_TEST_ON_PG"))
            m_server = std::make_unique<ordivo::test::PgDatabase>();
        m_db = Database::create(location());
    }
    virtual Backend backend() const { return Backend::Sqlite; }

    QString path() const { return m_dir.file("ordivo.db"); }
    // Where the archive lives: the file path, or the server database's URI.
    QString location() const { return m_server ? m_server->location() : path(); }
    void reopen() {
        m_db.close();
        m_db = Database::open(location());
    }

    // CLIENTI: ID AutoNumber, CODICE Text(8) with unique index CLICOD, RAGSOC Text(40),
    // FIDO Currency, SCONTO Single, ATTIVO Yes/No, DATAINS Date/Time, NOTE Memo.
    void makeClients() {
        TableDef def;
        def.name = "CLIENTI";
        def.fields = {counterField("ID"),
                      textField("CODICE", 8),
                      textField("RAGSOC", 40),
                      typedField("FIDO", FieldType::Currency),
                      typedField("SCONTO", FieldType::Single),
                      typedField("ATTIVO", FieldType::Boolean),
                      typedField("DATAINS", FieldType::Date),
                      typedField("NOTE", FieldType::Memo)};
        def.indexes = {Index{"CLICOD", {{"CODICE", false}}, false, true, false, false}};
        m_db.createTable(def);
    }

    // PROD: FORNITORE Text(8), CODICE Text(30), DESCR Text(40), primary key on both codes: the
    // products a list's rows join to.
    void makeProducts() {
        TableDef prod;
        prod.name = "PROD";
        prod.fields = {textField("FORNITORE", 8), textField("CODICE", 30),
                       textField("DESCR", 40)};
        prod.indexes = {
            Index{"PrimaryKey", {{"FORNITORE"}, {"CODICE"}}, true, true, false, true}};
        m_db.createTable(prod);
    }

    void addClient(const QString& code, const QString& name) {
        Recordset rs = m_db.openRecordset("CLIENTI");
        rs.addNew();
        rs.setValue("CODICE", code);
        rs.setValue("RAGSOC", name);
        rs.update();
    }

    ordivo::test::TempFolder m_dir;
    std::unique_ptr<ordivo::test::PgDatabase> m_server;
    Database m_db;
};

// A table of cases run on each engine: the cases' own GetParam() stays as it was.
template <typename Base, typename Case>
class CasesOnBackends : public Base,
                        public ::testing::WithParamInterface<std::tuple<Case, Backend>> {
protected:
    using Cases = ::testing::WithParamInterface<std::tuple<Case, Backend>>;
    Backend backend() const override { return std::get<1>(Cases::GetParam()); }

public:
    static const Case& GetParam() { return std::get<0>(Cases::GetParam()); }
};

inline const auto kBothBackends = ::testing::Values(Backend::Sqlite, Backend::Postgres);

// "<case id>_<engine>" for a table of cases run on each engine.
template <typename Case>
std::string caseOnBackend(const ::testing::TestParamInfo<std::tuple<Case, Backend>>& info) {
    return std::string(std::get<0>(info.param).id) +
           (std::get<1>(info.param) == Backend::Sqlite ? "_sqlite" : "_postgres");
}

// A fixture run once per engine: INSTANTIATE_TEST_SUITE_P(Backends, Suite,
// ::testing::Values(Backend::Sqlite, Backend::Postgres), backendName).
template <typename Base>
class OnBackends : public Base, public ::testing::WithParamInterface<Backend> {
protected:
    Backend backend() const override { return GetParam(); }
};

}  // namespace ordivo::db::test
