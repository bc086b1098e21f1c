// A real archive and scratch database holding one client's orders to invoice.
#pragma once

#include "documents/orders/OrderTestArchive.h"

#include <QDate>

namespace ordivo::documents::test {

// An order row as (QTA, QOMAG, LIB2); Null where the case says so.
struct Riga {
    QVariant qta, qomag, lib2;
};

class ConversionArchiveTest : public OrderArchiveTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the deletes below run on m_db.
        OrderArchiveTest::SetUp();
        for (const char* t : {"FATTURE", "DETT_FAT"}) m_db.execute(QString("DELETE * FROM %1").arg(t));
    }
    void ordine(qint32 id, const QString& numero, const QVariantMap& extra = {})
    {
        // The id doubles as the day of January 2025, so it must lie between 1 and 31: id 3 is
        // dated 3 January, while 32 gives an invalid QDate.
        QVariantMap f{{"ID_KEY", id}, {"NUMORD", numero}, {"CODCLI", "C1"}, {"DITTA", "F1"},
                      {"VALUTA", "Euro"}, {"TIPODEP", "Ordine"}, {"STATO", "A"},
                      {"DATA", QDate(2025, 1, id)}};
        // Fields in extra replace the defaults of the same name or add new ones, so a case names
        // just what differs.
        for (auto it = extra.begin(); it != extra.end(); ++it) f[it.key()] = it.value();
        insert("VENDITE", f);
    }
    void riga(qint32 id, int numero, const Riga& r, const QVariantMap& extra = {})
    {
        QVariantMap f{{"ID_KEY", id}, {"RIGA", numero}, {"CODCLI", "C1"},
                      {"CODPRO", QString("P%1").arg(numero)}, {"DITTA", "F1"}, {"QTA", r.qta},
                      {"QOMAG", r.qomag}, {"LIB2", r.lib2}, {"LIB1", 22}, {"PREZZO_VAL", 2.5}};
        for (auto it = extra.begin(); it != extra.end(); ++it) f[it.key()] = it.value();
        insert("DETT_ORD", f);
    }
    QVariant rigaOrdine(qint32 id, int numero, const QString& campo)
    {
        // A column name cannot be a bound parameter, so campo goes into the text while the two
        // keys are bound.
        return scalar(m_db, QString("SELECT %1 FROM DETT_ORD WHERE ID_KEY=? AND RIGA=?").arg(campo),
                      {id, numero});
    }
};

}  // namespace ordivo::documents::test
