// An xlsx workbook: its parts read once, each sheet streamed from the package with
// QXmlStreamReader, one row at a time.
#pragma once

#include "platform/sheet/Workbook.h"
#include "platform/sheet/internal/XlsxParts.h"
#include "platform/zip/ZipReader.h"

#include <QXmlStreamReader>

#include <memory>
#include <vector>

namespace ordivo::sheet::internal {

class XlsxReader final : public WorkbookReader {
public:
    XlsxReader(const QString& path, const WorkbookLimits& limits);

    QString path() const override { return m_path; }
    QStringList sheetNames() const override;
    void openSheet(int index) override;
    bool nextRow(SheetRow& row) override;

private:
    void readRow(SheetRow& row);
    void readCell(SheetRow& row, int& column);
    void appendText(QString& into);
    Cell makeCell(QStringView type, int style, QString& value, bool hasValue) const;
    [[noreturn]] void raise(const QString& what, int row) const;
    [[noreturn]] void raiseXml(int row) const;

    QString m_path;
    WorkbookLimits m_limits;
    zip::ZipReader m_zip;
    XlsxBook m_book;
    std::vector<QString> m_shared;
    std::vector<bool> m_dateStyles;

    int m_sheet = -1;
    std::unique_ptr<zip::ZipEntryStream> m_stream;
    QXmlStreamReader m_xml;
    QString m_text;  // the cell being read
    int m_lastRow = -1;
    bool m_done = false;
};

}  // namespace ordivo::sheet::internal
