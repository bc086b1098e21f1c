// Saved-search store, the pick and the found-client list.
#include "masterdata/clientsearch/FRicercaCliLogicElenco.h"

#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Transaction.h"
#include "platform/settings/ProgramFolders.h"

namespace ordivo::masterdata {

namespace {

// Reads the saved searches into plain structs and turns a search result into the client codes that
// an export or a print works on. CaricaRicerche copies the store group by group, so TrovaRicerca
// can scan the copy without the database. EsportaLista and CodiciRisultato walk the caller's
// recordset itself and leave it on another row. CaricaClienti then puts a list of codes into
// FILTRODOC.
const QString kCrLf = QStringLiteral("\r\n");

QString testo(const db::Recordset& rs, const char* campo)
{
    const QVariant v = rs.value(QString::fromLatin1(campo));
    return v.isNull() ? QString() : v.toString();
}

RicercaSalvata leggiRicerca(const db::Recordset& rs)
{
    RicercaSalvata r;
    r.id = rs.value(QStringLiteral("ID")).toInt();
    r.tipo = testo(rs, "TIPO");
    r.descr = testo(rs, "DESCR");
    // The two statements stay QVariant, so a Null one can still be told from an empty one; the
    // text columns lose that difference in testo.
    r.sql = rs.value(QStringLiteral("SQL"));
    r.sqlLimitata = rs.value(QStringLiteral("SQLLIMITATA"));
    r.estesa = testo(rs, "ESTESA");
    for (int i = 0; i < 5; ++i) r.par[i] = testo(rs, QStringLiteral("PAR%1").arg(i).toLatin1());
    return r;
}

QString codiceCorrente(const db::Recordset& rs)
{
    const QVariant v = rs.value(QStringLiteral("CODICE"));
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

db::Database ApriArchivioRicerche()
{
    db::OpenOptions sola;
    sola.readOnly = true;
    return db::Database::open(settings::programFile(QString::fromLatin1(schema::kQueryName)), sola);
}

QList<GruppoRicerche> CaricaRicerche(db::Database& query)
{
    QList<GruppoRicerche> gruppi;
    db::Recordset g = query.openRecordset(QStringLiteral("SELECT * FROM TIPO_QUERY ORDER BY POS"),
                                          db::RecordsetType::Snapshot);
    for (; !g.eof(); g.moveNext()) {
        GruppoRicerche gr{testo(g, "ID_TIPO"), testo(g, "DESCR"), {}};
        // One query runs per group, bound to its ID_TIPO. A group without searches is still added,
        // with an empty list.
        db::Recordset q = query.openRecordset(
            QStringLiteral("SELECT * FROM QUERY WHERE TIPO = ? ORDER BY DESCR"),
            db::RecordsetType::Snapshot, {gr.idTipo});
        for (; !q.eof(); q.moveNext()) gr.ricerche << leggiRicerca(q);
        gruppi << gr;
    }
    return gruppi;
}

std::optional<RicercaSalvata> TrovaRicerca(const QList<GruppoRicerche>& gruppi, int id)
{
    for (const GruppoRicerche& g : gruppi)
        for (const RicercaSalvata& r : g.ricerche)
            if (r.id == id) return r;
    return std::nullopt;
}

QStringList CodiciRisultato(db::Recordset& risultato, const QList<db::Bookmark>& scelti)
{
    QStringList codici;
    if (!risultato.isOpen()) return codici;
    if (!scelti.isEmpty()) {
        // The bookmarks are followed as given: nothing is sorted, and a row listed twice gives its
        // code twice.
        for (db::Bookmark b : scelti) {
            risultato.setBookmark(b);
            codici << codiceCorrente(risultato);
        }
        return codici;
    }
    if (risultato.recordCount() == 0 && risultato.eof() && risultato.bof()) return codici;
    // The field position is looked up once for the whole walk. A Null code becomes an empty entry,
    // so the list keeps one entry per row.
    const int campo = risultato.fieldIndex(QStringLiteral("CODICE"));
    for (risultato.moveFirst(); !risultato.eof(); risultato.moveNext()) {
        const QVariant v = risultato.value(campo);
        codici << (v.isNull() ? QString() : v.toString());
    }
    return codici;
}

EsitoScelta EsportaLista(db::Recordset& risultato, const QList<db::Bookmark>& scelti,
                         const QStringList& righeFiltro, int massimo)
{
    EsitoScelta e;
    // The recordset must already be open here. A refusal fills only messaggio and leaves codici
    // empty.
    if (risultato.bof() && risultato.eof()) {
        e.messaggio = QStringLiteral("Nessun cliente da esportare.");
        return e;
    }
    if (!scelti.isEmpty()) {
        e.descrizione = (scelti.size() == 1 ? QStringLiteral("Il cliente:")
                                            : QStringLiteral("I clienti:")) + kCrLf;
        // Two picked rows with codes A1 and B2 give {"S", "A1", "B2"}. The limit massimo applies
        // only to the whole result further down.
        e.codici << QStringLiteral("S");
        for (db::Bookmark b : scelti) {
            risultato.setBookmark(b);
            e.codici << codiceCorrente(risultato);
            e.descrizione += testo(risultato, "RAGSOC") + kCrLf;
        }
        return e;
    }
    // Going to the last row first matters where recordCount covers only the rows visited so far,
    // as in DAO. With the default limit 20000 rows pass and 20001 are refused.
    risultato.moveLast();
    if (risultato.recordCount() > massimo) {
        e.messaggio = QStringLiteral("E' possibile esportare al massimo %1 clienti.").arg(massimo);
        return e;
    }
    e.codici = QStringList{QStringLiteral("S")} + CodiciRisultato(risultato, {});
    // The first filter line is left out: {"a", "b", "c"} describes "b" and "c".
    // DescrizioneEsportazione uses every line.
    for (qsizetype i = 1; i < righeFiltro.size(); ++i) e.descrizione += righeFiltro.at(i) + kCrLf;
    return e;
}

void CaricaClienti(const QString& fileStampe, const QStringList& codici,
                   const std::function<void(int)>& avanzamento)
{
    db::Database stampe = db::Database::open(fileStampe);
    db::Transaction tx(stampe);
    // This flag is program-wide and outside the transaction, so it stays false even if a later
    // statement throws.
    common::FiltroDocRaffronto = false;
    stampe.execute(QStringLiteral("DELETE * FROM FILTRODOC"), db::ExecuteMode::FailOnError);
    const QString ins = QStringLiteral("INSERT INTO FILTRODOC (CODCLI) VALUES (?)");
    int n = 0;
    // Codes are stored as given; a list still beginning with the "S" marker would store it as a
    // client.
    for (const QString& c : codici) {
        stampe.execute(ins, db::ExecuteMode::FailOnError, {c});
        // With 1200 codes the callback gets 500, 1000 and 1200; with none it is not called. n
        // advances only when there is a callback, so it must not serve as a general row count.
        if (avanzamento && (++n % 500 == 0 || n == codici.size())) avanzamento(n);
    }
    tx.commit();
}

QString DescrizioneEsportazione(const QStringList& righeFiltro)
{
    QString d = QStringLiteral("Esportazione Clienti") + kCrLf;
    for (const QString& r : righeFiltro) d += r + kCrLf;
    return d;
}

}  // namespace ordivo::masterdata
