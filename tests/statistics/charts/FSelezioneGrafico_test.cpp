// The chart builder: its statements and question as text, the statements run through the layer
// on a fixture, and the window driven offscreen up to the chart window.
#include "statistics/charts/FSelezioneGrafico.h"
#include "statistics/charts/FSelezioneGraficoLogic.h"
#include "statistics/charts/Fgrafici.h"

#include "common/ProgramState.h"
#include "common/ctlSelDate.h"

#include "support/ArchiveFixture.h"
#include "support/TestBackend.h"
#include "support/ModalWindows.h"
#include "support/RigaTabella.h"
#include "support/ScopedScriptedPrompter.h"

#include "platform/db/Recordset.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// The month heading as the builder writes it for order rows. The zero-padded number in front makes
// the text sort in calendar order, as in "(01)-gen" before "(02)-feb"; day 01 and year 2000 only
// complete a date from which 'mmm' takes the month's name. A statement carries the whole
// expression twice, in SELECT and in GROUP BY.
const char* const kMeseDett =
    "'('+FORMAT(MONTH(DETT_ORD.DATA),'00')+')-'+FORMAT('01/'+CSTR(MONTH(DETT_ORD.DATA))+"
    "'/2000','mmm')";

// The starting choice for a fixed day, so the expected texts don't depend on the clock. It gives
// the period 01/01/2026 to 20/12/2026, ticked, with orders, sums, months and the chronological
// mode.
SceltaGrafico predefinita()
{
    return SceltaIniziale(QDate(2026, 12, 20));
}

// A choice stores positions in these lists, not names, so inserting or moving an entry changes the
// meaning of each number used in the tests below. Sizes and a few sample positions are pinned for
// that reason.
TEST(ChartBuilderText, TablesAsListed)
{
    EXPECT_EQ(Operazioni().size(), 6);
    EXPECT_EQ(Operazioni()[4].aggregato, "VAR");
    EXPECT_EQ(Grandezze(false).size(), 6);
    EXPECT_EQ(Grandezze(false)[4].testo, "Provvigioni agenzia");
    // For a restricted user position 4 is another quantity: "Provvigioni agente" instead of
    // "Provvigioni agenzia". The same index must therefore be read against the list built with the
    // same flag.
    const QList<GrandezzaGrafico> limitato = Grandezze(true);
    // The fatal check comes before the element reads, because indexing past the end of a QList is
    // not allowed.
    ASSERT_EQ(limitato.size(), 5);
    EXPECT_EQ(limitato[4].testo, "Provvigioni agente");
    EXPECT_EQ(limitato[4].espressione, "IMPPSUBAGE");
    ASSERT_EQ(Raggruppamenti().size(), 17);
    // The listed sources keep placeholders for the row and header tables. The builders put in the
    // real names according to the document, for example DETT_ORD and VENDITE for orders and
    // offers, so one entry serves several kinds of document.
    EXPECT_EQ(Raggruppamenti()[2].OrigineSql,
              "AGENZIA INNER JOIN (SELECT * FROM ##TAB_DETTAGLIO## INNER JOIN ##TAB_TESTATA## ON "
              "##TAB_DETTAGLIO##.ID_KEY=##TAB_TESTATA##.ID_KEY) TDOC ON "
              "AGENZIA.COD=TDOC.##TAB_TESTATA##.CODAGENZIA ");
    EXPECT_TRUE(Raggruppamenti()[16].CampoSql.startsWith("'('+FORMAT(MONTH(DATA),'00')"));
    ASSERT_EQ(Riepiloghi().size(), 5);
    EXPECT_EQ(Riepiloghi()[3].EspressioneSql,
              "'Sett.'+format(DATEPART('ww',##TAB_DETTAGLIO##.DATA),'00')");
}

TEST(ChartBuilderText, Statements)
{
    // Each case changes the starting choice through scegli, turns it into text with sql, and
    // compares the whole statement character by character, spaces included. A harmless change of
    // spacing in a builder therefore fails here too.
    struct Caso {
        const char* nome;
        std::function<void(SceltaGrafico&)> scegli;
        std::function<QString(const SceltaGrafico&)> sql;
        QString atteso;
    };
    // Date literals are written month first between # signs, so 20 December is #12/20/2026#, while
    // the titles shown to the user put the day first.
    const QString periodo =
        " AND DETT_ORD.DATA>=#01/01/2026# AND DETT_ORD.DATA <=#12/20/2026# ";
    const Caso casi[] = {
        {"defaults", [](SceltaGrafico&) {}, SqlCronologico,
         QString("SELECT ") + kMeseDett + ",SUM(NETTOXSTAT) AS Somma FROM DETT_ORD WHERE TRUE " +
             periodo + " AND DETT_ORD.LIB3='Ordine' GROUP BY " + kMeseDett},
        {"crosstab by agent, offers, a firm",
         [](SceltaGrafico& s) {
             // Grouping by agent goes through the document header, so rows and headers are joined
             // inside TDOC. Both of them have a DITTA field, which is why the crosstab writes
             // DETT_ORD.DITTA where the chronological statement can use the bare name.
             s.modo = ModoGrafico::Incrociato;
             s.documento = DocumentoGrafico::Offerte;
             s.raggruppamento = 1;
             s.riepilogo = 0;
             s.ditta = true;
             s.codDitta = "F1";
             // The firm's name is for titles only; the statement filters on codDitta.
             s.nomeDitta = "Alfa";
         },
         SqlIncrociato,
         "TRANSFORM SUM(NETTOXSTAT) SELECT AGENTI.RAGSOC FROM AGENTI INNER JOIN (SELECT * FROM "
         "DETT_ORD INNER JOIN VENDITE ON DETT_ORD.ID_KEY=VENDITE.ID_KEY) TDOC ON "
         "AGENTI.CODAGE=TDOC.CODAGE  WHERE TRUE " + periodo +
             " AND DETT_ORD.DITTA='F1' AND DETT_ORD.LIB3='Offerta' GROUP BY AGENTI.RAGSOC "
             "PIVOT YEAR(DETT_ORD.DATA)"},
        {"invoices by firm zone",
         [](SceltaGrafico& s) {
             // Invoices come from DETT_FAT and get no LIB3 condition, unlike orders and offers,
             // which share DETT_ORD and are told apart by that field.
             s.modo = ModoGrafico::Incrociato;
             s.documento = DocumentoGrafico::Fatture;
             s.raggruppamento = 5;
             s.riepilogo = 4;
             // Without the tick the date condition disappears although the dates remain in the
             // choice. WHERE TRUE stays in front, so each condition can begin with AND whether or
             // not another precedes it.
             s.periodoSpuntato = false;
             s.ditta = true;
             s.codDitta = "F1";
         },
         SqlIncrociato,
         "TRANSFORM SUM(NETTOXSTAT) SELECT ZONE.DESCR FROM ZONE INNER JOIN (SELECT * FROM "
         "FORNIT INNER JOIN DETT_FAT ON FORNIT.COD=DETT_FAT.DITTA) T4 ON ZONE.DESCR=T4.ZONA  "
         "WHERE TRUE  AND DETT_FAT.DITTA='F1'GROUP BY ZONE.DESCR PIVOT DETT_FAT.DATA"},
        {"chronological, a firm, weeks",
         [](SceltaGrafico& s) {
             // The week number is padded to two digits for the same reason as the month. Here the
             // firm condition stands before the period, while the crosstab puts it after.
             s.riepilogo = 3;
             s.raggruppamento = 13;  // ignored
             s.ditta = true;
             s.codDitta = "F1";
             s.documento = DocumentoGrafico::Fatture;
         },
         SqlCronologico,
         "SELECT 'Sett.'+format(DATEPART('ww',DETT_FAT.DATA),'00'),SUM(NETTOXSTAT) AS Somma "
         "FROM DETT_FAT WHERE TRUE  AND DITTA='F1' AND DETT_FAT.DATA>=#01/01/2026# AND "
         "DETT_FAT.DATA <=#12/20/2026# GROUP BY 'Sett.'+format(DATEPART('ww',DETT_FAT.DATA),'00')"},
        {"first N, pieces, variance",
         [](SceltaGrafico& s) {
             // Pieces are quantity times pieces per package, so the aggregate wraps a product.
             // ORDER BY repeats the full aggregate, not the alias TMP, and DESC puts the largest
             // group first so that TOP keeps the right ones.
             s.modo = ModoGrafico::PrimiN;
             s.grandezza = 1;
             s.operazione = 4;
             s.raggruppamento = 3;
         },
         [](const SceltaGrafico& s) { return SqlPrimiN(s, 5); },
         "SELECT TOP 5 CLIENTI.RAGSOC,VAR(QTA * DETT_ORD.CONFEZIONE) AS TMP FROM CLIENTI INNER "
         "JOIN DETT_ORD ON CLIENTI.CODICE=DETT_ORD.CODCLI  WHERE TRUE " + periodo +
             " AND DETT_ORD.LIB3='Ordine' GROUP BY CLIENTI.RAGSOC ORDER BY VAR(QTA * "
             "DETT_ORD.CONFEZIONE) DESC "},
        {"a firm with an apostrophe",
         [](SceltaGrafico& s) {
             s.ditta = true;
             // The quote in the code must be doubled inside the literal, D'A becoming 'D''A'; left
             // single it would end the literal early and break the statement.
             s.codDitta = "D'A";
             s.periodoSpuntato = false;
         },
         SqlCronologico,
         QString("SELECT ") + kMeseDett + ",SUM(NETTOXSTAT) AS Somma FROM DETT_ORD WHERE TRUE  "
             "AND DITTA='D''A' AND DETT_ORD.LIB3='Ordine' GROUP BY " + kMeseDett},
        {"a restricted user",
         [](SceltaGrafico& s) {
             // The agent is known only on the header, so the limit is a subquery on ID_KEY. An IN
             // test filters rows without multiplying them, which a join could do to the sums.
             s.utenteLimitato = true;
             s.codAgente = "A1";
             s.periodoSpuntato = false;
             s.riepilogo = 0;
         },
         SqlCronologico,
         "SELECT YEAR(DETT_ORD.DATA),SUM(NETTOXSTAT) AS Somma FROM DETT_ORD WHERE TRUE  AND "
         "DETT_ORD.LIB3='Ordine'  AND DETT_ORD.ID_KEY IN (SELECT ID_KEY FROM VENDITE WHERE "
         "CODAGE='A1') GROUP BY YEAR(DETT_ORD.DATA)"},
    };
    for (const Caso& c : casi) {
        // Every case starts from a fresh choice, so what one case sets can't leak into the next.
        SceltaGrafico s = predefinita();
        c.scegli(s);
        const QString sql = c.sql(s);
        EXPECT_EQ(sql, c.atteso) << c.nome;
        // A leftover ## would mean that a placeholder was not replaced.
        EXPECT_FALSE(sql.contains("##")) << c.nome;
    }
}

TEST(ChartBuilderText, PeriodTextTitlesAndCount)
{
    SceltaGrafico s = predefinita();
    // The period text is produced even when the period is not ticked.
    s.periodoSpuntato = false;
    EXPECT_EQ(TestoPeriodoGrafico(s), "Periodo dal 01/01/2026 al 20/12/2026");
    EXPECT_EQ(TitoloTipo(s), "Ordinato diviso per Mese");
    s.documento = DocumentoGrafico::Fatture;
    s.ditta = true;
    // Titles show the name as it is, with a single apostrophe; doubling belongs to SQL literals
    // only.
    s.nomeDitta = "D'Angelo";
    s.riepilogo = 0;
    EXPECT_EQ(TitoloTipo(s), "Fatturato della ditta D'Angelo diviso per Anno");
    EXPECT_EQ(SottotitoloPrimiN(s), "Ditta D'Angelo");
    // The first argument is the number of groups to announce, the second the position of the
    // grouping, here 3 for Clienti.
    EXPECT_EQ(TitoloPrimiN(4, 3), "Primi 4 Clienti");
    // The tick decides, not the name: nomeDitta is still filled in, yet the subtitle is empty.
    s.ditta = false;
    EXPECT_EQ(SottotitoloPrimiN(s), "");

    // The typed count must be a whole number from 1 up. Blanks around it are accepted, but the
    // entire text has to be numeric, so "5; DROP" is not read as 5, and 99999999999 is refused
    // because it doesn't fit an int.
    struct Conteggio { const char* testo; std::optional<int> n; };
    const Conteggio conteggi[] = {{"10", 10}, {" 3 ", 3}, {"1", 1}, {"0", std::nullopt},
                                  {"-2", std::nullopt}, {"abc", std::nullopt},
                                  {"2.5", std::nullopt}, {"", std::nullopt},
                                  {"5; DROP", std::nullopt}, {"99999999999", std::nullopt}};
    for (const Conteggio& c : conteggi)
        EXPECT_EQ(LeggiPrimiN(c.testo), c.n) << c.testo;
}

// When the user is asked to confirm before charting. The limit is strict: for months, 365 days
// between the dates pass and 366 ask. Years don't ask in these cases even over 800 days, and
// neither does the first-N mode over 900.
TEST(ChartBuilderText, Question)
{
    struct Caso {
        ModoGrafico modo;
        int riepilogo;
        bool spuntato;
        QDate fine;
        bool chiede;
    };
    const QDate inizio(2025, 1, 1);
    // Without the tick the two modes differ. The chronological one asks by month even for a 10-day
    // span, as the dates no longer limit the rows, whereas the crosstab still judges the span: 10
    // days by month pass, 730 by quarter ask.
    const Caso casi[] = {
        {ModoGrafico::Incrociato, 2, true, inizio.addDays(365), false},
        {ModoGrafico::Incrociato, 2, true, inizio.addDays(366), true},
        {ModoGrafico::Cronologico, 2, true, inizio.addDays(365), false},
        {ModoGrafico::Cronologico, 2, true, inizio.addDays(366), true},
        {ModoGrafico::Incrociato, 0, true, inizio.addDays(800), false},
        {ModoGrafico::Cronologico, 0, false, inizio.addDays(800), false},
        {ModoGrafico::Cronologico, 2, false, inizio.addDays(10), true},
        {ModoGrafico::Incrociato, 2, false, inizio.addDays(10), false},
        {ModoGrafico::Incrociato, 1, false, inizio.addDays(730), true},
        {ModoGrafico::PrimiN, 2, false, inizio.addDays(900), false},
    };
    for (const Caso& c : casi) {
        SceltaGrafico s;
        s.modo = c.modo;
        s.riepilogo = c.riepilogo;
        s.periodoSpuntato = c.spuntato;
        s.inizio = inizio;
        s.fine = c.fine;
        const std::optional<QString> d = DomandaGrafico(s);
        EXPECT_EQ(d.has_value(), c.chiede) << int(c.modo) << " " << c.riepilogo << " "
                                           << c.spuntato << " " << inizio.daysTo(c.fine);
        if (d) {
            EXPECT_TRUE(d->endsWith("Proseguire comunque ?"));
        }
    }
    // Grouping 0 is the firms themselves, so the firm filter is disabled for it in the crosstab.
    // The chronological mode ignores the grouping and leaves the filter enabled at the same
    // position.
    EXPECT_TRUE(DittaAbilitata(ModoGrafico::Cronologico, 0));
    EXPECT_FALSE(DittaAbilitata(ModoGrafico::Incrociato, 0));
    EXPECT_TRUE(DittaAbilitata(ModoGrafico::PrimiN, 1));
}

// The statements on a fixture through the layer, on both engines.
class ChartBuilderData : public test::ArchiveTest {
protected:
    // The base class prepares m_db first; the rest builds on it. The window takes no database
    // argument, so the global connection is pointed at the fixture, and the login is saved because
    // a test changes it.
    void SetUp() override
    {
        ArchiveTest::SetUp();
        common::DbPrincipale = m_db;
        m_login = common::Login;
        // The tables are emptied so that the sums expected below come only from the rows inserted
        // here.
        for (const char* t : {"DETT_ORD", "VENDITE", "DETT_FAT", "FATTURE", "FORNIT", "CLIENTI",
                              "AGENTI", "AGENZIA", "STAGIONI", "VALUTE"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        riga("FORNIT", {{"COD", "F1"}, {"RAGSOC", "Alfa"}});
        riga("FORNIT", {{"COD", "F2"}, {"RAGSOC", "Beta"}});
        riga("AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "Rossi"}});
        riga("AGENTI", {{"CODAGE", "A2"}, {"RAGSOC", "Bianchi"}});
        // C1 and C2 share a postcode and C4 has an empty one. The postcode groupings need both:
        // the shared one shows whether rows are counted twice, the empty one whether its group
        // survives.
        riga("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Uno"}, {"CAP", "20100"}});
        riga("CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Due"}, {"CAP", "20100"}});
        riga("CLIENTI", {{"CODICE", "C3"}, {"RAGSOC", "Tre"}, {"CAP", "30100"}});
        riga("CLIENTI", {{"CODICE", "C4"}, {"RAGSOC", "Quattro"}, {"CAP", ""}});
        riga("AGENZIA", {{"COD", "G1"}, {"RAG", "Agenzia Uno"}});
        riga("AGENZIA", {{"COD", "G2"}, {"RAG", "Agenzia Due"}});
        for (const char* st : {"Estate", "Inverno"})
            riga("STAGIONI", {{"DESCR", st}});
        for (const char* v : {"EUR", "USD"})
            riga("VALUTE", {{"VALUTA", v}});
        documento(1, "A1", "C1", "G1", "Estate", "EUR");
        documento(2, "A2", "C2", "G2", "Estate", "USD");
        documento(3, "A1", "C3", "G2", "Inverno", "USD");
        documento(4, "A2", "C4", "G2", "Estate", "EUR");
        // Key, client, firm, date, amount, pieces per package, quantity.
        dettaglio(1, "C1", "F1", QDate(2025, 1, 15), 100, 2, 3);
        // A second row under document 1, so a header can stand for more than one row. All five
        // amounts add up to 370, the total several tests rely on.
        dettaglio(1, "C1", "F1", QDate(2025, 3, 10), 50, 1, 1);
        dettaglio(2, "C2", "F2", QDate(2025, 2, 1), 100, 1, 4);
        dettaglio(3, "C3", "F1", QDate(2025, 4, 30), 100, 1, 2);
        // The last day of the year falls in week 53 and is the only row lost when the period ends
        // in November.
        dettaglio(4, "C4", "F2", QDate(2025, 12, 31), 20, 1, 1);
    }
    // The login is global, so it is put back before the base class cleans up; otherwise a
    // restricted user would carry over into later tests.
    void TearDown() override
    {
        common::Login = m_login;
        ArchiveTest::TearDown();
    }
    void riga(const QString& t, const QVariantMap& campi) { test::RigaTabella(m_db, t, campi); }
    // The header's firm is always F1, even for documents whose rows belong to F2. A firm filter
    // that read the header instead of the row would let F2's amounts into F1's results, for
    // instance Bianchi's 100.
    void documento(int id, const char* agente, const char* cliente, const char* agenzia,
                   const char* stagione, const char* valuta)
    {
        riga("VENDITE", {{"ID_KEY", id}, {"CODAGE", agente}, {"CODCLI", cliente},
                         {"DITTA", "F1"}, {"TIPODEP", "Ordine"}, {"CODAGENZIA", agenzia},
                         {"STAGIONE", stagione}, {"VALUTA", valuta}});
    }
    void dettaglio(int id, const char* cliente, const char* ditta, const QDate& data,
                   double importo, double confezione, double qta)
    {
        riga("DETT_ORD", {{"ID_KEY", id}, {"CODCLI", cliente}, {"DITTA", ditta}, {"DATA", data},
                          {"NETTOXSTAT", importo}, {"CONFEZIONE", confezione}, {"QTA", qta},
                          {"LIB3", "Ordine"}});
    }
    // The whole of 2025 on top of the struct's own defaults, which give the chronological mode,
    // sums, months, grouping 0 and a ticked period. Tests set only what differs from these.
    SceltaGrafico anno()
    {
        SceltaGrafico s;
        s.inizio = QDate(2025, 1, 1);
        s.fine = QDate(2025, 12, 31);
        return s;
    }
    // Every row of the statement as texts "a|b|c".
    QStringList righe(const QString& sql, QStringList* colonne = nullptr)
    {
        const RisultatoQuery q = LeggiQuery(m_db, sql);
        if (colonne)
            *colonne = q.colonne;
        QStringList r;
        for (const QVariantList& riga : q.righe) {
            QStringList c;
            for (const QVariant& v : riga)
                c << TestoValore(v);
            r << c.join('|');
        }
        return r;
    }
    common::LoginState m_login;
};

TEST_F(ChartBuilderData, CrosstabColumnsAsJetNamesThem)
{
    struct Caso { int riepilogo; QStringList colonne; };
    // A pivot makes a column only for values that occur, so May to November and the third quarter
    // are absent. Weeks start on Sunday and week 1 holds 1 January: 15 January 2025 falls in week
    // 3 and 31 December in week 53, where ISO numbering would give week 1.
    const Caso casi[] = {
        {2, {"FORNIT.RAGSOC", "(01)-gen", "(02)-feb", "(03)-mar", "(04)-apr", "(12)-dic"}},
        {1, {"FORNIT.RAGSOC", "Quad.1", "Quad.2", "Quad.4"}},
        {0, {"FORNIT.RAGSOC", "2025"}},
        {3, {"FORNIT.RAGSOC", "Sett.03", "Sett.05", "Sett.11", "Sett.18", "Sett.53"}},
    };
    for (const Caso& c : casi) {
        SceltaGrafico s = anno();
        s.modo = ModoGrafico::Incrociato;
        s.riepilogo = c.riepilogo;
        QStringList colonne;
        const QStringList r = righe(SqlIncrociato(s), &colonne);
        // The heading of the first column is left out of the comparison; only the pivoted names
        // are checked.
        EXPECT_EQ(colonne.mid(1), c.colonne.mid(1)) << c.riepilogo;
        EXPECT_EQ(r.size(), 2);
    }
}

// Groupings through the documents' headers name the row table's fields outside the joined
// headers and rows: with a period (which drops December's 20) and a firm.
TEST_F(ChartBuilderData, HeaderGroupingsWithPeriodAndFirm)
{
    struct Caso {
        int raggruppamento;
        QStringList incrociato;  // by year, rows in heading order
        QStringList primiF1;     // the first ten of firm F1
    };
    // Worked out for agencies up to 30 November: Agenzia Due has documents 2 and 3, 100 + 100 =
    // 200, and Agenzia Uno has 100 + 50 = 150. For firm F1 alone document 2 drops out, so Agenzia
    // Due falls to 100 and comes second, since the first-N list runs by amount and not by name.
    const Caso casi[] = {
        {1, {"Bianchi|100", "Rossi|250"}, {"[Rossi]=250"}},
        {2, {"Agenzia Due|200", "Agenzia Uno|150"}, {"[Agenzia Uno]=150", "[Agenzia Due]=100"}},
        {11, {"Estate|250", "Inverno|100"}, {"[Estate]=150", "[Inverno]=100"}},
        {12, {"EUR|150", "USD|200"}, {"[EUR]=150", "[USD]=100"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(Raggruppamenti()[c.raggruppamento].Descrizione.toStdString());
        // Rebuilt for each grouping, because the second half of the loop turns the firm filter on
        // and the crosstab must run without it.
        SceltaGrafico s = anno();
        s.fine = QDate(2025, 11, 30);
        s.raggruppamento = c.raggruppamento;
        s.modo = ModoGrafico::Incrociato;
        s.riepilogo = 0;
        EXPECT_EQ(righe(SqlIncrociato(s)), c.incrociato);
        s.modo = ModoGrafico::PrimiN;
        s.ditta = true;
        s.codDitta = "F1";
        QStringList primi;
        for (const RigaTorta& x : RighePrimiN(m_db, SqlPrimiN(s, 10)))
            primi << x.etichetta.toString() + "=" + x.valore.toString();
        EXPECT_EQ(primi, c.primiF1);
    }
}

TEST_F(ChartBuilderData, ChronologicalAndVariance)
{
    SceltaGrafico s = anno();
    EXPECT_EQ(righe(SqlCronologico(s)),
              (QStringList{"(01)-gen|100", "(02)-feb|100", "(03)-mar|50", "(04)-apr|100",
                           "(12)-dic|20"}));
    s.operazione = 4;  // VAR of the amounts within each month
    // By year the five amounts form one group. By month each group would hold a single row, and a
    // sample variance needs at least two values.
    s.riepilogo = 0;
    QStringList colonne;
    const QStringList r = righe(SqlCronologico(s), &colonne);
    // A column without an alias gets Jet's generated name, while the aggregate is named after the
    // chosen operation.
    EXPECT_EQ(colonne[0], "Expr1000");
    EXPECT_EQ(colonne[1], "Varianza");
    ASSERT_EQ(r.size(), 1);
    // 100, 50, 100, 100, 20: mean 74, sample variance 1380.
    EXPECT_EQ(r[0], "2025|1380");
}

TEST_F(ChartBuilderData, FirstNWithTiesAndEmptyGroups)
{
    SceltaGrafico s = anno();
    s.modo = ModoGrafico::PrimiN;
    s.raggruppamento = 3;  // Clienti: C1 150, C2 100, C3 100, C4 20
    // TOP 2 returns three rows: C2 and C3 both have 100, and Jet keeps all rows equal to the last
    // one admitted.
    QList<RigaTorta> r = RighePrimiN(m_db, SqlPrimiN(s, 2));
    ASSERT_EQ(r.size(), 3);  // the tie at the limit comes along
    EXPECT_EQ(r[0].etichetta.toString(), "[Uno]");
    EXPECT_DOUBLE_EQ(r[0].valore.toDouble(), 150);
    // The title counts the rows received, not the number asked for, so it says 3 although 2 were
    // requested.
    EXPECT_EQ(TitoloPrimiN(int(r.size()), s.raggruppamento), "Primi 3 Clienti");
    s.raggruppamento = 9;  // C.A.P.: an empty one among them
    r = RighePrimiN(m_db, SqlPrimiN(s, 10));
    QStringList etichette;
    for (const RigaTorta& x : r)
        etichette << x.etichetta.toString() + "=" + x.valore.toString();
    // 20100 joins C1's 150 and C2's 100. The empty postcode keeps its own group, shown as a pair
    // of empty brackets.
    EXPECT_EQ(etichette, (QStringList{"[20100]=250", "[30100]=100", "[]=20"}));
}

// Joining rows to clients by postcode alone would count the 250 of 20100 once for each of its two
// clients and give 620. Equal totals show that groupings 9 and 10 keep each row single.
TEST_F(ChartBuilderData, PostcodeSumsEqualClientSums)
{
    SceltaGrafico s = anno();
    s.modo = ModoGrafico::Incrociato;
    s.riepilogo = 0;
    auto totale = [&](int raggruppamento) {
        s.raggruppamento = raggruppamento;
        double t = 0;
        // All rows lie in 2025, so the crosstab has one year column, at position 1 after the
        // heading.
        for (const QVariantList& riga : LeggiQuery(m_db, SqlIncrociato(s)).righe)
            t += riga.value(1).toDouble();
        return t;
    };
    EXPECT_DOUBLE_EQ(totale(3), 370);
    EXPECT_DOUBLE_EQ(totale(9), 370);
    EXPECT_DOUBLE_EQ(totale(10), 370);
}

TEST_F(ChartBuilderData, RestrictedUserSeesOnlyHisAgentsRows)
{
    SceltaGrafico s = anno();
    s.riepilogo = 0;
    s.utenteLimitato = true;
    s.codAgente = "A1";
    // Agent A1 has documents 1 and 3: 150 + 100 = 250. The same limit must hold in all three
    // modes, hence the two further statements below.
    EXPECT_EQ(righe(SqlCronologico(s)), QStringList{"2025|250"});
    s.modo = ModoGrafico::Incrociato;
    s.raggruppamento = 3;  // Clienti: C1 and C3 are on his documents
    EXPECT_EQ(righe(SqlIncrociato(s)), (QStringList{"Tre|100", "Uno|150"}));
    s.modo = ModoGrafico::PrimiN;
    s.raggruppamento = 3;
    EXPECT_EQ(RighePrimiN(m_db, SqlPrimiN(s, 10)).size(), 2);
}

TEST_F(ChartBuilderData, WindowInterplayAndHandOver)
{
    test::ScopedScriptedPrompter boxes;
    // Set inside the nested callback and checked at the end; without it the test would pass even
    // if the chart window never opened.
    bool grafico = false;
    // The callback is registered before Apri, which returns only once the window is closed, so all
    // the steps on the window have to run from here.
    test::whenOpen("FSelezioneGrafico", [&](QWidget& w) {
        auto* grp = test::childNamed<QComboBox>(w, "CmbGrp");
        auto* riep = test::childNamed<QComboBox>(w, "cmbRiep");
        auto* ditta = test::childNamed<QCheckBox>(w, "CheckDitta");
        auto* n = test::childNamed<QLineEdit>(w, "txtNRec");
        EXPECT_FALSE(grp->isEnabled());
        EXPECT_EQ(riep->currentText(), "Mese");
        EXPECT_TRUE(riep->isEnabled());
        EXPECT_FALSE(n->isVisible());
        EXPECT_TRUE(ditta->isEnabled());
        EXPECT_FALSE(ditta->isChecked());
        EXPECT_TRUE(test::childNamed<QRadioButton>(w, "OptTipoDoc1")->isChecked());

        ditta->setChecked(true);
        test::childNamed<QRadioButton>(w, "OptSel1")->click();
        EXPECT_TRUE(grp->isEnabled());
        // "Fornitori" disables the box and keeps its tick.
        EXPECT_FALSE(ditta->isEnabled());
        EXPECT_TRUE(ditta->isChecked());
        grp->setCurrentIndex(3);
        // setCurrentIndex doesn't emit activated, which Qt reserves for a choice by the user, so
        // the signal is sent by hand to make the window react.
        emit grp->activated(3);
        EXPECT_TRUE(ditta->isEnabled());
        // With the tick left on, only F1's clients C1 and C3 would be charted and the title
        // checked below would say 2 instead of 3.
        ditta->setChecked(false);

        test::childNamed<QRadioButton>(w, "OptSel2")->click();
        EXPECT_TRUE(n->isVisible());
        EXPECT_FALSE(riep->isEnabled());
        n->setText("abc");
        QAction* genera = w.findChild<QToolBar*>("Toolbar1")->findChild<QAction*>("GeneraGrafico");
        ASSERT_NE(genera, nullptr);
        // The expected message is announced before the action is triggered, because the box
        // appears during the trigger.
        boxes.expectMsgBox(ui::vbOK, "numero intero");
        genera->trigger();
        EXPECT_FALSE(test::shownWindow("Fgrafici"));

        // The fixture's rows lie in 2025.
        auto* date = test::childNamed<common::ctlSelDate>(w, "ctlSelDate");
        date->setDataIni(1, QDate(2025, 1, 1));
        date->setDataFine(1, QDate(2025, 12, 31));
        n->setText("2");
        // Registered before the trigger for the same reason as the outer one: the chart window is
        // handled while trigger is still running.
        test::whenOpen("Fgrafici", [&](QWidget& f) {
            grafico = true;
            const ModelloGrafico& m = static_cast<Fgrafici&>(f).modello();
            EXPECT_EQ(m.tipo, TipoSerie::Torta);
            ASSERT_GE(m.titoli.size(), 2);
            EXPECT_EQ(m.titoli[0].testo, "Primi 3 Clienti");
            EXPECT_TRUE(m.titoli[1].testo.startsWith("Periodo dal 01/01/"));
            // The status label is visible as long as the chart window is open and hidden again
            // once the trigger has returned, so it has to be checked at both moments.
            EXPECT_TRUE(test::childNamed<QLabel>(w, "Lstato")->isVisible());
            test::childNamed<QPushButton>(f, "btEnd")->click();
        });
        genera->trigger();
        EXPECT_FALSE(test::childNamed<QLabel>(w, "Lstato")->isVisible());
        // Closing the window lets Apri return.
        w.close();
    });
    FSelezioneGrafico::Apri();
    EXPECT_TRUE(grafico);
}

TEST_F(ChartBuilderData, RestrictedUserIsToldAndChartsHisAgentsCommission)
{
    // The login is set before the window opens, since the message and the list of quantities
    // depend on it at that point. TearDown restores it.
    common::Login.UtenteLimitato = true;
    common::Login.CodAgenteUtente = "A1";
    test::ScopedScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "agente corrente");
    test::whenOpen("FSelezioneGrafico", [&](QWidget& w) {
        auto* grandezza = test::childNamed<QComboBox>(w, "cmbGrandezza");
        ASSERT_EQ(grandezza->count(), 5);
        EXPECT_EQ(grandezza->itemText(4), "Provvigioni agente");
        EXPECT_EQ(test::childNamed<QComboBox>(w, "DBCombo1")->currentText(), "Alfa");
        w.close();
    });
    FSelezioneGrafico::Apri();
    // Nothing pending means the message about the current agent really appeared, not merely that
    // no other box did.
    EXPECT_EQ(boxes.pending(), 0);
}

}  // namespace
}  // namespace ordivo::statistics
