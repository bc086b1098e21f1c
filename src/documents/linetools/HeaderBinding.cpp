// One loop each way over the header's table, so every document window reads and writes its boxes
// by the same rules: Null shows as an empty box, a number box that holds no number writes Null.
#include "documents/linetools/HeaderBinding.h"

#include "documents/linetools/HeaderChecks.h"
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

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

template <class T> T* as(const BoundBox& b) { return static_cast<T*>(b.box); }

bool isLineEdit(BoxKind k) {
    return k == BoxKind::Text || k == BoxKind::FreeText || k == BoxKind::Number ||
           k == BoxKind::Date;
}

}  // namespace

void loadBoundBoxes(const HeaderBinding& binding, const db::Recordset& header) {
    for (const BoundBox& b : binding) {
        const QVariant v = header.value(b.field);
        switch (b.kind) {
        case BoxKind::Text: {
            const int size = header.field(b.field).size;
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
            seekRow(*b.list, b.listField, text(v));
            showRow(as<QComboBox>(b), *b.list);
            break;
        }
    }
}

void saveBoundBoxes(const HeaderBinding& binding, db::Recordset& header, EmptyList emptyList) {
    if (header.editMode() == db::EditMode::None) header.edit();
    for (const BoundBox& b : binding) {
        switch (b.kind) {
        case BoxKind::Text:
        case BoxKind::FreeText: header.setValue(b.field, as<QLineEdit>(b)->text()); break;
        case BoxKind::Number: {
            const vb::Variant v(as<QLineEdit>(b)->text());
            header.setValue(b.field, vb::IsNumeric(v) ? QVariant(vb::CDbl(v)) : QVariant());
            break;
        }
        case BoxKind::Date: {
            const QDate d = QDate::fromString(as<QLineEdit>(b)->text(), "dd/MM/yyyy");
            header.setValue(b.field, d.isValid() ? QVariant(d) : QVariant());
            break;
        }
        case BoxKind::Check: header.setValue(b.field, as<QCheckBox>(b)->isChecked()); break;
        case BoxKind::Memo: header.setValue(b.field, as<QPlainTextEdit>(b)->toPlainText()); break;
        case BoxKind::List: {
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
    for (const BoundBox& b : binding)
        if (isLineEdit(b.kind) && b.kind != BoxKind::Date && edits.fields.contains(b.field))
            as<QLineEdit>(b)->setText(edits.fields.value(b.field));
    if (edits.TxtCodCliDit && codCliDit) codCliDit->setText(*edits.TxtCodCliDit);
}

void applyAgentMask(QLineEdit* box, const common::AgentFieldMask& mask) {
    box->setReadOnly(mask.locked);
    box->setEchoMode(mask.hidden ? QLineEdit::Password : QLineEdit::Normal);
    box->setFocusPolicy(mask.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

AgentMasking applyAgentMasking(const QString& documentAgent, std::span<QLineEdit* const, 7> provv,
                               ui::BoundGrid* grid,
                               std::initializer_list<std::pair<int, int>> columnPairs,
                               AgentColumnLock lock) {
    const common::UtenteAgente user{common::Login.UtenteLimitato, common::Login.CodAgenteUtente};
    const AgentMasking m = MascheraProvvigioniAgente(user, documentAgent);
    for (int i = 1; i < 7; ++i) applyAgentMask(provv[i], m.TxtProvv[i]);
    for (const auto& [a, b] : columnPairs) {
        for (const auto& [column, masked] : {std::pair{a, m.columns.maskA}, {b, m.columns.maskB}}) {
            ui::GridColumn c = grid->columns().at(column);
            if (masked) c.numberFormat = common::kFormatoMascheraAgente;
            switch (lock) {
            case AgentColumnLock::ByMask: c.locked = m.columns.locked; break;
            case AgentColumnLock::KeptOrMask: c.locked = c.locked || m.columns.locked; break;
            case AgentColumnLock::Always: c.locked = true; break;
            }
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
    if (box && box->isEnabled() && box->isVisible()) box->setFocus();
}

}  // namespace ordivo::documents
