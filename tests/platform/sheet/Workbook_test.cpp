// Workbooks written by our writer and by other tools read back cell by cell, whatever their
// extension, and damaged ones refused naming where.
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "platform/sheet/XlsReaderProgram.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/vb/Error.h"

#include "SheetFiles.h"
#include "support/QStringPrinter.h"
#include "support/MemoryLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace ordivo::sheet {
namespace {

using Cells = QMap<QString, QString>;

// Takes the path to write as its argument. Row 3 and the cells between F2 and AB2 are left empty
// to test gaps, one text occurs twice, and D2 has a date format of its own while C2 keeps the one
// openpyxl gives a datetime.
const char* const kOpenpyxl = R"(
import sys, datetime, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Clienti'
ws['A1'] = 'CODCLI'; ws['B1'] = 'RAGSOC'; ws['C1'] = 'DATA'
ws['A2'] = 17; ws['B2'] = 'Rossi & C.'; ws['C2'] = datetime.datetime(2024, 3, 5, 14, 30)
ws['D2'] = datetime.datetime(2023, 12, 31); ws['D2'].number_format = 'dd/mm/yy'
ws['E2'] = True; ws['F2'] = '#DIV/0!'; ws['AB2'] = 2.5
ws['A4'] = 'Rossi & C.'
n = wb.create_sheet('Note')
n['B2'] = 'seconda'
wb.save(sys.argv[1])
)";

// What allCells must give for the workbook above: empty cells have no entry, so row 3 is absent,
// and numbers come in their shortest form, 17 and not 17.0.
const Cells kOpenpyxlCells = {
    {"Clienti!A1", "t:CODCLI"}, {"Clienti!B1", "t:RAGSOC"}, {"Clienti!C1", "t:DATA"},
    {"Clienti!A2", "n:17"}, {"Clienti!B2", "t:Rossi & C."},
    {"Clienti!C2", "d:2024-03-05 14:30:00"}, {"Clienti!D2", "d:2023-12-31 00:00:00"},
    {"Clienti!E2", "b:1"}, {"Clienti!F2", "e:#DIV/0!"}, {"Clienti!AB2", "n:2.5"},
    {"Clienti!A4", "t:Rossi & C."}, {"Note!B2", "t:seconda"}};

// A package as small as the format allows: no shared texts, no styles, cells typed inline.
// write_rows writes the sheet's part from its first row on.
const char* const kPackage = R"(
import sys, zipfile
MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
PKG = 'http://schemas.openxmlformats.org/package/2006'
OFF = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
def package(path, write_rows, rels='', shared=None):
    z = zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED, compresslevel=1)
    z.writestr('[Content_Types].xml', f'<Types xmlns="{PKG}/content-types"/>')
    z.writestr('_rels/.rels', f'<Relationships xmlns="{PKG}/relationships">'
               f'<Relationship Id="r1" Type="{OFF}/officeDocument" Target="xl/workbook.xml"/>'
               '</Relationships>')
    z.writestr('xl/workbook.xml', f'<workbook xmlns="{MAIN}" xmlns:r="{OFF}"><sheets>'
               '<sheet name="Dati" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', f'<Relationships xmlns="{PKG}/relationships">'
               f'<Relationship Id="rId1" Type="{OFF}/worksheet" '
               'Target="worksheets/sheet1.xml"/>' + rels + '</Relationships>')
    with z.open('xl/worksheets/sheet1.xml', 'w') as f:
        f.write(f'<worksheet xmlns="{MAIN}"><sheetData>'.encode())
        write_rows(f)
    if shared is not None:
        z.writestr('xl/sharedStrings.xml', shared)
    z.close()
)";

// Arguments: the file, the rows' XML, further relationships and, when present, the shared texts
// part. The third is read without a check, so it has to be passed even when empty; without the
// fourth the package has no such part.
const std::string kHandmade = std::string(kPackage) + R"(
package(sys.argv[1], lambda f: f.write(sys.argv[2].encode()), sys.argv[3],
        sys.argv[4] if len(sys.argv) > 4 else None)
)";

// The package script opens these two elements and leaves closing them to the rows it is given, so
// every well-formed sheet must end with this text.
const QString kSheetEnd = QStringLiteral("</sheetData></worksheet>");
// Cells and rows without a reference take the place after the one before: the error cell follows
// C1 and is D1, the second row is row 2 and its cells A2 and B2. The inline text comes in two
// pieces that join as "in linea".
const QString kGoodRows = QStringLiteral(
    "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>in </t><r><t>linea</t></r></is></c>"
    "<c r=\"C1\"><v>45000</v></c><c t=\"e\"><v>#N/A</v></c></row>"
    "<row><c t=\"str\"><f>A1</f><v>calcolata</v></c><c t=\"b\"><v>0</v></c></row>");

class WorkbookTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.file(name); }

    // Shared texts are passed on unless null, so an empty but non-null text still writes an empty
    // part. runPython asserts inside itself: a failed script marks the test failed but lets it go
    // on from here.
    void writeHandmade(const QString& file, const QString& rows, const QString& rels = {},
                       const QString& shared = {})
    {
        QStringList args{path(file), rows, rels};
        if (!shared.isNull())
            args << shared;
        test::runPython(QString::fromStdString(kHandmade), args);
    }

    static Cells read(const QString& file, const WorkbookLimits& limits = {})
    {
        const auto reader = WorkbookReader::open(file, limits);
        return test::allCells(*reader);
    }

    ordivo::test::TempFolder m_dir;
};

TEST_F(WorkbookTest, OpenpyxlWorkbookReadsEveryValueInSheetOrder)
{
    test::runPython(QString::fromUtf8(kOpenpyxl), {path("clienti.xlsx")});
    const auto reader = WorkbookReader::open(path("clienti.xlsx"));
    EXPECT_EQ(reader->sheetNames(), QStringList({"Clienti", "Note"}));
    EXPECT_EQ(test::allCells(*reader), kOpenpyxlCells);
    // a sheet read again starts from its first row
    reader->openSheet(0);
    SheetRow row;
    ASSERT_TRUE(reader->nextRow(row));
    EXPECT_EQ(row.index, 0);
    ASSERT_TRUE(reader->nextRow(row));
    EXPECT_EQ(row.index, 1);
    EXPECT_EQ(row.cells.size(), 28u);  // up to AB, the empty ones between kept
    // Index 10 is K2, which the script never writes.
    EXPECT_EQ(row.cells[10].type, CellType::Empty);
}

TEST_F(WorkbookTest, XlsxRenamedXlsReadsByWhatItIs)
{
    test::runPython(QString::fromUtf8(kOpenpyxl), {path("clienti.xlsx")});
    // The content stays that of an xlsx under an .xls name, so a reader that went by the extension
    // would refuse it or hand it to the .xls reading program.
    ASSERT_TRUE(QFile::rename(path("clienti.xlsx"), path("clienti.xls")));
    EXPECT_EQ(read(path("clienti.xls")), kOpenpyxlCells);
}

TEST_F(WorkbookTest, OurOwnWriterReadsBack)
{
    XlsxWriter writer(path("nostro.xlsx"));
    writer.writeText(0, 0, "Descrizione", true);
    writer.writeText(1, 0, "Caffè €");
    writer.writeNumber(1, 1, 12.75);
    // A stored date is a number with a date format: 45292 days after 1899-12-30 is 2024-01-01. The
    // format decides, so the next value, with #,##0.00, stays a number.
    writer.writeNumber(1, 2, 45292, "dd/mm/yyyy");
    writer.writeNumber(1, 3, 1234.5, "#,##0.00");
    writer.writeBoolean(2, 27, true);
    writer.close();
    EXPECT_EQ(read(path("nostro.xlsx")),
              Cells({{"Sheet1!A1", "t:Descrizione"}, {"Sheet1!A2", "t:Caffè €"},
                     {"Sheet1!B2", "n:12.75"}, {"Sheet1!C2", "d:2024-01-01 00:00:00"},
                     {"Sheet1!D2", "n:1234.5"}, {"Sheet1!AB3", "b:1"}}));
}

TEST_F(WorkbookTest, XlwtWorkbookReadsEveryValue)
{
    // Row 3 and the sheet Vuoto hold nothing and give no cells, though Vuoto keeps its place among
    // the names. A time without a day is a fraction, 8:15 being 8.25 / 24 = 0.34375, and reads as
    // that hour on day zero, 1899-12-30.
    test::runPython(QString::fromUtf8(R"(
import sys, datetime, xlwt
wb = xlwt.Workbook(encoding='utf-8')
ws = wb.add_sheet('Listino')
ws.write(0, 0, 'CODART'); ws.write(0, 1, 'PREZZO'); ws.write(0, 2, 'DAL')
ws.write(1, 0, 'Caffè'); ws.write(1, 1, 3.75)
ws.write(1, 2, datetime.date(2024, 2, 29), xlwt.easyxf(num_format_str='DD/MM/YYYY'))
ws.write(3, 1, 12)
ws.write(3, 2, datetime.datetime(2024, 3, 5, 14, 30), xlwt.easyxf(num_format_str='DD/MM/YYYY HH:MM'))
ws.write(3, 3, datetime.time(8, 15), xlwt.easyxf(num_format_str='HH:MM:SS'))
wb.add_sheet('Vuoto')
wb.add_sheet('Terzo').write(0, 0, 'ultimo')
wb.save(sys.argv[1])
)"), {path("listino.xls")});
    const auto reader = WorkbookReader::open(path("listino.xls"));
    EXPECT_EQ(reader->sheetNames(), QStringList({"Listino", "Vuoto", "Terzo"}));
    EXPECT_EQ(test::allCells(*reader),
              Cells({{"Listino!A1", "t:CODART"}, {"Listino!B1", "t:PREZZO"},
                     {"Listino!C1", "t:DAL"}, {"Listino!A2", "t:Caffè"},
                     {"Listino!B2", "n:3.75"}, {"Listino!C2", "d:2024-02-29 00:00:00"},
                     {"Listino!B4", "n:12"}, {"Listino!C4", "d:2024-03-05 14:30:00"},
                     {"Listino!D4", "d:1899-12-30 08:15:00"}, {"Terzo!A1", "t:ultimo"}}));
}


// One reading program serves every sheet asked of it; a sheet left before its end must not
// leave its rows to the next one asked, nor a sheet read to its end keep it from being read again.
TEST_F(WorkbookTest, XlsSheetsReadWholeInAnyOrderAndAfterOneLeftHalfWay)
{
    test::runPython(QString::fromUtf8(R"(
import sys, xlwt
wb = xlwt.Workbook(encoding='utf-8')
a = wb.add_sheet('Primo')
for r in range(3):
    a.write(r, 0, 'primo %d' % r)
wb.add_sheet('Secondo').write(1, 1, 2.5)
wb.save(sys.argv[1])
)"), {path("due.xls")});
    const auto reader = WorkbookReader::open(path("due.xls"));
    // Opens a sheet and gives up to most rows as index and last cell, such as 0:t:primo 0. Asking
    // for fewer rows than there are leaves the sheet half read on purpose.
    const auto rowsOf = [&](int sheet, int most) {
        reader->openSheet(sheet);
        QStringList rows;
        SheetRow row;
        // The count is tested first: with the operands swapped one more row would be taken and
        // lost.
        while (rows.size() < most && reader->nextRow(row))
            rows << QString::number(row.index) + u':' + test::describe(row.cells.back());
        return rows;
    };
    const QStringList first{"0:t:primo 0", "1:t:primo 1", "2:t:primo 2"};
    // Row 1 of Secondo, counted from 0, is the first handed on: the empty row before it is
    // skipped.
    const QStringList second{"1:n:2.5"};
    // The steps cover, in turn, another sheet after one left half way, going back to the first,
    // the same sheet again after its end, and the same sheet again after two of its three rows. A
    // 9 is more than either sheet holds, so it reads up to the end, where nextRow gives false.
    const struct {
        int sheet;
        int most;  // rows taken before the next sheet is asked for
        QStringList rows;
    } steps[] = {{0, 1, {"0:t:primo 0"}}, {1, 9, second}, {0, 9, first},
                 {0, 9, first},           {0, 2, first.mid(0, 2)}, {0, 9, first},
                 {1, 9, second}};
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(rowsOf(steps[i].sheet, steps[i].most), steps[i].rows) << "step " << i;
}
TEST_F(WorkbookTest, PackageWithoutSharedTextsOrStylesReadsInlineTexts)
{
    writeHandmade("minimo.xlsx", kGoodRows + kSheetEnd);
    // without styles a number is never a date
    EXPECT_EQ(read(path("minimo.xlsx")),
              Cells({{"Dati!A1", "t:in linea"}, {"Dati!C1", "n:45000"}, {"Dati!D1", "e:#N/A"},
                     {"Dati!A2", "t:calcolata"}, {"Dati!B2", "b:0"}}));
}

// Each value's text as writers store it, and forms they seldom use: every one must read as the
// double Qt's own conversion of that text gives, to the last bit.
const char* const kNumberTexts[] = {
    "0", "-0", "17", "0.1", "2.5", "-1234.5678", "0.30000000000000004", "9007199254740993",
    "1.7976931348623157E+308", "2.2250738585072014E-308", "4.9406564584124654E-324",
    "1E-2", "1.25e+3", "123456789012345678901234567890", "00042.50", " 7 ", "+5", ".5", "5.",
    "1e0", "12345678901234567890123456789012345678901234567890123456789012345.5"};

TEST_F(WorkbookTest, NumbersReadAsTheirTextsDoubleWhateverTheirForm)
{
    QString cells;
    for (const char* text : kNumberTexts)
        cells += QStringLiteral("<c><v>%1</v></c>").arg(QString::fromLatin1(text));
    // All texts go in one row as cells without references, so the cell at index c holds the text
    // at index c.
    writeHandmade("numeri.xlsx", "<row r=\"1\">" + cells + "</row>" + kSheetEnd);
    const auto reader = WorkbookReader::open(path("numeri.xlsx"));
    reader->openSheet(0);
    SheetRow row;
    ASSERT_TRUE(reader->nextRow(row));
    ASSERT_EQ(row.cells.size(), std::size(kNumberTexts));
    for (size_t c = 0; c < row.cells.size(); ++c) {
        bool ok = false;
        // Qt's conversion is the measure, for awkward texts too: 9007199254740993 is 2^53 + 1,
        // which no double can hold, and becomes 9007199254740992.
        const double expected = QString::fromLatin1(kNumberTexts[c]).toDouble(&ok);
        ASSERT_TRUE(ok) << kNumberTexts[c];
        EXPECT_EQ(row.cells[c].type, CellType::Number) << kNumberTexts[c];
        const double read = row.cells[c].value.toDouble();
        // The bytes are compared because == finds -0 and 0 equal and would let a lost sign pass.
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0)
            << kNumberTexts[c] << " read as " << read;
    }
}

// A value's text made of several pieces (an entity, a CDATA section, a comment between) reads
// whole; an empty one is a null text, as before.
TEST_F(WorkbookTest, ValueTextsReadWholeAcrossEntitiesAndSections)
{
    // The comment inside the number splits its digits: 1 and 2.5 must join to 12.5, where reading
    // the first piece alone would give 1. The character reference 47 is the slash of #N/A.
    writeHandmade("pezzi.xlsx",
                  QStringLiteral("<row r=\"1\"><c t=\"str\"><v>Rossi &amp; <![CDATA[C.]]>"
                                 "<!-- nota --> srl</v></c><c><v>1<!-- x -->2.5</v></c>"
                                 "<c t=\"str\"><v></v></c><c t=\"e\"><v>#N&#47;A</v></c>"
                                 "</row>")
                      + kSheetEnd);
    const auto reader = WorkbookReader::open(path("pezzi.xlsx"));
    reader->openSheet(0);
    SheetRow row;
    ASSERT_TRUE(reader->nextRow(row));
    ASSERT_EQ(row.cells.size(), 4u);
    EXPECT_EQ(row.cells[0].value.toString(), "Rossi & C. srl");
    EXPECT_EQ(row.cells[1].value.toDouble(), 12.5);
    EXPECT_EQ(row.cells[2].type, CellType::Text);
    EXPECT_TRUE(row.cells[2].value.toString().isNull());
    EXPECT_EQ(row.cells[3].type, CellType::Error);
    EXPECT_EQ(row.cells[3].value.toString(), "#N/A");
}

TEST_F(WorkbookTest, DateBeyondTheLastDayIsRefusedNamingTheRow)
{
    // 45000 is a day in 2023, while 30000000 days reach some 82,000 years past 1899, beyond the
    // year 9999.
    test::runPython(QString::fromUtf8(R"(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Date'
ws['A1'] = 45000; ws['A1'].number_format = 'dd/mm/yyyy'
ws['A2'] = 30000000; ws['A2'].number_format = 'dd/mm/yyyy'
wb.save(sys.argv[1])
)"), {path("date.xlsx")});
    const auto reader = WorkbookReader::open(path("date.xlsx"));
    reader->openSheet(0);
    SheetRow row;
    ASSERT_TRUE(reader->nextRow(row));
    try {
        reader->nextRow(row);
        FAIL() << "a date past 9999 read";
    } catch (const ordivo::Error& e) {
        EXPECT_EQ(e.number(), err::DamagedFile);
        EXPECT_TRUE(QString::fromStdString(e.what()).contains("foglio \"Date\", riga 2"))
            << e.what();
    }
}

struct DamageCase {
    const char* id;
    const char* rows;       // the sheet's XML after <sheetData>
    const char* shared;     // the shared texts part, nullptr for none
    // Taken over into the reader's limits. 1 << 20 leaves room for these small sheets; 40 bytes do
    // not hold even the opening worksheet tag with its namespace.
    qint64 maxSheetSize;
    const char* where;      // what the message must name
    int rowsBefore;         // rows handed on before the damage is met
};

// Rows are named by their r attribute, so index 7 in a table of one shared text is told at riga 5
// though that row is the second. Row number 0 is refused under the place riga 1. In the case over
// the bound no row is handed on and the message names the sheet's part instead.
const DamageCase kDamage[] = {
    {"cut_inside_a_row", "<row r=\"1\"><c><v>1</v></c></row><row r=\"2\"><c><v>2</v>", nullptr,
     1 << 20, "foglio \"Dati\", riga 2", 1},
    {"shared_index_past_end",
     "<row r=\"1\"><c t=\"s\"><v>0</v></c></row><row r=\"5\"><c t=\"s\"><v>7</v></c></row>"
     "</sheetData></worksheet>",
     "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>uno</t>"
     "</si></sst>", 1 << 20, "foglio \"Dati\", riga 5", 1},
    {"sheet_over_the_bound", "<row r=\"1\"><c><v>1</v></c></row></sheetData></worksheet>",
     nullptr, 40, "sheet1.xml", 0},
    {"bad_row_number", "<row r=\"0\"><c><v>1</v></c></row></sheetData></worksheet>", nullptr,
     1 << 20, "foglio \"Dati\", riga 1", 0},
    {"element_inside_a_value",
     "<row r=\"1\"><c><v>1</v></c></row><row r=\"2\"><c><v>1<b/></v></c></row>"
     "</sheetData></worksheet>",
     nullptr, 1 << 20, "foglio \"Dati\", riga 2): riga XML 1: Expected character data.", 1},
};

class WorkbookDamageTest : public WorkbookTest,
                           public ::testing::WithParamInterface<DamageCase> {};

TEST_P(WorkbookDamageTest, RefusedNamingFileAndPlace)
{
    const DamageCase& c = GetParam();
    // The shared texts part is found through this relationship, so it is added together with the
    // part. Without one, the null text makes writeHandmade leave the part out.
    const QString rels = c.shared ? QStringLiteral(
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>") : QString();
    writeHandmade("rotto.xlsx", QString::fromUtf8(c.rows), rels,
                  c.shared ? QString::fromUtf8(c.shared) : QString());
    WorkbookLimits limits;
    limits.maxSheetSize = c.maxSheetSize;
    int rows = 0;
    try {
        // Opening is inside the try too, since a case does not say at which step the damage must
        // be met; rows tells how far the reading got.
        const auto reader = WorkbookReader::open(path("rotto.xlsx"), limits);
        reader->openSheet(0);
        SheetRow row;
        while (reader->nextRow(row))
            ++rows;
        FAIL() << "read to the end";
    } catch (const ordivo::Error& e) {
        EXPECT_EQ(e.number(), err::DamagedFile);
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(path("rotto.xlsx"))) << e.what();
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QString::fromUtf8(c.where)))
            << e.what();
    }
    EXPECT_EQ(rows, c.rowsBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkbookDamageTest, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(WorkbookTest, TruncatedOrForeignFilesAreRefusedNamingTheFile)
{
    test::runPython(QString::fromUtf8(kOpenpyxl), {path("intero.xlsx")});
    QFile whole(path("intero.xlsx"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // A zip keeps its directory at the end, so half of one cannot be listed. testo.xls is plain
    // text under an .xls name, and the last has the xls opening bytes but 72 in all, less than the
    // 512 of the format's header.
    const struct {
        const char* name;
        QByteArray content;
    } files[] = {
        {"troncato.xlsx", bytes.left(bytes.size() / 2)},
        {"testo.xls", "CODCLI;RAGSOC\r\n"},
        {"xls_troncato.xls", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(64, 0)}};
    for (const auto& f : files) {
        QFile out(path(f.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.content);
        out.close();
        try {
            // The reader returned is dropped: open alone must refuse, before any sheet is asked
            // for.
            WorkbookReader::open(path(f.name));
            ADD_FAILURE() << f.name << " opened";
        } catch (const ordivo::Error& e) {
            EXPECT_EQ(e.number(), err::DamagedFile) << f.name;
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(path(f.name))) << e.what();
        }
    }
    try {
        WorkbookReader::open(path("manca.xlsx"));
        ADD_FAILURE() << "a missing file opened";
    } catch (const ordivo::Error& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
    }
}

// --- files that once ended the program ----------------------------------------------------

// freexl crashes on this file: the crash stays in the reading program, and the file is told
// damaged as any other.
TEST_F(WorkbookTest, AnXlsTheLibraryCrashesOnIsDamagedAndTheReadingGoesOn)
{
    const QString crash = path("danneggiato.xls");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_DAMAGED_FILES "/freexl-crash.xls"), crash));
    try {
        const auto reader = WorkbookReader::open(crash);
        // Open may succeed and the crash come later, while a sheet is read, so every sheet is gone
        // through.
        test::allCells(*reader);
        FAIL() << "read to the end";
    } catch (const ordivo::Error& e) {
        EXPECT_EQ(e.number(), err::DamagedFile);
        EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(
            QStringLiteral("Il file %1 è danneggiato").arg(crash)))
            << e.what();
    }
    // The next workbook reads as ever.
    test::runPython(QString::fromUtf8(kOpenpyxl), {path("clienti.xlsx")});
    EXPECT_EQ(read(path("clienti.xlsx")), kOpenpyxlCells);
}

// --- the .xls reading program -----------------------------------------------------------

struct InstallCase {
    const char* id;
    test::StandInXlsReader::Kind reader;
};

const InstallCase kInstallFaults[] = {{"missing", test::StandInXlsReader::Missing},
                                      {"not_executable", test::StandInXlsReader::NotExecutable}};

class ReaderInstallTest : public WorkbookTest,
                          public ::testing::WithParamInterface<InstallCase> {};

TEST_P(ReaderInstallTest, AnXlsWithoutItsReaderIsTheInstallationsFaultNamingTheReader)
{
    const test::StandInXlsReader reader(m_dir.path(), GetParam().reader);
    test::writeXlsHead(path("listino.xls"));
    try {
        WorkbookReader::open(path("listino.xls"));
        FAIL() << "opened";
    } catch (const ordivo::Error& e) {
        EXPECT_EQ(e.number(), err::ReaderNotInstalled);
        const QString text = QString::fromStdString(e.what());
        EXPECT_TRUE(text.startsWith(
            QStringLiteral("Il lettore dei file .xls %1 non è installato").arg(reader.program())))
            << e.what();
        EXPECT_TRUE(text.contains(QStringLiteral("installazione"))) << e.what();
        EXPECT_FALSE(text.contains(QStringLiteral("danneggiato"))) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReaderInstallTest, ::testing::ValuesIn(kInstallFaults),
                         [](const auto& info) { return std::string(info.param.id); });

// A reader that never answers is ended as soon as the caller stops, long before its limit.
TEST_F(WorkbookTest, ASilentReaderEndsWhenTheCallerStops)
{
    const test::StandInXlsReader reader(m_dir.path(), test::StandInXlsReader::Silent);
    test::writeXlsHead(path("muto.xls"));
    try {
        WorkbookReader::open(path("muto.xls"), {}, [&] { return reader.pid() == 0; });
        FAIL() << "the names came";
    } catch (const ordivo::Error& e) {
        EXPECT_EQ(e.number(), err::Cancelled);
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral("Lettura del file %1 interrotta.").arg(path("muto.xls")));
    }
    // With no process started the next check would pass for id 0 without proving anything.
    ASSERT_GT(reader.pid(), 0);
    // No wait here: the process must have ended by the time the Error arrives. One ended but not
    // yet waited for by its parent counts as ended too.
    EXPECT_FALSE(test::StandInXlsReader::running(reader.pid()));
}

constexpr const char* kChildReader = "ORDIVO_XLS_CHILD_READER";
constexpr const char* kChildFile = "ORDIVO_XLS_CHILD_FILE";

// As the child of the test below: waits on the stand-in reading the file until it is killed.
class ReadingChild : public ::testing::Environment {
public:
    // GoogleTest calls this before the tests in each run of the program, so an ordinary run must
    // get through it unchanged: it returns at the check below.
    void SetUp() override
    {
        const QString reader = qEnvironmentVariable(kChildReader);
        if (reader.isEmpty()) return;
        useXlsReaderProgram(reader);
        try {
            WorkbookReader::open(qEnvironmentVariable(kChildFile));
        } catch (const ordivo::Error& e) {
            std::fputs(e.what(), stderr);
        }
        // Met only if open comes back at all. Leaving at once keeps the child from running the
        // tests, among them the one that started it.
        std::_Exit(2);
    }
};
// Registered while the program's globals are set up, before the tests run. GoogleTest owns the
// object and deletes it; the pointer just gives the call a place outside a function.
const auto* const s_child = ::testing::AddGlobalTestEnvironment(new ReadingChild);

// Whether done() came true within a generous while, asked every few milliseconds.
bool eventually(const std::function<bool()>& done)
{
    const QDeadlineTimer limit(20000);
    while (!done() && !limit.hasExpired()) QThread::msleep(10);
    // Asked once more, so that a change during the last pause still counts.
    return done();
}

TEST_F(WorkbookTest, AReaderEndsWithTheProgramThatStartedItWhenThatIsKilled)
{
    const test::StandInXlsReader reader(m_dir.path(), test::StandInXlsReader::Silent);
    test::writeXlsHead(path("muto.xls"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildReader, reader.program());
    env.insert(kChildFile, path("muto.xls"));
    child.setProcessEnvironment(env);
    // Resolves to this very test program, started without arguments; the two variables alone send
    // it into ReadingChild's wait.
    child.start(QDir(QStringLiteral("/proc/self/exe")).canonicalPath(), {});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(eventually([&] { return reader.pid() > 0; }))
        << child.readAllStandardError().toStdString();
    // On Unix this is SIGKILL, which the child cannot catch, so no destructor or handler of its
    // own can end the reader.
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    // The reader's end comes on its own after the child's, hence the polling rather than a single
    // look.
    EXPECT_TRUE(eventually([&] { return !test::StandInXlsReader::running(reader.pid()); }));
}

// 2,500,000 distinct texts of 200 characters written inline: some 15 MB on disk, under the
// cell bound, yet over a gigabyte once held.
const std::string kLongTexts = std::string(kPackage) + R"(
def rows(f):
    filler = 'x' * 190
    for r in range(250000):
        f.write(('<row r="%d">' % (r + 1) + ''.join(
            '<c t="inlineStr"><is><t>%010d%s</t></is></c>' % (r * 10 + c, filler)
            for c in range(10)) + '</row>').encode())
    f.write(b'</sheetData></worksheet>')
package(sys.argv[1], rows)
)";

struct BoundCase {
    const char* id;
    std::function<void(const QString& file)> write;
    const char* sheet;
    QString refusal;
};

const BoundCase kBounds[] = {
    // one cell in the last column of each of 200,000 rows: about 1 MB on disk, thousands of
    // millions of cells if every row were held to its last one
    {"far_cells",
     [](const QString& file) {
         // Each row has a single number in the last column, XFD; held up to that cell, 200,000
         // rows of 16,384 make 3,276,800,000 cells.
         XlsxWriter writer(file);
         for (int r = 0; r < 200000; ++r)
             writer.writeNumber(r, kMaxColumns - 1, r);
         writer.close();
     },
     "Sheet1", QStringLiteral("supera le %1 celle").arg(Worksheet::kMaxCells)},
    {"long_texts",
     [](const QString& file) { test::runPython(QString::fromStdString(kLongTexts), {file}); },
     "Dati",
     QStringLiteral("supera i %1 MB di celle che si possono leggere")
         .arg(Worksheet::kMaxBytes >> 20)},
};

class SheetBoundTest : public WorkbookTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(SheetBoundTest, ASheetBeyondItsBoundIsRefusedWithinBoundedMemory)
{
    const QString file = path("grande.xlsx");
    GetParam().write(file);
    const auto reader = WorkbookReader::open(file);
    // Set after the file is written and opened, so that the cap of 2^30 bytes bears on reading the
    // sheet. A reader that first held the sheet and then measured it would run out of memory, and
    // the catch below takes an Error alone.
    ordivo::test::MemoryLimit limit(rlim_t(1) << 30);
    try {
        Worksheet::read(*reader, 0);
        FAIL() << "the whole sheet was held";
    } catch (const ordivo::Error& e) {
        EXPECT_EQ(e.number(), err::DamagedFile);
        const QString text = QString::fromStdString(e.what());
        EXPECT_TRUE(text.startsWith(QStringLiteral("Il file %1 è danneggiato").arg(file)))
            << e.what();
        EXPECT_TRUE(text.contains(QStringLiteral("foglio \"%1\", riga").arg(GetParam().sheet)))
            << e.what();
        EXPECT_TRUE(text.contains(GetParam().refusal)) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SheetBoundTest, ::testing::ValuesIn(kBounds),
                         [](const auto& info) { return std::string(info.param.id); });

// --- a sheet saved as a copy ----------------------------------------------------------------

const char* const kCellsOfCopy = R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
# the cells the file holds, never the grid up to its far corner
for (r, c), cell in sorted(ws._cells.items()):
    fill = cell.fill.fgColor.rgb[-6:] if cell.fill.fill_type else ''
    print('%s|%s|%s' % (cell.coordinate, '' if cell.value is None else cell.value, fill))
)";

// The sheet read back from a workbook our writer made in the folder.
Worksheet readBack(const ordivo::test::TempFolder& dir,
                   const std::function<void(XlsxWriter&)>& write)
{
    const QString file = dir.file(QStringLiteral("origine.xlsx"));
    {
        XlsxWriter writer(file);
        write(writer);
        writer.close();
    }
    const auto reader = WorkbookReader::open(file);
    // The reader ends with this function, so the Worksheet returned has to hold its cells itself.
    return Worksheet::read(*reader, 0);
}

struct CopyCase {
    const char* id;
    std::function<Worksheet(const ordivo::test::TempFolder&)> sheet;
    qint64 visited;  // cells held, each row up to its last one, and fills beyond them
    // One line per cell the copy holds, as kCellsOfCopy prints them: coordinate, value, fill,
    // sorted by row and then column.
    QStringList cells;
};

// In far_corners row 1 counts up to its last cell, 16,384, and the last row counts 1, so 16,385 in
// all, against 17,179,869,184 cells in the full grid. In fills_beyond_cells row 1 counts 1, row 3
// counts 2 (A3 and B3, whose fill adds nothing), and the lone fill at AE5 counts 1.
const CopyCase kCopies[] = {
    {"far_corners",
     [](const ordivo::test::TempFolder& dir) {
         return readBack(dir, [](XlsxWriter& w) {
             w.writeText(0, kMaxColumns - 1, QStringLiteral("ultima colonna"));
             w.writeNumber(kMaxRows - 1, 0, 7);
         });
     },
     kMaxColumns + 1,
     {"XFD1|ultima colonna|", "A1048576|7|"}},
    {"fills_beyond_cells",
     [](const ordivo::test::TempFolder&) {
         Worksheet sheet(QStringLiteral("Esiti"));
         sheet.setText(0, 0, QStringLiteral("CODICE"));
         sheet.setText(2, 1, QStringLiteral("Ok - Aggiunto"));
         sheet.setFillColour(2, 1, 35);
         sheet.setFillColour(4, 30, 38);  // coloured, with no value
         return sheet;
     },
     1 + 2 + 1,
     {"A1|CODICE|", "B3|Ok - Aggiunto|CCFFCC", "AE5||FF99CC"}},
};

class WorksheetCopyTest : public WorkbookTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(WorksheetCopyTest, TheCopyHoldsWhatTheSheetHoldsGoingThroughNothingElse)
{
    const Worksheet sheet = GetParam().sheet(m_dir);
    const QString copy = path("copia.xlsx");
    // saveAs returns how many cells it went through, which is how the test tells that the empty
    // grid between them was left alone.
    EXPECT_EQ(sheet.saveAs(copy), GetParam().visited);
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(kCellsOfCopy), copy});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
              GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorksheetCopyTest, ::testing::ValuesIn(kCopies),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::sheet
