// What the invoicing-from-orders windows share.
#include "documents/conversions/ConversionWindows.h"

#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"

namespace ordivo::documents {

// Puts the windows' refusals and confirmations through the shared prompter. The check is copied
// into the grid's hook, so it outlives this call, and setting it replaces any earlier
// beforeColUpdate handler.
void refuseCells(ui::BoundGrid& grid, std::function<QString(int column, const QString& text)> check)
{
    grid.hooks().beforeColUpdate = [check](ui::CellUpdate& u) {
        const QString motivo = check(u.column, u.newValue.toString());
        if (motivo.isEmpty()) return;
        ui::prompter().msgBox(motivo, ui::vbInformation);
        u.cancel = true;
    };
}

// Any answer other than Yes counts as a refusal.
bool confirmAddToInvoice()
{
    return ui::prompter().msgBox(
               QStringLiteral("Conferma aggiunta dei prodotti sopra indicati in fattura"),
               ui::vbYesNo + ui::vbQuestion, QStringLiteral("Conferma")) == ui::vbYes;
}

}  // namespace ordivo::documents
