// The legal seat of a client or a represented firm: read from the owner's own row, and written
// back on closing, only the fields that changed.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace ordivo::masterdata {

// The boxes of the window, in their order: address, town, postcode, telephone, fax, e-mail.
inline constexpr int kCampiSede = 6;
extern const std::array<const char*, kCampiSede> kCampiSedeLegale;

struct SedeLegale {
    QString ragSoc;                          // shown only: changed in the card
    std::array<QString, kCampiSede> valori;  // by kCampiSedeLegale
    std::array<int, kCampiSede> lunghezze{}; // the characters each field holds
};

// pmodo "F": the firm of FORNIT with that COD; anything else the client of CLIENTI.
QString TitoloSedeLegale(const QString& pmodo);
// None when the owner has no row.
std::optional<SedeLegale> LeggiSedeLegale(db::Database& db, const QString& pCod, const QString& pmodo);
// Writes the fields whose text differs from what was read, with LASTUPDATE; true when it wrote.
// A box emptied stores Null.
bool SalvaSedeLegale(db::Database& db, const QString& pCod, const QString& pmodo, const SedeLegale& letta,
                     const std::array<QString, kCampiSede>& scritti, const QDateTime& adesso);

}  // namespace ordivo::masterdata
