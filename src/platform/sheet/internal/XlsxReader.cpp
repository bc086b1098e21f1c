// Sheet cells as the spreadsheet program shows them: the cell's type attribute says text,
// boolean or error, and a number is a date only when its cell format shows one.
#include "platform/sheet/internal/XlsxReader.h"

#include "platform/sheet/A1Address.h"
#include "platform/sheet/internal/Damage.h"

#include <QCoreApplication>

#include <charconv>

namespace ordivo::sheet::internal {
namespace {

// Element and attribute names compared inline: the comparisons run several times a cell.
template <std::size_t N>
bool is(QStringView text, const char16_t (&name)[N])
{
    // N counts the closing zero of the literal: u"row" has N = 4 and matches three characters.
    if (text.size() != qsizetype(N - 1))
        return false;
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (text[qsizetype(i)].unicode() != name[i])
            return false;
    return true;
}

// Only ASCII digits pass, unlike QChar::isDigit, because toNumber narrows the accepted characters
// to char.
bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// A number as QStringView::toDouble reads it. The plain form writers store
// (-digits[.digits][E[+-]digits]) is converted directly, which gives the same nearest double
// without the locale's parsing; any other text, or one out of range, goes the general way.
double toNumber(QStringView text, bool* ok)
{
    // Size of the buffer on the stack; longer texts take the general way.
    constexpr qsizetype kLongest = 64;
    const qsizetype n = text.size();
    if (n == 0 || n > kLongest)
        return text.toDouble(ok);
    qsizetype i = text[0] == u'-' ? 1 : 0;
    // Moves i past a run of digits and tells whether there was at least one, so "1." and "2E" do
    // not count as plain.
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < n && isDigit(text[i]))
            ++i;
        return i > from;
    };
    bool plain = digits();
    if (plain && i < n && text[i] == u'.') {
        ++i;
        plain = digits();
    }
    if (plain && i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        plain = digits();
    }
    // Something left over, such as the space in "12 ", also means that the text is not plain.
    if (!plain || i != n)
        return text.toDouble(ok);
    char ascii[kLongest];
    for (qsizetype k = 0; k < n; ++k)
        ascii[k] = char(text[k].unicode());
    double number = 0;
    const auto [end, error] = std::from_chars(ascii, ascii + n, number);
    if (error != std::errc() || end != ascii + n)
        return text.toDouble(ok);
    *ok = true;
    return number;
}

}  // namespace

// The order matters: readBook needs the open package, and the tables need the part names it finds.
// Both tables are optional, and one that is named but absent counts as none, hence the indexOf
// tests. Without styles no number becomes a date; without shared texts a cell that refers to one
// is raised when read.
XlsxReader::XlsxReader(const QString& path, const WorkbookLimits& limits)
    : m_path(path), m_limits(limits)
{
    if (!m_zip.open(path))
        raiseDamaged(path, {}, m_zip.errorString());
    m_book = readBook(m_zip, path, limits);
    if (!m_book.sharedStrings.isEmpty() && m_zip.indexOf(m_book.sharedStrings) >= 0)
        m_shared = readSharedStrings(m_zip, m_book.sharedStrings, path, limits);
    if (!m_book.styles.isEmpty() && m_zip.indexOf(m_book.styles) >= 0)
        m_dateStyles = readDateStyles(m_zip, m_book.styles, path, limits);
}

QStringList XlsxReader::sheetNames() const
{
    QStringList names;
    for (const XlsxSheet& sheet : m_book.sheets)
        names << sheet.name;
    return names;
}

void XlsxReader::openSheet(int index)
{
    Q_ASSERT(index >= 0 && index < int(m_book.sheets.size()));
    // The XML reader lets go of the old stream before the stream is destroyed, as it holds only a
    // pointer to it.
    m_xml.clear();
    m_stream.reset();
    // Must be set before the checks below, because raise takes the sheet's name from m_sheet.
    m_sheet = index;
    // With -1, a first row without a number becomes row 0, and any row number from 1 up is
    // accepted as the first.
    m_lastRow = -1;
    m_done = false;
    const QString& entry = m_book.sheets[size_t(index)].entry;
    const int found = m_zip.indexOf(entry);
    if (found < 0)
        raise(QStringLiteral("parte del foglio mancante: ") + entry, -1);
    m_stream = m_zip.openEntry(found, m_limits.maxSheetSize);
    if (!m_stream)
        raise(m_zip.errorString(), -1);
    m_xml.setDevice(m_stream.get());
}

void XlsxReader::raise(const QString& what, int row) const
{
    raiseDamaged(m_path, sheetPlace(m_book.sheets[size_t(m_sheet)].name, row), what);
}

void XlsxReader::raiseXml(int row) const
{
    // The stream is asked first: when unpacking fails, the XML error is only its consequence.
    if (m_stream->failed())
        raise(m_stream->errorString(), row);
    raise(QStringLiteral("riga XML %1: %2").arg(m_xml.lineNumber()).arg(m_xml.errorString()), row);
}

// Pulls tokens until a row with content is found; readRow consumes that row up to its end tag, so
// the next call goes on right after it. Rows that turn out empty are passed over, and the caller
// sees the gap in row.index.
bool XlsxReader::nextRow(SheetRow& row)
{
    Q_ASSERT(m_sheet >= 0);
    while (!m_done) {
        const auto token = m_xml.readNext();
        if (token == QXmlStreamReader::StartElement && is(m_xml.name(), u"row")) {
            readRow(row);
            if (!row.cells.empty())
                return true;
        } else if (token == QXmlStreamReader::EndElement && is(m_xml.name(), u"sheetData")) {
            m_done = true;  // what follows the cells (merges, layout) is not read
        } else if (token == QXmlStreamReader::Invalid) {
            // The fault lies after the last row begun, so the row following it is the closest
            // place to name.
            raiseXml(m_lastRow + 1);
        } else if (token == QXmlStreamReader::EndDocument) {
            m_done = true;
        }
    }
    return false;
}

void XlsxReader::readRow(SheetRow& row)
{
    const QStringView r = m_xml.attributes().value(QLatin1String("r"));
    int index = m_lastRow + 1;
    if (!r.isEmpty()) {
        bool ok = false;
        // Numbers in the file start at 1 and must rise: after r="5" (index 4), another "5" or a
        // "3" is raised, while "9" simply leaves a gap. A row without a number follows the
        // previous one.
        index = r.toInt(&ok) - 1;
        if (!ok || index < 0 || index >= kMaxRows || index <= m_lastRow)
            raise(QStringLiteral("numero di riga non valido: ") + r.toString(), m_lastRow + 1);
    }
    // Updated before the cells are read, since makeCell names this row in its errors.
    m_lastRow = index;
    row.index = index;
    row.cells.clear();
    // Handed to readCell by reference: a cell without an address takes the column after the
    // previous cell, so the first gets 0.
    int column = -1;
    while (true) {
        const auto token = m_xml.readNext();
        if (token == QXmlStreamReader::StartElement && is(m_xml.name(), u"c"))
            readCell(row, column);
        else if (token == QXmlStreamReader::StartElement)
            m_xml.skipCurrentElement();
        else if (token == QXmlStreamReader::EndElement)
            break;  // the row's own end: every child element was read whole
        else if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
            raiseXml(index);
    }
    while (!row.cells.empty() && row.cells.back().type == CellType::Empty)
        row.cells.pop_back();
}

// Starts on the opening tag of a cell and returns after its closing tag, which readRow relies on
// to recognise the end of the row.
void XlsxReader::readCell(SheetRow& row, int& column)
{
    // one pass over the attributes: this runs for every cell of the sheet
    const QXmlStreamAttributes attributes = m_xml.attributes();  // keeps the views below valid
    QStringView r;
    QStringView type;
    int style = 0;
    for (const QXmlStreamAttribute& a : attributes) {
        const QStringView name = a.name();
        if (name.size() != 1)
            continue;
        if (name[0] == u'r')
            r = a.value();
        else if (name[0] == u't')
            type = a.value();
        else if (name[0] == u's')
            style = a.value().toInt();
    }
    if (r.isEmpty()) {
        ++column;
    } else {
        // Only the letters are used, "BC" from "BC12"; the row is the one readRow established.
        qsizetype letters = 0;
        while (letters < r.size() && r[letters].isLetter())
            ++letters;
        column = columnIndex(r.first(letters));
    }
    if (column < 0 || column >= kMaxColumns)
        raise(QStringLiteral("indirizzo di cella non valido: ") + r.toString(), row.index);
    // one buffer for every cell's text: a number's is converted where it stands
    QString& value = m_text;
    // truncate keeps the memory already allocated for the next cell.
    value.truncate(0);
    bool hasValue = false;
    while (true) {
        const auto token = m_xml.readNext();
        if (token == QXmlStreamReader::StartElement && is(m_xml.name(), u"v")) {
            value.truncate(0);
            appendText(value);
            hasValue = true;
        } else if (token == QXmlStreamReader::StartElement && is(m_xml.name(), u"is")) {
            value.truncate(0);
            hasValue = true;
            // The depth counts open elements, starting with <is> itself: a run <r> raises it to 2
            // and its end brings it back to 1, until </is> gives 0. appendText and
            // skipCurrentElement consume their own end tags, which therefore must not be counted.
            for (int depth = 1; depth > 0;) {
                const auto inner = m_xml.readNext();
                if (inner == QXmlStreamReader::StartElement && is(m_xml.name(), u"rPh"))
                    m_xml.skipCurrentElement();
                else if (inner == QXmlStreamReader::StartElement && is(m_xml.name(), u"t"))
                    appendText(value);
                else if (inner == QXmlStreamReader::StartElement)
                    ++depth;
                else if (inner == QXmlStreamReader::EndElement)
                    --depth;
                else if (inner == QXmlStreamReader::Invalid)
                    raiseXml(row.index);
            }
        } else if (token == QXmlStreamReader::StartElement) {
            m_xml.skipCurrentElement();  // the formula: its last result is in <v>
        } else if (token == QXmlStreamReader::EndElement) {
            break;
        } else if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument) {
            raiseXml(row.index);
        }
    }
    if (m_xml.hasError())
        raiseXml(row.index);
    // Columns that the file leaves out get default cells: after A, a cell in D makes the row four
    // long. The row never shrinks here, so a cell given out of order still finds its place, and a
    // repeated one replaces the earlier.
    if (size_t(column) >= row.cells.size())
        row.cells.resize(size_t(column) + 1);
    if (is(type, u"s") && hasValue) {
        bool ok = false;
        const qlonglong shared = QStringView(value).toLongLong(&ok);
        if (!ok || shared < 0 || shared >= qlonglong(m_shared.size()))
            raise(QStringLiteral("testo condiviso %1 oltre la tabella di %2 testi")
                      .arg(value).arg(m_shared.size()), row.index);
        // QString shares its data, so a text used by many cells is stored once.
        row.cells[size_t(column)] = {CellType::Text, m_shared[size_t(shared)]};
        return;
    }
    // value may be moved into the cell, so it must not be read after this call.
    row.cells[size_t(column)] = makeCell(type, style, value, hasValue);
}

// The element's text appended to into, as readElementText gives it (a child element is an
// error), with no string of its own for each cell.
void XlsxReader::appendText(QString& into)
{
    while (true) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            into.append(m_xml.text());
            break;
        case QXmlStreamReader::EndElement:
            return;
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::Comment:
            break;
        default:
            // An error already reported keeps its message. Either way the next readNext returns
            // Invalid, which readCell turns into raiseXml.
            if (!m_xml.hasError())
                m_xml.raiseError(
                    QCoreApplication::translate("QXmlStream", "Expected character data."));
            return;
        }
    }
}

// A text leaves value to the cell; an empty one is null, as an element's text without
// characters reads.
Cell XlsxReader::makeCell(QStringView type, int style, QString& value, bool hasValue) const
{
    // A cell that has only a style ends here, whatever its type, and readRow drops it when it
    // stands at the end of the row.
    if (!hasValue)
        return {};
    const auto text = [&value] { return value.isEmpty() ? QString() : std::move(value); };
    if (is(type, u"inlineStr") || is(type, u"str"))
        return {CellType::Text, text()};
    if (is(type, u"b"))
        return {CellType::Boolean, is(value, u"1") || is(value, u"true")};
    if (is(type, u"e"))
        return {CellType::Error, text()};
    if (is(type, u"d")) {
        const QDateTime date = QDateTime::fromString(value, Qt::ISODateWithMs);
        if (!date.isValid())
            raise(QStringLiteral("data non valida: ") + value, m_lastRow);
        // The clock reading is kept and only labelled UTC, not converted: 14:30 with an offset of
        // +02:00 stays 14:30.
        return {CellType::Date, QDateTime(date.date(), date.time(), Qt::UTC)};
    }
    bool ok = false;
    // Cells without a type, or with one not handled above, are read as numbers; an empty value is
    // not a number and is raised.
    const double number = toNumber(value, &ok);
    if (!ok)
        raise(QStringLiteral("numero non valido: ") + value, m_lastRow);
    // A style number beyond the table is tolerated and leaves the cell a plain number.
    if (style >= 0 && size_t(style) < m_dateStyles.size() && m_dateStyles[size_t(style)]) {
        // 31/12/9999 is the last day both the format and the legacy date hold
        if (number < 0 || number > 2958465)
            raise(QStringLiteral("data fuori dall'intervallo: ") + value, m_lastRow);
        return {CellType::Date, dateFromSerial(number, m_book.date1904)};
    }
    return {CellType::Number, number};
}

}  // namespace ordivo::sheet::internal
