// The table map is fixed: the app knows its tables by these names.
#include "exchange/ipad/MappaTabelleIPad.h"

namespace ordivo::exchange::ipad {

namespace {
// Holds the fixed pairs of archive table and app table, and finds the app's name for an archive
// table by walking them.
constexpr RigaMappaTabelle kMappa[] = {
    {"AGENZIA", "AGENZIA", 'T'},
    {"CATEG", "CATEGORIE", 'T'},
    {"CLIDITT", "RELAZIONI", 'C'},
    {"CLIENTI", "CLIENTE", 'C'},
    {"DESTINAZ", "DESTINAZIONI", 'C'},
    {"DETT_ORD", "ORDERSPRODUCT", 'F'},
    {"ESITI", "ESITI", 'T'},
    {"FORNIT", "MANDANTI", 'P'},
    {"MODPAGAM", "MODPAGAM", 'T'},
    {"PRODOTTI", "PRODOTTI", 'P'},
    {"VENDITE", "ORDERS", 'F'},
    {"ZONE", "ZONA", 'T'},
    {"CONTATTI_DITTE", "CONTATTI", 'C'},
};
}  // namespace

std::span<const RigaMappaTabelle> CaricaMappaTabelle() { return kMappa; }

QString TabellaIPad(const QString& principale) {
    // Case is ignored, so "vendite" gives ORDERS just as "VENDITE" does. Other names fall through
    // to the empty string, which a caller cannot use as a table name.
    for (const RigaMappaTabelle& r : kMappa)
        if (principale.compare(QLatin1String(r.principale), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(r.ipad);
    return {};
}

}  // namespace ordivo::exchange::ipad
