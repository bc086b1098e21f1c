// Load order and unload state of windows, kept beside the widgets because Qt deletes late.
#include "platform/ui/WindowRegistry.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace ordivo::ui {

namespace {

// Keeps one list of registered windows in load order, each with its name and an unloaded flag.
// Registering hooks a dialog's finished signal or sets delete-on-close on another widget; closing
// then changes what entryLoaded answers, and the queries filter the list through it. Entries of
// destroyed windows stay until the next registerWindow or unloadAll removes them.
struct Entry {
    QPointer<QWidget> window;
    QString name;
    bool unloaded = false;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

void forgetDestroyed() {
    std::erase_if(entries(), [](const Entry& e) { return e.window.isNull(); });
}

Entry* entryOf(const QWidget* window) {
    for (Entry& e : entries())
        if (e.window == window)
            return &e;
    return nullptr;
}

bool entryLoaded(const Entry& e) {
    if (e.unloaded || e.window.isNull())
        return false;
    // Qt clears the attribute when a close is accepted, just before the deferred delete.
    return qobject_cast<QDialog*>(e.window.data())
           || e.window->testAttribute(Qt::WA_DeleteOnClose);
}

// Flagged at once but deleted later, so the window already counts as unloaded while its opener can
// still read it.
void markUnloaded(QWidget* window) {
    if (Entry* e = entryOf(window)) {
        e->unloaded = true;
        window->deleteLater();
    }
}

}  // namespace

void registerWindow(QWidget* window, const QString& name) {
    Q_ASSERT(window);
    forgetDestroyed();
    // A second registration changes nothing: the first name and place in the order stay.
    if (entryOf(window))
        return;
    entries().push_back({window, name, false});
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        // The dialog is also the connection's context, so the connection ends with it.
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog] { markUnloaded(dialog); });
    } else {
        window->setAttribute(Qt::WA_DeleteOnClose, true);
    }
}

bool isLoaded(const QWidget* window) {
    const Entry* e = window ? entryOf(window) : nullptr;
    return e && entryLoaded(*e);
}

bool isLoaded(const QString& name) {
    for (const Entry& e : entries())
        if (e.name == name && entryLoaded(e))
            return true;
    return false;
}

QList<QWidget*> loadedWindows() {
    QList<QWidget*> list;
    for (const Entry& e : entries())
        if (entryLoaded(e))
            list << e.window.data();
    return list;
}

QStringList loadedWindowNames() {
    QStringList names;
    for (const Entry& e : entries())
        if (entryLoaded(e))
            names << e.name;
    return names;
}

bool unload(QWidget* window) {
    if (!isLoaded(window))
        return true;
    // The close handler may destroy the window, so the raw pointer is used again only if the guard
    // still holds.
    QPointer<QWidget> guard(window);
    if (!window->close())
        return false;
    // Closing a hidden dialog emits no finished signal, so it is marked here.
    if (guard)
        markUnloaded(window);
    return true;
}

void unloadAll(const QStringList& keep) {
    forgetDestroyed();
    // Unload handlers may load or unload others, so walk a snapshot and re-check each.
    QList<QPointer<QWidget>> snapshot;
    QStringList names;
    for (const Entry& e : entries()) {
        snapshot << e.window;
        names << e.name;
    }
    // From the end, so newest first. A window destroyed meanwhile reads as null here, which
    // isLoaded answers with false.
    for (qsizetype i = snapshot.size() - 1; i >= 0; --i) {
        if (!keep.contains(names[i]) && isLoaded(snapshot[i].data()))
            unload(snapshot[i].data());
    }
}

QString windowClassName(const QWidget* window) {
    const QString full = QString::fromLatin1(window->metaObject()->className());
    // Without a colon lastIndexOf gives -1, and the text from 0 is the whole name.
    return full.mid(full.lastIndexOf(QLatin1Char(':')) + 1);
}

}  // namespace ordivo::ui
