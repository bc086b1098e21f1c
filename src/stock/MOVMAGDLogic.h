// A stock document's rows (DETT_MAG): opening them, adding them from the product picker or
// empty, completing a typed code, the cell guards, the stock warning, the firm of the document,
// the totals, the date rewrite, the unlock of an invoiced note and the deletion of a row.
#pragma once

#include "stock/StockRecords.h"

#include "documents/linetools/FSELPRODLogic.h"

#include "platform/db/Forward.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::stock {

enum ColonnaRiga { RigaCodice = 0, RigaDescrizione = 1, RigaQuantita = 2, RigaStato = 3,
                   RigaPrezzo = 4, RigaSconto = 5, RigaPrerif = 6, RigaCosto = 7 };

// The rows of the document whose header the recordset stands on, as an updatable dynaset.
db::Recordset ApriRighe(db::Database& db, const ChiaveDoc& chiave);
bool ProdottiPresenti(db::Database& db);
bool RighePresenti(db::Database& db, const ChiaveDoc& chiave);

// One entry of the destination list: number 0 is the party's own address.
struct Destinazione {
    int NUM = 0;
    QString RAG, IND, LOC;
};
// A client's own address ("* " before its name) then its destinations by number; a firm's alone.
QList<Destinazione> ElencoDestinazioni(db::Database& db, const QString& cf, const QString& cod);

// The header values a new row copies.
struct TestataRiga {
    ChiaveDoc chiave;
    QVariant DATADOC;
    QString SEGNO;
};
TestataRiga testataRiga(const db::Recordset& header);

// Adds one row per chosen product, in one transaction; the count of rows added.
int AggiungiDaPicker(db::Database& db, db::Recordset& righe, const TestataRiga& t,
                     const documents::picker::Risultato& scelte, const WriteProbe& probe = {});
// Adds an empty row (quantity 0), stores it and leaves it current and in editing.
void AggiungiRigaVuota(db::Recordset& righe, const TestataRiga& t);

inline constexpr const char* kCodiceInesistente = "Codice prodotto inesistente";
// Fills the current row from the product of that code (the first in index PROCOD) and stores
// it; false, with the row untouched, when no product has the code.
bool CompletaDaCodice(db::Database& db, db::Recordset& righe, const QString& codice);

inline constexpr const char* kRigaContabilizzata =
    "Movimento già contabilizzato, impossibile effettuare variazioni";
// Code, description and quantity of a posted row cannot be edited.
bool ModificaConsentita(const QString& stato, int colonna);

struct EsitoCellaRiga {
    bool ok = true;
    QString messaggio;  // empty for a refusal without a message
    QVariant valore;
};
inline constexpr const char* kDatoNumerico = "Il dato deve essere numerico";
EsitoCellaRiga ControllaCellaRiga(int colonna, const QVariant& valore, int dimensione);

// The warning of an outgoing quantity above the stock of the row's firm and code, or nothing.
std::optional<QString> AvvisoGiacenza(db::Database& db, const QString& segnoTestata,
                                      const QString& ditta, const QString& codice,
                                      const QString& quantita);

// Recomputes PIUDITTE and DITTADDT from the rows and stores the header; true for several firms.
bool VerificaMultiDitta(const db::Recordset& righe, db::Recordset& header);

struct Totali {
    double importo = 0, pezzi = 0;
};
// Nothing without rows.
std::optional<Totali> AggiornaTotali(const db::Recordset& righe);
QString FormatoTotale(double valore);

inline constexpr const char* kDomandaSblocca =
    "ATTENZIONE: la cancellazione della fattura precedentemente generata è a cura dell'utente. "
    "Qualora si desideri riutilizzare lo stesso numero di fattura, questa va cancellata prima di "
    "sbloccare la bolla.  Conferma esecuzione sblocco ?";
// Asks, then marks the note not invoiced; false when the user said No.
bool Sblocca(db::Recordset& header, ui::Prompter& prompter);

// Rewrites DATA or DATADOC of the header and of every row in one transaction.
void CambiaData(db::Database& db, db::Recordset& header, const char* campo, const QDate& data,
                const WriteProbe& probe = {});

enum class EsitoEliminaRiga { Nessuna, Contabilizzata, ModificaAnnullata, Rinunciato, Eliminata };
inline constexpr const char* kRigaContabilizzataElimina =
    "Movimento già contabilizzato, impossibile cancellarlo";
EsitoEliminaRiga EliminaRiga(db::Recordset& righe, ui::Prompter& prompter);

// Stores the header when it is being edited.
void SalvaTestata(db::Recordset& header);

}  // namespace ordivo::stock
