// Offer to orders: the offer's open rows staged for choice, the order numbers checked, and one
// order per firm or one order of several firms made from what the user chose.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

#include <vector>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// One entry of the firm list.
struct DittaOff2Ord {
    QString ragSoc;  // shown text
    QString cod;     // tag
    QString numero;  // "Numero Ordine"
    QString data;    // "Data", as typed
    bool spuntata = true;
};

struct CaricamentoOff2Ord {
    QString numeroUnico;  // the single order's proposed number
    QString dataUnica;
    std::vector<DittaOff2Ord> ditte;
};

// Whether the offer has its header and at least one row.
bool OffertaConvertibile(db::Database& main, qint32 idOff);

// Stages the offer's open rows in the scratch DETT_ORD (QTCONF = what is still open) and lists
// the firms with their proposed numbers.
CaricamentoOff2Ord CaricaOff2Ord(db::Database& main, db::Database& scratch, qint32 idOff,
                                 const QString& datiIni);

// The staged rows the ticks show, with RESIDUO, ordered by firm and row.
db::Recordset ApriRigheOfferta(db::Database& scratch, const std::vector<DittaOff2Ord>& ditte);

// "Q.tà [Ord]" as typed: true with the value when it is a number between 0 and the residual.
bool AccettaQuantitaOrdine(const QString& testo, double residuo, float& valore);

// The numbering panel's check: the message, or "" when the entry may take number and date.
QString ControllaNumeroDitta(const QString& numero, const QString& data);

struct RichiestaOff2Ord {
    qint32 idOff = 0;
    bool unico = false;  // "Crea un unico ordine [VARIE]"
    std::vector<DittaOff2Ord> ditte;
    QString numeroUnico, dataUnica;
    int righeVisibili = 0;  // rows the grid shows
};

// The first failing reference's message, "" when every order may be made.
QString ControllaRiferimenti(db::Database& main, const RichiestaOff2Ord& r);

// "Ok": checks, asks the allocation questions, then makes every order (CreaOrdine) with its
// offer marks in one transaction; the agency counter is written after the commit. True when
// the orders are made (the window closes); a database error is shown and leaves nothing made.
bool GeneraOrdini(db::Database& main, db::Database& scratch, const RichiestaOff2Ord& r,
                  const QString& datiIni, ui::Prompter& prompter);

}  // namespace ordivo::documents
