// Text tables read as the schema.ini beside them describes: layouts, character sets, types,
// quoting, and damaged files refused naming the line.
#include "platform/sheet/TextTable.h"
#include "platform/sheet/Workbook.h"
#include "platform/vb/Error.h"

#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace ordivo::sheet {
namespace {

struct TextCase {
    const char* id;
    const char* schema;     // schema.ini, nullptr for none
    const char* fileName;   // the data file as written on disk
    // A QByteArray, since the bytes need not be UTF-8 and may include zeros, as in the Unicode
    // case, where a plain C string would end early.
    QByteArray data;
    const char* columns;    // "name:type" joined by "|"
    const char* rows;       // each row's values joined by "|", rows by "\n"; "~" for null
};

// Writes a value the way the rows of the tables below spell it; a null becomes ~, which keeps it
// apart from an empty text.
QString show(const QVariant& v)
{
    // Comes first because a null can still carry a type: a null Double would otherwise print as 0.
    if (v.isNull())
        return QStringLiteral("~");
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // Fifteen digits with no trailing zeros: 12,50 read as a Double shows as 12.5.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// In fixed_length the widths 4, 5 and 6 cut the first line into A1, 12 and prima with the blanks
// dropped; the second line ends after nine characters, so NOTE is null. The OEM bytes are split
// into two literals because b is a hex digit and would be taken into the escape before it. The
// file of no_schema_no_header_names has one line, taken as the header, hence two columns and no
// rows.
const TextCase kCases[] = {
    {"csv_with_header", "[clienti.txt]\r\nFormat=CSVDelimited\r\nColNameHeader=True\r\n",
     "clienti.txt", "CODCLI,RAGSOC\r\n1,Rossi\r\n2,Bianchi\r\n", "CODCLI:|RAGSOC:",
     "1|Rossi\n2|Bianchi"},
    {"delimited_typed", "[dati.txt]\nFormat=Delimited(;)\nColNameHeader=False\n"
     "Col1=CODCLI Long\nCol2=\"Ragione sociale\" Text Width 40\nCol3=FIDO Currency\n",
     "dati.txt", "7;Verdi;1500.5\n8;;\n", "CODCLI:Long|Ragione sociale:Text|FIDO:Currency",
     "7|Verdi|1500.5\n8|~|~"},
    {"fixed_length", "[fissi.txt]\nFormat=FixedLength\nColNameHeader=False\n"
     "Col1=COD Text Width 4\nCol2=QTA Short Width 5\nCol3=NOTE Text Width 6\n",
     "fissi.txt", "A1     12prima\nB2  -3   \n", "COD:Text|QTA:Short|NOTE:Text",
     "A1|12|prima\nB2|-3|~"},
    {"fixed_length_header_skipped", "[fh.txt]\nFormat=FixedLength\n"
     "Col1=COD Text Width 4\nCol2=QTA Short Width 5\n", "fh.txt", "COD QTA  \nA1     12\n",
     "COD:Text|QTA:Short", "A1|12"},
    {"tab_delimited", "[t.txt]\nFormat=TabDelimited\n", "t.txt", "A\tB\nx y\tz\n", "A:|B:",
     "x y|z"},
    {"quoted_separator_and_doubled_quote", "[q.txt]\nFormat=Delimited(;)\n", "q.txt",
     "A;B\n\"uno; due\";\"detto \"\"bene\"\"\"\n", "A:|B:", "uno; due|detto \"bene\""},
    {"quoted_line_break", "[q.txt]\nFormat=CSVDelimited\n", "q.txt",
     "NOTE,N\r\n\"prima riga\r\nseconda\",2\r\n", "NOTE:|N:", "prima riga\r\nseconda|2"},
    {"oem_character_set", "[o.txt]\nCharacterSet=OEM\n", "o.txt", "CITTA\n\x8A" "bol\n",
     "CITTA:", "èbol"},
    {"code_page_1252_euro", "[e.txt]\nCharacterSet=1252\n", "e.txt", "PREZZO\n\x80 5\n",
     "PREZZO:", "€ 5"},
    {"unicode_with_bom", "[u.txt]\nCharacterSet=Unicode\n", "u.txt",
     QByteArray::fromHex("FFFE41000A00E8000A00"), "A:", "è"},
    {"date_time_format", "[d.txt]\nDateTimeFormat=dd/mm/yyyy\nCol1=DATA DateTime\n", "d.txt",
     "DATA\n05/03/2024\n", "DATA:DateTime", "2024-03-05 00:00"},
    {"decimal_comma", "[n.txt]\nFormat=Delimited(;)\nDecimalSymbol=,\nCol1=PREZZO Double\n",
     "n.txt", "PREZZO\n12,50\n", "PREZZO:Double", "12.5"},
    {"section_found_ignoring_case", "[DATI.TXT]\nFormat=Delimited(;)\n", "dati.txt",
     "A;B\n1;2\n", "A:|B:", "1|2"},
    {"column_without_coln_named_by_header", "[h.txt]\nCol1=CODICE Long\n", "h.txt",
     "CODCLI,CITTA\n3,Roma\n", "CODICE:Long|CITTA:", "3|Roma"},
    {"no_schema_no_header_names", nullptr, "z.txt", "a,b\n", "a:|b:", ""},
    {"blank_lines_skipped", "[b.txt]\nColNameHeader=False\n", "b.txt", "1\n\n2\n", "F1:",
     "1\n2"},
};

class TextFolder : public ::testing::Test {
protected:
    void write(const QString& name, const QByteArray& content)
    {
        QFile f(m_dir.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file closes when f goes out of scope, so the content is on disk before a reader is
        // made.
        f.write(content);
    }
    ordivo::test::TempFolder m_dir;
};

class TextTableTest : public TextFolder, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextTableTest, ReadsAsTheSchemaSays)
{
    const TextCase& c = GetParam();
    // Saved as Schema.ini here and as schema.ini in the damage tests: on a file system that tells
    // case apart, the reader has to accept both spellings.
    if (c.schema)
        write("Schema.ini", c.schema);
    write(c.fileName, c.data);
    TextTableReader reader(m_dir.path(), QString::fromUtf8(c.fileName));
    QStringList columns;
    for (const TextColumn& column : reader.columns())
        columns << column.name + u':' + column.type;
    QStringList rows;
    TextRow row;
    while (reader.nextRow(row)) {
        QStringList values;
        for (const QVariant& v : row.values)
            values << show(v);
        rows << values.join(u'|');
    }
    EXPECT_EQ(columns.join(u'|'), QString::fromUtf8(c.columns));
    EXPECT_EQ(rows.join(u'\n'), QString::fromUtf8(c.rows));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextTableTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.id); });

struct TextDamage {
    const char* id;
    const char* schema;
    QByteArray data;
    // A part of the message: the line counts from 1 and includes the header.
    const char* where;
    // Rows handed on before the error; a 1 shows that the reader refuses on reaching the damage
    // and not at the start.
    int rowsBefore;
};

const TextDamage kDamage[] = {
    {"unclosed_quote_at_end", "[x.txt]\nFormat=CSVDelimited\n",
     "A,B\n1,2\n3,\"aperta\n4,5\n", "riga 3", 1},
    {"value_not_of_its_type", "[x.txt]\nCol1=N Long\n", "N\n1\ndue\n", "riga 3, colonna N", 1},
    {"integer_out_of_range", "[x.txt]\nCol1=N Byte\n", "N\n256\n", "riga 2", 0},
    {"unknown_character_set", "[x.txt]\nCharacterSet=99999\n", "A\n", "x.txt", 0},
    {"bad_utf8", "[x.txt]\nCharacterSet=65001\n", "A\n\xC3(\n", "riga 2", 0},
};

class TextDamageTest : public TextFolder, public ::testing::WithParamInterface<TextDamage> {};

TEST_P(TextDamageTest, RefusedNamingFileAndLine)
{
    const TextDamage& c = GetParam();
    write("schema.ini", c.schema);
    write("x.txt", c.data);
    // Declared outside the try so that the count is still there after the throw.
    int rows = 0;
    try {
        TextTableReader reader(m_dir.path(), "x.txt");
        TextRow row;
        while (reader.nextRow(row))
            ++rows;
        FAIL() << "read to the end";
    } catch (const ordivo::Error& e) {
        const QString text = QString::fromStdString(e.what());
        EXPECT_EQ(e.number(), err::DamagedFile);
        EXPECT_TRUE(text.contains(m_dir.file("x.txt"))) << e.what();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.where))) << e.what();
    }
    EXPECT_EQ(rows, c.rowsBefore);
}

TEST_F(TextFolder, DataFileNameNeverLeavesTheFolder)
{
    // fuori.txt really exists one level above the folder given, so its refusal cannot come from a
    // missing file. A name with a subfolder and one with a backslash are refused as well.
    QDir(m_dir.path()).mkpath("dentro");
    write("fuori.txt", "A\n1\n");
    for (const char* name : {"../fuori.txt", "..", "sotto/x.txt", "..\\fuori.txt"}) {
        try {
            // No row is asked for: the constructor itself must throw.
            TextTableReader reader(m_dir.file("dentro"), QString::fromUtf8(name));
            ADD_FAILURE() << name << " opened";
        } catch (const ordivo::Error& e) {
            EXPECT_EQ(e.number(), err::DamagedFile) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextDamageTest, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::sheet
