// RTF tokens: control words keep at most 32 letters and a clamped parameter, so no input overflows.
#include "platform/rtf/internal/Tokenizer.h"

#include <algorithm>
#include <limits>

namespace ordivo::rtf::internal {

namespace {

// Turns a view of the input into one token per next() call, with m_pos as the shared reading
// position. next() looks at one byte and hands a backslash to readControl() and plain bytes to
// readText(), which both leave m_pos on the first byte they did not use. takeBinary() moves the
// same position, so it must be called before the next token is read. The input is viewed, not
// copied, and must outlive the tokenizer.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for anything but a hex digit, which readControl() uses to stop after \'h or \'hh.
int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

Token token(TokenKind kind)
{
    Token t;
    t.kind = kind;
    return t;
}

constexpr int kMaxWordLength = 32;
constexpr int kMaxDigits = 10;

}  // namespace

Token Tokenizer::next()
{
    while (m_pos < m_in.size()) {
        const char c = m_in[m_pos];
        if (c == '{') {
            ++m_pos;
            return token(TokenKind::GroupStart);
        }
        if (c == '}') {
            ++m_pos;
            return token(TokenKind::GroupEnd);
        }
        if (c == '\\')
            return readControl();
        // Skipped here as well as in readText(), so a text token starts with a real byte and is
        // not empty.
        if (c == '\r' || c == '\n' || c == '\0') {
            ++m_pos;  // line breaks in the source carry no meaning
            continue;
        }
        return readText();
    }
    return token(TokenKind::End);
}

Token Tokenizer::readControl()
{
    ++m_pos;  // the backslash
    Token t;
    if (m_pos >= m_in.size())
        return token(TokenKind::End);
    const char c = m_in[m_pos];
    if (!isLetter(c)) {
        ++m_pos;
        if (c == '\'') {
            t.kind = TokenKind::Hex;
            int value = 0;
            int digits = 0;
            // Takes at most two digits: \'e8 gives 14 * 16 + 8 = 232, and \'e followed by a
            // non-digit gives 14.
            while (digits < 2 && m_pos < m_in.size() && hexValue(m_in[m_pos]) >= 0) {
                value = value * 16 + hexValue(m_in[m_pos++]);
                ++digits;
            }
            if (digits == 0)
                return next();  // "\'" without digits: nothing to add
            t.data = QByteArray(1, static_cast<char>(value));
            return t;
        }
        if (c == '\r' || c == '\n') {
            t.kind = TokenKind::Word;  // backslash before a line break means \par
            t.word = "par";
            return t;
        }
        t.kind = TokenKind::Symbol;
        t.word = QByteArray(1, c);
        return t;
    }
    t.kind = TokenKind::Word;
    // Letters past the limit are dropped but still consumed, otherwise the tail of a long word
    // would come out as text.
    while (m_pos < m_in.size() && isLetter(m_in[m_pos])) {
        if (t.word.size() < kMaxWordLength)
            t.word.append(m_in[m_pos]);
        ++m_pos;
    }
    bool negative = false;
    // A minus counts only when a digit follows; in \b-x it stays in the input and becomes text.
    if (m_pos + 1 < m_in.size() && m_in[m_pos] == '-' && isDigit(m_in[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < m_in.size() && isDigit(m_in[m_pos])) {
        t.hasParam = true;
        qint64 value = 0;
        int digits = 0;
        while (m_pos < m_in.size() && isDigit(m_in[m_pos])) {
            // Ten digits fit easily in 64 bits, so the sum cannot overflow before the clamp:
            // 9999999999 becomes 2147483647. Further digits are consumed without effect.
            if (digits++ < kMaxDigits)
                value = value * 10 + (m_in[m_pos] - '0');
            ++m_pos;
        }
        if (negative)
            value = -value;
        value = std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max());
        t.param = static_cast<int>(value);
    }
    if (m_pos < m_in.size() && m_in[m_pos] == ' ')
        ++m_pos;  // the delimiting space belongs to the word
    return t;
}

Token Tokenizer::readText()
{
    Token t;
    t.kind = TokenKind::Text;
    while (m_pos < m_in.size()) {
        const char c = m_in[m_pos];
        if (c == '{' || c == '}' || c == '\\')
            break;
        if (c != '\r' && c != '\n' && c != '\0')
            t.data.append(c);
        ++m_pos;
    }
    return t;
}

QByteArray Tokenizer::takeBinary(qint64 count)
{
    // A negative count becomes 0, since QByteArray would take a negative size as a request to
    // measure up to a zero byte.
    count = std::clamp<qint64>(count, 0, m_in.size() - m_pos);
    QByteArray bytes(m_in.data() + m_pos, count);
    m_pos += count;
    return bytes;
}

}  // namespace ordivo::rtf::internal
