// Loads the sample data into a freshly created archive, all or nothing.
#include "schema/SampleArchive.h"

#include "schema/ArchiveBuilder.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace ordivo::schema {

namespace {

constexpr int kFileNotFound = 53;

void loadStatements(const QString& path, const QStringList& statements)
{
    db::Database target = db::Database::open(path);
    db::Transaction tx(target);
    for (const QString& statement : statements)
        target.execute(statement, db::ExecuteMode::FailOnError);
    tx.commit();
}

}  // namespace

QStringList sampleStatements(const QString& dataFile)
{
    QFile file(dataFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw vb::Error(kFileNotFound, ("File non trovato: " + dataFile).toStdString());
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QStringList statements;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith(QStringLiteral("--")))
            statements << line;
    }
    return statements;
}

namespace {

void fillOrRemove(const QString& path, const QStringList& statements)
{
    try {
        loadStatements(path, statements);
    } catch (const ordivo::Error&) {
        QFile::remove(path);  // a half-filled file is worse than none
        throw;
    }
}

}  // namespace

void createQueryDatabase(const QString& path, const QString& dataFile)
{
    const QStringList statements = sampleStatements(dataFile);
    createQueryDatabase(path);
    fillOrRemove(path, statements);
}

void createSampleArchive(const QString& path, const QString& dataFile)
{
    const QStringList statements = sampleStatements(dataFile);
    createMainArchive(path);
    try {
        loadStatements(path, statements);
    } catch (const ordivo::Error&) {
        QFile::remove(path);  // a half-filled sample is worse than none
        throw;
    }
}

}  // namespace ordivo::schema
