// The table definitions, one group per source file; SchemaDefinition joins them.
#pragma once

#include "schema/TableSpec.h"

#include <span>

namespace ordivo::schema::internal {

std::span<const TableSpec> tablesAnagrafiche(); // clients, firms, agents, agency, terms, banks
std::span<const TableSpec> tablesCodici();      // code tables
std::span<const TableSpec> tablesProdotti();    // products, price lists, rules, promotions
std::span<const TableSpec> tablesDocumenti();   // orders, offers, invoices
std::span<const TableSpec> tablesScadenze();    // due dates, collections, commissions
std::span<const TableSpec> tablesMagazzino();   // stock, activities, correspondence, campaigns
std::span<const TableSpec> tablesStampe();      // the scratch database's own tables

std::span<const RelationSpec> relationsProdotti();

} // namespace ordivo::schema::internal
