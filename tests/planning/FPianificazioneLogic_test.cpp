// The activity plans' rules on a real archive: the checks before a save, the lists a
// restricted user sees, and a plan's deletion with its activities, links and files.
#include "planning/FPianificazioneLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "common/ProgramState.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace ordivo;
using namespace ordivo::planning;

namespace {

// One row of form data and the answer expected from ValidaDatiPiano. The box is the number of the
// field at fault: 0 for the code, 1 for the type or the agent, 2 for the start, 3 for the end.
struct PlanCheckCase {
    const char* id;
    DatiPiano dati;
    const char* message;  // empty: the data pass
    int box;
};

// Dates are day first. A plan may start and end on the same day, while an end one day earlier is
// refused and charged to box 2, the start. Each failing row has a single fault, so the table does
// not fix which of two faults is told first.
const PlanCheckCase kPlanChecks[] = {
    {"one_day", {"P1", "Visite", "VIS", "A1", "10/03/2025", "10/03/2025"}, "", 0},
    {"end_before_start", {"P1", "Visite", "VIS", "A1", "10/03/2025", "09/03/2025"},
     "Intervallo date non valido.", 2},
    {"no_type", {"P1", "Visite", "", "A1", "10/03/2025", "10/03/2025"},
     "Occorre specificare l'attività da svolgere.", 1},
    {"no_agent", {"P1", "Visite", "VIS", "", "10/03/2025", "10/03/2025"},
     "Occorre specificare l'agente.", 1},
    {"letters_for_a_start", {"P1", "Visite", "VIS", "A1", "marzo", "10/03/2025"},
     "Data iniziale non valida.", 2},
    {"no_end", {"P1", "Visite", "VIS", "A1", "10/03/2025", ""}, "Data finale non valida.", 3},
    {"no_code", {"", "Visite", "VIS", "A1", "10/03/2025", "10/03/2025"},
     "Occorre specificare un codice univoco.", 0},
};

class PlanCheckTest : public ::testing::TestWithParam<PlanCheckCase> {};

TEST_P(PlanCheckTest, FirstFailureToldWithItsBox)
{
    const auto problem = ValidaDatiPiano(GetParam().dati);
    // An empty message marks a row that must pass; its box number is not looked at.
    if (!*GetParam().message) {
        EXPECT_FALSE(problem.has_value());
        return;
    }
    ASSERT_TRUE(problem.has_value());
    // The messages hold accented letters, so the literals are read as UTF-8.
    EXPECT_EQ(problem->messaggio, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(problem->casella, GetParam().box);
}

// The ids become part of the test names, so they must be unique and hold no spaces or punctuation
// other than the underscore.
INSTANTIATE_TEST_SUITE_P(Checks, PlanCheckTest, ::testing::ValuesIn(kPlanChecks),
                         [](const auto& info) { return std::string(info.param.id); });

// Builds plans, activities and links in the test's own archive. Plans are written through
// ScriviPiano, the rest with plain SQL.
class PlansArchive : public test::ArchiveTest {
protected:
    void plan(const QString& code, const QString& agent)
    {
        db::Recordset rs = m_db.openRecordset("PIANIFICAZIONI");
        rs.addNew();
        ScriviPiano(rs, {code, "Piano " + code, "VIS", agent, "01/03/2025", "31/03/2025"});
        rs.update();
    }
    int activity(const QString& planCode)
    {
        m_db.execute("INSERT INTO NOTECLI (CODCLI, TIPO, ID_PIANO, DATA) "
                     "VALUES ('C1', 'VIS', ?, #03/10/2025#)",
                     db::ExecuteMode::FailOnError, {planCode});
        // The highest id is taken as that of the row just inserted, which holds because nothing
        // else writes to the archive in between.
        return m_db.openRecordset("SELECT MAX(ID_ATTIV) FROM NOTECLI").value(0).toInt();
    }
    void link(const QVariant& activityId, const QString& file)
    {
        m_db.execute("INSERT INTO LINK_DOCUMENTI (ID_ATTIV, NOME_FILE, TITOLO) VALUES (?, ?, 'x')",
                     db::ExecuteMode::FailOnError, {activityId, file});
    }
    // The query must have exactly one placeholder, to which the code is bound.
    int count(const QString& sql, const QString& code)
    {
        return m_db.openRecordset(sql, db::RecordsetType::Snapshot, {code}).value(0).toInt();
    }
};

TEST_F(PlansArchive, ADateTypedShortIsStoredInThePinnedYear)
{
    // The clock has to be pinned before ScriviPiano runs, since the typed dates carry no year.
    // "1503" is day 15, month 03, and with the clock in 2026 it is stored as 15 March 2026.
    vb::PinnedClock clock(QDateTime(QDate(2026, 7, 1), QTime(9, 0)));
    db::Recordset rs = m_db.openRecordset("PIANIFICAZIONI");
    rs.addNew();
    ScriviPiano(rs, {"P1", "Piano", "VIS", "A1", "1503", "1603"});
    rs.update();
    EXPECT_EQ(m_db.openRecordset("SELECT DATA_INI FROM PIANIFICAZIONI").value(0).toDate(),
              QDate(2026, 3, 15));
}

TEST_F(PlansArchive, ARestrictedUserListsOnlyTheirAgentsPlans)
{
    plan("P1", "A1");
    // The apostrophe in the agent's code would break a query that pasted it into the SQL text. It
    // works here because QueryPiani hands it over as a parameter.
    plan("P2", "B'2");
    common::LoginState login;
    login.ModalitaRistretta = true;
    login.UtenteLimitato = true;
    login.CodAgenteUtente = "B'2";
    const Interrogazione piani = QueryPiani(login);
    db::Recordset rs = m_db.openRecordset(piani.sql, db::RecordsetType::Snapshot, piani.parametri);
    QStringList codes;
    for (; !rs.eof(); rs.moveNext())
        codes << rs.value("COD").toString();
    EXPECT_EQ(codes, QStringList{"P2"});
    const Interrogazione agenti = QueryAgentiPiano(login);
    EXPECT_EQ(agenti.parametri, QVariantList{"B'2"});
    // UtenteLimitato is still set, so this shows that the flag alone does not narrow the list:
    // both plans come back, not just P2.
    login.ModalitaRistretta = false;  // a plain user outside the restricted mode sees all
    const Interrogazione tutti = QueryPiani(login);
    EXPECT_EQ(m_db.openRecordset(tutti.sql, db::RecordsetType::Snapshot, tutti.parametri)
                  .recordCount(),
              2);
}

TEST_F(PlansArchive, DeletionTakesThePlanItsActivitiesAndTheirLinksAsOne)
{
    const QString folder = dataFolder() + "/Documenti_Collegati/";
    QDir().mkpath(folder);
    // solo.txt will be named by one link of the deleted plan, condiviso.txt also by a link of P2's
    // activity. Only the first may disappear from the disk.
    for (const char* name : {"solo.txt", "condiviso.txt"}) {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString code = "P'1";  // as an older archive may hold it
    // Inserted with SQL and not through plan(), so that the code with its apostrophe reaches the
    // table exactly as written.
    m_db.execute("INSERT INTO PIANIFICAZIONI (COD, DESCR) VALUES (?, 'Vecchio')",
                 db::ExecuteMode::FailOnError, {code});
    plan("P2", "A1");
    const int first = activity(code);
    activity(code);
    activity(code);
    const int other = activity("P2");
    link(first, "solo.txt");
    link(first, "condiviso.txt");
    link(other, "condiviso.txt");  // another activity's link still names it

    // The refusal comes first because it must leave everything in place for the second round,
    // which deletes the same plan.
    for (const int second : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(second);
        // Opened anew in each round, so that EliminaPiano gets a recordset standing on the plan to
        // delete.
        db::Recordset rs = m_db.openRecordset(
            "SELECT * FROM PIANIFICAZIONI WHERE COD = ? ORDER BY DESCR",
            db::RecordsetType::Dynaset, {code});
        test::ScriptedPrompter boxes;
        boxes.expectMsgBox(ui::vbYes, "Eliminare la pianificazione selezionata ?")
            .expectMsgBox(second, "Proseguire ?");
        EXPECT_EQ(EliminaPiano(m_db, rs, boxes), second == ui::vbYes);
        // Plans left after the round, 1 or 0. It also scales the activities: the plan has three,
        // so 3 * left is 3 after a No and 0 after a Yes.
        const int left = second == ui::vbYes ? 0 : 1;
        EXPECT_EQ(count("SELECT COUNT(*) FROM PIANIFICAZIONI WHERE COD = ?", code), left);
        EXPECT_EQ(count("SELECT COUNT(*) FROM NOTECLI WHERE ID_PIANO = ?", code), 3 * left);
        // count needs a parameter, and no file is called "none", so this counts all the links.
        // There are three at first; the deletion takes the two of the first activity and leaves
        // the one of P2.
        EXPECT_EQ(count("SELECT COUNT(*) FROM LINK_DOCUMENTI WHERE NOME_FILE <> ?", "none"),
                  left ? 3 : 1);
        EXPECT_EQ(QFile::exists(folder + "solo.txt"), bool(left));
        EXPECT_TRUE(QFile::exists(folder + "condiviso.txt"));
    }
    // Deleting one plan does not touch the activities of another.
    EXPECT_EQ(count("SELECT COUNT(*) FROM NOTECLI WHERE ID_PIANO = ?", "P2"), 1);
}

}  // namespace
