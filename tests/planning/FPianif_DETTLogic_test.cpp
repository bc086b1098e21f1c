// The activity list apart from its window: the condition texts, the lists a scope gives on a
// real archive, the sort, the period dates, the rights and the scratch copy for the prints.
#include "planning/FPianif_DETTLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "common/ProgramState.h"

#include "platform/db/PagedDynaset.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

using namespace ordivo;
using namespace ordivo::planning;

namespace {

// No plan, party or agent and an unrestricted login: the list without a scope, whose condition is
// a plain TRUE.
StatoElenco generale() { return StatoDaApertura({}, common::LoginState{}); }

FiltriElenco anno2024()
{
    FiltriElenco f;
    f.dal = QStringLiteral("01/01/2024");
    f.al = QStringLiteral("31/12/2024");
    return f;
}

// A ticked filter row. With no text, a valore left out means that no value was chosen and the row
// adds nothing; a Null QVariant is a chosen value that happens to be Null, and it filters on the
// empty text.
RigaFiltro riga(int campo, const QString& testo, std::optional<QVariant> valore = {})
{
    return {true, campo, testo, std::move(valore)};
}

struct ConditionCase {
    const char* id;
    StatoElenco stato;
    FiltriElenco filtri;
    const char* attivita;  // whitespace folded
    const char* clienti;   // the sub-query form
};

FiltriElenco con(FiltriElenco f, std::function<void(FiltriElenco&)> cambia)
{
    cambia(f);
    return f;
}

// The dates are typed day first and written month first between # signs. The leading TRUE stands
// for an absent scope and lets the other terms be joined with AND.
const ConditionCase kConditions[] = {
    {"general_year", generale(), anno2024(),
     "TRUE AND DATA>=#01/01/2024# AND DATA<#01/01/2025#", "AND TRUE"},
    {"february_upper_bound_next_day", generale(),
     con(anno2024(), [](FiltriElenco& f) {
         // The upper bound is the day after, with a strict <: 29 February becomes < 1 March,
         // written 03/01/2024, so an activity late on the 29th is still in.
         f.dal = "01/02/2024";
         f.al = "29/02/2024";
     }),
     "TRUE AND DATA>=#02/01/2024# AND DATA<#03/01/2024#", "AND TRUE"},
    {"only_to_do", generale(), con(anno2024(), [](FiltriElenco& f) {
         // An open activity has a state that is empty or Null; both have to be asked for, because
         // a comparison with '' does not match Null.
         f.svolte = false;
         f.periodo = false;
     }),
     "TRUE AND (NOTECLI.STATO='' OR ISNULL(NOTECLI.STATO))", "AND TRUE"},
    {"only_done", generale(), con(anno2024(), [](FiltriElenco& f) {
         // No Null test is needed here: a Null state does not satisfy <> ''.
         f.daSvolgere = false;
         f.periodo = false;
     }),
     "TRUE AND NOTECLI.STATO<>''", "AND TRUE"},
    {"client_code_with_apostrophe", StatoDaApertura({"", "D'A1", "", "", "C"}, {}),
     con(anno2024(), [](FiltriElenco& f) { f.periodo = false; }),
     "(NOTECLI.TIPOATT='C' OR NOTECLI.TIPOATT IS NULL) AND CODCLI='D''A1'", "AND TRUE"},
    {"firm_kind_and_code", StatoDaApertura({"", "F1", "", "F1", "D"}, {}),
     con(anno2024(), [](FiltriElenco& f) { f.periodo = false; }),
     "(NOTECLI.TIPOATT='D' OR NOTECLI.TIPOATT IS NULL) AND CODCLI='F1'", "AND TRUE"},
    {"plan_scope", StatoDaApertura({"P'1", "", "", "", ""}, {}),
     con(anno2024(), [](FiltriElenco& f) { f.periodo = false; }), "TRUE AND ID_PIANO='P''1'",
     "AND TRUE"},
    {"two_places_add_up", generale(), con(anno2024(), [](FiltriElenco& f) {
         // Two rows on the same field give two sub-queries joined by AND, so a client must match
         // both texts.
         f.periodo = false;
         f.righe[0] = riga(1, "ROMA");
         f.righe[1] = riga(1, "NORD");
     }),
     "TRUE",
     "AND TRUE AND CODCLI IN (SELECT DISTINCT CODICE FROM CLIENTI WHERE LOC LIKE '*ROMA*') AND "
     "CODCLI IN (SELECT DISTINCT CODICE FROM CLIENTI WHERE LOC LIKE '*NORD*')"},
    // The first agent by name filters before any value is clicked.
    {"agent_first_value", generale(), con(anno2024(), [](FiltriElenco& f) {
         f.periodo = false;
         f.righe[2] = riga(6, "", QVariant("A2"));
     }),
     "TRUE AND NOTECLI.AGENTE ='A2'", "AND TRUE"},
    {"typed_apostrophe_kept", generale(), con(anno2024(), [](FiltriElenco& f) {
         f.periodo = false;
         f.righe[0] = riga(0, "D'ANGELO");
     }),
     "TRUE",
     "AND TRUE AND CODCLI IN (SELECT DISTINCT CODICE FROM CLIENTI WHERE INDIR LIKE "
     "'*D''ANGELO*')"},
    {"null_priority_filters_empty", generale(), con(anno2024(), [](FiltriElenco& f) {
         f.periodo = false;
         f.righe[3] = riga(8, "", QVariant());
     }),
     "TRUE AND NOTECLI.PRIORITA =''", "AND TRUE"},
    {"unticked_row_and_empty_text_add_nothing", generale(), con(anno2024(), [](FiltriElenco& f) {
         f.periodo = false;
         f.righe[0] = riga(4, "", QVariant("X"));
         f.righe[0].attiva = false;
         f.righe[1] = riga(1, "");
         f.righe[2] = riga(7, "");  // an empty value list
     }),
     "TRUE", "AND TRUE"},
    {"bad_dates_add_nothing", generale(), con(anno2024(), [](FiltriElenco& f) {
         f.dal = "31/02/2024";
         f.al = "domani";
     }),
     "TRUE", "AND TRUE"},
};

void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.id; }

class ConditionTest : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionTest, TextsAsTheListAndTheBulkChangesUseThem)
{
    const CondizioniElenco c = CostruisciCondizioni(GetParam().stato, GetParam().filtri);
    EXPECT_EQ(c.CondizioneAttivita.simplified(), QString::fromUtf8(GetParam().attivita));
    EXPECT_EQ(c.CondizioneClienti.simplified(), QString::fromUtf8(GetParam().clienti));
}

INSTANTIATE_TEST_SUITE_P(Conditions, ConditionTest, ::testing::ValuesIn(kConditions),
                         [](const auto& info) { return std::string(info.param.id); });

// The list query joins CLIENTI, so the place filter appears as CLIENTI.LOC LIKE and not as the
// sub-query. Column 0 is the activity date.
TEST(ActivityListQuery, GeneralYearSortedByDateDescWithTheJoinedClientTerms)
{
    FiltriElenco f = anno2024();
    f.righe[0] = riga(1, "ROMA");
    const QString q = QueryElenco(CostruisciCondizioni(generale(), f), 0, "DESC");
    EXPECT_TRUE(q.startsWith("SELECT NOTECLI.*,CLIENTI.RAGSOC,"));
    EXPECT_TRUE(q.contains("IIF(NOTECLI.STATO='' OR ISNULL(NOTECLI.STATO),'Da Svolgere','Svolta') "
                           "AS DESCR_STATO FROM(NOTECLI LEFT JOIN CLIENTI ON "
                           "NOTECLI.CODCLI=CLIENTI.CODICE) LEFT JOIN TIPOINT ON "
                           "NOTECLI.TIPO=TIPOINT.COD WHERE TRUE"));
    EXPECT_TRUE(q.simplified().endsWith("AND DATA<#01/01/2025# AND TRUE AND CLIENTI.LOC LIKE "
                                        "'*ROMA*' ORDER BY NOTECLI.DATA DESC"));
}

TEST(ActivityListQuery, HeaderClicksTurnTheDirectionOrMoveTheColumn)
{
    // The sort starts on column 0, descending. A click on another column moves there and keeps the
    // direction; a second click on the same column turns it. So the state column goes DESC, then
    // ASC, and column 17 opens with ASC.
    int colonna = 0;
    QString verso = "DESC";
    ClickIntestazione(kColonnaStato, colonna, verso);
    EXPECT_EQ(colonna, kColonnaStato);
    EXPECT_EQ(verso, "DESC");
    ClickIntestazione(kColonnaStato, colonna, verso);
    EXPECT_EQ(verso, "ASC");
    EXPECT_EQ(CampoOrdine(colonna), "NOTECLI.STATO");
    ClickIntestazione(17, colonna, verso);
    EXPECT_EQ(verso, "ASC");
    EXPECT_EQ(CampoOrdine(colonna), "NOTECLI.ESITO");  // the activity's outcome, not the client's
    EXPECT_EQ(CampoOrdine(4), "LOC");
}

struct WeekCase {
    const char* id;
    QDate oggi;
    // 0 is the week before, 1 the current one, 2 the next.
    int voce;
    QDate dal;
};

// Weeks run from Monday to Sunday. Sunday 10 March 2024 belongs to the week of the 4th, so the
// next one starts the following day, the 11th; Wednesday 3 January 2024 goes back from Monday 1
// January to 25 December 2023.
const WeekCase kWeeks[] = {
    {"next_on_sunday", {2024, 3, 10}, 2, {2024, 3, 11}},
    {"current_on_monday", {2024, 3, 4}, 1, {2024, 3, 4}},
    {"previous_across_year", {2024, 1, 3}, 0, {2023, 12, 25}},
};

class WeekTest : public ::testing::TestWithParam<WeekCase> {};

TEST_P(WeekTest, MondayToSunday)
{
    const auto [dal, al] = SettimanaRapida(GetParam().oggi, GetParam().voce);
    EXPECT_EQ(dal, GetParam().dal);
    EXPECT_EQ(al, GetParam().dal.addDays(6));
}

INSTANTIATE_TEST_SUITE_P(Weeks, WeekTest, ::testing::ValuesIn(kWeeks),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(ActivityListPeriod, MonthsAndYear)
{
    EXPECT_EQ(PeriodoAnnoMese(2024, 2), std::pair(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    EXPECT_EQ(PeriodoAnnoMese(2023, 12), std::pair(QDate(2023, 12, 1), QDate(2023, 12, 31)));
    // Month 0 asks for the whole year.
    EXPECT_EQ(PeriodoAnnoMese(2024, 0), std::pair(QDate(2024, 1, 1), QDate(2024, 12, 31)));
}

// As with a real check box, a flag is changed first and ClickPeriodo is then told which box it
// was: 0 for the year, 1 for the month, 2 for the range. Unticking the year turns the range on and
// drops the month; unticking the range brings the year back.
TEST(ActivityListPeriod, ExactlyOneOfYearAndRangeStaysTicked)
{
    StatoPeriodo p;
    p.mese = true;
    ClickPeriodo(p, 1);
    p.anno = false;  // "Anno" unticked while "Mese" is ticked
    ClickPeriodo(p, 0);
    EXPECT_TRUE(p.dal);
    EXPECT_FALSE(p.mese);
    EXPECT_FALSE(p.annoAttivo);
    EXPECT_TRUE(p.dateAttive);
    p.dal = false;
    ClickPeriodo(p, 2);
    EXPECT_TRUE(p.anno);
    EXPECT_TRUE(p.annoAttivo);
    EXPECT_TRUE(p.udAnno);
    EXPECT_FALSE(p.dateAttive);
}

TEST(ActivityListRights, RestrictedUserDeletesOwnActivitiesOnly)
{
    common::LoginState limitato;
    limitato.UtenteLimitato = true;
    limitato.CodAgenteUtente = "A01";
    EXPECT_EQ(PuoEliminare(limitato, QVariant("A01")), true);
    EXPECT_EQ(PuoEliminare(limitato, QVariant("A02")), false);
    EXPECT_EQ(PuoEliminare(limitato, QVariant()), false);
    // For an unrestricted user the answer is nullopt, not true: the rule on the own agent has
    // nothing to say, and a caller has three outcomes to tell apart.
    EXPECT_EQ(PuoEliminare(common::LoginState{}, QVariant("A02")), std::nullopt);
}

TEST(ActivityListDetail, DayCountAndPanelPlace)
{
    const QDate oggi(2024, 3, 10);
    // An open activity counts from its date to today, so a future one is negative. A done one
    // counts up to the day it was done, 5 - 1 = 4 here, and has no count when that day is unknown.
    EXPECT_EQ(GiorniAttivita(false, oggi.addDays(-3), {}, oggi), 3);
    EXPECT_EQ(GiorniAttivita(false, oggi.addDays(1), {}, oggi), -1);
    EXPECT_EQ(GiorniAttivita(true, oggi.addDays(-5), oggi.addDays(-1), oggi), 4);
    EXPECT_EQ(GiorniAttivita(true, oggi, {}, oggi), std::nullopt);
    EXPECT_EQ(TopDettaglio(10, 20, 1, 2, 600, 200), 10 + 20 * 5);
    EXPECT_EQ(TopDettaglio(10, 20, 1, 20, 600, 200), 400);  // as low as the grid lets it
}

struct ResizeCase {
    const char* id;
    int W, H;
    bool largo, alto;
};

// Width and height are judged separately, with 12000 and 8250 already counting as large enough:
// one unit less keeps the designed positions on that axis.
const ResizeCase kResizes[] = {
    {"both", 15000, 9000, true, true},
    {"at_thresholds", 12000, 8250, true, true},
    {"narrow", 11999, 9000, false, true},
    {"low", 15000, 8249, true, false},
};

class ResizeTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeTest, BelowAThresholdTheDesignHolds)
{
    // The expected values hang on each other: the logo is placed from the right edge and the tab
    // width is taken from it; the tab is placed from the bottom and the grid height is taken from
    // it. At W = 15000 the bar is 14700 wide, at H = 9000 the tab ends at 8450.
    const PosizioniElenco d = PosizioniProgettate();
    const ResizeCase& c = GetParam();
    const PosizioniElenco p = RidimensionaElenco(d, c.W, c.H);
    EXPECT_EQ(p.pbar.width, c.largo ? c.W - 300 : d.pbar.width);
    EXPECT_EQ(p.logo.left, c.largo ? c.W - 150 - d.logo.width : d.logo.left);
    EXPECT_EQ(p.tab.width, c.largo ? p.logo.left - 150 : d.tab.width);
    EXPECT_EQ(p.chiudi.left, p.logo.left);
    EXPECT_EQ(p.tab.top, c.alto ? c.H - 550 - d.tab.height : d.tab.top);
    EXPECT_EQ(p.chiudi.top, c.alto ? p.logo.top + d.logo.height + 150 : d.chiudi.top);
    EXPECT_EQ(p.griglia.height,
              c.alto ? p.tab.top - d.pbar.height - 30 - 30 - d.griglia.top : d.griglia.height);
    EXPECT_EQ(p.griglia.width, d.griglia.width);
}

INSTANTIATE_TEST_SUITE_P(Resizes, ResizeTest, ::testing::ValuesIn(kResizes),
                         [](const auto& info) { return std::string(info.param.id); });

// The lists on a real archive.
class ActivityListArchive : public test::ArchiveTest {
protected:
    // C1 lies in ROMA NORD and D'A1 in ROMA, which the test with two place rows depends on; the
    // agent and kind of P1 are the defaults expected for a plan.
    void SetUp() override
    {
        ArchiveTest::SetUp();
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A01', 'Rossi')");
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A02', 'Bianchi')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, LOC, CODAGE) VALUES "
                     "('C1', 'Uno', 'ROMA NORD', 'A01')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, LOC, CODAGE) VALUES "
                     "('D''A1', 'Due', 'ROMA', 'A01')");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Ditta Uno')");
        m_db.execute("INSERT INTO PIANIFICAZIONI (COD, DESCR, CODAGE, TIPO_ATT) VALUES "
                     "('P1', 'Piano', 'A01', 'VIS')");
    }
    // tipoatt, stato and esito are QVariant so that a test can store Null and the empty text as
    // two different things. COSTO is stored as Null, which the scratch copy test relies on. The
    // returned id is the highest in the table.
    int attivita(const QString& cli, const QVariant& tipoatt, const QString& agente,
                 const QDateTime& data, const QString& piano = {}, const QVariant& stato = {},
                 const QVariant& esito = {})
    {
        m_db.execute("INSERT INTO NOTECLI (CODCLI, TIPOATT, AGENTE, DATA, ID_PIANO, STATO, ESITO, "
                     "COSTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     db::ExecuteMode::FailOnError,
                     {cli, tipoatt, agente, data, piano, stato, esito, QVariant()});
        db::Recordset rs = m_db.openRecordset("SELECT MAX(ID_ATTIV) AS N FROM NOTECLI",
                                              db::RecordsetType::Snapshot);
        return rs.value(0).toInt();
    }
    // Runs the whole path of the list, from scope and filters to conditions, query and paged
    // dynaset. The ids come back in the order of the query, so a comparison checks the sort as
    // well as the rows.
    QList<int> elenco(const StatoElenco& s, const FiltriElenco& f, int colonna = 0,
                      const QString& verso = "ASC")
    {
        db::Recordset rs =
            db::openPagedDynaset(m_db, QueryElenco(CostruisciCondizioni(s, f), colonna, verso));
        QList<int> out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.value("ID_ATTIV").toInt();
        return out;
    }
    static FiltriElenco annoCorrente()
    {
        FiltriElenco f;
        const auto [dal, al] = PeriodoAnnoMese(2024, 0);
        f.dal = dal.toString("dd/MM/yyyy");
        f.al = al.toString("dd/MM/yyyy");
        return f;
    }
    const QDateTime m_marzo{QDate(2024, 3, 6), QTime(10, 0)};
};

TEST_F(ActivityListArchive, AgentCardAfterAPlanListsTheAgentsClientActivitiesOfTheYear)
{
    // Expected although it belongs to plan P1: the agent list does not look at the plan.
    const int c = attivita("C1", "C", "A01", m_marzo, "P1");
    const int nullo = attivita("C1", QVariant(), "A01", m_marzo.addDays(1));
    attivita("F1", "D", "A01", m_marzo);              // a firm's
    attivita("C1", "", "A01", m_marzo);               // added in a plan list
    attivita("C1", "C", "A02", m_marzo);              // another agent
    attivita("C1", "C", "A01", m_marzo.addYears(-1)); // last year
    const StatoElenco piano = StatoDaApertura({"P1", "", "", "", ""}, {});
    ASSERT_EQ(piano.Modalita, kModoPiano);
    const StatoElenco agente = StatoDaApertura({"", "", "A01", "", "C"}, {});
    EXPECT_EQ(agente.Modalita, kModoAgente);
    EXPECT_EQ(elenco(agente, annoCorrente()), (QList<int>{c, nullo}));
}

TEST_F(ActivityListArchive, EmptyKindInPlanAndGeneralListsOnlyNullEverywhere)
{
    // The firm and agent lists ask for their own kind or Null, and an empty text is neither, so
    // vuoto drops out of them. The plan and general lists have no condition on the kind and show
    // both.
    const int vuoto = attivita("F1", "", "A01", m_marzo, "P1");
    const int nullo = attivita("F1", QVariant(), "A01", m_marzo.addDays(1), "P1");
    const FiltriElenco f = annoCorrente();
    EXPECT_EQ(elenco(StatoDaApertura({"P1", "", "", "", ""}, {}), f), (QList<int>{vuoto, nullo}));
    EXPECT_EQ(elenco(generale(), f), (QList<int>{vuoto, nullo}));
    EXPECT_EQ(elenco(StatoDaApertura({"", "F1", "", "F1", "D"}, {}), f), QList<int>{nullo});
    EXPECT_EQ(elenco(StatoDaApertura({"", "", "A01", "", "C"}, {}), f), QList<int>{nullo});
}

TEST_F(ActivityListArchive, ApostropheCodeAndTypedTextFindTheirActivities)
{
    const int dA1 = attivita("D'A1", "C", "A01", m_marzo);
    attivita("C1", "C", "A01", m_marzo);
    EXPECT_EQ(elenco(StatoDaApertura({"", "D'A1", "", "", "C"}, {}), annoCorrente()),
              QList<int>{dA1});
    m_db.execute("UPDATE CLIENTI SET INDIR = 'VIA D''ANGELO 1' WHERE CODICE = 'D''A1'");
    FiltriElenco f = annoCorrente();
    f.righe[0] = riga(0, "D'ANGELO");
    EXPECT_EQ(elenco(generale(), f), QList<int>{dA1});
}

TEST_F(ActivityListArchive, TwoPlaceRowsListClientsHoldingBoth)
{
    // ROMA NORD holds both texts; the client in ROMA alone matches the first row and fails the
    // second.
    const int entrambe = attivita("C1", "C", "A01", m_marzo);
    attivita("D'A1", "C", "A01", m_marzo);
    FiltriElenco f = annoCorrente();
    f.righe[0] = riga(1, "ROMA");
    f.righe[1] = riga(1, "NORD");
    EXPECT_EQ(elenco(generale(), f), QList<int>{entrambe});
    // The sub-query form selects the same rows on NOTECLI alone.
    const CondizioniElenco c = CostruisciCondizioni(generale(), f);
    // CondizioneClienti begins with AND, so it can be appended as it is; no table but NOTECLI is
    // named in the outer FROM.
    db::Recordset rs = m_db.openRecordset("SELECT ID_ATTIV FROM NOTECLI WHERE "
                                              + c.CondizioneAttivita + c.CondizioneClienti,
                                          db::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toInt(), entrambe);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
}

TEST_F(ActivityListArchive, StateColumnSortsByTheStoredStateAndOutcomeByTheActivitys)
{
    // With the same outcome on every client, a sort on CLIENTI.ESITO would see no difference
    // between the rows; the order checked last has to come from the activity's own ESITO.
    m_db.execute("UPDATE CLIENTI SET ESITO = 'ZZZ'");
    const int svolta = attivita("C1", "C", "A01", m_marzo, {}, "S", "Bene");
    const int nulla = attivita("C1", "C", "A01", m_marzo.addDays(1), {}, QVariant(), "Male");
    const int vuota = attivita("C1", "C", "A01", m_marzo.addDays(2), {}, "", "Attesa");
    db::Recordset rs = db::openPagedDynaset(
        m_db, QueryElenco(CostruisciCondizioni(generale(), annoCorrente()), 0, "ASC"));
    // Positions count from 0, so 1 is the second activity by date.
    rs.setAbsolutePosition(1);
    EXPECT_EQ(rs.value("DESCR_STATO").toString(), "Da Svolgere");  // a Null state
    const QList<int> asc = elenco(generale(), annoCorrente(), kColonnaStato, "ASC");
    // Null and the empty state come before S. Their order between themselves is left open, so just
    // the ends are compared.
    EXPECT_EQ(asc.last(), svolta);
    EXPECT_EQ(elenco(generale(), annoCorrente(), kColonnaStato, "DESC").first(), svolta);
    EXPECT_EQ(elenco(generale(), annoCorrente(), 17, "ASC"), (QList<int>{vuota, svolta, nulla}));
}

TEST_F(ActivityListArchive, ModesCaptionsAndDefaults)
{
    const QDate oggi(2024, 3, 10);
    m_db.execute("UPDATE PIANIFICAZIONI SET DATA_INI = ?", db::ExecuteMode::FailOnError,
                 {QDateTime(QDate(2024, 4, 1), QTime())});
    common::LoginState limitato;
    limitato.UtenteLimitato = true;
    limitato.ModalitaRistretta = true;
    limitato.CodAgenteUtente = "A02";
    // "Tutte le pianificazioni" for a restricted user: the user's agent list.
    const StatoElenco tutte = StatoDaApertura({}, limitato);
    // Nothing is asked for at opening, but the restricted login turns the general list into the
    // list of its own agent, A02.
    ASSERT_EQ(tutte.Modalita, kModoAgente);
    const ImpostazioniModo ma = ImpostaModalita(tutte);
    EXPECT_EQ(ma.ChiaveLayout, "LC_Pianif_Agente");
    EXPECT_EQ(LeggiRecordPadre(m_db, tutte, ma, limitato, oggi).titolo,
              "Elenco attività per l'agente  [ Bianchi ]");
    db::Recordset agenti = m_db.openRecordset(QueryAgentiElenco(limitato).sql,
                                              db::RecordsetType::Snapshot,
                                              QueryAgentiElenco(limitato).parametri);
    EXPECT_EQ(agenti.recordCount(), 1);
    const StatoElenco gen = generale();
    EXPECT_EQ(LeggiRecordPadre(m_db, gen, ImpostaModalita(gen), {}, oggi).titolo,
              "Elenco attività ");
    const StatoElenco piano = StatoDaApertura({"P1", "", "", "", ""}, {});
    const DatiScope dp = LeggiRecordPadre(m_db, piano, ImpostaModalita(piano), {}, oggi);
    EXPECT_EQ(dp.titolo, "Elenco attività per la pianificazione [ Piano ]");
    EXPECT_EQ(dp.DefaultAgente, "A01");
    EXPECT_EQ(dp.DefaultTipo, "VIS");
    EXPECT_EQ(dp.DefaultData, QDate(2024, 4, 1));
    const StatoElenco ditta = StatoDaApertura({"", "F1", "", "F1", "D"}, {});
    const ImpostazioniModo md = ImpostaModalita(ditta);
    EXPECT_EQ(LeggiRecordPadre(m_db, ditta, md, {}, oggi).titolo,
              "Elenco attività per la Ditta [ Ditta Uno ]");
    EXPECT_TRUE(md.ColonneFisse.contains("*2X*3X"));
    EXPECT_FALSE(md.picker[kPickerCli].visible);
    // A code that is not in the archive leaves the name in the title empty and the date on today,
    // with no failure.
    const StatoElenco nessuno = StatoDaApertura({"", "NONE", "", "", "C"}, {});
    const DatiScope dn = LeggiRecordPadre(m_db, nessuno, ImpostaModalita(nessuno), {}, oggi);
    EXPECT_EQ(dn.titolo, "Elenco attività per il cliente [  ]");
    EXPECT_EQ(dn.DefaultData, oggi);
}

TEST_F(ActivityListArchive, ScratchCopyFillsTheWeeksCovered)
{
    // 6 and 12 March lie in the weeks from Monday 4 to Sunday 17 March 2024, which gives the 14
    // days counted below. The days that already have an activity get a filler row too, so the copy
    // holds 16 rows.
    attivita("C1", "C", "A01", m_marzo);
    attivita("C1", "C", "A01", QDateTime(QDate(2024, 3, 12), QTime(15, 0)));
    const QDateTime adesso(QDate(2024, 3, 20), QTime(9, 0));
    db::Recordset lista = db::openPagedDynaset(
        m_db, QueryElenco(CostruisciCondizioni(generale(), annoCorrente()), 0, "ASC"));
    CreaDbTemp(lista, scratchFile(), true, adesso);
    db::Database scratch = db::Database::open(scratchFile());
    db::Recordset bare = scratch.openRecordset(
        "SELECT DATA FROM NOTECLI WHERE CODCLI IS NULL ORDER BY DATA",
        db::RecordsetType::Snapshot);
    ASSERT_EQ(bare.recordCount(), 14);
    bare.moveFirst();
    // Filler rows take the time of the first activity, 10:00, and not that of the second, 15:00,
    // nor the time of the copy.
    EXPECT_EQ(bare.value(0).toDateTime().toString("dd/MM/yyyy hh:mm"), "04/03/2024 10:00");
    bare.moveLast();
    EXPECT_EQ(bare.value(0).toDateTime().toString("dd/MM/yyyy hh:mm"), "17/03/2024 10:00");
    db::Recordset copiate = scratch.openRecordset(
        "SELECT COSTO, ESITO FROM NOTECLI WHERE CODCLI = 'C1'", db::RecordsetType::Snapshot);
    ASSERT_EQ(copiate.recordCount(), 2);
    EXPECT_EQ(copiate.value("COSTO").toDouble(), 0.0);  // a Null cost
    EXPECT_EQ(copiate.value("ESITO").toString(), "");
    // toString gives an empty text for Null too, so isNull is what proves that the copy stores ''.
    EXPECT_FALSE(copiate.value("ESITO").isNull());
    // Closed because CreaDbTemp is about to write the same file again.
    scratch.close();
    // An empty list leaves the table empty, fill or not.
    FiltriElenco nessuna = annoCorrente();
    // A period of one day with no activities. The count of 0 also shows that the rows of the first
    // copy are gone.
    nessuna.al = "01/01/2024";
    nessuna.dal = "01/01/2024";
    db::Recordset vuota = db::openPagedDynaset(
        m_db, QueryElenco(CostruisciCondizioni(generale(), nessuna), 0, "ASC"));
    CreaDbTemp(vuota, scratchFile(), true, adesso);
    scratch = db::Database::open(scratchFile());
    EXPECT_EQ(scratch.openRecordset("NOTECLI", db::RecordsetType::Snapshot).recordCount(), 0);
}

TEST_F(ActivityListArchive, PlanningProposalTakesTheEarliestToDo)
{
    // To do are 9 March at 10:00 and 7 March at 11:00; 6 March is earlier but done. The later date
    // is inserted first, so taking the first row found would give the wrong proposal.
    attivita("C1", "C", "A01", m_marzo.addDays(3), "P1");
    attivita("C1", "C", "A01", m_marzo, "P1", "S");
    attivita("C1", "C", "A01", m_marzo.addDays(1).addSecs(3600), "P1");
    const StatoElenco piano = StatoDaApertura({"P1", "", "", "", ""}, {});
    const CondizioniElenco c = CostruisciCondizioni(piano, annoCorrente());
    const DefaultPianificazione d =
        InizializzaDefault(m_db, c, "ID_PIANO", kModoPiano, {2024, 4, 1}, {2024, 3, 1});
    EXPECT_EQ(d.data, "07/03/2024");
    EXPECT_EQ(d.ora, "11:00");
    const StatoElenco altro = StatoDaApertura({"P2", "", "", "", ""}, {});
    const DefaultPianificazione n = InizializzaDefault(
        m_db, CostruisciCondizioni(altro, annoCorrente()), "ID_PIANO", kModoPiano, {2024, 4, 1},
        {2024, 3, 1});
    // With no activity to do, plan mode proposes the first of the two dates passed in, at 08:00.
    EXPECT_EQ(n.data, "01/04/2024");
    EXPECT_EQ(n.ora, "08:00");
}

TEST_F(ActivityListArchive, AgentTooltipName)
{
    EXPECT_EQ(NomeAgente(m_db, "A01"), "Rossi");
    // An unknown code gives an empty name, and the apostrophe in it must not break the query.
    EXPECT_EQ(NomeAgente(m_db, "A'9"), "");
}

}  // namespace
