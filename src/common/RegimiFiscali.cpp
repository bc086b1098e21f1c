/*
 * Supplies two fixed choice lists, one of fiscal regimes and one of withholding types, as complete
 * item texts. Each function builds its list on the first call and returns the same constant object
 * from then on, so callers share it and need no set-up beforehand.
 */
#include "common/RegimiFiscali.h"

namespace ordivo::common {

// Positions do not follow the codes: RF04 is at index 2, RF19 at 16 and RF18 at 17. Take the code
// from the text, never from the index.
const QStringList& ListaRegimiFiscali() {
    // RF03 no longer exists; RF19 came after RF18 and stands before it, as users know the list.
    static const QStringList lista = {
        QStringLiteral("RF01-Regime Ordinario"),
        QStringLiteral("RF02-Regime Contribuenti minimi"),
        QStringLiteral("RF04-Regime Agricoltura e attività connesse e pesca"),
        QStringLiteral("RF05-Regime Vendita sali e tabacchi(art.74, c.1, D.P.R. 633/72)"),
        QStringLiteral("RF06-Regime Commercio fiammiferi (art.74, c.1, D.P.R. 633/72)"),
        QStringLiteral("RF07-Regime Editoria (art.74, c.1, D.P.R. 633/72)"),
        QStringLiteral("RF08-Regime Gestione servizi telefonia pubblica"),
        QStringLiteral("RF09-Regime Rivendita documenti di trasporto pubblico e di sosta"),
        QStringLiteral("RF10-Regime Intrattenimenti, giochi"),
        QStringLiteral("RF11-Regime Agenzie viaggi e turismo (art.74-ter, D.P.R. 633/72)"),
        QStringLiteral("RF12-Regime Agriturismo (art.5, c.2, L. 413/91)"),
        QStringLiteral("RF13-Regime Vendite a domicilio (art.25-bis, c.6, D.P.R. 600/73)"),
        QStringLiteral(
            "RF14-Regime Rivendita beni usati, oggetti d'arte, d'antiquariato o da collezione"),
        QStringLiteral("RF15-Regime Agenzie di vendite all'asta di oggetti d'arte"),
        QStringLiteral("RF16-IVA per cassa P.A. (art. 6, c.5, D.P.R. 633/1972)"),
        QStringLiteral("RF17-IVA per cassa (art. 32-bis, D.L. 83/2012)"),
        QStringLiteral("RF19-Regime forfettario"),
        QStringLiteral("RF18-Altro"),
    };
    return lista;
}

// Here a blank follows the code, where the regimes have a hyphen, so cut the code by its length of
// four and not at a separator.
const QStringList& ListaTipiRitenuta() {
    static const QStringList lista = {QStringLiteral("RT01 Persone fisiche"),
                                      QStringLiteral("RT02 Persone giuridiche")};
    return lista;
}

}  // namespace ordivo::common
