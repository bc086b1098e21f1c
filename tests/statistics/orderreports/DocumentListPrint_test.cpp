// The document-list print: file, title, staging, selection, formulas, summary breakdown and
// measure and the subtotal kinds as tables; then the print made on a small archive, the fully
// settled invoices narrowed in the scratch file, and the shipped layouts read back as text.
#include "statistics/orderreports/FStampaDocumentiStampa.h"
#include "statistics/orderreports/FStampaDocumentiStampaLogic.h"

#include "reports/FpreviewReport.h"
#include "reports/FpreviewReportLogic.h"
#include "schema/ArchivePaths.h"

#include "common/ProgramState.h"
#include "common/Wait.h"
#include "common/clsCampiRagg.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QFile>

#include <tuple>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// The grouping list as the window builds it for invoices (ids 0 to 18).
common::clsCampiRagg campiFatture()
{
    // An entry's id is its position in this list, so a row added in the middle shifts the ids
    // after it and breaks the Voce values.
    common::clsCampiRagg c;
    const char* voci[][6] = {
        {"FORNIT", "RAGSOC", "Ditta", "", "", ""},
        {"AGENTI", "RAGSOC", "Agente", "", "", ""},
        {"AGENZIA", "RAG", "Agenzia", "", "", ""},
        {"CLIENTI", "RAGSOC", "Cliente", "", "", ""},
        {"CLIENTI", "INSEGNA", "Insegna/Gruppo", "", "", "d"},
        {"DESTINAZ", "RAG", "Destinazione", "", "", "d"},
        {"CLIENTI", "CATEG", "Categoria Cliente", "CATEG", "CATEGORIA", ""},
        {"CLIENTI", "CAT_LISTINO", "Categoria Listino", "CATEG", "CATEGORIA", ""},
        {"CLIDITT", "CAT_CLI", "Categoria Cli.-Ditta", "CATEG", "CATEGORIA", ""},
        {"CLIENTI", "LOC", "Località", "", "", "d"},
        {"ZONE", "DESCR", "Zona Cliente", "", "", ""},
        {"FORNIT", "ZONA", "Zona Ditta", "", "", "d"},
        {"CLIENTI", "CAP", "C.A.P.", "", "", "d"},
        {"CLIENTI", "PROV", "Provincia", "", "", "d"},
        {"MODPAGAM", "DES", "Modalità di pagamento", "", "", "d"},
        {"FATTURE", "STAGIONE", "Stagione", "STAGIONI", "DESCR", ""},
        {"FATTURE", "VALUTA", "Valuta", "VALUTE", "VALUTA", ""},
        {"DETT_FAT", "LINEA", "Linea", "LINEE", "LINEA", ""},
        {"DETT_FAT", "COD_TIPO", "Tipo prod.", "TIPI_PRODOTTO", "COD", ""},
    };
    // The sixth column is a flag: its first character is tested, so "d" gives true and "" false.
    // fromUtf8 keeps the accents of "Località" and "Modalità di pagamento".
    for (const auto& v : voci)
        c.Aggiungi(QString::fromUtf8(v[0]), QString::fromUtf8(v[1]), QString::fromUtf8(v[2]),
                   QString::fromUtf8(v[3]), QString::fromUtf8(v[4]), *v[5] != 0);
    return c;
}

// Ids of the entries the tests name; they have to follow the row order in campiFatture.
enum Voce { Ditta = 0, Agente = 1, Agenzia = 2, Cliente = 3, Provincia = 13 };

// Dates are day/month/year text, by default the first quarter of 2026. An unticked period still
// carries its dates, so the tests can see that the tick decides and not the dates.
common::Periodo periodo(const char* nome, bool spunta, const char* da = "01/01/2026",
                        const char* a = "31/03/2026")
{
    common::Periodo p{nome, da, a};
    p.selezionato = spunta;
    return p;
}

// Builds a base choice that each test then changes. Levels are filled from the outermost inwards
// in the order given, with the text taken from the same list as the id.
SceltaStampaDocumenti scelta(const char* tipo, std::initializer_list<int> livelli)
{
    // Built once and only read afterwards, so the calls can share it.
    static const common::clsCampiRagg campi = campiFatture();
    SceltaStampaDocumenti s;
    s.Tipo = tipo;
    int i = 0;
    for (int e : livelli) {
        s.livelli[std::size_t(i)].CmbGrp = e;
        s.livelli[std::size_t(i)].CmbGrpTesto = campi.DESCR(e);
        ++i;
    }
    // The two ticks stand for the second and third level: {Ditta, Cliente} gives true and false.
    s.ChkGrp = {i >= 2, i >= 3};
    s.CmbElencaTesto = "Cliente";
    s.CmbPeriodoTesto = "Mese";
    s.CmbOrdivoTesto = "Importi";
    s.DbCmbVal = "Euro";
    // The number of periods depends on the kind: four for invoices, two for orders, one for
    // offers. Tests address them by position, so periodi[1] exists for the first two kinds only.
    if (s.Tipo == u"F")
        s.periodi = {periodo("Data Fattura", false), periodo("Pag.Provv.Agenzia", false),
                     periodo("Pag.Provv.Agente", false), periodo("Saldo ultima scadenza", false)};
    else if (s.Tipo == u"O")
        s.periodi = {periodo("Data Ordine", false), periodo("Data Consegna", false)};
    else
        s.periodi = {periodo("Data Offerta", false)};
    return s;
}

TEST(DocumentListPrint, FileByKindAndLayout)
{
    struct Caso {
        const char* tipo;
        int opt;
        const char* file;
    };
    // Offers have no layouts of their own and take those of the orders, as the "P" row shows.
    const Caso casi[] = {{"F", 0, "fatture.rpt"}, {"F", 1, "fatturepiv.rpt"}, {"F", 2, "fattureanag.rpt"},
                         {"O", 0, "ordini.rpt"},  {"P", 1, "ordinipiv.rpt"},  {"O", 2, "ordinianag.rpt"}};
    for (const Caso& c : casi) {
        SceltaStampaDocumenti s = scelta(c.tipo, {Ditta});
        s.OptTipo = c.opt;
        EXPECT_EQ(FileStampaDocumenti(s), c.file);
        // The name must also match a layout shipped with the sources.
        EXPECT_TRUE(QFile::exists(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + c.file));
    }
}

TEST(DocumentListPrint, TitlesByKindLevelsTypeSummaryAndSettlement)
{
    const common::clsCampiRagg campi = campiFatture();
    SceltaStampaDocumenti saldate = scelta("F", {Ditta, Cliente});
    saldate.CmbTipoFatt = 2;
    saldate.CmbTipoFattTesto = "Note Credito";
    saldate.ChkSaldoCompleto = true;
    SceltaStampaDocumenti riep = scelta("F", {Agente});
    // The layout choice 1 is the summary, and it alone adds the part in brackets built from the
    // period and measure texts.
    riep.OptTipo = 1;
    riep.CmbPeriodoTesto = "Trimestre";
    riep.CmbOrdivoTesto = "Peso";
    // The type and the settlement belong to invoices only.
    SceltaStampaDocumenti ordine = scelta("O", {Cliente});
    ordine.CmbTipoFatt = 2;
    ordine.ChkSaldoCompleto = true;
    // Titles are compared to the last blank: invoices and offers have two before "per", orders
    // one.
    const std::pair<SceltaStampaDocumenti, const char*> casi[] = {
        {saldate, "Fatture raggruppate  per Ditta - Cliente  (solo Note Credito) completamente saldate"},
        {ordine, "Ordini raggruppati per Cliente"},
        {scelta("P", {Ditta, Agente, Cliente}), "Offerte raggruppate  per Ditta - Agente - Cliente"},
        {riep, "Fatture raggruppate  per Agente ( riepilogo per Trimestre di Peso )"},
    };
    for (const auto& [s, titolo] : casi)
        EXPECT_EQ(TitoloStampaDocumenti(s, campi), titolo);
}

TEST(DocumentListPrint, StagingAndPeriodDescriptionByKind)
{
    const QString file = "/l/stampe.db";
    SceltaStampaDocumenti o = scelta("O", {Ditta});
    o.periodi[0].selezionato = o.periodi[1].selezionato = true;
    // A start of its own for the second period shows that each pair of dates reaches its own
    // field. The text 01/02/2026 becomes #02/01/2026# in the statement, month first.
    o.periodi[1].inizio = "01/02/2026";
    // Orders and offers share DETT_ORD and are told apart by LIB3. The first period filters on
    // DATA, the second on DATCONS.
    EXPECT_EQ(IstruzioneStagingDocumenti(o, file),
              "INSERT INTO DETT_ORD IN '/l/stampe.db' SELECT * FROM DETT_ORD WHERE LIB3 = 'Ordine'"
              " AND DATA>=#01/01/2026# AND DATA <=#03/31/2026#"
              " AND DATCONS>=#02/01/2026# AND DATCONS <=#03/31/2026#");
    // The separator stands between periods, so two periods show it once and the three of the
    // invoice case below show it twice.
    EXPECT_EQ(DescrizionePeriodiDocumenti(o).count("  -  "), 1);

    // With no period ticked only the kind filter remains and the description is empty.
    SceltaStampaDocumenti p = scelta("P", {Ditta});
    EXPECT_EQ(IstruzioneStagingDocumenti(p, file),
              "INSERT INTO DETT_ORD IN '/l/stampe.db' SELECT * FROM DETT_ORD WHERE LIB3 = 'Offerta'");
    EXPECT_EQ(DescrizionePeriodiDocumenti(p), "");

    // Invoice periods 2 and 3 filter the headers in the selection; 4 never enters the text.
    SceltaStampaDocumenti f = scelta("F", {Ditta});
    for (common::Periodo& x : f.periodi)
        x.selezionato = true;
    f.ChkSaldoCompleto = true;
    EXPECT_EQ(IstruzioneStagingDocumenti(f, file),
              "INSERT INTO DETT_FAT IN '/l/stampe.db' SELECT * FROM DETT_FAT WHERE TRUE"
              " AND DATA>=#01/01/2026# AND DATA <=#03/31/2026#");
    const QString d = DescrizionePeriodiDocumenti(f);
    EXPECT_EQ(d.count("  -  "), 2) << d.toStdString();
    EXPECT_TRUE(d.contains("Pag.Provv.Agente")) << d.toStdString();
    EXPECT_FALSE(d.contains("Saldo ultima")) << d.toStdString();
    // Period 4 has its place here instead, in the separate statement that picks the settled
    // invoices, where it bounds the latest payment date.
    EXPECT_TRUE(IstruzioneSaldateDocumenti(f, file).endsWith(
        "WHERE TPAG.VALORE=0  AND DATA_MASSIMA>=#01/01/2026# AND DATA_MASSIMA <=#03/31/2026#"));
}

TEST(DocumentListPrint, ATickedPeriodWithoutDatesIsRefusedByName)
{
    // The field periodo counts from 1 as the user sees it, hence the minus one where the list is
    // indexed.
    struct Caso {
        const char* tipo;
        int periodo;
        bool saldo;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"F", 1, false, "Periodo non corretto: Data Fattura"},
        {"F", 3, false, "Periodo non corretto: Pag.Provv.Agente"},
        {"F", 4, true, "Periodo non corretto: Saldo ultima scadenza"},
        {"F", 4, false, ""},  // not read without ChkSaldoCompleto
        {"O", 2, false, "Periodo non corretto: Data Consegna"},
    };
    for (const Caso& c : casi) {
        SceltaStampaDocumenti s = scelta(c.tipo, {Ditta});
        s.ChkSaldoCompleto = c.saldo;
        // The name is taken from the old element before the assignment replaces it. 31/02/2026 has
        // the right form but is no calendar day, so a check of the form alone would let it
        // through.
        s.periodi[c.periodo - 1] = periodo(qPrintable(s.periodi[c.periodo - 1].nome), true, "31/02/2026");
        EXPECT_EQ(PeriodoNonValidoDocumenti(s), c.messaggio) << c.tipo << c.periodo;
    }
    // Both dates are valid here; the range is refused because it ends before it starts.
    SceltaStampaDocumenti rovescio = scelta("O", {Ditta});
    rovescio.periodi[0] = periodo("Data Ordine", true, "01/04/2026", "01/03/2026");
    EXPECT_FALSE(PeriodoNonValidoDocumenti(rovescio).isEmpty());
}

TEST(DocumentListPrint, SelectionPartsInTheirOrder)
{
    const common::clsCampiRagg campi = campiFatture();
    SceltaStampaDocumenti limitato = scelta("F", {Cliente});
    // A limited user gets a filter on their own agent code added after the periods, whatever the
    // levels are.
    limitato.UtenteLimitato = true;
    limitato.CodAgenteUtente = "A1";
    limitato.periodi[1].selezionato = true;
    SceltaStampaDocumenti nulli = scelta("O", {Provincia});
    // Drops records where the level's field is null and also those where it is an empty string.
    nulli.ChkNoNull = true;
    SceltaStampaDocumenti valore = scelta("O", {Agente, Ditta});
    // Only the second level is ticked, so the value typed for the first must not reach the
    // selection. The apostrophe in the value is doubled.
    valore.livelli[1].ChkSel = true;
    valore.livelli[1].DbCmbFiltro = "Dell'Acqua";
    valore.livelli[0].DbCmbFiltro = "not ticked";
    SceltaStampaDocumenti tipo = scelta("F", {Ditta});
    // The list starts with an entry that filters nothing, so the index is one above the stored
    // type: 3 selects TIPOFAT 2, and 1 selects 0.
    tipo.CmbTipoFatt = 3;
    SceltaStampaDocumenti extra = scelta("P", {Ditta});
    extra.FiltroAttivo = true;
    extra.FormulaCR_Filtro = "{CLIENTI.PROV}='MI'";
    SceltaStampaDocumenti prov = scelta("F", {Ditta});
    // The first selector looks at PROVPAG, the second at DATAPAG_PROVV_AGE. For both, 0 adds
    // nothing, 1 keeps the unpaid and 2 the paid, so {1, 2} and {2, 1} give opposite conditions.
    prov.CmbPagProv = {1, 2};
    SceltaStampaDocumenti prov2 = scelta("F", {Ditta});
    prov2.CmbPagProv = {2, 1};
    // Settlement selectors mean nothing for orders.
    SceltaStampaDocumenti ordProv = scelta("O", {Ditta});
    ordProv.CmbPagProv = {1, 1};
    ordProv.CmbTipoFatt = 2;
    const std::pair<SceltaStampaDocumenti, const char*> casi[] = {
        {limitato,
         "{FATTURE.DATAFAT_PROVV} >= Date(2026,1,1) AND {FATTURE.DATAFAT_PROVV} <= Date(2026,3,31)"
         " AND {FATTURE.CODAGE}='A1' "},
        {nulli, "NOT (ISNULL({CLIENTI.PROV}) OR {CLIENTI.PROV}='')"},
        {valore, "{FORNIT.RAGSOC}='Dell''Acqua' "},
        {tipo, "{FATTURE.TIPOFAT}=2"},
        {extra, "( {CLIENTI.PROV}='MI') "},
        {prov, "(ISNULL({FATTURE.PROVPAG}) OR {FATTURE.PROVPAG}=0)  AND NOT ISNULL({FATTURE.DATAPAG_PROVV_AGE}) "},
        {prov2, "{FATTURE.PROVPAG}<>0  AND ISNULL({FATTURE.DATAPAG_PROVV_AGE}) "},
        {ordProv, ""},
        {scelta("F", {Ditta}), ""},
    };
    for (const auto& [s, sel] : casi)
        EXPECT_EQ(SelezioneStampaDocumenti(s, campi), sel);

    // Everything at once keeps the order: periods, agent, level value and empties, type, extra
    // filter, settlement.
    SceltaStampaDocumenti tutto = limitato;
    // Starts from limitato, which already brings the ticked period and the agent.
    tutto.ChkNoNull = true;
    tutto.livelli[0].ChkSel = true;
    tutto.livelli[0].DbCmbFiltro = "Aurora";
    tutto.CmbTipoFatt = 1;
    tutto.FiltroAttivo = true;
    tutto.FormulaCR_Filtro = "X";
    tutto.CmbPagProv = {2, 0};
    const QString t = SelezioneStampaDocumenti(tutto, campi);
    // Positions of the parts, collected in the order they are expected to appear.
    QList<qsizetype> posti;
    for (const char* pezzo : {"DATAFAT_PROVV", "CODAGE", "='Aurora'", "NOT (ISNULL", "TIPOFAT}=0",
                              "( X)", "PROVPAG}<>0"})
        posti << t.indexOf(pezzo);
    // Checked apart from the order, because a missing first part would give -1 and still leave the
    // list sorted.
    EXPECT_FALSE(posti.contains(-1)) << t.toStdString();
    EXPECT_TRUE(std::is_sorted(posti.begin(), posti.end())) << t.toStdString();
}

TEST(DocumentListPrint, SummaryBreakdownAndMeasure)
{
    const common::clsCampiRagg campi = campiFatture();
    struct Periodo {
        int indice;
        const char* campo;
        const char* descr;
    };
    // Indexes 0 to 3 split by a part of the date. From 5 on the index is a grouping id plus 5, so
    // 5 + Provincia is 18 and gives id 13. Index 4 gives the same field as 5 here.
    const Periodo periodi[] = {
        {0, "DatePart(\"ww\",{DETT_FAT.DATA})", "'Sett. ' + cstr({@ExtCampoPeriodo},0)"},
        {1, "Month({DETT_FAT.DATA})", "(monthname({@ExtCampoPeriodo}))"},
        {2, "DatePart(\"q\",{DETT_FAT.DATA})", "'Trim. ' + cstr({@ExtCampoPeriodo},0)"},
        {3, "year({DETT_FAT.DATA})", "cstr({@ExtCampoPeriodo},0)"},
        {4, "{FORNIT.RAGSOC}", "{FORNIT.RAGSOC}"},
        {5, "{FORNIT.RAGSOC}", "{FORNIT.RAGSOC}"},
        {5 + Provincia, "{CLIENTI.PROV}", "{CLIENTI.PROV}"},
    };
    for (const Periodo& p : periodi) {
        SceltaStampaDocumenti s = scelta("F", {Ditta});
        s.CmbPeriodo = p.indice;
        const auto [campo, descr] = RipartizioneRiepilogoDocumenti(s, campi);
        EXPECT_EQ(campo, p.campo);
        EXPECT_EQ(descr, p.descr);
    }
    // The position in this list is the CmbOrdivo index. The first three are formulas of the
    // layout, the last three are built on DETT_ORD because the kind is orders.
    const char* misure[] = {"{@ImpNettoEscScFin}", "{@Int_PAgenzia}", "{@Int_PAgente}",
                            "{DETT_ORD.QTA}", "({DETT_ORD.QTA}*{DETT_ORD.CONFEZIONE})", "{DETT_ORD.PESO}"};
    for (int i = 0; i < 6; ++i) {
        SceltaStampaDocumenti s = scelta("O", {Ditta});
        s.CmbOrdivo = i;
        EXPECT_EQ(MisuraRiepilogoDocumenti(s), misure[i]);
    }
}

TEST(DocumentListPrint, SubtotalKindByFieldAndCommissionChoice)
{
    struct Caso {
        const char* comboP;
        const char* campo;
        int tipo;
    };
    // Amounts and quantities give 0, rates 1, and a column of the side not chosen gives -1. The
    // archive tests show the effect: amounts are summed and rates averaged. The mixed spelling of
    // the names shows that case does not count.
    const Caso casi[] = {
        {"Entrambe", "{@PAGEDETT}", 0},          {"Entrambe", "{@int_percprovvagz}", 1},
        {"Entrambe", "{@INT_PERCPROVVAGE}", 1},  {"Entrambe", "{@PSUBAGEDETT}", 0},
        {"Solo Agenzia", "{@PSUBAGEDETT}", -1},  {"Solo Agenzia", "{@INT_PERCPROVVAGE}", -1},
        {"Solo Agenzia", "{@PAGEDETT}", 0},      {"Solo Agente", "{@PAGEDETT}", -1},
        {"Solo Agente", "{@INT_PERCPROVVAGZ}", -1}, {"Solo Agente", "{@INT_PERCPROVVAGE}", 1},
        {"Nessuna", "{@PSUBAGEDETT}", -1},       {"Nessuna", "{@ImpNettoEscScFin}", 0},
        {"Nessuna", "{DETT_FAT.QTA}", 0},
    };
    for (const Caso& c : casi) {
        SceltaStampaDocumenti s = scelta("F", {Ditta});
        s.ComboP = c.comboP;
        EXPECT_EQ(SubtotaleCampoDocumenti(c.campo, s), c.tipo) << c.comboP << " " << c.campo;
    }
}

TEST(DocumentListPrint, FormulasInTheirOrder)
{
    const common::clsCampiRagg campi = campiFatture();
    SceltaStampaDocumenti s = scelta("F", {Ditta, Cliente});
    s.ComboP = "Solo Agenzia";
    s.CmbElenca = Provincia;
    s.CmbElencaTesto = "Provincia";
    s.periodi[0].selezionato = true;
    // The last argument is the conversion rate handed on in ExtFattConv: 1.0 is written as "1",
    // while 1936.27 further down is written with ten decimals.
    const auto f = FormuleStampaDocumenti(s, campi, 1.0);
    QStringList nomi;
    for (const auto& [n, v] : f)
        nomi << n;
    // The formulas come back as a sequence, so the names are compared in order. A new formula has
    // to be added at its place here.
    EXPECT_EQ(nomi, (QStringList{"ExtTitPeriodo", "ExtCampoElenco", "ExtDescrCampoElenco",
                                 "ExtDettaglioFatture", "ExtFattConv", "ExtDescrValuta", "NmValuta",
                                 "ExtDescrGrp1", "ExtPrAgente", "ExtPrAgenzia", "ExtTitolo"}));
    // An absent formula yields "missing", which then shows up in the failure message as the wrong
    // value.
    const auto valore = [&](const char* n) {
        for (const auto& [k, v] : f)
            if (k == n)
                return v;
        return QString("missing");
    };
    EXPECT_EQ(valore("ExtCampoElenco"), "{CLIENTI.PROV}");
    EXPECT_EQ(valore("ExtDescrCampoElenco"), "\"Provincia\"");
    EXPECT_EQ(valore("ExtDettaglioFatture"), "\"N\"");
    EXPECT_EQ(valore("ExtFattConv"), "\"1\"");
    EXPECT_EQ(valore("ExtDescrValuta"), "\"Tutti gli importi sono espressi in Euro\"");
    EXPECT_EQ(valore("NmValuta"), "\"Euro\"");
    // With the levels Ditta and Cliente this is the inner one, the level the layout's own group
    // takes.
    EXPECT_EQ(valore("ExtDescrGrp1"), "\"Cliente\"");
    // "Solo Agenzia" switches the agent's column off and leaves the agency's on.
    EXPECT_EQ(valore("ExtPrAgente"), "\"N\"");
    EXPECT_EQ(valore("ExtPrAgenzia"), "\"S\"");
    EXPECT_TRUE(valore("ExtTitPeriodo").startsWith("\"")) << valore("ExtTitPeriodo").toStdString();

    // Extra filter, cash discount and the summary layout add theirs; a description with an
    // apostrophe stays one literal.
    s.FiltroAttivo = true;
    s.Descrizione_Filtro = "Cliente = O'Neil";
    s.ChkScCassa = true;
    s.ChkDettFatt = true;
    s.OptTipo = 1;
    // Measure 2 is the agent's commission, expected below as {@Int_PAgente}.
    s.CmbOrdivo = 2;
    const auto g = FormuleStampaDocumenti(s, campi, 1936.27);
    nomi.clear();
    for (const auto& [n, v] : g)
        nomi << n;
    EXPECT_EQ(nomi, (QStringList{"ExtTitPeriodo", "ExtDescrGruppoSel", "ExtCampoElenco",
                                 "ExtDescrCampoElenco", "ExtDettaglioFatture", "ExtFattConv",
                                 "ExtDescrValuta", "NmValuta", "ExtDescrGrp1", "ExScCassa",
                                 "ExtPrAgente", "ExtPrAgenzia", "ExtCampoPeriodo",
                                 "ExtCampoDescrPeriodo", "Ext_CmpRiep", "ExtTitolo"}));
    // The indexes follow the list of names just above and move with it. chr(13) breaks the line
    // between the heading and the filter's description.
    EXPECT_EQ(g[1].second, "'Gruppo Selezionato per :'+chr(13)+'Cliente = O''Neil'");
    EXPECT_EQ(g[4].second, "\"S\"");
    EXPECT_EQ(g[5].second, "\"1936.2700000000\"");
    EXPECT_EQ(g[9].second, "'S'");
    EXPECT_EQ(g[14].second, "{@Int_PAgente}");
}

// The print made on a small archive with the shipped layouts.
class DocumentListPrintArchivio : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        // Emptied so that the totals and key lists below depend on the rows of this set-up alone.
        for (const char* t : {"FORNIT", "CLIENTI", "AGENTI", "AGENZIA", "VENDITE", "DETT_ORD",
                              "FATTURE", "DETT_FAT", "VALUTE", "PAGAM"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        // Two names by three endings give the six layouts FileStampaDocumenti can choose from.
        for (const char* k : {"fatture", "ordini"})
            for (const char* v : {"", "piv", "anag"}) {
                const QString nome = QString(k) + v + ".rpt";
                QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + nome,
                            settings::PathProgramma + nome);
            }
        // The print stages its rows in this second database, so the tests look here to see what
        // was extracted.
        m_scratch = db::Database::open(schema::scratchPath());
        riga("VALUTE", {{"VALUTA", "Euro"}, {"CONV", 1.0}, {"RIF", true}, {"TIPO", "F"}});
        riga("FORNIT", {{"COD", "F1"}, {"RAGSOC", "Alfa"}});
        riga("FORNIT", {{"COD", "F2"}, {"RAGSOC", "Beta"}});
        riga("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Aurora"}, {"PROV", "MI"}});
        // This client has no province and an apostrophe in the name.
        riga("CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Dell'Acqua"}});
        riga("AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "Rossi"}});
        riga("AGENTI", {{"CODAGE", "A2"}, {"RAGSOC", "Verdi"}});
        // Invoices: amounts, agency rate and commission, sub-agent rate and commission per row.
        fattura(1, "C1", "F1", "A1", {{100, 10, 10, 2, 2}, {300, 20, 60, 4, 12}});
        fattura(2, "C2", "F1", "A1", {{50, 10, 5, 0, 0}});
        // The only invoice with its agency commission marked as paid, which
        // ASummaryKeepsTheSettlementFilters relies on.
        fattura(3, "C1", "F2", "A2", {{1000, 5, 50, 1, 10}}, true);
        fattura(4, "C2", "F2", "A2", {{7, 0, 0, 0, 0}});
        // A day in February, inside the settlement period the tests use; the payment of invoice 4
        // in June lies outside it.
        const QDate inPeriodo(2026, 2, 10);
        // 1 paid in full, 2 one part still open, 3 no due dates, 4 paid after period 4.
        scadenza(1, 0, inPeriodo.addDays(-5));
        scadenza(1, 0, inPeriodo);
        scadenza(2, 0, inPeriodo);
        scadenza(2, 25, {});
        scadenza(4, 0, QDate(2026, 6, 1));
    }
    void TearDown() override
    {
        // Closed before the base class clears the archive away.
        m_scratch.close();
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    void riga(const char* t, const QVariantMap& campi) { test::RigaTabella(m_db, QString::fromLatin1(t), campi); }
    struct Riga {
        double netto, provv, impAgz, provSub, impSub;
    };
    // Writes a header and its lines under one ID_KEY. Client and date are repeated on each line
    // because the staging filters DETT_FAT on its own DATA, without looking at the header.
    void fattura(int id, const char* cli, const char* ditta, const char* age, const QList<Riga>& righe,
                 bool provvPagata = false)
    {
        riga("FATTURE", {{"ID_KEY", id}, {"CODCLI", cli}, {"CODAGE", age}, {"DATA", QDate(2026, 1, 15)},
                         {"FATTCONV", 1.0}, {"TIPOFAT", 0}, {"NUMFAT", QString::number(id)},
                         {"PROVPAG", provvPagata}});
        // Raised before use, so the lines of each invoice count from 1.
        int n = 0;
        for (const Riga& r : righe)
            riga("DETT_FAT", {{"ID_KEY", id}, {"RIGA", ++n}, {"CODCLI", cli}, {"DITTA", ditta},
                              {"CODPRO", "P1"}, {"DESCR", "Art"}, {"DATA", QDate(2026, 1, 15)},
                              {"NUMFAT", QString::number(id)}, {"QTA", 1.0}, {"NETTOXSTAT", r.netto},
                              {"PROVV", r.provv}, {"IMPPAGE", r.impAgz}, {"PROVSUBP", r.provSub},
                              {"IMPPSUBAGE", r.impSub}});
    }
    void scadenza(int idFat, double aperta, const QDate& pagata)
    {
        // An invalid date leaves DATPAG out of the insert, which is how a part still to be paid is
        // written.
        QVariantMap m{{"ID_FAT", idFat}, {"PARTEAPERTA_VAL", aperta}};
        if (pagata.isValid())
            m["DATPAG"] = pagata;
        riga("PAGAM", m);
    }
    // The invoices are dated 15 January, so this period takes them all and any narrowing comes
    // from what a test adds.
    SceltaStampaDocumenti fatture(std::initializer_list<int> livelli)
    {
        SceltaStampaDocumenti s = scelta("F", livelli);
        s.periodi[0] = periodo("Data Fattura", true, "01/01/2026", "31/01/2026");
        return s;
    }
    QList<int> chiaviStampe(const char* tabella)
    {
        QList<int> k;
        // DISTINCT because an invoice can have several lines, as invoice 1 has; the sort lets the
        // result be compared with a literal list.
        db::Recordset r = m_scratch.openRecordset(QStringLiteral("SELECT DISTINCT ID_KEY FROM ")
                                                  + tabella + QStringLiteral(" ORDER BY ID_KEY"));
        for (; !r.eof(); r.moveNext())
            k << r.value("ID_KEY").toInt();
        return k;
    }
    // The print up to the preview, then its text.
    QString stampa(const SceltaStampaDocumenti& s, QStringList* passi = nullptr)
    {
        // Works on the report logic without the preview window, and must live until the text has
        // been rendered.
        reports::FpreviewReportLogic anteprima;
        const bool ok = StampaDocumenti(
            m_db, m_scratch, ui::prompter(), anteprima, s, m_campi, {},
            [&](const QString& testo, int v, int max) {
                if (passi)
                    *passi << QStringLiteral("%1 %2/%3").arg(testo).arg(v).arg(max);
            });
        // A refused print returns this fixed text, which the refusal tests compare with.
        if (!ok)
            return "no print";
        // Kept so that a test can check the selection the layout received as well as the text it
        // printed.
        m_selezione = anteprima.report().layout().selectionFormula;
        const report::RenderedReport r = anteprima.report().render(m_db);
        QStringList out;
        // Each line is simplified, so tabs and runs of blanks become one blank. Expected texts
        // therefore do not depend on column widths, and the two blanks of a title appear as one.
        for (int i = 0; i < int(r.pages.size()); ++i)
            for (const QString& l : r.pageLines(i))
                out << l.simplified();
        return out.join('\n');
    }
    db::Database m_scratch;
    common::clsCampiRagg m_campi = campiFatture();
    QString m_selezione;
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(DocumentListPrintArchivio, ThreeLevelsWithSubtotalsRatesAveragedAmountsSummed)
{
    SceltaStampaDocumenti s = fatture({Ditta, Agente, Cliente});
    for (LivelloStampaDocumenti& l : s.livelli)
        l.ChkTot = true;
    QStringList passi;
    const QString t = stampa(s, &passi);
    // Without the settlement tick all four invoices stay staged, whether paid or not.
    EXPECT_EQ(chiaviStampe("DETT_FAT"), (QList<int>{1, 2, 3, 4}));
    EXPECT_TRUE(t.contains("Fatture raggruppate per Ditta - Agente - Cliente")) << t.toStdString();
    EXPECT_TRUE(t.contains("DITTA: Alfa")) << t.toStdString();
    EXPECT_TRUE(t.contains("AGENTE: Rossi")) << t.toStdString();
    EXPECT_TRUE(t.contains("CLIENTE: Dell'Acqua")) << t.toStdString();
    // Aurora under Alfa: 100 + 300, rates 10 and 20 averaged, commissions summed.
    EXPECT_TRUE(t.contains("Totale Cliente 2,00 400,00 15,00 70,00 3,00 14,00")) << t.toStdString();
    // Rossi has three lines: 100 + 300 + 50 is 450, the rates 10, 20 and 10 average 13,33 and the
    // commissions 10 + 60 + 5 make 75. The average runs over the lines; averaging the two clients'
    // 15 and 10 would give 12,50.
    EXPECT_TRUE(t.contains("Totale Agente 3,00 450,00 13,33 75,00 2,00 14,00")) << t.toStdString();
    EXPECT_TRUE(t.contains("Totale Ditta 3,00 450,00")) << t.toStdString();
    // Beta has one line of 1000 and one of 7.
    EXPECT_TRUE(t.contains("Totale Ditta 2,00 1.007,00")) << t.toStdString();
    // The count starts at zero, so two steps are reported three times.
    EXPECT_EQ(passi, (QStringList{"Estrazione dati in corso... 0/2", "Estrazione dati in corso... 1/2",
                                  "Estrazione dati in corso... 2/2"}));
}

// Outer levels inserted inner to outer before the layout's own group, which takes the innermost;
// only the outermost heading underlined; the page break after the outermost group.
TEST_F(DocumentListPrintArchivio, LevelsBecomeGroupsInTheirOrder)
{
    for (bool pagina : {false, true}) {
        SceltaStampaDocumenti s = fatture({Ditta, Agente, Cliente});
        s.ChkIntPage = pagina;
        // A fresh report for each turn, since inserting the groups changes the opened layout.
        reports::FpreviewReportLogic anteprima;
        ASSERT_TRUE(anteprima.Apri("fatture.rpt", "DETT_FAT|", false, m_db, ui::prompter()));
        GruppiStampaDocumenti(anteprima, s, m_campi);
        report::ReportDocument& rpt = anteprima.report();
        QStringList campi;
        for (const report::GroupDef& g : rpt.layout().groups)
            campi << g.field;
        // The layout's single group has become three, outermost first.
        EXPECT_EQ(campi, (QStringList{"{FORNIT.RAGSOC}", "{AGENTI.RAGSOC}", "{CLIENTI.RAGSOC}"}));
        for (const auto& [area, testo, sottolineato] :
             {std::tuple{"GH1", "DITTA:", true}, {"GH2", "AGENTE:", false}, {"GH3", "CLIENTE:", false}}) {
            // The heading is the first object of each group header, and the areas are numbered
            // from the outermost group.
            const report::ReportObject& o = rpt.area(area).objects.front();
            EXPECT_EQ(o.text, testo);
            EXPECT_EQ(o.underline, sottolineato) << area;
        }
        EXPECT_EQ(rpt.area("GF1").newPageAfter, pagina);
    }
    // A level whose field the layout does not hold ends the print.
    common::clsCampiRagg estraneo;
    // The ids 0 and 1 below refer to this list, so the outer level points at a table the invoice
    // layout does not have.
    estraneo.Aggiungi("NESSUNA", "CAMPO", "Altro", "", "", false);
    estraneo.Aggiungi("CLIENTI", "RAGSOC", "Cliente", "", "", false);
    SceltaStampaDocumenti s = fatture({0, 1});
    reports::FpreviewReportLogic anteprima;
    ASSERT_TRUE(anteprima.Apri("fatture.rpt", "DETT_FAT|", false, m_db, ui::prompter()));
    EXPECT_ANY_THROW(GruppiStampaDocumenti(anteprima, s, estraneo));
}

// Every shipped layout takes two levels, subtotals, the summary formulas and shows its title.
TEST_F(DocumentListPrintArchivio, EveryLayoutTakesThePrint)
{
    for (const char* tipo : {"F", "O", "P"})
        for (int opt = 0; opt < 3; ++opt) {
            // DETT_ORD is empty in this archive, so orders and offers print without rows and the
            // title is what shows that the layout accepted the print.
            SceltaStampaDocumenti s = scelta(tipo, {Ditta, Cliente});
            s.periodi[0].selezionato = true;
            s.OptTipo = opt;
            // Index 6, the grouping by agent. The text is set along with it because the title uses
            // the text and the breakdown the index.
            s.CmbPeriodo = 5 + Agente;
            s.CmbPeriodoTesto = "Agente";
            // Subtotals are asked of the list and destination layouts, not of the summary.
            for (LivelloStampaDocumenti& l : s.livelli)
                l.ChkTot = opt != 1;
            const QString t = stampa(s);
            EXPECT_TRUE(t.contains(" per Ditta - Cliente")) << tipo << opt << t.toStdString();
        }
}

TEST_F(DocumentListPrintArchivio, OnlyTheAgencyLeavesTheSubAgentWithoutSubtotals)
{
    SceltaStampaDocumenti s = fatture({Cliente});
    s.livelli[0].ChkTot = true;
    // The sub-agent's columns must go altogether. The pattern below ends with $ on each line, so
    // one more figure after 120,00 would fail it.
    s.ComboP = "Solo Agenzia";
    const QString t = stampa(s);
    // Aurora: 1,400 of amounts, rates 10, 20, 5 averaged, 120 of agency commission; no more.
    EXPECT_TRUE(t.contains(QRegularExpression("Totale Cliente 3,00 1.400,00 11,67 120,00$",
                                              QRegularExpression::MultilineOption)))
        << t.toStdString();
    EXPECT_FALSE(t.contains("Sub-Agente")) << t.toStdString();
}

TEST_F(DocumentListPrintArchivio, FullySettledInvoicesNarrowTheScratchRows)
{
    struct Caso {
        bool periodo4;
        QList<int> chiavi;
    };
    // Without period 4 the invoice paid in June stays; with it (February) only the first.
    const Caso casi[] = {{false, {1, 4}}, {true, {1}}};
    // Invoice 2 still has 25 open and invoice 3 has no due dates, so neither counts as settled in
    // either case.
    for (const Caso& c : casi) {
        SceltaStampaDocumenti s = fatture({Ditta});
        s.ChkSaldoCompleto = true;
        // The latest payment decides: invoice 1 was paid on 5 and 10 February and falls inside,
        // invoice 4 on 1 June falls outside.
        s.periodi[3] = periodo("Saldo ultima scadenza", c.periodo4, "01/02/2026", "28/02/2026");
        QStringList passi;
        const QString t = stampa(s, &passi);
        // The settled headers are in the scratch file too, and the detail lines are cut down to
        // the same keys.
        EXPECT_EQ(chiaviStampe("FATTURE"), c.chiavi);
        EXPECT_EQ(chiaviStampe("DETT_FAT"), c.chiavi);
        EXPECT_TRUE(t.contains("completamente saldate")) << t.toStdString();
        // Three reports from the extraction, as in a plain print, and four more from the
        // narrowing.
        EXPECT_EQ(passi.size(), 3 + 4);
        EXPECT_TRUE(passi.last().startsWith("Selezione fatture saldate")) << passi.join('|').toStdString();
    }
}

TEST_F(DocumentListPrintArchivio, ASummaryKeepsTheSettlementFilters)
{
    SceltaStampaDocumenti s = fatture({Ditta});
    s.OptTipo = 1;
    s.CmbElenca = Cliente;
    s.CmbPagProv = {2, 0};  // agency commission invoiced: only invoice 3
    const QString t = stampa(s);
    // The filter travels in the layout's selection, so the summary has to receive it like the list
    // does. The closing blank is part of the text.
    EXPECT_EQ(m_selezione, "{FATTURE.PROVPAG}<>0 ");
    EXPECT_TRUE(t.contains("1.000,00")) << t.toStdString();
    // Without the filter Aurora's 100 + 300 on invoice 1 would print as 400,00, and a total of
    // 1.400,00 would contain it as well.
    EXPECT_FALSE(t.contains("400,00")) << t.toStdString();
    EXPECT_TRUE(t.contains("riepilogo per Mese di Importi")) << t.toStdString();
}

TEST_F(DocumentListPrintArchivio, OrdersAndTheDestinationLayout)
{
    riga("VENDITE", {{"ID_KEY", 9}, {"CODCLI", "C1"}, {"CODAGE", "A1"}, {"DATA", QDate(2026, 1, 3)},
                     {"FATTCONV", 1.0}, {"DITTA", "F1"}, {"DEST", 1}});
    // Joined to the order by client code and destination number, both matching the VENDITE row
    // above.
    riga("DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 1}, {"RAG", "Magazzino Nord"}, {"LOC", "Monza"}});
    for (const char* lib3 : {"Ordine", "Offerta"})
        riga("DETT_ORD", {{"ID_KEY", 9}, {"RIGA", lib3[1] == 'r' ? 1 : 2}, {"CODCLI", "C1"},
                          {"DITTA", "F1"}, {"CODPRO", "P1"}, {"DATA", QDate(2026, 1, 3)},
                          {"DATCONS", QDate(2026, 5, 3)}, {"QTA", 2.0}, {"LIB3", lib3},
                          {"NETTOXSTAT", lib3[1] == 'r' ? 80.0 : 999.0}});
    SceltaStampaDocumenti s = scelta("O", {Cliente});
    s.periodi[0] = periodo("Data Ordine", true, "01/01/2026", "31/01/2026");
    s.OptTipo = 2;
    s.livelli[0].ChkTot = true;
    const QString t = stampa(s);
    EXPECT_TRUE(t.contains("Magazzino Nord Monza")) << t.toStdString();
    EXPECT_TRUE(t.contains("Totale Cliente 2,00 80,00")) << t.toStdString();
    EXPECT_TRUE(t.contains("Ordini raggruppati per Cliente")) << t.toStdString();
    // Delivered in May: period 2 on DATCONS keeps it out.
    s.periodi[1] = periodo("Data Consegna", true, "01/01/2026", "31/03/2026");
    // Only the staged rows matter here. The order staged by the first print must be gone, so each
    // run also has to clear what the previous one left.
    stampa(s);
    EXPECT_TRUE(chiaviStampe("DETT_ORD").isEmpty());
}

TEST_F(DocumentListPrintArchivio, RefusalsAndFailuresStopBeforeThePreview)
{
    // A bad period is named and nothing is staged.
    m_scratch.execute("INSERT INTO DETT_FAT (ID_KEY, RIGA) VALUES (77, 1)");
    SceltaStampaDocumenti s = fatture({Ditta});
    s.periodi[0].fine = "32/01/2026";
    m_boxes.expectMsgBox(ui::vbOK, "Periodo non corretto: Data Fattura");
    EXPECT_EQ(stampa(s), "no print");
    // The row with key 77 was put there beforehand. Its survival shows that the periods are
    // checked before the scratch table is emptied.
    EXPECT_EQ(chiaviStampe("DETT_FAT"), QList<int>{77});

    // The narrowing failing stops the print with the engine's error.
    m_scratch.dropTable("FATTURE");
    SceltaStampaDocumenti saldate = fatture({Ditta});
    saldate.ChkSaldoCompleto = true;
    // The scratch FATTURE table is gone, so the narrowing cannot run. StampaDocumenti lets the
    // error through instead of returning false, and telling the user is left to the caller.
    EXPECT_ANY_THROW(stampa(saldate));

    // A missing layout: the report window has told the user, the rows stay staged.
    QFile::remove(settings::PathProgramma + "fatture.rpt");
    m_boxes.expectMsgBox(ui::vbOK);
    EXPECT_EQ(stampa(fatture({Ditta})), "no print");
    // The layout is opened after the staging, so the four invoices have already replaced the row
    // with key 77.
    EXPECT_EQ(chiaviStampe("DETT_FAT"), (QList<int>{1, 2, 3, 4}));
}

// The window's run: the preview shown over the staged rows with the progress window gone; an
// error told with the statistics prints' wording and no preview.
TEST_F(DocumentListPrintArchivio, TheWindowsRunShowsThePreviewOrTheError)
{
    // The run below is given no database and opens the scratch file itself, so the fixture lets go
    // of its own handle first.
    m_scratch.close();
    SceltaStampaDocumenti s = fatture({Agente});
    // Sends the run through the narrowing as well, the step that the dropped table breaks in the
    // second half.
    s.ChkSaldoCompleto = true;
    QString testo;
    bool progresso = false;
    // Registered before the run, because the preview comes up while EseguiStampaDocumenti is
    // working.
    test::whenShown("FpreviewReport", [&](QWidget&) {
        auto& p = reports::FpreviewReport::instance();
        const auto r = p.Rpt()->render(m_db);
        for (int i = 0; i < int(r.pages.size()); ++i)
            testo += r.pageLines(i).join('\n');
        // Read while the preview is up; looking after the run could not tell whether the progress
        // window had still been there behind it.
        progresso = ui::SharedInstance<common::Wait>::loaded();
        p.close();
    });
    EXPECT_TRUE(EseguiStampaDocumenti(nullptr, s, m_campi));
    EXPECT_TRUE(testo.contains("completamente saldate")) << testo.toStdString();
    EXPECT_FALSE(progresso);

    db::Database::open(schema::scratchPath()).dropTable("FATTURE");
    m_boxes.expectMsgBox(ui::vbOK, "Errore durante la creazione del Report.");
    // Here the error does not reach the caller: it is told in a critical box and the run returns
    // false.
    EXPECT_FALSE(EseguiStampaDocumenti(nullptr, s, m_campi));
    EXPECT_EQ(m_boxes.shown().back().icon(), ui::vbCritical);
    // The progress window has to go on the failing path too.
    EXPECT_FALSE(ui::SharedInstance<common::Wait>::loaded());
    // Opened again so that TearDown closes a live handle.
    m_scratch = db::Database::open(schema::scratchPath());
}

}  // namespace
}  // namespace ordivo::statistics
