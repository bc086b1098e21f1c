// A sent cheque dispatch list printed again through the preview, from the due-date window and
// from the reprint window alike.
#pragma once

#include "accounts/collections/DistintaAssegni.h"

namespace ordivo::accounts {

// The preview of a sent list; intestazione is the agency header the list prints.
void RistampaDistintaAssegni(const DistintaInviata& distinta, const QString& intestazione = {},
                             bool visNote = true);

}  // namespace ordivo::accounts
