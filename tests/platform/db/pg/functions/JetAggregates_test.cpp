// First, Last, StDev, StDevP, Var and VarP over the same rows on the embedded archive (through
// the database layer) and on the server: Nulls skipped or kept as the legacy engine does.
#include "PgSession.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/internal/pg/functions/JetFunctionsScript.h"
#include "platform/vb/Variant.h"
#include "support/PgServer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace ordivo::db::test {
namespace {

// One row for both tables. An empty optional or a null text pointer is stored as Null on either
// side, and date holds a day serial, not a calendar date.
struct Row {
    const char* group;
    std::optional<double> number;
    const char* text;  // nullptr: Null
    std::optional<double> date;
};

// "a": Nulls first and last; "b": one value; "c": nothing but Nulls.
const Row kRows[] = {
    {"a", std::nullopt, nullptr, std::nullopt}, {"a", 2.5, "primo", 45000.5},
    {"a", -1.25, "l'altro", 45351},             {"a", 1e6, "ultimo", 0},
    {"a", std::nullopt, nullptr, std::nullopt}, {"b", 7, "solo", 1},
    {"c", std::nullopt, nullptr, std::nullopt}, {"c", std::nullopt, nullptr, std::nullopt},
};

// Spelled as Jet SQL has them; the server's names are made from these by lower case and the jet_
// prefix.
const char* const kAggregates[] = {"First", "Last", "StDev", "StDevP", "Var", "VarP"};
const char* const kColumns[] = {"X", "S", "D"};

// A value as both sides give it: Null, a number, a date serial or a text.
QString comparable(const vb::Variant& v)
{
    switch (v.type()) {
    case vb::VarType::Null:
    case vb::VarType::Empty: return QStringLiteral("Null");
    case vb::VarType::Date: return QStringLiteral("date ") + QString::number(v.dateSerial(), 'g', 12);
    case vb::VarType::String: return QStringLiteral("text ") + v.text();
    default: return QStringLiteral("number ") + QString::number(v.number(), 'g', 12);
    }
}

// Must build the same strings as comparable, prefix for prefix: the date serial 1 gives "date 1"
// and the number 1 gives "number 1", so a wrong type fails too. Twelve digits let the two sides
// differ in the last bits of a computed spread. A failed query gives "error ", a prefix comparable
// does not produce, so it cannot pass as a match.
QString serverComparable(const PgAnswer& a)
{
    if (!a.value)
        return QStringLiteral("error ") + a.message;
    if (a.value->null)
        return QStringLiteral("Null");
    if (a.value->type == QLatin1String("jet_date"))
        return QStringLiteral("date ") + QString::number(a.value->text.toDouble(), 'g', 12);
    if (a.value->type == QLatin1String("text"))
        return QStringLiteral("text ") + a.value->text;
    return QStringLiteral("number ") + QString::number(a.value->text.toDouble(), 'g', 12);
}

// Written without quotes, straight into the INSERT; 1e6 becomes 1000000.
QString sqlNumber(const std::optional<double>& v)
{
    return v ? QString::number(*v, 'g', 17) : QStringLiteral("NULL");
}

// Fills both databases with the same rows in the same order, which First and Last depend on, then
// compares 30 results: for each of three groups, two aggregates over three columns and four over X
// alone.
TEST(JetAggregates, AgreeWithTheEmbeddedArchive)
{
    // Declared before the database so that it is destroyed after it, and the folder outlives the
    // open file.
    QTemporaryDir dir;
    Database local = Database::create(dir.filePath(QStringLiteral("aggregati.db")));
    local.execute(QStringLiteral("CREATE TABLE T (G TEXT(1), X DOUBLE, S TEXT(20), D DATETIME)"),
                  ExecuteMode::FailOnError);
    ordivo::test::PgDatabase database;
    PgSession server(database.location());
    // Runs before the table is created, since column d is of type jet_date.
    server.run(internal::pg::jetFunctionsScript());
    server.run(QStringLiteral("CREATE TABLE t (g text, x double precision, s text, d jet_date)"));
    for (const Row& r : kRows) {
        // The serial passes through Variant to become a date value for the parameter: 45000.5 is
        // noon of day 45000. A missing date stays an invalid QVariant, which is bound as Null.
        const QVariant date = r.date ? vb::Variant::date(*r.date).toQVariant() : QVariant();
        local.execute(QStringLiteral("INSERT INTO T (G, X, S, D) VALUES (?, ?, ?, ?)"),
                      ExecuteMode::FailOnError,
                      {QString::fromLatin1(r.group), r.number ? QVariant(*r.number) : QVariant(),
                       r.text ? QVariant(QString::fromUtf8(r.text)) : QVariant(), date});
        QString text = r.text ? QString::fromUtf8(r.text) : QString();
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        // This side gets its values as SQL text, hence the doubled quotes above. The arg call with
        // several strings replaces all markers in one pass, so a percent sign within a text would
        // not be taken for a marker.
        server.run(QStringLiteral("INSERT INTO t VALUES ('%1', %2, %3, %4)")
                       .arg(QString::fromLatin1(r.group), sqlNumber(r.number),
                            r.text ? QLatin1Char('\'') + text + QLatin1Char('\'')
                                   : QStringLiteral("NULL"),
                            sqlNumber(r.date)));
    }
    // Group "a" shows whether a Null in first or last place is kept. Group "b" has one value,
    // where the sample forms would divide by n - 1 = 0 and the population forms give 0. Group "c"
    // leaves nothing to aggregate.
    for (const char* group : {"a", "b", "c"}) {
        for (const char* aggregate : kAggregates) {
            for (const char* column : kColumns) {
                const bool pick = QByteArray(aggregate) == "First" || QByteArray(aggregate) == "Last";
                if (!pick && QByteArray(column) != "X")
                    continue;  // spreads are over numbers
                SCOPED_TRACE(std::string(aggregate) + "(" + column + ") of " + group);
                // Function and column names cannot be bound as parameters, so they are put into
                // the text; the group is bound.
                Recordset rs = local.openRecordset(
                    QStringLiteral("SELECT %1(%2) AS V FROM T WHERE G = ?").arg(aggregate, column),
                    RecordsetType::Snapshot, {QString::fromLatin1(group)});
                const QString expected = comparable(vb::Variant::fromQVariant(rs.value(0)));
                // The parentheses make the query a scalar subquery, which can stand where a single
                // expression is expected.
                const QString actual = serverComparable(server.evaluate(
                    QStringLiteral("(SELECT jet_%1(%2) FROM t WHERE g = '%3')")
                        .arg(QString::fromLatin1(aggregate).toLower(),
                             QString::fromLatin1(column).toLower(), QString::fromLatin1(group))));
                EXPECT_EQ(actual, expected);
            }
        }
    }
}

}  // namespace
}  // namespace ordivo::db::test
