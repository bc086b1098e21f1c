// The repair deletes only what the user was shown: the keys found by the search, in one
// transaction once the question was answered.
#include "maintenance/ReindexLogic.h"

#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

#include <QSet>

namespace ordivo::maintenance {

namespace {

// Repairs the archive: deletes orders and invoices whose header and rows do not match, moves the
// key counters past the highest key and removes unlinked collections. CercaDisallineati fills one
// slot of counts and keys per entry of kCategorie; TestoDisallineati turns the counts into the
// question and EliminaDisallineati deletes by the keys, so all three depend on the same index.
// EseguiReindex hands the first two steps to SostituisciConCompattato as a callback and handles
// the collections after it returns.
struct Categoria {
    const char* query;
    const char* riga;     // the line of the question, after the count
    const char* tabella;  // where the keys are deleted
};

// The position is the index into conteggio and chiavi, so the order must stay that of the header.
// A left join whose right key is Null finds what has no partner; the header queries yield a header
// once, the row queries one record per orphan row.
const Categoria kCategorie[kCategorieDisallineate] = {
    {"SELECT VENDITE.ID_KEY FROM VENDITE WHERE ID_KEY IN (SELECT DISTINCT VENDITE.ID_KEY "
     "FROM VENDITE LEFT JOIN DETT_ORD ON VENDITE.ID_KEY=DETT_ORD.ID_KEY WHERE "
     "ISNULL(DETT_ORD.ID_KEY))",
     " ] Ordini senza dettaglio ", "VENDITE"},
    {"SELECT DETT_ORD.ID_KEY FROM DETT_ORD LEFT JOIN VENDITE ON DETT_ORD.ID_KEY=VENDITE.ID_KEY "
     "WHERE ISNULL(VENDITE.ID_KEY)",
     " ] Righe di dettaglio ordine", "DETT_ORD"},
    {"SELECT FATTURE.ID_KEY FROM FATTURE WHERE ID_KEY IN (SELECT DISTINCT FATTURE.ID_KEY "
     "FROM FATTURE LEFT JOIN DETT_FAT ON FATTURE.ID_KEY=DETT_FAT.ID_KEY WHERE "
     "ISNULL(DETT_FAT.ID_KEY))",
     " ] Fatture senza dettaglio ", "FATTURE"},
    {"SELECT DETT_FAT.ID_KEY FROM DETT_FAT LEFT JOIN FATTURE ON DETT_FAT.ID_KEY=FATTURE.ID_KEY "
     "WHERE ISNULL(FATTURE.ID_KEY)",
     " ] Righe di dettaglio fatture", "DETT_FAT"},
};

// Begins with the table name so that both SELECT * FROM and DELETE * FROM can precede it: the
// check and the deletion test the same condition.
const char* const kRisoluzioniScollegate =
    "RISOLTI WHERE IDRIS NOT IN(SELECT DISTINCT IDRIS FROM PAGAM_RISOLTI)";

struct Contatore {
    const char* tabella;
    const char* numero;  // the text field that carries the marker
};

const Contatore kContatori[] = {{"VENDITE", "NUMORD"}, {"FATTURE", "NUMFAT"}};

// With 1200 as the highest key, n is 1201: a row is inserted with that explicit key, which takes
// the counter past it, and is deleted at once. In single precision a highest key of 16777217 would
// read as 16777216, and n would be the key in use.
void spostaContatore(db::Database& db, const Contatore& c)
{
    const QString tabella = QString::fromLatin1(c.tabella);
    const QString numero = QString::fromLatin1(c.numero);
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT MAX(ID_KEY) AS VALORE FROM ") + tabella, db::RecordsetType::Snapshot);
    // Keys beyond 2^24 do not fit a single exactly: read at full precision, or the key
    // inserted could be one in use.
    const qint64 n = static_cast<qint64>(common::readNumberExact(rs.value(0), 0)) + 1;
    rs.close();
    db.execute(QStringLiteral("INSERT INTO %1(ID_KEY,%2) VALUES(?,'X_X_X')").arg(tabella, numero),
               db::ExecuteMode::FailOnError, {n});
    db.execute(QStringLiteral("DELETE * FROM %1 WHERE ID_KEY=? AND %2='X_X_X'").arg(tabella, numero),
               db::ExecuteMode::FailOnError, {n});
}

}  // namespace

bool Disallineati::nessuno() const
{
    for (int n : conteggio) {
        if (n > 0)
            return false;
    }
    return true;
}

// Every record is counted but a key is kept once: three order rows pointing to a missing header 57
// give a count of 3 and a single key, as one DELETE by key removes all three.
Disallineati CercaDisallineati(db::Database& db)
{
    Disallineati trovati;
    for (int i = 0; i < kCategorieDisallineate; ++i) {
        db::Recordset rs = db.openRecordset(QString::fromLatin1(kCategorie[i].query),
                                            db::RecordsetType::Snapshot);
        QSet<qint64> visti;
        bool senzaChiave = false;
        for (; !rs.eof(); rs.moveNext()) {
            ++trovati.conteggio[i];
            const QVariant chiave = rs.value(0);
            // Null equals nothing in a join, so a row without a key finds no header and is listed;
            // one Null entry stands for all of them.
            if (chiave.isNull() || !chiave.isValid()) {
                if (!senzaChiave)
                    trovati.chiavi[i].append(QVariant());
                senzaChiave = true;
            } else if (!visti.contains(chiave.toLongLong())) {
                visti.insert(chiave.toLongLong());
                trovati.chiavi[i].append(chiave.toLongLong());
            }
        }
    }
    return trovati;
}

// Counts of 0, 2, 0 and 1 give two lines, "[ 2 ] Righe di dettaglio ordine" and "[ 1 ] Righe di
// dettaglio fatture", each with a carriage return before it.
QString TestoDisallineati(const Disallineati& trovati)
{
    // The first line starts the list; the others follow a carriage return even when it is
    // still empty, as the list always read.
    QString lista;
    for (int i = 0; i < kCategorieDisallineate; ++i) {
        if (trovati.conteggio[i] == 0)
            continue;
        if (i > 0)
            lista += u'\r';
        lista += QStringLiteral("[ ") + QString::number(trovati.conteggio[i])
                 + QString::fromLatin1(kCategorie[i].riga);
    }
    return QStringLiteral("Verranno eliminati/e: \r\r") + lista + QStringLiteral("\r\rProseguire ?");
}

void EliminaDisallineati(db::Database& db, const Disallineati& trovati)
{
    db::Transaction tx(db);
    for (int i = 0; i < kCategorieDisallineate; ++i) {
        const QString tabella = QString::fromLatin1(kCategorie[i].tabella);
        for (const QVariant& chiave : trovati.chiavi[i]) {
            // ID_KEY=? bound to Null would match no row, so this case needs IS NULL.
            if (chiave.isNull() || !chiave.isValid())
                db.execute(QStringLiteral("DELETE * FROM %1 WHERE ID_KEY IS NULL").arg(tabella),
                           db::ExecuteMode::FailOnError);
            else
                db.execute(QStringLiteral("DELETE * FROM %1 WHERE ID_KEY=?").arg(tabella),
                           db::ExecuteMode::FailOnError, {chiave});
        }
    }
    tx.commit();
}

void EliminaDocumentiDisallineati(db::Database& db, ui::Prompter& prompter)
{
    const Disallineati trovati = CercaDisallineati(db);
    if (trovati.nessuno())
        return;
    if (prompter.msgBox(TestoDisallineati(trovati), ui::vbInformation | ui::vbYesNo) != ui::vbYes)
        return;
    EliminaDisallineati(db, trovati);
}

void RiallineaContatori(db::Database& db)
{
    // Inserted and deleted together: a marker row must never outlive a crash.
    db::Transaction tx(db);
    for (const Contatore& c : kContatori)
        spostaContatore(db, c);
    tx.commit();
}

void EliminaRisoluzioniScollegate(db::Database& db, ui::Prompter& prompter)
{
    const QString condizione = QString::fromLatin1(kRisoluzioniScollegate);
    db::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT * FROM ") + condizione, db::RecordsetType::Snapshot);
    const bool presenti = !rs.eof();
    rs.close();
    if (!presenti)
        return;
    if (prompter.msgBox(QStringLiteral("Esistono delle risoluzioni di pagamento scollegate."
                                       "Eliminarle ?"),
                        ui::vbInformation | ui::vbYesNo)
        != ui::vbYes)
        return;
    db.execute(QStringLiteral("DELETE * FROM ") + condizione, db::ExecuteMode::FailOnError);
}

EsitoCompattazione EseguiReindex(db::Database& db, const QString& archive, const QString& folder,
                                 bool disallineati, ui::Prompter& prompter,
                                 const PassiCompattazione& passi)
{
    // The callback works on the database it is handed. A No to the question there skips only the
    // deletion; the counters are realigned all the same.
    EsitoCompattazione esito = SostituisciConCompattato(
        db, archive, folder,
        [&](db::Database& aperto) {
            if (disallineati)
                EliminaDocumentiDisallineati(aperto, prompter);
            RiallineaContatori(aperto);
        },
        passi);
    if (!esito.eseguito)
        return esito;
    // The compaction has already succeeded here, so an error changes only the outcome reported:
    // eseguito goes back to false, with the text of the error.
    try {
        EliminaRisoluzioniScollegate(db, prompter);
    } catch (const ordivo::Error& e) {
        esito.eseguito = false;
        esito.messaggio = testoErrore(e);
    }
    return esito;
}

}  // namespace ordivo::maintenance
