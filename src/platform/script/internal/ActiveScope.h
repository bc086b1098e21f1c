// Counts the host's calls in progress in an interpreter.
#pragma once

namespace ordivo::script::internal {

// Counts the host's calls in progress: one made from inside a running script (a host object
// calling back) keeps the running frames and the running call's time-out.
class ActiveScope {
public:
    explicit ActiveScope(int& active) : m_active(active) { ++m_active; }
    ~ActiveScope() { --m_active; }
    ActiveScope(const ActiveScope&) = delete;
    ActiveScope& operator=(const ActiveScope&) = delete;
    bool outermost() const { return m_active == 1; }

private:
    int& m_active;
};

}  // namespace ordivo::script::internal
