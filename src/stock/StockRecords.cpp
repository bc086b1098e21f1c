// The stock documents as the windows share them.
#include "stock/StockRecords.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"

namespace ordivo::stock {

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

Causale leggiCausale(const db::Recordset& rs) {
    if (!rs.isOpen() || rs.eof() || rs.bof()) return {};
    return {testo(rs.value("COD")), testo(rs.value("DESCR")), testo(rs.value("SEGNO")),
            testo(rs.value("CLIFOR")), testo(rs.value("DDT"))};
}

ChiaveDoc chiaveDi(const db::Recordset& header) {
    return {header.value("DATA"), testo(header.value("CAUS")), testo(header.value("COD")),
            testo(header.value("NDOC"))};
}

QString condizioneChiave() {
    return QStringLiteral("CAUS=? AND DATA=? AND COD=? AND NDOC=?");
}

QVariantList valoriChiave(const ChiaveDoc& c) { return {c.CAUS, c.DATA, c.COD, c.NDOC}; }

QString datiIni() { return settings::fileInFolder(settings::PathArchivi, QStringLiteral("Dati.INI")); }

}  // namespace ordivo::stock
