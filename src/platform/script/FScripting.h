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
    // The layers that own "DbEngine", "Db" and "App" hand them in here; a name with no
    // provider reaches the script as Nothing. "Dlg", "MAPISession" and "MAPIMessages" are
    // controls of our own (the last two over the mail layer) unless a provider replaces them.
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
    ObjectRef ownOr(const QString& name, const ObjectRef& own) const;

    // The window's own controls, kept between scripts as controls are.
    ObjectRef m_dlg;
    ObjectRef m_mapiSession;
    ObjectRef m_mapiMessages;
};

}  // namespace ordivo::script
