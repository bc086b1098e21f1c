// ordivo_sposta_archivio: moves a file archive into an empty server database and checks the
// copy row for row, telling its progress on the terminal.
#include "maintenance/ArchiveMove.h"

#include "platform/db/Database.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <utility>

namespace {

void say(const QString& text)
{
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

// One line per table; its row count rewritten in place on the line below while it grows.
ordivo::maintenance::MoveProgress terminalProgress(const char* verb)
{
    auto counting = std::make_shared<bool>(false);
    ordivo::maintenance::MoveProgress progress;
    progress.table = [verb, counting](const QString& table, int index, int total) {
        if (std::exchange(*counting, false))
            say(QString());
        say(QStringLiteral("[%1/%2] %3 %4").arg(index).arg(total).arg(QLatin1String(verb), table));
    };
    progress.rows = [counting](qint64 rows) {
        *counting = true;
        std::fprintf(stdout, "\r  %lld righe", static_cast<long long>(rows));
        std::fflush(stdout);
    };
    return progress;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: %s <archivio.db> <postgresql://utente@server:porta/database>\n",
                     argv[0]);
        return 2;
    }
    try {
        // Nobody may change the archive while it moves.
        ordivo::db::Database source =
            ordivo::db::Database::open(args.at(1), {.exclusive = true});
        ordivo::db::Database target = ordivo::db::Database::open(args.at(2));
        ordivo::maintenance::moveArchive(source, target, terminalProgress("copia"));
        say(QString());  // ends the last row count
        const QString difference = ordivo::maintenance::compareMovedArchive(
            source, target, terminalProgress("verifica"));
        if (!difference.isEmpty()) {
            say(QStringLiteral("Verifica non superata: ") + difference);
            return 1;
        }
        say(QStringLiteral("Archivio spostato e verificato."));
    } catch (const ordivo::Error& e) {
        std::fprintf(stderr, "Errore %d: %s\n", e.number(), e.what());
        return 1;
    }
    return 0;
}
