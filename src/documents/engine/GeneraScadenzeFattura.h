// Due dates (PAGAM) of an invoice from its payment terms.
#pragma once

#include <QString>

namespace ordivo::db { class Database; }
namespace ordivo::ui { class Prompter; }

namespace ordivo::documents {

// Splits the invoice's total and commissions over the instalments of its payment terms and writes
// one PAGAM row per instalment, replacing existing ones after the user agrees (never when one went
// out in a RiBa batch). Returns an empty text when done or when the user declined; otherwise the
// message to report. Everything written stands or falls together; the last written instalment
// takes every rounding remainder.
QString GeneraScadenzeFattura(db::Database& db, int idKey, ui::Prompter& prompter);

}  // namespace ordivo::documents
