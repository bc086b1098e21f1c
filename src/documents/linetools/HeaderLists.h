// The recordsets behind a document header's pickers and the client-firm terms, shared by the
// order and the invoice windows.
#pragma once

#include "platform/db/Recordset.h"

#include <QString>

namespace ordivo::common { struct LoginState; }
namespace ordivo::db { class Database; }

namespace ordivo::documents {

// The recordsets behind the header's pickers, all on the archive.
struct HeaderLists {
    db::Recordset agenzie;   // DtAgz
    db::Recordset ditte;     // DtDit
    db::Recordset agenti;    // DtAge
    db::Recordset clienti;   // DtCli
    db::Recordset modPag;    // DtModPag
    db::Recordset valute;    // DataVal
    db::Recordset stagioni;  // DataStag
    db::Recordset cliDitt;   // CLIDITT as a table on its index CODICE
};

// Opens the lists in order and stops at the first empty one with its message; "" when every
// list a document needs has rows. A restricted login sees only its agent's firms and clients.
QString CaricaElenchiTestata(db::Database& main, const common::LoginState& login,
                             const QString& codCliente, HeaderLists& lists);

// Client-firm terms of the pair: cliDitt stands on them when true.
bool seekCliDitt(db::Recordset& cliDitt, const QString& codCli, const QString& codDit);
// The row of a list whose field equals the code, in a clone so the list stays where it is.
bool findInList(const db::Recordset& list, const QString& field, const QString& code,
                db::Recordset& found);

}  // namespace ordivo::documents
