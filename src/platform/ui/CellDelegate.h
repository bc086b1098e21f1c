// The cell delegate of the editable grids: Enter stores the editor's value at once, before the
// key goes on, so whatever acts on that Enter (a window's Enter handler, a quick pick, a default
// button pressed from it) reads the value typed. Qt's own delegate stores it through a queued
// call, after them.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

namespace ordivo::ui {

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CellDelegate(QObject* parent = nullptr);

    // Called with the result of every store of an editor's text.
    void setStoreListener(std::function<void(bool stored)> listener) {
        m_listener = std::move(listener);
    }
    // The editor open now, if any.
    QWidget* openEditor() const { return m_editor; }
    // An Enter typed in an editor is still on its way through the window: the store it made
    // may have closed the editor already, yet the key was the cell's.
    bool enterUnderWay() const { return m_enterUnderWay; }
    // Stores the open editor's value now and closes it, for a command about to read the rows;
    // false when the value was refused (the editor stays open with what was typed). An editor
    // whose text was not changed is left alone.
    bool commitOpenEditor();

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    // Stores the editor's value now; false when its input is not acceptable or was refused.
    bool store(QWidget* editor);

private:
    std::function<void(bool)> m_listener;
    mutable QPointer<QWidget> m_editor;
    mutable std::optional<bool> m_stored;  // the outcome of the store under way
    bool m_enterUnderWay = false;
};

}  // namespace ordivo::ui
