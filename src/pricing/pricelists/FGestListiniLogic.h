// The rows of a price list as the manager shows them: the grid's columns, the row condition
// built from the condition rows, the loader's query and the find in the loaded rows.
#pragma once

#include "platform/db/FieldType.h"
#include "platform/db/Forward.h"

#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

namespace ordivo::pricing {

inline constexpr auto kPrincipale = "PRINCIPALE";
inline constexpr auto kSegnoTabella = "#TAB#";
inline constexpr int kNumeroColonne = 37;

struct ColonnaListino {
    const char* caption;
    const char* campo;
    const char* formato;  // "" = none, "LISTINO" = the list's decimals
};
const std::array<ColonnaListino, kNumeroColonne>& ColonneListino();
inline constexpr std::array<int, 4> kColonneDecimaliListino = {7, 13, 15, 16};

// "###,###,###,##0" with "." and n zeros when the list has decimals.
QString FormatoDecimaliListino(int decimali);

// The fields that live on the product card whatever list is shown (case ignored).
bool VerificaCampoProdotto(const QString& campo);

bool Principale(const QString& idInterno);
// "" on the main list, "LISTINI_DETT." on the others.
QString PrefissoRiga(const QString& idInterno);
QString SostituisciTabella(const QString& condizione, const QString& idInterno);

enum class TipoCampo { Data, Testo, Numero };
// The type of a grid field from the table definitions: product fields and every field of the
// main list from PRODOTTI, the other fields from LISTINI_DETT.
TipoCampo TipoCampoListino(db::Database& db, const QString& campo, bool principale);
// The storage type of that field, from the same definitions; Text for a field not found.
db::FieldType TipoDatoListino(db::Database& db, const QString& campo, bool principale);

enum Operatore { Uguale, Maggiore, Minore, Diverso, Compreso, Nullo, NonNullo, Contiene };
struct CondizioneRiga {
    bool attiva = false;
    int colonna = 0;
    int operatore = Uguale;
    QString valore1, valore2;
    bool oppure = false;  // how this row joins the next one
};
using CondizioniListino = std::array<CondizioneRiga, 3>;

inline constexpr auto kDataCondizioneNonValida =
    "Condizione non valida: specificare una data.";
struct Filtro {
    QString testo;          // "TRUE" when no row is ticked
    QString errore;         // set when the condition cannot be used
    bool valido() const { return errore.isEmpty(); }
};
using TipoDi = std::function<TipoCampo(const QString& campo)>;
Filtro RicavaFiltro(const CondizioniListino& righe, const TipoDi& tipo);

// "1.234,5" -> "1234.5", "10,5" -> "10.5", "10.5" -> "10.5"; text that is no number -> "0".
QString NumeroPerCondizione(const QString& testo);
// Escapes what Jet's LIKE reserves so that "contiene" matches the typed characters.
QString EscapeLike(const QString& testo);

// The loader's statement: rows of the list (joined to their products on another list), the
// filter, the order on the sort column.
QString QueryCaricaProdotti(const QString& idInterno, int colonnaOrdine, bool discendente,
                            const QString& filtro);
// Rows the rows grid shows at once: its first read.
inline constexpr int kRigheSchermoListino = 40;
// The rows grid's recordset over that statement: its count, and the pages the grid reaches.
db::Recordset ApriRigheListino(db::Database& db, const QString& idInterno, int colonnaOrdine,
                               bool discendente, const QString& filtro);

// "... per Codice" (colonna 1) and "... per  Descrizione" (colonna 4): from the row after the
// current one, then again from the first. False when nothing matches.
bool CercaArticolo(db::Recordset& righe, const QString& campo, const QString& testo);

// A cell typed in the rows grid: identity and text columns (0 to 6) refuse the empty text;
// dates are completed (no date: the field is emptied and the typed text refused); numbers read a
// point as the decimal comma, and text that is then no number stores 0, at the field's own
// precision.
struct EsitoCella {
    bool accetta = true;
    QVariant valore;
    bool svuota = false;  // store Null at once and refuse the typed text
    QString messaggio;    // shown when the typed text is refused, empty for none
};
// dato: the storage type of the column's field; a number it cannot hold is refused.
EsitoCella RegolaCella(int colonna, TipoCampo tipo, const QString& testo, db::FieldType dato);

// The field-change value box as typed: a "." becomes ",", and a second "," is dropped.
QString FiltraTastoDecimale(const QString& testo);

// The code picker of a condition row, for Ditta, Linea, Stagione and Tipo; nullopt elsewhere.
struct SceltaCodice {
    const char* titolo;
    const char* tabella;
    const char* descrizione;
    const char* codice;
};
std::optional<SceltaCodice> SceltaPerColonna(int colonna);

// The source part of the bulk operations' selection: "... WHERE ID_INTERNO=... " or
// "PRODOTTI WHERE TRUE ".
QString ParteSorgente(const QString& idInterno);
QString QuerySelezione(const QString& idInterno, const QString& condizione);

}  // namespace ordivo::pricing
