// The run's template archive, emptied of the rows the lookup lists, so each case sees only
// what it seeds.
#include "VozivurFixture.h"

#include "platform/db/Recordset.h"

#include <QStringList>

namespace ordivo::vozivur::test {

// Prepares a fresh archive in the test's own folder and gives the cases their means to fill and
// read it. SetUp must come first, since it sets the location and opens the connection that the
// inserts use.
void VozivurTest::SetUp()
{
    m_location = ordivo::test::installMainArchive(m_dir.path());
    m_db = db::Database::open(m_location);
    for (const char* t : {"NOTECLI", "CONTATTI_DITTE", "RUBRICA", "CLIENTI", "FORNIT", "AGENTI"})
        m_db.execute(QStringLiteral("DELETE * FROM ") + QLatin1String(t),
                     db::ExecuteMode::FailOnError);
}

void VozivurTest::inserisci(const QString& tabella, const QVariantMap& campi)
{
    // One placeholder per field; the map gives keys and values in the same order, so each value
    // meets its column.
    QStringList segni(campi.size(), QStringLiteral("?"));
    m_db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(tabella, campi.keys().join(u','), segni.join(u',')),
                 db::ExecuteMode::FailOnError, campi.values());
}

void VozivurTest::cliente(const QString& codice, const QVariant& ragsoc, QVariantMap altri)
{
    // Code and name replace entries of the same key in altri.
    altri.insert(QStringLiteral("CODICE"), codice);
    altri.insert(QStringLiteral("RAGSOC"), ragsoc);
    inserisci(QStringLiteral("CLIENTI"), altri);
}

db::Database VozivurTest::lettura() const
{
    return db::Database::open(m_location, {.readOnly = true});
}

}  // namespace ordivo::vozivur::test
