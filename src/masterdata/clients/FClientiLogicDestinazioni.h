// The delivery destinations and the contacts of a client (or firm): their lists, numbering,
// one default each, and the writes the card, Destin and FContattiDitta share. Every write
// stamps LASTUPDATE, so exchanges between installations keep the newer row.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::masterdata {

// --- destinations ------------------------------------------------------------------------------

// The client's destinations ordered by campoOrd (a DESTINAZ field; empty means NUM), updatable.
db::Recordset ApriDestinazioni(db::Database& db, const QString& codCli,
                               const QString& campoOrd = {});
// One above the client's highest number; numbers freed at the top are taken again.
int ProssimoNumeroDestinazione(db::Database& db, const QString& codCli);
// Adds "Dest. n" and leaves the recordset on it.
void AggiungiDestinazione(db::Database& db, db::Recordset& dest, const QString& codCli,
                          const QDateTime& adesso);

inline constexpr auto kDestinazioneDefault = "E' già stata definita una destinazione di default.";
inline constexpr auto kDestinazioneVuota = "Occorre necessariamnte inserire la destinazione.";
inline constexpr auto kDenominazioneMancante = "La denominazione deve essere indicata";
inline constexpr auto kInserimentoNonValido = "Inserimento non valido !!!";
inline constexpr auto kConfermaEliminaDestinazione = "Conferma cancellazione destinazione";

// What a typed "Default" cell means: S/1 set, N/0 clear, anything else turns the flag over.
bool NuovoValorePredefinito(const QString& digitato, bool attuale);
// Another destination of the client, stored as default, besides number num.
bool AltraDestinazionePredefinita(db::Database& db, const QString& codCli, const QVariant& num);
// Writes the current destination's flag; a second default is refused with its message and the
// flag stored cleared. Returns the flag stored.
bool ImpostaDestinazionePredefinita(db::Database& db, db::Recordset& dest, bool valore,
                                    ui::Prompter& prompter, const QDateTime& adesso);
// The first destination, in list order, whose name (or town) contains testo; false (no move)
// when none.
bool CercaDestinazione(db::Recordset& dest, const QString& testo, bool localita);
// Asks, deletes the current destination and stands on the one before; false when not asked or
// refused.
bool EliminaDestinazione(db::Recordset& dest, ui::Prompter& prompter);

// The company name of an owner: a client for tipo "C", a firm for "D"; nullopt when there is
// no such row.
std::optional<QString> NomeProprietario(db::Database& db, const QString& codice,
                                        const QString& tipo);

// --- contacts ----------------------------------------------------------------------------------

// The owner's contacts of kind tipo ("C" client, "D" firm), the default first, then by branch.
db::Recordset ApriContatti(db::Database& db, const QString& codice, const QString& tipo);
// Starts a new contact of the owner in the recordset.
void NuovoContatto(db::Recordset& contatti, const QString& codice, const QString& tipo);
// The card's Ok: writes the contact; a default contact's name, e-mail and phone go into the
// client row (into its edit when the client is being edited, at once otherwise).
void SalvaContattoCliente(db::Recordset& contatti, db::Recordset& cliente, const QDateTime& adesso);
// FContattiDitta's Conferma: a contact needs a branch or a name; a default one clears the
// owner's other defaults in the same transaction as its save. False after the refusal message.
bool ConfermaContatto(db::Database& db, db::Recordset& contatti, ui::Prompter& prompter,
                      const QDateTime& adesso);
// Asks and deletes the current contact; stands on the one before (the first when none).
bool EliminaContatto(db::Recordset& contatti, ui::Prompter& prompter);

}  // namespace ordivo::masterdata
