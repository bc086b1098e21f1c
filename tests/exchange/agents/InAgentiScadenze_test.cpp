// The agent's payments on a real main archive (file or server): which due dates take the
// agent's payment, which collections are added, and the links joined through the main keys.
#include "exchange/agents/InAgentiScadenze.h"

#include "ReceivedFixture.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::exchange {
namespace {

using test::addRow;
using test::countOf;
using test::day;
using test::valueOf;
using test::with;

// An open due date of 250.00 with payment date 1 March 2024. The fields passed in replace or
// extend these, so a test states only what differs.
QVariantMap aDueDate(const QVariantMap& fields = {})
{
    return with({{"CODCLI", "C1"}, {"DITTA", "F1"}, {"DATFAT", day(2024, 3, 20)},
                 {"NUMFAT", "12"}, {"SCADENZA", day(2024, 4, 30)}, {"IMPORTO", 250.0},
                 {"PAGATO", 0.0}, {"DATPAG", day(2024, 3, 1)}},
                fields);
}

// Belongs to the same invoice and due date as aDueDate, though the columns have other names here:
// DATAFATTURA for DATFAT and NFATTURA for NUMFAT.
QVariantMap aCollection(const QVariantMap& fields = {})
{
    return with({{"CODCLI", "C1"}, {"DITTA", "F1"}, {"DATAFATTURA", day(2024, 3, 20)},
                 {"NFATTURA", "12"}, {"SCADENZA", day(2024, 4, 30)}, {"IMPORTO", 100.0},
                 {"DATA", day(2024, 4, 2)}, {"ANNOT", "assegno"}},
                fields);
}

// Dates by their reading, whatever time zone their value carries.
QString shown(const QVariant& v)
{
    // Comparing the values themselves could fail on equal dates that carry different time
    // specifications, so the checks compare this text.
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString("dd/MM/yyyy hh:mm")
                                               : v.toString();
}

// Both maps are laid over the same base due date, one for each archive. An empty map leaves it as
// it is.
struct DueDateCase {
    const char* id;
    QVariantMap here;      // over the main archive's due date
    QVariantMap received;  // over the agent's
    bool updated;
};
// GoogleTest finds this by argument type and prints the case's name in place of the raw bytes of
// the structure.
void PrintTo(const DueDateCase& c, std::ostream* out)
{
    *out << c.id;
}

// The payment as the agent recorded it, and also the list of fields that must reach the main
// archive: the test walks through this map. It stands before kDueDates because that table is built
// from it.
const QVariantMap kPaid{{"PAGATO", 250.0},       {"PAGATO_VAL", 250.0},
                        {"DATPAG", day(2024, 4, 2)}, {"ANNOT", "saldato"},
                        {"PARTESALDATA", 250.0}, {"PARTESALDATA_VAL", 250.0},
                        {"PARTEAPERTA", 0.0},    {"PARTEAPERTA_VAL", 0.0}};

// The agent's payment wins when its date is later: 2 April beats the main copy's 1 March, 1
// February does not. A date missing on either side blocks it. So does an equal paid amount, even
// with a later date. The due date is compared by day, so 10:30 on 30 April still matches.
const DueDateCase kDueDates[] = {
    {"LaterPaymentOfTheAgentIsTakenOver", {}, kPaid, true},
    {"DueDateAsADayWhateverItsTime", {},
     with(kPaid, {{"SCADENZA", QDateTime(QDate(2024, 4, 30), QTime(10, 30))}}), true},
    {"EarlierPaymentOfTheAgentIsNot", {}, with(kPaid, {{"DATPAG", day(2024, 2, 1)}}), false},
    {"MainCopyWithoutPaymentDateStays", {{"DATPAG", QVariant()}}, kPaid, false},
    {"AgentsCopyWithoutPaymentDateIsNotTaken", {}, with(kPaid, {{"DATPAG", QVariant()}}), false},
    {"SamePaidAmountChangesNothing", {{"PAGATO", 250.0}}, kPaid, false},
    {"DueDateTheMainArchiveLacksIsIgnored", {}, with(kPaid, {{"NUMFAT", "13"}}), false},
};

// The archive fixture is not parameterised itself, so the parameter comes in through a second base
// class.
class DueDateTest : public test::ReceivedTest,
                    public ::testing::WithParamInterface<DueDateCase> {};

TEST_P(DueDateTest, TakesTheAgentsLaterPaymentOnly)
{
    const DueDateCase& c = GetParam();
    const qint64 here = addRow(m_db, "PAGAM", "IDPAG", with(aDueDate(), c.here));
    // The agent's amount is 999 in every case, which would show up below if the merge copied more
    // than the payment fields.
    addRow(m_package, "PAGAM", "IDPAG", with(aDueDate({{"IMPORTO", 999.0}}), c.received));
    // Read before the merge, as some cases change the starting amount: the refused ones must end
    // with what they began with.
    const QVariant paidBefore = valueOf(m_db, "SELECT PAGATO FROM PAGAM");
    EXPECT_EQ(IntegraScadenzeIncassi(m_package, m_db).dueDatesUpdated, c.updated ? 1 : 0);
    EXPECT_EQ(countOf(m_db, "PAGAM"), 1);  // never one added
    db::Recordset rs = m_db.openRecordset("SELECT * FROM PAGAM WHERE IDPAG = ?",
                                          db::RecordsetType::Snapshot, {here});
    if (c.updated) {
        // Every payment field is compared and not just the amount, so a partial update does not
        // pass.
        for (auto it = kPaid.begin(); it != kPaid.end(); ++it)
            EXPECT_EQ(shown(rs.value(it.key())), shown(it.value())) << it.key().toStdString();
    } else {
        EXPECT_EQ(rs.value("PAGATO"), paidBefore);
    }
    EXPECT_EQ(rs.value("IMPORTO").toDouble(), 250.0);  // not a payment field
    // Running again must find nothing to do. After an update the paid amounts are equal, which is
    // itself a reason to skip.
    EXPECT_EQ(IntegraScadenzeIncassi(m_package, m_db).dueDatesUpdated, 0);  // a second time
}

INSTANTIATE_TEST_SUITE_P(Cases, DueDateTest, ::testing::ValuesIn(kDueDates),
                         [](const auto& info) { return std::string(info.param.id); });

using PaymentsTest = test::ReceivedTest;

// The package's keys are taken here by unrelated due dates and collections: a link must join
// the rows found or added for its own due date and collection.
TEST_F(PaymentsTest, CollectionsAreAddedOnceAndLinksJoinTheMainKeys)
{
    // Two due dates of other customers go in first, so that the wanted one gets a higher key here
    // than in the package. The ASSERT_LT below confirms it; with equal keys, a link copied without
    // translation would go unnoticed.
    addRow(m_db, "PAGAM", "IDPAG", aDueDate({{"CODCLI", "C8"}}));
    addRow(m_db, "PAGAM", "IDPAG", aDueDate({{"CODCLI", "C9"}}));
    const qint64 dueHere = addRow(m_db, "PAGAM", "IDPAG", aDueDate());
    addRow(m_db, "RISOLTI", "IDRIS", aCollection({{"CODCLI", "C9"}}));
    // The counterpart of the package's "found" collection: same invoice, due on 31 May, amount
    // 100.
    const qint64 foundHere =
        addRow(m_db, "RISOLTI", "IDRIS", aCollection({{"SCADENZA", day(2024, 5, 31)}}));

    const qint64 due = addRow(m_package, "PAGAM", "IDPAG", aDueDate());
    const qint64 notHere = addRow(m_package, "PAGAM", "IDPAG", aDueDate({{"NUMFAT", "99"}}));
    ASSERT_LT(due, dueHere);
    const qint64 added = addRow(m_package, "RISOLTI", "IDRIS", aCollection());
    // Differs from the row before only in its note, which is not part of the match, so the first
    // one is added and this one is taken as already present.
    addRow(m_package, "RISOLTI", "IDRIS", aCollection({{"ANNOT", "doppio"}}));  // the same five
    const qint64 noInvoice =
        addRow(m_package, "RISOLTI", "IDRIS", aCollection({{"NFATTURA", ""}}));
    // Matches foundHere although its amount is 1 and not 100: the amount does not take part in the
    // match, and the main value must survive.
    const qint64 found =
        addRow(m_package, "RISOLTI", "IDRIS", aCollection({{"SCADENZA", day(2024, 5, 31)},
                                                           {"IMPORTO", 1.0}}));
    // Writes a link using the package's own keys, which the merge has to translate to those of the
    // main archive.
    const auto link = [&](qint64 p, qint64 r, double amount) {
        test::RigaTabella(m_package, "PAGAM_RISOLTI",
                          {{"IDPAG", p}, {"IDRIS", r}, {"IMPORTO", amount}, {"TIPO", "S"},
                           {"VALUTA", "Euro"}, {"FATTCONV", 1.0}, {"IMPORTO_VAL", amount}});
    };
    link(due, added, 100.0);
    link(due, noInvoice, 5.0);   // its collection has no counterpart
    link(notHere, added, 6.0);   // nor has its due date
    link(due, found, 150.0);
    link(due, added, 100.0);     // twice in the package

    const PaymentMergeCount n = IntegraScadenzeIncassi(m_package, m_db);
    // Of the four collections received, one is new, one repeats it, one has no invoice number and
    // one is already here.
    EXPECT_EQ(n.collectionsAdded, 1);
    // Of the five links, two lack a counterpart on one side and one is a repeat. That leaves due
    // with added and due with found.
    EXPECT_EQ(n.linksAdded, 2);
    EXPECT_EQ(countOf(m_db, "RISOLTI"), 3);
    // The note, customer and due date together single out the new row: foundHere is due on 31 May
    // and the other one belongs to C9.
    const qint64 addedHere =
        valueOf(m_db, "SELECT IDRIS FROM RISOLTI WHERE ANNOT = 'assegno' AND CODCLI = 'C1' "
                      "AND SCADENZA = ?",
                {day(2024, 4, 30)})
            .toLongLong();
    // Needed by the checks below: the links are read in IDRIS order, so the one to foundHere must
    // come first.
    ASSERT_GT(addedHere, foundHere);
    EXPECT_EQ(valueOf(m_db, "SELECT IMPORTO FROM RISOLTI WHERE IDRIS = ?", {foundHere}).toDouble(),
              100.0);  // found, never changed
    db::Recordset links = m_db.openRecordset(
        "SELECT IDPAG, IDRIS, IMPORTO, TIPO, VALUTA FROM PAGAM_RISOLTI ORDER BY IDRIS",
        db::RecordsetType::Snapshot);
    ASSERT_EQ(links.recordCount(), 2);
    EXPECT_EQ(links.value("IDPAG").toLongLong(), dueHere);
    EXPECT_EQ(links.value("IDRIS").toLongLong(), foundHere);
    // The amount is the link's own 150, neither the 1 nor the 100 of the two collections.
    EXPECT_EQ(links.value("IMPORTO").toDouble(), 150.0);
    links.moveNext();
    EXPECT_EQ(links.value("IDPAG").toLongLong(), dueHere);
    EXPECT_EQ(links.value("IDRIS").toLongLong(), addedHere);
    EXPECT_EQ(links.value("TIPO").toString(), "S");

    // A second receive of the same package must recognise its own earlier work, for collections
    // and links alike.
    const PaymentMergeCount again = IntegraScadenzeIncassi(m_package, m_db);
    EXPECT_EQ(again.collectionsAdded + again.linksAdded + again.dueDatesUpdated, 0);
    EXPECT_EQ(countOf(m_db, "PAGAM_RISOLTI"), 2);
}

}  // namespace
}  // namespace ordivo::exchange
