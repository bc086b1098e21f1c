// The second view: a client's or firm's contacts and an agent's activities by period.
#include "tools/vozivur/FrmVozivurLogicVista.h"

#include "VozivurFixture.h"

#include "support/QStringPrinter.h"

#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace ordivo::vozivur {
namespace {

using test::VozivurTest;

// Checks how a period choice becomes a pair of dates, how contacts and activities are read, and
// how the grid columns are laid out. The period cases pass the current day as an argument, so
// their results do not depend on the clock. The reading tests seed rows through the fixture, open
// a reading session and walk the recordsets in order; RicavaPeriodo gives the range that
// ApriAttivita applies to an agent's activities.
QDate d(int giorno, int mese, int anno) { return QDate(anno, mese, giorno); }

struct PeriodoCase {
    const char* id;
    int indice;
    QDate oggi;
    QDate inizio;
    QDate fine;
};

class PeriodoTest : public ::testing::TestWithParam<PeriodoCase> {};

TEST_P(PeriodoTest, ThePeriodRunsOverItsDays)
{
    const PeriodoCase& c = GetParam();
    QString dal, al;
    const Periodo p = RicavaPeriodo(c.indice, c.oggi, dal, al);
    EXPECT_EQ(p.inizio, c.inizio);
    EXPECT_EQ(p.fine, c.fine);
}

// The week results match the Monday of the day's calendar week, less two days for the start and
// plus four for the end: 13 March 2024 belongs to Monday 11, so 11 - 2 = 9 and 11 + 4 = 15.
// Saturday 16 and Sunday 17 belong to that same Monday and still give 9 to 15. The month cases
// cover both lengths of February and the end of a year.
INSTANTIATE_TEST_SUITE_P(
    Periodi, PeriodoTest,
    ::testing::Values(
        PeriodoCase{"today", kPeriodoOdierne, d(13, 3, 2024), d(13, 3, 2024), d(13, 3, 2024)},
        // Saturday to Friday, kept as the agency's week.
        PeriodoCase{"week_wednesday", kPeriodoSettimana, d(13, 3, 2024), d(9, 3, 2024),
                    d(15, 3, 2024)},
        PeriodoCase{"week_monday", kPeriodoSettimana, d(11, 3, 2024), d(9, 3, 2024),
                    d(15, 3, 2024)},
        PeriodoCase{"week_saturday", kPeriodoSettimana, d(16, 3, 2024), d(9, 3, 2024),
                    d(15, 3, 2024)},
        PeriodoCase{"week_sunday", kPeriodoSettimana, d(17, 3, 2024), d(9, 3, 2024),
                    d(15, 3, 2024)},
        PeriodoCase{"month_leap_february", kPeriodoMese, d(10, 2, 2024), d(1, 2, 2024),
                    d(29, 2, 2024)},
        PeriodoCase{"month_february", kPeriodoMese, d(10, 2, 2023), d(1, 2, 2023),
                    d(28, 2, 2023)},
        PeriodoCase{"month_december", kPeriodoMese, d(31, 12, 2024), d(1, 12, 2024),
                    d(31, 12, 2024)}),
    [](const auto& info) { return std::string(info.param.id); });

TEST(PeriodoDal, TheBoxesAreReadDayFirstAndABoxWithoutADateBecomesToday)
{
    // The order matters here: 05/03 is 5 March, where month first would read 3 May.
    QString dal = QStringLiteral("05/03/2024");
    QString al = QStringLiteral("10/04/2024");
    Periodo p = RicavaPeriodo(kPeriodoDal, d(13, 3, 2024), dal, al);
    EXPECT_EQ(p.inizio, d(5, 3, 2024));
    EXPECT_EQ(p.fine, d(10, 4, 2024));
    // Text that is no date and an empty box are both replaced with the current day, in the result
    // and in the boxes themselves.
    dal = QStringLiteral("abc");
    al.clear();
    p = RicavaPeriodo(kPeriodoDal, d(13, 3, 2024), dal, al);
    EXPECT_EQ(p.inizio, d(13, 3, 2024));
    EXPECT_EQ(p.fine, d(13, 3, 2024));
    EXPECT_EQ(dal, QStringLiteral("13/03/2024"));
    EXPECT_EQ(al, QStringLiteral("13/03/2024"));
}

class VistaTest : public VozivurTest {
protected:
    // Takes the recordset by value and runs it from its current row to the end, so callers pass a
    // newly opened one.
    QStringList colonna(db::Recordset rs, const char* campo)
    {
        QStringList v;
        for (; !rs.eof(); rs.moveNext())
            v << rs.value(QLatin1String(campo)).toString();
        return v;
    }
    void contatto(const char* nome, const QString& codice, const char* tipo)
    {
        // The phones and the town are fixed, so the joined columns can be compared with known
        // text.
        inserisci(QStringLiteral("CONTATTI_DITTE"), {{"NOMINATIVO", nome}, {"COD_DITTA", codice},
                                                     {"TIPO", tipo}, {"TEL", "1"},
                                                     {"CELL", "2"}, {"LOCALITA", "Roma"}});
    }
    void attivita(const QDateTime& quando, const char* agente, const char* codcli = "C1")
    {
        inserisci(QStringLiteral("NOTECLI"),
                  {{"DATA", quando}, {"AGENTE", agente}, {"CODCLI", codcli}});
    }
    static QDateTime alle(int giorno, int ore, int minuti, int secondi = 0)
    {
        // UTC keeps the seeded times free of the machine's zone and of clock changes.
        return QDateTime(d(giorno, 3, 2024), QTime(ore, minuti, secondi), Qt::UTC);
    }
};

TEST_F(VistaTest, ContactsAreThoseOfTheClientOrOfTheFirmWithThatCode)
{
    // C1 is both a client and a firm code here, told apart by TIPO, and the names are seeded out
    // of order to show the sorting. The apostrophe in O'K would end a quoted SQL text if it were
    // pasted in as it is.
    contatto("ZETA", QStringLiteral("C1"), "C");
    contatto("ALFA", QStringLiteral("C1"), "C");
    contatto("DITTA", QStringLiteral("C1"), "D");
    contatto("ALTRO", QStringLiteral("C2"), "C");
    contatto("APOSTROFO", QStringLiteral("O'K"), "C");
    db::Database ro = lettura();
    EXPECT_EQ(colonna(ApriContatti(ro, QStringLiteral("C1"), QStringLiteral("C")), "NOMINATIVO"),
              (QStringList{"ALFA", "ZETA"}));
    EXPECT_EQ(colonna(ApriContatti(ro, QStringLiteral("C1"), QStringLiteral("D")), "NOMINATIVO"),
              (QStringList{"DITTA"}));
    EXPECT_EQ(colonna(ApriContatti(ro, QStringLiteral("O'K"), QStringLiteral("C")),
                      "NOMINATIVO"),
              (QStringList{"APOSTROFO"}));
    db::Recordset rs = ApriContatti(ro, QStringLiteral("C1"), QStringLiteral("C"));
    EXPECT_EQ(rs.value(QStringLiteral("CMP_INDIRIZZO")), QVariant(QStringLiteral("  Roma ")));
    EXPECT_EQ(rs.value(QStringLiteral("CMP_TELEFONI")), QVariant(QStringLiteral("1 # 2")));
}

TEST_F(VistaTest, ActivitiesOfTheWeekAreThoseOfTheAgentByDayThenTime)
{
    cliente(QStringLiteral("C1"), QStringLiteral("ROSSI"), {{"LOC", "Roma"}, {"TEL_UF", "06"}});
    // Of seven rows five are expected: 23:59:59 on the 15th is in, 00:00 on the 16th is out, and
    // the row of A2 is left aside. The end date therefore counts as a whole day, not as its
    // midnight.
    attivita(alle(12, 9, 0), "A1");
    attivita(alle(13, 8, 0), "A1");
    attivita(alle(14, 8, 30), "A1");
    attivita(alle(9, 0, 0), "A1");       // the first moment of the period
    attivita(alle(15, 23, 59, 59), "A1");  // and the last
    attivita(alle(16, 0, 0), "A1");      // the next week
    attivita(alle(13, 7, 0), "A2");      // another agent
    db::Database ro = lettura();
    QString dal, al;
    const Periodo p = RicavaPeriodo(kPeriodoSettimana, d(13, 3, 2024), dal, al);
    db::Recordset rs = ApriAttivita(ro, QStringLiteral("A1"), p);
    QStringList momenti;
    for (; !rs.eof(); rs.moveNext())
        momenti << rs.value(QStringLiteral("DATA")).toDateTime().toString(
            QStringLiteral("dd HH:mm:ss"));
    EXPECT_EQ(momenti, (QStringList{"09 00:00:00", "12 09:00:00", "13 08:00:00", "14 08:30:00",
                                    "15 23:59:59"}));
    // The loop above left the recordset past its last row, so it is opened again before its
    // columns are read.
    rs = ApriAttivita(ro, QStringLiteral("A1"), p);
    EXPECT_EQ(rs.value(QStringLiteral("CMP_RAGSOC")), QVariant(QStringLiteral("ROSSI")));
    EXPECT_EQ(rs.value(QStringLiteral("CMP_INDIRIZZO")), QVariant(QStringLiteral("  Roma ")));
    EXPECT_EQ(rs.value(QStringLiteral("CMP_TELEFONI")), QVariant(QStringLiteral("06")));
    // A start after the end: nothing.
    EXPECT_TRUE(ApriAttivita(ro, QStringLiteral("A1"), {d(15, 3, 2024), d(9, 3, 2024)}).eof());
}

TEST(ColonneVista, TodayHidesTheDateAndWidensTheClient)
{
    // Widths follow from the total given: of 10000, the client column gets 4000 with the date
    // hidden and 3000 with the date shown.
    const QList<ui::GridColumn> oggi = ColonneAttivita(10000, true);
    EXPECT_FALSE(oggi[0].visible);
    EXPECT_EQ(oggi[2].width, 4000);
    EXPECT_EQ(oggi[1].numberFormat, QStringLiteral("hh:mm"));
    const QList<ui::GridColumn> altri = ColonneAttivita(10000, false);
    EXPECT_TRUE(altri[0].visible);
    EXPECT_EQ(altri[0].numberFormat, QStringLiteral("dd-mmm-yyyy"));
    EXPECT_EQ(altri[2].width, 3000);
    EXPECT_EQ(ColonneContatti(10000)[0].width, 3000);
    EXPECT_EQ(TitoloContatti(QStringLiteral("D"), QStringLiteral("X")),
              QStringLiteral("Contatti della ditta [X]"));
}

}  // namespace
}  // namespace ordivo::vozivur
