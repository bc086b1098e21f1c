/*
 * Checks the bulk changes to clients: the list of operations, the values offered for one, the
 * choice of rows and the writing. Codes are first collected from an open recordset, either whole
 * or from bookmarks, and then handed with a field, a value and a time to the function that writes
 * them. Results are read back from CLIENTI through a separate query.
 */
#include "masterdata/clients/FOpClientiLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

// A fixed time handed to each write, so LASTUPDATE can be compared exactly.
const QDateTime kAdesso(QDate(2024, 6, 3), QTime(10, 0), Qt::UTC);

class FOpClientiTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        for (const char* sql : {"INSERT INTO CLIENTI (CODICE, RAGSOC, PROV) VALUES ('A', 'Alfa', 'MI')",
                                "INSERT INTO CLIENTI (CODICE, RAGSOC, PROV) VALUES ('B', 'Beta', 'MI')",
                                "INSERT INTO CLIENTI (CODICE, RAGSOC, PROV) VALUES ('C', 'Gamma', 'MI')",
                                "INSERT INTO ZONE (DESCR) VALUES ('Sud')", "INSERT INTO ZONE (DESCR) VALUES ('Nord')"})
            m_db.execute(QString::fromUtf8(sql), db::ExecuteMode::FailOnError);
        // Opened after the inserts and kept for the whole test, since the bookmarks belong to this
        // recordset.
        m_trovati = m_db.openRecordset("SELECT * FROM CLIENTI ORDER BY RAGSOC", db::RecordsetType::Dynaset);
    }
    QString campo(const QString& nome, const QString& codice) {
        // A column name cannot be a bound parameter, so it is placed in the text; the code is
        // bound.
        db::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT %1 FROM CLIENTI WHERE CODICE = ?").arg(nome),
                                              db::RecordsetType::Snapshot, {codice});
        return rs.value(0).toString();
    }
    // Moves m_trovati to the row as a side effect; the bookmark is what is kept.
    db::Bookmark segno(const QString& codice) {
        m_trovati.findFirst(QStringLiteral("CODICE = '%1'").arg(codice));
        return m_trovati.bookmark();
    }
    db::Recordset m_trovati;
};

TEST_F(FOpClientiTest, NineOperationsAndASortedCombo) {
    const auto& ops = OperazioniClienti();
    ASSERT_EQ(ops.size(), 9);
    EXPECT_STREQ(ops.at(4).descrListItem, "Assegna Stato ");
    const QList<VoceCombo> zone = ValoriOperazione(m_db, ops.at(1));
    ASSERT_EQ(zone.size(), 2);
    // Sud was inserted first, so Nord in front shows that the values are sorted.
    EXPECT_EQ(zone.first().codice, "Nord");
    EXPECT_TRUE(ValoriOperazione(m_db, ops.at(8)).isEmpty());
}

TEST_F(FOpClientiTest, AllRowsOrPickedRowsInClickOrder) {
    int ultimo = 0;
    // No selection at all means every row, in the recordset's order. An empty selection, tried at
    // the end, means none.
    const QStringList tutti = CodiciOperazione(m_trovati, std::nullopt);
    EXPECT_EQ(tutti, QStringList({"A", "B", "C"}));
    EseguiOperazione(m_db, "ZONA", "Nord", tutti, kAdesso, [&](int n) { ultimo = n; });
    EXPECT_EQ(ultimo, 3);
    for (const char* c : {"A", "B", "C"}) EXPECT_EQ(campo("ZONA", c), "Nord") << c;
    db::Recordset stampa = m_db.openRecordset("SELECT LASTUPDATE FROM CLIENTI WHERE CODICE = 'B'",
                                              db::RecordsetType::Snapshot);
    EXPECT_EQ(stampa.value(0).toDateTime(), kAdesso);

    // The order of the bookmarks is kept: C before A, against the name order.
    const QStringList scelti = CodiciOperazione(m_trovati, QList<db::Bookmark>{segno("C"), segno("A")});
    EXPECT_EQ(scelti, QStringList({"C", "A"}));
    EseguiOperazione(m_db, "PROV", "L'A", scelti, kAdesso);  // an apostrophe stays one
    EXPECT_EQ(campo("PROV", "C"), "L'A");
    EXPECT_EQ(campo("PROV", "A"), "L'A");
    EXPECT_EQ(campo("PROV", "B"), "MI");
    EXPECT_TRUE(CodiciOperazione(m_trovati, QList<db::Bookmark>{}).isEmpty());
}

TEST_F(FOpClientiTest, AValueTheFieldCannotHoldWritesNothing) {
    const QStringList tutti = CodiciOperazione(m_trovati, std::nullopt);
    // 300 characters do not fit PROV. The error must leave all three rows at MI, the first one
    // included.
    EXPECT_THROW(EseguiOperazione(m_db, "PROV", QString(300, 'x'), tutti, kAdesso), db::Error);
    for (const char* c : {"A", "B", "C"}) EXPECT_EQ(campo("PROV", c), "MI") << c;
}

}  // namespace
}  // namespace ordivo::masterdata
