// The five client list layouts rendered over the found-client list, with the formulas, sort
// and columns the search window sets.
#include "masterdata/clientsearch/FRicercaCliLogicElenco.h"
#include "masterdata/clientsearch/FRicercaCliLogicStampa.h"
#include "reports/FpreviewReportLogic.h"

#include "RicercaFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <QFile>

namespace ordivo::masterdata {
namespace {

// Fixture that loads two clients into the found-client list and renders a layout in the order the
// print code needs: open, sub-report, formulas, sort fields, render.
class ClientListLayoutsTest : public test::RicercaTest {
protected:
    void SetUp() override
    {
        RicercaTest::SetUp();
        for (const char* name : {"stacli1.rpt", "stacli_dest.rpt", "stacli_Contatti.rpt",
                                 "staetic.rpt", "elenco_clienti.rpt"})
            QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + name,
                        settings::PathProgramma + name);
        // Fills the fields that the label and custom column tests look for. The seven closure
        // digits run from Monday, so '1000010' marks the first and the sixth day and prints as
        // "LUN-SAB-".
        m_db.execute("UPDATE CLIENTI SET INDIR = 'Via Po 1', CAP = '20100', STATO = 'Italia', "
                     "CONTATTO = 'Sig. Neri', GGCHIUSURA = '1000010' WHERE CODICE = 'C01'");
        m_db.execute("INSERT INTO DESTINAZ (CODCLI, NUM, RAG, IND) VALUES ('C01', 1, 'Magazzino', 'Via Est 2')");
        m_db.execute("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) VALUES ('C01', 'C', 'Rossi Ada')");
        // Same code as the client but TIPO 'D', so the contacts print has to filter on the type
        // too.
        m_db.execute("INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) VALUES ('C01', 'D', 'Ditta Bianchi')");
        // The codes are given in descending order, so the sorting seen in the print cannot come
        // from the order of loading.
        CaricaClienti(scratchFile(), {"C05", "C01"});
    }
    QString printed(const ReportStampa& file, const std::function<void(reports::FpreviewReportLogic&)>& set)
    {
        reports::FpreviewReportLogic logic;
        ordivo::test::ScriptedPrompter prompter;
        EXPECT_TRUE(logic.Apri(file.file, "FILTRODOC|", false, m_db, prompter)) << file.file.toStdString();
        // The failed EXPECT does not stop the function, so a missing report returns an empty
        // string here instead of being dereferenced.
        if (!logic.Rpt) return {};
        // Only some layouts come with a sub-report, and it has to be attached before render.
        if (!file.sottoReport.isEmpty()) logic.AgganciaSottoReport(file.sottoReport, "", m_db);
        set(logic);
        logic.Rpt_AssegnaFormula("Ext_Titolo", TitoloEsterno("Clienti d'oro"));
        for (const QString& c : CampiOrdinamento({1, 1})) logic.Rpt_AggiungiCampoOrdinamento(c, 0);
        const auto pages = logic.Rpt->render(m_db);
        QStringList all;
        for (int p = 0; p < int(pages.pages.size()); ++p) all << pages.pageLines(p);
        return all.join("\n");
    }
};

TEST_F(ClientListLayoutsTest, StandardListsOnlyTheFoundClientsSorted)
{
    const QString t = printed(ReportPerTipo(TipoStampa::Standard, OpzioneStampa::Nessuna), [](auto&) {});
    // TitoloEsterno replaces the apostrophe with an acute accent, U+00B4, since a plain quote
    // would end the text literal in the formula.
    EXPECT_TRUE(t.contains(QStringLiteral("Clienti d\u00B4oro")));
    // Both names were found by the check only if the first index is not -1, so the order test
    // reads together with the clients loaded in SetUp.
    EXPECT_LT(t.indexOf("Alfa"), t.indexOf("Epsilon"));  // by company name
    EXPECT_FALSE(t.contains("Gamma"));
}

TEST_F(ClientListLayoutsTest, DestinationsAndContacts)
{
    const QString d = printed(ReportPerTipo(TipoStampa::Standard, OpzioneStampa::Destinazioni), [](auto&) {});
    EXPECT_TRUE(d.contains("Magazzino"));
    const QString c = printed(ReportPerTipo(TipoStampa::Standard, OpzioneStampa::Contatti), [](auto&) {});
    EXPECT_TRUE(c.contains("Rossi Ada"));
    EXPECT_FALSE(c.contains("Ditta Bianchi"));  // a firm's contact of the same code
}

TEST_F(ClientListLayoutsTest, LabelsPrintTheStateWhenAsked)
{
    const auto opzioni = [](bool stato) {
        // stato is captured by value because the inner lambda is returned and runs after the outer
        // call has ended.
        return [stato](reports::FpreviewReportLogic& l) {
            // The layout compares text, so the flags are quoted strings and not booleans. Each
            // call turns on one of the two and turns off the other.
            l.Rpt_AssegnaFormula("Ext_StampaStato", stato ? "'True'" : "'False'");
            l.Rpt_AssegnaFormula("Ext_StampaContatto", stato ? "'False'" : "'True'");
        };
    };
    const ReportStampa etichette = ReportPerTipo(TipoStampa::Etichette, OpzioneStampa::Stato);
    const QString conStato = printed(etichette, opzioni(true));
    EXPECT_TRUE(conStato.contains("Italia"));
    EXPECT_FALSE(conStato.contains("Sig. Neri"));
    // Same layout and same option as before; only the two formulas changed, so they alone decide
    // what is printed.
    const QString conContatto = printed(etichette, opzioni(false));
    EXPECT_FALSE(conContatto.contains("Italia"));
    EXPECT_TRUE(conContatto.contains("Sig. Neri"));
}

TEST_F(ClientListLayoutsTest, CustomColumnsFromThePrintedFields)
{
    ListeCampiStampa liste(CampiDisponibili(db::Recordset()));
    // Restores the chosen columns from their keys, separated by bars; stampati() then returns
    // those fields for the print.
    liste.Ripristina("K2|K35|K33");
    const QString t = printed(ReportPerTipo(TipoStampa::Personalizzata, OpzioneStampa::Nessuna),
                              [&](reports::FpreviewReportLogic& l) {
                                  // Columns are created on the layout already opened by printed,
                                  // before it renders. Capturing liste by reference is fine
                                  // because printed calls this lambda before returning.
                                  CreaStampaPersonalizzata(l.Rpt->layout(), liste.stampati());
                              });
    EXPECT_TRUE(t.contains("Giorni di Chiusura"));
    EXPECT_TRUE(t.contains("Indirizzo Completo"));
    EXPECT_TRUE(t.contains("LUN-SAB-"));
    // One column joins several fields: street, postcode, town and the province in brackets.
    EXPECT_TRUE(t.contains("Via Po 1 20100 Milano (MI)"));
    EXPECT_FALSE(t.contains("Gamma"));
}

}  // namespace
}  // namespace ordivo::masterdata
