// The archive repair window: misaligned documents, counters, compaction.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

#include <functional>

namespace ordivo::maintenance {

class Reindex : public QDialog {
    Q_OBJECT

public:
    explicit Reindex(QWidget* parent = nullptr);

    // Shows the window modeless; dopo runs once a repair has closed and reopened the archive
    // (the main window reloads its lists from the new connection).
    static void Apri(std::function<void()> dopo = {});

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Ok_Click();

    QCheckBox* Check1 = nullptr;
    std::function<void()> m_dopo;
};

}  // namespace ordivo::maintenance
