// ordivo_genarchive <file> [--scale F]: writes the large benchmark archive at file.
#include "ArchiveGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <exception>

// Parses the arguments, then hands the path and options to generateArchive, whose progress reports
// and exceptions both end up on stderr. The exit status tells a calling script the outcome: 0 for
// done, 1 for an exception during generation, 2 for bad arguments.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    ordivo::bench::GeneratorOptions options;
    QString path;
    bool ok = true;
    for (int i = 1; i < args.size() && ok; ++i) {
        if (args[i] == QLatin1String("--scale") && i + 1 < args.size())
            options.scale = args[++i].toDouble(&ok);
        else if (path.isEmpty() && !args[i].startsWith(QLatin1String("--")))
            path = args[i];
        else
            ok = false;
    }
    if (!ok || path.isEmpty() || options.scale <= 0) {
        std::fprintf(stderr, "usage: %s <file> [--scale F]   (F above 0, 1 = full size)\n",
                     argv[0]);
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    options.progress = [&timer](const char* table) {
        std::fprintf(stderr, "%6.1f s  %s\n", timer.elapsed() / 1000.0, table);
    };
    try {
        ordivo::bench::generateArchive(path, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "%6.1f s  done: %s\n", timer.elapsed() / 1000.0,
                 path.toLocal8Bit().constData());
    return 0;
}
