// A prompter for benchmarks: it answers every box the same way and counts them, so a run can
// tell that work meant to ask nothing asked something.
#pragma once

#include "platform/ui/Prompter.h"

#include <QColor>

namespace ordivo::bench {

class CountingPrompter : public ui::Prompter {
public:
    explicit CountingPrompter(int answer = ui::vbNo) : m_answer(answer) {}
    int shown = 0;
    int msgBox(const QString&, int, const QString&) override { return ++shown, m_answer; }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override
    {
        return ++shown, std::nullopt;
    }
    std::optional<QString> openFile(const ui::FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFile(const ui::FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override
    {
        return std::nullopt;
    }
    bool choosePrinter(QPrinter&, const ui::PrinterDialogRequest&) override { return false; }
    bool chooseFont(QFont&, const QString&) override { return false; }
    std::optional<QColor> chooseColor(const QColor&, const QString&) override
    {
        return std::nullopt;
    }

private:
    int m_answer;
};

}  // namespace ordivo::bench
