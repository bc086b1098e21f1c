// Tokens of the formula language: braces for fields, both quote styles, // comments.
#include "platform/report/formula/internal/Lexer.h"

#include "platform/report/formula/FormulaError.h"

namespace ordivo::report::formula::internal {

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

class Lexer {
public:
    explicit Lexer(const QString& source) : m_s(source) {}

    std::vector<Token> run()
    {
        std::vector<Token> out;
        for (;;) {
            skipBlanks();
            if (m_i >= m_s.size()) break;
            out.push_back(next());
        }
        Token end;
        end.position = int(m_s.size());
        out.push_back(end);
        return out;
    }

private:
    void skipBlanks()
    {
        while (m_i < m_s.size()) {
            if (m_s[m_i].isSpace()) {
                ++m_i;
            } else if (m_s[m_i] == u'/' && m_i + 1 < m_s.size() && m_s[m_i + 1] == u'/') {
                while (m_i < m_s.size() && m_s[m_i] != u'\n' && m_s[m_i] != u'\r') ++m_i;
            } else {
                return;
            }
        }
    }

    Token next()
    {
        const QChar c = m_s[m_i];
        if (c.isDigit() || (c == u'.' && m_i + 1 < m_s.size() && m_s[m_i + 1].isDigit()))
            return number();
        if (c == u'\'' || c == u'"') return text(c);
        if (c == u'{') return braced();
        if (isNameStart(c)) return name();
        return symbol();
    }

    Token number()
    {
        Token t = at(TokenKind::Number);
        const qsizetype start = m_i;
        while (m_i < m_s.size() && m_s[m_i].isDigit()) ++m_i;
        if (m_i < m_s.size() && m_s[m_i] == u'.') {
            ++m_i;
            while (m_i < m_s.size() && m_s[m_i].isDigit()) ++m_i;
        }
        t.text = m_s.mid(start, m_i - start);
        t.number = t.text.toDouble();  // the C locale: "." is the only decimal mark
        return t;
    }

    Token text(QChar quote)
    {
        Token t = at(TokenKind::Text);
        ++m_i;
        for (;;) {
            if (m_i >= m_s.size())
                throw FormulaError(QStringLiteral("Testo non chiuso: manca %1").arg(quote),
                                   t.position);
            if (m_s[m_i] == quote) {
                if (m_i + 1 < m_s.size() && m_s[m_i + 1] == quote) {  // doubled: one quote
                    t.text += quote;
                    m_i += 2;
                    continue;
                }
                ++m_i;
                return t;
            }
            t.text += m_s[m_i++];
        }
    }

    Token braced()
    {
        Token t = at(TokenKind::Field);
        const qsizetype close = m_s.indexOf(u'}', m_i + 1);
        if (close < 0) throw FormulaError(QStringLiteral("Manca la } di chiusura"), t.position);
        const QString inner = m_s.mid(m_i + 1, close - m_i - 1).trimmed();
        m_i = close + 1;
        if (inner.startsWith(u'@') || inner.startsWith(u'?')) {
            t.kind = inner.startsWith(u'@') ? TokenKind::FormulaRef : TokenKind::Parameter;
            t.text = inner.mid(1).trimmed();
            if (t.text.isEmpty())
                throw FormulaError(QStringLiteral("Nome mancante tra le parentesi graffe"),
                                   t.position);
            return t;
        }
        const qsizetype dot = inner.indexOf(u'.');
        if (dot <= 0 || dot == inner.size() - 1)
            throw FormulaError(QStringLiteral("Campo non valido: {%1}").arg(inner), t.position);
        t.text = inner.left(dot).trimmed();
        t.text2 = inner.mid(dot + 1).trimmed();
        return t;
    }

    Token name()
    {
        Token t = at(TokenKind::Name);
        const qsizetype start = m_i;
        while (m_i < m_s.size() && isNamePart(m_s[m_i])) ++m_i;
        t.text = m_s.mid(start, m_i - start);
        return t;
    }

    Token symbol()
    {
        static const char* const twoChar[] = {":=", "<=", ">=", "<>"};
        Token t = at(TokenKind::Symbol);
        for (const char* s : twoChar) {
            if (m_s.mid(m_i, 2) == QLatin1String(s)) {
                t.text = QLatin1String(s);
                m_i += 2;
                return t;
            }
        }
        static const QString single = QStringLiteral("=<>+-*/\\^&%()[],;");
        const QChar c = m_s[m_i];
        if (!single.contains(c))
            throw FormulaError(QStringLiteral("Carattere non valido: %1").arg(c), t.position);
        t.text = c;
        ++m_i;
        return t;
    }

    Token at(TokenKind kind) const
    {
        Token t;
        t.kind = kind;
        t.position = int(m_i);
        return t;
    }

    const QString& m_s;
    qsizetype m_i = 0;
};

}  // namespace

std::vector<Token> tokenize(const QString& source) { return Lexer(source).run(); }

}  // namespace ordivo::report::formula::internal
