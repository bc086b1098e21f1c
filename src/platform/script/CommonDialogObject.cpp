// Common dialog properties and Show methods for scripts; answers come from ui::Prompter.
#include "platform/script/CommonDialogObject.h"

#include "platform/script/ScriptError.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"

#include <QColor>
#include <QFileInfo>
#include <QFont>

namespace ordivo::script {

ui::Prompter& CommonDialogObject::prompter() const
{
    return m_prompter ? *m_prompter : ui::prompter();
}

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
    if (m_fontSize > 0)
        font.setPointSizeF(m_fontSize);
    font.setBold(m_fontBold);
    font.setItalic(m_fontItalic);
    if (!prompter().chooseFont(font, m_dialogTitle)) {
        cancelled();
        return;
    }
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
    if (key == u"FILENAME") return vb::Variant(m_fileName);
    if (key == u"FILETITLE") return vb::Variant(QFileInfo(m_fileName).fileName());
    if (key == u"FILTER") return vb::Variant(m_filter);
    if (key == u"FILTERINDEX") return vb::Variant(m_filterIndex);
    if (key == u"DIALOGTITLE") return vb::Variant(m_dialogTitle);
    if (key == u"INITDIR") return vb::Variant(m_initDir);
    if (key == u"DEFAULTEXT") return vb::Variant(m_defaultExt);
    if (key == u"FLAGS") return vb::Variant(m_flags);
    if (key == u"CANCELERROR") return vb::Variant(m_cancelError);
    if (key == u"COLOR") return vb::Variant(m_color);
    if (key == u"FONTNAME") return vb::Variant(m_fontName);
    if (key == u"FONTSIZE") return vb::Variant(m_fontSize);
    if (key == u"FONTBOLD") return vb::Variant(m_fontBold);
    if (key == u"FONTITALIC") return vb::Variant(m_fontItalic);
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
    const vb::Variant v = plain(value);
    if (key == u"FILENAME") m_fileName = vb::CStr(v);
    else if (key == u"FILTER") m_filter = vb::CStr(v);
    else if (key == u"FILTERINDEX") m_filterIndex = vb::CLng(v);
    else if (key == u"DIALOGTITLE") m_dialogTitle = vb::CStr(v);
    else if (key == u"INITDIR") m_initDir = vb::CStr(v);
    else if (key == u"DEFAULTEXT") m_defaultExt = vb::CStr(v);
    else if (key == u"FLAGS") m_flags = vb::CLng(v);
    else if (key == u"CANCELERROR") m_cancelError = vb::CBool(v);
    else if (key == u"COLOR") m_color = vb::CLng(v);
    else if (key == u"FONTNAME") m_fontName = vb::CStr(v);
    else if (key == u"FONTSIZE") m_fontSize = vb::CDbl(v);
    else if (key == u"FONTBOLD") m_fontBold = vb::CBool(v);
    else if (key == u"FONTITALIC") m_fontItalic = vb::CBool(v);
    else ScriptObject::set(name, args, value);
}

}  // namespace ordivo::script
