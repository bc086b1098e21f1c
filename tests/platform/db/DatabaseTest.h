// A fresh database file per test in a temporary folder, with helpers that build small tables
// through the layer's own objects.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace ordivo::db::test {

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

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { m_db = Database::create(path()); }

    QString path() const { return m_dir.file("ordivo.db"); }
    void reopen() {
        m_db.close();
        m_db = Database::open(path());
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

    void addClient(const QString& code, const QString& name) {
        Recordset rs = m_db.openRecordset("CLIENTI");
        rs.addNew();
        rs.setValue("CODICE", code);
        rs.setValue("RAGSOC", name);
        rs.update();
    }

    ordivo::test::TempFolder m_dir;
    Database m_db;
};

}  // namespace ordivo::db::test
