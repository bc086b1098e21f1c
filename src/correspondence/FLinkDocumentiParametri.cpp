// "Documenti collegati": the parameter list, its value editor and its definition editor.
#include "correspondence/FLinkDocumenti.h"

#include "correspondence/FLinkDocumentiLogic.h"

#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::correspondence {

namespace {
// The parameter list shows six slots whose names are in m_nomi and whose values are in m_valori,
// and lets the user tick a slot, type its value or change its definition. One floating text box
// edits the values: clicks and ticks place it over a row, and each keystroke goes into m_valori
// and from there back into the row. Outside InModifica a tick refreshes the document list; inside
// it ticks are ignored and every defined slot can be edited. The m_riempiParametri flag tells
// changes made by the code from those of the user.
const QColor kGrigio(88, 88, 88);
}

void FLinkDocumenti::creaParametri(QWidget* pannello) {
    m_lvwKey = new QTreeWidget(pannello);
    m_lvwKey->setObjectName(QStringLiteral("LVwKey"));
    m_lvwKey->setHeaderLabels({QStringLiteral("Parametro"), QStringLiteral("Valore")});
    m_lvwKey->setRootIsDecorated(false);
    m_lvwKey->setContextMenuPolicy(Qt::CustomContextMenu);
    // The box is a child of the viewport, so the rectangle from visualItemRect needs no conversion
    // when the box is placed.
    m_txtKey = new QLineEdit(m_lvwKey->viewport());
    m_txtKey->setObjectName(QStringLiteral("TxtKey"));
    m_txtKey->setMaxLength(50);  // the fields' size
    m_txtKey->hide();
    m_txtKey->installEventFilter(this);
    m_mnPuKey = new QMenu(this);
    m_mnPuKey->setObjectName(QStringLiteral("MnPuKey"));
    QAction* edit = m_mnPuKey->addAction(QStringLiteral("Edit Parametro"));
    edit->setObjectName(QStringLiteral("MnEdit"));
    connect(edit, &QAction::triggered, this, [this] { MnEdit_Click(); });
    // Qt emits itemChanged for text and colour as well as for the check mark, hence the flag:
    // without it, filling a row would count as a tick.
    connect(m_lvwKey, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0 && !m_riempiParametri) LVwKey_ItemCheck(item);
    });
    connect(m_lvwKey, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { LVwKey_ItemClick(item); });
    connect(m_lvwKey, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& dove) { LVwKey_MenuRichiesto(dove); });
    // textEdited comes from typing only, so the setText in PosizionaEditorValore does not return
    // here.
    connect(m_txtKey, &QLineEdit::textEdited, this, [this](const QString& testo) {
        if (!m_rigaEditore || !m_txtKey->isVisible()) return;
        const int slot = m_lvwKey->indexOfTopLevelItem(m_rigaEditore) + 1;
        m_valori[slot - 1] = testo;
        mostraParametro(slot);
    });
    pannello->layout()->addWidget(m_lvwKey);
}

// Reads the six definitions again and empties every value. The flag stays up for the whole loop
// because creating, naming and unchecking a row all emit itemChanged.
void FLinkDocumenti::caricaParametri() {
    m_nomi = LeggiParametri(db());
    m_valori = {};
    m_riempiParametri = true;
    m_lvwKey->clear();
    for (int n = 1; n <= 6; ++n) {
        auto* riga = new QTreeWidgetItem(m_lvwKey);
        riga->setData(0, Qt::UserRole, QStringLiteral("KEY") + QString::number(n));
        // Slots count from 1 and the arrays from 0: slot 3 is KEY3 and reads m_nomi[2].
        riga->setText(0, m_nomi[n - 1].value_or(QStringLiteral("Non Definito")));
        riga->setCheckState(0, Qt::Unchecked);
        mostraParametro(n);
    }
    m_riempiParametri = false;
}

void FLinkDocumenti::mostraParametro(int slot) {
    QTreeWidgetItem* riga = m_lvwKey->topLevelItem(slot - 1);
    if (!riga) return;
    // The earlier flag is put back rather than cleared, since caricaParametri calls this in
    // mid-loop and the rows still to come need the flag up.
    const bool old = m_riempiParametri;
    m_riempiParametri = true;
    riga->setForeground(0, m_nomi[slot - 1] ? QBrush(Qt::black) : QBrush(kGrigio));
    riga->setText(1, m_valori[slot - 1]);
    m_riempiParametri = old;
}

// An undefined slot can't be edited; a defined one can in InModifica, and otherwise only while
// ticked.
bool FLinkDocumenti::modificabile(const QTreeWidgetItem* item) const {
    const int n = m_lvwKey->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
    if (n < 0 || !m_nomi[n]) return false;
    return InModifica || item->checkState(0) == Qt::Checked;
}

void FLinkDocumenti::LVwKey_ItemCheck(QTreeWidgetItem* item) {
    if (InModifica) return;
    const int n = m_lvwKey->indexOfTopLevelItem(item);
    if (n < 0) return;
    if (!m_nomi[n]) {
        if (item->checkState(0) != Qt::Unchecked) {
            m_riempiParametri = true;
            item->setCheckState(0, Qt::Unchecked);  // an undefined slot filters nothing
            m_riempiParametri = false;
        }
        return;
    }
    // By now the slot is known to be defined, so both ticking and unticking refresh the list,
    // before the editor is shown or hidden.
    AggiornaElenco();
    if (item->checkState(0) == Qt::Checked)
        PosizionaEditorValore(item);
    else
        nascondiEditore();
    m_lvwKey->setCurrentItem(item);
}

void FLinkDocumenti::LVwKey_ItemClick(QTreeWidgetItem* item) {
    if (modificabile(item))
        PosizionaEditorValore(item);
    else
        nascondiEditore();
}

void FLinkDocumenti::LVwKey_MenuRichiesto(const QPoint& dove) {
    if (!InModifica) return;
    QTreeWidgetItem* riga = m_lvwKey->itemAt(dove);
    if (!riga) return;
    m_lvwKey->setCurrentItem(riga);
    m_mnPuKey->popup(m_lvwKey->viewport()->mapToGlobal(dove));
}

void FLinkDocumenti::MnEdit_Click() {
    QTreeWidgetItem* riga = m_lvwKey->currentItem();
    if (!InModifica || !riga) return;
    const int slot = m_lvwKey->indexOfTopLevelItem(riga) + 1;
    const std::optional<QString> prima = m_nomi[slot - 1];
    const std::optional<QString> dopo = ModificaParametro(db(), ui::prompter(), slot, prima);
    // An equal definition leaves the row, its value and the grid column untouched.
    if (dopo == prima) return;
    m_nomi[slot - 1] = dopo;
    m_riempiParametri = true;
    riga->setText(0, dopo.value_or(QStringLiteral("Non definito")));
    m_riempiParametri = false;
    if (!dopo) m_valori[slot - 1].clear();
    mostraParametro(slot);
    // The grid column follows the slot at a fixed offset: slot 1 is column 11, slot 6 is column
    // 16. Removing a definition hides the column, while naming a slot changes only the caption and
    // leaves visibility as it was.
    ui::GridColumn colonna = m_grid->columns().value(10 + slot);
    colonna.caption = dopo.value_or(QStringLiteral("???"));
    if (!dopo) colonna.visible = false;
    m_grid->setColumn(10 + slot, colonna);
    if (!dopo) nascondiEditore();
}

void FLinkDocumenti::PosizionaEditorValore(QTreeWidgetItem* item) {
    const QRect cella = m_lvwKey->visualItemRect(item);
    const int x = m_lvwKey->header()->sectionPosition(1);
    m_txtKey->setGeometry(x, cella.top(), m_lvwKey->header()->sectionSize(1), cella.height());
    // The textEdited handler finds the slot through this pointer, so it has to name the row under
    // the box for as long as the box is shown.
    m_rigaEditore = item;
    m_txtKey->setText(m_valori[m_lvwKey->indexOfTopLevelItem(item)]);
    m_txtKey->show();
    m_txtKey->selectAll();
    m_txtKey->setFocus();
    m_lvwKey->setCurrentItem(item);
}

void FLinkDocumenti::nascondiEditore() {
    m_txtKey->hide();
    m_rigaEditore = nullptr;
}

// Moves the editor by verso, which must not be zero, to the next editable row. With only slots 1
// and 4 ticked outside InModifica, +1 from slot 1 passes 2 and 3 and stops at 4. Past either end
// nothing moves, as there is no wrap-around.
void FLinkDocumenti::spostaEditore(int verso) {
    if (!m_rigaEditore) return;
    for (int n = m_lvwKey->indexOfTopLevelItem(m_rigaEditore) + verso;
         n >= 0 && n < m_lvwKey->topLevelItemCount(); n += verso) {
        QTreeWidgetItem* riga = m_lvwKey->topLevelItem(n);
        if (!modificabile(riga)) continue;
        LVwKey_ItemClick(riga);
        return;
    }
}

}  // namespace ordivo::correspondence
