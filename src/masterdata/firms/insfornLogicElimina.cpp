#include "masterdata/firms/insfornLogicElimina.h"

#include "common/RecountHooks.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QList>

namespace ordivo::masterdata {

namespace {

// In this order: the links of collections and due dates go while the rows naming them exist.
// Each statement takes the firm code as its one or two ? parameters.
const char* const kPassi[] = {
    "DELETE * FROM VENDITE WHERE DITTA = ?",
    "DELETE * FROM DETT_ORD WHERE DITTA = ?",
    "DELETE * FROM FATTURE WHERE CODDITTA = ?",
    "DELETE * FROM DETT_FAT WHERE DITTA = ?",
    "DELETE * FROM CLASSIPROV WHERE DITTA = ?",
    "DELETE * FROM CLIDITT WHERE CODDIT = ?",
    "DELETE * FROM CONTATTI_DITTE WHERE COD_DITTA = ? AND TIPO = 'D'",
    "DELETE * FROM MOVMAG WHERE COD = ? AND CF = 'F'",
    "DELETE * FROM DETT_MAG WHERE DITTA = ?",
    "DELETE * FROM DISTINTE WHERE DITTA = ?",
    "DELETE * FROM FATTPROV WHERE DITTA = ?",
    "DELETE * FROM PRODOTTI WHERE FORNITORE = ?",
    "DELETE * FROM LISTINI_DETT WHERE FORNITORE = ?",
    "UPDATE LISTINI SET CD_DITTA = '' WHERE CD_DITTA = ?",
    "DELETE * FROM OFFERTE WHERE CODICE = ? AND TIPODEST = 'F'",
    "DELETE * FROM PAGAM_RISOLTI WHERE IDRIS IN (SELECT IDRIS FROM RISOLTI WHERE DITTA = ?)",
    "DELETE * FROM PAGAM_RISOLTI WHERE IDPAG IN (SELECT IDPAG FROM PAGAM WHERE DITTA = ?)",
    "DELETE * FROM RISOLTI WHERE DITTA = ?",
    "DELETE * FROM PAGAM WHERE DITTA = ?",
    "DELETE * FROM RILPREZZI WHERE CODDITTA = ?",
    "DELETE * FROM STORCLI WHERE DITTA = ?",
    "DELETE * FROM FORNIT WHERE COD = ?",
    "DELETE * FROM LINK_DOCUMENTI WHERE CODDIT = ?",
};
constexpr int kNumeroPassi = int(std::size(kPassi));

// Documents headed by another firm (a document of several firms) holding rows of this one.
QList<qint64> documentiCondivisi(db::Database& db, const char* testate, const char* campoDitta,
                                 const char* righe, const QString& codice) {
    db::Recordset rs = db.openRecordset(
        QStringLiteral(
            "SELECT DISTINCT T.ID_KEY FROM %1 AS T INNER JOIN %2 AS R ON T.ID_KEY = R.ID_KEY "
            "WHERE R.DITTA = ? AND (T.%3 <> ? OR T.%3 IS NULL)")
            .arg(QLatin1String(testate), QLatin1String(righe), QLatin1String(campoDitta)),
        db::RecordsetType::Snapshot, {codice, codice});
    QList<qint64> chiavi;
    for (; !rs.eof(); rs.moveNext()) chiavi << rs.value(0).toLongLong();
    return chiavi;
}

void ricalcola(db::Database& db, const char* tipo, const char* testate,
               const QList<qint64>& chiavi) {
    for (qint64 chiave : chiavi) {
        db::Recordset testata = db.openRecordset(
            QStringLiteral("SELECT * FROM %1 WHERE ID_KEY = ?").arg(QLatin1String(testate)),
            db::RecordsetType::Dynaset, {chiave});
        common::RicalcolaDocumentoMemorizzato(db, QLatin1String(tipo), testata);
    }
}

}  // namespace

void EliminaTuttoilResto(db::Database& db, const QString& codice,
                         const AvanzamentoEliminazione& avanzamento) {
    const int totale = kNumeroPassi + 1;
    db::Transaction tx(db);
    const QList<qint64> ordini = documentiCondivisi(db, "VENDITE", "DITTA", "DETT_ORD", codice);
    const QList<qint64> fatture = documentiCondivisi(db, "FATTURE", "CODDITTA", "DETT_FAT", codice);
    for (int i = 0; i < kNumeroPassi; ++i) {
        if (avanzamento) avanzamento(i + 1, totale);
        db.execute(QString::fromLatin1(kPassi[i]), db::ExecuteMode::FailOnError, {codice});
    }
    if (avanzamento) avanzamento(totale, totale);
    ricalcola(db, "O", "VENDITE", ordini);
    ricalcola(db, "F", "FATTURE", fatture);
    tx.commit();
}

}  // namespace ordivo::masterdata
