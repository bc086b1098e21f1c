/*
 * Finds a property by name in the caller's list and works through its member pointer: a read
 * copies the object's field into a variant, a write converts the value and overwrites the field in
 * place.
 */
#include "platform/script/StoredProperties.h"

#include "platform/vb/Convert.h"

namespace ordivo::script {

namespace {

const StoredProperty* find(std::span<const StoredProperty> properties, QStringView key)
{
    // The comparison is exact, case included, and the first match wins.
    for (const StoredProperty& p : properties)
        if (p.name == key)
            return &p;
    return nullptr;
}

}  // namespace

std::optional<vb::Variant> readStoredProperty(std::span<const StoredProperty> properties,
                                              QStringView key)
{
    const StoredProperty* p = find(properties, key);
    if (!p)
        return std::nullopt;
    return std::visit([](auto* member) { return vb::Variant(*member); }, p->member);
}

bool writeStoredProperty(std::span<const StoredProperty> properties, QStringView key,
                         const vb::Variant& value)
{
    const StoredProperty* p = find(properties, key);
    if (!p)
        return false;
    std::visit(
        [&value](auto* member) {
            using T = std::remove_pointer_t<decltype(member)>;
            // The field's type picks the conversion, with double as the last branch. It runs
            // before the assignment, so a conversion that throws leaves the field as it was.
            if constexpr (std::is_same_v<T, QString>)
                *member = vb::CStr(value);
            else if constexpr (std::is_same_v<T, int>)
                *member = vb::CLng(value);
            else if constexpr (std::is_same_v<T, bool>)
                *member = vb::CBool(value);
            else
                *member = vb::CDbl(value);
        },
        p->member);
    return true;
}

}  // namespace ordivo::script
