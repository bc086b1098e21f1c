// An archive with two clients, two firms and an agent, and helpers that add due dates,
// collections and invoices field by field.
#pragma once

#include "support/ArchiveFixture.h"

#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

namespace ordivo::accounts::test {

// SetUp leaves a known set of master rows, and the helpers build on it: scadenza() and incasso()
// return the new id, collega() ties the two, and valore() or campo() read the outcome back from
// the tables. Results are thus checked in the archive and not in the objects under test.
class DueDatesTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ordivo::test::ArchiveTest::SetUp();
        // Login is global state, so it is reset both here and in TearDown to keep one test's user
        // from reaching the next.
        common::Login = {};
        for (const char* t : {"PAGAM", "RISOLTI", "PAGAM_RISOLTI", "CLIENTI", "FORNIT", "AGENTI",
                              "CLIDITT", "FATTURE"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        riga("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Rossi"}, {"LOC", "Roma"}, {"VALUTA", "EUR"}});
        // The code and the name both hold an apostrophe, so a query that pastes them in unquoted
        // fails on this client.
        riga("CLIENTI", {{"CODICE", "C'2"}, {"RAGSOC", "D'Amico"}, {"LOC", "Bari"}});
        riga("FORNIT", {{"COD", "F1"}, {"RAGSOC", "Alfa"}});
        riga("FORNIT", {{"COD", "F2"}, {"RAGSOC", "Beta"}});
        riga("AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "Bianchi"}});
    }
    void TearDown() override {
        common::Login = {};
        ordivo::test::ArchiveTest::TearDown();
    }

    // Values are bound as parameters, so apostrophes, dates and nulls need no quoting. Table and
    // field names go into the text as they are. The map is walked once for all three lists, which
    // keeps them aligned: CODICE and LOC give "(CODICE,LOC) VALUES (?,?)".
    void riga(const QString& tabella, const QVariantMap& campi) {
        QStringList nomi, segnaposto;
        QVariantList valori;
        for (auto it = campi.begin(); it != campi.end(); ++it) {
            nomi << it.key();
            segnaposto << QStringLiteral("?");
            valori << it.value();
        }
        m_db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(tabella, nomi.join(','), segnaposto.join(',')),
                     db::ExecuteMode::FailOnError, valori);
    }
    // A due date of client C1 at firm F1, open, with the given fields on top; returns IDPAG.
    int scadenza(QVariantMap campi) {
        const QVariantMap base{{"CODCLI", "C1"}, {"DITTA", "F1"}, {"VALUTA", "EUR"},
                               {"FATTCONV", 1.0}, {"SCADENZA", QDate(2030, 1, 31)},
                               {"DATFAT", QDate(2029, 12, 1)}, {"NUMFAT", "7"},
                               {"IMPORTO", 100.0}, {"IMPORTO_VAL", 100.0}, {"PAGATO", 0.0},
                               {"PAGATO_VAL", 0.0}, {"FLAG_PROVV_MANUALI", false}};
        // A default is added only where the caller gave no such key. A null given on purpose
        // counts as given and is stored as null. The fields are independent: passing IMPORTO_VAL
        // 30 alone leaves IMPORTO at 100.
        for (auto it = base.begin(); it != base.end(); ++it)
            if (!campi.contains(it.key())) campi.insert(it.key(), it.value());
        riga(QStringLiteral("PAGAM"), campi);
        // The highest IDPAG is taken as the row just inserted, which holds as long as ids grow
        // with each insert.
        return valore("SELECT MAX(IDPAG) FROM PAGAM").toInt();
    }
    int incasso(QVariantMap campi) {
        if (!campi.contains("CODCLI")) campi.insert("CODCLI", "C1");
        if (!campi.contains("DITTA")) campi.insert("DITTA", "F1");
        riga(QStringLiteral("RISOLTI"), campi);
        return valore("SELECT MAX(IDRIS) FROM RISOLTI").toInt();
    }
    // Writes the link row alone; the paid amount and state stored in PAGAM stay as they were.
    void collega(int idPag, int idRis, double importo) {
        riga(QStringLiteral("PAGAM_RISOLTI"),
             {{"IDPAG", idPag}, {"IDRIS", idRis}, {"IMPORTO_VAL", importo}});
    }
    // First column of the first row. No row and a NULL field both give a null QVariant, so a test
    // cannot tell them apart here, and toInt() turns either into 0.
    QVariant valore(const QString& sql, const QVariantList& parametri = {}) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot, parametri);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    // The field name is joined into the SQL text, so it must be a real column; only the id is
    // bound.
    QVariant campo(int idPag, const QString& nome) {
        return valore(QStringLiteral("SELECT ") + nome + QStringLiteral(" FROM PAGAM WHERE IDPAG=?"),
                      {idPag});
    }
    int conta(const QString& sql) { return valore(sql).toInt(); }
};

}  // namespace ordivo::accounts::test
