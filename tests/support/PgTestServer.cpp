// Starts or stops the PostgreSQL server a test run shares: CTest runs "start" before the tests
// that need a server and "stop" after them.
#include "support/PgServer.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <cstring>
#include <stdexcept>

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "start") != 0 && std::strcmp(argv[1], "stop") != 0)) {
        std::fprintf(stderr, "usage: %s start|stop <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    try {
        ordivo::test::PgServer::stop(folder);  // one left by an interrupted run
        if (std::strcmp(argv[1], "start") == 0)
            ordivo::test::PgServer::start(folder);
        else
            QDir(folder).removeRecursively();  // the cluster is of no use after the run
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
