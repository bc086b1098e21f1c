// The RiBa list reprint's number check and selection.
#pragma once

#include <QString>

#include <optional>

namespace ordivo::accounts {

inline constexpr char kNumeroDistintaMancante[] = "Numero distinta non specificato";
inline constexpr char kNumeroDistintaNonValido[] = "Il numero della distinta deve essere un numero intero";
inline constexpr char kTitoloRistampaRiba[] = "Ri-stampa distinta RiBa";

enum class EsitoNumeroDistinta { Mancante, NonValido, Valido };

struct NumeroDistinta {
    EsitoNumeroDistinta esito;
    qint64 numero = 0;
};
// Blanks around the number are dropped; only a whole number is a list number.
NumeroDistinta LeggiNumeroDistinta(const QString& typed);

QString SelezioneDistintaRiba(qint64 numero);

}  // namespace ordivo::accounts
