// The agency card's rules on data: the agency list, its next code, the checks of a new agency,
// the textile order counter kept in Dati.INI, and the deletion that keeps one agency and the
// schema version.
#pragma once

#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ordivo::db {
class Database;
}
namespace ordivo::settings {
class ProfileFile;
}
namespace ordivo::ui {
class Prompter;
}

namespace ordivo::masterdata {

// An empty AGENZIA gets agency "0001"; true when it was added.
bool AssicuraAgenzia(db::Database& db);

// Every agency by code, updatable, on the first; an empty table gets agency "0001" first.
db::Recordset ApriAgenzie(db::Database& db);

// "0001" on an empty table, else the code after the highest in text order; nullopt when that
// does not fit four characters.
std::optional<QString> ProssimoCodiceAgenzia(db::Database& db);

// Whether an agency other than the one stored under proprio (empty: a new one) holds codice.
bool CodiceAgenziaUsato(db::Database& db, const QString& codice, const QString& proprio);

constexpr auto kCodiceAgenziaEsistente = "Codice Agenzia già esistente, sostituirlo con altro";

// The checks of a new agency before it is stored: code, name, a code no other agency has.
// Shows its message and gives false on the first failure.
bool ValidaNuovaAgenzia(db::Database& db, const QString& codice, const QString& ragSoc,
                        ui::Prompter& prompter);

// The order counter of the textile sector: section "UltProgOrdAg" + code, key "Num", at most
// ten characters; empty when absent.
QString LeggiContatoreOrdini(const settings::ProfileFile& dati, const QString& codice);
// Writes the counter only when it differs from the value read when the agency was shown;
// under the file's lock. True when written.
bool ScriviContatoreOrdini(settings::ProfileFile& dati, const QString& codice,
                           const QString& letto, const QString& nuovo);

enum class EsitoEliminaAgenzia { Eliminata, UnicaAgenzia };
// Deletes the agency row with that code, and only it. The row that holds the schema version
// hands it to the row that becomes first, in the same transaction. The only agency is kept.
EsitoEliminaAgenzia EliminaAgenzia(db::Database& db, const QString& codice);

constexpr auto kUnicaAgenzia =
    "Non è consentito cancellare tutte le agenzie. Almeno una deve esistere !";

// The social-security fund list, whole texts as stored (every item but the last ends with a
// blank).
const QStringList& ListaTipiCassa();

// "SU" ticked, "SM" not; the box shows ticked only for "SU".
QString SocioUnicoDaSpunta(bool spuntato);
bool SpuntaDaSocioUnico(const QString& valore);

// The agency's banks, the default first: the bank and "-" with the branch when there is one.
QStringList BancheAgenzia(db::Database& db, const QString& codice);

}  // namespace ordivo::masterdata
