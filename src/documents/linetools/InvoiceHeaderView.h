// What the invoice window shows of its staged header: the controls moved by code rather than
// bound to a field, and the grid columns the user may not hide.
#pragma once

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"

#include <QString>

#include <optional>

namespace ordivo::documents {

struct VistaTestata {
    int CmbTipoDoc = 0;                // TIPOFAT
    bool btConvInFatt = false;         // only a pro-forma converts
    QString TxtNum;
    QString TxtData;                   // "dd/mm/yyyy", empty for no date
    std::optional<int> CmbCondEc;      // none: a code outside the list leaves it as it was
    int CmbCalc = 0;                   // a code outside the list is "Standard"
    bool ChkProvvSuRicavo = false;
    bool ChkProvvSubSuRicavo = false;
    bool multiDitta = false;           // PIUDITTE "S" or the firm "VARIE"
    bool Notrasp = false;
    int destinazione = 0;              // DEST as a whole number, 0 none
    bool noteImmagine = false;         // the "Note" tab's picture when there are notes
};
VistaTestata vistaTestata(const db::Recordset& header, const QString& codiceDitta);

// The fixed columns of the row grid: the code, quantity, price and net amount always, the
// agent's article with the textile sector, design and variant with DisVar.
QString colonneFisse(bool settoreTessile, bool disVar);

// The staged header of the invoice (a new one has key 0), empty when it is not there.
db::Recordset testataStaged(db::Database& scratch, qint32 idFattura);
// The staged rows of the invoice by row number.
db::Recordset righeStaged(db::Database& scratch, qint32 idFattura);

// The invoice window's caption of the electronic-invoice button.
inline const QString kCaptionFattEl = QStringLiteral("Genera XML per\r\nFattura Elettronica");

}  // namespace ordivo::documents
