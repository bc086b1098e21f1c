// The due-date window sits above the cards and the invoice window that open it: the program
// sets this opener; until it is set, the entries that need it stay disabled.
#pragma once

#include "platform/ui/Forward.h"

#include <QString>

#include <functional>

namespace ordivo::db {
class Database;
}

namespace ordivo::common {

// pTipoDoc "S" due dates or "I" collections; empty codes select nothing; pmodo "1" modal.
inline std::function<void(const QString& pTipoDoc, const QString& pcodcli, const QString& pCodDit,
                          const QString& pCodAge, const QString& pCodAgz, const QString& pmodo)>
    ApriScadPag;
// True while the due-date window is loaded.
inline std::function<bool()> ScadPagCaricata;
// The banks and accounts of agency pCdAgz, modal over parent on db; returns once the window
// closes. Unset, the agency card's banks node opens nothing.
inline std::function<void(db::Database* db, const QString& pCdAgz, QWidget* parent)>
    ApriBancheAgenzia;

}  // namespace ordivo::common
