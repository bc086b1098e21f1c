// The code-table editor's rules, apart from its window: the column list callers pass, the grid
// query and its sort, the checks and messages of a cell write, the product-line stamp, the
// colour search and the position caption.
#pragma once

#include "platform/db/Forward.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <cstdint>

namespace ordivo::masterdata {

// One column as the caller describes it: four values of the flat list.
struct ColonnaTabella {
    QString campo;
    QString intestazione;
    double percentuale = 0;  // of the grid's usable width
    QString chiave;          // "K" marks the key column; nothing acts on it
};

// Four values per column; the count is the list's length / 4 rounded halves to even, and a
// value missing at the end of the list counts as empty.
QList<ColonnaTabella> LeggiColonne(const QVariantList& dati);
// The grid width in twips less room for the row selectors and the scroll bar, as a short.
std::int16_t LarghezzaUtile(int larghezzaGrigliaTwips);
// A column's width in twips: usable width x percentage / 100.
int LarghezzaColonna(std::int16_t larghezzaUtile, double percentuale);

struct Ordinamento {
    int colonna = 0;  // grid column
    bool discendente = false;
};
// A click on a heading: the sort column's heading flips the direction; another heading becomes
// the sort column and the direction stays.
void ClickIntestazione(Ordinamento& ordinamento, int colonna);
// "SELECT * FROM <table> ORDER BY <field> ASC|DESC"; table and fields are the program's own.
QString QueryGriglia(const QString& tabella, const QString& campoOrdinamento, bool discendente);

// A typed cell longer than its field's defined size (any type: numbers and dates by storage
// size) is refused with this message before the engine is asked.
inline constexpr auto kTroppoAmpia = "Descrizione troppo ampia";
bool TestoTroppoAmpio(const QString& testo, int dimensioneCampo);
// The window's own message for a refused row: a duplicate key, or any other data error.
QString MessaggioErroreScrittura(int numero, const QString& descrizione);

// Product lines carry their last-change moment, by which merges keep the newer row; the
// recordset is in edit or add mode.
void TimbraRiga(const QString& tabella, db::Recordset& rs);

// Only the colour table has the search by description.
bool HaRicerca(const QString& tabella);
// From the first row, the first whose DESCR begins with testo; false (cursor unmoved) when none.
inline constexpr auto kNessunTrovato = "Nessun prodotto trovato.";
bool CercaDescrizione(db::Recordset& rs, const QString& testo);

// "3/12"; a position below 0 (the new-row line) shows as 0.
QString DidascaliaPosizione(int posizione, int totale);

}  // namespace ordivo::masterdata
