// The table merge: one incoming table written into the archive's table of the same name, row by
// row on its key index (merge) or over the emptied table (replace).
#pragma once

#include "exchange/transfer/ImportLog.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

namespace ordivo::db {
class Database;
class Recordset;
struct Index;
}

namespace ordivo::exchange {

// Bit of the import flags that asks for a merge (clear: replace).
inline constexpr int kFlagUnione = 2;

inline const QString kFallitaCorrotto = QStringLiteral("Importazione Fallita. File Dati Corrotto.");

// The key index a merge looks a table's rows up by; empty for a table without one.
QString RicavaIndiceTabella(const QString& tabella);

// What a stored row found for an incoming key allows.
enum class Collisione { Nuova, Aperta, Scartata };

// The stored rows of one table, looked up on the key index; the agent test of the ownership
// rules asks the archive for the client's terms.
Collisione ControlloCollisione(db::Database& db, const QString& tabella, db::Recordset& rsDest,
                               const db::Index& key, const QVariantList& chiave,
                               const QString& codAge);

// Where a merged document row's header stands in the archive: the file's header (by its ID_KEY)
// found again in the archive by client, number, date and firm. Built on the first row asked.
class TestateLocali {
public:
    TestateLocali(db::Database& file, db::Database& archivio, const QString& tabellaRighe);
    // Whether the table's rows are joined to a header this way.
    static bool righeDiTestata(const QString& tabella);
    // The archive's ID_KEY for the file's; nothing, with why in perche, when there is none.
    std::optional<QVariant> idLocale(const QVariant& idFile, QString& perche);

private:
    void leggiFile();
    db::Database& m_file;
    db::Database& m_archivio;
    QString m_testata;
    QStringList m_campi;
    bool m_letto = false;
    QHash<qint64, QVariantList> m_chiaviFile;
    QHash<qint64, QVariant> m_trovate;
};

// Imports the incoming rows (positioned on the first) into the archive, in one transaction of
// its own (nested in the caller's). Appends the table's lines to the log. False with the reason
// (table, row of the file, field or key) in errore when any row was refused: nothing is kept.
// testate re-keys document rows in a merge; without it such rows are refused.
bool Importa(db::Database& db, const QString& tabella, db::Recordset& pRs, int pFlag,
             const QString& pCodAge, ImportLog& log, const Avanzamento& av, QString& errore,
             TestateLocali* testate = nullptr);

}  // namespace ordivo::exchange
