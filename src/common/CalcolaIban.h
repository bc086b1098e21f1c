// Bank coordinates: the IBAN of an Italian or San Marino account, its check remainder, tidying.
#pragma once

#include <QString>

namespace ordivo::ui {
class Prompter;
}

namespace ordivo::common {

// IBAN from the national parts, used as entered (no trimming, no case change). A country other
// than empty, Italia or San Marino, or a part of the wrong length, shows its message and gives
// the empty text.
QString CalcolaIban(const QString& abi, const QString& cab, const QString& cin,
                    const QString& conto, const QString& stato, ui::Prompter& prompter);

// Remainder of a decimal digit string of any length divided by divisore.
int CalcolaModuloStringa(const QString& cifre, int divisore);

// Blanks are removed only from a text over 27 characters, which is then warned about when still
// too long; the result is cut to 30 characters and trimmed.
QString NormalizzaIban(const QString& testo, ui::Prompter& prompter);

}  // namespace ordivo::common
