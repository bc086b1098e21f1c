// Array storage with the language's bounds rules.
#include "platform/script/ScriptArray.h"

#include "platform/script/ScriptError.h"

namespace ordivo::script {

namespace {

// Beyond this many elements an array is "out of memory" (7), as a typo like ReDim a(2000000000)
// must not take the whole program down.
constexpr std::size_t kMaxElements = std::size_t(1) << 26;

std::size_t countOf(const std::vector<int>& upper)
{
    std::size_t n = 1;
    for (int u : upper) {
        n *= static_cast<std::size_t>(u + 1);
        if (n > kMaxElements)
            throw ScriptError(ScriptError::Kind::Runtime, err::OutOfMemory);
    }
    return upper.empty() ? 0 : n;
}

[[noreturn]] void outOfRange()
{
    throw ScriptError(ScriptError::Kind::Runtime, err::SubscriptOutOfRange);
}

}  // namespace

ScriptArray::ScriptArray(std::vector<int> upperBounds)
{
    resize(std::move(upperBounds), false);
}

std::shared_ptr<ScriptArray> ScriptArray::fromValues(std::vector<Value> values)
{
    auto a = std::make_shared<ScriptArray>();
    a->m_upper = {static_cast<int>(values.size()) - 1};
    a->m_items = std::move(values);
    return a;
}

int ScriptArray::upperBound(int dimension) const
{
    if (dimension < 1 || dimension > dimensions())
        outOfRange();
    return m_upper[static_cast<std::size_t>(dimension - 1)];
}

bool ScriptArray::contains(const std::vector<int>& indexes) const
{
    if (indexes.size() != m_upper.size())
        return false;
    for (std::size_t d = 0; d < indexes.size(); ++d)
        if (indexes[d] < 0 || indexes[d] > m_upper[d])
            return false;
    return true;
}

Value& ScriptArray::at(const std::vector<int>& indexes)
{
    if (indexes.size() != m_upper.size())
        outOfRange();
    std::size_t offset = 0;
    std::size_t stride = 1;
    for (std::size_t d = 0; d < indexes.size(); ++d) {
        if (indexes[d] < 0 || indexes[d] > m_upper[d])
            outOfRange();
        offset += static_cast<std::size_t>(indexes[d]) * stride;
        stride *= static_cast<std::size_t>(m_upper[d] + 1);
    }
    return m_items[offset];
}

void ScriptArray::resize(std::vector<int> upperBounds, bool preserve)
{
    for (int u : upperBounds)
        if (u < -1)
            outOfRange();
    if (upperBounds.empty() || upperBounds.size() > 60)
        outOfRange();
    const std::size_t count = countOf(upperBounds);  // may refuse: nothing is changed yet
    if (!preserve || m_upper.empty()) {
        m_items.assign(count, Value());
        m_upper = std::move(upperBounds);
        return;
    }
    if (upperBounds.size() != m_upper.size())
        outOfRange();
    for (std::size_t d = 0; d + 1 < m_upper.size(); ++d)
        if (upperBounds[d] != m_upper[d])
            outOfRange();
    // The last dimension varies slowest, so its elements keep their offsets.
    m_items.resize(count);
    m_upper = std::move(upperBounds);
}

void ScriptArray::erase()
{
    m_upper.clear();
    m_items.clear();
}

std::shared_ptr<ScriptArray> ScriptArray::clone() const
{
    auto a = std::make_shared<ScriptArray>();
    a->m_upper = m_upper;
    a->m_items.reserve(m_items.size());
    for (const Value& v : m_items)
        a->m_items.push_back(v.copied());
    return a;
}

}  // namespace ordivo::script
