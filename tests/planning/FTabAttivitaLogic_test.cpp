// The activity types' rules on a real archive: the unit codes, the checks before a save, the
// row written, a failed save's message and the deletion's questions.
#include "planning/FTabAttivitaLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

using namespace ordivo;
using namespace ordivo::planning;

namespace {

// Shared by both conversions: one table reads it from index to letter, the other from letter to
// index.
struct UnitCase {
    const char* id;
    int index;
    const char* letter;
};

// M stands for minutes and A for months, so the letters must not be taken for English initials.
// Indexes outside the list, such as 5 and -1, give an empty letter, the same as index 0.
const UnitCase kToLetter[] = {
    {"none", 0, ""}, {"minutes", 1, "M"}, {"hours", 2, "H"}, {"months", 4, "A"},
    {"past_the_end", 5, ""}, {"negative", -1, ""},
};

class UnitLetterTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitLetterTest, IdCombo2Durata)
{
    EXPECT_EQ(IdCombo2Durata(GetParam().index), QString::fromLatin1(GetParam().letter));
}

INSTANTIATE_TEST_SUITE_P(Units, UnitLetterTest, ::testing::ValuesIn(kToLetter),
                         [](const auto& info) { return std::string(info.param.id); });

// The way back. An empty, unknown or lower case letter falls to index 0, no unit, so "g" is not
// read as "G", the days.
const UnitCase kToIndex[] = {
    {"empty", 0, ""}, {"months", 4, "A"}, {"days", 3, "G"},
    {"lower_case_is_not_known", 0, "g"}, {"unknown_letter", 0, "X"},
};

class UnitIndexTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitIndexTest, Durata2IdCombo)
{
    EXPECT_EQ(Durata2IdCombo(QString::fromLatin1(GetParam().letter)), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Units, UnitIndexTest, ::testing::ValuesIn(kToIndex),
                         [](const auto& info) { return std::string(info.param.id); });

// The box numbers are those of this form: 0 for the code, 1 for the description, 2 for the
// duration, 3 for the cost.
struct CheckCase {
    const char* id;
    DatiTipoAttivita dati;
    const char* message;  // empty: the data pass
    int box;
};

// The fields are code, description, duration, cost and the index of the unit. Duration and cost
// are still text as typed, which is why "due" and "x" can reach the check and why "12,5" with a
// decimal comma has to pass.
const CheckCase kChecks[] = {
    {"no_code", {"", "Visita", "0", "0", 0}, "Occorre specificare un codice univoco.", 0},
    {"no_description", {"V1", "", "0", "0", 0}, "Occorre specificare la descrizione.", 1},
    {"duration_not_a_number", {"V1", "Visita", "due", "0", 2},
     "La durata deve essere numerica.", 2},
    {"cost_not_a_number", {"V1", "Visita", "30", "x", 2}, "Il costo deve essere numerico.", 3},
    {"italian_decimal_cost", {"V1", "Visita", "30", "12,5", 2}, "", 0},
};

class TypeCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(TypeCheckTest, FirstFailureToldWithItsBox)
{
    DatiTipoAttivita dati = GetParam().dati;
    const auto problem = ValidaDati(dati);
    // Rows without a message must give no problem at all, and the test ends there.
    if (!*GetParam().message) {
        EXPECT_FALSE(problem.has_value());
        return;
    }
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->messaggio, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(problem->casella, GetParam().box);
}

INSTANTIATE_TEST_SUITE_P(Checks, TypeCheckTest, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.id); });

class TypesArchive : public test::ArchiveTest {
protected:
    // Adds a type as the window's "Conferma" does; the save's error message, empty on success.
    QString save(DatiTipoAttivita dati)
    {
        // An EXPECT and not an ASSERT, because an ASSERT returns without a value and does not
        // compile in a function that returns a QString.
        EXPECT_FALSE(ValidaDati(dati).has_value());
        db::Recordset rs = m_db.openRecordset(QueryTipiAttivita());
        // The recordset calls and ScriviTipoAttivita share one try block, so an Error from any
        // step comes back as the text a user would read.
        try {
            rs.addNew();
            ScriviTipoAttivita(rs, dati);
            rs.update();
        } catch (const ordivo::Error& e) {
            return messaggioSalvataggio(e, false);
        }
        return {};
    }
    // Gives the row as "description|duration|unit|cost", or "missing" if the code is not there. A
    // unit without a value shows as nothing between two bars, and the cost is printed from a
    // double, so it has a decimal point.
    QString stored(const QString& code)
    {
        db::Recordset rs = m_db.openRecordset(
            "SELECT DESCR, DURATA_V, DURATA_U, COSTO_DEF FROM TIPOINT WHERE COD = ?",
            db::RecordsetType::Snapshot, {code});
        if (rs.eof())
            return "missing";
        return QStringLiteral("%1|%2|%3|%4")
            .arg(rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                 QString::number(rs.value(3).toDouble()));
    }
};

TEST_F(TypesArchive, DurationAndUnitAreStoredTogether)
{
    EXPECT_EQ(save({"T0", "Telefonata", "0", "0", 2}), "");
    // Hours were chosen, index 2, but with a duration of 0 no unit is stored.
    EXPECT_EQ(stored("T0"), "Telefonata|0||0");
    EXPECT_EQ(save({"T30", "Campagna", "30", "12,5", 4}), "");
    // Index 4 is stored as the letter A, and the cost typed as "12,5" becomes the number 12.5.
    EXPECT_EQ(stored("T30"), "Campagna|30|A|12.5");
    EXPECT_EQ(save({"TQ", "Visita d'ufficio \"breve\"", "1", "0", 2}), "");
    // Single and double quotes in the description are both stored as an acute accent, so the text
    // read back differs from the text typed.
    EXPECT_EQ(stored("TQ"), QStringLiteral("Visita d\u00B4ufficio \u00B4breve\u00B4|1|H|0"));
}

TEST_F(TypesArchive, AFailedSaveSaysWhyAndKeepsNothing)
{
    ASSERT_EQ(save({"DUP", "Prima", "0", "0", 0}), "");
    // The second save passes the checks and is refused only when it is written. The row of the
    // first save keeps its description.
    EXPECT_EQ(save({"DUP", "Seconda", "0", "0", 0}), "Codice già esistente.");
    EXPECT_EQ(stored("DUP"), "Prima|0||0");
    // Not every failure is a code already there: the engine's own words for the others.
    const QString tooLong = save({"BIG", "Visita", "99999", "0", 1});
    // 99999 is a number, so ValidaDati lets it through and the failure comes from the save itself.
    // The message must not blame a duplicate code, must not be empty, and no row may remain.
    EXPECT_NE(tooLong, "Codice già esistente.");
    EXPECT_FALSE(tooLong.isEmpty());
    EXPECT_EQ(stored("BIG"), "missing");
}

TEST_F(TypesArchive, DeletingAUsedTypeAsksTwiceAndLeavesItsActivities)
{
    ASSERT_EQ(save({"VIS", "Visita", "0", "0", 0}), "");
    // An activity that uses the type is what brings up the second question.
    m_db.execute("INSERT INTO NOTECLI (CODCLI, TIPO, DATA) VALUES ('C1', 'VIS', #03/10/2025#)",
                 db::ExecuteMode::FailOnError);
    // The No runs first and must leave the type in the table, or the Yes would have nothing to
    // delete.
    for (const int second : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(second);
        db::Recordset rs = m_db.openRecordset(
            "SELECT * FROM TIPOINT WHERE COD = 'VIS' ORDER BY DESCR");
        test::ScriptedPrompter boxes;
        boxes.expectMsgBox(ui::vbYes, "Eliminare l'attività selezionata ?")
            .expectMsgBox(second, "Eliminarla comunque ?");
        EXPECT_EQ(EliminaTipoAttivita(m_db, rs, boxes), second == ui::vbYes);
        // The type must be gone exactly when the second answer was Yes, so one line covers both
        // rounds.
        EXPECT_EQ(stored("VIS") == "missing", second == ui::vbYes);
    }
    // The activity keeps its type code after the type is deleted. Code that reads NOTECLI can
    // therefore meet a TIPO with no row in TIPOINT.
    EXPECT_EQ(m_db.openRecordset("SELECT TIPO FROM NOTECLI WHERE CODCLI = 'C1'").value(0),
              QVariant("VIS"));
}

}  // namespace
