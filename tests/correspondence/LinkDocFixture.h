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

// A document to send: its file and the recipients it flags.
struct DocInvio {
    const char* titolo;
    const char* tipo;
    const char* nomeFile;
    const char* codCli;
    const char* codDit;
    const char* codAge;
    bool cli, dit, age;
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

    void aggiungiInvio(const DocInvio& d) {
        auto testo = [](const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
        m_db.execute("INSERT INTO LINK_DOCUMENTI (TITOLO, TIPO, NOME_FILE, CODCLI, CODDIT, CODAGE, "
                     "FLAG_DEST_CLIENTE, FLAG_DEST_DITTA, FLAG_DEST_AGENTE) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     db::ExecuteMode::FailOnError,
                     {testo(d.titolo), testo(d.tipo), testo(d.nomeFile), testo(d.codCli),
                      testo(d.codDit), testo(d.codAge), d.cli, d.dit, d.age});
    }
    // Addresses and numbers for C1, F1 and A1, and three files to send: a text, a PDF and an
    // RTF made from a template in A1's folder.
    void preparaInvio() {
        m_db.execute("UPDATE CLIENTI SET EMAIL = 'rossi@cli.it', FAX = '06 111' WHERE CODICE = 'C1'");
        m_db.execute("UPDATE FORNIT SET EMAIL = 'nord@ditta.it', FAX = '02 222' WHERE COD = 'F1'");
        m_db.execute("UPDATE AGENTI SET EMAIL = 'verdi@agenti.it', FAX = '0333' WHERE CODAGE = 'A1'");
        scrivi(cartella() + "nota.txt", "Buongiorno, \xe8 pronto.");
        scrivi(cartella() + "listino.pdf", "%PDF-1.4 listino");
        scrivi(cartella() + "A1/lettera.rtf", "{\\rtf1\\ansi Gentile cliente\\par}");
    }
    // The value of parameter slot of every document, in ID_LINK order.
    QStringList chiavi(int slot) {
        QStringList v;
        for (db::Recordset rs = m_db.openRecordset(
                 QStringLiteral("SELECT KEY%1 FROM LINK_DOCUMENTI ORDER BY ID_LINK").arg(slot));
             !rs.eof(); rs.moveNext())
            v.append(rs.value(0).toString());
        return v;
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
