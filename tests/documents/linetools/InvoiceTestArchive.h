// A real archive and scratch database with the master rows an invoice needs and no invoices.
#pragma once

#include "documents/orders/OrderTestArchive.h"

namespace ordivo::documents::test {

class InvoiceArchiveTest : public OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        for (const char* t : {"FATTURE", "DETT_FAT"}) {
            m_db.execute(QString("DELETE * FROM %1").arg(t));
            m_scratch.execute(QString("DELETE * FROM %1").arg(t));
        }
        for (const char* t : {"PAGAM", "PAGAM_RISOLTI", "RISOLTI"})
            m_db.execute(QString("DELETE * FROM %1").arg(t));
        m_scratch.execute("DELETE * FROM DETT_ORD");
    }
    QString datiIni() const { return dataFolder() + "Dati.INI"; }
    // A staged header as the window leaves it before its first storage.
    void stage(const QString& numero, int tipo, const QString& ditta = "F1",
               const QString& piuDitte = "N")
    {
        insertInto(m_scratch, "FATTURE",
                   {{"ID_KEY", 0}, {"NUMFAT", numero}, {"DATA", QDate(2025, 3, 10)},
                    {"CODDITTA", ditta}, {"CODCLI", "C1"}, {"TIPOFAT", tipo},
                    {"PIUDITTE", piuDitte}});
    }
};

}  // namespace ordivo::documents::test
