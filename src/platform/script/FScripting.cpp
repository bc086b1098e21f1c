// Loading user script files into a script host with the program's objects.
#include "platform/script/FScripting.h"

#include "platform/script/CommonDialogObject.h"
#include "platform/script/MapiMessagesObject.h"
#include "platform/script/MapiSessionObject.h"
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

FScripting::FScripting()
    : m_dlg(std::make_shared<CommonDialogObject>()),
      m_mapiSession(std::make_shared<MapiSessionObject>()),
      m_mapiMessages(std::make_shared<MapiMessagesObject>())
{
}

void FScripting::setProvider(const QString& name, Provider provider)
{
    m_providers.insert(name.toUpper(), std::move(provider));
}

ObjectRef FScripting::provided(const QString& name) const
{
    const auto it = m_providers.constFind(name.toUpper());
    return it != m_providers.constEnd() && *it ? (*it)() : ObjectRef();
}

ObjectRef FScripting::ownOr(const QString& name, const ObjectRef& own) const
{
    const ObjectRef replaced = provided(name);
    return replaced ? replaced : own;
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
    wsc.addObject(QStringLiteral("Dlg"), ownOr(QStringLiteral("Dlg"), m_dlg));
    wsc.addObject(QStringLiteral("ScriptHelper"), std::make_shared<internal::ScriptHelper>());
    wsc.addObject(QStringLiteral("MAPISession"),
                  ownOr(QStringLiteral("MAPISession"), m_mapiSession));
    wsc.addObject(QStringLiteral("MAPIMessages"),
                  ownOr(QStringLiteral("MAPIMessages"), m_mapiMessages));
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
