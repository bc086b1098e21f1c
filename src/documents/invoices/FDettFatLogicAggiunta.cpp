// Picker values are texts with the Italian comma; they are read as numbers and dates here so
// the stored row does not depend on how the database would read them.
#include "documents/invoices/FDettFatLogicAggiunta.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <QDate>

#include <cmath>

namespace ordivo::documents {

namespace {

// Writes new invoice rows from the product picker's texts, or one empty row, and reads the orders
// linked to an invoice. Both ways of adding share intestazione for the invoice's own fields and
// salvaERendiCorrente for storing. Text that cannot be read as a number becomes Null and not zero.
QVariant numero(const QString& testo) {
    const auto n = vb::parseNumber(testo);
    return n ? QVariant(*n) : QVariant();
}

// The fraction of a date serial is the time of day; floor drops it, so 45000.75 is stored as day
// 45000. Unreadable text gives Null.
QVariant data(const QString& testo) {
    const auto serial = vb::parseDate(testo.trimmed());
    return serial ? QVariant(vb::toDateTime(std::floor(*serial)).date()) : QVariant();
}

// A short entry yields empty texts for its missing fields.
QString parte(const QStringList& p, int i) { return i < p.size() ? p.at(i) : QString(); }

void intestazione(db::Recordset& rows, const NuovaRiga& n, qint16 riga) {
    rows.setValue("ID_KEY", n.IdFattura);
    rows.setValue("RIGA", riga);
    rows.setValue("CODCLI", n.CodiceCliente);
    rows.setValue("NUMFAT", n.TxtNum);
    rows.setValue("DATA", data(n.TxtData));
}

void salvaERendiCorrente(db::Recordset& rows) {
    rows.update();
    // The new row is made current explicitly, because the completion that follows works on the
    // current row.
    rows.setBookmark(rows.lastModified());
}

}  // namespace

int aggiungiProdottiScelti(db::Recordset& rows, const picker::Risultato& scelti,
                           const NuovaRiga& n, qint16 primaRiga,
                           const std::function<void(const ProdottoDaCompletare&)>& completa) {
    qint16 riga = primaRiga;
    int aggiunte = 0;
    // Entry 0 of the answer is not stored; products start at 1.
    for (int i = 1; i < scelti.size(); ++i) {
        const QStringList& p = scelti.at(i);
        if (p.isEmpty() || (p.size() == 1 && p.first().isEmpty())) continue;
        rows.addNew();
        intestazione(rows, n, riga);
        QVariant qta = numero(parte(p, 7));
        QVariant omaggi = numero(parte(p, 9));
        // A credit note holds its quantities negative, free goods as typed ones are.
        if (n.notaCredito) {
            // fabs comes first so that the typed sign does not matter: 3 and -3 both become -3.
            qta = -std::fabs(vb::CSng(vb::Variant(parte(p, 7))));
            if (omaggi.toDouble() != 0) omaggi = -std::fabs(omaggi.toDouble());
        }
        rows.setValue("QTA", qta);
        rows.setValue("CODBAR", parte(p, 8));
        rows.setValue("QOMAG", omaggi);
        // A price that is not a number leaves PREZZO as addNew made it.
        if (vb::IsNumeric(vb::Variant(parte(p, 3)))) rows.setValue("PREZZO", numero(parte(p, 3)));
        rows.setValue("DESCR", parte(p, 5));
        rows.setValue("TIPOCONF", parte(p, 10));
        salvaERendiCorrente(rows);
        if (completa) completa({parte(p, 0), parte(p, 1), parte(p, 2)});
        // The number moves on only after a stored row: from 4, a product, an empty entry and a
        // product give rows 4 and 5 and the answer 2.
        ++riga;
        ++aggiunte;
    }
    return aggiunte;
}

void aggiungiRigaVuota(db::Recordset& rows, const NuovaRiga& n, qint16 riga) {
    rows.addNew();
    intestazione(rows, n, riga);
    rows.setValue("CONFEZIONE", 1);
    salvaERendiCorrente(rows);
}

db::Recordset ordiniCollegati(db::Database& main, qint32 idFattura) {
    // DISTINCT folds invoice rows that agree in these four columns into one line.
    return main.openRecordset("SELECT DISTINCT NUMORD, DATA, DITTA, ID_KEY FROM DETT_ORD "
                              "WHERE ID_FAT = ?",
                              db::RecordsetType::Snapshot, {idFattura});
}

}  // namespace ordivo::documents
