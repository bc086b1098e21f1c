// The document counters: Dati.INI's agency-wide numbers and each firm's own in FORNIT.
#pragma once

#include "common/EsisteNumeroDocumento.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

namespace ordivo::common {

// Dati.INI sections of the agency-wide counters (documents of several firms).
inline constexpr const char* kUltProgOrdAgenzia = "UltProgOrdAgenzia";
inline constexpr const char* kUltProgOffAgenzia = "UltProgOffAgenzia";
inline constexpr const char* kUltProgFatAgenzia = "UltProgFatAgenzia";

// The number last used in an agency-wide counter ("" when none).
QString agencyCounter(const QString& datiIni, const char* section);

// The number proposed after an agency-wide counter.
QString nextAgencyNumber(const QString& datiIni, const char* section);

// Moves an agency-wide counter to the number, never back (compared as numbers when both are
// numeric, as text otherwise); the read and write run under the file's lock, so two
// workstations numbering at once keep the higher number.
void advanceAgencyCounter(const QString& datiIni, const char* section, const QString& number);

// Any counter of Dati.INI by section and key ([Deposito] UltimaBolla, a firm's or an agency's
// delivery-note progressive): read whole, without the old fixed-width cuts. `missing` is what
// an absent key reads as ("0" for UltimaBolla, so its first number is "1").
QString agencyCounter(const QString& datiIni, const QString& section, const QString& key,
                      const QString& missing = {});
QString nextAgencyNumber(const QString& datiIni, const QString& section, const QString& key,
                         const QString& missing = {});
void advanceAgencyCounter(const QString& datiIni, const QString& section, const QString& key,
                          const QString& number);

// The number last used in a firm's counter field (ULTNUM, ULTOFF, ULTFAT); "" when the firm
// is missing or the field empty.
QString firmCounter(db::Database& main, const char* field, const QString& firm);

// Moves a firm's counter field to the number, never back; run it inside the transaction that
// stores the document, so the counter stands or falls with it.
void advanceFirmCounter(db::Database& main, const char* field, const QString& firm,
                        const QString& number);

// The text a number already taken is refused with.
inline constexpr const char* kNumeroGiaEsistente = "Riferimento al documento già esistente.";

// Throws db::Error 3022 with kNumeroGiaEsistente when another document of the kind, firm and
// calendar year bears the number (idKey, when not 0, is the document itself). The header's
// check runs before its storage without any lock, so two workstations may both pass it with
// the same proposal: call this inside the transaction that stores the document, whose write
// lock holds every other workstation's storage off until it commits.
void requireFreeNumber(db::Database& main, TipoDocumento tipo, const QString& numero,
                       const QDate& data, const QString& ditta, qint32 idKey);

}  // namespace ordivo::common
