// Scripted answers, checked against each box as it comes, and the record of what was shown.
#include "support/ScriptedPrompter.h"

#include "platform/ui/FileFilter.h"

#include <QPrinter>

#include <gtest/gtest.h>

namespace ordivo::test {

namespace {

// Words for a script line in failure messages. MsgBox with "Totale" gives: message box containing
// "Totale"; an empty fragment gives the kind alone, since such a line accepts any text.
QString describe(BoxKind kind, const QString& fragment) {
    QString text = QString::fromLatin1(boxKindName(kind));
    if (!fragment.isEmpty())
        text += QStringLiteral(" containing \"%1\"").arg(ui::displayText(fragment));
    return text;
}

}  // namespace

const char* boxKindName(BoxKind kind) {
    switch (kind) {
    case BoxKind::MsgBox: return "message box";
    case BoxKind::InputBox: return "input box";
    case BoxKind::OpenFile: return "open-file dialog";
    case BoxKind::SaveFile: return "save-file dialog";
    case BoxKind::Folder: return "folder dialog";
    case BoxKind::Printer: return "printer dialog";
    case BoxKind::Font: return "font dialog";
    case BoxKind::Color: return "colour dialog";
    }
    // Reached only by a value outside the enumerators. With no default label above, compilers can
    // warn when a new kind lacks its case.
    return "box";
}

ScriptedPrompter::~ScriptedPrompter() {
    // ADD_FAILURE does not stop the loop, so each leftover line is reported. Google Test charges
    // failures to the test running at the time, so the prompter has to be destroyed before its
    // test ends.
    for (const Line& line : m_script)
        ADD_FAILURE() << "scripted answer never asked for: "
                      << qPrintable(describe(line.kind, line.fragment));
}

// Lines are used up in the order they were added, and returning the object lets expectations be
// chained.
ScriptedPrompter& ScriptedPrompter::add(Line line) {
    m_script.push_back(std::move(line));
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectMsgBox(int answer, const QString& fragment) {
    // The braces fill Line by position: kind, fragment, answer, text, font, colour. Whether the
    // answer is a button can only be checked in msgBox(), when the box's style is known.
    return add({BoxKind::MsgBox, fragment, answer, {}, {}, {}});
}

ScriptedPrompter& ScriptedPrompter::expectInputBox(std::optional<QString> answer,
                                                   const QString& fragment) {
    // An empty optional is what inputBox() then returns, distinct from an empty string, which is
    // an answer with no text.
    return add({BoxKind::InputBox, fragment, 0, std::move(answer), {}, {}});
}

ScriptedPrompter& ScriptedPrompter::expectOpenFile(std::optional<QString> path,
                                                   const QString& fragment) {
    return add({BoxKind::OpenFile, fragment, 0, std::move(path), {}, {}});
}

ScriptedPrompter& ScriptedPrompter::expectSaveFile(std::optional<QString> path,
                                                   const QString& fragment) {
    return add({BoxKind::SaveFile, fragment, 0, std::move(path), {}, {}});
}

ScriptedPrompter& ScriptedPrompter::expectFolder(std::optional<QString> folder,
                                                 const QString& fragment) {
    return add({BoxKind::Folder, fragment, 0, std::move(folder), {}, {}});
}

ScriptedPrompter& ScriptedPrompter::expectPrinter(bool accept, const QString& pdfFile) {
    // The fragment stays empty because choosePrinter() has no text to match. The file name travels
    // in the text field, and an empty one leaves the printer's output as it was.
    return add({BoxKind::Printer, {}, accept ? 1 : 0, pdfFile, {}, {}});
}

ScriptedPrompter& ScriptedPrompter::expectFont(std::optional<QFont> font,
                                               const QString& fragment) {
    return add({BoxKind::Font, fragment, 0, {}, std::move(font), {}});
}

ScriptedPrompter& ScriptedPrompter::expectColor(std::optional<QColor> color,
                                                const QString& fragment) {
    return add({BoxKind::Color, fragment, 0, {}, {}, std::move(color)});
}

QStringList ScriptedPrompter::messages() const {
    QStringList texts;
    // Boxes that failed their check are listed too, as take() records a box before looking at the
    // script.
    for (const ShownBox& box : m_shown)
        if (box.kind == BoxKind::MsgBox)
            texts << box.text();
    return texts;
}

// Every box passes through here. Only the front line is considered: with a message box and then an
// input box scripted, an input box coming first fails and uses up nothing, and the message box can
// still match afterwards. Null means the caller must fall back to its own dismissal; otherwise the
// pointer is good until the next matching box overwrites m_current.
const ScriptedPrompter::Line* ScriptedPrompter::take(ShownBox box, const QString& matchText) {
    // The fragment goes through displayText() as well, so both sides are compared in the same
    // form.
    const QString seen = ui::displayText(matchText);
    const QString what = QStringLiteral("%1 \"%2\" (title \"%3\")")
                             .arg(QString::fromLatin1(boxKindName(box.kind)), seen, box.title);
    m_shown.push_back(box);
    if (m_script.empty()) {
        ADD_FAILURE() << "unexpected " << qPrintable(what);
        return nullptr;
    }
    const Line& next = m_script.front();
    // The comparison is case-sensitive, and an empty fragment is contained in any text, which
    // leaves the kind as the only test.
    if (next.kind != box.kind || !seen.contains(ui::displayText(next.fragment))) {
        // The line stays for the box it was meant for; if that never comes it is reported too.
        ADD_FAILURE() << "expected " << qPrintable(describe(next.kind, next.fragment))
                      << " but got " << qPrintable(what);
        return nullptr;
    }
    // The copy has to come before pop_front(), which destroys the element that next refers to.
    m_current = next;
    m_script.pop_front();
    m_shown.back().answered = true;
    return &m_current;
}

int ScriptedPrompter::msgBox(const QString& prompt, int style, const QString& title) {
    ShownBox box;
    box.kind = BoxKind::MsgBox;
    box.prompt = prompt;
    box.title = title;
    box.style = style;
    const Line* line = take(box, prompt);
    // The failure is already recorded, so the code under test gets a dismissal and runs on instead
    // of waiting for a user.
    if (!line)
        return ui::dismissAnswer(style);
    // take() has already consumed the line by now, so the destructor will not report it again. The
    // box is still the last one in m_shown, and its answered mark is taken back.
    if (!ui::answersOf(style).contains(line->answer)) {
        ADD_FAILURE() << "scripted answer " << line->answer << " is not a button of the box \""
                      << qPrintable(ui::displayText(prompt)) << "\" (buttons "
                      << ui::buttonSet(style) << ")";
        m_shown.back().answered = false;
        return ui::dismissAnswer(style);
    }
    return line->answer;
}

std::optional<QString> ScriptedPrompter::inputBox(const QString& prompt, const QString& title,
                                                  const QString& defaultText) {
    ShownBox box;
    box.kind = BoxKind::InputBox;
    box.prompt = prompt;
    box.title = title;
    box.defaultText = defaultText;
    const Line* line = take(box, prompt);
    return line ? line->text : std::nullopt;
}

// Open and save dialogs share this path and differ only in what happens to the scripted name. The
// dialog's title serves as the text to match.
std::optional<QString> ScriptedPrompter::fileDialog(BoxKind kind,
                                                    const ui::FileDialogRequest& request) {
    ShownBox box;
    box.kind = kind;
    box.prompt = request.title;
    box.title = request.title;
    box.file = request;
    const Line* line = take(box, request.title);
    // Three cases leave here: no matching line, a scripted cancel, and an open dialog, whose path
    // is returned exactly as scripted. Only a save with a name goes on.
    if (!line || !line->text || kind != BoxKind::SaveFile)
        return line ? line->text : std::nullopt;
    // The scripted name is typed under the filter the dialog starts on, as a user leaves it.
    const QString filter = ui::selectedNameFilter(ui::qtNameFilters(request.filter),
                                                  request.filterIndex);
    return ui::savedFileName(*line->text, filter, request.defaultExt);
}

std::optional<QString> ScriptedPrompter::openFile(const ui::FileDialogRequest& request) {
    return fileDialog(BoxKind::OpenFile, request);
}

std::optional<QString> ScriptedPrompter::saveFile(const ui::FileDialogRequest& request) {
    return fileDialog(BoxKind::SaveFile, request);
}

std::optional<QString> ScriptedPrompter::chooseFolder(const QString& prompt,
                                                      const QString& startFolder) {
    ShownBox box;
    box.kind = BoxKind::Folder;
    box.prompt = prompt;
    // The start folder is recorded for the test to inspect but plays no part in matching, which
    // looks at the prompt.
    box.defaultText = startFolder;
    const Line* line = take(box, prompt);
    return line ? line->text : std::nullopt;
}

bool ScriptedPrompter::choosePrinter(QPrinter& printer, const ui::PrinterDialogRequest& request) {
    ShownBox box;
    box.kind = BoxKind::Printer;
    box.printer = request;
    const Line* line = take(box, {});
    // An unmatched box and a scripted refusal end alike, with the printer untouched.
    if (!line || line->answer == 0)
        return false;
    // Accepting without a file name still returns true but leaves the caller's printer settings
    // alone; a name redirects the output to that PDF.
    if (line->text && !line->text->isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*line->text);
    }
    return true;
}

bool ScriptedPrompter::chooseFont(QFont& font, const QString& title) {
    ShownBox box;
    box.kind = BoxKind::Font;
    box.prompt = title;
    box.title = title;
    const Line* line = take(box, title);
    // The caller's font is written only on acceptance, so after false it still holds what was
    // passed in.
    if (!line || !line->font)
        return false;
    font = *line->font;
    return true;
}

// The initial colour is ignored and not kept in the record. An empty result stands for both a
// scripted cancel and an unmatched box.
std::optional<QColor> ScriptedPrompter::chooseColor(const QColor&, const QString& title) {
    ShownBox box;
    box.kind = BoxKind::Color;
    box.prompt = title;
    box.title = title;
    const Line* line = take(box, title);
    return line ? line->color : std::nullopt;
}

}  // namespace ordivo::test
