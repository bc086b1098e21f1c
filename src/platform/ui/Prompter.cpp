// Box style decoding, legacy text clean-up and the process-wide current prompter.
#include "platform/ui/Prompter.h"

#include "platform/ui/QtPrompter.h"

#include <memory>

namespace ordivo::ui {

namespace {

// The title is made on the first call, so code that runs during static initialisation finds it
// ready too.
QString& titleStore() {
    static QString title = QStringLiteral("Ordivo");
    return title;
}

QString& dialogFolderStore() {
    static QString folder;
    return folder;
}

// Not owned: whoever sets a prompter keeps it alive while it is current. Null stands for the
// widget one.
Prompter* g_current = nullptr;

}  // namespace

int buttonSet(int style) {
    const int set = style & 0xF;
    return set <= vbRetryCancel ? set : vbOKOnly;  // unknown sets show OK, as the old run time did
}

// Keeps bits 4 to 6 as they are: 292 (vbYesNo + vbQuestion + vbDefaultButton2) gives 32.
int boxIcon(int style) {
    return style & 0x70;
}

QList<int> answersOf(int style) {
    switch (buttonSet(style)) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

// Bits 8 and 9 count from zero, the result from one: 292 gives 2. A button the set lacks falls
// back to the first, so vbYesNo + vbDefaultButton3 wants 3 of 2 and gives 1.
int defaultButton(int style) {
    const int wanted = ((style >> 8) & 0x3) + 1;
    return wanted <= answersOf(style).size() ? wanted : 1;
}

int dismissAnswer(int style) {
    switch (buttonSet(style)) {
    case vbOKOnly: return vbOK;
    case vbAbortRetryIgnore: return vbAbort;  // the real box cannot be dismissed; the safest stop
    case vbYesNo: return vbNo;
    default: return vbCancel;
    }
}

QString displayText(const QString& legacyText) {
    QString text = legacyText;
    // The pair goes first: were lone "\r" replaced before it, each "\r\n" would turn into two line
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString displayTitle(const QString& title) {
    return title.isEmpty() ? programTitle() : title;
}

QString programTitle() {
    return titleStore();
}

void setProgramTitle(const QString& title) {
    titleStore() = title;
}

QString defaultDialogFolder() {
    return dialogFolderStore();
}

void setDefaultDialogFolder(const QString& folder) {
    dialogFolderStore() = folder;
}

Prompter& prompter() {
    if (g_current)
        return *g_current;
    // Built at the first call that finds no replacement, then kept, so a program that sets its own
    // prompter beforehand creates no widget one.
    static const std::unique_ptr<Prompter> widgets = std::make_unique<QtPrompter>();
    return *widgets;
}

// The result may be null, and can be handed back as it is to restore the earlier state.
Prompter* setPrompter(Prompter* replacement) {
    Prompter* previous = g_current;
    g_current = replacement;
    return previous;
}

}  // namespace ordivo::ui
