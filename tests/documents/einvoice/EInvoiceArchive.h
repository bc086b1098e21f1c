// A real archive with an agency, a firm and a client whose e-invoice data are complete.
#pragma once

#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/db/Recordset.h"

#include <QDir>
#include <QVariantMap>

namespace ordivo::einvoice::test {

class EInvoiceArchiveTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        for (const char* t : {"FATTPROV", "AGENZIA", "FORNIT", "CLIENTI"})
            m_db.execute(QStringLiteral("DELETE * FROM %1").arg(QLatin1String(t)));
        insert("AGENZIA", {{"COD", "AG"}, {"RAG", "Agenzia Verdi"}, {"PIVA", "11122233344"},
                           {"CFISC", "VRDLGU70A01F205X"}, {"REGFISC", "RF01 ordinario"},
                           {"TIPORITENUTA", "RT01 persone fisiche"}, {"TIPOCASSA", "TC07 ENASARCO"},
                           {"IND", "Piazza Duomo 3"}, {"CAP", "37121"}, {"LOC", "Verona"},
                           {"PR", "VR"}, {"ULTPROGR", "00041"}});
        insert("FORNIT", {{"COD", "D1"}, {"RAGSOC", "Fabbrica Neri srl"}, {"PIVA", "05556667778"},
                          {"CODFISCALE", "05556667778"}, {"COD_DEST", "KRRH6B9"},
                          {"INDIR", "Via Emilia 5"}, {"CAP", "40121"}, {"LOC", "Bologna"},
                          {"PROV", "BO"}, {"PEC", "neri@pec.neri.it"}});
        m_folder = m_out.path();
    }

    void insert(const QString& table, const QVariantMap& fields)
    {
        QStringList marks;
        for (int i = 0; i < fields.size(); ++i)
            marks << QStringLiteral("?");
        m_db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, fields.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                     db::ExecuteMode::FailOnError, fields.values());
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot, params);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    QString datiIni() const { return dataFolder() + QStringLiteral("Dati.INI"); }
    QStringList xmlFiles() const { return QDir(m_folder).entryList(QDir::Files | QDir::Hidden); }

    ordivo::test::TempFolder m_out;
    QString m_folder;
    ordivo::test::ScriptedPrompter m_prompter;
};

}  // namespace ordivo::einvoice::test
