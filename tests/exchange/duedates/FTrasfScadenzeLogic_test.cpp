// The export window's texts: the list's statement, its count and total, the notes.
#include "exchange/duedates/FTrasfScadenzeLogic.h"

#include "TrasfArchive.h"

#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

namespace ordivo::exchange {
namespace {

// Gives a request with no filter ticked and the total in the reference currency, since LVal and
// ValutaRif are equal. With no sort field set, the list is ordered by CODCLI.
StatoTrasfScadenze stato(int tipo, QDate inizio, QDate fine) {
    StatoTrasfScadenze s;
    s.TipoEsportazione = tipo;
    s.DataIniziale = inizio;
    s.DataFinale = fine;
    s.ValutaRif = s.LVal = QStringLiteral("Euro");
    return s;
}

TEST(QueryElencoTest, JoinsTheFiltersWithoutABlank) {
    StatoTrasfScadenze s = stato(kTrasfScadenze, QDate(2026, 1, 1), QDate(2026, 12, 16));
    s.spuntata[kSelDitta] = true;
    s.valore[kSelDitta] = QStringLiteral("F01");
    s.spuntata[kSelNonSaldate] = true;
    // Dates are written between # signs with the month first, so 16 December becomes 12/16/2026.
    // The missing blank before AND does no harm after a closing quote, which already ends the
    // literal.
    EXPECT_EQ(QueryElenco(s),
              "SELECT * FROM PAGAM WHERE SCADENZA>=#01/01/2026# AND SCADENZA<=#12/16/2026# "
              "AND DITTA='F01'AND PAGATO_VAL<IMPORTO_VAL ORDER BY CODCLI");
    // A filter is left out as soon as its tick is removed, while the firm, still ticked, stays.
    // The apostrophe in D'AMICO is doubled because a single one would end the literal early.
    s.spuntata[kSelNonSaldate] = false;
    s.spuntata[kSelCliente] = true;
    s.valore[kSelCliente] = QStringLiteral("D'AMICO");
    s.CampoOrdinamento = QStringLiteral("SCADENZA");
    EXPECT_EQ(QueryElenco(s),
              "SELECT * FROM PAGAM WHERE SCADENZA>=#01/01/2026# AND SCADENZA<=#12/16/2026# "
              "AND DITTA='F01'AND CODCLI='D''AMICO' ORDER BY SCADENZA");
}

TEST(QueryElencoTest, CollectionsNeverFilterByAgentOrUnpaid) {
    StatoTrasfScadenze s = stato(kTrasfIncassi, QDate(2026, 3, 1), QDate(2026, 3, 31));
    s.spuntata.fill(true);
    // The values stand in the order firm, customer, currency, agent. Although everything is
    // ticked, the agent A1 and the unpaid condition leave no trace for collections, which are also
    // dated by DATAASS instead of SCADENZA.
    s.valore = {"F01", "C01", "USD", "A1"};
    EXPECT_EQ(CondizioneElenco(s),
              "DATAASS>=#03/01/2026# AND DATAASS<=#03/31/2026# "
              "AND DITTA='F01'AND CODCLI='C01'AND VALUTA='USD'");
}

class TotaleTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        test::seminaScadenzeIncassi(m_db);
    }
};

// One row of the table below: the request to make and the two texts it must give. The id becomes
// part of the test's name, so it must be unique and made of letters, digits and underscores.
struct TotaleCase {
    const char* id;
    int tipo;
    bool valutaScelta;  // LVal shows another currency than the reference one
    QDate fine;
    const char* didascalia;
    const char* totale;
};
// The seeded due dates total 550 in the reference currency and 275 in the other, which is half. A
// period ending on 30 November finds nothing, and its total is the text "0.00" with a point,
// unlike the comma of the other totals.
const TotaleCase kTotali[] = {
    {"due_dates_reference", kTrasfScadenze, false, {2026, 12, 31}, "Trovate 7 scadenze.",
     "550,00"},
    {"due_dates_other_currency", kTrasfScadenze, true, {2026, 12, 31}, "Trovate 7 scadenze.",
     "275,00"},
    {"collections_reference", kTrasfIncassi, false, {2026, 12, 31}, "Trovati 4 incassi.",
     "530,00"},
    {"due_dates_none", kTrasfScadenze, false, {2026, 11, 30}, "Nessuna Scadenza Rilevata", "0.00"},
    {"collections_none", kTrasfIncassi, false, {2026, 11, 30}, "Nessun Incasso Rilevato", "0.00"},
};

// Joins the seeded fixture with the parameters through WithParamInterface, because TestWithParam
// would bring in a second test base class.
class TotaleCasiTest : public TotaleTest, public ::testing::WithParamInterface<TotaleCase> {};

TEST_P(TotaleCasiTest, CountsAndTotalsTheList) {
    const TotaleCase& c = GetParam();
    StatoTrasfScadenze s = stato(c.tipo, QDate(2026, 1, 1), c.fine);
    // Changing LVal alone is enough: ValutaRif stays Euro, and the difference between the two is
    // what calls for the conversion.
    if (c.valutaScelta) s.LVal = QStringLiteral("USD");
    const TotaleElenco t = LeggiTotale(m_db, s);
    EXPECT_EQ(t.DidascaliaElenco, QString::fromUtf8(c.didascalia));
    EXPECT_EQ(t.LTotInc, QString::fromUtf8(c.totale));
}

INSTANTIATE_TEST_SUITE_P(Casi, TotaleCasiTest, ::testing::ValuesIn(kTotali),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(TotaleTest, CountsBeyondSixteenBits) {
    // The date is one on which no seeded due date falls, so the period of this one day counts just
    // the rows added here.
    m_db.execute("INSERT INTO PAGAM (IDPAG,CODCLI,SCADENZA,IMPORTO_VAL,FATTCONV) "
                 "VALUES (100,'Z',?,1,1)",
                 db::ExecuteMode::FailOnError, {QDate(2026, 6, 1)});
    // 32,768 rows by doubling the one row 15 times.
    for (int i = 0; i < 15; ++i)
        m_db.execute("INSERT INTO PAGAM (CODCLI,SCADENZA,IMPORTO_VAL,FATTCONV) SELECT CODCLI,"
                     "SCADENZA,IMPORTO_VAL,FATTCONV FROM PAGAM WHERE CODCLI='Z'",
                     db::ExecuteMode::FailOnError);
    StatoTrasfScadenze s = stato(kTrasfScadenze, QDate(2026, 6, 1), QDate(2026, 6, 1));
    const TotaleElenco t = LeggiTotale(m_db, s);
    EXPECT_EQ(t.NumRecord, 32768);
    EXPECT_EQ(t.DidascaliaElenco, "Trovate 32768 scadenze.");
    // At amount 1 and factor 1 the total equals the count. The total is written with a thousands
    // separator, the count in the caption without one.
    EXPECT_EQ(t.LTotInc, "32.768,00");
}

TEST(NoteAutomaticheTest, WritesTheNineLines) {
    // The first line of the notes carries today's weekday and date, so the clock is held at a
    // fixed moment while this object lives.
    const vb::PinnedClock orologio(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    StatoTrasfScadenze s = stato(kTrasfScadenze, QDate(2026, 1, 1), QDate(2026, 12, 16));
    s.spuntata.fill(true);
    // The notes use the names shown on screen, not the codes of the filters: valore is left empty
    // here and the lines are still complete.
    s.mostrato = {"Ditta Uno", "Rossi Mario", "Euro", "Agente Bianchi"};
    TotaleElenco t;
    // The count and total are filled in by hand, since the notes take them as they are and need no
    // archive.
    t.NumRecord = 3;
    t.LTotInc = "1.234,50";
    EXPECT_EQ(NoteAutomatiche(s, t),
              QString::fromUtf8("Esportazione effettuata : mercoledì 16/12/2026\r\n"
                                "Totale scadenze : 3\r\n"
                                "Per un totale di (Euro) 1.234,50\r\n"
                                "Periodo Riferimento :01/01/2026 ---> 16/12/2026\r\n"
                                "scadenze per la ditta :Ditta Uno\r\n"
                                "scadenze del cliente :Rossi Mario\r\n"
                                "scadenze in valuta :Euro\r\n"
                                "scadenze per l'agente :Agente Bianchi\r\n"
                                "Solo scadenze non saldate.\r\n"));
}

TEST(NoteAutomaticheTest, AnEmptyListWritesZero) {
    const vb::PinnedClock orologio(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    StatoTrasfScadenze s = stato(kTrasfIncassi, QDate(2026, 1, 1), QDate(2026, 3, 2));
    TotaleElenco t;
    t.LTotInc = "0.00";
    // Without ticks the filter lines disappear and four remain, each ended by a line break, the
    // last one included. The count is not set and comes out as 0, and the kind of export changes
    // "scadenze" to "incassi".
    EXPECT_EQ(NoteAutomatiche(s, t),
              QString::fromUtf8("Esportazione effettuata : lunedì 02/03/2026\r\n"
                                "Totale incassi : 0\r\n"
                                "Per un totale di (Euro) 0.00\r\n"
                                "Periodo Riferimento :01/01/2026 ---> 02/03/2026\r\n"));
}

}  // namespace
}  // namespace ordivo::exchange
