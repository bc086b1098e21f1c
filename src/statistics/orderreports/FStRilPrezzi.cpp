// The merchandising analysis window.
#include "statistics/orderreports/FStRilPrezzi.h"

#include "statistics/frame/StatisticsFrame.h"

#include "common/IntervData.h"
#include "common/ProgramState.h"
#include "common/TrovaFinestraFiglia.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"
#include "common/WidgetColour.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::statistics {
namespace {

// Lets the user narrow the price-survey report by four lists, a tree of lines and products, and a
// period, then builds the selection formula and hands the report over. The constructor creates the
// controls, fills them through CaricaElenchi and applies the initial enabled state. Index k ties
// together ChkSel[k], LDescr[k], LstSel[k] and the option buttons 2k and 2k+1; check boxes 4 and 5
// belong to the tree and the period. Stampa gathers the controls into a SceltaRilPrezzi, from
// which the formula is made. These colours show whether a criterion is on.
const QColor kAcceso(255, 255, 192);
const QColor kSpento(224, 224, 224);
const QColor kDidascaliaSpenta(128, 128, 128);


}  // namespace

void FStRilPrezzi::Apri()
{
    // A fresh window each time: the next opening starts from the initial state.
    FStRilPrezzi w;
    // exec returns only once the dialog is closed, so the local window lives as long as it is in
    // use.
    w.exec();
}

FStRilPrezzi::FStRilPrezzi()
{
    setObjectName(QStringLiteral("FStRilPrezzi"));
    setModal(true);
    setWindowTitle(QStringLiteral("Statistiche su Rilevamento prezzi"));
    QToolBar* barra = CreaToolbarStatistiche(
        this,
        [] {
            // The PDF manual is preferred when it exists as a file in the program folder;
            // otherwise the help page is named. The test sits in the callback, so it is made
            // whenever the callback runs.
            return QFileInfo(settings::programFile(QStringLiteral("manuale.pdf"))).isFile()
                       ? QStringLiteral("manuale.pdf")
                       : QStringLiteral("manuale.htm");
        },
        [this] { Stampa(); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(Nominato(new QLabel(QStringLiteral("Menu rilevamento prezzi"), this),
                          QStringLiteral("Label1")));

    MnLst = Nominato(new QMenu(this), QStringLiteral("MnLst"));
    MnLst->addAction(QStringLiteral("Annulla Selezioni"), this, [this] {
        // One menu serves all four lists; ListaMenu tells which of them was clicked.
        LstSel[static_cast<std::size_t>(ListaMenu)]->clearSelection();
    })->setObjectName(QStringLiteral("MnLstAnnulla"));
    MnLst->addAction(QStringLiteral("Seleziona Tutto"), this, [this] {
        LstSel[static_cast<std::size_t>(ListaMenu)]->selectAll();
    })->setObjectName(QStringLiteral("MnLstSelAll"));
    MnTree = Nominato(new QMenu(this), QStringLiteral("MnTree"));
    MnTree->addAction(QStringLiteral("Annulla Selezioni"), this, [this] {
        // Every node ends up unticked, so the parent and child rules have nothing to add and their
        // handler is kept silent during the sweep.
        const QSignalBlocker blocco(TrVwSel);
        for (QTreeWidgetItemIterator it(TrVwSel); *it; ++it)
            (*it)->setCheckState(0, Qt::Unchecked);
    })->setObjectName(QStringLiteral("MnTreeAnnulla"));

    static const char* const kDidascalie[] = {"Ditta", "Tipo Cliente", "Cliente", "Zona"};
    auto* griglia = new QGridLayout;
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        auto* riquadro = new QGroupBox(this);
        auto* g = new QGridLayout(riquadro);
        ChkSel[i] = Nominato(new QCheckBox(riquadro), QStringLiteral("ChkSel_%1").arg(k));
        LDescr[i] = Nominato(new QLabel(QString::fromLatin1(kDidascalie[k]), riquadro),
                             QStringLiteral("LDescr_%1").arg(k));
        LstSel[i] = Nominato(new QListWidget(riquadro), QStringLiteral("LstSel_%1").arg(k));
        LstSel[i]->setSelectionMode(QAbstractItemView::MultiSelection);
        LstSel[i]->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(LstSel[i], &QWidget::customContextMenuRequested, this, [this, k](const QPoint& p) {
            // Must be set before the menu opens, since both of its actions read it.
            ListaMenu = k;
            MnLst->popup(LstSel[static_cast<std::size_t>(k)]->mapToGlobal(p));
        });
        auto* gruppo = new QButtonGroup(riquadro);
        for (int o = 0; o < 2; ++o) {
            // A reference to the array slot, so the button created next is stored in the member.
            // List 2 uses slots 4 (Seleziona) and 5 (Escludi).
            auto*& b = OptSel[static_cast<std::size_t>(2 * k + o)];
            b = Nominato(new QRadioButton(o == 0 ? QStringLiteral("Seleziona")
                                                 : QStringLiteral("Escludi"),
                                          riquadro),
                         QStringLiteral("OptSel_%1").arg(2 * k + o));
            gruppo->addButton(b);
            g->addWidget(b, 2, o);
        }
        // Starts each list on Seleziona; with the button group exclusive, one of the pair is
        // always checked.
        OptSel[static_cast<std::size_t>(2 * k)]->setChecked(true);
        g->addWidget(ChkSel[i], 0, 0);
        g->addWidget(LDescr[i], 0, 1);
        g->addWidget(LstSel[i], 1, 0, 1, 2);
        // Places the boxes two by two: index 3 goes to row 1, column 1.
        griglia->addWidget(riquadro, k / 2, k % 2);
    }
    l->addLayout(griglia);

    // The doubled ampersand shows as a single one; alone it would mark a keyboard shortcut.
    ChkSel[4] = Nominato(new QCheckBox(QStringLiteral("Selezione Linee && Prodotti"),
                                       this),
                         QStringLiteral("ChkSel_4"));
    TrVwSel = Nominato(new QTreeWidget(this), QStringLiteral("TrVwSel"));
    TrVwSel->setHeaderHidden(true);
    TrVwSel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TrVwSel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MnTree->popup(TrVwSel->viewport()->mapToGlobal(p)); });
    // itemChanged also fires when code changes a tick, which is why the methods that set ticks
    // block the tree's signals first.
    connect(TrVwSel, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* nodo, int) { TrVwSel_NodeCheck(nodo); });
    ChkSel[5] = Nominato(new QCheckBox(QStringLiteral("Selezione Periodo Rilevamento"), this),
                         QStringLiteral("ChkSel_5"));
    IntData = Nominato(new common::IntervData(this), QStringLiteral("IntData"));
    l->addWidget(ChkSel[4]);
    l->addWidget(TrVwSel, 1);
    l->addWidget(ChkSel[5]);
    l->addWidget(IntData);

    for (int k = 0; k < 6; ++k)
        connect(ChkSel[static_cast<std::size_t>(k)], &QCheckBox::toggled, this,
                [this, k] { ChkSel_Click(k); });

    ui::ImpostaClessidra(true);
    CaricaElenchi();
    // The period offered at first runs from 1 January of the current year to today.
    IntData->setDataIniziale(QDate(vb::today().year(), 1, 1));
    IntData->setDataFinale(vb::today());
    ui::ImpostaClessidra(false);
    // The boxes start unticked and have sent no toggled signal, so the disabled look is applied by
    // hand. Index 5 is left out because ChkSel_Click has no branch for it.
    for (int k = 0; k < 5; ++k)
        ChkSel_Click(k);
    resize(760, 720);
}

void FStRilPrezzi::CaricaElenchi()
{
    m_elenchi = CaricaElenchiRilPrezzi(common::DbPrincipale);
    // Rows keep the order of m_elenchi. Stampa uses the row number of a firm or client to find its
    // code, so sorting or filtering these lists would pair names with the wrong codes.
    LstSel[0]->addItems(m_elenchi.ditte);
    LstSel[1]->addItems(m_elenchi.categorie);
    LstSel[2]->addItems(m_elenchi.clienti);
    LstSel[3]->addItems(m_elenchi.zone);
    const QSignalBlocker blocco(TrVwSel);
    for (const NodoRilPrezzi& linea : m_elenchi.albero) {
        auto* nodo = new QTreeWidgetItem(TrVwSel, {linea.testo});
        // The tag travels with the node: its first letter, L for a line or P for a product, drives
        // the tick rules, and LeggiAlbero copies it out for the formula.
        nodo->setData(0, Qt::UserRole, linea.tag);
        nodo->setCheckState(0, Qt::Unchecked);
        for (const NodoRilPrezzi& p : linea.figli) {
            auto* figlio = new QTreeWidgetItem(nodo, {p.testo});
            figlio->setData(0, Qt::UserRole, p.tag);
            figlio->setCheckState(0, Qt::Unchecked);
        }
    }
}

void FStRilPrezzi::ChkSel_Click(int index)
{
    const auto i = static_cast<std::size_t>(index);
    const bool acceso = ChkSel[i]->isChecked();
    // Switching a criterion off only disables and greys its controls; the selected rows stay
    // selected and are there again when it is switched back on.
    if (index < 4) {
        LstSel[i]->setEnabled(acceso);
        common::setWidgetColour(LstSel[i], QPalette::Base, acceso ? kAcceso : kSpento);
        common::setWidgetColour(LDescr[i], QPalette::WindowText,
                                acceso ? QColor(Qt::black) : kDidascaliaSpenta);
        OptSel[2 * i]->setEnabled(acceso);
        OptSel[2 * i + 1]->setEnabled(acceso);
    } else if (index == 4) {
        TrVwSel->setEnabled(acceso);
        common::ColoraSfondoAlbero(TrVwSel, acceso ? kAcceso : kSpento);
    }
}

// The program's own ticks raise no rule: one level deep only.
void FStRilPrezzi::TrVwSel_NodeCheck(QTreeWidgetItem* nodo)
{
    const QString tag = nodo->data(0, Qt::UserRole).toString();
    const bool spuntato = nodo->checkState(0) == Qt::Checked;
    // The ticks set below would otherwise call this handler again for each node changed.
    const QSignalBlocker blocco(TrVwSel);
    // A ticked product needs its line ticked. Unticking the product later leaves the line as it
    // is.
    if (tag.startsWith(u'P') && spuntato && nodo->parent() &&
        nodo->parent()->checkState(0) != Qt::Checked) {
        nodo->parent()->setCheckState(0, Qt::Checked);
    } else if (tag.startsWith(u'L') && !spuntato) {
        // Unticking a line clears its products, so none stays ticked under an unticked line.
        // Ticking a line does not touch them.
        for (int c = 0; c < nodo->childCount(); ++c)
            nodo->child(c)->setCheckState(0, Qt::Unchecked);
    }
}

// Copies the tree, two levels deep, into plain nodes holding text, tag, tick and children, so the
// formula code needs no widget.
std::vector<NodoRilPrezzi> FStRilPrezzi::LeggiAlbero() const
{
    std::vector<NodoRilPrezzi> radici;
    for (int r = 0; r < TrVwSel->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* linea = TrVwSel->topLevelItem(r);
        NodoRilPrezzi n{linea->text(0), linea->data(0, Qt::UserRole).toString(),
                        linea->checkState(0) == Qt::Checked, {}};
        for (int c = 0; c < linea->childCount(); ++c) {
            const QTreeWidgetItem* p = linea->child(c);
            n.figli.push_back({p->text(0), p->data(0, Qt::UserRole).toString(),
                               p->checkState(0) == Qt::Checked, {}});
        }
        radici.push_back(std::move(n));
    }
    return radici;
}

void FStRilPrezzi::Stampa()
{
    // The period is checked only when its box is ticked, and a state other than 2 stops the print
    // before anything is gathered.
    if (ChkSel[5]->isChecked() && IntData->Stato() != 2) {
        ui::prompter().msgBox(QStringLiteral("Periodo di riferimento non valido."),
                              ui::vbInformation);
        return;
    }
    SceltaRilPrezzi s;
    for (std::size_t k = 0; k < 4; ++k) {
        CriterioRilPrezzi& c = s.liste[k];
        c.attivo = ChkSel[k]->isChecked();
        // False means Escludi, since the two buttons exclude each other.
        c.seleziona = OptSel[2 * k]->isChecked();
        // Firms and clients are compared by code, customer types and zones by the text shown. A
        // selected row 3 gives codiciClienti entry 3 in the client list, but its own caption in
        // the zone list.
        const QStringList* codici = k == 0 ? &m_elenchi.codiciDitte
                                    : k == 2 ? &m_elenchi.codiciClienti
                                             : nullptr;
        for (int r = 0; r < LstSel[k]->count(); ++r) {
            if (LstSel[k]->item(r)->isSelected())
                c.valori << (codici ? codici->value(r) : LstSel[k]->item(r)->text());
        }
    }
    s.lineeProdotti = ChkSel[4]->isChecked();
    // The tree is walked only when its criterion is on; otherwise albero keeps its initial value.
    if (s.lineeProdotti)
        s.albero = RicavaLineeProdotti(LeggiAlbero());
    s.periodo = ChkSel[5]->isChecked();
    s.dal = IntData->DataIniziale();
    s.al = IntData->DataFinale();
    // Runs before the formula is built. Each flag returned unticks the box of the same index, and
    // that signal also disables the matching controls, so the window shows which criteria were
    // dropped.
    const auto azzerati = AzzeraCriteriVuoti(s);
    for (std::size_t k = 0; k < azzerati.size(); ++k) {
        if (azzerati[k])
            ChkSel[k]->setChecked(false);
    }
    const QString formula = FormulaRilPrezzi(s);
    // A formula of exactly the maximum length still passes. A longer one is refused before the
    // report is touched, and the window stays open with its choices so the user can reduce them.
    if (formula.size() > kMaxFormulaRilPrezzi) {
        ui::prompter().msgBox(QString::fromLatin1(kMsgSelezioneComplessa), ui::vbInformation);
        return;
    }
    const StampaOperazione op = StampaRilPrezzi(formula);
    ui::ImpostaClessidra(true);
    try {
        ConsegnaReport(op);  // a report that cannot be opened is told by the report window
        ui::ImpostaClessidra(false);
    } catch (const ordivo::Error&) {
        // The wait cursor is taken back before the message appears; the success path has its own
        // call above.
        ui::ImpostaClessidra(false);
        ui::prompter().msgBox(QStringLiteral("Problemi nella geneazione del report.\r"
                                             "Provare a ridurre la complessita della selezione "
                                             "e ritentare."),
                              ui::vbInformation);
    }
}

}  // namespace ordivo::statistics
