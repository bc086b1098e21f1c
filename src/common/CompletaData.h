// Dates typed in short form, and dates written as report-formula literals.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace ordivo::common {

// Completes a typed date: "5" is the 5th of this month, "153" 15 March, "1503" 15 March of this
// year, "150314" and "15032014" 15 March 2014. Text that already reads as a day/month/year date
// comes back as typed. The result is "dd/mm/yyyy", or "" when the text is not a date.
QString CompletaData(const QString& typed);

// The answer to a date prompt, completed as above: nullopt for a text that is not a date; an
// invalid QDate for "-" when trattino allows it (the date is to be cleared).
std::optional<QDate> LeggiDataRisposta(const QString& risposta, bool trattino);
// "Date(2014,3,5)" for 5 March 2014.
QString CreaFormulaData(const QDate& date);

}  // namespace ordivo::common
