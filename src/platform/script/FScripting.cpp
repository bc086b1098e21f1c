// Loading user script files into a script host with the program's objects.
#include "platform/script/FScripting.h"

#include "platform/script/CommonDialogObject.h"
#include "platform/script/ScriptControl.h"
#include "platform/script/ScriptFile.h"
#include "platform/script/internal/ScriptHelper.h"
#include "platform/ui/Prompter.h"

#include <QThread>

namespace ordivo::script {

FScripting& FScripting::instance()
{
    static FScripting shared;
    return shared;
}

FScripting::FScripting() : m_dlg(std::make_shared<CommonDialogObject>()) {}

void FScripting::setProvider(const QString& name, Provider provider)
{
    m_providers.insert(name.toUpper(), std::move(provider));
}

ObjectRef FScripting::provided(const QString& name) const
{
    const auto it = m_providers.constFind(name.toUpper());
    return it != m_providers.constEnd() && *it ? (*it)() : ObjectRef();
}

QString FScripting::pathStatement(const QString& path)
{
    QString literal = path;
    literal.replace(u'"', QStringLiteral("\"\""))
        .replace(u'\r', QStringLiteral("\" & vbCr & \""))
        .replace(u'\n', QStringLiteral("\" & vbLf & \""));
    return QStringLiteral("PathScript=\"") + literal + u'"';
}

QString FScripting::problemMessage(const ScriptError& error)
{
    return QStringLiteral("Problemi nel file :\rSource: ") + error.source()
           + QStringLiteral("\rRiga: ") + QString::number(error.line())
           + QStringLiteral("\rColonna: ") + QString::number(error.column())
           + QStringLiteral("\rTesto:") + error.lineText() + QStringLiteral("\r\r")
           + error.description();
}

bool FScripting::PreparaScripting(ScriptControl& wsc, const QString& NmFile, const ObjectRef& frm,
                                  QString& TxtDescr)
{
    const ScriptFileParts parts = splitScriptFile(readScriptFile(NmFile));
    TxtDescr = parts.description;
    wsc.reset();
    wsc.addObject(QStringLiteral("DbEngine"), provided(QStringLiteral("DbEngine")));
    wsc.addObject(QStringLiteral("Db"), provided(QStringLiteral("Db")));
    wsc.addObject(QStringLiteral("Frm"), frm);
    wsc.addObject(QStringLiteral("App"), provided(QStringLiteral("App")));
    const ObjectRef dlg = provided(QStringLiteral("Dlg"));
    wsc.addObject(QStringLiteral("Dlg"), dlg ? dlg : m_dlg);
    wsc.addObject(QStringLiteral("ScriptHelper"), std::make_shared<internal::ScriptHelper>());
    wsc.addObject(QStringLiteral("MAPISession"), provided(QStringLiteral("MAPISession")));
    wsc.addObject(QStringLiteral("MAPIMessages"), provided(QStringLiteral("MAPIMessages")));
    wsc.addCode(pathStatement(NmFile));
    try {
        wsc.addCode(parts.code);
    } catch (const ScriptError& e) {
        ui::prompter().msgBox(problemMessage(e), ui::vbInformation);
        return false;
    }
    return true;
}

void FScripting::Sleep(int msec)
{
    if (msec > 0)
        QThread::msleep(static_cast<unsigned long>(msec));
}

}  // namespace ordivo::script
