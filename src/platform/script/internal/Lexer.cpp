// The script lexer: line breaks, continuations, comments, literals and names.
#include "platform/script/internal/Lexer.h"

#include "platform/script/ScriptError.h"
#include "platform/vb/Dates.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace ordivo::script::internal {

namespace {

// Turns source text into a flat token list in one forward pass. tokens() skips blanks,
// continuations and comments, picks a lex method by the next characters and stamps the token with
// its position. The methods share the cursor m_pos and leave it just past what they consumed;
// skipLineBreak alone advances m_line and m_lineStart, on which error positions depend. Keywords
// come out as plain identifiers for the parser to tell apart. The first error throws and ends the
// pass.
bool isNameStart(QChar c) { return c.isLetter(); }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Picks the smallest type that holds the literal: 32767 is an Integer, 32768 a Long, 2147483648 a
// Double. The value is not negative, since a minus sign is a token of its own.
vb::Variant wholeLiteral(double value)
{
    if (value <= std::numeric_limits<std::int16_t>::max())
        return vb::Variant::integer(static_cast<std::int16_t>(value));
    if (value <= std::numeric_limits<std::int32_t>::max())
        return vb::Variant(static_cast<int>(value));
    return vb::Variant(value);
}

}  // namespace

Lexer::Lexer(const QString& source) : m_src(source) {}

// Past the end this returns a null character, which is no digit, letter or line break, so the
// scanning loops stop there by themselves.
QChar Lexer::peek(int ahead) const
{
    const int i = m_pos + ahead;
    return i < m_src.size() ? m_src[i] : QChar();
}

bool Lexer::atLineBreak() const { return peek() == u'\r' || peek() == u'\n'; }

// Must be called at a line break, because it steps over one character unchecked. CR LF counts as a
// single line, as do a lone CR and a lone LF.
void Lexer::skipLineBreak()
{
    if (peek() == u'\r' && peek(1) == u'\n')
        ++m_pos;
    ++m_pos;
    ++m_line;
    m_lineStart = m_pos;
}

// " _" at the end of a line joins the next line to this statement.
bool Lexer::skipContinuation()
{
    // Only spaces and tabs may follow the underscore on its line. Otherwise the cursor stays put,
    // and lexSymbol then rejects the underscore as an invalid character.
    if (peek() != u'_')
        return false;
    int i = m_pos + 1;
    while (i < m_src.size() && (m_src[i] == u' ' || m_src[i] == u'\t'))
        ++i;
    if (i < m_src.size() && m_src[i] != u'\r' && m_src[i] != u'\n')
        return false;
    m_pos = i;
    if (m_pos < m_src.size())
        skipLineBreak();
    return true;
}

void Lexer::skipComment()
{
    while (m_pos < m_src.size() && !atLineBreak())
        ++m_pos;
}

void Lexer::fail(int number, int column) const
{
    throw ScriptError(ScriptError::Kind::Compile, number, m_line, column,
                      lineText(m_src, m_line));
}

std::vector<Token> Lexer::tokens()
{
    std::vector<Token> out;
    bool space = false;
    while (m_pos < m_src.size()) {
        const QChar c = peek();
        if (c == u' ' || c == u'\t' || c == QChar(0xA0)) {
            ++m_pos;
            space = true;
            continue;
        }
        if (skipContinuation()) {
            space = true;
            continue;
        }
        const int column = m_pos - m_lineStart;
        Token t;
        // A colon and a line break both end a statement. The colon keeps its text, by which
        // parseSingleLineIf knows that the line goes on.
        if (atLineBreak() || c == u':') {
            t.kind = TokenKind::EndOfLine;
            t.line = m_line;
            t.column = column;
            if (c == u':') {
                t.text = QStringLiteral(":");
                ++m_pos;
            } else {
                skipLineBreak();
            }
            out.push_back(t);
            space = false;
            continue;
        }
        if (c == u'\'') {
            skipComment();
            continue;
        }
        // A dot before a digit starts a number unless it directly follows a name: f .5 passes a
        // number, while in f.5 the dot is a symbol.
        if (c.isDigit() || (c == u'.' && peek(1).isDigit()
                            && (out.empty() || out.back().kind != TokenKind::Identifier
                                || space)))
            t = lexNumber();
        else if (c == u'&' && (peek(1).toUpper() == u'H' || peek(1).toUpper() == u'O')
                 && peek(2).isLetterOrNumber())
            t = lexHexOrOctal();
        else if (c == u'"')
            t = lexString();
        else if (c == u'#')
            t = lexDate();
        else if (isNameStart(c)) {
            t = lexName();
            // The whole name is read before the test, so Remark remains an ordinary name.
            if (t.isWord(u"Rem")) {
                skipComment();
                continue;
            }
        } else {
            t = lexSymbol(column);
        }
        t.line = m_line;
        t.column = column;
        t.spaceBefore = space;
        space = false;
        out.push_back(t);
    }
    Token eof;
    eof.kind = TokenKind::EndOfFile;
    eof.line = m_line;
    eof.column = m_pos - m_lineStart;
    out.push_back(eof);
    return out;
}

// [name], or one of the operators and punctuation of the language.
Token Lexer::lexSymbol(int column)
{
    Token t;
    const QChar c = peek();
    if (c == u'[') {  // a name that may contain blanks or clash with a keyword
        const int close = m_src.indexOf(u']', m_pos);
        if (close < 0 || m_src.mid(m_pos, close - m_pos).contains(u'\n'))
            fail(err::InvalidCharacter, column);
        t.kind = TokenKind::Identifier;
        t.text = m_src.mid(m_pos + 1, close - m_pos - 1);
        m_pos = close + 1;
        return t;
    }
    static const QStringList twoChar = {QStringLiteral("<="), QStringLiteral(">="),
                                        QStringLiteral("<>")};
    // Pairs are tried first, or <= would come out as two symbols.
    const QString two = m_src.mid(m_pos, 2);
    t.kind = TokenKind::Symbol;
    if (twoChar.contains(two)) {
        t.text = two;
        m_pos += 2;
    } else if (QStringLiteral("(),.=<>+-*/\\^&").contains(c)) {
        t.text = QString(c);
        ++m_pos;
    } else {
        fail(err::InvalidCharacter, column);
    }
    return t;
}

Token Lexer::lexNumber()
{
    const int start = m_pos;
    bool real = false;
    while (peek().isDigit())
        ++m_pos;
    // The dot joins the number if a digit follows, or if no letter does, as in 5. at the end of a
    // line. Before a letter it is left for the next token.
    if (peek() == u'.' && peek(1).isDigit()) {
        real = true;
        ++m_pos;
        while (peek().isDigit())
            ++m_pos;
    } else if (peek() == u'.' && !isNameStart(peek(1))) {
        real = true;
        ++m_pos;
    }
    if (peek().toUpper() == u'E'
        && (peek(1).isDigit() || ((peek(1) == u'+' || peek(1) == u'-') && peek(2).isDigit()))) {
        real = true;
        m_pos += 2;
        while (peek().isDigit())
            ++m_pos;
    }
    if (isNamePart(peek()))
        fail(err::InvalidNumber, start - m_lineStart);
    Token t;
    t.kind = TokenKind::Number;
    t.text = m_src.mid(start, m_pos - start);
    bool ok = false;
    const double value = t.text.toDouble(&ok);  // QString::toDouble is locale-free
    if (!ok || !std::isfinite(value))
        fail(err::InvalidNumber, start - m_lineStart);
    // The spelling decides the type: 1000 is an Integer, but 1E3 and 1000.0 are Doubles.
    t.value = real ? vb::Variant(value) : wholeLiteral(value);
    return t;
}

Token Lexer::lexHexOrOctal()
{
    const int start = m_pos;
    const bool hex = peek(1).toUpper() == u'H';
    m_pos += 2;
    const int digitsStart = m_pos;
    while (peek().isLetterOrNumber())
        ++m_pos;
    const QString digits = m_src.mid(digitsStart, m_pos - digitsStart);
    if (peek() == u'&')
        ++m_pos;
    bool ok = false;
    // Letters and digits were taken greedily, so &HFG or &O9 fails to convert here instead of
    // splitting into two tokens. Values are limited to 32 bits, and &HFFFFFFFF wraps to -1 in the
    // cast below.
    const qulonglong raw = digits.toULongLong(&ok, hex ? 16 : 8);
    if (!ok || raw > 0xFFFFFFFFull)
        fail(err::InvalidNumber, start - m_lineStart);
    Token t;
    t.kind = TokenKind::Number;
    t.text = m_src.mid(start, m_pos - start);
    // Up to four hex digits is an Integer, so &HFFFF is -1 as the language reads it.
    if (raw <= 0xFFFF && digits.size() <= (hex ? 4 : 6))
        t.value = vb::Variant::integer(static_cast<std::int16_t>(static_cast<std::uint16_t>(raw)));
    else
        t.value = vb::Variant(static_cast<int>(static_cast<std::uint32_t>(raw)));
    return t;
}

Token Lexer::lexString()
{
    const int start = m_pos;
    ++m_pos;
    QString text;
    for (;;) {
        if (m_pos >= m_src.size() || atLineBreak())
            fail(err::UnterminatedString, start - m_lineStart);
        if (peek() == u'"') {
            // A doubled quote stands for one quote inside the string: "a""b" holds three
            // characters.
            if (peek(1) == u'"') {
                text += u'"';
                m_pos += 2;
                continue;
            }
            ++m_pos;
            break;
        }
        text += peek();
        ++m_pos;
    }
    Token t;
    t.kind = TokenKind::String;
    t.text = text;
    t.value = vb::Variant(text);
    return t;
}

Token Lexer::lexDate()
{
    const int start = m_pos;
    // This search runs through the rest of the source, so the result must be checked against the
    // end of the line.
    const int close = m_src.indexOf(u'#', m_pos + 1);
    const int lineEnd = [&] {
        int i = m_pos;
        while (i < m_src.size() && m_src[i] != u'\r' && m_src[i] != u'\n')
            ++i;
        return i;
    }();
    if (close < 0 || close > lineEnd)
        fail(err::SyntaxError, start - m_lineStart);
    const QString body = m_src.mid(m_pos + 1, close - m_pos - 1);
    const auto serial = parseDateLiteral(body);
    if (!serial)
        fail(err::SyntaxError, start - m_lineStart);
    m_pos = close + 1;
    Token t;
    t.kind = TokenKind::Date;
    t.text = body;
    t.value = vb::Variant::date(*serial);
    return t;
}

Token Lexer::lexName()
{
    const int start = m_pos;
    while (isNamePart(peek()))
        ++m_pos;
    Token t;
    t.kind = TokenKind::Identifier;
    t.text = m_src.mid(start, m_pos - start);
    return t;
}

QString Lexer::lineText(const QString& source, int line)
{
    // The CR LF pair has to come first in the pattern; otherwise it would split twice and the
    // numbers would drift from those of skipLineBreak.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = source.split(breaks);
    return line >= 1 && line <= lines.size() ? lines[line - 1] : QString();
}

std::optional<double> parseDateLiteral(const QString& text)
{
    static const QRegularExpression us(QStringLiteral(
        R"(^\s*(?:(\d{1,2})/(\d{1,2})/(\d{1,4})|(\d{4})-(\d{1,2})-(\d{1,2}))?)"
        R"(\s*(?:(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*(AM|PM)?)?\s*$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = us.match(text);
    // Both halves of the pattern are optional, so blank text matches and has to be turned away
    // separately.
    if (!m.hasMatch() || text.trimmed().isEmpty())
        return std::nullopt;
    double serial = 0;
    try {
        if (!m.captured(1).isEmpty()) {
            int year = m.captured(3).toInt();
            // The number of digits decides, not the value: 29 becomes 2029 and 30 becomes 1930,
            // while 0029 stays the year 29.
            if (m.captured(3).size() <= 2)
                year += year < 30 ? 2000 : 1900;
            int month = m.captured(1).toInt(), day = m.captured(2).toInt();
            if (!QDate(year, month, day).isValid())
                std::swap(month, day);  // #31/12/2024#: read day first when month first cannot be
            // Neither order fits, as with 2/30/2024, where the swap gives month 30.
            if (!QDate(year, month, day).isValid())
                return std::nullopt;
            serial = vb::DateSerial(year, month, day);
        } else if (!m.captured(4).isEmpty()) {
            const int year = m.captured(4).toInt(), month = m.captured(5).toInt(),
                      day = m.captured(6).toInt();
            if (!QDate(year, month, day).isValid())
                return std::nullopt;
            serial = vb::DateSerial(year, month, day);
        }
        if (!m.captured(7).isEmpty()) {
            int hour = m.captured(7).toInt();
            const int minute = m.captured(8).toInt(), second = m.captured(9).toInt();
            const QString half = m.captured(10).toUpper();
            // With AM or PM the hour must be from 1 to 12. Then 12 AM becomes 0, 12 PM stays 12
            // and 3 PM becomes 15.
            if (!half.isEmpty() && (hour < 1 || hour > 12))
                return std::nullopt;
            if (half == u"PM" && hour < 12)
                hour += 12;
            else if (half == u"AM" && hour == 12)
                hour = 0;
            if (hour > 23 || minute > 59 || second > 59)
                return std::nullopt;
            const double time = vb::TimeSerial(hour, minute, second);
            // The fraction counts away from zero: day -1 at 6:00 is -1.25, not -0.75.
            serial = serial < 0 ? serial - time : serial + time;
        }
    } catch (const vb::Error&) {
        return std::nullopt;
    }
    return serial;
}

}  // namespace ordivo::script::internal
