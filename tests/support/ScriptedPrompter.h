// A prompter for tests: answers given in advance, in order, and a record of every box shown.
// A box nothing was scripted for, or one that does not match the next script line, fails the
// current test and gets the answer that cancels it; it never waits for a user.
#pragma once

#include "platform/ui/Prompter.h"

#include <QColor>
#include <QFont>
#include <QList>

#include <deque>

namespace ordivo::test {

enum class BoxKind { MsgBox, InputBox, OpenFile, SaveFile, Folder, Printer, Font, Color };

const char* boxKindName(BoxKind kind);

struct ShownBox {
    BoxKind kind = BoxKind::MsgBox;
    QString prompt;  // as the caller passed it; the title for file, printer, font, colour dialogs
    QString title;   // as passed; empty means the program's title
    int style = 0;   // message box style value
    QString defaultText;                 // input box default; folder dialog start folder
    ui::FileDialogRequest file;          // open / save dialogs
    ui::PrinterDialogRequest printer;
    bool answered = false;               // false when no script line answered it

    QString text() const { return ui::displayText(prompt); }
    QString shownTitle() const { return ui::displayTitle(title); }
    int buttons() const { return ui::buttonSet(style); }
    int icon() const { return ui::boxIcon(style); }
    int defaultButton() const { return ui::defaultButton(style); }
};

class ScriptedPrompter : public ui::Prompter {
public:
    ScriptedPrompter() = default;
    ~ScriptedPrompter() override;  // a script line never asked for fails the test
    ScriptedPrompter(const ScriptedPrompter&) = delete;
    ScriptedPrompter& operator=(const ScriptedPrompter&) = delete;

    // fragment, when given, must occur in the box's text (file, printer, font and colour
    // dialogs: in the title); line breaks are compared as one, whatever their legacy form.
    ScriptedPrompter& expectMsgBox(int answer, const QString& fragment = {});
    ScriptedPrompter& expectInputBox(std::optional<QString> answer, const QString& fragment = {});
    ScriptedPrompter& expectOpenFile(std::optional<QString> path, const QString& fragment = {});
    // path is the name as typed: the dialog adds its filter's extension as the real one does.
    ScriptedPrompter& expectSaveFile(std::optional<QString> path, const QString& fragment = {});
    ScriptedPrompter& expectFolder(std::optional<QString> folder, const QString& fragment = {});
    // Accepting with pdfFile set makes the printer write that PDF file, so a test can read
    // what was printed.
    ScriptedPrompter& expectPrinter(bool accept, const QString& pdfFile = {});
    ScriptedPrompter& expectFont(std::optional<QFont> font, const QString& fragment = {});
    ScriptedPrompter& expectColor(std::optional<QColor> color, const QString& fragment = {});

    // Every box shown so far, answered or not, oldest first.
    const QList<ShownBox>& shown() const { return m_shown; }
    // The texts of the message boxes shown, oldest first.
    QStringList messages() const;
    int pending() const { return static_cast<int>(m_script.size()); }

    int msgBox(const QString& prompt, int style, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    std::optional<QString> openFile(const ui::FileDialogRequest& request) override;
    std::optional<QString> saveFile(const ui::FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const QString& prompt,
                                        const QString& startFolder) override;
    bool choosePrinter(QPrinter& printer, const ui::PrinterDialogRequest& request) override;
    bool chooseFont(QFont& font, const QString& title) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& title) override;

private:
    struct Line {
        BoxKind kind;
        QString fragment;
        int answer = 0;
        std::optional<QString> text;
        std::optional<QFont> font;
        std::optional<QColor> color;
    };

    ScriptedPrompter& add(Line line);
    // Records the box and hands back its script line, or nullptr after reporting the failure.
    const Line* take(ShownBox box, const QString& matchText);
    std::optional<QString> fileDialog(BoxKind kind, const ui::FileDialogRequest& request);

    std::deque<Line> m_script;
    Line m_current;
    QList<ShownBox> m_shown;
};

}  // namespace ordivo::test
