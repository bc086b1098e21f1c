// Opening an invoice: the stored one staged in the scratch database, or a new one with the
// defaults its client, firm and the last invoice's options call for.
#pragma once

#include "documents/orders/FDettOrdLogicOpen.h"

#include <QDate>
#include <QString>

namespace ordivo::db { class Database; }
namespace ordivo::settings { class UserStore; }

namespace ordivo::documents {

// The window state a new invoice starts from.
struct NuovaFattura {
    QString CodiceCliente;
    QString CodiceDitta;            // "VARIE" for several firms
    QString ValutaDocumento;
    QString CodiceAgenziaIniziale;  // empty: the first agency by name
    bool ClienteEsenteIva = false;
    bool FatturaMultiDitta = false;
    QString ivaBase;                // ParametriFiscali's default VAT rate
    QDate oggi;
    settings::UserStore* registry = nullptr;  // OrdivoWin, the last invoice's options
};

// Stages the stored invoice (scratch FATTURE and DETT_FAT), every row or the error.
void CopiaFatturaInStampe(db::Database& main, db::Database& scratch, qint32 idFattura);

// Empties the staging and adds the new invoice's header there, not yet numbered nor stored.
// Fills CodiceAgenziaIniziale when empty and sets FatturaMultiDitta for a "VARIE" invoice.
void InizializzaFattura(db::Database& main, db::Database& scratch, NuovaFattura& nuova,
                        HeaderLists& lists);

}  // namespace ordivo::documents
