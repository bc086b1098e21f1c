// The stock documents as the windows share them.
#include "stock/StockRecords.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <QDateTime>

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

std::optional<QDate> dataDaTesto(const QString& testoData) {
    const std::optional<double> serial = vb::parseDate(testoData.trimmed());
    if (!serial) return std::nullopt;
    return vb::dateOf(*serial);
}

QVariant valoreData(const QDate& data) { return QDateTime(data, QTime(0, 0), Qt::UTC); }

QList<Agenzia> ElencoAgenzie(db::Database& db) {
    QList<Agenzia> elenco;
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT COD, RAG FROM AGENZIA ORDER BY RAG"),
                                        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) elenco << Agenzia{testo(rs.value(0)), testo(rs.value(1))};
    return elenco;
}

QString datiIni() { return settings::fileInFolder(settings::PathArchivi, QStringLiteral("Dati.INI")); }

}  // namespace ordivo::stock
