// The chart model and its loaders.
#include "statistics/charts/FgraficiLogic.h"

#include "common/ArrotondaValore.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <cmath>
#include <memory>
#include <random>

namespace ordivo::statistics {

// Builds and alters the chart held in memory: LeggiQuery copies a statement's rows, and the two
// loaders turn rows into categories, series, values, percentage texts and random fills. Labels
// come before points, because adding a label is what grows the grid that punto indexes. The
// loaders append and do not clear, so they need a model that has been reset. Random choices are
// drawn from the generator passed in, so the same sequence gives the same fills. The counts a
// loader returns let RigeneraColori walk the same points again later.
QStringList VociTipoGrafico()
{
    // Entry n names the TipoSerie of value n, so the two orders must change together; Torta, value
    // 12, has no entry.
    return {QStringLiteral("Area"),           QStringLiteral("Bar"),
            QStringLiteral("Stack bar"),      QStringLiteral("Cylinder"),
            QStringLiteral("Group bar"),      QStringLiteral("Group cylinder"),
            QStringLiteral("Stack cylinder"), QStringLiteral("Stack line chart"),
            QStringLiteral("Line planes"),    QStringLiteral("Line Tubes"),
            QStringLiteral("Points"),         QStringLiteral("Surface")};
}

GeneratoreCasuale generatorePredefinito()
{
    // One engine for the window's life: a reseed per fill would repeat the same fill.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    // The lambda shares the engine by pointer, so copies of the returned function continue one
    // sequence instead of each repeating it.
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

void ModelloGrafico::aggiungiCategoria(const QString& etichetta)
{
    categorie.append(etichetta);
    // The new column starts with one default point per existing series, so categories and series
    // can be added in either order and the grid stays rectangular.
    punti.emplace_back(static_cast<size_t>(serie.size()));
}

void ModelloGrafico::aggiungiSerie(const QString& etichetta)
{
    serie.append(etichetta);
    // Growing each column keeps the points already filled and adds one default point at its end.
    for (auto& colonna : punti)
        colonna.resize(static_cast<size_t>(serie.size()));
}

bool ModelloGrafico::esiste(int i, int j) const
{
    return i >= 0 && j >= 0 && i < categorie.size() && j < serie.size();
}

PuntoGrafico& ModelloGrafico::punto(int i, int j)
{
    // The vector's own indexing does no range check, so a bad index has to be stopped here.
    if (!esiste(i, j))
        throw ElementoInesistente{i, j};
    return punti[static_cast<size_t>(i)][static_cast<size_t>(j)];
}

const PuntoGrafico& ModelloGrafico::punto(int i, int j) const
{
    // Dropping const is harmless here because the other overload only checks the range and returns
    // a reference.
    return const_cast<ModelloGrafico&>(*this).punto(i, j);
}

void ModelloGrafico::reimposta()
{
    // These three drawing settings outlive a reset; titles, points, legend and view return to
    // their member defaults.
    const bool j = jittering;
    const int c = campioniJittering;
    const bool g = scalaGrigi;
    *this = ModelloGrafico{};
    jittering = j;
    campioniJittering = c;
    scalaGrigi = g;
}

void ModelloGrafico::impostaTipo(TipoSerie t)
{
    tipo = t;
    // This counter is separate from the serie list: a crosstab with 6 series labels still has 1
    // here.
    numeroSerie = 1;
}

void ModelloGrafico::impostaTitolo0(const QString& testo)
{
    // A title created here has the default size 12 and offset 0; an existing one keeps both and
    // changes only its text.
    if (titoli.isEmpty())
        titoli.append(TitoloGrafico{});
    titoli[0].testo = testo;
}

QString TestoPercentuale(double parte, double totale)
{
    // Rounding comes before scaling, so 1 of 3 becomes 0.3333 and then 33.33. The caller must rule
    // out a zero total, as the loaders do.
    const double quota = common::ArrotondaValore(parte / totale, 4) * 100;
    return vb::numberText(quota) + QStringLiteral(" %");
}

QString TestoValore(const QVariant& valore)
{
    if (valore.isNull() || !valore.isValid())
        return {};
    return vb::CStr(vb::Variant::fromQVariant(valore));
}

RisultatoQuery LeggiQuery(db::Database& db, const QString& sql)
{
    RisultatoQuery q;
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot);
    // Names are read before the row loop, so a result without rows still reports its columns.
    for (int c = 0; c < rs.fieldCount(); ++c)
        q.colonne.append(rs.field(c).name);
    for (; !rs.eof(); rs.moveNext()) {
        QVariantList riga;
        riga.reserve(rs.fieldCount());
        for (int c = 0; c < rs.fieldCount(); ++c)
            riga.append(rs.value(c));
        q.righe.append(riga);
    }
    return q;
}

namespace {

// Gives 0..n-1 because r stays below 1: with n = 4, a draw of 0.99 gives floor(3.96) = 3.
int fino(const GeneratoreCasuale& r, int n) { return static_cast<int>(std::floor(n * r())); }

Colore coloreCasuale(const GeneratoreCasuale& r)
{
    // Separate statements fix the order of the three draws, which a seeded generator needs to
    // reproduce a color.
    Colore c;
    c.r = fino(r, 255);
    c.g = fino(r, 255);
    c.b = fino(r, 255);
    return c;
}

// Halves to the even number, as the run time rounds.
int arrotondaPari(double x) { return static_cast<int>(std::nearbyint(x)); }

bool nullo(const QVariant& v) { return v.isNull() || !v.isValid(); }

double numero(const QVariant& v) { return nullo(v) ? 0.0 : v.toDouble(); }

void titoli(ModelloGrafico& m, const QString& titolo1, int offset0, const QString& periodo,
            int offset1)
{
    // On a model without titles this puts titolo1 at index 0, the entry impostaTitolo0 edits.
    m.titoli.append({titolo1, kTitolo0Dimensione, offset0});
    m.titoli.append({periodo, kTitolo1Dimensione, offset1});
}

void aspettoComune(ModelloGrafico& m)
{
    // Zoom 90 and offset -10 are the values ImpostaLegenda uses for a visible legend.
    m.zoom = 90;
    m.offsetX = -10;
    m.sfondo = true;
}

}  // namespace

Riempimento RiempimentoCasuale(const GeneratoreCasuale& r)
{
    Riempimento f;
    // The first draw picks the mode, and the mode decides how many draws a fill takes in total: 4
    // solid, 7 gradient, 8 pattern, 3 preset. Adding or moving a draw changes the later fills of a
    // seeded run.
    switch (fino(r, 4)) {
    case 0:
        f.modo = Riempimento::Solido;
        f.colore1 = coloreCasuale(r);
        break;
    case 1:
        f.modo = Riempimento::Sfumato;
        f.colore1 = coloreCasuale(r);
        f.colore2 = coloreCasuale(r);
        break;
    case 2:
        f.modo = Riempimento::Motivo;
        f.colore1 = coloreCasuale(r);
        f.colore2 = coloreCasuale(r);
        // Rounding instead of flooring makes 47 reachable: 0.99 gives 46.53 and so 47, while 0.5
        // gives 23.5 and so 24.
        f.motivo = arrotondaPari(r() * 47);
        break;
    default: {
        f.modo = Riempimento::Predefinito;
        // Both draws are named first so that their order is fixed. A first draw of 0 gives preset
        // 1, and 0.99 gives floor(23.77) = 23.
        const double r1 = r();
        const double r2 = r();
        f.predefinito = static_cast<int>(std::floor(23 * r1 + 1));
        f.variante = arrotondaPari(r2 * 14);
        break;
    }
    }
    return f;
}

void ColoraElemento(ModelloGrafico& m, int i, int j, const GeneratoreCasuale& r)
{
    // The point is looked up before anything is drawn, so a bad index throws without using up
    // random numbers.
    PuntoGrafico& p = m.punto(i, j);
    p.riempimento = RiempimentoCasuale(r);
}

void ColoraCella(ModelloGrafico& m, int i, int j, const GeneratoreCasuale& r)
{
    // A cell outside the grid is skipped silently, unlike in ColoraElemento, and takes no draw.
    if (m.esiste(i, j))
        ColoraElemento(m, i, j, r);
}

void ColoraElementi(ModelloGrafico& m, int numeroRighe, const GeneratoreCasuale& r)
{
    // Works on series 0 only and throws if numeroRighe exceeds the categories.
    for (int i = 0; i < numeroRighe; ++i)
        ColoraElemento(m, i, 0, r);
}

void ColoraGriglia(ModelloGrafico& m, int a, int b, const GeneratoreCasuale& r)
{
    // a is a count but b is the last index, included: a = 3 and b = 1 visit 6 cells.
    for (int i = 0; i < a; ++i)
        for (int j = 0; j <= b; ++j)
            ColoraCella(m, i, j, r);
}

CaricamentoGrafico CaricaGraficoDaQuery(ModelloGrafico& m, int tipo, const RisultatoQuery& q,
                                        const QString& periodo, const QString& titolo1,
                                        const GeneratoreCasuale& r)
{
    CaricamentoGrafico c;
    // The first column is the row's key, not a value; the lower bound keeps a result without
    // columns from giving -1.
    c.colonneValori = std::max<int>(0, static_cast<int>(q.colonne.size()) - 1);
    // Without rows the model is left untouched, and only the flag and the column count are
    // reported.
    if (q.righe.isEmpty()) {
        c.vuoto = true;
        return c;
    }
    m.impostaTipo(TipoSerie::Barre);
    c.numeroRighe = static_cast<int>(q.righe.size());

    double totale = 0;
    if (tipo == 0) {
        // In a crosstab the value columns become categories and each row becomes a series.
        for (int col = 1; col < q.colonne.size(); ++col)
            m.aggiungiCategoria(vb::Trim(vb::Left(q.colonne[col], 10)));
        for (const QVariantList& riga : q.righe)
            m.aggiungiSerie(vb::Left(TestoValore(riga.value(0)), 20));
    } else {
        // This column name switches the label from the key's first 5 characters to its last 3:
        // "01-Gen" gives "Gen" instead of "01-Ge".
        const bool espressione = q.colonne.value(0) == QLatin1String("Expr1000");
        for (const QVariantList& riga : q.righe) {
            const QString chiave = TestoValore(riga.value(0));
            m.aggiungiCategoria(espressione ? vb::Right(chiave, 3) : vb::Left(chiave, 5));
            // The total must cover all rows before the second pass can work out percentages.
            totale += numero(riga.value(1));
        }
        m.aggiungiSerie(QString());
    }

    titoli(m, titolo1, 28, periodo, 8);

    for (int s = 0; s < c.numeroRighe; ++s) {
        const QVariantList& riga = q.righe[s];
        if (tipo == 0) {
            double totaleRiga = 0;
            for (int col = 1; col < q.colonne.size(); ++col) {
                const double v = numero(riga.value(col));
                m.punto(col - 1, s).valore = v;
                totaleRiga += v;
            }
            // Shares are taken within the row: 30 and 10 give 75 and 25 percent. A row whose sum
            // is zero or negative gets no text.
            if (totaleRiga > 0)
                for (int col = 1; col < q.colonne.size(); ++col)
                    m.punto(col - 1, s).testoDato =
                        TestoPercentuale(numero(riga.value(col)), totaleRiga);
        } else {
            PuntoGrafico& p = m.punto(s, 0);
            const QVariant v = riga.value(1);
            if (nullo(v)) {
                p.valore = 0;
                p.testoDato = QStringLiteral("0%");
            } else {
                p.valore = v.toDouble();
                if (totale != 0)
                    p.testoDato = TestoPercentuale(p.valore, totale);
            }
        }
    }

    if (tipo == 0) {
        // Up to 15 rows the chart is sized for 5 lanes; from 16 on, for as many lanes as rows.
        m.numeroDimensione = c.numeroRighe <= 15 ? 5 : c.numeroRighe;
        ColoraGriglia(m, c.colonneValori, c.numeroRighe - 1, r);
    } else {
        ColoraGriglia(m, c.numeroRighe, 0, r);
    }
    m.impostaTipo(TipoSerie::Barre);
    aspettoComune(m);
    // Must follow aspettoComune: hiding the legend replaces its zoom and offset with 100 and 0.
    if (tipo == 0) {
        ImpostaLegenda(m, false);
    } else {
        m.legenda = true;
        m.cornice = true;
    }
    m.titoloAsseCategorie = QStringLiteral("Periodo");
    m.titoloAsseValori = QStringLiteral("Importi in euro");
    return c;
}

CaricamentoGrafico CaricaGraficoTorta(ModelloGrafico& m, const QList<RigaTorta>& dati,
                                      int numeroRighe, const QString& periodo,
                                      const QString& titolo1, const QString& titolo2,
                                      const GeneratoreCasuale& r)
{
    CaricamentoGrafico c;
    c.numeroRighe = std::max(0, numeroRighe);
    // Categories stay unnamed because each slice carries its label in its point.
    for (int i = 0; i < c.numeroRighe; ++i)
        m.aggiungiCategoria(QString());
    m.aggiungiSerie(QString());
    m.tipo = TipoSerie::Torta;
    m.numeroSerie = 1;
    m.modoEtichette = 1;

    titoli(m, titolo1, 15, periodo, -8);
    // Blanks alone add no third title.
    if (!vb::Trim(titolo2).isEmpty())
        m.titoli.append({titolo2, kTitolo1Dimensione, -30});

    const RigaTorta vuota;
    double totale = 0;
    // Summed first because each slice's percentage needs the whole.
    for (int i = 0; i < c.numeroRighe; ++i)
        totale += numero((i < dati.size() ? dati[i] : vuota).valore);
    for (int i = 0; i < c.numeroRighe; ++i) {
        const RigaTorta& riga = i < dati.size() ? dati[i] : vuota;
        PuntoGrafico& p = m.punto(i, 0);
        p.valore = numero(riga.valore);
        p.etichetta = vb::Left(TestoValore(riga.etichetta), 35);
        if (totale != 0)
            p.testoDato = TestoPercentuale(p.valore, totale);
    }
    ColoraElementi(m, c.numeroRighe, r);
    aspettoComune(m);
    m.stileTorta = 2;
    // Index 4 is "%L".
    m.formatoEtichette = FormatoEtichette(4);
    m.legenda = true;
    m.cornice = true;
    return c;
}

void RigeneraColori(ModelloGrafico& m, int tipo, const CaricamentoGrafico& c,
                    const GeneratoreCasuale& r)
{
    // Uses the same bounds as the load; after an empty load each branch has nothing to color.
    if (tipo == 1)
        ColoraGriglia(m, c.numeroRighe, 0, r);
    else if (tipo == 0)
        ColoraGriglia(m, c.colonneValori, c.numeroRighe - 1, r);
    else
        ColoraElementi(m, c.numeroRighe, r);
}

void ImpostaLegenda(ModelloGrafico& m, bool visibile)
{
    m.legenda = visibile;
    m.offsetX = visibile ? -10 : 0;
    m.zoom = visibile ? 90 : 100;
}

void ImpostaJittering(ModelloGrafico& m, bool attivo)
{
    m.jittering = attivo;
    if (attivo)
        m.campioniJittering = 4;
}

QString FormatoEtichette(int indice)
{
    static const char* const formati[] = {"%1(2,TRUE,1) %L", "%1(2,TRUE,1)", "%P(2)%% %L",
                                          "%P(2)%%", "%L"};
    // The upper bound must follow the length of the table above.
    if (indice < 0 || indice > 4)
        return {};
    return QString::fromLatin1(formati[indice]);
}

}  // namespace ordivo::statistics
