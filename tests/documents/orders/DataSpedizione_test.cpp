// The sent stamp: both forms it is shown in read back, and the staged header takes the mark.
#include "documents/orders/DataSpedizione.h"

#include "documents/linetools/StagedHeader.h"

#include "OrderTestArchive.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Covers the sent stamp in both directions, date to text and text to date, and then its storing in
// the scratch copy of an order header. The text uses Italian month abbreviations, and a text that
// cannot be read gives an empty optional.
TEST(DataSpedizioneTest, TheStampShowsTheMonthByName)
{
    EXPECT_EQ(TestoDataSpedizione(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0))),
              "05/mar/2024 14:30:00");
    EXPECT_EQ(TestoDataSpedizione(QDateTime(QDate(2026, 12, 18), QTime(9, 5, 7))),
              "18/dic/2026 09:05:07");
}

TEST(DataSpedizioneTest, EveryShownFormReadsBackAndAnythingElseReadsAsNothing)
{
    const QDateTime atteso(QDate(2026, 12, 18), QTime(9, 5, 7));
    // Month as number or name in either case, colons or dots in the time, blanks around: one
    // moment for all five.
    for (const char* testo : {"18/12/2026 09:05:07", "18/12/2026 09.05.07", " 18/12/2026 09:05:07 ",
                              "18/dic/2026 09:05:07", "18/DIC/2026 09:05:07"})
        EXPECT_EQ(LeggiDataSpedizione(testo), atteso) << testo;
    // A date without a time is refused too, not taken as midnight.
    for (const char* testo : {"", "18/12/2026", "32/12/2026 09:05:07"})
        EXPECT_FALSE(LeggiDataSpedizione(testo).has_value()) << testo;
    EXPECT_EQ(LeggiDataSpedizione(TestoDataSpedizione(atteso)), atteso);
}

class MarcaSpeditoTest : public test::OrderArchiveTest {};

TEST_F(MarcaSpeditoTest, TheStagedHeaderTakesTheMarkToTheSecond)
{
    insert("VENDITE", {{"ID_KEY", 3}, {"NUMORD", "1"}, {"TIPODEP", "Ordine"}});
    stageDocument(m_db, m_scratch, "VENDITE", "DETT_ORD", 3);
    // The 600 milliseconds are dropped, not rounded: second 7 stays 7.
    MarcaSpeditoStaged(m_scratch, QDateTime(QDate(2026, 12, 18), QTime(9, 5, 7, 600)));
    EXPECT_EQ(scalar(m_scratch, "SELECT SPEDITO FROM VENDITE").toDateTime().toString("dd/MM/yyyy hh:mm:ss.zzz"),
              "18/12/2026 09:05:07.000");
}

}  // namespace
}  // namespace ordivo::documents
