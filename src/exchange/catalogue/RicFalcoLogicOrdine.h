// One catalogue order written into the archive: its header, numbered on the firm's counter,
// and its rows with the client's purchase history.
#pragma once

#include "platform/db/Forward.h"
#include "platform/vb/Error.h"

#include <QString>

namespace ordivo::exchange::catalogue {

// Where the commissions come from (the window's options, in their order).
enum MetodoProvv : int { kRelazioneClienteDitta = 0, kProdotti = 1, kEntrambi = 2 };

// A field of the file that does not hold what its place needs; the import names the field.
class ErroreCampo : public vb::Error {
public:
    ErroreCampo(int campo, const QString& descrizione);
    int campo() const { return m_campo; }

private:
    int m_campo;
};

// What the header gives every row of its order.
struct OrdineCatalogo {
    int metodoProvv = kEntrambi;
    QString ivaBase;           // ParametriFiscali.IVA
    double scontoTestata = 0;  // header field 12, set by CreaTestataOrdine
};

// The header of the order, its ID_KEY returned; 0 when the client is not in the archive (and
// nothing is written). A client code "0" is replaced by the client its VAT number finds or
// the one created. Throws ErroreCampo on a firm that is not in FORNIT or a date or discount
// that is not one; db::Error on a value the archive refuses.
qint32 CreaTestataOrdine(db::Database& db, const QString& testata, QString& codCli,
                         const QString& cliente, const QString& destinazione,
                         OrdineCatalogo& ordine);

// One row of the order and its purchase-history entry. Throws ErroreCampo on a row number,
// quantity or price that is not one; the product's data and the later fields are each left out
// alone when they cannot be stored.
void CreaRigaOrdine(db::Database& db, const QString& riga, qint32 chiave,
                    const OrdineCatalogo& ordine);

}  // namespace ordivo::exchange::catalogue
