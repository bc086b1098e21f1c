// Build-time tool: writes the sample archive, the scratch-database template and the saved-search
// store into the program folder, from the schema definition and the data files.
#include "schema/ArchiveBuilder.h"
#include "schema/ArchivePaths.h"
#include "schema/SampleArchive.h"

#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

// Builds into a temporary name and moves it in place, so a failed build leaves no half file.
void buildInPlace(const QString& target, const std::function<void(const QString&)>& build)
{
    const QString partial = target + QStringLiteral(".partial");
    QFile::remove(partial);
    build(partial);
    QFile::remove(target);
    if (!QFile::rename(partial, target))
        throw std::runtime_error("cannot move " + partial.toStdString() + " into place");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "usage: %s <sample data file> <program folder> [<searches file>]\n",
                     argv[0]);
        return 2;
    }
    const QString dataFile = args.at(1);
    const QDir folder(args.at(2));
    try {
        buildInPlace(folder.filePath(QString::fromLatin1(ordivo::schema::kSampleName)),
            [&](const QString& path) { ordivo::schema::createSampleArchive(path, dataFile); });
        buildInPlace(folder.filePath(QString::fromLatin1(ordivo::schema::kScratchName)),
            [](const QString& path) { ordivo::schema::createScratchDatabase(path); });
        if (args.size() == 4) {
            const QString searches = args.at(3);
            buildInPlace(folder.filePath(QString::fromLatin1(ordivo::schema::kQueryName)),
                [&](const QString& path) { ordivo::schema::createQueryDatabase(path, searches); });
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
