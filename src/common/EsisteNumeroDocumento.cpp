// Currency lookups and the checks on document numbers and currencies in use.
#include "common/EsisteNumeroDocumento.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

namespace ordivo::common {
namespace {

using db::RecordsetType;

// Positioned on the currency's row when found. Every document recalculation asks: a query
// through the statement cache costs far less than opening the table to seek.
db::Recordset currency(db::Database& db, const QString& valuta, bool& found) {
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM VALUTE WHERE VALUTA = ?"),
                                        RecordsetType::Snapshot, {valuta});
    found = !rs.eof();
    return rs;
}

vb::Variant fieldValue(const db::Recordset& rs, const char* name) {
    return vb::Variant::fromQVariant(rs.value(QString::fromLatin1(name)));
}

// Tests only whether a first row exists and reads no field, so a forward-only set is enough.
bool anyRow(db::Database& db, const QString& sql, const QVariantList& parameters) {
    db::Recordset rs = db.openRecordset(sql, RecordsetType::ForwardOnly, parameters);
    return !rs.eof();
}

}  // namespace

double RicavaFattoreConversione(db::Database& db, const QString& valuta, QString* tipo) {
    bool found = false;
    db::Recordset rs = currency(db, valuta, found);
    if (!found) {
        // Cleared so that the caller's variable does not keep the kind of a currency looked up
        // earlier.
        if (tipo) *tipo = QString();
        return 1;
    }
    // CONV is converted before tipo is written: when a Null factor raises, the caller's variable
    // is still untouched.
    const double factor = vb::CDbl(fieldValue(rs, "CONV"));
    if (tipo) *tipo = vb::CStr(fieldValue(rs, "TIPO"));
    return factor;
}

int RicavaDecimaliValuta(db::Database& db, const QString& valuta) {
    bool found = false;
    db::Recordset rs = currency(db, valuta, found);
    return !found ? 0 : vb::CInt(fieldValue(rs, "NDEC"));
}

int RicavaDecimaliListino(db::Database& db, const QString& idListino) {
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT NUMDEC FROM LISTINI WHERE ID_INTERNO = ?"), RecordsetType::Snapshot,
        {idListino});
    if (rs.eof()) return 0;
    const vb::Variant decimals = fieldValue(rs, "NUMDEC");
    // Tested before CInt, so a list without a usable value gives 0, the same as an unknown list.
    if (decimals.isNull() || !vb::IsNumeric(decimals)) return 0;
    return vb::CInt(decimals);
}

QString RicavaValutaRiferimento(db::Database& db) {
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT VALUTA FROM VALUTE WHERE RIF = True"), RecordsetType::ForwardOnly);
    if (rs.eof()) return QStringLiteral("Euro");
    // "Euro" stands only for a table with no marked row; a marked row whose code is Null gives an
    // empty text.
    return rs.value(0).isNull() ? QString() : rs.value(0).toString();
}

bool VerificaValutaUsata(db::Database& db, const QString& valuta, const QString& codCli) {
    const QString client = codCli.isEmpty() ? QString() : QStringLiteral(" AND CODCLI = ?");
    // Both queries share this list, so each must keep its placeholders in this order: the
    // currency, then the client when one is given.
    QVariantList parameters{valuta};
    if (!codCli.isEmpty()) parameters << codCli;
    // FATTURE is queried only when VENDITE has no match.
    return anyRow(db, QStringLiteral("SELECT VALUTA FROM VENDITE WHERE VALUTA = ?") + client,
                  parameters)
        || anyRow(db, QStringLiteral("SELECT VALUTA FROM FATTURE WHERE VALUTA = ?") + client,
                  parameters);
}

bool EsisteNumeroDocumento(db::Database& db, TipoDocumento tipo, const QString& numero,
                           const QDate& data, const QString& dittaOAgenzia, qint32 idKey,
                           bool settoreTessile) {
    // The year is a half-open range: for 15 March 2024 it runs from 1 January 2024 up to, but not
    // including, 1 January 2025. A DATA that carries a time on 31 December therefore still counts.
    const QDate from(data.year(), 1, 1);
    const QDate to(data.year() + 1, 1, 1);
    QString sql;
    switch (tipo) {
    // Nz turns a Null TIPODEP into an empty text, so in the textile case such rows count as
    // orders; a bare <> against Null would drop them. The other case wants exactly 'Ordine'.
    case TipoDocumento::Ordine:
        // Textile orders of every kind but offers share one series per agency.
        sql = settoreTessile
            ? QStringLiteral("SELECT ID_KEY FROM VENDITE WHERE NUMORD = ? AND DATA >= ? "
                             "AND DATA < ? AND CODAGENZIA = ? AND Nz(TIPODEP, '') <> 'Offerta'")
            : QStringLiteral("SELECT ID_KEY FROM VENDITE WHERE NUMORD = ? AND DATA >= ? "
                             "AND DATA < ? AND DITTA = ? AND TIPODEP = 'Ordine'");
        break;
    case TipoDocumento::Offerta:
        sql = settoreTessile
            ? QStringLiteral("SELECT ID_KEY FROM VENDITE WHERE NUMORD = ? AND DATA >= ? "
                             "AND DATA < ? AND CODAGENZIA = ? AND TIPODEP = 'Offerta'")
            : QStringLiteral("SELECT ID_KEY FROM VENDITE WHERE NUMORD = ? AND DATA >= ? "
                             "AND DATA < ? AND DITTA = ? AND TIPODEP = 'Offerta'");
        break;
    case TipoDocumento::Fattura:
        // settoreTessile has no effect here: dittaOAgenzia is compared with CODDITTA, so for an
        // invoice the caller must pass the firm.
        sql = QStringLiteral("SELECT ID_KEY FROM FATTURE WHERE NUMFAT = ? AND DATA >= ? "
                             "AND DATA < ? AND CODDITTA = ?");
        break;
    }
    // Every query above has its four placeholders in this order; a new case must keep to it,
    // because ID_KEY is appended as the fifth.
    QVariantList parameters{numero, from, to, dittaOAgenzia};
    // Without this condition a stored document checked again would find its own row and report its
    // number as taken.
    if (idKey != 0) {
        sql += QStringLiteral(" AND ID_KEY <> ?");
        parameters << idKey;
    }
    return anyRow(db, sql, parameters);
}

}  // namespace ordivo::common
