// The invoice header's display values read from a staged header in a real scratch database.
#include "documents/linetools/InvoiceHeaderView.h"

#include "InvoiceTestArchive.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

class VistaTestataTest : public test::InvoiceArchiveTest {
protected:
    // Stages one header and reads it back. The given fields replace the defaults of the same name,
    // and columns named in neither stay Null, which the tests use for their Null cases.
    VistaTestata vista(const QVariantMap& fields, const QString& ditta = "F1")
    {
        QVariantMap row{{"ID_KEY", 0}, {"CODCLI", "C1"}, {"CODDITTA", ditta}};
        for (auto it = fields.begin(); it != fields.end(); ++it) row[it.key()] = it.value();
        insertInto(m_scratch, "FATTURE", row);
        // The query has no filter, so the table must hold a single header; that is why the tests
        // empty FATTURE between two calls.
        db::Recordset h = m_scratch.openRecordset("SELECT * FROM FATTURE");
        return vistaTestata(h, ditta);
    }
};

// Three kinds of code are told apart. An unknown condition "X" gives no value, an empty one gives
// entry 0, and "D" gives entry 2; for the commission mode, both unknown and Null give entry 0.
TEST_F(VistaTestataTest, ListCodesOutsideTheirTablesFollowTheirOwnRules)
{
    // A mode outside the table is "Standard"; a condition source outside it leaves the list.
    const VistaTestata strani = vista({{"TIPO_CALCOLO_PROVV", "X"}, {"TIPO_COND_EC", "X"}});
    EXPECT_EQ(strani.CmbCalc, 0);
    EXPECT_FALSE(strani.CmbCondEc.has_value());
    m_scratch.execute("DELETE * FROM FATTURE");
    const VistaTestata noti = vista({{"TIPO_CALCOLO_PROVV", "CD"}, {"TIPO_COND_EC", "D"}});
    EXPECT_EQ(noti.CmbCalc, 2);
    EXPECT_EQ(noti.CmbCondEc, 2);
    m_scratch.execute("DELETE * FROM FATTURE");
    const VistaTestata vuoti = vista({{"TIPO_COND_EC", ""}});
    EXPECT_EQ(vuoti.CmbCondEc, 0);
    EXPECT_EQ(vuoti.CmbCalc, 0) << "a Null mode is \"Standard\"";
}

// Either sign is enough: the firm code VARIE with PIUDITTE "N", or an ordinary firm with "S". Only
// when both are missing is it an invoice of one firm.
TEST_F(VistaTestataTest, VarieMakesAnInvoiceOfSeveralFirmsWhateverPiuDitteSays)
{
    EXPECT_TRUE(vista({{"PIUDITTE", "N"}}, "VARIE").multiDitta);
    m_scratch.execute("DELETE * FROM FATTURE");
    EXPECT_TRUE(vista({{"PIUDITTE", "S"}}, "F1").multiDitta);
    m_scratch.execute("DELETE * FROM FATTURE");
    EXPECT_FALSE(vista({{"PIUDITTE", "N"}}, "F1").multiDitta);
}

TEST_F(VistaTestataTest, OnlyAProFormaShowsItsConversionAndANullDateShowsEmpty)
{
    // DATA and PROVVSURICAVOSUB are left out on purpose of the values given, so they are Null and
    // must show as an empty date and an unticked box.
    const VistaTestata proForma =
        vista({{"TIPOFAT", 4}, {"NUMFAT", "Pro Forma"}, {"NOPERC_TRASP", 1}, {"DEST", 3},
               {"NOTEM", "consegna al mattino"}, {"PROVVSURICAVO", "S"}});
    EXPECT_TRUE(proForma.btConvInFatt);
    EXPECT_EQ(proForma.TxtNum, "Pro Forma");
    EXPECT_EQ(proForma.TxtData, "");
    EXPECT_TRUE(proForma.Notrasp);
    EXPECT_EQ(proForma.destinazione, 3);
    EXPECT_TRUE(proForma.noteImmagine);
    EXPECT_TRUE(proForma.ChkProvvSuRicavo);
    EXPECT_FALSE(proForma.ChkProvvSubSuRicavo);
    m_scratch.execute("DELETE * FROM FATTURE");
    const VistaTestata nota = vista({{"TIPOFAT", 1}, {"DATA", QDate(2025, 3, 9)}});
    EXPECT_FALSE(nota.btConvInFatt);
    EXPECT_EQ(nota.TxtData, "09/03/2025");
    EXPECT_FALSE(nota.Notrasp) << "a Null NOPERC_TRASP leaves the box unticked";
    EXPECT_EQ(nota.destinazione, 0);
}

struct ColonneCase {
    const char* id;
    bool tessile, disVar;
    const char* expected;
};
// The two settings act on separate columns: the textile one takes the X from column 2, the design
// and variant one from columns 3 and 4. Where 3 and 4 lose the X a bar takes its place, while
// column 2 has its bar in both forms. The whole string is compared, so the separators count too.
const ColonneCase kColonne[] = {
    {"plain", false, false, "*1|*2X|*3X*4X*8|*11|*13|"},
    {"textile", true, false, "*1|*2|*3X*4X*8|*11|*13|"},
    {"design_variant", false, true, "*1|*2X|*3|*4|*8|*11|*13|"},
    {"both", true, true, "*1|*2|*3|*4|*8|*11|*13|"},
};
class ColonneFisseTest : public ::testing::TestWithParam<ColonneCase> {};
TEST_P(ColonneFisseTest, SettingsDecideWhichColumnsAreFixed)
{
    EXPECT_EQ(colonneFisse(GetParam().tessile, GetParam().disVar), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Impostazioni, ColonneFisseTest, ::testing::ValuesIn(kColonne),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::documents
