// Workbooks and text files for the reader tests, written by outside tools (python3-openpyxl,
// python3-xlwt) or by hand, and the cells of a workbook flattened for comparison.
#pragma once

#include "platform/sheet/A1Address.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsReaderProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QString>

#include <csignal>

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

// A file that starts as an xls does: enough to start the reading program on it.
inline void writeXlsHead(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0'));
}

// While it lives, the .xls reading program looked for is a stand-in in folder: a script that
// notes its process id and stays silent, one that cannot be run, or none at all.
class StandInXlsReader {
public:
    enum Kind { Silent, NotExecutable, Missing };

    StandInXlsReader(const QString& folder, Kind kind)
        : m_program(QDir(folder).filePath(QStringLiteral("lettore_finto"))),
          m_pidFile(m_program + QStringLiteral(".pid"))
    {
        if (kind != Missing) {
            QFile script(m_program);
            EXPECT_TRUE(script.open(QIODevice::WriteOnly));
            // exec: the process that stays is the one whose id is noted
            script.write("#!/bin/sh\necho $$ > '" + m_pidFile.toLocal8Bit() +
                         "'\nexec sleep 600\n");
            script.close();
            if (kind == Silent)
                script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        useXlsReaderProgram(m_program);
    }
    ~StandInXlsReader()
    {
        useXlsReaderProgram({});
        if (const qint64 id = pid(); id > 0 && running(id)) ::kill(pid_t(id), SIGKILL);
    }
    StandInXlsReader(const StandInXlsReader&) = delete;
    StandInXlsReader& operator=(const StandInXlsReader&) = delete;

    const QString& program() const { return m_program; }
    const QString& pidFile() const { return m_pidFile; }
    // The stand-in's process id once it has started, 0 before.
    qint64 pid() const
    {
        QFile file(m_pidFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
    }
    // Whether that process is still there: gone, or ended and waiting for its parent's wait.
    static bool running(qint64 id)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(id));
        if (!stat.open(QIODevice::ReadOnly)) return false;
        const QByteArray text = stat.readAll();
        return text.mid(text.lastIndexOf(')') + 2, 1) != "Z";
    }

private:
    QString m_program;
    QString m_pidFile;
};

}  // namespace ordivo::sheet::test
