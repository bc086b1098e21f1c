/*
 * Checks three helpers of the client card: the lamps that show which kinds of rows a client has,
 * the address of a map search, and the copying of bank data into the client's terms with its
 * firms. The lamp and bank tests start from client C1 alone and add the rows they need. The map
 * and bank name checks work on plain strings and do not read the archive.
 */
#include "masterdata/clients/FClientiLogicLuci.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

const QDateTime kAdesso(QDate(2024, 6, 3), QTime(10, 0), Qt::UTC);

class LuciTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Alfa')");
    }
    QVariant stored(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
};

TEST_F(LuciTest, EachLampFollowsItsRows) {
    struct Caso {
        Luce luce;
        const char* riga;
    };
    const Caso casi[] = {
        {Luce::Offerte, "INSERT INTO VENDITE (ID_KEY, CODCLI, TIPODEP) VALUES (1, 'C1', 'Offerta')"},
        {Luce::Ordini, "INSERT INTO VENDITE (ID_KEY, CODCLI, TIPODEP) VALUES (2, 'C1', 'Ordine')"},
        {Luce::Fatture, "INSERT INTO FATTURE (ID_KEY, CODCLI) VALUES (1, 'C1')"},
        {Luce::Pagamenti, "INSERT INTO PAGAM (IDPAG, CODCLI) VALUES (1, 'C1')"},
        {Luce::Contatti, "INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO) VALUES ('C1', 'C')"},
        {Luce::Note, "UPDATE CLIENTI SET [NOTE] = ' ' WHERE CODICE = 'C1'"},  // a blank note counts
        {Luce::Attivita, "INSERT INTO NOTECLI (CODCLI, TIPOATT) VALUES ('C1', 'C')"},
    };
    // A firm's contacts under the same code and an empty note light nothing.
    m_db.execute("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO) VALUES ('C1', 'D')");
    m_db.execute("UPDATE CLIENTI SET [NOTE] = '' WHERE CODICE = 'C1'");
    // One flag for each lamp, indexed by the enum; Conteggio serves as the length.
    QVector<bool> attese(int(Luce::Conteggio), false);
    EXPECT_EQ(AggiornaLuci(m_db, "C1"), attese);
    // The rows pile up and the whole vector is compared each time, so a row that lit a second lamp
    // or put out an earlier one would fail. Offers and orders share VENDITE and are told apart by
    // TIPODEP.
    for (const Caso& c : casi) {
        m_db.execute(QString::fromUtf8(c.riga), db::ExecuteMode::FailOnError);
        attese[int(c.luce)] = true;
        EXPECT_EQ(AggiornaLuci(m_db, "C1"), attese) << c.riga;
    }
    EXPECT_EQ(AggiornaLuci(m_db, "C2"), QVector<bool>(int(Luce::Conteggio), false));
}

TEST_F(LuciTest, MapQueryIsOnePercentEncodedSegment) {
    // The comma becomes a space, which together with the one after it gives the two %20 before the
    // 5.
    const QUrl url = UrlMappa("https://maps.example.com/maps/search/", "Via dell'Orto, 5 & C", "20100", "Milano");
    EXPECT_EQ(url.toString(QUrl::FullyEncoded),
              "https://maps.example.com/maps/search/Via%20dell%27Orto%20%205%20%26%20C%2020100%20Milano");
    EXPECT_TRUE(url.query().isEmpty());
    // A slash is added when the base has none at its end. The slash, question mark and hash in the
    // street are encoded, so they cannot start a new path segment, query or fragment. The empty
    // postal code leaves its two separators side by side.
    EXPECT_EQ(UrlMappa("https://m.example.com/q", "Via/../x?y#z", "", "L").toString(QUrl::FullyEncoded),
              "https://m.example.com/q/Via%2F..%2Fx%3Fy%23z%20%20L");
}

TEST_F(LuciTest, BankDataGoIntoEveryTermOfTheClient) {
    // Each part is trimmed and the two are joined by a space, which remains even when both are
    // empty.
    EXPECT_EQ(BancaDest("", ""), " ");
    EXPECT_EQ(BancaDest(" Banca ", " Filiale "), "Banca Filiale");
    // 80 + 1 + 40 makes 121 characters, cut to 100.
    EXPECT_EQ(BancaDest(QString(80, 'b'), QString(40, 'f')).size(), 100);
    for (const char* sql : {"INSERT INTO CLIDITT (CODCLI, CODDIT, CINDEST) VALUES ('C1', 'D1', 'Z')",
                            "INSERT INTO CLIDITT (CODCLI, CODDIT) VALUES ('C1', 'D2')",
                            "INSERT INTO CLIDITT (CODCLI, CODDIT) VALUES ('C2', 'D1')"})
        m_db.execute(sql);
    DatiBanca dati{"Banca", "Centro", "123", "03069", "09400", "TOOLONG", "IT60X", "BICX"};
    // The result counts the updated rows: D1 and D2 of C1.
    EXPECT_EQ(AggRelCli(m_db, "C1", dati, kAdesso), 2);
    EXPECT_EQ(stored("SELECT BANCADEST FROM CLIDITT WHERE CODDIT = 'D2'").toString(), "Banca Centro");
    EXPECT_EQ(stored("SELECT IBAN FROM CLIDITT WHERE CODDIT = 'D1' AND CODCLI = 'C1'").toString(), "IT60X");
    // TOOLONG does not reach CINDEST, which keeps its old Z, while the IBAN of the same row is
    // written: one unfit value does not stop the others.
    EXPECT_EQ(stored("SELECT CINDEST FROM CLIDITT WHERE CODDIT = 'D1' AND CODCLI = 'C1'").toString(), "Z");
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM CLIDITT WHERE CODDIT = 'D2'").toDateTime(), kAdesso);
    // C2 has terms with the same firm D1, so this shows that the update goes by client.
    EXPECT_TRUE(stored("SELECT BANCADEST FROM CLIDITT WHERE CODCLI = 'C2'").isNull());
}

}  // namespace
}  // namespace ordivo::masterdata
