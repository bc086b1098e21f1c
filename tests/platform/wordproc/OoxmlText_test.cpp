// Text replaced across the runs of an Office Open XML part, documents turned into PDF and
// handed to the spooler.
#include "platform/wordproc/internal/OoxmlText.h"
#include "platform/wordproc/DocumentPrinting.h"
#include "platform/wordproc/PdfConversion.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace ordivo::wordproc {
namespace {

// Checks the way from a document's text to paper: replacing text in the XML of an Office Open XML
// part, turning a text file into a PDF, and handing a PDF to the spooler. The replacement runs
// from a table that gives the XML before and after and the number of replacements. Printing uses a
// shell script in place of the spool command, which records what it was given so the test can read
// it back.
struct CasoRun {
    const char* id;
    const char* xml;
    const char* find;
    const char* with;
    const char* atteso;
    int volte;
};

// A match may be spread over several w:t elements: the new text goes into the first, the matched
// characters leave the others, and all elements stay in place. Touched elements get
// xml:space="preserve", without which blanks at their edges may be lost. In the row twice the new
// text contains the search text, so it must not be searched again. The names w:tab and w:tbl begin
// like w:t but hold no text of a run.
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
    // A copy of its own, because replaceInRuns changes the array in place and returns only the
    // count.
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
    // The last byte is è in Windows-1252 and not valid UTF-8 by itself, so the conversion has to
    // cope with such text.
    t.write("Gentile cliente\r\n\xe8");
    t.close();
    ASSERT_TRUE(convertToPdf(dir.filePath("a.txt"), dir.filePath("a.pdf")));
    QFile pdf(dir.filePath("a.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST(PrintDocument, APdfGoesToTheSpoolerWithItsPrinterAndIsWaitedFor) {
    QTemporaryDir dir;
    // A stub spooler: records its arguments and the file as it was when handed over.
    const QString stub = dir.filePath("lp");
    QFile f(stub);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The empty loop leaves the last argument, the file, in a. The delay before the copy means
    // that a call which did not wait would find no stampato yet. The second argument is the
    // printer, and the name Rotta makes the script refuse.
    f.write("#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/argomenti\"\n"
            "for a; do :; done; sleep 0.3; cp \"$a\" \"$(dirname \"$0\")/stampato\"\n"
            "[ \"$2\" = Rotta ] && { echo rifiutata >&2; exit 1; }\nexit 0\n");
    // Closed before it is run: the content must be on disk, and Linux refuses to execute a file
    // that is open for writing.
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setSpoolCommand(stub);
    QFile pdf(dir.filePath("a.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4 uno");
    pdf.close();
    EXPECT_EQ(printDocument(pdf.fileName(), "Ufficio"), "");
    QFile stampato(dir.filePath("stampato")), argomenti(dir.filePath("argomenti"));
    ASSERT_TRUE(stampato.open(QIODevice::ReadOnly));  // there already: the call waited
    EXPECT_EQ(stampato.readAll(), "%PDF-1.4 uno");
    ASSERT_TRUE(argomenti.open(QIODevice::ReadOnly));
    // The two dashes end the options, so a file name starting with a dash is not taken for one.
    EXPECT_EQ(argomenti.readAll(), "-d Ufficio -- " + pdf.fileName().toUtf8() + "\n");
    // An empty result means success; otherwise it is the spooler's error output, here without the
    // line end that echo adds.
    EXPECT_EQ(printDocument(pdf.fileName(), "Rotta"), "rifiutata");
    EXPECT_TRUE(printDocument(dir.filePath("manca.pdf"), {}).contains("manca.pdf"));
    setSpoolCommand({});
}

}  // namespace
}  // namespace ordivo::wordproc
