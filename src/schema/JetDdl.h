// Renders a table definition as the Jet DDL statements that create it.
#pragma once

#include "schema/TableSpec.h"

#include <QString>
#include <QStringList>

#include <string_view>

namespace ordivo::schema {

struct DdlOptions {
    // The scratch database's staged copies keep the identifiers they are given.
    bool autoNumberAsLong = false;
};

// The name as Jet SQL must write it: bracketed when it is a reserved word or is not a
// plain identifier ("[C/C]", "[DEFAULT]").
QString jetName(std::string_view name);

// The column type as Jet DDL writes it: TEXT(50), MEMO, YESNO, SHORT, LONG, COUNTER, ...
QString jetColumnType(const FieldSpec& field, const DdlOptions& options = {});

QString createTableStatement(const TableSpec& table, const DdlOptions& options = {});
QString createIndexStatement(const TableSpec& table, const IndexSpec& index);

// CREATE TABLE, then one CREATE INDEX per index, in definition order. Empty-text permission,
// defaults, descriptions, properties and relations are not expressible here and stay as data.
QStringList tableDdl(const TableSpec& table, const DdlOptions& options = {});

} // namespace ordivo::schema
