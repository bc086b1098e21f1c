// The product card's rules apart from its window: the six sorts, the search and letter finds,
// the opening position, the checks before a save and the automatic code.
#pragma once

#include "platform/db/Forward.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>

#include <functional>
#include <optional>

namespace ordivo::masterdata {

inline constexpr int kNumeroOrdinamenti = 6;
inline constexpr int kOrdinamentoFornitore = 3;
inline constexpr int kOrdinamentoDescrizione = 4;

// The sort combo's item (index 2 reads "Articolo" in the textile sector).
QString VoceOrdinamento(int indice, bool settoreTessile);
// The PRODOTTI field the letters and the search look in.
QString CampoOrdinamento(int indice);
// The fields the sort orders by, in order.
QStringList ColonneOrdinamento(int indice);
// "SELECT * FROM PRODOTTI ORDER BY ..." for the sort.
QString QueryProdotti(int indice);
QString TitoloProdotti(int indice, bool settoreTessile);  // "Prodotti ordinati per ..."

inline constexpr auto kNessunProdotto = "Nessun prodotto trovato.";

// The LIKE pattern of a letter button and of a typed search (a description is searched anywhere;
// other fields must begin with the text; wildcards the user types keep their meaning).
QString ModelloLettera(QChar lettera);
QString ModelloRicerca(const QString& testo, int indiceOrdinamento);

// From the row after the current one to the end, then from the first row: the first row whose
// field matches the pattern. One pass over the rows at most; the cursor moves only when found.
bool CercaDalCorrente(db::Recordset& rs, const QString& campo, const QString& modello);

// Where the card opens: the firm's product (or its first one when cdPro is empty), else the
// first product. Returns false when cdDitta is empty (the caller keeps the first product).
bool PosizionaApertura(db::Recordset& rs, const QString& cdPro, const QString& cdDitta);

// The four lookups of the card's combos: their rows, the field shown and the code stored.
enum class Ricerca { Ditte, Linee, Tipi, Stagioni };
struct TabellaRicerca {
    QString sql, mostra, codice;
};
TabellaRicerca TabellaDiRicerca(Ricerca quale);

// The first failing check before a save, in order; nothing when the card may be saved.
struct CampiObbligatori {
    QString codice, descrizione, testoDitta;
};
enum class CampoNonValido { Codice, Descrizione, Ditta };
struct ErroreValidazione {
    CampoNonValido campo;
    QString messaggio;  // the whole box text, "Errore di inserimento." first
};
std::optional<ErroreValidazione> ValidaDati(const CampiObbligatori& campi);

// The archive keeps no unique index on code and firm: a product saved under the code and firm
// of another (not the row being edited, known by its stored code and firm) raises the engine's
// duplicate-key error, as the key would.
void VerificaCodiceLibero(db::Database& db, const QString& codice, const QString& fornitore,
                          const QString& codiceSalvato, const QString& fornitoreSalvato);

// The next free code, counted as a number over every product of every firm (9 and 10 give 11);
// "00000001" on an empty table; never a code already in use.
QString CodiceAutomatico(db::Database& db);

// What ">>" does with a link: a web address or an existing file goes to the desktop; anything
// else is refused, never run as a command.
enum class TipoLink { Indirizzo, File, Rifiutato };
TipoLink ClassificaLink(const QString& link);
QString MessaggioLinkRifiutato(const QString& link);

// A plain user in restricted mode may not open the price lists.
bool ListiniNonAbilitati(bool utenteLimitato, bool modalitaRistretta);
inline constexpr auto kFunzioneNonAbilitata = "Funzione non abilitata";

// The card's tables tree: the nodes in order, by key and text; colours and sizes only with
// TaglieColori, variants only with DisVar.
struct NodoTabelle {
    const char* chiave;
    const char* testo;
};
QList<NodoTabelle> NodiAlberoTabelle(bool taglieColori, bool disVar);

// The code tables the tree opens, with the editor's arguments (colore a legacy colour value,
// red in the low byte); an empty table for any other key.
struct ArgomentiTabella {
    QString Tabella;
    std::int32_t colore = 0;
    QString titolo;
    QVariantList dati;
};
ArgomentiTabella TabellaDelNodo(const QString& chiave);
inline constexpr auto kChiaveTabellaColori = "MnTabellaColori";

}  // namespace ordivo::masterdata
