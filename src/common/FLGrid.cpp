// The column-view window and the application of a view to a bound grid.
#include "common/FLGrid.h"

#include "common/CentraForm.h"
#include "common/FLGridLogic.h"

#include "platform/settings/UserStore.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Twips.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::common {

namespace {

// Item data marking a fixed column in the column list: "|" for one kept shown, "X" for one kept
// hidden. It is empty for a column the user may switch.
constexpr int kMarkRole = Qt::UserRole;

// Table and tree views name their header differently. Another kind of view, or a null grid, gives
// null, and Imposta then hides and shows nothing.
QHeaderView* headerOf(QAbstractItemView* grid)
{
    if (auto* table = qobject_cast<QTableView*>(grid))
        return table->horizontalHeader();
    if (auto* tree = qobject_cast<QTreeView*>(grid))
        return tree->header();
    return nullptr;
}

// A null grid or one without a model counts as 0 columns; this keeps caricaColonne from reaching
// for the headers of a missing model.
int columnsOf(QAbstractItemView* grid)
{
    return grid && grid->model() ? grid->model()->columnCount() : 0;
}

QPushButton* button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Keeps a list's one column 300 twips narrower than the list, as wide as the list is made:
// the header's own stretching would widen it to the list's edge instead.
class NarrowColumn : public QObject {
public:
    // The list is the parent and deletes this object with itself, so the caller keeps no pointer.
    // The width is fitted once here and again at each resize.
    explicit NarrowColumn(QTreeWidget* list) : QObject(list), m_list(list)
    {
        list->header()->setStretchLastSection(false);
        list->installEventFilter(this);
        fit();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_list && event->type() == QEvent::Resize)
            fit();
        // The resize is only observed; returning true would keep it from the list itself.
        return false;
    }

private:
    void fit() { m_list->setColumnWidth(0, m_list->width() - ui::twipsToPixels(300)); }
    QTreeWidget* m_list;
};

}  // namespace

void FLGrid::Imposta(QAbstractItemView* pDbG, const QString& pRegKey, const QString& pFissi,
                     QString& pVisualizzazione)
{
    // Resolved and written back before the header is looked up, so the caller receives the name in
    // use even when the grid has no header to change.
    pVisualizzazione = NomeVisualizzazione(pVisualizzazione);
    QHeaderView* header = headerOf(pDbG);
    if (!header)
        return;
    const settings::UserStore store = settings::UserStore::forCurrentUser();
    const int n = columnsOf(pDbG);
    // The loop below reads one entry for each column, so the list returned must hold at least n.
    const QList<bool> shown =
        ColonneVisibili(LeggiLayout(store, pRegKey, pVisualizzazione), pFissi, n);
    // Sets both states, so columns hidden by the previous view come back when this one shows them.
    for (int i = 0; i < n; ++i)
        header->setSectionHidden(i, !shown[i]);
}

void FLGrid::Apri(QAbstractItemView* pDbG, const QString& pRegKey, const QString& pFissi,
                  QString& pVisualizzazione)
{
    FLGrid window(pDbG, pRegKey, pFissi, pDbG ? pDbG->window() : nullptr);
    // The caller's name changes only after Ok with a view selected. By then onOk has already
    // applied the view to the grid, so nothing more is applied here.
    if (window.exec() == QDialog::Accepted && !window.m_chosen.isEmpty())
        pVisualizzazione = window.m_chosen;
}

FLGrid::FLGrid(QAbstractItemView* grid, QString key, QString fissi, QWidget* parent)
    : QDialog(parent), m_grid(grid), m_key(std::move(key)), m_fissi(std::move(fissi))
{
    setObjectName(QStringLiteral("FLGrid"));
    setWindowTitle(QStringLiteral("Gestione Layout Griglia"));
    LVwDef = new QTreeWidget(this);
    LVwDef->setObjectName(QStringLiteral("LVwDef"));
    LVwDef->setHeaderLabels({QStringLiteral("Visualizzazioni")});
    LVwDef->setRootIsDecorated(false);
    new NarrowColumn(LVwDef);
    LstVw = new QTreeWidget(this);
    LstVw->setObjectName(QStringLiteral("LstVw"));
    LstVw->setHeaderLabels({QStringLiteral("Colonne")});
    LstVw->setRootIsDecorated(false);
    new NarrowColumn(LstVw);

    auto* lists = new QHBoxLayout;
    auto* keys = new QVBoxLayout;
    auto* aggiungi = button(QStringLiteral("Aggiungi"), QStringLiteral("PulsKey0"), this);
    auto* rimuovi = button(QStringLiteral("Rimuovi"), QStringLiteral("PulsKey1"), this);
    auto* imposta = button(QStringLiteral("Imposta"), QStringLiteral("PulsKey2"), this);
    keys->addWidget(LVwDef);
    keys->addWidget(aggiungi);
    keys->addWidget(rimuovi);
    keys->addWidget(imposta);
    lists->addLayout(keys);
    lists->addWidget(LstVw);
    auto* annulla = button(QStringLiteral("&Annulla"), QStringLiteral("Puls0"), this);
    auto* ok = button(QStringLiteral("&Ok"), QStringLiteral("Puls1"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(bottom);

    connect(aggiungi, &QPushButton::clicked, this, [this] { onAggiungi(); });
    connect(rimuovi, &QPushButton::clicked, this, [this] { onRimuovi(); });
    connect(imposta, &QPushButton::clicked, this, [this] { onImposta(); });
    connect(ok, &QPushButton::clicked, this, [this] { onOk(); });
    // Annulla drops only ticks not yet stored: Aggiungi, Rimuovi and Imposta write to the user's
    // store at once and are not undone.
    connect(annulla, &QPushButton::clicked, this, [this] { reject(); });
    connect(LVwDef, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { MostraVisualizzazione(item->text(0)); });
    connect(LstVw, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { bloccaColonnaFissa(item); });

    caricaVisualizzazioni();
    // Must come before MostraVisualizzazione, which sets ticks on the rows built here and needs
    // their marks to pass over the fixed columns.
    caricaColonne();
    // Making an item current does not emit itemClicked, so the first view's ticks have to be
    // loaded by a direct call.
    if (LVwDef->topLevelItemCount() > 0) {
        LVwDef->setCurrentItem(LVwDef->topLevelItem(0));
        MostraVisualizzazione(LVwDef->topLevelItem(0)->text(0));
    }
    CentraForm(*this);
}

void FLGrid::caricaVisualizzazioni()
{
    settings::UserStore store = settings::UserStore::forCurrentUser();
    for (const QString& name : ElencoVisualizzazioni(store, m_key))
        LVwDef->addTopLevelItem(new QTreeWidgetItem(QStringList{name}));
}

void FLGrid::caricaColonne()
{
    const QIcon lock = style()->standardIcon(QStyle::SP_DialogNoButton);
    // Filling the rows changes item data, which would otherwise call bloccaColonnaFissa for rows
    // still being set up.
    const QSignalBlocker block(LstVw);
    for (int i = 0; i < columnsOf(m_grid); ++i) {
        auto* item = new QTreeWidgetItem(
            LstVw, QStringList{m_grid->model()->headerData(i, Qt::Horizontal).toString()});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Free columns start ticked and stay so when there is no view to load; otherwise
        // MostraVisualizzazione replaces these ticks.
        item->setCheckState(0, Qt::Checked);
        const FixedColumn fixed = ColonnaFissa(m_fissi, i);
        if (fixed == FixedColumn::None)
            continue;
        item->setData(0, kMarkRole, fixed == FixedColumn::Shown ? QStringLiteral("|")
                                                                : QStringLiteral("X"));
        item->setCheckState(0, fixed == FixedColumn::Shown ? Qt::Checked : Qt::Unchecked);
        item->setIcon(0, lock);
    }
}

void FLGrid::MostraVisualizzazione(const QString& view)
{
    const settings::UserStore store = settings::UserStore::forCurrentUser();
    const int n = LstVw->topLevelItemCount();
    // A view just added is stored with an empty layout, so the text has to be completed to n
    // characters before the loop reads one for each column.
    const QString layout = CompletaLayout(LeggiLayout(store, m_key, view), n);
    const QSignalBlocker block(LstVw);
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem* item = LstVw->topLevelItem(i);
        // Marked columns keep their state whatever the layout says. For free columns, "101" ticks
        // the first and third and clears the second.
        if (item->data(0, kMarkRole).toString().isEmpty())
            item->setCheckState(0, layout.at(i) == QLatin1Char('1') ? Qt::Checked
                                                                    : Qt::Unchecked);
    }
}

// Fixed rows can still be clicked, because they carry the same checkable flag as the others; this
// puts the tick back after the change. itemChanged also comes for other item data, hence the
// comparison before correcting.
void FLGrid::bloccaColonnaFissa(QTreeWidgetItem* item)
{
    const QString mark = item->data(0, kMarkRole).toString();
    if (mark.isEmpty())
        return;
    const Qt::CheckState fixed = mark == QLatin1String("|") ? Qt::Checked : Qt::Unchecked;
    if (item->checkState(0) != fixed) {
        // Without the blocker the correction would emit itemChanged and call this method again
        // from within itself.
        const QSignalBlocker block(LstVw);
        item->setCheckState(0, fixed);
    }
}

// Empty when no view is current; Rimuovi and Imposta then do nothing, while Ok still closes the
// window.
QString FLGrid::vistaSelezionata() const
{
    const QTreeWidgetItem* item = LVwDef->currentItem();
    return item ? item->text(0) : QString();
}

// Fixed columns are included, so that an entry's place in the list equals the column's index, by
// which MostraVisualizzazione reads the layout back.
QString FLGrid::layoutDellaLista() const
{
    QList<bool> shown;
    for (int i = 0; i < LstVw->topLevelItemCount(); ++i)
        shown << (LstVw->topLevelItem(i)->checkState(0) == Qt::Checked);
    return LayoutDa(shown);
}

void FLGrid::onAggiungi()
{
    // A cancelled box has no value and is treated like a blank name: nothing is added.
    const QString name = ui::prompter()
                             .inputBox(QStringLiteral("Nome Visualizzazione:"))
                             .value_or(QString())
                             .trimmed();
    if (name.isEmpty())
        return;
    settings::UserStore store = settings::UserStore::forCurrentUser();
    // The check returns the message to show, or an empty text when the name may be used. It comes
    // before the save, so a refused name leaves both the store and the list unchanged.
    if (const QString refused = VerificaNuovaVisualizzazione(store, m_key, name);
        !refused.isEmpty()) {
        ui::prompter().msgBox(refused, ui::vbInformation);
        return;
    }
    SalvaLayout(store, m_key, name, QString());
    auto* item = new QTreeWidgetItem(QStringList{name});
    LVwDef->addTopLevelItem(item);
    // The ticks are not reloaded, so the columns ticked now are what Imposta or Ok would store
    // under the new name.
    LVwDef->setCurrentItem(item);
}

void FLGrid::onRimuovi()
{
    const QString view = vistaSelezionata();
    if (view.isEmpty())
        return;
    settings::UserStore store = settings::UserStore::forCurrentUser();
    if (const QString refused = RimuoviVisualizzazione(store, m_key, view); !refused.isEmpty()) {
        ui::prompter().msgBox(refused, ui::vbInformation);
        return;
    }
    // Deleting the item also takes it out of the list. It is done only once the store has accepted
    // the removal, so a refused view stays listed.
    delete LVwDef->currentItem();
    if (LVwDef->topLevelItemCount() > 0)
        LVwDef->setCurrentItem(LVwDef->topLevelItem(0));
}

void FLGrid::onImposta()
{
    const QString view = vistaSelezionata();
    if (view.isEmpty())
        return;
    settings::UserStore store = settings::UserStore::forCurrentUser();
    // Stores the ticks under the view and leaves the grid as it is; the grid changes when Ok is
    // pressed.
    SalvaLayout(store, m_key, view, layoutDellaLista());
    ui::prompter().msgBox(MsgLayoutImpostato(view), ui::vbInformation);
}

void FLGrid::onOk()
{
    QString view = vistaSelezionata();
    if (!view.isEmpty()) {
        settings::UserStore store = settings::UserStore::forCurrentUser();
        // Must precede Imposta, which reads the layout back from the store and would otherwise
        // apply the one saved before.
        SalvaLayout(store, m_key, view, layoutDellaLista());
        Imposta(m_grid, m_key, m_fissi, view);
    }
    // Imposta may have rewritten view with the resolved name, and that is the name handed on. With
    // no view selected it is empty, and Apri leaves the caller's name alone.
    m_chosen = view;
    accept();
}

}  // namespace ordivo::common
