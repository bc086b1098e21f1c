// The other databases a handle's statements name: one connection to each, its catalogue, and
// the part its own transaction takes in the handle's.
#pragma once

#include "platform/db/internal/Catalog.h"
#include "platform/db/internal/Connection.h"

#include <QString>

#include <map>
#include <utility>
#include <memory>

namespace ordivo::db::internal {

// The device and inode of the file at location; none for a server or a missing file. A file put
// back under its name (the scratch file from its template) is another file.
std::pair<quint64, quint64> fileIdentity(const QString& location);

// The files this program holds open as its own archives, by identity, each as many times as it
// is open: a handle that attaches one needs no check of its triggers, which the file's own
// handle runs on its writes all the same. An open file keeps its identity: its inode stays
// taken until the last handle lets it go.
void holdOwnFile(const std::pair<quint64, quint64>& identity);
void releaseOwnFile(const std::pair<quint64, quint64>& identity);
bool ownFileHeld(const std::pair<quint64, quint64>& identity);

class OutsideDatabases {
public:
    explicit OutsideDatabases(bool readOnly) : m_readOnly(readOnly) {}

    struct Outside {
        std::unique_ptr<Connection> conn;
        std::unique_ptr<Catalog> catalog;
        int joinedLevels = 0;  // levels of the handle's transaction this one stands in
        std::pair<quint64, quint64> file;  // device and inode of a file when connected
        int checkedVersion = -1;  // the file's schema version its triggers were checked at
    };
    // The database at location, connected on first use: 3024 for a file that is not there,
    // 3151 for a server that refuses.
    Outside& at(const QString& location);
    // Null when location is a file that is not there.
    Outside* find(const QString& location);
    // Whether the file of that identity is connected here with its triggers checked as its
    // schema stands now: attaching it then needs no connection of its own to check them.
    bool triggersChecked(const QString& location, const std::pair<quint64, quint64>& identity);

    // A change about to be made while the handle stands at level (0: outside a transaction):
    // the outside database's transaction starts at its first change and takes as many
    // levels as the handle has open, so it ends as the handle's does.
    void join(Outside& o, int level);
    // The handle's level just ended; level is the one it stands at now.
    void committed(int level);
    void rolledBack(int level);

    // The DDL the copy named host was last made with (for TableMirror to set and compare).
    QString& copyShape(const QString& host) { return m_copyShapes[host]; }

private:
    void connect(Outside& o, const QString& location);
    void endLevels(int level, bool commit);

    bool m_readOnly;
    std::map<QString, Outside> m_open;
    std::map<QString, QString> m_copyShapes;
};

}  // namespace ordivo::db::internal
