// The week agenda's notes on a real archive, its answer and the planning print's selection.
#include "planning/WeekLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace ordivo;
using namespace ordivo::planning;

namespace {

// Checks the week agenda's logic without a window: finding a day's Monday, saving and loading
// seven notes in the AGENDA table, flagging the days with notes, and composing the print's
// selection. The date and print checks run from tables of cases and need no archive, while the
// note cases insert rows and read them back through a shared fixture. Days are counted from
// Monday, 0, to Sunday, 6.
struct WeekCase {
    const char* id;
    QDate giorno;
    QDate lunedi;
    int posizione;
};

// 15 March 2026 is a Sunday, position 6, and six days back give Monday the 9th. 1 January 2025 is
// a Wednesday, position 2, so its Monday falls in the year before.
const WeekCase kWeeks[] = {
    {"sunday_goes_back_six_days", {2026, 3, 15}, {2026, 3, 9}, 6},
    {"monday_is_its_own", {2026, 3, 9}, {2026, 3, 9}, 0},
    {"new_year_week", {2025, 1, 1}, {2024, 12, 30}, 2},
};

class WeekOfDayTest : public ::testing::TestWithParam<WeekCase> {};

TEST_P(WeekOfDayTest, MondayAndPosition)
{
    const WeekCase& c = GetParam();
    EXPECT_EQ(lunediDellaSettimana(c.giorno), c.lunedi);
    EXPECT_EQ(posizioneNellaSettimana(c.giorno), c.posizione);
}

INSTANTIATE_TEST_SUITE_P(Week, WeekOfDayTest, ::testing::ValuesIn(kWeeks),
                         [](const auto& info) { return std::string(info.param.id); });

// Index 1 is therefore 31 December, index 2 is 1 January and index 6 is 5 January.
const QDate kLunedi{2024, 12, 30};  // the week runs into the new year

class WeekArchive : public test::ArchiveTest {
protected:
    // Takes a time as well as a day, so a case can store a row that is not at midnight.
    void note(const QDateTime& giorno, const QString& testo)
    {
        m_db.execute("INSERT INTO AGENDA (GIORNO, TESTO) VALUES (?, ?)",
                     db::ExecuteMode::FailOnError, {giorno, testo});
    }
    // "dd/MM=text" for every row, by day.
    QStringList stored()
    {
        QStringList out;
        // Sorting uses the full date, so 31/12 comes before 02/01 although the text built below
        // leaves out the year.
        db::Recordset rs = m_db.openRecordset("SELECT GIORNO, TESTO FROM AGENDA ORDER BY GIORNO");
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toDateTime().toString("dd/MM") + "=" + rs.value(1).toString();
        return out;
    }
};

TEST_F(WeekArchive, SavedBoxesGiveTheAnswerAndTheRows)
{
    note(QDateTime(QDate(2024, 12, 30), QTime(0, 0)), "old Monday note");
    // 6 January is the first day after this week, so a range one day too long would delete this
    // row.
    note(QDateTime(QDate(2025, 1, 6), QTime(0, 0)), "next week stays");
    TestiSettimana testi;
    testi[0] = "   ";          // blanks only: the row goes
    testi[1] = "  call Rossi ";
    testi[3] = "\n";           // a line break is content
    testi[6] = "Sunday";
    // One character for each day from Monday, 1 where a note is kept: boxes 1, 3 and 6 give
    // 0101001.
    EXPECT_EQ(SalvaSettimana(m_db, kLunedi, testi), "0101001");
    // The blank Monday box deletes the old row, and the blanks around "call Rossi" are trimmed.
    // The lone line break survives, so trimming must not treat it as a blank.
    EXPECT_EQ(stored(), QStringList({"31/12=call Rossi", "02/01=\r\n", "05/01=Sunday",
                                     "06/01=next week stays"}));
    const TestiSettimana letti = CaricaSettimana(m_db, kLunedi);
    EXPECT_EQ(letti[1], "call Rossi");
    EXPECT_EQ(letti[6], "Sunday");
    EXPECT_EQ(letti[0], "");
}

TEST_F(WeekArchive, LineBreaksAreStoredAsCrLfAndReadFromEitherForm)
{
    // An old archive's note with CR LF, and one a line feed alone parts.
    note(QDateTime(QDate(2024, 12, 31), QTime(0, 0)), "Rossi\r\nBianchi");
    note(QDateTime(QDate(2025, 1, 1), QTime(0, 0)), "Verdi\nNeri");
    const TestiSettimana letti = CaricaSettimana(m_db, kLunedi);
    EXPECT_EQ(letti[1], "Rossi\nBianchi");
    EXPECT_EQ(letti[2], "Verdi\nNeri");
    // Starting from the loaded notes sends both old forms through a save. The bare line feed
    // becomes CR LF, and the note that had CR LF must not gain a second carriage return.
    TestiSettimana testi = letti;
    testi[4] = "one\ntwo\n\nthree";
    SalvaSettimana(m_db, kLunedi, testi);
    EXPECT_EQ(stored(), QStringList({"31/12=Rossi\r\nBianchi", "01/01=Verdi\r\nNeri",
                                     "03/01=one\r\ntwo\r\n\r\nthree"}));
    EXPECT_EQ(CaricaSettimana(m_db, kLunedi)[4], "one\ntwo\n\nthree");
}

TEST_F(WeekArchive, UnchangedWeekAnswersSevenCharacters)
{
    // The answer keeps its seven characters even for a week with no notes.
    EXPECT_EQ(SalvaSettimana(m_db, kLunedi, CaricaSettimana(m_db, kLunedi)), "0000000");
    note(QDateTime(QDate(2025, 1, 2), QTime(0, 0)), "x");
    // A 1 means that the day has a note, not that the note changed: this save alters nothing and
    // still marks Thursday, index 3.
    EXPECT_EQ(SalvaSettimana(m_db, kLunedi, CaricaSettimana(m_db, kLunedi)), "0001000");
}

TEST_F(WeekArchive, DayStoredWithATimeStillCounts)
{
    note(QDateTime(QDate(2024, 12, 31), QTime(14, 0)), "afternoon");
    // The row stands at 14:00, so looking for midnight exactly would miss it.
    EXPECT_EQ(CaricaSettimana(m_db, kLunedi)[1], "afternoon");
    TestiSettimana testi;
    testi[1] = "rewritten";
    SalvaSettimana(m_db, kLunedi, testi);
    // The save takes the place of the afternoon row; a second row for the same day would show up
    // here.
    EXPECT_EQ(stored(), QStringList({"31/12=rewritten"}));
}

TEST_F(WeekArchive, BoldFlagsFollowTheRows)
{
    note(QDateTime(QDate(2024, 12, 1), QTime(0, 0)), "first shown day");
    note(QDateTime(QDate(2024, 12, 24), QTime(9, 30)), "with a time");
    note(QDateTime(QDate(2025, 1, 12), QTime(0, 0)), "past the range");
    // Flags count from the first day given: 1 December is 0 and 24 December is 23. The 42 days end
    // on 11 January, which leaves the note of the 12th just outside.
    const std::vector<bool> flags = GiorniConNote(m_db, QDate(2024, 12, 1), 42);
    ASSERT_EQ(flags.size(), 42u);
    QList<int> bold;
    for (int i = 0; i < 42; ++i)
        if (flags[size_t(i)])
            bold << i;
    EXPECT_EQ(bold, QList<int>({0, 23}));
}

struct MonthCase {
    const char* id;
    const char* mese;
    int anno;
    // Zero is the answer for text that is not accepted as a month.
    int giorni;
};

// 1900 is no leap year, being divisible by 100 but not by 400, while 2000 is. The month must come
// without a leading zero: "2" is accepted and "02" gives 0.
const MonthCase kMonths[] = {
    {"february_leap", "2", 2024, 29},   {"february_plain", "2", 2023, 28},
    {"february_century", "2", 1900, 28}, {"february_400", "2", 2000, 29},
    {"april", "4", 2026, 30},           {"december", "12", 2026, 31},
    {"leading_zero", "02", 2026, 0},    {"thirteen", "13", 2026, 0},
    {"empty", "", 2026, 0},
};

class MonthLengthTest : public ::testing::TestWithParam<MonthCase> {};

TEST_P(MonthLengthTest, DaysOfTheMonth)
{
    const MonthCase& c = GetParam();
    EXPECT_EQ(UltimoDelMese(QString::fromLatin1(c.mese), c.anno), c.giorni);
}

INSTANTIATE_TEST_SUITE_P(Week, MonthLengthTest, ::testing::ValuesIn(kMonths),
                         [](const auto& info) { return std::string(info.param.id); });

struct PrintCase {
    const char* id;
    // 0 selects the week, 1 the month and 2 the whole agenda.
    int tipo;
    QDate lunedi;
    const char* selezione;
    const char* periodo;
    const char* tipoPlanning;
};

// The week runs from its Monday to six days later, here 5 January. The month is that of the
// Monday, so the week of 30 March 2026 prints March although it ends in April. The strings are
// compared exactly: the trailing blank, the "01" for the first of the month and the inner quotes
// all count.
const PrintCase kPrints[] = {
    {"week_over_new_year", 0, {2024, 12, 30},
     "{AGENDA.giorno}>= Date(2024,12,30) AND {AGENDA.giorno}<= Date(2025,1,5) ",
     "'Settimana dal 30/12/2024 al 05/01/2025'", "'Planning settimanale'"},
    {"month_of_the_monday", 1, {2026, 3, 30},
     "{AGENDA.giorno}>= Date(2026,3,01) AND {AGENDA.giorno}<= Date(2026,3,31) ", "",
     "'Planning mensile'"},
    {"month_leap_february", 1, {2024, 2, 26},
     "{AGENDA.giorno}>= Date(2024,2,01) AND {AGENDA.giorno}<= Date(2024,2,29) ", "",
     "'Planning mensile'"},
    {"everything", 2, {2026, 3, 30}, "", "", "'Planning totale'"},
};

class PlanningPrintTest : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PlanningPrintTest, SelectionAndFormulas)
{
    const PrintCase& c = GetParam();
    const StampaPlanning s = ComponiStampaPlanning(c.tipo, c.lunedi);
    EXPECT_EQ(s.selezione, QString::fromLatin1(c.selezione));
    EXPECT_EQ(s.periodo, QString::fromLatin1(c.periodo));
    EXPECT_EQ(s.tipoPlanning, QString::fromLatin1(c.tipoPlanning));
}

INSTANTIATE_TEST_SUITE_P(Week, PlanningPrintTest, ::testing::ValuesIn(kPrints),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
