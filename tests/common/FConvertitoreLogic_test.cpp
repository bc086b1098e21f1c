/*
 * Checks the currency conversion figures and the rewriting of a typed amount, both without a
 * window. The conversion tests reset the currency table to EUR as reference with factor 1, DUE
 * with 2 and QUATTRO with 4, and mostly read the resulting rows as a map by currency. The
 * formatting tests compare text with text and need no archive.
 */
#include "common/FConvertitoreLogic.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

class ConvertitoreTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        test::ArchiveTest::SetUp();
        m_db.execute("DELETE * FROM VALUTE");
        add("EUR", 1, true);
        add("DUE", 2, false);
        add("QUATTRO", 4, false);
    }
    void add(const QString& code, QVariant conv, bool reference)
    {
        m_db.execute("INSERT INTO VALUTE (VALUTA, CONV, TIPO, NDEC, RIF) VALUES (?, ?, 'V', 2, ?)",
                     db::ExecuteMode::FailOnError, {code, conv, reference});
    }
    QMap<QString, std::optional<double>> figures(const QString& amount, const QString& currency)
    {
        QMap<QString, std::optional<double>> out;
        const auto rows = CalcolaConversioni(m_db, amount, currency);
        // The rows are taken as present here, so the tests for refused input call
        // CalcolaConversioni directly and look at has_value.
        for (const RigaConversione& r : rows.value())
            out[r.valuta] = r.importo;
        return out;
    }
};

TEST_F(ConvertitoreTest, AmountGoesThroughTheReferenceCurrency)
{
    const auto f = figures("100", "DUE");
    EXPECT_EQ(f.size(), 2);  // the source currency itself is not listed
    // 100 DUE times 2 is 200 in the reference currency, and 200 divided by 4 is 50.
    EXPECT_DOUBLE_EQ(f.value("QUATTRO").value(), 50.0);
    EXPECT_DOUBLE_EQ(f.value("EUR").value(), 200.0);
}

TEST_F(ConvertitoreTest, DisplayFormatIsReadWithThousandsDotsAndDecimalComma)
{
    // The text is read as 1234.5, and halved by DUE's factor 2 it gives 617.25.
    EXPECT_DOUBLE_EQ(figures("1.234,50", "EUR").value("DUE").value(), 617.25);
}

TEST_F(ConvertitoreTest, NoFiguresForAnAmountThatIsNoNumberOrNoCurrency)
{
    EXPECT_FALSE(CalcolaConversioni(m_db, "abc", "EUR").has_value());
    EXPECT_FALSE(CalcolaConversioni(m_db, "100", "").has_value());
}

TEST_F(ConvertitoreTest, ZeroFactorLeavesTheAmountBlankInsteadOfInfinity)
{
    add("ZERO", 0, false);
    const auto f = figures("100", "EUR");
    // Needed before the next check: a missing key would also read as an empty figure, so a dropped
    // row would go unnoticed.
    ASSERT_TRUE(f.contains("ZERO"));
    EXPECT_FALSE(f.value("ZERO").has_value());
}

TEST_F(ConvertitoreTest, UnknownSourceCurrencyCountsAsTheReference)
{
    // The unknown code takes factor 1, so 100 divided by 4 gives 25.
    EXPECT_DOUBLE_EQ(figures("100", "XYZ").value("QUATTRO").value(), 25.0);
}

struct FormatCase {
    const char* id;
    const char* typed;
    const char* shown;
};

// Text that is no number becomes a bare 0, while a typed 0 is formatted as 0,00. A third decimal
// is rounded, so -12,345 becomes -12,35.
const FormatCase kFormat[] = {
    {"decimal_comma", "1234,5", "1.234,50"},
    {"letters", "abc", "0"},
    {"empty", "", "0"},
    {"zero", "0", "0,00"},
    {"negative", "-12,345", "-12,35"},
};

class FormattaImportoTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormattaImportoTest, RewritesTheAmountBox)
{
    EXPECT_EQ(FormattaImporto(QString::fromUtf8(GetParam().typed)),
              QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Cases, FormattaImportoTest, ::testing::ValuesIn(kFormat),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::common
