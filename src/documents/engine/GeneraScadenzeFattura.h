// Due dates (PAGAM) of an invoice from its payment terms.
#pragma once

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// Splits the invoice's total and commissions over the instalments of its payment terms and writes
// one PAGAM row per instalment, replacing existing ones after the user agrees (never when one went
// out in a RiBa batch). Returns an empty text when done or when the user declined; otherwise the
// message to report. Everything written stands or falls together; the last written instalment
// takes every rounding remainder.
QString GeneraScadenzeFattura(db::Database& db, int idKey, ui::Prompter& prompter);

// The two halves of the generation, for a caller that writes the invoice in the same
// transaction: the questions first, on the header as it will be stored (a FATTURE row of any
// database: the staged one), then the writes.
struct ScadenzeConsentite {
    QString problema;        // what to report when the generation cannot go on
    bool procedere = false;  // false with no problema: the user kept the existing due dates
};
ScadenzeConsentite ChiediScadenzeFattura(db::Database& db, const db::Recordset& fattura,
                                         ui::Prompter& prompter);

// Writes the due dates of the stored invoice without asking, inside the caller's transaction.
struct ScadenzeScritte {
    QString problema;          // empty when every instalment was written
    bool posticipate = false;  // a date moved past a month the client does not pay in
};
ScadenzeScritte ScriviScadenzeFattura(db::Database& db, int idKey);

// The notice of postponed dates, once the transaction is over.
void AvvisaScadenzePosticipate(const ScadenzeScritte& scritte, ui::Prompter& prompter);

}  // namespace ordivo::documents
