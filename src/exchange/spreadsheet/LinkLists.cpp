// The link lists: a column is dragged only after a 100 ms hold, so a short click just selects.
#include "exchange/spreadsheet/LinkLists.h"

#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

namespace ordivo::exchange {

namespace {

// Shows the links between sheet columns and fields as tree lists, and turns mouse, keyboard and
// drag gestures into calls on the link model. The model holds the links; the widget itself keeps
// little more than the selection and whether a drag is pending. An event filter on the lists
// routes each gesture to the source or the destination handler, which work with row numbers. After
// a change the lists are filled again from the model, so a row number in a tree is also the row's
// place in the model's list, and no tree item may be kept across a redraw.
const QString kMime = QStringLiteral("application/x-ordivo-sheet-column");

// Four columns mean a destination or summary list, whose last column is filled but hidden; the
// source list has two. Qt's own context menu is off because the event filter opens the menu on the
// right button's press.
QTreeWidget* newList(const char* name, const QStringList& columns, QWidget* parent) {
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QString::fromLatin1(name));
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setHeaderLabels(columns);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setContextMenuPolicy(Qt::NoContextMenu);
    if (columns.size() == 4) tree->setColumnHidden(3, true);  // CmpDB
    return tree;
}

QIcon iconOf(bool linked) {
    return QApplication::style()->standardIcon(linked ? QStyle::SP_DialogYesButton
                                                      : QStyle::SP_DialogNoButton);
}

// Rows are added in the model's order and must stay unsorted, since the handlers pass tree
// positions back as model rows.
void fill(QTreeWidget& tree, const std::vector<LinkRow>& rows, bool destination) {
    // Clearing deletes the items, so the current row is remembered by position. If row 5 was
    // current and 4 rows come back, no row is made current.
    const int current = tree.currentIndex().row();
    tree.clear();
    for (const LinkRow& row : rows) {
        QStringList texts{row.text};
        if (destination)
            texts << row.tipo << row.associato << row.campo;
        else
            texts << row.associato;
        auto* item = new QTreeWidgetItem(&tree, texts);
        item->setData(0, Qt::UserRole, row.key);
        item->setData(0, Qt::UserRole + 1, row.mark);
        if (row.icon) item->setIcon(0, iconOf(!row.free()));
        QFont font = tree.font();
        font.setBold(row.bold);
        for (int c = 0; c < texts.size(); ++c) item->setFont(c, font);
    }
    if (current >= 0 && current < tree.topLevelItemCount())
        tree.setCurrentItem(tree.topLevelItem(current));
}

}  // namespace

// The model is held by reference and must outlive the widget. With a single destination the second
// list and its caption stay null, which the later null tests rely on.
LinkLists::LinkLists(LinkModel& model, std::function<db::Database&()> database,
                     LinkRequests requests, QWidget* parent)
    : QWidget(parent),
      m_model(model),
      m_database(std::move(database)),
      m_requests(std::move(requests)) {
    const QStringList destColumns{QStringLiteral("Nome"), QStringLiteral("Tipo"),
                                  QStringLiteral("Campo Excel Associato"),
                                  QStringLiteral("CmpDB")};
    auto* layout = new QGridLayout(this);
    const bool prices = model.kind() == WizardKind::PriceList;
    const bool invoices = model.kind() == WizardKind::Invoices;
    m_dest[0] = newList("LVwDest0", destColumns, this);
    layout->addWidget(
        new QLabel(prices     ? QStringLiteral("Campi generici di descrizione degli articoli")
                   : invoices ? QStringLiteral("Campi relativi alla testata della fattura")
                              : QStringLiteral("Campi Clienti in Ordivo"),
                   this),
        0, 0);
    layout->addWidget(m_dest[0], 1, 0);
    if (model.destinationCount() > 1) {
        m_dest[1] = newList("LVwDest1", destColumns, this);
        m_descr[1] = new QLabel(invoices
                                    ? QStringLiteral("Campi relativi al dettaglio della fattura")
                                    : QStringLiteral("Campi specifici dei listini "),
                                this);
        m_descr[1]->setObjectName(invoices ? QStringLiteral("LDescr13") : QString());
        layout->addWidget(m_descr[1], 2, 0);
        layout->addWidget(m_dest[1], 3, 0);
    }
    m_source = newList("LVwSrc",
                       {QStringLiteral("Nome"), invoices ? QStringLiteral("Campo Excel Associato")
                                                         : QStringLiteral("Campo Listino Associato")},
                       this);
    layout->addWidget(new QLabel(QStringLiteral("Campi importati dal foglio Excel"), this), 0, 1);
    // With two destinations the source list spans grid rows 1 to 3, beside the first list, the
    // second caption and the second list.
    layout->addWidget(m_source, 1, 1, model.destinationCount() > 1 ? 3 : 1, 1);
    auto* pulsListe = new QPushButton(QStringLiteral("Elimina tutte le associazioni"), this);
    pulsListe->setObjectName(QStringLiteral("PulsListe"));
    layout->addWidget(pulsListe, 4, 1, Qt::AlignRight);

    m_tmDrag = new QTimer(this);
    m_tmDrag->setObjectName(QStringLiteral("TmDrag"));
    m_tmDrag->setSingleShot(true);
    m_tmDrag->setInterval(100);
    connect(m_tmDrag, &QTimer::timeout, this, [this] {
        // The flag is taken and lowered before the drag starts, because the drag runs its own
        // event loop and does not return until it ends. If the button was released within the 100
        // ms the flag is already down, and nothing starts.
        const bool pending = m_trascinamentoPendente;
        m_trascinamentoPendente = false;
        if (pending) avviaTrascinamento();
    });

    // Mouse and drag events arrive at a list's viewport, key events at the list itself. The
    // destinations need both filters; the source handles only the mouse.
    m_source->viewport()->installEventFilter(this);
    for (QTreeWidget* dest : m_dest) {
        if (!dest) continue;
        dest->setAcceptDrops(true);
        dest->viewport()->setAcceptDrops(true);
        dest->viewport()->installEventFilter(this);
        dest->installEventFilter(this);
    }
    connect(pulsListe, &QPushButton::clicked, this, [this] {
        // Only an answer of No keeps the links.
        if (ui::prompter().msgBox(QStringLiteral("Cancellare tutti i collegamenti impostati ?"),
                                  ui::vbInformation | ui::vbYesNo) == ui::vbNo)
            return;
        m_model.CancellaCollegamenti();
        aggiorna();
    });
    // Comes last, as it fills every list and they must all exist by now.
    aggiorna();
}

void LinkLists::mostraLista(int list, bool visible) {
    if (m_dest[list]) m_dest[list]->setVisible(visible);
    if (m_descr[list]) m_descr[list]->setVisible(visible);
}

// destinationCount must match the lists built in the constructor, as the pointers are used here
// without a null test.
void LinkLists::aggiorna() {
    for (int list = 0; list < m_model.destinationCount(); ++list)
        fill(*m_dest[list], m_model.destination(list), true);
    fill(*m_source, m_model.source(), false);
}

void LinkLists::disegnaRiepilogo(const LinkModel& model, QTreeWidget& tree) {
    // A tree not yet laid out gets its headers here; a later call finds four columns and just
    // fills it again.
    if (tree.columnCount() != 4) {
        tree.setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Tipo"),
                              QStringLiteral("Campo Excel Associato"), QStringLiteral("CmpDB")});
        tree.setColumnHidden(3, true);
        tree.setRootIsDecorated(false);
    }
    fill(tree, model.summary(), true);
}

// -1 means nothing is selected. Single selection leaves at most one item, so the first is the one.
int LinkLists::selectedRow(QTreeWidget* tree) const {
    const QList<QTreeWidgetItem*> items = tree->selectedItems();
    return items.isEmpty() ? -1 : tree->indexOfTopLevelItem(items.front());
}

// A true result from a handler keeps the event from the list; false lets the list react in its
// usual way.
bool LinkLists::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_source->viewport()) return sourceEvent(event);
    for (int list = 0; list < 2; ++list) {
        if (!m_dest[list]) continue;
        if (watched == m_dest[list]->viewport() || watched == m_dest[list])
            return destinationEvent(list, event);
    }
    return QWidget::eventFilter(watched, event);
}

bool LinkLists::sourceEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The row pressed is the one to drag, whether or not the list selected it yet.
        QTreeWidgetItem* item = m_source->itemAt(mouse->position().toPoint());
        if (item) m_source->setCurrentItem(item);
        const int row = item ? m_source->indexOfTopLevelItem(item) : -1;
        // The row is -1 on empty space, and trascinabile is asked all the same.
        if (mouse->button() == Qt::LeftButton && m_model.trascinabile(row)) {
            m_trascinamentoPendente = true;
            // Starting a running timer restarts it, so with two quick presses the hold is counted
            // from the second.
            m_tmDrag->start();
        } else if (mouse->button() == Qt::RightButton && row >= 0) {
            apriMenu(MenuTag::S, row, mouse->globalPosition().toPoint());
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // The timer is left running; with the flag down its timeout does nothing.
        m_trascinamentoPendente = false;
    }
    return false;
}

bool LinkLists::destinationEvent(int list, QEvent* event) {
    QTreeWidget* tree = m_dest[list];
    const MenuTag tag = list == 0 ? MenuTag::DA : MenuTag::DB;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Qt's drag-enter event derives from the drag-move event, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // A drag without the column format is not ours and goes on to the list.
        if (!drag->mimeData()->hasFormat(kMime)) return false;
        QTreeWidgetItem* item = tree->itemAt(drag->position().toPoint());
        if (item)
            tree->setCurrentItem(item);
        else
            tree->clearSelection();
        const int row = item ? tree->indexOfTopLevelItem(item) : -1;
        // Entering is always accepted so that the moves over the rows are reported.
        if (event->type() == QEvent::DragEnter || m_model.accettaDrop(list, row))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasFormat(kMime)) return false;
        QTreeWidgetItem* item = tree->itemAt(drop->position().toPoint());
        // The row number is worked out before linking, since a successful link redraws the list
        // and deletes the item. A refused drop is still consumed, but its action is not accepted.
        if (collega(list, item ? tree->indexOfTopLevelItem(item) : -1))
            drop->acceptProposedAction();
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // The mouse route without dragging: the selected column onto the field clicked.
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        QTreeWidgetItem* item = tree->itemAt(mouse->position().toPoint());
        if (item) collega(list, tree->indexOfTopLevelItem(item));
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton) return false;
        QTreeWidgetItem* item = tree->itemAt(mouse->position().toPoint());
        // On empty space the press is consumed without opening a menu.
        if (!item) return true;
        tree->setCurrentItem(item);
        apriMenu(tag, tree->indexOfTopLevelItem(item), mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The keyboard route of a drop: the selected column onto the current field.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Either list may have no selection; the model then gets -1 and decides.
            collega(list, selectedRow(tree));
            return true;
        }
        // The invoice wizard's lists open their menu with the mouse only.
        if (key != Qt::Key_F3 ||
            m_model.kind() == WizardKind::Invoices)
            return false;
        const int row = selectedRow(tree);
        if (row < 0) return true;
        // The item's rectangle is in viewport coordinates, so the viewport, not the list, maps it
        // to the screen.
        const QRect cell = tree->visualItemRect(tree->topLevelItem(row));
        apriMenu(tag, row, tree->viewport()->mapToGlobal(cell.center()));
        return true;
    }
    default: return false;
    }
}

// The source column is whichever row is selected in the source list at this moment, for a drop as
// for Enter or a double click. The model judges the pair and may speak to the user; the lists are
// redrawn only when it accepts.
bool LinkLists::collega(int list, int row) {
    if (!m_model.rilascia(list, row, selectedRow(m_source), ui::prompter())) return false;
    aggiorna();
    return true;
}

void LinkLists::apriMenu(MenuTag tag, int row, const QPoint& where) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("MnPu"));
    QAction* fissa = menu.addAction(QStringLiteral("Imposta Valore Fisso"));
    fissa->setObjectName(QStringLiteral("Mnfissa"));
    QAction* elimina = menu.addAction(QStringLiteral("Elimina Associazione"));
    elimina->setObjectName(QStringLiteral("MnElimina"));
    fissa->setEnabled(m_model.puoFissare(tag, row));
    elimina->setEnabled(m_model.puoEliminare(tag, row));
    // Waits until the menu closes. Dismissing it gives null, which matches neither action, so the
    // model stays as it was.
    QAction* chosen = menu.exec(where);
    // The database is asked for only now, when a fixed value is really wanted.
    if (chosen == fissa)
        m_model.fissaValore(tag, row, m_database(), m_requests, ui::prompter());
    else if (chosen == elimina)
        m_model.eliminaAssociazione(tag, row, ui::prompter());
    aggiorna();
}

void LinkLists::avviaTrascinamento() {
    const int row = selectedRow(m_source);
    // Asked again because the selection may have changed during the hold. The index below depends
    // on this test refusing -1.
    if (!m_model.trascinabile(row)) return;
    // Made on the heap, as Qt deletes the drag itself; the drag in turn owns the data handed to
    // it.
    auto* drag = new QDrag(m_source);
    auto* data = new QMimeData;
    // The drop handler checks only that this format is present and links the selected source row,
    // so the selection must stay put while dragging.
    data->setData(kMime, m_model.source()[size_t(row)].key.toUtf8());
    drag->setMimeData(data);
    drag->setPixmap(QApplication::style()->standardIcon(QStyle::SP_ArrowRight).pixmap(24));
    // The drop is handled before this returns and may have redrawn the source list, so the row
    // number should not be used after it.
    drag->exec(Qt::LinkAction | Qt::CopyAction);
}

}  // namespace ordivo::exchange
