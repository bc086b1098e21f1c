// freexl decides dates by the cell's format, as the spreadsheet program shows them, and hands
// texts over in UTF-8.
#include "platform/sheet/internal/XlsReader.h"

#include "platform/sheet/internal/Damage.h"

#include <QFile>
#include <QDateTime>
#include <QFileInfo>

#include <freexl.h>

#include <cstring>

namespace ordivo::sheet::internal {
namespace {

// Reads an .xls workbook through freexl, one row at a time. Opening fills the list of sheet names
// and refuses a file that is too large, unreadable or protected by a password. A sheet must then
// be chosen with openSheet, which makes it the library's active one, before nextRow walks its rows
// and has readCell convert the cells. The handle and the position in the sheet are shared state,
// so one reader serves one sheet at a time.
QString describe(int code)
{
    switch (code) {
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("memoria insufficiente");
    case FREEXL_BIFF_ILLEGAL_SST_INDEX: return QStringLiteral("testo condiviso oltre la tabella");
    case FREEXL_CRAFTED_FILE: return QStringLiteral("struttura interna non valida");
    case FREEXL_UNSUPPORTED_CHARSET: return QStringLiteral("codifica dei caratteri non gestita");
    default: return QStringLiteral("errore di lettura %1").arg(code);
    }
}

// The digits of text[from, from + count); the texts come from the library in fixed layouts
// ("2024-03-05", "2024-03-05 14:30:00", "14:30:00"), read by hand since there are many.
int digits(const char* text, int from, int count)
{
    // No sign or space is accepted: a single other character gives -1, which is no valid month,
    // day, hour, minute or second, so the QDate or QTime built from it is invalid.
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

QDate datePart(const char* text)
{
    // The length test keeps the fixed positions inside the text: in "2024-03-05" the year starts
    // at 0, the month at 5 and the day at 8. The separators are not looked at.
    if (std::strlen(text) < 10)
        return {};
    return QDate(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
}

QTime timePart(const char* text)
{
    if (std::strlen(text) < 8)
        return {};
    return QTime(digits(text, 0, 2), digits(text, 3, 2), digits(text, 6, 2));
}

}  // namespace

XlsReader::XlsReader(const QString& path, const WorkbookLimits& limits) : m_path(path)
{
    // the library reads the whole file into memory
    if (QFileInfo(path).size() > limits.maxFileSize)
        raiseDamaged(path, {}, QStringLiteral("dimensione oltre il limite"));
    const int opened = freexl_open(QFile::encodeName(path).constData(), &m_handle);
    if (opened != FREEXL_OK)
        raiseDamaged(path, {}, describe(opened));
    unsigned info = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK
        && info == FREEXL_BIFF_OBFUSCATED)
        raiseDamaged(path, {}, QStringLiteral("cartella protetta da password"));
    unsigned sheets = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        raiseDamaged(path, {}, QStringLiteral("elenco dei fogli illeggibile"));
    for (unsigned i = 0; i < sheets; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(m_handle, static_cast<unsigned short>(i), &name)
            != FREEXL_OK)
            raiseDamaged(path, {}, QStringLiteral("nome del foglio %1 illeggibile").arg(i + 1));
        // fromUtf8 copies the characters, so m_names does not depend on memory held by the
        // library.
        m_names << QString::fromUtf8(name ? name : "");
    }
}

XlsReader::~XlsReader()
{
    if (m_handle)
        freexl_close(m_handle);
}

QStringList XlsReader::sheetNames() const
{
    return m_names;
}

void XlsReader::raise(const QString& what, int row) const
{
    raiseDamaged(m_path, sheetPlace(m_names.value(m_sheet), row), what);
}

void XlsReader::openSheet(int index)
{
    Q_ASSERT(index >= 0 && index < m_names.size());
    // Set before the library is called, because raise finds the sheet's name through m_sheet.
    m_sheet = index;
    m_next = 0;
    m_rows = 0;
    m_columns = 0;
    int code = freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index));
    if (code == FREEXL_OK)
        code = freexl_worksheet_dimensions(m_handle, &m_rows, &m_columns);
    if (code != FREEXL_OK)
        raise(describe(code), -1);
}

bool XlsReader::nextRow(SheetRow& row)
{
    Q_ASSERT(m_sheet >= 0);
    while (m_next < m_rows) {
        const unsigned index = m_next++;
        row.index = int(index);
        row.cells.clear();
        for (unsigned short column = 0; column < m_columns; ++column)
            row.cells.push_back(readCell(index, column));
        // Only the empty cells at the end go, so a cell's position in the row stays its column:
        // number, empty, text, empty becomes three cells. A row left with none is skipped, and the
        // next one returned still carries its true index.
        while (!row.cells.empty() && row.cells.back().type == CellType::Empty)
            row.cells.pop_back();
        if (!row.cells.empty())
            return true;
    }
    return false;
}

Cell XlsReader::readCell(unsigned row, unsigned short column) const
{
    FreeXL_CellValue value;
    const int code = freexl_get_cell_value(m_handle, row, column, &value);
    if (code != FREEXL_OK)
        raise(describe(code), int(row));
    switch (value.type) {
    // A double holds every 32-bit integer exactly, so nothing is lost here.
    case FREEXL_CELL_INT: return {CellType::Number, double(value.value.int_value)};
    case FREEXL_CELL_DOUBLE: return {CellType::Number, value.value.double_value};
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return {CellType::Text, QString::fromUtf8(value.value.text_value)};
    case FREEXL_CELL_DATE:
        return {CellType::Date,
                QDateTime(datePart(value.value.text_value), QTime(0, 0), Qt::UTC)};
    case FREEXL_CELL_DATETIME: {
        const char* text = value.value.text_value;
        // In "2024-03-05 14:30:00" the time starts at 11 and the whole takes 19 characters. A
        // shorter text gives a null QTime, which QDateTime turns into midnight when the date is
        // valid.
        const QTime time = std::strlen(text) >= 19 ? timePart(text + 11) : QTime();
        return {CellType::Date, QDateTime(datePart(text), time, Qt::UTC)};
    }
    case FREEXL_CELL_TIME:
        // A time without a day is put on 30/12/1899, day zero of the spreadsheet serial count, so
        // it travels as a Date cell like the others.
        return {CellType::Date,
                QDateTime(QDate(1899, 12, 30), timePart(value.value.text_value), Qt::UTC)};
    default: return {};
    }
}

}  // namespace ordivo::sheet::internal
