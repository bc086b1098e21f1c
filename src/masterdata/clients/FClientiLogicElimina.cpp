#include "masterdata/clients/FClientiLogicElimina.h"

#include "common/StornaRisoluzionePagamento.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <utility>
#include <vector>

namespace ordivo::masterdata {

namespace {

struct Cancellazione {
    const char* tabella;
    const char* condizione;  // with one ? for the client code
};

// In this order, after the due dates.
const Cancellazione kCancellazioni[] = {
    {"CLIDITT", "CODCLI = ?"},
    {"DESTINAZ", "CODCLI = ?"},
    {"NOTECLI", "CODCLI = ?"},
    {"PROMOCLIENTI", "CODCLI = ?"},
    {"RILPREZZI", "CODCLI = ?"},
    {"RISOLTI", "CODCLI = ?"},
    {"SCADENZE", "CODCLI = ?"},
    {"VENDITE", "CODCLI = ?"},
    {"DETT_ORD", "CODCLI = ?"},
    {"FATTURE", "CODCLI = ?"},
    {"DETT_FAT", "CODCLI = ?"},
    {"ORDIVO", "CLIENTE = ?"},
    {"OFFERTE", "CODICE = ? AND TIPODEST = 'C'"},
    {"CONTATTI_DITTE", "COD_DITTA = ? AND TIPO = 'C'"},
};

// The client's collections still settle other due dates once its own are gone: those due dates
// take the collection off first, so no other client keeps a payment that no longer exists.
void StornaRisoltiResidui(db::Database& db, const QString& codice) {
    std::vector<std::pair<int, int>> legami;
    {
        db::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT PAGAM_RISOLTI.IDPAG, PAGAM_RISOLTI.IDRIS FROM PAGAM_RISOLTI "
                           "INNER JOIN RISOLTI ON PAGAM_RISOLTI.IDRIS = RISOLTI.IDRIS "
                           "WHERE RISOLTI.CODCLI = ?"),
            db::RecordsetType::Snapshot, {codice});
        for (; !rs.eof(); rs.moveNext()) legami.emplace_back(rs.value(0).toInt(), rs.value(1).toInt());
    }
    for (const auto& [idPag, idRis] : legami) common::StornaRisoluzionePagamento(db, idPag, idRis);
}

}  // namespace

void EliminaScadenzeCliente(db::Database& db, const QString& codice) {
    std::vector<int> idPag;
    {
        db::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT IDPAG FROM PAGAM WHERE CODCLI = ? ORDER BY IDPAG"),
            db::RecordsetType::Snapshot, {codice});
        for (; !rs.eof(); rs.moveNext()) idPag.push_back(rs.value(0).toInt());
    }
    for (int id : idPag) common::EliminaScadenza(db, id);
}

void EliminaTuttoilResto(db::Database& db, const QString& codice) {
    db::Transaction tx(db);
    EliminaScadenzeCliente(db, codice);
    StornaRisoltiResidui(db, codice);
    for (const Cancellazione& c : kCancellazioni) {
        const QString tabella = QString::fromLatin1(c.tabella);
        // No schema step makes the promotions table on older archives.
        if (tabella == QLatin1String("PROMOCLIENTI") && !db.hasTable(tabella)) continue;
        db.execute(QStringLiteral("DELETE * FROM %1 WHERE %2").arg(tabella, QString::fromLatin1(c.condizione)),
                   db::ExecuteMode::FailOnError, {codice});
    }
    tx.commit();
}

void EliminaCliente(db::Database& db, const QString& codice) {
    db::Transaction tx(db);
    EliminaTuttoilResto(db, codice);
    db.execute(QStringLiteral("DELETE * FROM CLIENTI WHERE CODICE = ?"), db::ExecuteMode::FailOnError,
               {codice});
    tx.commit();
}

}  // namespace ordivo::masterdata
