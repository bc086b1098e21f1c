// The product picker's rules over a real archive and scratch database: the lists it offers, the
// working copies, the product list and the result it hands back.
#include "documents/linetools/FSELPRODLogic.h"

#include "documents/orders/OrderTestArchive.h"

#include "support/QStringPrinter.h"

#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <QMap>

namespace ordivo::documents::picker {
namespace {

// Products, price lists and purchases are inserted in the main archive, then prepare() makes the
// working copies in the scratch database and resets the quantities. CaricaProdotti lists from
// there, with mainPath() as the way back to the archive, scriviQuantita stores what a user types,
// and costruisciRisultato turns the chosen codes into the result. Archive rows therefore have to
// exist before prepare(), and quantities have to be written after it, because the reset clears
// them.
class PickerTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        // The scratch tables are emptied too, so that a test sees no copy it did not make itself.
        for (const char* t : {"PRODOTTI", "LISTINI_DETT", "STORCLI"}) {
            m_db.execute(QString("DELETE * FROM %1").arg(t));
            m_scratch.execute(QString("DELETE * FROM %1").arg(t));
        }
    }
    void product(const QString& code, const QString& firm, const QVariantMap& more = {})
    {
        // The key fields are set after the extra ones and win over them; the description is filled
        // in only when the caller gave none.
        QVariantMap f = more;
        f["CODICE"] = code;
        f["FORNITORE"] = firm;
        if (!f.contains("DESCR")) f["DESCR"] = "Prodotto " + code;
        insert("PRODOTTI", f);
    }
    // The cost is half the price, so a price of 12.5 shows up later as a cost of 6.25.
    void listRow(const QString& list, const QString& code, const QString& firm, double price)
    {
        insert("LISTINI_DETT", {{"ID_INTERNO", list}, {"CODICE", code}, {"FORNITORE", firm},
                                {"PREZZO", price}, {"COSTO", price / 2}});
    }
    void bought(const QString& cli, const QString& code, const QString& firm, int dest = 0)
    {
        insert("STORCLI", {{"CODCLI", cli}, {"CODPRO", code}, {"DITTA", firm}, {"DEST", dest}});
    }
    QStringList codes(db::Database& db, const QString& sql, const QVariantList& p = {})
    {
        QStringList out;
        db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, p);
        for (; !rs.eof(); rs.moveNext()) out << rs.value(0).toString();
        return out;
    }
    // Code and firm are returned together, because the same code may exist under several firms.
    QStringList listed(const PickerContext& c, const QString& list, const ProductFilters& f = {})
    {
        QStringList out;
        db::Recordset rs = CaricaProdotti(m_scratch, c, list, f, mainPath());
        for (; !rs.eof(); rs.moveNext())
            out << rs.value("CODICE").toString() + "/" + rs.value("FORNITORE").toString();
        return out;
    }
    PickerContext firmContext(const QString& firm = "F1")
    {
        PickerContext c;
        c.codCli = "C1";
        c.ditta = firm;
        c.dataDoc = QDate(2025, 6, 1);
        return c;
    }
    void prepare(const PickerContext& c)
    {
        // PreparaCopieLocali reports failure through a message, and an empty one means success.
        ASSERT_TRUE(PreparaCopieLocali(m_scratch, mainPath(), c).isEmpty());
        AzzeraQuantita(m_scratch);
    }
};

// ---- Ranking of the price lists ---------------------------------------------------------------

TEST_F(PickerTest, GroupScoresFollowTheListGroupAsAPrefixEmptyTextAndNullApart)
{
    // A list whose group is a prefix of the customer's gets 256 plus the length of that group. For
    // AB12 the list AB gets 256 + 2 = 258, AB12 gets 256 + 4 = 260 and an empty group gets 256 +
    // 0. AC is no prefix and NULL is no group, so both get nothing.
    struct Case { const char* id; QVariant group; int groupPoints; };
    const Case cases[] = {
        {"AB", "AB", 258}, {"AB12", "AB12", 260}, {"AC", "AC", 0},
        {"EMPTY", QString(""), 256}, {"NULL", QVariant(), 0},
    };
    for (const Case& c : cases) {
        QVariantMap f{{"ID_INTERNO", c.id}, {"DESCR", c.id}, {"VAL_DA", QDate(2025, 1, 1)},
                      {"VAL_AL", QDate(2025, 12, 31)}};
        // A NULL group is left out of the insert. QString("") is empty but not null, so it is
        // stored as empty text and scores differently.
        if (!c.group.isNull()) f["CD_GRUPPO"] = c.group;
        insert("LISTINI", f);
    }
    for (const bool withGroup : {true, false}) {
        SCOPED_TRACE(withGroup ? "group AB12" : "no group");
        PickerContext pc;
        // With no group on the customer's side, even the exact and the empty groups earn nothing
        // and all lists stay at 1024.
        pc.gruppo = withGroup ? "AB12" : "";
        pc.dataDoc = QDate(2025, 6, 1);
        QMap<QString, int> score;
        for (db::Recordset rs = CaricaListini(m_db, pc); !rs.eof(); rs.moveNext())
            score[rs.value("ID_INTERNO").toString()] = rs.value("PRIORITA").toInt();
        for (const Case& c : cases)
            EXPECT_EQ(score.value(c.id), 1024 + (withGroup ? c.groupPoints : 0)) << c.id;
    }
}

TEST_F(PickerTest, ListsOfTheFirmAndOfNoFirmTiesByStartDateLineCounts)
{
    auto list = [&](const char* id, const char* firm, const char* line, QDate from) {
        QVariantMap f{{"ID_INTERNO", id}, {"DESCR", id}, {"VAL_DA", from},
                      {"VAL_AL", QDate(2025, 12, 31)}, {"CD_DITTA", firm}};
        // A list without a line leaves CD_LINEA unset, which keeps it apart from one made for a
        // given line.
        if (*line) f["CD_LINEA"] = line;
        insert("LISTINI", f);
    };
    list("LATE", "", "", QDate(2025, 3, 1));
    list("EARLY", "", "", QDate(2025, 1, 1));
    list("F1", "F1", "", QDate(2025, 1, 1));
    list("F2", "F2", "", QDate(2025, 1, 1));
    list("LINE", "", "L1", QDate(2025, 5, 1));
    PickerContext pc = firmContext();
    pc.linea = "L1";
    auto ids = [&](const PickerContext& c) {
        QStringList out;
        for (db::Recordset rs = CaricaListini(m_db, c); !rs.eof(); rs.moveNext())
            out << rs.value("ID_INTERNO").toString();
        return out;
    };
    // F2's list is left out for firm F1. The firm's own list comes first, then the one for line L1
    // although it starts last, and the two remaining equals are ordered by the earlier start date.
    EXPECT_EQ(ids(pc), (QStringList{"F1", "LINE", "EARLY", "LATE"}));
    // Without a firm in the context no list is filtered out, F2's included.
    pc.ditta.clear();
    EXPECT_EQ(ids(pc).size(), 5);
}

// ---- Working copies ---------------------------------------------------------------------------

TEST_F(PickerTest, ListsHoldOnlyTheFirmTheCopyOnlyTheChosenRowApostrophesIncluded)
{
    // Firm and client both hold an apostrophe, which would end a text literal early in any
    // statement that joined the values in unescaped.
    product("A1", "F'1");
    product("A2", "F'1");
    product("B1", "F2");
    listRow("L1", "A1", "F'1", 10);
    listRow("L1", "B1", "F2", 20);
    bought("C'1", "A1", "F'1");
    bought("C2", "B1", "F2");
    PickerContext c = firmContext("F'1");
    c.codCli = "C'1";
    prepare(c);
    EXPECT_EQ(listed(c, "PRINCIPALE"), (QStringList{"A1/F'1", "A2/F'1"}));
    EXPECT_EQ(listed(c, "L1"), QStringList{"A1/F'1"});
    EXPECT_EQ(codes(m_scratch, "SELECT CODPRO FROM STORCLI"), QStringList{"A1"});
    scriviQuantita(m_scratch, mainPath(), "A1", "F'1", "TMP", 4);
    // The scratch table's content depends on sorgenteElenchi: when it returns nothing, the table
    // holds all products of the firm, otherwise only the row that received a quantity.
    const QString copied = sorgenteElenchi(mainPath()).isEmpty() ? "A1,A2" : "A1";
    EXPECT_EQ(codes(m_scratch, "SELECT CODICE FROM PRODOTTI ORDER BY CODICE").join(","), copied);
    // The product was inserted without a packaging type, so "Confezioni" is filled in along the
    // way.
    EXPECT_EQ(codes(m_scratch, "SELECT TIPOCONF FROM PRODOTTI WHERE CODICE='A1'"),
              QStringList{"Confezioni"});
    EXPECT_EQ(scalar(m_scratch, "SELECT TMP FROM PRODOTTI WHERE CODICE='A1'").toDouble(), 4);

    // No firm means products of all firms, but no client means an empty purchase copy, not
    // everybody's purchases.
    c.ditta.clear();
    c.codCli.clear();
    prepare(c);
    EXPECT_EQ(listed(c, "PRINCIPALE"), (QStringList{"A1/F'1", "A2/F'1", "B1/F2"}));
    EXPECT_EQ(listed(c, "L1"), (QStringList{"A1/F'1", "B1/F2"}));
    // The quantity typed before the preparation is gone.
    db::Recordset rs = CaricaProdotti(m_scratch, c, "PRINCIPALE", {}, mainPath());
    EXPECT_EQ(rs.value("TMP").toDouble(), 0);
    EXPECT_TRUE(codes(m_scratch, "SELECT CODPRO FROM STORCLI").isEmpty());
}

TEST_F(PickerTest, ResettingQuantitiesKeepsTheCopiesAndTheirPackaging)
{
    product("A1", "F1");
    prepare(firmContext());
    // Writing a quantity guarantees that A1 has a row in the scratch table, which the direct
    // update below needs.
    scriviQuantita(m_scratch, mainPath(), "A1", "F1", "TMP", 5);
    m_scratch.execute("UPDATE PRODOTTI SET TMP=5, QTAOMAGGIO=2, RIPETUTO=3, TIPOCONF='Pallet'");
    // With the archive emptied, a row that survives the reset can only be the existing copy; a
    // fresh load would find nothing.
    m_db.execute("DELETE * FROM PRODOTTI");
    AzzeraQuantita(m_scratch);  // what the no-load flag leaves of the opening
    db::Recordset rs = m_scratch.openRecordset("SELECT * FROM PRODOTTI");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("TMP").toDouble(), 0);
    EXPECT_EQ(rs.value("QTAOMAGGIO").toDouble(), 0);
    // The repeat count goes back to 1, not 0, because it says how many times the product is put in
    // the result.
    EXPECT_EQ(rs.value("RIPETUTO").toInt(), 1);
    EXPECT_EQ(rs.value("TIPOCONF").toString(), "Pallet");
}

TEST_F(PickerTest, ACopyThatCannotBeMadeKeepsThePreviousOneAndSaysSo)
{
    product("A1", "F1");
    prepare(firmContext());
    scriviQuantita(m_scratch, mainPath(), "A1", "F1", "TMP", 5);
    // The path names a database that does not exist, so copying fails. The message names the
    // table, and the row from the earlier preparation must still be there.
    const QString message = PreparaCopieLocali(m_scratch, mainPath() + ".missing", firmContext());
    EXPECT_TRUE(message.contains("PRODOTTI")) << message.toStdString();
    EXPECT_EQ(codes(m_scratch, "SELECT CODICE FROM PRODOTTI"), QStringList{"A1"});
}

// ---- Product list -----------------------------------------------------------------------------

TEST_F(PickerTest, ProductListByListFirmFiltersAndSort)
{
    product("A1", "F1", {{"DESCR", "Mela"}, {"GIACENZA", 3}, {"PREZZO", 9}});
    product("A2", "F1", {{"DESCR", "Pera"}, {"GIACENZA", 0}, {"PREZZO", 1}});
    product("B1", "F2", {{"DESCR", "Mela gialla"}, {"GIACENZA", 1}, {"PREZZO", 5}});
    listRow("L1", "A2", "F1", 30);
    listRow("L1", "A1", "F1", 40);
    listRow("L1", "B1", "F2", 35);
    PickerContext all = firmContext("");
    prepare(all);
    struct Case { const char* name; PickerContext c; const char* list; ProductFilters f;
                  QStringList expected; };
    ProductFilters byPriceDesc;
    // Column 11 sorts by the price of the list being shown: descending gives 40, 35, 30 on L1 and
    // 9, 5, 1 on the main list, so A1, B1, A2 both times.
    byPriceDesc.colonna = 11;
    byPriceDesc.discendente = true;
    ProductFilters stock;
    // Only a stock above zero passes, so A2 with 0 drops out.
    stock.giacenza = true;
    ProductFilters mela;
    // The lower-case text finds "Mela" and "Mela gialla", so the match ignores case and looks at
    // the start of the description.
    mela.testo = "mela";
    const Case cases[] = {
        {"main list of F1", firmContext(), "PRINCIPALE", {}, {"A1/F1", "A2/F1"}},
        {"main list all firms", all, "PRINCIPALE", {}, {"A1/F1", "A2/F1", "B1/F2"}},
        {"other list, its rows only", firmContext(), "L1", {}, {"A1/F1", "A2/F1"}},
        {"other list by its price", all, "L1", byPriceDesc, {"A1/F1", "B1/F2", "A2/F1"}},
        {"main list by its price", all, "PRINCIPALE", byPriceDesc, {"A1/F1", "B1/F2", "A2/F1"}},
        {"stock above 0", all, "L1", stock, {"A1/F1", "B1/F2"}},
        {"description prefix", all, "PRINCIPALE", mela, {"A1/F1", "B1/F2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(c.c, c.list, c.f), c.expected) << c.name;
}

TEST_F(PickerTest, AlreadyOrderedMatchesCodeAndFirmAsAPairAndTheDestination)
{
    // AB with 1X and AB1 with X both read "AB1X" when joined. Only the first was bought, so
    // comparing joined text would wrongly list AB1 as well.
    product("AB", "1X");
    product("AB1", "X");
    product("Z", "X");
    bought("C1", "AB", "1X", 2);
    bought("C1", "Z", "X", 5);
    PickerContext one = firmContext("X");
    prepare(firmContext(""));
    ProductFilters ordered;
    ordered.giaOrdinati = true;
    EXPECT_EQ(listed(one, "PRINCIPALE", ordered), QStringList{"Z/X"});
    PickerContext all = firmContext("");
    // A destination in the context changes nothing by itself; it narrows the list only once
    // filtroDestinazione is set, and then Z, bought for destination 5, disappears.
    all.dest = 2;
    EXPECT_EQ(listed(all, "PRINCIPALE", ordered), (QStringList{"AB/1X", "Z/X"}));
    ordered.filtroDestinazione = true;
    EXPECT_EQ(listed(all, "PRINCIPALE", ordered), QStringList{"AB/1X"});
    // Firm X sold only Z to this client, and not for destination 2, so nothing remains.
    one.dest = 2;
    EXPECT_TRUE(listed(one, "PRINCIPALE", ordered).isEmpty());
}

TEST_F(PickerTest, ALongListReadInPagesIsTheWholeReadInOrderWithTheChosenQuantities)
{
    {
        // One transaction spans all the inserts, which avoids a commit for each of more than a
        // thousand rows.
        db::Transaction tx(m_db);
        for (int i = 0; i < 700; ++i) {
            const QString code = QString("P%1").arg(i, 3, 10, QChar('0'));
            // Descriptions repeat: equal values keep one order.
            product(code, i % 2 ? "F1" : "F2", {{"DESCR", QString("D%1").arg(i % 37)}});
            // Every third product, starting from the first, has no row in L1, so the list is
            // shorter than the archive.
            if (i % 3) listRow("L1", code, i % 2 ? "F1" : "F2", i);
        }
        tx.commit();
    }
    const PickerContext all = firmContext("");
    prepare(all);
    // 650 and 11 both leave 2 when divided by 3, so the two products are in L1 as well as in the
    // main list.
    scriviQuantita(m_scratch, mainPath(), "P650", "F2", "TMP", 7);
    scriviQuantita(m_scratch, mainPath(), "P011", "F1", "QTAOMAGGIO", 2);
    struct Case { const char* list; int column; bool descending; PickerContext c; };
    const Case cases[] = {
        {"PRINCIPALE", ColCodice, false, all},  {"PRINCIPALE", 4, true, all},
        {"PRINCIPALE", ColQuantita, true, all}, {"L1", ColPrezzo, true, all},
        {"L1", ColOmaggio, true, all},          {"L1", ColCodice, false, firmContext("F1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " column " + std::to_string(c.column));
        ProductFilters f;
        f.colonna = c.column;
        f.discendente = c.descending;
        // The same statement read in one go gives the expected rows that the paged reading is
        // measured against.
        const Statement st = prodottiStatement(c.c, c.list, f, mainPath());
        QStringList whole;
        db::Recordset w = m_scratch.openRecordset(st.sql, db::RecordsetType::Snapshot, st.parameters);
        for (; !w.eof(); w.moveNext())
            whole << w.value("CODICE").toString() + "/" + w.value("TMP").toString() + "/" +
                         w.value("QTAOMAGGIO").toString();
        db::Recordset paged = CaricaProdotti(m_scratch, c.c, c.list, f, mainPath());
        EXPECT_EQ(paged.recordCount(), whole.size());
        // The jump to the last row comes before the forward read, so pages are fetched out of
        // order, and going back to the start must still give every row once.
        paged.moveLast();
        EXPECT_EQ(paged.value("CODICE").toString(), whole.last().section('/', 0, 0));
        QStringList read;
        for (paged.moveFirst(); !paged.eof(); paged.moveNext())
            read << paged.value("CODICE").toString() + "/" + paged.value("TMP").toString() + "/" +
                        paged.value("QTAOMAGGIO").toString();
        EXPECT_EQ(read, whole);
        // P650 has the only quantity above zero, so a descending sort has to bring it to the top;
        // P011 does the same for the other quantity column.
        if (c.column == ColQuantita) { EXPECT_EQ(read.first(), "P650/7/0"); }
        if (c.column == ColOmaggio) { EXPECT_EQ(read.first(), "P011/0/2"); }
    }
}

// ---- Chosen codes and result ------------------------------------------------------------------

TEST_F(PickerTest, ChosenCodesWarnFromThe300thAndRefuseThe401st)
{
    CodiciScelti codici;
    for (int i = 1; i <= 299; ++i)
        ASSERT_EQ(codici.registra(QString::number(i)), CodiciScelti::Esito::Aggiunto) << i;
    // A repeated code is reported as already there and takes no place, so "300" really is the
    // 300th.
    EXPECT_EQ(codici.registra("1"), CodiciScelti::Esito::Gia);
    EXPECT_EQ(codici.registra("300"), CodiciScelti::Esito::Avviso);
    EXPECT_EQ(codici.registra("301"), CodiciScelti::Esito::Avviso);
    for (int i = 302; i <= 400; ++i) codici.registra(QString::number(i));
    // The codes from 300 to 400 are still taken, the first ones here shown to come with a warning.
    // The refused one is not stored, so the count stays at 400.
    EXPECT_EQ(codici.registra("401"), CodiciScelti::Esito::Rifiutato);
    EXPECT_EQ(codici.count(), 400);
}

TEST_F(PickerTest, ResultFieldsRepeatsAndEmptyElements)
{
    product("AB1", "F1", {{"PREZZO", 99}, {"CODBAR", "800"}, {"QTAMIN", 0}});
    product("R", "F1", {{"QTAMIN", 2.5}});
    product("N", "F1");
    // The list's name merely begins like the main list's, so it must be treated as a list of its
    // own: the price is its 12.5 and not the product's 99.
    listRow("PRINCIPALE2", "AB1", "F1", 12.5);
    prepare(firmContext());
    scriviQuantita(m_scratch, mainPath(), "AB1", "F1", "TMP", 5);
    scriviQuantita(m_scratch, mainPath(), "R", "F1", "TMP", 1);
    scriviQuantita(m_scratch, mainPath(), "R", "F1", "RIPETUTO", 3);
    scriviQuantita(m_scratch, mainPath(), "N", "F1", "RIPETUTO", 2);  // only the repeat edited
    Risultato r = costruisciRisultato(m_scratch, firmContext(), "PRINCIPALE2", {}, mainPath(),
                                      {"AB1"}, "EUR");
    // Element 0 is left empty and the chosen products start at index 1, so one code gives two
    // elements.
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].isEmpty());
    // The minimum quantity of 0 comes out as "1" at index 6, and numbers are written with a
    // decimal comma.
    EXPECT_EQ(r[1], (QStringList{"AB1", "F1", "PRINCIPALE2", "12,5", "EUR", "Prodotto AB1", "1",
                                 "5", "800", "0", "Confezioni", "6,25"}));

    r = costruisciRisultato(m_scratch, firmContext(), "PRINCIPALE", {}, mainPath(),
                            {"R", "N", "GONE"}, "EUR");
    // R has a repeat count of 3 and gives three full elements. N has a repeat count but no
    // quantity and GONE does not exist; together they add two empty elements.
    ASSERT_EQ(r.size(), 1 + 3 + 2);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(r[i].value(6), "2,5");
    EXPECT_TRUE(r[4].isEmpty());
    EXPECT_TRUE(r[5].isEmpty());
}

TEST_F(PickerTest, ADescriptionHoldingTheOldSeparatorStaysOneField)
{
    // The fields travel as separate list entries, so text that looks like a separator cannot shift
    // the ones after it.
    product("S", "F1", {{"DESCR", "A#|#B"}});
    prepare(firmContext());
    scriviQuantita(m_scratch, mainPath(), "S", "F1", "TMP", 1);
    const Risultato r = costruisciRisultato(m_scratch, firmContext(), "PRINCIPALE", {},
                                            mainPath(), {"S"}, "EUR");
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[1].size(), 12);
    EXPECT_EQ(r[1][5], "A#|#B");
}

TEST_F(PickerTest, QuickPickTakesTheMinimumQuantityOrOneAndKeepsATypedOne)
{
    // An untouched product gets its minimum quantity, or 1 when that is 0 or NULL, while a
    // quantity typed before the quick pick is left alone: T keeps its 4 although its minimum is 6.
    struct Case { const char* code; QVariant qtaMin; QVariant typed; double expected; };
    const Case cases[] = {
        {"M6", 6, QVariant(), 6}, {"M0", 0, QVariant(), 1}, {"MN", QVariant(), QVariant(), 1},
        {"T", 6, 4, 4},
    };
    for (const Case& c : cases) product(c.code, "F1", {{"QTAMIN", c.qtaMin}});
    prepare(firmContext());
    for (const Case& c : cases) {
        if (!c.typed.isNull()) scriviQuantita(m_scratch, mainPath(), c.code, "F1", "TMP", c.typed);
        preparaSceltaRapida(m_scratch, mainPath(), c.code, "F1");
        EXPECT_EQ(scalar(m_scratch, "SELECT TMP FROM PRODOTTI WHERE CODICE=?", {c.code}).toDouble(),
                  c.expected)
            << c.code;
    }
}

TEST_F(PickerTest, SearchMovesForwardThenWrapsWhateverTheCaseApostrophesIncluded)
{
    for (const char* code : {"AB1", "X'Y", "ab2", "C"}) product(code, "F1", {{"LINEA", "L"}});
    prepare(firmContext());
    db::Recordset list = CaricaProdotti(m_scratch, firmContext(), "PRINCIPALE", {}, mainPath());
    // The rows are read first and the expectations built from their positions, so the test does
    // not depend on how the database orders upper and lower case.
    QStringList order;
    for (; !list.eof(); list.moveNext()) order << list.value("CODICE").toString();
    const int ab1 = order.indexOf("AB1"), ab2 = order.indexOf("ab2");
    const int first = std::min(ab1, ab2), second = std::max(ab1, ab2);
    struct Case { int from; const char* field; const char* text; int row; bool wrapped; };
    const Case cases[] = {
        {-1, "CODICE", "ab", first, false},
        {first, "CODICE", "ab", second, false},
        {second, "CODICE", "ab", first, true},
        {0, "CODICE", "x'", int(order.indexOf("X'Y")), order.indexOf("X'Y") == 0},
        {0, "CODICE", "zz", -1, false},
        {3, "LINEA", "l", 0, true},
    };
    for (const Case& c : cases) {
        const Trovato t = cercaProdotto(list, c.from, c.field, c.text);
        EXPECT_EQ(t.riga, c.row) << c.from << c.text;
        EXPECT_EQ(t.daCapo, c.wrapped) << c.from << c.text;
    }
    EXPECT_EQ(campoRicerca(kRicercaDescrizione), "DESCR");
    EXPECT_EQ(campoRicerca(5), "LINEA");
}

TEST_F(PickerTest, APriceKeptInSinglePrecisionComesBackAsEntered)
{
    // A single-precision 12.3 widens to about 12.30000019 and 4.1 to about 4.0999999, so the
    // digits beyond single precision must be rounded away before the text is written.
    product("S1", "F1", {{"PREZZO", 12.3}, {"COSTO", 4.1}});
    prepare(firmContext());
    scriviQuantita(m_scratch, mainPath(), "S1", "F1", "TMP", 2.3);
    const Risultato r = costruisciRisultato(m_scratch, firmContext(), "PRINCIPALE", {},
                                            mainPath(), {"S1"}, "EUR");
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[1].value(3), "12,3");
    EXPECT_EQ(r[1].value(7), "2,3");
    EXPECT_EQ(r[1].value(11), "4,1");
}

TEST(PickerNumbers, WrittenWithCommaWithoutTrailingZerosNullAsNothing)
{
    struct Case { QVariant v; const char* text; };
    // The last value has seven digits, more than QString::number shows by default before it turns
    // to an exponent, and it must come out whole and without group separators.
    const Case cases[] = {{12.5, "12,5"}, {5.0, "5"}, {QVariant(), ""}, {-0.25, "-0,25"},
                          {1234567.0, "1234567"}};
    for (const Case& c : cases) EXPECT_EQ(numeroRisultato(c.v), c.text);
}

}  // namespace
}  // namespace ordivo::documents::picker
