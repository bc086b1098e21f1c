// An archive of the engine the run uses with the looked-up tables emptied, seeded through a
// connection of its own; the program reads it through its read-only one.
#pragma once

#include "support/ArchiveFixture.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QString>
#include <QVariantMap>

namespace ordivo::vozivur::test {

class VozivurTest : public ::testing::Test {
protected:
    void SetUp() override;

    // A row of table with the given fields, written by the seeding connection.
    void inserisci(const QString& tabella, const QVariantMap& campi);
    void cliente(const QString& codice, const QVariant& ragsoc, QVariantMap altri = {});
    // The archive as the program opens it: read-only.
    db::Database lettura() const;

    ordivo::test::TempFolder m_dir;
    QString m_location;
    db::Database m_db;
};

}  // namespace ordivo::vozivur::test
