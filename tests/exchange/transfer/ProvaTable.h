// The table PROVA the text and sheet import tests write into: every kind of field, a key.
#pragma once

#include "support/ArchiveFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Index.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"

#include <QFile>
#include <QStringList>

namespace ordivo::exchange::test {

// Creates the table PROVA and gives the tests plain text and bytes to compare: righeProva turns
// its rows into strings, while scriviFile and leggiFile write and read whole files. PROVA must
// exist before righeProva is called.
inline void creaProva(db::Database& db) {
    using T = db::FieldType;
    db::TableDef def;
    def.name = QStringLiteral("PROVA");
    const auto campo = [&](const char* nome, T tipo, int size = 0) {
        db::Field f;
        f.name = QString::fromLatin1(nome);
        f.type = tipo;
        f.size = size;
        // Empty text can then be stored, and stays distinct from Null in righeProva.
        f.allowZeroLength = true;
        def.fields.push_back(f);
    };
    campo("CODICE", T::Text, 10);
    campo("NOME", T::Text, 40);
    campo("PREZZO", T::Double);
    campo("QTA", T::Long);
    campo("DATA", T::Date);
    campo("ATTIVO", T::Boolean);
    db.createTable(def);
}

// Every row of PROVA by CODICE, one text a row, fields joined by "|" ("~" for Null).
inline QStringList righeProva(db::Database& db) {
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT CODICE, NOME, PREZZO, QTA, DATA, ATTIVO FROM PROVA "
                       "ORDER BY CODICE"),
        db::RecordsetType::Snapshot);
    QStringList righe;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList campi;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            // Dates get a fixed pattern so that they don't depend on the locale. A full row reads
            // "A1|Rossi|12.5|3|2025-01-15 00:00|-1", where -1 is True.
            const QVariant v = rs.value(i);
            campi << (v.isNull() ? QStringLiteral("~")
                      : v.typeId() == QMetaType::QDateTime
                          ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                          : v.toString());
        }
        righe << campi.join(u'|');
    }
    return righe;
}

inline void scriviFile(const QString& percorso, const QByteArray& bytes) {
    QFile f(percorso);
    // A failed ASSERT leaves this helper alone; the calling test goes on. The folder must already
    // exist.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << percorso.toStdString();
    f.write(bytes);
}

inline QByteArray leggiFile(const QString& percorso) {
    QFile f(percorso);
    // The marker tells a file that can't be opened from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace ordivo::exchange::test
