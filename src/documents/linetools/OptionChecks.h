// The options tab's switches of how a document is calculated, each stored in a header field; the
// document windows bind them alike, and a window without one leaves it null.
#pragma once

#include "platform/ui/Forward.h"

namespace ordivo::documents {

struct OptionChecks {
    QCheckBox* ChkFabbOmaggi = nullptr;
    QCheckBox* ChkIVAFabb = nullptr;
    QCheckBox* ChkTaglieColori = nullptr;
    QCheckBox* ChkIVAOmaggi = nullptr;
    QCheckBox* ChkImmManuale = nullptr;
    QCheckBox* ChkPeso = nullptr;
    QCheckBox* ChkScontiLP = nullptr;
    QCheckBox* ChkScProd = nullptr;
};

}  // namespace ordivo::documents
