// Reading a workbook (xlsx or xls) sheet by sheet and row by row, as an import walks it: the
// file is told by what it is, not by its extension, and nothing holds a whole sheet.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace ordivo::sheet {

namespace err {
// The engine's "external table is not in the expected format": damaged or not a workbook.
inline constexpr int DamagedFile = 3274;
inline constexpr int FileNotFound = 53;
// The program that reads .xls files is missing from the installation: no file can be read.
inline constexpr int ReaderNotInstalled = 429;
// The caller stopped the reading.
inline constexpr int Cancelled = 3059;
}  // namespace err

enum class CellType { Empty, Number, Text, Boolean, Date, Error };

// value: double for Number, QString for Text and for Error ("#DIV/0!"), bool for Boolean,
// QDateTime for Date (UTC spec holding the wall-clock fields, as the legacy date serial; a time
// alone falls on 30/12/1899); null for Empty.
struct Cell {
    CellType type = CellType::Empty;
    QVariant value;
};

// The memory a cell takes with its own text; a text it shares (a workbook's shared texts) is
// held once elsewhere.
qint64 cellMemory(const Cell& cell);

// One row of a sheet: its index from 0 and its cells by column from 0, trailing empty cells
// left out.
struct SheetRow {
    int index = -1;
    std::vector<Cell> cells;
};

// Bounds against crafted files: a part read whole, a sheet streamed, and the shared texts.
struct WorkbookLimits {
    qint64 maxPartSize = qint64(64) << 20;
    qint64 maxSheetSize = qint64(4) << 30;
    qint64 maxSharedStrings = qint64(512) << 20;  // uncompressed size of the shared texts
    qint64 maxFileSize = qint64(1) << 30;         // an xls is read whole by its library
};

// Every failure raises ordivo::Error (err::DamagedFile, err::FileNotFound) whose text names the
// file and, once reading has begun, the sheet and row; err::ReaderNotInstalled names the
// missing program instead.
class WorkbookReader {
public:
    virtual ~WorkbookReader() = default;

    // An xlsx (zip signature) or an xls (compound-file header), whatever its extension.
    // keepGoing is asked often while the program reading an xls keeps silent (at the start
    // and between rows); false ends the program, raising err::Cancelled.
    static std::unique_ptr<WorkbookReader> open(const QString& path,
                                                const WorkbookLimits& limits = {},
                                                std::function<bool()> keepGoing = {});

    // The file read, as given to open.
    virtual QString path() const = 0;
    // Sheet names in workbook order.
    virtual QStringList sheetNames() const = 0;
    // Starts reading a sheet from its first row; a sheet read earlier starts again.
    virtual void openSheet(int index) = 0;
    // The next row holding cells, false after the last one.
    virtual bool nextRow(SheetRow& row) = 0;

protected:
    WorkbookReader() = default;
};

// The date of a workbook's serial day number: 1 is 01/01/1900 (the 1900 system, keeping the
// format's phantom 29/02/1900 as 60) or 02/01/1904 (the 1904 system); fractions are the time.
QDateTime dateFromSerial(double serial, bool system1904 = false);

}  // namespace ordivo::sheet
