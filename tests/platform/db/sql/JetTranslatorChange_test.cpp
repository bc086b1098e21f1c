// Jet INSERT, UPDATE and DELETE translated and run; each case checks the tables afterwards.
#include "JetFixture.h"

namespace ordivo::db::internal::sql::test {
namespace {

using Rows = std::vector<std::string>;

// One statement and the rows it must leave behind. A row is one string: its fields joined by '|'
// in the order the check selects them, with a null field written as Null, so "A1|12|Null" means
// CODICE A1, GIAC 12 and no NOTE.
struct ChangeCase {
    const char* id;
    const char* jet;
    const char* check;  // plain SQLite
    Rows expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ChangeCase. Without it a failing case would be shown as raw bytes instead of its id.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.id; }

// The expected rows of all cases start from the same stock (A1 0, B1 1, C9 10), so what one case
// changes must not be left for the next.
class JetChange : public JetFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(JetChange, LeavesTheTablesAsJetDoes) {
    const ChangeCase& c = GetParam();
    // Translated here only to put the SQL into the failure output; run gets the Jet text again. A
    // statement the translator refuses throws already at this line, before any table is touched.
    SCOPED_TRACE(translated(c.jet).sql);
    run(c.jet);
    // Vectors compare element by element, order included, so a check that can return several rows
    // needs an ORDER BY.
    EXPECT_EQ(sqlite(c.check), c.expected);
}

constexpr const char* kMag = "SELECT CODICE, GIAC, NOTE FROM MAG ORDER BY CODICE";
// Sorted by QTA because its values 4, 5 and 7 differ. The codes A1 and a1 would tie wherever case
// is ignored, and their order would then be open.
constexpr const char* kMov = "SELECT CODICE, QTA, LIB2 FROM MOV ORDER BY QTA";
// Fields are named instead of using a star, so rows read in MAG's order although ARCHIVIO stores
// its fields differently.
constexpr const char* kArchivio = "SELECT CODICE, GIAC, NOTE FROM ARCHIVIO ORDER BY CODICE";

// MOV holds A1 with 5, a1 with 7 and B1 with 4, and keys match without regard to case. So A1 goes
// 0 + 5 + 7 = 12 and B1 1 + 4 = 5; subtracting gives -12 and -3. A plain SQLite UPDATE ... FROM
// would apply one match per row and stop at 5 or 7. C9 has no movement: an inner join leaves it
// alone, a left join reaches it. Where the joined row exists but its field is null, as CITTA for
// B1, the null replaces the old 'x'. Derived tables write through to MOV itself.
const ChangeCase kUpdates[] = {
    // two movements of 5 and 7 for A1: the stock grows by both
    {"join_accumulates_every_match",
     "UPDATE MAG INNER JOIN MOV ON MAG.CODICE = MOV.CODICE SET MAG.GIAC = MAG.GIAC + MOV.QTA",
     kMag,
     {"A1|12|Null", "B1|5|x", "C9|10|Null"}},
    {"join_accumulates_with_the_sum_first",
     "UPDATE MAG INNER JOIN MOV ON MAG.CODICE = MOV.CODICE SET MAG.GIAC = MOV.QTA + MAG.GIAC",
     kMag,
     {"A1|12|Null", "B1|5|x", "C9|10|Null"}},
    {"join_subtracts_every_match",
     "UPDATE MAG INNER JOIN MOV ON MAG.CODICE = MOV.CODICE SET MAG.GIAC = MAG.GIAC - MOV.QTA",
     kMag,
     {"A1|-12|Null", "B1|-3|x", "C9|10|Null"}},
    {"join_copies_from_the_other_table",
     "UPDATE MAG INNER JOIN CLIENTI ON MAG.CODICE = CLIENTI.CODICE SET MAG.NOTE = CLIENTI.NOME",
     kMag,
     {"A1|0|Rossi", "B1|1|Verdi", "C9|10|Null"}},
    {"join_where_on_the_other_table",
     "UPDATE MAG INNER JOIN CLIENTI ON MAG.CODICE = CLIENTI.CODICE SET MAG.NOTE = 'y' "
     "WHERE CLIENTI.CITTA = 'roma'",
     kMag,
     {"A1|0|y", "B1|1|x", "C9|10|Null"}},
    {"join_target_on_the_right",
     "UPDATE CLIENTI INNER JOIN MAG ON MAG.CODICE = CLIENTI.CODICE SET MAG.GIAC = CLIENTI.ID * 100",
     kMag,
     {"A1|100|Null", "B1|300|x", "C9|10|Null"}},
    {"join_unqualified_set_column",
     "UPDATE MAG INNER JOIN CLIENTI ON MAG.CODICE = CLIENTI.CODICE SET GIAC = ID",
     kMag,
     {"A1|1|Null", "B1|3|x", "C9|10|Null"}},
    {"left_join_rows_without_match",
     "UPDATE MAG LEFT JOIN MOV ON MAG.CODICE = MOV.CODICE SET MAG.NOTE = 'senza' WHERE MOV.CODICE "
     "IS NULL",
     kMag,
     {"A1|0|Null", "B1|1|x", "C9|10|senza"}},
    {"left_join_copies_null_where_no_match",
     "UPDATE MAG LEFT JOIN CLIENTI ON MAG.CODICE = CLIENTI.CODICE SET MAG.NOTE = CLIENTI.CITTA",
     kMag,
     {"A1|0|Roma", "B1|1|Null", "C9|10|Null"}},
    {"derived_tables_inner_join",
     "UPDATE (SELECT * FROM MOV WHERE QTA = 5) T1 INNER JOIN (SELECT * FROM MOV WHERE QTA = 7) T2 "
     "ON T1.CODICE = T2.CODICE SET T1.LIB2 = T2.LIB2",
     kMov,
     {"B1|4|Null", "A1|5|3", "a1|7|3"}},
    {"derived_tables_right_join_unmatched",
     "UPDATE (SELECT * FROM MOV WHERE QTA > 4) T1 RIGHT JOIN (SELECT * FROM MOV WHERE QTA <= 4) T2 "
     "ON T1.CODICE = T2.CODICE SET T2.LIB2 = 0 WHERE ISNULL(T1.CODICE)",
     kMov,
     {"B1|4|0", "A1|5|2", "a1|7|3"}},
    {"single_table",
     "UPDATE MAG SET GIAC = GIAC + 1, NOTE = 'n' WHERE CODICE = 'c9'",
     kMag,
     {"A1|0|Null", "B1|1|x", "C9|11|n"}},
    {"single_table_qualified_set",
     "UPDATE MAG SET MAG.NOTE = Null WHERE MAG.GIAC = 1",
     kMag,
     {"A1|0|Null", "B1|1|Null", "C9|10|Null"}},
    {"single_table_subquery",
     "UPDATE MAG SET GIAC = (SELECT SUM(QTA) FROM MOV WHERE MOV.CODICE = MAG.CODICE) "
     "WHERE CODICE IN (SELECT CODICE FROM MOV)",
     kMag,
     {"A1|12|Null", "B1|4|x", "C9|10|Null"}},
};
// The id becomes part of the test's name, so within a suite it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Update, JetChange, ::testing::ValuesIn(kUpdates),
                         [](const auto& i) { return std::string(i.param.id); });

// A row matched several times is still one deletion: A1 has two movements and goes once. A
// condition on the other table narrows the join first, so MOV.QTA = 4 removes B1 alone. The left
// join with IS NULL picks the opposite set, rows with no movement, which is just C9. An
// unqualified 'a1' takes both A1 and a1, leaving B1.
const ChangeCase kDeletes[] = {
    {"star_from", "DELETE * FROM MAG WHERE GIAC = 0", kMag, {"B1|1|x", "C9|10|Null"}},
    {"plain_text_key_ignores_case", "DELETE FROM MOV WHERE CODICE = 'a1'", kMov, {"B1|4|Null"}},
    {"table_star_from_join",
     "DELETE MAG.* FROM MAG INNER JOIN MOV ON MAG.CODICE = MOV.CODICE",
     kMag,
     {"C9|10|Null"}},
    {"join_with_where_on_the_other_table",
     "DELETE MAG.* FROM MAG INNER JOIN MOV ON MAG.CODICE = MOV.CODICE WHERE MOV.QTA = 4",
     kMag,
     {"A1|0|Null", "C9|10|Null"}},
    {"distinctrow_and_alias",
     "DELETE DISTINCTROW M.* FROM MAG AS M LEFT JOIN MOV ON M.CODICE = MOV.CODICE "
     "WHERE MOV.CODICE IS NULL",
     kMag,
     {"A1|0|Null", "B1|1|x"}},
    {"without_where", "DELETE FROM MOV", kMov, {}},
};
INSTANTIATE_TEST_SUITE_P(Delete, JetChange, ::testing::ValuesIn(kDeletes),
                         [](const auto& i) { return std::string(i.param.id); });

const ChangeCase kInserts[] = {
    {"values_with_columns",
     "INSERT INTO MAG (CODICE, GIAC) VALUES ('D1', 2)",
     "SELECT * FROM MAG WHERE CODICE = 'D1'",
     {"D1|2|Null"}},
    {"values_all_columns",
     "INSERT INTO MAG VALUES ('D1', 7 \\ 2, 'a' & Null)",
     "SELECT * FROM MAG WHERE CODICE = 'D1'",
     {"D1|3|a"}},
    // ARCHIVIO has the same fields as MAG in another order
    {"select_star_matched_by_name",
     "INSERT INTO ARCHIVIO SELECT * FROM MAG WHERE GIAC > 0",
     kArchivio,
     {"B1|1|x", "C9|10|Null"}},
    {"select_fields_matched_by_name",
     "INSERT INTO ARCHIVIO SELECT GIAC, CODICE FROM MAG WHERE GIAC = 0",
     kArchivio,
     {"A1|0|Null"}},
    {"select_alias_matched_by_name",
     "INSERT INTO ARCHIVIO SELECT CODICE, SUM(QTA) AS GIAC FROM MOV GROUP BY CODICE",
     kArchivio,
     {"A1|12|Null", "B1|4|Null"}},
    {"select_other_names_by_position",
     "INSERT INTO ARCHIVIO SELECT NOME, ID FROM CLIENTI WHERE ID = 2",
     kArchivio,
     {"Null|2|bianchi"}},
    {"select_with_column_list",
     "INSERT INTO ARCHIVIO (CODICE, NOTE) SELECT CODICE, NOME FROM CLIENTI WHERE ID = 1",
     kArchivio,
     {"A1|Null|Rossi"}},
};
INSTANTIATE_TEST_SUITE_P(Insert, JetChange, ::testing::ValuesIn(kInserts),
                         [](const auto& i) { return std::string(i.param.id); });

// The two target tables are only described in m_schema and not created in SQLite here. That is
// enough because the statements are translated and never run.
TEST_F(JetFixture, InsertSelectStarNamingAnUnknownFieldIs3127) {
    // STRETTA lacks GIAC: too narrow, or wide enough but with other names, it is refused
    m_schema.add("main", {"STRETTA", {ColumnInfo{"CODICE", FieldType::Text, 10, false}}});
    // Four fields against MAG's three, with CODICE and NOTE in common. A check that only counted
    // fields would let this one through; the missing GIAC has to be found by name.
    m_schema.add("main", {"LARGA",
                          {ColumnInfo{"CODICE", FieldType::Text, 10, false},
                           ColumnInfo{"NOTE", FieldType::Memo, 0, false},
                           ColumnInfo{"ALTRO", FieldType::Long, 0, false},
                           ColumnInfo{"ANCORA", FieldType::Long, 0, false}}});
    // The qualified star is listed too, because it must be expanded and checked just like the bare
    // one.
    for (const char* jet :
         {"INSERT INTO STRETTA SELECT * FROM MAG", "INSERT INTO LARGA SELECT * FROM MAG",
          "INSERT INTO LARGA SELECT MAG.* FROM MAG"}) {
        // A plain try is used instead of EXPECT_THROW since both the number and the message are
        // examined.
        try {
            translated(jet);
            // ADD_FAILURE does not leave the function, so the remaining statements are still tried
            // after one is wrongly accepted.
            ADD_FAILURE() << "no error for " << jet;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), 3127) << jet;
            // The number alone would not tell the user which field is at fault, so the message
            // must name it.
            EXPECT_NE(std::string(e.what()).find("GIAC"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace ordivo::db::internal::sql::test
