// The lists of step 2 drawn from the link model: the range's columns, the fields they may feed,
// dragging a column onto a field (or Enter or a double click on the field) and the pop-up menu
// that fixes or removes a value.
#pragma once

#include "exchange/spreadsheet/ImportWizardLogicLinks.h"
#include "platform/ui/Forward.h"

#include <QWidget>

#include <functional>

namespace ordivo::exchange {

class LinkLists : public QWidget {
    Q_OBJECT
public:
    // database is where code lookups of fixed values read.
    LinkLists(LinkModel& model, std::function<db::Database&()> database, LinkRequests requests,
              QWidget* parent = nullptr);

    // Draws the lists again from the model.
    void aggiorna();
    // Shows or hides a destination list with its caption; its links stay.
    void mostraLista(int list, bool visible);
    // The summary list of step 3 drawn into tree.
    static void disegnaRiepilogo(const LinkModel& model, QTreeWidget& tree);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool sourceEvent(QEvent* event);
    bool destinationEvent(int list, QEvent* event);
    // Links the selected source column to row of destination list; false when refused.
    bool collega(int list, int row);
    void apriMenu(MenuTag tag, int row, const QPoint& where);
    void avviaTrascinamento();
    int selectedRow(QTreeWidget* tree) const;

    LinkModel& m_model;
    std::function<db::Database&()> m_database;
    LinkRequests m_requests;
    QTreeWidget* m_dest[2] = {nullptr, nullptr};
    QLabel* m_descr[2] = {nullptr, nullptr};
    QTreeWidget* m_source = nullptr;
    QTimer* m_tmDrag = nullptr;
    bool m_trascinamentoPendente = false;
};

}  // namespace ordivo::exchange
