// The workbook import wizards sit above the price-list manager and the firm card that open
// them: the program sets these openers; until one is set, the choice that needs it stays
// disabled (the firm card's node does nothing).
#pragma once

#include <QString>

#include <functional>

namespace ordivo::db {
class DataSource;
}

namespace ordivo::common {

// The price-list wizard on the current row of pListini (the LISTINI heads); modal, returns
// when it closes.
inline std::function<void(db::DataSource& pListini)> ApriImportListinoExcel;
// The invoice wizard of firm pCdDitta, shown with its name; modal.
inline std::function<void(const QString& pCdDitta, const QString& pRagSocDitta)>
    ApriImportFattureExcel;

}  // namespace ordivo::common
