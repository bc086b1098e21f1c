/*
 * Checks how the due-date prints choose their rows, from the text of the conditions to the rows
 * they pick. CondizioniPeriodi turns periods and an agent into SQL, which CopiaScadenze uses to
 * fill the scratch file, and PreparaQuoteIncassate computes the collected share of each due date.
 * FormulaSelezione builds a report formula, compared as text and also run by the report language
 * evaluator on a made-up row. TitoloScadenze is checked for the heading that goes with the same
 * states.
 */
#include "accounts/duedates/ScadPagamLogicSelezione.h"

#include "support/RigaTabella.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/report/LanguageEvaluator.h"
#include "platform/vb/Clock.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <map>

namespace ordivo::accounts {
namespace {

// Defined above kCopie because that table copies them during static initialisation, which follows
// the order of definition within a file.
const QDate kGen1(2030, 1, 1), kGen31(2030, 1, 31), kFeb1(2030, 2, 1), kFeb28(2030, 2, 28);

// The first number of a period picks the date field: 1 due date, 2 invoice, 3 payment, 4 agency
// commission invoice, 5 agent commission payment, 6 collection. Codes 3 and 6 both filter on
// DATPAG and differ in the caption. The id becomes part of the test name, so it must be unique and
// made of letters, digits and underscores.
struct CopiaCase {
    const char* id;
    QList<PeriodoScadenze> periodi;
    const char* agente;
    const char* condizione;
    const char* testoPeriodo;
};
// Spaces count, since the texts are compared exactly: a condition ends with a blank, and the agent
// after a period brings its own, hence the double space before AND. A quote in the agent code is
// doubled (O'K becomes 'O''K'). The period text is a formula that starts from '' and adds one line
// for each period, so it stays valid with no periods.
const CopiaCase kCopie[] = {
    {"nothing", {}, "", "", "''"},
    {"agent_only", {}, "O'K", "PAGAM.AGENTE='O''K' ", "''"},
    {"due_and_invoice",
     {{1, kGen1, kGen31}, {2, kFeb1, kFeb28}},
     "",
     "PAGAM.SCADENZA >= #01/01/2030# AND PAGAM.SCADENZA <= #01/31/2030# "
     "AND PAGAM.DATFAT >= #02/01/2030# AND PAGAM.DATFAT <= #02/28/2030# ",
     "''+'(scadenza) dal 01/01/2030 al 31/01/2030'+chr(13)"
     "+'(fattura) dal 01/02/2030 al 28/02/2030'+chr(13)"},
    {"payment_collection_and_agent",
     {{3, kGen1, kGen31}, {6, kFeb1, kFeb28}},
     "A1",
     "PAGAM.DATPAG >= #01/01/2030# AND PAGAM.DATPAG <= #01/31/2030# "
     "AND PAGAM.DATPAG >= #02/01/2030# AND PAGAM.DATPAG <= #02/28/2030#  AND PAGAM.AGENTE='A1' ",
     "''+'(pagamento) dal 01/01/2030 al 31/01/2030'+chr(13)"
     "+'(incasso) dal 01/02/2030 al 28/02/2030'+chr(13)"},
    {"commissions",
     {{4, kGen1, kGen31}, {5, kFeb1, kFeb28}},
     "",
     "PAGAM.DATAFAT_PROVV >= #01/01/2030# AND PAGAM.DATAFAT_PROVV <= #01/31/2030# "
     "AND PAGAM.DATAPAG_PROVV_AGE >= #02/01/2030# AND PAGAM.DATAPAG_PROVV_AGE <= #02/28/2030# ",
     "''+'(provv.agenzia) dal 01/01/2030 al 31/01/2030'+chr(13)"
     "+'(provv.agente) dal 01/02/2030 al 28/02/2030'+chr(13)"},
};

class CondizioniCopiaTest : public ::testing::TestWithParam<CopiaCase> {};

TEST_P(CondizioniCopiaTest, PeriodsThenAgent) {
    const CondizioniCopia c = CondizioniPeriodi(GetParam().periodi, GetParam().agente);
    EXPECT_EQ(c.condizione, QString(GetParam().condizione));
    EXPECT_EQ(c.testoPeriodo, QString(GetParam().testoPeriodo));
}

INSTANTIATE_TEST_SUITE_P(ScadPagam, CondizioniCopiaTest, ::testing::ValuesIn(kCopie),
                         [](const auto& info) { return std::string(info.param.id); });

class CopiaTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        for (const char* t : {"PAGAM", "RISOLTI", "PAGAM_RISOLTI"})
            m_db.execute(QStringLiteral("DELETE FROM ") + t);
    }
    void riga(const QString& tabella, const QVariantMap& campi) {
        test::RigaTabella(m_db, tabella, campi);
    }
    // Returns the id of the row just inserted, which relies on IDPAG growing with each insert.
    int scadenza(const QDate& scad, double importo, const QString& agente = "A1") {
        riga("PAGAM", {{"CODCLI", "C1"}, {"DITTA", "F1"}, {"AGENTE", agente},
                       {"SCADENZA", scad}, {"IMPORTO_VAL", importo}, {"IMPORTO", importo}});
        return maxId("SELECT MAX(IDPAG) FROM PAGAM");
    }
    // The amount goes on the link row, not on the collection, because the share is worked out from
    // what is linked to the due date. The collection must be inserted first, so that MAX(IDRIS)
    // finds it.
    void incasso(int idPag, const QDate& data, double importo) {
        riga("RISOLTI", {{"CODCLI", "C1"}, {"DITTA", "F1"}, {"DATAASS", data}});
        riga("PAGAM_RISOLTI", {{"IDPAG", idPag},
                               {"IDRIS", maxId("SELECT MAX(IDRIS) FROM RISOLTI")},
                               {"IMPORTO_VAL", importo}});
    }
    int maxId(const QString& sql) {
        return m_db.openRecordset(sql, db::RecordsetType::Snapshot).value(0).toInt();
    }
    // Joins the first two columns of each row as "a=b", so the query has to return at least two;
    // that is why the count below selects an extra 0. The file is opened anew at each call and
    // shows what the copy has written.
    QStringList scratch(const QString& sql) {
        db::Database s = db::Database::open(scratchFile());
        QStringList l;
        for (db::Recordset rs = s.openRecordset(sql, db::RecordsetType::Snapshot); !rs.eof();
             rs.moveNext())
            l << rs.value(0).toString() + "=" + rs.value(1).toString();
        return l;
    }
};

TEST_F(CopiaTest, CopiesTheDueDatesOfThePeriodWithBothBoundsAndEmptiesThePreviousCopy) {
    scadenza(kGen1, 1);
    scadenza(kGen31, 2);
    scadenza(kFeb1, 3);
    scadenza(kGen31, 4, "A2");
    const QString file = scratchFile();
    CopiaScadenze(m_db, file, CondizioniPeriodi({{1, kGen1, kGen31}}, "A1").condizione);
    // The same copy again: without emptying the table first, the rows 1 and 2 would appear twice.
    // Both fall on a bound of the period and are included; row 3 is a day late and row 4 belongs
    // to another agent.
    CopiaScadenze(m_db, file, CondizioniPeriodi({{1, kGen1, kGen31}}, "A1").condizione);
    EXPECT_EQ(scratch("SELECT IMPORTO_VAL, AGENTE FROM PAGAM ORDER BY IMPORTO_VAL"),
              (QStringList{"1=A1", "2=A1"}));
    // Reversed bounds match nothing, and the table must end up empty instead of keeping the
    // previous rows.
    CopiaScadenze(m_db, file, CondizioniPeriodi({{1, kGen31, kGen1}}, "").condizione);
    EXPECT_TRUE(scratch("SELECT IMPORTO_VAL, AGENTE FROM PAGAM").isEmpty());
    // An empty condition means no filter, so the four due dates are copied.
    CopiaScadenze(m_db, file, {});
    EXPECT_EQ(scratch("SELECT COUNT(*), 0 FROM PAGAM"), QStringList{"4=0"});
}

TEST_F(CopiaTest, CollectedSharesCountOnlyCollectionsOfThePeriod) {
    const int parziale = scadenza(kGen1, 200);
    incasso(parziale, kGen1, 50);
    incasso(parziale, kGen31, 25);
    incasso(parziale, kFeb1, 100);  // outside
    // A due date of amount 0 with a collection in the period is still listed, with share 0, so the
    // division by its amount has to be avoided.
    const int nulla = scadenza(kGen1, 0);
    incasso(nulla, kGen31, 10);
    const int fuori = scadenza(kGen1, 100);
    incasso(fuori, kFeb1, 100);
    // For January the first row has 50 + 25 of 200, which is 0.375 and is stored as 0.38. The due
    // date whose one collection falls on 1 February gets no row at all.
    PreparaQuoteIncassate(m_db, scratchFile(), {kPeriodoIncasso, kGen1, kGen31});
    EXPECT_EQ(scratch("SELECT ID_KEY, QTA FROM FATTURE ORDER BY ID_KEY"),
              (QStringList{QString("%1=0.38").arg(parziale), QString("%1=0").arg(nulla)}));
    // Whatever another window left in the table, the next print rebuilds it.
    PreparaQuoteIncassate(m_db, scratchFile(), {kPeriodoIncasso, kFeb1, kFeb28});
    EXPECT_EQ(scratch("SELECT ID_KEY, QTA FROM FATTURE ORDER BY ID_KEY"),
              (QStringList{QString("%1=0.5").arg(parziale), QString("%1=1").arg(fuori)}));
}

TEST(FormulaSelezione, ItemsComeInOrder) {
    SceltaSelezione s;
    // The first level has a chosen value and yields an equality with the quote doubled; the second
    // has none and adds no equality. Both still get the null test, because ometteNulli applies to
    // the levels whether a value is chosen or not.
    s.livelli = {{"{FORNIT.RAGSOC}", true, "D'Amico"}, {"{AGENTI.RAGSOC}", false, ""}};
    s.ometteNulli = true;
    s.ometteNulliConteggio = true;
    s.ometteNulliConteggio2 = true;
    // In order: overdue, still open, invoiced commission, agent commission unpaid. Each state adds
    // its own condition, and 0 adds none.
    s.stati = {2, 2, 1, 2};
    s.filtroAttivo = true;
    s.formulaFiltro = "{CLIENTI.LOC}='Roma'";
    EXPECT_EQ(FormulaSelezione(s),
              "TRUE AND {FORNIT.RAGSOC}='D''Amico'  AND NOT (ISNULL({FORNIT.RAGSOC}) OR "
              "{FORNIT.RAGSOC}='') AND NOT (ISNULL({AGENTI.RAGSOC}) OR {AGENTI.RAGSOC}='')"
              " AND abs(round({@Ext_Conteggio},2))>0.01  AND abs(round({@Ext_Conteggio2},2))>0.01"
              "  AND ((ISNULL({PAGAM.DATPAG}) AND {PAGAM.SCADENZA}<CurrentDate) OR (NOT "
              "ISNULL({PAGAM.DATPAG}) AND {PAGAM.SCADENZA}<{PAGAM.DATPAG}))"
              " AND Abs(Round({@diff},4))>0.01"
              " AND {PAGAM.NUMFAT_PROVV}<>'' AND ISNULL({PAGAM.DATAPAG_PROVV_AGE})  AND ( "
              "{CLIENTI.LOC}='Roma') ");
    // The leading TRUE keeps the formula valid when nothing is chosen and lets every item start
    // with AND.
    EXPECT_EQ(FormulaSelezione({}), "TRUE");
}

// A due date as the selection formula sees it.
class Scadenza : public report::ValueSource {
public:
    std::map<QString, vb::Variant> campi;
    double diff = 0;
    // A field that was not set reads as null, which is how a test row says it is unpaid: the
    // formula asks ISNULL({PAGAM.DATPAG}).
    vb::Variant field(const QString& t, const QString& f) const override {
        const auto it = campi.find(t + "." + f);
        return it == campi.end() ? vb::Variant::null() : it->second;
    }
    vb::Variant formula(const QString& name) const override {
        return name.compare("diff", Qt::CaseInsensitive) == 0 ? vb::Variant(diff) : vb::Variant();
    }
    vb::Variant parameter(const QString&) const override { return {}; }
    vb::Variant special(const QString&) const override { return {}; }
    vb::Variant summary(report::SummaryOp, const QString&, const QString&,
                        const QString&) const override {
        return {};
    }
};

// In stati the first number is 1 for regular and 2 for overdue, the second 1 for settled and 2 for
// open; 0 leaves that condition out. diff is the amount remaining, which the formula reads as
// {@diff}.
struct StatoCase {
    const char* id;
    StatiScadenze stati;
    QDate scadenza;
    QDate pagamento;  // null: unpaid
    double diff;
    bool scelta;
};
const QDate kOggi(2030, 3, 10);
const StatoCase kStati[] = {
    {"remaining_cent_is_settled", {0, 1, 0, 0}, kOggi, {}, 0.01, true},
    {"remaining_over_cent_is_open", {0, 1, 0, 0}, kOggi, {}, 0.011, false},
    {"open_needs_over_cent", {0, 2, 0, 0}, kOggi, {}, 0.011, true},
    // 100 - 99.99 is 0.010000000000005 in doubles: still one cent
    {"subtracted_cent_is_settled", {0, 1, 0, 0}, kOggi, {}, 100 - 99.99, true},
    {"subtracted_cent_is_not_open", {0, 2, 0, 0}, kOggi, {}, 100 - 99.99, false},
    {"negative_subtracted_cent_is_settled", {0, 1, 0, 0}, kOggi, {}, 99.99 - 100, true},
    {"due_today_not_regular", {1, 0, 0, 0}, kOggi, {}, 5, false},
    {"due_today_not_overdue", {2, 0, 0, 0}, kOggi, {}, 5, false},
    {"paid_on_due_date_neither", {2, 0, 0, 0}, kOggi, kOggi, 0, false},
    {"paid_late_overdue", {2, 0, 0, 0}, kOggi.addDays(-5), kOggi.addDays(-1), 0, true},
    {"future_unpaid_regular", {1, 0, 0, 0}, kOggi.addDays(1), {}, 5, true},
};

class StatoScadenzaTest : public ::testing::TestWithParam<StatoCase> {};

TEST_P(StatoScadenzaTest, SelectsAsTheReportEvaluatesIt) {
    // The formula compares with CurrentDate, so today has to be kOggi for the cases around the due
    // date to hold.
    const vb::PinnedClock orologio(QDateTime(kOggi, QTime(9, 0)));
    const StatoCase& c = GetParam();
    SceltaSelezione s;
    s.stati = c.stati;
    Scadenza r;
    r.diff = c.diff;
    r.campi["PAGAM.SCADENZA"] = vb::Variant::date(c.scadenza);
    // Left out when there is no payment, so that the field reads as null and not as an invalid
    // date.
    if (c.pagamento.isValid())
        r.campi["PAGAM.DATPAG"] = vb::Variant::date(c.pagamento);
    // Evaluated by the report language itself, so rounding and null handling are those of the
    // language and not a copy made for the test.
    const vb::Variant v = report::LanguageEvaluator().evaluate(FormulaSelezione(s), r);
    EXPECT_EQ(v.boolean(), c.scelta);
}

INSTANTIATE_TEST_SUITE_P(ScadPagam, StatoScadenzaTest, ::testing::ValuesIn(kStati),
                         [](const auto& info) { return std::string(info.param.id); });

struct TitoloCase {
    const char* id;
    QStringList livelli;
    StatiScadenze stati;
    const char* titolo;
};
// The words carry their own blanks, so the title can end with one or hold two in a row, as in
// "regolari  non saldate". Level captions are joined with " - ", and a state of 0 adds no text.
const TitoloCase kTitoli[] = {
    {"two_levels_overdue", {"Ditta", "Cliente"}, {2, 0, 0, 0},
     "SCADENZE PAGAMENTO RAGGRUPPATE PER Ditta - Cliente solo insolute "},
    {"every_state_word", {"Agente"}, {1, 2, 1, 2},
     "SCADENZE PAGAMENTO RAGGRUPPATE PER Agente solo regolari  non saldate [solo fatturate]"
     " [solo con provv. sub agente non pagate]"},
    {"first_entries_add_nothing", {"Ditta"}, {0, 0, 0, 0},
     "SCADENZE PAGAMENTO RAGGRUPPATE PER Ditta"},
};

class TitoloTest : public ::testing::TestWithParam<TitoloCase> {};

TEST_P(TitoloTest, CaptionsThenStateWords) {
    EXPECT_EQ(TitoloScadenze(GetParam().livelli, GetParam().stati), QString(GetParam().titolo));
}

INSTANTIATE_TEST_SUITE_P(ScadPagam, TitoloTest, ::testing::ValuesIn(kTitoli),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::accounts
