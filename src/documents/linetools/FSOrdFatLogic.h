// The print options of a document: which of the ten options are ticked, remembered per user for
// orders and offers, and the answer the print reads.
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

namespace ordivo::documents {

using OpzioniStampa = std::array<bool, 10>;

// The ticks of a stored layout: padded with "0" to ten characters, "1" ticks.
OpzioniStampa CaricaLayout(const QString& layout);
// The stored layout of the ticks, box 0 first.
QString SalvaLayout(const OpzioniStampa& opzioni);
// The sum of 2 to the power of each ticked box.
qint16 risultatoStampa(const OpzioniStampa& opzioni);
// The decimals box committed: a text that is no number becomes "2".
QString decimaliConfermati(const QString& testo);

// The window's word ("Ordine", "Offerta", "Fattura") and the article word of box 0.
struct ParoleDocumento {
    QString finestra, articolo;
};
ParoleDocumento paroleDocumento(const QString& pDoc);

// Boxes an invoice's print does not offer.
bool nascostaPerFattura(int box);

}  // namespace ordivo::documents
