// The size-by-colour grid without its window: size types, the product's colours, the grid of
// pieces typed by colour and size, and the stored pieces put back into it.
#pragma once

#include "documents/linetools/InsTcLogic.h"

#include "platform/db/Forward.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ordivo::documents {

// The colour a product without colours of its own is given.
inline constexpr const char* kColorePredefinito = "99999999";
inline constexpr const char* kDescrPredefinito = "Predefinito";

struct TipoTaglia {
    QString id;
    QStringList etichette;  // the labels before the first empty one
    QString descrizione;    // "TG - S,M,L ..."
};

// The size types, the source row's own first; empty when there is none.
QList<TipoTaglia> caricaTaglie(db::Database& main, const QString& tagliaSorgente);

struct ColoreProdotto {
    QString id;
    QString descrizione;
};

// The product's colours by code; a product without any is given the default colour first
// (and the colour table gets it when it lacks it).
QList<ColoreProdotto> coloriProdotto(db::Database& main, const QString& codpro);
// Every colour of the colour table.
QList<ColoreProdotto> tuttiColori(db::Database& main);

// Gives the product a colour of the table; false when it already had it.
bool associaColore(db::Database& main, const QString& codpro, const ColoreProdotto& colore);

enum class EsitoNuovoColore { Aggiunto, Incompleto, Esistente };
// A new colour into the table and to the product, both or neither.
EsitoNuovoColore nuovoColore(db::Database& main, const QString& codpro, const QString& codice,
                             const QString& descrizione);

// The grid of pieces: row 0 the headings, column 0 the colours, then the sizes and the total.
class GrigliaTc {
public:
    // Empties the grid and builds it for these sizes and colours (totals recomputed).
    void costruisci(const QStringList& etichette, const QList<ColoreProdotto>& colori);

    int righe() const { return int(m_celle.size()); }
    int colonne() const { return m_colTotale + 1; }
    int colTotale() const { return m_colTotale; }
    int numColori() const { return m_numColori; }
    int Cella(int row, int col) const { return row * colonne() + col; }

    QString testo(int row, int col) const;
    void impostaTesto(int row, int col, const QString& text);
    // The number the text begins with; 0 for an empty or non-numeric text.
    static double valore(const QString& text);

    // A typed character on a cell: digits append, Backspace removes the last one. False when
    // the key means nothing to the cell.
    bool tasto(int row, int col, QChar key);
    void cancellaUltimo(int row, int col);
    void aggiungiRiga();  // a row without colour, never written

    void aggiornaTotali();
    QString testoTotale() const;  // the pieces of every row, as the total cells write them
    // Some colour row holds pieces in a size column.
    bool haPezzi() const;

    // The colour rows to write: each named colour found among the product's colours.
    QList<RigaColore> righeDaScrivere(const QList<ColoreProdotto>& colori) const;

private:
    QList<QStringList> m_celle;
    int m_colTotale = 1;
    int m_numColori = 0;
    double m_totale = 0;
};

// Puts the product's stored pieces into the grid; a row without colour is dropped when the
// product has other rows in the document.
void CaricaQuantita(db::Database& doc, const SorgenteRiga& sorgente,
                    const QList<ColoreProdotto>& colori, GrigliaTc& griglia);

}  // namespace ordivo::documents
