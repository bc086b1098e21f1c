// The four textile order prints as tables: report, groups, formulas, title and selection from
// the window's choices.
#include "statistics/textile/FStatOrdTessutiLogic.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// The common starting point of the tests. Of the five seasons the comparison reads the first two,
// so "B" in second place shows whether they are mixed up, and the request analysis reads the last
// one.
SceltaStatOrdTessuti scelta(SchedaTessuti scheda)
{
    SceltaStatOrdTessuti s;
    s.scheda = scheda;
    s.stagioni = {"A", "B", "A", "A", "A"};
    s.valuta = "EUR";
    return s;
}

// The number beside each name is the item data that decides the grouping: 1 stands for the firms
// and 0 for the clients with their lines. This list puts the firms first; without it the clients
// lead.
const QList<VoceGruppoTessuti> kFornitoriPrima{{"Fornitori", 1}, {"Clienti/Linee", 0}};

QString f(const StampaOperazione& op, const char* nome)
{
    return FormulaDi(op, QString::fromLatin1(nome)).value_or(QStringLiteral("<none>"));
}

// Two choices become three report groups, because the clients' step brings two fields, client and
// line, and the firms' step one. Moving the firms up gives firm, client, line instead of client,
// line, firm.
TEST(TextilePrints, GroupStepFollowsTheItemDataNotTheText)
{
    struct Case {
        SchedaTessuti scheda;
        bool fornitoriPrima;
        // The spelling of the group formula depends on the sheet: "Campogruppo" for Raffronto and
        // Richiesta, "CampoGruppo" for Consegnato and Greggio. It has to match the name used in
        // the report.
        const char* prefisso;
        std::array<const char*, 3> campi;
    } const cases[] = {
        {SchedaTessuti::Raffronto, false, "Campogruppo",
         {"{CLIENTI.RAGSOC}", "{CLIENTI_SUB.RAGSOC}", "{FORNIT.RAGSOC}"}},
        {SchedaTessuti::Consegnato, true, "CampoGruppo",
         {"{FORNIT.RAGSOC}", "{CLIENTI.RAGSOC}", "{CLIENTI_SUB.RAGSOC}"}},
        {SchedaTessuti::Greggio, false, "CampoGruppo",
         {"{CLIENTI.RAGSOC}", "{CLIENTI_SUB.RAGSOC}", "{FORNIT.RAGSOC}"}},
        {SchedaTessuti::Richiesta, true, "Campogruppo",
         {"{FORNIT.RAGSOC}", "{CLIENTI.RAGSOC}", "{CLIENTI_SUB.RAGSOC}"}},
    };
    const QMap<QString, QString> etichetta{{"{CLIENTI.RAGSOC}", "'Cliente'"},
                                           {"{CLIENTI_SUB.RAGSOC}", "'Linea'"},
                                           {"{FORNIT.RAGSOC}", "'Fornitore'"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.scheda));
        SceltaStatOrdTessuti s = scelta(c.scheda);
        if (c.fornitoriPrima)
            s.gruppi = kFornitoriPrima;
        const StampaOperazione op = StampaStatOrdTessuti(s);
        ASSERT_EQ(op.gruppi.size(), 3);
        for (int k = 0; k < 3; ++k) {
            const QString n = QString::number(k + 1);
            EXPECT_EQ(op.gruppi[k], (GruppoStampa{"GH" + n, c.campi[k], 14, 0}));
            // Each group sets a label for its heading and the name of its field. The field name is
            // wrapped in quotes, so the report receives it as text and not as the value of the
            // field.
            EXPECT_EQ(FormulaDi(op, c.prefisso + n), etichetta[c.campi[k]]);
            EXPECT_EQ(FormulaDi(op, "NmCmpGrp" + n), u'\'' + QString(c.campi[k]) + u'\'');
        }
        // The other spelling of the group formula is not set.
        const QString altro = QString(c.prefisso) == "Campogruppo" ? "CampoGruppo1" : "Campogruppo1";
        EXPECT_FALSE(FormulaDi(op, altro));
    }
}

TEST(TextilePrints, SeasonalComparisonOfTwoSeasonsForOneClient)
{
    SceltaStatOrdTessuti s = scelta(SchedaTessuti::Raffronto);
    s.cliente = "X";
    const StampaOperazione op = StampaStatOrdTessuti(s);
    EXPECT_EQ(op.report, "StatOrdTess.rpt");
    // The two seasons stand in brackets because AND binds tighter than OR. Without them the client
    // would limit season B alone, and season A would be printed for everyone.
    EXPECT_EQ(op.selezione,
              "({VENDITE.STAGIONE}=\"A\" OR {VENDITE.STAGIONE}=\"B\")  AND {CLIENTI.RAGSOC}=\"X\" ");
    // Each group name is followed by " - ", the last one too, so the title ends with a dash.
    EXPECT_EQ(op.titolo, "Raffronto stagionale ordinato raggruppato per Clienti/Linee - Fornitori - ");
    EXPECT_EQ(f(op, "Titolo"), "'Raffronto stagionale ordinato raggruppato per Clienti/Linee - "
                               "Fornitori - '");
    EXPECT_EQ(f(op, "Stagione1"), "'A'");
    EXPECT_EQ(f(op, "Stagione2"), "'B'");
    EXPECT_EQ(f(op, "VisDettaglio"), "False");
    EXPECT_EQ(f(op, "IntPagGrp1"), "False");
    EXPECT_EQ(f(op, "FattConv"), "1");
    // The note on the currency goes with the deliveries sheet and is not set here.
    EXPECT_EQ(f(op, "DescrValuta"), "<none>");
    EXPECT_EQ(f(op, "Ext_NmCmpGrp3"), "{FORNIT.RAGSOC}");
    // The variation is the plain count minus the count ending in _1, both summed over the first
    // group, which is the client here.
    EXPECT_EQ(f(op, "CalcVar_CC"),
              "Sum ({@Conta_CC},{CLIENTI.RAGSOC})-Sum ({@Conta_CC_1}, {CLIENTI.RAGSOC})");
    // CC gets a variation but no percentage, unlike Tirelle below.
    EXPECT_EQ(f(op, "VarPerc_CC"), "<none>");
    // The percentage is taken of the plain count: with 10 against 8 the variation is 2, hence 20
    // percent. A count of zero prints a dash, which avoids dividing by zero.
    EXPECT_EQ(f(op, "VarPerc_Tirelle"),
              "if Sum ({@Conta_Tirelle},{CLIENTI.RAGSOC})=0 then '-' else "
              "cstr({@CalcVar_Tirelle}/Sum ({@Conta_Tirelle},{CLIENTI.RAGSOC})*100)+' %'");
}

// With the firms moved up, the sums must run over the firm in each formula. One left on the client
// would total at the wrong level.
TEST(TextilePrints, FirmsMovedUpSumEveryVariationOverTheFirm)
{
    SceltaStatOrdTessuti s = scelta(SchedaTessuti::Raffronto);
    s.gruppi = kFornitoriPrima;
    s.dettaglio = true;
    s.interruzione = true;
    s.fattore = 1936.27;
    const StampaOperazione op = StampaStatOrdTessuti(s);
    for (const char* x : {"CC", "Tirelle", "Tagli", "Tipo", "Ordini", "Greggio", "Opzione"}) {
        const QString c = QString::fromLatin1(x);
        EXPECT_EQ(FormulaDi(op, "CalcVar_" + c), "Sum ({@Conta_" + c + "},{FORNIT.RAGSOC})-Sum ({@Conta_"
                                                     + c + "_1}, {FORNIT.RAGSOC})");
        // CC has no percentage formula, so FormulaDi would return an empty optional, which must
        // not be dereferenced.
        if (c != "CC") {
            EXPECT_TRUE(FormulaDi(op, "VarPerc_" + c)->contains("},{FORNIT.RAGSOC})*100)"));
        }
    }
    EXPECT_EQ(f(op, "Ext_NmCmpGrp3"), "{CLIENTI_SUB.RAGSOC}");
    // The note on the detail starts with a blank of its own and follows the dash of the last
    // group, hence the two spaces.
    EXPECT_EQ(op.titolo, "Raffronto stagionale ordinato raggruppato per Fornitori - Clienti/Linee - "
                         " (con dettaglio articoli)");
    EXPECT_EQ(f(op, "VisDettaglio"), "True");
    EXPECT_EQ(f(op, "IntPagGrp1"), "True");
    // A number the formula language reads: a point, never a decimal comma, and unquoted.
    EXPECT_EQ(f(op, "FattConv"), "1936.2700000000");
}

TEST(TextilePrints, DeliveriesByRequestAndDates)
{
    struct Case {
        const char* id;
        // The first flag limits the print to the document kind, the second to the kind of request.
        // The second one also switches to the report TessConsCampR.rpt.
        std::array<bool, 2> ric;
        // The first flag adds the design to the article key, the second the variant. With both,
        // the key is article, design and variant joined by blanks.
        std::array<bool, 2> raggr;
        // Tutti adds no condition, Senza asks for a missing date and Intervallo sets both ends,
        // each included. The delivery option works on DATCONS, the shipping option on DATCONF.
        OpzioneData cons, sped;
        const char* report;
        const char* selezione;
        const char* titolo;
        const char* grpProd;  // "<none>" when not set
        // Set along with the request and absent without it. It is "False" in the one case where
        // the variant is ticked without the design.
        const char* disegno;
    } const cases[] = {
        {"plain", {false, false}, {false, false}, OpzioneData::Tutti, OpzioneData::Tutti,
         "TessConsCamp.rpt", "{VENDITE.STAGIONE}=\"A\"",
         "Consegne raggruppate per Clienti/Linee - Fornitori - ", "<none>", "<none>"},
        {"no_dates", {false, false}, {false, false}, OpzioneData::Senza, OpzioneData::Senza,
         "TessConsCamp.rpt",
         "{VENDITE.STAGIONE}=\"A\" AND ISNULL({DETT_ORD.DATCONS}) AND ISNULL({DETT_ORD.DATCONF})",
         "Consegne raggruppate per Clienti/Linee - Fornitori - ", "<none>", "<none>"},
        {"delivery_january", {false, false}, {false, false}, OpzioneData::Intervallo,
         OpzioneData::Tutti, "TessConsCamp.rpt",
         "{VENDITE.STAGIONE}=\"A\" AND {DETT_ORD.DATCONS}>=Date(2024,1,1) AND "
         "{DETT_ORD.DATCONS}<=Date(2024,1,31)",
         "Consegne raggruppate per Clienti/Linee - Fornitori - ", "<none>", "<none>"},
        {"shipping_range", {false, false}, {false, false}, OpzioneData::Tutti,
         OpzioneData::Intervallo, "TessConsCamp.rpt",
         "{VENDITE.STAGIONE}=\"A\" AND {DETT_ORD.DATCONF}>=Date(2024,2,1) AND "
         "{DETT_ORD.DATCONF}<=Date(2024,2,29)",
         "Consegne raggruppate per Clienti/Linee - Fornitori - ", "<none>", "<none>"},
        {"request_alone", {false, true}, {false, false}, OpzioneData::Tutti, OpzioneData::Tutti,
         "TessConsCampR.rpt", "{VENDITE.STAGIONE}=\"A\" AND {DETT_ORD.RICHIESTA}=\"Opzione\" ",
         "Consegne raggruppate per  [Richiesta: Opzione]Clienti/Linee - Fornitori - ",
         "{DETT_ORD.COD_AGENTE}", "True"},
        {"kind_and_design", {true, true}, {true, false}, OpzioneData::Tutti, OpzioneData::Tutti,
         "TessConsCampR.rpt",
         "{VENDITE.STAGIONE}=\"A\" AND {VENDITE.TIPODEP}=\"Ordine\"  AND "
         "{DETT_ORD.RICHIESTA}=\"Opzione\" ",
         "Consegne Ordine raggruppate per  [Richiesta: Opzione]\r\nSottogruppo per Articolo - "
         "Disegno Clienti/Linee - Fornitori - ",
         "{DETT_ORD.COD_AGENTE}+' '+{DETT_ORD.DISEGNO}", "True"},
        {"both_article_boxes", {true, true}, {true, true}, OpzioneData::Tutti, OpzioneData::Tutti,
         "TessConsCampR.rpt",
         "{VENDITE.STAGIONE}=\"A\" AND {VENDITE.TIPODEP}=\"Ordine\"  AND "
         "{DETT_ORD.RICHIESTA}=\"Opzione\" ",
         "Consegne Ordine raggruppate per  [Richiesta: Opzione]\r\nSottogruppo per Articolo - "
         "Disegno - Variante Clienti/Linee - Fornitori - ",
         "{DETT_ORD.COD_AGENTE}+' '+{DETT_ORD.DISEGNO}+' '+{DETT_ORD.VARIANTE}", "True"},
        {"variant_only", {true, true}, {false, true}, OpzioneData::Tutti, OpzioneData::Tutti,
         "TessConsCampR.rpt",
         "{VENDITE.STAGIONE}=\"A\" AND {VENDITE.TIPODEP}=\"Ordine\"  AND "
         "{DETT_ORD.RICHIESTA}=\"Opzione\" ",
         "Consegne Ordine raggruppate per  [Richiesta: Opzione]\r\nSottogruppo per Articolo - "
         "Variante Clienti/Linee - Fornitori - ",
         "{DETT_ORD.COD_AGENTE}+' '+{DETT_ORD.VARIANTE}", "False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SceltaStatOrdTessuti s = scelta(SchedaTessuti::Consegnato);
        s.conRichiesta = c.ric;
        // Both texts are filled in every case, so the cases with the flags off also show that the
        // text alone adds no condition.
        s.richiesta = {"Ordine", "Opzione"};
        s.raggrArticolo = c.raggr;
        s.consegna = c.cons;
        s.spedizione = c.sped;
        // The first pair bounds the delivery and the second the shipping. The dates are there in
        // all cases, and those without Intervallo must ignore them.
        s.date = {QDate(2024, 1, 1), QDate(2024, 1, 31), QDate(2024, 2, 1), QDate(2024, 2, 29)};
        const StampaOperazione op = StampaStatOrdTessuti(s);
        EXPECT_EQ(op.report, c.report);
        EXPECT_EQ(op.selezione, c.selezione);
        EXPECT_EQ(op.titolo, QString::fromLatin1(c.titolo));
        EXPECT_EQ(f(op, "Titolo"), u'\'' + QString::fromLatin1(c.titolo) + u'\'');
        EXPECT_EQ(f(op, "Int_GrpProd"), c.grpProd);
        EXPECT_EQ(f(op, "VisDisegno"), c.disegno);
        EXPECT_EQ(f(op, "Stagione1"), "'A'");
        EXPECT_EQ(f(op, "DescrValuta"), "'Gli importi in valuta sono espressi in EUR'");
    }
}

// The groups are set with the firms first, yet the title names none of them. The order still shows
// in the Int_DiffG formulas, each of which sums over the field of its own group: firm, client,
// line.
TEST(TextilePrints, GreigeCommitmentsTitleReplacesTheGroupNames)
{
    SceltaStatOrdTessuti s = scelta(SchedaTessuti::Greggio);
    s.gruppi = kFornitoriPrima;
    s.ditta = "D'Amico";
    const StampaOperazione op = StampaStatOrdTessuti(s);
    EXPECT_EQ(op.report, "TessImpGreggio.rpt");
    EXPECT_EQ(op.titolo, "Stampa impegni di greggio con disposizioni ");
    // The greige sheet reads its season and document kind from the _GREGGIO tables. The apostrophe
    // in the firm stays single here, because texts in the selection stand between double quotes.
    EXPECT_EQ(op.selezione, "{VENDITE_GREGGIO.STAGIONE}=\"A\" AND {DETT_ORD_GREGGIO.LIB3}="
                            "\"Impegno di greggio\"  AND {FORNIT.RAGSOC}=\"D'Amico\" ");
    EXPECT_EQ(f(op, "Int_DiffG1"), "Sum ({@Int_MtTot}, {FORNIT.RAGSOC})-{@Int_SumQtaG1}");
    EXPECT_EQ(f(op, "Int_DiffG2"), "Sum ({@Int_MtTot}, {CLIENTI.RAGSOC})-{@Int_SumQtaG2}");
    EXPECT_EQ(f(op, "Int_DiffG3"), "Sum ({@Int_MtTot}, {CLIENTI_SUB.RAGSOC})-{@Int_SumQtaG3}");
    EXPECT_EQ(f(op, "VisDettaglio"), "<none>");
}

TEST(TextilePrints, RequestAnalysisTermsByTickedType)
{
    struct Case {
        const char* id;
        QStringList spuntati;
        const char* aggiunta;
    } const cases[] = {
        {"two_types", {"Tagli", "Opzione"},
         " AND ( ({DETT_ORD.RICHIESTA}=\"Tagli\" AND {DETT_ORD.QTA}<>0)  OR  "
         "({DETT_ORD.RICHIESTA}=\"Opzione\" AND {DETT_ORD.QTA}<>0) )"},
        {"none_ticked", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SceltaStatOrdTessuti s = scelta(SchedaTessuti::Richiesta);
        // Every known type goes into the list with its own tick, so the unticked ones are present
        // too and must be skipped by the tick, not by being absent.
        for (const QString& t : TipiRichiestaTessuti())
            s.tipiRichiesta.push_back({t, c.spuntati.contains(t)});
        s.dettaglio = true;
        const StampaOperazione op = StampaStatOrdTessuti(s);
        EXPECT_EQ(op.report, "StatTessRich.rpt");
        EXPECT_EQ(op.selezione, "{VENDITE.STAGIONE}=\"A\"" + QString::fromLatin1(c.aggiunta));
        EXPECT_EQ(op.titolo, "Analisi richieste ordinato raggruppato per Clienti/Linee - "
                             "Fornitori -  (con dettaglio articoli)");
        EXPECT_EQ(f(op, "Ext_NmCmpGrp3"), "{FORNIT.RAGSOC}");
    }
}

TEST(TextilePrints, NamesAndSeasonsWithQuotesStayOneLiteral)
{
    SceltaStatOrdTessuti s = scelta(SchedaTessuti::Richiesta);
    // The request analysis takes its season from the fifth place, so the quoted text is put there.
    s.stagioni[4] = "P/E '24";
    s.cliente = "Bar \"Da Gino\"";
    s.ditta = "F\"1";
    const StampaOperazione op = StampaStatOrdTessuti(s);
    // Selection texts stand between double quotes, so a double quote inside is doubled and an
    // apostrophe is left alone: F"1 becomes "F""1".
    EXPECT_EQ(op.selezione, "{VENDITE.STAGIONE}=\"P/E '24\" AND {CLIENTI.RAGSOC}=\"Bar "
                            "\"\"Da Gino\"\"\"  AND {FORNIT.RAGSOC}=\"F\"\"1\" ");
    // In a formula it is the other way round: the text stands between single quotes, so the
    // apostrophe of the same season is doubled here.
    EXPECT_EQ(f(op, "Stagione1"), "'P/E ''24'");
}

TEST(TextilePrints, RequestTypesByKind)
{
    // Comparing string lists also checks the order of the entries.
    EXPECT_EQ(TipiDocumentoTessuti(), (QStringList{"Ordine", "Offerta", "Ord. Campionario",
                                                   "Annullamento", "Impegno di greggio"}));
    EXPECT_EQ(RichiestePerTipo("Ord. Campionario"),
              (QStringList{"Tipo/c.c.", "Tirelle", "Tagli", "Pz./Tipo"}));
    EXPECT_EQ(RichiestePerTipo("Ordine"), (QStringList{"Ordine", "Disp. Ordine", "Opzione"}));
    // An unknown kind gives an empty list, so a caller can fill its choices from it without a
    // special case.
    EXPECT_TRUE(RichiestePerTipo("altro").isEmpty());
}

}  // namespace
}  // namespace ordivo::statistics
