// Recursive-descent parser of the Jet dialect into the tree of Ast.h (and DDL plans).
#pragma once

#include "platform/db/internal/sql/Ast.h"
#include "platform/db/internal/sql/Tokenizer.h"
#include "platform/vb/ExpressionLimits.h"

#include <optional>
#include <string_view>
#include <variant>

namespace ordivo::db::internal::sql {

struct Statement {
    StatementKind kind = StatementKind::Select;
    SelectPtr select;  // Select, SelectInto
    std::unique_ptr<Insert> insert;
    std::unique_ptr<Update> update;
    std::unique_ptr<Delete> del;
    std::unique_ptr<Transform> transform;
    std::variant<std::monostate, CreateTablePlan, CreateIndexPlan, AlterTablePlan, DropTablePlan,
                 DropIndexPlan>
        ddl;
};

class Parser {
public:
    explicit Parser(std::string_view text);

    Statement statement();
    ExprPtr criterion();                // the whole text is one expression
    std::vector<OrderItem> sortList();  // the whole text is an ORDER BY list
    int parameterCount() const { return m_params; }

private:
    // tokens
    void advance();
    bool isWord(std::string_view word) const;
    bool isWordAt(const Token& t, std::string_view word) const;
    bool isSymbol(std::string_view symbol) const;
    bool acceptWord(std::string_view word);
    bool acceptSymbol(std::string_view symbol);
    void expectWord(std::string_view word, int number);
    void expectSymbol(std::string_view symbol, int number);
    [[noreturn]] void fail(int number, std::string_view what) const;
    void expectEnd(int number);
    bool isName() const;
    std::string_view name(int number);
    std::string_view fileString(char* quote);

    // queries
    SelectPtr select();
    SelectCore selectCore();
    void selectItems(SelectCore& core);
    std::vector<TableRefPtr> fromList();
    TableRefPtr tableRef();
    TableRefPtr tablePrimary();
    void tableSource(TableRef& ref);
    std::vector<OrderItem> orderList();

    // data changes
    std::unique_ptr<Insert> insert();
    std::unique_ptr<Update> update();
    std::unique_ptr<Delete> del();
    std::unique_ptr<Transform> transform();

    // DDL
    CreateTablePlan createTable();
    CreateIndexPlan createIndex(bool unique);
    AlterTablePlan alterTable();
    ColumnDef columnDef(std::vector<ConstraintDef>& constraints, int number);
    FieldType fieldType(int& size, bool& autoIncrement, int number);
    ConstraintDef constraint(int number);
    std::vector<QString> nameList(int number);

    // expressions, lowest precedence first
    ExprPtr expr();
    ExprPtr binaryLevel(int level);
    ExprPtr notLevel();
    ExprPtr comparison();
    ExprPtr concat();
    ExprPtr additive();
    ExprPtr modulo();
    ExprPtr intDivision();
    ExprPtr multiplicative();
    ExprPtr unary();
    ExprPtr power();
    ExprPtr primary();
    ExprPtr columnOrCall();
    ExprPtr make(Expr::Kind kind, std::size_t pos, std::string_view text = {});
    ExprPtr binary(std::string_view op, std::size_t pos, ExprPtr left, ExprPtr right);
    // Heights carried up as nodes take their children (3360 past the limit).
    int raised(int height, int childHeight) const;
    void adopt(Expr& parent, ExprPtr child);
    void adoptSub(Expr& parent, SelectPtr sub);
    void measure(Select& s) const;

    struct Depth : vb::NestingGuard {
        explicit Depth(Parser& p);
    };

    std::string_view m_text;
    Tokenizer m_tokens;
    int m_depth = 0;
    Token m_tok;
    Token m_peek;
    int m_params = 0;
    int m_exprError;  // the number a bad expression raises in the current clause
};

// Whether a word is reserved, so it cannot serve as an alias written without AS.
bool isReserved(std::string_view word);
bool equalsNoCase(std::string_view a, std::string_view b);
QString toQString(std::string_view text);

}  // namespace ordivo::db::internal::sql
