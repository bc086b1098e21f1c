// The product statistics print: file, title, staging, period text and selection as tables, then
// the print made on a small archive and read back as text, and the window's own outcomes.
#include "statistics/products/FStatisticaProd.h"
#include "statistics/products/FStatisticaProdLogicStampa.h"

#include "statistics/frame/WindowSteps.h"

#include "reports/FpreviewReport.h"
#include "reports/FpreviewReportLogic.h"
#include "schema/ArchivePaths.h"

#include "common/ProgramState.h"
#include "common/ctlSelDate.h"

#include "support/ArchiveFixture.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Dates are day/month/year text, as the period control holds them. The first quarter is the
// default; tests with two ticked periods pass other dates for the second, so that a mix-up of the
// two would show.
common::Periodo periodo(const char* nome, bool spunta, const char* da = "01/01/2026",
                        const char* a = "31/03/2026")
{
    common::Periodo p{nome, da, a};
    p.selezionato = spunta;
    return p;
}

// Builds a level with no restriction and no subtotals; a test switches on what it needs. The same
// text serves for both descriptions.
LivelloStampaProd livello(const char* cr, const char* descr)
{
    return {cr, descr, descr, false, {}, false};
}

TEST(StatisticaProdStampa, FileByKindAndLevel)
{
    struct Caso {
        const char* tipo;
        int liv, ordina;
        bool dp;
        const char* file;
    };
    // Orders and offers share the Ord layouts. The sort order adds "2" at detail level 0 only:
    // with ordinaPer 1, level 2 still gives OrdProdottiDett.rpt. The DP suffix appears at level 1
    // with product detail.
    const Caso casi[] = {
        {"O", 0, 0, false, "OrdProdotti.rpt"},     {"P", 0, 1, false, "OrdProdotti2.rpt"},
        {"O", 1, 0, false, "OrdProdottiRiep.rpt"}, {"P", 1, 1, true, "OrdProdottiRiepDP.rpt"},
        {"O", 2, 1, false, "OrdProdottiDett.rpt"}, {"F", 0, 0, false, "FattProdotti.rpt"},
        {"F", 0, 1, false, "FattProdotti2.rpt"},   {"F", 1, 0, true, "FattProdottiRiepDP.rpt"},
        {"F", 1, 0, false, "FattProdottiRiep.rpt"}, {"F", 2, 0, false, "FattProdottiDett.rpt"},
    };
    for (const Caso& c : casi) {
        SceltaStampaProd s;
        s.tipoDoc = c.tipo;
        s.livDett = c.liv;
        s.ordinaPer = c.ordina;
        s.dettPro = c.dp;
        EXPECT_EQ(FileStampaProd(s), c.file);
        // A right name is not enough: the layout must also exist among the shipped reports, or the
        // print would fail only when a user asks for it.
        EXPECT_TRUE(QFile::exists(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + c.file));
    }
}

TEST(StatisticaProdStampa, TitlesWithOneTwoAndThreeLevels)
{
    // No kind is set at first: a new choice stands for orders, at detail level 0.
    SceltaStampaProd s;
    s.livelli = {livello("{FORNIT.RAGSOC}", "Ditta")};
    EXPECT_EQ(TitoloStampaProd(s), "Elenco prodotti ordinati  raggruppati per Ditta");
    // The same choice grows from one level to three, so each title must be built from the list as
    // it stands, with the descriptions joined by " - ".
    s.livelli << livello("{CLIENTI.RAGSOC}", "Cliente");
    EXPECT_EQ(TitoloStampaProd(s), "Elenco prodotti ordinati  raggruppati per Ditta - Cliente");
    s.livelli << livello("{AGENTI.RAGSOC}", "Agente");
    s.tipoDoc = "F";
    // Detail level 2 adds "dettagliato" to the title; going back to 0 below must take it out
    // again.
    s.livDett = 2;
    EXPECT_EQ(TitoloStampaProd(s),
              "Elenco dettagliato prodotti fatturati  raggruppati per Ditta - Cliente - Agente");
    s.tipoDoc = "P";
    s.livDett = 0;
    EXPECT_TRUE(TitoloStampaProd(s).startsWith("Elenco prodotti offerti  raggruppati"));
    EXPECT_EQ(TitoloAnteprimaProd("P"), "Analisi Prodotti Offerti ");
}

TEST(StatisticaProdStampa, StagingAndPeriodTextByKind)
{
    struct Caso {
        const char* id;
        const char* tipo;
        QList<common::Periodo> periodi;
        const char* sql;
        const char* testo;
    };
    // The same dates are written in two ways: the statement needs month/day/year between # signs,
    // the printed text keeps day/month/year. 31/03/2026 thus becomes #03/31/2026# in the first and
    // stays as it is in the second. An unticked first period leaves an empty literal before the
    // chr(13), while an unticked last one adds nothing.
    const Caso casi[] = {
        {"orders_2_and_3", "O",
         {periodo("Data Ordine", false), periodo("Data Consegna", true),
          periodo("Data Conferma", true, "01/02/2026", "28/02/2026")},
         "INSERT INTO DETT_ORD IN '/s/stampe.db' SELECT DETT_ORD.* FROM DETT_ORD WHERE True"
         " AND DETT_ORD.DATCONS >= #01/01/2026# AND DETT_ORD.DATCONS <= #03/31/2026#"
         " AND DETT_ORD.DATCONF >= #02/01/2026# AND DETT_ORD.DATCONF <= #02/28/2026#",
         "'' +chr(13)+'Data Consegna: dal 01/01/2026 al 31/03/2026' +chr(13)+"
         "'Data Conferma: dal 01/02/2026 al 28/02/2026'"},
        {"offers", "P", {periodo("Data Offerta", true)},
         "INSERT INTO DETT_ORD IN '/s/stampe.db' SELECT DETT_ORD.* FROM DETT_ORD WHERE True"
         " AND DETT_ORD.DATA >= #01/01/2026# AND DETT_ORD.DATA <= #03/31/2026#",
         "'Data Offerta: dal 01/01/2026 al 31/03/2026'"},
        {"invoices_1", "F", {periodo("Data Fattura", true), periodo("Pag.Provv.Agenzia", false)},
         "INSERT INTO DETT_FAT IN '/s/stampe.db' SELECT DETT_FAT.* FROM DETT_FAT WHERE True"
         " AND DETT_FAT.DATA >= #01/01/2026# AND DETT_FAT.DATA <= #03/31/2026#",
         "'Data Fattura: dal 01/01/2026 al 31/03/2026'"},
        {"invoices_2_only", "F", {periodo("Data Fattura", false), periodo("Pag.Provv.Agenzia", true)},
         "INSERT INTO DETT_FAT IN '/s/stampe.db' SELECT DETT_FAT.* FROM DETT_FAT WHERE True"
         " AND DETT_FAT.ID_KEY IN (SELECT ID_KEY FROM FATTURE WHERE DATAFAT_PROVV >= #01/01/2026#"
         " AND DATAFAT_PROVV <= #03/31/2026#)",
         "'' +chr(13)+'Pag.Provv.Agenzia: dal 01/01/2026 al 31/03/2026'"},
        {"invoices_both", "F",
         {periodo("Data Fattura", true), periodo("Pag.Provv.Agenzia", true, "01/04/2026", "30/04/2026")},
         "INSERT INTO DETT_FAT IN '/s/stampe.db' SELECT DETT_FAT.* FROM DETT_FAT WHERE True"
         " AND DETT_FAT.DATA >= #01/01/2026# AND DETT_FAT.DATA <= #03/31/2026#"
         " AND DETT_FAT.ID_KEY IN (SELECT ID_KEY FROM FATTURE WHERE DATAFAT_PROVV >= #04/01/2026#"
         " AND DATAFAT_PROVV <= #04/30/2026#)",
         "'Data Fattura: dal 01/01/2026 al 31/03/2026' +chr(13)+"
         "'Pag.Provv.Agenzia: dal 01/04/2026 al 30/04/2026'"},
    };
    for (const Caso& c : casi) {
        SceltaStampaProd s;
        s.tipoDoc = c.tipo;
        s.periodi = c.periodi;
        // The commission date DATAFAT_PROVV is looked up in the invoice header, so it limits the
        // detail rows through a subquery on ID_KEY; the other dates are tested on the detail table
        // itself.
        EXPECT_EQ(IstruzioneStagingProd(s, "/s/stampe.db"), c.sql) << c.id;
        EXPECT_EQ(TestoPeriodiProd(s), c.testo) << c.id;
        // Each case has at least one period ticked, so there is no need to tick one for the user.
        EXPECT_FALSE(TickPeriodoFatture(s)) << c.id;
    }
    SceltaStampaProd nessuno;
    nessuno.tipoDoc = "F";
    nessuno.periodi = {periodo("Data Fattura", false), periodo("Pag.Provv.Agenzia", false)};
    // Invoices with no period at all are the case where the first one has to be ticked.
    EXPECT_TRUE(TickPeriodoFatture(nessuno));
    // 31 February does not exist. The period must be ticked as well, since an unticked one adds no
    // condition to the statement.
    nessuno.periodi[0].inizio = "31/02/2026";
    nessuno.periodi[0].selezionato = true;
    EXPECT_THROW(CondizioneStagingProd(nessuno), ordivo::Error);  // never into the statement
}

TEST(StatisticaProdStampa, SelectionTermsInTheirOrder)
{
    SceltaStampaProd s;
    s.livelli = {livello("{FORNIT.RAGSOC}", "Ditta"), livello("{CLIENTI.RAGSOC}", "Cliente")};
    // Rows with a null LIB3 are orders too. The isnull test has to be there because a comparison
    // with null alone would not pick them up.
    EXPECT_EQ(SelezioneStampaProd(s), "(isnull({DETT_ORD.LIB3}) or {DETT_ORD.LIB3}<>'Offerta')");
    s.tipoDoc = "P";
    s.utenteLimitato = true;
    // Both this code and the client name below hold an apostrophe. It must come out doubled, A'1
    // as 'A''1', or it would end the literal early and break the formula.
    s.codAgente = "A'1";
    s.livelli[1].seleziona = true;
    s.livelli[1].valore = "Dell'Acqua";
    s.filtroAttivo = true;
    // The user's filter is put in brackets, so that an "or" inside it cannot loosen the terms
    // around it.
    s.formulaFiltro = "{CLIENTI.PROV}='MI'";
    s.intervallo = true;
    // The terms come in a set order: kind, agent, restricted levels, filter, product range. The
    // first level is not restricted and adds nothing; a range with no codes gives two empty
    // bounds.
    EXPECT_EQ(SelezioneStampaProd(s),
              "{DETT_ORD.LIB3}='Offerta' and {VENDITE.CODAGE}='A''1' and "
              "{CLIENTI.RAGSOC}='Dell''Acqua' and ({CLIENTI.PROV}='MI') and "
              "({DETT_ORD.CODPRO}>='' and {DETT_ORD.CODPRO}<='')");
    // Invoices have no LIB3 term. With the switches off, the agent code, client name and filter
    // text still held in the choice must be ignored, and "True" stands in so that the formula is
    // never empty.
    s.tipoDoc = "F";
    s.utenteLimitato = false;
    s.filtroAttivo = false;
    s.intervallo = false;
    s.livelli[1].seleziona = false;
    EXPECT_EQ(SelezioneStampaProd(s), "True");
}

TEST(StatisticaProdStampa, FormulasByLevel)
{
    SceltaStampaProd s;
    s.livelli = {livello("{FORNIT.RAGSOC}", "Ditta")};
    s.valuta = "Euro";
    s.descrCampo[0] = "Peso";
    s.formulaCampo[0] = "{DETT_ORD.PESO}*{@tq}";
    // Takes the names in the order they were produced, so the checks cover the sequence as well as
    // the content.
    const auto nomi = [](const QList<std::pair<QString, QString>>& f) {
        QStringList out;
        for (const auto& p : f) out << p.first;
        return out;
    };
    const auto semplice = FormuleStampaProd(s);
    EXPECT_EQ(nomi(semplice), (QStringList{"DescPeriodo", "DescTitolo", "ExtFattConv",
                                           "Ext_Descr_Campo1", "Ext_Descr_Campo2", "Ext_Campo1",
                                           "Ext_Campo2"}));
    // The conversion factor is passed as quoted text, which is why the column formulas turn it
    // into a number with tonumber.
    EXPECT_EQ(semplice[2].second, "'1'");
    EXPECT_EQ(semplice[5].second, "{DETT_ORD.PESO}*{@tq}");  // formula text, not a literal
    // The same choice is turned into a summary with a filter. The filter text now comes first, and
    // the currency and summary formulas stand between the factor and the rest, so all later
    // positions move.
    s.livDett = 1;
    s.riepilogo = true;
    s.riepDescr = "Cliente";
    s.filtroAttivo = true;
    s.descrizioneFiltro = "Provincia = MI";
    const auto riep = FormuleStampaProd(s);
    // Only the first eight names are compared; what follows them is left open here.
    EXPECT_EQ(nomi(riep).mid(0, 8),
              (QStringList{"DescFiltroExtra", "DescPeriodo", "DescTitolo", "ExtFattConv",
                           "DescrValuta", "ExtRiepilogo", "ExtDescrGrp1", "ExtDescrGrp2"}));
    EXPECT_EQ(riep[5].second, "'S'");
    EXPECT_EQ(riep[7].second, "'Cliente'");
}

// The print made on a small archive with the shipped layouts.
class StatisticaProdStampaArchivio : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        // The base must run first, because it prepares the m_db used by everything below.
        ArchiveTest::SetUp();
        // The window takes its database from this global and not from a parameter, so it has to
        // point at the test archive.
        common::DbPrincipale = m_db;
        m_login = common::Login;
        // The tables are emptied so that the totals checked below come from the rows written here
        // and nothing else.
        for (const char* t : {"FORNIT", "CLIENTI", "AGENTI", "VENDITE", "DETT_ORD", "FATTURE",
                              "DETT_FAT", "VALUTE", "PRODOTTI"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        // Two prefixes and five suffixes give the ten layouts. They are copied to the program
        // folder, where the print looks for them, so a test can delete one without touching the
        // source tree.
        for (const char* k : {"Ord", "Fatt"})
            for (const char* f : {"", "2", "Riep", "RiepDP", "Dett"}) {
                const QString nome = QString(k) + "Prodotti" + f + ".rpt";
                QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + nome,
                            settings::PathProgramma + nome);
            }
        riga("VALUTE", {{"VALUTA", "Euro"}, {"CONV", 1.0}, {"RIF", true}, {"TIPO", "F"}});
        riga("FORNIT", {{"COD", "F1"}, {"RAGSOC", "Alfa"}});
        riga("FORNIT", {{"COD", "F2"}, {"RAGSOC", "Beta"}});
        riga("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Aurora"}});
        riga("CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Dell'Acqua"}});
        riga("AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "Rossi"}});
        // The rows are dated today because the periods offered run from 1 January to today; a
        // fixed date would drop out of them when the year changes.
        const QDate oggi = vb::today();
        // Current orders give firm Alfa 2+1+3 = 6 pieces for 10+5+30 = 45, and Beta 4 for 8, in
        // all 10 for 53. Document 4 is an offer and document 5 lies a year back; their large
        // amounts make them easy to spot if they slip into a total.
        documento(1, "C1", "F1", oggi, {{"P1", 2, 10}, {"P2", 1, 5}});
        documento(2, "C2", "F1", oggi, {{"P1", 3, 30}});
        documento(3, "C1", "F2", oggi, {{"P3", 4, 8}});
        documento(4, "C1", "F2", oggi, {{"P3", 9, 1000}}, "Offerta");
        documento(5, "C1", "F2", oggi.addYears(-1), {{"P3", 9, 500}});
    }
    void TearDown() override
    {
        // The globals are put back before the base tears down, so that no handle to the archive is
        // still held then and no login state reaches the next test.
        common::Login = m_login;
        common::DbPrincipale = db::Database();
        ArchiveTest::TearDown();
    }
    void riga(const char* t, const QVariantMap& campi)
    {
        test::RigaTabella(m_db, QString::fromLatin1(t), campi);
    }
    struct Riga {
        const char* codpro;
        double qta, netto;
    };
    // Writes one header and its detail rows. Without lib3 the document is an order, with "Offerta"
    // an offer; client, firm and date are repeated on each row because staging and selection read
    // them there.
    void documento(int id, const char* cli, const char* ditta, const QDate& data,
                   const QList<Riga>& righe, const char* lib3 = nullptr)
    {
        riga("VENDITE", {{"ID_KEY", id}, {"CODCLI", cli}, {"CODAGE", "A1"}, {"DATA", data},
                         {"FATTCONV", 1.0}, {"DITTA", ditta},
                         {"TIPODEP", lib3 ? "Offerta" : "Ordine"}});
        // Row numbers start again from 1 in each document, as ID_KEY and RIGA together tell the
        // rows apart.
        int n = 0;
        for (const Riga& r : righe) {
            QVariantMap m{{"ID_KEY", id}, {"RIGA", ++n}, {"CODCLI", cli}, {"DITTA", ditta},
                          {"CODPRO", r.codpro}, {"DESCR", QString("Art ") + r.codpro},
                          {"DATA", data}, {"QTA", r.qta}, {"NETTOXSTAT", r.netto}};
            // For orders the field is left out of the row altogether, so they must be recognised
            // without any mark.
            if (lib3) m["LIB3"] = lib3;
            riga("DETT_ORD", m);
        }
    }
    SceltaStampaProd scelta(const char* tipo)
    {
        SceltaStampaProd s;
        s.tipoDoc = tipo;
        for (const common::Periodo& p : PeriodiStatisticaProd(tipo, vb::today()))
            s.periodi << p;
        // Ticks the first period only, for orders the order date, which limits the print to the
        // current year.
        s.periodi[0].selezionato = true;
        s.valuta = "Euro";
        return s;
    }
    // The print's steps on the report, then its text.
    QString stampa(const SceltaStampaProd& s)
    {
        // Follows the print step by step without the window: open the layout, set the groups,
        // stage the rows, set totals and formulas, then select and render. The rows must be staged
        // before render, which is what reads them.
        reports::FpreviewReportLogic anteprima;
        const auto rpt = anteprima.Apri(FileStampaProd(s), TabellaRigheProd(s.tipoDoc) + "|",
                                        false, m_db, ui::prompter());
        // Returning a text instead of going on makes the caller's check fail plainly rather than
        // crash on a null report.
        if (!rpt)
            return "no report";
        GruppiStampaProd(anteprima, s);
        // The period takes effect only here, through the rows copied to the scratch archive: the
        // selection formula has no date term. The split between orders and offers is the reverse,
        // made by the selection and not by the staging.
        StagingStampaProd(m_db, schema::scratchPath(), s);
        TotaliStampaProd(*rpt, s);
        for (const auto& [nome, valore] : FormuleStampaProd(s))
            anteprima.Rpt_AssegnaFormula(nome, valore);
        rpt->layout().selectionFormula = SelezioneStampaProd(s);
        const report::RenderedReport r = rpt->render(m_db);
        QStringList out;
        // Runs of blanks and tabs become one blank, so the expected texts do not depend on column
        // spacing. Lines are joined by \n, which lets a check demand that the figures stand right
        // below their caption.
        for (int i = 0; i < int(r.pages.size()); ++i)
            for (const QString& l : r.pageLines(i))
                out << l.simplified();
        return out.join('\n');
    }
    common::LoginState m_login;
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(StatisticaProdStampaArchivio, ThreeLevelsWithSubtotalsAndGrandTotals)
{
    SceltaStampaProd s = scelta("O");
    s.livelli = {livello("{FORNIT.RAGSOC}", "Ditta"), livello("{CLIENTI.RAGSOC}", "Cliente"),
                 livello("{AGENTI.RAGSOC}", "Agente")};
    // Subtotals are switched on for all three levels, so each should print its own total line.
    for (LivelloStampaProd& l : s.livelli) l.subtotali = true;
    s.totaliGenerali = true;
    const QString t = stampa(s);
    EXPECT_TRUE(t.contains("DITTA: Alfa")) << t.toStdString();
    // Alfa's two orders: 3 pieces for 15 and 3 for 30. The client totals below split the same 6
    // and 45 between Aurora and Dell'Acqua.
    EXPECT_TRUE(t.contains("Totale Ditta 6,00 45,00")) << t.toStdString();
    EXPECT_TRUE(t.contains("Totale Ditta 4,00 8,00"));
    EXPECT_TRUE(t.contains("Totale Cliente 3,00 15,00"));
    EXPECT_TRUE(t.contains("Totale Cliente 3,00 30,00"));
    EXPECT_TRUE(t.contains("Totale Agente"));
    // 6 + 4 pieces and 45 + 8 in value; the grand total must agree with the two firm totals.
    EXPECT_TRUE(t.contains("Totale Generale\n10,00 53,00")) << t.toStdString();
    EXPECT_FALSE(t.contains("1.000,00"));  // the offer
    EXPECT_FALSE(t.contains("500,00"));    // last year's order
    EXPECT_TRUE(t.contains("Elenco prodotti ordinati raggruppati per Ditta - Cliente - Agente"));
}

TEST_F(StatisticaProdStampaArchivio, OffersHoldNoOrderRowsAndARestrictionTakesOneClient)
{
    SceltaStampaProd s = scelta("P");
    s.livelli = {livello("{FORNIT.RAGSOC}", "Ditta")};
    s.totaliGenerali = true;
    // Only document 4 is an offer: 9 pieces for 1000. Any order row let through would change both
    // figures.
    EXPECT_TRUE(stampa(s).contains("Totale Generale\n9,00 1.000,00"));
    SceltaStampaProd o = scelta("O");
    o.livelli = {livello("{CLIENTI.RAGSOC}", "Cliente")};
    o.livelli[0].seleziona = true;
    // The apostrophe goes through the whole print here: the doubled quote must match the name as
    // stored, or the total would be empty.
    o.livelli[0].valore = "Dell'Acqua";
    o.totaliGenerali = true;
    const QString t = stampa(o);
    EXPECT_TRUE(t.contains("Totale Generale\n3,00 30,00")) << t.toStdString();
}

TEST_F(StatisticaProdStampaArchivio, SummaryWithProductDetail)
{
    SceltaStampaProd s = scelta("O");
    s.livDett = 1;
    // Together with level 1 this picks the RiepDP layout, which prints a line for each product and
    // beneath it the summary by client.
    s.dettPro = true;
    s.livelli = {livello("{FORNIT.RAGSOC}", "Ditta")};
    s.riepCampoCR = "{CLIENTI.RAGSOC}";
    s.riepDescr = "Cliente";
    const QString t = stampa(s);
    // Alfa's P1: Aurora 2 pieces, Dell'Acqua 3.
    EXPECT_TRUE(t.contains("P1 5,00 40,00")) << t.toStdString();
    // The two client lines add up to the product line above: 2 + 3 = 5 pieces, 10 + 30 = 40.
    EXPECT_TRUE(t.contains("Aurora 2,00 10,00"));
    EXPECT_TRUE(t.contains("Dell'Acqua 3,00 30,00"));
}

TEST_F(StatisticaProdStampaArchivio, TheWindowPrintsItsChoices)
{
    QString testo, titolo;
    // The steps are registered before the window is opened, since Apri returns only once it has
    // been closed; the close at the end of the steps is therefore needed.
    test::whenOpen("FStatisticaProd", [&](QWidget& w) {
        // The box is clicked rather than set, so the window's own reaction to the click runs as it
        // does for a user.
        figlio<QCheckBox>(w, "ChkTotGen")->click();
        testo = anteprimaStampa(w, m_db, titolo);
        w.close();
    });
    FStatisticaProd::Apri("O");
    EXPECT_EQ(titolo, "Analisi Prodotti Ordinati ");
    // This text is not simplified as in stampa, so the tabs between columns are still there and
    // have to be matched.
    EXPECT_TRUE(testo.contains("DITTA:\tAlfa")) << testo.toStdString();
    // No period ticked: every order row, last year's too, no offer.
    EXPECT_TRUE(testo.contains("19,00\t553,00")) << testo.toStdString();
}

TEST_F(StatisticaProdStampaArchivio, TheWindowTellsAMissingLayoutAndTicksTheInvoicePeriod)
{
    // Removes the layout of the plain invoice print after SetUp has copied it, so that opening the
    // report must fail.
    QFile::remove(settings::PathProgramma + "FattProdotti.rpt");
    // The boxes are expected in this order: first the report window's message, whose text is left
    // open, then the statistics window's own.
    m_boxes.expectMsgBox(ui::vbOK);  // the report window's own message
    m_boxes.expectMsgBox(ui::vbOK, "Problemi con la creazione del report.");
    // The checks run inside the callback. Without this flag the test would pass even if the window
    // never opened.
    bool visto = false;
    test::whenOpen("FStatisticaProd", [&](QWidget& w) {
        visto = true;
        auto* sel = figlio<common::ctlSelDate>(w, "SelDate");
        EXPECT_FALSE(sel->Selezionata(1));
        premi(w, "Stampa");
        // The first period is ticked even though the print failed, and the second is left alone.
        // SelDate counts its periods from 1, unlike the periodi list.
        EXPECT_TRUE(sel->Selezionata(1));
        EXPECT_FALSE(sel->Selezionata(2));
        w.close();
    });
    FStatisticaProd::Apri("F");
    EXPECT_TRUE(visto);
}

}  // namespace
}  // namespace ordivo::statistics
