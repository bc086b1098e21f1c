// A real archive with a few clients, firms, agents and linked documents, and helpers to read
// what the linked-documents code leaves behind.
#pragma once

#include "support/ArchiveFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QList>

namespace ordivo::test {

struct RigaLink {
    const char* titolo;
    const char* codCli;  // nullptr: Null
    const char* codDit;
    const char* codAge;
    const char* categoria;
    QDate data;
    const char* key1 = "";
    const char* nomeFile = "";
};

class LinkDocTest : public ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        settings::setShippedFolder({});
        QDir().mkpath(settings::PathArchivi + "Documenti_Collegati");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, LOC) VALUES ('C1', 'Rossi Spa', 'Roma')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, LOC) VALUES ('C2', 'Bianchi', 'Pisa')");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Calzature Nord')");
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', 'Verdi Mario')");
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A2', 'Neri Luca')");
    }

    qint32 aggiungi(const RigaLink& r) {
        auto testo = [](const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
        m_db.execute("INSERT INTO LINK_DOCUMENTI (TITOLO, CODCLI, CODDIT, CODAGE, CATEGORIA, DATA, "
                     "KEY1, NOME_FILE, TIPO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '')",
                     db::ExecuteMode::FailOnError,
                     {testo(r.titolo), testo(r.codCli), testo(r.codDit), testo(r.codAge),
                      testo(r.categoria), r.data, testo(r.key1), testo(r.nomeFile)});
        db::Recordset rs = m_db.openRecordset("SELECT MAX(ID_LINK) FROM LINK_DOCUMENTI");
        return rs.value(0).toInt();
    }

    QStringList titoli(const QString& sql) {
        QStringList t;
        for (db::Recordset rs = m_db.openRecordset(sql); !rs.eof(); rs.moveNext())
            t.append(rs.value("TITOLO").toString());
        return t;
    }

    static void scrivi(const QString& percorso, const QByteArray& byte) {
        QDir().mkpath(QFileInfo(percorso).absolutePath());
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(byte);
    }
    static QByteArray leggi(const QString& percorso) {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString cartella() const { return settings::PathArchivi + "Documenti_Collegati/"; }
};

}  // namespace ordivo::test
