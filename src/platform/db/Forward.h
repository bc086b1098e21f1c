// The database layer's classes by name, for headers that take them by pointer or reference.
#pragma once

namespace ordivo::db {
class DataSource;
class Database;
class Interrupt;
class Recordset;
class RecordsetModel;
class Transaction;
}  // namespace ordivo::db
