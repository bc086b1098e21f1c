// An archive with a firm, a client, a product, payment methods and the client's terms, and
// order files written as the catalogue writes them.
#pragma once

#include "support/ArchiveFixture.h"
#include "support/RecordsetRows.h"
#include "support/RigaTabella.h"

#include "platform/db/Recordset.h"
#include "platform/vb/Windows1252.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <initializer_list>
#include <utility>

namespace ordivo::exchange::catalogue::test {

using Campi = std::initializer_list<std::pair<int, QString>>;

// A record of the type with the fields given (the others empty), n fields in all.
inline QString record(const char* tipo, int n, Campi campi)
{
    QStringList f(n);
    for (const auto& [i, v] : campi)
        f[i - 1] = v;
    return QLatin1String(tipo) + QLatin1Char(' ') + f.join(QLatin1Char('|'));
}

// Order "Z-1" of agent A1 for firm ABC, 1 March 2024, with the fields given on top.
inline QString testata(Campi altri = {})
{
    QStringList f(19);
    const std::pair<int, QString> base[] = {
        {1, "A1"}, {2, "Z-1"}, {3, "20240301"}, {15, "ABC Alfa spa"}};
    for (const auto& [i, v] : base)
        f[i - 1] = v;
    for (const auto& [i, v] : altri)
        f[i - 1] = v;
    return "01 " + f.join('|');
}

inline QString cliente(const QString& codice = "C1", Campi altri = {})
{
    QStringList f(18);
    f[0] = codice;
    f[1] = "Bar Sport";
    for (const auto& [i, v] : altri)
        f[i - 1] = v;
    return "02 " + f.join('|');
}

inline QString riga(const char* testo) { return QStringLiteral("99 ") + QLatin1String(testo); }

class CatalogoTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        using ordivo::test::RigaTabella;
        RigaTabella(m_db, "FORNIT", {{"COD", "ABC"}, {"RAGSOC", "Alfa"}, {"ULTNUM", "5"},
                                     {"CODAGE", "AG1"}});
        RigaTabella(m_db, "FORNIT", {{"COD", "XYZ"}, {"RAGSOC", "Zeta"}, {"ULTNUM", "10"}});
        RigaTabella(m_db, "CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Bar Sport"},
                                      {"PIVA", "01234567890"}});
        RigaTabella(m_db, "CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Caffè Roma"},
                                      {"PIVA", "09876543210"}});
        RigaTabella(m_db, "PRODOTTI",
                    {{"CODICE", "P100"}, {"FORNITORE", "ABC"}, {"IVA", 22}, {"STRATI", 4},
                     {"PALLET", 80}, {"LINEA", "L1"}, {"PROVV", 7}, {"PROVSUB", 2}});
        RigaTabella(m_db, "MODPAGAM", {{"COD", "RB"}, {"DES", "Ricevuta bancaria"}});
        RigaTabella(m_db, "MODPAGAM", {{"COD", "BB01"}, {"DES", "Bonifico"}, {"SCF", 2}});
        RigaTabella(m_db, "CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "ABC"}, {"CODAGE", "A9"},
                                      {"PAGAM", "RB"}, {"PROVAGE", 3}, {"PROVSUB", 1}});
        m_ordini = m_dir.path() + "/ordini";
        QDir().mkpath(m_ordini);
    }

    // The lines joined by CR LF, in the legacy code page, as folder/name.
    void scrivi(const QString& nome, const QStringList& righe)
    {
        QFile f(QDir(m_ordini).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(vb::toWindows1252(righe.join("\r\n") + "\r\n"));
    }

    QStringList righe(const char* sql, const QVariantList& p = {})
    {
        return ordivo::test::rowsOf(
            m_db.openRecordset(QString::fromUtf8(sql), db::RecordsetType::Snapshot, p));
    }
    QString valore(const char* sql, const QVariantList& p = {})
    {
        return righe(sql, p).value(0);
    }
    int conta(const char* tabella)
    {
        return m_db
            .openRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabella),
                           db::RecordsetType::Snapshot)
            .value(0)
            .toInt();
    }

    QString m_ordini;
};

}  // namespace ordivo::exchange::catalogue::test
