// The purchase history cleaned of old and orphan rows, with the client-firm terms of clients
// or firms that are gone.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace ordivo::maintenance {

// The limit as the date box holds it; nothing when the text is not a date.
std::optional<QDate> LimitePulsTor(const QString& testo);

struct EsitoPulsTor {
    bool eseguito = false;
    int storico = 0;     // history rows deleted
    int condizioni = 0;  // client-firm terms deleted
    QString errore;      // what the user reads when not eseguito
};

// Told the table being worked and the share done, in percent.
using AvanzamentoPulsTor = std::function<void(const QString& tabella, int percento)>;

// In one transaction: the safety copy of archive into folder's OLDDATA.BAK (a server archive
// dumped there), taken while this connection keeps other writers out; then the history rows
// dated before limite or undated, or whose client, firm or product (by code, whatever the
// firm) is Null or missing; then the client-firm terms whose client or firm is Null or
// missing. Nothing is deleted when the copy fails.
EsitoPulsTor EseguiPuliziaStorico(db::Database& db, const QString& archive,
                                  const QString& folder, const QDate& limite,
                                  const AvanzamentoPulsTor& avanzamento = {});

// The final message.
QString MessaggioPulsTor(const EsitoPulsTor& esito);

}  // namespace ordivo::maintenance
