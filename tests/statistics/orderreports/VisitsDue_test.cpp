// Clients due for a visit: the searches and the print as a table of users, the due rule on a
// real archive (intervals read as numbers, bounds, no last visit), clients once or once per
// term, the zone in the grid but not the print, the opening's update, and the window.
#include "statistics/orderreports/Rivisite.h"
#include "statistics/orderreports/RivisiteLogic.h"

#include "statistics/frame/LayoutPrint.h"
#include "statistics/frame/WindowSteps.h"

#include "common/IntervData.h"
#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Decides which clients are due by adding the interval in days to the date of the last visit and
// testing the sum against a period. The first part compares the search and the print's selection
// as texts for three kinds of user. The second runs them on an archive whose clients each stand
// for one edge of the rule, and then repeats the search through the window. Intervals that are
// null have to be filled by AggiornaPeriodicita before a search, which the window does as it
// opens.
const char kPeriodo[] = "(data_ult + val(periodicita) >= #03/01/2026#) and "
                        "(data_ult + val(periodicita) <= #03/31/2026#)";
// The print tests more than the search: the interval must be above 0 and the last visit must be a
// date, whoever the user is. It also writes dates as date(year,month,day), where the SQL uses
// month/day/year between # signs.
const char kStampa[] = "Val({CLIENTI.PERIODICITA}) > 0 AND IsDate(Cstr({CLIENTI.DATA_ULT})) and "
                       "({CLIENTI.DATA_ULT} + Val({CLIENTI.PERIODICITA})) >= date(2026,3,1) and "
                       "({CLIENTI.DATA_ULT} + Val({CLIENTI.PERIODICITA})) <= date(2026,3,31)";

struct RivisiteCase {
    const char* id;
    const char* agente;      // ticked agent's code, or none
    const char* ristretto;   // a restricted user's agent, or none
    const char* sql;         // before the period
    const char* selezione;   // before the common part
    QVariantList parametri;  // the zone "Sant'Elena" is always ticked
};

// Only the first search asks for an interval above 0. A ticked agent gets distinct rows of named
// columns, while a restricted user gets every column of the join and so one row per term. The
// restricted user's own agent replaces the ticked one, with B'2 bound as it is but doubled in the
// selection.
const RivisiteCase kRivisite[] = {
    {"all_clients", nullptr, nullptr, "select * from clienti where val(periodicita) > 0 and ",
     "", {"Sant'Elena"}},
    {"agent", "A1", nullptr,
     "select distinct codice,ragsoc,indir,loc,prov,cap,zona,tel_uf,fax,port,tel_ab,"
     "denominazione,email from clienti inner join cliditt on clienti.codice=cliditt.codcli "
     "where cliditt.codage=? and ",
     "{CLIDITT.CODAGE}='A1' AND ", {"A1", "Sant'Elena"}},
    {"restricted_whatever_the_choice", "A1", "B'2",
     "select * from clienti inner join cliditt on clienti.codice=cliditt.codcli where "
     "cliditt.codage=? and ",
     "{CLIDITT.CODAGE}='B''2' AND ", {"B'2", "Sant'Elena"}},
};

class RivisiteStatements : public ::testing::TestWithParam<RivisiteCase> {};

TEST_P(RivisiteStatements, SearchAndPrintForEachUser)
{
    const RivisiteCase& c = GetParam();
    SceltaRivisite s;
    s.dal = QDate(2026, 3, 1);
    s.al = QDate(2026, 3, 31);
    // The filter keeps its own caption; only the tick and the chosen entry are replaced.
    if (c.agente)
        s.agente = {s.agente.nome, true, VoceLista{c.agente, "Rossi"}};
    if (c.ristretto)
        s.agenteRistretto = QString::fromLatin1(c.ristretto);
    s.zona = {s.zona.nome, true, VoceLista{"Sant'Elena", "Sant'Elena"}};
    const auto [sql, parametri] = RicercaRivisite(s);
    // The zone is the last condition, so its value is also the last parameter, after the agent's
    // where there is one.
    EXPECT_EQ(sql, QString::fromLatin1(c.sql) + kPeriodo + " and clienti.zona = ?");
    EXPECT_EQ(parametri, c.parametri);
    const StampaOperazione op = StampaRivisite(s);
    EXPECT_EQ(op.report, "rivisite.rpt");
    EXPECT_TRUE(op.tabelleStampe.isEmpty());
    EXPECT_EQ(op.selezione, QString::fromLatin1(c.selezione) + kStampa);  // never the zone
    EXPECT_EQ(op.titolo, "Stampa visite da effettuare");
    EXPECT_EQ(FormulaDi(op, "DataCalcolo"), "'Dal 01/03/2026  al 31/03/2026'");
}

INSTANTIATE_TEST_SUITE_P(, RivisiteStatements, ::testing::ValuesIn(kRivisite),
                         [](const auto& info) { return std::string(info.param.id); });

class VisitsDue : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        m_login = common::Login;
        for (const char* t : {"CLIENTI", "CLIDITT", "AGENTI", "ZONE"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/rivisite.rpt"),
                                settings::PathProgramma + "rivisite.rpt"));
        // A2 comes first by name but second by code, so the window test can tell which of the two
        // orders the list follows.
        riga("AGENTI", {{"CODAGE", "A2"}, {"RAGSOC", "Bianchi"}});
        riga("AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "Rossi"}});
        riga("ZONE", {{"DESCR", "Sant'Elena"}});
        // Due on 10 March unless said otherwise.
        cliente("C1", "Inizio", QDate(2026, 2, 28), "1", "Sant'Elena");  // on the start
        // Val reads the digits at the front of "30a" and stops at the letter: 1 March plus 30 days
        // is 31 March, the last day that still counts.
        cliente("C2", "Fine", QDate(2026, 3, 1), "30a", "Centro");       // on the end
        cliente("C3", "Zero", QDate(2026, 3, 10), "0", "Centro");
        cliente("C4", "Vuoto", QDate(2026, 3, 10), "", "Centro");
        // An invalid date leaves DATA_ULT out of the row, so there is nothing to add the 5 days to
        // and the client is never due.
        cliente("C5", "Senza visita", QDate(), "5", "Centro");
        cliente("C6", "Dopo", QDate(2026, 3, 31), "1", "Centro");         // 1 April
        // The null pointer leaves PERIODICITA out of the row, which makes this the one client with
        // a null interval.
        cliente("C7", "Nullo", QDate(2026, 3, 10), nullptr, "Centro");
        // Two terms with the same agent under different firms make a join return each of these
        // clients twice, which separates the searches that remove duplicates from those that do
        // not.
        for (const char* cli : {"C1", "C3", "C6"}) {
            termine(cli, "F1", "A1");
            termine(cli, "F2", "A1");
        }
        termine("C2", "F1", "A2");
    }
    void TearDown() override
    {
        common::Login = m_login;
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    void riga(const char* t, const QVariantMap& campi)
    {
        test::RigaTabella(m_db, QString::fromLatin1(t), campi);
    }
    void cliente(const char* cod, const char* rag, const QDate& ultima, const char* giorni,
                 const char* zona)
    {
        QVariantMap r{{"CODICE", cod}, {"RAGSOC", rag}, {"ZONA", zona}};
        if (ultima.isValid())
            r["DATA_ULT"] = ultima;
        if (giorni)
            r["PERIODICITA"] = giorni;
        riga("CLIENTI", r);
    }
    void termine(const char* cli, const char* ditta, const char* age)
    {
        riga("CLIDITT", {{"CODCLI", cli}, {"CODDIT", ditta}, {"CODAGE", age}});
    }
    SceltaRivisite marzo() const
    {
        SceltaRivisite s;
        s.dal = QDate(2026, 3, 1);
        s.al = QDate(2026, 3, 31);
        return s;
    }
    // Runs the search as the window would and returns the codes. They are sorted because the
    // statement asks for no order, and repeated codes are kept so that a test can count them.
    QStringList trovati(const SceltaRivisite& s)
    {
        const auto [sql, parametri] = RicercaRivisite(s);
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot, parametri);
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.value("CODICE").toString();
        out.sort();
        return out;
    }
    QString m_titolo;
    common::LoginState m_login;
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(VisitsDue, TheDueRuleReadsTheIntervalAsANumberAndKeepsBothBounds)
{
    // The result counts the rows changed, here only C7. It has to run before the first search,
    // since Val is applied to the interval of every client.
    EXPECT_EQ(AggiornaPeriodicita(m_db), 1);  // the opening's: Val of a Null would fail
    SceltaRivisite s = marzo();
    // C1 falls due on 28 February plus 1 day, which is 1 March, and C2 on 31 March, so both ends
    // are included. C3 drops out for its interval of 0 and C6 because it falls on 1 April.
    EXPECT_EQ(trovati(s), (QStringList{"C1", "C2"}));
    s.agente = {s.agente.nome, true, VoceLista{"A1", "Rossi"}};
    EXPECT_EQ(trovati(s), (QStringList{"C1", "C3"}));  // an interval of 0 counts, once each
    // The ticked agent is still set; the restricted one takes over and the search loses its
    // distinct.
    s.agenteRistretto = QStringLiteral("A1");
    EXPECT_EQ(trovati(s), (QStringList{"C1", "C1", "C3", "C3"}));  // once per term
    // Starting again from March clears both agent choices, which would otherwise narrow the zone
    // search.
    s = marzo();
    s.zona = {s.zona.nome, true, VoceLista{"Sant'Elena", "Sant'Elena"}};
    EXPECT_EQ(trovati(s), (QStringList{"C1"}));
    // The same choice that found only C1 is printed, and C2 from another zone must come back.
    const QString testo = StampatoLayout(StampaRivisite(s), m_db);
    EXPECT_TRUE(testo.contains("C1\tInizio")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("C2\tFine"));  // the zone does not narrow the print
    EXPECT_TRUE(testo.contains("Dal 01/03/2026  al 31/03/2026"));
    for (const char* no : {"Zero", "Vuoto", "Senza visita", "Dopo"})
        EXPECT_FALSE(testo.contains(QLatin1String(no))) << no;
    s = marzo();
    s.dal = QDate(2026, 4, 1);  // start after end
    // No date can be on or after 1 April and on or before 31 March, so the search gives no rows
    // and raises no error.
    EXPECT_TRUE(trovati(s).isEmpty());
}

TEST_F(VisitsDue, TheAgentPrintListsAClientOnce)
{
    // The fixture leaves C7 with a null interval, so the update that the window makes on opening
    // is done by hand here.
    AggiornaPeriodicita(m_db);
    SceltaRivisite s = marzo();
    s.agente = {s.agente.nome, true, VoceLista{"A1", "Rossi"}};
    const QString testo = StampatoLayout(StampaRivisite(s), m_db);
    // C1 has two terms with this agent, yet its line must appear once.
    EXPECT_EQ(testo.count("C1\tInizio"), 1) << testo.toStdString();
    EXPECT_FALSE(testo.contains("Zero"));  // the print wants an interval above 0
    // C2 is due in the period but belongs to A2, so the agent's selection leaves it out.
    EXPECT_FALSE(testo.contains("Fine"));
}

TEST_F(VisitsDue, TheWindowFillsNullIntervalsAndSearchesTheFirstAgentByName)
{
    QString testo;
    test::whenOpen("Rivisite", [&](QWidget& w) {
        // Read while the window is open and before any search: the opening alone must have turned
        // C7's null into "0".
        EXPECT_EQ(m_db.openRecordset("SELECT PERIODICITA FROM CLIENTI WHERE CODICE='C7'",
                                     db::RecordsetType::Snapshot)
                      .value(0)
                      .toString(),
                  "0");
        auto* periodo = figlio<common::IntervData>(w, "IntData");
        EXPECT_EQ(periodo->DataIniziale(), vb::today());
        // The period starts from today by default, but the clients have fixed dates, so March 2026
        // is set by hand.
        periodo->setDataIniziale(QDate(2026, 3, 1));
        periodo->setDataFinale(QDate(2026, 3, 31));
        figlio<QCheckBox>(w, "Check1")->setChecked(true);  // none picked: Bianchi, first by name
        figlio<QPushButton>(w, "bBtCerca")->click();
        auto* griglia = figlio<ui::BoundGrid>(w, "DBGrid1");
        // A2 has a single term, with C2, so one row is right; a search for A1 would have found C1
        // and C3.
        EXPECT_EQ(griglia->model()->rowCount(), 1);
        // The 13 columns are those named in the agent's search, from codice to email; selecting
        // every column of the join would give a different grid.
        EXPECT_EQ(griglia->model()->columnCount(), 13);
        EXPECT_EQ(griglia->model()->index(0, 0).data().toString(), "C2");
        testo = anteprimaStampa(w, m_db, m_titolo);
        w.close();
    });
    Rivisite::Apri();
    EXPECT_EQ(m_titolo, "Stampa visite da effettuare");
    EXPECT_TRUE(testo.contains("C2\tFine")) << testo.toStdString();
    // C1 is due in March too, but through A1, so finding it here would mean that the print had
    // lost the agent.
    EXPECT_FALSE(testo.contains("Inizio"));
}

}  // namespace
}  // namespace ordivo::statistics
