#include "masterdata/clients/FClientiLogicLuci.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <utility>

namespace ordivo::masterdata {

namespace {

// One row is enough: TOP 1 keeps each lamp cheap on a large archive.
const char* const kQueryLuci[] = {
    "SELECT TOP 1 CODCLI FROM VENDITE WHERE CODCLI = ? AND TIPODEP = 'Offerta'",
    "SELECT TOP 1 CODCLI FROM VENDITE WHERE CODCLI = ? AND TIPODEP = 'Ordine'",
    "SELECT TOP 1 CODCLI FROM FATTURE WHERE CODCLI = ?",
    "SELECT TOP 1 CODCLI FROM PAGAM WHERE CODCLI = ?",
    // A firm's contacts may carry the same code: only the client's own count.
    "SELECT TOP 1 COD_DITTA FROM CONTATTI_DITTE WHERE COD_DITTA = ? AND TIPO = 'C'",
    "SELECT TOP 1 CODICE FROM CLIENTI WHERE CODICE = ? AND NOTE IS NOT NULL AND NOTE <> ''",
    "SELECT TOP 1 CODCLI FROM NOTECLI WHERE CODCLI = ?",
};

}  // namespace

QVector<bool> AggiornaLuci(db::Database& db, const QString& codice) {
    QVector<bool> luci;
    for (const char* sql : kQueryLuci) {
        db::Recordset rs = db.openRecordset(QString::fromLatin1(sql), db::RecordsetType::ForwardOnly, {codice});
        luci << !rs.eof();
    }
    return luci;
}

QUrl UrlMappa(const QString& indirizzoServizio, const QString& indirizzo, const QString& cap,
              const QString& localita) {
    QString query = indirizzo;
    query.replace(QLatin1Char(','), QLatin1Char(' '));
    query += QLatin1Char(' ') + cap + QLatin1Char(' ') + localita;
    QUrl url(indirizzoServizio);
    QString percorso = url.path();
    if (!percorso.endsWith(QLatin1Char('/'))) percorso += QLatin1Char('/');
    // The whole query is one path segment: '/', '?', '#', '&' and quotes cannot break out of it.
    url.setPath(percorso + QString::fromLatin1(QUrl::toPercentEncoding(query)), QUrl::StrictMode);
    return url;
}

QString BancaDest(const QString& banca, const QString& agenzia) {
    return (banca.trimmed() + QLatin1Char(' ') + agenzia.trimmed()).left(100);
}

int AggRelCli(db::Database& db, const QString& codice, const DatiBanca& dati, const QDateTime& adesso) {
    const std::pair<const char*, QString> campi[] = {
        {"BANCADEST", BancaDest(dati.banca, dati.agenzia)},
        {"CCDEST", dati.conto}, {"ABIDEST", dati.abi}, {"CABDEST", dati.cab}, {"CINDEST", dati.cin},
        {"IBAN", dati.iban},    {"BIC", dati.bic},
    };
    db::Transaction tx(db);
    const int righe = db.execute(QStringLiteral("UPDATE CLIDITT SET LASTUPDATE = ? WHERE CODCLI = ?"),
                                 db::ExecuteMode::FailOnError, {adesso, codice});
    // Field by field, leniently: a value too long for its field is skipped alone.
    for (const auto& [campo, valore] : campi)
        db.execute(QStringLiteral("UPDATE CLIDITT SET [%1] = ? WHERE CODCLI = ?").arg(QString::fromLatin1(campo)),
                   db::ExecuteMode::Lenient, {valore, codice});
    tx.commit();
    return righe;
}

}  // namespace ordivo::masterdata
