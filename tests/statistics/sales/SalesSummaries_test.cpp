// The per-client summary, the season-and-line statistics and ordered against invoiced by
// product: their selections and formulas as tables, the categories offered, and the merge of
// both sides in the scratch APPO1 on a real archive.
#include "statistics/orderreports/PrNoVendLogic.h"
#include "statistics/sales/RaffrprodLogic.h"
#include "statistics/sales/RiepCliLogic.h"
#include "statistics/sales/StagLineaLogic.h"

#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// The dates are kept even when the period is not ticked, because the heading of the client summary
// shows them in either case.
common::Periodo periodo(const char* nome, const char* da, const char* a, bool ticked)
{
    common::Periodo p{QString::fromLatin1(nome), QString::fromLatin1(da), QString::fromLatin1(a)};
    p.selezionato = ticked;
    return p;
}

// ---- RiepCli ----

struct RiepCliCase {
    const char* id;
    const char* tipo;
    bool ticked;
    const char* filtro;       // FormulaCR_Filtro, empty for no active filter
    const char* descrizione;  // Descrizione_Filtro
    const char* agente;       // implicit agent, empty for none
    // Compared character by character, uneven spaces included, so a change of spacing in the
    // builder fails the test as well.
    const char* selezione;
    const char* descFiltro;   // DescFiltroExtra, empty when not set
};

// Orders carry a condition on TIPODEP that invoices do not need. An unticked period removes the
// date conditions, and an agent adds a last condition on the header table of the kind, with its
// apostrophe doubled: B'2 becomes 'B''2'.
const RiepCliCase kRiepCli[] = {
    {"restricted_example", "O", true, "", "", "A1",
     "not(isnull({DETT_ORD.CODCLI}))and {VENDITE.TIPODEP}='Ordine'  and {DETT_ORD.DATA} >= "
     "Date(2026,1,1) and {DETT_ORD.DATA} <= Date(2026,12,16)and {VENDITE.CODAGE}='A1'",
     ""},
    {"mode_off", "O", true, "", "", "",
     "not(isnull({DETT_ORD.CODCLI}))and {VENDITE.TIPODEP}='Ordine'  and {DETT_ORD.DATA} >= "
     "Date(2026,1,1) and {DETT_ORD.DATA} <= Date(2026,12,16)",
     ""},
    {"no_period", "F", false, "", "", "", "not(isnull({DETT_FAT.CODCLI}))", ""},
    // The builder doubled the apostrophe of the value; the description is quoted here.
    {"extra_filter_quote", "F", true, " ({CLIENTI.RAGSOC}='O''Neil ') ",
     " Cliente è uguale a [O'Neil]", "B'2",
     "not(isnull({DETT_FAT.CODCLI})) and {DETT_FAT.DATA} >= Date(2026,1,1) and {DETT_FAT.DATA} "
     "<= Date(2026,12,16) and ( ({CLIENTI.RAGSOC}='O''Neil ') )and {FATTURE.CODAGE}='B''2'",
     "' Cliente è uguale a [O''Neil] '"},
};

class RiepCliSelection : public ::testing::TestWithParam<RiepCliCase> {};

TEST_P(RiepCliSelection, BuildsTheFormulaAndThePeriodHeading)
{
    const RiepCliCase& c = GetParam();
    SceltaRiepCli s;
    s.tipoDoc = QString::fromLatin1(c.tipo);
    s.periodo = periodo(OrdiniRiepCli(s.tipoDoc) ? "Data Ordine" : "Data Fattura", "01/01/2026",
                        "16/12/2026", c.ticked);
    // True when the text has at least one character, so an empty string in the table means that no
    // filter is active.
    s.filtroAttivo = *c.filtro;
    // Read as UTF-8, since the description that goes with it contains an accented letter.
    s.formulaFiltro = QString::fromUtf8(c.filtro);
    s.descrizioneFiltro = QString::fromUtf8(c.descrizione);
    // The agent stays unset when the case gives none; an empty code is not the same thing as no
    // agent.
    if (*c.agente)
        s.agente = QString::fromLatin1(c.agente);
    const StampaOperazione op = StampaRiepCli(s);
    EXPECT_EQ(op.selezione, QString::fromUtf8(c.selezione));
    // nullopt means that the formula is not sent at all, which differs from sending it empty.
    EXPECT_EQ(FormulaDi(op, "DescFiltroExtra"),
              *c.descFiltro ? std::optional(QString::fromUtf8(c.descFiltro)) : std::nullopt);
    // The heading names the period whether or not it is ticked.
    EXPECT_EQ(FormulaDi(op, "Periodo"),
              QStringLiteral("'%1: dal 01/01/2026 al 16/12/2026'")
                  .arg(OrdiniRiepCli(s.tipoDoc) ? "Data Ordine" : "Data Fattura"));
    EXPECT_EQ(op.report, OrdiniRiepCli(s.tipoDoc) ? "totordpc.rpt" : "totfatpc.rpt");
    EXPECT_EQ(op.titolo, OrdiniRiepCli(s.tipoDoc) ? "Stampa Riepilogo Ordinato"
                                                 : "Stampa Riepilogo Fatturato");
    // This print reads the archive directly; those built on scratch tables name them here, such as
    // "APPO1|".
    EXPECT_TRUE(op.tabelleStampe.isEmpty());
}

// The case id becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, RiepCliSelection, ::testing::ValuesIn(kRiepCli),
                         [](const auto& info) { return std::string(info.param.id); });

struct CategorieCase {
    const char* id;
    const char* tipo;
    bool agente;
    std::vector<int> attivi;  // free fields in use, from 1
    int mancante;             // a free field the table lacks, 0 for none
    bool tessile;
    const char* coda;  // the descriptions after "Provincia", joined by "|"
};

// Free fields come after the fixed categories in the order of their numbers. The order kind and
// the request are added for textiles on orders alone: the textile invoice case ends at "Valuta".
const CategorieCase kCategorie[] = {
    {"no_free_field", "O", true, {}, 0, false, "Stagione|Valuta"},
    {"two_active", "F", true, {2, 7}, 0, false, "Stagione|Valuta|Campo 2|Campo 7"},
    {"missing_field_not_offered", "O", false, {3}, 3, false, "Stagione|Valuta"},
    {"textile_orders", "O", true, {1}, 0, true, "Stagione|Valuta|Campo 1|Tipo Ordine|Richiesta"},
    {"textile_invoices", "F", true, {}, 0, true, "Stagione|Valuta"},
};

class RiepCliCategorie : public ::testing::TestWithParam<CategorieCase> {};

TEST_P(RiepCliCategorie, OfferedInOrderOnTheKindsHeaderTable)
{
    const CategorieCase& c = GetParam();
    common::CampiPers campi;
    // The cases number the free fields from 1 while the array starts from 0, so field 7 is element
    // 6.
    for (int n : c.attivi) {
        campi[std::size_t(n - 1)].ATTIVO = true;
        campi[std::size_t(n - 1)].NOME = QStringLiteral("Campo %1").arg(n);
    }
    // The field stays active but is marked as lacking in the table, which must be enough to keep
    // it off the list.
    if (c.mancante)
        campi[std::size_t(c.mancante - 1)].presente = false;
    const QString tipo = QString::fromLatin1(c.tipo);
    const QList<CategoriaExtra> cat = CategorieRiepCli(tipo, c.agente, campi, c.tessile);
    QStringList nomi;
    for (const CategoriaExtra& k : cat)
        nomi << k.descrizione;
    // An assertion that ends the test, because first() below must not be called on an empty list.
    ASSERT_GE(nomi.size(), 11);
    EXPECT_EQ(nomi.first(), c.agente ? "Agente" : "Ditta");
    // If "Provincia" were missing, indexOf would give -1 and the slice would start from 0, so the
    // comparison below would fail and print the whole list.
    const int provincia = int(nomi.indexOf("Provincia"));
    EXPECT_EQ(nomi.mid(provincia + 1).join(u'|'), QString::fromLatin1(c.coda));
    // The season and the free fields belong to the document's header, so their table changes with
    // the kind.
    const QString testata = tipo == u"F" ? "FATTURE" : "VENDITE";
    for (const CategoriaExtra& k : cat) {
        if (k.descrizione == u"Stagione") {
            EXPECT_EQ(k, (CategoriaExtra{testata, "STAGIONE", "Stagione", "STAGIONI", "DESCR", false}));
        }
        if (k.descrizione.startsWith(u"Campo")) {
            // mid(6) skips "Campo " and leaves the number: "Campo 7" must refer to the column
            // CAMPO_LIBERO_7.
            EXPECT_EQ(k, (CategoriaExtra{testata, "CAMPO_LIBERO_" + k.descrizione.mid(6),
                                         k.descrizione, {}, {}, true}));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, RiepCliCategorie, ::testing::ValuesIn(kCategorie),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(RiepCli, OnlyARestrictedUserInTheRestrictedModeLosesTheAgent)
{
    // Both conditions must hold: a restricted user outside the restricted mode keeps the choice of
    // agent, and so does an ordinary user inside it.
    EXPECT_TRUE(AgenteImplicito(true, true));
    EXPECT_FALSE(AgenteImplicito(true, false));
    EXPECT_FALSE(AgenteImplicito(false, true));
}

// ---- StagLinea ----

struct StagLineaCase {
    const char* id;
    int modo;
    // Empty for none, unlike the three selections below, where nullptr is used.
    const char* agente;
    const char* stagione;  // nullptr when not ticked
    const char* linea;     // code, nullptr when not ticked
    const char* ditta;
    double fattore;
    const char* selezione;
    const char* fattConv;
};

// A factor of 1 is written as '1', others with ten decimals and a point. A line selection on
// orders also ties the product's supplier to the order's firm. A firm is required on both header
// and rows, under different names on invoices: CODDITTA on the header, DITTA on the rows.
const StagLineaCase kStagLinea[] = {
    {"invoice_example", 1, "A1", "E26", nullptr, nullptr, 1,
     "{FATTURE.DATA} >= Date(2026,1,1) and {FATTURE.DATA} <= Date(2026,12,16) AND "
     "{FATTURE.CODAGE}='A1' AND {FATTURE.STAGIONE} = 'E26'",
     "'1'"},
    {"orders_line_firm", 0, "", nullptr, "L1", "F1", 0.5,
     "{VENDITE.DATA} >= Date(2026,1,1) and {VENDITE.DATA} <= Date(2026,12,16) AND "
     "{VENDITE.TIPODEP}='Ordine'  AND {PRODOTTI.LINEA} = 'L1' AND {VENDITE.DITTA} = "
     "{PRODOTTI.FORNITORE} AND {VENDITE.DITTA} = 'F1' AND {DETT_ORD.DITTA} = 'F1'",
     "'0.5000000000'"},
    {"season_apostrophe_invoice_firm", 1, "", "Prim'Est", nullptr, "D'1", 1936.27,
     "{FATTURE.DATA} >= Date(2026,1,1) and {FATTURE.DATA} <= Date(2026,12,16) AND "
     "{FATTURE.STAGIONE} = 'Prim''Est' AND {FATTURE.CODDITTA} = 'D''1' AND {DETT_FAT.DITTA} = "
     "'D''1'",
     "'1936.2700000000'"},
};

class StagLineaSelection : public ::testing::TestWithParam<StagLineaCase> {};

TEST_P(StagLineaSelection, BuildsTheFormulaAndTheCurrency)
{
    const StagLineaCase& c = GetParam();
    SceltaStagLinea s;
    s.modo = c.modo;
    s.dal = QDate(2026, 1, 1);
    s.al = QDate(2026, 12, 16);
    if (*c.agente)
        s.agente = QString::fromLatin1(c.agente);
    if (c.stagione)
        s.stagione = QString::fromLatin1(c.stagione);
    // A selection holds its label, its tick and the chosen entry. The entry's code, not its
    // description, goes into the formula.
    if (c.linea)
        s.linea = {"Seleziona per linea", true, VoceLista{c.linea, "Linea"}};
    if (c.ditta)
        s.ditta = {"Seleziona per Ditta", true, VoceLista{c.ditta, "Ditta"}};
    s.valuta = QStringLiteral("EUR");
    s.fattore = c.fattore;
    const StampaOperazione op = StampaStagLinea(s);
    EXPECT_EQ(op.selezione, QString::fromLatin1(c.selezione));
    EXPECT_EQ(FormulaDi(op, "ExtFattConv"), QString::fromLatin1(c.fattConv));
    EXPECT_EQ(FormulaDi(op, "DescrValuta"), "'Tutti gli importi sono espressi in EUR'");
    EXPECT_EQ(op.report, c.modo == 0 ? "OrdStLin.rpt" : "FatStLin.rpt");
    EXPECT_EQ(op.titolo, c.modo == 0 ? "Stampa Riepilogo Ordinato per stagione e linea"
                                     : "Stampa Riepilogo Fatturato per stagione e linea");
}

INSTANTIATE_TEST_SUITE_P(, StagLineaSelection, ::testing::ValuesIn(kStagLinea),
                         [](const auto& info) { return std::string(info.param.id); });

// ---- Raffrprod: key, heading, selection ----

SceltaRaffrprod sceltaVuota()
{
    // The starting point for the cases: no filter, and a period that has dates but is not ticked,
    // so neither narrows anything until a test says so.
    SceltaRaffrprod s;
    s.periodo = periodo("Periodo riferimento", "01/01/2026", "31/12/2026", false);
    s.valuta = QStringLiteral("EUR");
    return s;
}

TEST(Raffrprod, KeyNamesTheTickedRowsAndThePeriod)
{
    SceltaRaffrprod s = sceltaVuota();
    // Six parts, each opened by #: five filters and then the period. An empty part is written as
    // ||, so a value keeps its position and the same code in two different filters gives two
    // different keys.
    EXPECT_EQ(ChiaveRaffrprod(s), "#||#||#||#||#||#||");
    s.filtri[2] = {true, VoceLista{"L'1", "Linea uno"}, false};
    s.filtri[0] = {true, std::nullopt, true};  // ticked over an empty list: no filter
    s.periodo.selezionato = true;
    // The apostrophe of L'1 stays single, as the key is compared and not placed in a query.
    EXPECT_EQ(ChiaveRaffrprod(s), "#||#||#L'1#||#||#01/01/2026|31/12/2026");
}

TEST(Raffrprod, HeadingIsOneDoubleQuotedExpressionPerLine)
{
    SceltaRaffrprod s = sceltaVuota();
    s.periodo.selezionato = true;
    // From 1 January to 31 December of one year is shortened to the year; the shorter period below
    // is written out with both dates.
    EXPECT_EQ(IntestazioneRaffrprod(s),
              "\"Raffronto ordinato/fatturato per prodotto \"+chr(13)+\"  Anno 2026\"");
    s.periodo = periodo("Periodo riferimento", "01/03/2026", "30/06/2026", true);
    s.filtri[2] = {true, VoceLista{"L1", "Linea \"Uno\""}, false};
    s.filtri[4] = {true, VoceLista{"E26", "Estate 26"}, false};
    s.filtri[0] = {true, VoceLista{"F1", "Ditta"}, false};  // firm and client are not named
    // The text is a report expression, so lines are joined with chr(13) and a double quote inside
    // a value is doubled: Linea "Uno" becomes Linea ""Uno"".
    EXPECT_EQ(IntestazioneRaffrprod(s),
              "\"Raffronto ordinato/fatturato per prodotto \"+chr(13)+\"Periodo riferimento: dal "
              "01/03/2026 al 30/06/2026\"+chr(13)+\"  solo linea Linea \"\"Uno\"\"\"+chr(13)+\" "
              "solo stagione Estate 26\"");
}

TEST(Raffrprod, SelectionExcludesEmptiesAndRangesWithoutApostrophes)
{
    SceltaRaffrprod s = sceltaVuota();
    // Leaving out the empty values does not require the filter itself to be ticked. Position 0
    // acts on the firm and position 3 on COD_TIPO.
    s.filtri[0].escludiNulli = true;
    s.filtri[3].escludiNulli = true;
    s.intervallo = true;
    s.campoIntervallo = 1;
    // Here apostrophes are removed, not doubled as in the other selections: the range from A'B to
    // C' becomes 'AB' to 'C'.
    s.da = QStringLiteral("A'B");
    s.a = QStringLiteral("C'");
    s.fattore = 1;
    const StampaOperazione op = StampaRaffrprod(s);
    EXPECT_EQ(op.selezione, "TRUE AND ({APPO1.DITTA}<>'')  AND ({APPO1.COD_TIPO}<>'')  AND "
                            "({LINEE.DESCR}>='AB' AND {LINEE.DESCR}<='C')");
    EXPECT_EQ(FormulaDi(op, "ExtFattConv"), "\"1\"");
    EXPECT_EQ(FormulaDi(op, "DescrValuta"), "\"Tutti gli importi sono espressi in EUR\"");
    EXPECT_EQ(op.report, "RaffrPr.rpt");
    EXPECT_EQ(op.tabelleStampe, "APPO1|");
    s.intervallo = false;
    // The summary changes the report that is used, while the rows still come from the same
    // extraction.
    s.sintetica = true;
    EXPECT_EQ(StampaRaffrprod(s).report, "RaffrPrS.rpt");
}

// ---- Raffrprod: the extraction on an archive ----

class RaffrprodArchive : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // This flag and the key together decide whether the rows in APPO1 can be reused. It is
        // global, so it is cleared on both sides of a test.
        common::Appo1Raffronto = false;
        for (const char* t : {"VENDITE", "FATTURE", "DETT_FAT", "DETT_ORD"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        // P1 of C1 ordered (10, 100) and invoiced (4, 40); P2 only invoiced (2, 20); an offer
        // never counts; the line of P3 is Null on the order and empty on the invoice.
        testata("VENDITE", 1, "C1", "F1", "A1", QDate(2026, 2, 1), "Ordine");
        // Two rows with the same product, line and agent, to be added into one. The quantity
        // counts the pack: 5 × 2 twice gives 20, and the value is 50 + 50 = 100.
        riga("DETT_ORD", 1, 1, "C1", "F1", "P1", "L1", QDate(2026, 2, 1), 5, 2, 50);
        riga("DETT_ORD", 1, 2, "C1", "F1", "P1", "L1", QDate(2026, 2, 1), 5, 2, 50);
        // The missing line here and the empty one on the invoice must count as the same key,
        // otherwise P3 would come out as two rows. The amount also needs double precision to keep
        // its cents.
        riga("DETT_ORD", 1, 3, "C1", "F1", "P3", nullptr, QDate(2026, 2, 1), 1, 1, 12345678.91);
        testata("VENDITE", 2, "C1", "F1", "A1", QDate(2026, 2, 1), "Offerta");
        riga("DETT_ORD", 2, 1, "C1", "F1", "P9", "L1", QDate(2026, 2, 1), 7, 1, 70);
        testata("VENDITE", 3, "C2", "F1", "A2", QDate(2026, 3, 1), "Ordine");
        riga("DETT_ORD", 3, 1, "C2", "F1", "P1", "L1", QDate(2026, 3, 1), 3, 1, 30);
        // The null kind makes testata write an invoice header.
        testata("FATTURE", 10, "C1", "F1", "A1", QDate(2026, 4, 1), {});
        riga("DETT_FAT", 10, 1, "C1", "F1", "P1", "L1", QDate(2026, 4, 1), 4, 1, 40);
        riga("DETT_FAT", 10, 2, "C1", "F1", "P2", "L1", QDate(2026, 4, 1), 2, 1, 20);
        riga("DETT_FAT", 10, 3, "C1", "F1", "P3", "", QDate(2026, 4, 1), 1, 1, 1);
        m_scelta = sceltaVuota();
        m_scelta.periodo.selezionato = true;
    }
    void TearDown() override
    {
        common::Appo1Raffronto = false;
        ArchiveTest::TearDown();
    }
    void testata(const char* t, int id, const char* cli, const char* ditta, const char* age,
                 const QDate& data, const char* tipodep)
    {
        QVariantMap r{{"ID_KEY", id}, {"CODCLI", cli}, {"CODAGE", age}, {"DATA", data},
                      {"FATTCONV", 1.0}, {"STAGIONE", "E26"}};
        // Given a kind, the row is written as an order, with DITTA and NUMORD; without one it is
        // an invoice, with CODDITTA and NUMFAT. The table passed must agree with that.
        if (tipodep) {
            r["TIPODEP"] = tipodep;
            r["DITTA"] = ditta;
            r["NUMORD"] = QString::number(id);
        } else {
            r["CODDITTA"] = ditta;
            r["NUMFAT"] = QString::number(id);
        }
        test::RigaTabella(m_db, t, r);
    }
    void riga(const char* t, int id, int n, const char* cli, const char* ditta, const char* pro,
              const char* linea, const QDate& data, double qta, double conf, double netto)
    {
        QVariantMap r{{"ID_KEY", id}, {"RIGA", n}, {"CODCLI", cli}, {"DITTA", ditta},
                      {"CODPRO", pro}, {"DATA", data}, {"QTA", qta}, {"CONFEZIONE", conf},
                      {"NETTOXSTAT", netto}};
        // A null pointer leaves the column out, while an empty string writes an empty value; the
        // tests on P3 need both.
        if (linea)
            r["LINEA"] = linea;
        test::RigaTabella(m_db, t, r);
    }
    bool estrai()
    {
        // True means that rows were extracted and false that those already in APPO1 were kept; a
        // failure throws instead. The progress callback does nothing here.
        return EstraiRaffronto(m_db, scratchFile(), m_scelta, m_chiave, [](int, const QString&) {});
    }
    // APPO1 as "client/product/line/agent/kind qord vord qfat vfat" lines, sorted.
    QStringList appo()
    {
        db::Database s = db::Database::open(scratchFile());
        db::Recordset rs = s.openRecordset(
            "SELECT * FROM APPO1 ORDER BY CODCLI, CODPRO, CODAGE", db::RecordsetType::Snapshot);
        const auto n = [&](const char* f) {
            // Null is shown as a dash, so a side without documents can be told from one that adds
            // up to 0.00. The fixed format keeps large amounts out of exponent notation.
            const QVariant v = rs.value(f);
            return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 2);
        };
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1/%2/%3/%4/%5 %6 %7 %8 %9")
                       .arg(rs.value("CODCLI").toString(), rs.value("CODPRO").toString(),
                            rs.value("LINEA").toString(), rs.value("CODAGE").toString(),
                            rs.value("TIPODOC").toString(), n("QORD"), n("VORD"), n("QFAT"),
                            n("VFAT"));
        return out;
    }
    SceltaRaffrprod m_scelta;
    QString m_chiave;
};

TEST_F(RaffrprodArchive, MergesBothSidesIntoOneOrderedRowPerKey)
{
    ASSERT_TRUE(estrai());
    // Rows found on one side alone leave the other side null, as P2 does for orders and C2 for
    // invoices. The kind is O even where there was just an invoice. P9 is missing because it
    // belongs to an offer.
    EXPECT_EQ(appo(), (QStringList{"C1/P1/L1/A1/O 20.00 100.00 4.00 40.00",
                                   "C1/P2/L1/A1/O - - 2.00 20.00",
                                   "C1/P3//A1/O 1.00 12345678.91 1.00 1.00",
                                   "C2/P1/L1/A2/O 3.00 30.00 - -"}));
    EXPECT_EQ(m_chiave, "#||#||#||#||#||#01/01/2026|31/12/2026");
}

TEST_F(RaffrprodArchive, ARestrictedAgentAndATickedRowNarrowBothSides)
{
    // Agent A2 has order 3 and no invoice, so one row remains, with its invoice columns null.
    m_scelta.agente = QStringLiteral("A2");
    ASSERT_TRUE(estrai());
    EXPECT_EQ(appo(), QStringList{"C2/P1/L1/A2/O 3.00 30.00 - -"});
    // The agent would otherwise add to the client filter, and no document belongs to both A2 and
    // C1.
    m_scelta.agente.reset();
    m_scelta.filtri[1] = {true, VoceLista{"C1", "Cliente uno"}, false};
    // The start on 1 March cuts off order 1, of 1 February, but not the invoice of April, so the
    // ordered columns are null. Order 3 is dated 1 March but belongs to the other client.
    m_scelta.periodo = periodo("Periodo riferimento", "01/03/2026", "31/12/2026", true);
    ASSERT_TRUE(estrai());
    EXPECT_EQ(appo(), (QStringList{"C1/P1/L1/A1/O - - 4.00 40.00", "C1/P2/L1/A1/O - - 2.00 20.00",
                                   "C1/P3//A1/O - - 1.00 1.00"}));
}

TEST_F(RaffrprodArchive, TheSameKeyExtractsOnceUntilAnotherWindowWritesTheTable)
{
    ASSERT_TRUE(estrai());
    // Same choice, same key and the flag still set: nothing is extracted and the call answers
    // false.
    EXPECT_FALSE(estrai());
    common::Appo1Raffronto = false;  // as another window's write of APPO1 leaves it
    EXPECT_TRUE(estrai());
    QString nuovaApertura;  // a new opening starts with no key
    // The call above has set the flag again, so it is the empty key alone that forces this
    // extraction.
    EXPECT_TRUE(EstraiRaffronto(m_db, scratchFile(), m_scelta, nuovaApertura,
                                [](int, const QString&) {}));
}

TEST_F(RaffrprodArchive, AfterTheProductsNotSoldTheComparisonPrintsItsOwnRows)
{
    // A product with no documents at all, so the extraction of unsold products has a row to write
    // in the same APPO1.
    test::RigaTabella(m_db, "PRODOTTI", {{"FORNITORE", "F1"}, {"CODICE", "P7"}, {"DESCR", "Mai"}});
    ASSERT_TRUE(estrai());
    const QStringList proprie = appo();
    SceltaPrNoVend invenduti;
    invenduti.ditta = {QStringLiteral("Ditta"), true, VoceLista{"F1", "Ditta"}};
    invenduti.dal = QDate(2026, 1, 1);
    invenduti.al = QDate(2026, 12, 31);
    EstraiPrNoVend(m_db, scratchFile(), invenduti);
    // The key has not changed since the first extraction; true shows that the other print's write
    // made the rows count as stale. Without that the comparison would print the unsold products.
    EXPECT_TRUE(estrai());
    EXPECT_EQ(appo(), proprie);
}

TEST_F(RaffrprodArchive, AFailedExtractionKeepsTheKeyAndForcesANewOne)
{
    ASSERT_TRUE(estrai());
    const QString prima = m_chiave;
    // A different choice is needed to reach the failure: with the first one the rows would be
    // reused and the dropped column never read.
    m_scelta.filtri[0] = {true, VoceLista{"F1", "Ditta"}, false};
    m_db.execute("ALTER TABLE DETT_FAT DROP COLUMN CONFEZIONE");
    EXPECT_THROW(estrai(), db::Error);
    // The key is replaced on success only. Since it still matches the first choice, going back to
    // that choice would reuse a table the failed run may have altered; the cleared flag checked
    // next prevents it.
    EXPECT_EQ(m_chiave, prima);
    EXPECT_FALSE(common::Appo1Raffronto);
}

}  // namespace
}  // namespace ordivo::statistics
