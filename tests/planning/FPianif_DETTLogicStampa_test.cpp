// The activity prints apart from the window: the formula texts as text, then the shipped
// layouts rendered on a real archive and read back from PDF.
#include "planning/FPianif_DETTLogicStampa.h"

#include "planning/FPianif_DETTLogic.h"

#include "common/ProgramState.h"

#include "platform/report/PdfText.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "reports/FpreviewReportLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportDocument.h"

#include <gtest/gtest.h>

using namespace ordivo;
using namespace ordivo::planning;

namespace {

// Returns the text stored under that name, or <unset> when the plan carries no such formula. That
// keeps a formula left out apart from one set to the empty literal ''.
QString formula(const PianoStampa& p, const QString& nome)
{
    for (const FormulaStampa& f : p.formule)
        if (f.nome == nome)
            return f.testo;
    return QStringLiteral("<unset>");
}

// A request with the fields these tests vary. The default columns put 1, the party's name, in
// second place, which is why PrintType can check Ext_Cmp2 against RAGSOC.
RichiestaStampa richiesta(int tipo, bool ditte, std::array<int, 4> colonne = {0, 1, 7, 12})
{
    RichiestaStampa r;
    r.tipo = tipo;
    r.ditte = ditte;
    r.colonne = colonne;
    r.titolo = QStringLiteral("Elenco");
    return r;
}

struct TipoCase {
    const char* id;
    int tipo;
    bool ditte;
    const char* report;
    int condizione;  // -1: not changed
    const char* intestGrp;
    bool riempi;
};
const TipoCase kTipi[] = {
    {"yearly", kStampaAnnuale, false, "Appuntamenti.rpt", 7,
     "'Anno: '+totext({NOTECLI.DATA},'yyyy')", false},
    {"monthly", kStampaMensile, false, "Appuntamenti.rpt", 4,
     "'Mese: '+totext({NOTECLI.DATA},'MMMM yyyy')", false},
    {"daily_firms", kStampaGiornaliero, true, "AppuntamentiD.rpt", 0,
     "totext({NOTECLI.DATA},'dddd dd/MMM yyyy')", false},
    {"weekly", kStampaPlanning, false, "AppSettim.rpt", -1, "<unset>", true},
    {"weekly_firms", kStampaPlanning, true, "AppSettimD.rpt", -1, "<unset>", true},
    {"labels_clients", kStampaEtichette, false, "Stnoteet.rpt", -1, "<unset>", false},
    {"labels_firms", kStampaEtichette, true, "Stnoteet.rpt", -1, "<unset>", false},
};

class PrintType : public ::testing::TestWithParam<TipoCase> {};

TEST_P(PrintType, OpensItsLayoutWithItsGroupAndHeading)
{
    const TipoCase& c = GetParam();
    const PianoStampa p = ComponiStampaElenco(richiesta(c.tipo, c.ditte));
    EXPECT_EQ(p.report, c.report);
    EXPECT_EQ(p.tabelle, "NOTECLI|");
    EXPECT_EQ(p.riempi, c.riempi);
    EXPECT_EQ(p.condizioneGruppo.value_or(-1), c.condizione);
    EXPECT_EQ(formula(p, "Ext_IntestGrp"), c.intestGrp);
    // Relies on the order of the kStampa constants: the yearly, monthly and daily lists come up to
    // kStampaGiornaliero, the planning and the labels after it. The contacts sub-report and
    // Ext_TipoStampa belong to those three lists.
    const bool lista = c.tipo <= kStampaGiornaliero;
    EXPECT_EQ(p.sottoReport, lista ? "contatti_cliente" : "");
    EXPECT_EQ(formula(p, "Ext_TipoStampa"), lista ? "\"NOCLI\"" : "<unset>");
    if (c.tipo == kStampaEtichette)
        EXPECT_TRUE(p.formule.isEmpty());
    else
        EXPECT_EQ(formula(p, "Ext_Cmp2"), c.ditte ? "{FORNIT.RAGSOC}" : "{CLIENTI.RAGSOC}");
}

INSTANTIATE_TEST_SUITE_P(Tipi, PrintType, ::testing::ValuesIn(kTipi),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(PrintFormulas, FirmsPrintZoneAndCategoryAsEmptyColumns)
{
    // Zone after an address, category after the zone: empty whatever stands before them.
    const PianoStampa d = ComponiStampaElenco(richiesta(kStampaMensile, true, {2, 5, 6, 3}));
    // Column 2 joins street, postcode, town and province in one formula, while column 3, checked
    // below as Ext_Cmp4, is the postcode alone.
    EXPECT_EQ(formula(d, "Ext_CmpDescr1"), "'Indirizzo'");
    EXPECT_EQ(formula(d, "Ext_Cmp1"),
              "{FORNIT.INDIR}+',  '+{FORNIT.CAP} +',  '+{FORNIT.LOC} +' ('+{FORNIT.PROV} +')'");
    // Slots 2 and 3 hold columns 5 and 6. They are written as '' and not skipped; the helper would
    // answer <unset> for a slot left out.
    for (const char* n : {"2", "3"}) {
        EXPECT_EQ(formula(d, QStringLiteral("Ext_CmpDescr") + n), "''");
        EXPECT_EQ(formula(d, QStringLiteral("Ext_Cmp") + n), "''");
    }
    EXPECT_EQ(formula(d, "Ext_Cmp4"), "{FORNIT.CAP}");
    const PianoStampa c = ComponiStampaElenco(richiesta(kStampaMensile, false, {2, 5, 6, 12}));
    EXPECT_EQ(formula(c, "Ext_CmpDescr2"), "'Zona'");
    EXPECT_EQ(formula(c, "Ext_Cmp2"), "{CLIENTI.ZONA}");
    EXPECT_EQ(formula(c, "Ext_Cmp3"), "{CLIENTI.CATEG}");
    EXPECT_EQ(formula(c, "Ext_CmpDescr4"), "''");
    EXPECT_EQ(formula(c, "Ext_Cmp4"), "''");
}

TEST(PrintFormulas, TitleGoesInDoubleQuotesAndOneCardListPrintsCli)
{
    RichiestaStampa r = richiesta(kStampaGiornaliero, false);
    r.titolo = QStringLiteral("Visite di marzo");
    r.unaScheda = true;
    const PianoStampa p = ComponiStampaElenco(r);
    EXPECT_EQ(formula(p, "Ext_Titolo"), "\"Visite di marzo\"");
    EXPECT_EQ(formula(p, "Ext_TipoStampa"), "\"CLI\"");
    EXPECT_EQ(formula(p, "Ext_DescrData"), "'Ora'");
    EXPECT_EQ(formula(p, "Ext_Data"), "totext({NOTECLI.DATA},'HH:mm')");
    // A quote typed in the title stays text instead of ending the formula's literal.
    r.titolo = QStringLiteral("Il \"grande\" giro");
    // Each quote inside the title is doubled: "grande" is written ""grande"" between the outer
    // pair.
    EXPECT_EQ(formula(ComponiStampaElenco(r), "Ext_Titolo"), "\"Il \"\"grande\"\" giro\"");
}

TEST(PrintFormulas, StateChoiceGivesTheSelection)
{
    // An absent selection and an empty text are different values here: when both states are wanted
    // the plan must carry no selection at all.
    const struct {
        int stato;
        std::optional<QString> selezione;
    } casi[] = {{kStampaTutte, std::nullopt},
                {kStampaDaSvolgere, QStringLiteral("{NOTECLI.STATO} <> 'S'")},
                {kStampaSvolte, QStringLiteral("{NOTECLI.STATO} = 'S'")}};
    for (const auto& c : casi)
        for (int tipo : {kStampaGiornaliero, kStampaEtichette}) {
            RichiestaStampa r = richiesta(tipo, false);
            r.stato = c.stato;
            EXPECT_EQ(ComponiStampaElenco(r).selezione, c.selezione) << c.stato << " " << tipo;
        }
}

TEST(PrintFormulas, SingleActivitySelectsItsPartyAtThatMinute)
{
    // The 40 seconds are there to be dropped: 09:05:40 becomes 9,5,00, so the selection works to
    // the minute. Month, day and hour are written without leading zeros.
    const QDateTime marzo(QDate(2025, 3, 7), QTime(9, 5, 40));
    EXPECT_EQ(TestoDataOra(marzo), "2025,3,7,9,5,00");
    EXPECT_EQ(SelezioneAttivita("D'A1", marzo),
              "{NOTECLI.CODCLI} = 'D''A1' and {NOTECLI.DATA} = DateTime(2025,3,7,9,5,00)");
}

// The shipped layouts, rendered on an archive.
class ActivityPrints : public test::ArchiveTest {
protected:
    // Parties, agent, kind and plan whose names the rendered texts must show. The base set-up runs
    // first because the inserts need its m_db. D'A1 carries an apostrophe so that the prints also
    // go through a code that has to be escaped.
    void SetUp() override
    {
        ArchiveTest::SetUp();
        exec("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A01', 'Rossi Mario')");
        exec("INSERT INTO CLIENTI (CODICE, RAGSOC, INDIR, CAP, LOC, PROV, ZONA) VALUES "
             "('C1', 'Bar Sport', 'Via Roma 1', '22100', 'Como', 'CO', 'NORD')");
        exec("INSERT INTO CLIENTI (CODICE, RAGSOC, INDIR, CAP, LOC, PROV) VALUES "
             "('D''A1', 'Trattoria D''Amico', 'Via Po 2', '20100', 'Milano', 'MI')");
        exec("INSERT INTO FORNIT (COD, RAGSOC, INDIR, CAP, LOC, PROV) VALUES "
             "('F1', 'Ditta Uno', 'Via Lago 3', '23900', 'Lecco', 'LC')");
        exec("INSERT INTO TIPOINT (COD, DESCR) VALUES ('VIS', 'Visita')");
        exec("INSERT INTO PIANIFICAZIONI (COD, DESCR, CODAGE, TIPO_ATT) VALUES "
             "('P1', 'Giro di marzo', 'A01', 'VIS')");
        exec("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) VALUES "
             "('C1', 'C', 'Anna Bianchi')");
    }
    void exec(const QString& sql) { m_db.execute(sql); }
    // Adds one activity of agent A01 in plan P1 and returns its ID_ATTIV, read back as the highest
    // one in the table, so the number must grow with each insert. A default stato is stored as
    // Null, which is not the same as an empty text.
    int attivita(const QString& cli, const char* tipoatt, const QDateTime& data,
                 const QVariant& stato = {}, const QString& nota = {}, double costo = 0)
    {
        m_db.execute("INSERT INTO NOTECLI (CODCLI, TIPOATT, AGENTE, TIPO, DATA, ID_PIANO, STATO, "
                     "TESTO2, COSTO) VALUES (?, ?, 'A01', 'VIS', ?, 'P1', ?, ?, ?)",
                     db::ExecuteMode::FailOnError,
                     {cli, QString::fromUtf8(tipoatt), data, stato, nota, costo});
        db::Recordset rs = m_db.openRecordset("SELECT MAX(ID_ATTIV) AS N FROM NOTECLI",
                                              db::RecordsetType::Snapshot);
        return rs.value(0).toInt();
    }
    // The list's activities into the scratch copy, as the window's print does.
    void copiaElenco(const StatoElenco& s, bool riempi)
    {
        // An activity dated outside 2025 and 2026 would not reach the copy, so the tests below
        // keep to those two years.
        FiltriElenco f;
        f.dal = QStringLiteral("01/01/2025");
        f.al = QStringLiteral("31/12/2026");
        db::Recordset lista =
            m_db.openRecordset(QueryElenco(CostruisciCondizioni(s, f), 0, "ASC"),
                               db::RecordsetType::Snapshot);
        CreaDbTemp(lista, scratchFile(), riempi, QDateTime(QDate(2025, 1, 2), QTime(8, 0)));
    }
    // Opens, sets up and renders the plan's layout; its PDF text, blanks folded.
    QString stampa(const PianoStampa& p)
    {
        // The layout has to be opened before its formulas can be checked, and ImpostaReport has to
        // apply the plan before render; the PDF is written and read back last.
        reports::FpreviewReportLogic anteprima;
        test::ScriptedPrompter prompter;
        const auto rpt = anteprima.Apri(QStringLiteral(ORDIVO_REPORT_LAYOUTS_DIR "/") + p.report,
                                        p.tabelle, false, m_db, prompter);
        // The function returns a value, so a fatal ASSERT cannot be used here. The failure is
        // recorded and an empty text goes back, which also keeps the null layout from being used.
        if (!rpt) {
            ADD_FAILURE() << "layout not opened: " << p.report.toStdString();
            return {};
        }
        // checkFormula answers with an error text, empty when the layout accepts the formula, so a
        // bad formula is reported under its own name before anything is rendered.
        for (const FormulaStampa& f : p.formule)
            EXPECT_EQ(rpt->checkFormula(f.testo), QString()) << f.nome.toStdString();
        ImpostaReport(anteprima, p, m_db);
        const QString pdf = m_dir.file(QStringLiteral("stampa.pdf"));
        report::writePdf(rpt->render(m_db), pdf, QStringLiteral("Stampa attività"));
        return test::pdfText(pdf).simplified();
    }
};

// A macro and not a function, so that a failure points at the calling line. The text argument is
// expanded twice: pass a variable, not a call to stampa.
#define EXPECT_HAS(testo, atteso) \
    EXPECT_TRUE((testo).contains(QString::fromUtf8(atteso))) << (atteso) << "\n" << (testo).toStdString()

// Every layout takes every formula its callers write, whatever the columns chosen.
TEST_F(ActivityPrints, EveryLayoutTakesEveryColumnAndHeading)
{
    attivita("C1", "C", QDateTime(QDate(2025, 3, 7), QTime(9, 5)));
    attivita("F1", "D", QDateTime(QDate(2025, 3, 8), QTime(10, 0)));
    copiaElenco(StatoDaApertura({}, {}), true);
    // Counts through the constants from the yearly list to the labels, which works as long as they
    // are consecutive numbers.
    for (int tipo = kStampaAnnuale; tipo <= kStampaEtichette; ++tipo)
        for (bool ditte : {false, true})
            for (int primo = 0; primo < kColonneStampa; primo += 4) {
                // Windows of four neighbouring columns, wrapped at the end so that the last window
                // is full too. With 13 columns, for example, it would start at 12 and take 12, 0,
                // 1 and 2.
                const std::array<int, 4> scelte = {primo, (primo + 1) % kColonneStampa,
                                                   (primo + 2) % kColonneStampa,
                                                   (primo + 3) % kColonneStampa};
                SCOPED_TRACE(testing::Message() << tipo << " " << ditte << " " << primo);
                stampa(ComponiStampaElenco(richiesta(tipo, ditte, scelte)));
            }
}

TEST_F(ActivityPrints, MonthlyListGroupsByMonthWithTheFourColumns)
{
    attivita("C1", "C", QDateTime(QDate(2025, 3, 7), QTime(9, 5)), {}, "Portare il listino", 12.5);
    attivita("D'A1", "C", QDateTime(QDate(2025, 4, 2), QTime(15, 30)));
    copiaElenco(StatoDaApertura({}, {}), false);
    // Agent, address, plan and cost, in that order. The address formula puts two blanks after its
    // commas; stampa folds them, hence the single blanks expected below.
    RichiestaStampa r = richiesta(kStampaMensile, false, {0, 2, 8, 9});
    r.titolo = QStringLiteral("Visite di marzo");
    const QString testo = stampa(ComponiStampaElenco(r));
    for (const char* atteso :
         {"Visite di marzo", "Mese: marzo 2025", "Mese: aprile 2025", "Agente", "Indirizzo",
          "Piano", "Costo", "Rossi Mario", "Via Roma 1, 22100, Como (CO)", "Giro di marzo",
          "12,50", "07/mar 09:05", "Bar Sport", "Trattoria D'Amico", "Portare il listino",
          "Anna Bianchi"})
        EXPECT_HAS(testo, atteso);
    EXPECT_LT(testo.indexOf("Mese: marzo 2025"), testo.indexOf("Bar Sport"));
    EXPECT_LT(testo.indexOf("Bar Sport"), testo.indexOf("Mese: aprile 2025"));
    EXPECT_LT(testo.indexOf("Mese: aprile 2025"), testo.indexOf("Trattoria"));
}

// The yearly, monthly and daily lists: one heading per period, in date order, each before its
// activities.
struct GruppoCase {
    const char* id;
    int tipo;
    std::vector<const char*> intestazioni;
    const char* data;  // how an activity's date prints
};
// The date under a heading leaves out what the heading already says: the daily list prints the
// time alone, the other two the day and month as well.
const GruppoCase kGruppi[] = {
    {"yearly", kStampaAnnuale, {"Anno: 2025", "Anno: 2026"}, "07/mar 09:05"},
    {"monthly", kStampaMensile, {"Mese: marzo 2025", "Mese: aprile 2025", "Mese: gennaio 2026"},
     "07/mar 15:00"},
    {"daily", kStampaGiornaliero,
     {"venerdì 07/mar 2025", "mercoledì 02/apr 2025", "lunedì 05/gen 2026"}, "15:00"},
};

// ActivityPrints already descends from a gtest fixture, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class ActivityGroups : public ActivityPrints, public ::testing::WithParamInterface<GruppoCase> {};

TEST_P(ActivityGroups, OneHeadingPerPeriodInDateOrder)
{
    // Inserted out of date order, with two activities on 7 March, so both the sorting and the
    // sharing of one heading are tried.
    attivita("C1", "C", QDateTime(QDate(2025, 3, 7), QTime(15, 0)));
    attivita("C1", "C", QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
    attivita("D'A1", "C", QDateTime(QDate(2025, 4, 2), QTime(10, 0)));
    attivita("C1", "C", QDateTime(QDate(2025, 3, 7), QTime(9, 5)));
    copiaElenco(StatoDaApertura({}, {}), false);
    const QString testo = stampa(ComponiStampaElenco(richiesta(GetParam().tipo, false)));
    // Starting at -1 makes the first comparison fail for a missing heading as well, since indexOf
    // gives -1 when nothing is found.
    int dove = -1;
    for (const char* intestazione : GetParam().intestazioni) {
        const int qui = testo.indexOf(QString::fromUtf8(intestazione));
        EXPECT_GT(qui, dove) << intestazione << "\n" << testo.toStdString();
        EXPECT_EQ(testo.count(QString::fromUtf8(intestazione)), 1) << intestazione;
        dove = qui;
    }
    EXPECT_HAS(testo, GetParam().data);
}

INSTANTIATE_TEST_SUITE_P(Gruppi, ActivityGroups, ::testing::ValuesIn(kGruppi),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ActivityPrints, WeeklyPlanningOfFirmsShowsFourteenDaysFromTheFirstMonday)
{
    attivita("F1", "D", QDateTime(QDate(2025, 3, 5), QTime(9, 0)));   // a Wednesday
    attivita("F1", "D", QDateTime(QDate(2025, 3, 11), QTime(11, 0)));  // the next Tuesday
    // 5 March belongs to the week of Monday 3 March and 11 March to the one ending on Sunday 16
    // March; the fill adds the days around them, two whole weeks.
    copiaElenco(StatoDaApertura({"", "F1", "", "F1", "D"}, {}), true);
    const PianoStampa p = ComponiStampaElenco(richiesta(kStampaPlanning, true, {0, 7, 8, 12}));
    ASSERT_EQ(p.report, "AppSettimD.rpt");
    const QString testo = stampa(p);
    for (const char* atteso :
         {"Settimana dal 03/03/2025 al 09/03/2025", "Settimana dal 10/03/2025 al 16/03/2025",
          "lunedì 03/03/2025", "mercoledì 05/03/2025", "domenica 09/03/2025",
          "lunedì 10/03/2025", "martedì 11/03/2025", "domenica 16/03/2025", "Ditta Uno"})
        EXPECT_HAS(testo, atteso);
    EXPECT_FALSE(testo.contains("02/03/2025"));
    EXPECT_FALSE(testo.contains("17/03/2025"));
    // One name for each activity: days added by the fill print without a party.
    EXPECT_EQ(testo.count("Ditta Uno"), 2);
}

TEST_F(ActivityPrints, LabelsKeepTheDoneOrOpenChoice)
{
    attivita("C1", "C", QDateTime(QDate(2025, 3, 7), QTime(9, 0)), "S");
    attivita("D'A1", "C", QDateTime(QDate(2025, 3, 8), QTime(9, 0)), QVariant());  // Null: open
    attivita("F1", "D", QDateTime(QDate(2025, 3, 9), QTime(9, 0)), "");
    // Done and open activities go into the copy together; the choice is made later, by the
    // selection in the plan.
    copiaElenco(StatoDaApertura({}, {}), false);
    RichiestaStampa r = richiesta(kStampaEtichette, false);
    r.stato = kStampaSvolte;
    const QString svolte = stampa(ComponiStampaElenco(r));
    EXPECT_HAS(svolte, "Bar Sport");
    EXPECT_HAS(svolte, "22100 Como (CO)");
    EXPECT_FALSE(svolte.contains("Trattoria")) << svolte.toStdString();
    EXPECT_FALSE(svolte.contains("Ditta Uno"));
    // Open means different from 'S', which has to take in both the Null state and the empty one.
    r.stato = kStampaDaSvolgere;
    const QString aperte = stampa(ComponiStampaElenco(r));
    EXPECT_FALSE(aperte.contains("Bar Sport"));
    EXPECT_HAS(aperte, "Trattoria D'Amico");
    // The labels cover firms even though the request was built for clients, with the address read
    // from FORNIT.
    EXPECT_HAS(aperte, "Ditta Uno");
    EXPECT_HAS(aperte, "Via Lago 3");
}

TEST_F(ActivityPrints, SingleSheetPrintsBothActivitiesOfThatMinute)
{
    exec("UPDATE AGENZIA SET COD = 'AG1'");
    const QDateTime minuto(QDate(2025, 3, 7), QTime(9, 5));
    // The id given to ComponiStampaAttivita serves to find the party and the minute. The second
    // activity shares both and is printed too, although it is done; the next two differ by one
    // minute or by the client.
    const int prima = attivita("D'A1", "C", minuto, {}, "Prima nota");
    attivita("D'A1", "C", minuto, "S", "Seconda nota");
    attivita("D'A1", "C", minuto.addSecs(60), {}, "Un minuto dopo");
    attivita("C1", "C", minuto, {}, "Altro cliente");
    const StampaSingola s = ComponiStampaAttivita(m_db, prima);
    ASSERT_EQ(s.messaggio, QString());
    EXPECT_EQ(s.agente, "A01");
    EXPECT_EQ(s.agenzia, "AG1");
    // Built by hand, with no tables and no formulas. Nothing was copied by copiaElenco, so the
    // rows come from the archive.
    PianoStampa p;
    p.report = QStringLiteral("StaAttiv.rpt");
    p.selezione = s.selezione;
    const QString testo = stampa(p);
    for (const char* atteso : {"Prima nota", "Seconda nota", "Trattoria D'Amico", "07/03/2025 09:05",
                               "Rossi Mario", "Visita", "Giro di marzo"})
        EXPECT_HAS(testo, atteso);
    EXPECT_FALSE(testo.contains("Un minuto dopo"));
    EXPECT_FALSE(testo.contains("Altro cliente"));
}

TEST_F(ActivityPrints, SingleSheetWithoutActivityAgencyOrAgentSaysSo)
{
    const int id = attivita("C1", "C", QDateTime(QDate(2025, 3, 7), QTime(9, 5)));
    EXPECT_EQ(ComponiStampaAttivita(m_db, 0).messaggio, "Nessuna attività da stampare.");
    exec("UPDATE NOTECLI SET AGENTE = ''");
    const StampaSingola s = ComponiStampaAttivita(m_db, id);
    EXPECT_EQ(s.messaggio, "Agente non definito");
    EXPECT_TRUE(s.selezione.isEmpty());
    // The agent is still empty here, yet the message is about the agency: that check comes first.
    exec("DELETE FROM AGENZIA");
    EXPECT_TRUE(ComponiStampaAttivita(m_db, id).messaggio.contains("agenzia"));
}

}  // namespace
