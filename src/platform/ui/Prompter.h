// Questions and common dialogs as routines ask them, with the legacy box codes; no widget here,
// so logic code can take a Prompter& and tests can answer in advance.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QColor;
class QFont;
class QPrinter;

namespace ordivo::ui {

// Button sets (the low nibble of a box's style).
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
// Icons.
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
// Default button.
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;
// Answers.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

namespace err {
// What the old common dialog raised on Cancel when asked to; for callers that kept that handling.
inline constexpr int DialogCancelled = 32755;
}

// The parts of a box's style value.
int buttonSet(int style);      // vbOKOnly .. vbRetryCancel
int boxIcon(int style);        // 0 or vbCritical .. vbInformation
int defaultButton(int style);  // 1, 2 or 3, never beyond the buttons the set has
// The answers a box of that style can give, in button order (vbOKOnly gives {vbOK}).
QList<int> answersOf(int style);
// The answer a box gives when it is dismissed without a choice (Escape, close box).
int dismissAnswer(int style);

// Box texts are written with vbCr / vbCrLf / vbLf; all become one line break.
QString displayText(const QString& legacyText);
// An empty title shows the program's title.
QString displayTitle(const QString& title);
QString programTitle();
void setProgramTitle(const QString& title);
// The folder file and folder dialogs open in when their caller names none (the instance's
// Export/ folder, set at start-up), never the process's working folder; empty leaves it.
QString defaultDialogFolder();
void setDefaultDialogFolder(const QString& folder);

struct FileDialogRequest {
    QString title;
    QString filter;        // legacy form: "Testo (*.txt)|*.txt|Tutti i file|*.*"
    int filterIndex = 1;   // 1-based, as the legacy dialog counted
    QString fileName;      // proposed name, with or without a folder
    QString startFolder;
    // Saving, a typed name gets the chosen filter's one extension; defaultExt ("ovy", no dot)
    // goes to a name without any when the filter names none or several.
    QString defaultExt;
    bool mustExist = false;         // open: only an existing file
    bool confirmOverwrite = false;  // save: ask before replacing a file
};

struct PrinterDialogRequest {
    bool setupOnly = false;       // the set-up form: choose printer and paper, print nothing
    bool allowPageRange = true;   // offer "pages from .. to"
    bool allowSelection = false;  // offer "selection"
    bool selectionChosen = false; // start with "selection" chosen
};

class Prompter {
public:
    virtual ~Prompter() = default;

    // Returns vbOK .. vbNo.
    virtual int msgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {}) = 0;
    // nullopt when the user cancels; an accepted empty answer is an empty text.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title = {},
                                            const QString& defaultText = {}) = 0;
    // Full path of the chosen file; nullopt when cancelled.
    virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest& request) = 0;
    // Chosen folder without a trailing separator (the root stays "/"); nullopt when cancelled.
    virtual std::optional<QString> chooseFolder(const QString& prompt,
                                                const QString& startFolder = {}) = 0;
    // Sets up printer from the user's choice; false when cancelled.
    virtual bool choosePrinter(QPrinter& printer, const PrinterDialogRequest& request = {}) = 0;
    // Font starts as the current one and takes the choice; false when cancelled.
    virtual bool chooseFont(QFont& font, const QString& title = {}) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& initial,
                                              const QString& title = {}) = 0;
};

// The prompter routines use when they are not handed one: the widget one unless replaced.
Prompter& prompter();
// Replaces the current prompter (nullptr brings back the widget one); returns the previous one.
Prompter* setPrompter(Prompter* replacement);

}  // namespace ordivo::ui
