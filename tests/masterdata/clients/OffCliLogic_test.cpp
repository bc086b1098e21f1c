/*
 * Checks the logic behind the correspondence kept for a client, a firm or an agent: finding the
 * owner's code and address, and listing, adding and deleting the documents. An owner is identified
 * by code and kind together, since the same code may occur among clients and firms. Additions and
 * deletions work on the recordset that DocumentiDestinatario returns, so the tests check both
 * where that recordset then stands and what a second query finds in the archive.
 */
#include "masterdata/clients/OffCliLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

// Passed in as today's date, so the result does not depend on the day the tests run.
const QDate kOggi(2024, 6, 3);

class OffCliLogicTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, INDIR, LOC, CAP, PROV) "
                     "VALUES ('C1', 'Alfa', 'Via Roma 1', 'Pisa', '56100', 'PI')");
        // Deliberately incomplete: without street, postcode and province it shows what happens to
        // values that a row cannot supply.
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC, LOC) VALUES ('F1', 'Ditta', 'Lucca')");
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', 'Agente')");
    }
    db::Recordset riga(const char* sql) { return m_db.openRecordset(sql, db::RecordsetType::Dynaset); }
    void documento(const char* codice, const char* tipo, const char* data, const char* titolo) {
        m_db.execute("INSERT INTO OFFERTE (CODICE, TIPODEST, DATA, TITOLO) VALUES (?, ?, ?, ?)",
                     db::ExecuteMode::FailOnError,
                     {codice, tipo, QDate::fromString(data, Qt::ISODate), titolo});
    }
    // Rewinds first and leaves the recordset past its last row, so a test that needs a current
    // document must move to one afterwards.
    QStringList titoli(db::Recordset& rs) {
        QStringList t;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) t << rs.value("TITOLO").toString();
        return t;
    }
};

// One kind of owner; sql picks the table whose row is read, atteso is the code expected from it.
struct CodiceCase {
    const char* id;
    const char* sql;
    const char* tipo;
    const char* atteso;
};
// Each table keeps its code in a different column, CODICE, COD or CODAGE, and the kind decides
// which is read. For an unknown kind such as X the row is not consulted and the code passed in
// comes back.
const CodiceCase kCodici[] = {
    {"client", "SELECT * FROM CLIENTI", "C", "C1"},
    {"firm", "SELECT * FROM FORNIT", "F", "F1"},
    {"agent", "SELECT * FROM AGENTI", "A", "A1"},
    {"unknown_kind_keeps_previous", "SELECT * FROM CLIENTI", "X", "prima"},
};

TEST_F(OffCliLogicTest, OwnerCodeByKind) {
    for (const CodiceCase& c : kCodici) {
        SCOPED_TRACE(c.id);
        db::Recordset rs = riga(c.sql);
        EXPECT_EQ(CodiceDestinatario(rs, c.tipo, "prima"), c.atteso);
    }
}

TEST_F(OffCliLogicTest, OwnerDataSkipsWhatTheRowCannotGive) {
    common::CorrespondenceOwner o;
    db::Recordset cliente = riga("SELECT * FROM CLIENTI");
    CaricaValori(cliente, o);
    EXPECT_EQ(QStringList({o.t2, o.t3, o.t4, o.t5, o.t6}),
              QStringList({"Alfa", "Via Roma 1", "Pisa", "56100", "PI"}));
    // The firm has no address nor postcode: those keep the client's; a list without the
    // columns keeps them too.
    db::Recordset ditta = riga("SELECT * FROM FORNIT");
    // The same o is loaded again on top of the client's data: Ditta and Lucca replace the old
    // values, while Via Roma 1, 56100 and PI stay. A caller wanting no leftovers has to start from
    // an empty owner.
    CaricaValori(ditta, o);
    EXPECT_EQ(QStringList({o.t2, o.t3, o.t4, o.t5, o.t6}),
              QStringList({"Ditta", "Via Roma 1", "Lucca", "56100", "PI"}));
    // This list lacks the column LOC altogether, which must be tolerated in the same way as an
    // empty value.
    db::Recordset ridotta = riga("SELECT COD, RAGSOC FROM FORNIT");
    o.t4 = "tenuto";
    CaricaValori(ridotta, o);
    EXPECT_EQ(o.t4, "tenuto");
}

TEST_F(OffCliLogicTest, ListHoldsOneOwnerByDate) {
    documento("C1", "C", "2024-05-02", "seconda");
    documento("C1", "C", "2024-01-10", "prima");
    documento("C1", "F", "2024-02-01", "ditta, stesso codice");
    documento("C2", "C", "2024-02-01", "altro cliente");
    db::Recordset rs = DocumentiDestinatario(m_db, "C1", "C");
    // Inserted later date first, so the order comes from DATA. The firm's document shares the code
    // C1 and is kept out by its kind alone.
    EXPECT_EQ(titoli(rs), QStringList({"prima", "seconda"}));
}

TEST_F(OffCliLogicTest, AddedDocumentIsBlankTodayAndCurrent) {
    documento("C1", "C", "2024-05-02", "vecchia");
    db::Recordset rs = DocumentiDestinatario(m_db, "C1", "C");
    AggiungiDocumento(rs, "C1", "C", kOggi);
    EXPECT_EQ(rs.recordCount(), 2);
    // Read without moving: after the addition the new document is the current one, although
    // another row was there before.
    EXPECT_EQ(rs.value("DATA").toDate(), kOggi);
    // A single blank and not an empty text, and the same goes for TESTO and NOMEFILE below.
    EXPECT_EQ(rs.value("TITOLO").toString(), " ");
    // The new row is recognised by its title, a blank, being different from vecchia.
    db::Recordset scritto = m_db.openRecordset(
        "SELECT CODICE, TIPODEST, TITOLO, TESTO, NOMEFILE FROM OFFERTE WHERE TITOLO <> 'vecchia'",
        db::RecordsetType::Snapshot);
    ASSERT_FALSE(scritto.eof());
    EXPECT_EQ(scritto.value(0).toString() + scritto.value(1).toString(), "C1C");
    for (int i = 2; i < 5; ++i) EXPECT_EQ(scritto.value(i).toString(), " ");
}

TEST_F(OffCliLogicTest, RefusedAdditionLeavesTheList) {
    db::Recordset rs = DocumentiDestinatario(m_db, "C1", "C");
    // A kind the field cannot hold: the engine refuses, nothing stays half added.
    EXPECT_THROW(AggiungiDocumento(rs, "C1", "CC", kOggi), db::Error);
    // The pending addition must be cancelled before the error reaches the caller, or the recordset
    // would stay in edit mode.
    EXPECT_EQ(rs.editMode(), db::EditMode::None);
    EXPECT_EQ(rs.recordCount(), 0);
    // The count is taken again after a requery, to show that the archive holds no row either and
    // not just the list in memory.
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 0);
}

TEST_F(OffCliLogicTest, DeletionMovesToThePreviousDocument) {
    documento("C1", "C", "2024-01-01", "a");
    documento("C1", "C", "2024-02-01", "b");
    documento("C1", "C", "2024-03-01", "c");
    db::Recordset rs = DocumentiDestinatario(m_db, "C1", "C");
    rs.moveLast();
    EliminaDocumento(rs);
    // c was last, so its deletion leaves b current.
    EXPECT_EQ(rs.value("TITOLO").toString(), "b");
    rs.moveFirst();
    EliminaDocumento(rs);  // the first: the list stands before its first row
    // a has no predecessor. The position becomes -1 and b, though still there, is not current
    // until someone moves to it.
    EXPECT_EQ(rs.absolutePosition(), -1);
    db::Recordset restano = DocumentiDestinatario(m_db, "C1", "C");
    EXPECT_EQ(titoli(restano), QStringList({"b"}));
}

// titolo is a QVariant and not a string, so that a Null can be tried as well.
struct TitoloCase {
    const char* id;
    QVariant titolo;
    bool accettato;
};

TEST(OffCliTitolo, AtMostThirtyCharacters) {
    // The limit counts characters and not bytes: thirty accented letters take 60 bytes in UTF-8
    // and are still accepted. Empty and Null pass too, so a title is not compulsory.
    const TitoloCase casi[] = {
        {"thirty", QString(30, u'x'), true},
        {"thirty_one", QString(31, u'x'), false},
        {"thirty_accented", QString(30, u'è'), true},
        {"empty", QString(), true},
        {"null", QVariant(), true},
    };
    for (const TitoloCase& c : casi) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(TitoloAccettabile(c.titolo), c.accettato);
    }
}

TEST(OffCliTitolo, CaptionsAndPosition) {
    EXPECT_EQ(TitoloCorrispondenza("C"), "Gestione Corrispondenza con il cliente.");
    EXPECT_EQ(TitoloCorrispondenza("F"), "Gestione Corrispondenza con la ditta.");
    EXPECT_EQ(TitoloCorrispondenza("A"), "Gestione Corrispondenza con l'agente.");
    // Positions count from 0 and the label from 1, so 2 of 7 reads 3/7; -1, the position with no
    // current document, gives an empty label.
    EXPECT_EQ(PosizioneDocumento(2, 7), "3/7");
    EXPECT_EQ(PosizioneDocumento(-1, 7), "");
}

}  // namespace
}  // namespace ordivo::masterdata
