// An ordered list of grouping fields that statistics prints and the extra-filter builder share.
#pragma once

#include "common/clsTagGruppo.h"
#include "platform/ui/Forward.h"

#include <QString>

#include <vector>

namespace ordivo::common {

// Entries are numbered 0, 1, 2 … in the order they were added; the number is also the list
// index of the caption in a selector filled with Svuota true. Nothing is validated.
class clsCampiRagg {
public:
    void Aggiungi(const QString& NmTab, const QString& NmCmp, const QString& DESCR,
                  const QString& NmTabCod, const QString& NmCmpCod, bool Distinct);
    int Numero_Gruppi() const { return static_cast<int>(m_entries.size()); }

    // A number naming no entry raises vb::Error 5, as a missing collection key did.
    const clsTagGruppo& Gruppo(int numero) const;
    QString Tabella_Ordivo(int numero) const { return Gruppo(numero).Tabella_Ordivo; }
    QString Campo_Ordivo(int numero) const { return Gruppo(numero).Campo_Ordivo; }
    QString Campo_CR(int numero) const { return Gruppo(numero).Campo_CR; }
    QString DESCR(int numero) const { return Gruppo(numero).DESCR; }
    QString Tabella_Codifica(int numero) const { return Gruppo(numero).Tabella_Codifica; }
    QString Campo_Codifica(int numero) const { return Gruppo(numero).Campo_Codifica; }
    bool Distinct(int numero) const { return Gruppo(numero).Distinct; }

    // Captions in entry order; Svuota false appends after what the control holds.
    void RiempiControlloSelettore(QComboBox* control, bool Svuota) const;
    void RiempiControlloSelettore(QListWidget* control, bool Svuota) const;
    // The list-view form: one top-level item per entry.
    void RiempiControlloSelettore(QTreeWidget* control, bool Svuota) const;

    void CancellaGruppi() { m_entries.clear(); }

private:
    std::vector<clsTagGruppo> m_entries;
};

}  // namespace ordivo::common
