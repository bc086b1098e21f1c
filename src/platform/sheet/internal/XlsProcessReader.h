// An xls workbook read by the reading program in a process of its own: a crash or a hang of
// freexl there is this file's damage, never the end of the program.
#pragma once

#include "platform/sheet/Workbook.h"

#include <QDataStream>
#include <QProcess>

#include <functional>

namespace ordivo::sheet::internal {

struct XlsMessage;

class XlsProcessReader final : public WorkbookReader {
public:
    XlsProcessReader(const QString& path, const WorkbookLimits& limits,
                     std::function<bool()> keepGoing = {});
    ~XlsProcessReader() override;

    QString path() const override { return m_path; }
    QStringList sheetNames() const override { return m_names; }
    void openSheet(int index) override;
    bool nextRow(SheetRow& row) override;

private:
    // Starts the program on the file and reads the names it sends first.
    void start();
    void stop();
    // The next frame; a refusal raised as the program worded it, a stop as damage.
    void next(XlsMessage& message);
    [[noreturn]] void raiseStopped(const QString& what);
    // The program missing or failing to start: the installation's fault, not the file's.
    [[noreturn]] void raiseNotInstalled(const QString& program) const;

    QString m_path;
    WorkbookLimits m_limits;
    std::function<bool()> m_keepGoing;
    QProcess m_process;
    QDataStream m_in;
    QStringList m_names;
    int m_sheet = -1;
    bool m_ended = true;
    bool m_idle = false;  // the program waits for the next sheet asked of it
};

}  // namespace ordivo::sheet::internal
