// The invoice's numbers: proposal, first storage with its counters, and a changed number and
// date carried to rows, due dates and settled order rows.
#include "documents/invoices/FDettFatLogicNumerazione.h"

#include "InvoiceTestArchive.h"

#include "platform/db/Error.h"
#include "platform/settings/ProfileFile.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Follows an invoice number from proposal to storage and later change. Two counters are involved:
// the firm's own, ULTFAT in the archive's FORNIT table, and the agency's, kept in the ini file
// that datiIni() names and used when an invoice covers several firms. SalvaTestata stores the
// staged header, moves the counter that applies and returns the key, which later calls must pass
// back instead of 0. RiportaNumeroData then carries a changed number and date to the linked
// records.
class NumerazioneTest : public test::InvoiceArchiveTest {
protected:
    // Read as text because the counter may have leading zeros, as "0009" has.
    QString ultfat() { return scalar(m_db, "SELECT ULTFAT FROM FORNIT WHERE COD='F1'").toString(); }
    // The value goes in as a parameter, so an empty QVariant stores Null, the counter of a firm
    // that has not invoiced yet.
    void setUltfat(const QVariant& v)
    {
        m_db.execute("UPDATE FORNIT SET ULTFAT=? WHERE COD='F1'", db::ExecuteMode::FailOnError,
                     {v});
    }
    int headers() { return scalar(m_db, "SELECT COUNT(*) FROM FATTURE").toInt(); }
};

TEST_F(NumerazioneTest, ProposalFollowsTheFirmOrTheAgencyCounter)
{
    EXPECT_EQ(numeroFatturaProposto(m_db, false, Fattura, "F1", "", datiIni()), "00000001");
    setUltfat("0009");
    // The increment keeps the width of the counter: 0009 becomes 0010, not 10.
    EXPECT_EQ(numeroFatturaProposto(m_db, false, Fattura, "F1", "", datiIni()), "0010");
    // A number already entered wins over the firm's counter.
    EXPECT_EQ(numeroFatturaProposto(m_db, false, Fattura, "F1", "77", datiIni()), "77");
    settings::ProfileFile(datiIni()).writeString("UltProgFatAgenzia", "Num", "41");
    // With several firms the entered 77 gives way to the agency counter, 41 + 1 = 42. A pro forma
    // keeps its text, as it takes no number from the counter.
    EXPECT_EQ(numeroFatturaProposto(m_db, true, Fattura, "", "77", datiIni()), "42");
    EXPECT_EQ(numeroFatturaProposto(m_db, true, ProForma, "", "Pro Forma", datiIni()),
              "Pro Forma");
}

struct CounterCase {
    QVariant before;
    QString numero;
    int tipo;
    QString after;
};

class CounterTest : public NumerazioneTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTest, FirstStorageAdvancesTheFirmCounter)
{
    const CounterCase& c = GetParam();
    setUltfat(c.before);
    stage(c.numero, c.tipo);
    const qint32 key = SalvaTestata(m_db, m_scratch, 0, datiIni());
    EXPECT_GT(key, 0);
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM FATTURE WHERE ID_KEY=?", {key}).toString(),
              c.numero);
    // The new key is written back to the staged header too, so both copies agree from then on.
    EXPECT_EQ(scalar(m_scratch, "SELECT ID_KEY FROM FATTURE").toInt(), key);
    EXPECT_EQ(ultfat(), c.after);
}

// The firm counter only rises: 10 over 9 moves it, 9 under 10 does not. As text "10" would sort
// before "9" and both results would be wrong. Credit notes and pro formas leave it alone.
const CounterCase kCounters[] = {
    {QVariant(), "1", Fattura, "1"},
    {"9", "10", Fattura, "10"},  // by value, not as text
    {"10", "9", Fattura, "10"},
    {"9", "10", NotaDiDebito, "10"},
    {"9", "10", NotaCredito, "9"},
    {"9", "Pro Forma", ProForma, "9"},
};
INSTANTIATE_TEST_SUITE_P(Invoices, CounterTest, ::testing::ValuesIn(kCounters));

TEST_F(NumerazioneTest, SeveralFirmsWriteTheAgencyCounterAsItIs)
{
    settings::ProfileFile ini(datiIni());
    ini.writeString("UltProgFatAgenzia", "Num", "50");
    setUltfat("3");
    stage("7", Fattura, "VARIE", "S");
    SalvaTestata(m_db, m_scratch, 0, datiIni());
    // Unlike the firm counter, the agency counter takes the number even when lower, here from 50
    // to 7. F1's counter stays at 3.
    EXPECT_EQ(ini.readString("UltProgFatAgenzia", "Num", QString(), 10), "7");
    EXPECT_EQ(ultfat(), "3");
    // The first staged header has to go before the next one is staged, or two would be waiting.
    m_scratch.execute("DELETE * FROM FATTURE");
    stage("Pro Forma", ProForma, "VARIE", "S");
    SalvaTestata(m_db, m_scratch, 0, datiIni());
    EXPECT_EQ(ini.readString("UltProgFatAgenzia", "Num", QString(), 10), "7");
}

TEST_F(NumerazioneTest, AStoredInvoiceWithoutRowsGetsNoSecondHeader)
{
    stage("5", Fattura);
    const qint32 key = SalvaTestata(m_db, m_scratch, 0, datiIni());
    m_scratch.execute("UPDATE FATTURE SET NUMFAT='6'");
    // Passing the key returned by the first call updates that header; passing 0 again would ask
    // for a new one.
    EXPECT_EQ(SalvaTestata(m_db, m_scratch, key, datiIni()), key);
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM FATTURE").toString(), "6");
}

TEST_F(NumerazioneTest, NoStagedHeaderStoresNothing)
{
    setUltfat("3");
    // The error must come before the counter moves, or a number would be used up with no invoice
    // stored.
    EXPECT_THROW(SalvaTestata(m_db, m_scratch, 0, datiIni()), db::Error);
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(ultfat(), "3");
}

TEST(TipiFattura, OnlyCrossingTheCreditNoteChangesTheSign)
{
    // The document type doubles as an index into the list of names, so the list's order must
    // follow the type values.
    EXPECT_EQ(tipiDocumentoFattura().at(ProForma), "Pro Forma");
    // The sign turns only when exactly one of the two types is a credit note; going from credit
    // note to credit note changes nothing.
    EXPECT_TRUE(cambiaSegnoRighe(Fattura, NotaCredito));
    EXPECT_TRUE(cambiaSegnoRighe(NotaCredito, NotaDiDebito));
    EXPECT_FALSE(cambiaSegnoRighe(Fattura, ProForma));
    EXPECT_FALSE(cambiaSegnoRighe(NotaDiDebito, Accompagnatoria));
    EXPECT_FALSE(cambiaSegnoRighe(NotaCredito, NotaCredito));
}

TEST_F(NumerazioneTest, ANewNumberAndDateReachRowsDueDatesAndOrderRows)
{
    // The apostrophe would end an SQL string early if the number were pasted into the statement
    // unescaped.
    const QString numero = "12'A";
    const QDate data(2025, 4, 2);
    insertInto(m_scratch, "DETT_FAT", {{"ID_KEY", 8}, {"RIGA", 1}, {"NUMFAT", "1"}, {"QTA", 3},
                                       {"QOMAG", 1}});
    // This row has the same old number but key 9. It must keep its quantity of 4, which shows that
    // rows are found by key and not by number.
    insertInto(m_scratch, "DETT_FAT", {{"ID_KEY", 9}, {"RIGA", 1}, {"NUMFAT", "1"}, {"QTA", 4}});
    insert("PAGAM", {{"ID_FAT", 8}, {"NUMFAT", "1"}});
    insert("DETT_ORD", {{"ID_KEY", 1}, {"RIGA", 1}, {"ID_FAT", 8}, {"NUMFAT", "1"}});
    // The order row exists in both databases, and both copies must receive the new data.
    insertInto(m_scratch, "DETT_ORD", {{"ID_KEY", 1}, {"RIGA", 1}, {"ID_FAT", 8}});
    // Turning an invoice into a credit note also negates sold and free quantities: 3 becomes -3
    // and 1 becomes -1.
    RiportaNumeroData(m_db, m_scratch, 8, numero, data, Fattura, NotaCredito);
    EXPECT_EQ(scalar(m_scratch, "SELECT NUMFAT FROM DETT_FAT WHERE ID_KEY=8").toString(), numero);
    EXPECT_EQ(scalar(m_scratch, "SELECT DATA FROM DETT_FAT WHERE ID_KEY=8").toDate(), data);
    EXPECT_EQ(scalar(m_scratch, "SELECT QTA FROM DETT_FAT WHERE ID_KEY=8").toDouble(), -3);
    EXPECT_EQ(scalar(m_scratch, "SELECT QOMAG FROM DETT_FAT WHERE ID_KEY=8").toDouble(), -1);
    EXPECT_EQ(scalar(m_scratch, "SELECT QTA FROM DETT_FAT WHERE ID_KEY=9").toDouble(), 4);
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM PAGAM WHERE ID_FAT=8").toString(), numero);
    EXPECT_EQ(scalar(m_db, "SELECT DATFAT FROM PAGAM WHERE ID_FAT=8").toDate(), data);
    EXPECT_EQ(scalar(m_db, "SELECT DATAFAT FROM DETT_ORD WHERE ID_FAT=8").toDate(), data);
    EXPECT_EQ(scalar(m_scratch, "SELECT NUMFAT FROM DETT_ORD WHERE ID_FAT=8").toString(), numero);
}

}  // namespace
}  // namespace ordivo::documents
