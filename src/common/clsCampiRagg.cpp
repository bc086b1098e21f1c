// Grouping-field list: entries by number, and the captions into selector controls.
#include "common/clsCampiRagg.h"

#include "platform/vb/Error.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

namespace ordivo::common {

// Collects grouping fields in insertion order and offers their captions to combo boxes, lists and
// trees. Entries are added first, then shown through an overload of RiempiControlloSelettore;
// Gruppo returns the details by zero-based number. Controls receive captions only, so a row leads
// back to its entry by position alone.
void clsCampiRagg::Aggiungi(const QString& NmTab, const QString& NmCmp, const QString& DESCR,
                            const QString& NmTabCod, const QString& NmCmpCod, bool Distinct)
{
    clsTagGruppo entry;
    // Table T and field C give "{T.C}".
    entry.Campo_CR = QStringLiteral("{%1.%2}").arg(NmTab, NmCmp);
    entry.DESCR = DESCR;
    entry.Tabella_Ordivo = NmTab;
    entry.Campo_Ordivo = NmCmp;
    entry.Tabella_Codifica = NmTabCod;
    entry.Campo_Codifica = NmCmpCod;
    entry.Distinct = Distinct;
    m_entries.push_back(entry);
}

const clsTagGruppo& clsCampiRagg::Gruppo(int numero) const
{
    // Numbers run from 0 to Numero_Gruppi() - 1; the negative check must precede the cast to an
    // unsigned index.
    if (numero < 0 || numero >= Numero_Gruppi())
        throw vb::Error(vb::err::InvalidProcedureCall);
    return m_entries[static_cast<size_t>(numero)];
}

void clsCampiRagg::RiempiControlloSelettore(QComboBox* control, bool Svuota) const
{
    // Without clearing, captions follow the existing rows, so row numbers no longer equal entry
    // numbers.
    if (Svuota)
        control->clear();
    for (const clsTagGruppo& entry : m_entries)
        control->addItem(entry.DESCR);
}

void clsCampiRagg::RiempiControlloSelettore(QListWidget* control, bool Svuota) const
{
    if (Svuota)
        control->clear();
    for (const clsTagGruppo& entry : m_entries)
        control->addItem(entry.DESCR);
}

void clsCampiRagg::RiempiControlloSelettore(QTreeWidget* control, bool Svuota) const
{
    if (Svuota)
        control->clear();
    // The tree takes ownership of each new item and deletes it when cleared.
    for (const clsTagGruppo& entry : m_entries)
        control->addTopLevelItem(new QTreeWidgetItem(QStringList{entry.DESCR}));
}

}  // namespace ordivo::common
