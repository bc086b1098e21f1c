// An xls workbook (BIFF in a compound file) read through freexl.
#pragma once

#include "platform/sheet/Workbook.h"

namespace ordivo::sheet::internal {

// Reads .xls sheets row by row over a freexl handle that the object owns from construction to
// destruction; openSheet must come before nextRow.
class XlsReader final : public WorkbookReader {
public:
    XlsReader(const QString& path, const WorkbookLimits& limits);
    ~XlsReader() override;

    QString path() const override { return m_path; }
    QStringList sheetNames() const override;
    void openSheet(int index) override;
    bool nextRow(SheetRow& row) override;

private:
    [[noreturn]] void raise(const QString& what, int row) const;
    Cell readCell(unsigned row, unsigned short column) const;

    QString m_path;
    const void* m_handle = nullptr;
    QStringList m_names;
    int m_sheet = -1;
    unsigned m_rows = 0;
    unsigned short m_columns = 0;
    // Zero-based row that nextRow reads next; the sheet is finished once it reaches m_rows.
    unsigned m_next = 0;
};

}  // namespace ordivo::sheet::internal
