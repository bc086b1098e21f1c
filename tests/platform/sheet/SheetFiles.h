// Workbooks and text files for the reader tests, written by outside tools (python3-openpyxl,
// python3-xlwt) or by hand, and the cells of a workbook flattened for comparison.
#pragma once

#include "platform/sheet/A1Address.h"
#include "platform/sheet/Workbook.h"

#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace ordivo::sheet::test {

// Runs a python script with the given arguments; fails the test when it does not succeed. The
// system's interpreter is the one the test tools are installed for.
inline void runPython(const QString& script, const QStringList& arguments)
{
    const QString system = QStringLiteral("/usr/bin/python3");
    QProcess python;
    python.start(QFileInfo::exists(system) ? system : QStringLiteral("python3"),
                 QStringList{QStringLiteral("-c"), script} + arguments);
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

inline QString describe(const Cell& cell)
{
    switch (cell.type) {
    case CellType::Empty: return QStringLiteral("vuota");
    case CellType::Number:
        return QStringLiteral("n:") + QString::number(cell.value.toDouble(), 'g', 15);
    case CellType::Text: return QStringLiteral("t:") + cell.value.toString();
    case CellType::Boolean:
        return cell.value.toBool() ? QStringLiteral("b:1") : QStringLiteral("b:0");
    case CellType::Date:
        return QStringLiteral("d:")
               + cell.value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case CellType::Error: return QStringLiteral("e:") + cell.value.toString();
    }
    return {};
}

// "Foglio!B3" -> "t:testo" for every non-empty cell of every sheet.
inline QMap<QString, QString> allCells(WorkbookReader& reader)
{
    QMap<QString, QString> cells;
    const QStringList names = reader.sheetNames();
    for (int s = 0; s < names.size(); ++s) {
        reader.openSheet(s);
        SheetRow row;
        while (reader.nextRow(row))
            for (size_t c = 0; c < row.cells.size(); ++c)
                if (row.cells[c].type != CellType::Empty)
                    cells.insert(names[s] + u'!' + columnName(int(c))
                                     + QString::number(row.index + 1),
                                 describe(row.cells[c]));
    }
    return cells;
}

}  // namespace ordivo::sheet::test
