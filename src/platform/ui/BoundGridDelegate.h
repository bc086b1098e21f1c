// How a bound grid's cells are drawn and edited: per-column wrapping, the cell button, and the
// outcome of each store handed back to the grid so a refused edit can stay open.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

namespace ordivo::ui {

class BoundGridModel;

class BoundGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    BoundGridDelegate(const BoundGridModel& model, QObject* parent = nullptr);

    // Called with the result of every store of an editor's text.
    void setStoreListener(std::function<void(bool stored)> listener) {
        m_listener = std::move(listener);
    }
    // Where the cell button of a cell in a button column is drawn.
    static QRect buttonRect(const QRect& cell);

    // The editor open now, if any.
    QWidget* openEditor() const { return m_editor; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const BoundGridModel& m_model;
    std::function<void(bool)> m_listener;
    mutable QPointer<QWidget> m_editor;
};

}  // namespace ordivo::ui
