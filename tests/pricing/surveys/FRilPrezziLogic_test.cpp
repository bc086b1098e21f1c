/*
 * Price surveys are stored, listed, replaced, deleted and printed against a test archive.
 * Memorizza writes them to RILPREZZI, where a price is kept both as typed and multiplied by its
 * conversion rate; the list and the print divide the converted one by the factor of the chosen
 * currency. A store that meets earlier surveys of the same product asks whether to replace them,
 * so a test must queue the answer in the scripted prompter first. The second fixture builds on the
 * first and renders the report layouts with the selections and formulas under test.
 */
#include "pricing/surveys/FRilPrezziLogic.h"

#include "reports/FpreviewReportLogic.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/ProgramFolders.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::pricing {
namespace {

// Two firms, three products and one client whose code and name hold an apostrophe. The helpers go
// through the code under test, while conta() counts RILPREZZI rows directly.
class RilPrezziTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        for (const char* f : {"F1|Uno", "F2|Due"}) {
            const QStringList v = QString(f).split('|');
            m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES (?, ?)", db::ExecuteMode::FailOnError,
                         {v[0], v[1]});
        }
        // Code A1 exists under both firms, so a lookup by code alone would mix up their products.
        for (const char* p : {"A1|F1|Alfa", "A2|F1|Beta", "A1|F2|Alfa di Due"}) {
            const QStringList v = QString(p).split('|');
            m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR) VALUES (?, ?, ?)",
                         db::ExecuteMode::FailOnError, {v[0], v[1], v[2]});
        }
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, INDIR, LOC) VALUES "
                     "('C''1', 'Bar D''Amico', 'Via Roma 1', 'Lecco')");
    }
    // Prices are given as text, as typed. With conv 1 the currency is Euro, otherwise the made-up
    // DUE; the promotional price is the same as the public one.
    Rilevazione ril(const QString& ditta, const QString& prodotto, const QString& pub,
                    const QDate& data = QDate(2024, 3, 5), double conv = 1) {
        Rilevazione r;
        r.cliente = "C'1";
        r.ditta = ditta;
        r.prodotto = prodotto;
        r.descr = "Alfa";
        r.valuta = conv == 1 ? "Euro" : "DUE";
        r.conv = conv;
        r.prezzoPub = pub;
        r.prezzoPromo = pub;
        r.facing = "3";
        r.pos = "Alto";
        r.data = data;
        return r;
    }
    // Gives back the message of this call as well as the outcome, so a caller can check why a
    // store failed. Tests that pass no msg look at the result alone.
    bool memorizza(const Rilevazione& r, QString* msg = nullptr) {
        QString m;
        const bool ok = Memorizza(m_db, r, m_boxes, m);
        if (msg) *msg = m;
        return ok;
    }
    // The list as the window shows it: one "code|date|price|facing" line per row.
    QStringList elenco(const QString& ditta, double fattore = 1, bool tutti = false,
                       const QString& cliente = "C'1") {
        FiltroRilevazioni f;
        f.ditta = ditta;
        f.cliente = cliente;
        f.fattore = fattore;
        f.tutti = tutti;
        const Interrogazione q = QueryRilevazioni(f);
        // The query comes with its values apart, to be bound in the order it lists them, so C'1
        // needs no quoting here.
        db::Recordset rs = m_db.openRecordset(q.sql, db::RecordsetType::Snapshot, q.parametri);
        QStringList out;
        // A product without a survey has no date, which formats as empty text, so its line reads
        // like "A1||NR|NR".
        for (; !rs.eof(); rs.moveNext())
            out << rs.value("CODPRO").toString() + "|" +
                       rs.value("DATARIL").toDate().toString("dd/MM/yyyy") + "|" +
                       rs.value("PREZZOPUB").toString() + "|" + rs.value("FACING").toString();
        return out;
    }
    // The condition is joined into the SQL as it is; the default TRUE counts every row.
    int conta(const QString& where = "TRUE") {
        db::Recordset rs = m_db.openRecordset("SELECT COUNT(*) FROM RILPREZZI WHERE " + where,
                                              db::RecordsetType::Snapshot);
        return rs.value(0).toInt();
    }
    test::ScriptedPrompter m_boxes;
};

TEST_F(RilPrezziTest, PricesAreStoredInBothCurrenciesAndShownInTheChosenOne) {
    // 10 typed at rate 2 is stored as 10 in PREZZOPUB_VAL and as 20 in PREZZOPUB.
    ASSERT_TRUE(memorizza(ril("F1", "A1", "10", QDate(2024, 3, 5), 2)));
    db::Recordset rs = m_db.openRecordset("SELECT * FROM RILPREZZI", db::RecordsetType::Snapshot);
    EXPECT_DOUBLE_EQ(rs.value("PREZZOPUB_VAL").toDouble(), 10);
    EXPECT_DOUBLE_EQ(rs.value("PREZZOPUB").toDouble(), 20);
    EXPECT_DOUBLE_EQ(rs.value("CONV").toDouble(), 2);
    EXPECT_EQ(rs.value("FACING").toInt(), 3);
    EXPECT_EQ(elenco("F1", 1), QStringList{"A1|05/03/2024|20|3"});
    // The stored 20 is divided by the chosen factor: 20 / 2 shows 10 again, while factor 1 above
    // shows 20.
    EXPECT_EQ(elenco("F1", 2), QStringList{"A1|05/03/2024|10|3"});
}

TEST_F(RilPrezziTest, AmountsReadTheRegionalFormatAndAnythingElseIsZero) {
    // The dot separates thousands and the comma decimals, and the result is rounded to four
    // places: 1.234,56789 gives 1234.5679.
    const std::pair<const char*, double> casi[] = {
        {"12,5", 12.5}, {"1.234,56789", 1234.5679}, {"abc", 0}, {"", 0}, {"  ", 0}};
    for (const auto& [testo, atteso] : casi) EXPECT_DOUBLE_EQ(ImportoRilevato(testo), atteso) << testo;
    ASSERT_TRUE(memorizza(ril("F1", "A1", "abc")));
    EXPECT_EQ(elenco("F1"), QStringList{"A1|05/03/2024|0|3"});  // 0, not "NR"
}

TEST_F(RilPrezziTest, ListMatchesProductsByCodeAndFirmAndShowsUnsurveyedAsNR) {
    ASSERT_TRUE(memorizza(ril("F2", "A1", "7")));  // another firm's product of the same code
    EXPECT_TRUE(elenco("F1").isEmpty());
    // With tutti set, products without a survey are listed too. F2's survey of its own A1 must not
    // fill in F1's line.
    EXPECT_EQ(elenco("F1", 1, true), QStringList({"A1||NR|NR", "A2||NR|NR"}));
    ASSERT_TRUE(memorizza(ril("F1", "A1", "5")));
    EXPECT_EQ(elenco("F1", 1, true), QStringList({"A1|05/03/2024|5|3", "A2||NR|NR"}));
    // A product surveyed only at another client shows under neither option.
    EXPECT_EQ(elenco("F1", 1, true, "C9"), QStringList({"A2||NR|NR"}));
}

TEST_F(RilPrezziTest, EarlierSurveysAreReplacedOnYesAndKeptOnNo) {
    // The first store finds nothing earlier and asks nothing; the next two are answered No, so
    // three surveys stand side by side.
    for (int giorno : {1, 2, 3}) {
        if (giorno > 1) m_boxes.expectMsgBox(ui::vbNo, "Sostituirle tutte");
        ASSERT_TRUE(memorizza(ril("F1", "A1", "5", QDate(2024, 3, giorno))));
    }
    m_boxes.expectMsgBox(ui::vbNo, "N.B.- Scegliendo < NO >");
    ASSERT_TRUE(memorizza(ril("F1", "A1", "6", QDate(2024, 3, 4))));
    // The three kept surveys plus the new one.
    EXPECT_EQ(conta(), 4);
    // One Yes replaces all four, not just the latest, and leaves only the survey of 9 March.
    m_boxes.expectMsgBox(ui::vbYes, "Sostituirle tutte");
    ASSERT_TRUE(memorizza(ril("F1", "A1", "8", QDate(2024, 3, 9))));
    EXPECT_EQ(elenco("F1"), QStringList{"A1|09/03/2024|8|3"});
    // A store that fails keeps what it would have replaced and says why.
    Rilevazione lunga = ril("F1", "A1", "9");
    // This 80-character position is what makes the store fail after the Yes, at the point where
    // the old survey could already be lost.
    lunga.pos = QString(80, 'x');
    m_boxes.expectMsgBox(ui::vbYes, "Sostituirle tutte");
    QString msg;
    EXPECT_FALSE(memorizza(lunga, &msg));
    EXPECT_FALSE(msg.isEmpty());
    // The survey of 9 March is still there although its replacement was agreed to.
    EXPECT_EQ(elenco("F1"), QStringList{"A1|09/03/2024|8|3"});
    // Without a product code the store is refused with its own message and before any question,
    // since no answer is queued for it.
    EXPECT_FALSE(memorizza(ril("F1", "", "1"), &msg));
    EXPECT_EQ(msg, kProdottoMancante);
    EXPECT_EQ(m_boxes.pending(), 0);
}

TEST_F(RilPrezziTest, DeletingRemovesOneSurveyOfThatSecond) {
    // Two identical surveys of the same moment, the second kept by answering No.
    for (int i = 0; i < 2; ++i) {
        if (i) m_boxes.expectMsgBox(ui::vbNo, "Sostituirle");
        ASSERT_TRUE(memorizza(ril("F1", "A1", "5")));
    }
    // The survey was stored with a date and no time, so its moment is midnight.
    const QDateTime quando(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC);
    // One second off matches nothing, and the result says that no row was deleted.
    EXPECT_FALSE(EliminaRilevazione(m_db, "C'1", "A1", "F1", quando.addSecs(1)));
    EXPECT_FALSE(EliminaRilevazione(m_db, "C'1", "A2", "F1", QDateTime()));  // an "NR" row
    EXPECT_TRUE(EliminaRilevazione(m_db, "C'1", "A1", "F1", quando));
    // One of the twins goes and the other stays, though they have the same client, product, firm
    // and moment.
    EXPECT_EQ(conta(), 1);
}

TEST_F(RilPrezziTest, PrintSelectionsAndFormulas) {
    // The comparison covers blanks as well: none before the AND of CODCLI, two before that of
    // CODDITTA.
    EXPECT_EQ(SelezioneRilevazioni(QDate(2024, 3, 5), QDate(2024, 3, 7), "C'1", "F1"),
              "{RILPREZZI.DATARIL}>=DATE(2024,3,5) AND {RILPREZZI.DATARIL}<=DATE(2024,3,7)"
              "AND {RILPREZZI.CODCLI}='C''1'  AND {RILPREZZI.CODDITTA}='F1'");
    // An empty firm drops the condition altogether, so surveys of all firms are printed.
    EXPECT_FALSE(SelezioneRilevazioni(QDate(2024, 3, 5), QDate(2024, 3, 7), "C1", "")
                     .contains("CODDITTA"));
    EXPECT_EQ(SelezioneModulo("F'1"), "{PRODOTTI.fornitore}='F''1'");
    // Texts and dates are wrapped in quotes, the rate is not and takes a decimal point, not the
    // regional comma. Months are spelled in Italian.
    const Formule f = FormuleRilevazioni("Lire", 1936.27, QDate(2024, 3, 5), QDate(2024, 3, 7));
    EXPECT_EQ(f, Formule({{"Valuta", "'Lire'"}, {"Conv", "1936.27"},
                          {"DataIni", "'05/marzo/2024'"}, {"DataFine", "'07/marzo/2024'"}}));
    const Formule m = FormuleModulo("Euro", 1, {"C'1", "Bar D'Amico", "Via Roma 1", "Lecco"});
    // Read by position, so the order in which FormuleModulo lists its formulas matters here.
    EXPECT_EQ(m[2], (QPair<QString, QString>("codice", "'C''1'")));
    EXPECT_EQ(m[3], (QPair<QString, QString>("ragsoc", "'Bar D''Amico'")));
}

// The two layouts rendered over the archive with the selections and formulas the window sets.
class RilPrezziStampaTest : public RilPrezziTest {
protected:
    void SetUp() override {
        RilPrezziTest::SetUp();
        // QFile::copy does not overwrite, so a layout already in the program folder is kept.
        for (const char* nome : {kReportRilevazioni, kReportModulo})
            QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + nome,
                        settings::PathProgramma + nome);
    }
    // Opens the layout first, because title, selection and formulas are set on the open report,
    // and renders it last. The lines of all pages are joined so that a search covers the whole
    // print.
    QString stampa(const QString& layout, const QString& selezione, const Formule& formule) {
        reports::FpreviewReportLogic logic;
        test::ScriptedPrompter prompter;
        // An ASSERT cannot be used in a function that returns a value, so a failed opening is
        // recorded here and the next line avoids using a report that is not there.
        EXPECT_TRUE(logic.Apri(layout, "", false, m_db, prompter));
        if (!logic.Rpt) return {};
        logic.Rpt_Titolo(kTitoloStampa);
        logic.Rpt->layout().selectionFormula = selezione;
        for (const auto& [nome, testo] : formule) logic.Rpt_AssegnaFormula(nome, testo);
        const auto pagine = logic.Rpt->render(m_db);
        QStringList righe;
        for (int p = 0; p < int(pagine.pages.size()); ++p) righe << pagine.pageLines(p);
        return righe.join("\n");
    }
};

TEST_F(RilPrezziStampaTest, SurveysOfThePeriodInTheChosenCurrency) {
    // The three prices differ so that each one found or not found in the print tells which survey
    // got through.
    ASSERT_TRUE(memorizza(ril("F1", "A1", "10", QDate(2024, 3, 6))));
    ASSERT_TRUE(memorizza(ril("F2", "A1", "30", QDate(2024, 3, 6))));
    ASSERT_TRUE(memorizza(ril("F1", "A2", "40", QDate(2024, 3, 9))));  // after the period
    const QDate dal(2024, 3, 5), al(2024, 3, 7);
    QString testo = stampa(kReportRilevazioni, SelezioneRilevazioni(dal, al, "C'1", "F1"),
                           FormuleRilevazioni("DUE", 2, dal, al));
    EXPECT_TRUE(testo.contains("05/marzo/2024")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("5,00")) << testo.toStdString();  // 10 at factor 2
    // At factor 2 the other firm's 30 would print as 15,00 and the survey of 9 March, 40, as
    // 20,00. Neither may appear.
    EXPECT_FALSE(testo.contains("15,00"));
    EXPECT_FALSE(testo.contains("20,00"));
    // Without a firm, both surveys of 6 March print at factor 1, while 40 is still kept out by its
    // date.
    testo = stampa(kReportRilevazioni, SelezioneRilevazioni(dal, al, "C'1", ""),
                   FormuleRilevazioni("Euro", 1, dal, al));
    EXPECT_TRUE(testo.contains("30,00")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("10,00"));
    EXPECT_FALSE(testo.contains("40,00"));
}

TEST_F(RilPrezziStampaTest, BlankFormListsTheFirmsProductsUnderTheClient) {
    // No survey is stored in this test: the form takes its lines from the products and its heading
    // from the client data passed in the formulas.
    const QString testo = stampa(kReportModulo, SelezioneModulo("F1"),
                                 FormuleModulo("Euro", 1, {"C'1", "Bar D'Amico", "Via Roma 1", "Lecco"}));
    for (const char* atteso : {"Bar D'Amico", "Via Roma 1", "Lecco", "Alfa", "Beta", "Euro"})
        EXPECT_TRUE(testo.contains(atteso)) << atteso << "\n" << testo.toStdString();
    // F2's product also contains "Alfa", so this check makes sure that the match above came from
    // F1's own.
    EXPECT_FALSE(testo.contains("Alfa di Due"));
}

}  // namespace
}  // namespace ordivo::pricing
