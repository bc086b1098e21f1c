// Literal lifting for find criteria: one token pass, no parse.
#include "platform/db/internal/sql/CriterionShape.h"

#include "platform/db/Error.h"
#include "platform/db/internal/sql/Tokenizer.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace ordivo::db::internal::sql {

namespace {

bool isComparison(const Token& t) {
    if (t.kind != TokenKind::Symbol) return false;
    const std::string_view s = t.text;
    return s == "=" || s == "<>" || s == "<" || s == ">" || s == "<=" || s == ">=";
}

bool wordIs(const Token& t, const char* word) {
    return t.kind == TokenKind::Word && QByteArray(t.text.data(), qsizetype(t.text.size()))
                                                .compare(word, Qt::CaseInsensitive) == 0;
}

// What follows ends the comparison's right side.
bool endsOperand(const Token& t) {
    return t.kind == TokenKind::End || (t.kind == TokenKind::Symbol && t.text == ")") ||
           wordIs(t, "AND") || wordIs(t, "OR");
}

QVariant numberValue(std::string_view text) {
    const QByteArray digits(text.data(), qsizetype(text.size()));
    bool ok = false;
    if (const qint64 whole = digits.toLongLong(&ok); ok) return whole;
    return digits.toDouble();  // C locale whatever the machine's
}

QVariant stringValue(const Token& t) {
    QString inside = QString::fromUtf8(t.text.data(), qsizetype(t.text.size()));
    const QString quote(QChar::fromLatin1(t.quote));
    return inside.replace(quote + quote, quote);
}

}  // namespace

CriterionShape liftComparedLiterals(std::string_view criterion) {
    CriterionShape shape{std::string(criterion), {}};
    std::vector<Token> tokens;
    try {
        Tokenizer tokenizer(criterion);
        do tokens.push_back(tokenizer.next());
        while (tokens.back().kind != TokenKind::End);
    } catch (const Error&) {
        return shape;  // the translation reports it
    }
    std::string text;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == TokenKind::Param) return shape;
        const bool literal = t.kind == TokenKind::String || t.kind == TokenKind::Number;
        if (!literal || i == 0 || !isComparison(tokens[i - 1]) || !endsOperand(tokens[i + 1]))
            continue;
        const std::size_t end = std::size_t(t.text.data() - criterion.data()) + t.text.size() +
                                (t.kind == TokenKind::String ? 1 : 0);
        text.append(criterion.substr(copied, t.pos - copied));
        text += '?';
        copied = end;
        shape.literals.push_back(t.kind == TokenKind::String ? stringValue(t)
                                                             : numberValue(t.text));
    }
    text.append(criterion.substr(copied));
    shape.text = std::move(text);
    return shape;
}

}  // namespace ordivo::db::internal::sql
