// A real archive with one client and its destination, and an order staged in the scratch
// database: the ground every promotion test starts from.
#pragma once

#include "support/ArchiveFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

namespace ordivo::pricing::test {

// Works on two databases: m_db, inherited from the base, holds clients and promotions, while
// m_scratch holds the order being priced. The helpers write to one or the other, so a test must
// read back from the right one.
class PromoArchiveTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override
    {
        // The base comes first because m_db, emptied and filled below, is set up there.
        ArchiveTest::SetUp();
        m_scratch = db::Database::open(scratchFile());
        // Emptied so that counts and matches depend on nothing but the rows a test adds.
        for (const char* t : {"CLIENTI", "DESTINAZ", "PROMO_DEFINIZIONI", "PROMO_CLIENTI",
                              "PROMO_PRODOTTI", "PROMO_DINAMICHE"})
            m_db.execute(QString("DELETE * FROM %1").arg(t));
        for (const char* t : {"VENDITE", "DETT_ORD"})
            m_scratch.execute(QString("DELETE * FROM %1").arg(t));
        insert(m_db, "CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Cliente Uno"}, {"ZONA", "Nord"},
                                 {"CATEG", "Bar"}, {"INSEGNA", "Sole"}});
        insert(m_db, "DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 1}, {"RAG", "Magazzino"},
                                  {"LOC", "Monza"}});
        // DEST is 0 while the one destination has NUM 1, so the order points at no destination row
        // until a test changes it. The date falls inside the March period promo() gives by
        // default.
        insert(m_scratch, "VENDITE", {{"ID_KEY", 7}, {"CODCLI", "C1"}, {"DEST", 0},
                                      {"DATA", QDate(2025, 3, 10)}, {"FATTCONV", 1}});
    }
    void TearDown() override
    {
        // Closed before the base tears down, the reverse of the order in SetUp.
        m_scratch.close();
        ArchiveTest::TearDown();
    }

    // Names and values line up because QVariantMap returns both in key order: {NUM: 1, CODCLI: C1}
    // becomes (CODCLI,NUM) VALUES (?,?) with C1 and 1. Values are bound, so apostrophes need no
    // doubling. Table and column names are pasted in as they are, and the map must not be empty.
    static void insert(db::Database& db, const QString& table, const QVariantMap& fields)
    {
        QStringList marks;
        for (int i = 0; i < fields.size(); ++i) marks << "?";
        db.execute(QString("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, fields.keys().join(","), marks.join(",")),
                   db::ExecuteMode::FailOnError, fields.values());
    }
    // A promotion with Sell In over March 2025 reaching every client, unless extra says else.
    void promo(const QString& code, const QVariantMap& extra = {}, bool allClients = true)
    {
        QVariantMap p{{"CODICE", code}, {"DESCR", "Promo " + code}, {"DINAMICA", "DN"},
                      {"SI_DATA_INI", QDate(2025, 3, 1)}, {"SI_DATA_FINE", QDate(2025, 3, 31)},
                      {"GG_TOLLERANZA", 0}, {"FLAG_CUMULA_SCONTI", false},
                      {"DATARIFPROMO", QDate(2025, 3, 1)}};
        // Applied after the defaults, so a key given in extra replaces its default and a new key
        // adds a column.
        for (auto it = extra.begin(); it != extra.end(); ++it) p[it.key()] = it.value();
        // The definition goes in before the client rule, which refers to it by code.
        insert(m_db, "PROMO_DEFINIZIONI", p);
        if (allClients) clientRule(code, "*");
    }
    void clientRule(const QString& code, const QString& kind, const QString& cod1 = "",
                    const QString& cod2 = "")
    {
        // Codes left out are passed as empty text, not as Null.
        insert(m_db, "PROMO_CLIENTI", {{"CODICE_PROMO", code}, {"TIPO_REGOLA", kind},
                                       {"COD1", cod1}, {"COD2", cod2}});
    }
    // A product rule with every value 0, as the editor stores it, then the given ones.
    void productRule(const QString& code, const QString& kind, const QString& cod1,
                     const QString& cod2, const QVariantMap& values)
    {
        QVariantMap r{{"CODICE_PROMO", code}, {"TIPO_REGOLA", kind}, {"COD1", cod1},
                      {"COD2", cod2}};
        // DATARIFPROMO and SCONTOTESTO are not among the zeroed fields, so they stay unset unless
        // values names them.
        for (const char* f : {"SC1", "SC2", "SC3", "SC1_EXTRA", "SC2_EXTRA", "SC3_EXTRA",
                              "SC_MERCE_BASE", "SC_MERCE_OMAGGI", "SC_MERCE_PERC",
                              "SC_MERCE_PERC_MIN", "SC_MERCE_VAL", "SC_MERCE_VAL_MIN", "P_NETTO",
                              "P_NETTO_QTAMIN"})
            r[f] = 0;
        // Must follow the zeros, or {"SC1", 10} would be overwritten with 0.
        for (auto it = values.begin(); it != values.end(); ++it) r[it.key()] = it.value();
        insert(m_db, "PROMO_PRODOTTI", r);
    }
    // A staged row of the order (document 7, dated 10 March 2025, state 0).
    void row(int riga, const QString& codPro, const QVariantMap& extra = {})
    {
        // ID_KEY 7 ties the row to the order staged in SetUp. rows() and staged() look for 7 too,
        // so a row given another ID_KEY through extra is not seen by them.
        QVariantMap r{{"ID_KEY", 7}, {"RIGA", riga}, {"DITTA", "F1"}, {"CODPRO", codPro},
                      {"DESCR", "Articolo " + codPro}, {"DATA", QDate(2025, 3, 10)},
                      {"QTA", 1}, {"CONFEZIONE", 1}, {"PREZZO_VAL", 10},
                      {"PROMO_FLAG_STATO", 0}};
        for (auto it = extra.begin(); it != extra.end(); ++it) r[it.key()] = it.value();
        insert(m_scratch, "DETT_ORD", r);
    }
    db::Recordset rows()
    {
        // Sorted by RIGA so that a test can walk the rows in a known order, however they were
        // added.
        return m_scratch.openRecordset("SELECT * FROM DETT_ORD WHERE ID_KEY=7 ORDER BY RIGA");
    }
    // A row that does not exist gives an invalid QVariant, whose isNull() is true as it is for a
    // Null field. Check that the row is there when the difference matters.
    QVariant staged(int riga, const QString& field)
    {
        // A column name cannot be bound as a parameter, so field is joined into the text, while
        // riga is bound.
        db::Recordset rs = m_scratch.openRecordset(
            "SELECT " + field + " FROM DETT_ORD WHERE ID_KEY=7 AND RIGA=?",
            db::RecordsetType::Snapshot, {riga});
        return rs.eof() ? QVariant() : rs.value(0);
    }

    db::Database m_scratch;
};

}  // namespace ordivo::pricing::test
