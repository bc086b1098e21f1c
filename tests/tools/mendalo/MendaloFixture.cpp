// The archive the tests check: the run's template, emptied of the rows the checks look at, so
// each case sees only what it seeds.
#include "MendaloFixture.h"

#include "schema/ArchiveBuilder.h"

#include "platform/db/Recordset.h"

namespace ordivo::mendalo::test {

// Prepares a writable archive for each test and offers the small SQL helpers that seed and read
// it. SetUp must run before them: it installs the archive in the test's own folder, opens it and
// empties the listed tables, stopping with an error if one cannot be emptied. masterArchive stands
// apart and serves one shared file to the whole process.
void MendaloTest::SetUp()
{
    m_location = ordivo::test::installMainArchive(m_dir.path());
    m_db = db::Database::open(m_location);
    for (const char* t : {"DETT_ORD", "VENDITE", "DETT_FAT", "FATTURE", "CLIDITT", "PAGAM_RISOLTI",
                          "RISOLTI", "PAGAM", "CLIENTI", "PRODOTTI", "AGENDA"})
        m_db.execute(QStringLiteral("DELETE * FROM ") + QLatin1String(t),
                     db::ExecuteMode::FailOnError);
}

QVariant MendaloTest::valore(const QString& sql, const QVariantList& parametri)
{
    db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot, parametri);
    // A query with no rows gives a null QVariant, not an error.
    return rs.eof() ? QVariant() : rs.value(0);
}

int MendaloTest::conta(const QString& tabella, const QString& where,
                       const QVariantList& parametri)
{
    // tabella and where are joined into the statement as they stand; parametri fill the question
    // marks left in where.
    return valore(QStringLiteral("SELECT COUNT(*) FROM ") + tabella + QStringLiteral(" WHERE ")
                      + where,
                  parametri)
        .toInt();
}

void MendaloTest::cliente(const QString& codice, const QString& ragsoc)
{
    m_db.execute(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES (?, ?)"),
                 db::ExecuteMode::FailOnError, {codice, ragsoc});
}

void MendaloTest::ordine(const QString& codcli, const QString& numord, const QVariant& data,
                         const QString& ditta, const QString& tipodep)
{
    m_db.execute(QStringLiteral("INSERT INTO VENDITE (CODCLI, NUMORD, DATA, DITTA, TIPODEP) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 db::ExecuteMode::FailOnError, {codcli, numord, data, ditta, tipodep});
}

void MendaloTest::rigaOrdine(const QString& codcli, const QString& numord, const QVariant& data,
                             const QString& ditta, const QString& lib3)
{
    // RIGA is fixed at 1, so a second call for the same order repeats the line number.
    m_db.execute(QStringLiteral("INSERT INTO DETT_ORD (CODCLI, NUMORD, DATA, DITTA, LIB3, RIGA) "
                                "VALUES (?, ?, ?, ?, ?, 1)"),
                 db::ExecuteMode::FailOnError, {codcli, numord, data, ditta, lib3});
}

QString masterArchive()
{
    // Both statics last until the process ends, so the folder outlives the tests that use its
    // path. The archive is built once, on the first call, and dir comes first because the lambda
    // uses it.
    static ordivo::test::TempFolder dir;
    static const QString path = [] {
        const QString p = dir.file(QStringLiteral("esempio.db"));
        schema::createMainArchive(p);
        return p;
    }();
    return path;
}

}  // namespace ordivo::mendalo::test
