// Collections linked to due dates: undoing a collection and deleting a due date.
#include "common/StornaRisoluzionePagamento.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Currency.h"

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

// Due date 1 of 100 (factor 2, commissions 10 and 4) paid by collection 11 (60, 10/03/2015) and
// collection 12 (40, 20/03/2015); collection 12 also pays 30 on due date 2.
class CollectionsTest : public test::ArchiveTest {
protected:
    // The base set-up runs first because the inserts below go through m_db. The tests that use
    // this fixture start from these two due dates, two collections and three links.
    void SetUp() override {
        test::ArchiveTest::SetUp();
        // The base-currency columns such as IMPORTO and PAGATO are left out on purpose for the
        // checks below: values found there later must have been computed by the code under test.
        m_db.execute(
            "INSERT INTO PAGAM (IDPAG, FATTCONV, IMPORTO_VAL, PAGATO_VAL, PARTESALDATA_VAL, "
            "PARTEAPERTA_VAL, TOTPROV_VAL, TOTPROVSUB_VAL, VALPROV_VAL, VALPROVSUB_VAL, SALDATA, "
            "DATPAG) VALUES (1, 2, 100, 100, 100, 0, 10, 4, 10, 4, 'S', #03/20/2015#)");
        m_db.execute("INSERT INTO PAGAM (IDPAG, FATTCONV, IMPORTO_VAL, PAGATO_VAL, SALDATA) "
                     "VALUES (2, 1, 30, 30, 'S')");
        addCollection(11, 60, "#03/10/2015#");
        // The 70 is the sum of its two links, 40 on due date 1 and 30 on due date 2. The date
        // literals put the month first, so #03/20/2015# is 20 March.
        addCollection(12, 70, "#03/20/2015#");
        link(1, 11, 60);
        link(1, 12, 40);
        link(2, 12, 30);
    }
    // The date goes into the SQL text because it is passed as a literal with its # signs, while
    // the amounts are bound. IMPORTO is twice IMPORTO_VAL, in line with the factor 2 stored beside
    // it.
    void addCollection(int id, double amount, const char* date) {
        m_db.execute(QStringLiteral("INSERT INTO RISOLTI (IDRIS, IMPORTO_VAL, IMPORTO, FATTCONV, "
                                    "DATAASS) VALUES (?, ?, ?, 2, %1)").arg(date),
                     db::ExecuteMode::FailOnError, {id, amount, amount * 2});
    }
    // The amount is a QVariant so that a test can store a link without one.
    void link(int idPag, int idRis, const QVariant& amount) {
        m_db.execute("INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS, IMPORTO_VAL) VALUES (?, ?, ?)",
                     db::ExecuteMode::FailOnError, {idPag, idRis, amount});
    }
    // A due date that does not exist gives a null value instead of an error, which lets the
    // deletion test ask for a row that is gone.
    QVariant dueField(int idPag, const QString& field) {
        db::Recordset rs =
            m_db.openRecordset("SELECT * FROM PAGAM WHERE IDPAG = ?", db::RecordsetType::Snapshot,
                               {idPag});
        return rs.eof() ? QVariant() : rs.value(field);
    }
    int count(const QString& sql) {
        return m_db.openRecordset(sql, db::RecordsetType::Snapshot).value(0).toInt();
    }
    double collectionAmount(int idRis) {
        return m_db.openRecordset("SELECT IMPORTO_VAL FROM RISOLTI WHERE IDRIS = ?",
                                  db::RecordsetType::Snapshot, {idRis})
            .value(0)
            .toDouble();
    }
};

TEST_F(CollectionsTest, SharedAndPaidChecks) {
    // Shared means that another due date is paid by the same collection: 12 also pays due date 2,
    // while 11 pays due date 1 alone.
    EXPECT_TRUE(ControllaRisoluzioneCondivisa(m_db, 1, 12));
    EXPECT_FALSE(ControllaRisoluzioneCondivisa(m_db, 1, 11));
    EXPECT_TRUE(ControllaPagamentoRisolto(m_db, 2));
    // Due date 3 has neither a row nor a link, and the answer is a plain no.
    EXPECT_FALSE(ControllaPagamentoRisolto(m_db, 3));
}

TEST_F(CollectionsTest, TakingOffOneOfTwoCollections) {
    // Link 12 carries 40 of the 100 paid, so 60 stays paid and 40 opens again. The commissions
    // follow the paid share: 10 * 60 / 100 = 6 and 4 * 60 / 100 = 2.4. DATPAG falls back to the
    // date of collection 11, the one left.
    StornaRisoluzionePagamento(m_db, 1, 12);
    EXPECT_DOUBLE_EQ(dueField(1, "PAGATO_VAL").toDouble(), 60);
    EXPECT_DOUBLE_EQ(dueField(1, "PARTESALDATA_VAL").toDouble(), 60);
    EXPECT_DOUBLE_EQ(dueField(1, "PARTEAPERTA_VAL").toDouble(), 40);
    EXPECT_DOUBLE_EQ(dueField(1, "VALPROV_VAL").toDouble(), 6);
    EXPECT_DOUBLE_EQ(dueField(1, "VALPROVSUB_VAL").toDouble(), 2.4);
    EXPECT_EQ(dueField(1, "SALDATA").toString(), "P");
    EXPECT_EQ(dueField(1, "DATPAG").toDate(), QDate(2015, 3, 10));
    // Base-currency twins follow at the due date's factor.
    EXPECT_DOUBLE_EQ(dueField(1, "PAGATO").toDouble(), 120);
    // The fixture gave this column no value, so 200 can only come from 100 at factor 2. In the
    // same way the commission of 6 becomes 12 and the open 40 becomes 80.
    EXPECT_DOUBLE_EQ(dueField(1, "IMPORTO").toDouble(), 200);
    EXPECT_DOUBLE_EQ(dueField(1, "VALPROV").toDouble(), 12);
    EXPECT_DOUBLE_EQ(dueField(1, "PARTEAPERTA").toDouble(), 80);
    // The collection survives because it still pays due date 2; it drops from 70 to 30, and its
    // base amount from 140 to 60.
    EXPECT_DOUBLE_EQ(collectionAmount(12), 30);
    // The collection's base amount drops with it, at the collection's factor.
    EXPECT_DOUBLE_EQ(m_db.openRecordset("SELECT IMPORTO FROM RISOLTI WHERE IDRIS = 12",
                                        db::RecordsetType::Snapshot)
                         .value(0)
                         .toDouble(),
                     60);
    EXPECT_EQ(count("SELECT Count(*) FROM PAGAM_RISOLTI WHERE IDPAG = 1"), 1);
    // The link of due date 2 to the same collection must not be taken off with the other.
    EXPECT_EQ(count("SELECT Count(*) FROM PAGAM_RISOLTI WHERE IDPAG = 2"), 1);
}

TEST_F(CollectionsTest, TakingOffTheLastCollection) {
    StornaRisoluzionePagamento(m_db, 1, 12);
    // The second call starts from the 60 the first one left and brings the paid part to 0, so the
    // commission goes to 0 as well.
    StornaRisoluzionePagamento(m_db, 1, 11);
    EXPECT_DOUBLE_EQ(dueField(1, "PAGATO_VAL").toDouble(), 0);
    EXPECT_DOUBLE_EQ(dueField(1, "PARTEAPERTA_VAL").toDouble(), 100);
    EXPECT_DOUBLE_EQ(dueField(1, "VALPROV_VAL").toDouble(), 0);
    EXPECT_EQ(dueField(1, "SALDATA").toString(), "N");
    // With no collection left there is no payment date to fall back on, so the field is emptied.
    // This differs from a remaining collection that merely has no date, where today is used.
    EXPECT_TRUE(dueField(1, "DATPAG").isNull());
}

// A credit is measured with its sign turned: nothing of it consumed is not settled.
TEST_F(CollectionsTest, TakingOffACreditsOnlyCollectionLeavesItOpen) {
    // Amount and paid part are both negative, -30 with -10 consumed. After the call nothing is
    // consumed: with the signs turned that is 0 of 30, hence "N". Compared as they stand, 0 is
    // above -30 and would look settled.
    m_db.execute("INSERT INTO PAGAM (IDPAG, FATTCONV, IMPORTO_VAL, PAGATO_VAL, PARTESALDATA_VAL, "
                 "PARTEAPERTA_VAL, SALDATA) VALUES (4, 1, -30, -10, -10, -20, 'P')");
    link(4, 11, -10);
    StornaRisoluzionePagamento(m_db, 4, 11);
    EXPECT_EQ(dueField(4, "SALDATA").toString(), "N");
    EXPECT_DOUBLE_EQ(dueField(4, "PARTEAPERTA_VAL").toDouble(), -30);
    EXPECT_DOUBLE_EQ(dueField(4, "PAGATO_VAL").toDouble(), 0);
}

struct StateCase { const char* id; double importo; double pagato; const char* state; };
// The rule in numbers: for -30 with 5 paid, turning the signs gives -5 of 30, so "N"; for -30 with
// -10 it gives 10 of 30, so "P". An amount of 0 is reached by 0 and counts as "S", but not by -5.
const StateCase kStates[] = {
    {"positive_reached", 100, 100, "S"},  {"positive_over", 100, 120, "S"},
    {"positive_part", 100, 40, "P"},      {"positive_none", 100, 0, "N"},
    {"credit_consumed", -30, -30, "S"},   {"credit_part", -30, -10, "P"},
    {"credit_none", -30, 0, "N"},         {"credit_refunded", -30, 5, "N"},
    {"zero_counts_settled", 0, 0, "S"},   {"zero_with_refund", 0, -5, "N"},
};
class SettlementState : public ::testing::TestWithParam<StateCase> {};
TEST_P(SettlementState, FollowsTheSignOfTheAmount) {
    EXPECT_EQ(StatoSaldata(GetParam().importo, GetParam().pagato), GetParam().state);
}
// The id becomes part of the test name, so ids must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(DueDates, SettlementState, ::testing::ValuesIn(kStates),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(CollectionsTest, NoOtherCollectionDatedGivesToday) {
    // The clock is pinned so that "today" is a known date when the call falls back on it.
    vb::PinnedClock clock(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    // Collection 11 stays linked but loses its date. Once 12 is taken off, a payment remains with
    // no date to take over.
    m_db.execute("UPDATE RISOLTI SET DATAASS = Null WHERE IDRIS = 11");
    StornaRisoluzionePagamento(m_db, 1, 12);
    EXPECT_EQ(dueField(1, "DATPAG").toDate(), QDate(2026, 12, 17));
}

TEST_F(CollectionsTest, NullLinkAmountTakesNothingOff) {
    // A null amount counts as 0: the 20 already paid stays, and collection 11 keeps its 60. The
    // state is still worked out anew, and 20 of 50 gives "P".
    link(3, 11, QVariant());
    m_db.execute("INSERT INTO PAGAM (IDPAG, FATTCONV, IMPORTO_VAL, PAGATO_VAL) "
                 "VALUES (3, 1, 50, 20)");
    StornaRisoluzionePagamento(m_db, 3, 11);
    EXPECT_DOUBLE_EQ(dueField(3, "PAGATO_VAL").toDouble(), 20);
    EXPECT_EQ(dueField(3, "SALDATA").toString(), "P");
    EXPECT_DOUBLE_EQ(collectionAmount(11), 60);
}

TEST_F(CollectionsTest, MissingLinkChangesNothing) {
    // Due date 2 is paid by collection 12 alone, so there is no link to 11. The error must come
    // before either amount is touched.
    EXPECT_THROW(StornaRisoluzionePagamento(m_db, 2, 11), ordivo::Error);
    EXPECT_DOUBLE_EQ(dueField(2, "PAGATO_VAL").toDouble(), 30);
    EXPECT_DOUBLE_EQ(collectionAmount(11), 60);
}

TEST_F(CollectionsTest, DeletingADueDateKeepsCollectionsOfOthers) {
    // Collection 11 paid just this due date and goes with it, while 12 is reduced by 40 from 70 to
    // 30.
    EliminaScadenza(m_db, 1);
    EXPECT_TRUE(dueField(1, "IDPAG").isNull());
    EXPECT_EQ(count("SELECT Count(*) FROM PAGAM_RISOLTI WHERE IDPAG = 1"), 0);
    EXPECT_EQ(count("SELECT Count(*) FROM RISOLTI WHERE IDRIS = 11"), 0);
    // Collection 12 still pays due date 2: it stays, less what it paid on due date 1.
    EXPECT_DOUBLE_EQ(collectionAmount(12), 30);
    EXPECT_EQ(count("SELECT Count(*) FROM PAGAM_RISOLTI WHERE IDPAG = 2 AND IDRIS = 12"), 1);
    // Counts links whose collection no longer exists; the deletion must leave none.
    EXPECT_EQ(count("SELECT Count(*) FROM PAGAM_RISOLTI LEFT JOIN RISOLTI ON "
                    "PAGAM_RISOLTI.IDRIS = RISOLTI.IDRIS WHERE RISOLTI.IDRIS Is Null"),
              0);
}

TEST_F(CollectionsTest, DeletingAMissingDueDateIsQuiet) {
    // Nothing matches 99, so the call returns without an error and both due dates remain.
    EXPECT_NO_THROW(EliminaScadenza(m_db, 99));
    EXPECT_EQ(count("SELECT Count(*) FROM PAGAM"), 2);
}

TEST_F(CollectionsTest, DeletionThatFailsLeavesEverything) {
    // Another table still refers to due date 1, so its own row cannot go.
    m_db.execute("CREATE TABLE BLOCCO (IDPAG LONG)");
    // The relation makes BLOCCO refer to PAGAM, so the database refuses to delete row 1 while
    // BLOCCO holds its number.
    m_db.createRelation({"PAGAMBLOCCO", "PAGAM", "BLOCCO", {{"IDPAG", "IDPAG"}}});
    m_db.execute("INSERT INTO BLOCCO (IDPAG) VALUES (1)");
    EXPECT_THROW(EliminaScadenza(m_db, 1), ordivo::Error);
    // Links and collections must be back as they were, with 70 on collection 12, whatever the
    // deletion had done before it failed.
    EXPECT_EQ(count("SELECT Count(*) FROM RISOLTI"), 2);
    EXPECT_EQ(count("SELECT Count(*) FROM PAGAM_RISOLTI"), 3);
    EXPECT_DOUBLE_EQ(collectionAmount(12), 70);
    // A level other than 0 would mean that the failed deletion left its transaction open, and
    // later work would end up inside it.
    EXPECT_EQ(m_db.transactionLevel(), 0);
}

}  // namespace
}  // namespace ordivo::common

namespace ordivo::common {
namespace {

// An amount collected in the base currency on a due date of another currency (factor 2): the
// document-currency twins are the base amounts halved, and the balance settles it.
TEST_F(CollectionsTest, AppliedCollectionKeepsTheTwinsInTheDocumentCurrency) {
    m_db.execute("INSERT INTO PAGAM (IDPAG, FATTCONV, IMPORTO, IMPORTO_VAL, PAGATO, PARTESALDATA, "
                 "PARTEAPERTA, TOTPROV, TOTPROVSUB, SALDATA) VALUES (3, 2, 200, 100, 0, 0, 200, "
                 "20, 8, 'N')");
    // The recordset is a Dynaset because the function writes through it. It is opened anew for
    // each payment, so the second call starts from the stored result of the first.
    const auto applica = [&](double importo, const QDate& data) {
        db::Recordset due = m_db.openRecordset("SELECT * FROM PAGAM WHERE IDPAG = 3",
                                               db::RecordsetType::Dynaset);
        ApplicaRisoluzionePagamento(due, vb::Currency::fromDouble(importo), data);
    };
    const auto stato = [&] {
        QStringList out;
        for (const char* f : {"SALDATA", "PAGATO", "PAGATO_VAL", "PARTESALDATA_VAL", "PARTEAPERTA",
                              "PARTEAPERTA_VAL", "VALPROV", "VALPROV_VAL", "VALPROVSUB_VAL"})
            out << dueField(3, f).toString();
        return out.join(' ');
    };
    applica(150, QDate(2025, 2, 5));
    // 150 of 200 is three quarters: 75 paid and 25 open in the document currency, 150 and 50 in
    // the base one. The commissions follow, 20 * 0.75 = 15 with twin 7.5, and 8 * 0.75 = 6 with
    // twin 3.
    EXPECT_EQ(stato(), QStringLiteral("P 150 75 75 50 25 15 7.5 3"));
    EXPECT_EQ(dueField(3, "DATPAG").toDate(), QDate(2025, 2, 5));
    applica(50, QDate(2025, 3, 1));
    // 150 + 50 reaches the full 200, so nothing is open, the state turns to "S" and the
    // commissions are whole: 20 with twin 10, and 4 for the second.
    EXPECT_EQ(stato(), QStringLiteral("S 200 100 100 0 0 20 10 4"));
}

}  // namespace
}  // namespace ordivo::common
