// The size-by-colour grid's sizes, colours, keys and stored pieces over a real archive.
#include "documents/linetools/InsTcLogicGriglia.h"

#include "documents/orders/OrderTestArchive.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Checks the size-by-colour grid from the size and colour tables it is built on to the pieces read
// back from staged rows. Product data sits in m_db and staged rows in m_scratch; the helpers fill
// both for one product and one document key, and m_source carries the same pair. Tests with stored
// pieces follow one order: read the product's colours, build the grid from that list, load the
// quantities, refresh the totals. Row 0 holds the headings and column 0 the colour names; sizes
// start at column 1 and the total follows the last size.
class InsTcGrigliaTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        for (const char* t : {"TAGLIE", "COLORI", "PRODCOL"}) m_db.execute(QString("DELETE * FROM %1").arg(t));
        m_scratch.execute("DELETE * FROM DETT_ORD");
        // The apostrophe would end an SQL text literal early, so tests that pass this code to the
        // archive also cover how it reaches the queries.
        m_source.CODPRO = "P'1";
        m_source.ID_KEY = 4;
    }
    void colour(const QString& id, const QString& descr)
    {
        // COLORI holds the colour itself, PRODCOL its link to the product with a description of
        // its own.
        insert("COLORI", {{"IDCOLORE", id}, {"DESCR", descr}});
        insert("PRODCOL", {{"IDPROD", "P'1"}, {"IDCOLORE", id}, {"DESCOLORE", descr}});
    }
    void storedRow(const QVariant& colore, const QVariantMap& sizes)
    {
        // Key and product must match m_source, or the row is not one of the document line being
        // loaded. A null colour stores a row without colour.
        QVariantMap f{{"ID_KEY", 4}, {"CODPRO", "P'1"}, {"COLORE", colore}};
        for (auto it = sizes.begin(); it != sizes.end(); ++it) f[it.key()] = it.value();
        insertInto(m_scratch, "DETT_ORD", f);
    }
    int count(db::Database& db, const QString& sql, const QVariantList& params = {})
    {
        return scalar(db, sql, params).toInt();
    }
    SorgenteRiga m_source;
};

TEST_F(InsTcGrigliaTest, SizeTypesListTheSourcesFirstAndStopAtTheFirstEmptyLabel)
{
    insert("TAGLIE", {{"IDTAGLIA", "AA"}, {"T01", "1"}, {"T02", "2"}, {"T04", "4"}});
    insert("TAGLIE", {{"IDTAGLIA", "TG"}, {"T01", "S"}, {"T02", "M"}, {"T03", "L"}, {"T04", "XL"}});
    // The lower-case key still brings TG to the front, although AA was inserted first and sorts
    // before it.
    const QList<TipoTaglia> tipi = caricaTaglie(m_db, "tg");
    ASSERT_EQ(tipi.size(), 2);
    EXPECT_EQ(tipi[0].id, "TG");
    EXPECT_EQ(tipi[0].descrizione, "TG - S,M,L ...");
    EXPECT_EQ(tipi[0].etichette, QStringList({"S", "M", "L", "XL"}));
    EXPECT_EQ(tipi[1].etichette, QStringList({"1", "2"}));  // the label after the gap is ignored
    EXPECT_EQ(tipi[1].descrizione, "AA - 1,2, ...");
    EXPECT_TRUE(caricaTaglie(m_db, "").size() == 2);
}

TEST_F(InsTcGrigliaTest, GridShapeFollowsTheSizeCount)
{
    QStringList twenty;
    for (int i = 1; i <= 20; ++i) twenty << QString::number(i);
    struct Case { const char* name; QStringList labels; int colTotale; };
    // Column 0 is the colour, so n sizes put the total at n + 1: three sizes at 1 to 3, total at
    // 4. Without sizes the total stands right beside the colour.
    const Case cases[] = {{"none", {}, 1}, {"three", {"S", "M", "L"}, 4}, {"twenty", twenty, 21}};
    for (const Case& c : cases) {
        GrigliaTc g;
        g.costruisci(c.labels, {{"R", "Rosso"}, {"B", "Blu"}});
        EXPECT_EQ(g.colTotale(), c.colTotale) << c.name;
        EXPECT_EQ(g.numColori(), 2) << c.name;
        EXPECT_EQ(g.testo(0, 0), "Colore/Var.") << c.name;
        EXPECT_EQ(g.testo(0, c.colTotale), " Totale") << c.name;
        EXPECT_EQ(g.testo(2, 0), "Blu") << c.name;
        EXPECT_EQ(g.testo(1, c.colTotale), " 0") << c.name;
        // A cell's flat index is row times column count plus column; with three sizes there are
        // five columns, so row 2, column 1 gives 2 * 5 + 1 = 11.
        EXPECT_EQ(g.Cella(2, 1), 2 * (c.colTotale + 1) + 1) << c.name;
    }
}

TEST_F(InsTcGrigliaTest, KeysOnACellAndTheTotals)
{
    struct Case { const char* name; QString keys; QString text; };
    const QChar bs(8);
    const Case cases[] = {
        {"backspace_in_between", QString("12") + bs + "5", "15"},
        {"backspace_on_empty", QString(bs), ""},
        {"letters_and_separators_ignored", "1a,.2", "12"},
    };
    for (const Case& c : cases) {
        GrigliaTc g;
        g.costruisci({"S", "M"}, {{"R", "Rosso"}});
        for (QChar k : c.keys) g.tasto(1, 1, k);
        EXPECT_EQ(g.testo(1, 1), c.text) << c.name;
    }
    GrigliaTc g;
    g.costruisci({"S", "M"}, {{"R", "Rosso"}, {"B", "Blu"}});
    g.impostaTesto(1, 1, "15");
    g.impostaTesto(1, 2, "3");
    g.impostaTesto(2, 2, "2");
    EXPECT_FALSE(g.tasto(0, 1, '7'));  // the headings are fixed
    EXPECT_FALSE(g.tasto(1, 0, '7'));
    g.aggiungiRiga();
    g.impostaTesto(3, 1, "4");  // a row added by Enter counts in the totals only
    g.aggiornaTotali();
    EXPECT_EQ(g.testo(1, 3), " 18");
    // Rosso has 15 + 3 = 18 and Blu 2; the added row's 4 brings the grand total to 24.
    EXPECT_EQ(g.testoTotale(), " 24");
    // The colours are passed as Blu, Rosso while the grid was built as Rosso, Blu: the result
    // follows the grid's rows. The added row belongs to no colour, so two entries come back.
    const QList<RigaColore> rows = g.righeDaScrivere({{"B", "Blu"}, {"R", "Rosso"}});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].idColore, "R");
    EXPECT_EQ(rows[0].pezzi, QList<double>({15, 3}));
    EXPECT_EQ(rows[1].idColore, "B");
}

TEST_F(InsTcGrigliaTest, PiecesAskBeforeASizeChangeOnlyInColourRows)
{
    GrigliaTc g;
    g.costruisci({"S", "M"}, {{"R", "Rosso"}, {"B", "Blu"}});
    EXPECT_FALSE(g.haPezzi());
    // With two colours the added row is row 3, and with two sizes column 3 is the total, so
    // neither of the next two texts counts as a piece. The later one at row 2, column 2 is Blu's M
    // and does.
    g.aggiungiRiga();
    g.impostaTesto(3, 1, "5");
    g.impostaTesto(2, 3, "9");  // typed over the total: not a size
    EXPECT_FALSE(g.haPezzi());
    g.impostaTesto(2, 2, "1");
    EXPECT_TRUE(g.haPezzi());
}

TEST_F(InsTcGrigliaTest, AProductWithoutColoursGetsTheDefaultOnce)
{
    // Reading the colours also writes: a product without any gets the default stored, in the
    // colour table if it is not there yet and as a link to the product. Two products thus leave
    // one COLORI row and two PRODCOL rows.
    const QList<ColoreProdotto> first = coloriProdotto(m_db, "P'1");
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].id, "99999999");
    EXPECT_EQ(first[0].descrizione, "Predefinito");
    coloriProdotto(m_db, "P'2");  // the colour table already has it
    EXPECT_EQ(count(m_db, "SELECT COUNT(*) FROM COLORI WHERE IDCOLORE='99999999'"), 1);
    EXPECT_EQ(count(m_db, "SELECT COUNT(*) FROM PRODCOL WHERE IDCOLORE='99999999'"), 2);
    EXPECT_EQ(coloriProdotto(m_db, "P'1").size(), 1);
}

TEST_F(InsTcGrigliaTest, ColoursGivenToTheProduct)
{
    insert("COLORI", {{"IDCOLORE", "RED"}, {"DESCR", "Rosso"}});
    EXPECT_TRUE(associaColore(m_db, "P'1", {"RED", "Rosso"}));
    EXPECT_FALSE(associaColore(m_db, "P'1", {"RED", "Rosso"}));
    struct Case { const char* name; const char* code; const char* descr; EsitoNuovoColore result; };
    const Case cases[] = {
        {"no_code", "", "Verde", EsitoNuovoColore::Incompleto},
        {"no_description", "GRN", "", EsitoNuovoColore::Incompleto},
        {"case_differs", "red", "Rosso chiaro", EsitoNuovoColore::Esistente},
        {"apostrophe", "G'N", "Verde d'acqua", EsitoNuovoColore::Aggiunto},
    };
    // The cases run on one archive, so what an earlier one adds is there for the later ones. Two
    // colours remain at the end: RED from above and the one with the apostrophe.
    for (const Case& c : cases)
        EXPECT_EQ(nuovoColore(m_db, "P'1", c.code, c.descr), c.result) << c.name;
    EXPECT_EQ(count(m_db, "SELECT COUNT(*) FROM COLORI"), 2);
    const QList<ColoreProdotto> colori = coloriProdotto(m_db, "P'1");
    ASSERT_EQ(colori.size(), 2);
    // G'N comes before RED although it was added later and Rosso sorts before Verde, so neither
    // insertion nor description sets the order.
    EXPECT_EQ(colori[0].descrizione, "Verde d'acqua");
}

TEST_F(InsTcGrigliaTest, StoredPiecesComeBackIntoTheirColourRows)
{
    colour("B", "Blu");
    colour("G", "Giallo");
    colour("R", "Rosso");
    storedRow("B", {{"T01", 2}, {"T02", 3}});
    storedRow("R", {{"T01", 1}, {"T03", 9}});
    storedRow("R", {{"T01", 4}});  // the same colour read later wins where both have a size
    storedRow("X", {{"T01", 7}});  // a colour the product no longer has
    storedRow(QVariant(), {});      // without colour beside other rows: dropped
    GrigliaTc g;
    const QList<ColoreProdotto> colori = coloriProdotto(m_db, "P'1");
    g.costruisci({"S", "M", "L"}, colori);
    // The list is the one the grid was built from, so its entry i stands on grid row i + 1: Blu 1,
    // Giallo 2, Rosso 3.
    CaricaQuantita(m_scratch, m_source, colori, g);
    g.aggiornaTotali();
    EXPECT_EQ(g.testo(1, 1), "2");
    EXPECT_EQ(g.testo(2, 1), "");
    EXPECT_EQ(g.testo(3, 1), "4");
    EXPECT_EQ(g.testo(3, 3), "9");
    // Blu gives 2 + 3 and Rosso 4 + 9, the 9 coming from its earlier row because the later one has
    // no T03. The 7 of colour X is not counted, yet its row stays among the four left.
    EXPECT_EQ(g.testoTotale(), " 18");
    EXPECT_EQ(count(m_scratch, "SELECT COUNT(*) FROM DETT_ORD WHERE COLORE IS NULL"), 0);
    EXPECT_EQ(count(m_scratch, "SELECT COUNT(*) FROM DETT_ORD"), 4);
}

TEST_F(InsTcGrigliaTest, ALoneRowWithoutColourStays)
{
    // The same kind of row that is dropped beside others is kept when it is the only one. Its 5
    // pieces have no colour row to go to, so the grid stays empty.
    colour("R", "Rosso");
    storedRow(QVariant(), {{"T01", 5}});
    GrigliaTc g;
    const QList<ColoreProdotto> colori = coloriProdotto(m_db, "P'1");
    g.costruisci({"S"}, colori);
    CaricaQuantita(m_scratch, m_source, colori, g);
    EXPECT_EQ(g.testo(1, 1), "");
    EXPECT_EQ(count(m_scratch, "SELECT COUNT(*) FROM DETT_ORD"), 1);
}

}  // namespace
}  // namespace ordivo::documents
