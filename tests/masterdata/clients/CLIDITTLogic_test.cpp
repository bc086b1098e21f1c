/*
 * Checks the rules behind the relation between a client and a firm, stored in CLIDITT, without a
 * window. It covers the tidying of typed values, the order in which price lists are offered, the
 * defaults of a new relation, and the bulk operations that paste, change or delete relations. The
 * time is passed into the saving functions, so LASTUPDATE can be compared exactly. The bulk tests
 * add relations and rules of a second client, to show that work on C1 leaves C2 alone.
 */
#include "masterdata/clients/CLIDITTLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

const QDateTime kAdesso(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC);

// D1 has a base credit, D2 has none and D3 is inactive. The tests rely on these differences for
// defaults, for the firms offered and for pasting.
class CLIDITTLogicTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Alfa')");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC, FIDOBASE) VALUES ('D1', 'Uno', 5000)");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('D2', 'Due')");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC, INATTIVO) VALUES ('D3', 'Tre', -1)");
    }
    // Gives the first column of the first row, or an invalid QVariant if there is no row, which
    // count() then turns into 0.
    QVariant value(const QString& sql, const QVariantList& p = {}) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot, p);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    int count(const QString& sql) { return value(sql).toInt(); }
};

TEST(CLIDITTRulesTest, LeaveBoxRules) {
    // Leading spaces go, letters become capitals and the result ends in one space. Blank input
    // therefore yields a single space, not an empty string.
    EXPECT_EQ(RegolaCodInt("  ab12 "), "AB12 ");
    EXPECT_EQ(RegolaCodInt(""), " ");
    EXPECT_EQ(RegolaCodInt("   "), " ");
    // The comma is the decimal mark and trailing zeros are dropped. Text that is not a number
    // becomes "0".
    EXPECT_EQ(RegolaNumero("5,50"), "5,5");
    EXPECT_EQ(RegolaNumero("1000"), "1000");
    EXPECT_EQ(RegolaNumero("abc"), "0");
    EXPECT_EQ(RegolaNumero(""), "0");
    // With the flag off the value is invalid whatever was typed; with it on, unreadable text
    // counts as 0.
    EXPECT_FALSE(ValoreTrasporto(false, "3").isValid());
    EXPECT_DOUBLE_EQ(ValoreTrasporto(true, "x").toDouble(), 0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(ValoreTrasporto(true, "2,5").toDouble()), 2.5f);
    EXPECT_EQ(TestoTrasporto(QVariant()), "0");
    // The apostrophe is doubled inside the quoted code, and an empty firm leaves its condition
    // out.
    EXPECT_EQ(SelezioneStampaCliDitt("D'A", ""), "{CLIDITT.CODCLI} = 'D''A'");
    EXPECT_EQ(SelezioneStampaCliDitt("C1", "F1"), "{CLIDITT.CODCLI} = 'C1' AND {CLIDITT.CODDIT}='F1'");
}

TEST_F(CLIDITTLogicTest, PriceListsOfferedBestFirst) {
    // Asked for D1 on 2 March 2026. Lists with an empty firm are offered along with those of D1,
    // while a Null firm (NULLA) and another firm (ALTRA) are left out.
    const char* righe[] = {
        "('PRINCIPALE', 'Principale', '', #01/01/2020#, #12/31/2020#)",  // expired main
        "('VALIDO', 'Valido', 'D1', #01/01/2026#, #12/31/2026#)",
        "('SCADUTO', 'Scaduto', '', #01/01/2021#, #12/31/2021#)",
        "('SENZADATE', 'Senza date', 'D1', Null, Null)",
        "('NULLA', 'Ditta nulla', Null, #01/01/2026#, #12/31/2026#)",
        "('ALTRA', 'Altra ditta', 'D2', #01/01/2026#, #12/31/2026#)",
    };
    for (const char* r : righe)
        m_db.execute(QStringLiteral("INSERT INTO LISTINI (ID_INTERNO, DESCR, CD_DITTA, VAL_DA, VAL_AL) VALUES ") + r,
                     db::ExecuteMode::FailOnError);
    auto ordine = [this] {
        QStringList ids;
        db::Recordset rs = m_db.openRecordset(SqlListiniOfferti(QDate(2026, 3, 2)),
                                              db::RecordsetType::Snapshot, {"D1"});
        for (; !rs.eof(); rs.moveNext()) ids << rs.value("ID_INTERNO").toString();
        return ids;
    };
    // The list in force comes first, then the main list even though it has expired, then the
    // undated one, and the other expired list last.
    EXPECT_EQ(ordine(), QStringList({"VALIDO", "PRINCIPALE", "SENZADATE", "SCADUTO"}));
    // Once the main list is in force too, it moves ahead of VALIDO.
    m_db.execute("UPDATE LISTINI SET VAL_AL = #12/31/2030# WHERE ID_INTERNO = 'PRINCIPALE'");
    EXPECT_EQ(ordine(), QStringList({"PRINCIPALE", "VALIDO", "SENZADATE", "SCADUTO"}));
}

TEST_F(CLIDITTLogicTest, NewRelationDefaults) {
    // Agents and payment terms are inserted in reverse, so A1 and BB cannot be chosen just for
    // being inserted first.
    m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A2', 'Zeta')");
    m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', 'Beta')");
    m_db.execute("INSERT INTO MODPAGAM (COD, DES) VALUES ('RD', 'Rimessa')");
    m_db.execute("INSERT INTO MODPAGAM (COD, DES) VALUES ('BB', 'Bonifico')");
    Relazione r = NuovaRelazione(m_db, "C1", "D2");
    // The client has no bank yet, which gives "-", and D2 has no base credit, which gives 0.
    EXPECT_EQ(r.value("BANCADEST").toString(), "-");
    EXPECT_DOUBLE_EQ(r.value("FIDOBASE").toDouble(), 0.0);
    EXPECT_EQ(r.value("CODAGE").toString(), "A1");
    EXPECT_EQ(r.value("PAGAM").toString(), "BB");
    EXPECT_TRUE(r.value("COD_AGENZIA").isNull());
    // The bank name has 60 characters and the default keeps the first 50. The new relation is with
    // D1, so its credit of 5000 is taken over.
    m_db.execute("UPDATE CLIENTI SET BANCA = ?, AGENZIA = 'Filiale', ABI = '01234'",
                 db::ExecuteMode::FailOnError, {QString(60, u'B')});
    r = NuovaRelazione(m_db, "C1", "D1");
    EXPECT_EQ(r.value("BANCADEST").toString(), QString(50, u'B'));
    EXPECT_DOUBLE_EQ(r.value("FIDOBASE").toDouble(), 5000.0);
    EXPECT_EQ(r.value("ABIDEST").toString(), "01234");

    SalvaRelazione(m_db, r, true, kAdesso);
    EXPECT_TRUE(EsisteRelazione(m_db, "C1", "D1"));
    EXPECT_EQ(value("SELECT CODINT FROM CLIDITT").toString(), "");
    EXPECT_EQ(value("SELECT LASTUPDATE FROM CLIDITT").toDateTime(), kAdesso);
    // A firm that has a relation is no longer offered; an inactive firm never is.
    db::Recordset libere = m_db.openRecordset(SqlDitteLibere(), db::RecordsetType::Snapshot, {"C1"});
    ASSERT_FALSE(libere.eof());
    EXPECT_EQ(libere.value("COD").toString(), "D2");
    libere.moveNext();
    EXPECT_TRUE(libere.eof());
}

// D1 and D2 of client C1 differ in each field the paste touches, and D3 has no relation at all.
// The C2 rows, in CLIDITT and in REGOLE, are there to stay unchanged.
class CLIDITTBulkTest : public CLIDITTLogicTest {
protected:
    void SetUp() override {
        CLIDITTLogicTest::SetUp();
        m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, PAGAM, NOTE, SCONTOTESTO, PROVAGE, "
                     "TRASPORTO_PERC, BANCADEST, CODINT) VALUES ('C1', 'D1', Null, Null, '10+5', 3, 2, 'Banca', 'X')");
        m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, PAGAM, NOTE, SCONTOTESTO, PROVAGE, CODINT) "
                     "VALUES ('C1', 'D2', 'RD', 'nota', '1', 9, '*#*')");
        m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, PAGAM) VALUES ('C2', 'D2', 'ZZ')");
        m_db.execute("INSERT INTO REGOLE (COD_CLIENTE, COD_DITTA) VALUES ('C1', 'D1')");
        m_db.execute("INSERT INTO REGOLE (COD_CLIENTE, COD_DITTA) VALUES ('C1', 'D2')");
        m_db.execute("INSERT INTO REGOLE (COD_CLIENTE, COD_DITTA) VALUES ('C2', 'D1')");
    }
    // The field name is put into the SQL text because a column name cannot be passed as a
    // parameter.
    QVariant d2(const char* campo) {
        return value(QStringLiteral("SELECT %1 FROM CLIDITT WHERE CODCLI = 'C1' AND CODDIT = 'D2'").arg(campo));
    }
};

// D1 is the source and D2 the existing target. Unticked options leave the target's value alone, as
// with the commission of 9.
TEST_F(CLIDITTBulkTest, PasteOntoExistingOnly) {
    OpzioniIncolla o;
    o.sconti = true;
    ASSERT_EQ(IncollaRelazione(m_db, "C1", "D1", o, kAdesso), EsitoIncolla::Completata);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CLIDITT WHERE CODCLI = 'C1'"), 2);  // D3 not created
    // A Null payment term arrives as an empty string, while a Null note arrives as Null.
    EXPECT_EQ(d2("PAGAM").toString(), "");
    EXPECT_FALSE(d2("PAGAM").isNull());
    EXPECT_TRUE(d2("NOTE").isNull());
    EXPECT_EQ(d2("SCONTOTESTO").toString(), "10+5");
    EXPECT_DOUBLE_EQ(d2("PROVAGE").toDouble(), 9.0);  // commissions not ticked
    EXPECT_TRUE(d2("TRASPORTO_PERC").isNull());
    // The internal code is emptied in the target: neither the source's X nor the old value
    // remains.
    EXPECT_EQ(d2("CODINT").toString(), "");
    EXPECT_EQ(d2("BANCADEST").toString(), "Banca");
    EXPECT_EQ(d2("LASTUPDATE").toDateTime(), kAdesso);
    EXPECT_EQ(value("SELECT PAGAM FROM CLIDITT WHERE CODCLI = 'C2'").toString(), "ZZ");
    EXPECT_EQ(value("SELECT CODINT FROM CLIDITT WHERE CODDIT = 'D1' AND CODCLI = 'C1'").toString(), "X");

    // With both options ticked, the source's commission of 3 and transport of 2 replace the
    // target's values.
    o.provvigioni = o.trasporto = true;
    IncollaRelazione(m_db, "C1", "D1", o, kAdesso);
    EXPECT_DOUBLE_EQ(d2("PROVAGE").toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(d2("TRASPORTO_PERC").toDouble(), 2.0);
    // C1 has no relation with D9, so there is no source. C2 has a single relation, so there is a
    // source but nothing to paste onto.
    EXPECT_EQ(IncollaRelazione(m_db, "C1", "D9", o, kAdesso), EsitoIncolla::NessunaSorgente);
    EXPECT_EQ(IncollaRelazione(m_db, "C2", "D2", o, kAdesso), EsitoIncolla::NessunDato);
}

// With creaMancanti set, the missing relation with D3 is created although that firm is inactive.
TEST_F(CLIDITTBulkTest, CreateMissingIncludesInactiveFirmsWithoutGroups) {
    OpzioniIncolla o;
    o.creaMancanti = o.sconti = true;
    ASSERT_EQ(IncollaRelazione(m_db, "C1", "D2", o, kAdesso), EsitoIncolla::Completata);
    db::Recordset rs = m_db.openRecordset(
        "SELECT PAGAM, NOTE, SCONTOTESTO, LASTUPDATE FROM CLIDITT WHERE CODCLI = 'C1' AND CODDIT = 'D3'",
        db::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toString(), "RD");
    EXPECT_EQ(rs.value(1).toString(), "nota");
    // The discount stays Null in the created relation, although discounts are ticked and the
    // source holds '1'.
    EXPECT_TRUE(rs.value(2).isNull());
    EXPECT_EQ(rs.value(3).toDateTime(), kAdesso);
    // The existing relation with D1 keeps its empty payment term and does not receive RD from the
    // source, so this mode creates without overwriting.
    EXPECT_EQ(value("SELECT PAGAM FROM CLIDITT WHERE CODCLI = 'C1' AND CODDIT = 'D1'").toString(), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CLIDITT WHERE CODCLI = 'C1'"), 3);
}

TEST_F(CLIDITTBulkTest, ChangeForAllAndDeletionsTakeTheirRules) {
    // Returns the number of relations changed, the two of C1. The count that follows covers the
    // whole table, so it also shows that C2 was not touched and that the apostrophe was stored as
    // typed.
    EXPECT_EQ(CambiaPerTutte(m_db, "C1", CampoCambia::Iban, "IT'X", kAdesso), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CLIDITT WHERE IBAN = 'IT''X'"), 2);
    EXPECT_EQ(d2("LASTUPDATE").toDateTime(), kAdesso);
    // Relations go from 3 to 2, and so do the rules. The rule of C2 with D1 survives because a
    // rule must match both client and firm to be deleted.
    EliminaRelazione(m_db, "C1", "D1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CLIDITT"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM REGOLE"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM REGOLE WHERE COD_CLIENTE = 'C2' AND COD_DITTA = 'D1'"), 1);
    // One relation of C1 is left to delete, and its rule goes with it. What remains is one
    // relation and one rule, both of C2.
    EXPECT_EQ(EliminaTutteRelazioni(m_db, "C1"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CLIDITT"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM REGOLE"), 1);
}

}  // namespace
}  // namespace ordivo::masterdata
