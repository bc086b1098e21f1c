// A document header's pickers over their recordsets, and the F5 amount, shared by the order and
// the invoice windows.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDate>
#include <QString>

#include <optional>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::documents {

struct HeaderEntry;
struct HeaderLists;

// The recordset stands on a record.
bool onRow(const db::Recordset& rs);
// The recordset when it stands on a record, else none.
const db::Recordset* currentRow(const db::Recordset& rs);

// A picker shows one field of its list; the list's current row is the picker's choice.
void bindPicker(QComboBox* box, db::Recordset& rs, const char* shown);
// Shows the list's current row, fetching the lazy model as far as that row.
void showRow(QComboBox* box, const db::Recordset& rs);
// The user's pick moves the picker's list to that row; no pick leaves the list where it is.
void followPick(db::Recordset& rs, int index);
// Moves the list to the row whose field holds the code (compared as the field's type holds
// it); none found leaves it on no row.
bool seekRow(db::Recordset& rs, const char* field, const QString& code);

// The header's pickers, each over its list of HeaderLists showing the name.
struct HeaderPickerBoxes {
    QComboBox* cliente;
    QComboBox* ditta;
    QComboBox* agente;
    QComboBox* agenzia;
    QComboBox* modPag;
    QComboBox* valuta;
    QComboBox* stagione;
};
// The season box follows the user's pick on its own; the others are the window's to follow.
void bindHeaderPickers(const HeaderPickerBoxes& boxes, HeaderLists& lists);
// The client picker over lists.clienti: where that holds the document's client alone, the
// whole list comes in when the user first clicks, types or scrolls in the box.
void bindClientPicker(QComboBox* box, HeaderLists& lists);
// The client of that code in the client picker, found by its key (posizionaCliente); none
// found shows no client.
bool showClient(QComboBox* box, HeaderLists& lists, const QString& code);
// The header as its boxes show it, for the checks; the current agent's code and the header's
// firm are the window's to add.
HeaderEntry shownHeader(const HeaderPickerBoxes& boxes, QComboBox* listino, const QString& numero,
                        std::optional<QDate> data);

// The amount F5 hands the currency converter: a text box's text, the grid's current cell, or
// nothing for any other control.
QString importoConvertitore(QWidget* focus, ui::BoundGrid* grid);

}  // namespace ordivo::documents
