// Every loaded window in load order: "is it loaded", and "unload them all, newest first".
#pragma once

#include "platform/ui/Forward.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ordivo::ui {

// A window counts as loaded from here until it is unloaded: closed (close box, close(),
// a dialog's accept/reject/done) or unload(). Unloading destroys it once its current event
// or exec() has returned, so an opener may still read it right after exec(). hide() keeps it
// loaded. Non-dialog windows get WA_DeleteOnClose; a dialog must not, as exec() would delete
// it under its opener.
void registerWindow(QWidget* window, const QString& name);

bool isLoaded(const QWidget* window);
// Case-sensitive, as window names were compared.
bool isLoaded(const QString& name);

// Oldest first.
QList<QWidget*> loadedWindows();
QStringList loadedWindowNames();

// Closes the window, running its close handler; false when the handler refused.
bool unload(QWidget* window);

// Unloads every loaded window whose name is not in keep, the most recently loaded first.
void unloadAll(const QStringList& keep = {});

// The unqualified class name a window registers under ("FClienti").
QString windowClassName(const QWidget* window);

}  // namespace ordivo::ui
