// The prompter the program shows: message, input and common dialogs on widgets.
#pragma once

#include "platform/ui/Prompter.h"

namespace ordivo::ui {

// Overrides Prompter's dialog calls and adds no data members, so it keeps no state of its own
// between them.
class QtPrompter final : public Prompter {
public:
    int msgBox(const QString& prompt, int style, const QString& title) override;
    // An empty string and an empty optional are different results here, so test the optional
    // itself before its text.
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const QString& prompt,
                                        const QString& startFolder) override;
    // The bool has no room for the settings: they can reach the caller only through printer, a
    // non-const reference.
    bool choosePrinter(QPrinter& printer, const PrinterDialogRequest& request) override;
    bool chooseFont(QFont& font, const QString& title) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& title) override;
};

}  // namespace ordivo::ui
