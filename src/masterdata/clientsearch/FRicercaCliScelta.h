// The pick under way: what RichiestaCodice hands back, and the loop it waits in.
#pragma once

#include "masterdata/clientsearch/FRicercaCli.h"

#include <QEventLoop>
#include <QStringList>

namespace ordivo::masterdata {

struct FRicercaCli::Scelta {
    QStringList codici{QString()};
    QString descrizione;
    QEventLoop ciclo;
};

}  // namespace ordivo::masterdata
