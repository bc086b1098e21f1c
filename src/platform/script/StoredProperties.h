// Plain properties a script object only stores (no action on read or write), read and written
// by name, so each object lists its members once instead of writing a get and a set for each.
#pragma once

#include "platform/vb/Variant.h"

#include <QStringView>

#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace ordivo::script {

struct StoredProperty {
    QStringView name;  // upper case, as the object's get/set compare it
    std::variant<QString*, int*, bool*, double*> member;
};

// An object builds its list on each call (it points into the object).
using StoredProperties = std::vector<StoredProperty>;

// The value of the property named key (upper case), or nothing when the list has none.
std::optional<vb::Variant> readStoredProperty(std::span<const StoredProperty> properties,
                                              QStringView key);

// Converts value as VB assigns it (CStr, CLng, CBool, CDbl) into the property named key;
// false when the list has none.
bool writeStoredProperty(std::span<const StoredProperty> properties, QStringView key,
                         const vb::Variant& value);

}  // namespace ordivo::script
