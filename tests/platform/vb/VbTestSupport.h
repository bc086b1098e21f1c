// Readable Variants in test output and a check for the run time's error numbers.
#pragma once

#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace ordivo::vb {

inline void PrintTo(const Variant& v, std::ostream* os) { *os << v.debugText().toStdString(); }

}  // namespace ordivo::vb

namespace ordivo::vb::test {

// The number of the vb::Error the call raises, or 0 when it raises none.
inline int errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

inline Variant cur(double value) { return Variant(Currency::fromDouble(value)); }

// Table rows print as their id in test names and failures.
template <typename Case>
requires requires(const Case& c) { c.id; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.id; }

}  // namespace ordivo::vb::test
