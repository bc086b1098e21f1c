// Placeholders filled in documents made from templates: text, RTF, Office Open XML and a legacy
// Word file through a stub office suite; each made file read back by a second reader.
#include "LinkDocFixture.h"

#include "correspondence/SostituisciCampiDocumento.h"

#include "platform/db/Error.h"
#include "platform/rtf/RtfReader.h"
#include "platform/wordproc/OfficeProgram.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTextDocument>

namespace ordivo::correspondence {
namespace {

// Runs SostituisciCampiDocumento on files each test writes for itself and compares the result byte
// for byte or through a separate reader. The placeholder names come from sostituzioni.ini, which
// SetUp fills through lista and a test may write again before the call. The three codes passed
// last are the client, the firm and the agent, and each one picks the row for its own section of
// the list. Word files are built and read back by Python scripts, so the code under test never
// checks its own output. TearDown clears the office program, because that setting outlives a
// single test.
class CampiTest : public test::LinkDocTest {
protected:
    void SetUp() override {
        LinkDocTest::SetUp();
        // Each entry is a placeholder name, an equals sign and a column, so (@CITTA) takes the
        // client's LOC. Two lines are malformed on purpose, one without an equals sign and one
        // without a name; the tests that use this list must give their results with those lines
        // present.
        lista("[CLIENTI]\r\nRAGSOC=RAGSOC\r\nCITTA=LOC\r\nsenza uguale\r\n=LOC\r\n"
              "[FORNITORI]\r\nDITTA=RAGSOC\r\n[AGENTI]\r\nAGENTE=RAGSOC\r\n");
    }
    void TearDown() override {
        wordproc::setOfficeProgram({});
        LinkDocTest::TearDown();
    }
    void lista(const QByteArray& testo) { scrivi(settings::PathProgramma + "sostituzioni.ini", testo); }
    QString file(const char* nome) const { return cartella() + nome; }

    // Runs python3 on a script and gives its standard output.
    static QString python(const QString& script, const QStringList& argomenti = {}) {
        QProcess p;
        p.start("python3", QStringList{"-c", script} + argomenti);
        // Waiting comes before the exit code and the output are read, since neither is complete
        // while the script runs. The checks are EXPECT and not ASSERT because a fatal assertion
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(CampiTest, ATextFileChangesOnlyAtItsPlaceholders) {
    // Each placeholder overwrites exactly its own length, 9, 8 and 9 bytes, so the text stays at
    // 300 bytes and the later offsets, the last byte at 299 included, still hold.
    QByteArray modello(300, 'a');
    modello.replace(10, 9, "(@RAGSOC)");
    modello.replace(100, 8, "(@CITTA)");
    modello.replace(200, 9, "(@ragsoc)");  // a name in another case is not in the list
    modello[299] = '\xe8';                  // è in the legacy code page stays one byte
    scrivi(file("t.txt"), modello);
    SostituisciCampiDocumento(m_db, file("t.txt"), "TXT", {"C1", "F1", "A1"});
    QByteArray atteso = modello;
    // The later placeholder is replaced first, so the offset of the earlier one cannot shift. Roma
    // is 4 bytes in place of 8, so the expected file is 296 bytes long, and the lower-case
    // placeholder at 200 moves to 196 untouched.
    atteso.replace(100, 8, "Roma");
    atteso.replace(10, 9, "Rossi Spa");
    EXPECT_EQ(leggi(file("t.txt")), atteso);
}

TEST_F(CampiTest, NoFirmLeavesTheFirmPlaceholders) {
    scrivi(file("t.txt"), "(@DITTA)/(@AGENTE)/(@RAGSOC)");
    // Only the agent has a code. (@AGENTE) becomes the name of A2, while the placeholders of the
    // two empty codes stay in the text as written instead of turning into blanks.
    SostituisciCampiDocumento(m_db, file("t.txt"), "TXT", {"", "", "A2"});
    EXPECT_EQ(leggi(file("t.txt")), "(@DITTA)/Neri Luca/(@RAGSOC)");
}

TEST_F(CampiTest, ALongSectionIsReadWhole) {
    QByteArray sezione = "[CLIENTI]\r\n";
    // The header and these 120 entries take 1461 bytes, so ULTIMO starts well past byte 1024. A
    // reader that stopped there would leave (@ULTIMO) in the file; the ASSERT below keeps the list
    // long enough if it is ever edited.
    for (int i = 0; i < 120; ++i) sezione += "NOME" + QByteArray::number(i) + "=LOC\r\n";
    sezione += "ULTIMO=RAGSOC\r\n";
    ASSERT_GT(sezione.size(), 1024);
    lista(sezione);
    scrivi(file("t.txt"), "(@ULTIMO)");
    SostituisciCampiDocumento(m_db, file("t.txt"), "TXT", {"C1", "", ""});
    EXPECT_EQ(leggi(file("t.txt")), "Rossi Spa");
}

TEST_F(CampiTest, AMissingColumnFailsAndLeavesTheFileAsCopied) {
    // X names a column the client table does not have, and the template does not even use (@X).
    // The call must still throw, and the valid RAGSOC entry that comes first must not have reached
    // the file by then.
    lista("[CLIENTI]\r\nRAGSOC=RAGSOC\r\nX=NON_ESISTE\r\n");
    scrivi(file("t.txt"), "(@RAGSOC)");
    EXPECT_THROW(SostituisciCampiDocumento(m_db, file("t.txt"), "TXT", {"C1", "", ""}), db::Error);
    EXPECT_EQ(leggi(file("t.txt")), "(@RAGSOC)");
}

TEST_F(CampiTest, SpreadsheetsAndPdfStayAsCopied) {
    // The content is plain text with a placeholder that the TXT type would fill, so an unchanged
    // file shows that the type argument alone keeps it from being touched.
    scrivi(file("t.xls"), "(@RAGSOC)");
    SostituisciCampiDocumento(m_db, file("t.xls"), "XLS", {"C1", "", ""});
    EXPECT_EQ(leggi(file("t.xls")), "(@RAGSOC)");
}

TEST_F(CampiTest, RtfValuesAreEscaped) {
    // Braces and backslash are RTF syntax: written raw, {x} would be read as a group and \y as a
    // control word, and both would vanish from the text. The accented letter checks a character
    // outside ASCII.
    m_db.execute("UPDATE CLIENTI SET RAGSOC='D{x}\\y è' WHERE CODICE='C1'");
    scrivi(file("t.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Spett. (@RAGSOC)\\par}");
    SostituisciCampiDocumento(m_db, file("t.rtf"), "RTF", {"C1", "", ""});
    QTextDocument letto;
    rtf::readRtf(leggi(file("t.rtf")), letto);
    // trimmed() keeps a paragraph break left by the final \par out of the comparison.
    EXPECT_EQ(letto.toPlainText().trimmed(), QString::fromUtf8("Spett. D{x}\\y è"));
}

// A document.xml where Word split the placeholder over three runs.
const char* const kCreaDocx = R"(
import sys, zipfile
body = ('<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.'
        'openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p><w:r><w:t>Spett. (@RA'
        '</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>GS</w:t></w:r><w:r><w:t xml:space="preserve">'
        'OC) &amp; co</w:t></w:r><w:r><w:tab/><w:t>(@CITTA)</w:t></w:r></w:p></w:body></w:document>')
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('[Content_Types].xml', '<Types/>')
    z.writestr('word/document.xml', body)
)";

// testzip gives None only when every member passes its checksum, so a badly rewritten archive
// fails here. The pattern accepts w:t with or without attributes but not w:tab, and leaves
// entities undecoded, so the caller can see how a value was escaped.
const char* const kLeggiDocx = R"(
import sys, zipfile, re
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    xml = z.read('word/document.xml').decode('utf-8')
print(''.join(re.findall(r'<w:t(?:\s[^>]*)?>([^<]*)</w:t>', xml)), end='')
)";

TEST_F(CampiTest, WordOpenXmlFindsAPlaceholderSplitOverRuns) {
    python(kCreaDocx, {file("o.doc")});  // Office Open XML content under a .doc name
    m_db.execute("UPDATE CLIENTI SET RAGSOC='A<B' WHERE CODICE='C1'");
    SostituisciCampiDocumento(m_db, file("o.doc"), "DOC", {"C1", "", ""});
    // The pieces "(@RA", "GS" and "OC)" must be joined to be recognised, though the middle one has
    // its own formatting. The < of the value has to arrive as &lt; or the XML would break. The tab
    // element yields no text in the reader, hence "co" directly followed by "Roma".
    EXPECT_EQ(python(kLeggiDocx, {file("o.doc")}), "Spett. A&lt;B &amp; coRoma");
}

// A stub office suite: records its arguments, "converts" by copying the file under the new
// extension (the forward step builds an Office Open XML file with a placeholder).
TEST_F(CampiTest, ALegacyWordFileGoesThroughTheOfficeSuite) {
    const QString stub = settings::PathProgramma + "soffice";
    const QString registro = settings::PathProgramma + "argomenti.txt";
    // The %1 is filled by arg() with the quoted path of the log, to which the stub appends one
    // line per run. The docx step ignores the content of its source and writes a fixed document.
    scrivi(stub, QStringLiteral(
        "#!/usr/bin/env python3\n"
        "import sys, os, shutil, zipfile\n"
        "open(%1, 'a').write(' '.join(sys.argv[1:]) + '\\n')\n"
        "fmt = sys.argv[sys.argv.index('--convert-to') + 1]\n"
        "out = sys.argv[sys.argv.index('--outdir') + 1]\n"
        "src = sys.argv[-1]\n"
        "os.makedirs(out, exist_ok=True)\n"
        "dst = os.path.join(out, os.path.splitext(os.path.basename(src))[0] + '.' + fmt)\n"
        "if fmt == 'docx':\n"
        "    with zipfile.ZipFile(dst, 'w') as z:\n"
        "        z.writestr('[Content_Types].xml', '<Types/>')\n"
        "        z.writestr('word/document.xml', '<w:document xmlns:w=\"x\"><w:p><w:r>'\n"
        "                   '<w:t>(@RAGSOC)</w:t></w:r></w:p></w:document>')\n"
        "else:\n"
        "    shutil.copy(src, dst)\n").arg("'" + registro + "'").toUtf8());
    // The stub is started as a program through its first line, which needs the execute permission.
    QFile(stub).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    wordproc::setOfficeProgram(stub);
    // The word is joined on afterwards because b is a hexadecimal digit: inside the literal, \xE1b
    // would be read as one escape.
    scrivi(file("vecchio.doc"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "binario");
    SostituisciCampiDocumento(m_db, file("vecchio.doc"), "DOC", {"C1", "", ""});
    const QStringList chiamate = QString::fromUtf8(leggi(registro)).split('\n', Qt::SkipEmptyParts);
    // Fatal, because the next lines index both entries: one run to docx and one back to doc.
    ASSERT_EQ(chiamate.size(), 2);
    EXPECT_TRUE(chiamate[0].contains("--headless --convert-to docx --outdir"));
    EXPECT_TRUE(chiamate[1].contains("--headless --convert-to doc --outdir"));
    // The stub's way back is a plain copy, so the .doc is still a zip archive the script can open.
    // Finding the name in it shows that the filling took place between the two conversions and
    // that the result replaced the original file.
    EXPECT_EQ(python(kLeggiDocx, {file("vecchio.doc")}), "Rossi Spa");
}

TEST_F(CampiTest, ALegacyWordFileWithoutAnOfficeSuiteStaysAsCopied) {
    // The path leads to no program, so the outcome does not depend on what is installed on the
    // machine.
    wordproc::setOfficeProgram(settings::PathProgramma + "manca/soffice-assente");
    // The placeholder is readable among the bytes, so the comparison also shows that the file was
    // not filled as if it were plain text.
    const QByteArray binario = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "(@RAGSOC)";
    scrivi(file("vecchio.doc"), binario);
    EXPECT_NO_THROW(SostituisciCampiDocumento(m_db, file("vecchio.doc"), "DOC", {"C1", "", ""}));
    EXPECT_EQ(leggi(file("vecchio.doc")), binario);
}

}  // namespace
}  // namespace ordivo::correspondence
