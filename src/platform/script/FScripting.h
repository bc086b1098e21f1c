// Prepares a script host for one user script file and carries the objects scripts may use.
#pragma once

#include "platform/script/ScriptError.h"
#include "platform/script/ScriptObject.h"

#include <QHash>

#include <functional>

namespace ordivo::script {

class ScriptControl;

class FScripting {
public:
    static FScripting& instance();  // one shared instance, made on first use

    using Provider = std::function<ObjectRef()>;
    // The layers that own "DbEngine", "Db", "App", "MAPISession" and "MAPIMessages" hand them in
    // here; a name with no provider reaches the script as Nothing. "Dlg" is a common dialog
    // of our own unless a provider replaces it.
    void setProvider(const QString& name, Provider provider);

    // Splits the file, hands the description back, resets the host, adds the named objects,
    // sets PathScript and adds the code. On a compile error (or a failing top-level statement)
    // shows "Problemi nel file :" with source, line, column and text and returns false.
    bool PreparaScripting(ScriptControl& wsc, const QString& NmFile, const ObjectRef& frm,
                          QString& TxtDescr);

    // Suspends the program for msec milliseconds.
    static void Sleep(int msec);

    // The statement that sets PathScript; quotes in the path are doubled so it stays a literal.
    static QString pathStatement(const QString& path);
    // The message PreparaScripting shows for an error.
    static QString problemMessage(const ScriptError& error);

private:
    FScripting();
    ObjectRef provided(const QString& name) const;

    QHash<QString, Provider> m_providers;
    ObjectRef m_dlg;  // the window's own common dialog, kept between scripts as a control is
};

}  // namespace ordivo::script
