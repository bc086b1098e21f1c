// The invoice header's display values, read from the staged header without any window.
#include "documents/linetools/InvoiceHeaderView.h"

#include "documents/linetools/DocumentWindowState.h"
#include "documents/linetools/HeaderChecks.h"
#include "documents/linetools/InvoiceNumbering.h"

#include "common/LeggiValoreNumerico.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDate>

namespace ordivo::documents {

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A Null or unlisted code gives nothing, while an empty text that is not Null still goes through
// condEcEntry like "C" and "D".
std::optional<int> condEcShown(const QVariant& code) {
    if (code.isNull()) return std::nullopt;
    const QString c = code.toString();
    if (c.isEmpty() || c == "C" || c == "D") return condEcEntry(code);
    return std::nullopt;
}

}  // namespace

VistaTestata vistaTestata(const db::Recordset& h, const QString& codiceDitta) {
    VistaTestata v;
    // The type is held inside the list's five positions: Null reads as 0, and a stored 7 would
    // show as 4, which also turns btConvInFatt on in the next line.
    v.CmbTipoDoc = qBound(0, h.value("TIPOFAT").toInt(), 4);
    v.btConvInFatt = v.CmbTipoDoc == ProForma;
    v.TxtNum = text(h.value("NUMFAT"));
    const QVariant data = h.value("DATA");
    v.TxtData = data.isNull() ? QString() : data.toDate().toString("dd/MM/yyyy");
    v.CmbCondEc = condEcShown(h.value("TIPO_COND_EC"));
    v.CmbCalc = calcEntry(h.value("TIPO_CALCOLO_PROVV"));
    v.ChkProvvSuRicavo = text(h.value("PROVVSURICAVO")) == "S";
    v.ChkProvvSubSuRicavo = text(h.value("PROVVSURICAVOSUB")) == "S";
    v.multiDitta = text(h.value("PIUDITTE")) == "S" || codiceDitta == kVarie;
    v.Notrasp = !h.value("NOPERC_TRASP").isNull() && h.value("NOPERC_TRASP").toInt() != 0;
    // int() cuts any fraction, so the result can be compared with whole destination numbers.
    v.destinazione = int(common::LeggiValoreNumerico(h.value("DEST"), 0));
    v.noteImmagine = !text(h.value("NOTEM")).isEmpty();
    return v;
}

// The markers are joined in grid order: with settoreTessile false and disVar true the result is
// "*1|*2X|*3|*4|*8|*11|*13|".
QString colonneFisse(bool settoreTessile, bool disVar) {
    QString c = "*1|";
    c += settoreTessile ? "*2|" : "*2X|";
    c += disVar ? "*3|*4|" : "*3X*4X";  // no bar after the hidden pair: the grid manager copes
    return c + "*8|*11|*13|";
}

// SalvaTestata rewrites ID_KEY in the staged header and rows, so after a first storage both
// queries must be asked with the new key; 0 no longer finds them.
db::Recordset testataStaged(db::Database& scratch, qint32 idFattura) {
    return scratch.openRecordset("SELECT * FROM FATTURE WHERE ID_KEY=?",
                                 db::RecordsetType::Dynaset, {idFattura});
}

db::Recordset righeStaged(db::Database& scratch, qint32 idFattura) {
    return scratch.openRecordset("SELECT * FROM DETT_FAT WHERE ID_KEY=? ORDER BY RIGA",
                                 db::RecordsetType::Dynaset, {idFattura});
}

}  // namespace ordivo::documents
