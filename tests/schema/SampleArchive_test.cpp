// The sample archive a new user starts from: it builds, and its documents add up.
#include "schema/SampleArchive.h"

#include "support/TempFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace ordivo::schema {
namespace {

// Builds the sample archive from its data script and questions it with SQL. The fixture creates
// the archive once for each test suite and opens it read-only for each test. Two tables of queries
// drive the parameterised tests: those in kCounts must return a number above zero, and those in
// kRules must return no row at all. The last test stands apart from the fixture and feeds the
// builder a script that fails, to see that no archive is left behind.
const QString kSampleData = QStringLiteral(ORDIVO_SAMPLE_DATA);

// The static members are shared with the derived fixtures. Each derived suite runs the set-up and
// tear-down again, so the archive is built anew for each of them, one suite after another.
class SampleArchiveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new test::TempFolder;
        s_path = s_folder->file("esempio.db");
        createSampleArchive(s_path, kSampleData);
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        // Cleared because the next suite stores its own folder in the same static member.
        s_folder = nullptr;
    }
    // Read-only because the tests of a suite share one file, and a change made by one would show
    // in the others.
    void SetUp() override { m_db = db::Database::open(s_path, {.readOnly = true}); }

    // Rows of a query whose first column names the offending key; empty when all is well.
    QStringList offenders(const QString& sql)
    {
        QStringList out;
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        // One entry per row, with repeats kept: an order that is missing its header but has three
        // rows is listed three times. Columns after the first are ignored.
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    }

    static inline test::TempFolder* s_folder = nullptr;
    static inline QString s_path;
    db::Database m_db;
};

// Serves both query tables. The id becomes part of the test's name, so it takes only letters,
// digits and underscores and must be unique within its table.
struct CountCase {
    const char* id;
    const char* sql;
};

// The sample has some of everything an agency keeps.
const CountCase kCounts[] = {
    {"agency", "SELECT COUNT(*) FROM AGENZIA WHERE RAG <> ''"},
    {"firms", "SELECT COUNT(*) FROM FORNIT"},
    {"sub_agents", "SELECT COUNT(*) FROM AGENTI"},
    {"clients", "SELECT COUNT(*) FROM CLIENTI"},
    {"destinations", "SELECT COUNT(*) FROM DESTINAZ"},
    {"contacts", "SELECT COUNT(*) FROM CONTATTI_DITTE"},
    {"products", "SELECT COUNT(*) FROM PRODOTTI"},
    {"price_list_rows", "SELECT COUNT(*) FROM LISTINI_DETT"},
    {"payment_methods", "SELECT COUNT(*) FROM MODPAGAM"},
    {"orders", "SELECT COUNT(*) FROM VENDITE WHERE TIPODEP = 'Ordine'"},
    {"offers", "SELECT COUNT(*) FROM VENDITE WHERE TIPODEP = 'Offerta'"},
    {"invoices", "SELECT COUNT(*) FROM FATTURE"},
    {"due_dates", "SELECT COUNT(*) FROM PAGAM"},
    {"collection_links", "SELECT COUNT(*) FROM PAGAM_RISOLTI"},
    {"resolution_types", "SELECT COUNT(*) FROM TIPRISOL"},
    {"agency_bank", "SELECT COUNT(*) FROM BANCHE WHERE TIPO = 'AGZ'"},
    {"unknown_activity_type", "SELECT COUNT(*) FROM TIPOINT WHERE COD = '000'"},
};

class SampleCountTest : public SampleArchiveTest,
                        public ::testing::WithParamInterface<CountCase> {};

// COUNT(*) returns one row even for an empty table, so the value can be read without testing for
// the end; an empty table gives 0 and fails.
TEST_P(SampleCountTest, HasRows)
{
    db::Recordset rs = m_db.openRecordset(GetParam().sql, db::RecordsetType::Snapshot);
    EXPECT_GT(rs.value(0).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleCountTest, ::testing::ValuesIn(kCounts),
    [](const auto& info) { return std::string(info.param.id); });

// Each query lists what breaks one rule; the sample must list nothing. Its figures (discounts,
// packages, VAT by rate, commissions) are checked against the calculation engine itself by the
// shipped sample's check (tests/app/SampleCheck_test.cpp).
const CountCase kRules[] = {
    {"order_rows_have_header",
     "SELECT DETT_ORD.ID_KEY FROM DETT_ORD LEFT JOIN VENDITE ON DETT_ORD.ID_KEY = "
     "VENDITE.ID_KEY WHERE VENDITE.ID_KEY IS NULL"},
    {"invoice_rows_have_header",
     "SELECT DETT_FAT.ID_KEY FROM DETT_FAT LEFT JOIN FATTURE ON DETT_FAT.ID_KEY = "
     "FATTURE.ID_KEY WHERE FATTURE.ID_KEY IS NULL"},
    {"due_dates_have_invoice",
     "SELECT PAGAM.ID_FAT FROM PAGAM LEFT JOIN FATTURE ON PAGAM.ID_FAT = FATTURE.ID_KEY "
     "WHERE FATTURE.ID_KEY IS NULL"},
    {"order_total_is_sum_of_rows",
     "SELECT VENDITE.ID_KEY FROM VENDITE INNER JOIN DETT_ORD ON VENDITE.ID_KEY = "
     "DETT_ORD.ID_KEY GROUP BY VENDITE.ID_KEY, VENDITE.IMPORTO_VAL "
     "HAVING Abs(Sum(DETT_ORD.IMPORTO_VAL) - VENDITE.IMPORTO_VAL) > 0.005"},
    {"invoice_total_is_sum_of_rows",
     "SELECT FATTURE.ID_KEY FROM FATTURE INNER JOIN DETT_FAT ON FATTURE.ID_KEY = "
     "DETT_FAT.ID_KEY GROUP BY FATTURE.ID_KEY, FATTURE.IMP1_VAL "
     "HAVING Abs(Sum(DETT_FAT.IMPORTO_VAL) - FATTURE.IMP1_VAL) > 0.005"},
    {"due_dates_sum_to_invoice_total",
     "SELECT FATTURE.ID_KEY FROM FATTURE INNER JOIN PAGAM ON FATTURE.ID_KEY = PAGAM.ID_FAT "
     "GROUP BY FATTURE.ID_KEY, FATTURE.IMP1_VAL, FATTURE.IVA1_VAL "
     "HAVING Abs(Sum(PAGAM.IMPORTO_VAL) - FATTURE.IMP1_VAL - FATTURE.IVA1_VAL) > 0.005"},
    {"invoices_have_due_dates",
     "SELECT FATTURE.ID_KEY FROM FATTURE LEFT JOIN PAGAM ON FATTURE.ID_KEY = PAGAM.ID_FAT "
     "WHERE PAGAM.ID_FAT IS NULL"},
    {"due_date_paid_plus_open_is_amount",
     "SELECT IDPAG FROM PAGAM WHERE Abs(PAGATO_VAL + PARTEAPERTA_VAL - IMPORTO_VAL) > 0.005"},
    {"collected_amounts_match_their_links",
     "SELECT PAGAM.IDPAG FROM PAGAM INNER JOIN PAGAM_RISOLTI ON PAGAM.IDPAG = "
     "PAGAM_RISOLTI.IDPAG GROUP BY PAGAM.IDPAG, PAGAM.PAGATO_VAL "
     "HAVING Abs(Sum(PAGAM_RISOLTI.IMPORTO_VAL) - PAGAM.PAGATO_VAL) > 0.005"},
    {"documents_name_known_clients",
     "SELECT VENDITE.CODCLI FROM VENDITE LEFT JOIN CLIENTI ON VENDITE.CODCLI = "
     "CLIENTI.CODICE WHERE CLIENTI.CODICE IS NULL"},
    {"documents_name_known_firms",
     "SELECT FATTURE.CODDITTA FROM FATTURE LEFT JOIN FORNIT ON FATTURE.CODDITTA = FORNIT.COD "
     "WHERE FORNIT.COD IS NULL"},
    {"rows_name_known_products",
     "SELECT DETT_ORD.CODPRO FROM DETT_ORD LEFT JOIN PRODOTTI ON DETT_ORD.CODPRO = "
     "PRODOTTI.CODICE WHERE PRODOTTI.CODICE IS NULL"},
    // A new order takes its payment from the client's terms with its firm; without one the
    // invoice stops for want of a payment method.
    {"clients_have_terms_with_a_firm",
     "SELECT CLIENTI.CODICE FROM CLIENTI LEFT JOIN CLIDITT ON CLIENTI.CODICE = CLIDITT.CODCLI "
     "WHERE CLIDITT.CODCLI IS NULL"},
    {"terms_name_known_payments",
     "SELECT CLIDITT.CODCLI FROM CLIDITT LEFT JOIN MODPAGAM ON CLIDITT.PAGAM = MODPAGAM.COD "
     "WHERE MODPAGAM.COD IS NULL"},
    {"client_states_listed",
     "SELECT CLIENTI.STATO FROM CLIENTI LEFT JOIN STATI ON CLIENTI.STATO = STATI.DESCR "
     "WHERE STATI.DESCR IS NULL AND CLIENTI.STATO <> ''"},
};

// The orphan rules use a LEFT JOIN and keep the rows where the other side is Null. The rules on
// sums use an INNER JOIN, which drops documents with nothing to add up, so an invoice without due
// dates is caught by invoices_have_due_dates and not by the sum.
class SampleRuleTest : public SampleArchiveTest,
                       public ::testing::WithParamInterface<CountCase> {};

// Amounts may differ by up to 0.005, half a cent, which absorbs floating-point noise. An invoice
// of 100.00 plus 22.00 VAT with due dates of 61.00 and 61.00 passes; with 61.00 and 60.99 the gap
// is 0.01 and its key is listed.
TEST_P(SampleRuleTest, NothingBreaksIt)
{
    EXPECT_EQ(offenders(GetParam().sql), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleRuleTest, ::testing::ValuesIn(kRules),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(SampleArchiveTest, CarriesCurrentVersion)
{
    db::Recordset rs = m_db.openRecordset("SELECT VERSDB FROM AGENZIA");
    // The agency table holds a single row, so the version read below is the archive's only one.
    EXPECT_EQ(rs.recordCount(), 1);
    // Written out here and not taken from the schema's constant, so it has to be changed by hand
    // whenever the sample's version moves on.
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("A.A213"));
}

TEST(SampleArchiveBuild, FailingStatementLeavesNoFile)
{
    test::TempFolder dir;
    const QString data = dir.file("bad.sql");
    QFile file(data);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The two codes differ only in case. The client code's unique index treats them as equal, so
    // the first insertion succeeds and the second is refused.
    file.write("-- a comment\nINSERT INTO CLIENTI (CODICE) VALUES ('C1')\n\n"
               "INSERT INTO CLIENTI (CODICE) VALUES ('c1')\n");
    // Closing flushes the buffered text to disk before the builder reads it.
    file.close();
    // The comment and the blank line are not statements. Counting two shows that both insertions
    // were read, so the error below comes from running them.
    EXPECT_EQ(sampleStatements(data).size(), 2);
    EXPECT_THROW(createSampleArchive(dir.file("esempio.db"), data), db::Error);
    // By then the first insertion had gone through. Removing the file keeps a half-filled archive
    // from being taken for a finished sample.
    EXPECT_FALSE(QFile::exists(dir.file("esempio.db")));
}

}  // namespace
}  // namespace ordivo::schema
