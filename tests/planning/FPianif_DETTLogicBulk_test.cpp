// Bulk changes and the client import on a real archive: running times in selection order, the
// checks and questions, a type's defaults, and the imported rows with their creator.
#include "planning/FPianif_DETTLogicBulk.h"

#include "Quando.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "common/ProgramState.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace ordivo;
using namespace ordivo::planning;
using ordivo::test::quando;

namespace {

// One row of the increment rules: what was typed, the unit chosen, and the text the box is left
// with. The id becomes part of the test's name, so it has to be unique and made of letters, digits
// and underscores.
struct IncrCase {
    const char* id;
    const char* typed;
    int unita;
    const char* left;
};

// Out-of-range or unreadable input falls to "0" and is not cut to the nearest limit: 30 minutes
// stay "30" while 60 already gives "0", and 12 hours stay while 30 do not. Days and months show no
// such ceiling here, 400 days pass, but "1,5" is refused because only whole numbers count. With no
// unit defined even a plain 5 becomes "0".
const IncrCase kIncrementi[] = {
    {"minutes_75", "75", kMinuti, "0"},   {"minutes_30", "30", kMinuti, "30"},
    {"minutes_60", "60", kMinuti, "0"},   {"hours_30", "30", kOre, "0"},
    {"hours_12", "12", kOre, "12"},       {"days_any", "400", kGiorni, "400"},
    {"months_any", "2", kMesi, "2"},      {"undefined_unit", "5", kNonDefinita, "0"},
    {"not_whole", "1,5", kGiorni, "0"},   {"letters", "abc", kMesi, "0"},
};

class IncrementoTest : public ::testing::TestWithParam<IncrCase> {};

TEST_P(IncrementoTest, LimitsOfTheUnit)
{
    EXPECT_EQ(IncrementoLasciato(GetParam().typed, GetParam().unita), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Increments, IncrementoTest, ::testing::ValuesIn(kIncrementi),
                         [](const auto& info) { return std::string(info.param.id); });

// Gives the tests below the same start: activity type VIS, plan P1 and three activities of that
// plan, whose ids stand in m_id in order of insertion. The helpers build a change and its scope,
// and read single fields back from the archive.
class BulkArchive : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        // The statements below run on m_db, so the base fixture has to be set up first.
        ArchiveTest::SetUp();
        // Later tests lean on these numbers: 12.5 comes back as the text "12,50" and as the cost
        // of imported rows, 45 with 'M' as an increment of 45 minutes.
        m_db.execute("INSERT INTO TIPOINT (COD, DESCR, COSTO_DEF, DURATA_V, DURATA_U) VALUES "
                     "('VIS', 'Visita', 12.5, 45, 'M')");
        m_db.execute("INSERT INTO PIANIFICAZIONI (COD, DESCR, CODAGE, TIPO_ATT) VALUES "
                     "('P1', 'Piano', 'A01', 'VIS')");
        // The rows fall on 1, 2 and 3 January 2024 at 08:00. That hour differs from the 09.00
        // typed by orario(), so a row still at 08:00 is a row the date change did not reach.
        for (int i = 0; i < 3; ++i)
            m_id << riga(QDateTime(QDate(2024, 1, 1 + i), QTime(8, 0)));
    }
    int riga(const QDateTime& data, const QString& stato = {})
    {
        // COSTO is not set here, which lets the import test pick out its own rows by their cost of
        // 12.5.
        m_db.execute("INSERT INTO NOTECLI (CODCLI, TIPOATT, AGENTE, DATA, ID_PIANO, STATO) "
                     "VALUES ('C1', '', 'A01', ?, 'P1', ?)",
                     db::ExecuteMode::FailOnError, {data, stato});
        // The highest id is taken as the row just inserted. This holds while ids grow and nothing
        // else inserts between the two statements.
        return m_db.openRecordset("SELECT MAX(ID_ATTIV) FROM NOTECLI", db::RecordsetType::Snapshot)
            .value(0)
            .toInt();
    }
    // Opens a new snapshot at each call, so a value read after PulsMod is the stored one. The id
    // must exist: there is no check for an empty result.
    QVariant campo(int id, const char* nome)
    {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT * FROM NOTECLI WHERE ID_ATTIV = ?"), db::RecordsetType::Snapshot,
            {id});
        return rs.value(QLatin1String(nome));
    }
    // The scope of a change: all three rows are listed, and the argument says which of them are
    // selected. An empty selection stands for the whole list and leads PulsMod to a different
    // question.
    AmbitoMassa ambito(QList<int> selezione)
    {
        AmbitoMassa a;
        a.elenco = m_id;
        a.selezione = std::move(selezione);
        FiltriElenco f;
        // With the period off, no date range enters the conditions, which are built from the
        // opening on plan P1.
        f.periodo = false;
        a.condizioni = CostruisciCondizioni(StatoDaApertura({"P1", "", "", "", ""}, {}), f);
        return a;
    }
    // A valid change with only the date ticked. Tests start from it and spoil or add one thing, so
    // a refusal can be traced to that one thing.
    static ModificheMassa orario(int unita, const QString& n)
    {
        ModificheMassa m;
        m.imposta[kImpData] = true;
        m.dataIni = "10/03/2025";
        m.oraIni = "09.00";
        m.unita = unita;
        m.incremento = n;
        return m;
    }
    QList<int> m_id;
    // The current time is passed to the logic as an argument, so LastUpdate can be compared
    // exactly and not within a tolerance.
    const QDateTime m_adesso{QDate(2025, 3, 1), QTime(12, 0)};
};

// A unit, an increment and a typed start, with the times expected for the first, second and third
// row picked. The increment is counted from the start once per row: 0, 1 and 2 times.
struct StepCase {
    const char* id;
    int unita;
    const char* n;
    const char* dataIni;
    const char* oraIni;
    // The three rows' dates and times ("dd/MM/yyyy hh:mm"), Rome's clocks changing between.
    const char* date[3];
};

// A month counts as 30 days, not as a calendar month. From 31/01/2024 one step of 30 days gives
// 01/03/2024, February having 29 days that year, and two steps give 31/03/2024. In the same way 2
// months are 60 days, so 10/03/2025 leads to 09/05/2025 and then 08/07/2025.
const StepCase kPassi[] = {
    {"minutes_30", kMinuti, "30", "10/03/2025", "09.00",
     {"10/03/2025 09:00", "10/03/2025 09:30", "10/03/2025 10:00"}},
    // Days and months keep the time of day across the change to summer time.
    {"months_2_are_60_days", kMesi, "2", "10/03/2025", "09.00",
     {"10/03/2025 09:00", "09/05/2025 09:00", "08/07/2025 09:00"}},
    {"months_from_the_31st", kMesi, "1", "31/01/2024", "08.00",
     {"31/01/2024 08:00", "01/03/2024 08:00", "31/03/2024 08:00"}},
    {"days_across_winter_time", kGiorni, "14", "13/10/2025", "18.30",
     {"13/10/2025 18:30", "27/10/2025 18:30", "10/11/2025 18:30"}},
    // Hours are elapsed time: the hour the clocks skip is not counted as one.
    {"hours_across_summer_time", kOre, "1", "30/03/2025", "01.00",
     {"30/03/2025 01:00", "30/03/2025 03:00", "30/03/2025 04:00"}},
    // and the hour they repeat is: 02:00 summer time, then 02:00 winter time.
    {"hours_across_winter_time", kOre, "1", "26/10/2025", "01.00",
     {"26/10/2025 01:00", "26/10/2025 02:00", "26/10/2025 02:00"}},
    {"increment_0_same_time", kMinuti, "0", "10/03/2025", "09.00",
     {"10/03/2025 09:00", "10/03/2025 09:00", "10/03/2025 09:00"}},
    {"undefined_same_time", kNonDefinita, "7", "10/03/2025", "09.00",
     {"10/03/2025 09:00", "10/03/2025 09:00", "10/03/2025 09:00"}},
};

// Takes WithParamInterface and not TestWithParam, because BulkArchive already derives from the
// test base class and a second copy of it would make the fixture ambiguous.
class BulkSteps : public BulkArchive, public ::testing::WithParamInterface<StepCase> {
protected:
    // The cases sit on Rome's clock changes, whatever zone the machine keeps.
    static void SetUpTestSuite()
    {
        s_zona = qgetenv("TZ");
        // qgetenv gives an empty array both for an unset variable and for an empty one, so whether
        // TZ existed is kept apart from its value.
        s_avevaZona = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "Europe/Rome");
        // The C library keeps the zone it has already read; tzset makes it read TZ again.
        tzset();
    }
    static void TearDownTestSuite()
    {
        // Setting TZ to an empty text would not restore a machine without it: an empty TZ usually
        // means UTC, an unset one the system's own zone.
        if (s_avevaZona)
            qputenv("TZ", s_zona);
        else
            qunsetenv("TZ");
        tzset();
    }
    // Static because the suite's set-up and tear-down are static and share these values across all
    // the cases.
    static inline QByteArray s_zona;
    static inline bool s_avevaZona = false;
};

TEST_P(BulkSteps, RowsGetRunningTimesInSelectionOrder)
{
    const StepCase& c = GetParam();
    test::ScriptedPrompter p;
    p.expectMsgBox(ui::vbYes, "Applicare le modifiche impostate");
    // Picked third, first, second.
    const QList<int> scelte{m_id[2], m_id[0], m_id[1]};
    QList<int> barra;
    ModificheMassa m = orario(c.unita, c.n);
    m.dataIni = c.dataIni;
    m.oraIni = c.oraIni;
    // The return value is the number of rows changed. The callback collects the first progress
    // figure of each report and ignores the second.
    EXPECT_EQ(PulsMod(m_db, p, m, ambito(scelte), m_adesso, [&](int v, int) { barra << v; }), 3);
    for (int k = 0; k < 3; ++k) {
        // Row k of the selection is paired with time k of the case, so the order of picking
        // decides and not the id. For "minutes_30" m_id[2] gets 09:00, m_id[0] 09:30 and m_id[1]
        // 10:00.
        EXPECT_EQ(quando(campo(scelte[k], "DATA")).toString("dd/MM/yyyy hh:mm"),
                  QString::fromLatin1(c.date[k]))
            << k;
        EXPECT_EQ(quando(campo(scelte[k], "LastUpdate")), m_adesso);
    }
    // The last report puts the progress bar back to 0. Reading last() also needs at least one
    // report to have been made.
    EXPECT_EQ(barra.last(), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, BulkSteps, ::testing::ValuesIn(kPassi),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(BulkArchive, ChecksAndQuestionsStopBeforeAnyRowChanges)
{
    // A fault to put into a valid change, and the one message it must raise.
    struct Caso {
        const char* id;
        std::function<void(ModificheMassa&)> cambia;
        const char* messaggio;
    };
    // The type and agent cases only tick the box and leave the value empty, since a ticked field
    // without a value is what has to be refused.
    const Caso casi[] = {
        {"nothing_ticked", [](ModificheMassa& m) { m.imposta = {}; },
         "Nessuna modifica selezionata."},
        {"bad_start", [](ModificheMassa& m) { m.dataIni = "31/02/2025"; },
         "Data iniziale non valida."},
        {"bad_increment", [](ModificheMassa& m) { m.incremento = "x"; }, "Incremento non valido."},
        {"no_type", [](ModificheMassa& m) { m.imposta[kImpTipo] = true; },
         "Attività non definita."},
        {"no_agent", [](ModificheMassa& m) { m.imposta[kImpAgente] = true; },
         "Agente non definito."},
        {"bad_cost", [](ModificheMassa& m) {
             m.imposta[kImpCosto] = true;
             m.costo = "dieci";
         },
         "Importo non valido."},
        {"three_character_priority", [](ModificheMassa& m) {
             m.imposta[kImpPriorita] = true;
             m.priorita = "ABC";
         },
         "La priorità non può eccedere i due caratteri."},
    };
    for (const Caso& c : casi) {
        // Each case has its own prompter, so a count of one message shows that PulsMod stopped at
        // the refusal and never reached the confirmation.
        test::ScriptedPrompter p;
        p.expectMsgBox(ui::vbOK, QString::fromUtf8(c.messaggio));
        ModificheMassa m = orario(kMinuti, "30");
        c.cambia(m);
        EXPECT_EQ(PulsMod(m_db, p, m, ambito({m_id[0]}), m_adesso), 0) << c.id;
        EXPECT_EQ(p.messages().size(), 1) << c.id;
    }
    {
        // No rows listed.
        test::ScriptedPrompter p;
        p.expectMsgBox(ui::vbOK, "Nessuna selezione possibile.");
        // A default scope lists nothing, so even a valid change ends with a message and no
        // question.
        AmbitoMassa vuoto;
        EXPECT_EQ(PulsMod(m_db, p, orario(kMinuti, "30"), vuoto, m_adesso), 0);
    }
    {
        // "No" to the whole list: no further box.
        test::ScriptedPrompter p;
        p.expectMsgBox(ui::vbNo, "Si desidera apportare le modifiche a tutte le attività ?");
        EXPECT_EQ(PulsMod(m_db, p, orario(kMinuti, "30"), ambito({}), m_adesso), 0);
        EXPECT_EQ(p.messages().size(), 1);
    }
    {
        test::ScriptedPrompter p;
        // With a row selected the whole-list question is skipped and the confirmation comes at
        // once; "No" to it also returns 0.
        p.expectMsgBox(ui::vbNo, "Applicare le modifiche");
        EXPECT_EQ(PulsMod(m_db, p, orario(kMinuti, "30"), ambito({m_id[1]}), m_adesso), 0);
    }
    // Covers all the blocks above together: one write by any of them would have moved a row to
    // 09.00.
    for (int id : m_id)
        EXPECT_EQ(quando(campo(id, "DATA")).time(), QTime(8, 0));
}

TEST_F(BulkArchive, WholeListWithDoneRowsWarnsAndSetsEveryTickedField)
{
    // One row is marked done, the state that the second question warns about.
    m_db.execute("UPDATE NOTECLI SET STATO = 'S' WHERE ID_ATTIV = ?", db::ExecuteMode::FailOnError,
                 {m_id[1]});
    test::ScriptedPrompter p;
    p.expectMsgBox(ui::vbYes, "a tutte le attività ?");
    p.expectMsgBox(ui::vbYes, "Attenzione esistono alcune attività già svolte.");
    ModificheMassa m;
    m.imposta[kImpTipo] = m.imposta[kImpAgente] = m.imposta[kImpCosto] = true;
    // The state is ticked but not given a value, so the default of ModificheMassa is written. The
    // checks below expect an empty STATO on all three rows, the one just marked 'S' included.
    m.imposta[kImpStato] = m.imposta[kImpPriorita] = m.imposta[kImpNote] = true;
    m.tipo = "VIS";
    m.agente = "A02";
    // Italian notation: the point groups thousands and the comma opens the decimals, hence 1234.5
    // below.
    m.costo = "1.234,50";
    m.priorita = "1";
    // The spaces around the note are there to be trimmed before saving.
    m.note = "  richiamare ";
    AmbitoMassa a = ambito({});
    a.soloSvolte = true;
    EXPECT_EQ(PulsMod(m_db, p, m, a, m_adesso), 3);
    for (int id : m_id) {
        EXPECT_EQ(campo(id, "AGENTE").toString(), "A02");
        EXPECT_DOUBLE_EQ(campo(id, "COSTO").toDouble(), 1234.5);
        EXPECT_EQ(campo(id, "STATO").toString(), "");
        EXPECT_EQ(campo(id, "PRIORITA").toString(), "1");
        EXPECT_EQ(campo(id, "TESTO2").toString(), "richiamare");
        EXPECT_EQ(quando(campo(id, "DATA")).time(), QTime(8, 0));  // not ticked
    }
}

TEST_F(BulkArchive, ATypePickLoadsItsDefaults)
{
    const auto d = DefaultTipoAttivita(m_db, "VIS");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->costo, "12,50");
    EXPECT_EQ(d->unita, kMinuti);
    EXPECT_EQ(d->incremento, "45");
    // The apostrophe must reach the query as data and not end the text early. A code that is not
    // found gives an empty result, not an error.
    EXPECT_FALSE(DefaultTipoAttivita(m_db, "NO'NE"));
}

TEST_F(BulkArchive, ImportedClientsJoinThePlanEachTimeWithCreatorAndStamp)
{
    const DestinazioneImport piano{"P1", "A01", "VIS", QDate(2025, 4, 1)};
    // The first element is the search's answer, "S" for confirmed, and the client codes follow.
    // That is why four elements make three clients.
    const QStringList scelta{"S", "C1", "C2", "C'3"};
    // Importing the same clients again is allowed and adds new rows: two rounds of three give the
    // six counted below.
    for (int volta = 1; volta <= 2; ++volta) {
        test::ScriptedPrompter p;
        p.expectMsgBox(ui::vbYes, "Aggiungere i 3 clienti selezionati alla pianificazione ?");
        EXPECT_EQ(ImportaClienti(m_db, p, scelta, piano, {}, m_adesso), 3);
    }
    // The imported rows take their cost from type VIS, while the fixture's rows have none, so the
    // cost alone separates them.
    db::Recordset rs = m_db.openRecordset(
        "SELECT * FROM NOTECLI WHERE COSTO = 12.5 ORDER BY ID_ATTIV", db::RecordsetType::Snapshot);
    ASSERT_EQ(rs.recordCount(), 6);
    EXPECT_EQ(rs.value("CODCLI").toString(), "C1");
    EXPECT_EQ(quando(rs.value("DATA")), QDateTime(QDate(2025, 4, 1), QTime(0, 0)));
    EXPECT_EQ(rs.value("ID_PIANO").toString(), "P1");
    EXPECT_EQ(rs.value("AGENTE").toString(), "A01");
    EXPECT_EQ(rs.value("STATO").toString(), "");
    EXPECT_EQ(rs.value("CREATOR").toString(), "ADMIN");
    EXPECT_EQ(quando(rs.value("LastUpdate")), m_adesso);
    // Imported rows leave TIPOATT null, unlike the rows of riga(), which store an empty text.
    EXPECT_TRUE(rs.value("TIPOATT").isNull());
    rs.moveLast();
    EXPECT_EQ(rs.value("CODCLI").toString(), "C'3");
}

TEST_F(BulkArchive, AnImportThatFailsAddsNoneAndACancelledSearchAsksNothing)
{
    // No box is scripted for this prompter, as neither call may ask anything: {""} is a cancelled
    // search and {"S"} a confirmed one with no clients.
    test::ScriptedPrompter niente;
    EXPECT_EQ(ImportaClienti(m_db, niente, {""}, {}, {}, m_adesso), 0);
    EXPECT_EQ(ImportaClienti(m_db, niente, {"S"}, {}, {}, m_adesso), 0);
    test::ScriptedPrompter p;
    p.expectMsgBox(ui::vbYes);
    // A code wider than the field fails on the third row.
    EXPECT_THROW(ImportaClienti(m_db, p, {"S", "C1", "C2", QString(40, u'X')},
                                {"P1", "A01", "VIS", QDate(2025, 4, 1)}, {}, m_adesso),
                 db::Error);
    // The date literal is month first, so this is 1 April 2025, a day no fixture row has. Zero
    // means that C1 and C2, which came before the failing row, were not kept either.
    EXPECT_EQ(m_db.openRecordset("SELECT COUNT(*) FROM NOTECLI WHERE DATA = #04/01/2025#",
                                 db::RecordsetType::Snapshot)
                  .value(0)
                  .toInt(),
              0);
}

}  // namespace
