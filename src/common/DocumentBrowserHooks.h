// The document browser sits above the cards that open it: the program sets this opener; until
// it is set, the entries that need it stay disabled.
#pragma once

#include <QString>

#include <functional>

namespace ordivo::common {

// pTipoDoc "P" offers, "O" orders, "F" invoices; empty codes select nothing. Modeless.
inline std::function<void(const QString& pTipoDoc, const QString& pcodcli, const QString& pCodDit,
                          const QString& pCodAge, const QString& pCodAgz)>
    ApriVisDoc;

}  // namespace ordivo::common
