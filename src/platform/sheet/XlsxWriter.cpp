// Writing a workbook through libxlsxwriter.
#include "platform/sheet/XlsxWriter.h"

#include <QFile>
#include <QHash>

#include <stdexcept>

#include <xlsxwriter.h>

namespace ordivo::sheet {

// Builds a one-sheet xlsx file through libxlsxwriter. The constructor opens the book and adds its
// sheet, the write calls turn Qt values into the library's types, and close() produces the file.
// State carries the handles these steps share and a cache of formats, so cells that look alike use
// one format object. A non-null book means the file is still to be closed. Sheet and formats die
// with the book, so nothing may be written after close().
struct XlsxWriter::State {
    QString path;
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    QHash<QString, lxw_format*> formats;  // formats are owned by the workbook

    // The shared format of that look; none for the plain one.
    lxw_format* format(const QString& numberFormat, bool bold, int fill) {
        if (numberFormat.isEmpty() && !bold && fill == kNoFill) return nullptr;
        // The separators keep the three parts from running together: "dd/mm/yyyy", not bold, fill
        // 255 is keyed as the format, 0 and 255 with QChar(1) between them.
        const QString key = numberFormat + QChar(1) + QString::number(bold) + QChar(1)
                            + QString::number(fill);
        lxw_format* f = formats.value(key);
        if (f) return f;
        f = workbook_add_format(book);
        if (!numberFormat.isEmpty()) format_set_num_format(f, numberFormat.toUtf8().constData());
        if (bold) format_set_bold(f);
        if (fill != kNoFill) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, lxw_color_t(fill));
        }
        formats.insert(key, f);
        return f;
    }
};

namespace {
[[noreturn]] void fail(const QString& path) {
    throw std::runtime_error(("cannot write " + path).toStdString());
}
}  // namespace

XlsxWriter::XlsxWriter(const QString& path, bool streaming) : m_state(std::make_unique<State>()) {
    m_state->path = path;
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook_options options{};
    options.constant_memory = streaming ? LXW_TRUE : LXW_FALSE;
    m_state->book = workbook_new_opt(file.constData(), &options);
    if (!m_state->book) fail(path);
    m_state->sheet = workbook_add_worksheet(m_state->book, nullptr);
}

// Reached with a book only when close() was not called, for instance when an exception unwinds the
// caller. The result is dropped, since throwing from a destructor would end the program.
XlsxWriter::~XlsxWriter() {
    if (m_state->book) workbook_close(m_state->book);
}

void XlsxWriter::writeText(int row, int col, const QString& text, bool bold, int fill) {
    worksheet_write_string(m_state->sheet, lxw_row_t(row), lxw_col_t(col),
                           text.toUtf8().constData(), m_state->format({}, bold, fill));
}

void XlsxWriter::writeNumber(int row, int col, double value, const QString& numberFormat,
                             int fill) {
    worksheet_write_number(m_state->sheet, lxw_row_t(row), lxw_col_t(col), value,
                           m_state->format(numberFormat, false, fill));
}

void XlsxWriter::writeBoolean(int row, int col, bool value, int fill) {
    worksheet_write_boolean(m_state->sheet, lxw_row_t(row), lxw_col_t(col), value,
                            m_state->format({}, false, fill));
}

// Needs a real fill: with kNoFill the format would be null, and the library ignores a blank cell
// without a format.
void XlsxWriter::writeBlank(int row, int col, int fill) {
    worksheet_write_blank(m_state->sheet, lxw_row_t(row), lxw_col_t(col),
                          m_state->format({}, false, fill));
}

void XlsxWriter::setColumnWidth(int firstCol, int lastCol, double width) {
    worksheet_set_column(m_state->sheet, lxw_col_t(firstCol), lxw_col_t(lastCol), width, nullptr);
}

void XlsxWriter::close() {
    lxw_workbook* book = m_state->book;
    // Cleared before closing because workbook_close frees the book even when it fails; the
    // destructor would otherwise free it again.
    m_state->book = nullptr;
    if (workbook_close(book) != LXW_NO_ERROR) fail(m_state->path);
}

}  // namespace ordivo::sheet
