// The chart model: the loaders' labels, values and percentage texts, the colouring bounds, the
// random fills and the kind changes, without windows.
#include "statistics/charts/FgraficiLogic.h"

#include "support/ArchiveFixture.h"

#include "platform/vb/Dates.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace ordivo::statistics {
namespace {

// The engine sits behind a shared pointer that the lambda captures, so copies of one generator
// draw on a single running sequence. A new call of seminato() starts again from its seed: two
// calls with the default 7 give the same numbers, which keeps the tests repeatable.
GeneratoreCasuale seminato(unsigned seme = 7)
{
    auto e = std::make_shared<std::mt19937>(seme);
    return [e] { return std::uniform_real_distribution<double>(0.0, 1.0)(*e); };
}

// An invalid QVariant plays the part of a database Null in the hand-made rows.
QVariant nullo() { return QVariant(); }

// The share is rounded, not the printed percentage: 0.12345 becomes 0.1235 and then "12,35 %",
// where rounding to even would give "12,34 %". Trailing zeros are dropped (1/8 is "12,5 %", 1/1 is
// "100 %"), a zero part still gives a text, and a negative share keeps its sign.
TEST(ChartLogic, PercentageTextRoundsTheShareToFourPlacesHalfUp)
{
    struct Caso { double parte, totale; const char* testo; };
    const Caso casi[] = {
        {0.12345, 1, "12,35 %"}, {1, 3, "33,33 %"}, {2, 3, "66,67 %"}, {1, 1, "100 %"},
        {0, 5, "0 %"}, {1, 8, "12,5 %"}, {-1, 4, "-25 %"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(TestoPercentuale(c.parte, c.totale), QString::fromUtf8(c.testo))
            << c.parte << "/" << c.totale;
}

// Column names after the first become the categories and the first column's cells become the
// series. Categories are cut to ten characters and series names to twenty. The blanks are trimmed
// after the cut: "  abcdefgh  xyz" is cut to "  abcdefgh" and ends as "abcdefgh".
TEST(ChartLogic, CrosstabCutsLabelsAndGivesTextsOnlyToRowsAboveZero)
{
    RisultatoQuery q;
    q.colonne = {"DITTA", "(03)-mar", "Quadrimestre 1", "  abcdefgh  xyz"};
    // The three row totals cover the branches: 1 + 2 + Null is 3, so 1/3 gives "33,33 %"; the
    // second row adds up to 0; the third to -3 + 1 + 1 = -1. The second row also has a Null key,
    // which must become an empty series name.
    q.righe = {
        {"Ditta con un nome molto lungo", 1.0, 2.0, nullo()},
        {nullo(), nullo(), 0.0, nullo()},
        {"Zeta", -3.0, 1.0, 1.0},
    };
    ModelloGrafico m;
    const CaricamentoGrafico c = CaricaGraficoDaQuery(m, 0, q, "Periodo X", "T", seminato());
    EXPECT_EQ(m.categorie, (QStringList{"(03)-mar", "Quadrimest", "abcdefgh"}));
    EXPECT_EQ(m.serie, (QStringList{"Ditta con un nome mo", "", "Zeta"}));
    EXPECT_EQ(c.numeroRighe, 3);
    EXPECT_EQ(c.colonneValori, 3);
    struct Atteso { int i, j; double valore; const char* testo; };
    // Points are addressed as (category, series), that is value column first and row second. A
    // Null counts as value 0, and its text depends on the row: "0 %" in the first row, whose total
    // is 3, and nothing in the second, whose total is 0.
    const Atteso attesi[] = {
        {0, 0, 1, "33,33 %"}, {1, 0, 2, "66,67 %"}, {2, 0, 0, "0 %"},
        {0, 1, 0, ""}, {1, 1, 0, ""}, {2, 1, 0, ""},
        {0, 2, -3, ""}, {1, 2, 1, ""}, {2, 2, 1, ""},  // a row total of -1 gets no texts
    };
    for (const Atteso& a : attesi) {
        EXPECT_DOUBLE_EQ(m.punto(a.i, a.j).valore, a.valore) << a.i << "," << a.j;
        EXPECT_EQ(m.punto(a.i, a.j).testoDato, QString::fromUtf8(a.testo)) << a.i << "," << a.j;
        // Colouring does not depend on the texts: cells of the rows without percentages get a fill
        // as well.
        EXPECT_NE(m.punto(a.i, a.j).riempimento.modo, Riempimento::Nessuno);
    }
    // The crosstab hides its legend, which resets the view.
    EXPECT_FALSE(m.legenda);
    EXPECT_EQ(m.zoom, 100);
    EXPECT_EQ(m.offsetX, 0);
    EXPECT_EQ(m.tipo, TipoSerie::Barre);
    // Stays 1 although serie holds three names, so it must not be read as the number of rows.
    EXPECT_EQ(m.numeroSerie, 1);
    ASSERT_EQ(m.titoli.size(), 2);
    // The period is passed before the title, but the title takes place 0 and the period place 1.
    EXPECT_EQ(m.titoli[0].testo, "T");
    EXPECT_EQ(m.titoli[0].dimensione, 18);
    EXPECT_EQ(m.titoli[0].offsetY, 28);
    EXPECT_EQ(m.titoli[1].testo, "Periodo X");
    EXPECT_EQ(m.titoli[1].dimensione, 14);
    EXPECT_EQ(m.titoli[1].offsetY, 8);
    EXPECT_EQ(m.titoloAsseCategorie, "Periodo");
    EXPECT_EQ(m.titoloAsseValori, "Importi in euro");
    EXPECT_TRUE(m.sfondo);
}

TEST(ChartLogic, CrosstabSizeNumberIsFiveUpToFifteenRows)
{
    // The first pair names its type and the others take it over: int for the row count, double for
    // the size. 15 and 16 stand on the two sides of the step, where the size number jumps from the
    // fixed 5 to the row count itself.
    for (const auto& [righe, dimensione] : {std::pair{1, 5.0}, {15, 5.0}, {16, 16.0},
                                            {40000, 40000.0}}) {
        RisultatoQuery q;
        q.colonne = {"K", "2023"};
        for (int i = 0; i < righe; ++i)
            q.righe.append({i, 1.0});
        ModelloGrafico m;
        const CaricamentoGrafico c = CaricaGraficoDaQuery(m, 0, q, "", "", seminato());
        EXPECT_EQ(m.numeroDimensione, dimensione) << righe;
        // Row counts past 32,767 stay whole.
        EXPECT_EQ(c.numeroRighe, righe);
        EXPECT_EQ(m.serie.size(), righe);
    }
}

// With a first column called exactly "Expr1000" the label is the last three characters of the key:
// "(03)-mar" gives "mar", 2023 gives "023". Under another name it is the first five, so
// "Quadrimestre" gives "Quadr" and a date gives its day and month. A Null key gives an empty label
// in both cases.
TEST(ChartLogic, SingleSeriesLabelsFollowTheFirstColumnsName)
{
    struct Caso { const char* colonna; QVariant chiave; const char* etichetta; };
    const Caso casi[] = {
        {"Expr1000", "(03)-mar", "mar"},
        {"Expr1000", "Sett.05", ".05"},
        {"Expr1000", 2023, "023"},
        {"Expr1000", nullo(), ""},
        {"EXPR1000", "(03)-mar", "(03)-"},  // the name is compared with its case
        {"DATA", QVariant(QDate(2023, 3, 1)), "01/03"},
        {"DITTA", "Quadrimestre", "Quadr"},
        {"DITTA", nullo(), ""},
    };
    for (const Caso& c : casi) {
        RisultatoQuery q;
        q.colonne = {QString::fromLatin1(c.colonna), "Somma"};
        q.righe = {{c.chiave, 1.0}};
        ModelloGrafico m;
        // Kind 1 takes the single series path; the crosstab tests pass 0 for theirs.
        CaricaGraficoDaQuery(m, 1, q, "", "", seminato());
        ASSERT_EQ(m.categorie.size(), 1);
        EXPECT_EQ(m.categorie[0], QString::fromUtf8(c.etichetta)) << c.colonna;
        // A single series still needs one entry in serie, with an empty name; without it the grid
        // would have no cells to hold the values.
        EXPECT_EQ(m.serie, QStringList{QString()});
    }
}

// A Null is stored as 0 but keeps its own text, "0%" without a blank, whatever the total is. Real
// numbers get the share with a blank, as in 10/40 = "25 %", and no text when the total is 0, so
// {0, 0} gives empty texts while {Null, Null} gives "0%" twice.
TEST(ChartLogic, SingleSeriesValuesNullAndZeroTotals)
{
    struct Caso {
        QVariantList valori;
        std::vector<double> punti;
        QStringList testi;
    };
    const Caso casi[] = {
        {{10.0, nullo(), 30.0}, {10, 0, 30}, {"25 %", "0%", "75 %"}},
        {{0.0, 0.0}, {0, 0}, {"", ""}},
        {{nullo(), nullo()}, {0, 0}, {"0%", "0%"}},
        {{5.0, -5.0}, {5, -5}, {"", ""}},  // a total of 0 gives no texts
        {{2.5}, {2.5}, {"100 %"}},
    };
    for (const Caso& c : casi) {
        RisultatoQuery q;
        q.colonne = {"Expr1000", "Media"};
        for (const QVariant& v : c.valori)
            q.righe.append({"x", v});
        ModelloGrafico m;
        CaricaGraficoDaQuery(m, 1, q, "", "", seminato());
        for (size_t i = 0; i < c.punti.size(); ++i) {
            EXPECT_DOUBLE_EQ(m.punto(int(i), 0).valore, c.punti[i]) << i;
            EXPECT_EQ(m.punto(int(i), 0).testoDato, c.testi[int(i)]) << i;
        }
        // The opposite of the crosstab: here the legend is shown, and the zoom of 90 and the shift
        // of -10 come with it.
        EXPECT_TRUE(m.legenda);
        EXPECT_EQ(m.zoom, 90);
        EXPECT_EQ(m.offsetX, -10);
        EXPECT_TRUE(m.cornice);
    }
}

// The columns A and B are known here, yet without rows neither categories nor titles are set,
// although "P" and "T" are passed in. Code that reads titoli[0] after a load must therefore look
// at vuoto or at the list's size first.
TEST(ChartLogic, AnEmptyResultLeavesTheResetChart)
{
    RisultatoQuery q;
    q.colonne = {"K", "A", "B"};
    ModelloGrafico m;
    const CaricamentoGrafico c = CaricaGraficoDaQuery(m, 0, q, "P", "T", seminato());
    EXPECT_TRUE(c.vuoto);
    EXPECT_EQ(c.numeroRighe, 0);
    EXPECT_TRUE(m.categorie.isEmpty());
    EXPECT_TRUE(m.titoli.isEmpty());
    EXPECT_EQ(m.numeroSerie, 0);
    // Recolouring an empty chart colours nothing and does not fail.
    RigeneraColori(m, 0, c, seminato());
}

// The category count follows pJ, the number passed beside the rows. A Null slice gives "0 %" with
// a blank, unlike the "0%" of the single series. When the total is 0 the texts stay empty.
TEST(ChartLogic, PieTexts)
{
    struct Caso {
        QList<RigaTorta> righe;
        int pJ;
        QStringList etichette;
        QStringList testi;
    };
    // 42 characters with the brackets. The label is cut at 35, so the closing bracket is lost as
    // well.
    const QString lunga = "[" + QString(40, 'x') + "]";
    const Caso casi[] = {
        {{{"[Uno]", 4.0}}, 1, {"[Uno]"}, {"100 %"}},
        {{{"[A]", 1.0}, {"[B]", nullo()}, {"[C]", 3.0}}, 3, {"[A]", "[B]", "[C]"},
         {"25 %", "0 %", "75 %"}},
        {{{"[A]", 0.0}, {"[B]", 0.0}}, 2, {"[A]", "[B]"}, {"", ""}},
        {{{lunga, 1.0}}, 1, {lunga.left(35)}, {"100 %"}},
        {{{"[]", 1.0}}, 1, {"[]"}, {"100 %"}},
    };
    for (const Caso& c : casi) {
        ModelloGrafico m;
        CaricaGraficoTorta(m, c.righe, c.pJ, "P", "T", "", seminato());
        ASSERT_EQ(m.categorie.size(), c.pJ);
        EXPECT_EQ(m.serie, QStringList{QString()});
        for (int i = 0; i < c.pJ; ++i) {
            EXPECT_EQ(m.punto(i, 0).etichetta, c.etichette[i]);
            EXPECT_EQ(m.punto(i, 0).testoDato, c.testi[i]);
            EXPECT_NE(m.punto(i, 0).riempimento.modo, Riempimento::Nessuno);
        }
        EXPECT_EQ(m.tipo, TipoSerie::Torta);
        EXPECT_EQ(m.stileTorta, 2);
        EXPECT_EQ(m.modoEtichette, 1);
        // The same text that FormatoEtichette gives for index 4: a new pie shows its labels
        // without the share.
        EXPECT_EQ(m.formatoEtichette, "%L");
        EXPECT_TRUE(m.legenda);
    }
}

// The blank test looks at the trimmed text, but the title is stored as it came: " Ditta " keeps
// both blanks, while three blanks add no title.
TEST(ChartLogic, PieThirdTitleOnlyWhenNotBlank)
{
    for (const auto& [terzo, titoli] : {std::pair{"", 2}, {"   ", 2}, {" Ditta ", 3}}) {
        ModelloGrafico m;
        CaricaGraficoTorta(m, {{"[A]", 1.0}}, 1, "P", "T", QString::fromLatin1(terzo),
                           seminato());
        // Must stop the test on a wrong size, since titoli[2] is read below.
        ASSERT_EQ(m.titoli.size(), titoli) << terzo;
        EXPECT_EQ(m.titoli[0].offsetY, 15);
        EXPECT_EQ(m.titoli[1].offsetY, -8);
        if (titoli == 3) {
            EXPECT_EQ(m.titoli[2].testo, " Ditta ");
            EXPECT_EQ(m.titoli[2].dimensione, 14);
            EXPECT_EQ(m.titoli[2].offsetY, -30);
        }
    }
}

// Which elements a colouring touched: those whose fill is no longer empty.
std::set<std::pair<int, int>> colorati(const ModelloGrafico& m)
{
    // Pairs are (category, series), in the order that punto() takes them. This works because cells
    // just added to a model start with the fill kind Nessuno.
    std::set<std::pair<int, int>> s;
    for (int i = 0; i < m.categorie.size(); ++i)
        for (int j = 0; j < m.serie.size(); ++j)
            if (m.punto(i, j).riempimento.modo != Riempimento::Nessuno)
                s.insert({i, j});
    return s;
}

// The first bound is exclusive and the second inclusive: {2, 2} colours categories 0 and 1 in
// series 0, 1 and 2, six cells, and {3, 0} still colours series 0. A second bound of -1 therefore
// means no series at all.
TEST(ChartLogic, ColouringBounds)
{
    using Insieme = std::set<std::pair<int, int>>;
    struct Caso { int a, b; Insieme attesi; };
    const Caso casi[] = {
        {3, 0, {{0, 0}, {1, 0}, {2, 0}}},
        {2, 2, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
        {0, 5, {}},
        {3, -1, {}},
        {9, 9, {}},  // outside the grid every cell is skipped
    };
    for (const Caso& c : casi) {
        ModelloGrafico m;
        // Four categories by three series, so that the bounds of the cases end before the last
        // category and a colouring that runs one too far shows up.
        for (int i = 0; i < 4; ++i)
            m.aggiungiCategoria({});
        for (int j = 0; j < 3; ++j)
            m.aggiungiSerie({});
        // Bounds of 9 and 9 run on a grid of one cell instead: that cell is coloured and the loop
        // goes on over the missing ones without an error.
        if (c.a == 9) {
            ModelloGrafico piccolo;
            piccolo.aggiungiCategoria({});
            piccolo.aggiungiSerie({});
            ColoraGriglia(piccolo, c.a, c.b, seminato());
            EXPECT_EQ(colorati(piccolo), (Insieme{{0, 0}}));
            continue;
        }
        ColoraGriglia(m, c.a, c.b, seminato());
        EXPECT_EQ(colorati(m), c.attesi) << c.a << "," << c.b;
    }
    ModelloGrafico m;
    m.aggiungiCategoria({});
    m.aggiungiSerie({});
    ColoraElementi(m, 0, seminato());
    EXPECT_TRUE(colorati(m).empty());
    // An element outside the grid reaches the caller of ColoraElemento only.
    EXPECT_THROW(ColoraElementi(m, 2, seminato()), ElementoInesistente);
    // Category 1 does not exist in this grid, and ColoraCella swallows the error that
    // ColoraElementi lets through just above. ColoraGriglia skips missing cells in the same way.
    EXPECT_NO_THROW(ColoraCella(m, 1, 0, seminato()));
}

// Ten thousand draws from a fixed seed let both ends of the ranges turn up. The pattern number is
// a draw times 47, rounded, so 0 and 47 come up half as often as the numbers between them; far
// fewer draws could miss them.
TEST(ChartLogic, RandomFillsStayInsideTheirRanges)
{
    const GeneratoreCasuale r = seminato(12345);
    std::set<int> modi, motivi, predefiniti, varianti;
    auto componenti = [](const Colore& c) {
        for (int v : {c.r, c.g, c.b}) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 254);
        }
    };
    for (int n = 0; n < 10000; ++n) {
        const Riempimento f = RiempimentoCasuale(r);
        modi.insert(f.modo);
        componenti(f.colore1);
        componenti(f.colore2);
        // Pattern and preset numbers are collected just for the kind of fill that uses them; a
        // value left at its default in another kind would distort the smallest and largest found.
        if (f.modo == Riempimento::Motivo)
            motivi.insert(f.motivo);
        if (f.modo == Riempimento::Predefinito) {
            predefiniti.insert(f.predefinito);
            varianti.insert(f.variante);
        }
    }
    EXPECT_EQ(modi.size(), 4u);
    ASSERT_FALSE(motivi.empty());
    // A std::set is sorted, so its first and last elements are the smallest and largest values
    // seen.
    EXPECT_EQ(*motivi.begin(), 0);
    EXPECT_EQ(*motivi.rbegin(), 47);
    EXPECT_EQ(motivi.size(), 48u);
    EXPECT_EQ(*predefiniti.begin(), 1);
    EXPECT_EQ(*predefiniti.rbegin(), 23);
    EXPECT_EQ(*varianti.begin(), 0);
    EXPECT_EQ(*varianti.rbegin(), 14);

    // The extremes of the generator: 0 gives the lowest of everything, just below 1 254.
    for (double fisso : {0.0, 0.9999999}) {
        // A constant generator sends the same number to all the draws of one fill: with 0 the kind
        // falls on the first, Solido, and with 0.9999999 on the last, whose preset reaches its top
        // number 23.
        const Riempimento f = RiempimentoCasuale([fisso] { return fisso; });
        componenti(f.colore1);
        if (fisso == 0.0)
            EXPECT_EQ(f.modo, Riempimento::Solido);
        else
            EXPECT_EQ(f.predefinito, 23);
    }
    // A half rounds to the even pattern: 0.5 * 47 = 23.5 -> 24.
    std::vector<double> serie = {0.5, 0, 0, 0, 0, 0, 0, 0.5};
    // The scripted draws follow the order in which a fill is built: the first picks the kind, six
    // go to the components of the two colours, the eighth picks the pattern. A change in that
    // order, or one more draw, breaks this test; a ninth call would read past the vector.
    size_t k = 0;
    EXPECT_EQ(RiempimentoCasuale([&] { return serie[k++]; }).motivo, 24);
}

TEST(ChartLogic, RecolouringChangesTheFillsAndTheKindKeepsThem)
{
    RisultatoQuery q;
    q.colonne = {"K", "A", "B", "C"};
    for (int i = 0; i < 4; ++i)
        q.righe.append({i, 1.0, 2.0, 3.0});
    ModelloGrafico m;
    // One generator serves the load and both recolourings. A fresh seminato() for each would
    // replay the same numbers and give the same fills, and the comparisons below would fail.
    const GeneratoreCasuale r = seminato();
    const CaricamentoGrafico c = CaricaGraficoDaQuery(m, 0, q, "", "", r);
    auto fills = [&m] {
        std::vector<Riempimento> v;
        for (int i = 0; i < m.categorie.size(); ++i)
            for (int j = 0; j < m.serie.size(); ++j)
                v.push_back(m.punto(i, j).riempimento);
        return v;
    };
    const auto prima = fills();
    // Three value columns times four rows.
    EXPECT_EQ(prima.size(), 12u);
    RigeneraColori(m, 0, c, r);
    const auto seconda = fills();
    RigeneraColori(m, 0, c, r);
    EXPECT_NE(prima, seconda);
    EXPECT_NE(seconda, fills());
    const auto tenuti = fills();
    // Goes through the kinds by number. A change of kind must leave fills and values alone; point
    // (2, 3) is column C of the fourth row.
    for (int t = 0; t < kNumeroTipiGrafico; ++t) {
        m.impostaTipo(static_cast<TipoSerie>(t));
        EXPECT_EQ(m.numeroSerie, 1);
        EXPECT_EQ(fills(), tenuti);
        EXPECT_DOUBLE_EQ(m.punto(2, 3).valore, 3.0);
    }
}

TEST(ChartLogic, LegendAntialiasAndFormats)
{
    ModelloGrafico m;
    ImpostaLegenda(m, true);
    EXPECT_EQ(std::tuple(m.legenda, m.zoom, m.offsetX), std::tuple(true, 90.0, -10.0));
    ImpostaLegenda(m, false);
    EXPECT_EQ(std::tuple(m.legenda, m.zoom, m.offsetX), std::tuple(false, 100.0, 0.0));

    EXPECT_EQ(m.campioniJittering, 2);
    ImpostaJittering(m, false);
    // Switching off what is already off leaves the sample count at its initial 2. Once it has been
    // switched on the count is 4, and switching off again does not bring the 2 back.
    EXPECT_EQ(m.campioniJittering, 2);
    ImpostaJittering(m, true);
    ImpostaJittering(m, false);
    EXPECT_FALSE(m.jittering);
    EXPECT_EQ(m.campioniJittering, 4);

    // The position in this list is the index passed to FormatoEtichette. Index 5 and an index out
    // of range, such as the -1 of a combo box without a choice, both give the empty format.
    const QStringList formati = {"%1(2,TRUE,1) %L", "%1(2,TRUE,1)", "%P(2)%% %L", "%P(2)%%",
                                 "%L", ""};
    for (int i = 0; i < formati.size(); ++i)
        EXPECT_EQ(FormatoEtichette(i), formati[i]) << i;
    EXPECT_EQ(FormatoEtichette(-1), "");
    EXPECT_EQ(VociTipoGrafico().size(), kNumeroTipiGrafico);
    EXPECT_EQ(VociTipoGrafico()[1], "Bar");
}

// The statement read through the layer on both engines: column names, Nulls, dates.
class ChartQuery : public test::ArchiveTest {};

TEST_F(ChartQuery, ReadsTheStatementsColumnsAndRows)
{
    m_db.execute("CREATE TABLE GRF (K TEXT(20), D DATETIME, V DOUBLE)");
    // Date literals between # signs are month first: #03/01/2023# is 1 March, hence the label
    // "01/03" below.
    m_db.execute("INSERT INTO GRF (K, D, V) VALUES ('a', #03/01/2023#, 1.5)");
    m_db.execute("INSERT INTO GRF (K, D, V) VALUES ('b', #03/02/2023#, Null)");
    // Sorting by K, which is not selected, fixes the row order that the checks by position need.
    const RisultatoQuery q = LeggiQuery(m_db, "SELECT D AS DATA, V AS Somma FROM GRF ORDER BY K");
    EXPECT_EQ(q.colonne, (QStringList{"DATA", "Somma"}));
    ASSERT_EQ(q.righe.size(), 2);
    ModelloGrafico m;
    CaricaGraficoDaQuery(m, 1, q, "", "", seminato());
    EXPECT_EQ(m.categorie, (QStringList{"01/03", "02/03"}));
    // "0%" without a blank is the text for Null, so this also proves that the Null comes through
    // the reading as Null and not as the number 0.
    EXPECT_EQ(m.punto(1, 0).testoDato, "0%");
    EXPECT_EQ(m.punto(0, 0).testoDato, "100 %");
    EXPECT_THROW(LeggiQuery(m_db, "SELECT * FROM NONCE"), std::exception);
}

}  // namespace
}  // namespace ordivo::statistics
