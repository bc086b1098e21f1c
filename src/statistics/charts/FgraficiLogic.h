// The chart window's model without widgets: categories, series, points with their texts and
// fills, titles, legend, view and kind, and the loaders that fill it from a statement's rows
// or from the pie table.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace ordivo::db {
class Database;
}

namespace ordivo::statistics {

// The chart kinds the type list offers, by list index; the pie comes only from its loader.
enum class TipoSerie {
    Area, Barre, BarreImpilate, Cilindri, BarreRaggruppate, CilindriRaggruppati,
    CilindriImpilati, LineeImpilate, LineePiani, LineeTubi, Punti, Superficie, Torta
};
inline constexpr int kNumeroTipiGrafico = 12;
// The type list's entries, in list order.
QStringList VociTipoGrafico();

// Components 0..254, as the random fills make them.
struct Colore {
    int r = 0, g = 0, b = 0;
    int valore() const { return r + 256 * g + 256 * 256 * b; }
    bool operator==(const Colore&) const = default;
};

struct Riempimento {
    enum Modo { Nessuno, Solido, Sfumato, Motivo, Predefinito };
    Modo modo = Nessuno;
    Colore colore1, colore2;  // solid: colore1, also the edge
    int motivo = 0;           // 0..47
    int predefinito = 0;      // 1..23
    int variante = 0;         // 0..14
    bool operator==(const Riempimento&) const = default;
};

struct PuntoGrafico {
    double valore = 0;
    QString etichetta;   // the slice's label (pie)
    QString testoDato;   // the data label: the percentage
    Riempimento riempimento;
};

struct TitoloGrafico {
    QString testo;
    int dimensione = 12;  // points
    int offsetY = 0;
};

// Uniform numbers 0 <= r < 1; tests hand in a seeded one.
using GeneratoreCasuale = std::function<double()>;
GeneratoreCasuale generatorePredefinito();

// Raised by ColoraElemento for an element the grid does not hold.
struct ElementoInesistente {
    int i, j;
};

struct ModelloGrafico {
    QStringList categorie;
    QStringList serie;
    // punti[categoria][serie], grown with the labels.
    std::vector<std::vector<PuntoGrafico>> punti;
    QList<TitoloGrafico> titoli;
    QString titoloAsseValori;     // axis 0
    QString titoloAsseCategorie;  // axis 4
    bool legenda = false;
    double zoom = 100;
    double offsetX = 0;
    TipoSerie tipo = TipoSerie::Barre;
    int numeroSerie = 0;           // the series the chart holds: 0 after a reset, else 1
    double numeroDimensione = 0;   // crosstab only: how many series lanes the chart sizes for
    int stileTorta = 2;            // 0 "Torta", 1 "Toroide", 2 "Torta angoli arrotondati"
    int modoEtichette = 0;         // 0 None, 1 Text, 2 Annotation
    QString formatoEtichette;
    bool jittering = false;
    int campioniJittering = 2;
    bool scalaGrigi = false;
    bool sfondo = false;           // the loaders' background gradient
    bool cornice = false;          // the legend frame's gradient and font

    void aggiungiCategoria(const QString& etichetta);
    void aggiungiSerie(const QString& etichetta);
    bool esiste(int i, int j) const;
    PuntoGrafico& punto(int i, int j);  // ElementoInesistente when outside the grid
    const PuntoGrafico& punto(int i, int j) const;
    // The chart control's start state.
    void reimposta();
    // Sets the kind and leaves one series; values, texts and fills stay.
    void impostaTipo(TipoSerie t);
    void impostaTitolo0(const QString& testo);
};

// The data label of a part within a whole: "12,35 %".
QString TestoPercentuale(double parte, double totale);
// A value as the label texts show it; Null is empty.
QString TestoValore(const QVariant& valore);

// A statement's result as the loader reads it.
struct RisultatoQuery {
    QStringList colonne;
    QList<QVariantList> righe;
};
// Opens the statement read-only on db and reads every row.
RisultatoQuery LeggiQuery(db::Database& db, const QString& sql);

struct RigaTorta {
    QVariant etichetta;  // the builder passes it in brackets
    QVariant valore;
};

struct CaricamentoGrafico {
    int numeroRighe = 0;
    bool vuoto = false;       // no rows: nothing drawn, the type list stays empty
    int colonneValori = 0;    // crosstab: the columns after the first
};

inline constexpr int kTitolo0Dimensione = 18;
inline constexpr int kTitolo1Dimensione = 14;
inline const char* const kFontLegenda = "Thaoma";

// Random fills.
Riempimento RiempimentoCasuale(const GeneratoreCasuale& r);
void ColoraElemento(ModelloGrafico& m, int i, int j, const GeneratoreCasuale& r);
void ColoraCella(ModelloGrafico& m, int i, int j, const GeneratoreCasuale& r);
void ColoraElementi(ModelloGrafico& m, int numeroRighe, const GeneratoreCasuale& r);
void ColoraGriglia(ModelloGrafico& m, int a, int b, const GeneratoreCasuale& r);

// Kinds 0 (crosstab) and 1 (grouping) on a statement's result, into a reset model.
CaricamentoGrafico CaricaGraficoDaQuery(ModelloGrafico& m, int tipo, const RisultatoQuery& q,
                                        const QString& periodo, const QString& titolo1,
                                        const GeneratoreCasuale& r);
// The pie over the first numeroRighe rows of the table (missing rows count as Null).
CaricamentoGrafico CaricaGraficoTorta(ModelloGrafico& m, const QList<RigaTorta>& dati,
                                      int numeroRighe, const QString& periodo,
                                      const QString& titolo1, const QString& titolo2,
                                      const GeneratoreCasuale& r);
// "Rigenera colori" for the kind of the last load.
void RigeneraColori(ModelloGrafico& m, int tipo, const CaricamentoGrafico& c,
                    const GeneratoreCasuale& r);

// The legend switch: mode, then offset and zoom.
void ImpostaLegenda(ModelloGrafico& m, bool visibile);
// "Attiva Antialias": ticking sets 4 samples, clearing leaves them.
void ImpostaJittering(ModelloGrafico& m, bool attivo);
// The pie's data-label format by list index of "Formato:"; empty outside 0..4.
QString FormatoEtichette(int indice);

}  // namespace ordivo::statistics
