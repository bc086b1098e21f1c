// The pruning runs set-wise: the clients to remove are worked out once and their rows go in a
// few statements, so a large archive prunes without a statement per client.
#include "exchange/agents/OutAgentiLogicFiltri.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"

#include <QStringList>

namespace ordivo::exchange::agents {

namespace {

// A Null code would match nothing with "<>"; the legacy statements compared an empty text.
QVariant codice(const QString& c) { return c.isNull() ? QString(QLatin1String("")) : c; }

QString tabellaDi(const QString& sql) {
    const QStringList parole = sql.split(u' ', Qt::SkipEmptyParts);
    const qsizetype da = parole.indexOf(QStringLiteral("FROM"));
    return da >= 0 && da + 1 < parole.size() ? parole.at(da + 1) : QString();
}

// A statement on a table the copy lacks changes nothing; any other failure stops the export.
void esegui(db::Database& lavoro, const QString& sql, const QVariantList& parametri = {}) {
    if (!lavoro.hasTable(tabellaDi(sql))) return;
    lavoro.execute(sql, db::ExecuteMode::FailOnError, parametri);
}

void filtraTestate(db::Database& lavoro, const QString& testate, const QString& righe,
                   const QString& A, const QString& G, const OpzioniPacchetto& o,
                   const QDate& D) {
    if (o.tuttiClienti) {
        esegui(lavoro, "DELETE * FROM " + testate + " WHERE DATA < ?", {D});
        esegui(lavoro, "DELETE * FROM " + righe + " WHERE DATA < ?", {D});
        return;
    }
    if (o.soloAgente && o.soloAgenzia)
        esegui(lavoro, "DELETE * FROM " + testate +
                           " WHERE (CODAGENZIA <> ?) OR (CODAGE <> ?) OR (DATA < ?)",
               {codice(A), codice(G), D});
    else if (o.soloAgente)
        esegui(lavoro, "DELETE * FROM " + testate + " WHERE (CODAGE <> ?) OR (DATA < ?)",
               {codice(G), D});
    else
        esegui(lavoro, "DELETE * FROM " + testate + " WHERE DATA < ?", {D});
    esegui(lavoro, "DELETE * FROM " + righe + " WHERE ID_KEY NOT IN (SELECT ID_KEY FROM " +
                       testate + ")");
}

// Old due dates and collections, and every link to them.
void togliScadenzeVecchie(db::Database& lavoro, const QDate& D) {
    esegui(lavoro, "DELETE * FROM PAGAM_RISOLTI WHERE IDPAG IN "
                   "(SELECT IDPAG FROM PAGAM WHERE DATFAT < ?)", {D});
    esegui(lavoro, "DELETE * FROM PAGAM_RISOLTI WHERE IDRIS IN "
                   "(SELECT IDRIS FROM RISOLTI WHERE DATAFATTURA < ?)", {D});
    esegui(lavoro, "DELETE * FROM PAGAM WHERE DATFAT < ?", {D});
    esegui(lavoro, "DELETE * FROM RISOLTI WHERE DATAFATTURA < ?", {D});
}

void filtraLegami(db::Database& lavoro, const QString& A, const QString& G,
                  const OpzioniPacchetto& o) {
    if (o.soloAgente) esegui(lavoro, "DELETE * FROM AGENTI WHERE CODAGE <> ?", {codice(G)});
    if (o.soloAgenzia) esegui(lavoro, "DELETE * FROM AGENZIA WHERE COD <> ?", {codice(A)});
    if (o.soloAgenzia && o.soloAgente)
        esegui(lavoro, "DELETE * FROM CLIDITT WHERE COD_AGENZIA <> ? OR CODAGE <> ?",
               {codice(A), codice(G)});
    else if (o.soloAgenzia)
        esegui(lavoro, "DELETE * FROM CLIDITT WHERE COD_AGENZIA <> ?", {codice(A)});
    else if (o.soloAgente)
        esegui(lavoro, "DELETE * FROM CLIDITT WHERE CODAGE <> ?", {codice(G)});
}

QSet<QString> codici(db::Database& db, const QString& sql, const QVariantList& parametri = {}) {
    QSet<QString> set;
    for (db::Recordset rs = db.openRecordset(sql, db::RecordsetType::ForwardOnly, parametri);
         !rs.eof(); rs.moveNext())
        if (!rs.value(0).isNull()) set.insert(rs.value(0).toString().toUpper());
    return set;
}

// The clients with neither a client-firm term left nor an order of the agent.
QStringList clientiDaTogliere(db::Database& lavoro, const QSet<QString>& clientiAgente) {
    const QSet<QString> conLegame = codici(lavoro, "SELECT DISTINCT CODCLI FROM CLIDITT");
    QStringList via;
    for (db::Recordset rs = lavoro.openRecordset("SELECT CODICE FROM CLIENTI",
                                                 db::RecordsetType::ForwardOnly);
         !rs.eof(); rs.moveNext()) {
        const QString c = rs.value(0).toString();
        const QString chiave = c.toUpper();
        if (!conLegame.contains(chiave) && !clientiAgente.contains(chiave)) via << c;
    }
    return via;
}

// The removed clients' rows, through a list of their codes kept in the copy for the time of
// the deletions: one pass over each table, whatever the number of clients.
void togliClienti(db::Database& lavoro, const QStringList& via) {
    if (via.isEmpty()) return;
    const QString kElenco = QStringLiteral("OUTAGENTI_VIA");
    db::TableDef elenco;
    elenco.name = kElenco;
    elenco.fields.push_back({.name = QStringLiteral("CODICE"), .size = 255});
    lavoro.createTable(elenco);
    for (const QString& c : via)
        lavoro.execute("INSERT INTO OUTAGENTI_VIA (CODICE) VALUES (?)",
                       db::ExecuteMode::FailOnError, {c});
    const QString kVia = QStringLiteral("(SELECT CODICE FROM OUTAGENTI_VIA)");
    esegui(lavoro, "DELETE * FROM CONTATTI_DITTE WHERE TIPO = 'C' AND COD_DITTA IN " + kVia);
    for (const char* t : {"NOTECLI", "DESTINAZ", "STORCLI", "PRODINT"})
        esegui(lavoro, "DELETE * FROM " + QLatin1String(t) + " WHERE CODCLI IN " + kVia);
    esegui(lavoro, "DELETE * FROM PAGAM_RISOLTI WHERE IDPAG IN (SELECT IDPAG FROM PAGAM WHERE "
                   "CODCLI IN " + kVia + ")");
    esegui(lavoro, "DELETE * FROM PAGAM_RISOLTI WHERE IDRIS IN (SELECT IDRIS FROM RISOLTI WHERE "
                   "CODCLI IN " + kVia + ")");
    esegui(lavoro, "DELETE * FROM PAGAM WHERE CODCLI IN " + kVia);
    esegui(lavoro, "DELETE * FROM RISOLTI WHERE CODCLI IN " + kVia);
    esegui(lavoro, "DELETE * FROM CLIENTI WHERE CODICE IN " + kVia);
    lavoro.dropTable(kElenco);
}

}  // namespace

QDate DataLimite(int periodo, const QDate& oggi) {
    constexpr int kGiorni[] = {180, 365, 730, 1095};
    return oggi.addDays(-(periodo >= 0 && periodo < 4 ? kGiorni[periodo] : 180));
}

QSet<QString> clientiConOrdiniAgente(db::Database& archivio, const QString& codAgente) {
    return codici(archivio, "SELECT DISTINCT CODCLI FROM VENDITE WHERE CODAGE = ?",
                  {codice(codAgente)});
}

void FiltraDocumenti(db::Database& lavoro, const QString& codAgenzia, const QString& codAgente,
                     const OpzioniPacchetto& opzioni, const QDate& limite) {
    db::Transaction tx(lavoro);
    filtraTestate(lavoro, "VENDITE", "DETT_ORD", codAgenzia, codAgente, opzioni, limite);
    filtraTestate(lavoro, "FATTURE", "DETT_FAT", codAgenzia, codAgente, opzioni, limite);
    tx.commit();
}

void FiltraClienti(db::Database& lavoro, const QString& codAgenzia, const QString& codAgente,
                   const OpzioniPacchetto& opzioni, const QDate& limite,
                   const QSet<QString>& clientiAgente) {
    db::Transaction tx(lavoro);
    esegui(lavoro, "DELETE * FROM FILTRODOC");
    esegui(lavoro, "DELETE * FROM APPO1");
    // Old due dates and collections go whether or not a client goes.
    togliScadenzeVecchie(lavoro, limite);
    if (!opzioni.tuttiClienti) {
        filtraLegami(lavoro, codAgenzia, codAgente, opzioni);
        togliClienti(lavoro, clientiDaTogliere(lavoro, clientiAgente));
    }
    tx.commit();
}

void FiltraArchivi(db::Database& lavoro, const QString& codAgenzia,
                   const OpzioniPacchetto& opzioni) {
    db::Transaction tx(lavoro);
    esegui(lavoro, "DELETE * FROM FATTPROV");
    esegui(lavoro, "DELETE * FROM PRIMANOTA");
    if (!opzioni.ordini) {
        esegui(lavoro, "DELETE * FROM VENDITE");
        esegui(lavoro, "DELETE * FROM DETT_ORD");
        esegui(lavoro, "DELETE * FROM STORCLI");
    }
    if (!opzioni.fatture) {
        esegui(lavoro, "DELETE * FROM FATTURE");
        esegui(lavoro, "DELETE * FROM DETT_FAT");
    }
    if (!opzioni.scadenze) {
        // The links would point at nothing.
        esegui(lavoro, "DELETE * FROM PAGAM_RISOLTI");
        esegui(lavoro, "DELETE * FROM PAGAM");
        esegui(lavoro, "DELETE * FROM RISOLTI");
    }
    if (!opzioni.prodotti) esegui(lavoro, "DELETE * FROM PRODOTTI");
    if (opzioni.soloAgenzia) {
        esegui(lavoro, "DELETE * FROM FORNIT WHERE (NOT CODAGE IS NULL) AND (CODAGE <> ?)",
               {codice(codAgenzia)});
        esegui(lavoro, "DELETE * FROM AGENZIA WHERE COD <> ?", {codice(codAgenzia)});
    }
    tx.commit();
}

}  // namespace ordivo::exchange::agents
