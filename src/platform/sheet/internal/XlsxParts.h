// The parts of an xlsx package read before any sheet: the workbook with its sheet list, the
// styles (which cell formats show dates) and the shared texts.
#pragma once

#include "platform/sheet/Workbook.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace ordivo::zip {
class ZipReader;
}

namespace ordivo::sheet::internal {

struct XlsxSheet {
    QString name;
    QString entry;  // the worksheet part inside the package
};

struct XlsxBook {
    std::vector<XlsxSheet> sheets;  // worksheets in workbook order
    QString sharedStrings;          // empty when the package has none
    QString styles;
    bool date1904 = false;
};

// Raise through raiseDamaged naming `file` and the part.
XlsxBook readBook(zip::ZipReader& zip, const QString& file, const WorkbookLimits& limits);
// For each cell format (a cell's "s"), whether its number format shows a date.
std::vector<bool> readDateStyles(zip::ZipReader& zip, const QString& entry, const QString& file,
                                 const WorkbookLimits& limits);
std::vector<QString> readSharedStrings(zip::ZipReader& zip, const QString& entry,
                                       const QString& file, const WorkbookLimits& limits);

// A built-in date format, or a custom code with day, month, year, hour or second outside its
// quoted texts, escaped characters and [colour] sections.
bool isDateFormat(int numFmtId, QStringView code);

}  // namespace ordivo::sheet::internal
