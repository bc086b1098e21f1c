// Every export format written from one grouped report and read back by a second tool.
#include "PdfText.h"
#include "SalesSample.h"

#include "platform/report/LanguageEvaluator.h"
#include "platform/report/LayoutReader.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportRenderer.h"

#include "platform/rtf/RtfReader.h"

#include "support/TempFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>
#include <zip.h>

namespace ordivo::report {
namespace {

// The note contains both a semicolon and double quotes, so it tests the separators and escapes of
// each format that carries it. Only amounts above 50 have one: Viti and Chiodi. Clients sort Alfa,
// Beta, Gamma and articles by name within them, which puts Bulloni first and Chiodi last.
const char* kList = R"(<report>
  <table name="VENDITE"/><table name="CLIENTI"/><table name="DETT_ORD"/>
  <join left="VENDITE.CODCLI" right="CLIENTI.CODCLI"/>
  <join left="VENDITE.ID_KEY" right="DETT_ORD.ID_KEY"/>
  <group field="{CLIENTI.NOME}"/><sort field="{DETT_ORD.DESCR}"/>
  <formula name="Nota">if {DETT_ORD.IMPORTO} &gt; 50 then 'grande; "vero"' else ''</formula>
  <section area="PH" height="6"><text x="0" w="30">Articolo</text><text x="40" w="25">Importo</text>
    <text x="70" w="25">Data</text><text x="100" w="40">Nota</text></section>
  <section area="GH1" height="6"><field source="{CLIENTI.NOME}" bold="true"/></section>
  <section area="D" height="5"><field x="0" w="30" source="{DETT_ORD.DESCR}"/>
    <field x="40" w="25" source="{DETT_ORD.IMPORTO}" format="#,##0.00" align="right"/>
    <field x="70" w="25" source="{VENDITE.DATAORD}"/><field x="100" w="40" source="{@Nota}"/></section>
  <section area="RF" height="6"><text w="30">Totale</text>
    <summary x="40" w="25" source="{DETT_ORD.IMPORTO}" format="#,##0.00" align="right"/></section>
</report>)";

// Prepares the two forms the exports start from: the drawn pages for PDF, RTF and paginated text,
// and the loaded records for CSV and the spreadsheet.
class ReportExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = test::createSalesSample(m_dir.file("ordivo.db"));
        m_layout = readLayout(kList);
        m_data = std::make_unique<ReportData>(m_layout, m_eval);
        // The records must be loaded before the pages are rendered from them.
        m_data->load(m_db);
        m_pages = renderReport(m_layout, *m_data, m_db);
    }

    // A file that cannot be opened reads as empty, so a missing export shows up as missing text in
    // the test that looks for it.
    QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    test::TempFolder m_dir;
    db::Database m_db;
    LanguageEvaluator m_eval;
    Layout m_layout;
    // Built from the layout and the evaluator and declared after both, so it is destroyed before
    // them.
    std::unique_ptr<ReportData> m_data;
    RenderedReport m_pages;
};

TEST_F(ReportExportTest, PdfOpensAndHoldsTheTotals)
{
    const QString pdf = m_dir.file("r.pdf");
    writePdf(m_pages, pdf, "Prova");
    QString info;
    ASSERT_TRUE(test::pdfInfo(pdf, &info));
    // The blanks after the label vary in number, hence a pattern instead of fixed text.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1")));
    // Squeezing the blanks brings the label and its amount, printed in separate columns, next to
    // each other.
    EXPECT_TRUE(test::pdfText(pdf).simplified().contains("Totale 215,50"));
}

TEST_F(ReportExportTest, RtfReadsBackWithEveryLine)
{
    const QString path = m_dir.file("r.rtf");
    writeRtfFile(m_pages, path);
    QTextDocument doc;
    rtf::readRtf(bytes(path), doc);
    const QString text = doc.toPlainText();
    // The cells of a printed line come back separated by tabs, in column order.
    EXPECT_TRUE(text.contains("Articolo\tImporto\tData\tNota"));
    // The quotes and the semicolon of the note must come through the RTF unchanged.
    EXPECT_TRUE(text.contains("Chiodi\t75,00\t05/03/2026\tgrande; \"vero\""));
    EXPECT_TRUE(text.contains("Totale\t215,50"));
}

TEST_F(ReportExportTest, PaginatedTextKeepsColumns)
{
    const QString path = m_dir.file("r.doc");
    writePaginatedText(m_pages, path);
    // Despite its .doc name the file is plain UTF-8 text with CR LF line ends.
    const QStringList lines = QString::fromUtf8(bytes(path)).split("\r\n");
    // Finds the first line that begins with the given text, or an empty string. It works because
    // the text starts at column 0, with no page margin in front.
    const auto line = [&](const QString& start) {
        for (const QString& l : lines)
            if (l.startsWith(start))
                return l;
        return QString();
    };
    const QString viti = line("Viti");
    const QString chiodi = line("Chiodi");
    ASSERT_FALSE(viti.isEmpty());
    // Right-aligned amounts end in the same column whatever their width.
    EXPECT_EQ(viti.indexOf("60,00") + 5, chiodi.indexOf("75,00") + 5);
    // Compares where the amounts end: "215,50" has six characters and "60,00" five, so the total
    // has to start one column earlier.
    EXPECT_EQ(line("Totale").indexOf("215,50") + 6, viti.indexOf("60,00") + 5);
    // A line with just the client's name is not filled with blanks out to the later columns.
    EXPECT_LT(line("Alfa").size(), 10);
}

// A small CSV reader: ";" separated, quotes doubled inside quoted values.
QList<QStringList> parseCsv(QString text)
{
    // The byte order mark would otherwise become part of the first heading and make it compare
    // unequal.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Starts with one empty row, since cells are always added to the last row.
    QList<QStringList> rows{{}};
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote has to be tested before a closing one. In "grande; ""vero""" the
            // first quote of each pair adds one character and the second is skipped, so the value
            // stays open. Separators and line breaks inside quotes fall through to the last branch
            // as plain text.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') cell += c, ++i;
            else if (c == '"') quoted = false;
            else cell += c;
        } else if (c == '"') quoted = true;
        else if (c == ';') rows.back() << cell, cell.clear();
        else if (c == '\r') continue;
        else if (c == '\n') rows.back() << cell, cell.clear(), rows << QStringList();
        else cell += c;
    }
    // Every line feed opens a new row, so the final one leaves an empty row behind. The text must
    // therefore end with a line break, or the last real row would be dropped.
    rows.removeLast();
    return rows;
}

TEST_F(ReportExportTest, CsvHasHeadingsAndDetailRows)
{
    const QString path = m_dir.file("r.csv");
    writeCsv(*m_data, path);
    const auto rows = parseCsv(QString::fromUtf8(bytes(path)));
    // One row of headings and five of detail: client headers and the total are not exported.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], QStringList({"Articolo", "Importo", "Data", "Nota"}));
    // 20,25 is not above 50, so the note is empty, but its column is still written.
    EXPECT_EQ(rows[1], QStringList({"Bulloni", "20,25", "15/01/2026", ""}));
    EXPECT_EQ(rows[5], QStringList({"Chiodi", "75,00", "05/03/2026", "grande; \"vero\""}));
}

// Reads one entry of an archive; an archive that does not open or a name that is not in it gives
// an empty result.
QByteArray zipEntry(const QString& archive, const char* name)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0) {
        zip_file_t* f = zip_fopen(z, name, 0);
        // The buffer takes the entry's uncompressed size before reading, because zip_fread writes
        // straight into it.
        out.resize(qsizetype(st.size));
        if (f) {
            zip_fread(f, out.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

TEST_F(ReportExportTest, XlsxHoldsHeadingsNumbersDatesAndFormats)
{
    // The name ends in .xls, yet the content is a zip package of XML parts, which is why the
    // entries can be read one by one.
    const QString path = m_dir.file("r.xls");
    writeXlsx(*m_data, path);
    const QString strings = QString::fromUtf8(zipEntry(path, "xl/sharedStrings.xml"));
    const QString sheet = QString::fromUtf8(zipEntry(path, "xl/worksheets/sheet1.xml"));
    const QString styles = QString::fromUtf8(zipEntry(path, "xl/styles.xml"));
    for (const char* s : {"Articolo", "Importo", "Bulloni", "Chiodi"})
        EXPECT_TRUE(strings.contains(s)) << s;
    // Numbers are stored with a point whatever the display format, so they stay numbers and not
    // text such as 20,25.
    EXPECT_TRUE(sheet.contains("<v>20.25</v>"));
    EXPECT_TRUE(sheet.contains("<v>46037</v>"));  // 15/01/2026 as a date serial
    // Row 1 holds the headings and rows 2 to 6 the five details; a seventh would mean a total or a
    // group line had slipped in.
    EXPECT_TRUE(sheet.contains("<row r=\"6\""));
    EXPECT_FALSE(sheet.contains("<row r=\"7\""));
    EXPECT_TRUE(styles.contains("formatCode=\"dd/mm/yyyy\""));
}

TEST_F(ReportExportTest, ZipHoldsTheOneFileAndReplacesAnOldArchive)
{
    const QString pdf = m_dir.file("r.pdf");
    writePdf(m_pages, pdf);
    const QString archive = m_dir.file("r.zip");
    QFile old(archive);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old file is not an archive at all, so the function has to replace it and cannot add to
    // it.
    old.write("not a zip");
    old.close();
    ASSERT_TRUE(zipOneFile(archive, pdf));
    // The entry carries the bare file name, without the folder it came from.
    EXPECT_EQ(zipEntry(archive, "r.pdf"), bytes(pdf));
    // A source that does not exist is reported through the return value.
    EXPECT_FALSE(zipOneFile(m_dir.file("x.zip"), m_dir.file("missing.pdf")));
}

// Size 0 stands for the report's own PDF; any other size is the length of a made-up file, and
// hasXref decides whether that file ends in startxref.
struct PadCase { const char* id; int size; bool hasXref; bool padded; };
const PadCase kPad[] = {
    {"small_grows", 0, true, true},        // 0: the report's own PDF, a few KB
    {"big_enough_untouched", 30000, true, false},
    {"no_startxref_untouched", 1000, false, false},
};

class PadPdf : public ReportExportTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(PadPdf, GrowsToMinimumAndStaysValid)
{
    const QString pdf = m_dir.file("p.pdf");
    QByteArray original;
    if (GetParam().size == 0) {
        writePdf(m_pages, pdf);
        original = bytes(pdf);
        // Confirms the real PDF starts below the minimum, otherwise the case would not exercise
        // the padding.
        ASSERT_LT(original.size(), 24 * 1024);
    } else {
        original = GetParam().hasXref ? "%PDF-1.4\n" : "plain >> text";
        // Fills up to the exact size: the tail added next is 10 bytes in either form, so 30000 is
        // 9 of heading, 29981 of filler and 10 of tail.
        original += QByteArray(GetParam().size - original.size() - 10, 'x');
        original += GetParam().hasXref ? "startxref\n" : "0123456789";
        // Closed at the end of this block, so the content is on disk before the padding opens the
        // file.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    // The minimum is given in units of 1024 bytes, so 24 means 24576. The 30000-byte file is above
    // it; the 1000-byte one is below but has no startxref, and both must stay as they are.
    EXPECT_EQ(padPdf(pdf, 24), GetParam().padded);
    const QByteArray after = bytes(pdf);
    if (!GetParam().padded) {
        EXPECT_EQ(after, original);
        return;
    }
    // Pins the exact result, 24579 bytes, three more than the minimum.
    EXPECT_EQ(after.size(), 24 * 1024 + 3);
    // Size alone is not enough: the padded file must still open as a PDF and give up its text.
    EXPECT_TRUE(test::pdfInfo(pdf));
    EXPECT_TRUE(test::pdfText(pdf).contains("Totale"));
}

// The ids become part of the test names, so they must be unique and keep to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PadPdf, ::testing::ValuesIn(kPad),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(DetailColumnsTest, HeadedByOverlappingPageHeaderTextElseName)
{
    const Layout l = readLayout(R"(<report><section area="PH">
        <text x="0" w="20">Codice</text><text x="18" w="40">Descrizione</text></section>
        <section area="D"><field x="60" w="10" source="{@Prezzo}"/>
        <field x="20" w="30" source="{A.DESCR}"/><field x="0" w="15" source="{A.COD}"/>
        <text x="80">x</text></section></report>)");
    // Columns follow the x position, not the order written, and the fixed text at 80 is no column.
    // COD (0-15) meets Codice (0-20). DESCR (20-50) meets Descrizione (18-58) and merely touches
    // the end of Codice. Prezzo starts at 60, past both headings, so it takes its formula's name
    // without the braces and the @.
    const auto c = detailColumns(l);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].heading, "Codice");
    EXPECT_EQ(c[1].heading, "Descrizione");
    EXPECT_EQ(c[2].heading, "Prezzo");
}

}  // namespace
}  // namespace ordivo::report
