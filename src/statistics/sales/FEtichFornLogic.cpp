// The firm labels' rows.
#include "statistics/sales/FEtichFornLogic.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <limits>

namespace ordivo::statistics {

// Turns the window's choices into label rows: the range and contact options become one SELECT over
// FORNIT, and each record read from the main database is inserted as many times as the copies text
// asks into CONFIG of the print file. When the two bounds cross, the one just changed wins and the
// other is set equal to it: with "M" entered as da over an a of "C", both become "M".
std::pair<QString, QString> LimitiOrdinati(const QString& da, const QString& a, bool cambiatoDa)
{
    if (cambiatoDa && QString::compare(da, a, Qt::CaseSensitive) > 0)
        return {da, da};
    if (!cambiatoDa && QString::compare(a, da, Qt::CaseSensitive) < 0)
        return {a, a};
    return {da, a};
}

int CopieEtichette(const QString& testo)
{
    const vb::Variant v(testo);
    if (!vb::IsNumeric(v))
        return 1;
    const double n = vb::CDbl(v);
    // The limits are tested before the conversion because vb::CInt yields a 16-bit integer:
    // "40000" gives 32767, and "-3" gives 0, so no row is written.
    if (n > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    if (n < 0)
        return 0;
    return vb::CInt(v);
}

QString QueryEtichForn(const SceltaEtichForn& s)
{
    // The field is one of the window's fixed options, never typed.
    const QString campo = QStringLiteral("T1.") + s.campo;
    QString condizione;
    if (!(s.da.isEmpty() && s.a.isEmpty()))
        condizione = QStringLiteral(" WHERE %1>=%2 AND %1<=%3")
                         .arg(campo, db::jetText(s.da), db::jetText(s.a));
    if (!s.contatti)
        return QStringLiteral("SELECT T1.COD FROM FORNIT T1") + condizione
               + QStringLiteral(" ORDER BY T1.RAGSOC, T1.COD");
    // TIPO is tested inside the joined subquery, so a firm without contacts keeps its row with a
    // null name; in the outer WHERE the same test would drop it. PREDEFINITO is tested outside, so
    // with that option firms lacking a default contact do drop out.
    QString sql = QStringLiteral(
                      "SELECT T1.COD, T2.NOMINATIVO FROM FORNIT T1 LEFT JOIN "
                      "(SELECT * FROM CONTATTI_DITTE WHERE TIPO='D') T2 ON T1.COD=T2.COD_DITTA")
                  + condizione;
    if (s.predefiniti)
        sql += (condizione.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "))
               + QStringLiteral("T2.PREDEFINITO=True");
    return sql + QStringLiteral(" ORDER BY T1.RAGSOC, T1.COD, T2.NOMINATIVO");
}

void PreparaDatiEtichette(db::Database& main, const QString& fileStampe, const SceltaEtichForn& s)
{
    const int copie = CopieEtichette(s.copie);
    db::Database stampe = db::Database::open(fileStampe);
    db::Transaction tx(stampe);
    stampe.execute(QStringLiteral("DELETE * FROM CONFIG"), db::ExecuteMode::FailOnError);
    db::Recordset rs = main.openRecordset(QueryEtichForn(s), db::RecordsetType::Snapshot);
    const QString ins = s.contatti
                            ? QStringLiteral("INSERT INTO CONFIG (TITOLO, TESTO1) VALUES (?, ?)")
                            : QStringLiteral("INSERT INTO CONFIG (TITOLO) VALUES (?)");
    for (; !rs.eof(); rs.moveNext()) {
        const QString cod = rs.value("COD").toString();
        const QString nome = s.contatti ? rs.value("NOMINATIVO").toString() : QString();
        // Copies of one label are written one after another: a firm with two contacts and 3 copies
        // gives 6 rows.
        for (int i = 0; i < copie; ++i) {
            if (s.contatti)
                stampe.execute(ins, db::ExecuteMode::FailOnError, {cod, nome});
            else
                stampe.execute(ins, db::ExecuteMode::FailOnError, {cod});
        }
    }
    tx.commit();
}

}  // namespace ordivo::statistics
