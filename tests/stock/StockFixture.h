// A small archive of stock documents: two causals, two firms, a client and its destination,
// products, and the helpers the stock tests read it with.
#pragma once

#include "stock/StockRecords.h"

#include "support/ArchiveFixture.h"

#include "platform/vb/Error.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QTimeZone>

namespace ordivo::stock::test {

// Fills the archive opened by ArchiveTest with a small fixed set of records and gives the derived
// tests short ways to add documents and read results back. A header and its rows belong together
// only through the same CAUS, DATA, COD and NDOC, so a test passes equal values to documento and
// riga. Dates are built here as midnight UTC, so the same day yields the same value whatever the
// machine's time zone.
inline QVariant giorno(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime(0, 0), Qt::UTC);
}

// A derived fixture with its own SetUp calls this one first, since documents refer to the causals,
// clients and products inserted here.
class StockTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // VEN is outgoing, for clients and with a delivery note; CAR is incoming, for firms and
        // without one.
        exec("INSERT INTO CAUSMAG (COD, DESCR, SEGNO, DDT, CLIFOR) VALUES "
             "('VEN', 'Vendita con DDT', '-', 'S', 'C')");
        exec("INSERT INTO CAUSMAG (COD, DESCR, SEGNO, DDT, CLIFOR) VALUES "
             "('CAR', 'Carico da ditta', '+', 'N', 'F')");
        exec("INSERT INTO FORNIT (COD, RAGSOC, INDIR, LOC) VALUES ('F1', 'Ditta Uno', 'Via Po 1', 'Torino')");
        exec("INSERT INTO FORNIT (COD, RAGSOC, LOC) VALUES ('F2', 'Ditta Due', 'Milano')");
        exec("INSERT INTO AGENZIA (COD, RAG) VALUES ('0001', 'Agenzia Nord')");
        exec("INSERT INTO CLIENTI (CODICE, RAGSOC, INDIR, LOC) VALUES "
             "('C1', 'Bar Sport', 'Via Roma 3', 'Lodi')");
        exec("INSERT INTO DESTINAZ (CODCLI, NUM, RAG, IND, LOC) VALUES "
             "('C1', 1, 'Magazzino Est', 'Via Est 9', 'Crema')");
        // Tests count on these quantities, 12 for P1 and 5 for P2. The minimum stock SCMIN is left
        // unset.
        exec("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, PREZZO, COSTO, QPREZ, GIACENZA) "
             "VALUES ('P1', 'F1', 'Vite', 10, 4, 0, 12)");
        exec("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, PREZZO, COSTO, QPREZ, GIACENZA) "
             "VALUES ('P2', 'F2', 'Bullone', 3, 1, 6, 5)");
    }
    void exec(const QString& sql, const QVariantList& values = {}) {
        m_db.execute(sql, db::ExecuteMode::FailOnError, values);
    }
    // A header with its key; altri sets or adds fields by name.
    void documento(const QString& caus, const QVariant& data, const QString& cod,
                   const QString& ndoc, const QVariantMap& altri = {}) {
        QStringList campi{"CAUS", "DATA", "COD", "NDOC", "STATO", "CF", "DEST", "SEGNO"};
        // The values match campi by position. CAR gives a firm's document with sign +, any other
        // causal a client's with sign -.
        QVariantList valori{caus, data, cod, ndoc, "N", caus == "CAR" ? "F" : "C", 0,
                            caus == "CAR" ? "+" : "-"};
        for (auto it = altri.begin(); it != altri.end(); ++it) {
            // A field already in the list has its value replaced, since naming a column twice
            // would make the INSERT fail. A new one such as DATADOC is added to both lists, which
            // keeps them the same length.
            const int i = int(campi.indexOf(it.key()));
            if (i >= 0) {
                valori[i] = it.value();
            } else {
                campi << it.key();
                valori << it.value();
            }
        }
        QStringList segni;
        // One placeholder for each field: eight by default, nine once DATADOC is added.
        for (int i = 0; i < campi.size(); ++i) segni << "?";
        exec("INSERT INTO MOVMAG (" + campi.join(", ") + ") VALUES (" + segni.join(", ") + ")", valori);
    }
    // Sets neither SEGNO, DATADOC nor DESCR, so a test that needs them updates the row afterwards.
    // The price is fixed at 2.
    void riga(const QString& caus, const QVariant& data, const QString& cod, const QString& ndoc,
              const QString& codpro, const QString& ditta, double qta, const QString& stato = "N") {
        exec("INSERT INTO DETT_MAG (CAUS, DATA, COD, NDOC, CODPRO, DITTA, QTA, STATO, PREZZO) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 2)",
             {caus, data, cod, ndoc, codpro, ditta, qta, stato});
    }
    int conta(const QString& sql, const QVariantList& values = {}) {
        // Reads the first column of the first row, which suits COUNT queries: they return a row
        // even when nothing matches.
        return m_db.openRecordset(sql, db::RecordsetType::Snapshot, values).value(0).toInt();
    }
    QString valore(const QString& sql, const QVariantList& values = {}) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot, values);
        // With no row the result is a null string, which compares equal to "".
        return rs.eof() ? QString() : testo(rs.value(0));
    }
    // A dynaset on the header of that key, standing on it.
    db::Recordset testataDi(const QString& caus, const QString& ndoc) {
        // Only causal and number are matched, not date or client, so a test should use a number
        // once for each causal.
        return m_db.openRecordset("SELECT * FROM MOVMAG WHERE CAUS=? AND NDOC=?",
                                  db::RecordsetType::Dynaset, {caus, ndoc});
    }
};

}  // namespace ordivo::stock::test
