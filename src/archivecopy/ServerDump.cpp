// PostgreSQL's tools run through QProcess with an argument list (never a shell); the password
// travels in PGPASSWORD and the tools are told never to prompt for one.
#include "archivecopy/ServerDump.h"

#include "common/CopyFileReplacing.h"

#include "platform/settings/ArchiveLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace ordivo::archivecopy {

namespace {

// Searches PATH first, then the bin folder of each version under /usr/lib/postgresql, newest
// first, and takes the first executable found there.
QString findTool(const QString& name)
{
    if (const QString onPath = QStandardPaths::findExecutable(name); !onPath.isEmpty())
        return onPath;
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers, since as text "9" would come before "16". A name that is not a whole
    // number counts as 0 and goes last: 16, 14, 9.6.
    std::sort(found.begin(), found.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& version : found)
        if (const QString path = versions.filePath(version + QStringLiteral("/bin/") + name);
            QFileInfo(path).isExecutable())
            return path;
    return name;  // not installed: starting it reports so
}

// What the tool said that matters: its error lines, else the last lines it wrote.
QString toolMessage(const QString& output)
{
    // With --verbose most lines only report progress, so the error lines are picked out. No output
    // at all gives an empty text, which run replaces with the exit code.
    const QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);
    QStringList errors;
    for (const QString& line : lines)
        if (line.contains(u"error", Qt::CaseInsensitive) || line.contains(u"FATAL"))
            errors << line.trimmed();
    // The last five lines at most: of 12 lines those from index 7 on, of 3 lines all of them.
    if (errors.isEmpty())
        errors = lines.mid(std::max<qsizetype>(0, lines.size() - 5));
    return errors.join(u'\n');
}

// Each table the tool reports moves the bar a step closer to the end, which it never reaches
// before the tool has finished.
void report(const Progress& progress, int tables)
{
    // An empty progress is allowed. In whole numbers, 0 tables give 0, 8 give 95 - 760/16 = 48 and
    // 100 give 88; 95 is the ceiling however many follow, and 100 comes from run alone.
    if (progress)
        progress(95 - 95 * 8 / (8 + tables));
}

// Blocks until the tool ends, calling progress from the same thread. Empty text means success,
// anything else is the message to show.
QString run(const QString& program, const QStringList& arguments, const Progress& progress)
{
    QProcess tool;
    // Starts from the inherited environment because setProcessEnvironment replaces all of it. With
    // no stored password, a PGPASSWORD already set there still reaches the tool.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (const QString password = settings::ArchivioServerPassword(); !password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), password);
    tool.setProcessEnvironment(env);
    tool.setProcessChannelMode(QProcess::SeparateChannels);
    tool.setStandardInputFile(QProcess::nullDevice());
    tool.setStandardOutputFile(QProcess::nullDevice());  // a full pipe never stops the tool
    tool.start(program, arguments);
    if (!tool.waitForStarted())
        return QStringLiteral("Impossibile avviare %1: %2")
            .arg(QFileInfo(program).fileName(), tool.errorString());
    if (progress)
        progress(0);
    QString output;
    int tables = 0;
    // Each round waits up to 200 ms, then reads. Reading after the wait lets the last round
    // collect what the tool wrote just before ending; the state check ends the loop when
    // waitForFinished returns false for a process already gone.
    for (bool finished = false; !finished;) {
        finished = tool.waitForFinished(200) || tool.state() == QProcess::NotRunning;
        const QString chunk = QString::fromLocal8Bit(tool.readAllStandardError());
        // The count moves only the bar; success is judged by the exit status.
        tables += int(chunk.count(QStringLiteral("contents of table"))
                      + chunk.count(QStringLiteral("data for table")));
        output += chunk;
        report(progress, tables);
    }
    // Both are checked because the exit code means nothing after a crash.
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        const QString said = toolMessage(output);
        return said.isEmpty() ? QStringLiteral("%1 terminato con codice %2")
                                    .arg(QFileInfo(program).fileName())
                                    .arg(tool.exitCode())
                              : said;
    }
    if (progress)
        progress(100);
    return {};
}

bool isServer(const QString& location)
{
    return settings::isServerLocation(location);
}

}  // namespace

// The tools are looked up once, at the first call. The reference is to the shared object, so a
// path changed through it holds for later runs.
ServerTools& serverTools()
{
    static ServerTools tools{findTool(QStringLiteral("pg_dump")),
                             findTool(QStringLiteral("pg_restore"))};
    return tools;
}

// Dumps to a .part file and gives it the target's name only once pg_dump has succeeded, so a
// failed dump leaves an existing target untouched.
QString dumpServerArchive(const QString& location, const QString& target,
                          const Progress& progress)
{
    // Absolute, so a name can never be read as an option.
    const QString whole = QFileInfo(target).absoluteFilePath();
    const QString part = whole + QStringLiteral(".part");
    // Clears what an interrupted dump may have left.
    QFile::remove(part);
    const QString error = run(serverTools().pgDump,
                              {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                               QStringLiteral("--verbose"), QStringLiteral("--file=") + part,
                               QStringLiteral("--dbname=") + location},
                              progress);
    if (!error.isEmpty()) {
        QFile::remove(part);
        return error;
    }
    // QFile::rename does not overwrite, so an existing target has to go first.
    if (QFileInfo::exists(whole) && !QFile::remove(whole)) {
        QFile::remove(part);
        return QStringLiteral("impossibile sostituire ") + whole;
    }
    if (!QFile::rename(part, whole))
        return QStringLiteral("impossibile scrivere ") + whole;
    return {};
}

QString restoreServerArchive(const QString& dump, const QString& location,
                             const Progress& progress)
{
    if (!QFileInfo(dump).isFile())
        return QStringLiteral("file non trovato: ") + dump;
    // One transaction: a restore that fails half-way leaves the archive as it was.
    return run(serverTools().pgRestore,
               {QStringLiteral("--clean"), QStringLiteral("--if-exists"),
                QStringLiteral("--single-transaction"), QStringLiteral("--no-owner"),
                QStringLiteral("--no-password"), QStringLiteral("--verbose"),
                QStringLiteral("--dbname=") + location, QFileInfo(dump).absoluteFilePath()},
               progress);
}

// The source is tested first. Between two files progress is never called.
QString copyArchive(const QString& source, const QString& target, const Progress& progress)
{
    if (isServer(source))
        return dumpServerArchive(source, target, progress);
    if (isServer(target))
        return restoreServerArchive(source, target, progress);
    return common::copyFileReplacing(source, target);
}

QString serverCopyError(const QString& toolError)
{
    return QStringLiteral("Errore durante la copia dell'archivio sul server:\r") + toolError;
}

}  // namespace ordivo::archivecopy
