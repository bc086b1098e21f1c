/*
 * Tests the logic behind the price list grid. Conditions typed by the user become a filter text,
 * the filter and the chosen sort column become a query, and the query is read either whole or
 * through the paged recordset. The filter tests and the cell rules need no archive; the query
 * tests run on a small seeded one and check both the SQL text and the rows it returns. In a
 * filter, #TAB# holds the place of a table prefix that depends on which list is read.
 */
#include "pricing/pricelists/FGestListiniLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/TestBackend.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

namespace ordivo::pricing {
namespace {

// Column numbers of the grid used below.
constexpr int kDitta = 0, kCodice = 1, kLinea = 3, kDescr = 4, kPrezzo = 7, kDataAss = 32;

// Builds a ticked row. The last flag joins this row to the one after it, not to the one before:
// true gives OR, false gives AND.
CondizioneRiga riga(int colonna, int op, const char* v1, const char* v2 = "",
                    bool oppure = false) {
    return {true, colonna, op, QString::fromUtf8(v1), QString::fromUtf8(v2), oppure};
}

// Fixes the field types, so that the filter can be built without reading them from an archive.
TipoCampo tipoFisso(const QString& campo) {
    if (campo == "PREZZO") return TipoCampo::Numero;
    if (campo == "DATA_ASSEGNAZIONE") return TipoCampo::Data;
    return TipoCampo::Testo;
}

// An empty entry {} among the rows is an unticked condition.
struct FiltroCase {
    const char* id;
    CondizioniListino righe;
    const char* atteso;
};

// PREZZO, CODICE and FORNITORE are columns of both tables and get #TAB#, while LINEA and DESCR
// stand bare. In a number the point separates thousands and the comma decimals, so "1.234,5"
// becomes 1234.5, and letters become 0. Apostrophes are doubled. In a "contains" condition the
// typed *, ? and # are bracketed so that they match themselves, and only the outer asterisks are
// wildcards. Dates are typed day first and written month first between # signs.
const FiltroCase kFiltri[] = {
    {"none_ticked", {}, "TRUE"},
    {"price_or_line",
     {riga(kPrezzo, Maggiore, "10,5", "", true), riga(kLinea, Uguale, "AB")},
     "(#TAB#PREZZO>10.5 OR LINEA='AB')"},
    {"thousands_and_comma", {riga(kPrezzo, Uguale, "1.234,5")}, "(#TAB#PREZZO=1234.5)"},
    {"letters_in_number", {riga(kPrezzo, Uguale, "abc")}, "(#TAB#PREZZO=0)"},
    {"apostrophe", {riga(kDescr, Uguale, "l'olio")}, "(DESCR='l''olio')"},
    {"contains_apostrophe", {riga(kDescr, Contiene, "l'olio")}, "(DESCR LIKE '*l''olio*')"},
    {"contains_wildcards", {riga(kCodice, Contiene, "A*1?#")},
     "(#TAB#CODICE LIKE '*A[*]1[?][#]*')"},
    {"march_range", {riga(kDataAss, Compreso, "01/03/2025", "31/03/2025")},
     "(DATA_ASSEGNAZIONE>=#03/01/2025# AND DATA_ASSEGNAZIONE<=#03/31/2025#)"},
    {"is_null_ignores_values", {riga(kDitta, Nullo, "x")}, "(#TAB#FORNITORE IS NULL )"},
    {"not_null", {riga(kDitta, NonNullo, "")}, "(#TAB#FORNITORE IS NOT NULL )"},
    {"and_then_or_one_pair",
     {riga(kLinea, Uguale, "A"), riga(kLinea, Uguale, "B", "", true), riga(kLinea, Uguale, "C")},
     "(LINEA='A' AND LINEA='B' OR LINEA='C')"},
    // the first unticked row ends the condition
    {"gap_ends", {riga(kLinea, Uguale, "A"), {}, riga(kLinea, Uguale, "C")}, "(LINEA='A')"},
};

class RicavaFiltroTest : public ::testing::TestWithParam<FiltroCase> {};

TEST_P(RicavaFiltroTest, BuildsTheCondition) {
    const Filtro f = RicavaFiltro(GetParam().righe, tipoFisso);
    EXPECT_TRUE(f.valido()) << f.errore.toStdString();
    EXPECT_EQ(f.testo, QString::fromUtf8(GetParam().atteso));
}

INSTANTIATE_TEST_SUITE_P(Cases, RicavaFiltroTest, ::testing::ValuesIn(kFiltri),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(RicavaFiltro, DateConditionWithoutDateIsRefused) {
    // A number that cannot be read becomes 0, but a date has no such fallback: empty and
    // unreadable text both make the whole filter invalid.
    for (const char* valore : {"", "xyz"}) {
        const Filtro f = RicavaFiltro({riga(kDataAss, Uguale, valore)}, tipoFisso);
        EXPECT_FALSE(f.valido()) << valore;
    }
    // A range needs both of its dates.
    EXPECT_FALSE(RicavaFiltro({riga(kDataAss, Compreso, "01/03/2025", "")}, tipoFisso).valido());
}

// The names accepted here are read from the product card. PREZZO, FORNITORE and CODICE exist on
// the list's rows too and are not among them.
TEST(VerificaCampoProdotto, IgnoresCaseAndCoversTheFourteenNames) {
    for (const char* c : {"linea", "Descr2", "UNM", "note", "ShelfLife", "cod_cliente"})
        EXPECT_TRUE(VerificaCampoProdotto(c)) << c;
    for (const char* c : {"PREZZO", "FORNITORE", "CODICE", "IVA"})
        EXPECT_FALSE(VerificaCampoProdotto(c)) << c;
}

class CaricaProdottiTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        // The columns are code, firm, description and line. Card prices run 10, 20, 30, 40 and
        // list prices are 100 minus that: 90, 80, 70, 60. The two orders are opposite, so a result
        // shows which price was used.
        const char* prodotti[][4] = {{"A1", "D1", "Zeta", "L1"}, {"B2", "D1", "Alfa", "L2"},
                                     {"C3", "D2", "Beta", "L1"}, {"AB4", "D2", "Gamma", "L2"}};
        double prezzo = 10;
        for (const auto& p : prodotti) {
            m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, LINEA, PREZZO, "
                         "SHELFLIFE) VALUES (?, ?, ?, ?, ?, 30)",
                         db::ExecuteMode::FailOnError, {p[0], p[1], p[2], p[3], prezzo});
            m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO) "
                         "VALUES ('L', ?, ?, ?)",
                         db::ExecuteMode::FailOnError, {p[0], p[1], 100 - prezzo});
            prezzo += 10;
        }
    }
    // Runs the query whole and returns the codes in the order read; the paged reading is compared
    // with this.
    QStringList codici(const QString& sql) {
        QStringList out;
        db::Recordset rs = m_db.openRecordset(sql);
        for (; !rs.eof(); rs.moveNext()) out << rs.value("CODICE").toString();
        return out;
    }
};

TEST_F(CaricaProdottiTest, SortsOnListOrProductFieldsPerListKind) {
    const QString dett = QueryCaricaProdotti("L", kPrezzo, false, {});
    EXPECT_TRUE(dett.endsWith("ORDER BY LISTINI_DETT.PREZZO ASC")) << dett.toStdString();
    // The list prices rise from AB4 at 60 to A1 at 90; the card prices would give the reverse.
    EXPECT_EQ(codici(dett), QStringList({"AB4", "C3", "B2", "A1"}));
    const QString perDescr = QueryCaricaProdotti("L", kDescr, true, {});
    EXPECT_TRUE(perDescr.endsWith("ORDER BY PRODOTTI.DESCR DESC")) << perDescr.toStdString();
    // Zeta, Gamma, Beta, Alfa: the description is taken from the product even though the rows are
    // the list's.
    EXPECT_EQ(codici(perDescr), QStringList({"A1", "AB4", "C3", "B2"}));
    // The main list is read from the product cards alone, so its sort column needs no table
    // prefix.
    const QString principale = QueryCaricaProdotti("PRINCIPALE", kPrezzo, true, {});
    EXPECT_TRUE(principale.endsWith("ORDER BY PREZZO DESC")) << principale.toStdString();
    EXPECT_EQ(codici(principale), QStringList({"AB4", "C3", "B2", "A1"}));
}

TEST_F(CaricaProdottiTest, FilterAppliesWithThePrefixOfTheList) {
    // One filter text serves both kinds of list. On the cards A1 costs 10 and drops out, leaving
    // C3 at 30; on list L they cost 90 and 70, and both stay.
    const QString filtro = "(#TAB#PREZZO>=20 AND LINEA='L1')";
    EXPECT_EQ(codici(QueryCaricaProdotti("PRINCIPALE", kCodice, false, filtro)),
              QStringList({"C3"}));
    EXPECT_EQ(codici(QueryCaricaProdotti("L", kCodice, false, filtro)), QStringList({"A1", "C3"}));
}

// The grid's rows read a page at a time are those of the whole read, in its order, with the
// count before any row and the last row reached from the first; unique prices keep ties out.
TEST_F(CaricaProdottiTest, PagedRowsAreTheWholeReadInOrder) {
    {
        // One transaction covers the 1200 inserts, so they are committed once and not one by one.
        // The block ends it before the rows are read.
        db::Transaction tx(m_db);
        for (int i = 0; i < 600; ++i) {
            const QString codice = QStringLiteral("N%1").arg(i, 3, 10, QChar(u'0'));
            // 37 shares no factor with 600, so (i * 37) % 600 takes each value from 0 to 599 once,
            // in scattered order. Descriptions are therefore unique and do not follow the
            // insertion order. The prices below use 53 in the same way and run from 1000 to 1599,
            // above the four seeded rows.
            m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, LINEA) VALUES (?, 'D3', ?, ?)",
                         db::ExecuteMode::FailOnError,
                         {codice, QStringLiteral("Art %1").arg((i * 37) % 600, 3, 10, QChar(u'0')),
                          i % 2 ? "L1" : "L2"});
            m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO) "
                         "VALUES ('L', ?, 'D3', ?)",
                         db::ExecuteMode::FailOnError, {codice, 1000 + (i * 53) % 600});
        }
        tx.commit();
    }
    struct Case { const char* id; int colonna; bool discendente; QString filtro; };
    // The filtered case keeps 250 rows. Line L1 goes to the odd i, whose prices are odd as well,
    // and the odd prices from 1101 to 1599 number 250. The other two cases read all 604.
    const Case cases[] = {
        {"price", kPrezzo, false, {}},
        {"description_descending", kDescr, true, {}},
        {"filtered", kPrezzo, false, "(#TAB#PREZZO>=1100 AND LINEA='L1')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QString sql = QueryCaricaProdotti("L", c.colonna, c.discendente, c.filtro);
        db::Recordset righe = ApriRigheListino(m_db, "L", c.colonna, c.discendente, c.filtro);
        const int n = int(codici(sql).size());
        // Fatal, because the position checks below rest on this count.
        ASSERT_EQ(righe.recordCount(), n);
        righe.moveLast();
        // Positions count from 0, so the last of n rows is n - 1.
        EXPECT_EQ(righe.absolutePosition(), n - 1);
        EXPECT_EQ(righe.value("CODICE").toString(), codici(sql).last());
        QStringList paginate;
        // Goes back to the start after the jump to the end: the pages must come out the same
        // whatever was read before.
        for (righe.moveFirst(); !righe.eof(); righe.moveNext())
            paginate << righe.value("CODICE").toString();
        EXPECT_EQ(paginate, codici(sql));
    }
}

// In description order a list's rows are those of the plain join, another list's rows left
// out, and on a file the first screen comes through the description index with no sort of the
// whole list.
TEST_F(CaricaProdottiTest, DescriptionOrderReadsThroughTheIndex) {
    // List M shares A1 and C3 with L, so a query that lost its list condition would return these
    // two twice.
    for (const char* riga : {"'A1', 'D1'", "'C3', 'D2'"})
        m_db.execute(QStringLiteral("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, "
                                    "PREZZO) VALUES ('M', %1, 5)").arg(QLatin1String(riga)),
                     db::ExecuteMode::FailOnError);
    // The reference query, written by hand with no regard to speed; only its rows and their order
    // count.
    const QString piana =
        "SELECT LISTINI_DETT.CODICE FROM LISTINI_DETT INNER JOIN PRODOTTI ON "
        "LISTINI_DETT.CODICE=PRODOTTI.CODICE AND LISTINI_DETT.FORNITORE=PRODOTTI.FORNITORE "
        "WHERE LISTINI_DETT.ID_INTERNO='L'";
    struct Case { const char* id; bool discendente; QString filtro, condizione; };
    // The condizione text is filtro with its prefixes written out: #TAB# becomes LISTINI_DETT, and
    // LINEA belongs to PRODOTTI. It keeps B2, C3 and A1 and drops AB4, whose price is 60 and whose
    // line is L2.
    const Case cases[] = {
        {"ascending", false, {}, {}},
        {"descending", true, {}, {}},
        {"filtered", false, "(#TAB#PREZZO>=70 OR LINEA='L1')",
         " AND (LISTINI_DETT.PREZZO>=70 OR PRODOTTI.LINEA='L1')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QString sql = QueryCaricaProdotti("L", kDescr, c.discendente, c.filtro);
        const QStringList attese = codici(piana + c.condizione + " ORDER BY PRODOTTI.DESCR" +
                                          (c.discendente ? " DESC" : ""));
        // Two empty results would be equal and prove nothing.
        ASSERT_FALSE(attese.isEmpty());
        EXPECT_EQ(codici(sql), attese);
        if (test::archivesOnServer()) continue;  // the server's planner reads so few rows whole
        // SQLite names the index it walks in its plan, and reports a TEMP B-TREE when it has to
        // sort the rows itself.
        const QString piano = m_db.queryPlan(sql).join('\n');
        EXPECT_TRUE(piano.contains("PRODOTTI__DESCR")) << piano.toStdString();
        EXPECT_FALSE(piano.contains("TEMP B-TREE")) << piano.toStdString();
    }
}

TEST_F(CaricaProdottiTest, OrdinaryListReadsShelfLifeFromTheProduct) {
    // The list's rows are inserted without a shelf life, so the 30 can only come from the card.
    db::Recordset rs = m_db.openRecordset(QueryCaricaProdotti("L", kCodice, false, {}));
    EXPECT_EQ(rs.value("SHELFLIFE").toInt(), 30);
}

TEST_F(CaricaProdottiTest, FindSearchesForwardAndWraps) {
    db::Recordset rs = m_db.openRecordset(QueryCaricaProdotti("L", kCodice, false, {}));
    // rows by code: A1, AB4, B2, C3
    rs.setAbsolutePosition(3);
    // The search starts after the current row and ignores case. From C3, the last row, it wraps to
    // A1; from A1 it goes on to AB4 and does not find A1 again; from AB4 it passes B2 and C3 and
    // wraps to A1.
    ASSERT_TRUE(CercaArticolo(rs, "CODICE", "a"));
    EXPECT_EQ(rs.value("CODICE").toString(), "A1");
    ASSERT_TRUE(CercaArticolo(rs, "CODICE", "a"));
    EXPECT_EQ(rs.value("CODICE").toString(), "AB4");
    ASSERT_TRUE(CercaArticolo(rs, "CODICE", "a"));
    EXPECT_EQ(rs.value("CODICE").toString(), "A1");
    // A search without a match leaves the recordset on the row it was on.
    EXPECT_FALSE(CercaArticolo(rs, "CODICE", "zz"));
    EXPECT_EQ(rs.value("CODICE").toString(), "A1");
    // Blank text is no search at all and returns false.
    EXPECT_FALSE(CercaArticolo(rs, "DESCR", "  "));
}

TEST_F(CaricaProdottiTest, FieldTypesComeFromTheTables) {
    // These types decide how a condition is written: bare number, date between # signs or quoted
    // text.
    EXPECT_EQ(TipoCampoListino(m_db, "PREZZO", false), TipoCampo::Numero);
    EXPECT_EQ(TipoCampoListino(m_db, "DATA_ASSEGNAZIONE", false), TipoCampo::Data);
    EXPECT_EQ(TipoCampoListino(m_db, "SHELFLIFE", false), TipoCampo::Numero);
    EXPECT_EQ(TipoCampoListino(m_db, "NOTE", true), TipoCampo::Testo);
}

}  // namespace
}  // namespace ordivo::pricing

namespace ordivo::pricing {
namespace {

// The result expected when text is typed into a grid cell: whether it is accepted, the value to
// store, and whether the cell is to be cleared. The storage type defaults to Single and matters
// for numbers.
struct CellaCase {
    const char* id;
    int colonna;
    TipoCampo tipo;
    const char* testo;
    bool accetta;
    QVariant valore;
    bool svuota;
    db::FieldType dato = db::FieldType::Single;  // the column's storage type
};

// An empty text is refused in column 4 and accepted in column 25. In a number a single point or
// comma is the decimal sign; unlike in the filter, "1.234,5" is not read as thousands and gives 0,
// as letters do. The limits are those of the storage types: Single reaches about 3.4e38, Integer
// runs from -32768 to 32767, Byte starts at 0, Long ends a little above 2.1e9 and Currency at
// about 9.2e14.
const CellaCase kCelle[] = {
    {"empty_description_refused", 4, TipoCampo::Testo, "", false, QString(), false},
    {"description_kept", 4, TipoCampo::Testo, "Vite", true, QString("Vite"), false},
    {"empty_season_accepted", 25, TipoCampo::Testo, "", true, QString(), false},
    {"price_point", 7, TipoCampo::Numero, "12.5", true, 12.5, false},
    {"price_comma", 7, TipoCampo::Numero, "12,5", true, 12.5, false},
    {"price_letters", 7, TipoCampo::Numero, "abc", true, 0.0, false},
    {"price_thousands_and_comma", 7, TipoCampo::Numero, "1.234,5", true, 0.0, false},
    {"price_keeps_double", 15, TipoCampo::Numero, "1234567.891", true, 1234567.891, false},
    // Words C would read as numbers are no prices: never stored as infinity or nothing.
    {"price_inf", 7, TipoCampo::Numero, "inf", true, 0.0, false},
    {"price_nan", 7, TipoCampo::Numero, "nan", true, 0.0, false},
    {"price_too_big", 7, TipoCampo::Numero, "1e400", true, 0.0, false},
    // A number the column's type cannot hold is refused, the typed text kept.
    {"single_too_big", 7, TipoCampo::Numero, "1e308", false, QVariant(), false},
    {"single_largest", 7, TipoCampo::Numero, "3,4e38", true, 3.4e38, false},
    {"double_holds_it", 15, TipoCampo::Numero, "1e308", true, 1e308, false, db::FieldType::Double},
    {"integer_too_big", 20, TipoCampo::Numero, "32768", false, QVariant(), false,
     db::FieldType::Integer},
    {"integer_edge", 20, TipoCampo::Numero, "-32768", true, -32768.0, false,
     db::FieldType::Integer},
    {"byte_negative", 20, TipoCampo::Numero, "-1", false, QVariant(), false, db::FieldType::Byte},
    {"long_too_big", 20, TipoCampo::Numero, "3e9", false, QVariant(), false, db::FieldType::Long},
    {"currency_too_big", 20, TipoCampo::Numero, "1e15", false, QVariant(), false,
     db::FieldType::Currency},
    // The day of the month the test runs in: its value is made when the test runs.
    {"date_day_only", 32, TipoCampo::Data, "3", true, QVariant(), false},
    {"date_letters", 32, TipoCampo::Data, "xx", false, QVariant(), true},
};

class RegolaCellaTest : public ::testing::TestWithParam<CellaCase> {};

TEST_P(RegolaCellaTest, AppliesTheColumnRule) {
    const CellaCase& c = GetParam();
    const EsitoCella e = RegolaCella(c.colonna, c.tipo, QString::fromUtf8(c.testo), c.dato);
    EXPECT_EQ(e.accetta, c.accetta);
    EXPECT_EQ(e.svuota, c.svuota);
    // Today is read while the test runs: before, the tests' time zone is not yet set.
    const QDate oggi = QDate::currentDate();
    // A day typed alone is completed with the current month and year, so "3" means the third of
    // this month.
    const QVariant atteso = c.tipo == TipoCampo::Data && c.accetta
                                ? QVariant(QDate(oggi.year(), oggi.month(), 3))
                                : c.valore;
    // The value counts only for an accepted cell; for a refused one the table's entry is not
    // compared.
    if (c.accetta) { EXPECT_EQ(e.valore, atteso); }
    // Only a number outside its type brings up a message. An empty description and an unreadable
    // date are refused silently, and the date also clears the cell.
    const bool fuoriTipo = !c.accetta && c.tipo == TipoCampo::Numero;
    EXPECT_EQ(e.messaggio, fuoriTipo ? QStringLiteral("Valore non numerico.") : QString());
}

INSTANTIATE_TEST_SUITE_P(Cases, RegolaCellaTest, ::testing::ValuesIn(kCelle),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::pricing

namespace ordivo::pricing {
namespace {

TEST(FiltraTastoDecimale, PointBecomesCommaAndASecondCommaIsDropped) {
    // In "1,2.3" the point first turns into a comma, which is then the second one and is dropped,
    // giving "1,23". The minus sign passes through.
    const std::pair<const char*, const char*> casi[] = {
        {"12.5", "12,5"}, {"12,5,", "12,5"}, {"1,2.3", "1,23"}, {"", ""}, {"-3", "-3"}};
    for (const auto& [testo, atteso] : casi)
        EXPECT_EQ(FiltraTastoDecimale(testo), QString(atteso)) << testo;
}

TEST(SceltaPerColonna, OnlyFirmLineSeasonAndType) {
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
    // addresses.
    EXPECT_STREQ(SceltaPerColonna(0)->tabella, "FORNIT");
    EXPECT_STREQ(SceltaPerColonna(3)->codice, "LINEA");
    EXPECT_STREQ(SceltaPerColonna(25)->titolo, "Scegliere la stagione");
    EXPECT_STREQ(SceltaPerColonna(28)->tabella, "TIPI_PRODOTTO");
    // Columns without a picker give an empty optional, so a caller has to test the result before
    // reading its fields.
    for (int c : {1, 4, 7, 32}) EXPECT_FALSE(SceltaPerColonna(c).has_value()) << c;
}

}  // namespace
}  // namespace ordivo::pricing
