// Boxes and dialogs on Qt widgets, with the Italian button captions the old system showed.
#include "platform/ui/QtPrompter.h"

#include "platform/ui/FileFilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace ordivo::ui {

namespace {

// A modal window comes first, so that a box opened from a dialog stands over that dialog and not
// over the window behind it. Null when the program has no active window; the box then has no
// parent.
QWidget* owner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

struct ButtonInfo {
    int answer;
    QMessageBox::StandardButton button;
    const char* caption;
};

// Read in both directions: from answer to button when a box is built, and from clicked button to
// answer when it closes. Each answer and each button must therefore stand in one row only.
// Captions are UTF-8 bytes, as "Sì" needs.
constexpr ButtonInfo kButtons[] = {
    {vbOK, QMessageBox::Ok, "OK"},           {vbCancel, QMessageBox::Cancel, "Annulla"},
    {vbAbort, QMessageBox::Abort, "Interrompi"}, {vbRetry, QMessageBox::Retry, "Riprova"},
    {vbIgnore, QMessageBox::Ignore, "Ignora"},   {vbYes, QMessageBox::Yes, "Sì"},
    {vbNo, QMessageBox::No, "No"},
};

// An answer without a row gets the first one, OK, so the order of the table matters here.
const ButtonInfo& infoFor(int answer) {
    for (const ButtonInfo& info : kButtons)
        if (info.answer == answer)
            return info;
    return kButtons[0];
}

QMessageBox::Icon qtIcon(int style) {
    switch (boxIcon(style)) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Legacy paths may still come with "\"; the dialogs want "/".
QString slashes(const QString& path) {
    return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// A dialog left without a folder would open in the process's working folder.
QString folderOrDefault(const QString& folder) {
    return folder.isEmpty() ? defaultDialogFolder() : folder;
}

// Runs the dialog for both opening and saving. The steps depend on each other: the filters come
// before the suffix, which is worked out from the selected one, and the folder comes before the
// proposed name.
std::optional<QString> runFileDialog(const FileDialogRequest& request, bool save) {
    const QString fallbackTitle = save ? QStringLiteral("Salva con nome") : QStringLiteral("Apri");
    QFileDialog dialog(owner(), request.title.isEmpty() ? fallbackTitle : request.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // mustExist counts only when opening; a save has to accept a name that does not exist yet.
    dialog.setFileMode(!save && request.mustExist ? QFileDialog::ExistingFile
                                                  : QFileDialog::AnyFile);
    // The option is a negative one: it is off, and Qt asks before replacing, only for a save with
    // confirmOverwrite set.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && request.confirmOverwrite));
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(selectedNameFilter(filters, request.filterIndex));
    }
    // Qt adds its suffix to a name without a dot. Saving, it follows the chosen filter, so
    // that the overwrite question names the file that will be written.
    const auto suffixFor = [&request, save](const QString& filter) {
        // Opening passes an empty filter, so there the suffix does not depend on the filter
        // chosen.
        return addedExtension({}, save ? filter : QString(), request.defaultExt);
    };
    // The signal below tells only of later changes, so the suffix for the filter selected at the
    // start is set here.
    dialog.setDefaultSuffix(suffixFor(dialog.selectedNameFilter()));
    if (save)
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, suffixFor](const QString& filter) {
                             dialog.setDefaultSuffix(suffixFor(filter));
                         });
    const QString proposed = slashes(request.fileName);
    QString folder = slashes(request.startFolder);
    // A start folder given by the caller wins, then the folder inside the proposed name, then the
    // default one: "/dati/conto.txt" without a start folder opens "/dati". A bare "conto.txt" must
    // skip this step, since absolutePath would resolve it against the process's working folder.
    if (folder.isEmpty() && proposed.contains(QLatin1Char('/')))
        folder = QFileInfo(proposed).absolutePath();
    folder = folderOrDefault(folder);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    // Done after setDirectory, so that a bare name is looked up in the folder just set.
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().first();
    // The filter is read again after the dialog closes, as the user may have changed it; a file
    // being opened keeps its name untouched.
    return save ? savedFileName(chosen, dialog.selectedNameFilter(), request.defaultExt) : chosen;
}

}  // namespace

// Turns the style into buttons, icon and default through the decoding functions of Prompter.h,
// runs the box, then maps the clicked button back to its answer code.
int QtPrompter::msgBox(const QString& prompt, int style, const QString& title) {
    QMessageBox box(owner());
    box.setWindowTitle(displayTitle(title));
    // By default Qt guesses whether a text is rich; a prompt holding something like "<b>" must
    // show it literally.
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(prompt));
    box.setIcon(qtIcon(style));
    const QList<int> answers = answersOf(style);
    QMessageBox::StandardButtons buttons;
    for (int answer : answers)
        buttons |= infoFor(answer).button;
    box.setStandardButtons(buttons);
    // A second loop is needed because button() returns null until setStandardButtons has made the
    // buttons. The captions replace those Qt would pick for its own language.
    for (int answer : answers)
        box.button(infoFor(answer).button)->setText(QString::fromUtf8(infoFor(answer).caption));
    // defaultButton never exceeds the number of answers, so the index stays in range: for 260
    // (vbYesNo + vbDefaultButton2) it gives 2, and answers[1] is vbNo.
    box.setDefaultButton(infoFor(answers[defaultButton(style) - 1]).button);
    box.exec();
    // A box that ends with no clicked button yields NoButton, which no row of the table holds, so
    // the loop finds nothing and the style's dismiss answer is returned.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonInfo& info : kButtons)
        if (info.button == clicked)
            return info.answer;
    return dismissAnswer(style);
}

std::optional<QString> QtPrompter::inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) {
    QInputDialog dialog(owner());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(displayTitle(title));
    dialog.setLabelText(displayText(prompt));
    // Unlike the prompt, the default text skips the line-break clean-up and goes to the field as
    // given.
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annulla"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtPrompter::openFile(const FileDialogRequest& request) {
    return runFileDialog(request, false);
}

std::optional<QString> QtPrompter::saveFile(const FileDialogRequest& request) {
    return runFileDialog(request, true);
}

std::optional<QString> QtPrompter::chooseFolder(const QString& prompt,
                                                const QString& startFolder) {
    QFileDialog dialog(owner(), displayText(prompt).isEmpty() ? QStringLiteral("Cerca cartella")
                                                              : displayText(prompt));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    // The start folder goes through the same steps as in the file dialogs: backslashes turned,
    // then the default folder if it is empty. If that is empty too, Qt's own choice of folder
    // stands.
    if (const QString folder = folderOrDefault(slashes(startFolder)); !folder.isEmpty())
        dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // cleanPath drops a trailing separator but keeps the root: "/dati/" gives "/dati", "/" stays
    // "/".
    return QDir::cleanPath(dialog.selectedFiles().first());
}

// The dialog works on the caller's printer itself, so an accepted choice needs no copying back.
bool QtPrompter::choosePrinter(QPrinter& printer, const PrinterDialogRequest& request) {
    QPrintDialog dialog(&printer, owner());
    dialog.setWindowTitle(QStringLiteral("Stampa"));
    QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
    // The set-up form overrides the caller's other flags: with setupOnly neither page range nor
    // selection is offered, even if both were allowed.
    const bool pages = request.allowPageRange && !request.setupOnly;
    const bool selection = request.allowSelection && !request.setupOnly;
    options.setFlag(QAbstractPrintDialog::PrintPageRange, pages);
    options.setFlag(QAbstractPrintDialog::PrintSelection, selection);
    options.setFlag(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOptions(options);
    // Set on every call, so a range left on the printer by an earlier print does not carry over.
    // selectionChosen counts only where the selection is offered. The range is written before the
    // dialog runs, so it changes even if the user then cancels.
    printer.setPrintRange(selection && request.selectionChosen ? QPrinter::Selection
                                                               : QPrinter::AllPages);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrompter::chooseFont(QFont& font, const QString& title) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(
        &ok, font, owner(), title.isEmpty() ? QStringLiteral("Carattere") : title);
    // The caller's font is written only on acceptance; after a cancel it is still the one passed
    // in.
    if (ok)
        font = chosen;
    return ok;
}

std::optional<QColor> QtPrompter::chooseColor(const QColor& initial, const QString& title) {
    const QColor chosen = QColorDialog::getColor(
        initial, owner(), title.isEmpty() ? QStringLiteral("Colore") : title);
    // getColor reports a cancel as an invalid colour, which becomes nullopt here, so callers never
    // receive an invalid one.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

}  // namespace ordivo::ui
