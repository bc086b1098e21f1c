// Writing a workbook (xlsx) cell by cell: one sheet, texts, numbers with an optional number
// format, fill colours, column widths. Rows have no upper limit but the format's own (1,048,576).
#pragma once

#include <QString>

#include <memory>

namespace ordivo::sheet {

class XlsxWriter {
public:
    // Raises std::runtime_error when the file cannot be started. streaming writes each row to
    // disk as it goes (rows strictly in order, texts inline): for large exports.
    explicit XlsxWriter(const QString& path, bool streaming = false);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    static constexpr int kNoFill = -1;

    // Rows and columns from 0; fill is a colour 0xRRGGBB.
    void writeText(int row, int col, const QString& text, bool bold = false, int fill = kNoFill);
    void writeNumber(int row, int col, double value, const QString& numberFormat = {},
                     int fill = kNoFill);
    void writeBoolean(int row, int col, bool value, int fill = kNoFill);
    // A cell with a fill and no value.
    void writeBlank(int row, int col, int fill);
    void setColumnWidth(int firstCol, int lastCol, double width);
    // Writes the file; raises std::runtime_error when it cannot.
    void close();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace ordivo::sheet
