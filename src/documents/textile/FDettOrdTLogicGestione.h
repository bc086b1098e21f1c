// The textile window's "Gestione Documento" work without widgets: the whole offer turned into an
// order, and the invoice made from the order handed to the shared invoicing.
#pragma once

#include "documents/conversions/OkFattLogicCrea.h"
#include "documents/linetools/StagedWriteBack.h"
#include "documents/linetools/ConvertiOfferta.h"

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents::textile {

struct ConversioneT {
    qint32 idKey = 0;      // the offer, stored and staged
    QString numeroOfferta; // TxtNum before the conversion
    QString numero;        // TxtNumOffOrd
    QString data;          // TxtDataOffOrd
    QString codAgenzia;    // the document's agency
    QString datiIni;
};

// "Ok" of the conversion panel: a date that is no date and a number the agency already used
// this year are refused before anything changes; then the staged header and rows become the
// order and are written back in one transaction that checks the number again. Both agency
// counters move after the commit, never back. On failure the staged copy is as it was.
EsitoConversione ConvertiOffertaInOrdine(db::Database& main, db::Database& scratch,
                                         const ConversioneT& c, ui::Prompter& prompter,
                                         const WriteProbe& probe = {});

// The order as the textile window shows it, for the shared invoicing: its field lists, no
// refusal of an order without rows, the gross total from the staged header.
OrdineInFattura ordineInFattura(const db::Recordset& stagedHeader, StatoCreaFattura stato);

}  // namespace ordivo::documents::textile
