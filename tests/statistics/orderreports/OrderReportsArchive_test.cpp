// Seasons compared, orders to confirm, ordered against confirmed and products not sold on a
// real archive: the sums read, the rows each report keeps, the scratch list, each layout
// rendered and read back.
#include "statistics/orderreports/OrdToConfLogic.h"
#include "statistics/orderreports/PrNoVendLogic.h"
#include "statistics/orderreports/ROrdConfLogic.h"
#include "statistics/orderreports/RafStagLogic.h"

#include "statistics/frame/LayoutPrint.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Feeds small sets of orders and invoices to four reports and reads the results back as text.
// Header and detail rows share ID_KEY and carry this one date, so a test moves rows in or out of a
// period by changing the period alone. Each report takes a choice structure, which a Stampa
// function turns into a print operation for StampatoLayout to render on the archive. Two reports
// have a step before that: LeggiTotaliRafStag sums the seasons, and EstraiPrNoVend fills a scratch
// file that its layout then lists.
const QDate kGiorno(2026, 2, 10);

// Empties the tables, copies the layouts and adds two firms and two clients. Headers and details
// are left to the tests, which write the same kind of row as an order or an invoice through one
// flag.
class OrderReportsArchive : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        for (const char* t : {"FORNIT", "CLIENTI", "AGENTI", "VENDITE", "DETT_ORD", "FATTURE",
                              "DETT_FAT", "PRODOTTI", "CLIDITT"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        for (const char* r : {"rafstag.rpt", "RafStagdF.rpt", "RafStagDO.rpt", "Ord2Conf.rpt",
                              "ROrdConf1.rpt", "ROrdConf2.rpt", "PrNoVend.rpt"})
            ASSERT_TRUE(QFile::copy(QString(ORDIVO_SOURCE_DIR "/resources/reports/") + r,
                                    settings::PathProgramma + r));
        riga("FORNIT", {{"COD", "F01"}, {"RAGSOC", "Alfa Tessuti"}});
        riga("FORNIT", {{"COD", "F02"}, {"RAGSOC", "Beta Filati"}});
        riga("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Aurora"}});
        riga("CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Borea"}});
    }
    void riga(const char* t, const QVariantMap& campi)
    {
        test::RigaTabella(m_db, QString::fromLatin1(t), campi);
    }
    // A header of either kind; orders carry the kind in TIPODEP.
    void testata(bool fattura, int id, const char* cli, const char* age, const char* stagione,
                 const char* tipo = "Ordine", double fattconv = 1)
    {
        QVariantMap r{{"ID_KEY", id}, {"CODCLI", cli}, {"CODAGE", age}, {"DATA", kGiorno},
                      {"FATTCONV", fattconv}, {"STAGIONE", stagione}};
        if (fattura) {
            r.insert({{"NUMFAT", QString::number(id)}, {"CODDITTA", "F01"}});
            riga("FATTURE", r);
        } else {
            r.insert({{"NUMORD", QString::number(id)}, {"TIPODEP", tipo}, {"DITTA", "F01"}});
            riga("VENDITE", r);
        }
    }
    // id must be that of a header written with the same fattura flag. The fixed fields are merged
    // over extra, so extra can add columns such as LINEA or QTCONF but cannot replace the
    // quantity, the firm or the date.
    void dettaglio(bool fattura, int id, int n, const char* ditta, const char* pro, double qta,
                   double netto, QVariantMap extra = {})
    {
        extra.insert({{"ID_KEY", id}, {"RIGA", n}, {"DITTA", ditta}, {"CODPRO", pro},
                      {"DESCR", QStringLiteral("Articolo ") + pro}, {"DATA", kGiorno},
                      {"QTA", qta}, {"CONFEZIONE", 1}, {"NETTOXSTAT", netto}});
        riga(fattura ? "DETT_FAT" : "DETT_ORD", extra);
    }
    QString stampa(const StampaOperazione& op) { return StampatoLayout(op, m_db); }
};

// ---- RafStag ----

TEST_F(OrderReportsArchive, SeasonTotalsAreSummedInTheBaseCurrencyAndEmptySeasonsStayUnset)
{
    testata(true, 1, "C1", "A1", "E26", "", 2.0);
    dettaglio(true, 1, 1, "F01", "P1", 3, 500.25, {{"LINEA", "L1"}});
    dettaglio(true, 1, 2, "F02", "P2", 1, 100, {{"LINEA", "L2"}});
    testata(true, 2, "C2", "A2", "I25");
    dettaglio(true, 2, 1, "F01", "P1", 4, 40);
    SceltaRafStag s;
    s.dal = QDate(2026, 1, 1);
    s.al = QDate(2026, 12, 31);
    s.stagioni = {QStringLiteral("E26"), QStringLiteral("P27"), QStringLiteral("I25")};
    s.valuta = QStringLiteral("Lire");
    s.fattore = 0.5;
    std::array<TotaliStagione, 3> t = LeggiTotaliRafStag(m_db, s);
    // (500.25 + 100) times the invoice's rate of 2 is 1200.5, and the pieces are 3 + 1. The
    // amounts are exact in binary, so plain equality is enough.
    EXPECT_EQ(t[0].importo, 1200.5);
    EXPECT_EQ(t[0].pezzi, 4.0);
    EXPECT_FALSE(t[1].importo);
    EXPECT_FALSE(t[1].pezzi);
    EXPECT_EQ(t[2].importo, 40.0);

    const StampaOperazione op = StampaRafStag(s, t);
    // The print divides by the chosen currency's factor: 1200.5 / 0.5 = 2401. An unset total
    // yields no formula at all, which is what the next check looks for.
    EXPECT_EQ(FormulaDi(op, "Imp1"), "'2.401,00'");
    EXPECT_FALSE(FormulaDi(op, "Imp2"));
    const QString testo = stampa(op);
    EXPECT_TRUE(testo.contains("E26\t2.401,00\t4")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("P27\t-\t-")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Raffronto del fatturato tra stagioni"));

    // The firm filter works on the detail rows: the invoice header names F01, yet its F02 row is
    // kept, and 100 times the rate of 2 gives 200.
    s.ditta = {QStringLiteral("Seleziona Ditta"), true, VoceLista{"F02", "Beta"}};
    s.stagioni[2].clear();
    t = LeggiTotaliRafStag(m_db, s);
    EXPECT_EQ(t[0].importo, 200.0);
    EXPECT_FALSE(t[2].importo);  // season 3 blank: not asked
}

// The totals are passed empty and the columns still fill, so the detail layout takes its figures
// from the order rows. The two orders of one client end up on a single line, with zeros under the
// blank third season.
TEST_F(OrderReportsArchive, ClientDetailPlacesTheRowsInTheirSeasonColumns)
{
    testata(false, 1, "C1", "A1", "E26");
    dettaglio(false, 1, 1, "F01", "P1", 3, 30);
    testata(false, 2, "C1", "A1", "I25");
    dettaglio(false, 2, 1, "F01", "P1", 2, 20);
    testata(false, 3, "C2", "A2", "E26");
    dettaglio(false, 3, 1, "F01", "P1", 5, 50);
    SceltaRafStag s;
    s.fatture = false;
    s.dettaglio = true;
    s.stagioni = {QStringLiteral("E26"), QStringLiteral("I25"), QString()};
    // Borea's order is in a requested season too; only its agent, A2, keeps it out.
    s.agente = {QStringLiteral("Seleziona sub-agente"), true, VoceLista{"A1", "Rossi"}};
    s.testoAgente = QStringLiteral("Rossi");
    const QString testo = stampa(StampaRafStag(s, {}));
    EXPECT_TRUE(testo.contains("Aurora\t3,00\t30,00\t2,00\t20,00\t0,00\t0,00"))
        << testo.toStdString();
    EXPECT_FALSE(testo.contains("Borea"));
}

// ---- OrdToConf and ROrdConf ----

// Order rows under-, fully and over-confirmed, and an offer row left open.
class ConfirmationRows : public OrderReportsArchive {
protected:
    void SetUp() override
    {
        OrderReportsArchive::SetUp();
        testata(false, 1, "C1", "A1", "E26");
        // The net amount is ten times QTA and leaves QOMAG out. The kind is written on the row
        // (LIB3) as well as on the header, so an offer has to set both.
        const auto r = [&](int n, const char* pro, double qta, double qomag, double conf,
                           const char* lib3 = "Ordine", int id = 1) {
            dettaglio(false, id, n, "F01", pro, qta, qta * 10,
                      {{"QOMAG", qomag}, {"QTCONF", conf}, {"LIB3", lib3}, {"CODCLI", "C1"}});
        };
        r(1, "SOTTO", 5, 1, 4);
        r(2, "PARI", 5, 1, 6);
        r(3, "SOPRA", 5, 0, 9);
        testata(false, 2, "C1", "A1", "E26", "Offerta");
        // Nothing is confirmed on this row, so it would show up as open if the reports did not
        // look at the kind.
        r(1, "OFFERTA", 5, 0, 0, "Offerta", 2);
    }
};

// Compares ordered and confirmed per row, so SOPRA's surplus of 4 does not make up for what SOTTO
// lacks.
TEST_F(ConfirmationRows, OrdersToConfirmListOnlyOrderRowsNotCoveredInFull)
{
    SceltaOrdToConf s;
    s.ditta = {QStringLiteral("Ditta"), true, VoceLista{"F01", "Alfa Tessuti"}};
    s.valuta = QStringLiteral("Euro");
    const QString testo = stampa(StampaOrdToConf(s));
    EXPECT_TRUE(testo.contains("SOTTO")) << testo.toStdString();
    // Ordered 5 + 1, confirmed 4, left 2, then the net amount of the whole row, 5 times 10, not of
    // the part still to confirm.
    EXPECT_TRUE(testo.contains("6,00\t4,00\t2,00\t50,00")) << testo.toStdString();
    for (const char* no : {"PARI", "SOPRA", "OFFERTA"})
        EXPECT_FALSE(testo.contains(QLatin1String(no))) << no;
    EXPECT_TRUE(testo.contains("Tutte"));
}

// The remainder is ordered minus confirmed, held at zero: SOPRA has 5 - 9 and prints 0,00, not
// -4,00.
TEST_F(ConfirmationRows, WhatIsLeftToConfirmNeverGoesBelowZero)
{
    SceltaROrdConf s;
    s.ditta = {QStringLiteral("Ditta"), true, VoceLista{"F01", "Alfa Tessuti"}};
    s.dal = QDate(2026, 1, 1);
    s.al = QDate(2026, 12, 31);
    s.valuta = QStringLiteral("Euro");
    QString testo = stampa(StampaROrdConf(s));
    EXPECT_TRUE(testo.contains("SOTTO\tArticolo SOTTO\t1\t6,00\t4,00\t2,00"))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains("PARI\tArticolo PARI\t1\t6,00\t6,00\t0,00"));
    EXPECT_TRUE(testo.contains("SOPRA\tArticolo SOPRA\t1\t5,00\t9,00\t0,00"));
    EXPECT_FALSE(testo.contains("OFFERTA"));
    // Filter 1 keeps the rows with nothing left to confirm, exact or over; filter 2 below keeps
    // those with something left. Left at its initial value, as above, it keeps both. The detail
    // form also names the client.
    s.filtro = 1;
    s.dettaglio = true;
    testo = stampa(StampaROrdConf(s));
    EXPECT_TRUE(testo.contains("Aurora")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("PARI") && testo.contains("SOPRA"));
    EXPECT_FALSE(testo.contains("SOTTO"));
    s.filtro = 2;
    testo = stampa(StampaROrdConf(s));
    EXPECT_TRUE(testo.contains("SOTTO"));
    EXPECT_FALSE(testo.contains("PARI") || testo.contains("SOPRA"));
}

// With an agent the list follows the CLIDITT rows, one per client and firm, and does not merge
// them: C1 has terms with F01 and F02 and is returned twice. Code using the list cannot take a
// client's code as unique. Without an agent, each client appears once.
TEST_F(OrderReportsArchive, ARestrictedClientListHoldsAClientOncePerTermOfTheAgent)
{
    riga("AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "Rossi"}});
    riga("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F01"}, {"CODAGE", "A1"}});
    riga("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F02"}, {"CODAGE", "A1"}});
    riga("CLIDITT", {{"CODCLI", "C2"}, {"CODDIT", "F01"}, {"CODAGE", "A2"}});
    QStringList nomi;
    for (const VoceLista& v : ClientiROrdConf(m_db, QStringLiteral("A1")))
        nomi << v.chiave;
    EXPECT_EQ(nomi, (QStringList{"C1", "C1"}));
    EXPECT_EQ(ClientiROrdConf(m_db, std::nullopt).size(), 2);
}

// ---- PrNoVend ----

class ProductsNotSold : public OrderReportsArchive {
protected:
    void SetUp() override
    {
        OrderReportsArchive::SetUp();
        riga("AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "Rossi"}});
        riga("AGENTI", {{"CODAGE", "A2"}, {"RAGSOC", "Bianchi"}});
        const auto prodotto = [&](const char* ditta, const char* cod, const QString& descr) {
            riga("PRODOTTI", {{"FORNITORE", ditta}, {"CODICE", cod}, {"DESCR", descr}});
        };
        prodotto("F01", "VENDUTO", "Venduto");
        prodotto("F01", "OFFERTO", "Solo in offerta");
        // Longer than the 60 characters that reach the scratch list, so the cut can be seen.
        prodotto("F01", "LUNGO", QString(80, u'x'));
        prodotto("F01", "ALTRADITTA", "Venduto solo da un'altra ditta");
        prodotto("F01", "BIANCHI", "Venduto da Bianchi");
        // The same code under both firms: a product is identified by firm and code together.
        prodotto("F02", "ALTRADITTA", "Della seconda");
        testata(false, 1, "C1", "A1", "E26");
        dettaglio(false, 1, 1, "F01", "venduto", 1, 1);  // the engine ignores letter case
        // Sells F02's article only; F01's product of the same code must remain unsold.
        dettaglio(false, 1, 2, "F02", "ALTRADITTA", 1, 1);
        testata(false, 2, "C1", "A1", "E26", "Offerta");
        dettaglio(false, 2, 1, "F01", "OFFERTO", 1, 1);
        testata(false, 3, "C2", "A2", "E26");
        dettaglio(false, 3, 1, "F01", "BIANCHI", 1, 1);
        m_scelta.ditta = {QStringLiteral("Ditta"), true, VoceLista{"F01", "Alfa Tessuti"}};
        m_scelta.dal = QDate(2026, 1, 1);
        m_scelta.al = QDate(2026, 12, 31);
    }
    // Opens the file afresh, so it sees what was actually written. Each entry is the code and the
    // length of the description, as in LUNGO/60, which shows a cut without spelling the text out.
    QStringList lista(const QString& file)
    {
        db::Database s = db::Database::open(file);
        db::Recordset rs = s.openRecordset("SELECT * FROM APPO1 ORDER BY CODPRO",
                                           db::RecordsetType::Snapshot);
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.value("CODPRO").toString() + u'/'
                       + QString::number(rs.value("DESCR").toString().size());
        return out;
    }
    SceltaPrNoVend m_scelta;
};

// Each extraction replaces the list left by the one before: the counts and contents below would
// not match if rows piled up.
TEST_F(ProductsNotSold, ListsTheFirmsProductsNoRowOfItsOwnNamesInThePeriod)
{
    EstraiPrNoVend(m_db, scratchFile(), m_scelta);
    // Offers count as sold; another firm's row of the same code does not.
    EXPECT_EQ(lista(scratchFile()), (QStringList{"ALTRADITTA/30", "LUNGO/60"}));
    // The print must follow the extraction, because the layout lists what the scratch file holds
    // at that moment.
    const QString testo = stampa(StampaPrNoVend(m_scelta));
    EXPECT_TRUE(testo.contains("Alfa Tessuti")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Agente = Tutti"));
    EXPECT_TRUE(testo.contains("LUNGO\t" + QString(60, u'x'))) << testo.toStdString();

    // Only order 3 belongs to A2, so BIANCHI is the one product sold; VENDUTO and OFFERTO, sold by
    // A1, come back into the list.
    m_scelta.agente = {QStringLiteral("Solo per agente"), true, VoceLista{"A2", "Bianchi"}};
    EstraiPrNoVend(m_db, scratchFile(), m_scelta);
    EXPECT_EQ(lista(scratchFile()),
              (QStringList{"ALTRADITTA/30", "LUNGO/60", "OFFERTO/15", "VENDUTO/7"}));

    m_scelta.agente.attivo = false;
    m_scelta.fatture = true;  // no invoice at all: every product
    EstraiPrNoVend(m_db, scratchFile(), m_scelta);
    // Five is the whole range of F01; the product of F02 never enters the list.
    EXPECT_EQ(lista(scratchFile()).size(), 5);
    m_scelta.fatture = false;
    // The rows are dated 10 February, so a period starting in March finds none and again nothing
    // counts as sold.
    m_scelta.dal = QDate(2026, 3, 1);  // a period without rows
    EstraiPrNoVend(m_db, scratchFile(), m_scelta);
    EXPECT_EQ(lista(scratchFile()).size(), 5);
}

// The extraction writes to the path it is given, so two choices can be worked on against the same
// archive without mixing.
TEST_F(ProductsNotSold, TwoWorkstationsWriteTheirOwnScratchFiles)
{
    const QString altro = localFolder() + QStringLiteral("/altro");
    ASSERT_TRUE(QDir().mkpath(altro));
    const QString altroFile = altro + QStringLiteral("/stampe.db");
    // A copy of the existing scratch file, so the second one already has the table to be filled.
    ASSERT_TRUE(QFile::copy(scratchFile(), altroFile));
    EstraiPrNoVend(m_db, scratchFile(), m_scelta);
    SceltaPrNoVend seconda = m_scelta;
    seconda.ditta = {QStringLiteral("Ditta"), true, VoceLista{"F02", "Beta"}};
    seconda.fatture = true;
    EstraiPrNoVend(m_db, altroFile, seconda);
    // Both files are read only after both extractions: had the second touched the first file, its
    // list would no longer be F01's. F02 has one product and there are no invoices, hence the
    // single entry.
    EXPECT_EQ(lista(scratchFile()), (QStringList{"ALTRADITTA/30", "LUNGO/60"}));
    EXPECT_EQ(lista(altroFile), (QStringList{"ALTRADITTA/13"}));
}

}  // namespace
}  // namespace ordivo::statistics
