// A document header's boxes as the user leaves them: delivery date and days, expenses, the short
// text, and the lock of a fulfilled document; the client's exposure beside its credit limits.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace ordivo::documents {

// The days from the document date to a typed delivery date; "" when it reads as no date.
QString giorniConsegna(const QString& testoConsegna, const QDate& dataDocumento);

// The delivery date the days box gives: the document date plus the days read up to the first
// character that is no digit ("2,5" is 2 days); nothing when the text is not numeric.
std::optional<QDate> consegnaDaGiorni(const QString& giorni, const QDate& dataDocumento);

// An expense box left: a number becomes its currency value without trailing zeros ("12,50"
// gives "12,5"), anything else "0".
QString importoSpesa(const QString& testo);

// The short text FUNZINC holds at most this many characters.
inline constexpr int kLunghezzaFunzInc = 30;
QString testoFunzInc(const QString& testo);

// The client's open due dates (and, by the setting, its open orders) beside its credit limits.
// Every amount is in the base currency.
struct Esposizione {
    bool mostra = false;          // something to show: exposure above 0 and a limit above 0
    bool conOrdini = false;       // open orders counted: "Scadenze e ordini non fatturati"
    double esposizione = 0;
    double fidoDitta = 0;
    double fidoTotale = 0;
};
// A client with a total limit counts every firm's due dates and orders, else only this firm's.
// A statement that fails leaves its totals where they were.
Esposizione MostraEsposizioneCliente(db::Database& main, const QString& codCli,
                                     const QString& codDitta, const QVariant& fido,
                                     bool ordiniFido, const QDate& oggi);
// "###,###,###,##0.00" as the frame shows it.
QString testoEsposizione(double valore);

}  // namespace ordivo::documents
