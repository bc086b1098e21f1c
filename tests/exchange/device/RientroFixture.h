// Return databases for tests: the template made once per binary, a device file loaded into a
// fresh copy of it.
#pragma once

#include "exchange/device/CaricaFileRientro.h"
#include "exchange/device/FileVuotoPPC.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ordivo::exchange::device::test {

inline QString modelloRientro()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QString::fromLatin1(kFileVuotoPPC));
        creaFileVuotoPPC(p);
        return p;
    }();
    return path;
}

inline void scriviFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The device file loaded into folder/RientroPPC.db, opened; a refused file fails the test.
inline db::Database caricaRientro(const QString& folder, const QByteArray& testo)
{
    const QString txt = QDir(folder).filePath(QString::fromLatin1(kRientroTxt));
    const QString rientro = QDir(folder).filePath(QString::fromLatin1(kRientroPPC));
    scriviFile(txt, testo);
    const QString errore = CaricaFileRientro(rientro, modelloRientro(), txt);
    EXPECT_EQ(errore, QString());
    return db::Database::open(rientro);
}

// The first column of a query, one text a row ("~" for Null).
inline QStringList colonna(db::Database& db, const char* sql)
{
    db::Recordset rs = db.openRecordset(QString::fromUtf8(sql), db::RecordsetType::Snapshot);
    QStringList out;
    for (; !rs.eof(); rs.moveNext())
        out << (rs.value(0).isNull() ? QStringLiteral("~") : rs.value(0).toString());
    return out;
}

}  // namespace ordivo::exchange::device::test
