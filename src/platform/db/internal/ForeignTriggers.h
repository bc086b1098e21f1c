// A file from outside may hold triggers of its own, which would run whatever they say when the
// program writes into that file. The layer's own (kept values, counters, relations) are told
// apart by their text: the one the layer makes from the file's catalogue.
#pragma once

#include <QString>

namespace ordivo::db::internal {

class Catalog;
class Connection;

// Throws 3343 "File corrotto o non valido" when schema holds a trigger the layer would not
// have made for it.
void refuseForeignTriggers(Connection& connection, const Catalog& catalog,
                           const QString& schema, const QString& file);

}  // namespace ordivo::db::internal
