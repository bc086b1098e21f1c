// What the server text holds where running it cannot show it: physical names, parameter marks,
// outside tables and the statements the runner carries out itself.
#include "JetFixture.h"

#include "platform/db/internal/sql/PgNames.h"

#include <QCryptographicHash>

namespace ordivo::db::internal::sql::test {
namespace {

// A name as Jet spells it, in UTF-8, and the identifier it must become on the server.
struct NameCase {
    const char* id;
    const char* name;
    const char* physical;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.id; }

// Needs no database or schema, since pgIdentifier works on the name alone; hence the plain
// TestWithParam.
class PgName : public ::testing::TestWithParam<NameCase> {};

TEST_P(PgName, FoldsAndShortensAsTheServerStoresIt) {
    const QString got = pgIdentifier(QString::fromUtf8(GetParam().name));
    EXPECT_EQ(got.toStdString(), GetParam().physical);
    // PostgreSQL cuts identifiers after 63 bytes, so the length is taken from the UTF-8 form;
    // counting QString characters would let accented names run over.
    EXPECT_LE(got.toUtf8().size(), 63);
}

// 63 bytes fit; 64 do not
const std::string k63(63, 'A');
const std::string k63Folded(63, 'a');
const std::string k64(64, 'A');
// an accented letter (two bytes) across byte 54 is kept whole or left out whole
const std::string kAccent = std::string(53, 'x') + "\xc3\xa8" + std::string(20, 'y');

// Builds the expected short form apart from the code under test: the first bytes of the folded
// name, an underscore and eight hex digits. With 54 bytes kept that is 54 + 1 + 8 = 63. The hash
// covers the whole folded name, so the part cut off still counts.
std::string shortened(const std::string& folded, std::size_t kept) {
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(folded), QCryptographicHash::Sha1);
    return folded.substr(0, kept) + "_" + hash.left(4).toHex().toStdString();
}

// The entries borrow pointers from k63 and k63Folded, which therefore have to be defined above
// this array and live as long as the tests.
const NameCase kNames[] = {
    {"folded", "CLIENTI", "clienti"},
    {"accent_folded", "QUALITÀ", "qualità"},
    {"index_name", "DETT_ORD__NUMRIGA", "dett_ord__numriga"},
    {"fits_63", k63.c_str(), k63Folded.c_str()},
};
INSTANTIATE_TEST_SUITE_P(Short, PgName, ::testing::ValuesIn(kNames),
                         [](const auto& i) { return std::string(i.param.id); });

TEST(PgNameLong, KeepsWholeCharactersAndTellsNamesApart) {
    EXPECT_EQ(pgIdentifier(QString::fromStdString(k64)).toStdString(),
              shortened(std::string(64, 'a'), 54));
    EXPECT_EQ(pgIdentifier(QString::fromUtf8(kAccent.c_str())).toStdString(),
              shortened(kAccent, 53));  // 53 + the two bytes would pass 54
    // Both names share their first 60 characters and so the 54 that are kept; nothing but the hash
    // can tell them apart.
    const QString a = QString(60, 'x') + "_PRIMO";
    const QString b = QString(60, 'x') + "_SECONDO";
    EXPECT_NE(pgIdentifier(a), pgIdentifier(b));
    EXPECT_EQ(pgIdentifier(a), pgIdentifier(a.toLower()));  // callers may fold first or not
    EXPECT_EQ(pgAttachedTable("jet_ext2", "Righe_Stampa"), "jet_ext2__righe_stampa");
    // The prefix is joined on before shortening, so the limit and the hash apply to the complete
    // name.
    EXPECT_EQ(pgAttachedTable("jet_ext1", a), pgIdentifier("jet_ext1__" + a));
}

// Reuses the fixture's schema to translate for PostgreSQL and looks at the text alone; no server
// is contacted.
class PgText : public JetFixture {
protected:
    Translation server(std::string_view jet) { return translate(jet, m_schema, Dialect::Postgres); }
};

// Jet's unnamed marks are numbered from left to right, so the first ? becomes $1 and values can be
// bound in the order written.
TEST_F(PgText, ParametersAreNumberedForTheServer) {
    const Translation t = server("SELECT ID FROM CLIENTI WHERE CODICE = ? AND NOME <> ?");
    EXPECT_NE(t.sql.find("\"codice\" = $1"), std::string::npos) << t.sql;
    EXPECT_NE(t.sql.find("\"nome\" <> $2"), std::string::npos) << t.sql;
    EXPECT_EQ(t.parameterCount, 2);
}

// Leaving out the dialect must mean SQLite, whose numbered marks are written ?1 and not $1.
TEST_F(PgText, SqliteTextStaysAsItWas) {
    const char* jet = "SELECT CODICE FROM CLIENTI WHERE NOME LIKE 'R*' AND ID = ?";
    EXPECT_EQ(translate(jet, m_schema).sql, translate(jet, m_schema, Dialect::Sqlite).sql);
    EXPECT_NE(translate(jet, m_schema).sql.find("?1"), std::string::npos);
}

TEST_F(PgText, OutsideTablesAreTheRunnersTemporaryTables) {
    // The outside table is registered under its file path, so the translator can look up its
    // fields there.
    m_schema.add("/tmp/stampe.db", {"RIGHE", {{"NUM", FieldType::Long, 0, false}}});
    // The file is named in two ways, by the IN clause and by the bracketed path. Both must lead to
    // one attachment that lists RIGHE once.
    const Translation t = server("INSERT INTO RIGHE IN '/tmp/stampe.db' SELECT ID AS NUM "
                                 "FROM CLIENTI WHERE ID NOT IN (SELECT NUM FROM "
                                 "[/tmp/stampe.db].RIGHE)");
    ASSERT_EQ(t.attachments.size(), 1u);
    EXPECT_EQ(t.attachments[0].alias, "jet_ext1");
    EXPECT_EQ(t.attachments[0].tables, std::vector<QString>{"RIGHE"});
    EXPECT_NE(t.sql.find("INSERT INTO \"jet_ext1__righe\" (\"num\")"), std::string::npos) << t.sql;
    // The alias restores the plain table name, so column references inside the subquery need not
    // know the prefixed one.
    EXPECT_NE(t.sql.find("FROM \"jet_ext1__righe\" AS \"righe\""), std::string::npos) << t.sql;
}

// COPIA is in no schema, as the statement itself creates it, yet it must be listed so that the
// runner learns of it.
TEST_F(PgText, SelectIntoAFileNamesTheTargetAmongTheFilesTables) {
    const Translation t = server("SELECT ID INTO COPIA IN '/tmp/stampe.db' FROM CLIENTI");
    ASSERT_EQ(t.attachments.size(), 1u);
    EXPECT_EQ(t.attachments[0].tables, std::vector<QString>{"COPIA"});
}

struct TextCase {
    const char* id;
    const char* jet;
    const char* holds;  // a fragment the server text must hold
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.id; }

class PgFragment : public PgText, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PgFragment, ServerTextHoldsIt) {
    const std::string sql = server(GetParam().jet).sql;
    EXPECT_NE(sql.find(GetParam().holds), std::string::npos) << sql;
}

// Forms that equal rows alone would not prove. WITH TIES needs an ORDER BY in PostgreSQL, so TOP
// without one becomes LIMIT. NULLS FIRST is spelled out because the server puts nulls last when
// ascending. A star is expanded into the fields, as a bare one would also show jet_rowid. Two
// parameters compared with each other get no collation, since nothing says that they are text.
const TextCase kFragments[] = {
    {"date_argument_typed", "SELECT Year(DATA) FROM CLIENTI",
     "jet_year(CAST(\"data\" AS jet_date))"},
    {"computed_date_argument_typed", "SELECT Month(DATA + 1) FROM CLIENTI",
     "jet_month(CAST((\"data\" + 1) AS jet_date))"},
    {"simple_like_still_jet_like", "SELECT ID FROM CLIENTI WHERE NOME LIKE 'R*'",
     "jet_like(\"nome\", 'R*')"},
    {"ties_by_the_server", "SELECT TOP 2 ID FROM CLIENTI ORDER BY NOME",
     "ORDER BY \"nome\" NULLS FIRST FETCH FIRST 2 ROWS WITH TIES"},
    {"no_ties_without_order", "SELECT TOP 2 ID FROM CLIENTI", " LIMIT 2"},
    {"computed_text_collated", "SELECT ID FROM CLIENTI WHERE UCase(NOME) = 'x'",
     "'x' COLLATE ordivo_nocase"},
    {"unknown_sides_not_collated", "SELECT ID FROM CLIENTI WHERE ? = ?", "($1 = $2)"},
    {"nz_as_coalesce", "SELECT Nz(CITTA, 'x') FROM CLIENTI", "COALESCE(\"citta\", 'x')"},
    {"star_never_shows_row_identity", "SELECT * FROM MAG",
     "SELECT \"mag\".\"codice\", \"mag\".\"giac\", \"mag\".\"note\" FROM"},
    {"delete_join_by_row_identity",
     "DELETE MOV.* FROM MOV INNER JOIN MAG ON MOV.CODICE = MAG.CODICE",
     "WHERE jet_rowid IN (SELECT \"mov\".jet_rowid FROM"},
};
INSTANTIATE_TEST_SUITE_P(Server, PgFragment, ::testing::ValuesIn(kFragments),
                         [](const auto& i) { return std::string(i.param.id); });

}  // namespace
}  // namespace ordivo::db::internal::sql::test
