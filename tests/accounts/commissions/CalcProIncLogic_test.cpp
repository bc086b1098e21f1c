/*
 * Checks how one set of commission choices becomes a selection formula, a group of report settings
 * and a mark on instalment rows. The first two tests compare formula text alone, without a
 * database. The fixture-based ones work on PAGAM and AGENTI, and either inspect the settings,
 * render the report and search its text, or query the agent list. The same SceltaProvvInc can feed
 * both the print and MarcaProvvigioniSaldate, which lets a test compare the rows marked with the
 * rows printed.
 */
#include "accounts/commissions/CalcProIncLogic.h"

#include "accounts/commissions/FF_ProvvLogic.h"

#include "FattProvFixture.h"

#include "reports/FpreviewReportLogic.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/report/ReportDocument.h"

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

// Firm F01 occurs in no row inserted by the fixture tests below, which use F1 and F2. A test that
// expects rows back must set codDitta or switch ditta off, otherwise the firm condition excludes
// everything.
SceltaProvvInc sceltaBase()
{
    SceltaProvvInc s;
    s.da = QDate(2024, 1, 1);
    s.a = QDate(2024, 3, 31);
    s.ditta = true;
    s.codDitta = QStringLiteral("F01");
    s.codAgente = QStringLiteral("A1");
    s.valuta = QStringLiteral("EUR");
    return s;
}

TEST(CalcProIncSelezione, OptionZeroAsPrinted) {
    SceltaProvvInc s = sceltaBase();
    s.cmbProv = 2;
    // The comparison is exact down to the spacing, such as the two blanks after 'F01'. With
    // tipoScad untouched the period applies to DATPAG and PAGATO must differ from zero. With
    // checkRis untouched, rows that already carry a PAGPROVSUB mark are filtered out.
    EXPECT_EQ(SelezioneProvvigioni(s),
              "{PAGAM.PAGATO} <> 0 AND {PAGAM.DATPAG} >= Date(2024,1,1) AND {PAGAM.DATPAG} <= "
              "Date(2024,3,31) AND isnull({PAGAM.PAGPROVSUB}) AND {PAGAM.DITTA}= 'F01'  AND "
              "isnull({PAGAM.DATAPAG_PROVV_AGE}) AND {PAGAM.AGENTE} = 'A1'");
}

TEST(CalcProIncSelezione, OtherOptions) {
    // One object passes through three steps, so earlier settings persist. checkRis stays true and
    // keeps the PAGPROVSUB condition out of all three formulas, and cmbProv 1 from the second step
    // still yields "not isnull" in the third. pagAntic false adds PAGATO = 0 under tipoScad 1 but
    // nothing under tipoScad 2.
    SceltaProvvInc s = sceltaBase();
    s.tipoScad = 1;
    s.ditta = false;
    s.tutti = true;
    s.checkRis = true;
    EXPECT_EQ(SelezioneProvvigioni(s),
              "{PAGAM.SCADENZA} >= Date(2024,1,1) AND {PAGAM.SCADENZA} <= Date(2024,3,31)");
    s.pagAntic = false;
    s.cmbProv = 1;
    EXPECT_EQ(SelezioneProvvigioni(s),
              "{PAGAM.SCADENZA} >= Date(2024,1,1) AND {PAGAM.SCADENZA} <= Date(2024,3,31)"
              "AND {PAGAM.PAGATO} = 0  AND not isnull({PAGAM.DATAPAG_PROVV_AGE})");
    s.tipoScad = 2;
    s.tutti = false;
    s.codAgente = QStringLiteral("D'A");  // an apostrophe stays inside the literal
    EXPECT_EQ(SelezioneProvvigioni(s),
              "{PAGAM.DATPAG} >= Date(2024,1,1) AND {PAGAM.DATPAG} <= Date(2024,3,31)"
              " AND not isnull({PAGAM.DATAPAG_PROVV_AGE}) AND {PAGAM.AGENTE} = 'D''A'");
}

class CalcProIncTest : public test::FattProvTest {
protected:
    void SetUp() override {
        FattProvTest::SetUp();
        conStampe();
        for (const char* t : {"PAGAM", "AGENTI"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        riga("AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "Sub Uno"}});
        riga("AGENTI", {{"CODAGE", "A2"}, {"RAGSOC", "Sub Due"}});
    }
    // Builds an unpaid instalment of agent A1 and firm F1, due inside the test period and on an
    // invoice of its own. DATPAG, DATAPAG_PROVV_AGE and PAGPROVSUB are not among the defaults, so
    // a row has them only when campi supplies them.
    void scadenza(int id, const QVariantMap& campi) {
        QVariantMap c{{"IDPAG", id}, {"AGENTE", "A1"}, {"AGENZIA", "A1"}, {"DITTA", "F1"},
                      {"CODCLI", "C1"}, {"NUMFAT", QString::number(id)}, {"ID_FAT", id},
                      {"SCADENZA", QDate(2024, 2, 1)}, {"IMPORTO", 1000.0}, {"PAGATO", 0.0},
                      {"VALPROVSUB", 0.0}, {"TOTPROVSUB", 50.0}, {"SALDATA", "N"}};
        // insert replaces the value of an existing key, so campi wins over the defaults and can
        // also add columns.
        for (auto it = campi.begin(); it != campi.end(); ++it) c.insert(it.key(), it.value());
        riga("PAGAM", c);
    }
    // The ORDER BY keeps the joined list independent of the order in which rows were marked.
    QStringList marcate() {
        QStringList n;
        for (db::Recordset rs = m_db.openRecordset(
                 "SELECT IDPAG FROM PAGAM WHERE PAGPROVSUB = 'S' ORDER BY IDPAG",
                 db::RecordsetType::Snapshot);
             !rs.eof(); rs.moveNext())
            n << rs.value(0).toString();
        return n;
    }
    // Runs the whole print path: build the settings, open the report, apply the settings, then
    // render. The settings must be applied before render for the selection to affect the text. If
    // the report does not open, the failure is recorded and an empty string is returned, because a
    // fatal ASSERT cannot be used in a function that returns a value.
    QString stampa(const SceltaProvvInc& s) {
        const ImpostazioneStampa st = StampaProvvigioniIncassate(m_db, s);
        reports::FpreviewReportLogic anteprima;
        ordivo::test::ScriptedPrompter prompter;
        const auto rpt = anteprima.Apri(st.file, st.tabelleStampe, false, m_db, prompter);
        EXPECT_TRUE(rpt);
        if (!rpt) return {};
        ApplicaImpostazione(anteprima, st);
        const report::RenderedReport r = rpt->render(m_db);
        QStringList righe;
        for (int p = 0; p < int(r.pages.size()); ++p) righe += r.pageLines(p);
        return righe.join('\n');
    }
};

TEST_F(CalcProIncTest, FormulasOfThePrint) {
    SceltaProvvInc s = sceltaBase();
    s.valuta = QStringLiteral("USD");
    s.tipoScad = 2;
    s.chAge = true;
    const ImpostazioneStampa st = StampaProvvigioniIncassate(m_db, s);
    EXPECT_EQ(st.file, "clfattsald.rpt");
    EXPECT_EQ(st.formula("Ext_DescrPeriodo"), "'Periodo dal 01/01/2024 al 31/03/2024'");
    EXPECT_EQ(st.formula("ExtStampaProvvAge"), "'S'");
    // Formula values are text literals with their own quotes. The conversion factor 0.5 is written
    // with ten decimals and a point, unlike the amounts in the printed report, which use a comma.
    EXPECT_EQ(st.formula("ExtFattConv"), "'0.5000000000'");
    EXPECT_EQ(st.formula("DescrValuta"), "'Tutti gli importi sono espressi in USD'");
    EXPECT_EQ(st.formula("ExtTipoScad"), "'I'");
    EXPECT_EQ(st.formula("ExtTotCli"), "'N'");
    s.tipoScad = 1;
    const ImpostazioneStampa f = StampaProvvigioniIncassate(m_db, s);
    EXPECT_EQ(f.file, "clprinc1.rpt");
    EXPECT_EQ(f.formula("ExtTipoScad"), "'F'");
    EXPECT_EQ(f.formula("ExtTotCli"), "");
    EXPECT_EQ(f.titolo, "Stampa scadenze di pagamento dei clienti");
}

// Only row 1 passes all the conditions of the first selection: row 2 fails on the agent, 3 on the
// payment date, 4 on the date already in DATAPAG_PROVV_AGE, 5 on PAGATO being zero and 6 on the
// firm. MarcaProvvigioniSaldate returns the number of rows it marked, hence 1.
TEST_F(CalcProIncTest, FinalMarkingMarksWhatPrinted) {
    scadenza(1, {{"PAGATO", 1000.0}, {"DATPAG", QDate(2024, 2, 10)}, {"VALPROVSUB", 50.0}});
    scadenza(2, {{"PAGATO", 1000.0}, {"DATPAG", QDate(2024, 2, 10)}, {"AGENTE", "A2"}});
    scadenza(3, {{"PAGATO", 1000.0}, {"DATPAG", QDate(2024, 5, 10)}});  // outside the period
    scadenza(4, {{"PAGATO", 1000.0}, {"DATPAG", QDate(2024, 2, 11)},
                 {"DATAPAG_PROVV_AGE", QDate(2024, 3, 1)}});  // paid: left out of "Non pagate"
    scadenza(5, {{"SCADENZA", QDate(2024, 3, 1)}});           // nothing collected
    scadenza(6, {{"PAGATO", 1000.0}, {"DATPAG", QDate(2024, 2, 10)}, {"DITTA", "F2"}});
    SceltaProvvInc s = sceltaBase();
    s.codDitta = QStringLiteral("F1");
    s.cmbProv = 2;
    const QString testo = stampa(s);
    EXPECT_TRUE(testo.contains("Sub Uno")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("50,00")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("Sub Due")) << testo.toStdString();
    EXPECT_EQ(MarcaProvvigioniSaldate(m_db, s), 1);
    EXPECT_EQ(marcate().join(','), "1");
    // Marked rows stay out of the next print unless asked for.
    EXPECT_FALSE(stampa(s).contains("Sub Uno"));
    s.checkRis = true;
    EXPECT_TRUE(stampa(s).contains("Sub Uno"));

    // Instalments falling due: without "Pag. Anticipati" only those with nothing collected.
    SceltaProvvInc f = sceltaBase();
    // The period now applies to SCADENZA, which lies inside it for all six rows. Requiring PAGATO
    // = 0 leaves row 5 alone, so the count is 1 and the earlier mark on row 1 stays.
    f.tipoScad = 1;
    f.ditta = false;
    f.pagAntic = false;
    EXPECT_EQ(MarcaProvvigioniSaldate(m_db, f), 1);
    EXPECT_EQ(marcate().join(','), "1,5");
    // All sub-agents and firms, settled by payment date.
    SceltaProvvInc t = sceltaBase();
    // Rows 2, 4 and 6 join the marked ones because agent, firm and cmbProv no longer restrict the
    // choice. Row 3 is still left out: its due date is in February, but its payment date, 10 May,
    // is what counts here.
    t.tipoScad = 2;
    t.ditta = false;
    t.tutti = true;
    MarcaProvvigioniSaldate(m_db, t);
    EXPECT_EQ(marcate().join(','), "1,2,4,5,6");
}

// Row 3 is paid within the period and flagged 'S', yet it must not print, since row 4 of the same
// invoice (ID_FAT 11) is still open. Invoice 10 has both instalments paid, so its totals are 500 +
// 500 = 1.000,00 collected and 25 + 25 = 50,00 commission.
TEST_F(CalcProIncTest, SettledInvoicesOnly) {
    scadenza(1, {{"PAGATO", 500.0}, {"DATPAG", QDate(2024, 2, 10)}, {"ID_FAT", 10},
                 {"SALDATA", "S"}, {"NUMFAT", "FT-10"}, {"VALPROVSUB", 25.0}});
    scadenza(2, {{"PAGATO", 500.0}, {"DATPAG", QDate(2024, 2, 12)}, {"ID_FAT", 10},
                 {"SALDATA", "S"}, {"NUMFAT", "FT-10"}, {"VALPROVSUB", 25.0}});
    scadenza(3, {{"PAGATO", 500.0}, {"DATPAG", QDate(2024, 2, 10)}, {"ID_FAT", 11},
                 {"SALDATA", "S"}, {"NUMFAT", "FT-11"}});
    scadenza(4, {{"ID_FAT", 11}, {"NUMFAT", "FT-11"}});  // still open
    SceltaProvvInc s = sceltaBase();
    s.tipoScad = 2;
    s.ditta = false;
    const QString testo = stampa(s);
    EXPECT_TRUE(testo.contains("FT-10")) << testo.toStdString();
    EXPECT_FALSE(testo.contains("FT-11")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Totale generale\t1.000,00\t50,00")) << testo.toStdString();
}

TEST_F(CalcProIncTest, RestrictedUserSeesOnlyHisAgent) {
    EXPECT_EQ(ElencoAgentiProvv(m_db, false, {}).size(), 2);
    const QList<VoceElenco> uno = ElencoAgentiProvv(m_db, true, QStringLiteral("A2"));
    ASSERT_EQ(uno.size(), 1);
    EXPECT_EQ(uno[0].codice, "A2");
    // A restricted user without an agent code gets an empty list, not the full one.
    EXPECT_TRUE(ElencoAgentiProvv(m_db, true, QString()).isEmpty());
}

}  // namespace
}  // namespace ordivo::accounts
