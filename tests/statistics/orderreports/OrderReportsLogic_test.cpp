// Seasons compared, orders to confirm, ordered against confirmed and products not sold: their
// statements, selections and formulas as tables of choices.
#include "statistics/orderreports/OrdToConfLogic.h"
#include "statistics/orderreports/PrNoVendLogic.h"
#include "statistics/orderreports/ROrdConfLogic.h"
#include "statistics/orderreports/RafStagLogic.h"

#include "support/QStringPrinter.h"

#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Fills choice structures by hand, passes them to the functions that build statements, selections,
// formulas and checks, and compares the results with exact texts, so even a doubled space counts.
// No archive is opened: a failure here points at the building of the text and not at the data.
// This helper makes a ticked filter from a caption, a code and a text; filters left as created
// stand for boxes not ticked. The larger reports use tables of cases, where a null pointer means
// that the choice is not made. Codes with an apostrophe run through all four groups, because a
// bound value must keep it single while a selection must double it.
FiltroScelto scelto(const char* nome, const char* codice, const char* testo = "")
{
    return {QString::fromUtf8(nome), true,
            VoceLista{QString::fromUtf8(codice), QString::fromUtf8(testo)}};
}

// ---- RafStag ----

SceltaRafStag sceltaRafStag()
{
    // Shared starting point of the season tests, which then change single fields. The choice
    // between invoices and orders is not set here, so the first test also relies on invoices being
    // the default.
    SceltaRafStag s;
    s.dal = QDate(2026, 1, 1);
    s.al = QDate(2026, 3, 5);
    // The null third season stands for a box left empty: two seasons are enough for a comparison,
    // and the third must cause neither an error nor a sum.
    s.stagioni = {QStringLiteral("E26"), QStringLiteral("I25"), QString()};
    s.valuta = QStringLiteral("Euro");
    return s;
}

TEST(RafStag, TotalStatementsTakeTheSeasonAndCodesAsValues)
{
    SceltaRafStag s = sceltaRafStag();
    // The last argument picks the sum: false gives the amount as TOTL, true the pieces as TOTP.
    IstruzioneRafStag q = TotaleRafStag(s, QStringLiteral("E26"), false);
    // Dates are written into the statement as month/day/year between # signs, so 5 March 2026
    // becomes #03/05/2026#. The season is not written there: a question mark holds its place.
    EXPECT_EQ(q.sql, "SELECT SUM (DETT_FAT.NettoXStat*FATTURE.FATTCONV) AS [TOTL] FROM DETT_FAT "
                     "INNER JOIN FATTURE ON (DETT_FAT.ID_KEY = FATTURE.ID_KEY)  WHERE "
                     "FATTURE.STAGIONE = ? And DETT_FAT.DATA >=  #01/01/2026# and DETT_FAT.DATA "
                     "<= #03/05/2026#");
    EXPECT_EQ(q.parametri, QVariantList{"E26"});

    // Going over to orders changes both tables and the pieces field. The firm and the line are
    // then tested on the rows in DETT_ORD, the agent and the season on the heading in VENDITE.
    s.fatture = false;
    s.ditta = scelto("Seleziona Ditta", "F01");
    s.agente = scelto("Seleziona sub-agente", "A'1");
    s.linea = scelto("Seleziona linea", "L1");
    q = TotaleRafStag(s, QStringLiteral("Primavera '26"), true);
    EXPECT_EQ(q.sql, "SELECT SUM (DETT_ORD.QTA) AS [TOTP] FROM DETT_ORD INNER JOIN VENDITE ON "
                     "(DETT_ORD.ID_KEY = VENDITE.ID_KEY)  WHERE VENDITE.STAGIONE = ? And "
                     "DETT_ORD.DATA >=  #01/01/2026# and DETT_ORD.DATA <= #03/05/2026# AND "
                     "DETT_ORD.DITTA = ? AND VENDITE.CODAGE = ? AND DETT_ORD.LINEA = ?");
    // Values must stand in the order of the question marks: season, firm, agent, line. Their
    // apostrophes stay single because they are bound and never become part of the SQL text.
    EXPECT_EQ(q.parametri, (QVariantList{"Primavera '26", "F01", "A'1", "L1"}));
}

TEST(RafStag, ThePeriodIsCheckedBeforeTheSeasons)
{
    SceltaRafStag s = sceltaRafStag();
    // A season made only of spaces counts as blank, so just E26 is left and the choice is wrong
    // for the seasons too.
    s.stagioni[1] = QStringLiteral("  ");
    // With 1 the period message comes back although the seasons are also wrong; with 2 the same
    // choice gets as far as the season check. Only one message is returned at a time.
    const auto periodo = ControllaRafStag(1, s);
    ASSERT_TRUE(periodo);
    EXPECT_EQ(periodo->first, "Intervallo date non corretto !");
    EXPECT_EQ(periodo->second, ui::vbCritical);
    const auto stagioni = ControllaRafStag(2, s);
    ASSERT_TRUE(stagioni);
    EXPECT_EQ(stagioni->first, "Devono esserci almeno 2 stagioni da confrontare");
    EXPECT_EQ(stagioni->second, ui::vbOKOnly);
    s.stagioni[1] = QStringLiteral("I25");
    // An empty result means nothing to object to. E26 and I25 suffice while the third season is
    // still null.
    EXPECT_FALSE(ControllaRafStag(2, s));
}

TEST(RafStag, SummaryFormulasShowCaptionsAndSetOnlyTheSumsThatExist)
{
    SceltaRafStag s = sceltaRafStag();
    s.fattore = 1936.27;
    s.valuta = QStringLiteral("Lire");
    s.agente = scelto("Seleziona sub-agente", "A1");
    s.testoAgente = QStringLiteral("Rossi Mario");
    std::array<TotaliStagione, 3> t;
    // The amount is divided by fattore before it is shown: 1936.27 * 1234.5 / 1936.27 gives
    // 1234.5, printed as 1.234,50. The pieces are not divided, so 12.5 becomes 12,5.
    t[0] = {1936.27 * 1234.5, 12.5};
    // With no value there must be no Imp2 and no Pez2 among the names below. The third element is
    // left as created and adds no formula either.
    t[1] = {std::nullopt, std::nullopt};  // a season without rows
    const StampaOperazione op = StampaRafStag(s, t);
    EXPECT_EQ(op.report, "rafstag.rpt");
    EXPECT_TRUE(op.tabelleStampe.isEmpty());
    EXPECT_TRUE(op.selezione.isEmpty());
    // Collecting the names in order makes a missing formula, an extra one and a changed order all
    // fail, which looking up single values would not show.
    QStringList nomi;
    for (const auto& f : op.formule)
        nomi << f.first;
    EXPECT_EQ(nomi, (QStringList{"DescrValuta", "Stag1", "Stag2", "Stag3", "valuta", "dataIni",
                                 "dataFine", "ditta", "agente", "linea", "Titolo", "Imp1",
                                 "Pez1"}));
    // Each text carries its own single quotes, so the null third season becomes two quotes with
    // nothing between. Filters not ticked show their "all" caption; the ticked agent shows
    // testoAgente and not the code A1.
    const std::pair<const char*, const char*> attesi[] = {
        {"DescrValuta", "'Tutti gli importi sono espressi in Lire'"},
        {"Stag3", "''"},
        {"valuta", "'Lire'"},
        {"dataIni", "'01/gen/2026'"},
        {"dataFine", "'05/mar/2026'"},
        {"ditta", "'Ditte: Tutte'"},
        {"agente", "'Rossi Mario'"},
        {"linea", "'Linee: tutte'"},
        {"Titolo", "'Raffronto del fatturato tra stagioni'"},
        {"Imp1", "'1.234,50'"},
        {"Pez1", "'12,5'"},
    };
    for (const auto& [nome, valore] : attesi)
        EXPECT_EQ(FormulaDi(op, nome), QString::fromUtf8(valore)) << nome;
    s.fatture = false;
    EXPECT_EQ(FormulaDi(StampaRafStag(s, t), "Titolo"), "'Raffronto ordinato tra stagioni'");
}

// One detail print: the filters to tick, the file expected and the selection expected. A null code
// leaves that filter unticked.
struct DettaglioCase {
    const char* id;
    bool fatture;
    const char* ditta;
    const char* agente;
    const char* linea;
    const char* report;
    const char* selezione;
};

// The selection starts from TRUE so that each filter can be appended with AND, even the first. The
// order is agent, firm, line, unlike the totals, where the firm comes first. Codes are literals
// here, so A'1 is written 'A''1'.
const DettaglioCase kDettaglio[] = {
    {"nothing_ticked", true, nullptr, nullptr, nullptr, "RafStagdF.rpt", "TRUE"},
    {"invoices_all", true, "F01", "A'1", "L1", "RafStagdF.rpt",
     "TRUE AND {FATTURE.CODAGE} = 'A''1' AND {DETT_FAT.DITTA} = 'F01' AND {DETT_FAT.LINEA} = 'L1'"},
    {"orders_firm", false, "F01", nullptr, nullptr, "RafStagDO.rpt",
     "TRUE AND {DETT_ORD.DITTA} = 'F01'"},
};

class RafStagDettaglio : public ::testing::TestWithParam<DettaglioCase> {};

TEST_P(RafStagDettaglio, SelectsByCodesAndIgnoresThePeriod)
{
    const DettaglioCase& c = GetParam();
    // The shared choice brings a period and seasons along, yet none of them may turn up in the
    // expected selections.
    SceltaRafStag s = sceltaRafStag();
    s.dettaglio = true;
    s.fatture = c.fatture;
    if (c.ditta)
        s.ditta = scelto("Seleziona Ditta", c.ditta);
    if (c.agente)
        s.agente = scelto("Seleziona sub-agente", c.agente);
    if (c.linea)
        s.linea = scelto("Seleziona linea", c.linea);
    // Both texts are filled in even for the cases that tick nothing, so the "all" captions below
    // prove that the tick decides and not the text.
    s.testoAgente = QStringLiteral("Rossi");
    s.testoLinea = QStringLiteral("Lana");
    const StampaOperazione op = StampaRafStag(s, {});
    EXPECT_EQ(op.report, c.report);
    EXPECT_EQ(op.selezione, c.selezione);
    // The detail file spells this formula in lower case. FormulaDi tells the two spellings apart,
    // since DescrValuta is expected to be missing a few lines below.
    EXPECT_EQ(FormulaDi(op, "descrvaluta"), "'Tutti gli importi sono espressi in Euro'");
    EXPECT_EQ(FormulaDi(op, "agente"), c.agente ? "'Rossi'" : "'Agenti: Tutti'");
    EXPECT_EQ(FormulaDi(op, "linea"), c.linea ? "'Lana'" : "'Linee: Tutte'");
    for (const char* assente : {"DescrValuta", "dataIni", "Titolo", "ditta", "Imp1"})
        EXPECT_FALSE(FormulaDi(op, assente)) << assente;
}

// The case id becomes the end of the test's name. GoogleTest wants these names unique and made of
// plain letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, RafStagDettaglio, ::testing::ValuesIn(kDettaglio),
                         [](const auto& info) { return std::string(info.param.id); });

// ---- OrdToConf ----

struct OrdToConfCase {
    const char* id;
    // Ticks in the order of the periods: order date, delivery, confirmation.
    bool periodi[3];
    const char* stagione;
    const char* selezione;
    // The heading is a report expression and not a plain text: each period is a string in double
    // quotes and chr(13) joins them, which puts each period on its own line.
    const char* intestazione;
};

// The quantity condition keeps orders still open: 10 in QTA and 2 in QOMAG against 11 in QTCONF
// stay, since 12 > 11, while 12 in QTCONF drops the row. Periods follow in a fixed order and the
// season comes last.
const OrdToConfCase kOrdToConf[] = {
    {"no_period_all_seasons", {false, false, false}, nullptr,
     "{DETT_ORD.DITTA} = 'F01' AND {DETT_ORD.LIB3} = 'Ordine'  AND "
     "{DETT_ORD.QTA}+{DETT_ORD.QOMAG} > {DETT_ORD.QTCONF}",
     ""},
    {"delivery_and_confirmation", {false, true, true}, "Primavera '26",
     "{DETT_ORD.DITTA} = 'F01' AND {DETT_ORD.LIB3} = 'Ordine'  AND "
     "{DETT_ORD.QTA}+{DETT_ORD.QOMAG} > {DETT_ORD.QTCONF} AND {DETT_ORD.DATCONS} >= "
     "Date(2026,1,1) AND {DETT_ORD.DATCONS} <= Date(2026,12,31) AND {DETT_ORD.DATCONF} >= "
     "Date(2026,1,1) AND {DETT_ORD.DATCONF} <= Date(2026,12,31) AND {VENDITE.STAGIONE} = "
     "'Primavera ''26'",
     "\"Data consegna: dal 01/01/2026 al 31/12/2026\"+chr(13)+\"Data conferma: dal 01/01/2026 "
     "al 31/12/2026\""},
    {"order_date", {true, false, false}, nullptr,
     "{DETT_ORD.DITTA} = 'F01' AND {DETT_ORD.LIB3} = 'Ordine'  AND "
     "{DETT_ORD.QTA}+{DETT_ORD.QOMAG} > {DETT_ORD.QTCONF} AND {VENDITE.DATA} >= Date(2026,1,1) "
     "AND {VENDITE.DATA} <= Date(2026,3,5)",
     "\"Data ordine: dal 01/01/2026 al 05/03/2026\""},
};

class OrdToConfSelection : public ::testing::TestWithParam<OrdToConfCase> {};

TEST_P(OrdToConfSelection, JoinsTheTickedPeriodsInIdOrder)
{
    const OrdToConfCase& c = GetParam();
    SceltaOrdToConf s;
    s.ditta = scelto("Ditta", "F01");
    // The dates come from the defaults for 5 March 2026 and the test only sets the ticks. The
    // order date therefore ends on that day, while delivery and confirmation run to 31 December.
    const QList<common::Periodo> p = common::CreaPeriodi(PeriodiOrdToConf(QDate(2026, 3, 5)));
    // Stops the test here on another count, because the loop reads elements 0 to 2.
    ASSERT_EQ(p.size(), 3);
    for (int i = 0; i < 3; ++i) {
        s.periodi[std::size_t(i)] = p[i];
        s.periodi[std::size_t(i)].selezionato = c.periodi[i];
    }
    if (c.stagione)
        s.stagione = QString::fromUtf8(c.stagione);
    s.valuta = QStringLiteral("Euro");
    const StampaOperazione op = StampaOrdToConf(s);
    EXPECT_EQ(op.report, "Ord2Conf.rpt");
    EXPECT_EQ(op.selezione, c.selezione);
    EXPECT_EQ(op.titolo, "Stampa ordini da consegnare alla data odierna");
    QStringList nomi;
    for (const auto& f : op.formule)
        nomi << f.first;
    // All four formulas are set in every case; with no period ticked Ext_Periodo is still there,
    // but empty.
    EXPECT_EQ(nomi, (QStringList{"ExtFattConv", "DescrValuta", "Stagione", "Ext_Periodo"}));
    EXPECT_EQ(FormulaDi(op, "ExtFattConv"), "'1'");
    // The season is a literal in the formula as well as in the selection, so its apostrophe is
    // doubled in both.
    EXPECT_EQ(FormulaDi(op, "Stagione"), c.stagione ? "'Primavera ''26'" : "'Tutte'");
    EXPECT_EQ(FormulaDi(op, "Ext_Periodo"), c.intestazione);
}

INSTANTIATE_TEST_SUITE_P(, OrdToConfSelection, ::testing::ValuesIn(kOrdToConf),
                         [](const auto& info) { return std::string(info.param.id); });

// ---- ROrdConf ----

struct ROrdConfCase {
    const char* id;
    bool singolo;
    bool dettaglio;
    const char* stagione;
    // 0 adds no condition, 1 keeps rows where {@DifP} is zero and 2 those where it is not.
    int filtro;
    const char* agente;
    const char* report;
    const char* coda;  // what follows the firm, kind and period
};

// ROrdConf1 is used when either the single client or the detail is chosen, ROrdConf2 when neither
// is. The conditions are appended as client, season, difference and agent, so the agent follows
// even the difference filter.
const ROrdConfCase kROrdConf[] = {
    {"defaults", false, false, nullptr, 0, nullptr, "ROrdConf2.rpt", ""},
    {"detail_alone", false, true, nullptr, 0, nullptr, "ROrdConf1.rpt", ""},
    {"single_client", true, false, nullptr, 1, nullptr, "ROrdConf1.rpt",
     " AND {DETT_ORD.CODCLI} = 'C''1' AND {@DifP}=0"},
    {"single_with_disabled_detail", true, true, "Primavera '26", 2, nullptr, "ROrdConf1.rpt",
     " AND {DETT_ORD.CODCLI} = 'C''1' AND {VENDITE.STAGIONE} ='Primavera ''26' AND {@DifP}<>0"},
    {"restricted_agent_last", false, false, nullptr, 2, "A1", "ROrdConf2.rpt",
     " AND {@DifP}<>0 AND {VENDITE.CODAGE} ='A1'"},
};

class ROrdConfSelection : public ::testing::TestWithParam<ROrdConfCase> {};

TEST_P(ROrdConfSelection, ChoosesTheFileAndAppendsTheFilters)
{
    const ROrdConfCase& c = GetParam();
    SceltaROrdConf s;
    s.ditta = scelto("Ditta", "F01");
    s.dal = QDate(2026, 1, 1);
    s.al = QDate(2026, 3, 5);
    // The client is filled in for every case and only the tick varies: an unticked client must
    // leave no trace in the selection although its code is there.
    s.cliente = {QStringLiteral("Seleziona singolo cliente"), c.singolo,
                 VoceLista{QStringLiteral("C'1"), QStringLiteral("Aurora")}};
    s.dettaglio = c.dettaglio;
    if (c.stagione)
        s.stagione = QString::fromUtf8(c.stagione);
    s.filtro = c.filtro;
    if (c.agente)
        s.agente = QString::fromLatin1(c.agente);
    s.valuta = QStringLiteral("Euro");
    const StampaOperazione op = StampaROrdConf(s);
    EXPECT_EQ(op.report, c.report);
    // This beginning is common to all cases, with both ends of the period included; the case's own
    // tail is joined to it so that the whole selection is compared.
    EXPECT_EQ(op.selezione, QStringLiteral("{DETT_ORD.DITTA} = 'F01' AND {DETT_ORD.LIB3} = "
                                           "'Ordine'  AND {DETT_ORD.DATA} >= Date(2026,1,1) AND "
                                           "{DETT_ORD.DATA} <= Date(2026,3,5)")
                                + QString::fromUtf8(c.coda));
    EXPECT_EQ(op.titolo, "Stampa ordini da consegnare alla data odierna");
    EXPECT_EQ(FormulaDi(op, "Dal"), "'01/01/2026'");
    EXPECT_EQ(FormulaDi(op, "Al"), "'05/03/2026'");
    EXPECT_EQ(FormulaDi(op, "DescrValuta"), "'Tutti gli importi sono espressi in Euro'");
}

INSTANTIATE_TEST_SUITE_P(, ROrdConfSelection, ::testing::ValuesIn(kROrdConf),
                         [](const auto& info) { return std::string(info.param.id); });

// ---- PrNoVend ----

TEST(PrNoVend, OneInsertOfTheFirmsProductsNoRowOfItsOwnFirmNames)
{
    SceltaPrNoVend s;
    // The code with the apostrophe is bound as a value, while the text is what the print shows as
    // the firm.
    s.ditta = scelto("Ditta", "F'01", "Alfa");
    s.dal = QDate(2026, 1, 1);
    s.al = QDate(2026, 3, 5);
    auto [sql, parametri] = InserimentoPrNoVend(s, QStringLiteral("/tmp/x/stampe.db"));
    // The rows go into APPO1 of another database, named by the path after IN, with descriptions
    // cut to 60 characters. The inner query takes the firm from PRODOTTI.FORNITORE, so the firm
    // needs only one parameter although it limits both queries.
    EXPECT_EQ(sql, "INSERT INTO APPO1 IN '/tmp/x/stampe.db' (CODPRO, DESCR) SELECT "
                   "PRODOTTI.CODICE, Left(PRODOTTI.DESCR, 60) FROM PRODOTTI WHERE "
                   "PRODOTTI.FORNITORE=? AND NOT EXISTS (SELECT * FROM DETT_ORD INNER JOIN "
                   "VENDITE ON DETT_ORD.ID_KEY=VENDITE.ID_KEY WHERE "
                   "DETT_ORD.CODPRO=PRODOTTI.CODICE AND DETT_ORD.DITTA=PRODOTTI.FORNITORE AND "
                   "DETT_ORD.DATA>=#01/01/2026# AND DETT_ORD.DATA<=#03/05/2026#)");
    EXPECT_EQ(parametri, QVariantList{"F'01"});
    s.fatture = true;
    s.agente = scelto("Solo per agente", "A1", "Rossi");
    std::tie(sql, parametri) = InserimentoPrNoVend(s, QStringLiteral("stampe.db"));
    // The agent's condition stands inside the brackets of NOT EXISTS. A product sold only by
    // another agent is therefore still listed as not sold for A1.
    EXPECT_TRUE(sql.endsWith("DETT_FAT.DATA<=#03/05/2026# AND FATTURE.CODAGE=?)"))
        << sql.toStdString();
    EXPECT_TRUE(sql.contains("FROM DETT_FAT INNER JOIN FATTURE ON DETT_FAT.ID_KEY=FATTURE.ID_KEY"));
    EXPECT_EQ(parametri, (QVariantList{"F'01", "A1"}));

    const StampaOperazione op = StampaPrNoVend(s);
    EXPECT_EQ(op.report, "PrNoVend.rpt");
    // The print names the same APPO1 that the insert fills, so the insert has to run before it.
    EXPECT_EQ(op.tabelleStampe, "APPO1|");
    EXPECT_EQ(op.titolo, "Stampa prodotti non venduti");
    EXPECT_EQ(FormulaDi(op, "Ditta"), "'Alfa'");
    EXPECT_EQ(FormulaDi(op, "Agente"), "'Rossi'");
    // The agent keeps its code and text and only the tick goes, which is enough to bring back the
    // caption for all agents.
    s.agente.attivo = false;
    EXPECT_EQ(FormulaDi(StampaPrNoVend(s), "Agente"), "'Agente = Tutti'");
}

}  // namespace
}  // namespace ordivo::statistics
