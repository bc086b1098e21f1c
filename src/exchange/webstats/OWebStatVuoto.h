// The web-statistics copy's tables: what each takes from the archive, and the empty template
// the build starts from, shaped from the archive's own definitions.
#pragma once

#include <QString>
#include <QStringList>

#include <span>

namespace ordivo::exchange::webstats {

inline constexpr const char* kOWebStatVuoto = "OWebStat_Vuoto.db";
// The first field of the copy's CLIENTI: numbered by the copy itself, never by the build.
inline constexpr const char* kContatoreClienti = "ID_OWEBSTAT";
inline constexpr const char* kCodUte = "COD_UTE";

struct TabellaWebStat {
    const char* nome;
    // The rows' selection; one that ends in "#" is followed by the period start and "#".
    // Empty for CLIENTI, copied field by field by name.
    const char* selezione;
    // Run on the copy right after the stamp, or empty.
    const char* dopo;
};

// The nineteen tables in the order they are built.
std::span<const TabellaWebStat> tabelleWebStat();

// The fields a selection names, in its order; empty for "*".
QStringList campiSelezione(const QString& selezione);

// Writes the template at path (which must not exist): each table with the fields its selection
// takes (FATTURE and CLIENTI whole, CLIENTI after a counter of its own) in the archive's types,
// plus COD_UTE Text 8.
void creaOWebStatVuoto(const QString& path);

}  // namespace ordivo::exchange::webstats
