// The invoice print's formulas and files, and the shipped layouts rendered and read back.
#include "documents/invoices/FDettFatLogicStampa.h"

#include "documents/linetools/InvoiceTestArchive.h"

#include "reports/FpreviewReportLogic.h"

#include "platform/settings/ProgramFolders.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Checks the invoice print from its formulas to the rendered text. formuleStampaFattura turns the
// options and header data into name and text pairs, reportStampaFattura and reportEtichetta choose
// the layout, and printed() opens that layout, assigns the formulas and returns the text of the
// pages. SetUp has to copy the shipped layouts into the program folder first, because that is
// where they are looked up. Label prints take their client and destination from a filter row in
// the scratch archive, so preparaFiltroEtichetta must run before them.
class StampaFatturaTest : public test::InvoiceArchiveTest {
protected:
    void SetUp() override
    {
        InvoiceArchiveTest::SetUp();
        for (const char* name : {"Stafat1.rpt", "staetic.rpt", "staeticdest.rpt"})
            QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + name,
                        settings::PathProgramma + name);
    }
    // The table names are separated by bars, with one after the last name too. Formulas must be
    // assigned between opening and rendering; lines from all pages are joined, so a search does
    // not depend on the page.
    QString printed(const QString& layout, const QString& tables,
                    const QList<std::pair<QString, QString>>& formule = {})
    {
        reports::FpreviewReportLogic logic;
        ordivo::test::ScriptedPrompter prompter;
        EXPECT_TRUE(logic.Apri(layout, tables, false, m_db, prompter));
        // EXPECT_TRUE does not stop the function, so a layout that failed to open has to leave
        // here before Rpt is dereferenced.
        if (!logic.Rpt) return {};
        for (const auto& [name, text] : formule) logic.Rpt_AssegnaFormula(name, text);
        const auto pages = logic.Rpt->render(m_db);
        QStringList all;
        for (int p = 0; p < int(pages.pages.size()); ++p) all << pages.pageLines(p);
        return all.join("\n");
    }
    // Returns a visible marker, so a formula that is absent cannot be mistaken for one with empty
    // text.
    static QString formula(const QList<std::pair<QString, QString>>& f, const QString& name)
    {
        for (const auto& [n, t] : f)
            if (n == name) return t;
        return "<missing>";
    }
};

TEST_F(StampaFatturaTest, FormulasFromTheOptionsAndTheHeader)
{
    DatiStampaFattura d;
    // Options are bit positions, hence the shifts. The flags left out here must come back as "N"
    // in the formulas below.
    d.opzioni = (1 << kBitArt62) | (1 << kBitPersonalizzata);
    d.ivaPredefinita = "22";
    d.ValoreOmaggiDoc = 12.5;
    d.tipoDocumento = "Nota Credito";
    d.decimali = 3;
    auto f = formuleStampaFattura(d);
    EXPECT_EQ(f.size(), 7);
    EXPECT_EQ(f.first().first, "Ext_Aliquota");
    EXPECT_EQ(formula(f, "Ext_Aliquota"), "22");  // no base rate: the default one
    // Text formulas carry their own double quotes, and the number inside uses the decimal comma.
    // Ext_Aliquota is passed as a bare number, without quotes.
    EXPECT_EQ(formula(f, "ValProdOmaggio"), "\"12,5\"");
    EXPECT_EQ(formula(f, "Ext_Art62"), "\"S\"");
    EXPECT_EQ(formula(f, "Ext_Intestazione"), "\"N\"");
    EXPECT_EQ(formula(f, "StNote"), "\"N\"");
    EXPECT_EQ(formula(f, "Ext_NDec"), "\"3\"");
    EXPECT_EQ(formula(f, "TipDoc"), "\"Nota Credito\"");
    // A base rate, once present, wins over the default 22 and is written as 10, without decimals.
    d.IVABASE = 10.0;
    EXPECT_EQ(formula(formuleStampaFattura(d), "Ext_Aliquota"), "10");
}

TEST_F(StampaFatturaTest, TheCustomisedFileOnlyWhenAskedAndPresent)
{
    const int personalizzata = 1 << kBitPersonalizzata;
    EXPECT_TRUE(reportStampaFattura(personalizzata).endsWith("/Stafat1.rpt"));
    // The option is set but there is no customised file yet, so the standard layout is used.
    EXPECT_FALSE(reportStampaFattura(personalizzata).contains("Stampe_Personalizzate"));
    QDir().mkpath(settings::PathProgramma + "Stampe_Personalizzate");
    // The customised copy has its name in upper case, unlike the shipped Stafat1.rpt.
    QFile::copy(settings::PathProgramma + "Stafat1.rpt",
                settings::PathProgramma + "Stampe_Personalizzate/STAFAT1.RPT");
    EXPECT_TRUE(reportStampaFattura(personalizzata).contains("Stampe_Personalizzate"));
    // The file now exists, but without the option it is ignored.
    EXPECT_FALSE(reportStampaFattura(0).contains("Stampe_Personalizzate"));
    EXPECT_EQ(reportEtichetta(0), "staetic.rpt");
    // A destination number other than 0 selects the layout that prints the destination's address.
    EXPECT_EQ(reportEtichetta(2), "staeticdest.rpt");
}

TEST_F(StampaFatturaTest, TheStagedInvoicePrintsWithItsFormulas)
{
    stage("0005", 0);
    // The figures agree with the row inserted below: 2 * 10 = 20, plus 4.4 of tax makes 24.4,
    // which must print as 24,40.
    m_scratch.execute("UPDATE FATTURE SET IMP1_VAL = 20, IVA1_VAL = 4.4, IMP2_VAL = 24.4");
    // ID_KEY 0 ties the row to the staged header.
    insertInto(m_scratch, "DETT_FAT", {{"ID_KEY", 0}, {"RIGA", 1}, {"CODPRO", "P1"},
                                       {"DESCR", "Pasta"}, {"QTA", 2}, {"PREZZO_VAL", 10},
                                       {"IMPNETTO_VAL", 20}});
    DatiStampaFattura d;
    d.opzioni = 1 << kBitArt62;
    d.ivaPredefinita = "22";
    d.ValoreOmaggiDoc = 12.5;
    d.tipoDocumento = "Fattura";
    const QString text = printed(reportStampaFattura(d.opzioni), "FATTURE|DETT_FAT|",
                                 formuleStampaFattura(d));
    EXPECT_TRUE(text.contains("Ditta Uno")) << text.toStdString();
    EXPECT_TRUE(text.contains("Fattura n. 0005 del 10/03/2025"));
    EXPECT_TRUE(text.contains("Cliente Uno"));
    // Columns of a printed line come back separated by tabs, so this also checks their order and
    // the two decimals.
    EXPECT_TRUE(text.contains("P1\tPasta\t2,00\t10,00\t20,00")) << text.toStdString();
    EXPECT_TRUE(text.contains("IVA base 22%"));
    EXPECT_TRUE(text.contains("Valore omaggi: 12,5"));
    EXPECT_TRUE(text.contains("art. 62"));
    EXPECT_TRUE(text.contains("24,40"));
}

TEST_F(StampaFatturaTest, LabelsOfTheClientOrItsDestination)
{
    m_db.execute("UPDATE CLIENTI SET INDIR = 'Via Roma 1'");
    insert("DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 1}, {"RAG", "Magazzino Uno"},
                        {"IND", "Via Po 2"}});
    // A second destination for the same client shows that the label is filtered by NUM and not by
    // client alone.
    insert("DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 2}, {"RAG", "Magazzino Due"},
                        {"IND", "Via Dora 3"}});
    preparaFiltroEtichetta(m_scratch, "C1", 2);
    preparaFiltroEtichetta(m_scratch, "C1", 2);  // one filter row, however many prints
    const QString dest = printed(reportEtichetta(2), "FILTRODOC|");
    EXPECT_TRUE(dest.contains("Magazzino Due")) << dest.toStdString();
    EXPECT_TRUE(dest.contains("Via Dora 3"));
    EXPECT_FALSE(dest.contains("Magazzino Uno"));
    // Destination 0 switches to the client's own name and address, replacing the filter left by
    // the earlier prints.
    preparaFiltroEtichetta(m_scratch, "C1", 0);
    const QString cli = printed(reportEtichetta(0), "FILTRODOC|");
    EXPECT_TRUE(cli.contains("Cliente Uno")) << cli.toStdString();
    EXPECT_TRUE(cli.contains("Via Roma 1"));
}

}  // namespace
}  // namespace ordivo::documents
