// An archive with two agencies, two firms, a client and two currencies, the fiscal parameters
// of the defaults, and helpers that add commission invoices field by field.
#pragma once

#include "support/ArchiveFixture.h"

#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Clock.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

namespace ordivo::accounts::test {

// Starts each test from the same small archive and fiscal parameters. The parameters are
// program-wide, so SetUp keeps a copy and TearDown puts it back.
class FattProvTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ordivo::test::ArchiveTest::SetUp();
        // Emptied so that the lists and totals checked by the tests depend only on rows added here
        // or by the test.
        for (const char* t : {"FATTPROV", "FORNIT", "AGENZIA", "VALUTE", "BANCHE", "CLIENTI"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        riga("AGENZIA", {{"COD", "A1"}, {"RAG", "Agenzia Uno"}});
        // The apostrophe in the code and the name is deliberate test data: a query that does not
        // double it would break on this agency.
        riga("AGENZIA", {{"COD", "A'2"}, {"RAG", "Agenzia D'Due"}});
        riga("FORNIT", {{"COD", "F1"}, {"RAGSOC", "Alfa"}});
        riga("FORNIT", {{"COD", "F2"}, {"RAGSOC", "Beta"}, {"ESEIVA", true}});
        riga("CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Cliente Rossi"}});
        riga("VALUTE", {{"VALUTA", "EUR"}, {"CONV", 1.0}, {"NDEC", 2}, {"RIF", true}});
        riga("VALUTE", {{"VALUTA", "USD"}, {"CONV", 0.5}, {"NDEC", 2}, {"RIF", false}});
        riga("VALUTE", {{"VALUTA", "JPY"}, {"CONV", 0.01}, {"NDEC", 0}, {"RIF", false}});
        // The copy must be taken before the assignments below, or TearDown would restore the test
        // values.
        m_fiscali = common::ParametriFiscali;
        common::ParametriFiscali.IVA = QStringLiteral("22");
        // The two rates differ so that a test can tell which year was used: with the clock in
        // 2024, a 2023 date shows 8,25 and a 2024 date 8,5.
        common::ParametriFiscali.AlCorr = 8.5;
        common::ParametriFiscali.AlPrec = 8.25;
        common::ParametriFiscali.LimPlurCorr = 2108.21;
        common::ParametriFiscali.LimMonoCorr = 3127.82;
        common::ParametriFiscali.LimPlurPrec = 1000.0;
        common::ParametriFiscali.LimMonoPrec = 3000.0;
        settings::ParametriIni.Monomand = false;
    }
    void TearDown() override {
        common::ParametriFiscali = m_fiscali;
        settings::ParametriIni.Monomand = false;
        // The folder is put back only if conStampe changed it; otherwise m_spediti is still empty
        // and would overwrite a good setting.
        if (m_stampe) settings::setShippedFolder(m_spediti);
        ordivo::test::ArchiveTest::TearDown();
    }

    // Names, placeholders and values are gathered in one pass, so they match by position. COD and
    // RAGSOC give "(COD,RAGSOC) VALUES (?,?)". Values are bound, so dates and apostrophes need no
    // quoting, but the table and field names go into the text as they are.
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
    // An invoice of agency A1 to firm F1 in euro, with the given fields on top; its ID_RIGA.
    qint64 fattura(QVariantMap campi) {
        const QVariantMap base{{"AGENZIA", "A1"}, {"DITTA", "F1"}, {"TIPO", "D"},
                               {"VALUTA", "EUR"}, {"FATTCONV", 1.0}, {"NUMERO", "001"},
                               {"DATAEMISS", QDate(2024, 3, 1)}, {"DATA", QDate(2024, 2, 28)},
                               {"IMPON", 1000.0}, {"ENASARCO", 0.0}, {"ALENA", 8.5},
                               {"FLAG_PROFORMA", false}, {"PROVV_PAGATE", false}};
        // Fills in just the keys the caller left out. A key given with a null QVariant counts as
        // present, so a test can store a null on purpose.
        for (auto it = base.begin(); it != base.end(); ++it)
            if (!campi.contains(it.key())) campi.insert(it.key(), it.value());
        riga(QStringLiteral("FATTPROV"), campi);
        // The highest id is the new row's as long as ids rise with each insert.
        return valore("SELECT MAX(ID_RIGA) FROM FATTPROV").toLongLong();
    }
    // Gives the first column of the first row. With no row the result is an invalid QVariant,
    // which also answers isNull and converts to 0.
    QVariant valore(const QString& sql, const QVariantList& parametri = {}) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot, parametri);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    QVariant campo(qint64 id, const QString& nome) {
        return valore(QStringLiteral("SELECT ") + nome + QStringLiteral(" FROM FATTPROV WHERE ID_RIGA=?"),
                      {id});
    }
    // The numbers of the rows a query over FATTPROV gives, in its order.
    QStringList numeri(const QString& sql) {
        // The query must return a NUMERO column. Duplicates are kept, so a row listed twice is
        // seen.
        QStringList n;
        for (db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot); !rs.eof();
             rs.moveNext())
            n << rs.value(QStringLiteral("NUMERO")).toString();
        return n;
    }

    // The shipped layouts, for tests that print; undone at the end of the test.
    void conStampe() {
        // The old folder is saved before it is replaced, so this may be called once per test; a
        // second call would save the layouts folder as the old one.
        m_spediti = settings::ShippedFolder;
        settings::setShippedFolder(QStringLiteral(ORDIVO_REPORT_LAYOUTS_DIR));
        m_stampe = true;
    }

    common::FiscalParameters m_fiscali;
    QString m_spediti;
    bool m_stampe = false;
};

}  // namespace ordivo::accounts::test
