#include "platform/ui/CellDelegate.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QValidator>

namespace ordivo::ui {

namespace {

// As Qt checks an editor before it stores it: a validator's fixup, a spin box's text read.
bool fixedUp(QWidget* editor) {
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && !line->hasAcceptableInput()) {
        if (const QValidator* v = line->validator()) {
            QString text = line->text();
            v->fixup(text);
            line->setText(text);
        }
        return line->hasAcceptableInput();
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor); spin && !spin->keyboardTracking())
        spin->interpretText();
    return true;
}

// The text the user types into: the editor itself, or the one inside it (a spin box's).
QLineEdit* textBox(QWidget* editor) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) return line;
    return editor->findChild<QLineEdit*>();
}

bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

CellDelegate::CellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    m_editor = QStyledItemDelegate::createEditor(parent, option, index);
    return m_editor;
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    bool stored = true;
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        stored = model->setData(index, line->text(), Qt::EditRole);
    else if (const QMetaProperty value = editor->metaObject()->userProperty(); value.isValid())
        stored = model->setData(index, value.read(editor), Qt::EditRole);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
    m_stored = stored;
    if (m_listener) m_listener(stored);
}

bool CellDelegate::store(QWidget* editor) {
    if (!fixedUp(editor)) return false;
    m_stored.reset();
    emit commitData(editor);
    // No outcome: the view is storing this editor already (a box it showed took the focus).
    return m_stored.value_or(false);
}

bool CellDelegate::commitOpenEditor() {
    QWidget* editor = m_editor;
    if (!editor || editor->isHidden()) return true;
    // An editor opened on a cell and left as it was has nothing to store.
    if (QLineEdit* line = textBox(editor); line && !line->isModified()) return true;
    if (!store(editor)) return false;
    emit closeEditor(editor, NoHint);
    return true;
}

bool CellDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (!editor || !isEnter(event)) return QStyledItemDelegate::eventFilter(object, event);
    if (!store(editor)) return true;  // the editor keeps what was typed, and the key
    // The key goes on as Qt sends it, the editor still open; it closes once the key is handled.
    m_enterUnderWay = true;
    QMetaObject::invokeMethod(this, [this, open = QPointer<QWidget>(editor)] {
        m_enterUnderWay = false;
        if (open && open == m_editor && !open->isHidden())
            emit closeEditor(open, SubmitModelCache);
    }, Qt::QueuedConnection);
    return false;
}

}  // namespace ordivo::ui
