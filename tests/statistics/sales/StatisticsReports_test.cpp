// The statistics layouts rendered on a small archive and read back as text: what each print
// lists, its totals to the cent, and the same rows whether the selection runs in SQL or not.
#include "statistics/sales/FFornCliLogic.h"
#include "statistics/sales/FStaCliInattLogic.h"
#include "statistics/sales/StConsLogic.h"
#include "statistics/sales/StaordcliLogic.h"
#include "statistics/sales/Statve02Logic.h"

#include "reports/FpreviewReportLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"
#include "support/ScriptedPrompter.h"

#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Tests write rows with riga and documento, then pass a StampaOperazione to stampato, which opens
// its layout through aperto, renders it on the archive and returns the text to search.
class StatisticsReports : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since everything below works on m_db, which the base
        // provides.
        ArchiveTest::SetUp();
        // These tables are emptied so that a print can list only what the test itself writes. The
        // exact totals and row counts depend on it.
        for (const char* t : {"FORNIT", "CLIENTI", "AGENTI", "VENDITE", "DETT_ORD", "FATTURE",
                              "DETT_FAT", "CLIDITT", "DESTINAZ"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        // QFile::copy does not overwrite and returns false if the target exists, so the program
        // folder must not already hold these layouts. A failure here is fatal, and the test body
        // does not run.
        for (const char* r : {"StatVe02.rpt", "Stcons.rpt", "StOrdCl1.rpt", "StOrdCl2.rpt",
                              "StFatCl1.rpt", "StFatCl2.rpt", "Ultord.rpt", "UltordDest.rpt",
                              "reditcli.rpt", "reditcliSconti.rpt", "etclidit.rpt", "CLIDIT2.rpt"})
            ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + r,
                                    settings::PathProgramma + r))
                << r;
        riga("FORNIT", {{"COD", "F1"}, {"RAGSOC", "Alfa Tessuti"}});
        riga("FORNIT", {{"COD", "F2"}, {"RAGSOC", "Beta Filati"}});
        riga("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Boutique Aurora"}, {"PROV", "MI"},
                         {"LOC", "Milano"}});
        riga("CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Sartoria Bruni"}, {"PROV", "TO"},
                         {"LOC", "Torino"}});
    }

    void riga(const char* tabella, const QVariantMap& campi)
    {
        test::RigaTabella(m_db, QString::fromLatin1(tabella), campi);
    }

    // An order (or offer) header and its rows: {product, qty, fulfilled, amount, delivery}.
    struct Riga {
        // The delivery date is a QVariant so that a row can have none: an empty QVariant stands
        // for a missing date, which a period condition does not match.
        const char* prodotto;
        double qta;
        double lib2;
        double importo;
        QVariant consegna;
    };
    // Header and rows share ID_KEY, and the rows repeat client, firm, date and kind because some
    // selections read them there. The kind goes to TIPODEP on the header and to LIB3 on each row,
    // and the two must agree.
    void documento(int id, const char* tipo, const char* cli, const char* ditta, const QDate& data,
                   const char* stato, const QList<Riga>& righe, const char* agente = "A1")
    {
        riga("VENDITE", {{"ID_KEY", id}, {"NUMORD", QString::number(id)}, {"TIPODEP", tipo},
                         {"CODCLI", cli}, {"DITTA", ditta}, {"DATA", data}, {"STATO", stato},
                         {"CODAGE", agente}, {"VALUTA", "Euro"}});
        int n = 0;
        for (const Riga& r : righe)
            riga("DETT_ORD", {{"ID_KEY", id}, {"RIGA", ++n}, {"NUMORD", QString::number(id)},
                              {"CODCLI", cli}, {"DITTA", ditta}, {"DATA", data},
                              {"LIB3", tipo}, {"CODPRO", r.prodotto}, {"QTA", r.qta},
                              {"LIB2", r.lib2}, {"IMPORTO", r.importo},
                              {"IMPORTO_VAL", r.importo}, {"DATCONS", r.consegna}});
    }

    // It opens the layout and then applies the whole operation, leaving only the rendering to the
    // caller. It returns a null pointer if no report was opened. The check is an EXPECT because
    // ASSERT can only be used in functions that return void.
    std::shared_ptr<report::ReportDocument> aperto(const StampaOperazione& s)
    {
        test::ScriptedPrompter prompter;
        EXPECT_TRUE(m_logic.Apri(s.report, s.tabelleStampe, false, m_db, prompter)) << s.report.toStdString();
        if (!m_logic.Rpt)
            return {};
        // The selection replaces whatever formula the layout had, so an operation must carry all
        // its conditions.
        m_logic.Rpt->layout().selectionFormula = s.selezione;
        // Only the formulas in the operation are assigned. One that was left unset, such as Agente
        // without its filter, keeps the layout's own text.
        for (const auto& [name, value] : s.formule)
            m_logic.Rpt_AssegnaFormula(name, value);
        for (const GruppoStampa& g : s.gruppi)
            m_logic.Rpt_AssegnaGroupCondition(g.area, g.campo, g.condizione, g.direzione);
        for (const QString& a : s.sezioniSoppresse)
            m_logic.Rpt->area(a).suppress = true;
        return m_logic.Rpt;
    }

    // The print's text, one line per printed line, fields separated by tabs.
    QString stampato(const StampaOperazione& s, bool selezioneInSql = true)
    {
        // An empty text means that the report did not open or that it printed no line, so a test
        // that only checks for absent words should also look for something present.
        const auto rpt = aperto(s);
        if (!rpt)
            return {};
        // The flag is set after opening and before rendering, because the query is built from the
        // layout. When it is false, the selection adds nothing to the SQL.
        rpt->layout().selectionToSql = selezioneInSql;
        const auto pages = rpt->render(m_db);
        QStringList all;
        for (int p = 0; p < int(pages.pages.size()); ++p)
            all << pages.pageLines(p);
        return all.join("\n");
    }

    reports::FpreviewReportLogic m_logic;
};

// No firm is chosen and no period is ticked, so only the fixed conditions on kind, state and
// quantity apply.
SceltaStatve02 tutteLeDitte()
{
    SceltaStatve02 s;
    s.periodi = PeriodiStatve02(QDate(2024, 6, 10));
    s.valuta = QStringLiteral("Euro");
    return s;
}

TEST_F(StatisticsReports, OrdersToDeliverLeaveOutOffersClosedOrdersAndFulfilledRows)
{
    // The three rows differ in one respect each: partly fulfilled, fully fulfilled, and open with
    // no delivery date. The last must still be listed as long as no delivery period is ticked.
    documento(1, "Ordine", "C1", "F1", QDate(2024, 2, 1), "A",
              {{"APERTA", 10, 4, 123.45, QDate(2024, 3, 1)},
               {"EVASA", 5, 5, 50, QDate(2024, 3, 1)},
               {"SENZADATA", 2, 0, 10.1, QVariant()}});
    documento(2, "Ordine", "C2", "F1", QDate(2024, 2, 2), "C", {{"CHIUSO", 3, 0, 30, QDate(2024, 3, 1)}});
    documento(3, "Offerta", "C2", "F1", QDate(2024, 2, 3), "A", {{"OFFERTA", 3, 0, 40, QDate(2024, 3, 1)}});
    // State P is neither open nor closed here, and it is listed because the selection excludes
    // only C.
    documento(4, "Ordine", "C2", "F2", QDate(2024, 2, 4), "P", {{"ALTRADITTA", 7, 1, 70, QDate(2024, 9, 1)}});

    const QString tutte = stampato(StampaStatve02(tutteLeDitte()));
    for (const char* c : {"APERTA", "SENZADATA", "ALTRADITTA"})
        EXPECT_TRUE(tutte.contains(c)) << c << "\n" << tutte.toStdString();
    for (const char* c : {"EVASA", "CHIUSO", "OFFERTA"})
        EXPECT_FALSE(tutte.contains(c)) << c;
    // The total adds the three rows left: 123.45 + 10.10 + 70.00 = 203.55.
    EXPECT_TRUE(tutte.contains("Righe da consegnare:\t3\tTotale:\t203,55")) << tutte.toStdString();

    SceltaStatve02 s = tutteLeDitte();
    s.periodi[1].selezionato = true;  // delivery in 2024 drops the row without a date
    // The end of the period is text in day/month/year form. The start stays at 1 January 2024, so
    // the delivery on 1 March falls inside.
    s.periodi[1].fine = QStringLiteral("30/06/2024");
    s.ditta = {QStringLiteral("Ditta"), true, VoceLista{"F1", "Alfa Tessuti"}};
    s.agente = {QStringLiteral("Agente"), true, VoceLista{"A1", "Rossi"}};
    s.fattore = 0.5f;
    const QString una = stampato(StampaStatve02(s));
    EXPECT_TRUE(una.contains("APERTA")) << una.toStdString();
    EXPECT_FALSE(una.contains("SENZADATA"));
    EXPECT_FALSE(una.contains("ALTRADITTA"));
    EXPECT_TRUE(una.contains("Agente: Rossi"));
    // The product is 61.725, exactly half a cent over, and it prints rounded up.
    EXPECT_TRUE(una.contains("Totale:\t61,73")) << una.toStdString();  // 123,45 × 0,5
}

TEST_F(StatisticsReports, LastOrderOfEachClientByFirmAndOnlyTheInactive)
{
    // The report gives one line for each client and firm, so C2 must appear twice, with order 3
    // for F1 and order 5 for F2. Order 2 has two rows but is still one order. Offer 4 is later
    // than order 3 and must not take its place.
    documento(1, "Ordine", "C1", "F1", QDate(2024, 1, 10), "A", {{"P", 1, 0, 1, QVariant()}});
    documento(2, "Ordine", "C1", "F1", QDate(2024, 5, 20), "A", {{"P", 1, 0, 1, QVariant()},
                                                                {"Q", 1, 0, 1, QVariant()}});
    documento(3, "Ordine", "C2", "F1", QDate(2024, 2, 15), "A", {{"P", 1, 0, 1, QVariant()}});
    documento(4, "Offerta", "C2", "F1", QDate(2024, 6, 1), "A", {{"P", 1, 0, 1, QVariant()}});
    documento(5, "Ordine", "C2", "F2", QDate(2023, 11, 30), "A", {{"P", 1, 0, 1, QVariant()}});

    const QString tutti = stampato(StampaFStaCliInatt({}));
    EXPECT_TRUE(tutti.contains("C1\tBoutique Aurora\tMilano\t2\t20/05/2024")) << tutti.toStdString();
    EXPECT_FALSE(tutti.contains("10/01/2024"));  // not the last one
    EXPECT_TRUE(tutti.contains("C2\tSartoria Bruni\tTorino\t3\t15/02/2024"));  // the offer is no order
    EXPECT_TRUE(tutti.contains("C2\tSartoria Bruni\tTorino\t5\t30/11/2023"));
    EXPECT_LT(tutti.indexOf("Alfa Tessuti"), tutti.indexOf("Beta Filati"));

    SceltaFStaCliInatt s;
    // C1 ordered on 20 May, after this date, so it drops out altogether. It must not come back
    // with its January order. C2's last orders, in February and November, are both earlier and
    // stay.
    s.dataMax = QDate(2024, 3, 1);
    const QString inattivi = stampato(StampaFStaCliInatt(s));
    EXPECT_FALSE(inattivi.contains("Boutique Aurora")) << inattivi.toStdString();
    EXPECT_TRUE(inattivi.contains("15/02/2024"));
    EXPECT_TRUE(inattivi.contains("30/11/2023"));
    EXPECT_TRUE(inattivi.contains("Clienti senza ordini dal 01/03/2024"));

    riga("DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 2}, {"RAG", "Magazzino Aurora"}, {"LOC", "Monza"}});
    // Only order 2 gets the destination, so the selection on it finds a single order. The name and
    // town printed come from the DESTINAZ row with the same client and number.
    m_db.execute("UPDATE VENDITE SET DEST = 2 WHERE ID_KEY = 2");
    SceltaFStaCliInatt uno;
    uno.cliente = {QStringLiteral("Cliente"), true, VoceLista{"C1", "Boutique Aurora"}};
    uno.destinazione = 2;
    const QString dest = stampato(StampaFStaCliInatt(uno));
    EXPECT_TRUE(dest.contains("Destinazione: Magazzino Aurora - Monza")) << dest.toStdString();
    EXPECT_FALSE(dest.contains("Sartoria"));
}

TEST_F(StatisticsReports, ClientSummaryByMonthAndByFirmToTheCent)
{
    // Orders 1 and 3 fall on the first and last day of the period, so the totals also prove that
    // both ends are included.
    documento(1, "Ordine", "C1", "F1", QDate(2024, 3, 5), "A", {{"P", 1, 0, 100.10, QVariant()}});
    documento(2, "Ordine", "C1", "F2", QDate(2024, 3, 20), "A", {{"P", 1, 0, 0.25, QVariant()},
                                                                {"Q", 1, 0, 0.01, QVariant()}});
    documento(3, "Ordine", "C1", "F1", QDate(2024, 4, 1), "A", {{"P", 1, 0, 9.99, QVariant()}});
    // The offer and the other client's order have amounts that occur nowhere else, so finding
    // 500,00 or 700,00 in the print would show which one slipped in.
    documento(4, "Offerta", "C1", "F1", QDate(2024, 3, 6), "A", {{"P", 1, 0, 500, QVariant()}});
    documento(5, "Ordine", "C2", "F1", QDate(2024, 3, 6), "A", {{"P", 1, 0, 700, QVariant()}});
    SceltaStaordcli s;
    s.tipo = QStringLiteral("O");
    s.cliente = QStringLiteral("C1");
    s.dal = QDate(2024, 3, 5);
    s.al = QDate(2024, 4, 1);
    s.valuta = QStringLiteral("Euro");
    s.mensile = true;
    const QString mesi = stampato(StampaStaordcli(s));
    // March adds 100.10 + 0.25 + 0.01 = 100.36 across both firms. With 9.99 for April the client's
    // total is 110.35.
    EXPECT_TRUE(mesi.contains("Totale Mensile\t03/2024\t100,36")) << mesi.toStdString();
    EXPECT_TRUE(mesi.contains("Totale Mensile\t04/2024\t9,99"));
    EXPECT_TRUE(mesi.contains("Totale cliente\t110,35"));
    EXPECT_FALSE(mesi.contains("500,00"));
    EXPECT_FALSE(mesi.contains("700,00"));
    // The same orders are now grouped by firm: F1 gets 100.10 + 9.99 = 110.09 and F2 gets 0.25 +
    // 0.01 = 0.26, which again makes 110.35.
    s.mensile = false;
    const QString ditte = stampato(StampaStaordcli(s));
    EXPECT_TRUE(ditte.contains("Totale Ditta\tAlfa Tessuti\t110,09")) << ditte.toStdString();
    EXPECT_TRUE(ditte.contains("Totale Ditta\tBeta Filati\t0,26"));
}

TEST_F(StatisticsReports, RelationsByUpperCaseProvinceWithTheTypedHeading)
{
    riga("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"CAT_CLI", "ING"}});
    riga("CLIDITT", {{"CODCLI", "C2"}, {"CODDIT", "F1"}});
    riga("CLIDITT", {{"CODCLI", "C9"}, {"CODDIT", "F1"}});  // a client no longer recorded
    SceltaFFornCli s;
    s.provinciaAttiva = true;
    // The archive holds MI, so the row is found only because the condition compares upper-case
    // forms. The heading still shows the lower-case text.
    s.provincia = QStringLiteral("mi");
    const QString testo = stampato(StampaFFornCli(s));
    EXPECT_TRUE(testo.contains("Elenco clienti associati alla provincia mi")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("C1\tBoutique Aurora\tMilano\tMI\tING"));
    EXPECT_FALSE(testo.contains("Sartoria"));
    s.provinciaAttiva = false;
    // The quotes are doubled inside the formula and must come out single again on the page.
    s.intestazione = QStringLiteral("I nostri \"clienti\"");
    const QString tutti = stampato(StampaFFornCli(s));
    EXPECT_TRUE(tutti.contains("I nostri \"clienti\""));
    EXPECT_TRUE(tutti.contains("Sartoria"));
    // C9 has a relation but no client record, so the condition that the client exists leaves it
    // out even with no filter ticked.
    EXPECT_FALSE(tutti.contains("C9"));
}

TEST_F(StatisticsReports, TheSameRowsWithAndWithoutTheSelectionInSql)
{
    // The documents mix kinds, states and quantities so that the selections have rows to refuse as
    // well as to keep.
    documento(1, "Ordine", "C1", "F1", QDate(2024, 2, 1), "A",
              {{"APERTA", 10, 4, 12.5, QDate(2024, 3, 1)}, {"EVASA", 5, 5, 50, QVariant()}});
    documento(2, "Ordine", "C2", "F2", QDate(2024, 3, 2), "C", {{"CHIUSO", 3, 0, 30, QVariant()}});
    documento(3, "Offerta", "C2", "F1", QDate(2024, 4, 3), "A", {{"OFFERTA", 3, 1, 40, QVariant()}});
    riga("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}});
    SceltaStCons cons;
    cons.periodi = PeriodiStCons(QDate(2024, 12, 31));
    cons.escludi = true;
    cons.statoConsegna = 2;
    // At least 50 percent delivered keeps only EVASA, at 5/5. APERTA stands at 4/10 and CHIUSO at
    // 0/3, and the third document is an offer.
    cons.percentuale = 50;
    SceltaFFornCli relazioni;
    relazioni.provinciaAttiva = true;
    relazioni.provincia = QStringLiteral("mi");
    SceltaFStaCliInatt ultimi;
    // This print passes the province as typed, while the archive holds MI. Mixed case therefore
    // checks that the query and the evaluation outside it treat letter case alike.
    ultimi.provincia = QStringLiteral("Mi");
    const StampaOperazione stampe[] = {StampaStatve02(tutteLeDitte()), StampaStCons(cons),
                                       StampaFFornCli(relazioni), StampaFStaCliInatt(ultimi)};
    for (const StampaOperazione& op : stampe) {
        const QString inSql = stampato(op, true);
        EXPECT_EQ(inSql, stampato(op, false)) << op.report.toStdString();
        // Two empty texts would be equal too, so the comparison counts only if something was
        // printed.
        EXPECT_FALSE(inSql.isEmpty()) << op.report.toStdString();
    }
}

TEST(StatisticsSelectionSql, PlainComparisonsGoIntoTheQuery)
{
    // The layout is built by hand and only the query text is examined, so no archive or report
    // file is needed.
    report::Layout layout;
    layout.tables = {{"DETT_ORD", "DETT_ORD", {}, {}}, {"VENDITE", "VENDITE", {}, {}}};
    layout.joins = {{false, "DETT_ORD", "ID_KEY", "VENDITE", "ID_KEY", {}, {}}};
    // Two conditions are added that the query cannot take: one on a report formula and one on a
    // table that the layout does not have. Neither may appear in the WHERE clause.
    layout.selectionFormula = StampaStatve02(tutteLeDitte()).selezione
                              + " AND {@Formula} = 1 AND {ALTRA.CAMPO} = 2";
    // The layout's own SQL contains an OR, so it must be put in parentheses before anything is
    // added. AND binds tighter, and without them the added conditions would apply only to the part
    // after the OR.
    layout.selectionSql = "DETT_ORD.QTA IS NOT NULL OR 1 = 1";
    const QString sql = report::buildReportQuery(layout, QString()).sql;
    EXPECT_TRUE(sql.endsWith("WHERE (DETT_ORD.QTA IS NOT NULL OR 1 = 1) AND "
                             "([VENDITE].[TIPODEP] = 'Ordine') AND ([VENDITE].[STATO] <> 'C') "
                             "AND ([DETT_ORD].[QTA] > [DETT_ORD].[LIB2])"))
        << sql.toStdString();
    // With the flag off, the layout's own SQL still applies but stands alone, so it needs no
    // parentheses.
    layout.selectionToSql = false;
    EXPECT_TRUE(report::buildReportQuery(layout, QString())
                    .sql.endsWith("WHERE DETT_ORD.QTA IS NOT NULL OR 1 = 1"));
}

}  // namespace
}  // namespace ordivo::statistics
