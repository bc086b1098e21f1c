// Seeding a row field by field, for tests that need only a few rows.
#pragma once

#include "platform/db/Database.h"

#include <QStringList>
#include <QVariantMap>

namespace ordivo::test {

inline void RigaTabella(db::Database& db, const QString& tabella, const QVariantMap& campi) {
    QStringList nomi, segni;
    QVariantList valori;
    for (auto it = campi.begin(); it != campi.end(); ++it) {
        nomi << it.key();
        segni << QStringLiteral("?");
        valori << it.value();
    }
    db.execute("INSERT INTO " + tabella + " (" + nomi.join(',') + ") VALUES (" + segni.join(',') +
                   ")",
               db::ExecuteMode::FailOnError, valori);
}

}  // namespace ordivo::test
