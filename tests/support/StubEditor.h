// A stub that stands for an editing program (the word processor, the desktop's editor): it runs
// until asked to close, writing "<document>.chiuso" then, or until "<document>.fine" appears
// (its user quitting it). "<document>.pronto" tells that it is ready for a close request.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace ordivo::test {

// Writes the stub as an executable script at path; false when it cannot.
inline bool writeStubEditor(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write("#!/bin/sh\n"
            "trap 'echo chiuso > \"$1.chiuso\"; exit 0' TERM\n"
            "touch \"$1.pronto\"\n"
            "while [ ! -f \"$1.fine\" ]; do sleep 0.05; done\n");
    f.close();
    return f.setPermissions(f.permissions() | QFile::ExeOwner);
}

// Waits (events going on) until the stub editing documento has set its close handling: a
// request sent earlier would find it without one.
inline bool stubEditorReady(const QString& documento) {
    for (int i = 0; i < 500 && !QFileInfo::exists(documento + ".pronto"); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return QFileInfo::exists(documento + ".pronto");
}

}  // namespace ordivo::test
