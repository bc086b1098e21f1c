// Merge fields of Word templates: found and filled, also where Word split the instruction over
// runs, and whole documents merged one per recipient.
#include "platform/wordproc/OfficeProgram.h"
#include "platform/wordproc/WordMerge.h"
#include "platform/wordproc/internal/OoxmlPackage.h"
#include "platform/wordproc/internal/OoxmlText.h"

#include "platform/vb/Error.h"

#include "support/WordDocument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

namespace ordivo::wordproc {
namespace {

// A complex field as Word writes it: the instruction split over runs as the user typed it.
const char kSplit[] =
    "<w:p><w:r><w:t xml:space=\"preserve\">Spett. </w:t></w:r>"
    "<w:r><w:rPr><w:b/></w:rPr><w:fldChar w:fldCharType=\"begin\"/></w:r>"
    "<w:r><w:instrText xml:space=\"preserve\"> MERGE</w:instrText></w:r>"
    "<w:r><w:instrText>FIELD RAGIONE_</w:instrText></w:r>"
    "<w:r><w:instrText xml:space=\"preserve\">SOCIALE \\* MERGEFORMAT </w:instrText></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
    "<w:r><w:t>\xc2\xabRAGIONE_SOCIALE\xc2\xbb</w:t></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";

// One row of the table below. nomi is the list mergeFieldNames must return, and atteso is the
// whole part after filling, compared in full, so markup that no fill should touch has to come back
// character for character.
struct CasoCampi {
    const char* id;
    const char* xml;
    QStringList nomi;
    const char* atteso;  // after filling with "<name>=" + a value holding an '&'
};

// A filled field becomes one run that keeps the run properties of the field, such as the bold of
// the run holding the begin mark, while the marks, the instruction and the placeholder text go. An
// instruction other than MERGEFIELD, here PAGE, is neither listed nor changed. In the last case
// the end mark sits in another paragraph: the name is still listed, but the markup stays. The
// literal is broken before CAP because C and A would otherwise be read as further digits of the
// hex escape.
const CasoCampi kCampi[] = {
    {"split_over_runs", kSplit, {"RAGIONE_SOCIALE"},
     "<w:p><w:r><w:t xml:space=\"preserve\">Spett. </w:t></w:r>"
     "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">RAGIONE_SOCIALE=A&amp;B</w:t></w:r></w:p>"},
    {"simple_field",
     "<w:p><w:fldSimple w:instr=\" MERGEFIELD CAP \\* MERGEFORMAT \"><w:r><w:rPr><w:i/></w:rPr>"
     "<w:t>\xc2\xab" "CAP\xc2\xbb</w:t></w:r></w:fldSimple></w:p>",
     {"CAP"}, "<w:p><w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">CAP=A&amp;B</w:t></w:r></w:p>"},
    {"quoted_name",
     "<w:p><w:fldSimple w:instr=\"MERGEFIELD &quot;LOCALITA&quot;\"/></w:p>", {"LOCALITA"},
     "<w:p><w:r><w:t xml:space=\"preserve\">LOCALITA=A&amp;B</w:t></w:r></w:p>"},
    {"other_fields_kept",
     "<w:p><w:fldSimple w:instr=\" PAGE \"><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>", {},
     "<w:p><w:fldSimple w:instr=\" PAGE \"><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>"},
    {"no_fields", "<w:p><w:r><w:t>Gentile cliente</w:t></w:r></w:p>", {},
     "<w:p><w:r><w:t>Gentile cliente</w:t></w:r></w:p>"},
    {"across_paragraphs_left",
     "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>MERGEFIELD CAP"
     "</w:instrText></w:r></w:p><w:p><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>",
     {"CAP"},
     "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>MERGEFIELD CAP"
     "</w:instrText></w:r></w:p><w:p><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>"},
};

class CampiTest : public ::testing::TestWithParam<CasoCampi> {};

TEST_P(CampiTest, FindsAndFillsMergeFields) {
    QByteArray xml = GetParam().xml;
    // The names are read first, since filling changes xml in place and takes the fields out.
    EXPECT_EQ(internal::mergeFieldNames(xml), GetParam().nomi);
    // The value carries a bare ampersand, so the expected text proves that filling escapes it: CAP
    // gives CAP=A&B, written as CAP=A&amp;B.
    internal::fillMergeFields(xml, [](const QString& n) { return n + QStringLiteral("=A&B"); });
    EXPECT_EQ(QString::fromUtf8(xml), QString::fromUtf8(GetParam().atteso));
}

INSTANTIATE_TEST_SUITE_P(Casi, CampiTest, ::testing::ValuesIn(kCampi),
                         [](const auto& info) { return std::string(info.param.id); });

// kSplit stands at both ends with a simple field between them, so both kinds of field are met in
// one pass and the same name occurs twice.
TEST(FillMergeFields, FillsEveryFieldOfAPartWithItsOwnValue) {
    QByteArray xml = QByteArray(kSplit) + "<w:p><w:fldSimple w:instr=\"MERGEFIELD CODICE\"/></w:p>" +
                     kSplit;
    // The result is the number of fields filled, counting repeats: two from kSplit and one simple
    // field make 3. Cutting the name to three letters gives RAG and COD, which tell apart whose
    // value went where.
    EXPECT_EQ(internal::fillMergeFields(xml, [](const QString& n) { return n.left(3); }), 3);
    EXPECT_EQ(xml.count("RAG</w:t>"), 2);
    EXPECT_EQ(xml.count("COD</w:t>"), 1);
    // No begin, separate or end mark may be left from either copy of kSplit.
    EXPECT_FALSE(xml.contains("fldChar"));
}

// The check is an EXPECT because an ASSERT can only be used in a function returning void. If
// writing fails, the test is marked as failed but still gets the path.
QString scriviDocx(const QTemporaryDir& dir, const QString& nome, const QByteArray& corpo) {
    EXPECT_TRUE(test::writeWordDocument(dir.filePath(nome), corpo));
    return dir.filePath(nome);
}

TEST(MailMerge, WritesOneDocumentPerRecipientWithItsOwnRow) {
    QTemporaryDir dir;
    const QString modello = scriviDocx(dir, "lettera.docx", kSplit);
    // One MailMerge serves all the recipients below, so a merge must not use up the template it
    // holds.
    const MailMerge unione(modello, dir.filePath("lavoro"));
    EXPECT_EQ(unione.fields(), QStringList{"RAGIONE_SOCIALE"});
    const QStringList nomi = {"Rossi Srl", "Mario Bianchi", "Anna Verdi"};
    for (int i = 0; i < nomi.size(); ++i)
        unione.merge(dir.filePath(QString::number(i) + ".docx"), [&](const QString& campo) {
            // A field name that the row does not know gets an empty string.
            return campo == u"RAGIONE_SOCIALE" ? nomi[i] : QString();
        });
    for (int i = 0; i < nomi.size(); ++i) {
        const QList<QByteArray> parti = internal::readTextParts(dir.filePath(QString::number(i) + ".docx"));
        // An ASSERT, since the next checks index parti[0], which must exist.
        ASSERT_EQ(parti.size(), 1);
        EXPECT_TRUE(parti[0].contains(nomi[i].toUtf8())) << i;
        EXPECT_TRUE(internal::mergeFieldNames(parti[0]).isEmpty());
    }
    // The template itself is left as it was.
    EXPECT_EQ(internal::mergeFieldNames(internal::readTextParts(modello).value(0)).size(), 1);
}

// Two ways to fail with the same number: manca.docx does not exist, while vecchio.doc exists but
// can be neither read as a zip nor converted.
TEST(MailMerge, AMissingOrUnreadableTemplateIsError432) {
    QTemporaryDir dir;
    internal::writeWholeFile(dir.filePath("vecchio.doc"), "\xd0\xcf\x11\xe0 not a zip");
    setOfficeProgram(dir.filePath("nessun-programma"));  // no suite to convert a legacy file
    for (const char* nome : {"manca.docx", "vecchio.doc"}) {
        try {
            // The constructor itself must throw, so the object is a temporary and no method is
            // called on it.
            MailMerge(dir.filePath(nome), dir.filePath("lavoro"));
            // Reached only when nothing was thrown. It records the failure and lets the loop go on
            // to the second name.
            ADD_FAILURE() << nome;
        } catch (const ordivo::Error& e) {
            EXPECT_EQ(e.number(), 432) << nome;
        }
    }
    // The program is set by a free function and outlives this test, so it is put back to empty for
    // the tests that follow.
    setOfficeProgram({});
}

// A legacy template goes through the office suite once to Office Open XML, and each merged
// document back to the template's format. The stub suite records its calls; its "conversion"
// to docx makes a document with one merge field, back to doc a plain copy.
TEST(MailMerge, ALegacyTemplateIsConvertedOnceAndEachDocumentBack) {
    QTemporaryDir dir;
    const QString stub = dir.filePath("soffice");
    const QString registro = dir.filePath("chiamate.txt");
    // The script takes the word after --convert-to as the format, the one after --outdir as the
    // folder and the last argument as the source, so vecchio.doc converted to docx lands in that
    // folder as vecchio.docx. The log is opened for appending, which gives one line per call, and
    // %1 becomes its quoted path.
    internal::writeWholeFile(stub, QStringLiteral(
        "#!/usr/bin/env python3\n"
        "import sys, os, shutil, zipfile\n"
        "open(%1, 'a').write(sys.argv[sys.argv.index('--convert-to') + 1] + '\\n')\n"
        "fmt = sys.argv[sys.argv.index('--convert-to') + 1]\n"
        "out = sys.argv[sys.argv.index('--outdir') + 1]\n"
        "src = sys.argv[-1]\n"
        "os.makedirs(out, exist_ok=True)\n"
        "dst = os.path.join(out, os.path.splitext(os.path.basename(src))[0] + '.' + fmt)\n"
        "if fmt == 'docx':\n"
        "    with zipfile.ZipFile(dst, 'w') as z:\n"
        "        z.writestr('[Content_Types].xml', '<Types/>')\n"
        "        z.writestr('word/document.xml', '<w:document><w:p><w:fldSimple '\n"
        "                   'w:instr=\" MERGEFIELD CAP \"/></w:p></w:document>')\n"
        "else:\n"
        "    shutil.copy(src, dst)\n").arg("'" + registro + "'").toUtf8());
    // Without the execute permission the script could not be started as a program through its
    // first line.
    QFile(stub).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setOfficeProgram(stub);
    // The eight bytes are a literal apart from the text, as the b of binario would otherwise count
    // as one more hex digit of the last escape.
    internal::writeWholeFile(dir.filePath("vecchio.doc"),
                             QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "binario");
    const MailMerge unione(dir.filePath("vecchio.doc"), dir.filePath("lavoro"));
    // CAP occurs only in the document the stub makes, so finding it shows that the converted copy
    // was read.
    EXPECT_EQ(unione.fields(), QStringList{"CAP"});
    for (const char* cap : {"56100", "20121"})
        unione.merge(dir.filePath(QString::fromLatin1(cap) + ".doc"),
                     [cap](const QString&) { return QString::fromLatin1(cap); });
    setOfficeProgram({});
    // One docx line for the template, then one doc line for each of the two merges. Converting the
    // template again for the second merge would add another docx line.
    EXPECT_EQ(internal::readWholeFile(registro), "docx\ndoc\ndoc\n");
    // The .doc files can be read as zip packages here because the stub's way back is a plain copy
    // of the merged docx.
    for (const char* cap : {"56100", "20121"})
        EXPECT_TRUE(internal::readTextParts(dir.filePath(QString::fromLatin1(cap) + ".doc"))
                        .value(0)
                        .contains(QByteArray(">") + cap + "</w:t>"))
            << cap;
}

}  // namespace
}  // namespace ordivo::wordproc
