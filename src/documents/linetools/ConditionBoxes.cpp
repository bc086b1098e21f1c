// Reading the conditions tab's choices, alike for the order and the invoice windows.
#include "documents/linetools/ConditionBoxes.h"

#include "documents/linetools/HeaderChoices.h"
#include "documents/linetools/HeaderControls.h"
#include "documents/linetools/OptionChecks.h"

#include <QCheckBox>
#include <QComboBox>

namespace ordivo::documents {

// Every control read here must already exist, as the pointers are followed without a null check.
// Only these seven fields are written; the rest of c keeps its values.
void readHeaderChoices(HeaderChoices& c, const ConditionBoxes& conditions,
                       const OptionChecks& options, const HeaderControls& header) {
    // The choices are kept as list positions, so the order of the entries matters; -1 means
    // nothing is selected.
    c.CmbCondEc = conditions.CmbCondEc->currentIndex();
    c.CmbCalc = conditions.CmbCalc->currentIndex();
    c.ChkProvvSuRicavo = conditions.ChkProvvSuRicavo->isChecked();
    c.ChkProvvSubSuRicavo = conditions.ChkProvvSubSuRicavo->isChecked();
    c.ChkImmManuale = options.ChkImmManuale->isChecked();
    c.ChkScProd = options.ChkScProd->isChecked();
    c.ChkMultiDitta = header.ChkMultiDitta->isChecked();
}

}  // namespace ordivo::documents
