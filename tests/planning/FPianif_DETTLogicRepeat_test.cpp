// Repeated activities: the dates of a series around holidays and weekends, the five checks, and
// the series written for a client and for a firm.
#include "planning/FPianif_DETTLogicRepeat.h"

#include "Quando.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

using namespace ordivo;
using namespace ordivo::planning;
using ordivo::test::quando;

namespace {

// One call of SerieRipetuta and the dates it must give back. inizio itself is not part of the
// expected series, and a date that falls on fine is left out too.
struct SerieCase {
    const char* id;
    QDate inizio, fine;
    int giorni;
    // When true, a date landing on that weekday moves on to the next day; when false the weekday
    // is accepted.
    bool sabato, domenica;
    QList<QDate> date;
};

QDate d(int g, int m, int a = 2025) { return {a, m, g}; }

// The end is compared before a date is moved, and the next interval starts from the moved date.
// From 18 April 2025 seven days give Friday 25 April, a holiday, then Saturday and Sunday are
// passed over, so the series starts at Monday 28 April and goes on with 5 May. From 18 December
// the 25th is still before the 26th, so it is kept although the two holidays push it to the 27th,
// past the end.
const SerieCase kSerie[] = {
    {"weekly_end_not_reached", d(3, 3), d(31, 3), 7, false, false, {d(10, 3), d(17, 3), d(24, 3)}},
    {"holiday_then_weekend", d(18, 4), d(31, 5), 7, true, true,
     {d(28, 4), d(5, 5), d(12, 5), d(19, 5), d(26, 5)}},
    {"christmas_past_the_end", d(18, 12), d(26, 12), 7, false, false, {d(27, 12)}},
    {"christmas_saturday_skipped", d(18, 12), d(26, 12), 7, true, false, {d(28, 12)}},
    // 2 March 2025 is a Sunday, 1 March a Saturday.
    {"only_sundays_move", d(22, 2), d(10, 3), 7, false, true, {d(1, 3), d(8, 3)}},
    {"only_sundays_move_sunday", d(23, 2), d(10, 3), 7, false, true, {d(3, 3)}},
    {"end_before_start", d(10, 3), d(1, 3), 7, false, false, {}},
    {"end_one_interval_after", d(10, 3), d(17, 3), 7, false, false, {}},
};

void PrintTo(const SerieCase& c, std::ostream* os) { *os << c.id; }

class SerieTest : public ::testing::TestWithParam<SerieCase> {};

TEST_P(SerieTest, OneDateEveryIntervalMovedPastHolidays)
{
    const SerieCase& c = GetParam();
    EXPECT_EQ(SerieRipetuta(c.inizio, c.fine, c.giorni, c.sabato, c.domenica), c.date);
}

INSTANTIATE_TEST_SUITE_P(Series, SerieTest, ::testing::ValuesIn(kSerie),
                         [](const auto& info) { return std::string(info.param.id); });

// Passes the five checks, so a test can spoil one field and know where the message comes from.
Ripetizione valida()
{
    Ripetizione r;
    r.dataIni = "03/03/2025";
    r.dataFin = "31/03/2025";
    r.giorni = "7";
    r.ora = "09.00";
    r.tipo = "VIS";
    r.agente = "A01";
    return r;
}

TEST(RepeatChecks, EveryFailingCheckIsReportedInOrder)
{
    EXPECT_TRUE(VerificaRipetizione(valida()).isEmpty());
    // 0 and 366 lie just outside the accepted days; 365 is accepted below. The start date is
    // spoilt too, which shows that a failed check does not stop the later ones.
    for (const char* giorni : {"0", "366", "abc", ""}) {
        Ripetizione r = valida();
        r.giorni = giorni;
        r.dataIni = "32/03/2025";
        EXPECT_EQ(VerificaRipetizione(r),
                  (QStringList{"Data di inizio non valida",
                               "Giorni per ripetere attività non definiti o non validi"}))
            << giorni;
    }
    Ripetizione r;
    EXPECT_EQ(VerificaRipetizione(r).size(), 5);
    r = valida();
    r.giorni = "365";
    EXPECT_TRUE(VerificaRipetizione(r).isEmpty());
}

class RepeatArchive : public test::ArchiveTest {};

TEST_F(RepeatArchive, TheSeriesIsWrittenWithTheNoteTheTimeAndTheKind)
{
    const QDateTime adesso(QDate(2025, 3, 1), QTime(10, 0));
    EXPECT_EQ(CreaRipetizione(m_db, valida(), "C1", "C", adesso), 3);
    Ripetizione mezzanotte = valida();
    // A cleared time is not an error for CreaRipetizione: the dates are stored at midnight.
    mezzanotte.ora.clear();
    EXPECT_EQ(CreaRipetizione(m_db, mezzanotte, "F1", "D", adesso), 3);
    db::Recordset rs = m_db.openRecordset("SELECT * FROM NOTECLI ORDER BY CODCLI, DATA",
                                          db::RecordsetType::Snapshot);
    ASSERT_EQ(rs.recordCount(), 6);
    EXPECT_EQ(rs.value("CODCLI").toString(), "C1");
    EXPECT_EQ(quando(rs.value("DATA")), QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
    EXPECT_EQ(rs.value("TESTO2").toString(), "Attività periodica automatica");
    EXPECT_EQ(rs.value("TIPOATT").toString(), "C");
    EXPECT_EQ(rs.value("STATO").toString(), "");
    EXPECT_EQ(rs.value("TIPO").toString(), "VIS");
    EXPECT_EQ(rs.value("AGENTE").toString(), "A01");
    EXPECT_EQ(quando(rs.value("LastUpdate")), adesso);
    EXPECT_TRUE(rs.value("CREATOR").isNull());
    // The rows are sorted by code and then date, so the last one is the firm's 24 March.
    rs.moveLast();
    EXPECT_EQ(rs.value("TIPOATT").toString(), "D");  // a firm's series shows in its list
    EXPECT_EQ(quando(rs.value("DATA")), QDateTime(QDate(2025, 3, 24), QTime(0, 0)));
}

}  // namespace
