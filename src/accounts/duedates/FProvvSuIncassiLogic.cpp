/*
 * Reads a due date with its collections, computes the matured share of a commission and writes the
 * two matured amounts back. Reading copies the rows into a plain ScadenzaProvvigioni, and saving
 * finds the row again by idPag, the only link between the two. The calculation in between touches
 * no database.
 */
#include "accounts/duedates/FProvvSuIncassiLogic.h"

#include "accounts/duedates/ScadenzaCampi.h"

#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

namespace ordivo::accounts {

namespace {

QString nome(db::Database& db, const QString& sql, const QVariant& codice) {
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, {codice});
    return rs.eof() ? QStringLiteral("???") : rs.value(0).toString();
}

}  // namespace

std::optional<ScadenzaProvvigioni> LeggiScadenzaProvvigioni(db::Database& db, int idPag) {
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM PAGAM WHERE IDPAG=?"),
                                        db::RecordsetType::Snapshot, {idPag});
    if (rs.eof()) return std::nullopt;
    ScadenzaProvvigioni s;
    s.idPag = idPag;
    s.scadenza = rs.value(QStringLiteral("SCADENZA"));
    s.datFat = rs.value(QStringLiteral("DATFAT"));
    s.numFat = rs.value(QStringLiteral("NUMFAT")).toString();
    s.importoVal = common::readNumberExact(rs.value(QStringLiteral("IMPORTO_VAL")), 0);
    s.totProv = rs.value(QStringLiteral("TOTPROV_VAL"));
    s.totProvSub = rs.value(QStringLiteral("TOTPROVSUB_VAL"));
    s.cliente = nome(db, QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE=?"),
                     rs.value(QStringLiteral("CODCLI")));
    s.ditta = nome(db, QStringLiteral("SELECT RAGSOC FROM FORNIT WHERE COD=?"),
                   rs.value(QStringLiteral("DITTA")));
    // Both tables have an IMPORTO_VAL, so the fields are read by position: 2 is the whole
    // collection, 3 the part allotted to this due date.
    db::Recordset inc = db.openRecordset(
        QStringLiteral("SELECT RISOLTI.DATA,RISOLTI.NUMERO,RISOLTI.IMPORTO_VAL,"
                       "PAGAM_RISOLTI.IMPORTO_VAL FROM PAGAM_RISOLTI INNER JOIN RISOLTI ON "
                       "PAGAM_RISOLTI.IDRIS=RISOLTI.IDRIS WHERE PAGAM_RISOLTI.IDPAG=? ORDER BY "
                       "RISOLTI.DATA"),
        db::RecordsetType::Snapshot, {idPag});
    for (; !inc.eof(); inc.moveNext())
        s.incassi.append({inc.value(0), inc.value(1).toString(),
                          common::readNumberExact(inc.value(2), 0),
                          common::readNumberExact(inc.value(3), 0)});
    return s;
}

// The guards prevent a division by zero and keep text that is not a number away from CDbl. Equal
// signs cancel out: -300 ticked of -1000 with 50 maturable gives 15.
double ProvvigioneMaturata(double spuntato, double importoVal, const QString& maturabile) {
    const vb::Variant v(maturabile.trimmed());
    if (importoVal == 0 || maturabile.trimmed().isEmpty() || !vb::IsNumeric(v)) return 0;
    const double m = vb::CDbl(v);
    if (m == 0) return 0;
    return spuntato / importoVal * m;
}

void SalvaProvvigioniMaturate(db::Database& db, int idPag, double agenzia, double agente) {
    db::Recordset rs = campi::scadenza(db, idPag);
    if (rs.eof()) return;
    // A factor of 0 counts as 1, so both currency sides then get the same amount. The converted
    // side starts from the amount already passed through cent: 15 with a factor of 1.2 stores 15
    // and 18.
    double f = campi::num(rs, "FATTCONV");
    if (f == 0) f = 1;
    agenzia = campi::cent(agenzia);
    agente = campi::cent(agente);
    rs.edit();
    rs.setValue(QStringLiteral("VALPROV_VAL"), agenzia);
    rs.setValue(QStringLiteral("VALPROVSUB_VAL"), agente);
    rs.setValue(QStringLiteral("VALPROV"), campi::cent(agenzia * f));
    rs.setValue(QStringLiteral("VALPROVSUB"), campi::cent(agente * f));
    rs.setValue(QStringLiteral("FLAG_PROVV_MANUALI"), true);
    rs.update();
}

}  // namespace ordivo::accounts
