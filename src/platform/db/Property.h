// A user-defined property on a table or a field, kept in the catalogue of the file.
#pragma once

#include "platform/db/FieldType.h"

#include <QString>
#include <QVariant>

namespace ordivo::db {

struct Property {
    QString name;
    FieldType type = FieldType::Text;
    QVariant value;
};

}  // namespace ordivo::db
