// The recordsets behind a document header's pickers and the client-firm terms, shared by the
// order and the invoice windows.
#pragma once

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariantList>

namespace ordivo::common { struct LoginState; }

namespace ordivo::documents {

// The recordsets behind the header's pickers, all on the archive. Each list is paged: an
// opening reads its first screen, not every row.
struct HeaderLists {
    db::Recordset agenzie;   // DtAgz
    db::Recordset ditte;     // DtDit
    db::Recordset agenti;    // DtAge
    db::Recordset clienti;   // DtCli
    db::Recordset modPag;    // DtModPag
    db::Recordset valute;    // DataVal
    db::Recordset stagioni;  // DataStag
    db::Recordset cliDitt;   // CLIDITT as a table on its index CODICE

    // A list in its one order, placed on a row by its key: the rows before that row are
    // counted and its page read from its name on, instead of reading every row before it.
    struct KeyedList {
        db::Database* db = nullptr;
        QString table, filter, order, key;  // filter: the list's WHERE
        QVariantList parameters;
        QString sql() const;  // the whole list
    };
    // A document opened for a client finds that client by its code: clienti then holds that
    // one row, and the whole list, in its order, is opened only when the user reaches the
    // client box (apriTuttiClienti). Counting where a client stands among 50,000 reads them.
    struct ElencoClienti : KeyedList {
        bool soloCorrente = false;  // clienti holds the document's client alone
    };
    ElencoClienti elencoClienti;
    KeyedList elencoDitte;
    KeyedList elencoValute;
};

// Opens the lists in order and stops at the first empty one with its message; "" when every
// list a document needs has rows. A restricted login sees only its agent's firms and clients.
QString CaricaElenchiTestata(db::Database& main, const common::LoginState& login,
                             const QString& codCliente, HeaderLists& lists);

// Stands the client list on the client of that code, found by its key: clienti then holds it
// alone (or already stood on it). False, the list on no row, where it is not listed.
bool posizionaCliente(HeaderLists& lists, const QString& codCliente);

// Stands the firm list on the firm of that code, placed by its key; false, the list on no
// row, where it is not listed (or the code is empty).
bool posizionaDitta(HeaderLists& lists, const QString& codDitta);

// Stands the currency list on the currency of that code, placed by its key; false, the list
// on no row, where it is not listed (or the code is empty).
bool posizionaValuta(HeaderLists& lists, const QString& valuta);

// Where clienti holds the document's client alone: the whole list opened, standing on that
// client (or on no row where it is no longer listed). True when the list was replaced.
bool apriTuttiClienti(HeaderLists& lists);

// Client-firm terms of the pair: cliDitt stands on them when true.
bool seekCliDitt(db::Recordset& cliDitt, const QString& codCli, const QString& codDit);
// The row of a list whose field equals the code, in a clone so the list stays where it is.
// The code is compared as the field's type holds it (a number field with the number).
bool findInList(const db::Recordset& list, const QString& field, const QString& code,
                db::Recordset& found);
// The current row's field equals the code, compared so.
bool rowHolds(const db::Recordset& row, const QString& field, const QString& code);

}  // namespace ordivo::documents
