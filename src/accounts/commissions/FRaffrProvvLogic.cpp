// Commissions received against commissions due, without windows.
#include "accounts/commissions/FRaffrProvvLogic.h"

#include "common/PulisciTestoSQL.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

namespace ordivo::accounts {

namespace {

// The scratch table as the main connection names it, so one statement copies on either engine.
QString nelloScratch(const QString& tabella, const QString& fileStampe) {
    return tabella + QStringLiteral(" IN ") + db::jetText(fileStampe);
}

// A null date becomes empty text here, so the conversion only receives real values.
QString testoData(const QVariant& v) {
    return v.isNull() ? QString() : vb::CStr(vb::Variant::fromQVariant(v));
}

}  // namespace

QList<DittaRaffronto> LeggiDitteRaffronto(db::Database& db) {
    QList<DittaRaffronto> ditte;
    // The columns are read by position and fill DittaRaffronto in field order, so the SELECT list
    // and the reading below must change together. The order by name also makes index 0 the first
    // firm in the window's list.
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT COD, RAGSOC, CODAGE FROM FORNIT ORDER BY RAGSOC"),
        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        ditte.append({rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString()});
    return ditte;
}

QList<FatturaProvvigioni> LeggiFattureProvvigioni(db::Database& db,
                                                  const std::optional<QString>& agenzia) {
    QString sql = QStringLiteral("SELECT DATAEMISS, NUMERO FROM FATTPROV");
    QVariantList parametri;
    if (agenzia) {
        sql += QStringLiteral(" WHERE AGENZIA = ?");
        parametri << *agenzia;
    }
    // The window relies on this order: it takes the first row as the newest invoice when none has
    // been picked.
    sql += QStringLiteral(" ORDER BY DATAEMISS DESC");
    QList<FatturaProvvigioni> fatture;
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, parametri);
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant data = rs.value(0);
        const QString numero = rs.value(1).toString();
        // The joined text is only the label shown in the list; the date and the number are kept
        // apart because the copy filters on them. A null date leaves a label that starts with the
        // blank and an invalid QDate.
        fatture.append({testoData(data) + QStringLiteral(" ") + numero, data.toDate(), numero});
    }
    return fatture;
}

void CopiaScadenzeRaffronto(db::Database& db, const QString& fileStampe, const SceltaRaffronto& s) {
    // Emptied first, or the rows of the last print would appear in this one. Both ends of the
    // period are included.
    common::SvuotaTabella(fileStampe, QStringLiteral("PAGAM"));
    QString sql = QStringLiteral("INSERT INTO ") + nelloScratch(QStringLiteral("PAGAM"), fileStampe) +
                  QStringLiteral(" SELECT * FROM PAGAM WHERE SCADENZA >= ? AND SCADENZA <= ?");
    // The values are bound by position, so each added condition must append its value in the same
    // order as its question mark.
    QVariantList parametri{s.dal, s.al};
    if (s.ditta) {
        sql += QStringLiteral(" AND DITTA = ?");
        parametri << *s.ditta;
    }
    db.execute(sql, db::ExecuteMode::FailOnError, parametri);
}

// Works like the due-date copy, with two more optional filters. With escludiZero, a commission of
// 100.004 against 100 received rounds to 0 and is left out, while 120.50 with nothing received
// gives 120.50 and stays.
void CopiaFattureRaffronto(db::Database& db, const QString& fileStampe, const SceltaRaffronto& s) {
    common::SvuotaTabella(fileStampe, QStringLiteral("FATTURE"));
    QString sql = QStringLiteral("INSERT INTO ") +
                  nelloScratch(QStringLiteral("FATTURE"), fileStampe) +
                  QStringLiteral(" SELECT * FROM FATTURE WHERE DATA >= ? AND DATA <= ?");
    QVariantList parametri{s.dal, s.al};
    if (s.ditta) {
        sql += QStringLiteral(" AND CODDITTA = ?");
        parametri << *s.ditta;
    }
    // An invoice is matched by date and number together, so both values must be passed, date
    // first.
    if (s.fattura) {
        sql += QStringLiteral(" AND DATAFAT_PROVV = ? AND NUMFAT_PROVV = ?");
        parametri << s.fattura->dataEmiss << s.fattura->numero;
    }
    // Nothing paid yet counts as 0: its whole commission is still due.
    if (s.escludiZero)
        sql += QStringLiteral(" AND ROUND(Nz(PROVLIRE,0) - Nz(IMP_PR_INCASS,0), 2) <> 0");
    db.execute(sql, db::ExecuteMode::FailOnError, parametri);
}

// The report takes a formula, not plain text, so the sentence is turned into a text literal. Days
// and months have two digits: the fifth of March is written 05/03 and then the year.
QString FormulaPeriodo(const QDate& dal, const QDate& al) {
    return common::FormulaTextLiteral(QStringLiteral("Periodo dal ") +
                                      dal.toString(QStringLiteral("dd/MM/yyyy")) +
                                      QStringLiteral(" al ") +
                                      al.toString(QStringLiteral("dd/MM/yyyy")));
}

}  // namespace ordivo::accounts
