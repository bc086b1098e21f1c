// The counter and flag repairs and the order-row conversion on a real archive.
#include "maintenance/ConvOffLogic.h"
#include "maintenance/SistemaId_keyLogic.h"

#include "UpkeepRows.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Index.h"
#include "platform/db/Recordset.h"

namespace ordivo::maintenance {
namespace {

using test::count;
using test::seed;

// Shared ground for the repairs: a real archive, a way to set a table's key counter to any value,
// and a way to see which key it gives next. The tests set up rows and counters, run one repair and
// read the result back with SQL. The conversion tests build on it with their own helpers for
// headers and rows.
class RiparazioniTest : public test::ArchiveTest {
protected:
    int n(const QString& sql) { return count(m_db, sql); }
    // The key the next header stored takes.
    int prossimaChiave(const QString& tabella)
    {
        // Leaves ID_KEY out so that the counter supplies it, and marks the row with a client code
        // to find it again. The insert draws a number itself, so the tests call this once per
        // table, after the repair.
        m_db.execute(QStringLiteral("INSERT INTO %1 (CODCLI) VALUES ('NUOVO')").arg(tabella),
                     db::ExecuteMode::FailOnError);
        const int chiave =
            n(QStringLiteral("SELECT ID_KEY FROM %1 WHERE CODCLI = 'NUOVO'").arg(tabella));
        // The probe row goes away so that it does not count as a document in later checks.
        m_db.execute(QStringLiteral("DELETE FROM %1 WHERE CODCLI = 'NUOVO'").arg(tabella));
        return chiave;
    }
    // What another program writing the table leaves: the counter where it was told.
    void contatore(const QString& tabella, int prossimo)
    {
        // Writes the counter's own row, whose next field is the number to be given out next: with
        // 7 there and no repair, the next header gets key 7. An update only, so the table's row
        // must already exist.
        m_db.execute(QStringLiteral("UPDATE _ordivo_counters SET next = ? WHERE tbl = ? AND "
                                    "fld = 'ID_KEY'"),
                     db::ExecuteMode::FailOnError, {prossimo, tabella});
    }
};

// One start state of a table and its counter, applied to both tables in turn.
struct ContatoreCase {
    const char* id;
    int massimo;    // highest key, 0 for an empty table
    int prossimo;   // the counter before the repair
    int atteso;     // the next key after it
};

// With rows present, the expected key is the larger of the highest key plus three and the counter
// plus one. For 50000 and counter 1 that is 50003 against 2; for counter 60000 it is 50003 against
// 60001. An empty table keeps its counter.
const ContatoreCase kContatori[] = {
    // The old loop ran about 50,000 passes here; the next key is past the highest plus two.
    {"far_behind", 50000, 1, 50003},
    {"just_past", 50000, 50001, 50003},
    // Already beyond: one number used up, as one pass did.
    {"beyond", 50000, 60000, 60001},
    {"empty_table_unchanged", 0, 7, 7},
};

class ContatoreTest : public RiparazioniTest,
                      public ::testing::WithParamInterface<ContatoreCase> {};

TEST_P(ContatoreTest, NextKeyAfterTheRepair)
{
    const ContatoreCase& c = GetParam();
    for (const QString tabella : {QStringLiteral("VENDITE"), QStringLiteral("FATTURE")}) {
        SCOPED_TRACE(tabella.toStdString());
        // Zero stands for an empty table, so no row is stored.
        if (c.massimo > 0)
            m_db.execute(QStringLiteral("INSERT INTO %1 (ID_KEY) VALUES (?)").arg(tabella),
                         db::ExecuteMode::FailOnError, {c.massimo});
        // Comes after the insert, so that whatever storing an explicit key did to the counter is
        // overwritten by the case's value.
        contatore(tabella, c.prossimo);
    }
    SceltaSistemaIdKey scelta;
    scelta.Vendite = true;
    scelta.Fatture = true;
    EseguiSistemaIdKey(m_db, scelta);
    EXPECT_EQ(prossimaChiave(QStringLiteral("VENDITE")), c.atteso);
    EXPECT_EQ(prossimaChiave(QStringLiteral("FATTURE")), c.atteso);
}

// The ids become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, ContatoreTest, ::testing::ValuesIn(kContatori),
                         [](const auto& info) { return std::string(info.param.id); });

// Only the ticked table's counter moves.
TEST_F(RiparazioniTest, OnlyTheTickedCounter)
{
    // Both tables start the same, highest key 100 and counter 1, so a difference at the end comes
    // from the tick alone.
    for (const QString tabella : {QStringLiteral("VENDITE"), QStringLiteral("FATTURE")}) {
        m_db.execute(QStringLiteral("INSERT INTO %1 (ID_KEY) VALUES (100)").arg(tabella),
                     db::ExecuteMode::FailOnError);
        contatore(tabella, 1);
    }
    // Vendite is not set here: the test relies on the choices starting unticked.
    SceltaSistemaIdKey scelta;
    scelta.Fatture = true;
    EseguiSistemaIdKey(m_db, scelta);
    // The highest key plus three, as in the table of cases; the other counter still gives 1.
    EXPECT_EQ(prossimaChiave(QStringLiteral("FATTURE")), 103);
    EXPECT_EQ(prossimaChiave(QStringLiteral("VENDITE")), 1);
}

TEST_F(RiparazioniTest, InactiveNullBecomesZeroTheRestKept)
{
    // The codes name the start value: N is Null, Z zero, U one.
    seed(m_db, "CLIENTI", {{"CODICE", "N"}, {"INATTIVO", QVariant()}});
    seed(m_db, "CLIENTI", {{"CODICE", "Z"}, {"INATTIVO", 0}});
    seed(m_db, "CLIENTI", {{"CODICE", "U"}, {"INATTIVO", 1}});
    seed(m_db, "FORNIT", {{"COD", "N"}, {"INATTIVO", QVariant()}});
    seed(m_db, "FORNIT", {{"COD", "U"}, {"INATTIVO", 1}});
    // Counts only the rows that hold their expected value, so the full count shows in one query
    // that the Null changed and the others did not.
    const QString clienti = QStringLiteral(
        "SELECT COUNT(*) FROM CLIENTI WHERE (CODICE = 'N' AND INATTIVO = 0) OR "
        "(CODICE = 'Z' AND INATTIVO = 0) OR (CODICE = 'U' AND INATTIVO = 1)");
    const QString ditte = QStringLiteral(
        "SELECT COUNT(*) FROM FORNIT WHERE (COD = 'N' AND INATTIVO = 0) OR "
        "(COD = 'U' AND INATTIVO = 1)");
    // The second pass finds no Null left and must leave the same result, so the repair can be run
    // again.
    for (int volta = 1; volta <= 2; ++volta) {
        SCOPED_TRACE(volta);
        EseguiPulisciInattivo(m_db);
        EXPECT_EQ(n(clienti), 3);
        EXPECT_EQ(n(ditte), 2);
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE INATTIVO IS NULL")), 0);
    }
}

struct TipoCase {
    const char* id;
    const char* tipodep;  // nullptr: Null
    const char* lib3;
};

// Only the exact text "Offerta" makes an offer; anything else, empty and Null included, becomes
// "Ordine".
const TipoCase kTipi[] = {
    {"offer", "Offerta", "Offerta"},
    {"capitals_are_no_offer", "OFFERTA", "Ordine"},
    {"order", "Ordine", "Ordine"},
    {"empty", "", "Ordine"},
    {"null", nullptr, "Ordine"},
};

// Stores headers and rows that match by default, so a test states only what differs. The default
// client code has an apostrophe, which would break a statement that pasted it in unquoted.
class ConvOffTest : public RiparazioniTest {
protected:
    void testata(int id, const QVariant& tipo, const QString& cliente = QStringLiteral("C'1"))
    {
        seed(m_db, "VENDITE", {{"ID_KEY", id}, {"CODCLI", cliente}, {"NUMORD", "7"},
                               {"DATA", QDate(2025, 3, 1)}, {"TIPODEP", tipo}});
    }
    void riga(int id, const QString& cliente = QStringLiteral("C'1"),
              const QDate& data = QDate(2025, 3, 1))
    {
        // The question mark is neither of the two kinds, so a row that still shows it was not
        // touched by the conversion.
        seed(m_db, "DETT_ORD", {{"ID_KEY", id}, {"CODCLI", cliente}, {"NUMORD", "7"},
                                {"DATA", data}, {"LIB3", "?"}});
    }
    QStringList lib3()
    {
        // Sorted by key, so each position in the list belongs to a known row.
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT LIB3 FROM DETT_ORD ORDER BY ID_KEY, CODCLI"),
            db::RecordsetType::Snapshot);
        QStringList result;
        for (; !rs.eof(); rs.moveNext())
            result << rs.value(0).toString();
        return result;
    }
};

class ConvOffTipoTest : public ConvOffTest, public ::testing::WithParamInterface<TipoCase> {};

TEST_P(ConvOffTipoTest, RowsTakeTheirHeadersKind)
{
    const TipoCase& c = GetParam();
    testata(1, c.tipodep ? QVariant(QString::fromUtf8(c.tipodep)) : QVariant());
    // Two rows under one header: both must be converted, not just the first found.
    riga(1);
    riga(1);
    ASSERT_TRUE(EseguiConvOff(m_db));
    EXPECT_EQ(lib3(), QStringList({QString::fromUtf8(c.lib3), QString::fromUtf8(c.lib3)}));
}

INSTANTIATE_TEST_SUITE_P(, ConvOffTipoTest, ::testing::ValuesIn(kTipi),
                         [](const auto& info) { return std::string(info.param.id); });

// Rows are matched on client, number and date; a row matching two headers takes the kind of
// the highest key; a header without rows and rows without a header change nothing.
TEST_F(ConvOffTest, MatchedOnClientNumberAndDate)
{
    // The row with key 1 matches headers 1 and 5 and takes "Offerta" from 5. Its own key equals
    // that of header 1, which shows that the keys of rows and headers are not compared.
    testata(1, QStringLiteral("Ordine"));
    testata(5, QStringLiteral("Offerta"));  // same client, number and date, higher key
    testata(6, QStringLiteral("Offerta"), QStringLiteral("VUOTO"));
    riga(1);
    // Differs from the headers only in the client, the next row only in the date, by one day; both
    // keep their question mark.
    riga(2, QStringLiteral("C'2"));
    riga(3, QStringLiteral("C'1"), QDate(2025, 3, 2));
    ASSERT_TRUE(EseguiConvOff(m_db));
    EXPECT_EQ(lib3(), QStringList({QStringLiteral("Offerta"), QStringLiteral("?"),
                                   QStringLiteral("?")}));
}

TEST_F(ConvOffTest, IndexReplacedFromTheDefinition)
{
    const QString tabella = QStringLiteral("DETT_ORD");
    m_db.dropIndex(tabella, QStringLiteral("NUMORD"));
    // An index without LIB3 and with its name in mixed case takes the place of the current one, so
    // the test can tell whether the conversion replaces it.
    db::Index vecchio;
    vecchio.name = QStringLiteral("Numord");
    vecchio.fields = {{QStringLiteral("CODCLI")}, {QStringLiteral("NUMORD")},
                      {QStringLiteral("DATA")}};
    m_db.createIndex(tabella, vecchio);
    ASSERT_TRUE(EseguiConvOff(m_db));
    const std::optional<db::Index> nuovo = m_db.findIndex(tabella, QStringLiteral("NUMORD"));
    ASSERT_TRUE(nuovo);
    // The capitals show that the index was made again and not just found: the lookup alone does
    // not prove it.
    EXPECT_EQ(nuovo->name, QStringLiteral("NUMORD"));
    QStringList campi;
    for (const db::IndexField& f : nuovo->fields)
        campi << f.name.toUpper();
    // LIB3 is now the second field. Names are raised to capitals first, so only the fields and
    // their order count.
    EXPECT_EQ(campi, QStringList({QStringLiteral("CODCLI"), QStringLiteral("LIB3"),
                                  QStringLiteral("NUMORD"), QStringLiteral("DATA")}));
}

// Another connection on the archive: refused before anything changes.
TEST_F(ConvOffTest, RefusedWhileAnotherConnectionHoldsTheArchive)
{
    testata(1, QStringLiteral("Offerta"));
    riga(1);
    // A second connection to the same file, held open during the first call.
    db::Database altra = db::Database::open(mainPath());
    EXPECT_FALSE(EseguiConvOff(m_db));
    EXPECT_EQ(lib3(), QStringList({QStringLiteral("?")}));
    altra.close();
    // The same call succeeds once the other connection is closed, so the refusal left nothing
    // behind that would block a new try.
    EXPECT_TRUE(EseguiConvOff(m_db));
    EXPECT_EQ(lib3(), QStringList({QStringLiteral("Offerta")}));
}

}  // namespace
}  // namespace ordivo::maintenance
