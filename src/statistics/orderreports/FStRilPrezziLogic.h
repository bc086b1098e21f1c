// The merchandising analysis as plain data: the lists and tree loaded once, the ticked part of
// the tree, and the selection formula the print hands to the report.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace ordivo::db {
class Database;
}

namespace ordivo::statistics {

inline constexpr int kMaxFormulaRilPrezzi = 2048;
inline constexpr char kMsgSelezioneComplessa[] =
    "Selezione troppo complessa. Ridurre i valori selezionati.";
inline constexpr char kLineaIndefinita[] = "Prodotti con Linea indefinita";

// A tag starts with "L" (line) or "P" (product); the rest is the code.
struct NodoRilPrezzi {
    QString testo;
    QString tag;
    bool spuntato = false;
    std::vector<NodoRilPrezzi> figli;
};

// The lists keep their codes at the item's index: two items of one name give their own codes.
struct ElenchiRilPrezzi {
    QStringList ditte, codiciDitte;
    QStringList categorie;
    QStringList clienti, codiciClienti;
    QStringList zone;
    std::vector<NodoRilPrezzi> albero;  // empty when LINEE is
};

ElenchiRilPrezzi CaricaElenchiRilPrezzi(db::Database& db);

struct LineeProdotti {
    QString linee;     // each code followed by "|"
    QString prodotti;  // idem
    bool trovati = false;
};

// A ticked line with ticked products stands for those products, a ticked line alone for the
// whole line; an unticked line is skipped with its products.
LineeProdotti RicavaLineeProdotti(const std::vector<NodoRilPrezzi>& radici);

struct CriterioRilPrezzi {
    bool attivo = false;
    bool seleziona = true;  // false: "Escludi"
    QStringList valori;     // the selected items' values, in list order
};

// Lists 0..3: firms (codes), client categories, clients (codes), zones.
struct SceltaRilPrezzi {
    std::array<CriterioRilPrezzi, 4> liste;
    bool lineeProdotti = false;
    LineeProdotti albero;
    bool periodo = false;
    QDate dal, al;
};

// Clears a ticked criterion with nothing chosen; true for each list (0..3) and the tree (4)
// cleared, so the window can untick its boxes.
std::array<bool, 5> AzzeraCriteriVuoti(SceltaRilPrezzi& s);

// The record selection formula; empty with no criterion.
QString FormulaRilPrezzi(const SceltaRilPrezzi& s);

// "strilprezzi.rpt" over the main database, the formula as its selection.
StampaOperazione StampaRilPrezzi(const QString& formula);

}  // namespace ordivo::statistics
