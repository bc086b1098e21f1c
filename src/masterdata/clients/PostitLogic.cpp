// The sticky notes of clients, firms and client-firm relations.
#include "masterdata/clients/PostitLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::masterdata {

namespace {

// The row that holds a note: chiavi carries the values for the question marks of condizione, in
// the same order.
struct Destinazione {
    QString tabella, condizione;
    QVariantList chiavi;
};

// The firm code is tested first, so an owner without one is looked up in CLIENTI even if codCli is
// empty too. Codes C1 and D2 together give CLIDITT with CODCLI = C1 and CODDIT = D2.
Destinazione destinazione(const ProprietarioNota& p) {
    if (p.ditta.isEmpty())
        return {QStringLiteral("CLIENTI"), QStringLiteral("CODICE = ?"), {p.codCli}};
    if (!p.codCli.isEmpty())
        return {QStringLiteral("CLIDITT"), QStringLiteral("CODCLI = ? AND CODDIT = ?"),
                {p.codCli, p.ditta}};
    return {QStringLiteral("FORNIT"), QStringLiteral("COD = ?"), {p.ditta}};
}

}  // namespace

std::optional<QVariant> LeggiNota(db::Database& db, const ProprietarioNota& proprietario) {
    const Destinazione d = destinazione(proprietario);
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT POSTIT FROM %1 WHERE %2").arg(d.tabella, d.condizione),
        db::RecordsetType::Snapshot, d.chiavi);
    // The two empty cases stay apart: nullopt means no row, a Null variant means a row without a
    // note.
    if (rs.eof()) return std::nullopt;
    return rs.value(0);
}

bool SalvaNota(db::Database& db, const ProprietarioNota& proprietario, const QVariant& letto,
               const QString& testo, const QDateTime& adesso) {
    if (testo == (letto.isNull() ? QString() : letto.toString())) return false;
    const Destinazione d = destinazione(proprietario);
    // Parameters are bound by position: text and time for the SET part come first, then the keys
    // for the WHERE part.
    QVariantList parametri{testo, adesso};
    parametri << d.chiavi;
    return db.execute(QStringLiteral("UPDATE %1 SET POSTIT = ?, LASTUPDATE = ? WHERE %2")
                          .arg(d.tabella, d.condizione),
                      db::ExecuteMode::FailOnError, parametri) > 0;
}

}  // namespace ordivo::masterdata
