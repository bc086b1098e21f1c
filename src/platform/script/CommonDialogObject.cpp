// Common dialog properties and Show methods for scripts; answers come from ui::Prompter.
#include "platform/script/CommonDialogObject.h"

#include "platform/script/ScriptError.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"

#include <QColor>
#include <QFileInfo>
#include <QFont>

namespace ordivo::script {

// Keeps the dialog's settings as members that scripts read and write by name through one property
// table, and runs a dialog when a script reads a Show member. Each Show method builds its request
// from the members, asks the prompter and writes the answer back to the same members, so the next
// dialog starts from the last answer. A cancelled dialog leaves them unchanged. The prompter given
// at construction wins; otherwise the current one is looked up at each use.
ui::Prompter& CommonDialogObject::prompter() const
{
    return m_prompter ? *m_prompter : ui::prompter();
}

// Returns normally when CancelError is off, so callers must still return by themselves before
// touching the answer.
void CommonDialogObject::cancelled() const
{
    if (m_cancelError)
        throw ScriptError(ScriptError::Kind::Runtime, ui::err::DialogCancelled,
                          QStringLiteral("È stato scelto Annulla."));
}

void CommonDialogObject::showFile(bool save)
{
    ui::FileDialogRequest request;
    request.title = m_dialogTitle;
    request.filter = m_filter;
    request.filterIndex = m_filterIndex;
    request.fileName = m_fileName;
    request.startFolder = m_initDir;
    request.defaultExt = m_defaultExt;
    request.mustExist = (m_flags & cdlOFNFileMustExist) != 0;
    request.confirmOverwrite = (m_flags & cdlOFNOverwritePrompt) != 0;
    const auto chosen = save ? prompter().saveFile(request) : prompter().openFile(request);
    if (!chosen) {
        cancelled();
        return;
    }
    m_fileName = *chosen;
}

void CommonDialogObject::showColor()
{
    // Red sits in the low byte: 0x00FF8000 gives red 0, green 128, blue 255. The store below packs
    // the answer the same way.
    const QColor initial(m_color & 0xFF, (m_color >> 8) & 0xFF, (m_color >> 16) & 0xFF);
    const auto chosen = prompter().chooseColor(initial, m_dialogTitle);
    if (!chosen) {
        cancelled();
        return;
    }
    m_color = chosen->red() | (chosen->green() << 8) | (chosen->blue() << 16);
}

void CommonDialogObject::showFont()
{
    QFont font(m_fontName);
    // Size 0 means not set; the font then keeps its default size, as Qt rejects point sizes of
    // zero or less.
    if (m_fontSize > 0)
        font.setPointSizeF(m_fontSize);
    font.setBold(m_fontBold);
    font.setItalic(m_fontItalic);
    if (!prompter().chooseFont(font, m_dialogTitle)) {
        cancelled();
        return;
    }
    // The same font object carries the initial choice in and the answer out, so it is read back
    // only after the dialog was accepted.
    m_fontName = font.family();
    m_fontSize = font.pointSizeF();
    m_fontBold = font.bold();
    m_fontItalic = font.italic();
}

Value CommonDialogObject::get(const QString& name, const std::vector<Value>& args)
{
    const QString key = name.toUpper();
    if (!args.empty())
        return ScriptObject::get(name, args);
    if (key == u"SHOWOPEN" || key == u"SHOWSAVE") {
        // Both names share one branch, and the comparison picks saving or opening.
        showFile(key == u"SHOWSAVE");
        return {};
    }
    if (key == u"SHOWCOLOR") {
        showColor();
        return {};
    }
    if (key == u"SHOWFONT") {
        showFont();
        return {};
    }
    // Derived from FileName at each read and not in the table: "C:/dati/a.txt" gives "a.txt".
    if (key == u"FILETITLE") return vb::Variant(QFileInfo(m_fileName).fileName());
    if (const auto stored = readStoredProperty(storedProperties(), key)) return *stored;
    return ScriptObject::get(name, args);
}

void CommonDialogObject::set(const QString& name, const std::vector<Value>& args,
                             const Value& value)
{
    const QString key = name.toUpper();
    if (!args.empty()) {
        ScriptObject::set(name, args, value);
        return;
    }
    // The value is unwrapped by plain() before it is stored; a name the table does not know goes
    // to the base class.
    if (!writeStoredProperty(storedProperties(), key, plain(value)))
        ScriptObject::set(name, args, value);
}

// Built afresh for each access with pointers into this object, so use it at once and do not keep
// it. Names must be in upper case, because get() and set() look them up by the upper-cased key.
StoredProperties CommonDialogObject::storedProperties()
{
    return {{u"FILENAME", &m_fileName},     {u"FILTER", &m_filter},
            {u"FILTERINDEX", &m_filterIndex}, {u"DIALOGTITLE", &m_dialogTitle},
            {u"INITDIR", &m_initDir},       {u"DEFAULTEXT", &m_defaultExt},
            {u"FLAGS", &m_flags},           {u"CANCELERROR", &m_cancelError},
            {u"COLOR", &m_color},           {u"FONTNAME", &m_fontName},
            {u"FONTSIZE", &m_fontSize},     {u"FONTBOLD", &m_fontBold},
            {u"FONTITALIC", &m_fontItalic}};
}

}  // namespace ordivo::script
