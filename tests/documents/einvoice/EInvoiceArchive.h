// A real archive with an agency, a firm and a client whose e-invoice data are complete.
#pragma once

#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/db/Recordset.h"

#include <QDir>
#include <QVariantMap>

namespace ordivo::einvoice::test {

// Sets up a database with one agency, AG, and one firm, D1, and on request a client, C1, with an
// invoice. SetUp empties and fills the master tables; stageInvoice has to run after it, because it
// opens the second database and updates the firm row that SetUp inserted. The invoice header goes
// into both databases, while its detail row is put into m_scratch alone. The helpers read and
// write either database, and m_folder is the directory tests use for the XML files.
class EInvoiceArchiveTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        for (const char* t : {"FATTPROV", "AGENZIA", "FORNIT", "CLIENTI"})
            m_db.execute(QStringLiteral("DELETE * FROM %1").arg(QLatin1String(t)));
        insert("AGENZIA", {{"COD", "AG"}, {"RAG", "Agenzia Verdi"}, {"PIVA", "11122233344"},
                           {"CFISC", "VRDLGU70A01F205X"}, {"REGFISC", "RF01 ordinario"},
                           {"TIPORITENUTA", "RT01 persone fisiche"}, {"TIPOCASSA", "TC07 ENASARCO"},
                           {"IND", "Piazza Duomo 3"}, {"CAP", "37121"}, {"LOC", "Verona"},
                           {"PR", "VR"}, {"ULTPROGR", "00041"}});
        insert("FORNIT", {{"COD", "D1"}, {"RAGSOC", "Fabbrica Neri srl"}, {"PIVA", "05556667778"},
                          {"CODFISCALE", "05556667778"}, {"COD_DEST", "KRRH6B9"},
                          {"INDIR", "Via Emilia 5"}, {"CAP", "40121"}, {"LOC", "Bologna"},
                          {"PROV", "BO"}, {"PEC", "neri@pec.neri.it"}});
        m_folder = m_out.path();
    }

    // A client, its terms with the firm and a staged invoice of two rows.
    void stageInvoice()
    {
        m_scratch = db::Database::open(scratchFile());
        for (db::Database* d : {&m_db, &m_scratch})
            for (const char* t : {"FATTURE", "DETT_FAT"})
                d->execute(QStringLiteral("DELETE * FROM %1").arg(QLatin1String(t)));
        m_db.execute(QStringLiteral("DELETE * FROM CLIDITT"));
        // Without a WHERE clause this reaches just D1, the one firm SetUp left in the table. The
        // counter 00041 makes 00042 the next progressive, the number tests then look for in file
        // names.
        m_db.execute(QStringLiteral("UPDATE FORNIT SET REGFISC = 'RF01 ordinario', ULTPROGR = '00041'"));
        insert("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Bianchi spa"}, {"PIVA", "09876543210"},
                           {"CFISC", "09876543210"}, {"COD_DEST", "ABC1234"}, {"INDIR", "Corso Italia 10"},
                           {"CAP", "10121"}, {"LOC", "Torino"}, {"PROV", "TO"},
                           {"MODPAGFE", "MP01-contanti"}});
        // The client's own record says MP01 and these terms with the firm say MP12, so the
        // proposed payment mode tells a test which of the two tables was read.
        insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "D1"}, {"MODPAGFE", "MP12-RIBA"}});
        // ID_KEY 7 ties the header to its detail row. The total agrees with that row: 2 pieces at
        // 50.00 give 100.00, and 22% VAT brings it to 122.00.
        const QVariantMap header{{"ID_KEY", 7}, {"NUMFAT", "125"}, {"DATA", QDate(2026, 3, 15)},
                                 {"CODDITTA", "D1"}, {"CODCLI", "C1"}, {"CODAGENZIA", "AG"},
                                 {"TIPOFAT", 0}, {"PIUDITTE", "N"}, {"IMP2_VAL", 122.0},
                                 {"IVABASE", 22}};
        insertInto(m_db, "FATTURE", header);
        insertInto(m_scratch, "FATTURE", header);
        insertInto(m_scratch, "DETT_FAT", {{"ID_KEY", 7}, {"RIGA", 1}, {"CODPRO", "A100"},
                                          {"DESCR", "Articolo"}, {"QTA", 2.0}, {"CONFEZIONE", 1.0},
                                          {"PREZZO_VAL", 50.0}, {"IMPNETTO_VAL", 100.0}, {"IVA", 22.0}});
    }
    void TearDown() override
    {
        m_scratch.close();
        ArchiveTest::TearDown();
    }

    void insert(const QString& table, const QVariantMap& fields) { insertInto(m_db, table, fields); }
    static void insertInto(db::Database& db, const QString& table, const QVariantMap& fields)
    {
        QStringList marks;
        for (int i = 0; i < fields.size(); ++i)
            marks << QStringLiteral("?");
        // A QVariantMap keeps its keys sorted and returns values() in the same order, so each mark
        // meets its own column: COD and CAP come out as CAP,COD, with their values in that order
        // too. Names go into the text unquoted; values are bound.
        db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, fields.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                     db::ExecuteMode::FailOnError, fields.values());
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return scalarIn(m_db, sql, params); }
    static QVariant scalarIn(db::Database& db, const QString& sql, const QVariantList& params = {})
    {
        db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, params);
        // No row gives an invalid QVariant, which toString() turns into an empty string, just as
        // it does a Null field.
        return rs.eof() ? QVariant() : rs.value(0);
    }
    QString datiIni() const { return dataFolder() + QStringLiteral("Dati.INI"); }
    // Hidden files are listed too, so a leftover temporary copy with a leading dot still shows up
    // in a check for an empty folder.
    QStringList xmlFiles() const { return QDir(m_folder).entryList(QDir::Files | QDir::Hidden); }

    db::Database m_scratch;
    ordivo::test::TempFolder m_out;
    QString m_folder;
    ordivo::test::ScriptedPrompter m_prompter;
};

}  // namespace ordivo::einvoice::test
