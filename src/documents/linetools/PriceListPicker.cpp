/*
 * Refuses when the header lists stand on no client, or on no firm for a one-firm document;
 * otherwise it has CaricaListini rank the lists, hands them to the caller's recordset and binds
 * the box to that.
 */
#include "documents/linetools/PriceListPicker.h"

#include "documents/linetools/CaricaListini.h"
#include "documents/linetools/HeaderLists.h"
#include "documents/linetools/HeaderPickers.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <QComboBox>

namespace ordivo::documents {

bool loadPriceLists(db::Database& main, const HeaderLists& lists, const PriceListScope& scope,
                    db::Recordset& listini, QComboBox* box) {
    if (!onRow(lists.clienti) || (!scope.multiDitta && !onRow(lists.ditte))) return false;
    const ListiniContext c =
        listiniContext(lists, scope.cliente, scope.multiDitta, scope.stagione, scope.data);
    ListiniScelti s = CaricaListini(main, c, scope.listinoTestata);
    if (!s.message.isEmpty()) ui::prompter().msgBox(s.message, ui::vbInformation, QString());
    // Moved out before binding, so the box is bound to the caller's recordset and not to s, which
    // ends with this call.
    listini = std::move(s.lists);
    bindPicker(box, listini, "DESCR");
    showRow(box, listini);
    return true;
}

}  // namespace ordivo::documents
