// IBAN building with the ISO 13616 check digits, and the tidying of a typed IBAN.
#include "CalcolaIban.h"

#include "platform/ui/Prompter.h"
#include "platform/vb/Strings.h"

namespace ordivo::common {
namespace {

// Two letters of country, two check digits, one of CIN, five of ABI, five of CAB and twelve of
// account make 27.
constexpr int kLunghezzaIban = 27;
constexpr int kLunghezzaMassima = 30;

// An empty result means a country not handled, which the caller must refuse. An empty stato counts
// as Italy; other names must match one of these spellings apart from case.
QString codicePaese(const QString& stato)
{
    const QString s = vb::UCase(stato);
    if (stato.isEmpty() || s == QLatin1String("ITALIA"))
        return QStringLiteral("IT");
    if (s == QLatin1String("SAN MARINO") || s == QLatin1String("S. MARINO")
        || s == QLatin1String("S.MARINO") || s == QLatin1String("SANMARINO"))
        return QStringLiteral("SM");
    return {};
}

// The first wrong part's message, or the empty text.
QString erroreLunghezze(const QString& abi, const QString& cab, const QString& cin,
                        const QString& conto)
{
    // The parts are later joined without separators and told apart by position alone, so each must
    // have its exact length.
    if (cin.size() != 1)
        return QStringLiteral("Dati non corretti.Il CIN deve essere di solo un carattere");
    if (abi.size() != 5)
        return QStringLiteral("Dati non corretti.L'ABI deve essere esattamente di 5 caratteri");
    if (cab.size() != 5)
        return QStringLiteral("Dati non corretti.Il CAB deve essere esattamente di 5 caratteri");
    if (conto.size() != 12)
        return QStringLiteral("Dati non corretti.il numero di conto corrente deve essere "
                              "esattamente di 12 caratteri");
    return {};
}

// Letters (and any other non-digit) become their code less 55: A is 10, Z is 35.
QString stringaCifre(const QString& testo)
{
    QString cifre;
    for (const QChar c : testo) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            cifre += c;
        else
            cifre += QString::number(int(c.unicode()) - 55);
    }
    return cifre;
}

}  // namespace

QString CalcolaIban(const QString& abi, const QString& cab, const QString& cin,
                    const QString& conto, const QString& stato, ui::Prompter& prompter)
{
    const QString paese = codicePaese(stato);
    if (paese.isEmpty()) {
        prompter.msgBox(QStringLiteral("Non è stato inserito lo stato di appartenenza o lo stato "
                                       "è diverso da Italia o San Marino"));
        return {};
    }
    if (const QString errore = erroreLunghezze(abi, cab, cin, conto); !errore.isEmpty()) {
        prompter.msgBox(errore);
        return {};
    }
    const QString bban = cin + abi + cab + conto;
    // The check digits are computed with the country and "00" moved behind the national part: for
    // Italy the digit string ends in 182900, from I = 18, T = 29 and 00.
    const int resto = CalcolaModuloStringa(stringaCifre(bban + paese + QLatin1String("00")), 97);
    // The remainder is 0 to 96, so the check number is 2 to 98. It must fill two places: remainder
    // 90 gives "08".
    const QString controllo = QStringLiteral("%1").arg(98 - resto, 2, 10, QLatin1Char('0'));
    return paese + controllo + bban;
}

// The number is far too long for an integer type, so the remainder is carried digit by digit:
// "123" by 97 goes 1, 12, then 123 less 97, 26. An empty text gives 0; divisore must be positive.
int CalcolaModuloStringa(const QString& cifre, int divisore)
{
    long long r = 0;
    for (const QChar c : cifre) {
        // A stray non-digit (a blank typed into a part gives "-23") counts 0, as Val reads it,
        // so the remainder stays within 0 .. divisore - 1.
        const int cifra = c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
        r = (r * 10 + cifra) % divisore;
    }
    return int(r);
}

QString NormalizzaIban(const QString& testo, ui::Prompter& prompter)
{
    QString risultato = testo;
    // An IBAN typed in groups of four has 33 characters; without its six blanks it is back to 27
    // and passes with no warning.
    if (risultato.size() > kLunghezzaIban) {
        risultato.remove(QLatin1Char(' '));
        if (risultato.size() > kLunghezzaIban)
            prompter.msgBox(QStringLiteral("Attenzione, il codice IBAN supera i 27 caratteri, "
                                           "potrebbe essere errato"));
    }
    // The warning does not refuse the text. The cut acts only on long texts, already without
    // blanks; the trim matters for short ones, whose blanks were left in.
    return vb::Trim(risultato.left(kLunghezzaMassima));
}

}  // namespace ordivo::common
