// One loop each way over the header's table, so every document window reads and writes its boxes
// by the same rules: Null shows as an empty box, a number box that holds no number writes Null.
#include "documents/linetools/HeaderBinding.h"

#include "documents/linetools/HeaderChecks.h"
#include "documents/linetools/HeaderLists.h"
#include "documents/linetools/OptionChecks.h"
#include "documents/linetools/HeaderPickers.h"

#include "common/MascheraCampoAgente.h"
#include "common/ProgramState.h"

#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ordivo::documents {

namespace {

// Carries a document header's values between its recordset and the window's boxes, driven by a
// list of BoundBox entries. The bind functions append entries to that list, loadBoundBoxes fills
// the boxes from it, and saveBoundBoxes writes them back by the same kinds. Picker entries also
// point at a list recordset whose current row stands for the chosen item, so loading moves that
// row and saving reads it. The remaining functions put proposals into the bound boxes, mask
// commissions for an agent user and place the focus.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The cast is unchecked, so an entry's kind must match the real widget class; a Check entry over a
// line edit would be undefined behaviour.
template <class T> T* as(const BoundBox& b) { return static_cast<T*>(b.box); }

// These are the kinds whose box may be cast to QLineEdit; a new line edit kind has to be added
// here for applyHeaderEdits to reach it.
bool isLineEdit(BoxKind k) {
    return k == BoxKind::Text || k == BoxKind::FreeText || k == BoxKind::Number ||
           k == BoxKind::Date;
}

// The boxes in order, each bound to its field; a null box is one the window lacks.
template <class W>
void bindBoxes(HeaderBinding& binding, std::span<W* const> boxes,
               std::initializer_list<const char*> fields, BoxKind kind) {
    // Boxes and fields pair up by position. Surplus boxes are ignored, but too few would run past
    // the end of the span, and the assertion guards that in debug builds only.
    Q_ASSERT(boxes.size() >= fields.size());
    auto box = boxes.begin();
    for (const char* field : fields) {
        if (*box) binding.append({*box, field, kind});
        // The step is taken for a null box too, otherwise each later field would be bound to the
        // wrong box.
        ++box;
    }
}

}  // namespace

void bindBank(HeaderBinding& binding, std::span<QLineEdit* const> TxtBanca) {
    bindBoxes(binding, TxtBanca, {"BANCA", "ABI", "CAB", "CC", "SPEDIZ", "CIN", "IBAN"},
              BoxKind::Text);
}

void bindCommissions(HeaderBinding& binding, std::span<QLineEdit* const, 7> TxtProvv) {
    // The fixed-size span is converted by hand because template deduction of W does not apply the
    // conversion to a dynamic span.
    bindBoxes(binding, std::span<QLineEdit* const>(TxtProvv),
              {"Premiocli_VAL", "PREMIOAGE_VAL", "Premiosub_VAL", "PROVSUBL_VAL", "PROVAGEL_VAL",
               "PROVPERC", "PROVSUBP"},
              BoxKind::Number);
}

void bindExpenses(HeaderBinding& binding, std::span<QLineEdit* const, 4> txtSpese) {
    bindBoxes(binding, std::span<QLineEdit* const>(txtSpese),
              {"SPIMBALLO_VAL", "SPTRASPORTO_VAL", "SPDIFFIVA_VAL", "SPVARIE_VAL"},
              BoxKind::Number);
}

void bindOptions(HeaderBinding& binding, const OptionChecks& c) {
    // The order here must match the field list below: the third box, ChkTaglieColori, goes with
    // the third field, TAGLIECOLORI.
    QCheckBox* const boxes[] = {c.ChkFabbOmaggi, c.ChkIVAFabb, c.ChkTaglieColori, c.ChkIVAOmaggi,
                                c.ChkImmManuale, c.ChkPeso,    c.ChkScontiLP,     c.ChkScProd};
    bindBoxes(binding, std::span<QCheckBox* const>(boxes),
              {"CALC_FABB_OMAGGI", "CALC_IVAFABB", "TAGLIECOLORI", "CALC_OMAGGI", "MODMANUALE",
               "USAPESO", "SCONTILP", "SCPROD"},
              BoxKind::Check);
}

void bindHeaderLists(HeaderBinding& binding, const HeaderPickerBoxes& boxes, HeaderLists& lists,
                     const char* modPagField) {
    using K = BoxKind;
    // The entries keep the addresses of the recordsets inside lists, so lists must outlive the
    // binding and stay where it is.
    binding.append({boxes.agenzia, "CODAGENZIA", K::List, &lists.agenzie, "COD"});
    binding.append({boxes.agente, "CODAGE", K::List, &lists.agenti, "CODAGE"});
    if (modPagField) binding.append({boxes.modPag, modPagField, K::List, &lists.modPag, "COD"});
    binding.append({boxes.stagione, "STAGIONE", K::List, &lists.stagioni, "DESCR"});
}

void loadBoundBoxes(const HeaderBinding& binding, const db::Recordset& header) {
    for (const BoundBox& b : binding) {
        const QVariant v = header.value(b.field);
        switch (b.kind) {
        case BoxKind::Text: {
            const int size = header.field(b.field).size;
            // The limit is set before the text, since a limit left from an earlier header would
            // cut the new value. A field that reports no size gets 32767, the default of
            // QLineEdit.
            as<QLineEdit>(b)->setMaxLength(size > 0 ? size : 32767);
            as<QLineEdit>(b)->setText(text(v));
            break;
        }
        case BoxKind::FreeText: as<QLineEdit>(b)->setText(text(v)); break;
        case BoxKind::Number:
            as<QLineEdit>(b)->setText(v.isNull() ? QString() : vb::numberText(v.toDouble()));
            break;
        case BoxKind::Date:
            as<QLineEdit>(b)->setText(v.isNull() ? QString() : v.toDate().toString("dd/MM/yyyy"));
            break;
        case BoxKind::Check: as<QCheckBox>(b)->setChecked(v.toBool()); break;
        case BoxKind::Memo: as<QPlainTextEdit>(b)->setPlainText(text(v)); break;
        case BoxKind::List:
            // The seek comes first because showRow works from the list's current row.
            seekRow(*b.list, b.listField, text(v));
            showRow(as<QComboBox>(b), *b.list);
            break;
        }
    }
}

void saveBoundBoxes(const HeaderBinding& binding, db::Recordset& header, EmptyList emptyList) {
    // An edit already open is continued, so values set on the header before this call stay part of
    // the same update.
    if (header.editMode() == db::EditMode::None) header.edit();
    for (const BoundBox& b : binding) {
        switch (b.kind) {
        case BoxKind::Text:
        // An emptied text box is written as an empty string, unlike the number and date boxes,
        // which write Null.
        case BoxKind::FreeText: header.setValue(b.field, as<QLineEdit>(b)->text()); break;
        case BoxKind::Number: {
            const vb::Variant v(as<QLineEdit>(b)->text());
            header.setValue(b.field, vb::IsNumeric(v) ? QVariant(vb::CDbl(v)) : QVariant());
            break;
        }
        case BoxKind::Date: {
            // Text that does not parse by this pattern, an empty box included, ends up as Null in
            // the field.
            const QDate d = QDate::fromString(as<QLineEdit>(b)->text(), "dd/MM/yyyy");
            header.setValue(b.field, d.isValid() ? QVariant(d) : QVariant());
            break;
        }
        case BoxKind::Check: header.setValue(b.field, as<QCheckBox>(b)->isChecked()); break;
        case BoxKind::Memo: header.setValue(b.field, as<QPlainTextEdit>(b)->toPlainText()); break;
        case BoxKind::List: {
            // The code comes from the list's current row, not from the combo's text, so both the
            // combo and the list must be on a row. Otherwise WritesNull clears the field and
            // KeepsCode leaves it untouched.
            const bool shown = as<QComboBox>(b)->currentIndex() >= 0 && onRow(*b.list);
            if (shown) header.setValue(b.field, b.list->value(b.listField));
            else if (emptyList == EmptyList::WritesNull) header.setValue(b.field, QVariant());
            break;
        }
        }
    }
}

void applyHeaderEdits(const HeaderEdits& edits, const HeaderBinding& binding,
                      QLineEdit* codCliDit) {
    // A field missing from the proposal leaves its box alone, while one present with an empty
    // string clears it. Date boxes are passed over even when the proposal names their field.
    for (const BoundBox& b : binding)
        if (isLineEdit(b.kind) && b.kind != BoxKind::Date && edits.fields.contains(b.field))
            as<QLineEdit>(b)->setText(edits.fields.value(b.field));
    if (edits.TxtCodCliDit && codCliDit) codCliDit->setText(*edits.TxtCodCliDit);
}

void applyAgentMask(QLineEdit* box, const common::AgentFieldMask& mask) {
    box->setReadOnly(mask.locked);
    // Password mode hides the figure on screen only: text() still returns it, so saveBoundBoxes
    // writes the real number back.
    box->setEchoMode(mask.hidden ? QLineEdit::Password : QLineEdit::Normal);
    // Out of the tab order, the box can still be reached with a click.
    box->setFocusPolicy(mask.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

AgentMasking applyAgentMasking(const QString& documentAgent, std::span<QLineEdit* const, 7> provv,
                               ui::BoundGrid* grid,
                               std::initializer_list<std::pair<int, int>> columnPairs,
                               AgentColumnLock lock) {
    const common::UtenteAgente user{common::Login.UtenteLimitato, common::Login.CodAgenteUtente};
    const AgentMasking m = MascheraProvvigioniAgente(user, documentAgent);
    for (int i = 1; i < 7; ++i) applyAgentMask(provv[i], m.TxtProvv[i]);
    // With a pair {3, 4}, column 3 follows maskA and column 4 follows maskB. The grid is touched
    // only inside this loop, so it may be null when there are no pairs.
    for (const auto& [a, b] : columnPairs) {
        for (const auto& [column, masked] : {std::pair{a, m.columns.maskA}, {b, m.columns.maskB}}) {
            ui::GridColumn c = grid->columns().at(column);
            // An unmasked column keeps the number format it already has.
            if (masked) c.numberFormat = common::kFormatoMascheraAgente;
            switch (lock) {
            // ByMask can also unlock a column, since it overwrites the flag; KeptOrMask can only
            // add a lock.
            case AgentColumnLock::ByMask: c.locked = m.columns.locked; break;
            case AgentColumnLock::KeptOrMask: c.locked = c.locked || m.columns.locked; break;
            case AgentColumnLock::Always: c.locked = true; break;
            }
            // The column was edited as a copy, so nothing changes in the grid until it is set
            // back.
            grid->setColumn(column, c);
        }
    }
    return m;
}

void focusHeaderBox(const HeaderFocusBoxes& b, HeaderFocus focus) {
    QWidget* box = nullptr;
    switch (focus) {
    case HeaderFocus::TxtNum: box = b.TxtNum; break;
    case HeaderFocus::TxtData: box = b.TxtData; break;
    case HeaderFocus::DbCmbAgenzia: box = b.DbCmbAgenzia; break;
    case HeaderFocus::DbCmbDit: box = b.DbCmbDit; break;
    case HeaderFocus::DbCmbAge: box = b.DbCmbAge; break;
    case HeaderFocus::DbCmbCli: box = b.DbCmbCli; break;
    case HeaderFocus::DbCmbList: box = b.DbCmbList; break;
    case HeaderFocus::DbCmbVal: box = b.DbCmbVal; break;
    case HeaderFocus::None: break;
    }
    // None, or a box the window lacks, leaves the pointer null and the focus where it was.
    if (box && box->isEnabled() && box->isVisible()) box->setFocus();
}

}  // namespace ordivo::documents
