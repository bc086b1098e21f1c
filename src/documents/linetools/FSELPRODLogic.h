// The product picker's rules apart from its window: the call context, the working copies in the
// scratch database, the ranking of the price lists, the product-list statement, the chosen codes
// and the result handed back to the calling document window.
#pragma once

#include "documents/linetools/CaricaListini.h"
#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <utility>

namespace ordivo::documents::picker {

using documents::ListiniQuery;

// What the calling document hands over; an empty text is a value not given.
struct PickerContext {
    QString idList;  // the list to show first; "PRINCIPALE" is the main list
    QString codCli;
    QString gruppo, zona, categoria;
    QString agente, agenzia;
    QString ditta;  // always empty in multi-firm mode
    QString linea, stagione;
    bool multiDitta = false;
    QDate dataDoc;       // invalid: none given, today ranks the lists
    QString chiamante;   // "O" orders and offers, "F" invoices, empty for the others
    bool nonCaricare = false;
    int dest = 0;
};
// A document without a firm is a document of every firm.
PickerContext normalised(PickerContext context);

inline constexpr const char* kListinoPrincipale = "PRINCIPALE";

// A list not loaded yet has no rows.
inline bool hasRows(const db::Recordset& rs) { return rs.isOpen() && rs.recordCount() > 0; }
inline bool onRow(const db::Recordset& rs) { return hasRows(rs) && !rs.eof() && !rs.bof(); }

// Where the lists read the archive's products and list rows: the archive file at mainPath,
// attached to the scratch database; empty for a server archive, which no file attaches: the
// lists then read whole copies of the firm's rows in the scratch database.
QString sorgenteElenchi(const QString& mainPath);

// Keeps the archive attached to the scratch database while it lives, so that the statements
// of one opening do not each attach it again (every attaching reads the archive's catalogue).
// Nothing for a server archive.
class ArchivioAttaccato {
public:
    ArchivioAttaccato(db::Database& scratch, const QString& mainPath);

private:
    db::Recordset m_hold;
};

// Starts the working copies afresh: the copy of the chosen products (PRODOTTI, only the rows a
// quantity was typed for, or for a server archive every row of the firm), the list rows (none,
// or for a server archive the firm's) and the client's purchase history (STORCLI). Each copy is
// replaced in a transaction of its own: one that fails, or whose archive table cannot be read,
// keeps the previous copy, and its table is named in the answer ("" when all were replaced).
QString PreparaCopieLocali(db::Database& scratch, const QString& mainPath,
                           const PickerContext& context);
// Every quantity and free quantity back to 0, every repeat count back to 1.
void AzzeraQuantita(db::Database& scratch);

using Statement = ListiniQuery;

// The lists offered, with their score PRIORITA, best first, equal scores by VAL_DA. Unlike the
// order window's ranking this one has the line term and gives a group of empty text 256.
Statement listiniStatement(const PickerContext& context);
db::Recordset CaricaListini(db::Database& main, const PickerContext& context);

// The filters and sort of the product list.
struct ProductFilters {
    bool stagione = false;            // "Filtra per Stagione"
    bool giacenza = false;            // "Solo con giacenza > 0"
    bool giaOrdinati = false;         // "Solo già ordinati"
    bool filtroDestinazione = false;  // only the client's destination, with giaOrdinati
    QString testo;                    // description prefix, as typed
    int colonna = 0;                  // grid column that sorts
    bool discendente = false;
};

// The product grid's columns: caption, field, the sort field of a list other than the main,
// and the number format the grid is designed with.
struct ProductColumn {
    const char* caption;
    const char* field;
    const char* sortOtherList;
    const char* format = "";
};
const QList<ProductColumn>& productColumns();
enum ProductColumnIndex { ColCodice = 0, ColQuantita = 6, ColOmaggio = 7, ColTipoConf = 8,
                          ColRipetuto = 9, ColPrezzo = 11, ColFornitore = 12, ColSc3 = 24,
                          ColProvv = 27, ColLink = 33 };
// The number formats of the grid's columns once it is loaded: the price and the agent's
// commission with the current list's decimals, the repeat count as a whole number.
QStringList formatiColonne(int decimaliListino);
// The columns whose decimals the user may choose.
inline constexpr const char* kColonneNDec = "|9|24|";

// The product list of listino, filtered and sorted: the archive's rows with the working columns
// of the chosen ones. Run on the scratch database; read a page at a time.
Statement prodottiStatement(const PickerContext& context, const QString& listino,
                            const ProductFilters& filters, const QString& mainPath);
db::Recordset CaricaProdotti(db::Database& scratch, const PickerContext& context,
                             const QString& listino, const ProductFilters& filters,
                             const QString& mainPath);

// The codes chosen during one opening, each once, in the order of first entry.
class CodiciScelti {
public:
    static constexpr int kWarnFrom = 300;
    static constexpr int kCapacity = 400;
    enum class Esito { Gia, Aggiunto, Avviso, Rifiutato };
    // Aggiunto: recorded; Avviso: recorded, the limit warning is due; Rifiutato: the list is
    // full, not recorded, the warning is due.
    Esito registra(const QString& codice);
    void azzera() { m_codici.clear(); }
    int count() const { return int(m_codici.size()); }
    const QStringList& codici() const { return m_codici; }

private:
    QStringList m_codici;
};
inline constexpr const char* kAvvisoMassimo =
    "Si è raggiunto il numero massimo di prodotti selezionabili. Confermarli ed eventualmente "
    "riprendere l'inserimento";

// One chosen product: the twelve fields in their order (code, firm, list, price, currency,
// description, minimum quantity, quantity, bar code, free quantity, packaging type, cost).
using ProdottoScelto = QStringList;
// Element 0 is always empty; an empty element is "no row".
using Risultato = QList<ProdottoScelto>;
inline Risultato risultatoVuoto() { return Risultato{ProdottoScelto{}}; }

// A number as the result writes it: Italian comma, no grouping, no trailing zeros; Null nothing.
QString numeroRisultato(const QVariant& value);

// The confirm: every chosen code found in listino's list in its order (without the
// description filter) yields RIPETUTO elements of its first row, filled when a quantity or
// free quantity was entered.
Risultato costruisciRisultato(db::Database& scratch, const PickerContext& context,
                              const QString& listino, const ProductFilters& filters,
                              const QString& mainPath, const QStringList& codici,
                              const QString& valuta);

// The quick pick: the current product alone, with its minimum quantity when none was entered.
void preparaSceltaRapida(db::Database& scratch, const QString& mainPath, const QString& codice,
                         const QString& ditta);

// Writes a typed quantity (TMP), free quantity (QTAOMAGGIO), repeat count (RIPETUTO) or
// packaging type (TIPOCONF) into the working copy of the product code of firm ditta, copying
// its row from the archive first.
void scriviQuantita(db::Database& scratch, const QString& mainPath, const QString& codice,
                    const QString& ditta, const QString& campo, const QVariant& valore);

}  // namespace ordivo::documents::picker

namespace ordivo::documents::picker {

// Refreshes only the purchase-history copy, after the history was pruned.
QString AggiornaStorico(db::Database& scratch, const QString& mainPath,
                        const PickerContext& context);

// The splitter between the list area and the lower part stays between 30 % and 70 % of height.
int ySplit(int y, int height);

// The last-purchase hint of a product for the client: "O" looks in the order rows, "F" in the
// invoice rows; two texts, or nothing for any other caller kind.
std::optional<std::pair<QString, QString>> ultimoAcquisto(db::Database& main,
                                                          const PickerContext& context,
                                                          const QString& codice,
                                                          const QString& ditta);

// The searched field by the list index of the search box; the description narrows the list.
QString campoRicerca(int indice);
inline constexpr int kRicercaDescrizione = 4;
inline constexpr const char* kNessunProdotto = "Nessun prodotto trovato.";

// The next product after row corrente whose field begins with testo, whatever the case, else
// the first such from the top (daCapo); riga -1 when there is none.
struct Trovato {
    int riga = -1;
    bool daCapo = false;
};
Trovato cercaProdotto(db::Recordset& products, int corrente, const QString& campo,
                      const QString& testo);

// A picture as tall or wide as this, in twips, is not shown.
inline constexpr int kMaxTwipsImmagine = 20000;
// The picture path as stored, with "\" taken as a folder separator.
QString percorsoImmagine(const QString& link);

}  // namespace ordivo::documents::picker
