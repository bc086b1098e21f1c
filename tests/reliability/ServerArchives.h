// Crash loops on the server as on a file: the template folder's archive moved to a database of
// the test server, and every run's folder given its own copy, made by the server.
#pragma once

#include "CrashLoop.h"

#include "maintenance/ArchiveMove.h"

#include "support/PgServer.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace ordivo::test {

// The archive on a file, or moved onto a database of the test server.
enum class Engine { File, Server };

// The two engines as test parameters, named "file" and "server".
inline auto bothEngines() { return ::testing::Values(Engine::File, Engine::Server); }
inline std::string engineName(const ::testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::File ? "file" : "server";
}

class ServerArchives {
public:
    // The template folder's archive file goes to the server, and the folder notes it.
    void take(const QString& templateFolder)
    {
        m_server = std::make_unique<PgDatabase>();
        db::Database source = db::Database::open(folderArchive(templateFolder), {.exclusive = true});
        db::Database target = db::Database::open(m_server->location());
        maintenance::moveArchive(source, target);
        noteServerArchive(templateFolder, m_server->location());
    }

    // A run folder's archive: a copy of the template's file, or of its server database.
    void copyInto(const QString& templateFolder, const QString& folder)
    {
        if (!m_server) {
            copyWritable(folderArchive(templateFolder), folderArchive(folder));
            return;
        }
        m_copies.push_back(std::make_unique<PgDatabase>(m_server->name()));
        noteServerArchive(folder, m_copies.back()->location());
    }

    // The file the loop checks after each kill; none on the server.
    QString mainFile() const { return m_server ? QString() : QStringLiteral("ordivo.db"); }

private:
    std::unique_ptr<PgDatabase> m_server;
    std::vector<std::unique_ptr<PgDatabase>> m_copies;
};

}  // namespace ordivo::test
