// The document counters: Dati.INI's agency-wide numbers and each firm's own in FORNIT.
#include "common/ContatoriDocumenti.h"

#include "common/IncrementaCodice.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProfileFile.h"

#include <QtGlobal>

namespace ordivo::common {

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Counter fields are a fixed set, never outside text: the name goes into the statement.
bool isCounterField(const char* field) {
    const QByteArray f(field);
    return f == "ULTNUM" || f == "ULTOFF" || f == "ULTFAT";
}

}  // namespace

QString agencyCounter(const QString& datiIni, const char* section) {
    return settings::ProfileFile(datiIni).readString(section, "Num", QString(), 10);
}

QString nextAgencyNumber(const QString& datiIni, const char* section) {
    return IncrementaCodice(agencyCounter(datiIni, section).trimmed());
}

void advanceAgencyCounter(const QString& datiIni, const char* section, const QString& number) {
    advanceAgencyCounter(datiIni, QString::fromLatin1(section), QStringLiteral("Num"), number);
}

QString agencyCounter(const QString& datiIni, const QString& section, const QString& key,
                      const QString& missing) {
    return settings::ProfileFile(datiIni).readString(section, key, missing);
}

QString nextAgencyNumber(const QString& datiIni, const QString& section, const QString& key,
                         const QString& missing) {
    return IncrementaCodice(agencyCounter(datiIni, section, key, missing).trimmed());
}

void advanceAgencyCounter(const QString& datiIni, const QString& section, const QString& key,
                          const QString& number) {
    settings::ProfileFile(datiIni).update(section, key, [&](const QString& stored) {
        return numberAdvancesCounter(stored, number) ? number : stored;
    });
}

QString firmCounter(db::Database& main, const char* field, const QString& firm) {
    Q_ASSERT(isCounterField(field));
    db::Recordset rs = main.openRecordset(QString("SELECT %1 FROM FORNIT WHERE COD=?").arg(field),
                                          db::RecordsetType::Snapshot, {firm});
    return rs.eof() ? QString() : text(rs.value(field));
}

void advanceFirmCounter(db::Database& main, const char* field, const QString& firm,
                        const QString& number) {
    Q_ASSERT(isCounterField(field));
    db::Recordset rs = main.openRecordset(QString("SELECT %1 FROM FORNIT WHERE COD=?").arg(field),
                                          db::RecordsetType::Snapshot, {firm});
    if (rs.eof() || !numberAdvancesCounter(text(rs.value(field)), number)) return;
    main.execute(QString("UPDATE FORNIT SET %1=? WHERE COD=?").arg(field),
                 db::ExecuteMode::FailOnError, {number, firm});
}

void requireFreeNumber(db::Database& main, TipoDocumento tipo, const QString& numero,
                       const QDate& data, const QString& ditta, qint32 idKey) {
    if (!data.isValid()) return;  // no year to be unique in: the header's check refuses it
    if (EsisteNumeroDocumento(main, tipo, numero, data, ditta, idKey))
        throw db::Error(db::err::DuplicateKey, QString::fromUtf8(kNumeroGiaEsistente));
}

}  // namespace ordivo::common
