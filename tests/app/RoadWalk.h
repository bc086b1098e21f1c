// The program started on a fresh copy of the shipped sample, as `make run` starts it, and the
// helpers a walk through its windows needs: keys, menus, and the modal windows they open.
#pragma once

#include "app/ordivo/ProgramLinks.h"
#include "shell/ShellFolders.h"
#include "support/PgServer.h"
#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace ordivo::test {

class RoadWalk : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The sample copied into the data folder and moved to today, as `make run` does on a fresh
    // home; on a run on the server, the sample built on a fresh server database, moved alike.
    void installaEsempio();
    // Starts the program as its main() does; false when it did not reach the main window.
    bool avvia();
    // "Esci" from the main window's menu, then the program's end.
    void esci();
    QWidget* finestraPrincipale() const;

    // A value read from the archive the program works on.
    QVariant valore(const QString& sql, const QVariantList& params = {}) const;

    ShellFolders m_folders;
    ScopedScriptedPrompter m_boxes;
    std::unique_ptr<PgDatabase> m_server;
    QString m_riga;  // the command line
};

// The first shown top-level window of that object name, or null.
QWidget* finestra(const QString& nome);

// Runs act inside the modal window of that name as soon as it is the active modal one (from the
// event loop of its exec()); a window act leaves open is closed, so the walk cannot hang.
void quandoModale(const QString& nome, std::function<void(QWidget&)> act);

template <class T>
T* figlio(QWidget& w, const char* nome)
{
    T* c = w.findChild<T*>(QLatin1String(nome));
    EXPECT_NE(c, nullptr) << "no " << nome << " in " << w.objectName().toStdString();
    return c;
}

}  // namespace ordivo::test
