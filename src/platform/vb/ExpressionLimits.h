// How far a parsed expression may nest: one rule for the SQL, report-formula and script
// languages, so no text, however long or deep, can exhaust the stack.
//
// A parser counts its own recursion (brackets, signs, calls, sub-queries) with a NestingGuard,
// and every node it builds carries its height, one more than its tallest child, so a long chain
// built in a loop (a + b + c …) is measured as well. Past either limit the text is refused with
// the language's own error; a tree within them is evaluated, translated and freed by recursion
// at most kMaxExpressionHeight levels deep, far within the stack.
#pragma once

#include <algorithm>

namespace ordivo::vb {

inline constexpr int kMaxNesting = 256;
inline constexpr int kMaxExpressionHeight = 1000;

// Counts one level of recursion for as long as it lives (the parser's own by default); past
// the limit tooDeep is called, and must throw.
class NestingGuard {
public:
    template <typename Fail>
    NestingGuard(int& depth, Fail&& tooDeep, int limit = kMaxNesting) : m_depth(depth)
    {
        if (m_depth >= limit)
            tooDeep();
        ++m_depth;
    }
    ~NestingGuard() { --m_depth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& m_depth;
};

// A node's height once it holds a child of childHeight; past the limit tooTall is called, and
// must throw.
template <typename Fail>
int heightOver(int height, int childHeight, Fail&& tooTall)
{
    const int result = std::max(height, childHeight + 1);
    if (result > kMaxExpressionHeight)
        tooTall();
    return result;
}

}  // namespace ordivo::vb
