#include "documents/orders/DataSpedizione.h"

#include "platform/db/Database.h"

namespace ordivo::documents {

QString TestoDataSpedizione(const QDateTime& quando) {
    return quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

std::optional<QDateTime> LeggiDataSpedizione(const QString& testo) {
    for (const char* formato : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh.mm.ss"}) {
        const QDateTime letto = QDateTime::fromString(testo.trimmed(), QString::fromLatin1(formato));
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
