// A document header's boxes that follow their fields directly, declared once as a table of
// {box, field, kind}: the same table loads the boxes from the staged header, saves them back and
// takes what the client-firm terms propose.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QList>

#include <initializer_list>
#include <span>
#include <utility>

class QString;

namespace ordivo::common { struct AgentFieldMask; }
namespace ordivo::ui { class BoundGrid; }

namespace ordivo::documents {

struct AgentMasking;
struct HeaderEdits;
struct HeaderLists;
struct HeaderPickerBoxes;
struct OptionChecks;
enum class HeaderFocus;

enum class BoxKind {
    Text,      // QLineEdit, as long as the field allows
    FreeText,  // QLineEdit, no length set from the field
    Number,    // QLineEdit, a number or Null
    Date,      // QLineEdit, "dd/MM/yyyy" or Null
    Check,     // QCheckBox
    Memo,      // QPlainTextEdit
    List,      // QComboBox over list: the header keeps the list's field listField
};

struct BoundBox {
    QWidget* box = nullptr;
    const char* field = nullptr;
    BoxKind kind = BoxKind::Text;
    db::Recordset* list = nullptr;    // List only
    const char* listField = nullptr;  // List only
};
using HeaderBinding = QList<BoundBox>;

// Rows the document windows bind alike, appended where the window's table has them; a box the
// window lacks is null and left out.
// Bank boxes 0 to 6: bank, ABI, CAB, account, shipping, CIN, IBAN.
void bindBank(HeaderBinding& binding, std::span<QLineEdit* const> TxtBanca);
// Boxes 0 to 6: the client, agent and sub-agent bonuses, the commissions and their rates.
void bindCommissions(HeaderBinding& binding, std::span<QLineEdit* const, 7> TxtProvv);
// Packing, transport, VAT difference and other expenses.
void bindExpenses(HeaderBinding& binding, std::span<QLineEdit* const, 4> txtSpese);
// The options tab's switches.
void bindOptions(HeaderBinding& binding, const OptionChecks& checks);
// The agency, agent, payment and season pickers over their lists; the payment is bound to
// modPagField, or left to the window when that is null.
void bindHeaderLists(HeaderBinding& binding, const HeaderPickerBoxes& boxes, HeaderLists& lists,
                     const char* modPagField);

// What a list showing nothing writes: Null, or the stored code kept (an agent user's list lacks
// the other agents, so showing nothing does not mean none).
enum class EmptyList { WritesNull, KeepsCode };

// The boxes in table order; a list moves to the header's code and shows it (none found: no row).
void loadBoundBoxes(const HeaderBinding& binding, const db::Recordset& header);
// Writes every box into its field, opening the header for edit when it is not; the caller
// updates the header.
void saveBoundBoxes(const HeaderBinding& binding, db::Recordset& header,
                    EmptyList emptyList = EmptyList::WritesNull);

// The text boxes of the binding whose fields the proposal fills take its values, and codCliDit
// the client's code at the firm; the payment stays with the window, whose lists differ.
void applyHeaderEdits(const HeaderEdits& edits, const HeaderBinding& binding,
                      QLineEdit* codCliDit);

// The boxes a failed header check may name; a window without one leaves it null.
struct HeaderFocusBoxes {
    QWidget *TxtNum, *TxtData, *DbCmbAgenzia, *DbCmbDit, *DbCmbAge, *DbCmbCli, *DbCmbList, *DbCmbVal;
};
// The box the check names takes the focus when it is enabled and shown.
void focusHeaderBox(const HeaderFocusBoxes& boxes, HeaderFocus focus);

// A commission box as an agent user may see it: read only, its figure hidden, out of the tab
// order, by the mask.
void applyAgentMask(QLineEdit* box, const common::AgentFieldMask& mask);

// How a masked commission column of the rows grid is locked: as the mask says, kept locked when
// it was already, or always (a window whose commission columns are never typed in).
enum class AgentColumnLock { ByMask, KeptOrMask, Always };
// The logged-in user's view of the document agent's commissions: boxes 1 to 6 of the commission
// boxes (0, the client bonus, stays as it is) and the grid's column pairs {A, B} masked; the
// rest of the mask is the window's to show.
AgentMasking applyAgentMasking(const QString& documentAgent, std::span<QLineEdit* const, 7> provv,
                               ui::BoundGrid* grid,
                               std::initializer_list<std::pair<int, int>> columnPairs,
                               AgentColumnLock lock);

}  // namespace ordivo::documents
