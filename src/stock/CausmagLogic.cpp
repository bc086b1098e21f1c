// The stock causals' cell checks and guards.
#include "stock/CausmagLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::stock {

namespace {

bool tra(const QString& v, const char* a, const char* b) {
    return v == QLatin1String(a) || v == QLatin1String(b);
}

}  // namespace

// A null value or a width of zero or less skips the cut. The cut comes before the exact tests, so
// with width 1 a typed "+x" becomes "+" and passes as a sign, while "x" is refused with the sign's
// message. Columns other than the three marks are only cut.
EsitoCellaCausale ControllaCellaCausale(int colonna, const QVariant& valore, int dimensione) {
    EsitoCellaCausale esito;
    esito.valore = valore;
    if (valore.isNull()) return esito;
    QString t = valore.toString();
    if (dimensione > 0 && t.trimmed().size() > dimensione) {
        t = t.left(dimensione);
        esito.valore = t;
    }
    if (t.isEmpty()) return esito;  // an emptied cell stores Null
    const char* messaggio = nullptr;
    if (colonna == ColSegno && !tra(t, "+", "-")) messaggio = kSegnoErrato;
    else if (colonna == ColBolla && !tra(t, "S", "N")) messaggio = kBollaErrata;
    else if (colonna == ColCliFor && !tra(t, "C", "F")) messaggio = kCliForErrato;
    if (messaggio) {
        esito.ok = false;
        esito.messaggio = QString::fromUtf8(messaggio);
    }
    return esito;
}

db::Recordset ApriCausali(db::Database& db) {
    return db.openRecordset(QStringLiteral("SELECT * FROM CAUSMAG"), db::RecordsetType::Dynaset);
}

// An empty code answers false without a query. Otherwise the movement headers are searched before
// their rows, and the first hit ends the search, so the second table is read only when the first
// has no match.
bool CausaleUsata(db::Database& db, const QString& cod) {
    if (cod.isEmpty()) return false;
    for (const char* sql : {"SELECT TOP 1 CAUS FROM MOVMAG WHERE CAUS=?",
                            "SELECT TOP 1 CAUS FROM DETT_MAG WHERE CAUS=?"})
        if (!db.openRecordset(QString::fromLatin1(sql), db::RecordsetType::Snapshot, {cod}).eof())
            return true;
    return false;
}

// The position counts from 0, so the third row of twelve gives 2 + 1 and reads "3/12".
QString PosizioneCausale(const db::Recordset& rs) {
    if (!rs.isOpen()) return QStringLiteral("0/0");
    return QStringLiteral("%1/%2").arg(rs.absolutePosition() + 1).arg(rs.recordCount());
}

}  // namespace ordivo::stock
