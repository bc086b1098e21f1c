// The rules behind the input guards: key pairs, the quote guard's replacement and the
// per-column decimals answer; no widgets here.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace ordivo::common {

// The acute accent that stands in for quotes in guarded text boxes.
inline constexpr QChar kAccentoAcuto = QChar(0x00B4);

struct CoppiaTasto {
    int virtualKey;
    QChar substitute;
};
// "110" and "44" -> {110, ','}; pieces separated by "|", one substitute per key code.
QList<CoppiaTasto> LeggiCoppieTasti(const QString& premuti, const QString& sostituiti);

// Apostrophes, then double quotes, become the acute accent.
QString SostituisciVirgolette(const QString& text);
bool EVirgoletta(QChar c);

// "|9|24|" -> {9, 24}: the first and last piece are never columns, so "8|9|10" gives {9}.
QList<int> LeggiColonneNDec(const QString& colonne);
// The answer to the decimals question: nullopt keeps the column as it is (empty or cancelled);
// -1 means the answer is refused; otherwise 0..9.
std::optional<int> DecimaliRisposta(const std::optional<QString>& answer);
inline constexpr int kDecimaliRifiutati = -1;
// "###,###,###,##0." followed by n zeros.
QString FormatoDecimali(int decimals);

}  // namespace ordivo::common
