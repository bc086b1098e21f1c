#include "common/CondizioneSeleziona.h"

#include "platform/db/JetLiteral.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

namespace ordivo::common {

QString CondizioneSeleziona(const QString& campo, const QString& testoCella, db::FieldType tipo) {
    QString confronto;
    switch (tipo) {
    case db::FieldType::Text:
    case db::FieldType::Memo:
        confronto = campo + QLatin1Char('=') + db::jetText(testoCella);
        break;
    case db::FieldType::Date: {
        QString t = testoCella.trimmed();
        t.replace(QLatin1Char('-'), QLatin1Char('/'));
        const std::optional<double> d = t.isEmpty() ? std::nullopt : vb::parseDate(t);
        confronto = d ? campo + QLatin1Char('=') +
                            db::jetDate(vb::Variant::date(*d).toQVariant().toDateTime().date())
                      : QStringLiteral("FALSE");
        break;
    }
    default: {
        const vb::Variant v(testoCella);
        const double n = vb::IsNumeric(v) ? vb::CDbl(v) : 0.0;
        confronto = campo + QLatin1Char('=') + db::jetNumber(n);
    }
    }
    return QLatin1Char('(') +
           (testoCella.isEmpty() ? QStringLiteral("ISNULL(") + campo + QStringLiteral(") OR ")
                                 : QString()) +
           confronto + QLatin1Char(')');
}

}  // namespace ordivo::common
