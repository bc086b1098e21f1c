// An archive with clients (one inactive), firms, an agent, an agency, two currencies and a
// few orders, offers and invoices, with helpers that add documents field by field.
#pragma once

#include "support/ArchiveFixture.h"
#include "support/RigaTabella.h"

#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

namespace ordivo::documents::test {

// Empties the tables the document browser reads and fills them with a small known set of parties
// and currencies, so that tests can count rows exactly. Tests then add orders and invoices through
// ordine and fattura, naming only the fields that matter to them; both go through documento, which
// fills in the defaults and assigns the key. valore and colonna read results back with fresh
// snapshots. The login is reset before and after each test because it is global state.
class BrowserTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ordivo::test::ArchiveTest::SetUp();
        common::Login = {};
        for (const char* t : {"VENDITE", "DETT_ORD", "FATTURE", "DETT_FAT", "CLIENTI", "FORNIT",
                              "AGENTI", "AGENZIA", "CLIDITT", "DESTINAZ", "VALUTE", "STAGIONI"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        riga("VALUTE", {{"VALUTA", "Euro"}, {"RIF", true}});
        riga("VALUTE", {{"VALUTA", "USD"}});
        riga("CLIENTI", {{"CODICE", "C001"}, {"RAGSOC", "ROSSI SPA"}, {"VALUTA", "Euro"}});
        // The code and the name both contain an apostrophe, which would end an SQL text literal
        // early if it were joined in without escaping.
        riga("CLIENTI", {{"CODICE", "C'2"}, {"RAGSOC", "D'AMICO"}, {"VALUTA", "Euro"}});
        riga("CLIENTI", {{"CODICE", "C3"}, {"RAGSOC", "CHIUSA SRL"}, {"INATTIVO", 1}});
        riga("FORNIT", {{"COD", "F1"}, {"RAGSOC", "ALFA"}});
        riga("FORNIT", {{"COD", "F2"}, {"RAGSOC", "BETA"}});
        riga("FORNIT", {{"COD", "VARIE"}, {"RAGSOC", "DITTE VARIE"}});
        riga("AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "BIANCHI"}});
        riga("AGENTI", {{"CODAGE", "A2"}, {"RAGSOC", "VERDI"}});
        riga("AGENZIA", {{"COD", "AG1"}, {"RAG", "AGENZIA UNO"}});
        riga("DESTINAZ", {{"CODCLI", "C001"}, {"NUM", 1}, {"RAG", "MAGAZZINO NORD"}});
        // Client C'2 is tied here to firm F2 and agent A2, so the link row carries the apostrophe
        // as well.
        riga("CLIDITT", {{"CODCLI", "C'2"}, {"CODDIT", "F2"}, {"CODAGE", "A2"}});
    }
    void TearDown() override {
        common::Login = {};
        ordivo::test::ArchiveTest::TearDown();
    }

    void riga(const QString& tabella, const QVariantMap& campi) {
        ordivo::test::RigaTabella(m_db, tabella, campi);
    }
    // An order of C001 at F1 in 2024, "A", with the given fields on top; returns its ID_KEY.
    int ordine(QVariantMap campi) {
        const QVariantMap base{
            {"CODCLI", "C001"},          {"DITTA", "F1"},       {"NUMORD", "1"},
            {"DATA", QDate(2024, 3, 1)}, {"TIPODEP", "Ordine"}, {"STATO", "A"},
            {"VALUTA", "Euro"},          {"FATTCONV", 1.0},     {"IMPORTO", 100.0},
            {"IMPORTO_VAL", 100.0},      {"PROVLIRE", 5.0},     {"PROVLIRE_VAL", 5.0}};
        return documento("VENDITE", base, campi);
    }
    int fattura(QVariantMap campi) {
        const QVariantMap base{
            {"CODCLI", "C001"}, {"CODDITTA", "F1"},    {"NUMFAT", "1"}, {"DATA", QDate(2024, 3, 1)},
            {"VALUTA", "Euro"}, {"FATTCONV", 1.0},     {"IMP1", 100.0}, {"IMP1_VAL", 100.0},
            {"PROVLIRE", 5.0},  {"PROVLIRE_VAL", 5.0}, {"TIPOFAT", 0}};
        return documento("FATTURE", base, campi);
    }
    void rigaOrdine(int idKey, const QString& ditta, const QString& prodotto) {
        // The line number keeps counting across all orders of a test and does not restart for each
        // document.
        riga("DETT_ORD",
             {{"ID_KEY", idKey}, {"RIGA", ++m_righe}, {"DITTA", ditta}, {"CODPRO", prodotto}});
    }
    QVariant valore(const QString& sql, const QVariantList& parametri = {}) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot, parametri);
        // Gives the first column of the first row. No row gives a null QVariant, which toInt()
        // turns into 0 just like a stored zero.
        return rs.eof() ? QVariant() : rs.value(0);
    }
    // A column of every row a query gives, in order.
    QStringList colonna(const QString& sql, const QString& campo) {
        QStringList v;
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) v << rs.value(campo).toString();
        return v;
    }

private:
    int documento(const QString& tabella, const QVariantMap& base, QVariantMap campi) {
        // The fields of the test win and a default goes in only where the key is missing:
        // ordine({{"NUMORD", "2"}}) keeps number 2 and takes client C001 and firm F1 from the
        // base. Keys are compared with case, so a field must be spelled as in the base, or both
        // spellings are inserted.
        for (auto it = base.begin(); it != base.end(); ++it)
            if (!campi.contains(it.key())) campi.insert(it.key(), it.value());
        // A key given by the test is used as it is and does not move the counter, so it should
        // stay clear of the automatic ones.
        if (!campi.contains("ID_KEY")) campi.insert("ID_KEY", ++m_chiave);
        riga(tabella, campi);
        return campi.value("ID_KEY").toInt();
    }
    // The first automatic key is 101. Orders and invoices share the counter, so their automatic
    // keys never coincide within a test.
    int m_chiave = 100;
    int m_righe = 0;
};

}  // namespace ordivo::documents::test
