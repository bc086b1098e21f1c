// Lets the user choose, column by column, how many decimals a grid of amounts shows.
#include "common/clsGestNDec.h"

#include "common/InputGuardsLogic.h"

#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace ordivo::common {

namespace {

// Shows a number cell through the chosen pattern; other cells as they are.
class DecimalsDelegate : public QStyledItemDelegate {
public:
    DecimalsDelegate(QString pattern, QObject* parent)
        : QStyledItemDelegate(parent), m_pattern(std::move(pattern)) {}

    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A text cell such as "12" would also convert to a number, so the stored type is tested
        // and only real numbers take the pattern.
        if (!ok || value.metaType().id() == QMetaType::QString)
            return QStyledItemDelegate::displayText(value, locale);
        return vb::Format(vb::Variant(number), m_pattern);
    }

private:
    QString m_pattern;
};

}  // namespace

clsGestNDec::clsGestNDec(QObject* parent) : QObject(parent) {}

// Hooks one of two header signals, both of which lead to onColumnClicked; that method asks for the
// decimals, records the pattern and applies it to the column.
void clsGestNDec::Inizializza(QAbstractItemView* pDbG, QHeaderView* header,
                              const QString& ColonneCtrl, Innesco innesco)
{
    m_grid = pDbG;
    m_colonne = ColonneCtrl;
    m_columns = LeggiColonneNDec(ColonneCtrl);
    if (innesco == Innesco::MenuContestuale) {
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(header, &QWidget::customContextMenuRequested, this, [this, header](QPoint at) {
            const int column = header->logicalIndexAt(at);
            // logicalIndexAt gives -1 for a point beyond the last section.
            if (column >= 0) onColumnClicked(column);
        });
        return;
    }
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionClicked, this, &clsGestNDec::onColumnClicked);
}

void clsGestNDec::onColumnClicked(int column)
{
    // The bars on both sides make the match exact: with "|9|24|", column 2 looks for "|2|" and
    // finds nothing, although 24 begins with 2.
    if (!m_grid || !m_colonne.contains(QStringLiteral("|%1|").arg(column)))
        return;
    const std::optional<int> decimals = DecimaliRisposta(ui::prompter().inputBox(
        QStringLiteral("Immettere il numero di decimali da utilizzare per formattare questa "
                       "colonna:"),
        {}, QStringLiteral("2")));
    if (!decimals)
        return;
    if (*decimals == kDecimaliRifiutati) {
        ui::prompter().msgBox(QStringLiteral("Immettere un valore numerico tra 0 e 9"),
                              ui::vbInformation);
        return;
    }
    const QString pattern = FormatoDecimali(*decimals);
    // Recorded before the pattern is applied, so FormatoColonna reports it whichever of the three
    // ways below is taken. The handler comes first, then the bound grid, then a delegate.
    m_formats[column] = pattern;
    if (m_handler) {
        m_handler(column, pattern);
        return;
    }
    // A bound grid formats its cells itself (the text reaches a delegate already formatted)
    // and its own delegate stores edits, so the column's format changes instead.
    if (auto* bound = qobject_cast<ui::BoundGrid*>(m_grid.data())) {
        ui::GridColumn c = bound->columns().value(column);
        c.numberFormat = pattern;
        bound->setColumn(column, c);
        return;
    }
    // DecimalsDelegate has no Q_OBJECT, so dynamic_cast is what recognises it. A delegate of
    // another type gives null here and is not deleted. The view does not own its delegates, so the
    // old one is deleted by hand, once the new one has replaced it.
    auto* old = dynamic_cast<DecimalsDelegate*>(m_grid->itemDelegateForColumn(column));
    m_grid->setItemDelegateForColumn(column, new DecimalsDelegate(pattern, m_grid));
    delete old;
    m_grid->viewport()->update();
}

}  // namespace ordivo::common
