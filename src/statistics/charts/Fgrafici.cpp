// The chart window: Qt Charts series rebuilt from the model on every change.
#include "statistics/charts/Fgrafici.h"

#include "statistics/charts/ChartPreview.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBitmap>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScatterSeries>
#include <QSplineSeries>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <array>

namespace ordivo::statistics {

namespace {

// Turns a model colour into a Qt one and is where solid, gradient and hatch fills take their grey
// conversion. Grey is decided at draw time, so the model keeps its real colours and unticking the
// grey box brings them back.
QColor colore(const Colore& c, bool grigio)
{
    if (!grigio)
        return QColor(c.r, c.g, c.b);
    // qGray weighs red, green and blue 11, 16 and 5 over 32, so hues of equal strength separate:
    // pure red gives 87, pure green 127, pure blue 39.
    const int g = qGray(c.r, c.g, c.b);
    return QColor(g, g, g);
}

// 48 hatch textures, 8 x 8, made once: Qt's brush styles give only 14.
const std::array<QBitmap, 48>& motivi()
{
    // Built on the first call and then shared. QBitmap needs a running QGuiApplication, so this
    // table must stay inside the function and not become a global built before main.
    static const std::array<QBitmap, 48> tabella = [] {
        std::array<QBitmap, 48> t;
        for (int n = 0; n < 48; ++n) {
            QImage img(8, 8, QImage::Format_Mono);
            img.fill(0);
            // n splits into spacing and family: n = 13 gives passo 3 and tipo 3, the falling
            // diagonals three pixels apart. passo runs from 2 to 5 and tipo from 0 to 11, so the
            // default case below is family 11.
            const int passo = 2 + n % 4;  // line spacing
            const int tipo = n / 4;       // 12 line families
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    bool su = false;
                    switch (tipo) {
                    case 0: su = y % passo == 0; break;
                    case 1: su = x % passo == 0; break;
                    case 2: su = (x + y) % passo == 0; break;
                    // The + 8 keeps the left operand of % positive, because x - y can go down to
                    // -7.
                    case 3: su = (x - y + 8) % passo == 0; break;
                    case 4: su = y % passo == 0 || x % passo == 0; break;
                    case 5: su = (x + y) % passo == 0 || (x - y + 8) % passo == 0; break;
                    case 6: su = (x % passo == 0) && (y % passo == 0); break;
                    // A chequerboard of squares passo pixels wide, where the other families draw
                    // lines or dots.
                    case 7: su = ((x / passo) + (y / passo)) % 2 == 0; break;
                    case 8: su = (y % passo == 0) && (x % 2 == 0); break;
                    case 9: su = (x % passo == 0) && (y % 2 == 0); break;
                    case 10: su = (x * y) % (passo + 1) == 0; break;
                    default: su = (x + 2 * y) % (passo + 1) == 0; break;
                    }
                    if (su)
                        img.setPixel(x, y, 1);
                }
            t[static_cast<size_t>(n)] = QBitmap::fromImage(img);
        }
        return t;
    }();
    return tabella;
}

// The 23 predefined fills: colour pairs the variants turn and mirror.
QBrush predefinito(int a, int variante, bool grigio)
{
    static const std::array<std::pair<QRgb, QRgb>, 23> coppie = {{
        {0xfff4d03f, 0xffe67e22}, {0xff5dade2, 0xff1b4f72}, {0xff58d68d, 0xff145a32},
        {0xffec7063, 0xff78281f}, {0xffaf7ac5, 0xff4a235a}, {0xfff8f9f9, 0xff7f8c8d},
        {0xfff5cba7, 0xff873600}, {0xffa3e4d7, 0xff0e6251}, {0xfffad7a0, 0xffb9770e},
        {0xffd2b4de, 0xff1a5276}, {0xffabebc6, 0xff7d6608}, {0xfff1948a, 0xff1b2631},
        {0xff85c1e9, 0xfff7dc6f}, {0xffd5dbdb, 0xff212f3d}, {0xffedbb99, 0xff641e16},
        {0xff76d7c4, 0xff6c3483}, {0xfff9e79f, 0xff2e86c1}, {0xffe8daef, 0xff943126},
        {0xffd4efdf, 0xff1d8348}, {0xfffdebd0, 0xffa04000}, {0xffebf5fb, 0xff154360},
        {0xfffef9e7, 0xff9a7d0a}, {0xfffdedec, 0xff7b241c},
    }};
    const auto& [c1, c2] = coppie[static_cast<size_t>(std::clamp(a, 1, 23) - 1)];
    auto tono = [grigio](QRgb c) {
        return grigio ? QColor(qGray(c), qGray(c), qGray(c)) : QColor::fromRgb(c);
    };
    // 15 variants: five directions, each plain, mirrored and radial.
    const int direzione = variante % 5;
    // variante 7 gives direzione 2 and forma 1, a diagonal running c1, c2, c1; variante 12 gives
    // direzione 2 and forma 2, a radial gradient of radius 0.7.
    const int forma = variante / 5;
    const QPointF da[] = {{0, 0}, {0, 0}, {0, 0}, {1, 0}, {0.5, 0}};
    const QPointF a_[] = {{0, 1}, {1, 0}, {1, 1}, {0, 1}, {0.5, 1}};
    if (forma == 2) {
        // A radial gradient has no direction, so direzione widens the radius instead, from 0.5 to
        // 0.9 in steps of 0.1.
        QRadialGradient g(QPointF(0.5, 0.5), 0.5 + 0.1 * direzione);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, tono(c1));
        g.setColorAt(1, tono(c2));
        return QBrush(g);
    }
    QLinearGradient g(da[direzione], a_[direzione]);
    // The end points are fractions of the painted shape. Without this mode they would be read as
    // painter units and the whole gradient would fit in about one unit.
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, tono(c1));
    if (forma == 1)
        g.setColorAt(0.5, tono(c2)), g.setColorAt(1, tono(c1));
    else
        g.setColorAt(1, tono(c2));
    return QBrush(g);
}

// Maps a fill of the model to a brush; Disegna gets bar, slice, area, line and marker colours from
// here. A fill of mode Nessuno still gives light grey, so its element stays visible.
QBrush pennello(const Riempimento& f, bool grigio)
{
    switch (f.modo) {
    case Riempimento::Solido:
        return QBrush(colore(f.colore1, grigio));
    case Riempimento::Sfumato: {
        QLinearGradient g(0, 0, 0, 1);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, colore(f.colore1, grigio));
        g.setColorAt(1, colore(f.colore2, grigio));
        return QBrush(g);
    }
    // Paints one 8 x 8 tile, colore2 as the ground and colore1 through the hatch bitmap, and
    // returns it as a repeating texture. A motivo outside 0 to 47 is clamped to the nearest end of
    // the table.
    case Riempimento::Motivo: {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(colore(f.colore2, grigio));
        QPainter p(&img);
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(colore(f.colore1, grigio),
                          motivi()[static_cast<size_t>(std::clamp(f.motivo, 0, 47))]));
        p.drawRect(img.rect());
        p.end();
        return QBrush(img);
    }
    case Riempimento::Predefinito:
        return predefinito(f.predefinito, f.variante, grigio);
    case Riempimento::Nessuno:
        break;
    }
    return QBrush(Qt::lightGray);
}

// A solid fill is edged in its own colour, so the outline does not show; the other modes mix
// colours and get a dark grey edge.
QPen bordo(const Riempimento& f, bool grigio)
{
    if (f.modo == Riempimento::Solido)
        return QPen(colore(f.colore1, grigio));
    return QPen(Qt::darkGray);
}

// A cylinder's shading laid over its fill's main colour, across the bar.
QBrush cilindro(const QBrush& base)
{
    QColor c = base.gradient() ? base.gradient()->stops().value(0).second : base.color();
    if (base.style() == Qt::TexturePattern)
        c = base.textureImage().pixelColor(0, 0);
    QLinearGradient g(0, 0, 1, 0);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    // The lightest stop sits at 0.35, left of centre, with darker edges on both sides, which makes
    // a flat bar look round.
    g.setColorAt(0, c.darker(170));
    g.setColorAt(0.35, c.lighter(150));
    g.setColorAt(1, c.darker(200));
    return QBrush(g);
}

bool conCilindri(TipoSerie t)
{
    return t == TipoSerie::Cilindri || t == TipoSerie::CilindriRaggruppati ||
           t == TipoSerie::CilindriImpilati;
}

// Fills the format's placeholders for one slice: a value of 12.5 becomes 12.50, always with a
// point since QString::number ignores the locale. The percentage is ready text in the point, with
// "0 %" standing in when it is empty.
QString testoFetta(const PuntoGrafico& p, const QString& formato)
{
    QString t = formato;
    t.replace(QLatin1String("%1(2,TRUE,1)"), QString::number(p.valore, 'f', 2));
    t.replace(QLatin1String("%P(2)%%"), p.testoDato.isEmpty() ? QStringLiteral("0 %")
                                                               : p.testoDato);
    // The label goes in last: it is free text, and one that happened to contain another
    // placeholder would otherwise be expanded too.
    t.replace(QLatin1String("%L"), p.etichetta);
    return t;
}

}  // namespace

Fgrafici& Fgrafici::instance() { return ui::SharedInstance<Fgrafici>::get(); }

Fgrafici::~Fgrafici() = default;

// Builds the controls first and connects their signals last, so the initial ticks and texts set
// here do not reach the handlers or start a draw.
Fgrafici::Fgrafici()
{
    setObjectName(QStringLiteral("Fgrafici"));
    // QDialog::exec honours this attribute by deleting the dialog when its loop ends, so callers
    // must not touch the window after exec returns.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Rappresentazione grafica"));
    Casuale = generatorePredefinito();

    NChart1 = new QChartView(this);
    NChart1->setObjectName(QStringLiteral("NChart1"));
    NChart1->setChart(new QChart);

    auto casella = [](const char* nome, const char* testo, QWidget* padre) {
        auto* c = new QCheckBox(QString::fromUtf8(testo), padre);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    // Parents its buttons to SSFrame1, so it may be called only once that frame has been created
    // below.
    auto pulsante = [this](const char* nome, const char* testo) {
        auto* b = new QPushButton(QString::fromUtf8(testo), SSFrame1);
        b->setObjectName(QString::fromLatin1(nome));
        // In a dialog, push buttons are auto-default; without this, pressing Enter in the title
        // box would click one of them.
        b->setAutoDefault(false);
        return b;
    };
    auto combo = [](const char* nome, bool modificabile, QWidget* padre) {
        auto* c = new QComboBox(padre);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(modificabile);
        // Text typed into an editable box must not become a new item, because the handlers use the
        // item's index as the chart type or pie style.
        if (modificabile)
            c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };

    SSFrame1 = new QFrame(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setFrameShape(QFrame::StyledPanel);
    PannelloTipo = new QWidget(SSFrame1);
    ComboTipo = combo("ComboTipo", true, PannelloTipo);
    // ShowLegend[1] belongs to the panel for charts read from a query and ShowLegend[0] to the pie
    // panel. Only one panel is visible at a time, and both boxes drive the same legend setting of
    // the model.
    ShowLegend[1] = casella("ShowLegend1", "Visualizza legenda", PannelloTipo);
    ShowLegend[1]->setChecked(true);
    auto* lt = new QHBoxLayout(PannelloTipo);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(new QLabel(QStringLiteral("Tipo di grafico:"), PannelloTipo));
    lt->addWidget(ComboTipo, 1);
    lt->addWidget(ShowLegend[1]);

    PanPie = new QFrame(SSFrame1);
    PanPie->setObjectName(QStringLiteral("PanPie"));
    Combo1 = combo("Combo1", true, PanPie);
    Combo1->addItems({QStringLiteral("Torta"), QStringLiteral("Toroide"),
                      QStringLiteral("Torta angoli arrotondati")});
    Combo1->setCurrentIndex(2);
    ShowLegend[0] = casella("ShowLegend0", "Visualizza legenda", PanPie);
    ShowLegend[0]->setChecked(true);
    MarkTypeCombo = combo("MarkTypeCombo", false, PanPie);
    MarkTypeCombo->addItems({QStringLiteral("None"), QStringLiteral("Text"),
                             QStringLiteral("Annotation")});
    // No item is selected, so the box stays blank until the user picks one; the model's own label
    // mode applies until then.
    MarkTypeCombo->setCurrentIndex(-1);
    LegendFormatCombo = combo("LegendFormatCombo0", false, PanPie);
    LegendFormatCombo->addItems({QStringLiteral("Valori ed etichette"), QStringLiteral("Valori"),
                                 QStringLiteral("Percentuali ed etichette"),
                                 QStringLiteral("Percentuali"), QStringLiteral("Etichette")});
    LegendFormatCombo->setCurrentIndex(-1);
    auto* lp = new QHBoxLayout(PanPie);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(new QLabel(QStringLiteral("Tipo di grafico:"), PanPie));
    lp->addWidget(Combo1);
    lp->addWidget(ShowLegend[0]);
    lp->addWidget(new QLabel(QStringLiteral("Tipo etichette dati:"), PanPie));
    lp->addWidget(MarkTypeCombo);
    lp->addWidget(new QLabel(QStringLiteral("Formato:"), PanPie));
    lp->addWidget(LegendFormatCombo);
    PanPie->hide();

    TitPie = new QLineEdit(QStringLiteral("Titolo"), SSFrame1);
    TitPie->setObjectName(QStringLiteral("TitPie"));
    JitterCheck = casella("JitterCheck", "Attiva Antialias", SSFrame1);
    RenderGrayscaleCheck = casella("RenderGrayscaleCheck", "Converti a scala di grigi", SSFrame1);
    btColoraPie = pulsante("btColoraPie", "Rigenera colori");
    btAvanzate = pulsante("btAvanzate", "Altre opzioni");
    btAvanzate->setEnabled(false);
    btCopia = pulsante("btCopia", "Copia");
    btSalva = pulsante("btSalva", "Salva");
    btStampa = pulsante("btStampa", "Stampa");
    ShowPreviewCommand = pulsante("ShowPreviewCommand", "Anteprima");
    btEnd = pulsante("btEnd", "Chiudi");

    auto* riga1 = new QHBoxLayout;
    riga1->addWidget(PannelloTipo, 1);
    riga1->addWidget(PanPie, 1);
    riga1->addWidget(new QLabel(QStringLiteral("Titolo:"), SSFrame1));
    riga1->addWidget(TitPie, 1);
    auto* riga2 = new QHBoxLayout;
    riga2->addWidget(JitterCheck);
    riga2->addWidget(RenderGrayscaleCheck);
    riga2->addStretch(1);
    for (QPushButton* b : {btColoraPie, btAvanzate, btCopia, btSalva, btStampa,
                           ShowPreviewCommand, btEnd})
        riga2->addWidget(b);
    auto* lb = new QVBoxLayout(SSFrame1);
    lb->addLayout(riga1);
    lb->addLayout(riga2);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(NChart1, 1);
    l->addWidget(SSFrame1);

    // activated fires only when the user picks an item, not on setCurrentIndex or clear, so
    // loading can refill the boxes without changing the model. toggled and textChanged, used
    // further down, do fire on changes made by code.
    connect(ComboTipo, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { ComboTipo_Click(i); });
    connect(Combo1, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { Combo1_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(ShowLegend[i], &QCheckBox::toggled, this, [this, i] { ShowLegend_Click(i); });
    // The index goes straight into the model, where Disegna reads 0 as no labels, 2 as labels
    // inside the slice and anything else as labels outside. The order of the items is therefore
    // part of the meaning.
    connect(MarkTypeCombo, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        Modello.modoEtichette = i;
        Disegna();
    });
    // Turns the chosen item into the placeholder text that testoFetta expands for each slice.
    connect(LegendFormatCombo, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        Modello.formatoEtichette = FormatoEtichette(i);
        Disegna();
    });
    connect(JitterCheck, &QCheckBox::toggled, this, [this](bool on) {
        ImpostaJittering(Modello, on);
        Disegna();
    });
    connect(RenderGrayscaleCheck, &QCheckBox::toggled, this, [this](bool on) {
        Modello.scalaGrigi = on;
        Disegna();
    });
    // Runs at each keystroke, and also when a load calls setText; that is how Titolo1 reaches the
    // first title through this box. Caricando holds back the drawing in the second case.
    connect(TitPie, &QLineEdit::textChanged, this, [this](const QString& t) {
        Modello.impostaTitolo0(t);
        Disegna();
    });
    connect(btColoraPie, &QPushButton::clicked, this, [this] { btColoraPie_Click(); });
    connect(btCopia, &QPushButton::clicked, this, [this] { btCopia_Click(); });
    connect(btSalva, &QPushButton::clicked, this, [this] { btSalva_Click(); });
    connect(btStampa, &QPushButton::clicked, this, [this] { btStampa_Click(); });
    connect(ShowPreviewCommand, &QPushButton::clicked, this,
            [this] { ShowPreviewCommand_Click(); });
    connect(btEnd, &QPushButton::clicked, this, &QDialog::close);
    resize(900, 640);
    Form_Load();
}

// Comes after resize, so the window is centred at its final size. Qt does nothing here if no
// override cursor is set.
void Fgrafici::Form_Load()
{
    common::CentraForm(*this);
    QApplication::restoreOverrideCursor();
}

// Loads the data and draws once. The caller must already have set TestoQuery, or DatiGrafico and
// NumeroRighe, since the loaders read them from the members.
void Fgrafici::apri(int pTipo, const QString& PPeriodo, const QString& PTitolo1,
                    const QString& PTitolo2)
{
    TipoGrafico = pTipo;
    TestoPeriodo = PPeriodo;
    Titolo1 = PTitolo1;
    Titolo2 = PTitolo2;
    Modello.reimposta();
    Caricamento = {};
    // Loading changes ticks and texts whose handlers call Disegna. While this flag is set those
    // calls return at once, so no half-loaded model is drawn; the single draw comes after the flag
    // is cleared.
    Caricando = true;
    ui::runReportingError(
        [this] {
            // Types 0 and 1 run the SQL in TestoQuery; any other type is drawn as a pie from the
            // rows in DatiGrafico.
            if (TipoGrafico == 0 || TipoGrafico == 1)
                caricaDaQuery();
            else
                caricaTorta();
        },
        ui::prompter());
    Caricando = false;
    Disegna();
}

// Opens the window on an SQL text. The other source is emptied so that the shared window holds no
// rows from an earlier call. pJ only lasts until the query is loaded, when the count found there
// replaces it.
void Fgrafici::Apridati(const QString& pDati, int pTipo, int pJ, const QString& PPeriodo,
                        const QString& PTitolo1, const QString& PTitolo2)
{
    Fgrafici& w = instance();
    w.TestoQuery = pDati;
    w.NumeroRighe = pJ;
    w.DatiGrafico.clear();
    w.apri(pTipo, PPeriodo, PTitolo1, PTitolo2);
    w.exec();
}

// Opens the window on rows already read, for the pie. Here pJ is kept and passed on to the pie
// loader as the number of rows.
void Fgrafici::Apridati(const QList<RigaTorta>& pDati, int pTipo, int pJ,
                        const QString& PPeriodo, const QString& PTitolo1,
                        const QString& PTitolo2)
{
    Fgrafici& w = instance();
    w.TestoQuery.clear();
    w.NumeroRighe = pJ;
    w.DatiGrafico = pDati;
    w.apri(pTipo, PPeriodo, PTitolo1, PTitolo2);
    w.exec();
}

void Fgrafici::ApriQuery(const QString& pSql, int pTipo)
{
    Fgrafici& w = instance();
    w.TestoQuery = pSql;
    w.TipoGrafico = pTipo;
    w.exec();
}

// Fills the model from the query, then brings the controls into line with it. An empty result
// returns before the type list, title and legend box are touched.
void Fgrafici::caricaDaQuery()
{
    PanPie->hide();
    PannelloTipo->show();
    // Undoes the disabling done for type 0 at the end of this method, so a later load of type 1 in
    // the same window can use the box.
    ShowLegend[1]->setEnabled(true);
    ui::WaitCursor attesa;
    const RisultatoQuery q = LeggiQuery(common::DbPrincipale, TestoQuery);
    Caricamento = CaricaGraficoDaQuery(Modello, TipoGrafico, q, TestoPeriodo, Titolo1, Casuale);
    NumeroRighe = Caricamento.numeroRighe;
    if (Caricamento.vuoto)
        return;
    ComboTipo->clear();
    ComboTipo->addItems(VociTipoGrafico());
    // Only shows the entry: activated does not fire, so the model keeps the type the loader gave
    // it.
    ComboTipo->setCurrentIndex(1);
    TitPie->setText(Titolo1);
    if (TipoGrafico == 0) {
        // Clearing the box runs its handler, which hides the legend and resets the view.
        ShowLegend[1]->setChecked(false);
        // setChecked emits toggled only if the tick really changes. The direct call makes the
        // handler run even when the box was already clear.
        ShowLegend_Click(1);
        ShowLegend[1]->setEnabled(false);
    }
}

// Swaps the panels and fills the model from DatiGrafico, without any database access.
void Fgrafici::caricaTorta()
{
    PanPie->show();
    PannelloTipo->hide();
    Caricamento = CaricaGraficoTorta(Modello, DatiGrafico, NumeroRighe, TestoPeriodo, Titolo1,
                                     Titolo2, Casuale);
    TitPie->setText(Titolo1);
}

// The list position is cast to TipoSerie, so the entries from VociTipoGrafico must follow the
// order of the enum. The range check also stops -1, which Qt uses for no item.
void Fgrafici::ComboTipo_Click(int indice)
{
    if (indice < 0 || indice >= kNumeroTipiGrafico)
        return;
    Modello.impostaTipo(static_cast<TipoSerie>(indice));
    Disegna();
}

// The index is stored as it is; Disegna reads 1 as a ring and 2 as thick round-joined slice edges,
// and any other value as a plain pie.
void Fgrafici::Combo1_Click(int indice)
{
    if (indice < 0)
        return;
    Modello.stileTorta = indice;
    Disegna();
}

// indice is the position in ShowLegend, not the tick. Only the pie's box, 0, also switches the
// label format list on and off.
void Fgrafici::ShowLegend_Click(int indice)
{
    const bool spuntata = ShowLegend[indice]->isChecked();
    if (indice == 0)
        LegendFormatCombo->setEnabled(spuntata);
    ImpostaLegenda(Modello, spuntata);
    Disegna();
}

// Reuses the type and load result kept by the last load, so new colours need neither the query nor
// the rows to be read again.
void Fgrafici::btColoraPie_Click()
{
    RigeneraColori(Modello, TipoGrafico, Caricamento, Casuale);
    Disegna();
}

// Captures the chart as it stands on screen, at the view's current size. Copy, save, print and
// preview all use it, so resizing the window changes what they produce.
QImage Fgrafici::Immagine() const
{
    return NChart1->grab().toImage();
}

void Fgrafici::btCopia_Click()
{
    ui::runReportingError(
        [this] {
            const QImage img = Immagine();
            QClipboard* appunti = QGuiApplication::clipboard();
            appunti->setImage(img);
            // setImage returns no result, so the picture is read back to find out whether the
            // clipboard took it. Only the sizes are compared, not the pixels.
            if (appunti->image().size() != img.size())
                throw ordivo::Error(vb::err::InvalidProcedureCall,
                                "Impossibile copiare il grafico negli appunti");
        },
        ui::prompter());
}

void Fgrafici::btSalva_Click()
{
    ui::FileDialogRequest r;
    r.title = QStringLiteral("Salva");
    r.filter = QStringLiteral(
        "Immagine PNG (*.png)|*.png|Immagine JPEG (*.jpg)|*.jpg|Bitmap (*.bmp)|*.bmp");
    r.defaultExt = QStringLiteral("png");
    r.confirmOverwrite = true;
    // No value means that the user cancelled, which is not reported as an error.
    const std::optional<QString> file = ui::prompter().saveFile(r);
    if (!file)
        return;
    ui::runReportingError(
        [this, &file] {
            // The format follows the suffix of the chosen name. A missing or unsupported suffix
            // falls back to PNG without renaming: grafico.xyz holds PNG data under that name.
            QString formato = QFileInfo(*file).suffix().toLower();
            if (!QImageWriter::supportedImageFormats().contains(formato.toLatin1()))
                formato = QStringLiteral("png");
            QImageWriter w(*file, formato.toLatin1());
            if (!w.write(Immagine()))
                throw ordivo::Error(vb::err::InvalidProcedureCall, w.errorString().toStdString());
        },
        ui::prompter());
}

// Made at the first print and kept for later ones. With no printer installed, the object is
// switched to PDF output.
QPrinter& Fgrafici::stampante()
{
    if (!Stampante) {
        Stampante = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (QPrinterInfo::availablePrinters().isEmpty())
            Stampante->setOutputFormat(QPrinter::PdfFormat);
    }
    return *Stampante;
}

void Fgrafici::btStampa_Click()
{
    ui::runReportingError(
        [this] {
            const QImage img = Immagine();
            QPrinter& p = stampante();
            QPainter painter;
            // begin returns false when the device cannot be opened, for instance if the printer
            // refuses the job; the throw turns that into a message before anything is drawn.
            if (!painter.begin(&p))
                throw ordivo::Error(vb::err::InvalidProcedureCall,
                                "Impossibile avviare la stampa sulla stampante predefinita");
            // The page in hundredths of its printable height and width; the picture at (1, 1)
            // at its own size.
            const QRect pagina = painter.viewport();
            const double scala = p.resolution() / ui::logicalDpi(ui::Axis::X);
            // One hundredth of the page each way: a viewport of 4800 x 6800 dots puts the
            // picture's corner at (48, 68).
            const QPointF origine(pagina.width() / 100.0, pagina.height() / 100.0);
            painter.drawImage(QRectF(origine, QSizeF(img.width() * scala, img.height() * scala)),
                              img);
            painter.end();
        },
        ui::prompter());
}

void Fgrafici::ShowPreviewCommand_Click()
{
    // The picture is stored in the window before the preview is opened on it, so it shows the
    // chart as it was at the click.
    ImmagineGrafico = Immagine();
    ChartPreview::Mostra(this);
}

// Rebuilds the whole chart from Modello. Handlers change the model and then call this, and nothing
// is patched in place, so a new option needs a model field and a line here. Titles, background,
// legend and margins come first because they are set even when there is no data.
void Fgrafici::Disegna()
{
    if (Caricando)
        return;
    QChart* chart = NChart1->chart();
    chart->removeAllSeries();
    // removeAxis hands the axis back to the caller, hence the delete; otherwise each redraw would
    // leave two axes behind. axes() returns its own list, so removing while looping does not
    // disturb the loop.
    for (QAbstractAxis* a : chart->axes())
        chart->removeAxis(a), delete a;
    NChart1->setRenderHint(QPainter::Antialiasing, Modello.jittering);
    const ModelloGrafico& m = Modello;
    const bool grigio = m.scalaGrigi;

    // Titles, the first larger, in one title block.
    QString titolo;
    // QChart reads its title as HTML, so the text is escaped to show characters such as & and <
    // literally. The text goes in with the last arg, so a %1 typed in a title is not replaced by
    // the font size.
    for (const TitoloGrafico& t : m.titoli)
        titolo += QStringLiteral("<div style=\"font-size:%1pt\">%2</div>")
                      .arg(t.dimensione)
                      .arg(t.testo.toHtmlEscaped());
    chart->setTitle(titolo);

    if (m.sfondo) {
        // The sky-to-violet background follows the grey option as well: its two ends become grey
        // 233 and grey 147.
        QLinearGradient g(0, 0, 0, 1);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, grigio ? QColor(qGray(192, 255, 255), qGray(192, 255, 255),
                                        qGray(192, 255, 255))
                               : QColor(192, 255, 255));
        g.setColorAt(1, grigio ? QColor(qGray(128, 128, 255), qGray(128, 128, 255),
                                        qGray(128, 128, 255))
                               : QColor(128, 128, 255));
        chart->setBackgroundBrush(QBrush(g));
    } else {
        chart->setBackgroundBrush(QBrush(Qt::white));
    }

    QLegend* legenda = chart->legend();
    legenda->setVisible(m.legenda);
    if (m.cornice) {
        legenda->setBackgroundVisible(true);
        // White to mid grey in both modes, since these colours are neutral already and need no
        // conversion.
        QLinearGradient g(0, 0, 0, 1);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, QColor(128, 128, 128));
        legenda->setBrush(QBrush(g));
        QFont f(QString::fromLatin1(kFontLegenda), 10);
        f.setBold(true);
        legenda->setFont(f);
        legenda->setAlignment(Qt::AlignRight);
    }

    // Zoom and horizontal offset as margins around the plot.
    const QSizeF area = NChart1->size();
    // A zoom of 50 in a view 900 wide gives a margin of 0.25, so 225 pixels on each side; an
    // offsetX of 10 moves 90 of them, leaving 315 on the left and 135 on the right. When the
    // offset exceeds the margin, the smaller side stops at zero.
    const double margine = (1.0 - m.zoom / 100.0) / 2.0;
    const int mx = static_cast<int>(area.width() * margine);
    const int my = static_cast<int>(area.height() * margine);
    const int dx = static_cast<int>(area.width() * m.offsetX / 100.0);
    chart->setMargins(QMargins(std::max(0, mx + dx), my, std::max(0, mx - dx), my));

    // Leaves a titled but empty chart. It also protects the code below, which reads the first
    // category of each series without checking.
    if (m.numeroSerie == 0 || m.categorie.isEmpty() || m.serie.isEmpty())
        return;

    if (m.tipo == TipoSerie::Torta) {
        auto* torta = new QPieSeries;
        for (int i = 0; i < m.categorie.size(); ++i) {
            // A pie has no second dimension, so only series 0 is drawn, one slice per category,
            // and each slice has the fill of its own point.
            const PuntoGrafico& p = m.punto(i, 0);
            QPieSlice* fetta = torta->append(testoFetta(p, m.formatoEtichette), p.valore);
            fetta->setBrush(pennello(p.riempimento, grigio));
            fetta->setPen(bordo(p.riempimento, grigio));
            fetta->setLabelVisible(m.modoEtichette != 0);
            fetta->setLabelPosition(m.modoEtichette == 2 ? QPieSlice::LabelInsideHorizontal
                                                         : QPieSlice::LabelOutside);
            // Qt has no rounded slices; a pen 4 wide with round joins softens the corners instead.
            if (m.stileTorta == 2) {
                QPen pen = fetta->pen();
                pen.setWidth(4);
                pen.setJoinStyle(Qt::RoundJoin);
                fetta->setPen(pen);
            }
        }
        // The hole makes the ring style, while 0.7 of the plot area leaves room for labels outside
        // the slices.
        torta->setHoleSize(m.stileTorta == 1 ? 0.45 : 0.0);
        torta->setPieSize(0.7);
        chart->addSeries(torta);
        return;
    }

    auto* asseCategorie = new QBarCategoryAxis;
    asseCategorie->append(m.categorie);
    asseCategorie->setTitleText(m.titoloAsseCategorie);
    auto* asseValori = new QValueAxis;
    asseValori->setTitleText(m.titoloAsseValori);
    // The axes must belong to the chart before a series can be attached to them.
    chart->addAxis(asseCategorie, Qt::AlignBottom);
    chart->addAxis(asseValori, Qt::AlignLeft);
    // The order matters: a series has to be in the chart before attachAxis accepts it.
    auto aggiungi = [&](QAbstractSeries* s) {
        chart->addSeries(s);
        s->attachAxis(asseCategorie);
        s->attachAxis(asseValori);
    };
    const int nc = static_cast<int>(m.categorie.size());
    const int ns = static_cast<int>(m.serie.size());
    // Both start at 0, so the value axis always includes the zero line: values from 50 to 80 give
    // an axis from 0, not from 50.
    double minimo = 0, massimo = 0;
    auto estendi = [&](double v) {
        minimo = std::min(minimo, v);
        massimo = std::max(massimo, v);
    };

    switch (m.tipo) {
    case TipoSerie::Barre:
    case TipoSerie::BarreImpilate:
    case TipoSerie::Cilindri:
    case TipoSerie::BarreRaggruppate:
    case TipoSerie::CilindriRaggruppati:
    case TipoSerie::CilindriImpilati: {
        const bool impilate =
            m.tipo == TipoSerie::BarreImpilate || m.tipo == TipoSerie::CilindriImpilati;
        // Cylinders are the same bars with a shaded brush; layout and totals do not differ from
        // the flat types.
        const bool cilindri = conCilindri(m.tipo);
        QAbstractBarSeries* barre = nullptr;
        if (ns == 1 || impilate) {
            // One set per element, each holding only its own category, so every bar takes
            // its own fill; stacking the empty places adds nothing.
            barre = new QStackedBarSeries;
            std::vector<double> pila(static_cast<size_t>(nc), 0.0);
            for (int j = 0; j < ns; ++j)
                for (int i = 0; i < nc; ++i) {
                    const PuntoGrafico& p = m.punto(i, j);
                    // With one series the sets are named after the categories, so the legend tells
                    // the single bars apart; with more, they carry the series name.
                    auto* set = new QBarSet(ns == 1 ? m.categorie[i] : m.serie[j]);
                    // For three categories, the set for the last one holds 0, 0 and its value.
                    for (int c = 0; c < nc; ++c)
                        set->append(c == i ? p.valore : 0.0);
                    const QBrush b = pennello(p.riempimento, grigio);
                    set->setBrush(cilindri ? cilindro(b) : b);
                    set->setPen(bordo(p.riempimento, grigio));
                    barre->append(set);
                    // The axis must fit the height of the pile, not the single piece: 30 and then
                    // 20 in the same category extend it to 50.
                    estendi(pila[static_cast<size_t>(i)] += p.valore);
                }
        } else {
            barre = impilate ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                             : new QBarSeries;
            std::vector<double> pila(static_cast<size_t>(nc), 0.0);
            for (int j = 0; j < ns; ++j) {
                // Bars side by side: one set per series, so Qt gives it one brush for all its
                // categories.
                auto* set = new QBarSet(m.serie[j]);
                for (int i = 0; i < nc; ++i) {
                    set->append(m.punto(i, j).valore);
                    pila[static_cast<size_t>(i)] += impilate ? m.punto(i, j).valore : 0;
                    estendi(impilate ? pila[static_cast<size_t>(i)] : m.punto(i, j).valore);
                }
                // As a set has a single fill, the point of the first category stands for the whole
                // series.
                const Riempimento& f = m.punto(0, j).riempimento;
                const QBrush b = pennello(f, grigio);
                set->setBrush(cilindri ? cilindro(b) : b);
                set->setPen(bordo(f, grigio));
                barre->append(set);
            }
        }
        const bool raggruppate = m.tipo == TipoSerie::BarreRaggruppate ||
                                 m.tipo == TipoSerie::CilindriRaggruppati;
        // Share of a category's slot taken by its bars. Outside the grouped types, several series
        // side by side shrink with numeroDimensione: 2 series against 4 give 0.8 * 0.5 = 0.4, and
        // 6 against 4 stay at 0.8.
        double larghezza = 0.8;
        if (raggruppate)
            larghezza = 0.4;
        else if (m.numeroDimensione > 0 && !impilate && ns > 1)
            larghezza = 0.8 * std::min(1.0, ns / m.numeroDimensione);
        barre->setBarWidth(larghezza);
        aggiungi(barre);
        break;
    }
    case TipoSerie::Area:
    case TipoSerie::Superficie: {
        // Superficie piles its series up, Area starts each one from zero. With 10 and then 5 in a
        // category, the second band runs from 10 to 15 in the first case and from 0 to 5 in the
        // second.
        std::vector<double> base(static_cast<size_t>(nc), 0.0);
        for (int j = 0; j < ns; ++j) {
            auto* sotto = new QLineSeries;
            auto* sopra = new QLineSeries;
            for (int i = 0; i < nc; ++i) {
                const double v = m.punto(i, j).valore;
                const double b0 = m.tipo == TipoSerie::Superficie ? base[size_t(i)] : 0.0;
                // The category axis centres its entries on whole numbers from 0, so the index i
                // serves as the x of the point.
                sotto->append(i, b0);
                sopra->append(i, b0 + v);
                base[size_t(i)] = b0 + v;
                estendi(b0 + v);
            }
            auto* area = new QAreaSeries(sopra, sotto);
            area->setName(m.serie[j]);
            const Riempimento& f = m.punto(0, j).riempimento;
            if (m.tipo == TipoSerie::Superficie) {
                QColor c = pennello(f, grigio).color();
                // Lighter at the top and darker at the bottom, to suggest a lit surface; Area
                // keeps the model's fill unchanged.
                QLinearGradient g(0, 0, 0, 1);
                g.setCoordinateMode(QGradient::ObjectBoundingMode);
                g.setColorAt(0, c.lighter(160));
                g.setColorAt(1, c.darker(160));
                area->setBrush(QBrush(g));
            } else {
                area->setBrush(pennello(f, grigio));
            }
            area->setPen(bordo(f, grigio));
            aggiungi(area);
        }
        break;
    }
    case TipoSerie::LineeImpilate:
    case TipoSerie::LineePiani:
    case TipoSerie::LineeTubi:
    case TipoSerie::Punti: {
        // Running total per category, used by LineeImpilate only: 10 and then 5 are drawn at 10
        // and 15, while the other types plot 10 and 5.
        std::vector<double> base(static_cast<size_t>(nc), 0.0);
        for (int j = 0; j < ns; ++j) {
            QXYSeries* s = nullptr;
            if (m.tipo == TipoSerie::Punti)
                s = new QScatterSeries;
            else if (m.tipo == TipoSerie::LineeTubi)
                s = new QSplineSeries;
            else
                s = new QLineSeries;
            for (int i = 0; i < nc; ++i) {
                double v = m.punto(i, j).valore;
                // Adds to the total and takes the result as the height, so the axis is extended by
                // the piled value too.
                if (m.tipo == TipoSerie::LineeImpilate)
                    v = base[size_t(i)] += v;
                s->append(i, v);
                estendi(v);
            }
            s->setName(m.serie[j]);
            const Riempimento& f = m.punto(0, j).riempimento;
            const QBrush b = pennello(f, grigio);
            QPen pen(b, 2);
            // A stroke 14 wide with flat ends and sharp joins makes the line look like a ribbon.
            if (m.tipo == TipoSerie::LineePiani) {
                pen.setWidth(14);
                pen.setCapStyle(Qt::FlatCap);
                pen.setJoinStyle(Qt::MiterJoin);
            } else if (m.tipo == TipoSerie::LineeTubi) {
                // Replaces the pen made above: a light-to-dark gradient with round caps gives the
                // spline the look of a tube.
                QLinearGradient g(0, 0, 0, 1);
                g.setCoordinateMode(QGradient::ObjectBoundingMode);
                g.setColorAt(0, b.color().lighter(150));
                g.setColorAt(1, b.color().darker(150));
                pen = QPen(QBrush(g), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            }
            s->setPen(pen);
            // Markers are filled shapes, so the pen alone would colour only their outline.
            if (auto* punti = qobject_cast<QScatterSeries*>(s)) {
                punti->setBrush(b);
                punti->setMarkerSize(12);
            }
            aggiungi(s);
        }
        break;
    }
    // The pie was drawn and returned before the axes were made; the case is here so that the
    // switch names it among the types.
    case TipoSerie::Torta:
        break;
    }
    // Set last, once all the values have gone through estendi. The 5 per cent above the maximum
    // keeps the tallest bar off the edge: 200 gives about 210. If all values are zero the range is
    // 0 to 1, as an axis needs some extent; if all are negative it ends at 0.
    asseValori->setRange(minimo, massimo > minimo ? massimo * 1.05 : minimo + 1);
}

}  // namespace ordivo::statistics
