#include "documents/orders/DataSpedizione.h"

#include "platform/db/Database.h"
#include "platform/vb/Dates.h"

namespace ordivo::documents {

QString TestoDataSpedizione(const QDateTime& quando) {
    if (!quando.isValid()) return QString();
    return quando.toString(QStringLiteral("dd/")) + vb::MonthName(quando.date().month(), true)
           + quando.toString(QStringLiteral("/yyyy hh:mm:ss"));
}

std::optional<QDateTime> LeggiDataSpedizione(const QString& testo) {
    QString t = testo.trimmed();
    // The month's Italian abbreviation back to its number, whatever the machine's locale.
    for (int m = 1; m <= 12; ++m) {
        const QString nome = QLatin1Char('/') + vb::MonthName(m, true) + QLatin1Char('/');
        if (t.contains(nome, Qt::CaseInsensitive)) {
            t.replace(nome, QStringLiteral("/%1/").arg(m, 2, 10, QLatin1Char('0')),
                      Qt::CaseInsensitive);
            break;
        }
    }
    for (const char* formato : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh.mm.ss"}) {
        const QDateTime letto = QDateTime::fromString(t, QString::fromLatin1(formato));
        if (letto.isValid()) return letto;
    }
    return std::nullopt;
}

void MarcaSpeditoStaged(db::Database& scratch, const QDateTime& quando) {
    const QDateTime secondi(quando.date(), QTime(quando.time().hour(), quando.time().minute(),
                                                 quando.time().second()));
    scratch.execute("UPDATE VENDITE SET SPEDITO=?", db::ExecuteMode::FailOnError, {secondi});
}

}  // namespace ordivo::documents
