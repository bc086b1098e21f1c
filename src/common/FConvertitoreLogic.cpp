// The currency converter's figures.
#include "common/FConvertitoreLogic.h"

#include "common/EsisteNumeroDocumento.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

namespace ordivo::common {

// The same parse as in CalcolaConversioni, so an amount accepted here is not refused there.
bool ImportoValido(const QString& importo) { return vb::parseNumber(importo).has_value(); }

QString FormattaImporto(const QString& importo)
{
    const std::optional<double> value = vb::parseNumber(importo);
    return value ? vb::Format(vb::Variant(*value), QStringLiteral("###,###,##0.00"))
                 : QStringLiteral("0");
}

std::optional<QList<RigaConversione>> CalcolaConversioni(db::Database& db,
                                                         const QString& importo,
                                                         const QString& valuta)
{
    const std::optional<double> amount = vb::parseNumber(importo);
    if (!amount || valuta.isEmpty())
        return std::nullopt;
    // The conversion passes through the reference currency: amount x source factor gives the
    // reference amount, and dividing by the target's factor gives the target's. With 100, a source
    // factor of 2 and a target factor of 0.5, that is 100 x 2 / 0.5 = 400.
    const double source = RicavaFattoreConversione(db, valuta);
    QList<RigaConversione> rows;
    // The condition leaves out the source currency, and also rows whose VALUTA is Null, since a
    // comparison with Null is not true.
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT VALUTA, CONV FROM VALUTE WHERE VALUTA <> ?"),
        db::RecordsetType::Snapshot, {valuta});
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant conv = rs.value(QStringLiteral("CONV"));
        RigaConversione row{rs.value(QStringLiteral("VALUTA")).toString(), std::nullopt};
        // A factor of 0 or none would divide by zero: the amount is left blank.
        if (!conv.isNull() && conv.toDouble() != 0)
            row.importo = *amount * source / conv.toDouble();
        // Appended with or without an amount, so the currency is still listed.
        rows.append(row);
    }
    return rows;
}

}  // namespace ordivo::common
