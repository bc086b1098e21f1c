// A prompter for benchmark runs: no box blocks; questions get Yes, the rest OK, and each box is
// counted so a run that should show none can say so.
#pragma once

#include "platform/ui/Prompter.h"

#include <QColor>
#include <QFont>

#include <optional>

namespace ordivo::bench {

class BenchPrompter : public ui::Prompter {
public:
    int shown = 0;
    int msgBox(const QString&, int style, const QString&) override {
        ++shown;
        return ui::buttonSet(style) == ui::vbYesNo ? ui::vbYes : ui::vbOK;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> openFile(const ui::FileDialogRequest&) override { return {}; }
    std::optional<QString> saveFile(const ui::FileDialogRequest&) override { return {}; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return {}; }
    bool choosePrinter(QPrinter&, const ui::PrinterDialogRequest&) override { return false; }
    bool chooseFont(QFont&, const QString&) override { return false; }
    std::optional<QColor> chooseColor(const QColor&, const QString&) override { return {}; }
};

}  // namespace ordivo::bench
