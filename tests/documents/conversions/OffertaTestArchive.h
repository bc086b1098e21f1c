// A real archive holding a client's offers and orders of two firms, with the scratch database
// and Dati.INI of its data folder.
#pragma once

#include "documents/orders/OrderTestArchive.h"

#include "platform/settings/ProfileFile.h"
#include "platform/vb/Clock.h"

#include <QDate>

namespace ordivo::documents::test {

// Prepares the archive and supplies short helpers with which a test stores documents, rows and
// allocated products and reads back single values. SetUp builds on the base fixture, empties the
// tables that would disturb the counts and adds a second firm and a second client. A header has to
// be stored with documento() before its rows, because riga() copies the number from it. The clock
// is pinned for the life of the fixture, so proposed dates can be compared as fixed text.
class OffertaArchiveTest : public OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        for (const char* t : {"PRODOTTI", "FATTURE", "DETT_FAT", "PAGAM", "PAGAM_RISOLTI", "RISOLTI"})
            m_db.execute(QString("DELETE * FROM %1").arg(t));
        insert("FORNIT", {{"COD", "F2"}, {"RAGSOC", "Ditta Due"}, {"INATTIVO", 0}});
        insert("CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Cliente Due"}, {"INATTIVO", 0}});
    }
    QString datiIni() const { return dataFolder() + "/Dati.INI"; }
    // Reads the counter straight from Dati.INI; a section or key that is not there gives an empty
    // string.
    QString agenzia(const char* section) const
    {
        return settings::ProfileFile(datiIni()).readString(section, "Num", QString(), 10);
    }
    // A document header of kind "Offerta" or "Ordine".
    void documento(qint32 id, const QString& numero, const QString& ditta,
                   const QString& tipodep = "Offerta", const QVariantMap& extra = {})
    {
        // The firm VARIE stands for an order of several firms and sets PIUDITTE to S. The date
        // falls in the pinned year, which matters where numbers must be unique within a year.
        QVariantMap f{{"ID_KEY", id}, {"NUMORD", numero}, {"CODCLI", "C1"}, {"DITTA", ditta},
                      {"PIUDITTE", ditta == "VARIE" ? "S" : "N"}, {"VALUTA", "Euro"},
                      {"FATTCONV", 1}, {"TIPODEP", tipodep}, {"DATA", QDate(2026, 3, 2)},
                      {"CODAGE", "A1"}, {"MODPAG", "RB"}, {"STATO", "A"}};
        // Applied last, so a value in extra replaces the default of the same name instead of
        // adding a second one.
        for (auto it = extra.begin(); it != extra.end(); ++it) f[it.key()] = it.value();
        insert("VENDITE", f);
    }
    // A row of the document: product P<riga>, QTA, LIB2, QOMAG.
    void riga(qint32 id, int numero, const QString& ditta, const QVariant& qta,
              const QVariant& lib2, const QVariant& qomag = 0, const QVariantMap& extra = {})
    {
        QVariantMap f{{"ID_KEY", id}, {"RIGA", numero}, {"CODCLI", "C1"}, {"DITTA", ditta},
                      {"CODPRO", QString("P%1").arg(numero)}, {"DESCR", "Articolo"},
                      {"NUMORD", numeroDi(id)}, {"QTA", qta}, {"LIB2", lib2}, {"QOMAG", qomag},
                      {"CONFEZIONE", 1}, {"PREZZO_VAL", 10}, {"LIB1", 22},
                      {"LIB3", "Offerta"}, {"DATA", QDate(2026, 3, 2)}};
        for (auto it = extra.begin(); it != extra.end(); ++it) f[it.key()] = it.value();
        insert("DETT_ORD", f);
    }
    // A product under allocation since 2026, with that much still available.
    void assegnato(const QString& codice, const QString& ditta, double disponibile)
    {
        insert("PRODOTTI", {{"CODICE", codice}, {"FORNITORE", ditta}, {"DESCR", "Articolo"},
                            {"DATA_ASSEGNAZIONE", QDate(2026, 1, 1)},
                            {"QTA_DISPONIBILE", disponibile}, {"ASSEGNAZIONE_MAX", 100}});
    }
    // Both helpers read the archive, not the scratch database; staged rows need scalar() with
    // m_scratch.
    QVariant campo(const QString& sql, const QVariantList& params = {})
    {
        return scalar(m_db, sql, params);
    }
    int conta(const QString& sql, const QVariantList& params = {})
    {
        return scalar(m_db, sql, params).toInt();
    }

    // Being a member, it is already in force when SetUp runs.
    vb::PinnedClock m_clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};

private:
    QString numeroDi(qint32 id)
    {
        return scalar(m_db, "SELECT NUMORD FROM VENDITE WHERE ID_KEY=?", {id}).toString();
    }
};

}  // namespace ordivo::documents::test
