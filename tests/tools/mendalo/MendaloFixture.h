// A fresh archive of the engine the run uses, with a few rows seeded for the checks, and a
// master of the current schema.
#pragma once

#include "support/ArchiveFixture.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QVariantList>

namespace ordivo::mendalo::test {

// The master: a current archive built from the definition.
QString masterArchive();

class MendaloTest : public ::testing::Test {
protected:
    void SetUp() override;

    // The first value of a Jet SELECT on the archive.
    QVariant valore(const QString& sql, const QVariantList& parametri = {});
    int conta(const QString& tabella, const QString& where = QStringLiteral("TRUE"),
              const QVariantList& parametri = {});
    void cliente(const QString& codice, const QString& ragsoc);
    void ordine(const QString& codcli, const QString& numord, const QVariant& data,
                const QString& ditta = QStringLiteral("F01"),
                const QString& tipodep = QStringLiteral("Ordine"));
    void rigaOrdine(const QString& codcli, const QString& numord, const QVariant& data,
                    const QString& ditta = QStringLiteral("F01"),
                    const QString& lib3 = QStringLiteral("Ordine"));

    ordivo::test::TempFolder m_dir;
    QString m_location;
    db::Database m_db;
};

}  // namespace ordivo::mendalo::test
