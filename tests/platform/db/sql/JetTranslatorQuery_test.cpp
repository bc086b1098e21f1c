// Jet queries translated and run: each case gives its rows as text.
#include "JetFixture.h"

namespace ordivo::db::internal::sql::test {
namespace {

using Rows = std::vector<std::string>;

struct QueryCase {
    const char* id;
    const char* jet;
    Rows expected;
};

void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.id; }

class Query : public JetFixture, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(Query, GivesTheRowsJetGives) {
    const QueryCase& c = GetParam();
    SCOPED_TRACE(translated(c.jet).sql);
    EXPECT_EQ(rows(c.jet), c.expected);
}

const QueryCase kNames[] = {
    {"bracketed_slash_and_reserved", "SELECT [C/C], [DEFAULT] FROM CLIENTI WHERE ID = 1", {"IT01|-1"}},
    {"yes_no_column_named_default", "SELECT CODICE FROM CLIENTI WHERE [DEFAULT] = True", {"A1"}},
    {"qualified_and_bracket_qualified", "SELECT CLIENTI.CODICE, [CLIENTI].[NOME] FROM CLIENTI WHERE ID=2", {"a2|bianchi"}},
    {"alias_without_as", "SELECT c.CODICE FROM CLIENTI c WHERE c.ID = 3", {"B1"}},
    {"alias_with_as", "SELECT x.CODICE AS K FROM CLIENTI AS x WHERE x.ID = 3", {"B1"}},
    {"table_star", "SELECT MAG.* FROM MAG WHERE CODICE = 'C9'", {"C9|10|Null"}},
    {"double_quoted_text", "SELECT ID FROM CLIENTI WHERE NOME = \"Rossi\"", {"1"}},
    {"doubled_quote_inside", "SELECT 'l''uno' & \"a\"\"b\" FROM LISTINI WHERE ID_INTERNO='EXTRA'", {"l'unoa\"b"}},
};
INSTANTIATE_TEST_SUITE_P(Names, Query, ::testing::ValuesIn(kNames),
                         [](const auto& i) { return std::string(i.param.id); });

}  // namespace
}  // namespace ordivo::db::internal::sql::test
