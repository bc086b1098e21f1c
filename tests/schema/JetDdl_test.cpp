// The Jet DDL rendered from the definitions: names quoted where Jet needs it, and text that
// reads back as the same table.
#include "schema/JetDdl.h"

#include "schema/FieldBuilders.h"
#include "schema/SchemaDefinition.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ordivo::schema {
namespace {

using db::FieldType;

// One name to render and the exact text wanted back. The id becomes part of the test's name, so it
// must be unique in its table and hold letters, digits and underscores only.
struct NameCase {
    const char* id;
    const char* name;
    const char* expected;
};
// Brackets are expected for two reasons: a character or leading digit that a bare name can't have
// (C/C, 1A, NOME FILE), or a reserved word. The reserved match ignores case but keeps the
// spelling, so Default gives [Default]. It also takes the whole name, so DATAINI stays bare.
const NameCase kNames[] = {
    {"plain", "CODCLI", "CODCLI"},
    {"mixed_case", "Art62", "Art62"},
    {"slash", "C/C", "[C/C]"},
    {"reserved_upper", "DEFAULT", "[DEFAULT]"},
    {"reserved_any_case", "Default", "[Default]"},
    {"reserved_index_name", "KEY", "[KEY]"},
    {"reserved_note", "NOTE", "[NOTE]"},
    {"leading_digit", "1A", "[1A]"},
    {"space", "NOME FILE", "[NOME FILE]"},
    {"reserved_prefix_is_plain", "DATAINI", "DATAINI"},
};

class JetNameTest : public ::testing::TestWithParam<NameCase> { };

TEST_P(JetNameTest, QuotesOnlyWhereNeeded)
{
    EXPECT_EQ(jetName(GetParam().name), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(JetDdl, JetNameTest, ::testing::ValuesIn(kNames),
    [](const auto& info) { return std::string(info.param.id); });

// One field and the column type wanted for it. The autoNumberAsLong flag goes into DdlOptions and
// makes a difference only to counter fields in the cases below.
struct TypeCase {
    const char* id;
    FieldSpec field;
    bool autoNumberAsLong;
    const char* expected;
};
// The same counter appears twice, giving COUNTER by default and LONG with the flag on. A 16-bit
// Integer has to be written SHORT, because Jet SQL takes the word INTEGER as a 32-bit Long.
const TypeCase kTypes[] = {
    {"text", internal::text("F", 30), false, "TEXT(30)"},
    {"memo", internal::memo("F"), false, "MEMO"},
    {"yes_no", internal::field("F", FieldType::Boolean), false, "YESNO"},
    {"byte", internal::field("F", FieldType::Byte), false, "BYTE"},
    {"integer_is_short", internal::field("F", FieldType::Integer), false, "SHORT"},
    {"long", internal::field("F", FieldType::Long), false, "LONG"},
    {"autonumber", internal::counter("F"), false, "COUNTER"},
    {"autonumber_kept_as_long", internal::counter("F"), true, "LONG"},
    {"currency", internal::field("F", FieldType::Currency), false, "CURRENCY"},
    {"single", internal::field("F", FieldType::Single), false, "SINGLE"},
    {"double", internal::field("F", FieldType::Double), false, "DOUBLE"},
    {"date", internal::field("F", FieldType::Date), false, "DATETIME"},
    {"long_binary", internal::field("F", FieldType::LongBinary), false, "LONGBINARY"},
};

class JetTypeTest : public ::testing::TestWithParam<TypeCase> { };

TEST_P(JetTypeTest, RendersTheEngineType)
{
    EXPECT_EQ(jetColumnType(GetParam().field, DdlOptions{GetParam().autoNumberAsLong}),
        QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(JetDdl, JetTypeTest, ::testing::ValuesIn(kTypes),
    [](const auto& info) { return std::string(info.param.id); });

// A small table with the awkward cases side by side.
constexpr FieldSpec requiredCode()
{
    // The refusal of empty text leaves no trace in the DDL: the statement expected below for this
    // field is just CODICE TEXT(8) NOT NULL, where NOT NULL comes from the required flag.
    FieldSpec f = internal::text("CODICE", 8).withoutEmptyText();
    f.required = true;
    return f;
}
// The order matters, as the CREATE TABLE text is compared whole and lists the columns as they
// stand here.
constexpr FieldSpec kSampleFields[] = {
    internal::counter("ID"),
    internal::text("C/C", 50),
    internal::field("DEFAULT", FieldType::Boolean),
    requiredCode(),
    internal::memo("NOTE"),
};
constexpr IndexFieldSpec kSampleId[] = {{.name = "ID"}};
// Mixes a plain name with one that needs brackets, and an ascending key with a descending one.
// Only the descending key gets a word of its own: (CODICE, [C/C] DESC).
constexpr IndexFieldSpec kSampleCode[] = {{.name = "CODICE"}, {.name = "C/C", .descending = true}};
constexpr IndexFieldSpec kSampleFlag[] = {{.name = "DEFAULT"}};
// One index for each WITH option: PRIMARY, IGNORE NULL and DISALLOW NULL. The second also has a
// reserved word as its own name, so index names are seen to be quoted like field names.
constexpr IndexSpec kSampleIndexes[] = {
    {.name = "PrimaryKey", .fields = kSampleId, .primary = true, .unique = true},
    {.name = "KEY", .fields = kSampleCode, .unique = true, .ignoreNulls = true},
    {.name = "FLAG", .fields = kSampleFlag, .required = true},
};
constexpr TableSpec kSample{
    "CAMPIONE", DatabaseFile::Main, kSampleFields, kSampleIndexes, {}, {}, false, {}};

TEST(JetDdl, SampleTableStatements)
{
    const QStringList ddl = tableDdl(kSample);
    // One CREATE TABLE plus three indexes. It must stop the test on a mismatch, since the
    // subscripts below rely on the count.
    ASSERT_EQ(ddl.size(), 4);
    EXPECT_EQ(ddl[0],
        QStringLiteral("CREATE TABLE CAMPIONE (ID COUNTER, [C/C] TEXT(50), [DEFAULT] YESNO, "
                       "CODICE TEXT(8) NOT NULL, [NOTE] MEMO)"));
    EXPECT_EQ(
        ddl[1], QStringLiteral("CREATE UNIQUE INDEX PrimaryKey ON CAMPIONE (ID) WITH PRIMARY"));
    EXPECT_EQ(ddl[2],
        QStringLiteral("CREATE UNIQUE INDEX [KEY] ON CAMPIONE (CODICE, [C/C] DESC) "
                       "WITH IGNORE NULL"));
    EXPECT_EQ(
        ddl[3], QStringLiteral("CREATE INDEX FLAG ON CAMPIONE ([DEFAULT]) WITH DISALLOW NULL"));
}

// --- a reader for the statements, to check that what is written reads back as the definition

struct Token {
    // Word is bare text, keywords included, while Name was in brackets. Keeping them apart lets
    // the parser accept either as a column name but insist on a bare word for the type.
    enum Kind { Word, Name, Number, Punct } kind;
    std::string text; // brackets removed from names
};

// Splits a statement into tokens, or gives nullopt when a bracket is never closed or a character
// fits no token. An unquoted C/C therefore fails at the slash, which is how a missing pair of
// brackets shows up in the tests over all tables.
std::optional<std::vector<Token>> tokenize(const std::string& s)
{
    std::vector<Token> out;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == ' ') {
            ++i;
        } else if (c == '[') {
            const size_t end = s.find(']', i);
            if (end == std::string::npos)
                return std::nullopt;
            // For [C/C] starting at 0 the closing bracket is at 4, so three characters are taken
            // from position 1 and the scan goes on at 5. The name then compares directly with the
            // definition's.
            out.push_back({Token::Name, s.substr(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c == '(' || c == ')' || c == ',') {
            out.push_back({Token::Punct, std::string(1, c)});
            ++i;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            // Digits are tried before letters, so an unquoted 1A comes out as Number 1 and Word A,
            // and the parser then refuses it as a column name. The casts to unsigned char are
            // needed because the character tests are undefined for negative values, which UTF-8
            // bytes can be.
            size_t j = i;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
                ++j;
            out.push_back({Token::Number, s.substr(i, j - i)});
            i = j;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t j = i;
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_'))
                ++j;
            out.push_back({Token::Word, s.substr(i, j - i)});
            i = j;
        } else {
            return std::nullopt; // an unquoted name with a character Jet would not accept
        }
    }
    return out;
}

// A size of 0 means that no length was written, which is what the comparison expects for every
// type but Text.
struct ParsedColumn {
    std::string name;
    std::string type;
    int size = 0;
    bool notNull = false;
};

// CREATE TABLE name (col TYPE[(n)] [NOT NULL], ...)
std::optional<std::pair<std::string, std::vector<ParsedColumn>>> parseCreateTable(
    const std::string& s)
{
    const auto tokens = tokenize(s);
    // Six tokens are enough to make the fixed positions 0 to 3 and the last one readable in the
    // checks that follow.
    if (!tokens || tokens->size() < 6)
        return std::nullopt;
    const auto& t = *tokens;
    if (t[0].text != "CREATE" || t[1].text != "TABLE" || t[3].text != "(" || t.back().text != ")")
        return std::nullopt;
    std::vector<ParsedColumn> columns;
    size_t i = 4;
    // The last token is the closing parenthesis, and the loop stops on it. It is neither a word
    // nor a number, so it also ends each look-ahead below before an index can run past the end.
    while (i < t.size() - 1) {
        ParsedColumn c;
        if (t[i].kind != Token::Word && t[i].kind != Token::Name)
            return std::nullopt;
        c.name = t[i++].text;
        if (t[i].kind != Token::Word)
            return std::nullopt;
        c.type = t[i++].text;
        // TEXT(8) takes three tokens after the type: the parenthesis, the number and the closing
        // parenthesis. Types with no length skip this and keep size 0.
        if (t[i].text == "(") {
            if (t[i + 1].kind != Token::Number || t[i + 2].text != ")")
                return std::nullopt;
            c.size = std::stoi(t[i + 1].text);
            i += 3;
        }
        if (t[i].text == "NOT") {
            if (t[i + 1].text != "NULL")
                return std::nullopt;
            c.notNull = true;
            i += 2;
        }
        columns.push_back(c);
        // After a column comes either a comma or the end of the list. Anything else, such as an
        // option this reader does not know, makes the whole parse fail rather than be passed over.
        if (t[i].text == ",")
            ++i;
        else if (i != t.size() - 1)
            return std::nullopt;
    }
    return std::make_pair(t[2].text, columns);
}

// The reverse of the column type rendering. LONG and COUNTER both give Long, so the caller has to
// compare the word itself to tell a counter from a plain number.
FieldType typeFromJet(const std::string& word)
{
    if (word == "TEXT")
        return FieldType::Text;
    if (word == "MEMO")
        return FieldType::Memo;
    if (word == "YESNO")
        return FieldType::Boolean;
    if (word == "BYTE")
        return FieldType::Byte;
    if (word == "SHORT")
        return FieldType::Integer;
    if (word == "LONG" || word == "COUNTER")
        return FieldType::Long;
    if (word == "CURRENCY")
        return FieldType::Currency;
    if (word == "SINGLE")
        return FieldType::Single;
    if (word == "DOUBLE")
        return FieldType::Double;
    if (word == "DATETIME")
        return FieldType::Date;
    if (word == "LONGBINARY")
        return FieldType::LongBinary;
    // Fails the test without stopping it; Guid is returned because no word above maps to it.
    ADD_FAILURE() << "unknown column type " << word;
    return FieldType::Guid;
}

// Labels failure messages, marking the tables of the scratch database apart from the others.
std::string where(const TableSpec& t)
{
    return std::string(t.name) + (t.file == DatabaseFile::Scratch ? " (scratch)" : "");
}

TEST(JetDdl, EveryTableReadsBackAsItsDefinition)
{
    for (const TableSpec* table : allTables()) {
        const QStringList ddl = tableDdl(*table);
        // The CREATE TABLE statement comes first, then one statement per index in the order of the
        // definition. The index test below relies on the same layout when it reads entry n + 1.
        ASSERT_EQ(ddl.size(), 1 + static_cast<qsizetype>(table->indexes.size())) << where(*table);
        const auto parsed = parseCreateTable(ddl[0].toStdString());
        ASSERT_TRUE(parsed) << ddl[0].toStdString();
        EXPECT_EQ(parsed->first, table->name);
        // Must stop the test when the counts differ, as the loop reads both lists with the same
        // index.
        ASSERT_EQ(parsed->second.size(), table->fields.size()) << where(*table);
        for (size_t i = 0; i < table->fields.size(); ++i) {
            const FieldSpec& f = table->fields[i];
            const ParsedColumn& c = parsed->second[i];
            EXPECT_EQ(c.name, f.name) << where(*table);
            EXPECT_EQ(typeFromJet(c.type), f.type) << where(*table) << "." << f.name;
            // The definition's size counts only for Text; for any other type the column must be
            // written without a length.
            EXPECT_EQ(c.size, f.type == FieldType::Text ? f.size : 0)
                << where(*table) << "." << f.name;
            EXPECT_EQ(c.type == "COUNTER", f.autoIncrement) << where(*table) << "." << f.name;
            EXPECT_EQ(c.notNull, f.required) << where(*table) << "." << f.name;
        }
    }
}

// CREATE [UNIQUE] INDEX name ON table (field [DESC], ...) [WITH ...]
TEST(JetDdl, EveryIndexReadsBackAsItsDefinition)
{
    for (const TableSpec* table : allTables()) {
        const QStringList ddl = tableDdl(*table);
        for (size_t n = 0; n < table->indexes.size(); ++n) {
            const IndexSpec& index = table->indexes[n];
            const std::string text = ddl[static_cast<qsizetype>(n) + 1].toStdString();
            const auto tokens = tokenize(text);
            ASSERT_TRUE(tokens) << text;
            const auto& t = *tokens;
            // Starts after CREATE and moves along token by token. For the sample's second index,
            // UNIQUE is at 1, INDEX at 2, KEY at 3, ON at 4, the table at 5 and the parenthesis at
            // 6; without UNIQUE each later one comes a place sooner. Fixed words are asserted,
            // since a miss there would put every later comparison out of step.
            size_t i = 1;
            const bool unique = t[i].text == "UNIQUE";
            i += unique ? 1 : 0;
            ASSERT_EQ(t[i++].text, "INDEX") << text;
            EXPECT_EQ(t[i++].text, index.name) << text;
            ASSERT_EQ(t[i++].text, "ON") << text;
            EXPECT_EQ(t[i++].text, table->name) << text;
            ASSERT_EQ(t[i++].text, "(") << text;
            for (const IndexFieldSpec& f : index.fields) {
                EXPECT_EQ(t[i++].text, f.name) << text;
                // DESC is optional and an ascending key has no word, so the position moves only
                // when it is found. The comma is skipped in the same way after each field but the
                // last.
                const bool desc = t[i].text == "DESC";
                i += desc ? 1 : 0;
                EXPECT_EQ(desc, f.descending) << text;
                i += t[i].text == "," ? 1 : 0;
            }
            ASSERT_EQ(t[i++].text, ")") << text;
            std::string option;
            // Joins what is left after the field list with single spaces, giving for example WITH
            // IGNORE NULL, or an empty text when there is no option.
            for (; i < t.size(); ++i)
                option += (option.empty() ? "" : " ") + t[i].text;
            // A primary index must be written UNIQUE even if its definition sets only the primary
            // flag. Primary is also looked at before ignoreNulls, so it decides the option when
            // both are set.
            EXPECT_EQ(unique, index.unique || index.primary) << text;
            if (index.primary)
                EXPECT_EQ(option, "WITH PRIMARY") << text;
            else if (index.ignoreNulls)
                EXPECT_EQ(option, "WITH IGNORE NULL") << text;
            else
                EXPECT_EQ(option, "") << text;
        }
    }
}

// Staged documents keep the identifier they were copied with.
TEST(JetDdl, ScratchCopiesCarryNoCounter)
{
    for (std::string_view name : scratchCopiedTables()) {
        const TableSpec* table = findTable(name);
        ASSERT_NE(table, nullptr) << name;
        // The option turns counters into plain LONG columns, so a copied row can bring its own
        // number instead of being given a new one.
        const QString create = createTableStatement(*table, DdlOptions{true});
        EXPECT_FALSE(create.contains(QStringLiteral("COUNTER"))) << name;
    }
    // Renders one table both ways, showing that the missing COUNTER comes from the option and not
    // from a table that has no counter.
    const TableSpec* orders = findTable("VENDITE");
    ASSERT_NE(orders, nullptr);
    EXPECT_TRUE(createTableStatement(*orders).contains(QStringLiteral("ID_KEY COUNTER")));
    EXPECT_TRUE(
        createTableStatement(*orders, DdlOptions{true}).contains(QStringLiteral("ID_KEY LONG")));
}

} // namespace
} // namespace ordivo::schema
