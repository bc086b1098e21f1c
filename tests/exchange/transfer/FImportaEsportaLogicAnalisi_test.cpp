// The analysis of a transfer file, text for text, on files of ours and on an old Jet file.
#include "exchange/transfer/FImportaEsportaLogicAnalisi.h"

#include "exchange/transfer/FImportaEsportaLogicEsporta.h"

#include "support/TempFolder.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QFile>

namespace ordivo::exchange {
namespace {

// Needs no archive: AnalizzaFile gets a path and gives back a report or a message. crea always
// writes to the same name in the test's folder, so a test calls it once.
class AnalisiTest : public ::testing::Test {
protected:
    // A file of ours made at a known moment, with the tables given and their rows.
    QString crea(const QList<std::pair<QString, int>>& tabelle, const QString& note = {}) {
        const QString path = m_dir.file("file.ovy");
        db::Database file = db::Database::create(path);
        for (const auto& [nome, righe] : tabelle) {
            db::Field f;
            f.name = "CODICE";
            f.size = 10;
            // Name and fields are given by position, and the last two members stay empty.
            file.createTable({nome, {f}, {}, {}});
            // Rows hold the codes 0 to righe - 1, and a count of 0 leaves the table empty.
            for (int i = 0; i < righe; ++i)
                file.execute("INSERT INTO [" + nome + "] (CODICE) VALUES (?)",
                             db::ExecuteMode::FailOnError, {QString::number(i)});
        }
        // A fixed moment lets the report be compared as text: it comes out as 07/03/2025 09:05:30,
        // day first and padded with zeros.
        file.setProperty({}, {}, {db::Database::kCreatedProperty, db::FieldType::Date,
                                   QDateTime(QDate(2025, 3, 7), QTime(9, 5, 30))});
        // Tests for null and not for empty: leaving the argument out writes no note property,
        // while an empty text that is not null would write one.
        if (!note.isNull())
            file.setProperty({}, {}, {kNoteProperty, db::FieldType::Text, note});
        return path;
    }
    test::TempFolder m_dir;
};

TEST_F(AnalisiTest, ReportsTablesInCatalogueOrderWithTheirRows) {
    const QString path = crea({{"VENDITE", 3}, {"DETT_ORD", 0}}, "Ordini di marzo");
    // "prima" must be gone afterwards, as the report replaces the text and is not added to it.
    QString testo = "prima", messaggio;
    ASSERT_TRUE(AnalizzaFile(path, testo, messaggio));
    // VENDITE stands before DETT_ORD, in the order they were created and not by name, and the
    // empty table is still listed with 0.
    EXPECT_EQ(testo, "File Analizzato:" + path + "\r\n\r\n"
                     "Data e Ora della creazione: 07/03/2025 09:05:30\r\n\r\n"
                     "Numero Tabelle Contenute: 2\r\n\r\n"
                     "Dettaglio Tabelle e relativo numero di record contenuti:\r\n\r\n"
                     "VENDITE    ( 3 )\r\n"
                     "DETT_ORD    ( 0 )\r\n"
                     "Annotazioni:\r\nOrdini di marzo");
}

TEST_F(AnalisiTest, FileWithoutTablesOrNotes) {
    const QString path = crea({});
    QString testo, messaggio;
    ASSERT_TRUE(AnalizzaFile(path, testo, messaggio));
    // crea sets a creation date here too, but without tables the report leaves out both the date
    // and the count. "Nessuna" stands in for the missing note.
    EXPECT_EQ(testo, "File Analizzato:" + path + "\r\n\r\n"
                     "NESSUNA TABELLA CONTENUTA !!!\r\n"
                     "Annotazioni:\r\nNessuna");
}

TEST_F(AnalisiTest, WhatIsNoDatabaseFailsAndLeavesTheTextAlone) {
    QFile testo(m_dir.file("testo.ovy"));
    ASSERT_TRUE(testo.open(QIODevice::WriteOnly));
    testo.write("CODICE;RAGSOC\n");
    // Closing writes out the buffered text before the analysis opens the same path.
    testo.close();
    // A file that is no database and a path where nothing exists must give the same message.
    for (const QString& path : {testo.fileName(), m_dir.file("assente.ovy")}) {
        QString rapporto = "prima", messaggio;
        EXPECT_FALSE(AnalizzaFile(path, rapporto, messaggio));
        EXPECT_EQ(messaggio, "Problemi con l'apertura del file.");
        EXPECT_EQ(rapporto, "prima");
    }
}

TEST_F(AnalisiTest, OldJetFileIsDescribedAsMdbtoolsReadsIt) {
    // The macro must be a string literal, since it is joined to the file name at compile time.
    const QString path = QStringLiteral(ORDIVO_LEGACY_MDB "/nwind.mdb");
    // Without the sample file the test is reported as skipped, not as failed.
    if (!QFile::exists(path)) GTEST_SKIP() << "no sample Jet files";
    QString testo, messaggio;
    ASSERT_TRUE(AnalizzaFile(path, testo, messaggio)) << messaggio.toStdString();
    // Names with a blank or a letter outside ASCII must come through unchanged, and the tables are
    // not sorted by name.
    EXPECT_EQ(testo, "File Analizzato:" + path + "\r\n\r\n"
                     "Data e Ora della creazione: 13/09/1995 10:25:04\r\n\r\n"
                     "Numero Tabelle Contenute: 9\r\n\r\n"
                     "Dettaglio Tabelle e relativo numero di record contenuti:\r\n\r\n"
                     "Order Details    ( 2155 )\r\n"
                     "Orders    ( 830 )\r\n"
                     "Products    ( 77 )\r\n"
                     "Shippers    ( 3 )\r\n"
                     "Categories    ( 8 )\r\n"
                     "Customers    ( 91 )\r\n"
                     "Employees    ( 9 )\r\n"
                     "Suppliers    ( 29 )\r\n" +
                     QString::fromUtf8("Umsätze    ( 830 )\r\n") +
                     "Annotazioni:\r\nNessuna");
}

}  // namespace
}  // namespace ordivo::exchange
