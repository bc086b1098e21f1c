// The periodic comparison: grouping lists by kind, periods and their checks, the copies of the
// three periods, the month table and the print's hand-over, the layouts rendered.
#include "statistics/sales/FRaffPeriodicoLogic.h"
#include "statistics/sales/RaffrOFLogic.h"

#include "statistics/frame/LayoutPrint.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"

#include "platform/db/Database.h"
#include "platform/db/Property.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Base choice for the tests: 1 January to 15 March 2024 in euros. Days and year are text while
// months count from 0, so 2 is March. Each test changes only the fields it is about.
SceltaRaffPeriodico marzo2024(const QString& tipo = QStringLiteral("O"))
{
    SceltaRaffPeriodico s;
    s.tipo = tipo;
    s.giorno[0] = QStringLiteral("01");
    s.mese[0] = 0;
    s.giorno[1] = QStringLiteral("15");
    s.mese[1] = 2;
    s.anno = QStringLiteral("2024");
    s.valuta = QStringLiteral("Euro");
    return s;
}

// Checks the texts built from a choice alone, with no archive: the date condition, the titles and
// the end date for a given year.
TEST(PeriodicComparisonLogic, PeriodConditionAndTitles)
{
    const SceltaRaffPeriodico s = marzo2024();
    // The same span is repeated for the chosen year and the two before it, with dates written
    // month first. AND binds tighter than OR, so the spans need no brackets of their own; the
    // outer pair lets the whole be joined to other conditions.
    EXPECT_EQ(CondizionePeriodo("DETT_ORD", s),
              "(DETT_ORD.DATA>=#01/01/2024# AND DETT_ORD.DATA<= #03/15/2024#"
              " OR DETT_ORD.DATA>=#01/01/2023# AND DETT_ORD.DATA<= #03/15/2023#"
              " OR DETT_ORD.DATA>=#01/01/2022# AND DETT_ORD.DATA<= #03/15/2022#)");
    EXPECT_EQ(TitoloPeriodo(s), "Periodo analizzato: dal 01 gennaio al 15 marzo");
    EXPECT_EQ(TitoloRaffPeriodico(s), "Raffronto periodico sull'ordinato - conteggio per Importi");
    SceltaRaffPeriodico f = marzo2024("F");
    // The value 1 counts pieces; the base choice, which leaves the field alone, counts amounts.
    f.tipoRaffronto = 1;
    EXPECT_EQ(TitoloRaffPeriodico(f), "Raffronto periodico sul fatturato - conteggio per Pezzi");
    // 29 February in a common year counts as the 28th.
    SceltaRaffPeriodico bis = marzo2024();
    bis.giorno[1] = QStringLiteral("29");
    bis.mese[1] = 1;
    // The end is worked out separately for each year, because a span ending on 29 February 2024
    // has no such day in 2023.
    EXPECT_EQ(FinePeriodo(bis, 2023), QDate(2023, 2, 28));
    EXPECT_EQ(FinePeriodo(bis, 2024), QDate(2024, 2, 29));
}

// Covers the messages for bad input, where no value means the choice is accepted, and the
// correction of an end that falls before the start.
TEST(PeriodicComparisonLogic, ChecksAndTheEndKeptAfterTheStart)
{
    SceltaRaffPeriodico s = marzo2024();
    EXPECT_EQ(VerificaRaffPeriodico(s, 2024), std::nullopt);
    // April has 30 days, so day 31 is refused instead of being moved to a real date.
    s.giorno[0] = QStringLiteral("31");
    s.mese[0] = 3;  // Aprile
    EXPECT_EQ(VerificaRaffPeriodico(s, 2024), "Intervallo Date non Valido.");
    s = marzo2024();
    s.anno = QStringLiteral("abc");
    EXPECT_EQ(VerificaRaffPeriodico(s, 2024), "Anno non valido");
    // 15 Marzo against 10 Febbraio moves the end to 15 Marzo; an end after the start stays.
    EXPECT_EQ(SistemaDate("15", 2, "10", 1, 2024), (std::pair{14, 2}));
    // No value means the end can stay. The pair above holds list positions counted from 0: 14 is
    // day 15 and 2 is March.
    EXPECT_EQ(SistemaDate("01", 0, "10", 1, 2024), std::nullopt);
}

// Checks what is handed to the print for one choice as options are added: report name, tables,
// selection, formulas and groups.
TEST(PeriodicComparisonLogic, PrintHandOver)
{
    // The order of the entries matters: the base choice groups by entry 0, the firm, and entry 3,
    // the client, so the two between them are there to hold the positions.
    common::clsCampiRagg campi;
    campi.Aggiungi("FORNIT", "RAGSOC", "Ditta", "", "", false);
    campi.Aggiungi("AGENTI", "RAGSOC", "Agente", "", "", false);
    campi.Aggiungi("AGENZIA", "RAG", "Agenzia", "", "", false);
    campi.Aggiungi("CLIENTI", "RAGSOC", "Cliente", "", "", false);
    SceltaRaffPeriodico s = marzo2024();
    StampaOperazione op = StampaRaffPeriodico(s, campi);
    EXPECT_EQ(op.report, "raffronti_periodici_ordinato.rpt");
    EXPECT_EQ(op.tabelleStampe, "DETT_ORD|VENDITE|");
    // The selection starts from "True" so that each filter can be appended with AND, as the next
    // print shows.
    EXPECT_EQ(op.selezione, "True");
    // A formula that does not apply is left out altogether, which differs from one set to an empty
    // text.
    EXPECT_EQ(FormulaDi(op, "ExtDescrGruppoSel"), std::nullopt);
    EXPECT_EQ(FormulaDi(op, "Scontocassa"), std::nullopt);
    EXPECT_EQ(FormulaDi(op, "AnnoRiferimento"), "2024");
    // Quoting is part of the value: the year goes over as a bare number, this one as text in
    // single quotes, captions in double quotes.
    EXPECT_EQ(FormulaDi(op, "TipoCalcolo"), "'0'");
    EXPECT_EQ(FormulaDi(op, "ExtDescrGrp2"), "\"Cliente\"");
    EXPECT_EQ(FormulaDi(op, "ExtTitPeriodo"), "\"Periodo analizzato: dal 01 gennaio al 15 marzo\"");
    EXPECT_TRUE(op.nuovaPaginaDopo.isEmpty());
    ASSERT_EQ(op.gruppi.size(), 2);
    EXPECT_EQ(op.gruppi[1].campo, "{CLIENTI.RAGSOC}");
    EXPECT_EQ(FormulaDi(op, "NomeGrp2"), "{CLIENTI.RAGSOC}");
    s.seleziona[0] = true;
    s.filtro[0] = QStringLiteral("Alfa \"A\"");
    s.scontoCassa = true;
    s.interruzionePagina = true;
    s.dettaglio = true;
    op = StampaRaffPeriodico(s, campi);
    // Quotes inside the value are doubled, so Alfa "A" becomes "Alfa ""A""". The comparison is
    // exact, down to the trailing space.
    EXPECT_EQ(op.selezione, "True AND {FORNIT.RAGSOC}=\"Alfa \"\"A\"\"\" ");
    EXPECT_EQ(op.report, "raffronti_periodici_ordinato_dett.rpt");
    EXPECT_EQ(FormulaDi(op, "Scontocassa"), "'1'");
    EXPECT_EQ(op.nuovaPaginaDopo, QStringList{"GF1"});
    // The detail option is still on, yet the monthly report is chosen: monthly takes precedence
    // over detail.
    s.mensile = true;
    op = StampaRaffPeriodico(s, campi);
    EXPECT_EQ(op.report, "raffr_per_mesi.rpt");
    EXPECT_EQ(op.tabelleStampe, "Mesi|");
    // Two years before 2024, handed over as text.
    EXPECT_EQ(FormulaDi(op, "Annoprec2"), "\"2022\"");
    EXPECT_EQ(FormulaDi(op, "Tipostampa"), "'Ordinato'");
}

// Fixture for the tests that need data. It fills an archive, copies the report layouts to the
// program folder and loads the grouping list; the tests then add orders, have the logic write to
// the scratch file and read it back with colonna or render a layout.
class PeriodicComparison : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        for (const char* t : {"VENDITE", "DETT_ORD", "FATTURE", "DETT_FAT", "CLIENTI", "FORNIT"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        // The layouts are looked up in the program folder. QFile::copy does not overwrite, so the
        // folder must not hold them already; a failed copy is fatal and the test body does not
        // run.
        for (const char* r : {"raffronti_periodici_ordinato.rpt",
                              "raffronti_periodici_ordinato_dett.rpt",
                              "raffronti_periodici_fatturato.rpt",
                              "raffronti_periodici_fatturato_dett.rpt", "raffr_per_mesi.rpt",
                              "RaffrOF.rpt", "eticforn.rpt"})
            ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + r,
                                    settings::PathProgramma + r))
                << r;
        test::RigaTabella(m_db, "FORNIT", {{"COD", "F1"}, {"RAGSOC", "Alfa Tessuti"}});
        test::RigaTabella(m_db, "CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Aurora"}, {"PROV", "MI"}});
        test::RigaTabella(m_db, "CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Bruni"}, {"PROV", "TO"}});
        // The grouping list is the one for orders without the textile entries, read from the
        // archive once its tables are ready.
        m_campi = CampiRaffPeriodico(m_db, "O", false);
    }
    // Writes an order as one header and one detail row joined by ID_KEY. Date and document type go
    // into both rows, the agent only into the header. The product code comes from the id, so order
    // 3 sells "P3".
    void ordine(int id, const char* tipo, const char* cli, const char* age, const QDate& data,
                double netto, double fattconv = 1, double nettoVal = 0)
    {
        test::RigaTabella(m_db, "VENDITE", {{"ID_KEY", id}, {"NUMORD", QString::number(id)},
                                            {"TIPODEP", tipo}, {"CODCLI", cli}, {"DITTA", "F1"},
                                            {"CODAGE", age}, {"DATA", data}, {"FATTCONV", fattconv}});
        test::RigaTabella(m_db, "DETT_ORD", {{"ID_KEY", id}, {"RIGA", 1}, {"NUMORD", QString::number(id)},
                                             {"CODCLI", cli}, {"DITTA", "F1"}, {"DATA", data},
                                             {"LIB3", tipo}, {"CODPRO", QStringLiteral("P%1").arg(id)},
                                             {"QTA", 1.0}, {"NETTOXSTAT", netto},
                                             {"IMPNETTO_VAL", nettoVal}});
    }
    // Returns the first column of a query on the scratch file, which is opened anew at each call
    // so that it shows what the last step wrote.
    QVariantList colonna(const QString& sql)
    {
        db::Database s = db::Database::open(scratchFile());
        db::Recordset rs = s.openRecordset(sql, db::RecordsetType::Snapshot);
        QVariantList out;
        for (; !rs.eof(); rs.moveNext()) out << rs.value(0);
        return out;
    }
    std::shared_ptr<common::clsCampiRagg> m_campi;
};

// Places orders on and just outside the edges of the three spans, then copies them for an ordinary
// user and for one limited to an agent.
TEST_F(PeriodicComparison, CopiesHoldTheThreePeriodsOnly)
{
    // The last day of the span is included, as is the first day in the order below.
    ordine(1, "Ordine", "C1", "A1", QDate(2024, 3, 15), 10);
    ordine(2, "Ordine", "C1", "A2", QDate(2023, 1, 1), 20);
    ordine(3, "Ordine", "C2", "A1", QDate(2022, 2, 10), 30);
    ordine(4, "Ordine", "C2", "A1", QDate(2023, 3, 16), 40);  // after the period
    ordine(5, "Offerta", "C2", "A1", QDate(2024, 2, 1), 50);  // not an order
    ordine(6, "Ordine", "C2", "A1", QDate(2021, 2, 1), 60);   // three years back
    CopiaDocumenti(m_db, scratchFile(), marzo2024());
    EXPECT_EQ(colonna("SELECT ID_KEY FROM VENDITE ORDER BY ID_KEY"), (QVariantList{1, 2, 3}));
    EXPECT_EQ(colonna("SELECT ID_KEY FROM DETT_ORD ORDER BY ID_KEY"), (QVariantList{1, 2, 3}));
    SceltaRaffPeriodico limitato = marzo2024();
    limitato.utenteLimitato = true;
    // Order 2 belongs to A2 and must disappear, which leaves 1 and 3. The second copy replaces the
    // first in the same file.
    limitato.codAgente = QStringLiteral("A1");
    CopiaDocumenti(m_db, scratchFile(), limitato);
    EXPECT_EQ(colonna("SELECT ID_KEY FROM VENDITE ORDER BY ID_KEY"), (QVariantList{1, 3}));
    // Detail rows carry no agent here, so the limit has to reach them through their header.
    EXPECT_EQ(colonna("SELECT ID_KEY FROM DETT_ORD ORDER BY ID_KEY"), (QVariantList{1, 3}));
    // The comparison report counts each year in its column.
    SceltaRaffPeriodico s = marzo2024();
    const QString testo = StampatoLayout(StampaRaffPeriodico(s, *m_campi), m_db);
    EXPECT_TRUE(testo.contains("Aurora")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Periodo analizzato: dal 01 gennaio al 15 marzo")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("10,00")) << testo.toStdString();
    s.dettaglio = true;
    // "P3" is a product code, which the detailed layout prints.
    EXPECT_TRUE(StampatoLayout(StampaRaffPeriodico(s, *m_campi), m_db).contains("P3"));
}

// Follows amounts through currency conversion, rounding and the cash discount into the month
// table, then into the rendered report.
TEST_F(PeriodicComparison, MonthTableInTheReferenceCurrency)
{
    ordine(1, "Ordine", "C1", "A1", QDate(2023, 3, 5), 100, 1, 95);
    ordine(2, "Ordine", "C1", "A1", QDate(2023, 3, 6), 100, 0.5, 90);  // a USD order
    ordine(3, "Ordine", "C2", "A1", QDate(2024, 1, 7), 0.004);
    ordine(4, "Ordine", "C2", "A1", QDate(2024, 2, 7), 0.004);
    SceltaRaffPeriodico s = marzo2024();
    s.mensile = true;
    CopiaDocumenti(m_db, scratchFile(), s);
    RiempiMesi(m_db, scratchFile(), *m_campi, s);
    // The brackets are needed because field names such as "3B" begin with a digit. If no row
    // matches, value(0) is an invalid variant and the result is 0.
    const auto riga = [&](const char* campo) {
        return colonna(QStringLiteral("SELECT [%1] FROM mesi WHERE Chiave='Report1'")
                           .arg(QLatin1String(campo)))
            .value(0)
            .toDouble();
    };
    // The digit is the month and the letter the year: A for the chosen one, B for the one before.
    // March 2023 gives 100 * 1 + 100 * 0.5 = 150.
    EXPECT_DOUBLE_EQ(riga("3B"), 150);
    EXPECT_DOUBLE_EQ(riga("1A"), 0.004);
    // Each 0.004 rounds to 0, whereas their sum, 0.008, would have rounded to 0.01. The single
    // month above keeps its unrounded value.
    EXPECT_DOUBLE_EQ(riga("TotA"), 0);  // each month rounded before it is added
    EXPECT_DOUBLE_EQ(riga("TotB"), 150);
    s.scontoCassa = true;
    RiempiMesi(m_db, scratchFile(), *m_campi, s);
    // With the cash discount the amounts come from IMPNETTO_VAL and are still converted: 95 * 1 +
    // 90 * 0.5 = 140.
    EXPECT_DOUBLE_EQ(riga("3B"), 95 + 45);
    // The month table has been filled twice by now, and each client must still appear once in the
    // scratch file.
    EXPECT_EQ(colonna("SELECT CODICE FROM CLIENTI ORDER BY CODICE"), (QVariantList{"C1", "C2"}));
    const QString testo = StampatoLayout(StampaRaffPeriodico(s, *m_campi), m_db);
    EXPECT_TRUE(testo.contains("140,00")) << testo.toStdString();
    // No order falls in 2022, but its year is printed all the same.
    EXPECT_TRUE(testo.contains("2022")) << testo.toStdString();
}

// Checks how the WHERE clause is joined when a selected group adds no condition, and how a chosen
// caption becomes a code.
TEST_F(PeriodicComparison, MonthQueryConnectors)
{
    SceltaRaffPeriodico s = marzo2024();
    s.seleziona[0] = true;
    s.gruppo[0] = 7;  // "Categoria Listino": no month condition
    s.filtro[0] = QStringLiteral("X");
    s.seleziona[1] = true;
    s.gruppo[1] = 12;  // "Provincia"
    s.filtro[1] = QStringLiteral("M'I");
    // The first group adds nothing, so the second must follow WHERE directly, with no stray AND.
    // The apostrophe is doubled inside the literal.
    EXPECT_TRUE(CostruisciQueryMesi(m_db, *m_campi, s).endsWith(" WHERE CLIENTI.PROV = 'M''I'"));
    // Entry 3 is the client. The filter holds the name "Bruni", but the condition compares the
    // code C2 looked up in the archive.
    s.gruppo[0] = 3;
    s.filtro[0] = QStringLiteral("Bruni");
    EXPECT_TRUE(CostruisciQueryMesi(m_db, *m_campi, s)
                    .endsWith(" WHERE DETT_ORD.codcli = 'C2' AND CLIENTI.PROV = 'M''I'"));
    // The product entry is found by its caption and compares the chosen code.
    s.seleziona[0] = false;
    // The product is the last entry, so its position is taken from the count and holds even if
    // entries are added before it.
    s.gruppo[1] = m_campi->Numero_Gruppi() - 1;
    s.filtro[1] = QStringLiteral("P1");
    EXPECT_TRUE(CostruisciQueryMesi(m_db, *m_campi, s).endsWith(" WHERE DETT_ORD.codpro = 'P1'"));
}

// Compares the grouping entries of orders and invoices, then of orders with custom fields and the
// textile option on.
TEST_F(PeriodicComparison, GroupingListsByKind)
{
    const auto captions = [](const common::clsCampiRagg& c) {
        QStringList out;
        for (int i = 0; i < c.Numero_Gruppi(); ++i) out << c.DESCR(i);
        return out;
    };
    const QStringList ordini = captions(*m_campi);
    EXPECT_EQ(ordini.size(), 20);
    EXPECT_EQ(ordini.mid(15, 2), (QStringList{"Promozione", "Dinamica promozionale"}));
    // Index 19 is the last of the 20 entries. The comparison is case-sensitive, and the invoice
    // list writes the same table as "Prodotti".
    EXPECT_EQ(m_campi->Campo_CR(19), "{prodotti.codice}");
    const auto fatture = CampiRaffPeriodico(m_db, "F", false);
    EXPECT_FALSE(captions(*fatture).contains("Promozione"));
    EXPECT_EQ(fatture->Campo_CR(fatture->Numero_Gruppi() - 1), "{Prodotti.codice}");
    EXPECT_EQ(fatture->Campo_CR(13), "{FATTURE.STAGIONE}");
    // Two active custom fields, then the textile entries before "Linea".
    m_db.setProperty("VENDITE", "CAMPO_LIBERO_2", {"ATTIVO", db::FieldType::Text, "S"});
    m_db.setProperty("VENDITE", "CAMPO_LIBERO_2", {"Nome", db::FieldType::Text, "Fiera"});
    // Fields 2 and 5 are active and named, while field 6 is marked "N" and must not show up. The
    // properties are set before the list is built again, since m_campi was loaded earlier.
    m_db.setProperty("VENDITE", "CAMPO_LIBERO_5", {"ATTIVO", db::FieldType::Text, "S"});
    m_db.setProperty("VENDITE", "CAMPO_LIBERO_5", {"Nome", db::FieldType::Text, "Canale"});
    m_db.setProperty("VENDITE", "CAMPO_LIBERO_6", {"ATTIVO", db::FieldType::Text, "N"});
    const auto tessile = CampiRaffPeriodico(m_db, "O", true);
    // The first 17 entries, 0 to 16, are skipped; the custom fields start right after "Dinamica
    // promozionale".
    EXPECT_EQ(captions(*tessile).mid(17),
              (QStringList{"Fiera", "Canale", "Tipo Ordine", "Richiesta", "Linea", "Tipo", "Prodotto"}));
    EXPECT_EQ(tessile->Campo_CR(17), "{VENDITE.CAMPO_LIBERO_2}");
    // The provinces come from the clients' own rows, so DISTINCT is needed to list each once; the
    // categories have a table of their own.
    EXPECT_EQ(QueryValoriGruppo(*tessile, 12), "SELECT  DISTINCT PROV FROM CLIENTI ORDER BY PROV");
    EXPECT_EQ(QueryValoriGruppo(*tessile, 6), "SELECT CATEGORIA FROM CATEG ORDER BY CATEGORIA");
}

// Loads one order that has no invoice and checks that the comparison of ordered against invoiced
// still prints it.
TEST_F(PeriodicComparison, OrderedAgainstInvoicedPrintsItsSets)
{
    ordine(1, "Ordine", "C1", "A1", QDate::currentDate(), 10);
    SceltaRaffrOF s;
    // Both date ranges run from 2000 to 2100, so the order dated today falls inside whenever the
    // test runs.
    s.dal = {QDate(2000, 1, 1), QDate(2000, 1, 1)};
    s.al = {QDate(2100, 1, 1), QDate(2100, 1, 1)};
    QString chiave;
    // Fatal, because the layout has nothing to print unless the data were loaded.
    ASSERT_TRUE(CaricaDatiinFiltroDoc(m_db, scratchFile(), s, chiave, ui::prompter()));
    const QString testo = StampatoLayout(StampaRaffrOF(s), m_db);
    EXPECT_TRUE(testo.contains("Alfa Tessuti")) << testo.toStdString();
    // SetUp emptied the invoice tables, so the order can only be listed as not invoiced.
    EXPECT_TRUE(testo.contains("Non fatturato")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Ordini selezionati dal 01/gen/2000")) << testo.toStdString();
}

}  // namespace
}  // namespace ordivo::statistics
