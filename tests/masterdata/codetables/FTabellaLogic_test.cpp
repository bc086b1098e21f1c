/*
 * Checks the parts of the table editor that work without a window. Reading the column list, the
 * sort state, the widths, the caption and the error texts are tried on plain values. Stamping and
 * the search by description run on recordsets of the fixture's archive, because their result is a
 * stored field or the recordset's current row.
 */
#include "masterdata/codetables/FTabellaLogic.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace ordivo::masterdata {
namespace {

// One flat column list and what must be read from it. In dati each column takes four values in a
// row: field, heading, width in percent and key mark.
struct ColumnsCase {
    const char* id;
    QVariantList dati;
    QStringList campi;
    QList<double> larghezze;
};

// The number of columns is the number of values divided by four, rounded. 10 / 4 = 2.5 gives 2, so
// column C is left out; 6 / 4 = 1.5 gives 2, so B is kept with width 0.
const ColumnsCase kColumns[] = {
    {"two_columns", {"COD", "Codice", 30, "K", "DESCR", "Descrizione", 70, ""},
     {"COD", "DESCR"}, {30, 70}},
    {"width_as_text", {"DESCR", "Zona", "100", ""}, {"DESCR"}, {100}},
    {"width_not_a_number", {"DESCR", "Zona", "largo", ""}, {"DESCR"}, {0}},
    // Ten values are two and a half columns: halves go to the even count.
    {"half_rounds_down_to_even", {"A", "a", 10, "", "B", "b", 20, "", "C", "c"}, {"A", "B"},
     {10, 20}},
    // Six values are one and a half: the second column lacks its width and mark.
    {"half_rounds_up_to_even", {"A", "a", 10, "", "B", "b"}, {"A", "B"}, {10, 0}},
    {"empty", {}, {}, {}},
};

class LeggiColonneTest : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(LeggiColonneTest, FourValuesPerColumn) {
    QStringList campi;
    QList<double> larghezze;
    for (const ColonnaTabella& c : LeggiColonne(GetParam().dati)) {
        campi << c.campo;
        larghezze << c.percentuale;
    }
    EXPECT_EQ(campi, GetParam().campi);
    EXPECT_EQ(larghezze, GetParam().larghezze);
}

// The id becomes part of the test's name, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, LeggiColonneTest, ::testing::ValuesIn(kColumns),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(FTabellaLogic, HeadingClicksFlipOnlyTheSortColumn) {
    Ordinamento o;
    // The steps share one Ordinamento, so each expected value depends on the clicks before it.
    // Reordering them changes the results.
    const struct { int click; int colonna; bool discendente; } steps[] = {
        {0, 0, true}, {0, 0, false}, {0, 0, true},
        {1, 1, true},   // another heading keeps the descending order
        {1, 1, false}};
    for (const auto& s : steps) {
        ClickIntestazione(o, s.click);
        EXPECT_EQ(o.colonna, s.colonna);
        EXPECT_EQ(o.discendente, s.discendente);
    }
}

TEST(FTabellaLogic, ColumnWidthsShareTheUsableWidth) {
    // Of 6750 units 750 are set aside, and the percentages are taken of the remaining 6000.
    const std::int16_t utile = LarghezzaUtile(6750);
    EXPECT_EQ(utile, 6000);
    EXPECT_EQ(LarghezzaColonna(utile, 25) + LarghezzaColonna(utile, 75), 6000);
    EXPECT_EQ(LarghezzaColonna(utile, 50), 3000);
}

TEST(FTabellaLogic, PositionCaption) {
    // The position counts from zero and is shown from one: 2 becomes "3". With no current row it
    // is -1, which shows as "0".
    EXPECT_EQ(DidascaliaPosizione(2, 12), "3/12");
    EXPECT_EQ(DidascaliaPosizione(-1, 12), "0/12");
    EXPECT_EQ(DidascaliaPosizione(-1, 0), "0/0");
}

TEST(FTabellaLogic, WriteMessages) {
    // A duplicate key (3022) has a fixed text and the engine's description is ignored; for 3314
    // that description is appended.
    EXPECT_EQ(MessaggioErroreScrittura(3022, "x"),
              "Codice già esistente, impossibile duplicarlo.");
    EXPECT_EQ(MessaggioErroreScrittura(3314, "Campo richiesto"),
              "Errore inserimento dati: Campo richiesto");
}

class FTabellaArchiveTest : public test::ArchiveTest {};

TEST_F(FTabellaArchiveTest, OnlyProductLinesAreStamped) {
    const QDateTime moment(QDate(2025, 4, 1), QTime(9, 15), QTimeZone::utc());
    // Pinned before the row is stamped, so that the stored time can be compared exactly.
    vb::PinnedClock pinned(moment);
    db::Recordset linee = m_db.openRecordset("SELECT * FROM LINEE");
    linee.addNew();
    linee.setValue("LINEA", "L1");
    TimbraRiga("LINEE", linee);
    linee.update();
    db::Recordset colori = m_db.openRecordset("SELECT * FROM COLORI");
    colori.addNew();
    colori.setValue("IDCOLORE", "R");
    TimbraRiga("COLORI", colori);  // no stamp field there: nothing is set
    colori.update();
    db::Recordset back = m_db.openRecordset("SELECT LASTUPDATE FROM LINEE WHERE LINEA = 'L1'");
    EXPECT_EQ(back.value(0).toDateTime().toString("dd/MM/yyyy hh:mm"), "01/04/2025 09:15");
}

TEST_F(FTabellaArchiveTest, SearchFindsTheFirstDescriptionWithThePrefix) {
    for (const auto& [id, descr] : {std::pair{"1", "Blu"}, {"2", "Rosso d'oro"}, {"3", "Rosa"}})
        m_db.execute("INSERT INTO COLORI (IDCOLORE, DESCR) VALUES (?, ?)",
                     db::ExecuteMode::FailOnError, {id, descr});
    db::Recordset rs = m_db.openRecordset("SELECT * FROM COLORI ORDER BY IDCOLORE");
    // Starting on the last row, a search that went on from the current one would miss row 2.
    rs.moveLast();
    // Both "Rosso d'oro" and "Rosa" begin this way when case is ignored; the lower code comes
    // first in the recordset's order.
    ASSERT_TRUE(CercaDescrizione(rs, "ros"));  // from the first row, not from the current one
    EXPECT_EQ(rs.value("IDCOLORE").toString(), "2");
    ASSERT_TRUE(CercaDescrizione(rs, "Rosso d'"));  // an apostrophe stays text
    EXPECT_EQ(rs.value("IDCOLORE").toString(), "2");
    // A failed search must leave the current row where it was.
    EXPECT_FALSE(CercaDescrizione(rs, "Verde"));
    EXPECT_EQ(rs.value("IDCOLORE").toString(), "2");
    EXPECT_FALSE(CercaDescrizione(rs, "' OR 'a'='a"));
}

}  // namespace
}  // namespace ordivo::masterdata
