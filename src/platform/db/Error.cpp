// Anchors the engine error type in the database library.
#include "platform/db/Error.h"

namespace ordivo::db {

Error::Error(int number, const QString& description, std::source_location where)
    : ordivo::Error(number, description.toStdString(), where) {}

}  // namespace ordivo::db
