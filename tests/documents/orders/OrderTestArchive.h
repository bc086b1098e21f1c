// A real archive and scratch database with the few master rows an order needs.
#pragma once

#include "support/ArchiveFixture.h"

#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <QVariantMap>

namespace ordivo::documents::test {

// Gives the order tests a known starting point: the tables they share are emptied and refilled
// with one agency, firm, agent, client, payment and currency. Tests add their own rows through
// insert and read results back through scalar. Those that open the order window must also call
// preparaFinestra after SetUp.
class OrderArchiveTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override
    {
        // Comes first because the archive, the test folder and the scratch file used below belong
        // to the base fixture.
        ArchiveTest::SetUp();
        m_scratch = db::Database::open(scratchFile());
        // Only these tables are emptied. Others that tests insert into, such as PRODOTTI and
        // DETT_FAT, keep whatever the archive holds.
        for (const char* t : {"AGENZIA", "FORNIT", "AGENTI", "CLIENTI", "MODPAGAM", "VALUTE",
                              "STAGIONI", "CLIDITT", "LISTINI", "DESTINAZ", "VENDITE", "DETT_ORD"})
            m_db.execute(QString("DELETE * FROM %1").arg(t));
        insert("AGENZIA", {{"COD", "AG1"}, {"RAG", "Agenzia Uno"}});
        insert("FORNIT", {{"COD", "F1"}, {"RAGSOC", "Ditta Uno"}, {"INATTIVO", 0}});
        insert("AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "Agente Uno"}});
        insert("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Cliente Uno"}, {"INATTIVO", 0}});
        insert("MODPAGAM", {{"COD", "RB"}, {"DES", "Ricevuta bancaria"}, {"SCF", 2}});
        insert("VALUTE", {{"VALUTA", "Euro"}, {"NDEC", 2}, {"CONV", 1}});
    }
    void TearDown() override
    {
        // Closed before the base fixture clears up, so that the scratch file is no longer in use.
        m_scratch.close();
        ArchiveTest::TearDown();
    }

    // What the order window needs besides: the user's settings in the test folder, the VAT
    // rate, a price list and the client's currency.
    void preparaFinestra()
    {
        // Applies to the whole process and has to be set before settings are read.
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
        common::ParametriFiscali.IVA = "22";
        insert("LISTINI", {{"ID_INTERNO", "PRINCIPALE"}, {"DESCR", "Listino base"},
                           {"CD_DITTA", "F1"}, {"VALUTA", "Euro"}});
        // Reaches only the clients present now; one inserted later needs its own currency.
        m_db.execute("UPDATE CLIENTI SET VALUTA='Euro'");
    }
    void insert(const QString& table, const QVariantMap& fields) { insertInto(m_db, table, fields); }
    static void insertInto(db::Database& db, const QString& table, const QVariantMap& fields)
    {
        QStringList marks;
        for (int i = 0; i < fields.size(); ++i) marks << "?";
        // The map is sorted by key, so names and values come out in the same order: RIGA 1 and
        // ID_KEY 5 become (ID_KEY,RIGA) with 5, 1.
        db.execute(QString("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, fields.keys().join(","), marks.join(",")),
                   db::ExecuteMode::FailOnError, fields.values());
    }
    QVariant scalar(db::Database& db, const QString& sql, const QVariantList& params = {})
    {
        db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, params);
        // No row gives a null value instead of an error.
        return rs.eof() ? QVariant() : rs.value(0);
    }

    db::Database m_scratch;
};

}  // namespace ordivo::documents::test
