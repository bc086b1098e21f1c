// An array of script values with lower bound 0 and up to 60 dimensions, as the language has.
#pragma once

#include "platform/script/Value.h"

#include <vector>

namespace ordivo::script {

class ScriptArray {
public:
    ScriptArray() = default;  // no dimensions yet: Dim a() before ReDim
    explicit ScriptArray(
        std::vector<int> upperBounds);  // an upper bound of -1 is an empty dimension
    static std::shared_ptr<ScriptArray> fromValues(std::vector<Value> values);

    int dimensions() const { return static_cast<int>(m_upper.size()); }
    int upperBound(int dimension) const;  // 1-based dimension; 9 outside
    std::size_t size() const { return m_items.size(); }

    // 9 when the number of indexes or an index is out of range.
    Value& at(const std::vector<int>& indexes);
    bool contains(const std::vector<int>& indexes) const;
    const std::vector<Value>& items() const { return m_items; }  // first index fastest

    // ReDim: new bounds; with preserve only the last dimension may change (9 otherwise).
    void resize(std::vector<int> upperBounds, bool preserve);
    void erase();  // Erase on a dynamic array
    bool fixed() const { return m_fixed; }
    void setFixed(bool fixed) { m_fixed = fixed; }

    std::shared_ptr<ScriptArray> clone() const;

private:
    std::vector<int> m_upper;
    std::vector<Value> m_items;
    bool m_fixed = false;
};

}  // namespace ordivo::script
