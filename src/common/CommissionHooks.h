// The commission windows sit above the cards that open them: the program sets these openers;
// until one is set, the card's key opens nothing.
#pragma once

#include <QString>

#include <functional>

namespace ordivo::db {
class Recordset;
}

namespace ordivo::common {

// The register of the agency's commission invoices, filtered on that agency.
inline std::function<void(const QString& pCdAgz)> ApriFattProv;
// The firm's commission classes, on the firm card's recordset positioned on the firm.
inline std::function<void(db::Recordset& pRsForn)> ApriClassiPr;

}  // namespace ordivo::common
