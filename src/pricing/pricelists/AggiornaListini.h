// The bulk operations on the selected rows of a price list: count, delete, change one field,
// the allocation left, and the staging of the rows for the list print.
#pragma once

#include "pricing/pricelists/FGestListiniLogic.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>
#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::pricing {

enum OperazioneListino {
    OpCarica, OpCancella, OpModifica, OpStampa, OpFiltra, OpEsportaOvy, OpEsportaExcel
};
enum TipoOpCampo { Imposta, Moltiplica, VariaPercento, VariaDi, Arrotonda, SuAssegnazione };

inline constexpr auto kNessunArticolo = "Nessun articolo soddisfa le condizioni impostate.";

using Avanzamento = std::function<void(int fatte, int totale)>;

// Rows the condition selects on the list.
int ContaSelezione(db::Database& db, const QString& idInterno, const QString& condizione);

// The delete after its questions: on the main list the products go with their rows in every
// list; on another list only its rows. Nothing is deleted unless every row is. False when the
// user declined or nothing was selected.
bool CancellaProdotti(db::Database& db, const QString& idInterno, const QString& condizione,
                      ui::Prompter& prompter, const Avanzamento& avanza = {});

// "&Elimina Articoli": the rows picked in the grid (in click order) go, the last picked first,
// all or none; on the main list each product goes with its rows in every list. The codes in
// the order they were deleted.
using ChiaveRiga = std::pair<QString, QString>;  // CODICE, FORNITORE
QStringList EliminaArticoli(db::Database& db, const QString& idInterno,
                            const std::vector<ChiaveRiga>& scelte);
QString DomandaEliminaArticoli(const QString& idInterno, int quanti);

struct ModificaCampo {
    int colonna = 5;
    int tipoOp = Imposta;
    QString valore;
};
// The field the change writes: product fields bare, the others with the row prefix.
QString CampoModifica(const QString& idInterno, int colonna);
// The new value of a numeric field under operations 1 to 4 (Null stays Null).
QVariant ApplicaOperazione(const QVariant& attuale, int tipoOp, double v);
// Reads "1.1" and "1,1" alike; nullopt when the text is no number.
std::optional<double> ValoreOperazione(const QString& testo);

struct EsitoModifica {
    bool eseguita = false;
    bool focusValore = false;  // the message is about the value box
};
// Checks, questions, then every selected row in one transaction: a row that fails stops the run
// and nothing changes (the error propagates). adesso stamps nothing: the rows keep LASTUPDATE.
EsitoModifica ModificaProdotti(db::Database& db, const QString& idInterno,
                               const QString& condizione, const ModificaCampo& modifica,
                               ui::Prompter& prompter, const Avanzamento& avanza = {});

// Allocation left: ASSEGNAZIONE_MAX less the packs ordered (order rows only) since the product's
// allocation date.
double DisponibilitaResidua(db::Database& db, const QString& codice, const QString& fornitore);

// Copies the selected rows into the work table LISTINI_DETT of the scratch database, in one
// transaction; the number of rows staged.
int PreparaStampa(db::Database& db, db::Database& stampe, const QString& idInterno,
                  const QString& condizione, const Avanzamento& avanza = {});

}  // namespace ordivo::pricing
