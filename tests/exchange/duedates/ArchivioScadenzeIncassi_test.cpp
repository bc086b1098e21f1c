// The transfer file on a small archive: which rows it holds by kind, Nulls, the work table and
// the notes, read back through the layer and through SQLite itself.
#include "exchange/duedates/ArchivioScadenzeIncassi.h"

#include "TrasfArchive.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QStringList>

namespace ordivo::exchange {
namespace {

// The values of one column of a file's table, read by SQLite itself, sorted; Null as "NULL".
QStringList colonna(const QString& file, const QString& sql) {
    // Both pointers start null, so the loop and the clean-up below can run even when opening or
    // preparing failed.
    sqlite3* f = nullptr;
    QStringList valori;
    // Read-only mode does not create a missing file, so a transfer file that was not made fails
    // here instead of reading as an empty database.
    EXPECT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &f, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // EXPECT and not ASSERT, which can only be used in a function returning void. After a bad
    // statement st stays null and the loop is skipped.
    EXPECT_EQ(sqlite3_prepare_v2(f, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK)
        << sqlite3_errmsg(f);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        // The columns of a row are joined with a hyphen, so due date 6 linked to collection 4
        // reads "6-4".
        QStringList riga;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            riga << (sqlite3_column_type(st, i) == SQLITE_NULL
                         ? QStringLiteral("NULL")
                         : QString::fromUtf8(
                               reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
        valori << riga.join(QLatin1Char('-'));
    }
    // The statement goes before the connection: sqlite3_close refuses to close while a statement
    // is still open.
    sqlite3_finalize(st);
    sqlite3_close(f);
    // Sorted as text, so expected lists must be in text order too ("10" would come before "2"),
    // and the queries need no ORDER BY.
    valori.sort();
    return valori;
}

class ArchivioTest : public ordivo::test::ArchiveTest {
protected:
    // The base SetUp is called by hand because gtest runs only the most derived one, and the
    // seeding needs m_db.
    void SetUp() override {
        ArchiveTest::SetUp();
        test::seminaScadenzeIncassi(m_db);
        m_file = m_dir.file("scadenze.ovy");
    }
    // Only the path: each test makes the file itself with CreaFileTrasferimento.
    QString m_file;
};

// With scadenze true the condition picks due dates and their collections follow through the links;
// with false it picks collections and the due dates follow.
struct ContenutoCase {
    const char* id;
    bool scadenze;
    const char* condizione;
    // The keys expected in the file, as sorted texts; a link is written "IDPAG-IDRIS".
    QStringList pagam, links, risolti;
};

// The side that is listed decides how far the copy reaches. Listing due date 1 brings only link
// 1-1, while listing collection 1 brings due dates 1, 2 and 3 with all three links. Collection 4
// settles both 6 and 7 and still arrives once.
const ContenutoCase kContenuto[] = {
    // R1 also settles D2 and D3, which stay out with their links.
    {"due_date_settled_with_others", true, "IDPAG=1", {"1"}, {"1-1"}, {"1"}},
    {"due_date_without_collections", true, "IDPAG=4", {"4"}, {}, {}},
    {"collection_of_a_due_date_settled_twice", false, "IDRIS=2", {"5"}, {"5-2"}, {"2"}},
    {"collection_settling_two_listed", true, "IDPAG IN (6,7)", {"6", "7"}, {"6-4", "7-4"}, {"4"}},
    {"collection_settling_three", false, "IDRIS=1", {"1", "2", "3"}, {"1-1", "2-1", "3-1"}, {"1"}},
};

class ContenutoTest : public ArchivioTest, public ::testing::WithParamInterface<ContenutoCase> {};

TEST_P(ContenutoTest, HoldsTheListedRowsTheirLinksAndTheOtherSide) {
    const ContenutoCase& c = GetParam();
    CreaFileTrasferimento(m_db, m_file, {});
    const ElencoTrasferimento elenco{c.scadenze, QString::fromLatin1(c.condizione), "CODCLI"};
    // Collects every progress call. For IDPAG=4, which has no collections, the calls are still 1,
    // 1, 1.
    QList<int> passi;
    auto avanza = [&passi](int n) { passi << n; };
    const int righe = c.scadenze ? CopiaScadenze(m_db, m_file, elenco, avanza)
                                 : CopiaPagamenti(m_db, m_file, elenco, avanza);
    // The result counts the listed side only: IDRIS=1 returns 1, though three due dates are copied
    // with it.
    EXPECT_EQ(righe, c.scadenze ? c.pagam.size() : c.risolti.size());
    // One step a listed row, then one for each statement whatever it copied.
    EXPECT_EQ(passi, (QList<int>{righe, 1, 1}));
    EXPECT_EQ(colonna(m_file, "SELECT IDPAG FROM PAGAM"), c.pagam);
    EXPECT_EQ(colonna(m_file, "SELECT IDPAG, IDRIS FROM PAGAM_RISOLTI"), c.links);
    EXPECT_EQ(colonna(m_file, "SELECT IDRIS FROM RISOLTI"), c.risolti);
}

INSTANTIATE_TEST_SUITE_P(Casi, ContenutoTest, ::testing::ValuesIn(kContenuto),
                         [](const auto& info) { return std::string(info.param.id); });

// SQLite's quote() writes an empty text as '' and a Null as NULL, which keeps the two apart. The
// listed table has its Null texts turned into empty ones; the links and the other side keep them
// Null.
TEST_F(ArchivioTest, NullTextsArriveEmptyWhenListedAndNullWhenCopied) {
    CreaFileTrasferimento(m_db, m_file, {});
    CopiaScadenze(m_db, m_file, {true, "IDPAG=1", "CODCLI"});
    EXPECT_EQ(colonna(m_file, "SELECT quote(ANNOT), quote(AGENZIA) FROM PAGAM"),
              QStringList{"''-''"});
    EXPECT_EQ(colonna(m_file, "SELECT quote(ANNOT) FROM RISOLTI"), QStringList{"NULL"});
    EXPECT_EQ(colonna(m_file, "SELECT quote(TIPO) FROM PAGAM_RISOLTI"), QStringList{"NULL"});
    // Non-text fields travel as they are, Null included.
    EXPECT_EQ(colonna(m_file, "SELECT quote(DATPAG), IMPORTO_VAL FROM PAGAM"),
              QStringList{"NULL-100.0"});
}

TEST_F(ArchivioTest, MakesTheFourTablesInOrderWithAnEmptyWorkTable) {
    CreaFileTrasferimento(m_db, m_file, {});
    CopiaScadenze(m_db, m_file, {true, "IDPAG=1", "CODCLI"});
    db::Database file = db::Database::open(m_file);
    EXPECT_EQ(file.tableNamesInCreationOrder(),
              (QStringList{"RISOLTI", "PAGAM_RISOLTI", "PAGAM", "APPOGGIO"}));
    // The copies have the archive's fields, in its order, and no index.
    for (const char* t : {"RISOLTI", "PAGAM_RISOLTI", "PAGAM"}) {
        const db::TableDef copia = file.tableDef(t);
        const db::TableDef origine = m_db.tableDef(t);
        // ASSERT, because the loop below indexes both field lists by the same position.
        ASSERT_EQ(copia.fields.size(), origine.fields.size()) << t;
        for (std::size_t i = 0; i < copia.fields.size(); ++i) {
            EXPECT_EQ(copia.fields[i].name, origine.fields[i].name) << t;
            EXPECT_EQ(copia.fields[i].type, origine.fields[i].type) << t;
        }
        EXPECT_TRUE(copia.indexes.empty()) << t;
    }
    const db::TableDef appoggio = file.tableDef("APPOGGIO");
    // size and vuoto are compared for Text fields only; on the Long rows they just fill the place.
    struct Atteso { const char* nome; db::FieldType tipo; int size; bool vuoto; };
    const Atteso attesi[] = {{"IDPAG", db::FieldType::Long, 4, false},
                             {"IDRIS", db::FieldType::Long, 4, false},
                             {"IMPORTO", db::FieldType::Text, 255, false},
                             {"IDDEST", db::FieldType::Long, 4, false},
                             {"TESTO", db::FieldType::Text, 255, true}};
    ASSERT_EQ(appoggio.fields.size(), std::size(attesi));
    for (std::size_t i = 0; i < std::size(attesi); ++i) {
        EXPECT_EQ(appoggio.fields[i].name, attesi[i].nome);
        EXPECT_EQ(appoggio.fields[i].type, attesi[i].tipo);
        if (attesi[i].tipo == db::FieldType::Text) {
            EXPECT_EQ(appoggio.fields[i].size, attesi[i].size);
            EXPECT_EQ(appoggio.fields[i].allowZeroLength, attesi[i].vuoto) << attesi[i].nome;
        }
    }
    // The copy leaves the work table empty; its rows come from the verification on the receiving
    // side.
    EXPECT_TRUE(colonna(m_file, "SELECT * FROM APPOGGIO").isEmpty());
    // The zero-length rules hold for the importer that fills the table.
    EXPECT_EQ(file.execute("INSERT INTO APPOGGIO (IDPAG,TESTO) VALUES (1,'')",
                           db::ExecuteMode::FailOnError),
              1);
    // IMPORTO refuses the zero-length text that TESTO has just accepted, so an empty amount is an
    // error, while an empty TESTO is how a row without an anomaly is stored.
    EXPECT_THROW(file.execute("INSERT INTO APPOGGIO (IDPAG,IMPORTO) VALUES (1,'')",
                              db::ExecuteMode::FailOnError),
                 db::Error);
}

struct NoteCase {
    const char* id;
    const char* note;
    const char* scritte;
};
// A note with nothing left after trimming is written as "Nessuna", so the property exists in each
// case.
const NoteCase kNote[] = {
    {"none", "", "Nessuna"},
    {"blanks_only", "   ", "Nessuna"},
    // Only blanks go: the tab and the line break stay.
    {"trimmed_of_blanks", "  Riga 1\r\nRiga 2\t  ", "Riga 1\r\nRiga 2\t"},
};

class NoteTest : public ArchivioTest, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(NoteTest, WritesTheNotesProperty) {
    CreaFileTrasferimento(m_db, m_file, QString::fromUtf8(GetParam().note));
    db::Database file = db::Database::open(m_file);
    const auto p = file.property({}, {}, "Annotazioni");
    // ASSERT, since the lines below dereference p.
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->type, db::FieldType::Text);
    EXPECT_EQ(p->value.toString(), QString::fromUtf8(GetParam().scritte));
}

INSTANTIATE_TEST_SUITE_P(Casi, NoteTest, ::testing::ValuesIn(kNote),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::exchange
