// The cash-book print's texts: the record selection, the period line and the column headings.
#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace ordivo::accounts {

inline constexpr char kCausaleCodiceNullo[] =
    "Attenzione, la causale scelta ha codice nullo e non può essere selezionata";
inline constexpr char kTitoloStampaPrimaNota[] = "Stampa prima nota agenzia: ";

struct SceltaStampaPrima {
    QString agenzia;
    bool periodoSpuntato = true;
    QString condizionePeriodo;    // ctlSelDate's report condition for period 1
    QString descrizionePeriodo;   // ctlSelDate's description of period 1
    bool perCausale = false;      // "Seleziona causale"
    QString testoCausale;         // what the reason list shows
    std::optional<QVariant> codCausale;  // the list's current code; none with an empty list
};

struct TestiStampaPrima {
    QString selezione;
    QString extPeriodo;          // already a formula literal
    bool codiceNullo = false;    // the chosen reason has no code: every reason is printed
};

TestiStampaPrima PreparaStampaPrimaNota(const SceltaStampaPrima& s);

// A column heading: "'E. " or "'U. " and the first 10 characters of the account's name.
QString IntestazioneConto(bool entrata, const QString& nome);

}  // namespace ordivo::accounts
