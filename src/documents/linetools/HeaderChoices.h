// The header's choices a save writes and keeps as the next new document's defaults.
#pragma once

namespace ordivo::documents {

// The conditions source, the commission mode and the on-revenue ticks of the conditions tab,
// the manual taxable and product discount ticks of the options tab, and the several-firms tick,
// as the order and invoice windows show them.
struct HeaderChoices {
    int CmbCondEc = -1;  // -1: no selection, stored as Null
    int CmbCalc = -1;
    bool ChkProvvSuRicavo = false;
    bool ChkProvvSubSuRicavo = false;
    bool ChkImmManuale = false;
    bool ChkScProd = false;
    bool ChkMultiDitta = false;
};

}  // namespace ordivo::documents
