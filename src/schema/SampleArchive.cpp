// Loads the sample data into a freshly created archive, all or nothing.
#include "schema/SampleArchive.h"

#include "schema/ArchiveBuilder.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Error.h"

#include "platform/db/TableDef.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace ordivo::schema {

namespace {

// Fills newly created databases from text files of SQL statements, and shifts the dates of a
// filled one. Both create functions read their whole data file first, then create the database,
// then run the statements in a single transaction, so an unreadable data file stops them before
// anything is created. If an ordivo::Error interrupts the filling, the new file is deleted and the
// error passed on. seedSampleDates works apart from this, on an archive already open.
constexpr int kFileNotFound = 53;

void loadStatements(const QString& path, const QStringList& statements)
{
    // tx is declared after target and so destroyed before it. When a statement throws, both are
    // gone by the time the caller's catch removes the file.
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
        // A statement must fit on one line, since each line is taken as a whole one. Indented
        // comments are skipped too, because trimming comes before the test.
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
    // This is the overload that takes the path alone and creates the database, not a recursive
    // call. It stands outside the clean-up, so an error here deletes nothing at path.
    createQueryDatabase(path);
    fillOrRemove(path, statements);
}

void seedSampleDates(db::Database& archive, const QDate& today)
{
    // Counted from the fixed sample day, not from the dates in the archive, so a second run would
    // shift them again. With today at 20 April 2026 days is 5, and 10 April becomes 15 April; an
    // earlier today gives a negative shift.
    const qint64 days = kSampleDay.daysTo(today);
    if (days == 0) return;
    db::Transaction tx(archive);
    for (const QString& table : archive.tableNames()) {
        const db::TableDef def = archive.tableDef(table);
        for (const db::Field& field : def.fields) {
            if (field.type != db::FieldType::Date) continue;
            // The zero date and other placeholders before the program's time stay as they are.
            const QString name = QLatin1Char('[') + field.name + QLatin1Char(']');
            // Each date column has its own UPDATE, so one row can have a date moved in one column
            // and a placeholder kept in another. A null fails the comparison and stays null.
            archive.execute(QStringLiteral("UPDATE [%1] SET %2 = DateAdd('d', ?, %2) "
                                           "WHERE %2 >= #01/01/2000#")
                                .arg(def.name, name),
                            db::ExecuteMode::FailOnError, {days});
        }
    }
    tx.commit();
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
