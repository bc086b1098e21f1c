// Literal lifting for find criteria: one token pass, no parse.
#include "platform/db/internal/sql/CriterionShape.h"

#include "platform/db/Error.h"
#include "platform/db/internal/sql/Tokenizer.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace ordivo::db::internal::sql {

namespace {

// Replaces literals standing alone on the right of a comparison with '?' and collects their values
// in the same order. Both entry points go through lift, which splits the whole criterion into
// tokens first, then judges a literal by its neighbouring tokens and a predicate, copying the text
// in between unchanged. Only the text variant also looks left, at the field being compared.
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
    // In "NUM = 5 + 1" the '+' after 5 keeps it from being lifted. Testing the kind keeps a quoted
    // ')' or 'AND' from passing for the real thing.
    return t.kind == TokenKind::End || (t.kind == TokenKind::Symbol && t.text == ")") ||
           wordIs(t, "AND") || wordIs(t, "OR");
}

// Whole numbers stay integers (5); a fraction, an exponent or a value beyond 64 bits becomes a
// double.
QVariant numberValue(std::string_view text) {
    const QByteArray digits(text.data(), qsizetype(text.size()));
    bool ok = false;
    if (const qint64 whole = digits.toLongLong(&ok); ok) return whole;
    return digits.toDouble();  // C locale whatever the machine's
}

QVariant stringValue(const Token& t) {
    QString inside = QString::fromUtf8(t.text.data(), qsizetype(t.text.size()));
    const QString quote(QChar::fromLatin1(t.quote));
    // Only the delimiting quote is undoubled: 'a''b' gives a'b, while "a''b" keeps both
    // apostrophes.
    return inside.replace(quote + quote, quote);
}

}  // namespace

namespace {

// The field a comparison's right side at tokens[i] is compared with, when a lone name stands
// on its left ("(CODICE = …", "AND [C/C] = …"); empty otherwise.
std::string_view lonelyField(const std::vector<Token>& tokens, std::size_t i) {
    if (i < 2) return {};
    const Token& name = tokens[i - 2];
    if (name.kind != TokenKind::Word && name.kind != TokenKind::Bracketed) return {};
    if (i >= 3) {
        const Token& before = tokens[i - 3];
        const bool opens = (before.kind == TokenKind::Symbol && before.text == "(") ||
                           wordIs(before, "AND") || wordIs(before, "OR") || wordIs(before, "NOT");
        // Any other token before the name means it is part of a larger operand, like B in "A + B =
        // 'x'".
        if (!opens) return {};
    }
    return name.text;
}

CriterionShape lift(std::string_view criterion,
                    const std::function<bool(const std::vector<Token>&, std::size_t)>& liftable) {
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
        // Tokens end with End and a literal is not End, so tokens[i + 1] exists. In "NUM = -5" the
        // token before 5 is '-', so it stays in the text.
        if (!literal || i == 0 || !isComparison(tokens[i - 1]) || !endsOperand(tokens[i + 1]) ||
            !liftable(tokens, i))
            continue;
        // A string token's text excludes its quotes, hence one more to pass the closing one. In
        // "CODICE = 'x'" the literal starts at 9 and its text at 10, so end is 12 and "CODICE = ?"
        // results.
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

}  // namespace

CriterionShape liftComparedLiterals(std::string_view criterion) {
    return lift(criterion, [](const std::vector<Token>&, std::size_t) { return true; });
}

CriterionShape liftComparedText(std::string_view criterion,
                                const std::function<bool(std::string_view field)>& textField) {
    return lift(criterion, [&](const std::vector<Token>& tokens, std::size_t i) {
        if (tokens[i].kind != TokenKind::String) return false;
        const std::string_view field = lonelyField(tokens, i);
        return !field.empty() && textField(field);
    });
}

}  // namespace ordivo::db::internal::sql
