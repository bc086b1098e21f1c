// Text replaced across the runs of an Office Open XML part, and documents turned into PDF.
#include "platform/wordproc/internal/OoxmlText.h"
#include "platform/wordproc/PdfConversion.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace ordivo::wordproc {
namespace {

struct CasoRun {
    const char* id;
    const char* xml;
    const char* find;
    const char* with;
    const char* atteso;
    int volte;
};

const CasoRun kCasi[] = {
    {"one_run", "<w:r><w:t>a (@X) b</w:t></w:r>", "(@X)", "v", "<w:r><w:t xml:space=\"preserve\">a v b</w:t></w:r>", 1},
    {"split_three",
     "<w:t>(@</w:t><w:t xml:space=\"preserve\">X</w:t><w:t>) z</w:t>", "(@X)", "v",
     "<w:t xml:space=\"preserve\">v</w:t><w:t xml:space=\"preserve\"></w:t><w:t xml:space=\"preserve\"> z</w:t>", 1},
    {"twice", "<w:t>(@X)(@X)</w:t>", "(@X)", "(@X)!",
     "<w:t xml:space=\"preserve\">(@X)!(@X)!</w:t>", 2},
    {"not_tab_or_empty", "<w:tab/><w:t/><w:tbl>(@X)</w:tbl>", "(@X)", "v",
     "<w:tab/><w:t/><w:tbl>(@X)</w:tbl>", 0},
    {"escaped", "<w:t>&lt;(@X)&amp;</w:t>", "(@X)", "a&b",
     "<w:t xml:space=\"preserve\">&lt;a&amp;b&amp;</w:t>", 1},
    {"case_exact", "<w:t>(@x)</w:t>", "(@X)", "v", "<w:t>(@x)</w:t>", 0},
};

class RunTest : public ::testing::TestWithParam<CasoRun> {};

TEST_P(RunTest, ReplacesAcrossRuns) {
    QByteArray xml = GetParam().xml;
    EXPECT_EQ(internal::replaceInRuns(xml, GetParam().find, GetParam().with), GetParam().volte);
    EXPECT_EQ(xml, QByteArray(GetParam().atteso));
}

INSTANTIATE_TEST_SUITE_P(Casi, RunTest, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(ConvertToPdf, TurnsATextFileIntoAPdf) {
    QTemporaryDir dir;
    QFile t(dir.filePath("a.txt"));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("Gentile cliente\r\n\xe8");
    t.close();
    ASSERT_TRUE(convertToPdf(dir.filePath("a.txt"), dir.filePath("a.pdf")));
    QFile pdf(dir.filePath("a.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

}  // namespace
}  // namespace ordivo::wordproc
