// The period's deletions stand or fall together, and the compaction starts only after they
// were committed.
#include "maintenance/CancOrdLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

namespace ordivo::maintenance {

namespace {

// Rows first, then their headers; each pair compares the date the kind is filed by.
const char* const kOrdini[] = {
    "DELETE * FROM DETT_ORD WHERE ID_KEY IN (SELECT ID_KEY FROM VENDITE WHERE DATA BETWEEN ? "
    "AND ?)",
    "DELETE * FROM VENDITE WHERE DATA BETWEEN ? AND ?"};
// The rows are found through FATTURE's date, so with the headers deleted first the subquery would
// match nothing and the rows would be left behind.
const char* const kFatture[] = {
    "DELETE * FROM DETT_FAT WHERE ID_KEY IN (SELECT ID_KEY FROM FATTURE WHERE DATA BETWEEN ? "
    "AND ?)",
    "DELETE * FROM FATTURE WHERE DATA BETWEEN ? AND ?"};
// Both tables carry their own DATA, so neither statement looks the other table up.
const char* const kMagazzino[] = {"DELETE * FROM DETT_MAG WHERE DATA BETWEEN ? AND ?",
                                  "DELETE * FROM MOVMAG WHERE DATA BETWEEN ? AND ?"};

// A collection goes when every due date it settles is of the period.
const char* const kIncassi[] = {
    "DELETE * FROM RISOLTI WHERE IDRIS IN (SELECT IDRIS FROM PAGAM_RISOLTI WHERE IDPAG IN "
    "(SELECT IDPAG FROM PAGAM WHERE SCADENZA BETWEEN ? AND ?)) AND IDRIS NOT IN (SELECT IDRIS "
    "FROM PAGAM_RISOLTI WHERE IDRIS IS NOT NULL AND IDPAG NOT IN (SELECT IDPAG FROM PAGAM "
    "WHERE SCADENZA BETWEEN ? AND ?))",
    "DELETE * FROM PAGAM_RISOLTI WHERE IDPAG IN (SELECT IDPAG FROM PAGAM WHERE SCADENZA "
    "BETWEEN ? AND ?)"};

// Each statement gets as many da/a pairs as it has pairs of question marks: four marks in the
// first of kIncassi give da, a, da, a. Marks must therefore come in twos, start before end, and no
// statement may hold a question mark as text.
template <std::size_t N>
void esegui(db::Database& db, const char* const (&statements)[N], const QDate& da,
            const QDate& a)
{
    for (const char* sql : statements) {
        QVariantList periodo;
        const int coppie = int(QString::fromLatin1(sql).count(u'?')) / 2;
        for (int i = 0; i < coppie; ++i)
            periodo << da << a;
        db.execute(QString::fromLatin1(sql), db::ExecuteMode::FailOnError, periodo);
    }
}

}  // namespace

SceltaCancOrd PeriodoPredefinito(const QDate& oggi)
{
    SceltaCancOrd scelta;
    scelta.da = QDate(oggi.year() - 1, 1, 1);
    scelta.a = QDate(oggi.year() - 1, 12, 31);
    return scelta;
}

QString ControllaPeriodo(const SceltaCancOrd& scelta)
{
    if (!scelta.da.isValid() || !scelta.a.isValid())
        return QStringLiteral("Indicare la data iniziale e la data finale del periodo.");
    // Equal dates pass and mean a single day, since BETWEEN includes both ends.
    if (scelta.da > scelta.a)
        return QStringLiteral("La data iniziale del periodo è successiva alla data finale.");
    return {};
}

// RISOLTI goes first because its rows are picked through PAGAM_RISOLTI, which the second statement
// thins out. For a period of 2023, a collection settling dues of 10 December 2023 and 10 January
// 2024 stays, and loses only its December link. No transaction is opened here; EliminaPeriodo
// calls it inside its own.
void EliminaIncassiScadenza(db::Database& db, const QDate& da, const QDate& a)
{
    esegui(db, kIncassi, da, a);
}

void EliminaPeriodo(db::Database& db, const SceltaCancOrd& scelta)
{
    db::Transaction tx(db);
    if (scelta.Ord)
        esegui(db, kOrdini, scelta.da, scelta.a);
    if (scelta.Fatt)
        esegui(db, kFatture, scelta.da, scelta.a);
    if (scelta.Movmag)
        esegui(db, kMagazzino, scelta.da, scelta.a);
    if (scelta.Pagam) {
        // Must precede the deletion from PAGAM, whose SCADENZA both statements use to find the
        // dues of the period.
        EliminaIncassiScadenza(db, scelta.da, scelta.a);
        db.execute(QStringLiteral("DELETE * FROM PAGAM WHERE SCADENZA BETWEEN ? AND ?"),
                   db::ExecuteMode::FailOnError, {scelta.da, scelta.a});
    }
    tx.commit();
}

EsitoCompattazione EseguiCancOrd(db::Database& db, const QString& archive, const QString& folder,
                                 const SceltaCancOrd& scelta, const PassiCompattazione& passi)
{
    // Repeats the window's check for any other caller; a refusal returns before the database is
    // touched, marked by rifiutato.
    if (const QString errore = ControllaPeriodo(scelta); !errore.isEmpty()) {
        EsitoCompattazione esito;
        esito.rifiutato = true;
        esito.messaggio = errore;
        return esito;
    }
    // The deletion works on aperto, the database handed to it by the run, not on db directly.
    return SostituisciConCompattato(
        db, archive, folder, [&](db::Database& aperto) { EliminaPeriodo(aperto, scelta); },
        passi);
}

}  // namespace ordivo::maintenance
