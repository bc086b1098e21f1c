// The chart window offscreen on a fixture statement: the panels per kind, the title box, the
// kind list's series, and the picture copied, saved, printed and previewed.
#include "statistics/charts/Fgrafici.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/ui/Twips.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPieSeries>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScatterSeries>
#include <QSplineSeries>
#include <QStackedBarSeries>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Groups by K down and M across, with the sum of V in the cells, so the values of M become the
// column names and later the categories.
const char* const kIncrociato =
    "TRANSFORM Sum(V) AS S SELECT K FROM GRF GROUP BY K PIVOT M";
// One row per K with its sum; the tests open it as kind 1, the single series.
const char* const kCronologico = "SELECT K, Sum(V) AS Somma FROM GRF GROUP BY K";

// The tests register their checks with whenOpen before they call Apridati, because the window is
// opened, checked and closed within that call. A callback therefore has to end with chiudi(), or
// the call would not come back.
class ChartWindow : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        // Must run first: m_db is used right after it.
        ArchiveTest::SetUp();
        // Apridati receives just the text of a statement, so the window finds the fixture's data
        // through this global.
        common::DbPrincipale = m_db;
        m_db.execute("CREATE TABLE GRF (K TEXT(20), M TEXT(20), V DOUBLE)");
        // Alfa has both years and adds up to 40, while Beta and Gamma lack one year each, which
        // leaves empty cells in the crosstab.
        for (const char* r : {"('Alfa', '2023', 10)", "('Alfa', '2024', 30)",
                              "('Beta', '2023', 5)", "('Gamma', '2024', 7)"})
            m_db.execute(QStringLiteral("INSERT INTO GRF (K, M, V) VALUES ") + r);
    }

    // An unchecked cast, valid because the callbacks that use it are registered for the window
    // named "Fgrafici".
    static Fgrafici& finestra(QWidget& w) { return static_cast<Fgrafici&>(w); }
    static QChart* grafico(QWidget& w) { return test::childNamed<QChartView>(w, "NChart1")->chart(); }
    static void chiudi(QWidget& w) { test::childNamed<QPushButton>(w, "btEnd")->click(); }
};

TEST_F(ChartWindow, CrosstabHidesAndDisablesTheLegendBox)
{
    // Checks inside a callback that never ran would pass unnoticed; this flag, tested after
    // Apridati, proves that the window did open.
    bool visto = false;
    test::whenOpen("Fgrafici", [&](QWidget& w) {
        visto = true;
        auto* legenda = test::childNamed<QCheckBox>(w, "ShowLegend1");
        EXPECT_FALSE(legenda->isChecked());
        EXPECT_FALSE(legenda->isEnabled());
        EXPECT_FALSE(test::childNamed<QFrame>(w, "PanPie")->isVisible());
        auto* tipo = test::childNamed<QComboBox>(w, "ComboTipo");
        EXPECT_EQ(tipo->count(), 12);
        EXPECT_EQ(tipo->currentText(), "Bar");
        EXPECT_FALSE(test::childNamed<QPushButton>(w, "btAvanzate")->isEnabled());
        const ModelloGrafico& m = finestra(w).modello();
        EXPECT_EQ(m.categorie, (QStringList{"2023", "2024"}));
        // The server gives the groups in no set order.
        QStringList serie = m.serie;
        serie.sort();
        EXPECT_EQ(serie, (QStringList{"Alfa", "Beta", "Gamma"}));
        EXPECT_FALSE(m.legenda);
        EXPECT_EQ(m.zoom, 100);
        EXPECT_FALSE(grafico(w)->legend()->isVisible());
        ASSERT_EQ(grafico(w)->series().size(), 1);
        EXPECT_NE(qobject_cast<QBarSeries*>(grafico(w)->series()[0]), nullptr);
        // Alfa is looked up by name because its position is not fixed. Its share for 2024 is 30 of
        // 10 + 30.
        EXPECT_EQ(m.punto(1, int(m.serie.indexOf("Alfa"))).testoDato, "75 %");
        chiudi(w);
    });
    Fgrafici::Apridati(kIncrociato, 0, 0, "Dal 01/01/2023 al 31/12/2024", "Ordini", "");
    EXPECT_TRUE(visto);
}

TEST_F(ChartWindow, GroupingShowsTheLegendAndTheTitleBoxWritesTitleZero)
{
    test::whenOpen("Fgrafici", [&](QWidget& w) {
        auto* legenda = test::childNamed<QCheckBox>(w, "ShowLegend1");
        EXPECT_TRUE(legenda->isChecked());
        EXPECT_TRUE(legenda->isEnabled());
        const ModelloGrafico& m = finestra(w).modello();
        EXPECT_TRUE(m.legenda);
        EXPECT_EQ(m.zoom, 90);
        EXPECT_TRUE(grafico(w)->legend()->isVisible());
        EXPECT_EQ(grafico(w)->legend()->font().family(), "Thaoma");
        auto* titolo = test::childNamed<QLineEdit>(w, "TitPie");
        EXPECT_EQ(titolo->text(), "Vendite");
        EXPECT_EQ(m.titoli[0].testo, "Vendite");
        // Setting the text is enough: model and drawn title follow the change itself, with no
        // Enter key and no loss of focus. An emptied box leaves title 0 in place with an empty
        // text.
        titolo->setText("Nuovo");
        EXPECT_EQ(m.titoli[0].testo, "Nuovo");
        EXPECT_TRUE(grafico(w)->title().contains("Nuovo"));
        titolo->clear();
        EXPECT_EQ(m.titoli[0].testo, "");
        // Clearing the bottom box hides the legend and never touches the pie's format list.
        legenda->setChecked(false);
        EXPECT_FALSE(m.legenda);
        // The shift goes back from -10 to 0 together with the legend.
        EXPECT_EQ(m.offsetX, 0);
        EXPECT_TRUE(test::childNamed<QComboBox>(w, "LegendFormatCombo0")->isEnabled());
        chiudi(w);
    });
    Fgrafici::Apridati(kCronologico, 1, 0, "Periodo", "Vendite", "");
}

TEST_F(ChartWindow, EveryKindGivesItsOwnSeriesAndKeepsTheData)
{
    test::whenOpen("Fgrafici", [&](QWidget& w) {
        auto* tipo = test::childNamed<QComboBox>(w, "ComboTipo");
        const ModelloGrafico& m = finestra(w).modello();
        // Solid fills throughout, so the shading tells a cylinder from a bar.
        finestra(w).impostaGeneratore([] { return 0.0; });
        test::childNamed<QPushButton>(w, "btColoraPie")->click();
        const Riempimento fill = m.punto(0, 0).riempimento;
        EXPECT_EQ(fill.modo, Riempimento::Solido);
        QSet<QString> aspetti;
        for (int i = 0; i < tipo->count(); ++i) {
            tipo->setCurrentIndex(i);
            // Qt emits activated for a user's choice but not for setCurrentIndex, so the test
            // sends it by hand; without it the window would not react.
            emit tipo->activated(i);
            EXPECT_EQ(m.tipo, static_cast<TipoSerie>(i));
            EXPECT_EQ(m.punto(0, 0).riempimento, fill);
            EXPECT_DOUBLE_EQ(m.punto(1, 0).valore, 30);
            const QList<QAbstractSeries*> serie = grafico(w)->series();
            ASSERT_FALSE(serie.isEmpty());
            // The look of a kind: its series class, bar width, pen width, stacking and shading.
            QString aspetto = QString::fromLatin1(serie[0]->metaObject()->className());
            // The base class covers side by side and stacked bars alike. A gradient brush marks
            // the shaded kinds, which is why the fills had to be plain before.
            if (auto* b = qobject_cast<QAbstractBarSeries*>(serie[0]))
                aspetto += QString::number(b->barWidth()) +
                           QString::number(b->barSets()[0]->brush().gradient() != nullptr);
            // Lines, splines and points share this base class. The sum of the first two y values
            // differs between stacked and unstacked kinds; reading at(1) is possible because the
            // crosstab has two categories.
            if (auto* l = qobject_cast<QXYSeries*>(serie[0]))
                aspetto += QString::number(l->pen().width()) +
                           QString::number(l->at(0).y() + l->at(1).y());
            // An area has no points of its own to read, so its lower edge tells whether it is
            // stacked.
            if (auto* a = qobject_cast<QAreaSeries*>(serie[0]))
                aspetto += QString::number(a->brush().gradient() != nullptr) +
                           QString::number(a->lowerSeries()->at(0).y());
            aspetti.insert(aspetto);
        }
        // Twelve kinds must give twelve different descriptions. If two kinds were drawn alike the
        // set would be smaller, and the message lists what was found.
        EXPECT_EQ(aspetti.size(), 12) << QStringList(aspetti.values()).join(" | ").toStdString();

        // Stacked bars draw one set per element, each with that element's own fill.
        finestra(w).impostaGeneratore(generatorePredefinito());
        test::childNamed<QPushButton>(w, "btColoraPie")->click();
        tipo->setCurrentIndex(2);
        emit tipo->activated(2);
        auto* pila = qobject_cast<QStackedBarSeries*>(grafico(w)->series().value(0));
        ASSERT_NE(pila, nullptr);
        // Two categories times three series make six sets, since a bar set has one brush for all
        // its values and the cells need a fill each.
        ASSERT_EQ(pila->count(), int(m.categorie.size() * m.serie.size()));
        const QList<QBarSet*> insiemi = pila->barSets();
        int k = 0;
        // The sets come series by series, with the categories running fastest: k is j * 2 + i, so
        // series 1, category 0 is set 2. In its set a cell's value stands at its own category
        // index.
        for (int j = 0; j < m.serie.size(); ++j)
            for (int i = 0; i < m.categorie.size(); ++i, ++k) {
                const Riempimento& f = m.punto(i, j).riempimento;
                EXPECT_DOUBLE_EQ(insiemi[k]->at(i), m.punto(i, j).valore);
                // The other kinds of fill have no single colour to compare.
                if (f.modo == Riempimento::Solido) {
                    EXPECT_EQ(insiemi[k]->brush().color(), QColor(f.colore1.r, f.colore1.g, f.colore1.b));
                }
            }
        chiudi(w);
    });
    Fgrafici::Apridati(kIncrociato, 0, 0, "P", "T", "");
}

TEST_F(ChartWindow, PieShowsItsPanelAndAnEmptyKindList)
{
    test::whenOpen("Fgrafici", [&](QWidget& w) {
        EXPECT_TRUE(test::childNamed<QFrame>(w, "PanPie")->isVisible());
        EXPECT_EQ(test::childNamed<QComboBox>(w, "ComboTipo")->count(), 0);
        EXPECT_EQ(test::childNamed<QComboBox>(w, "Combo1")->currentText(),
                  "Torta angoli arrotondati");
        auto* formato = test::childNamed<QComboBox>(w, "LegendFormatCombo0");
        // -1 means that nothing is chosen yet, although the model already has a label format.
        EXPECT_EQ(formato->currentIndex(), -1);
        EXPECT_EQ(test::childNamed<QComboBox>(w, "MarkTypeCombo")->currentIndex(), -1);
        auto* torta = qobject_cast<QPieSeries*>(grafico(w)->series().value(0));
        ASSERT_NE(torta, nullptr);
        ASSERT_EQ(torta->count(), 2);
        EXPECT_EQ(torta->slices()[0]->label(), "[Alfa]");
        // "Percentuali" puts the share into the slice label.
        formato->setCurrentIndex(3);
        // Index 3 is the format with the share and without the name: 30 of 30 + 10 gives "75 %".
        emit formato->activated(3);
        // Fetched again after a choice, because redrawing may replace the series and leave the
        // earlier pointer dangling.
        torta = qobject_cast<QPieSeries*>(grafico(w)->series().value(0));
        EXPECT_EQ(torta->slices()[0]->label(), "75 %");
        // "Toroide" opens a hole.
        emit test::childNamed<QComboBox>(w, "Combo1")->activated(1);
        torta = qobject_cast<QPieSeries*>(grafico(w)->series().value(0));
        EXPECT_GT(torta->holeSize(), 0);
        auto* legenda = test::childNamed<QCheckBox>(w, "ShowLegend0");
        // In the pie panel the legend box also governs the format list; the box of the other
        // panel, ShowLegend1, leaves that list enabled.
        legenda->setChecked(false);
        EXPECT_FALSE(formato->isEnabled());
        legenda->setChecked(true);
        EXPECT_TRUE(formato->isEnabled());
        // The third title is there because "Ditta F1" is not blank.
        ASSERT_EQ(finestra(w).modello().titoli.size(), 3);
        chiudi(w);
    });
    // Any kind other than 0 and 1 is a pie.
    Fgrafici::Apridati(QList<RigaTorta>{{"[Alfa]", 30.0}, {"[Beta]", 10.0}}, 5, 2, "P", "T",
                       "Ditta F1");
}

TEST_F(ChartWindow, PictureCopiedSavedPrintedAndPreviewed)
{
    const QString png = m_dir.path() + "/grafico.png";
    const QString pdf = m_dir.path() + "/grafico.pdf";
    test::ScopedScriptedPrompter boxes;
    // Answers the file dialog of the save button with this path, so no real dialog waits for a
    // user.
    boxes.expectSaveFile(png);
    test::whenOpen("Fgrafici", [&](QWidget& w) {
        Fgrafici& f = finestra(w);
        w.resize(800, 600);
        // Lets the resize and the layout take effect before the view's size is read; that size is
        // the measure for the pictures that follow.
        QApplication::processEvents();
        const QSize dimensione = test::childNamed<QChartView>(w, "NChart1")->size();
        EXPECT_EQ(f.Immagine().size(), dimensione);

        test::childNamed<QPushButton>(w, "btCopia")->click();
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), dimensione);

        test::childNamed<QPushButton>(w, "btSalva")->click();
        QImageReader lettore(png);
        EXPECT_EQ(lettore.format(), "png");
        EXPECT_EQ(lettore.size(), dimensione);

        // The window's own printer is turned to a PDF file, so the print button needs no device
        // and its result can be read back.
        f.stampante().setOutputFormat(QPrinter::PdfFormat);
        f.stampante().setOutputFileName(pdf);
        test::childNamed<QPushButton>(w, "btStampa")->click();
        QFile stampa(pdf);
        ASSERT_TRUE(stampa.open(QIODevice::ReadOnly));
        EXPECT_TRUE(stampa.read(5).startsWith("%PDF"));
        EXPECT_GT(stampa.size(), 1000);
        stampa.close();
        QProcess info;
        // Needs the pdfinfo program on the machine; the test stops here if it cannot be started.
        info.start("pdfinfo", {pdf});
        ASSERT_TRUE(info.waitForFinished(20000));
        // The word boundary after the 1 keeps "Pages: 10" or more from passing as one page.
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(
            QRegularExpression("Pages:\\s+1\\b")));

        // Registered inside the outer callback and before the click, since the preview opens
        // during that click. It closes itself so that the click can return.
        test::whenOpen("ChartPreview", [&](QWidget& p) {
            auto* immagine = test::childNamed<QLabel>(p, "Image1");
            EXPECT_EQ(immagine->size(), dimensione);
            // The preview adds a fixed frame around the picture, given in twips, 1440 to the inch:
            // at 96 dots per inch 210 twips are 14 pixels.
            EXPECT_EQ(p.width(), dimensione.width() + ui::twipsToPixels(210, ui::Axis::X));
            EXPECT_EQ(p.height(), dimensione.height() + ui::twipsToPixels(460, ui::Axis::Y));
            p.close();
        });
        test::childNamed<QPushButton>(w, "ShowPreviewCommand")->click();
        chiudi(w);
    });
    Fgrafici::Apridati(kCronologico, 1, 0, "P", "T", "");
    // Nothing left over means that the save button really asked for a file name.
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(ChartWindow, EmptyResultAndBadStatementStillOpenTheWindow)
{
    test::whenOpen("Fgrafici", [&](QWidget& w) {
        EXPECT_EQ(test::childNamed<QComboBox>(w, "ComboTipo")->count(), 0);
        EXPECT_TRUE(grafico(w)->series().isEmpty());
        // Recolouring an empty chart changes nothing and raises nothing.
        test::childNamed<QPushButton>(w, "btColoraPie")->click();
        chiudi(w);
    });
    // The largest V in the fixture is 30, so the condition leaves no rows.
    Fgrafici::Apridati("SELECT K, V FROM GRF WHERE V > 1000", 0, 0, "P", "T", "");

    test::ScopedScriptedPrompter boxes;
    // The failure of the statement is reported in a message that holds 3078. The window must still
    // open afterwards, with an empty chart.
    boxes.expectMsgBox(ui::vbOK, "3078");
    test::whenOpen("Fgrafici", [&](QWidget& w) {
        EXPECT_TRUE(grafico(w)->series().isEmpty());
        chiudi(w);
    });
    Fgrafici::Apridati("SELECT * FROM NONCE", 1, 0, "P", "T", "");
    EXPECT_EQ(boxes.pending(), 0);
}

// The statement passed here is valid and would give rows, so the empty chart shows that ApriQuery
// does not run it. The title box keeps its initial "Titolo".
TEST_F(ChartWindow, ApriQueryShowsWithoutLoading)
{
    test::whenOpen("Fgrafici", [&](QWidget& w) {
        EXPECT_TRUE(grafico(w)->series().isEmpty());
        EXPECT_EQ(test::childNamed<QComboBox>(w, "ComboTipo")->count(), 0);
        EXPECT_EQ(test::childNamed<QLineEdit>(w, "TitPie")->text(), "Titolo");
        chiudi(w);
    });
    Fgrafici::ApriQuery(kCronologico, 1);
}

}  // namespace
}  // namespace ordivo::statistics
